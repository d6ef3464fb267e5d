/*
 * Shows the games of a PGN text as a table and reports which one the user wants opened. setGames
 * stores the text and its index, gives the table model a share of the same index, and selects the
 * row of the current game. The Open button and a double click both end in chooseSelected, which
 * emits the row number; gameText then cuts that game out of the stored text. Row numbers serve
 * directly as positions in the index, so text and index must come from the same file.
 */
#include "app/windows/GameListDialog.h"

#include "game/GameTexts.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableView>
#include <QVBoxLayout>

namespace skaki {

// Reads the tags straight from the index as rows are drawn, so that a list
// of ten thousand games costs no more than the rows on screen.
class GameListDialog::GameTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The swap must stand between the two reset calls: they make the view drop its old rows and
    // its selection, which is why setGames selects a row only after this.
    void setIndex(std::shared_ptr<const PgnIndex> index) {
        beginResetModel();
        m_index = std::move(index);
        endResetModel();
    }

    // A valid parent means the view is asking for children of a cell, and a flat table has none.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !m_index ? 0 : int(m_index->size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 6; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!m_index || index.row() >= int(m_index->size())) return {};
        const PgnIndex::Game& game = m_index->Games()[std::size_t(index.row())];
        // A game whose tags are broken says so in its row, where its event
        // would stand, and over the whole row as a tip.
        const bool broken = game.Fault.What != PgnError::None;
        // This test must come before the display-role return below, or the tip would never be
        // reached.
        if (role == Qt::ToolTipRole && broken)
            return QString::fromStdString(PgnErrorMessage(game.Fault));
        if (role != Qt::DisplayRole) return {};
        if (broken && index.column() == 3)
            return QString::fromStdString(PgnErrorMessage(game.Fault));
        switch (index.column()) {
        case 0:
            // Only the number shown is 1-based: row 0 reads 1, while gameChosen still carries 0.
            return index.row() + 1;
        case 1:
            return tagText(game.White);
        case 2:
            return tagText(game.Black);
        case 3:
            return tagText(game.Event);
        case 4:
            return tagText(game.Date);
        default:
            return tagText(game.Result);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const titles[] = {"Α/Α",        "Άσπρα",      "Μαύρα",
                                             "Διοργάνωση", "Ημερομηνία", "Αποτέλεσμα"};
        // The bound 6 matches the titles, columnCount and the switch in data; a new column needs
        // all four changed.
        return section >= 0 && section < 6 ? QString::fromUtf8(titles[section]) : QVariant();
    }

private:
    std::shared_ptr<const PgnIndex> m_index;
};

GameListDialog::GameListDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Παιχνίδια του αρχείου"));
    setModal(false);
    m_model = new GameTableModel(this);
    gameTable = new QTableView(this);
    gameTable->setModel(m_model);
    gameTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    gameTable->setSelectionMode(QAbstractItemView::SingleSelection);
    gameTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gameTable->verticalHeader()->hide();
    gameTable->horizontalHeader()->setStretchLastSection(true);
    // Row heights and widths are not measured over every row of a long list.
    gameTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    auto* buttons = new QDialogButtonBox(this);
    openButton = buttons->addButton(QStringLiteral("'Ανοιγμα"), QDialogButtonBox::AcceptRole);
    closeButton = buttons->addButton(QStringLiteral("Κλείσιμο"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gameTable);
    layout->addWidget(buttons);
    resize(640, 360);

    // Neither way of opening hides the dialog, since chooseSelected only emits a signal; Close
    // goes through reject.
    connect(openButton, &QPushButton::clicked, this, &GameListDialog::chooseSelected);
    connect(closeButton, &QPushButton::clicked, this, &GameListDialog::reject);
    connect(gameTable, &QTableView::doubleClicked, this, &GameListDialog::chooseSelected);
}

GameListDialog::~GameListDialog() = default;

void GameListDialog::setGames(const QString& title, std::shared_ptr<const std::string> text,
                              std::shared_ptr<const PgnIndex> index, int shown) {
    setWindowTitle(title);
    m_text = std::move(text);
    // Copied here and moved on the next line, so the dialog and the model each hold a share;
    // moving first would leave m_index empty.
    m_index = index;
    m_model->setIndex(std::move(index));
    gameTable->selectRow(shown);
    gameTable->scrollTo(m_model->index(shown, 0));
}

int GameListDialog::gameCount() const {
    return m_index ? int(m_index->size()) : 0;
}

std::string_view GameListDialog::gameText(int k) const {
    // gameCount is 0 without an index, so the range test also guards the use of m_index below. The
    // result is a view that owns nothing, so it must not outlive the text.
    if (!m_text || k < 0 || k >= gameCount()) return {};
    return PgnIndex::TextOf(*m_text, m_index->Games()[std::size_t(k)]);
}

QString GameListDialog::tagText(const std::string& bytes) {
    // Stateless, so that a sequence cut off at the end counts as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result becomes a QString, so hasError has an answer only after
    // this line.
    QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // One bad byte sends the whole tag to Latin-1, which has a character for every byte. For
    // example, byte FC alone is invalid UTF-8 and becomes ü, while C3 BC decodes as ü without the
    // fallback.
    if (utf8.hasError()) text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return text;
}

void GameListDialog::chooseSelected() {
    const QModelIndexList rows = gameTable->selectionModel()->selectedRows();
    // Open with no row selected does nothing.
    if (rows.isEmpty()) return;
    emit gameChosen(rows.first().row());
}

} // namespace skaki
