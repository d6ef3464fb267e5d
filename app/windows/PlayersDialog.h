#pragma once

#include "game/TimeControl.h"
#include "game/Player.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QSlider;

namespace skaki {

struct Settings;

class EngineCatalog;
class Game;
class Button3D;
class Label3D;
class TimeControlChooser;

// The players and thinking-depth dialog: who plays which colour (the user,
// the built-in engine or an outside engine at a level), which side is to
// move, how deep the built-in engine searches on the main board, and which
// engines give hints and analyse.
class PlayersDialog : public QDialog {
    Q_OBJECT
public:
    using MessageSink = std::function<void(const QString&)>;

    explicit PlayersDialog(QWidget* parent = nullptr);
    ~PlayersDialog() override;

    QFrame* playersFrame;
    QFrame* depthFrame;
    QCheckBox* computerPlaysWhiteBox; // the computer plays white
    QCheckBox* computerPlaysBlackBox; // the computer plays black
    QCheckBox* whiteToMoveBox;        // white is to move
    Label3D* computerPlaysWhiteLabel;
    Label3D* computerPlaysBlackLabel;
    Label3D* whiteToMoveLabel;
    Label3D* depthLabel;  // heading of the slider
    Label3D* minLabel;    // "Ελαχ."
    Label3D* maxLabel;    // "Μέγ."
    QSlider* depthSlider; // search depth 0..5, 0 the beginner's level
    Label3D* levelLabel;  // the depth chosen: "πρώτα βήματα", "βάθος 3"
    TimeControlChooser* timeControlChooser;
    // The engine of each computer side and of the hints, with its level.
    QFrame* enginesFrame;
    Label3D* whiteEngineLabel;
    Label3D* blackEngineLabel;
    Label3D* hintEngineLabel;
    Label3D* analysisEngineLabel;
    QComboBox* whiteEngineBox;
    QComboBox* whiteLevelBox;
    QComboBox* blackEngineBox;
    QComboBox* blackLevelBox;
    QComboBox* hintEngineBox;
    QComboBox* hintLevelBox;
    QComboBox* analysisEngineBox; // searches without end: no level
    Button3D* addEngineButton;
    Button3D* okButton;

    void setMessageSink(MessageSink sink) { m_message = std::move(sink); }
    // The engines found on the system and added by the user, each asked
    // "uci" once a session; the first showing looks for them.
    EngineCatalog& catalog() { return *m_catalog; }
    void findEngines();
    // Lists the engine at a path once it has answered; a file that is no
    // program, or no UCI engine, is told through the message sink.
    void addEngine(const QString& path);
    // Who gives hints, as the dialog last applied it.
    Player hintPlayer() const { return m_hintPlayer; }
    // The analysis window's outside engine, as last applied; none: the built-in one.
    std::optional<EngineCommand> analysisEngine() const { return m_analysisEngine; }

    // The game whose players the dialog sets.
    void setGame(Game* game) { m_game = game; }

    // Shows the game's players and side to move; the slider keeps its place.
    void readGame();
    // Applies what the user changed since the dialog was shown, and closes it.
    void applySettings();
    // The kept players and depth shown in the dialog; the depth it shows, kept.
    void applySettings(const Settings& settings);
    void reportSettings(Settings& settings) const;

signals:
    // The settings reached the game.
    void applied();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the controls showed when the dialog was shown. A move may be
    // played while it is open; a box the user left alone hands nothing back.
    struct Shown {
        bool computerPlaysWhite, computerPlaysBlack, whiteToMove;
        int depth;
        TimeControl timeControl;
        std::string whiteEngine, blackEngine, hintEngine, analysisEngine; // paths, "" built-in
        std::string whiteLevel, blackLevel, hintLevel;    // level keys
    };
    Shown current() const;
    // The engine boxes: 0 White, 1 Black, 2 hints, 3 the analysis (no level box).
    static constexpr int EngineRows = 4;
    static constexpr int LevelRows = 3;
    QComboBox* engineBox(int which) const;
    QComboBox* levelBox(int which) const;
    std::optional<EngineCommand> chosenAnalysisEngine() const;
    void fillEngineBoxes();
    void fillLevels(int which);
    void selectEngine(int which, const std::string& path, const std::string& level);
    // The outside engine a box names at its level, or the built-in engine.
    Player chosen(int which, bool computer) const;
    void catalogChanged();
    void browseForEngine();

    Game* m_game = nullptr;
    Shown m_shown{};
    bool m_placed = false;
    std::unique_ptr<EngineCatalog> m_catalog;
    bool m_searched = false;
    // The level each box is to show once its engine has told its levels.
    std::string m_wantedLevel[3];
    std::set<std::string> m_toldFailures;
    Player m_hintPlayer = Player::builtInEngine(4);
    std::optional<EngineCommand> m_analysisEngine;
    MessageSink m_message;
};

} // namespace skaki
