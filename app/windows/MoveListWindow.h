#pragma once
// The move list window: the game's half-moves, one a line, through which the
// user steps or jumps in the game, copies the list or prints it.

#include "app/windows/ToolWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QListWidget;
class QPrinter;
class QToolBar;

namespace skaki {

class Game;

class MoveListWindow : public ToolWindow {
    Q_OBJECT
public:
    using MessageSink = std::function<void(const QString&)>;
    // Asks the user about a print job; true prints. The default is the print dialog.
    using PrintConfirm = std::function<bool(QPrinter&)>;

    explicit MoveListWindow(QWidget* parent = nullptr);
    ~MoveListWindow() override;

    QToolBar* toolbar; // the six commands' buttons
    QAction* allBackAction;
    QAction* backAction;
    QAction* forwardAction;
    QAction* allForwardAction;
    QAction* copyAction;
    QAction* printAction;
    QListWidget* lineList;

    // What the window works on; the main window wires them at start.
    void setGame(Game* game) { m_game = game; }
    // The text buffer that holds the list copied or printed last.
    void setTextBuffer(QString* buffer) { m_buffer = buffer; }
    void setMessageSink(MessageSink sink) { m_message = std::move(sink); }
    void setPrintConfirm(PrintConfirm confirm) { m_confirm = std::move(confirm); }

    // Replaces the lines and selects the last one (not a user's choice, so
    // the board is left as it is).
    void setLines(const std::vector<std::string>& lines);
    QStringList lines() const;
    // Lines shown in red as blunders; kept when the lines are replaced.
    void setMarkedLines(const QList<int>& lines);
    const QList<int>& markedLines() const { return m_marked; }

    // The printer all printing goes through, so set-up choices carry over.
    QPrinter& printer() { return *m_printer; }
    // The print dialog (Greek title) on printer(), or the injected step.
    bool confirmPrint();

    // A line chosen by the user: show the position after its half-move.
    void showSelectedLine();
    // Selects the line of the position the game shows (line 0 at the start).
    void selectShownLine();
    // The six commands, also run by the main window's menus and toolbar; the
    // game steps back and forward by whole turns against the computer.
    void goToStart();
    void stepBack();
    void stepForward();
    void goToEnd();
    void copyList();
    void printList();

private:
    void showLine(int k);
    void selectLine(int k);
    void applyMarks();

    Game* m_game = nullptr;
    QString* m_buffer = nullptr;
    MessageSink m_message;
    PrintConfirm m_confirm;
    std::unique_ptr<QPrinter> m_printer;
    QList<int> m_marked;
};

} // namespace skaki
