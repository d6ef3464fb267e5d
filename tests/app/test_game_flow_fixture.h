#pragma once
// The main window with the windows it works with, built as the program does,
// plus a sound player that only records, a clock moved by hand and a helper
// that answers the message boxes the main window asks.

#include "Forms.h"
#include "TChessBoard.h"
#include "TChronometer.h"
#include "TSoundPlayer.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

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

// Records the names of the files it is asked to play, in order.
class RecordingSoundPlayer : public TSoundPlayer {
public:
    bool Play(const QString& fileName) override {
        Played.push_back(fileName);
        return true;
    }
    QStringList Played;
};

// A steady clock moved by hand.
struct ManualClock {
    TChronometer::Clock::time_point now{std::chrono::hours(1000)};
    TChronometer::TimeSource Source() {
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

    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::No) : FAnswer(answer) {
        FPoll.setInterval(5);
        QObject::connect(&FPoll, &QTimer::timeout, [this] { Poll(); });
        FPoll.start();
    }
    void set_Answer(QMessageBox::StandardButton answer) { FAnswer = answer; }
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
        if (!box->isVisible()) return;
        Seen seen{box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* b : box->buttons())
            seen.Buttons << b->text();
        Boxes.push_back(seen);
        if (QAbstractButton* b = box->button(FAnswer))
            b->click();
        else
            box->reject();
    }
    QMessageBox::StandardButton FAnswer;
    QTimer FPoll;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form1 = new TForm1(nullptr, clock.Source());
        Capture = new TCapture();
        Form6 = new TForm6();
        Form7 = new TForm7();
        Form4 = new TForm4();
        MoveList = new TMoveList();
        Form1->ConnectWindows();
        auto player = std::make_unique<RecordingSoundPlayer>();
        sounds = player.get();
        Form1->set_SoundPlayer(std::move(player));
        board = Form1->Chess;
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }

    void TearDown() override {
        delete MoveList;
        delete Form4;
        delete Form7;
        delete Form6;
        delete Capture;
        delete Form1;
        MoveList = nullptr;
        Form4 = nullptr;
        Form7 = nullptr;
        Form6 = nullptr;
        Capture = nullptr;
        Form1 = nullptr;
    }

    // Both sides by hand, from the start position or a given one.
    void PlayBothSides(const char* position = nullptr, bool whiteToMove = true) {
        board->set_ComputerPlaysBlack(false);
        board->set_ComputerPlaysWhite(false);
        if (position) {
            board->set_PosStr(position);
            board->set_WhiteToMove(whiteToMove);
        }
    }

    void Play(std::initializer_list<std::pair<Square, Square>> moves) {
        for (auto [from, to] : moves)
            ASSERT_TRUE(board->Move(from, to)) << int(from) << "-" << int(to);
    }

    QStringList ListLines() const {
        QStringList lines;
        for (int i = 0; i < MoveList->ListBox1->count(); ++i)
            lines << MoveList->ListBox1->item(i)->text();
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
