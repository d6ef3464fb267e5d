/*
 * Keeps two lists of captured pieces, white ones on black and black ones on white, and draws each
 * line with its picture. AddPiece stores nothing but the name; when a line is painted, the
 * delegate passes that text and its list's colour to PictureName to find the picture. The name is
 * thus both label and key, and a changed spelling loses the picture.
 */
#include "Unit5.h"

#include "ScreenCentre.h"
#include <QAction>
#include <QCloseEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyledItemDelegate>

namespace {

constexpr int LineHeight = 32;
constexpr int TextX = 34;

// Draws a line of a captured-pieces list: the piece's picture at the left,
// its name beside it, every line 32 pixels high.
class CapturedPieceDelegate : public QStyledItemDelegate {
public:
    CapturedPieceDelegate(bool white, QObject* parent)
        : QStyledItemDelegate(parent), FWhite(white) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), LineHeight};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        const QRect r = option.rect;
        // The painter is shared by the lines of the list, so the font and pen set here are put
        // back by restore().
        p->save();
        p->fillRect(r, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
        const QString name = TCapture::PictureName(text, FWhite);
        if (!name.isEmpty()) {
            const QPixmap picture(name);
            p->drawPixmap(r.left(), r.top(), picture);
        }
        p->setFont(option.font);
        p->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        // x is counted from the list's left edge, not from the line.
        const QRect textRect(TextX, r.top(), std::max(0, r.right() - TextX + 1), r.height());
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        p->restore();
    }

private:
    bool FWhite;
};

QListWidget* MakeList(QWidget* parent, const QRect& geometry, bool white) {
    auto* list = new QListWidget(parent);
    list->setGeometry(geometry);
    QFont f = list->font();
    f.setPixelSize(12);
    f.setBold(true);
    list->setFont(f);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, white ? QColor(Qt::black) : QColor(Qt::white));
    pal.setColor(QPalette::Text, white ? QColor(Qt::white) : QColor(Qt::black));
    list->setPalette(pal);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list does not own its delegate, so it is made a child of the list to be deleted with it.
    list->setItemDelegate(new CapturedPieceDelegate(white, list));
    return list;
}

} // namespace

TCapture::TCapture(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Χαμένα πιόνια"));
    setFixedSize(266, 161);
    CWhite = MakeList(this, {8, 8, 124, 145}, true);
    CBlack = MakeList(this, {133, 8, 124, 145}, false);
}

void TCapture::AddPiece(bool white, const QString& name) {
    (white ? CWhite : CBlack)->addItem(name);
}

void TCapture::Clear() {
    CWhite->clear();
    CBlack->clear();
}

// The match is exact, with the leading apostrophe of 'Αλογο included. "Πύργος" with white set
// gives :/captured/ROOKW.bmp, and with it unset :/captured/ROOKB.bmp.
QString TCapture::PictureName(const QString& lineText, bool white) {
    static const struct {
        const char* greek;
        const char* base;
    } names[] = {{"Στρατιώτης", "PAWN"},
                 {"Αξιωματικός", "BISHOP"},
                 {"Πύργος", "ROOK"},
                 {"Βασίλισσα", "QUEEN"},
                 {"'Αλογο", "KNIGHT"}};
    // Any other text gets no picture: the line shows the text alone.
    for (const auto& n : names)
        if (lineText == QString::fromUtf8(n.greek))
            return QStringLiteral(":/captured/%1%2.bmp")
                .arg(QLatin1String(n.base), white ? QLatin1String("W") : QLatin1String("B"));
    return {};
}

void TCapture::showEvent(QShowEvent* event) {
    CentreOnScreenOnce(this, FPlaced);
    QWidget::showEvent(event);
}

// The menu item's tick stands for the window being open, so it is cleared here; with no item set
// the window still closes.
void TCapture::closeEvent(QCloseEvent* event) {
    if (FMenuItem) FMenuItem->setChecked(false);
    event->accept();
}
