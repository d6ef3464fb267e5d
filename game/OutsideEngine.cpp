/*
 * Holds the UCI conversation with one engine process as a state machine. A request waits in
 * m_request and pump() sends it only in Idle, so a search asked for during the handshake, or while
 * an older one is being stopped, goes out later. Output comes through lines() to line(), which
 * moves the state on and calls pump() again. Each awaited reply has a deadline, cleared when it
 * arrives. Faults go through fail(), which drops process and request before it tells the handler.
 */
#include "game/OutsideEngine.h"

#include <algorithm>

namespace skaki {

OutsideEngine::OutsideEngine(EngineCommand command, PostToGuiThread post)
    : OutsideEngine(std::move(command), std::move(post), Bounds{}) {}

OutsideEngine::OutsideEngine(EngineCommand command, PostToGuiThread post, Bounds bounds)
    : m_command(std::move(command)), m_post(std::move(post)), m_bounds(bounds) {}

// Work that holds only a weak_ptr to the flag, such as the posted start fault, can tell from it
// that the engine is gone.
OutsideEngine::~OutsideEngine() {
    *m_alive = false;
}

std::string OutsideEngine::name() const {
    if (!m_identity.name.empty()) return m_identity.name;
    const size_t slash = m_command.path.rfind('/');
    // "/usr/bin/abc" gives "abc"; a path without a slash is used whole.
    return slash == std::string::npos ? m_command.path : m_command.path.substr(slash + 1);
}

void OutsideEngine::start() {
    if (m_process) return;
    m_process = std::make_unique<EngineProcess>(m_post, m_bounds.output);
    EngineProcess::Handlers handlers;
    handlers.lines = [this](const std::vector<std::string>& l) { lines(l); };
    handlers.fault = [this](EngineProcess::Fault f) { processFault(f); };
    int error = 0;
    if (!m_process->start(m_command.path, m_command.args, std::move(handlers), &error)) {
        m_process.reset();
        m_state = State::Off;
        // Reported later, as every other fault: the caller may be in the
        // middle of something the handler would change under it.
        m_post([alive = std::weak_ptr<bool>(m_alive), this, error] {
            // The engine may be deleted before this runs, so `this` is used only once the flag is
            // known to be true.
            if (const auto a = alive.lock(); a && *a)
                fail(Fault::StartFailed, std::to_string(error));
        });
        return;
    }
    // A new process has been told nothing yet, so level and new game are due again. m_request is
    // left alone: search() and analyse() fill it before they call start().
    m_levelSent = false;
    m_newGame = true;
    m_state = State::AwaitUciOk;
    m_identity = {};
    m_identified = false;
    m_process->send("uci");
    m_process->setDeadline(m_bounds.startMs);
}

void OutsideEngine::end() {
    m_process.reset();
    m_state = State::Off;
    m_request.reset();
}

void OutsideEngine::setLevel(const EngineLevel& level) {
    if (m_level != level) m_levelSent = false;
    m_level = level;
}

void OutsideEngine::newGame() {
    m_newGame = true;
}

void OutsideEngine::search(std::string position, std::string go, int boundMs) {
    // If a search is running, this leaves the state at Stopping, start() finds the process there
    // and pump() does nothing; the new request goes out when the old bestmove arrives.
    stop();
    m_request = Request{std::move(position), std::move(go), boundMs, false};
    start();
    pump();
}

void OutsideEngine::analyse(std::string position, int silenceMs) {
    stop();
    m_request = Request{std::move(position), "go infinite", silenceMs, true};
    start();
    pump();
}

void OutsideEngine::stop() {
    m_request.reset();
    if (m_state != State::Searching) return;
    m_state = State::Stopping;
    if (m_process->send("stop")) m_process->setDeadline(m_bounds.readyMs);
}

int OutsideEngine::SearchBound(const TimeLeft& time, bool whiteToMove, const UciLimit& limit,
                               const Bounds& bounds) {
    if (time.limited) {
        const std::int64_t left = whiteToMove ? time.whiteMs : time.blackMs;
        const std::int64_t inc = whiteToMove ? time.whiteIncMs : time.blackIncMs;
        // With 300000 ms left, an increment of 2000 and the default margin of 5000 the bound is
        // 307000 ms. The clamp to one day keeps the sum within an int and takes a negative clock
        // as 0.
        return static_cast<int>(std::clamp<std::int64_t>(left + inc, 0, 24LL * 3600 * 1000) +
                                bounds.moveMarginMs);
    }
    if (limit.moveTimeMs > 0) return limit.moveTimeMs + bounds.moveMarginMs;
    return bounds.depthMoveMs;
}

void OutsideEngine::pump() {
    if (m_state != State::Idle || !m_process) return;
    if ((m_level && !m_levelSent) || m_newGame) {
        // The options are built from what the engine said of itself, which is complete only after
        // uciok; Idle is not reached before that. The request stays stored until readyok brings
        // pump() back here.
        if (m_level && !m_levelSent)
            for (const std::string& option : EngineLevelOptions(*m_level, m_identity))
                if (!m_process->send(option)) return;
        if (m_newGame && !m_process->send("ucinewgame")) return;
        m_levelSent = true;
        m_newGame = false;
        if (!m_process->send("isready")) return;
        m_state = State::AwaitReadyOk;
        m_process->setDeadline(m_bounds.readyMs);
        return;
    }
    if (!m_request) return;
    const Request request = std::move(*m_request);
    // Moving the value out leaves the optional engaged, so it is reset by hand; otherwise the same
    // search would be sent again after its bestmove.
    m_request.reset();
    m_info.clear();
    if (!m_process->send(request.position) || !m_process->send(request.go)) return;
    m_state = State::Searching;
    m_silenceMs = request.rearm ? request.boundMs : 0;
    m_process->setDeadline(request.boundMs);
}

void OutsideEngine::lines(const std::vector<std::string>& batch) {
    const std::weak_ptr<bool> alive = m_alive;
    for (const std::string& text : batch) {
        line(text);
        // A handler may have ended the process or deleted the engine.
        const auto a = alive.lock();
        // The flag is tested first, since m_process is itself a member of the engine that may be
        // gone. The rest of the batch is dropped.
        if (!a || !*a || !m_process) return;
    }
}

void OutsideEngine::line(const std::string& text) {
    const UciReply reply = ParseUciLine(text);
    switch (m_state) {
    case State::AwaitUciOk:
        if (reply.kind == UciReply::Kind::IdName) m_identity.name = reply.text;
        if (reply.kind == UciReply::Kind::IdAuthor) m_identity.author = reply.text;
        // An option line that cannot be read is left out, not held against it.
        if (reply.kind == UciReply::Kind::Option && !reply.bad &&
            m_identity.options.size() < KeptOptions)
            m_identity.options.push_back(reply.option);
        if (reply.kind == UciReply::Kind::UciOk) {
            m_process->clearDeadline();
            m_identified = true;
            m_state = State::Idle;
            const std::weak_ptr<bool> alive = m_alive;
            if (m_handlers.identified) m_handlers.identified(m_identity);
            if (const auto a = alive.lock(); a && *a) pump();
        }
        break;
    case State::AwaitReadyOk:
        if (reply.kind == UciReply::Kind::ReadyOk) {
            m_process->clearDeadline();
            m_state = State::Idle;
            pump();
        }
        break;
    case State::Searching:
        // Any line counts as a sign of life here, even one that is no info line; a search with a
        // fixed bound has m_silenceMs 0 and keeps its first deadline.
        if (m_silenceMs > 0) m_process->setDeadline(m_silenceMs);
        if (reply.kind == UciReply::Kind::Info) {
            // Past KeptInfoLines the newest lines are not stored, but the handler still gets them.
            if (m_info.size() < KeptInfoLines) m_info.push_back(reply.info);
            if (m_handlers.info) {
                const std::weak_ptr<bool> alive = m_alive;
                m_handlers.info(reply.info);
                if (const auto a = alive.lock(); !a || !*a || m_state != State::Searching) return;
            }
        } else if (reply.kind == UciReply::Kind::BestMove) {
            m_process->clearDeadline();
            m_state = State::Idle;
            const std::optional<PgnMove> move = reply.bad ? std::nullopt : ParseUciMove(reply.text);
            if (!move) {
                fail(Fault::BadMove, reply.bad ? text : reply.text);
                return;
            }
            const std::weak_ptr<bool> alive = m_alive;
            if (m_handlers.bestMove) m_handlers.bestMove(*move, reply.text);
            // If the handler has already asked for the next search, the state is no longer Idle
            // and this pump() does nothing.
            if (const auto a = alive.lock(); a && *a) pump();
        }
        break;
    case State::Stopping:
        // Info lines of the stopped search are ignored and do not extend the deadline set in
        // stop().
        if (reply.kind == UciReply::Kind::BestMove) {
            m_process->clearDeadline();
            m_state = State::Idle;
            pump();
        }
        break;
    case State::Idle:
    case State::Off:
        break;
    }
}

void OutsideEngine::processFault(EngineProcess::Fault fault) {
    switch (fault) {
    case EngineProcess::Fault::Exited:
        fail(Fault::Exited);
        break;
    case EngineProcess::Fault::LineTooLong:
        fail(Fault::LineTooLong);
        break;
    case EngineProcess::Fault::Flood:
        fail(Fault::Flood);
        break;
    case EngineProcess::Fault::NotReading:
        fail(Fault::NotReading);
        break;
    case EngineProcess::Fault::Late:
        // The state tells which answer is overdue. A stopped search whose bestmove does not come
        // in time also counts as NoBestMove.
        fail(m_state == State::AwaitUciOk     ? Fault::NoUciOk
             : m_state == State::AwaitReadyOk ? Fault::NoReadyOk
                                              : Fault::NoBestMove);
        break;
    case EngineProcess::Fault::None:
        break;
    }
}

void OutsideEngine::fail(Fault fault, const std::string& detail) {
    // Ending first leaves the engine in Off with no request, so the handler can start anew; as it
    // may also delete the engine, no member is touched after the call.
    end();
    if (m_handlers.fault) m_handlers.fault(fault, detail);
}

} // namespace skaki
