#pragma once
// One outside UCI engine as the program talks to it: starts its process when
// first needed, learns its name and options ("uci"), gives it its level and
// a new game, and asks it for moves (position, go) one search at a time. A
// search that is stopped still gets its bestmove from the engine, which is
// dropped. Every fault of the engine (it does not start, ends, floods, stays
// silent past a bound, answers what cannot be read) ends its process and is
// reported once; the next request starts it afresh. All on the GUI thread.

#include "game/EngineCommand.h"
#include "game/EngineLevel.h"
#include "game/EngineProcess.h"
#include "game/TimeLeft.h"
#include "game/UciProtocol.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace skaki {

class OutsideEngine {
public:
    using PostToGuiThread = EngineProcess::PostToGuiThread;
    enum class Fault {
        StartFailed, // detail: the system's errno
        Exited,
        LineTooLong,
        Flood,
        NotReading,
        NoUciOk,
        NoReadyOk,
        NoBestMove,
        BadMove,     // a bestmove that is no move
        IllegalMove, // reported by the caller, whose rules refused it
    };
    // How long each answer may take; a search's own bound comes with it.
    struct Bounds {
        int startMs = 10000;
        int readyMs = 5000;
        int moveMarginMs = 5000;  // beyond the time a search was given
        int depthMoveMs = 120000; // a search to a depth
        UciLineReader::Bounds output;
    };
    struct Handlers {
        std::function<void(const UciIdentity&)> identified;
        std::function<void(const PgnMove& move, const std::string& text)> bestMove;
        // Each info line of the running search as it comes.
        std::function<void(const UciInfo& info)> info;
        // After it the process is gone; the handler may delete the engine.
        std::function<void(Fault fault, const std::string& detail)> fault;
    };

    OutsideEngine(EngineCommand command, PostToGuiThread post);
    OutsideEngine(EngineCommand command, PostToGuiThread post, Bounds bounds);
    ~OutsideEngine();
    OutsideEngine(const OutsideEngine&) = delete;
    OutsideEngine& operator=(const OutsideEngine&) = delete;

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    const EngineCommand& command() const { return m_command; }
    const Bounds& bounds() const { return m_bounds; }

    // Starts the process and says "uci", unless it runs already.
    void start();
    // Ends the process (quit, then a kill after a bound); nothing more is
    // reported for it.
    void end();
    bool running() const { return m_process != nullptr; }

    // Given to the engine before its next search.
    void setLevel(const EngineLevel& level);
    void newGame();
    // A search of the position for as long as `go` says; an answer later
    // than boundMs is a fault. A search still running is stopped first.
    void search(std::string position, std::string go, int boundMs);
    // The running or waiting search is called off; its bestmove is dropped.
    void stop();
    // "go infinite" for the position: it runs until stopped or replaced, and
    // a fault only when the engine says nothing at all for silenceMs.
    void analyse(std::string position, int silenceMs);
    bool searching() const { return m_state == State::Searching || m_request.has_value(); }

    bool identified() const { return m_identified; }
    const UciIdentity& identity() const { return m_identity; }
    // The name it gave, or the program's file name before it has.
    std::string name() const;
    // The info lines of the running search, or of the last one.
    const std::vector<UciInfo>& info() const { return m_info; }

    // The bound for a search with these clocks or this limit.
    static int SearchBound(const TimeLeft& time, bool whiteToMove, const UciLimit& limit,
                           const Bounds& bounds);
    // At most this many info lines are kept for one search, and options of
    // an engine.
    static constexpr std::size_t KeptInfoLines = 512;
    static constexpr std::size_t KeptOptions = 1000;

private:
    enum class State { Off, AwaitUciOk, AwaitReadyOk, Idle, Searching, Stopping };
    struct Request {
        std::string position, go;
        int boundMs;
        bool rearm = false; // the bound counts from the engine's last line
    };
    void lines(const std::vector<std::string>& lines);
    void line(const std::string& text);
    void processFault(EngineProcess::Fault fault);
    void fail(Fault fault, const std::string& detail = {});
    void pump();

    EngineCommand m_command;
    PostToGuiThread m_post;
    Bounds m_bounds;
    Handlers m_handlers;
    std::unique_ptr<EngineProcess> m_process;
    State m_state = State::Off;
    bool m_identified = false;
    UciIdentity m_identity;
    std::optional<EngineLevel> m_level;
    bool m_levelSent = false;
    bool m_newGame = true;
    std::optional<Request> m_request;
    std::vector<UciInfo> m_info;
    int m_silenceMs = 0; // of the running search, 0: its bound is not re-armed
    // Lets a handler delete the engine in the middle of a batch of lines.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace skaki
