#include "game/Game.h"

#include "game/CapturedPieces.h"
#include "game/EngineTexts.h"
#include "game/GameBoard.h"
#include "game/GameListener.h"
#include "game/GameTexts.h"
#include "game/MatingMaterial.h"
#include "game/MoveAnnouncement.h"
#include "engine/ChessThread.h"
#include "rules/PgnWriter.h"

#include <algorithm>
#include <cstring>

namespace skaki {

namespace {

bool SameStart(const FenPosition& a, const FenPosition& b) {
    FenPosition c = a;
    c.HalfMoveClock = b.HalfMoveClock;
    return c.Text() == b.Text();
}

// Sets the quiet flag for as long as it lives, however the replay ends.
class QuietReplay {
public:
    explicit QuietReplay(bool& quiet) : m_quiet(quiet) { m_quiet = true; }
    ~QuietReplay() { m_quiet = false; }

private:
    bool& m_quiet;
};

} // namespace

namespace {
int Side(bool white) {
    return white ? 0 : 1;
}
} // namespace

// Counts the engine handlers running, however they end; the last one out
// lets the retired engines go.
class Game::HandlerDepth {
public:
    explicit HandlerDepth(Game& game) : m_game(game) { ++m_game.m_inEngineHandler; }
    ~HandlerDepth() {
        if (--m_game.m_inEngineHandler == 0 && m_game.m_clearRetired) m_game.clearRetiredLater();
    }
    HandlerDepth(const HandlerDepth&) = delete;
    HandlerDepth& operator=(const HandlerDepth&) = delete;

private:
    Game& m_game;
};

Game::Game(ComputerBoard::PostToGuiThread post, Chronometer::TimeSource now)
    : m_post(post), m_board(std::make_unique<GameBoard>(*this, std::move(post))),
      m_clocks(std::move(now)), m_alive(std::make_shared<Game*>(this)) {
    m_players[1] = player(false);
}

Game::~Game() {
    m_alive.reset();
    const bool hadEngines = m_outside[0] || m_outside[1] || !m_retired.empty();
    for (auto& engine : m_outside)
        engine.reset();
    m_retired.clear();
    // No engine outlives the game unreaped; each ends within its bound.
    if (hadEngines) EngineProcess::waitUntilAllEnded(2 * EngineProcess::QuitBoundMs + 500);
}

ComputerBoard& Game::board() {
    return *m_board;
}

const ComputerBoard& Game::board() const {
    return *m_board;
}

template <class F> void Game::tell(F f) {
    // A copy: a listener may come or go while it is told.
    const std::vector<GameListener*> listeners = m_listeners;
    for (GameListener* l : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end()) f(*l);
}

void Game::addListener(GameListener* listener) {
    if (listener &&
        std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void Game::removeListener(GameListener* listener) {
    std::erase(m_listeners, listener);
}

// --- Players ---------------------------------------------------------------

Player Game::player(bool white) const {
    // The board's switches stay the truth of who is a computer: code that
    // sets them directly (a replay) keeps the outside engine chosen.
    const bool computer = white ? m_board->ComputerPlaysWhite() : m_board->ComputerPlaysBlack();
    if (!computer) return Player::user();
    const Player& chosen = m_players[Side(white)];
    if (chosen.kind == Player::Kind::OutsideEngine) return chosen;
    return Player::builtInEngine(depth());
}

void Game::setPlayer(bool white, const Player& player) {
    if (player.kind == Player::Kind::BuiltInEngine) setDepth(player.depth);
    const std::unique_ptr<OutsideEngine>& engine = m_outside[Side(white)];
    if (engine &&
        (player.kind != Player::Kind::OutsideEngine || engine->command() != player.engine))
        retireEngine(white);
    if (!(player.kind == Player::Kind::OutsideEngine &&
          m_players[Side(white)].engine == player.engine))
        m_engineNames[Side(white)].clear();
    m_players[Side(white)] = player;
    if (white)
        m_board->set_ComputerPlaysWhite(player.isComputer());
    else
        m_board->set_ComputerPlaysBlack(player.isComputer());
}

// --- Outside engines -----------------------------------------------------------

const OutsideEngine* Game::outsideEngine(bool white) const {
    return m_outside[Side(white)].get();
}

bool Game::outsideEngineToMove() const {
    return player(m_board->WhiteToMove()).kind == Player::Kind::OutsideEngine;
}

void Game::startOutsideEngine() {
    const bool white = m_board->WhiteToMove();
    const Player chosen = player(white);
    std::unique_ptr<OutsideEngine>& engine = m_outside[Side(white)];
    if (!engine) {
        engine = std::make_unique<OutsideEngine>(chosen.engine, m_post, m_engineBounds);
        OutsideEngine::Handlers handlers;
        handlers.bestMove = [this, white](const PgnMove& move, const std::string& text) {
            outsideMove(white, move, text);
        };
        handlers.identified = [this, white](const UciIdentity& identity) {
            m_engineNames[Side(white)] = ShownEngineName(identity.name);
        };
        handlers.fault = [this, white](OutsideEngine::Fault fault, const std::string& detail) {
            outsideFault(white, fault, detail);
        };
        engine->setHandlers(std::move(handlers));
    }
    engine->setLevel(chosen.level);
    const TimeLeft time = m_timeLeft ? m_timeLeft() : m_clocks.timeLeft();
    const UciLimit limit = EngineLevelLimit(chosen.level, m_outsideMoveTimeMs);
    engine->search(UciPositionLine(PgnGame::FromRecord(*m_board)), UciGoLine(time, limit),
                   OutsideEngine::SearchBound(time, white, limit, m_engineBounds));
}

void Game::stopOutsideEngines() {
    for (auto& engine : m_outside)
        if (engine) engine->stop();
}

void Game::outsideMove(bool white, const PgnMove& move, const std::string& text) {
    const HandlerDepth inHandler(*this);
    // Only the answer to the search the board waits for is played.
    if (!m_board->Thinking() || m_board->WhiteToMove() != white || !outsideEngineToMove()) return;
    if (!m_board->DeliverOutsideMove(move))
        outsideFault(white, OutsideEngine::Fault::IllegalMove, text);
}

void Game::outsideFault(bool white, OutsideEngine::Fault fault, const std::string& detail) {
    const HandlerDepth inHandler(*this);
    const std::unique_ptr<OutsideEngine>& engine = m_outside[Side(white)];
    const std::string name = engine ? engine->name() : m_players[Side(white)].engine.path;
    retireEngine(white);
    // Waiting for an engine that failed would stall the game: the user takes
    // the side, and the position stays as it was.
    setPlayer(white, Player::user());
    const std::string text = EngineFaultText(fault, name, detail) + " " + SideToUserText();
    tell([&](GameListener& l) { l.message(text); });
}

void Game::retireEngine(bool white) {
    std::unique_ptr<OutsideEngine>& engine = m_outside[Side(white)];
    if (!engine) return;
    engine->end();
    m_retired.push_back(std::move(engine));
    clearRetiredLater();
}

void Game::clearRetiredLater() {
    m_post([alive = std::weak_ptr<Game*>(m_alive)] {
        const auto game = alive.lock();
        if (!game) return;
        // A move played from an engine's handler may ask the end-of-game
        // question, whose event loop runs this: the engine must outlive its
        // handler, so it goes once the last handler has returned.
        (*game)->m_clearRetired = (*game)->m_inEngineHandler > 0;
        if (!(*game)->m_clearRetired) (*game)->m_retired.clear();
    });
}

int Game::depth() const {
    return m_board->Thread()->Beginner() ? 0 : m_board->SearchDepth();
}

void Game::setDepth(int depth) {
    // The beginner's level is the engine one ply deep; the board keeps its
    // depth within 1..10 for every other.
    m_board->Thread()->SetBeginner(depth == 0);
    m_board->set_SearchDepth(depth);
}

void Game::setWhiteToMove(bool white) {
    m_board->set_WhiteToMove(white);
}

// --- The board's events ------------------------------------------------------

void Game::moveMade(Square from, Square to) {
    if (m_quiet) return;
    m_liveClocks.reset();
    const bool moverWhite = !m_board->WhiteToMove();
    if (overOnTime()) {
        // Moves after a fallen flag change neither the result nor the
        // stopped clocks.
    } else if (m_clocks.limited() && m_clocks.anyRunning() && m_clocks.flagFallen(moverWhite)) {
        m_clocks.stop();
        m_flagFell = true;
        m_flagOfWhite = moverWhite;
    } else {
        m_end = {};
        m_clocks.handOver(m_board->WhiteToMove());
    }
    if (m_clocks.limited()) m_clocksAt[shownIndex()] = m_clocks.state();
    m_announcement.clear();
    // A move played on in a game that had ended takes the game up again.
    m_board->set_ComputerHeld(false);
    m_clocksWaiting = false;
    m_unsaved = true;
    tell([](GameListener& l) { l.recordChanged(); });
    tell([](GameListener& l) { l.positionShown(); });
    tell([](GameListener& l) { l.clocksChanged(); });
    tell([&](GameListener& l) { l.moveMade(from, to); });
    if (m_board->RecordIsFull()) tell([](GameListener& l) { l.message(RecordFullText()); });
    announce(MoveAnnouncement::lettersOf(from, to));
}

void Game::castled(Square kingTo) {
    if (m_quiet) return;
    announce({MoveAnnouncement::castling(kingTo)});
}

void Game::checked() {
    if (m_quiet) return;
    announce({MoveAnnouncement::Check});
}

void Game::announce(std::vector<std::string> files) {
    m_announcement.insert(m_announcement.end(), files.begin(), files.end());
    tell([&](GameListener& l) { l.announce(files); });
}

void Game::ended(GameEnd::Reason reason) {
    // The flag fell before the move that ends the game came.
    if (m_quiet || overOnTime()) return;
    GameEnd end;
    end.reason = reason;
    end.result = "1/2-1/2";
    end.question = EndOfGameQuestion(reason);
    switch (reason) {
    case GameEnd::Reason::Mate:
        // The side to move is the one mated.
        end.result = m_board->WhiteToMove() ? "0-1" : "1-0";
        announce({MoveAnnouncement::Mate});
        break;
    case GameEnd::Reason::StaleMate:
        announce({MoveAnnouncement::StaleMate});
        break;
    case GameEnd::Reason::BareKings:
        // After "Όχι" the game goes on; every later move leaves the two kings
        // too, and the question is not asked again.
        if (m_bareKingsAsked) end.question.clear();
        m_bareKingsAsked = true;
        break;
    default:
        break;
    }
    m_end = end;
    // Nothing is left for an outside engine to think about; it starts again
    // if the game goes on after all.
    retireEngine(true);
    retireEngine(false);
    if (end.question.empty()) return;
    tell([&](GameListener& l) { l.gameEnded(end); });
    if (m_asker && m_asker(end.question)) {
        newGame();
    } else {
        m_clocksWaiting = false;
        m_clocks.stop();
        tell([](GameListener& l) { l.clocksChanged(); });
    }
}

// --- Time limit -----------------------------------------------------------------

void Game::setTimeControl(const TimeControl& control) {
    m_timeControl = control;
    if (lineCount() > 0 || m_end.over()) return;
    m_clocks.setTimeControl(control);
    const bool white = m_board->WhiteToMove();
    m_clocks.restart();
    m_clocks.setSide(white, true);
    m_clocksAt.clear();
    if (m_clocks.limited()) m_clocksAt[shownIndex()] = m_clocks.state();
    tell([](GameListener& l) { l.clocksChanged(); });
}

void Game::checkTime() {
    if (m_quiet || !m_clocks.limited() || m_end.reason == GameEnd::Reason::Time) return;
    if (m_flagFell) {
        endOnTime(m_flagOfWhite);
        return;
    }
    // The clocks of an earlier position shown are not the game's.
    if (m_liveClocks) return;
    const bool white = m_clocks.whiteRunning();
    if (m_clocks.anyRunning() && m_clocks.flagFallen(white)) endOnTime(white);
}

void Game::endOnTime(bool white) {
    m_clocks.stop();
    m_flagFell = false;
    // The computer plays no more in a game decided on time.
    GameEnd end;
    end.reason = GameEnd::Reason::Time;
    const bool drawn = !CanStillMate(m_board->PosBuf() + 1, !white);
    end.result = drawn ? "1/2-1/2" : white ? "0-1" : "1-0";
    end.question = TimeOutQuestion(white, drawn);
    m_end = end;
    m_board->CancelThinking();
    tell([](GameListener& l) { l.clocksChanged(); });
    tell([&](GameListener& l) { l.gameEnded(end); });
    if (m_asker && m_asker(end.question)) newGame();
}

void Game::thinkingStarts() {
    const TimeLeft left = m_clocks.timeLeft();
    SideClock white, black;
    if (left.limited) {
        white = {left.whiteMs, left.whiteIncMs, left.movesToGo};
        black = {left.blackMs, left.blackIncMs, left.movesToGo};
    }
    m_board->Thread()->SetClocks(white, black, depth() >= ClockDepth);
}

std::vector<std::string> Game::clockComments(std::size_t moves) const {
    // Each move's comment: the mover's time left as the move was made.
    std::vector<std::string> comments(moves);
    const int first = BoardModel::HalfMoveIndex(m_board->FirstMove, m_board->FirstWhiteToMove);
    const TimeControl& control = m_clocks.timeControl();
    for (std::size_t k = 0; k < moves; ++k) {
        const int after = first + int(k) + 1;
        const auto at = m_clocksAt.find(after);
        if (at == m_clocksAt.end()) continue;
        const int mover = (after - 1) % 2; // white's moves stand at even indices
        const double left = double(control.baseMs + at->second.earnedMs[mover]) / 1000.0 -
                            at->second.elapsed[mover];
        const long long seconds = left > 0 ? static_cast<long long>(left) : 0;
        comments[k] = "[%clk " + std::to_string(seconds / 3600) + ":" +
                      (seconds % 3600 / 60 < 10 ? "0" : "") + std::to_string(seconds % 3600 / 60) +
                      ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60) + "]";
    }
    return comments;
}

int Game::shownIndex() const {
    return BoardModel::HalfMoveIndex(m_board->CurrentMove(), m_board->WhiteToMove());
}

// Stepping back shows the clocks of the position returned to; coming back
// to the end gives the live clocks again, charged with the time away.
void Game::restoreShownClocks() {
    if (!m_clocks.limited() || overOnTime()) return;
    if (m_board->ShowsEarlierPosition()) {
        if (!m_liveClocks) {
            m_liveClocks = m_clocks.state();
            m_leftLiveAt = m_clocks.now();
            if (!m_clocks.anyRunning()) m_leftLiveAt = {};
        }
        if (const auto at = m_clocksAt.find(shownIndex()); at != m_clocksAt.end())
            m_clocks.restore(at->second);
    } else if (m_liveClocks) {
        GameClocks::State live = *m_liveClocks;
        // The computer cannot think while an earlier position is shown, so
        // it is not charged for the time its user spent there.
        if (m_leftLiveAt != Chronometer::Clock::time_point{} && !computerToMove())
            live.elapsed[m_board->WhiteToMove() ? 0 : 1] +=
                std::chrono::duration<double>(m_clocks.now() - m_leftLiveAt).count();
        m_clocks.restore(live);
        m_liveClocks.reset();
    }
}

// --- What the position shown gives --------------------------------------------

std::vector<char> Game::capturedPieces() const {
    return CapturedPieces::upTo(*m_board);
}

// --- Navigation ----------------------------------------------------------------

int Game::lineCount() const {
    return static_cast<int>(m_board->GetMoveList().size());
}

// The slot of the first line's half-move: White's of the first move, also
// where that is the "..." line of a record that starts with Black.
int Game::firstLineSlot() const {
    return BoardModel::HalfMoveIndex(m_board->FirstMove, true);
}

int Game::shownLine() const {
    const int shown = BoardModel::HalfMoveIndex(m_board->CurrentMove(), m_board->WhiteToMove());
    return std::max(0, shown - firstLineSlot() - 1);
}

// Line k stands for the position right after its half-move: the record's
// slots follow its start one a line (a record starting with Black has a
// "..." line for White's move).
bool Game::showLine(int k) {
    if (k < 0) return false;
    const int slot = firstLineSlot() + k + 1;
    if (!m_board->GotoMove(slot / 2, slot % 2 == 0)) return false;
    followShownPosition();
    return true;
}

bool Game::showHalfMove(int k) {
    return k >= 0 && showLine(k + (m_board->FirstWhiteToMove ? 0 : 1));
}

void Game::goToStart() {
    if (lineCount() > 0) showLine(0);
}

void Game::goToEnd() {
    const int last = lineCount() - 1;
    if (last >= 0) showLine(last);
}

bool Game::computerToMoveAlone() const {
    const bool white = m_board->ComputerPlaysWhite(), black = m_board->ComputerPlaysBlack();
    if (white == black) return false;
    return m_board->WhiteToMove() ? white : black;
}

bool Game::step(bool (BoardModel::*halfMove)()) {
    if (!(m_board.get()->*halfMove)()) return false;
    // The computer's half-move is stepped over with the user's.
    if (computerToMoveAlone()) (m_board.get()->*halfMove)();
    followShownPosition();
    return true;
}

bool Game::stepBack() {
    return step(&BoardModel::MoveBackward);
}

bool Game::stepForward() {
    return step(&BoardModel::MoveForward);
}

bool Game::computerToMove() const {
    return m_board->WhiteToMove() ? m_board->ComputerPlaysWhite() : m_board->ComputerPlaysBlack();
}

bool Game::canContinueFromHere() const {
    return computerToMove() && m_board->ShowsEarlierPosition();
}

void Game::continueFromHere() {
    if (!canContinueFromHere()) return;
    m_board->CutRecordHere();
    m_unsaved = true;
    // Playing on from an ended game's earlier position takes it up again.
    m_board->set_ComputerHeld(false);
    tell([](GameListener& l) { l.recordChanged(); });
    followShownPosition();
}

bool Game::computerMayMoveNow() const {
    return computerToMove() && !m_board->Thinking() && !m_board->ComputerHeld() &&
           !m_board->ShowsEarlierPosition() && m_board->LegalMoveAvailable();
}

void Game::followShownPosition() {
    restoreShownClocks();
    // While the computer waits at an earlier position for the user to play
    // on or step on, nobody is thinking: no clock runs, and the one that ran
    // starts again once the position shown is no longer such a one.
    const bool white = m_board->WhiteToMove();
    const bool running = m_clocks.anyRunning() || m_clocksWaiting;
    const bool waits = computerToMove() && m_board->ShowsEarlierPosition();
    m_clocksWaiting = running && waits;
    const bool run = running && !waits;
    if (white != m_clocks.whiteRunning() || run != m_clocks.anyRunning())
        m_clocks.setSide(white, run);
    tell([](GameListener& l) { l.positionShown(); });
    tell([](GameListener& l) { l.clocksChanged(); });
}

// --- The game's course --------------------------------------------------------

void Game::newGame() {
    m_bareKingsAsked = false;
    m_end = {};
    m_announcement.clear();
    m_clocksWaiting = false;
    m_unsaved = false;
    m_board->set_ComputerHeld(false);
    retireEngine(true);
    retireEngine(false);
    m_board->NewGame();
    // A new game puts the computer on Black; an outside engine chosen for
    // Black stays the opponent (its process starts afresh when it is to move).
    m_players[0] = Player::user();
    if (m_players[1].kind != Player::Kind::OutsideEngine)
        m_players[1] = Player::builtInEngine(m_board->SearchDepth());
    m_board->set_ComputerPlaysBlack(true);
    m_board->set_ComputerPlaysWhite(false);
    m_flagFell = false;
    m_liveClocks.reset();
    m_clocks.setTimeControl(m_timeControl);
    m_clocks.restart();
    m_clocksAt.clear();
    if (m_clocks.limited()) m_clocksAt[shownIndex()] = m_clocks.state();
    tell([](GameListener& l) { l.recordChanged(); });
    tell([](GameListener& l) { l.positionShown(); });
    tell([](GameListener& l) { l.clocksChanged(); });
}

PositionFault Game::openSquares(const std::string& squares) {
    // Files come from other people; a position no game reaches (no king, ten
    // queens) is refused before the current game is given up. The file holds
    // no side to move: White moves unless only Black can (Black was left in
    // check, as e-mail play sends a file after a checking move).
    const PositionFault asWhite = CheckPosition(squares, true);
    const bool sideFault = asWhite == PositionFault::WaitingSideInCheck ||
                           asWhite == PositionFault::ImpossibleCheck;
    if (asWhite != PositionFault::None && !sideFault) return asWhite;
    const PositionFault asBlack =
        asWhite == PositionFault::None ? PositionFault::None : CheckPosition(squares, false);
    if (asBlack != PositionFault::None)
        return asWhite == PositionFault::WaitingSideInCheck &&
                       asBlack == PositionFault::WaitingSideInCheck
                   ? PositionFault::BothKingsInCheck
                   : (asWhite == PositionFault::ImpossibleCheck ? asWhite : asBlack);
    newGame();
    m_board->set_PosStr(squares);
    const bool whiteToMove = asWhite == PositionFault::None;
    if (!whiteToMove) {
        // The record starts at Black's move, so the list and the saved game
        // agree with the board.
        MoveInfo start;
        std::memcpy(start.PosStr, m_board->PosBuf(), PosBufSize);
        start.Castling = m_board->CastlingAllowed();
        m_board->SetUpPosition(start, 1, false);
        m_clocks.setSide(false, true);
        m_clocksAt.clear();
        if (m_clocks.limited()) m_clocksAt[shownIndex()] = m_clocks.state();
    }
    tell([](GameListener& l) { l.positionShown(); });
    tell([](GameListener& l) { l.clocksChanged(); });
    if (!whiteToMove) tell([](GameListener& l) { l.message(BlackToMoveInFileText()); });
    return PositionFault::None;
}

// --- From and to outside --------------------------------------------------------

void Game::playQuietly(const PgnGame& game) {
    newGame();
    {
        QuietReplay quiet(m_quiet);
        // The engine must not start between two moves of the replay.
        m_board->set_ComputerHeld(true);
        game.PlayOn(*m_board);
    }
    m_opened = std::make_unique<PgnGame>(game);

    // A game with a result is over, even where the board would play on (a
    // resignation, an agreed draw).
    const std::string decided = PgnGame::DecidedResult(*m_board);
    const bool over = game.Result != "*" || decided != "*";
    m_end = {};
    if (over) {
        m_end.reason = GameEnd::Reason::Recorded;
        m_end.result = game.Result != "*" ? game.Result : decided;
    }
    m_clocks.setSide(m_board->WhiteToMove(), !over);
    tell([](GameListener& l) { l.recordChanged(); });
    tell([](GameListener& l) { l.positionShown(); });
    tell([](GameListener& l) { l.clocksChanged(); });
    const std::string tagged = game.Tag("Result");
    if (!tagged.empty() && tagged != game.Result)
        tell([&](GameListener& l) { l.message(ResultTagDisagreesText(tagged, game.Result)); });
    // The players stay whose they are; an ended game only holds the
    // computer. It plays on if it is its move; letting go wakes it.
    m_board->set_ComputerHeld(over);
}

Game::FenOutcome Game::playFen(const std::string& fen, FenError* why) {
    PgnGame game;
    if (!FenPosition::Read(fen, game.Start, why)) return FenOutcome::Unreadable;
    // Tried on a board of its own first, so that a refusal leaves the game on
    // the board as it is.
    BoardModel trial;
    if (!game.Start.SetUp(trial)) return FenOutcome::RecordTooShort;
    playQuietly(game);
    return FenOutcome::Played;
}

std::string Game::pgnText(int year, int month, int day,
                          const std::vector<std::optional<PgnEval>>& evals) const {
    PgnGame game = PgnGame::FromRecord(*m_board);
    game.Evals = evals;
    const PgnGame* opened = m_opened.get();
    const bool continues =
        opened && SameStart(game.Start, opened->Start) &&
        game.Moves.size() >= opened->Moves.size() &&
        std::equal(opened->Moves.begin(), opened->Moves.end(), game.Moves.begin());
    if (continues) {
        game.Tags = opened->Tags;
        game.Start = opened->Start;
        if (game.Moves.size() == opened->Moves.size() && game.Result == "*")
            game.Result = opened->Result;
    }
    // A game that came without tags (a pasted FEN or list of moves) is named
    // as a game of its own: the day and the computer's sides. A file's tags,
    // and its "?" where nobody knows, are its own.
    if (!continues || opened->Tags.empty()) {
        game.SetTag("Date", PgnWriter::DateTag(year, month, day));
        // An outside engine by the name it gave, once it has given one.
        for (const bool white : {true, false}) {
            const Player side = player(white);
            if (!side.isComputer()) continue;
            const std::string& name = m_engineNames[Side(white)];
            const bool named = side.kind == Player::Kind::OutsideEngine && !name.empty();
            game.SetTag(white ? "White" : "Black", named ? name : ComputerPlayerName());
        }
        if (m_clocks.limited()) game.SetTag("TimeControl", m_clocks.timeControl().tag());
    }
    if (m_clocks.limited()) game.MoveComments = clockComments(game.Moves.size());
    if (m_end.reason == GameEnd::Reason::Time && !m_board->ShowsEarlierPosition()) {
        game.Result = m_end.result;
        game.SetTag("Termination", "time forfeit");
    }
    return PgnWriter::Write(game);
}

} // namespace skaki
