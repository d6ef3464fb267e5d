#include "app/windows/AboutWindow.h"

#include "app/widgets/FireStrip.h"
#include "app/windows/WindowLook.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace skaki {

namespace {

constexpr int FireHeight = 68;

QFont BoldFont(int pixels) {
    QFont f = windowFont(pixels, true);
    // The texts were laid out for a narrower face than today's sans serif.
    f.setStretch(QFont::SemiCondensed);
    return f;
}

QLabel* YellowLabel(QWidget* parent, const QString& text, int pixels) {
    auto* label = new QLabel(text, parent);
    label->setFont(BoldFont(pixels));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::yellow);
    label->setPalette(pal);
    return label;
}

} // namespace

QStringList AboutWindow::credits() {
    // Where the box once had a publisher's address, the program's own
    // details: who makes it, its version and its licence (the LICENSE file).
    return {
        QStringLiteral("Προγραμματισμός: η ομάδα του Σκάκι"),
        QString(23, QLatin1Char('_')),
        QString(),
        QString(34, QLatin1Char('*')),
        QStringLiteral(" "),
        QStringLiteral("Ανάπτυξη - Έκδοση :"),
        QStringLiteral("The Σκάκι developers"),
        QStringLiteral("Έκδοση ") + QStringLiteral(SKAKI_VERSION),
        QStringLiteral("Άδεια χρήσης: MIT"),
        QString(),
        QStringLiteral("© 2026 The Σκάκι developers"),
    };
}

AboutWindow::AboutWindow(QWidget* parent) : ToolWindow(parent) {
    setWindowTitle(QStringLiteral("Σχετικά με το πρόγραμμα"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    titleLabel = YellowLabel(this, QStringLiteral("Σκάκι 1.0"), 21);
    subtitleLabel = YellowLabel(this, QStringLiteral("Σκάκι — ελεύθερο λογισμικό"), 11);

    creditsText = new QTextEdit(this);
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
    const int lineHeight = scaledPixels(13);
    centred.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(centred);
    // Every line at full length (a pixel spare each side for glyphs that
    // overhang their advance) and all of them above the flames, in a box no
    // smaller than it has always been.
    const QStringList lines = credits();
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, creditsText->fontMetrics().horizontalAdvance(line));
    creditsText->setFixedSize(std::max(223, widest + 2),
                              std::max(190, lineHeight * int(lines.size())));

    fire = new FireStrip(this);
    fire->setFixedHeight(FireHeight);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(12, 12, 11, 0);
    texts->setSpacing(0);
    texts->addWidget(titleLabel, 0, Qt::AlignHCenter);
    texts->addWidget(subtitleLabel, 0, Qt::AlignHCenter);
    texts->addSpacing(8);
    texts->addWidget(creditsText);
    auto* layout = windowColumn(this, {0, 0, 0, 0});
    layout->addLayout(texts);
    layout->addWidget(fire);
    layout->activate();
}

} // namespace skaki
