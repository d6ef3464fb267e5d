#pragma once
// The list of the games of a PGN file (White, Black, Event, Date, Result),
// from which the user chooses the game to open. It holds the file's text
// and its index, so that a game is read only when it is chosen.

#include "rules/PgnIndex.h"

#include <QDialog>

#include <memory>
#include <string>

class QDialogButtonBox;
class QPushButton;
class QTableView;

namespace skaki {

class GameListDialog : public QDialog {
    Q_OBJECT
public:
    explicit GameListDialog(QWidget* parent = nullptr);
    ~GameListDialog() override;

    // The games of a text, under the given window title; `shown` (0-based)
    // is the one on the board.
    void setGames(const QString& title, std::shared_ptr<const std::string> text,
                  std::shared_ptr<const PgnIndex> index, int shown);
    int gameCount() const;
    // The text of game k (0-based), as the index cut it out.
    std::string_view gameText(int k) const;
    // A tag's bytes as text: UTF-8 where they are valid UTF-8, else Latin-1.
    static QString tagText(const std::string& bytes);

    QTableView* gameTable;
    QPushButton* openButton;
    QPushButton* closeButton;

signals:
    // The user chose game k (0-based) to open.
    void gameChosen(int k);

private:
    void chooseSelected();

    class GameTableModel;
    GameTableModel* m_model;
    std::shared_ptr<const std::string> m_text;
    std::shared_ptr<const PgnIndex> m_index;
};

} // namespace skaki
