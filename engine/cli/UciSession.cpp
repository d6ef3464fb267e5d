/*
 * Turns UCI command lines into calls on one engine and its stored options. Run reads a line,
 * Handle splits it and dispatches on the first word, and replies leave through Send, which the
 * search thread uses too. Commands that replace the engine or start a search first call
 * StopSearch, which joins the search thread, because that thread works on the same engine and game
 * history. Options are only stored here; the next "go" reads them, through Level for the depth.
 */
#include "engine/cli/UciSession.h"

#include "engine/TimeManager.h"

#include <algorithm>
#include <random>
#include <iostream>
#include <sstream>

namespace skaki {

namespace {

// Runs of whitespace count as one break, so a trailing carriage return vanishes and a blank line
// gives an empty list, which Handle tests before it takes words[0].
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

constexpr int MaxOverheadMs = 5000;

// A whole number in [low, high], or false.
bool ParseInRange(const std::string& text, int low, int high, int& value) {
    try {
        size_t used = 0;
        // For "12x" this gives 12 with used at 2 of 3 characters, which is refused below. Text
        // without a number, or one too large for long long, throws instead; value stays untouched
        // on each failure.
        const long long parsed = std::stoll(text, &used);
        if (used != text.size() || parsed < low || parsed > high) return false;
        value = int(parsed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Measured with tools/match/match.py at 0.1 s a move, 100 games a level
// against Debian's stockfish 15.1 at UCI_Elo 1350 (two standard errors:
// about 70 to 90 points). Level 5 scored as level 4 there, as it seldom
// reaches its depth in that time, and is left out.
const UciSession::EloLevel UciSession::EloLevels[] = {
    {1, 1120},
    {2, 1320},
    {3, 1390},
    {4, 1500},
};
const int UciSession::EloLevelCount = int(std::size(EloLevels));

// The engine is handed the address of m_stop, which is declared before m_engine and so is built
// first and destroyed after it.
UciSession::UciSession(std::istream& in, std::ostream& out)
    : m_in(in), m_out(out), m_engine(std::make_unique<ChessEngine>(&m_stop)),
      m_elo(EloLevels[0].Elo), m_overheadMs(TimeManager::DefaultOverheadMs),
      m_random(std::random_device{}()) {
    m_engine->SetFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

UciSession::~UciSession() {
    // Destroying a std::thread that is still joinable ends the program, so the search is joined
    // even when no "quit" came.
    StopSearch();
}

void UciSession::Run() {
    for (std::string line; std::getline(m_in, line);)
        if (!Handle(line)) return;
    StopSearch();
}

void UciSession::Send(const std::string& line) {
    // The watcher calls Send while it holds m_lock, so m_lock must not be taken in here.
    std::lock_guard<std::mutex> lock(m_outLock);
    m_out << line << std::endl;
}

bool UciSession::Handle(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    if (command == "uci") {
        Send("id name Skaki 1.0");
        Send("id author the Skaki developers");
        SendOptions();
        Send("uciok");
    } else if (command == "isready") {
        Send("readyok"); // at once, even while a search runs
    } else if (command == "ucinewgame") {
        StopSearch();
        // The old engine can go only once no thread searches it. Options outlast the new game; the
        // history does not.
        m_engine = std::make_unique<ChessEngine>(&m_stop);
        m_engine->SetFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        m_gameKeys.clear();
        m_halfMoves = 0;
    } else if (command == "position") {
        // The running search ends first, and still answers.
        StopSearch();
        Position(words);
    } else if (command == "go") {
        // Go assigns a new thread to m_search, which would end the program if the old one were
        // still joinable. The earlier search sends its bestmove first.
        StopSearch();
        Go(words);
    } else if (command == "stop") {
        StopSearch();
    } else if (command == "quit") {
        StopSearch();
        return false;
    } else if (command == "setoption") {
        // A running search keeps its own copy of the limits, so a change counts from the next
        // "go".
        SetOption(words);
    } else if (command == "debug" || command == "ponderhit" || command == "register") {
        // No debugging output and no pondering to switch.
    } else {
        Send("info string unknown command '" + command + "'");
    }
    return true;
}

void UciSession::SendOptions() {
    Send("option name Level type spin default " + std::to_string(MaxLevel) + " min 0 max " +
         std::to_string(MaxLevel));
    Send("option name Move Overhead type spin default " +
         std::to_string(TimeManager::DefaultOverheadMs) + " min 0 max " +
         std::to_string(MaxOverheadMs));
    Send("option name UCI_LimitStrength type check default false");
    Send("option name UCI_Elo type spin default " + std::to_string(EloLevels[0].Elo) + " min " +
         std::to_string(EloLevels[0].Elo) + " max " +
         std::to_string(EloLevels[EloLevelCount - 1].Elo));
}

void UciSession::SetOption(const std::vector<std::string>& words) {
    // setoption name <words> [value <words>]; names are matched without case.
    std::string name, value;
    bool inValue = false;
    for (size_t i = 1; i < words.size(); ++i) {
        if (i == 1 && words[i] == "name") continue;
        if (!inValue && words[i] == "value") {
            inValue = true;
            continue;
        }
        std::string& part = inValue ? value : name;
        // Words are rejoined with single spaces: "name Move Overhead value 100" gives "Move
        // Overhead" and "100", however many blanks stood between them.
        part += (part.empty() ? "" : " ") + words[i];
    }
    const std::string key = Lower(name);
    int number = 0;
    if (key == "level") {
        if (ParseInRange(value, 0, MaxLevel, number))
            m_level = number;
        else
            Send("info string setoption: Level takes 0 to " + std::to_string(MaxLevel) + ", not '" +
                 value + "'");
    } else if (key == "move overhead") {
        if (ParseInRange(value, 0, MaxOverheadMs, number))
            m_overheadMs = number;
        else
            Send("info string setoption: Move Overhead takes 0 to " +
                 std::to_string(MaxOverheadMs) + ", not '" + value + "'");
    } else if (key == "uci_limitstrength") {
        if (Lower(value) == "true" || Lower(value) == "false")
            m_limitStrength = Lower(value) == "true";
        else
            Send("info string setoption: UCI_LimitStrength takes true or false, not '" + value +
                 "'");
    } else if (key == "uci_elo") {
        if (ParseInRange(value, EloLevels[0].Elo, EloLevels[EloLevelCount - 1].Elo, number))
            m_elo = number;
        else
            Send("info string setoption: UCI_Elo takes " + std::to_string(EloLevels[0].Elo) +
                 " to " + std::to_string(EloLevels[EloLevelCount - 1].Elo) + ", not '" + value +
                 "'");
    } else {
        Send("info string setoption: unknown option '" + name + "'");
    }
}

int UciSession::Level() const {
    if (!m_limitStrength) return m_level;
    // The strongest level whose measured rating does not exceed the one asked for.
    int level = EloLevels[0].Level;
    // The table must rise in Elo, since a later match overwrites an earlier one: 1389 ends at
    // level 2, 1390 at level 3.
    for (int i = 0; i < EloLevelCount; ++i)
        if (EloLevels[i].Elo <= m_elo) level = EloLevels[i].Level;
    return level;
}

} // namespace skaki
