#include "app/windows/MoveListWindow.h"

#include "app/windows/WindowLook.h"
#include "game/Game.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace skaki {

namespace {

constexpr int LineHeight = 15;
constexpr int ToolbarHeight = 26;
constexpr qreal PrintPointSize = 10;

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
    std::function<void()> onUserPick;

    using QListWidget::QListWidget;

    // The list's own size; a window widened for its title widens it too.
    QSize sizeHint() const override { return {177, 209}; }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        QListWidget::mousePressEvent(e);
        // A click counts even on the line already selected, like a list box's click.
        if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint())) reportPick();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const int before = currentRow();
        QListWidget::mouseMoveEvent(e);
        if (currentRow() != before) reportPick();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int before = currentRow();
        QListWidget::keyPressEvent(e);
        if (currentRow() != before) reportPick();
    }

private:
    void reportPick() {
        if (onUserPick && currentRow() >= 0) onUserPick();
    }
};

} // namespace

MoveListWindow::MoveListWindow(QWidget* parent)
    : ToolWindow(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowTitle(QStringLiteral("Κατάλογος κινήσεων"));

    toolbar = new QToolBar(this);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar->setFixedHeight(ToolbarHeight);
    // Buttons edge to edge from the left, as the window has always had them;
    // the style's margins and spacing would move them.
    toolbar->layout()->setContentsMargins(0, 0, 0, 0);
    toolbar->layout()->setSpacing(0);
    const struct {
        QAction** action;
        const char* hint;
        const char* picture;
        void (MoveListWindow::*command)();
        bool separatorAfter;
    } commands[] = {
        {&allBackAction, "'Ολες οι κινήσεις προς τα πίσω", "allback", &MoveListWindow::goToStart,
         true},
        {&backAction, "Πίσω", "back", &MoveListWindow::stepBack, false},
        {&forwardAction, "Εμπρός", "forward", &MoveListWindow::stepForward, true},
        {&allForwardAction, "'Ολες οι κινήσεις προς τα εμπρός", "allforward",
         &MoveListWindow::goToEnd, true},
        {&copyAction, "Αντιγραφή στο Clipboard", "copy", &MoveListWindow::copyList, false},
        {&printAction, "Εκτύπωση καταλόγου κινήσεων", "print", &MoveListWindow::printList, false},
    };
    for (const auto& c : commands) {
        const QString hint = QString::fromUtf8(c.hint);
        auto* action =
            new QAction(toolbarIcon(QStringLiteral(":/icons/movelist/") + QLatin1String(c.picture)),
                        hint, this);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        connect(action, &QAction::triggered, this, c.command);
        toolbar->addAction(action);
        QWidget* button = toolbar->widgetForAction(action);
        button->setFixedSize(c.action == &allBackAction ? 25 : 23, 22);
        toolbar->layout()->setAlignment(button, Qt::AlignVCenter);
        if (c.separatorAfter) {
            QWidget* separator = toolbar->widgetForAction(toolbar->addSeparator());
            separator->setFixedSize(6, 22);
            toolbar->layout()->setAlignment(separator, Qt::AlignVCenter);
        }
        *c.action = action;
    }

    auto* list = new MoveListBox(this);
    lineList = list;
    lineList->setAccessibleName(QStringLiteral("Κατάλογος κινήσεων"));
    // The list takes the whole width of a window widened for its title.
    lineList->setMinimumWidth(177);
    lineList->setFixedHeight(209);
    setListLook(lineList, Qt::black, Qt::white);
    lineList->setSelectionMode(QAbstractItemView::SingleSelection);
    lineList->setUniformItemSizes(true);
    lineList->setItemDelegate(new MoveLineDelegate(lineList));
    list->onUserPick = [this] { showSelectedLine(); };

    auto* listArea = new QVBoxLayout;
    listArea->setContentsMargins(8, 6, 8, 8);
    listArea->addWidget(lineList);
    auto* layout = windowColumn(this, {0, 0, 0, 0});
    layout->addWidget(toolbar);
    layout->addLayout(listArea);
    // Laid out now, so that the window has its size and its buttons their
    // places before it is first shown.
    layOutNow(this);
}

MoveListWindow::~MoveListWindow() = default;

void MoveListWindow::setLines(const std::vector<std::string>& lines) {
    lineList->clear();
    for (const auto& line : lines)
        lineList->addItem(QString::fromStdString(line));
    applyMarks();
    selectLine(lineList->count() - 1);
}

void MoveListWindow::setMarkedLines(const QList<int>& lines) {
    m_marked = lines;
    applyMarks();
}

void MoveListWindow::applyMarks() {
    for (int i = 0; i < lineList->count(); ++i) {
        QListWidgetItem* item = lineList->item(i);
        const bool marked = m_marked.contains(i);
        item->setForeground(marked ? QColor(255, 64, 64) : QColor(Qt::white));
        item->setToolTip(marked ? QStringLiteral("Γκάφα: χάνει πάνω από δύο πιόνια") : QString());
    }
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

void MoveListWindow::showLine(int k) {
    if (m_game) m_game->showLine(k);
}

void MoveListWindow::selectShownLine() {
    if (m_game) selectLine(m_game->shownLine());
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
    if (m_game && m_game->stepBack()) selectShownLine();
}

void MoveListWindow::stepForward() {
    if (m_game && m_game->stepForward()) selectShownLine();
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
    // The buffer keeps the lines with LF ends; the clipboard gets the CRLF
    // ends other programs expect of a copied list.
    if (m_buffer) *m_buffer = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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
            cancel->setText(QStringLiteral("Άκυρο"));
    }
    return dialog.exec() == QDialog::Accepted;
}

void MoveListWindow::printList() {
    const QStringList text = lines();
    if (text.isEmpty()) {
        if (m_message) m_message(QStringLiteral("O κατάλογος των κινήσεων είναι άδειος!"));
        return;
    }
    if (m_buffer) *m_buffer = text.join(QLatin1Char('\n'));
    if (!confirmPrint()) return;
    m_printer->setDocName(QStringLiteral("Kelvorn!"));
    // The program's text face, but sized in points: a pixel size would come
    // out a fraction of a point high on a printer's fine dots.
    QFont font(QStringLiteral("Century Gothic"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPointSizeF(PrintPointSize);
    QTextDocument page;
    page.setDefaultFont(font);
    page.setPlainText(text.join(QLatin1Char('\n')));
    page.print(m_printer.get());
    // A printer that cannot start (a PDF file that cannot be written, a gone
    // printer) prints nothing without a word; say so.
    if (m_printer->printerState() == QPrinter::Error && m_message)
        m_message(QStringLiteral("Η εκτύπωση του καταλόγου κινήσεων απέτυχε."));
}

} // namespace skaki
