#include "tests/board/BoardTestSupport.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

using namespace skaki;

namespace {

// A board with its real engine thread, played against through the mouse.
class EngineBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(400, 400);
        board = new TChessBoard(host.get());
        board->OnIllegalMove = [this](BoardModel*, Square sq) { illegal.push_back(sq); };
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    void TearDown() override { host.reset(); }

    QPoint Centre(Square q) const {
        return {24 + ((q - 1) % 8) * 40 + 20, 24 + ((q - 1) / 8) * 40 + 20};
    }
    void Drag(Square from, Square to) {
        QTest::mousePress(board, Qt::LeftButton, {}, Centre(from));
        QTest::mouseMove(board, Centre(from) + QPoint(0, -6));
        QTest::mouseMove(board, Centre(to));
        QTest::mouseRelease(board, Qt::LeftButton, {}, Centre(to));
    }

    std::unique_ptr<QWidget> host;
    TChessBoard* board = nullptr;
    std::vector<Square> illegal;
};

TEST_F(EngineBoardTest, ComputerAnswersAndRefusesDropsMeanwhile) {
    board->set_ComputerPlaysBlack(true);
    Drag(E2, E4);
    ASSERT_EQ(board->PosBuf()[E4], 'P');
    // Black is the computer's: it thinks, and no drop is taken meanwhile.
    ASSERT_TRUE(board->Thinking());
    Drag(D2, D4);
    EXPECT_EQ(illegal, std::vector<Square>{D2});
    EXPECT_EQ(board->PosBuf()[D2], 'P');

    // The answer arrives through the GUI thread's queue, drawn like any move.
    QTRY_VERIFY_WITH_TIMEOUT(!board->Thinking() && board->WhiteToMove(), 30000);
    const QImage canvas = board->Canvas().toImage();
    Drag(D2, D4);
    EXPECT_EQ(board->PosBuf()[D4], 'P');
    EXPECT_NE(board->Canvas().toImage(), canvas);
    QTRY_VERIFY_WITH_TIMEOUT(!board->Thinking() && board->WhiteToMove(), 30000);
}

TEST_F(EngineBoardTest, ComputerToMoveStartsOnTheNextMessage) {
    board->set_ComputerPlaysWhite(true);
    QTRY_VERIFY_WITH_TIMEOUT(!board->WhiteToMove(), 30000);
    board->set_ComputerPlaysWhite(false);
    EXPECT_NE(std::string(board->PosBuf() + 1, 64), std::string(InitialPosition));
}

TEST_F(EngineBoardTest, RefusedEngineMoveIsShownInABox) {
    QString text, title, reason;
    QStringList buttons;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            title = box->windowTitle();
            reason = box->informativeText();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            box->reject();
        }
    });
    closer.start();
    board->EngineMoveRefused();
    closer.stop();
    EXPECT_EQ(text, QStringLiteral("Engine tried to perform Illegal Move"));
    EXPECT_EQ(title, QStringLiteral("Error"));
    EXPECT_TRUE(reason.contains(QStringLiteral("δεν παίζει πια"))) << reason.toStdString();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Άκυρο"), QStringLiteral("Εντάξει")}));
}

TEST_F(EngineBoardTest, ComputerPromotesToThePieceItsSearchChose) {
    // E7-E8 as a knight forks the king on D6 and the queen on G7; a queen
    // there would win nothing. The host's own PromotionPiece (a rook, as a
    // user's last choice might be) is not what the computer gets.
    std::string position(64, ' ');
    position[E7 - 1] = 'P';
    position[H1 - 1] = 'K';
    position[D6 - 1] = 'k';
    position[G7 - 1] = 'q';
    board->set_PosStr(position);
    board->PromotionPiece = 'r';
    char offered = 0;
    board->OnPromotion = [&](BoardModel*, Square, Square, char& piece) { offered = piece; };
    board->set_ComputerPlaysWhite(true);
    QTRY_VERIFY_WITH_TIMEOUT(!board->WhiteToMove(), 30000);
    board->set_ComputerPlaysWhite(false);
    EXPECT_EQ(board->PosBuf()[E8], 'N');
    EXPECT_EQ(offered, 'n');
    EXPECT_EQ(board->PromotionPiece, 'r');
}

} // namespace
