#include "MoveListWindow.h"

#include "BoardModel.h"
#include "ProgramWindows.h"
#include "TToolbarButton97.h"
#include "TToolbarSep97.h"
#include "WindowPlacement.h"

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
    void mousePressEvent(QMouseEvent* e) override {
        QListWidget::mousePressEvent(e);
        // A click counts even on the line already selected, like a list box's click.
        if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint())) Picked();
    }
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

MoveListWindow::MoveListWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      m_message([](const QString& text) { showMessage(text); }),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowTitle(QStringLiteral("Κατάλογος κινήσεων"));
    setFixedSize(193, 249);

    toolbar = new QWidget(this);
    toolbar->setGeometry(0, 0, 193, 26);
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
        auto* b = new TToolbarButton97(toolbar);
        b->setFixedSize(i == 0 ? 25 : 23, 22);
        b->move(buttons[i].x, 2);
        b->setHint(QString::fromUtf8(buttons[i].hint));
        const QString base =
            QStringLiteral(":/icons/movelist/") + QLatin1String(buttons[i].picture);
        b->set_Glyph(base + QStringLiteral(".png"), base + QStringLiteral("-disabled.png"));
        made[i] = b;
    }
    for (int x : {25, 77, 106})
        (new TToolbarSep97(toolbar))->move(x, 2);
    allBackButton = made[0];
    backButton = made[1];
    forwardButton = made[2];
    allForwardButton = made[3];
    copyButton = made[4];
    printButton = made[5];

    auto* list = new MoveListBox(this);
    lineList = list;
    lineList->setGeometry(8, 32, 177, 209);
    QFont f = lineList->font();
    f.setPixelSize(12);
    f.setBold(true);
    lineList->setFont(f);
    QPalette pal = lineList->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::white);
    lineList->setPalette(pal);
    lineList->setSelectionMode(QAbstractItemView::SingleSelection);
    lineList->setUniformItemSizes(true);
    lineList->setItemDelegate(new MoveLineDelegate(lineList));
    list->OnUserSelect = [this] { showSelectedLine(); };

    connect(allBackButton, &QAbstractButton::clicked, this, &MoveListWindow::goToStart);
    connect(backButton, &QAbstractButton::clicked, this, &MoveListWindow::stepBack);
    connect(forwardButton, &QAbstractButton::clicked, this, &MoveListWindow::stepForward);
    connect(allForwardButton, &QAbstractButton::clicked, this, &MoveListWindow::goToEnd);
    connect(copyButton, &QAbstractButton::clicked, this, &MoveListWindow::copyList);
    connect(printButton, &QAbstractButton::clicked, this, &MoveListWindow::printList);
}

MoveListWindow::~MoveListWindow() = default;

void MoveListWindow::setLines(const std::vector<std::string>& lines) {
    lineList->clear();
    for (const auto& line : lines)
        lineList->addItem(QString::fromStdString(line));
    selectLine(lineList->count() - 1);
}

QStringList MoveListWindow::lines() const {
    QStringList lines;
    for (int i = 0; i < lineList->count(); ++i)
        lines << lineList->item(i)->text();
    return lines;
}

void MoveListWindow::selectLine(int k) {
    if (k < 0 || k >= lineList->count()) return;
    lineList->setCurrentRow(k);
    lineList->scrollToItem(lineList->item(k));
}

// Line k stands for the position right after its half-move: after White's
// move Black is to move at the same number, after Black's White at the next.
void MoveListWindow::showLine(int k) {
    if (k < 0 || !m_board) return;
    if (k % 2 == 0)
        m_board->GotoMove(k / 2 + 1, false);
    else
        m_board->GotoMove((k + 1) / 2 + 1, true);
}

void MoveListWindow::showSelectedLine() {
    showLine(lineList->currentRow());
}

void MoveListWindow::goToStart() {
    if (lineList->count() == 0) return;
    selectLine(0);
    showLine(0);
}

void MoveListWindow::stepBack() {
    const int k = lineList->currentRow();
    if (k > 0) selectLine(k - 1);
    if (m_board) m_board->MoveBackward();
}

void MoveListWindow::stepForward() {
    const int k = lineList->currentRow();
    if (k < lineList->count() - 1) selectLine(k + 1);
    if (m_board) m_board->MoveForward();
}

void MoveListWindow::goToEnd() {
    const int last = lineList->count() - 1;
    if (last < 0) return;
    selectLine(last);
    showLine(last);
}

void MoveListWindow::copyList() {
    QString text;
    for (const QString& line : lines())
        text += line + QStringLiteral("\r\n");
    if (m_buffer) {
        m_buffer->setPlainText(text);
        m_buffer->selectAll();
    }
    // The clipboard gets the text itself: copying from the text document
    // would give LF line ends and rich text alongside the plain text.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

bool MoveListWindow::confirmPrint() {
    if (m_confirm) return m_confirm(*m_printer);
    QPrintDialog dialog(m_printer.get(), this);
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

void MoveListWindow::printList() {
    const QStringList text = lines();
    if (text.isEmpty()) {
        if (m_message) m_message(QStringLiteral("O κατάλογος των κινήσεων είναι άδειος!"));
        return;
    }
    if (m_buffer) m_buffer->setPlainText(text.join(QLatin1Char('\n')));
    if (!confirmPrint()) return;
    m_printer->setDocName(QStringLiteral("Kelvorn!"));
    if (m_buffer) {
        m_buffer->print(m_printer.get());
    } else {
        QTextEdit scratch;
        scratch.setPlainText(text.join(QLatin1Char('\n')));
        scratch.print(m_printer.get());
    }
    // A printer that cannot start (a PDF file that cannot be written, a gone
    // printer) prints nothing without a word; say so.
    if (m_printer->printerState() == QPrinter::Error && m_message)
        m_message(QStringLiteral("Η εκτύπωση του καταλόγου κινήσεων απέτυχε."));
}

void MoveListWindow::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    QWidget::showEvent(event);
}

void MoveListWindow::closeEvent(QCloseEvent* event) {
    if (m_menuItem) m_menuItem->setChecked(false);
    event->accept();
}
