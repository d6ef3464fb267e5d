// The dialogs keep their drawn size at the default font and grow with a
// larger one, so that no text is cut and nothing overlaps.
#include "app/widgets/Button3D.h"
#include "app/widgets/Label3D.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/MailWindow.h"
#include "app/windows/MessageWindow.h"
#include "app/windows/PlayersDialog.h"
#include "app/windows/SoundWindow.h"

#include <QApplication>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace skaki;

namespace {

struct Dialog {
    const char* name;
    std::function<QDialog*()> make;
    QSize drawnSize; // at the default font
};

const Dialog kDialogs[] = {
    {"message", [] { return new MessageWindow; }, {249, 127}},
    {"mail", [] { return new MailWindow(nullptr, {}); }, {252, 513}},
    // Grown by the time control under the depth and by the engines (the
    // sides, the hints and the analysis).
    {"players", [] { return new PlayersDialog; }, {304, 406}},
    // Grown by the look presets and the check mark's switch.
    {"board look", [] { return new BoardLookDialog; }, {230, 294}},
    {"sound",
     [] {
         auto* sound = new SoundWindow;
         sound->setMessageSink({});      // no CD drive is not this test's business
         sound->setNoAudioOutput(false); // nor is the line saying there is no audio output
         return sound;
     },
     {247, 150}},
};

QFont Enlarged(QFont font, double factor) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

// The controls of a dialog: its widgets and those of its frames, but not the
// frames themselves nor the parts of a compound widget.
QList<QWidget*> Controls(QWidget* dialog) {
    QList<QWidget*> controls;
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || !w->isVisibleTo(dialog)) continue; // a hidden line cuts nothing
        if (w->metaObject() == &QFrame::staticMetaObject)
            controls += w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        else
            controls += w;
    }
    return controls;
}

QRect RectIn(QWidget* dialog, QWidget* w) {
    return {w->mapTo(dialog, QPoint(0, 0)), w->size()};
}

QString Describe(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return QString::fromLatin1(w->metaObject()->className());
}

// Every text shows whole, every control lies inside the dialog and no two
// controls overlap.
void ExpectNothingCut(QDialog* dialog) {
    const QLayout* layout = dialog->layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_GE(dialog->width(), layout->totalMinimumSize().width());
    EXPECT_GE(dialog->height(), layout->totalMinimumSize().height());
    const QList<QWidget*> controls = Controls(dialog);
    for (QWidget* w : controls) {
        SCOPED_TRACE(Describe(w).toStdString());
        if (auto* label = qobject_cast<Label3D*>(w)) {
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), label->sizeHint().height());
        }
        if (auto* button = qobject_cast<Button3D*>(w)) {
            EXPECT_GE(button->width(), button->minimumSizeHint().width());
            EXPECT_GE(button->height(), button->minimumSizeHint().height());
        }
        EXPECT_TRUE(dialog->rect().contains(RectIn(dialog, w)));
        for (QWidget* other : controls) {
            if (other == w) continue;
            EXPECT_FALSE(RectIn(dialog, w).intersects(RectIn(dialog, other)))
                << "overlaps " << Describe(other).toStdString();
        }
    }
}

} // namespace

TEST(DialogLayouts, KeepTheirDrawnSizeAtTheDefaultFont) {
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QDialog> dialog(d.make());
        EXPECT_EQ(dialog->size(), d.drawnSize);
        dialog->show();
        // The line saying this machine has no CD drive is not this test's
        // business either.
        if (auto* sound = qobject_cast<SoundWindow*>(dialog.get())) sound->setCdProblem({});
        EXPECT_EQ(dialog->size(), d.drawnSize);
        ExpectNothingCut(dialog.get());
    }
}

TEST(DialogLayouts, GrowWithALargerFont) {
    const QFont normal = QApplication::font();
    QApplication::setFont(Enlarged(normal, 1.5));
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QDialog> dialog(d.make());
        dialog->show();
        QCoreApplication::processEvents();
        EXPECT_GE(dialog->width(), d.drawnSize.width());
        EXPECT_GT(dialog->height(), d.drawnSize.height());
        ExpectNothingCut(dialog.get());
    }
    QApplication::setFont(normal);
}
