#include "platform/OrderedWork.h"

#include <algorithm>
#include <thread>

int DefaultJobCount() {
    const unsigned processors = std::thread::hardware_concurrency();
    return processors == 0 ? 1 : static_cast<int>(processors);
}

void ForEachSlice(size_t count, int slices,
                  const std::function<void(size_t slice, size_t begin, size_t end)>& work) {
    const size_t parts =
        std::clamp<size_t>(static_cast<size_t>(std::max(slices, 1)), 1, std::max<size_t>(count, 1));
    std::vector<std::exception_ptr> errors(parts);
    auto run = [&](size_t slice) {
        try {
            work(slice, count * slice / parts, count * (slice + 1) / parts);
        } catch (...) {
            errors[slice] = std::current_exception();
        }
    };
    std::vector<TPooledThread> threads;
    for (size_t slice = 1; slice < parts; ++slice)
        threads.emplace_back([&run, slice] { run(slice); });
    run(0);
    for (TPooledThread& thread : threads)
        thread.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}
