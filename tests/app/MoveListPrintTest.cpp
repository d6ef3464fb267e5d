// The printed move list read back from PDF: a readable size on paper and as
// many pages as a long game needs.

#include "app/windows/MoveListWindow.h"

#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace skaki;

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PrintedWord {
    QString text;
    double height; // in points
    int page;
};

// Every word of the PDF with the height of its box, as pdftotext lays it out.
std::vector<PrintedWord> PrintedWords(const QString& pdf) {
    const QString html =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word [^>]*yMin="([\d.]+)"[^>]*yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PrintedWord> words;
    int page = 0;
    for (auto m = tag.globalMatch(html); m.hasNext();) {
        const auto hit = m.next();
        if (hit.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.push_back(
            {hit.captured(3), hit.captured(2).toDouble() - hit.captured(1).toDouble(), page});
    }
    return words;
}

} // namespace

TEST(MoveListPrint, ALongGameComesOutAtAReadableSizeOnSeveralPages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("moves.pdf"));
    // The program's text face at 12 pixels came out under a point high on
    // a 1200-dpi printer.
    QString buffer;

    MoveListWindow window;
    window.setTextBuffer(&buffer);
    window.setPrintConfirm([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    for (int n = 1; n <= 150; ++n) {
        window.lineList->addItem(QStringLiteral("%1. E2-E4").arg(n));
        window.lineList->addItem(QStringLiteral("              E7-E5"));
    }
    window.printList();

    const std::vector<PrintedWord> words = PrintedWords(pdf);
    ASSERT_FALSE(words.empty());
    int lines = 0, lastPage = 0;
    double lowest = 1e9, highest = 0;
    for (const PrintedWord& w : words) {
        if (w.text == QStringLiteral("E2-E4") || w.text == QStringLiteral("E7-E5")) ++lines;
        lowest = std::min(lowest, w.height);
        highest = std::max(highest, w.height);
        lastPage = std::max(lastPage, w.page);
    }
    EXPECT_EQ(lines, 300) << "every line printed";
    // 10 points of type: a word's box is the face's ascent plus descent.
    EXPECT_GT(lowest, 8.0);
    EXPECT_LT(highest, 16.0);
    // About sixty lines of 10 points on an A4 page.
    EXPECT_GE(lastPage, 4);
    EXPECT_LE(lastPage, 8);
}
