#pragma once
// Every window of the program built as main() builds it, with a shell that
// only records the addresses it is given, a sound player that stays silent,
// a clock moved by hand, and a helper that answers the modal dialogs a
// command opens.

#include "app/platform/SoundPlayer.h"
#include "game/Chronometer.h"
#include "app/windows/MainWindow.h"
#include "app/windows/ProgramWindows.h"
#include "board/TChessBoard.h"
#include "tests/app/SaveQuestion.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace skaki {}
using namespace skaki;

class QFileDialog;
class QWidget;

// Answers the modal dialogs that appear, one step per dialog in order. A
// dialog still open when the time is up is rejected, so no test can hang.
class ModalSteps : public QObject {
public:
    using Step = std::function<void(QWidget* dialog)>;

    explicit ModalSteps(int timeoutMs = 15000);
    // The step runs on the next visible modal widget that inherits T.
    template <class T> ModalSteps& On(std::function<void(T*)> step) {
        m_steps.push_back({&T::staticMetaObject, [step](QWidget* w) { step(static_cast<T*>(w)); }});
        return *this;
    }
    bool Done() const { return m_next == m_steps.size(); }
    // What the dialogs showed: their window titles, in order.
    QStringList Titles;

    // Types the name into the dialog's name field in the path's folder and
    // accepts, as a user does.
    static void ChooseFile(QFileDialog* dialog, const QString& path);
    // Every text a user reads in a widget tree: labels, buttons, group
    // boxes, tabs.
    static QStringList VisibleTexts(QWidget* root);

private:
    void Poll();
    struct Entry {
        const QMetaObject* type;
        Step run;
    };
    std::vector<Entry> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
    int m_remainingMs;
};

class SilentSoundPlayer : public SoundPlayer {
public:
    bool play(const QString&) override { return true; }
};

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Both sides played by hand, from the start or from a given placement.
    void PlayBothSides(const char* position = nullptr, bool whiteToMove = true);
    void play(std::initializer_list<std::pair<Square, Square>> moves);
    QString MessageText() const;
    void ClearMessage();
    QStringList MoveListLines() const;

    Chronometer::Clock::time_point now{std::chrono::hours(1000)};
    void Advance(std::chrono::milliseconds d) { now += d; }

    // Every window, made as main() makes them.
    std::unique_ptr<ProgramWindows> program;
    TChessBoard* board = nullptr;
    QList<QUrl> opened;     // what the shell was given
    bool shellWorks = true; // false: the shell reports failure
    QTemporaryDir dir;
    // Commands that replace a game with moves: "Όχι" to saving it.
    SaveQuestionDecliner declineSaving;
};
