#!/usr/bin/python3
"""A small match runner: skaki-engine against another UCI engine.

Both engines get the same fixed time a move; a referee (chess.js under node)
checks every move and ends the game by the rules. Each opening is played
twice, once with each colour. Prints one line a game and the result from
skaki-engine's side: wins, draws, losses, the draws by reason, the draws
reached while skaki-engine stood at least 1.5 pawns ahead, and the rating
difference the score stands for.

  tools/match/match.py --engine build/engine/cli/skaki-engine \\
      --opponent "/usr/games/gnuchess --uci" --games 40 --movetime 100
  tools/match/match.py --opponent /usr/games/fairymax --xboard

--tc BASE+INC (milliseconds, e.g. 2000+0) plays on clocks instead: both
engines are told wtime/btime/winc/binc, the runner times each answer from
its "go" to its "bestmove" and a side whose clock falls below zero loses on
time (UCI opponents only).

--engine-option and --opponent-option (NAME=VALUE, repeatable) set UCI
options, e.g. --engine-option Level=3 --opponent-option UCI_LimitStrength=true
--opponent-option UCI_Elo=1350. The opponents and node come from
`tools/install-deps.sh match`; chess.js is installed with npm into
build/match-node on first use.
"""

import argparse
import math
import os
import queue
import shlex
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Short, common openings; each is played with both colours.
OPENINGS = [
    "e2e4 e7e5", "e2e4 c7c5", "e2e4 e7e6", "e2e4 c7c6", "d2d4 d7d5",
    "d2d4 g8f6", "c2c4 e7e5", "g1f3 d7d5", "e2e4 d7d5", "d2d4 f7f5",
    "e2e4 e7e5 g1f3 b8c6", "e2e4 c7c5 g1f3 d7d6", "d2d4 d7d5 c2c4 e7e6",
    "d2d4 g8f6 c2c4 g7g6", "e2e4 e7e5 f2f4", "c2c4 c7c5", "b2b3 e7e5",
    "e2e4 g7g6", "d2d4 d7d5 c2c4 c7c6", "e2e4 e7e5 g1f3 g8f6",
]


class Uci:
    """One UCI engine process."""

    def __init__(self, command, options):
        self.name = os.path.basename(command[0])
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._pump, daemon=True).start()
        self.send("uci")
        self.wait_for("uciok", 10)
        for name, value in options:
            self.send(f"setoption name {name} value {value}")
        self.ready()

    def _pump(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def wait_for(self, prefix, timeout):
        """The lines up to one starting with prefix; None on a timeout or an end."""
        got, deadline = [], time.monotonic() + timeout
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return None
            if line is None:
                return None
            got.append(line)
            if line.startswith(prefix):
                return got

    def ready(self):
        self.send("isready")
        if self.wait_for("readyok", 10) is None:
            raise RuntimeError(f"{self.name} did not answer isready")

    def new_game(self):
        self.send("ucinewgame")
        self.ready()

    def move(self, moves, movetime, clocks=None):
        """(bestmove, last score in centipawns for the side to move, or None).
        clocks: (wtime, btime, inc) in milliseconds instead of a fixed time."""
        self.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
        if clocks:
            wtime, btime, inc = clocks
            self.send(f"go wtime {max(0, int(wtime))} btime {max(0, int(btime))} "
                      f"winc {inc} binc {inc}")
            lines = self.wait_for("bestmove", max(wtime, btime) / 1000 + 5)
        else:
            self.send(f"go movetime {movetime}")
            lines = self.wait_for("bestmove", movetime / 1000 + 5)
        if lines is None:
            return None, None
        score = None
        for line in lines:
            words = line.split()
            if "score" in words:
                at = words.index("score")
                kind, value = words[at + 1], int(words[at + 2])
                score = value if kind == "cp" else (100000 if value > 0 else -100000)
        best = lines[-1].split()
        return (best[1] if len(best) > 1 else None), score

    def close(self):
        try:
            self.send("quit")
            self.proc.wait(timeout=5)
        except Exception:
            self.proc.kill()


class Xboard(Uci):
    """An engine that speaks the xboard protocol (fairymax): kept in force
    mode, given the moves since its last turn, then told to go."""

    def __init__(self, command, options):
        self.name = os.path.basename(command[0])
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._pump, daemon=True).start()
        self.send("xboard")
        self.send("protover 2")
        self.known = 0
        self.ready()

    def ready(self):
        self.send("ping 1")
        if self.wait_for("pong", 10) is None:
            raise RuntimeError(f"{self.name} did not answer ping")

    def new_game(self):
        self.send("new")
        self.send("force")
        self.known = 0
        self.ready()

    def move(self, moves, movetime):
        if self.known == 0:
            self.send(f"st {movetime / 1000:g}")
        for move in moves[self.known:]:
            self.send(move)
        self.send("go")
        lines = self.wait_for("move ", movetime / 1000 + 5)
        self.send("force")
        if lines is None:
            return None, None
        self.known = len(moves) + 1
        return lines[-1].split()[1], None


class Referee:
    def __init__(self, node_path):
        env = dict(os.environ, NODE_PATH=node_path)
        self.proc = subprocess.Popen(["node", os.path.join(HERE, "referee.js")], env=env,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     bufsize=1)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        return self.proc.stdout.readline().split()

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=5)


def ensure_chess_js():
    target = os.path.join(ROOT, "build", "match-node")
    modules = os.path.join(target, "node_modules")
    if not os.path.isdir(os.path.join(modules, "chess.js")):
        os.makedirs(target, exist_ok=True)
        subprocess.run(["npm", "install", "--prefix", target, "--no-audit", "--no-fund",
                        "chess.js@1"], check=True, stdout=subprocess.DEVNULL)
    return modules


def play(ours, theirs, referee, opening, ours_white, movetime, max_plies, tc=None):
    """(result for ours: 1, 0.5 or 0; reason; plies; our last score).
    tc: (base, increment) in milliseconds to play on clocks."""
    clock = [tc[0], tc[0]] if tc else None
    for engine in (ours, theirs):
        engine.new_game()
    referee.ask("new")
    moves = []
    for move in opening.split():
        assert referee.ask("move " + move)[0] == "ok", opening
        moves.append(move)
    last_score = None
    while True:
        white_to_move = len(moves) % 2 == 0
        ours_to_move = white_to_move == ours_white
        mover = ours if ours_to_move else theirs
        if clock:
            side = 0 if white_to_move else 1
            started = time.monotonic()
            move, score = mover.move(moves, movetime, (clock[0], clock[1], tc[1]))
            clock[side] -= (time.monotonic() - started) * 1000
            if clock[side] < 0:
                return ((0 if ours_to_move else 1), f"{mover.name} lost on time "
                        f"({clock[side]:.0f} ms)", len(moves), last_score)
            clock[side] += tc[1]
        else:
            move, score = mover.move(moves, movetime)
        if ours_to_move and score is not None:
            last_score = score
        if move is None:
            return (0 if ours_to_move else 1), f"{mover.name} gave no move in time", len(moves), last_score
        answer = referee.ask("move " + move)
        if answer[0] != "ok":
            return (0 if ours_to_move else 1), f"{mover.name} played illegal {move}", len(moves), last_score
        moves.append(move)
        state = answer[1]
        if state == "checkmate":
            return (1 if ours_to_move else 0), "checkmate", len(moves), last_score
        if state != "play":
            return 0.5, state, len(moves), last_score
        if len(moves) >= max_plies:
            return 0.5, "length", len(moves), last_score


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--engine", default=os.path.join(ROOT, "build/engine/cli/skaki-engine"))
    parser.add_argument("--opponent", default="/usr/games/gnuchess --uci")
    parser.add_argument("--xboard", action="store_true",
                        help="the opponent speaks xboard, not UCI (fairymax)")
    parser.add_argument("--engine-option", action="append", default=[])
    parser.add_argument("--opponent-option", action="append", default=[])
    parser.add_argument("--games", type=int, default=40)
    parser.add_argument("--movetime", type=int, default=100, help="milliseconds a move")
    parser.add_argument("--tc", default=None, help="BASE+INC in milliseconds: play on clocks")
    parser.add_argument("--max-plies", type=int, default=300)
    parser.add_argument("--concurrency", type=int, default=2)
    args = parser.parse_args()

    def options(pairs):
        return [tuple(pair.split("=", 1)) for pair in pairs]

    tc = tuple(int(x) for x in args.tc.split("+")) if args.tc else None
    if tc and len(tc) == 1:
        tc = (tc[0], 0)
    node_path = ensure_chess_js()
    games = [(OPENINGS[(i // 2) % len(OPENINGS)], i % 2 == 0) for i in range(args.games)]
    work = queue.Queue()
    for index, game in enumerate(games):
        work.put((index, game))
    results = {}
    lock = threading.Lock()

    def worker():
        ours = Uci(shlex.split(args.engine), options(args.engine_option))
        protocol = Xboard if args.xboard else Uci
        theirs = protocol(shlex.split(args.opponent), options(args.opponent_option))
        referee = Referee(node_path)
        try:
            while True:
                try:
                    index, (opening, ours_white) = work.get_nowait()
                except queue.Empty:
                    return
                outcome = play(ours, theirs, referee, opening, ours_white, args.movetime,
                               args.max_plies, tc)
                with lock:
                    results[index] = outcome
                    result, reason, plies, score = outcome
                    colour = "white" if ours_white else "black"
                    text = {1: "win", 0.5: "draw", 0: "loss"}[result]
                    print(f"game {index + 1:2}: skaki {colour:5} [{opening}] {text} by {reason}, "
                          f"{plies} plies, last score {score}", flush=True)
        finally:
            for engine in (ours, theirs):
                engine.close()
            referee.close()

    threads = [threading.Thread(target=worker) for _ in range(max(1, args.concurrency))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()

    outcomes = [results[i] for i in sorted(results)]
    wins = sum(1 for o in outcomes if o[0] == 1)
    draws = [o for o in outcomes if o[0] == 0.5]
    losses = sum(1 for o in outcomes if o[0] == 0)
    reasons = {}
    for o in draws:
        reasons[o[1]] = reasons.get(o[1], 0) + 1
    ahead = sum(1 for o in draws if o[3] is not None and o[3] >= 150)
    points = wins + 0.5 * len(draws)
    n = len(outcomes)
    print(f"\nW/D/L {wins}/{len(draws)}/{losses} of {n} ({points:g} points)")
    print("draws: " + (", ".join(f"{k} {v}" for k, v in sorted(reasons.items())) or "none"))
    print(f"draws while skaki stood at least 1.5 pawns ahead: {ahead}")
    fraction = points / n if n else 0
    if 0 < fraction < 1:
        elo = -400 * math.log10(1 / fraction - 1)
        # The spread of the score over the games, as a rating: two standard errors.
        spread = math.sqrt(sum((o[0] - fraction) ** 2 for o in outcomes) / n / n)
        low = max(1e-6, fraction - 2 * spread)
        high = min(1 - 1e-6, fraction + 2 * spread)
        print(f"rating difference {elo:+.0f} "
              f"({-400 * math.log10(1 / low - 1):+.0f} to {-400 * math.log10(1 / high - 1):+.0f})")
    else:
        print("rating difference: beyond measure (all won or all lost)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
