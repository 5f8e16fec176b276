#pragma once

#include "platform/PooledThread.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// The number of threads worth running: the processors the system reports, at least 1.
int DefaultJobCount();

// Items 0..count-1 in at most `slices` contiguous slices, work(slice, begin, end) for each, the
// first on the caller's thread and each other on a thread of its own; returns when all are done.
// An exception of a slice passes to the caller, the earliest slice's first.
void ForEachSlice(size_t count, int slices,
                  const std::function<void(size_t slice, size_t begin, size_t end)>& work);

// Work items first..count-1 done on `jobs` threads, taken back strictly in index order, so
// whatever the thread count the caller sees the results in the same sequence. At most `window`
// finished or running items wait ahead of the caller, and no item beyond the caller's next is
// started while the finished ones waiting weigh `budget` or more (weight: e.g. their bytes), which
// bounds memory. With one job there is no thread: Take does the work itself; with more, Take
// works on the items that may start while its next one is not done. Destroying the object
// stops the threads after the items they are on.
template <class TResult> class TOrderedWork {
  public:
    using TWork = std::function<TResult(size_t index)>;
    using TWeight = std::function<size_t(const TResult&)>;

    TOrderedWork(size_t first, size_t count, int jobs, size_t window, TWork work,
                 TWeight weight = nullptr, size_t budget = SIZE_MAX)
        : work_(std::move(work)), weight_(std::move(weight)), budget_(budget), next_(first),
          taken_(first), count_(count), window_(window < 1 ? 1 : window), slots_(window_) {
        if (jobs <= 1) return;
        for (int i = 0; i < jobs; ++i)
            threads_.emplace_back([this] { Serve(); });
    }
    ~TOrderedWork() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        room_.notify_all();
        for (TPooledThread& thread : threads_)
            thread.join();
    }
    TOrderedWork(const TOrderedWork&) = delete;
    TOrderedWork& operator=(const TOrderedWork&) = delete;

    // The result of the next item in order; an exception of the work passes to the caller.
    TResult Take() {
        const size_t index = taken_;
        if (threads_.empty()) {
            ++taken_;
            return work_(index);
        }
        std::unique_lock<std::mutex> lock(mutex_);
        TSlot& slot = slots_[index % window_];
        // Rather than wait for the item, the caller works on the next one that may start: one
        // more thread on the work. It waits only when none may.
        while (!slot.Result.has_value() && !slot.Error) {
            if (MayStart()) {
                RunNext(lock);
                continue;
            }
            // Waking threads costs more than a small item: only the waiting side is woken.
            waiting_ = true;
            done_.wait(lock, [&] { return slot.Result.has_value() || slot.Error; });
            waiting_ = false;
        }
        ++taken_;
        const bool overBudget = weighed_ >= budget_;
        weighed_ -= slot.Weight;
        slot.Weight = 0;
        // Idle threads are woken together once half the window is free, not one per item.
        const bool wake = idle_ > 0 && (taken_ + window_ - next_ >= (window_ + 1) / 2 ||
                                        (overBudget && weighed_ < budget_) || next_ == taken_);
        std::exception_ptr error = std::exchange(slot.Error, nullptr);
        std::optional<TResult> result = std::move(slot.Result);
        slot.Result.reset();
        // Woken after the lock is given up, so that they need not wait for it at once.
        lock.unlock();
        if (wake) room_.notify_all();
        if (error) std::rethrow_exception(error);
        return std::move(*result);
    }

  private:
    struct TSlot {
        std::optional<TResult> Result;
        std::exception_ptr Error;
        size_t Weight = 0;
    };

    bool MayStart() const {
        if (next_ >= count_ || next_ >= taken_ + window_) return false;
        return next_ == taken_ || weighed_ < budget_;
    }

    // Starts the next item and puts its result in its slot; the lock is given up meanwhile.
    // Returns the item's index.
    size_t RunNext(std::unique_lock<std::mutex>& lock) {
        const size_t index = next_++;
        lock.unlock();
        std::optional<TResult> result;
        std::exception_ptr error;
        size_t weight = 0;
        try {
            result.emplace(work_(index));
            if (weight_) weight = weight_(*result);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        TSlot& slot = slots_[index % window_];
        slot.Result = std::move(result);
        slot.Error = error;
        slot.Weight = weight;
        weighed_ += weight;
        return index;
    }

    void Serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ++idle_;
            room_.wait(lock, [&] { return stopping_ || MayStart(); });
            --idle_;
            if (stopping_) return;
            const size_t index = RunNext(lock);
            if (waiting_ && index == taken_) {
                lock.unlock();
                done_.notify_one();
                lock.lock();
            }
        }
    }

    TWork work_;
    TWeight weight_;
    size_t budget_;
    size_t weighed_ = 0; // of the finished items not yet taken
    size_t next_;        // the next item a thread takes up
    size_t taken_;       // the next item the caller takes
    size_t count_;
    size_t window_;
    std::vector<TSlot> slots_;
    std::vector<TPooledThread> threads_;
    std::mutex mutex_;
    std::condition_variable room_; // an item may be started, or stop
    std::condition_variable done_; // an item is finished
    bool stopping_ = false;
    bool waiting_ = false; // the caller waits for item taken_
    int idle_ = 0;         // threads waiting for room
};
