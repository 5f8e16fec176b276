#include "platform/OrderedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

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
