#!/usr/bin/python3
"""How far skaki-engine's answers overrun the time they were given.

Sends positions of middlegames and endgames with `go movetime MS` and with
low clocks (`wtime`/`btime` between 50 and 2000 ms, some with movestogo 1),
timing each from the `go` written to the `bestmove` read, as a GUI does.
Prints the median and the largest overrun of the fixed times, and for the
low clocks the median and smallest time left on the clock after the answer
(a negative one is a game lost on time).

  tools/match/overrun.py --engine build/rel/engine/cli/skaki-engine --load 4

--load N runs N busy loops (one process each) for the whole measurement, to
stand for a loaded machine; use at most 4 on a shared machine. --cpus K puts
the engine and the loops on the last K processors only, so that the loops
keep the engine's threads waiting as on a machine whose every core is busy.
"""

import argparse
import multiprocessing
import os
import statistics
import subprocess
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

POSITIONS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - - 0 6",
    "2kr3r/ppp2ppp/2n1bn2/2b1p3/4P3/2NP1N2/PPP1BPPP/R1B2RK1 w - - 0 10",
    "r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2QK2R w KQ - 0 10",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/pp3k2/2p5/8/8/2P5/PP3K2/8 w - - 0 1",
    "r1b1k2r/ppppqppp/2n5/4N3/2B1n3/8/PPPP1PPP/RNBQ1RK1 w kq - 0 1",
]

# (time left, movestogo or 0) for the side to move.
LOW_CLOCKS = [(50, 0), (100, 0), (200, 0), (500, 0), (1000, 1), (1000, 0), (2000, 0),
              (300, 1), (150, 0), (2000, 1)]


def busy(cpus):
    if cpus:
        os.sched_setaffinity(0, cpus)
    while True:
        pass


class Engine:
    def __init__(self, path, options, cpus):
        self.proc = subprocess.Popen([path], preexec_fn=(lambda: os.sched_setaffinity(0, cpus))
                                     if cpus else None, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)
        self.send("uci")
        self.until("uciok")
        for name, value in options:
            self.send(f"setoption name {name} value {value}")
        self.send("isready")
        self.until("readyok")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def until(self, prefix):
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("the engine ended")
            if line.startswith(prefix):
                return line

    def answer_ms(self, fen, go):
        self.send("position fen " + fen)
        self.send("isready")
        self.until("readyok")
        start = time.monotonic()
        self.send(go)
        self.until("bestmove")
        return (time.monotonic() - start) * 1000

    def close(self):
        self.send("quit")
        self.proc.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--engine", default=os.path.join(ROOT, "build/rel/engine/cli/skaki-engine"))
    parser.add_argument("--option", action="append", default=[], help="NAME=VALUE")
    parser.add_argument("--load", type=int, default=0, help="busy loops beside the engine")
    parser.add_argument("--cpus", type=int, default=0, help="processors to share (0: all)")
    parser.add_argument("--count", type=int, default=200, help="answers of each kind")
    parser.add_argument("--movetime", type=int, default=100)
    args = parser.parse_args()

    cpus = sorted(os.sched_getaffinity(0))[-args.cpus:] if args.cpus else []
    loops = [multiprocessing.Process(target=busy, args=(cpus,), daemon=True)
             for _ in range(args.load)]
    for loop in loops:
        loop.start()
    try:
        engine = Engine(args.engine, [tuple(o.split("=", 1)) for o in args.option], cpus)
        overruns = []
        for i in range(args.count):
            fen = POSITIONS[i % len(POSITIONS)]
            overruns.append(engine.answer_ms(fen, f"go movetime {args.movetime}") - args.movetime)
        left = []
        for i in range(args.count):
            fen = POSITIONS[i % len(POSITIONS)]
            clock, togo = LOW_CLOCKS[(i // len(POSITIONS)) % len(LOW_CLOCKS)]
            go = f"go wtime {clock} btime {clock}" + (f" movestogo {togo}" if togo else "")
            left.append(clock - engine.answer_ms(fen, go))
        engine.close()
    finally:
        for loop in loops:
            loop.terminate()
    print(f"load: {args.load} busy loops on {args.cpus or 'all'} processors")
    print(f"go movetime {args.movetime}, {len(overruns)} answers: overrun median "
          f"{statistics.median(overruns):.1f} ms, max {max(overruns):.1f} ms")
    print(f"low clocks (50 to 2000 ms), {len(left)} answers: left on the clock median "
          f"{statistics.median(left):.1f} ms, min {min(left):.1f} ms, "
          f"flag fallen {sum(1 for x in left if x < 0)}")


if __name__ == "__main__":
    main()
