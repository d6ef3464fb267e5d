#pragma once

#include "game/TimeControl.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QSlider;

namespace skaki {

struct Settings;

class Game;
class Button3D;
class Label3D;
class TimeControlChooser;

// The players and thinking-depth dialog: who plays which colour, which side
// is to move and how deep the computer searches on the main board.
class PlayersDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlayersDialog(QWidget* parent = nullptr);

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
    Button3D* okButton;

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
    };
    Shown current() const;

    Game* m_game = nullptr;
    Shown m_shown{};
    bool m_placed = false;
};

} // namespace skaki
