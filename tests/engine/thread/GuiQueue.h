#pragma once
// A stand-in for the GUI thread's event queue: any thread posts tasks, the
// test's own thread runs them when it pumps, as the event loop would.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace skaki {}
using namespace skaki;

class GuiQueue {
public:
    using Task = std::function<void()>;

    void Post(Task task) {
        {
            std::lock_guard guard(m_lock);
            m_tasks.push_back(std::move(task));
        }
        m_posted.notify_all();
    }

    // What a board takes as its `post`.
    std::function<void(Task)> Poster() {
        return [this](Task task) { Post(std::move(task)); };
    }

    // Runs the tasks queued at this moment, not those they post meanwhile.
    int RunPending() {
        std::deque<Task> batch;
        {
            std::lock_guard guard(m_lock);
            batch.swap(m_tasks);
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
            std::unique_lock lock(m_lock);
            m_posted.wait_for(lock, std::chrono::milliseconds(1),
                             [this] { return !m_tasks.empty(); });
        }
    }

    // Runs tasks for a while, however many arrive.
    void PumpFor(std::chrono::milliseconds span) {
        PumpUntil([] { return false; }, span);
    }

    // Drops whatever is left, as a closing program's queue does.
    void Clear() {
        std::deque<Task> dropped;
        std::lock_guard guard(m_lock);
        dropped.swap(m_tasks);
    }

    std::size_t Size() {
        std::lock_guard guard(m_lock);
        return m_tasks.size();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_posted;
    std::deque<Task> m_tasks;
};
