#pragma once
// The computer player's search: a working position of its own, pseudo-legal
// move generation, evaluation and an iterative-deepening alpha-beta search.
// All storage lives inside the object; a search allocates nothing.
// (Public face agreed between the engine and the engine thread; the engine
// keeps its internals to itself.)

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace skaki {

class ChessEngine {
public:
    // Colour and piece codes of the working position.
    enum : int { White = 0, Black = 1, Empty = 6 };
    enum : int { Pawn = 0, Knight = 1, Bishop = 2, Rook = 3, Queen = 4, King = 5 };
    // Move flags, the fourth byte of a move.
    enum : int {
        MoveCapture = 1,
        MoveCastle = 2,
        MoveEnPassant = 4,
        MovePawnDouble = 8,
        MovePawn = 16,
        MovePromote = 32,
    };
    static constexpr int MoveStackSize = 4096;
    static constexpr int MaxPly = 64;
    static constexpr int Infinity = 10000; // a side mated at ply p scores p - Infinity

    // stopRequest: raised by another thread to make a running search give up.
    explicit ChessEngine(const std::atomic<bool>* stopRequest = nullptr);

    // Copies a position in the board's terms: 64 piece letters from A8 to H1
    // ("PNBRQK" white, "pnbrqk" black, anything else empty), the side to move,
    // castle bits 1 = e1-g1, 2 = e1-c1, 4 = e8-g8, 8 = e8-c8, and the
    // en-passant square as engine square 0..63 (0 = a8) or -1.
    // Castle bits without their king and rook, and an en-passant square that
    // no pawn has just passed over, are dropped: the move code trusts both.
    void LoadPosition(const char* squares, bool whiteToMove, unsigned castleRights, int epSquare);

    // Forsyth-Edwards notation in and out. A malformed text leaves the
    // position unchanged and says why in *error.
    bool SetFen(std::string_view fen, std::string* error = nullptr);
    std::string Fen() const;

    // PrepareEvaluation, clears the history table, then IterativeDeepening
    // up to searchDepth, read again before every iteration. The working
    // position is the root and is back in place afterwards, stopped or not.
    void Search(const std::atomic<int>& searchDepth);

    // First move of the principal line at the root; engine squares.
    std::uint32_t BestMove() const;
    static int MoveFrom(std::uint32_t move) { return move & 0xff; }
    static int MoveTo(std::uint32_t move) { return (move >> 8) & 0xff; }
    static int MovePromotion(std::uint32_t move) { return (move >> 16) & 0xff; }
    static int MoveFlags(std::uint32_t move) { return (move >> 24) & 0xff; }
    static std::uint32_t MakeMove(int from, int to, int promotion, int flags) {
        return std::uint32_t(from) | std::uint32_t(to) << 8 | std::uint32_t(promotion) << 16 |
               std::uint32_t(flags) << 24;
    }
    // The board's letter for a promotion piece (Knight ... Queen).
    static char PromotionLetter(int piece) {
        return piece == Knight ? 'n' : piece == Bishop ? 'b' : piece == Rook ? 'r' : 'q';
    }
    // Coordinate text such as "e2e4" or "e7e8q".
    static std::string MoveText(std::uint32_t move);
    static std::string SquareName(int square);

    bool Stopped() const; // the stop request was seen during the last search
    // Nodes of the last search: entries into AlphaBeta with depth left and
    // into Quiescence.
    std::uint64_t Nodes() const;

    // Root score and depth of the last iteration that ran to its end.
    int Score() const { return m_score; }
    int CompletedDepth() const { return m_completedDepth; }
    // Deepest ply the last search reached, and how many of its nodes stood at
    // the end of the ply or move stacks and were scored statically instead.
    int SelectiveDepth() const { return m_selectiveDepth; }
    std::uint64_t LimitHits() const { return m_limitHits; }
    const std::uint32_t* PrincipalMoves() const { return PrincipalLine[0]; }
    int PrincipalLength() const { return PrincipalLineLength[0]; }

    // Called on the searching thread after each iteration that ran to its
    // end; a plain pointer so that calling it allocates nothing.
    using IterationHook = void (*)(void* context, const ChessEngine& engine);
    void SetIterationHook(IterationHook hook, void* context) {
        m_hook = hook;
        m_hookContext = context;
    }

    // What a search driven from outside (the command-line engine) may add.
    // All of it is off by default; off, it costs the game's searches nothing
    // and leaves their moves and node counts as they were.
    //
    // Give up once this many nodes are searched (0: no limit).
    void SetNodeLimit(std::uint64_t nodes) { m_nodeLimit = nodes ? nodes : ~std::uint64_t(0); }
    // The clock: no iteration after the first starts once `soft` has
    // passed, and the search gives up at `hard`, looked at as often as the
    // stop request, so a deadline holds however late another thread would
    // wake. ClearDeadlines switches both off again.
    using Clock = std::chrono::steady_clock;
    void SetDeadlines(Clock::time_point soft, Clock::time_point hard) {
        m_deadlines = true;
        m_softDeadline = soft;
        m_hardDeadline = hard;
    }
    void ClearDeadlines() { m_deadlines = false; }
    // The last search gave up at its hard deadline.
    bool TimedOut() const { return m_timedOut; }
    // Search only these root moves (count 0: all of them). The array is read
    // during the search and must outlive it.
    void SetRootMoves(const std::uint32_t* moves, int count) {
        m_rootMoves = moves;
        m_rootMoveCount = count;
    }
    // The game before the root, for its draw rules: the PositionKey of each
    // position since the last capture or pawn move, oldest first, the root
    // itself left out, and the half-moves made since that capture or pawn
    // move (at least `count`). Then a move that repeats a position for the
    // third time, or one inside the search for the second, and the
    // hundredth such half-move, score as a draw. The array must outlive the
    // search; ClearGameHistory switches the rules off again.
    void SetGameHistory(const std::uint64_t* keys, int count, int halfMoves) {
        m_drawRules = true;
        m_gameKeys = keys;
        m_gameKeyCount = count;
        m_halfMoves = halfMoves;
    }
    void ClearGameHistory() {
        SetGameHistory(nullptr, 0, 0);
        m_drawRules = false;
    }
    // Equal for equal positions: pieces, side to move, castling rights, and
    // an en-passant square only where a pawn can take on it.
    std::uint64_t PositionKey() const;

    // Figures another thread may read while the search runs; the engine
    // writes them when one is given (nullptr: none).
    struct Progress {
        std::atomic<std::uint64_t> Nodes{0};    // renewed every StopPollNodes nodes
        std::atomic<int> Depth{0};              // of the running iteration
        std::atomic<std::uint32_t> RootMove{0}; // searched now at the root
        std::atomic<int> RootMoveNumber{0};     // counted from 1
    };
    void SetProgress(Progress* progress) { m_progress = progress; }

    // The beginner's level: every legal root move scored by a search one
    // ply deep with its capture search, into moves and scores (room for
    // MoveStackSize entries, scores from the mover's side); returns how
    // many. The working position is back in place afterwards.
    int ScoreRootMoves(std::uint32_t* moves, int* scores);

    // Leaf nodes of the legal move tree, counted through GenerateMoves and
    // DoMove/UndoMove; the last ply's moves are counted by DoMove's own test
    // without being made, as making them changes nothing that is counted.
    // The depth is capped so that no path leaves the stacks.
    std::uint64_t Perft(int depth);

    // The legal move of the working position written as "e2e4" / "e7e8q",
    // or 0 when there is none.
    std::uint32_t FindMove(std::string_view text);
    // Plays a legal move as the new root (Ply stays 0); false if refused.
    bool PlayMove(std::uint32_t move);

    // The working position's own operations.
    void GenerateMoves();
    void GenerateCaptures();
    bool IsAttacked(int square, int colour) const;
    bool InCheck(int colour) const;
    bool DoMove(std::uint32_t move);
    void UndoMove();
    void PrepareEvaluation();
    int Evaluate() const;

    // Read access for the command line and the tests.
    int MovesAtPly() const { return PlyEnd[Ply] - PlyStart[Ply]; }
    std::uint32_t MoveAtPly(int i) const { return MoveStack.Move[PlyStart[Ply] + i]; }
    int ScoreAtPly(int i) const { return MoveStack.Score[PlyStart[Ply] + i]; }
    int ColourAt(int square) const { return SquareColour[square]; }
    int PieceAt(int square) const { return SquarePiece[square]; }
    int ColourToMove() const { return SideToMove; }
    int Castling() const { return CastleRights; }
    int EnPassantSquare() const { return EpSquare; }
    int CurrentPly() const { return Ply; }
    int PreparedEntry(int colour, int piece, int square) const {
        return PieceSquare[colour][piece][square];
    }
    int History(int from, int to) const { return HistoryScore[from][to]; }

private:
    // The move stack's entries {move, score}, kept as two arrays so that
    // the scan for the best score runs over the scores alone. The gap keeps
    // a score and the move of the same entry off the same offset within a
    // 4096-byte page: otherwise reading the score just after writing the
    // move waits for that write (4K aliasing), which costs the picks dearly.
    // Room past the end lets the full generation, where the stack may run
    // out, test for its end once a piece rather than once an entry.
    static constexpr int StackSlack = 48;
    struct StackedMoves {
        std::uint32_t Move[MoveStackSize + StackSlack];
        std::uint32_t Gap[512 - StackSlack];
        int Score[MoveStackSize + StackSlack];
    };
    struct UndoRecord {
        std::uint32_t Move;
        int Captured;
        int CastleRights;
        int EpSquare;
    };

    void InitTables();
    void SetSquare(int square, int colour, int piece);
    void ClearSquare(int square);
    void RecountTables();
    void RebuildBits();
    // Would the move (neither castling nor en passant) leave the mover's
    // first king attacked?
    bool Exposes(int from, int to, int moved) const;
    // The same for a move other than the king's when the king is attacked,
    // if at all, only by a piece the move takes or blocks: then only the
    // line through the square left behind can open.
    bool Uncovers(int from, int to) const;
    // Whether a piece of `diagonal` or `straight` reaches the square over
    // the `occupied` board.
    bool SliderReaches(int square, std::uint64_t occupied, std::uint64_t diagonal,
                       std::uint64_t straight) const;
    // DoMove's refusal of a move other than castling and en passant, made
    // before the move is.
    bool Refused(std::uint32_t move) const;
    // Whether DoMove would take the move; the position stays as it is.
    bool WouldMake(std::uint32_t move);
    // How many moves of the ply's range DoMove would take.
    std::uint64_t CountLegalMoves();
    bool DoSpecialMove(std::uint32_t move);            // DoMove for castling and en passant
    void UndoSpecialMove(int side, int to, int flags); // and their own part of UndoMove
    void Place(std::uint32_t move);                    // makes the move on the board, untested
    // The base of the capture and promotion scores, far above the history
    // scores of the quiet moves.
    static constexpr int CaptureScore = 1000000;
    // No position gives any side more than 27 moves a piece on its 64
    // squares, nor more than four besides (castling, en passant); with that
    // much room left, a generation need not test for the end of the stack.
    static constexpr int GenerationRoom = 64 * 27 + 4;
    struct Filling {
        int End;
        int BestScore = -1; // below every score
        int BestIndex = End;
        void Note(int score) { // the entry at End has just been written
            // Selects rather than branches: which entry is best is hard to
            // foresee.
            const bool better = score > BestScore;
            BestScore = better ? score : BestScore;
            BestIndex = better ? End : BestIndex;
            ++End;
        }
    };
    template <bool Checked> void AddMove(Filling& fill, int from, int to, int flags);
    template <bool Checked> void AddPromotions(Filling& fill, int from, int to, int flags);
    template <bool Checked> void AddEnPassant(Filling& fill, int side);
    template <bool Checked> void AddPawnCaptures(Filling& fill, int s, int side);
    template <int R> void AddRay(Filling& fill, int s, std::uint64_t occupied, std::uint64_t enemy);
    template <bool Checked> void GenerateMovesFrom();
    // In check, with room for a full list: writes as the ply's range only the
    // full list's moves that can answer the check (CanAnswerCheck), and
    // leaves the next ply's range where the full list would end.
    void GenerateAnswers();
    // Answers of equal score come out of the full list's picks in the
    // order of their places there when that score's turn comes. An entry
    // moves only while it sits at the slot being filled, so one placed at
    // least as far as the count of entries scoring higher is still where the
    // generator put it. Gives that count for `score`, and the places (from
    // the ply's start) of the moves, which must be in the full list.
    int FullListPlaces(int score, const std::uint32_t* moves, int count, int* places) const;
    template <bool Checked> void GenerateCapturesFrom();
    void IterativeDeepening(const std::atomic<int>& searchDepth);
    int AlphaBeta(int alpha, int beta, int depth);
    int Quiescence(int alpha, int beta);
    int SearchEvasions(int alpha, int beta); // Quiescence in check
    // One move of the capture search made, searched and taken back, raising
    // alpha: Refused when DoMove refused it, Ended when the search ends here
    // (alpha is then its result: -1 when stopped, beta when cut off).
    enum class Step : std::uint8_t { Refused, Searched, Ended };
    Step QuiescenceStep(std::uint32_t move, int& alpha, int beta);
    void MarkPrincipalMove();
    // With the side to move in check: false if DoMove would refuse the move
    // at once.
    bool CanAnswerCheck(std::uint32_t move) const;
    // What one node's last pick leaves for the next: the score it took
    // (-1: none) and where its entries may follow.
    struct PickState {
        int Score = -1;
        int Next = 0;
    };
    void PickBestMove(int i, PickState& state);
    void UpdatePrincipalLine(std::uint32_t move);
    static constexpr std::uint64_t StopPollNodes = 256;
    // At every StopPollNodes-th node, and at the node limit: publishes the
    // progress and tells whether the search must give up (then m_stopped).
    bool Poll();
    bool DrawnByRule(); // at a node below the root, with the game's history set
    bool AllowedAtRoot(std::uint32_t move) const;
    bool StopRequested() const {
        return m_stopRequest && m_stopRequest->load(std::memory_order_relaxed);
    }
    std::uint64_t PerftAt(int depth);

    // Evaluation tables.
    int PieceSquare[2][6][64];
    int Mirror[64];
    int PawnTable[64];
    int KingSideShelter[64];
    int QueenSideShelter[64];
    int MinorTable[64];
    int KingMiddleTable[64];
    int KingEndTable[64];

    // Working position.
    int SquareColour[64];
    int SquarePiece[64];
    int SideToMove;
    int OtherSide;
    int CastleRights;
    int EpSquare;
    int Ply;

    StackedMoves MoveStack;
    int PlyStart[MaxPly];
    int PlyEnd[MaxPly];
    int FirstBest[MaxPly]; // the first entry of a range's highest score
    int HistoryScore[64][64];
    std::uint64_t HistoryBits[64]; // the squares to which a move from each has a history score
    // No history score is above it. While it is below the best capture
    // score, the full generation's first best is that capture, and its quiet
    // moves need not be noted.
    int HistoryPeak = 0;
    UndoRecord UndoStack[MaxPly];
    std::uint32_t PrincipalLine[MaxPly][MaxPly];
    int PrincipalLineLength[MaxPly];
    bool FollowPrincipalLine;

    // Constant tables.
    int Mailbox[120];
    int MailboxIndex[64];
    bool Slider[6];
    int DirectionCount[6];
    int Direction[6][8];
    int CastleKeep[64];
    int PieceValue[6];

    // Kept alongside the squares so that the hot paths need not scan the
    // board: the pieces of each colour and kind as bit sets (bit n = square
    // n), and each colour's sum of its prepared table entries.
    std::uint64_t Bits[2][6];
    std::uint64_t Occupied[2];
    int TableSum[2];
    std::uint64_t KnightAttacks[64];
    std::uint64_t KingAttacks[64];
    std::uint64_t PawnAttackers[2][64]; // squares from which a pawn of that colour attacks
    // Whether the side to move at each ply is in check: 1 or 0 once a node
    // has asked, -1 while unknown. DoMove uses it to skip the full test for
    // a move that cannot uncover its own king.
    signed char CheckKnown[MaxPly];
    // With the side to move in check (CheckKnown 1): the squares a move
    // other than the king's must reach to answer the check, the checker's
    // square and those between it and the king (none for a double check).
    std::uint64_t EvasionSquares[MaxPly];
    // Once CheckKnown is 0 or 1: the side to move's pieces nearest its king
    // on a ray with an enemy slider of that ray's kind further out. Only
    // they can uncover the king (Uncovers).
    std::uint64_t MayBePinned[MaxPly];
    bool NoteCheck(); // fills both for the side to move; true if in check
    std::uint64_t DiagonalRays[64];
    std::uint64_t StraightRays[64];
    // Rays[d][s]: the squares from s outwards in the queen's direction d,
    // directions in the order of Direction[Queen]; the first four lead to
    // lower square numbers, the last four to higher ones.
    // Rays[NoLine] is empty, for squares on no common line.
    static constexpr int NoLine = 8;
    std::uint64_t Rays[NoLine + 1][64];
    // A slider's squares on ray r from s over the occupied squares, up to
    // and with the first piece: r leads to lower squares, or to higher ones.
    std::uint64_t LowerReach(int r, int s, std::uint64_t occupied) const;
    std::uint64_t HigherReach(int r, int s, std::uint64_t occupied) const;
    // A slider's squares on the lines through s, up to and with the first
    // piece each way, by one table look a line: Lines[k][s] holds the
    // squares of line k through s (the diagonal of rays 0 and 7, that of
    // rays 2 and 5, the rank), s left out; they hold a square a file at most,
    // so a multiplication gathers their six inner squares into an index.
    // RowReach[f][index] is the reach from file f along a row, repeated in
    // every row; FileReach[r][index] the reach from row r on the a-file.
    std::uint64_t Lines[3][64];
    std::uint64_t RowReach[8][64];
    std::uint64_t FileReach[8][64];
    std::uint64_t DiagonalReach(int s, std::uint64_t occupied) const;
    std::uint64_t StraightReach(int s, std::uint64_t occupied) const;
    int RayOf[6][8]; // the Rays index of Direction[piece][d]
    // RayTargets[r][s]: the squares of Rays[r][s], nearest first, then s
    // itself up to the eighth.
    std::uint8_t RayTargets[NoLine][64][8];
    signed char LineFrom[64][64]; // the Rays index that leads from one square to another, or NoLine

    // The pawn terms of Evaluate depend on the pawns alone (and on the
    // prepared tables, hence the stamp renewed by PrepareEvaluation), so they
    // are kept for the pawn structures seen most recently.
    struct PawnEntry {
        std::uint64_t Pawns[2];
        int Score[2];
        std::uint32_t Stamp;
        // The squares on which a rook of the colour earns its file bonus:
        // files without a pawn of its own, with an enemy one or with none.
        std::uint64_t HalfOpen[2];
        std::uint64_t Open[2];
    };
    static constexpr int PawnCacheBits = 11;
    mutable PawnEntry PawnCache[1 << PawnCacheBits];
    std::uint32_t PawnStamp = 1;
    const PawnEntry& PawnTerms() const;
    void ScorePawns(PawnEntry& entry) const; // fills an entry for the current pawns

    const std::atomic<bool>* m_stopRequest;
    bool m_stopped = false;
    bool m_overflow = false; // a generation ran out of move stack
    std::uint64_t m_nodes = 0;
    std::uint64_t m_limitHits = 0;
    int m_selectiveDepth = 0;
    int m_score = 0;
    int m_completedDepth = 0;
    IterationHook m_hook = nullptr;
    void* m_hookContext = nullptr;
    std::uint64_t m_nodeLimit = ~std::uint64_t(0);
    std::uint64_t m_nextPoll = 0;
    const std::uint32_t* m_rootMoves = nullptr;
    int m_rootMoveCount = 0;
    int m_rootMoveNumber = 0;
    bool m_drawRules = false;
    const std::uint64_t* m_gameKeys = nullptr;
    int m_gameKeyCount = 0;
    int m_halfMoves = 0;
    std::uint64_t PathKeys[MaxPly]; // PositionKey of each ply's node, under m_drawRules
    Progress* m_progress = nullptr;
    bool m_deadlines = false;
    bool m_timedOut = false;
    Clock::time_point m_softDeadline{};
    Clock::time_point m_hardDeadline{};
};

} // namespace skaki
