#include "AboutWindow.h"

#include "FireStrip.h"
#include "WindowPlacement.h"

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

QStringList AboutWindow::credits() {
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

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Σχετικά με το πρόγραμμα"));
    setFixedSize(246, 316);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    titleLabel = YellowLabel(this, QStringLiteral("Σκάκι 1.0"), 21, 70, 12);
    subtitleLabel = YellowLabel(this, QStringLiteral("Σκάκι — ελεύθερο λογισμικό"), 11, 36, 36);

    creditsText = new QTextEdit(this);
    creditsText->setGeometry(12, 58, 223, 191);
    creditsText->setReadOnly(true);
    creditsText->setEnabled(false); // no caret, no selection
    creditsText->setFrameShape(QFrame::NoFrame);
    creditsText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    creditsText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    creditsText->setFont(BoldFont(11));
    QPalette memo = creditsText->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        memo.setColor(group, QPalette::Base, Qt::black);
        memo.setColor(group, QPalette::Text, Qt::white);
    }
    creditsText->setPalette(memo);
    creditsText->setAcceptRichText(false);
    creditsText->document()->setDocumentMargin(0);
    creditsText->setPlainText(credits().join(QLatin1Char('\n')));
    QTextCursor all(creditsText->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The 13-pixel lines of the face the box was laid out for, so that the
    // last line stays above the flames.
    centred.setLineHeight(13, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(centred);

    fire = new FireStrip(this);
    fire->setGeometry(0, height() - 68, 246, 68);
}

void AboutWindow::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    QWidget::showEvent(event);
}
