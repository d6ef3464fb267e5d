#include "game/EngineProcess.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace skaki {

namespace {

using Clock = std::chrono::steady_clock;

// The reader threads still running. Never destroyed: a thread may be in its
// last steps while the program ends.
struct Running {
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
};
Running& TheRunning() {
    static Running* running = new Running;
    return *running;
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

} // namespace

struct EngineProcess::Shared {
    std::mutex lock;
    bool shutdown = false; // the owner let go: nothing more is posted
    std::optional<Clock::time_point> deadline;
    std::uint64_t deadlineGeneration = 0;
    int toEngine = -1, fromEngine = -1, wakeRead = -1, wakeWrite = -1;
    pid_t pid = 0;
    PostToGuiThread post;
    std::weak_ptr<Listener> listener; // set before the thread starts
    UciLineReader reader;             // the reader thread's alone

    ~Shared() {
        CloseFd(toEngine);
        CloseFd(fromEngine);
        CloseFd(wakeRead);
        CloseFd(wakeWrite);
    }
    void wake() {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &c, 1);
    }
    // Posts unless the owner has let go; the lock keeps the owner from
    // letting go (and its GUI queue from going away) in between.
    void postLocked(std::function<void(Listener&)> what) {
        if (shutdown) return;
        post([l = listener, what = std::move(what)] {
            if (const auto listener = l.lock()) what(*listener);
        });
    }
};

void EngineProcess::Listener::lines(const std::vector<std::string>& lines) {
    if (!faulted && handlers.lines) handlers.lines(lines);
}

void EngineProcess::Listener::fault(Fault fault) {
    if (faulted) return;
    faulted = true;
    if (handlers.fault) handlers.fault(fault);
}

EngineProcess::EngineProcess(PostToGuiThread post, UciLineReader::Bounds bounds)
    : m_post(std::move(post)), m_bounds(bounds) {}

EngineProcess::~EngineProcess() {
    if (!m_shared) return;
    send("quit");
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->shutdown = true;
        // End of input: an engine that missed "quit" ends at it too.
        CloseFd(m_shared->toEngine);
    }
    m_shared->wake();
}

bool EngineProcess::start(const std::string& program, const std::vector<std::string>& args,
                          Handlers handlers, int* error) {
    if (m_shared) return false;
    // A write to an engine that has just died must fail, not end the program.
    static std::once_flag ignorePipe;
    std::call_once(ignorePipe, [] { std::signal(SIGPIPE, SIG_IGN); });

    int toEngine[2], fromEngine[2], wake[2];
    if (::pipe2(toEngine, O_CLOEXEC) != 0) {
        if (error) *error = errno;
        return false;
    }
    if (::pipe2(fromEngine, O_CLOEXEC) != 0) {
        if (error) *error = errno;
        ::close(toEngine[0]);
        ::close(toEngine[1]);
        return false;
    }
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error) *error = errno;
        for (int fd : {toEngine[0], toEngine[1], fromEngine[0], fromEngine[1]})
            ::close(fd);
        return false;
    }

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, toEngine[0], 0);
    posix_spawn_file_actions_adddup2(&files, fromEngine[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The ignored SIGPIPE and any blocked signals are not the engine's; its
    // own process group lets it be killed with whatever it starts.
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                        POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, program.c_str(), &files, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    ::close(toEngine[0]);
    ::close(fromEngine[1]);
    if (failed != 0) {
        if (error) *error = failed;
        for (int fd : {toEngine[1], fromEngine[0], wake[0], wake[1]})
            ::close(fd);
        return false;
    }
    ::fcntl(toEngine[1], F_SETFL, ::fcntl(toEngine[1], F_GETFL) | O_NONBLOCK);

    m_pid = pid;
    m_listener = std::make_shared<Listener>();
    m_listener->handlers = std::move(handlers);
    m_shared = std::make_shared<Shared>();
    m_shared->toEngine = toEngine[1];
    m_shared->fromEngine = fromEngine[0];
    m_shared->wakeRead = wake[0];
    m_shared->wakeWrite = wake[1];
    m_shared->pid = pid;
    m_shared->post = m_post;
    m_shared->listener = m_listener;
    m_shared->reader = UciLineReader(m_bounds);
    {
        std::lock_guard guard(TheRunning().lock);
        ++TheRunning().count;
    }
    std::thread(&EngineProcess::Read, m_shared).detach();
    return true;
}

bool EngineProcess::send(std::string_view line) {
    if (!m_shared) return false;
    std::string text(line);
    text += '\n';
    std::lock_guard guard(m_shared->lock);
    if (m_shared->toEngine < 0) return false;
    // Never waits: an engine that leaves a pipe's worth of lines unread has
    // stopped listening.
    const ssize_t n = ::write(m_shared->toEngine, text.data(), text.size());
    if (n == static_cast<ssize_t>(text.size())) return true;
    // A closed pipe is an engine that has gone; a full one, one that stopped
    // reading.
    const Fault fault = n < 0 && errno == EPIPE ? Fault::Exited : Fault::NotReading;
    m_shared->postLocked([fault](Listener& l) { l.fault(fault); });
    return false;
}

void EngineProcess::setDeadline(int ms) {
    if (!m_shared) return;
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->deadline = Clock::now() + std::chrono::milliseconds(ms);
        ++m_shared->deadlineGeneration;
    }
    m_shared->wake();
}

void EngineProcess::clearDeadline() {
    if (!m_shared) return;
    std::lock_guard guard(m_shared->lock);
    m_shared->deadline.reset();
    ++m_shared->deadlineGeneration;
}

int EngineProcess::running() {
    std::lock_guard guard(TheRunning().lock);
    return TheRunning().count;
}

bool EngineProcess::waitUntilAllEnded(int ms) {
    Running& running = TheRunning();
    std::unique_lock lock(running.lock);
    return running.changed.wait_for(lock, std::chrono::milliseconds(ms),
                                    [&] { return running.count == 0; });
}

void EngineProcess::Read(std::shared_ptr<Shared> s) {
    // Reading ends at the first fault; the thread then waits for the owner
    // to let go before it ends the process.
    bool reading = true;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        int timeout = -1;
        {
            std::lock_guard guard(s->lock);
            if (s->shutdown) break;
            if (s->deadline) {
                const auto left =
                    std::chrono::ceil<std::chrono::milliseconds>(*s->deadline - Clock::now());
                if (left.count() <= 0) {
                    s->deadline.reset();
                    // An answer already on its way to the GUI thread clears
                    // the deadline there first; then this one is not current.
                    const std::weak_ptr<Shared> weak = s;
                    s->postLocked([weak, generation = s->deadlineGeneration](Listener& l) {
                        const auto shared = weak.lock();
                        if (!shared) return;
                        bool current;
                        {
                            std::lock_guard g(shared->lock);
                            current = shared->deadlineGeneration == generation;
                        }
                        if (current) l.fault(Fault::Late);
                    });
                    continue;
                }
                timeout = static_cast<int>(left.count());
            }
        }
        pollfd fds[2] = {{s->wakeRead, POLLIN, 0},
                         {s->fromEngine, static_cast<short>(reading ? POLLIN : 0), 0}};
        if (::poll(fds, 2, timeout) < 0) continue; // EINTR
        if (fds[0].revents) {
            char drain[64];
            while (::read(s->wakeRead, drain, sizeof drain) > 0) {
            }
        }
        if (!reading || !(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(s->fromEngine, buffer.data(), buffer.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        std::vector<std::string> lines;
        UciLineReader::Fault fault = UciLineReader::Fault::None;
        if (n > 0)
            fault = s->reader.feed(std::string_view(buffer.data(), static_cast<size_t>(n)), NowMs(),
                                   lines);
        std::lock_guard guard(s->lock);
        if (!lines.empty())
            s->postLocked([lines = std::move(lines)](Listener& l) { l.lines(lines); });
        if (n <= 0) {
            reading = false;
            s->postLocked([](Listener& l) { l.fault(Fault::Exited); });
        } else if (fault != UciLineReader::Fault::None) {
            reading = false;
            const Fault f =
                fault == UciLineReader::Fault::Flood ? Fault::Flood : Fault::LineTooLong;
            s->postLocked([f](Listener& l) { l.fault(f); });
        }
    }

    // The owner has sent "quit" and closed the input. What the engine still
    // writes is read and dropped, so that it never blocks on a full pipe.
    const auto bound = Clock::now() + std::chrono::milliseconds(QuitBoundMs);
    while (Clock::now() < bound) {
        // Looked at without reaping: its id cannot be taken by another
        // process before the group is killed below.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(s->pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == s->pid)
            break;
        pollfd fd{s->fromEngine, POLLIN, 0};
        if (::poll(&fd, 1, 5) > 0 && ::read(s->fromEngine, buffer.data(), buffer.size()) <= 0)
            ::poll(nullptr, 0, 5); // output closed: only the exit is awaited
    }
    // Whatever is left of the engine, and what it started in its group.
    ::kill(-s->pid, SIGKILL);
    ::kill(s->pid, SIGKILL);
    int status = 0;
    while (::waitpid(s->pid, &status, 0) < 0 && errno == EINTR) {
    }
    Running& running = TheRunning();
    std::lock_guard guard(running.lock);
    --running.count;
    running.changed.notify_all();
}

} // namespace skaki
