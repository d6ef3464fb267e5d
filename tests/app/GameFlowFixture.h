#pragma once
// The main window with the windows it works with, built as the program does,
// plus a sound player that only records, a clock moved by hand and a helper
// that answers the message boxes the main window asks.

#include "app/platform/SoundPlayer.h"
#include "game/Chronometer.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MessageWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/ProgramWindows.h"
#include "app/windows/SoundWindow.h"
#include "board/TChessBoard.h"
#include "tests/app/SaveQuestion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace skaki {}
using namespace skaki;

// Records the names of the files it is asked to play, in order.
class RecordingSoundPlayer : public SoundPlayer {
public:
    bool play(const QString& fileName) override {
        Played.push_back(fileName);
        return true;
    }
    QStringList Played;
};

// A steady clock moved by hand.
struct ManualClock {
    Chronometer::Clock::time_point now{std::chrono::hours(1000)};
    Chronometer::TimeSource Source() {
        return [this] { return now; };
    }
    void Advance(std::chrono::milliseconds d) { now += d; }
};

// Answers every modal message box with one button and remembers what it saw;
// cancels any other modal dialog.
class BoxAnswerer {
public:
    struct Seen {
        QString Title;
        QString Text;
        QMessageBox::Icon Icon;
        QStringList Buttons; // texts, in the box's order
    };

    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::No) : m_answer(answer) {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start();
    }
    void set_Answer(QMessageBox::StandardButton answer) { m_answer = answer; }
    // Every box answered, in order.
    std::vector<Seen> Boxes;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            // Any other dialog a command opens (a file dialog) is cancelled.
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
                dialog->reject();
            return;
        }
        // The question whether to save is the SaveQuestionDecliner's.
        if (!box->isVisible() || box->text() == SaveQuestionText) return;
        Seen seen{box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* b : box->buttons())
            seen.Buttons << b->text();
        Boxes.push_back(seen);
        if (QAbstractButton* b = box->button(m_answer))
            b->click();
        else
            box->reject();
    }
    QMessageBox::StandardButton m_answer;
    QTimer m_poll;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<ProgramWindows>(new MainWindow(nullptr, clock.Source()),
                                                   ProgramWindows::Set::Game);
        auto player = std::make_unique<RecordingSoundPlayer>();
        sounds = player.get();
        program->mainWindow()->setSoundPlayer(std::move(player));
        board = program->mainWindow()->board();
        program->mainWindow()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program->mainWindow()));
    }

    void TearDown() override { program.reset(); }

    // The main window and the windows that follow the game.
    std::unique_ptr<ProgramWindows> program;
    // New games replace games with moves: "Όχι" to saving them.
    SaveQuestionDecliner declineSaving;

    // Both sides by hand, from the start position or a given one.
    void PlayBothSides(const char* position = nullptr, bool whiteToMove = true) {
        board->set_ComputerPlaysBlack(false);
        board->set_ComputerPlaysWhite(false);
        if (position) {
            board->set_PosStr(position);
            board->set_WhiteToMove(whiteToMove);
        }
    }

    // A new game by hand from the position, or from the start when it is
    // empty (with every castling right then, none in a set-up position).
    void NewGameByHand(const std::string& position, bool whiteToMove) {
        program->mainWindow()->newGame();
        PlayBothSides(position.empty() ? nullptr : position.c_str(), whiteToMove);
        board->set_CastlingAllowed(position.empty() ? AllCastleRights : 0);
    }

    void play(std::initializer_list<std::pair<Square, Square>> moves) {
        for (auto [from, to] : moves)
            ASSERT_TRUE(board->Move(from, to)) << int(from) << "-" << int(to);
    }

    QStringList ListLines() const {
        QStringList lines;
        for (int i = 0; i < program->moveListWindow()->lineList->count(); ++i)
            lines << program->moveListWindow()->lineList->item(i)->text();
        return lines;
    }

    static QStringList ListOf(const QListWidget* list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    ManualClock clock;
    RecordingSoundPlayer* sounds = nullptr;
    TChessBoard* board = nullptr;
};
