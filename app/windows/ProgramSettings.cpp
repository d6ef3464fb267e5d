#include "app/windows/ProgramSettings.h"

#include "app/windows/AboutWindow.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MailWindow.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PlayersDialog.h"
#include "app/windows/ProgramWindows.h"
#include "app/windows/SoundWindow.h"
#include "board/TChessBoard.h"
#include "app/windows/WindowPlacement.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

namespace skaki {

namespace {

// The largest squares the board may be given from the file; the screen may
// allow fewer pixels still.
constexpr int LargestSquare = 120;

// The piece sets by the index of the board look dialog's list.
const char* const PieceSets[] = {"standard", "shapes", "wooden"};

struct Kept {
    const char* key;
    QWidget* window;
};

// Every window whose place is kept. The pause and message windows are
// placed on the window they are about each time they show.
std::array<Kept, 10> KeptWindows() {
    return {{{"main", mainWindow},
             {"moveList", moveListWindow},
             {"clock", digitalClockWindow},
             {"capturedPieces", capturedPiecesWindow},
             {"hint", hintWindow},
             {"sound", soundWindow},
             {"mail", mailWindow},
             {"players", playersDialog},
             {"boardLook", boardLookDialog},
             {"about", aboutWindow}}};
}

// The windows that are reopened, with the item that ticks them.
std::array<std::pair<Kept, QAction*>, 3> OpenableWindows() {
    return {{{{"moveList", moveListWindow}, mainWindow->moveListWindowAction},
             {{"clock", digitalClockWindow}, mainWindow->clockWindowAction},
             {{"capturedPieces", capturedPiecesWindow}, mainWindow->capturedPiecesWindowAction}}};
}

QString Key(const char* group, const char* name) {
    return QLatin1String(group) + QLatin1Char('/') + QLatin1String(name);
}

// A value of the expected type, or nothing when it is missing or is not one.
std::optional<bool> ReadBool(const QSettings& s, const QString& key) {
    const QString text = s.value(key).toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<int> ReadInt(const QSettings& s, const QString& key, int low, int high) {
    bool ok = false;
    const int value = s.value(key).toString().toInt(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<QColor> ReadColour(const QSettings& s, const QString& key) {
    const QString text = s.value(key).toString();
    // Only "#rrggbb", as written: no colour names, no transparency.
    if (text.size() != 7 || !text.startsWith(QLatin1Char('#'))) return std::nullopt;
    const QColor colour = QColor::fromString(text);
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

std::optional<QPoint> ReadPoint(const QSettings& s, const QString& key) {
    const QVariant v = s.value(key);
    if (v.typeId() != QMetaType::QPoint) return std::nullopt;
    const QPoint at = v.toPoint();
    // Far enough for any desktop, near enough that no sum overflows.
    constexpr int Far = 1000000;
    if (std::abs(at.x()) > Far || std::abs(at.y()) > Far) return std::nullopt;
    return at;
}

std::optional<QSize> ReadSize(const QSettings& s, const QString& key) {
    const QVariant v = s.value(key);
    if (v.typeId() != QMetaType::QSize) return std::nullopt;
    const QSize size = v.toSize();
    if (size.width() <= 0 || size.height() <= 0 || size.width() > 20000 || size.height() > 20000)
        return std::nullopt;
    return size;
}

void RestoreBoard(const QSettings& s) {
    TChessBoard* board = mainWindow->board;
    if (auto white = ReadBool(s, Key("players", "computerPlaysWhite"))) {
        board->set_ComputerPlaysWhite(*white);
        if (playersDialog) playersDialog->computerPlaysWhiteBox->setChecked(*white);
    }
    if (auto black = ReadBool(s, Key("players", "computerPlaysBlack"))) {
        board->set_ComputerPlaysBlack(*black);
        if (playersDialog) playersDialog->computerPlaysBlackBox->setChecked(*black);
    }
    if (playersDialog) {
        QSlider* slider = playersDialog->depthSlider;
        if (auto depth =
                ReadInt(s, Key("players", "depth"), slider->minimum(), slider->maximum())) {
            slider->setValue(*depth);
            board->set_SearchDepth(*depth);
        }
    }
    if (auto c = ReadColour(s, Key("board", "darkSquares"))) board->set_SquareColorDark(*c);
    if (auto c = ReadColour(s, Key("board", "lightSquares"))) board->set_SquareColorLight(*c);
    if (auto c = ReadColour(s, Key("board", "border"))) board->set_BorderColor(*c);
    const QString set = s.value(Key("board", "pieceSet")).toString();
    for (int i = 0; i < int(std::size(PieceSets)); ++i) {
        if (set != QLatin1String(PieceSets[i])) continue;
        const QImage* pictures[] = {nullptr, &mainWindow->shapesPieceSet,
                                    &mainWindow->woodenPieceSet};
        board->set_CustomPieceSet(pictures[i]);
        if (boardLookDialog) boardLookDialog->pieceSetBox->setCurrentIndex(i);
    }
    if (auto square =
            ReadInt(s, Key("board", "squareSize"), MainWindow::SmallestSquare, LargestSquare))
        board->set_SizeOfSquare(*square);
    if (auto on = ReadBool(s, Key("board", "markLastMove"))) {
        board->set_ShowLastMove(*on);
        if (boardLookDialog) boardLookDialog->setShowLastMove(*on);
    }
    if (auto on = ReadBool(s, Key("board", "markTargets"))) {
        board->set_ShowLegalTargets(*on);
        if (boardLookDialog) boardLookDialog->setShowLegalTargets(*on);
    }
    if (soundWindow)
        if (auto on = ReadBool(s, Key("sound", "announceMoves")))
            soundWindow->announceMoves->setChecked(*on);
}

void RestorePlaces(const QSettings& s) {
    for (const Kept& k : KeptWindows()) {
        if (!k.window) continue;
        if (k.window == mainWindow)
            if (auto size = ReadSize(s, Key("main", "size"))) {
                const QScreen* screen = QGuiApplication::primaryScreen();
                mainWindow->resize(screen ? size->boundedTo(screen->availableSize()) : *size);
            }
        if (auto at = ReadPoint(s, Key(k.key, "position"))) {
            // The frame's size is not known yet; the window's own is near it.
            k.window->move(pulledOntoScreens(QRect(*at, k.window->size())));
        }
    }
}

QString PieceSetName() {
    const QImage& set = mainWindow->board->CustomPieceSet();
    if (set.isNull()) return QLatin1String(PieceSets[0]);
    if (set == mainWindow->shapesPieceSet) return QLatin1String(PieceSets[1]);
    if (set == mainWindow->woodenPieceSet) return QLatin1String(PieceSets[2]);
    return {};
}

} // namespace

QString ProgramSettings::standardPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/skaki/skaki.conf");
}

ProgramSettings::ProgramSettings(QString path) : m_path(std::move(path)) {}

void ProgramSettings::restore() const {
    if (!mainWindow) return;
    const QSettings s(m_path, QSettings::IniFormat);
    // A file that cannot be read as a whole is not trusted in part.
    if (s.status() != QSettings::NoError) return;
    RestoreBoard(s);
    RestorePlaces(s);
    // Shown maximized at once, not first at its normal size.
    if (ReadBool(s, Key("main", "maximized")).value_or(false))
        mainWindow->setWindowState(mainWindow->windowState() | Qt::WindowMaximized);
}

void ProgramSettings::reopenWindows() const {
    if (!mainWindow) return;
    const QSettings s(m_path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) return;
    for (const auto& [kept, tick] : OpenableWindows())
        if (kept.window && ReadBool(s, Key(kept.key, "open")).value_or(false))
            MainWindow::showWindow(kept.window, tick);
}

void ProgramSettings::save() const {
    if (!mainWindow) return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSettings s(m_path, QSettings::IniFormat);
    // What could not be read is written anew.
    if (s.status() != QSettings::NoError) s.clear();
    const TChessBoard* board = mainWindow->board;
    s.setValue(Key("players", "computerPlaysWhite"), board->ComputerPlaysWhite());
    s.setValue(Key("players", "computerPlaysBlack"), board->ComputerPlaysBlack());
    if (playersDialog) s.setValue(Key("players", "depth"), playersDialog->depthSlider->value());
    s.setValue(Key("board", "darkSquares"), board->SquareColorDark().name());
    s.setValue(Key("board", "lightSquares"), board->SquareColorLight().name());
    s.setValue(Key("board", "border"), board->BorderColor().name());
    if (const QString set = PieceSetName(); !set.isEmpty())
        s.setValue(Key("board", "pieceSet"), set);
    s.setValue(Key("board", "squareSize"), board->SizeOfSquare());
    s.setValue(Key("board", "markLastMove"), board->ShowLastMove());
    s.setValue(Key("board", "markTargets"), board->ShowLegalTargets());
    if (soundWindow)
        s.setValue(Key("sound", "announceMoves"), soundWindow->announceMoves->isChecked());

    for (const auto& [kept, tick] : OpenableWindows())
        if (kept.window) s.setValue(Key(kept.key, "open"), kept.window->isVisible());
    const bool maximized = mainWindow->isMaximized() || mainWindow->isFullScreen();
    s.setValue(Key("main", "maximized"), maximized);
    for (const Kept& k : KeptWindows()) {
        // A window never placed has no place of its own yet; a maximized
        // main window keeps the place it is restored to.
        if (!k.window || !k.window->testAttribute(Qt::WA_Moved)) continue;
        if (k.window == mainWindow && maximized) continue;
        s.setValue(Key(k.key, "position"), k.window->pos());
        if (k.window == mainWindow) s.setValue(Key("main", "size"), mainWindow->size());
    }
    s.sync();
}

} // namespace skaki
