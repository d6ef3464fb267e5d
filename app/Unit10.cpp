/*
 * Builds the about box once, in the constructor: two yellow headings, a disabled text box holding
 * the credits, and a strip of flames along the bottom edge. The positions are fixed pixels that
 * depend on each other, so a longer credit list or a taller line can run into the flames. Showing
 * the window only adds the centring, which FPlaced tracks.
 */
#include "Unit10.h"

#include "ScreenCentre.h"
#include "TFire.h"

#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

QFont BoldFont(int pixels) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(true);
    // The texts were laid out for a narrower face than today's sans serif.
    f.setStretch(QFont::SemiCondensed);
    return f;
}

// The label belongs to parent, which deletes it. The font is set before adjustSize, because the
// size is measured from the text in that font.
QLabel* YellowLabel(QWidget* parent, const QString& text, int pixels, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setFont(BoldFont(pixels));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::yellow);
    label->setPalette(pal);
    label->adjustSize();
    label->move(x, y);
    return label;
}

} // namespace

// One entry becomes one line of the box. The empty strings and the single blank are spacers and
// count towards its height.
QStringList TForm10::Credits() {
    // This project's own lines: the address lines say plainly that there is
    // no office behind the program.
    return {
        QStringLiteral("Προγραμματισμός: η ομάδα του Σκάκι"),
        QString(23, QLatin1Char('_')),
        QString(),
        QString(34, QLatin1Char('*')),
        QStringLiteral(" "),
        QStringLiteral("Ανάπτυξη - Έκδοση :"),
        QStringLiteral("Η ομάδα ανάπτυξης του Σκάκι"),
        QStringLiteral("Χωρίς ταχυδρομική διεύθυνση"),
        QStringLiteral("Τ.Κ. -, Διαδίκτυο"),
        QString(),
        QStringLiteral("Τηλ.: -"),
        QStringLiteral("Fax: -"),
        QStringLiteral("https://skaki.example.org/"),
        QStringLiteral("skaki@example.org"),
    };
}

TForm10::TForm10(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Σχετικά με το πρόγραμμα"));
    setFixedSize(246, 316);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    Label1 = YellowLabel(this, QStringLiteral("Σκάκι 1.0"), 21, 70, 12);
    Label2 = YellowLabel(this, QStringLiteral("Σκάκι — ελεύθερο λογισμικό"), 11, 36, 36);

    Memo1 = new QTextEdit(this);
    Memo1->setGeometry(12, 58, 223, 191);
    Memo1->setReadOnly(true);
    Memo1->setEnabled(false); // no caret, no selection
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFont(BoldFont(11));
    QPalette memo = Memo1->palette();
    // The box is disabled, so it is drawn with the Disabled colours; setting just the active group
    // would leave its text in the system's grey.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        memo.setColor(group, QPalette::Base, Qt::black);
        memo.setColor(group, QPalette::Text, Qt::white);
    }
    Memo1->setPalette(memo);
    Memo1->setAcceptRichText(false);
    Memo1->document()->setDocumentMargin(0);
    // The block format below applies to existing paragraphs, so the text has to be in place first.
    Memo1->setPlainText(Credits().join(QLatin1Char('\n')));
    QTextCursor all(Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The 13-pixel lines of the face the box was laid out for, so that the
    // last line stays above the flames.
    centred.setLineHeight(13, QTextBlockFormat::FixedHeight);
    // Fourteen lines of 13 pixels take 182, so text starting at 58 ends at 240, above the flames.
    // This holds while no line wraps.
    all.mergeBlockFormat(centred);

    Fire1 = new TFire(this);
    // The strip starts at 316 - 68 = 248 and spans the full width.
    Fire1->setGeometry(0, height() - 68, 246, 68);
}

void TForm10::showEvent(QShowEvent* event) {
    CentreOnScreenOnce(this, FPlaced);
    QWidget::showEvent(event);
}
