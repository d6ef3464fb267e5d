/*
 * Lays out the mail window and carries one message at a time from its fields to the SmtpClient. A
 * press of the send button checks the fields, copies them into the client, starts SendMail and
 * disables the controls; the client's Finished signal enables them again, and Success reports and
 * closes the window. The file field can be filled by the program or by the user, and offeredFile,
 * shared by Button3D2Click and FormShow, tells the two apart.
 */
#include "Unit2.h"

#include "ScreenCentre.h"
#include "Forms.h"
#include "SmtpClient.h"
#include "TButton3D.h"
#include "TLabel3D.h"
#include "TOpenDialog.h"
#include "TSaveDialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

// Sized in pixels because the window's geometry is too: a point size would grow with the screen's
// DPI and no longer fit the 21-pixel fields.
QFont FieldFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

// Starts from the field's own palette, so the selection colours stay as they are. setColor without
// a colour group covers the disabled state too, which keeps the fields white on black while
// SetSending has them disabled.
void MakeBlack(QWidget* field) {
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::white);
    field->setPalette(pal);
    field->setFont(FieldFont());
}

} // namespace

TForm2::TForm2(TOpenDialog* openDialog, TSaveDialog* saveDialog, QWidget* parent)
    : QDialog(parent), openDialog(openDialog), saveDialog(saveDialog) {
    setWindowTitle(QStringLiteral("Αποστολή κινήσεων με Ε-mail..."));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(252, 372);

    // The frames are made first because later children stack above earlier ones: made last, they
    // would lie over the fields and get their clicks.
    auto bevel = [this](const QRect& r) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setGeometry(r);
        return frame;
    };
    Bevel1 = bevel({6, 6, 241, 79});
    Bevel2 = bevel({6, 90, 241, 139});
    Bevel3 = bevel({6, 234, 241, 103});

    auto label = [this](const QString& text, int x, int y) {
        auto* l = new TLabel3D(text, this);
        l->move(x, y);
        l->resize(l->sizeHint());
        return l;
    };
    Label3D1 = label(QStringLiteral("Προς:"), 16, 16);
    Label3D2 = label(QStringLiteral("Από:"), 16, 40);
    Label3D3 = label(QStringLiteral("Θέμα:"), 16, 64);
    Label3D4 = label(QStringLiteral("Μήνυμα:"), 16, 97);
    Label3D5 = label(QStringLiteral("Αρχείο \"σκακιού\":"), 16, 187);
    Label3D6 = label(QStringLiteral("Εξυπηρετητής αλληλογραφίας:"), 16, 243);
    Label3D7 = label(QStringLiteral("'Ονομα χρήστη:"), 16, 283);

    auto line = [this](const char* name, const QRect& r) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setGeometry(r);
        MakeBlack(edit);
        return edit;
    };
    Edit1 = line("Edit1", {64, 14, 169, 21});
    Edit3 = line("Edit3", {64, 38, 169, 21});
    Edit2 = line("Edit2", {64, 62, 169, 21});

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 114, 189, 67);
    Memo1->setTabChangesFocus(true);
    MakeBlack(Memo1);

    AttachmentsField = new QPlainTextEdit(this);
    AttachmentsField->setObjectName(QStringLiteral("AttachmentsField"));
    AttachmentsField->setGeometry(16, 204, 189, 21);
    // No wrapping, no scroll bars and a thin margin make a 21-pixel text box look like a line
    // edit, yet it can still hold several paths, one a line.
    AttachmentsField->setLineWrapMode(QPlainTextEdit::NoWrap);
    AttachmentsField->setTabChangesFocus(true);
    AttachmentsField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AttachmentsField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AttachmentsField->document()->setDocumentMargin(1);
    MakeBlack(AttachmentsField);

    Button3D2 = new TButton3D(QStringLiteral("..."), this);
    Button3D2->setObjectName(QStringLiteral("Button3D2"));
    Button3D2->setGeometry(210, 204, 25, 19);

    Edit4 = line("Edit4", {16, 260, 217, 21});
    Edit5 = line("Edit5", {16, 300, 217, 21});

    Button3D1 = new TButton3D(QStringLiteral("Αποστολή"), this);
    Button3D1->setObjectName(QStringLiteral("Button3D1"));
    Button3D1->setGeometry(88, 340, 75, 25);
    Button3D1->set_Default(true);

    QWidget* order[] = {Edit1, Edit3, Edit2,     Memo1,    AttachmentsField,
                        Edit4, Edit5, Button3D1, Button3D2};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    NMSMTP1 = new SmtpClient(this);
    NMSMTP1->Port = 25;

    connect(Button3D1, &TButton3D::OnClick, this, &TForm2::Button3D1Click);
    connect(Button3D2, &TButton3D::OnClick, this, &TForm2::Button3D2Click);
    connect(NMSMTP1, &SmtpClient::Success, this, &TForm2::NMSMTP1Success);
    connect(NMSMTP1, &SmtpClient::Finished, this, [this] { SetSending(false); });
}

TForm2::~TForm2() = default;

void TForm2::Button3D1Click(QObject*) {
    if (Edit4->text().isEmpty()) {
        ShowMessageText(QStringLiteral("Πρέπει να ορίσετε ένα εξυπηρετητή αλληλογραφίας (mail "
                                       "server ή SMTP) για να μπορέσετε να στείλετε ένα μήνυμα."));
        return;
    }
    if (Edit1->text().isEmpty()) {
        ShowMessageText(QStringLiteral("Πρέπει να ορίσετε την διεύθυνση E-mail του παραλήπτη."));
        return;
    }
    if (AttachmentsField->toPlainText().isEmpty()) {
        ShowMessageText(QStringLiteral("Για να στείλετε ένα συγκεκριμένο αρχείο \"Σκακιού\" "
                                       "(.gam) πρέπει πρώτα να το ορίσετε."));
        return;
    }
    NMSMTP1->Host = Edit4->text();
    NMSMTP1->Port = SmtpPort;
    NMSMTP1->UserID = Edit5->text();
    // A failed attempt must leave nothing behind for the next one.
    NMSMTP1->ClearParameters();
    NMSMTP1->PostMessage.FromAddress = Edit3->text();
    // Appended where the other fields are assigned, so it depends on the clearing above: an
    // address left in the list would stay beside the new one.
    NMSMTP1->PostMessage.ToAddress << Edit1->text();
    NMSMTP1->PostMessage.Body = Memo1->toPlainText().split(u'\n');
    NMSMTP1->PostMessage.Attachments = AttachmentsField->toPlainText().split(u'\n');
    NMSMTP1->PostMessage.Subject = Edit2->text();
    NMSMTP1->SendMail(); // an error here goes to the application's handler
    // Set after SendMail, so an exception from it skips this call and leaves the fields open for
    // correction.
    SetSending(true);
}

// offeredFile gets the same text as the field, so FormShow still counts the path as the program's
// and may replace it later. A cancelled dialog changes neither.
void TForm2::Button3D2Click(QObject*) {
    if (openDialog && openDialog->Execute()) {
        offeredFile = openDialog->FileName();
        AttachmentsField->setPlainText(offeredFile);
    }
}

void TForm2::FormShow(QObject*) {
    // The field follows the game file chosen last in a file dialog until the
    // user writes a path of their own into it.
    const QString current = AttachmentsField->toPlainText();
    if (!current.isEmpty() && current != offeredFile) return;
    TFileDialog* latest = nullptr;
    // The larger ChosenAt wins: with 3 for the open dialog and 5 for the save dialog, the save
    // dialog's file is offered. A dialog at 0 is passed over, and on a tie the open dialog stays,
    // as it is looked at first.
    for (TFileDialog* d :
         {static_cast<TFileDialog*>(openDialog), static_cast<TFileDialog*>(saveDialog)})
        if (d && d->ChosenAt() > 0 && (!latest || d->ChosenAt() > latest->ChosenAt())) latest = d;
    if (latest && latest->FileName() != current) {
        offeredFile = latest->FileName();
        AttachmentsField->setPlainText(offeredFile);
    }
}

void TForm2::NMSMTP1Success(QObject*) {
    ShowMessageText(QStringLiteral("Το μήνυμα στάλθηκε !"));
    close();
}

// Direct children are enough, as a disabled widget disables what it contains. The window itself
// stays enabled, so it can still be moved or closed.
void TForm2::SetSending(bool sending) {
    // The fields stay visible but cannot change while the server is talked to.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(!sending);
    setCursor(sending ? Qt::WaitCursor : Qt::ArrowCursor);
}

void TForm2::showEvent(QShowEvent* event) {
    CentreOnScreenOnce(this, placed);
    FormShow(this);
    QDialog::showEvent(event);
}
