#pragma once

#include <QObject>
#include <QString>

class QFileDialog;
class QWidget;

enum TOpenOption : unsigned {
    ofFileMustExist = 1,   // only an existing file may be chosen
    ofOverwritePrompt = 2, // ask before an existing file is chosen for writing
    ofHideReadOnly = 4,    // no read-only choice (the dialog never offers one)
};
using TOpenOptions = unsigned;

// What the game-file dialogs share: a file dialog in Greek that remembers the
// file the user chose last and starts from it the next time.
class TFileDialog : public QObject {
    Q_OBJECT
public:
    explicit TFileDialog(QWidget* owner = nullptr);

    QString Title() const { return title; }
    void set_Title(const QString& text) { title = text; }
    // Qt's form: "Αρχείο Σκακιού (*.gam)"; several entries separated by ";;".
    QString Filter() const { return filter; }
    void set_Filter(const QString& text) { filter = text; }
    // Added to a chosen name that has no extension.
    QString DefaultExt() const { return defaultExt; }
    void set_DefaultExt(const QString& ext) { defaultExt = ext; }
    QString FileName() const { return fileName; }
    void set_FileName(const QString& path) { fileName = path; }
    TOpenOptions Options() const { return options; }
    void set_Options(TOpenOptions value) { options = value; }

    // How recent the last choice in any file dialog of the program was: a
    // choice made later has a greater number; 0 means never.
    quint64 ChosenAt() const { return chosenAt; }

    // Shows the dialog (modal) and keeps the chosen path in FileName; false
    // when the user cancels.
    bool Execute();

protected:
    virtual bool Saving() const = 0;
    virtual QString AcceptText() const = 0;

private:
    void Prepare(QFileDialog& dialog) const;
    void Warn(QWidget* parent, const QString& text) const;
    bool ConfirmOverwrite(QWidget* parent, const QString& path) const;

    QWidget* owner;
    QString title;
    QString filter;
    QString defaultExt;
    QString fileName;
    TOpenOptions options = ofHideReadOnly;
    quint64 chosenAt = 0;
};
