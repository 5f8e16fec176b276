#include "platform/OrderedWork.h"
#include "platform/PooledThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

// Items finish out of order on several threads, yet come back in order; a failing item's
// exception reaches the caller at that item; leaving early stops the threads.
TEST(OrderedWork, ResultsInOrderWhateverTheThreads) {
    for (int jobs : {1, 3, 8}) {
        SCOPED_TRACE(jobs);
        std::atomic<int> started{0};
        {
            TOrderedWork<size_t> work(2, 600, jobs, 8, [&](size_t index) {
                ++started;
                if (index == 500) throw std::runtime_error("item 500");
                volatile size_t spin = (index * 7919) % 2000;
                while (spin > 0)
                    spin = spin - 1;
                return index * index;
            });
            for (size_t index = 2; index < 500; ++index)
                ASSERT_EQ(work.Take(), index * index);
            EXPECT_THROW(work.Take(), std::runtime_error);
        }
        // At most the window's worth of items beyond the one that failed was started.
        EXPECT_LE(started.load(), 499 + 8 + jobs);
    }
}

// Finished items waiting for the caller stop new ones from starting once they weigh the budget.
TEST(OrderedWork, WaitingResultsAreHeldToTheBudget) {
    std::atomic<int> started{0};
    TOrderedWork<int> work(
        0, 1000, 4, 100,
        [&](size_t index) {
            ++started;
            return static_cast<int>(index);
        },
        [](const int&) { return size_t{10}; }, 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Three finished items reach the budget; the four threads may each have one more running.
    EXPECT_LE(started.load(), 3 + 4);
    for (int index = 0; index < 1000; ++index)
        ASSERT_EQ(work.Take(), index);
}

// Slices are contiguous, cover every item once and keep their order; an exception reaches the
// caller only after every slice has ended.
TEST(OrderedWork, SlicesCoverEveryItemOnce) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{5}, size_t{1000}}) {
        for (int slices : {0, 1, 3, 8}) {
            std::vector<int> seen(count, 0);
            std::vector<std::pair<size_t, size_t>> ranges(8, {0, 0});
            ForEachSlice(count, slices, [&](size_t slice, size_t begin, size_t end) {
                ranges[slice] = {begin, end};
                for (size_t i = begin; i < end; ++i)
                    ++seen[i];
            });
            EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<ptrdiff_t>(count));
            for (size_t slice = 1; slice < 8 && ranges[slice].second > 0; ++slice)
                EXPECT_EQ(ranges[slice].first, ranges[slice - 1].second);
        }
    }
    std::atomic<int> ended{0};
    EXPECT_THROW(ForEachSlice(100, 4,
                              [&](size_t slice, size_t, size_t) {
                                  if (slice == 2) throw std::runtime_error("slice");
                                  ++ended;
                              }),
                 std::runtime_error);
    EXPECT_EQ(ended.load(), 3);
}

// With a pool, work that starts and waits for work of its own still finishes (a task never
// waits for a free thread), and what a work holds is let go before join returns, on its thread.
TEST(PooledThread, NestedWorkFinishesAndHeldObjectsGoBeforeJoin) {
    const TThreadPool pool;
    std::atomic<int> done{0};
    {
        TPooledThread outer([&] {
            TPooledThread inner([&] { ++done; });
            inner.join();
            ++done;
        });
    }
    EXPECT_EQ(done.load(), 2);
    auto held = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = held;
    TPooledThread keeper([kept = std::move(held)] {});
    keeper.join();
    EXPECT_TRUE(watch.expired());
}
