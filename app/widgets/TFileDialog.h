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

    QString title() const { return m_title; }
    void setTitle(const QString& text) { m_title = text; }
    // Qt's form: "Αρχείο Σκακιού (*.gam)"; several entries separated by ";;".
    QString Filter() const { return m_filter; }
    void set_Filter(const QString& text) { m_filter = text; }
    // Added to a chosen name that has no extension.
    QString DefaultExt() const { return m_defaultExt; }
    void set_DefaultExt(const QString& ext) { m_defaultExt = ext; }
    QString FileName() const { return m_fileName; }
    void set_FileName(const QString& path) { m_fileName = path; }
    TOpenOptions Options() const { return m_options; }
    void set_Options(TOpenOptions value) { m_options = value; }

    // How recent the last choice in any file dialog of the program was: a
    // choice made later has a greater number; 0 means never.
    quint64 ChosenAt() const { return m_chosenAt; }

    // Shows the dialog (modal) and keeps the chosen path in FileName; false
    // when the user cancels.
    bool Execute();

protected:
    virtual bool Saving() const = 0;
    virtual QString AcceptText() const = 0;

private:
    void prepare(QFileDialog& dialog) const;
    void Warn(QWidget* parent, const QString& text) const;
    bool ConfirmOverwrite(QWidget* parent, const QString& path) const;

    QWidget* m_owner;
    QString m_title;
    QString m_filter;
    QString m_defaultExt;
    QString m_fileName;
    TOpenOptions m_options = ofHideReadOnly;
    quint64 m_chosenAt = 0;
};
