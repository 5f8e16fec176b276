#include "platform/PooledThread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

struct TPooledThread::TTask {
    std::function<void()> Work;
    std::mutex Mutex;
    std::condition_variable Finished;
    bool Done = false;
};

// Threads wait for tasks; a task finds an idle thread or gets a new one, so a task never waits
// for another to end (a step may wait for a thread it started).
struct TThreadPool::TState {
    std::mutex Mutex;
    std::condition_variable Wake;
    std::deque<std::shared_ptr<TPooledThread::TTask>> Waiting;
    std::vector<std::thread> Threads;
    size_t Idle = 0;
    bool Stopping = false;

    void Start(std::shared_ptr<TPooledThread::TTask> task) {
        std::unique_lock<std::mutex> lock(Mutex);
        Waiting.push_back(std::move(task));
        if (Idle >= Waiting.size()) {
            lock.unlock();
            Wake.notify_one();
            return;
        }
        Threads.emplace_back([this] { Serve(); });
    }

    void Serve() {
        std::unique_lock<std::mutex> lock(Mutex);
        for (;;) {
            ++Idle;
            Wake.wait(lock, [this] { return Stopping || !Waiting.empty(); });
            --Idle;
            if (Waiting.empty()) return; // stopping
            std::shared_ptr<TPooledThread::TTask> task = std::move(Waiting.front());
            Waiting.pop_front();
            lock.unlock();
            task->Work();
            task->Work = nullptr; // what the work holds goes here, as on a thread of its own
            {
                const std::lock_guard<std::mutex> done(task->Mutex);
                task->Done = true;
            }
            task->Finished.notify_all();
            task.reset();
            lock.lock();
        }
    }
};

namespace {

std::atomic<TThreadPool::TState*> pool{nullptr};

} // namespace

TThreadPool::TThreadPool() : state_(std::make_unique<TState>()) {
    pool.store(state_.get());
}

TThreadPool::~TThreadPool() {
    pool.store(nullptr);
    {
        const std::lock_guard<std::mutex> lock(state_->Mutex);
        state_->Stopping = true;
    }
    state_->Wake.notify_all();
    // Work still waiting is done first; a thread started meanwhile is joined too.
    for (;;) {
        std::thread thread;
        {
            const std::lock_guard<std::mutex> lock(state_->Mutex);
            if (state_->Threads.empty()) break;
            thread = std::move(state_->Threads.back());
            state_->Threads.pop_back();
        }
        thread.join();
    }
}

TPooledThread::TPooledThread(std::function<void()> work) {
    TThreadPool::TState* const shared = pool.load();
    if (!shared) {
        own_ = std::thread(std::move(work));
        return;
    }
    task_ = std::make_shared<TTask>();
    task_->Work = std::move(work);
    shared->Start(task_);
}

TPooledThread& TPooledThread::operator=(TPooledThread&& other) noexcept {
    if (this != &other) {
        if (joinable()) join();
        task_ = std::move(other.task_);
        own_ = std::move(other.own_);
    }
    return *this;
}

TPooledThread::~TPooledThread() {
    if (joinable()) join();
}

void TPooledThread::join() {
    if (own_.joinable()) {
        own_.join();
        return;
    }
    if (!task_) std::terminate();
    std::unique_lock<std::mutex> lock(task_->Mutex);
    task_->Finished.wait(lock, [this] { return task_->Done; });
    lock.unlock();
    task_.reset();
}
