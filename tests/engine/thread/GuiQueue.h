#pragma once
// A stand-in for the GUI thread's event queue: any thread posts tasks, the
// test's own thread runs them when it pumps, as the event loop would.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class GuiQueue {
public:
    using Task = std::function<void()>;

    void Post(Task task) {
        {
            std::lock_guard guard(FLock);
            FTasks.push_back(std::move(task));
        }
        FPosted.notify_all();
    }

    // What a board takes as its `post`.
    std::function<void(Task)> Poster() {
        return [this](Task task) { Post(std::move(task)); };
    }

    // Runs the tasks queued at this moment, not those they post meanwhile.
    int RunPending() {
        std::deque<Task> batch;
        {
            std::lock_guard guard(FLock);
            batch.swap(FTasks);
        }
        for (auto& task : batch)
            task();
        return static_cast<int>(batch.size());
    }

    // Runs tasks as they arrive until done() holds; false on timeout. It
    // looks at done() at least every millisecond, for conditions that other
    // threads bring about without posting.
    template <class Pred>
    bool PumpUntil(Pred done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            RunPending();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::unique_lock lock(FLock);
            FPosted.wait_for(lock, std::chrono::milliseconds(1),
                             [this] { return !FTasks.empty(); });
        }
    }

    // Runs tasks for a while, however many arrive.
    void PumpFor(std::chrono::milliseconds span) {
        PumpUntil([] { return false; }, span);
    }

    // Drops whatever is left, as a closing program's queue does.
    void Clear() {
        std::deque<Task> dropped;
        std::lock_guard guard(FLock);
        dropped.swap(FTasks);
    }

    std::size_t Size() {
        std::lock_guard guard(FLock);
        return FTasks.size();
    }

private:
    std::mutex FLock;
    std::condition_variable FPosted;
    std::deque<Task> FTasks;
};
