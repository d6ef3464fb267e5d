/*
 * A table of small positions, each with one legal move and the texts expected for it. The rows
 * cover origin squares in ambiguous moves, captures, en passant, castling, promotion, check and
 * mate. A test hands pieces, side, castling rights and en passant square to Arrange, then compares
 * what it reads or writes with the text columns.
 */
#pragma once
// Moves of small positions with their text in each notation the program
// writes: the board's coordinates, SAN and SAN with the Greek piece letters.

#include "rules/ChessTypes.h"
#include "rules/PgnMove.h"

// One position and one move in it. The label in what also becomes part of a test name, so labels
// have to stay distinct once their blanks are replaced.
struct SanCase {
    const char* what;
    // Piece letter and square, upper case for White and lower case for Black, with P or p for a
    // pawn.
    const char* pieces;
    bool white;
    // The rights are given outright, not derived from the pieces, so a castling row needs its flag
    // as well as king and rook at home.
    skaki::CanStillCastle castling;
    skaki::Square ep;
    // From, to and the promotion piece, which is lower case for either colour and 0 when nothing
    // is promoted.
    skaki::PgnMove move;
    const char* san;
    const char* coordinates;
    // Only piece letters differ from san; files, castling and the signs for check and mate stay as
    // they are.
    const char* greekSan;
};

// Some answers depend on more than the moving piece. The knight on c3 is pinned by the bishop on
// b4, so Ne2 needs no file, and Black's long castling gives check because the rook lands on d8,
// facing the king on d1.
inline const SanCase SanCases[] = {
    // clang-format off
    {"knight by file", "Ke1 ke8 Nb1 Nf3", true, 0, skaki::None, {skaki::B1, skaki::D2, 0}, "Nbd2", "B1-D2", "Ιbd2"},
    {"rook by rank", "Kh2 kh8 Ra1 Ra5", true, 0, skaki::None, {skaki::A1, skaki::A3, 0}, "R1a3", "A1-A3", "Π1a3"},
    {"queen by file and rank", "Ka2 kc8 Qe4 Qh4 Qe1", true, 0, skaki::None, {skaki::E4, skaki::H1, 0}, "Qe4h1", "E4-H1", "Βe4h1"},
    {"pinned twin needs none", "Ke1 ka8 Nc3 Ng1 bb4", true, 0, skaki::None, {skaki::G1, skaki::E2, 0}, "Ne2", "G1-E2", "Ιe2"},
    {"capture by a piece", "Ke1 ke8 Nf3 pe5", true, 0, skaki::None, {skaki::F3, skaki::E5, 0}, "Nxe5", "F3-E5", "Ιxe5"},
    {"pawn capture", "Ke1 ke8 Pe4 pd5", true, 0, skaki::None, {skaki::E4, skaki::D5, 0}, "exd5", "E4-D5", "exd5"},
    {"en passant", "Ke1 ke8 Pe5 pd5", true, 0, skaki::D6, {skaki::E5, skaki::D6, 0}, "exd6", "E5-D6", "exd6"},
    {"white castles short", "Ke1 Rh1 ke8", true, skaki::WhiteKingSide, skaki::None, {skaki::E1, skaki::G1, 0}, "O-O", "E1-G1", "O-O"},
    {"white castles long", "Ke1 Ra1 ke8", true, skaki::WhiteQueenSide, skaki::None, {skaki::E1, skaki::C1, 0}, "O-O-O", "E1-C1", "O-O-O"},
    {"black castles short", "Ke1 ke8 rh8", false, skaki::BlackKingSide, skaki::None, {skaki::E8, skaki::G8, 0}, "O-O", "E8-G8", "O-O"},
    {"black castles long", "Kd1 ke8 ra8", false, skaki::BlackQueenSide, skaki::None, {skaki::E8, skaki::C8, 0}, "O-O-O+", "E8-C8", "O-O-O+"},
    {"promotion to queen", "Kh1 kh3 Pa7", true, 0, skaki::None, {skaki::A7, skaki::A8, 'q'}, "a8=Q", "A7-A8", "a8=Β"},
    {"promotion to rook", "Kh1 kh3 Pa7", true, 0, skaki::None, {skaki::A7, skaki::A8, 'r'}, "a8=R", "A7-A8", "a8=Π"},
    {"promotion to bishop", "Kh1 kh3 Pa7", true, 0, skaki::None, {skaki::A7, skaki::A8, 'b'}, "a8=B", "A7-A8", "a8=Α"},
    {"promotion to knight", "Kh1 kh3 Pa7", true, 0, skaki::None, {skaki::A7, skaki::A8, 'n'}, "a8=N", "A7-A8", "a8=Ι"},
    {"capturing promotion", "Kh1 kh3 Pa7 rb8", true, 0, skaki::None, {skaki::A7, skaki::B8, 'n'}, "axb8=N", "A7-B8", "axb8=Ι"},
    {"black promotes with check", "Kh1 ka6 pb2", false, 0, skaki::None, {skaki::B2, skaki::B1, 'q'}, "b1=Q+", "B2-B1", "b1=Β+"},
    {"black captures and promotes", "Kh3 ka6 pb2 Ra1", false, 0, skaki::None, {skaki::B2, skaki::A1, 'r'}, "bxa1=R", "B2-A1", "bxa1=Π"},
    {"check", "Ke1 ke8 Qd1", true, 0, skaki::None, {skaki::D1, skaki::H5, 0}, "Qh5+", "D1-H5", "Βh5+"},
    {"mate", "Kg1 kg8 pf7 pg7 ph7 Ra1", true, 0, skaki::None, {skaki::A1, skaki::A8, 0}, "Ra8#", "A1-A8", "Πa8#"},
    {"stalemate is no sign", "Kc6 ka8 Qb1", true, 0, skaki::None, {skaki::B1, skaki::B6, 0}, "Qb6", "B1-B6", "Βb6"},
    {"king uncovers a check", "Re1 Ke4 ke8", true, 0, skaki::None, {skaki::E4, skaki::D4, 0}, "Kd4+", "E4-D4", "Ρd4+"},
    {"bishop takes with check", "Ke1 ke8 Bf1 pb5", true, 0, skaki::None, {skaki::F1, skaki::B5, 0}, "Bxb5+", "F1-B5", "Αxb5+"},
    // clang-format on
};
