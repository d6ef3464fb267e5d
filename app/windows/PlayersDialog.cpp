/*
 * Lets the user choose who plays each side, which engine plays, hints or analyses, how deep the
 * built-in engine searches and the time control. Opening the window looks for engines once, copies
 * the game's state into the controls and keeps a snapshot of them in m_shown; the OK button
 * compares the controls with that snapshot and passes the differences to the game. The engine
 * boxes are refilled from m_catalog whenever it reports a change, so choices are held as paths and
 * level keys, never as box positions. Saved settings enter and leave through the same controls and
 * the confirmed hint and analysis choices.
 */
#include "app/windows/PlayersDialog.h"

#include "app/widgets/Button3D.h"
#include "app/widgets/Label3D.h"
#include "app/windows/ProgramSettings.h"
#include "app/windows/TimeControlChooser.h"
#include "app/windows/WindowLook.h"
#include "app/windows/WindowPlacement.h"
#include "board/TChessBoard.h"
#include "game/EngineCatalog.h"
#include "game/EngineTexts.h"
#include "game/Game.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

#include <cstdlib>

namespace skaki {

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The path is the item's data, not its text. It is empty for the built-in engine and also for a
// box with no item, so callers treat both alike.
std::string PathOf(const QComboBox* box) {
    return box->currentData().toString().toStdString();
}

} // namespace

PlayersDialog::PlayersDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool),
      m_catalog(std::make_unique<EngineCatalog>(&TChessBoard::PostToGuiThread)) {
    setWindowTitle(QStringLiteral("Ρυθμίσεις παικτών και χρόνου"));
    setModal(false);
    setFont(compactDialogFont());

    playersFrame = raisedFrame(this);
    auto* players = new QVBoxLayout(playersFrame);
    players->setContentsMargins(5, 5, 9, 1);
    players->setSpacing(7);
    // Only the box of each check box shows; its text is a label beside it.
    auto player = [this, players](bool checked, const char* text, Label3D*& label) {
        auto* box = new QCheckBox(playersFrame);
        box->setChecked(checked);
        label = new Label3D(QString::fromUtf8(text), playersFrame);
        players->addLayout(checkBoxRow(box, label));
        return box;
    };
    computerPlaysWhiteBox =
        player(false, "Ο υπολογιστής παίζει με τα άσπρα", computerPlaysWhiteLabel);
    computerPlaysBlackBox =
        player(true, "Ο υπολογιστής παίζει με τα μαύρα", computerPlaysBlackLabel);
    whiteToMoveBox = player(true, "Τα άσπρα παίζουν", whiteToMoveLabel);

    depthFrame = raisedFrame(this);
    depthLabel = new Label3D(QStringLiteral("Ρυθμίσεις χρόνου"), depthFrame);
    depthSlider = new QSlider(Qt::Horizontal, depthFrame);
    depthSlider->setFixedHeight(19);
    depthSlider->setRange(0, 5);
    depthSlider->setPageStep(1);
    depthSlider->setTickInterval(1);
    depthSlider->setTickPosition(QSlider::TicksBelow);
    depthSlider->setValue(4);
    minLabel = new Label3D(QStringLiteral("Ελαχ."), depthFrame);
    maxLabel = new Label3D(QStringLiteral("Μέγ."), depthFrame);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(0);
    sliderRow->addWidget(depthSlider);
    // The slider ends two pixels short of the end of "Μέγ.".
    sliderRow->addSpacing(2);
    levelLabel = new Label3D(QString(), depthFrame);
    // Position 0 gets words in place of a number: 0 gives "πρώτα βήματα", 3 gives "βάθος 3".
    const auto showLevel = [this](int depth) {
        levelLabel->setText(depth == 0 ? QStringLiteral("πρώτα βήματα")
                                       : QStringLiteral("βάθος %1").arg(depth));
    };
    // Called once by hand: the slider got its value before the connection below, so no signal will
    // fill the label for the starting position.
    showLevel(depthSlider->value());
    connect(depthSlider, &QSlider::valueChanged, this, showLevel);
    auto* endsRow = new QHBoxLayout;
    endsRow->setSpacing(0);
    endsRow->addWidget(minLabel);
    // Equal stretches on both sides keep the level text between the two end labels as its length
    // changes.
    endsRow->addStretch();
    endsRow->addWidget(levelLabel);
    endsRow->addStretch();
    endsRow->addWidget(maxLabel);
    auto* depth = new QVBoxLayout(depthFrame);
    depth->setContentsMargins(5, 5, 5, 3);
    depth->setSpacing(0);
    depth->addWidget(depthLabel, 0, Qt::AlignLeft);
    depth->addSpacing(3);
    depth->addLayout(sliderRow);
    depth->addSpacing(5);
    depth->addLayout(endsRow);

    enginesFrame = raisedFrame(this);
    auto* engines = new QGridLayout(enginesFrame);
    engines->setContentsMargins(5, 5, 5, 5);
    engines->setHorizontalSpacing(6);
    engines->setVerticalSpacing(4);
    const char* const rowTexts[] = {"Λευκά:", "Μαύρα:", "Βοήθεια:", "Ανάλυση:"};
    Label3D** labels[] = {&whiteEngineLabel, &blackEngineLabel, &hintEngineLabel,
                          &analysisEngineLabel};
    QComboBox** engineBoxes[] = {&whiteEngineBox, &blackEngineBox, &hintEngineBox,
                                 &analysisEngineBox};
    // One box fewer than the engines: analysis has no level, so the loop leaves its row after the
    // engine box and levelBox gives null for it.
    QComboBox** levelBoxes[] = {&whiteLevelBox, &blackLevelBox, &hintLevelBox};
    for (int row = 0; row < EngineRows; ++row) {
        *labels[row] = new Label3D(QString::fromUtf8(rowTexts[row]), enginesFrame);
        *engineBoxes[row] = new QComboBox(enginesFrame);
        (*engineBoxes[row])->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        engines->addWidget(*labels[row], row, 0);
        engines->addWidget(*engineBoxes[row], row, 1);
        if (row >= LevelRows) continue;
        *levelBoxes[row] = new QComboBox(enginesFrame);
        (*levelBoxes[row])->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        engines->addWidget(*levelBoxes[row], row, 2);
    }
    addEngineButton = new Button3D(QStringLiteral("Προσθήκη μηχανής..."), enginesFrame);
    engines->addWidget(addEngineButton, EngineRows, 0, 1, 3, Qt::AlignLeft);
    // Must follow the loop, since it reaches the boxes through the member pointers set there. It
    // also gives them their built-in entry before layOutNow works out the sizes.
    fillEngineBoxes();

    okButton = defaultButton(QStringLiteral("Εντάξει"), this);

    auto* column = windowColumn(this, {6, 12, 6, 6});
    column->addWidget(playersFrame);
    column->addSpacing(11);
    column->addWidget(depthFrame);
    timeControlChooser = new TimeControlChooser(this);
    column->addSpacing(11);
    column->addWidget(timeControlChooser);
    column->addSpacing(5);
    column->addWidget(enginesFrame);
    column->addSpacing(5);
    column->addLayout(buttonRow(okButton, 74, 62));
    layOutNow(this);

    connect(okButton, &QPushButton::clicked, this, qOverload<>(&PlayersDialog::applySettings));
    connect(addEngineButton, &QPushButton::clicked, this, &PlayersDialog::browseForEngine);
    // QComboBox emits activated for the user's picks and not for setCurrentIndex, so refilling the
    // boxes in code does not wipe a wanted level. A newly picked engine drops the wanted level;
    // fillLevels then tries the key still showing, and takes the first level if the new engine
    // lacks it.
    for (int which = 0; which < LevelRows; ++which) {
        connect(engineBox(which), &QComboBox::activated, this, [this, which] {
            m_wantedLevel[which].clear();
            fillLevels(which);
        });
        connect(levelBox(which), &QComboBox::activated, this, [this, which] {
            m_wantedLevel[which] = levelBox(which)->currentData().toString().toStdString();
        });
    }
    m_catalog->setChanged([this] { catalogChanged(); });
    // A first snapshot, so that applySettings has something to compare with even before readGame
    // has run.
    m_shown = current();
}

PlayersDialog::~PlayersDialog() = default;

// The values are listed in the order of Shown's fields, so a field added there needs its value at
// the same place here. A level is empty when its box has no items, as with the built-in engine.
PlayersDialog::Shown PlayersDialog::current() const {
    const auto level = [this](int which) {
        return levelBox(which)->currentData().toString().toStdString();
    };
    return {computerPlaysWhiteBox->isChecked(),
            computerPlaysBlackBox->isChecked(),
            whiteToMoveBox->isChecked(),
            depthSlider->value(),
            timeControlChooser->timeControl(),
            PathOf(whiteEngineBox),
            PathOf(blackEngineBox),
            PathOf(hintEngineBox),
            PathOf(analysisEngineBox),
            level(0),
            level(1),
            level(2)};
}

// Rows are numbered 0 white, 1 black, 2 hint, 3 analysis, here and in m_wantedLevel and levelBox.
// The index is not checked, so callers must stay below EngineRows.
QComboBox* PlayersDialog::engineBox(int which) const {
    QComboBox* const boxes[] = {whiteEngineBox, blackEngineBox, hintEngineBox, analysisEngineBox};
    return boxes[which];
}

// Null for the analysis row. Code that uses the result without a test must pass a row below
// LevelRows.
QComboBox* PlayersDialog::levelBox(int which) const {
    QComboBox* const boxes[] = {whiteLevelBox, blackLevelBox, hintLevelBox};
    return which < LevelRows ? boxes[which] : nullptr;
}

// No value stands for the built-in engine, whose path is empty.
std::optional<EngineCommand> PlayersDialog::chosenAnalysisEngine() const {
    const std::string path = PathOf(analysisEngineBox);
    if (path.empty()) return std::nullopt;
    return EngineCatalog::commandFor(path);
}

// Runs its search once in the dialog's life, at the first showing; later calls return at once.
void PlayersDialog::findEngines() {
    if (m_searched) return;
    m_searched = true;
    // getenv gives null when the variable is not set, and a null pointer must not be turned into a
    // string.
    const char* path = std::getenv("PATH");
    // The false marks these as found, not added by the user: reportSettings does not save them,
    // and catalogChanged says nothing if one fails.
    for (const EngineCommand& command : EngineCatalog::installed(path ? path : ""))
        m_catalog->add(command, false);
    // The boxes are filled before the engines are asked, so the names are listed at once with "
    // …"; the answers arrive later through catalogChanged.
    fillEngineBoxes();
    m_catalog->askAll();
}

void PlayersDialog::addEngine(const QString& path) {
    // Made absolute because this path is the engine's key in the boxes and is saved with the
    // settings; a relative one would depend on the directory the program runs in.
    const std::string file = QFileInfo(path).absoluteFilePath().toStdString();
    if (!EngineCatalog::isProgram(file)) {
        if (m_message)
            m_message(QStringLiteral("Το αρχείο «%1» δεν είναι πρόγραμμα που μπορεί να εκτελεστεί.")
                          .arg(path));
        return;
    }
    // The true makes the entry one of the user's own, which is saved and whose failure is told.
    m_catalog->add(EngineCatalog::commandFor(file), true);
    fillEngineBoxes();
    m_catalog->askAll();
}

void PlayersDialog::browseForEngine() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Προσθήκη μηχανής"),
                                                      QStringLiteral("/usr/games"));
    // The path is empty when the user cancels the file dialog.
    if (!path.isEmpty()) addEngine(path);
}

// Called for any change in the catalog, so the same failed entry is met again and again. The
// insert into m_toldFailures succeeds just the first time for a path, which keeps it to one
// message. The insert must stay after the tests of state and addedByUser, or an engine would count
// as told before it had failed.
void PlayersDialog::catalogChanged() {
    for (const EngineCatalog::Entry& e : m_catalog->entries())
        if (e.state == EngineCatalog::Entry::State::Failed && e.addedByUser &&
            m_toldFailures.insert(e.command.path).second && m_message)
            m_message(Text(e.failure));
    fillEngineBoxes();
}

void PlayersDialog::fillEngineBoxes() {
    for (int which = 0; which < EngineRows; ++which) {
        QComboBox* box = engineBox(which);
        // Read before clear, which would lose it. Positions shift as entries come and fail, so the
        // choice is found again by its path.
        const std::string selected = PathOf(box);
        box->clear();
        // The built-in engine is always item 0 and carries an empty path; the fallbacks to index 0
        // here and in selectEngine rely on that.
        box->addItem(QStringLiteral("Ενσωματωμένη μηχανή"), QString());
        for (const EngineCatalog::Entry& e : m_catalog->entries()) {
            if (e.state == EngineCatalog::Entry::State::Failed) continue;
            // Listed while it is being asked, so that a kept choice shows.
            const QString name =
                Text(e.shownName()) +
                (e.state == EngineCatalog::Entry::State::Known ? QString() : QStringLiteral(" …"));
            box->addItem(name, Text(e.command.path));
        }
        const int at = box->findData(Text(selected));
        // A chosen engine that has since failed is no longer listed: findData gives -1 and the box
        // falls back to the built-in engine.
        box->setCurrentIndex(at < 0 ? 0 : at);
        // Setting the index in code emits no activated signal, so the levels have to be refilled
        // here.
        fillLevels(which);
    }
}

// Rebuilds one row's levels for the engine its box shows. The level looked for is the one in
// m_wantedLevel, or, when that is empty, the one showing before the refill. m_wantedLevel itself
// is left alone, so a saved level outlasts refills made before its engine has answered.
void PlayersDialog::fillLevels(int which) {
    QComboBox* levels = levelBox(which);
    if (!levels) return;
    const std::string current = levels->currentData().toString().toStdString();
    const std::string wanted = m_wantedLevel[which].empty() ? current : m_wantedLevel[which];
    levels->clear();
    const EngineCatalog::Entry* entry = m_catalog->find(PathOf(engineBox(which)));
    if (!entry) {
        // The built-in engine's depth is the slider's.
        levels->setEnabled(false);
        return;
    }
    if (entry->state != EngineCatalog::Entry::State::Known) {
        // Its levels come with its answer; until then the kept one stands.
        if (!wanted.empty()) levels->addItem(Text(wanted), Text(wanted));
        levels->setEnabled(false);
        return;
    }
    for (const EngineLevel& level : EngineLevels(entry->identity))
        levels->addItem(Text(EngineLevelText(level, entry->identity)), Text(level.key()));
    const int at = levels->findData(Text(wanted));
    // A level the engine does not offer gives -1 and becomes its first one.
    levels->setCurrentIndex(at < 0 ? 0 : at);
    levels->setEnabled(true);
}

// Puts an engine and level into a row from code; an empty path means the built-in engine. The
// engine is added to the catalog first, because a box can select just what is listed. The level is
// stored before the boxes are refilled, since that refill still sees the old engine and the last
// fillLevels needs the key for the new one.
void PlayersDialog::selectEngine(int which, const std::string& path, const std::string& level) {
    if (!path.empty()) m_catalog->add(EngineCatalog::commandFor(path), false);
    if (which < LevelRows) m_wantedLevel[which] = level;
    QComboBox* box = engineBox(which);
    fillEngineBoxes();
    const int at = box->findData(Text(path));
    box->setCurrentIndex(at < 0 ? 0 : at);
    fillLevels(which);
}

// Turns a row's boxes into a player. The built-in engine takes the game's depth, not the slider's,
// so a new depth must reach the game first to count here; with no game it is 4, the slider's
// starting position. An outside engine whose level key cannot be read gets a default EngineLevel.
Player PlayersDialog::chosen(int which, bool computer) const {
    if (!computer) return Player::user();
    const std::string path = PathOf(engineBox(which));
    if (path.empty()) return Player::builtInEngine(m_game ? m_game->depth() : 4);
    const auto level =
        EngineLevel::fromKey(levelBox(which)->currentData().toString().toStdString());
    return Player::outsideEngine(EngineCatalog::commandFor(path), level.value_or(EngineLevel{}));
}

void PlayersDialog::readGame() {
    // The players too: a new game gives the computer black whatever the
    // boxes showed, and a box must not claim what the game does not do.
    if (m_game) {
        for (const bool white : {true, false}) {
            const Player p = m_game->player(white);
            (white ? computerPlaysWhiteBox : computerPlaysBlackBox)->setChecked(p.isComputer());
            // Tested first, so the branch below is left with the built-in engine. For a side
            // played by the user neither runs, and its engine box keeps the choice it had.
            if (p.kind == Player::Kind::OutsideEngine)
                selectEngine(white ? 0 : 1, p.engine.path, p.level.key());
            else if (p.isComputer())
                selectEngine(white ? 0 : 1, {}, {});
        }
        whiteToMoveBox->setChecked(m_game->board().WhiteToMove());
        timeControlChooser->setTimeControl(m_game->timeControl());
    }
    // Taken last, after the boxes have settled, so what was just read from the game does not count
    // as the user's change.
    m_shown = current();
}

// The window is not modal, so the game can go on while it is open. Comparing with m_shown keeps an
// untouched control from undoing that: opened with white to move, the box stays checked after
// white moves, but now.whiteToMove equals m_shown.whiteToMove and the turn is left alone.
void PlayersDialog::applySettings() {
    const Shown now = current();
    if (m_game) {
        // A changed engine or level counts even when the user plays the side; chosen then simply
        // gives Player::user() again.
        if (now.computerPlaysWhite != m_shown.computerPlaysWhite ||
            now.whiteEngine != m_shown.whiteEngine || now.whiteLevel != m_shown.whiteLevel)
            m_game->setPlayer(true, chosen(0, now.computerPlaysWhite));
        if (now.computerPlaysBlack != m_shown.computerPlaysBlack ||
            now.blackEngine != m_shown.blackEngine || now.blackLevel != m_shown.blackLevel)
            m_game->setPlayer(false, chosen(1, now.computerPlaysBlack));
        if (now.whiteToMove != m_shown.whiteToMove) m_game->setWhiteToMove(now.whiteToMove);
        // Position 0 is the beginner's level, the others the depth searched.
        if (now.depth != m_shown.depth) m_game->setDepth(now.depth);
        if (!(now.timeControl == m_shown.timeControl)) m_game->setTimeControl(now.timeControl);
    }
    // After setDepth, because a built-in hint player takes its depth from the game. Hint and
    // analysis are kept here in the dialog, so they are set with or without a game.
    m_hintPlayer = chosen(2, true);
    m_analysisEngine = chosenAnalysisEngine();
    m_shown = now;
    close();
    // Sent last, so that whoever listens finds the window closed and the new hint and analysis
    // choices in place.
    emit applied();
}

void PlayersDialog::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window returns. Reading
    // the game again then would throw away choices not yet confirmed.
    if (!event->spontaneous()) {
        findEngines();
        readGame();
    }
}

// Loads saved settings into the controls and the hint and analysis choices; it calls no setter of
// the game.
void PlayersDialog::applySettings(const Settings& settings) {
    computerPlaysWhiteBox->setChecked(settings.computerPlaysWhite);
    computerPlaysBlackBox->setChecked(settings.computerPlaysBlack);
    depthSlider->setValue(settings.depth);
    timeControlChooser->setTimeControl(settings.timeControl);
    // Ahead of selectEngine, which adds its path as not the user's. The true mark is what makes
    // reportSettings write these engines out again.
    for (const std::string& path : settings.addedEngines)
        m_catalog->add(EngineCatalog::commandFor(path), true);
    selectEngine(0, settings.whiteEngine, settings.whiteLevel);
    selectEngine(1, settings.blackEngine, settings.blackLevel);
    selectEngine(2, settings.hintEngine, settings.hintLevel);
    // Analysis has no level, and selectEngine ignores the one passed for this row.
    selectEngine(3, settings.analysisEngine, {});
    m_hintPlayer = chosen(2, true);
    m_analysisEngine = chosenAnalysisEngine();
}

// Leaves the fields for the two sides' players, engines and levels as the caller filled them.
void PlayersDialog::reportSettings(Settings& settings) const {
    settings.depth = depthSlider->value();
    settings.timeControl = timeControlChooser->timeControl();
    settings.addedEngines.clear();
    for (const EngineCatalog::Entry& e : m_catalog->entries())
        if (e.addedByUser) settings.addedEngines.push_back(e.command.path);
    // Taken from the confirmed choice and not from the box, so a hint engine picked without
    // pressing OK is not saved. The built-in engine is written as an empty path and level, which
    // selectEngine reads back as such.
    const bool outside = m_hintPlayer.kind == Player::Kind::OutsideEngine;
    settings.hintEngine = outside ? m_hintPlayer.engine.path : std::string();
    settings.hintLevel = outside ? m_hintPlayer.level.key() : std::string();
    settings.analysisEngine = m_analysisEngine ? m_analysisEngine->path : std::string();
}

} // namespace skaki
