/*
 * Passes the board's events on to the game, naming the reason where the event ends it. A request
 * to think goes one of three ways: it is dropped when the game is over on time, handed to the
 * outside engine whose turn it is, or left to the base once the game has been told. An outside
 * engine's move returns through DeliverOutsideMove.
 */
#include "game/GameBoard.h"

#include "game/Game.h"
#include "game/UciProtocol.h"

namespace skaki {

GameBoard::GameBoard(Game& game, PostToGuiThread post)
    : ComputerBoard(std::move(post)), m_game(game) {}

void GameBoard::ThinkingRequested() {
    if (m_game.overOnTime()) {
        // No search follows, so the flag is cleared here, or the board would go on counting as
        // thinking.
        m_thinking = false;
        return;
    }
    if (m_game.outsideEngineToMove()) {
        m_game.startOutsideEngine();
        return;
    }
    m_game.thinkingStarts();
    ComputerBoard::ThinkingRequested();
}

void GameBoard::LegalMove(BoardModel* sender, Square oldSq, Square newSq) {
    ComputerBoard::LegalMove(sender, oldSq, newSq);
    m_game.moveMade(oldSq, newSq);
}

void GameBoard::Castle(BoardModel* sender, Square oldSq, Square newSq) {
    ComputerBoard::Castle(sender, oldSq, newSq);
    m_game.castled(newSq);
}

void GameBoard::Check(BoardModel* sender, Square oldSq, Square newSq) {
    ComputerBoard::Check(sender, oldSq, newSq);
    m_game.checked();
}

void GameBoard::Mate(BoardModel* sender, Square oldSq, Square newSq) {
    ComputerBoard::Mate(sender, oldSq, newSq);
    m_game.ended(GameEnd::Reason::Mate);
}

void GameBoard::StaleMate(BoardModel* sender, Square oldSq, Square newSq) {
    ComputerBoard::StaleMate(sender, oldSq, newSq);
    m_game.ended(GameEnd::Reason::StaleMate);
}

void GameBoard::OnlyTwoKingsLeft(BoardModel* sender) {
    ComputerBoard::OnlyTwoKingsLeft(sender);
    m_game.ended(GameEnd::Reason::BareKings);
}

void GameBoard::ThreefoldPosition(BoardModel* sender) {
    ComputerBoard::ThreefoldPosition(sender);
    m_game.ended(GameEnd::Reason::Threefold);
}

bool GameBoard::DeliverOutsideMove(const PgnMove& move) {
    // Cleared even if the move is then refused: a false return leaves the position unplayed and
    // the board no longer thinking.
    m_thinking = false;
    return NamesItsPromotion(*this, move) && MovePromotingTo(move.From, move.To, move.Promotion);
}

void GameBoard::StopSearch() {
    m_game.stopOutsideEngines();
    ComputerBoard::StopSearch();
}

} // namespace skaki
