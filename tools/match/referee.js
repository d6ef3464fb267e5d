// The referee of tools/match/match.py: keeps one game by the rules of
// chess.js and answers each line on standard input with one line.
//   new                 -> ok            (the starting position)
//   move e2e4           -> ok <state>    or   illegal
// where <state> is one of: play checkmate stalemate threefold fifty material
"use strict";
const { Chess } = require("chess.js");
const readline = require("readline");

let game = new Chess();

function state() {
    if (game.isCheckmate()) return "checkmate";
    if (game.isStalemate()) return "stalemate";
    if (game.isThreefoldRepetition()) return "threefold";
    if (game.isInsufficientMaterial()) return "material";
    if (game.isDraw()) return "fifty"; // the one draw left
    return "play";
}

const input = readline.createInterface({ input: process.stdin });
input.on("line", (line) => {
    const [command, move] = line.trim().split(/\s+/);
    if (command === "new") {
        game = new Chess();
        console.log("ok");
    } else if (command === "move" && move && move.length >= 4) {
        try {
            game.move({ from: move.slice(0, 2), to: move.slice(2, 4), promotion: move[4] });
            console.log("ok " + state());
        } catch (error) {
            console.log("illegal");
        }
    } else {
        console.log("illegal");
    }
});
