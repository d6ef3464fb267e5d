#include "app/windows/CapturedPiecesWindow.h"

#include "app/windows/WindowLook.h"
#include "board/ShownPieces.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <iterator>

namespace skaki {

namespace {

constexpr int LineHeight = 32;
constexpr int TextX = 34;

// Draws a line of a captured-pieces list: the piece's picture at the left,
// its name beside it, every line 32 pixels high.
class CapturedPieceDelegate : public QStyledItemDelegate {
public:
    CapturedPieceDelegate(bool white, QObject* parent)
        : QStyledItemDelegate(parent), m_white(white) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), LineHeight};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
        const QImage picture = CapturedPiecesWindow::picture(
            text, m_white, LineHeight, p->device() ? p->device()->devicePixelRatioF() : 1.0);
        if (!picture.isNull()) p->drawImage(QPoint(r.left(), r.top()), picture);
        p->setFont(option.font);
        p->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        // x is counted from the list's left edge, not from the line.
        const QRect textRect(TextX, r.top(), std::max(0, r.right() - TextX + 1), r.height());
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        p->restore();
    }

private:
    bool m_white;
};

// The five names a line can show.
const char* const PieceNames[] = {"Στρατιώτης", "Αξιωματικός", "Πύργος", "Βασίλισσα", "'Αλογο"};

// Wide enough for the longest name beside its picture, also once the
// scrollbar takes its share of the list.
int ListWidth(const QListWidget* list) {
    int longest = 0;
    for (const char* name : PieceNames)
        longest = std::max(longest, list->fontMetrics().horizontalAdvance(QString::fromUtf8(name)));
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    constexpr int Slack = 2;
    return std::max(124, TextX + longest + Slack + scrollBar + 2 * list->frameWidth());
}

QListWidget* MakeList(QWidget* parent, bool white) {
    auto* list = new QListWidget(parent);
    setListLook(list, white ? QColor(Qt::black) : QColor(Qt::white),
                white ? QColor(Qt::white) : QColor(Qt::black));
    list->setFixedSize(ListWidth(list), 145);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new CapturedPieceDelegate(white, list));
    return list;
}

} // namespace

CapturedPiecesWindow::CapturedPiecesWindow(QWidget* parent) : ToolWindow(parent) {
    setWindowTitle(QStringLiteral("Χαμένα πιόνια"));
    whiteList = MakeList(this, true);
    blackList = MakeList(this, false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 9, 8);
    layout->setSpacing(1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(whiteList);
    layout->addWidget(blackList);
    layout->activate();
}

void CapturedPiecesWindow::addPiece(bool white, const QString& name) {
    (white ? whiteList : blackList)->addItem(name);
}

void CapturedPiecesWindow::clear() {
    whiteList->clear();
    blackList->clear();
}

QImage CapturedPiecesWindow::picture(const QString& lineText, bool white, int side, qreal ratio) {
    const QString name = pictureName(lineText, white);
    if (name.isEmpty() || side <= 0) return {};
    if (side == 32 && ratio == 1.0) return QImage(name);
    // A denser screen: the built-in set's piece, smooth at the line's size.
    // Its lists' backgrounds (black for White's, white for Black's) show
    // around it as around the pictures.
    static ShownPieces pieces = [] {
        ShownPieces shown;
        const QImage set(QStringLiteral(":/pieces/Size32.bmp"));
        PieceImageList cut;
        int index[12];
        cut.Build(set, index);
        shown.setSource(set, cut);
        return shown;
    }();
    static const char kinds[] = "PBRQN"; // in the order of PieceNames
    for (int i = 0; i < int(std::size(PieceNames)); ++i)
        if (lineText == QString::fromUtf8(PieceNames[i])) {
            const char letter = white ? kinds[i] : char(kinds[i] - 'A' + 'a');
            return pieces.forSquare(side, ratio).Images[std::size_t(ShownPieces::IndexOf(letter))];
        }
    return {};
}

QString CapturedPiecesWindow::pictureName(const QString& lineText, bool white) {
    // In the order of PieceNames.
    static const char* const pictures[] = {"PAWN", "BISHOP", "ROOK", "QUEEN", "KNIGHT"};
    // Any other text gets no picture: the line shows the text alone.
    for (int i = 0; i < int(std::size(PieceNames)); ++i)
        if (lineText == QString::fromUtf8(PieceNames[i]))
            return QStringLiteral(":/captured/%1%2.bmp")
                .arg(QLatin1String(pictures[i]), white ? QLatin1String("W") : QLatin1String("B"));
    return {};
}

} // namespace skaki
