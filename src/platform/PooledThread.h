#pragma once

#include <functional>
#include <memory>
#include <thread>

// Threads kept for a program's parallel work while it lives: a build's steps (checking the
// images, cutting, writing the sheet, flushing) each start several threads, and taking an idle
// one back costs far less than making a new one. A program makes one at its start (one at a
// time); without one, each pooled thread is a thread of its own, as in the tests (a child of
// fork has none of its parent's threads, so no pool may live across a fork).
class TThreadPool {
  public:
    TThreadPool();
    ~TThreadPool();
    TThreadPool(const TThreadPool&) = delete;
    TThreadPool& operator=(const TThreadPool&) = delete;

    struct TState;

  private:
    std::unique_ptr<TState> state_;
};

// A thread of work as std::jthread runs one, from the pool when there is one. Joined when it
// goes, if it was not. The work must not throw.
class TPooledThread {
  public:
    TPooledThread() = default;
    explicit TPooledThread(std::function<void()> work);
    TPooledThread(TPooledThread&&) noexcept = default;
    TPooledThread& operator=(TPooledThread&& other) noexcept;
    ~TPooledThread();

    bool joinable() const { return task_ != nullptr || own_.joinable(); }
    // Waits until the work is done.
    void join();

    struct TTask;

  private:
    std::shared_ptr<TTask> task_; // work given to the pool
    std::thread own_;             // or a thread of its own
};
