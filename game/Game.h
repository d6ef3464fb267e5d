#pragma once
// One whole game, without any windowing: its board and the engine that plays
// the computer's sides, the players, the two clocks, the captured pieces and
// the announcement of each move, navigation through the record, the end of
// the game and its question, and what came from outside (a PGN game and its
// tags, a FEN, a game file's squares). Windows show it and send it commands;
// they hear of its changes as GameListeners.

#include "engine/ComputerBoard.h"
#include "game/GameClocks.h"
#include "game/GameEnd.h"
#include "game/OutsideEngine.h"
#include "game/Player.h"
#include "game/TimeControl.h"
#include "game/TimeLeft.h"
#include "rules/PgnGame.h"
#include "rules/PositionCheck.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace skaki {

class GameBoard;
class GameListener;

class Game {
public:
    // Asks the user an end-of-game question; true starts a new game.
    using Asker = std::function<bool(const std::string& question)>;

    // post: runs a task later on the GUI thread (the engine's moves come
    // back through it); now: the clocks' time source.
    explicit Game(ComputerBoard::PostToGuiThread post, Chronometer::TimeSource now = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The board the game is played on; a board widget shows it.
    ComputerBoard& board();
    const ComputerBoard& board() const;

    // --- Players ------------------------------------------------------------
    // Who plays a side. Both built-in engine sides search to the board's one
    // depth; an outside engine plays at its own level, started when its side
    // is first to move and ended when it no longer plays, at a new game, at
    // the game's end and at a fault (reported in Greek through message();
    // the side then goes to the user and the position stays).
    Player player(bool white) const;
    void setPlayer(bool white, const Player& player);
    // How deep the built-in engine searches, on both its sides; 0 is the
    // beginner's level (one ply, a move picked by weighted chance). Under a
    // time limit, ClockDepth and deeper search as deep as the engine's time
    // share lets them.
    int depth() const;
    static constexpr int ClockDepth = 5;
    void setDepth(int depth);
    // Which side is to move, when the user sets it by hand.
    void setWhiteToMove(bool white);

    // --- Outside engines -------------------------------------------------------
    // What an engine asked to move is told of the clocks; unlimited (and so
    // its level's depth or move time) unless a source is given.
    using TimeLeftSource = std::function<TimeLeft()>;
    void setTimeLeftSource(TimeLeftSource source) { m_timeLeft = std::move(source); }
    // How long an engine whose level is set by its options thinks on a move
    // when no clock limits it.
    void setOutsideMoveTime(int ms) { m_outsideMoveTimeMs = ms; }
    int outsideMoveTime() const { return m_outsideMoveTimeMs; }
    void setEngineBounds(const OutsideEngine::Bounds& bounds) { m_engineBounds = bounds; }
    // The outside engine of a side while it runs, with its info lines.
    const OutsideEngine* outsideEngine(bool white) const;

    // --- Clocks -------------------------------------------------------------
    GameClocks& clocks() { return m_clocks; }
    Chronometer& whiteClock() { return m_clocks.white(); }
    Chronometer& blackClock() { return m_clocks.black(); }

    // --- Time limit -----------------------------------------------------------
    // The time control of the games to come; a game with no move made yet
    // takes it at once, clocks full.
    void setTimeControl(const TimeControl& control);
    const TimeControl& timeControl() const { return m_timeControl; }
    // The time control the clocks of this game run under.
    const TimeControl& timeControlPlayed() const { return m_clocks.timeControl(); }
    // What a player is told of the clocks when asked to move.
    TimeLeft timeLeft() const { return m_clocks.timeLeft(); }
    // Looks at the running clock (a window calls it as it shows the
    // clocks): a fallen flag ends the game on time, with its question.
    void checkTime();

    // --- What the position shown gives ---------------------------------------
    // The pieces taken up to the position shown, in the order they fell.
    std::vector<char> capturedPieces() const;
    // The sound files of the last move made, all of them so far.
    const std::vector<std::string>& lastAnnouncement() const { return m_announcement; }

    // --- Navigation -----------------------------------------------------------
    // The record's lines, one a half-move (GetMoveList).
    int lineCount() const;
    // The line of the position shown (0 at the start as after the first move).
    int shownLine() const;
    // Shows the position after line k's half-move; false when there is none.
    bool showLine(int k);
    // The position right after the record's k-th half-move played (0: the
    // first), whichever side began.
    bool showHalfMove(int k);
    void goToStart();
    void goToEnd();
    // One half-move back or forward; against the computer (exactly one
    // computer side) by whole turns, so the user lands on their own move.
    bool stepBack();
    bool stepForward();
    // At an earlier position of the record with the computer to move.
    bool canContinueFromHere() const;
    // Cuts the record at the position shown, so the computer plays on.
    void continueFromHere();
    // The computer is to move and nothing keeps it from starting now.
    bool computerMayMoveNow() const;
    // Brings the running clock in line with the position shown, after
    // navigation or a change of sides made on the board directly.
    void followShownPosition();

    // --- The game's course ---------------------------------------------------
    // The start position, the user with White against the engine, clocks at
    // zero with White's running.
    void newGame();
    // A game file's squares as a new game, once CheckPosition accepts them
    // with White to move, or else with Black to move (which the game says);
    // otherwise nothing changes and the fault is returned.
    PositionFault openSquares(const std::string& squares);
    // Moves made since the game was begun, opened or saved last: what a new
    // game, an open or quitting would lose.
    bool hasUnsavedMoves() const { return m_unsaved && lineCount() > 0; }
    // The record as it stands has been saved.
    void markSaved() { m_unsaved = false; }
    // How the game ended; Reason::None while it goes on.
    const GameEnd& end() const { return m_end; }
    // Without an asker every question is answered "no": the clocks stop.
    void setAsker(Asker asker) { m_asker = std::move(asker); }

    // --- From and to outside -------------------------------------------------
    // Puts a game on the board as if it had been played here, but without
    // announcements, clock changes or questions; the record ends at its last
    // move, and the computer plays on when it is its move unless the game
    // has a result.
    void playQuietly(const PgnGame& game);
    // True while playQuietly replays a game.
    bool quiet() const { return m_quiet; }
    // What a pasted FEN gave.
    enum class FenOutcome { Played, Unreadable, RecordTooShort };
    // A FEN position as a new game; why: the reader's reason when unreadable.
    // A refused one leaves the game on the board as it was.
    FenOutcome playFen(const std::string& fen, FenError* why = nullptr);
    // The PGN game opened last, or nullptr.
    const PgnGame* openedGame() const { return m_opened.get(); }
    // The game as PGN: the whole record, with the tags of the game opened
    // last when the record continues it, else today's date and the
    // computer's sides named. evals: the evaluation after each half-move,
    // as far as known, written as comments.
    std::string pgnText(int year, int month, int day,
                        const std::vector<std::optional<PgnEval>>& evals = {}) const;

    // --- Listeners -----------------------------------------------------------
    // Told in the order added; each must be removed before it dies.
    void addListener(GameListener* listener);
    void removeListener(GameListener* listener);

private:
    friend class GameBoard;
    // The board's events, after the host's.
    void moveMade(Square from, Square to);
    void castled(Square kingTo);
    void checked();
    void ended(GameEnd::Reason reason);

    // The outside engines, through the board's engine hooks.
    bool outsideEngineToMove() const;
    void startOutsideEngine();
    void stopOutsideEngines();
    void outsideMove(bool white, const PgnMove& move, const std::string& text);
    void outsideFault(bool white, OutsideEngine::Fault fault, const std::string& detail);
    // Ends a side's engine; the object goes later, never inside its handler.
    void retireEngine(bool white);
    void clearRetiredLater();

    void announce(std::vector<std::string> files);
    void endOnTime(bool white);
    // Before the engine thread starts: the clocks it searches on.
    void thinkingStarts();
    bool overOnTime() const { return m_end.reason == GameEnd::Reason::Time || m_flagFell; }
    int shownIndex() const;
    // The [%clk] comments of the record's first `moves` moves.
    std::vector<std::string> clockComments(std::size_t moves) const;
    void restoreShownClocks();
    bool computerToMoveAlone() const;
    // The side to move is the computer's, whether or not it may start.
    bool computerToMove() const;
    int firstLineSlot() const;
    bool step(bool (BoardModel::*halfMove)());
    template <class F> void tell(F f);

    ComputerBoard::PostToGuiThread m_post;
    std::unique_ptr<GameBoard> m_board;
    GameClocks m_clocks;
    GameEnd m_end;
    std::vector<std::string> m_announcement;
    std::unique_ptr<PgnGame> m_opened; // its tags go into the PGN saved
    std::vector<GameListener*> m_listeners;
    Asker m_asker;
    bool m_quiet = false;
    // The running clock was stopped because the computer waits at an
    // earlier position; it runs again once the game moves on.
    bool m_clocksWaiting = false;
    bool m_unsaved = false; // see hasUnsavedMoves
    // The two-bare-kings question comes once a game.
    bool m_bareKingsAsked = false;
    TimeControl m_timeControl;
    // The mover's flag had fallen when its move came (which side in
    // m_flagOfWhite); checkTime ends the game, outside the move's events.
    bool m_flagFell = false;
    bool m_flagOfWhite = false;
    // Under a limit: the clocks as they stood at each position of the
    // record (by half-move index), to return to when the game is stepped
    // back; the live clocks while an earlier position is shown.
    std::map<int, GameClocks::State> m_clocksAt;
    std::optional<GameClocks::State> m_liveClocks;
    Chronometer::Clock::time_point m_leftLiveAt{};

    Player m_players[2]; // [0] White, [1] Black, as last set
    std::unique_ptr<OutsideEngine> m_outside[2];
    std::vector<std::unique_ptr<OutsideEngine>> m_retired;
    class HandlerDepth;
    int m_inEngineHandler = 0; // engine handlers on the stack
    bool m_clearRetired = false;
    std::string m_engineNames[2]; // as the engines gave them, for the PGN
    TimeLeftSource m_timeLeft;
    int m_outsideMoveTimeMs = 1000;
    OutsideEngine::Bounds m_engineBounds;
    // Tasks the game posts run only while it lives.
    std::shared_ptr<Game*> m_alive;
};

} // namespace skaki
