#pragma once
// The move list window: the game's half-moves, one a line, through which the
// user steps or jumps in the game, copies the list or prints it.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BoardModel;
class QAction;
class QListWidget;
class QPrinter;
class QTextEdit;
class TToolbarButton97;

class TMoveList : public QWidget {
    Q_OBJECT
public:
    using MessageSink = std::function<void(const QString&)>;
    // Asks the user about a print job; true prints. The default is the print dialog.
    using PrintConfirm = std::function<bool(QPrinter&)>;

    explicit TMoveList(QWidget* parent = nullptr);
    ~TMoveList() override;

    QWidget* Toolbar;
    TToolbarButton97* ToolbarButton971; // all back
    TToolbarButton97* ToolbarButton972; // back
    TToolbarButton97* ToolbarButton973; // forward
    TToolbarButton97* ToolbarButton974; // all forward
    TToolbarButton97* ToolbarButton975; // copy
    TToolbarButton97* ToolbarButton976; // print
    QListWidget* ListBox1;

    // What the window works on; the main window wires them at start.
    void set_Board(BoardModel* board) { FBoard = board; }
    void set_TextBuffer(QTextEdit* buffer) { FBuffer = buffer; }
    void set_MenuItem(QAction* item) { FMenuItem = item; }
    void set_MessageSink(MessageSink sink) { FMessage = std::move(sink); }
    void set_PrintConfirm(PrintConfirm confirm) { FConfirm = std::move(confirm); }

    // Replaces the lines and selects the last one (not a user's choice, so
    // the board is left as it is).
    void SetLines(const std::vector<std::string>& lines);
    QStringList Lines() const;

    // The printer all printing goes through, so set-up choices carry over.
    QPrinter& Printer() { return *FPrinter; }
    // The print dialog (Greek title) on Printer(), or the injected step.
    bool ConfirmPrint();

    // A line chosen by the user: show the position after its half-move.
    void ListBox1Click();
    // The six commands, also run by the main window's menus and toolbar.
    void AllBackClick();
    void BackClick();
    void ForwardClick();
    void AllForwardClick();
    void CopyClick();
    void PrintClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowLine(int k);
    void SelectLine(int k);

    BoardModel* FBoard = nullptr;
    QTextEdit* FBuffer = nullptr;
    QAction* FMenuItem = nullptr;
    MessageSink FMessage;
    PrintConfirm FConfirm;
    std::unique_ptr<QPrinter> FPrinter;
    bool FPlaced = false;
};
