#pragma once

#include <QObject>
#include <QString>

class QFileDialog;
class QWidget;

namespace skaki {

// The dialog that chooses a game file to open or to save: Qt's own file
// dialog with Greek texts, starting in the folder of the file chosen last.
// Opening accepts only an existing regular file; saving asks before
// replacing one.
class GameFileDialog : public QObject {
    Q_OBJECT
public:
    enum Mode { Open, Save };

    explicit GameFileDialog(Mode mode, QWidget* owner = nullptr);

    void setTitle(const QString& text) { m_title = text; }
    // Qt's form: "Αρχείο Σκακιού (*.gam)"; several entries separated by ";;".
    void setFilter(const QString& text) { m_filter = text; }
    // Added to a name chosen for saving that has no extension, when the
    // chosen filter names no single extension of its own.
    void setDefaultSuffix(const QString& suffix) { m_defaultSuffix = suffix; }
    QString fileName() const { return m_fileName; }
    // The filter chosen with the last file name; a name typed without an
    // extension for saving takes this filter's.
    QString selectedFilter() const { return m_selectedFilter; }

    // How recent the last choice in any game-file dialog of the program was:
    // a choice made later has a greater number; 0 means never.
    quint64 chosenAt() const { return m_chosenAt; }

    // What the user is told when path names something that is not a file (a
    // folder, a FIFO, a device, a socket), saying what it is; empty for a
    // regular file or a path that names nothing.
    static QString notAFileText(const QString& path);

    // Shows the dialog (modal) and keeps the chosen path in fileName(); false
    // when the user cancels.
    bool exec();

private:
    void prepare(QFileDialog& dialog) const;
    void warn(QWidget* parent, const QString& text) const;
    bool confirmOverwrite(QWidget* parent, const QString& path) const;

    Mode m_mode;
    QWidget* m_owner;
    QString m_title;
    QString m_filter;
    QString m_defaultSuffix;
    QString m_fileName;
    QString m_selectedFilter;
    quint64 m_chosenAt = 0;
};

} // namespace skaki
