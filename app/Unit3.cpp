/*
 * Shows the half-moves as a list and turns picks and commands into calls on the board. SelectLine
 * moves the selection alone and ShowLine moves the board alone; the commands combine them, and
 * MoveListBox reports the user's own picks so that SetLines and the commands do not trigger a
 * second board move. Copying and printing both take their text from Lines(). The board, text
 * buffer and menu item are pointers set from outside, and each is tested before use, so the window
 * works before they are wired.
 */
#include "Unit3.h"

#include "ScreenCentre.h"
#include "BoardModel.h"
#include "Forms.h"
#include "TToolbarButton97.h"
#include "TToolbarSep97.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextEdit>

namespace {

constexpr int LineHeight = 15;

class MoveLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), LineHeight};
    }
};

// A list that reports the lines the user picks with mouse or keyboard, and
// only those: the main window and the commands select lines too, and those
// must not move the board.
class MoveListBox : public QListWidget {
public:
    std::function<void()> OnUserSelect;

    using QListWidget::QListWidget;

protected:
    // The base class goes first so that currentRow() is already the clicked line when Picked runs.
    // A click below the last line finds no item and is not reported.
    void mousePressEvent(QMouseEvent* e) override {
        QListWidget::mousePressEvent(e);
        // A click counts even on the line already selected, like a list box's click.
        if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint())) Picked();
    }
    // A drag with the button held moves the selection, so the rows before and after are compared
    // and the board follows line by line; movement inside one line reports nothing.
    void mouseMoveEvent(QMouseEvent* e) override {
        const int before = currentRow();
        QListWidget::mouseMoveEvent(e);
        if (currentRow() != before) Picked();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int before = currentRow();
        QListWidget::keyPressEvent(e);
        if (currentRow() != before) Picked();
    }

private:
    void Picked() {
        if (OnUserSelect && currentRow() >= 0) OnUserSelect();
    }
};

} // namespace

TMoveList::TMoveList(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      FMessage([](const QString& text) { ShowMessageText(text); }),
      FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowTitle(QStringLiteral("Κατάλογος κινήσεων"));
    setFixedSize(193, 249);

    Toolbar = new QWidget(this);
    Toolbar->setGeometry(0, 0, 193, 26);
    // Row order is bound to the made[] assignments below: with the second and third rows swapped,
    // the button wired to BackClick would show the forward picture and hint.
    const struct {
        int x;
        const char* hint;
        const char* picture;
    } buttons[] = {
        {0, "'Ολες οι κινήσεις προς τα πίσω", "allback"},
        {31, "Πίσω", "back"},
        {54, "Εμπρός", "forward"},
        {83, "'Ολες οι κινήσεις προς τα εμπρός", "allforward"},
        {112, "Αντιγραφή στο Clipboard", "copy"},
        {135, "Εκτύπωση καταλόγου κινήσεων", "print"},
    };
    TToolbarButton97* made[6];
    for (int i = 0; i < 6; ++i) {
        auto* b = new TToolbarButton97(Toolbar);
        b->setFixedSize(i == 0 ? 25 : 23, 22);
        b->move(buttons[i].x, 2);
        b->set_Hint(QString::fromUtf8(buttons[i].hint));
        const QString base =
            QStringLiteral(":/icons/movelist/") + QLatin1String(buttons[i].picture);
        b->set_Glyph(base + QStringLiteral(".png"), base + QStringLiteral("-disabled.png"));
        made[i] = b;
    }
    // The separators fill the gaps between groups: the first button ends at 0 + 25 = 25, the third
    // at 54 + 23 = 77 and the fourth at 83 + 23 = 106.
    for (int x : {25, 77, 106})
        (new TToolbarSep97(Toolbar))->move(x, 2);
    ToolbarButton971 = made[0];
    ToolbarButton972 = made[1];
    ToolbarButton973 = made[2];
    ToolbarButton974 = made[3];
    ToolbarButton975 = made[4];
    ToolbarButton976 = made[5];

    auto* list = new MoveListBox(this);
    ListBox1 = list;
    ListBox1->setGeometry(8, 32, 177, 209);
    QFont f = ListBox1->font();
    f.setPixelSize(12);
    f.setBold(true);
    ListBox1->setFont(f);
    QPalette pal = ListBox1->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::white);
    ListBox1->setPalette(pal);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new MoveLineDelegate(ListBox1));
    list->OnUserSelect = [this] { ListBox1Click(); };

    connect(ToolbarButton971, &QAbstractButton::clicked, this, &TMoveList::AllBackClick);
    connect(ToolbarButton972, &QAbstractButton::clicked, this, &TMoveList::BackClick);
    connect(ToolbarButton973, &QAbstractButton::clicked, this, &TMoveList::ForwardClick);
    connect(ToolbarButton974, &QAbstractButton::clicked, this, &TMoveList::AllForwardClick);
    connect(ToolbarButton975, &QAbstractButton::clicked, this, &TMoveList::CopyClick);
    connect(ToolbarButton976, &QAbstractButton::clicked, this, &TMoveList::PrintClick);
}

// Defined here, where QPrinter is a complete type: the header only declares it, and unique_ptr
// needs the full class to delete it.
TMoveList::~TMoveList() = default;

void TMoveList::SetLines(const std::vector<std::string>& lines) {
    ListBox1->clear();
    for (const auto& line : lines)
        ListBox1->addItem(QString::fromStdString(line));
    // On an empty list this passes -1, which SelectLine ignores.
    SelectLine(ListBox1->count() - 1);
}

QStringList TMoveList::Lines() const {
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines << ListBox1->item(i)->text();
    return lines;
}

void TMoveList::SelectLine(int k) {
    if (k < 0 || k >= ListBox1->count()) return;
    ListBox1->setCurrentRow(k);
    ListBox1->scrollToItem(ListBox1->item(k));
}

// Line k stands for the position right after its half-move: after White's
// move Black is to move at the same number, after Black's White at the next.
void TMoveList::ShowLine(int k) {
    if (k < 0 || !FBoard) return;
    if (k % 2 == 0)
        FBoard->GotoMove(k / 2 + 1, false);
    else
        FBoard->GotoMove((k + 1) / 2 + 1, true);
}

void TMoveList::ListBox1Click() {
    ShowLine(ListBox1->currentRow());
}

// The first line is the position after White's first move, so this stops one half-move short of
// the starting position.
void TMoveList::AllBackClick() {
    if (ListBox1->count() == 0) return;
    SelectLine(0);
    ShowLine(0);
}

void TMoveList::BackClick() {
    const int k = ListBox1->currentRow();
    if (k > 0) SelectLine(k - 1);
    if (FBoard) FBoard->MoveBackward();
}

// With no line selected, currentRow() is -1 and the first line gets selected; on an empty list the
// test is -1 < -1 and nothing is.
void TMoveList::ForwardClick() {
    const int k = ListBox1->currentRow();
    if (k < ListBox1->count() - 1) SelectLine(k + 1);
    if (FBoard) FBoard->MoveForward();
}

void TMoveList::AllForwardClick() {
    const int last = ListBox1->count() - 1;
    if (last < 0) return;
    SelectLine(last);
    ShowLine(last);
}

// Each line ends in CRLF, the last one too. An empty list empties the buffer but leaves the
// clipboard's content alone.
void TMoveList::CopyClick() {
    QString text;
    for (const QString& line : Lines())
        text += line + QStringLiteral("\r\n");
    if (FBuffer) {
        FBuffer->setPlainText(text);
        FBuffer->selectAll();
    }
    // The clipboard gets the text itself: copying from the text document
    // would give LF line ends and rich text alongside the plain text.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

// An injected FConfirm takes the dialog's place. Otherwise the dialog works on FPrinter itself, so
// its choices are in force for the print that follows.
bool TMoveList::ConfirmPrint() {
    if (FConfirm) return FConfirm(*FPrinter);
    QPrintDialog dialog(FPrinter.get(), this);
    dialog.setWindowTitle(QStringLiteral("Εκτύπωση"));
    // Qt has no Greek texts of its own; at least the two choices read Greek.
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("Εκτύπωση"));
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
            cancel->setText(QStringLiteral("'Ακυρο"));
    }
    return dialog.exec() == QDialog::Accepted;
}

void TMoveList::PrintClick() {
    const QStringList lines = Lines();
    if (lines.isEmpty()) {
        if (FMessage) FMessage(QStringLiteral("O κατάλογος των κινήσεων είναι άδειος!"));
        return;
    }
    // Filled before the user is asked, so a refused print still leaves the list in the buffer.
    if (FBuffer) FBuffer->setPlainText(lines.join(QLatin1Char('\n')));
    if (!ConfirmPrint()) return;
    FPrinter->setDocName(QStringLiteral("Kelvorn!"));
    if (FBuffer) {
        FBuffer->print(FPrinter.get());
    } else {
        QTextEdit scratch;
        scratch.setPlainText(lines.join(QLatin1Char('\n')));
        scratch.print(FPrinter.get());
    }
    // A printer that cannot start (a PDF file that cannot be written, a gone
    // printer) prints nothing without a word; say so.
    if (FPrinter->printerState() == QPrinter::Error && FMessage)
        FMessage(QStringLiteral("Η εκτύπωση του καταλόγου κινήσεων απέτυχε."));
}

void TMoveList::showEvent(QShowEvent* event) {
    CentreOnScreenOnce(this, FPlaced);
    QWidget::showEvent(event);
}

// Unticks the menu item when the window is closed; setChecked emits toggled but not triggered, so
// a handler on triggered is not run.
void TMoveList::closeEvent(QCloseEvent* event) {
    if (FMenuItem) FMenuItem->setChecked(false);
    event->accept();
}
