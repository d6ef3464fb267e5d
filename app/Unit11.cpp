/*
 * Edits who plays each colour, whose move it is and the search depth, and writes them to the board
 * together when the button is pressed. Closing the window in another way leaves the board as it
 * was. On showing, only the side to move is read back from the board; the other controls keep what
 * they last held. Without a board, the dialog still opens and closes but sets nothing.
 */
#include "Unit11.h"

#include "ScreenCentre.h"
#include "BoardModel.h"
#include "TButton3D.h"
#include "TLabel3D.h"

#include <QCheckBox>
#include <QFrame>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>

TForm11::TForm11(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("Ρυθμίσεις παικτών και χρόνου"));
    setModal(false);
    setFixedSize(223, 199);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // The texts were laid out for a narrower face than today's sans serif.
    font.setStretch(QFont::SemiCondensed);
    setFont(font);

    auto bevel = [this](const QRect& r) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setGeometry(r);
        return frame;
    };
    Bevel1 = bevel({6, 12, 211, 73});
    Bevel2 = bevel({6, 96, 211, 67});

    // Only the box of each check box shows; its text is a label beside it.
    auto player = [this](int y, bool checked, const char* text, TLabel3D*& label) {
        auto* box = new QCheckBox(this);
        // Thirteen pixels leave room for the box alone, which is why the text needs a label of its
        // own.
        box->setGeometry(12, y, 13, 17);
        box->setChecked(checked);
        label = new TLabel3D(QString::fromUtf8(text), this);
        label->adjustSize();
        // Centres the label on the 17-pixel row: a label 13 high in the row at 18 lands at 18 + 2
        // = 20.
        label->move(32, y + (17 - label->height()) / 2);
        label->setBuddy(box);
        return box;
    };
    // These three states match what the main window gives the board at start; change them
    // together.
    CheckBox1 = player(18, false, "Ο υπολογιστής παίζει με τα άσπρα", Label1);
    CheckBox2 = player(42, true, "Ο υπολογιστής παίζει με τα μαύρα", Label2);
    CheckBox3 = player(66, true, "Τα άσπρα παίζουν", Label3);

    auto label = [this](const char* text, int x, int y) {
        auto* l = new TLabel3D(QString::fromUtf8(text), this);
        l->adjustSize();
        l->move(x, y);
        return l;
    };
    Label4 = label("Ρυθμίσεις χρόνου", 12, 102);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setGeometry(12, 120, 197, 19);
    TrackBar1->setRange(0, 5);
    // Qt's default page step is 10, which would jump across the whole range of 0 to 5.
    TrackBar1->setPageStep(1);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    // Equals the board's starting depth, as the slider is never read back from the board.
    TrackBar1->setValue(4);
    Label5 = label("Ελαχ.", 12, 144);
    Label6 = label("Μέγ.", 186, 144);

    Button3D1 = new TButton3D(QStringLiteral("Εντάξει"), this);
    Button3D1->setGeometry(80, 168, 75, 25);
    Button3D1->set_Default(true);
    connect(Button3D1, &TButton3D::OnClick, this, &TForm11::Button3D1Click);
}

void TForm11::FormShow(QObject*) {
    // The turn changes with each move, so an old tick would hand the move to the wrong side when
    // the button is pressed.
    if (FBoard) CheckBox3->setChecked(FBoard->WhiteToMove());
}

void TForm11::Button3D1Click(QObject*) {
    if (FBoard) {
        FBoard->set_ComputerPlaysWhite(CheckBox1->isChecked());
        FBoard->set_ComputerPlaysBlack(CheckBox2->isChecked());
        FBoard->set_WhiteToMove(CheckBox3->isChecked());
        // The board keeps the depth within 1..10, so position 0 searches 1 deep.
        FBoard->set_SearchDepth(TrackBar1->value());
    }
    close();
}

void TForm11::showEvent(QShowEvent* event) {
    CentreOnScreenOnce(this, FPlaced);
    QDialog::showEvent(event);
    // A window restored by the desktop is not read again, so a tick the user has changed but not
    // yet confirmed survives.
    if (!event->spontaneous()) FormShow(this);
}
