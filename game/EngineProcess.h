#pragma once
// An outside engine's process: started from a path and a list of arguments
// (never through a shell), spoken to over pipes, read by a thread of its own
// that hands whole lines to the GUI thread. Nothing here blocks the GUI
// thread: writes never wait, and ending the process (quit, then a kill after
// a bound, then reaping it) happens on the reader thread.

#include "game/UciLineReader.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skaki {

class EngineProcess {
public:
    using Task = std::function<void()>;
    using PostToGuiThread = std::function<void(Task)>;
    enum class Fault {
        None,
        Exited,      // the process ended or closed its output
        LineTooLong, // a line beyond any engine's
        Flood,       // more output in a second than a search prints
        NotReading,  // its input is full
        Late,        // the answer awaited did not come in time
    };
    struct Handlers {
        // Lines in the order written; called on the GUI thread.
        std::function<void(const std::vector<std::string>& lines)> lines;
        // Once at most; no line follows it. Called on the GUI thread.
        std::function<void(Fault fault)> fault;
    };

    explicit EngineProcess(PostToGuiThread post, UciLineReader::Bounds bounds = {});
    // Sends "quit", closes the engine's input and lets the reader thread end
    // the process (killed if it is still there after QuitBoundMs) and reap it.
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    static constexpr int QuitBoundMs = 300;

    // Starts the program; false with the system's errno when it cannot run.
    bool start(const std::string& program, const std::vector<std::string>& args, Handlers handlers,
               int* error = nullptr);
    bool started() const { return m_pid > 0; }
    int pid() const { return m_pid; }

    // Writes one line (a newline is added); false when the engine does not
    // take it, with NotReading reported (Exited when its input is closed).
    bool send(std::string_view line);
    // The fault Late comes unless clearDeadline is called within ms.
    void setDeadline(int ms);
    void clearDeadline();

    // Reader threads that have not ended yet, over the whole program, and a
    // wait (bounded) until there are none: at the program's end no engine is
    // left behind, running or unreaped.
    static int running();
    static bool waitUntilAllEnded(int ms);

private:
    struct Shared;
    // The handlers and whether the one fault has been told; tasks posted by
    // the reader thread reach it only while this object lives.
    struct Listener {
        Handlers handlers;
        bool faulted = false;
        void lines(const std::vector<std::string>& lines);
        void fault(Fault fault);
    };
    static void Read(std::shared_ptr<Shared> shared);

    PostToGuiThread m_post;
    UciLineReader::Bounds m_bounds;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<Listener> m_listener;
    int m_pid = 0;
};

} // namespace skaki
