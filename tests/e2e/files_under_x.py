#!/usr/bin/python3
"""Game files named on the command line, on a real X server: "skaki FILE"
shows the game's last position, and a second start with another file hands
it to the running copy, which shows that game instead, with no box.

Usage: files_under_x.py BUILD_DIR SHOTS_DIR
Screenshots of a failed run are written to SHOTS_DIR."""

import os
import subprocess
import sys
import time

import xdesk
from xdesk import Board, Failure, SESSION_ERRORS, MAIN_TITLE, wait_until, report_failure, begin_session, end_session

ALREADY_RUNNING = "Το πρόγραμμα τρέχει ήδη"

# Two short finished games (so the computer does not play on) and the
# squares that hold a piece at their end.
SCHOLARS_MATE = ('[Event "?"]\n[Result "1-0"]\n\n'
                 "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n")
SCHOLARS_MATE_PIECES = ("A1 B1 C1 E1 G1 H1 A2 B2 C2 D2 F2 G2 H2 E4 C4 F7 "
                        "A8 C8 D8 E8 F8 H8 A7 B7 C7 D7 G7 H7 E5 C6 F6")
FOOLS_MATE = '[Event "?"]\n[Result "0-1"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n'
FOOLS_MATE_PIECES = ("A1 B1 C1 D1 E1 F1 G1 H1 A2 B2 C2 D2 E2 H2 F3 G4 "
                     "A8 B8 C8 E8 F8 G8 H8 A7 B7 C7 D7 F7 G7 H7 E5 H4")


def occupancy(board, image):
    return {f"{'ABCDEFGH'[col]}{8 - row}" for row in range(8) for col in range(8)
            if board.occupied(image, col, row)}


def main():
    build_dir, shots_dir, work, prefix = begin_session("skaki e2e files ")
    games = os.path.join(work, "παρτίδες")
    os.makedirs(games)
    for name, text in (("scholar.pgn", SCHOLARS_MATE), ("fool.pgn", FOOLS_MATE)):
        with open(os.path.join(games, name), "w", encoding="utf-8") as f:
            f.write(text)
    desk = None
    step = "install"
    try:
        xdesk.install(build_dir, prefix)
        desk = xdesk.Desk(work)
        program = os.path.join(prefix, "bin", "skaki")

        step = "skaki FILE"
        first = desk.start(program, "first.log", [os.path.join(games, "scholar.pgn")])
        desk.wait_window(MAIN_TITLE, 30, first)
        board = wait_until("the board is not drawn", 20,
                           lambda: desk.grab().bbox(xdesk.OLIVE) and Board(desk.grab()), 0.2)
        expected = set(SCHOLARS_MATE_PIECES.split())
        wait_until("the board does not show the end of the file's game", 20,
                   lambda: occupancy(board, desk.grab(keep_as="first file")) == expected, 0.2)
        print(f"ok: {step}", flush=True)

        step = "second start with a file"
        # Relative to its own folder: the running copy has another one.
        second = subprocess.Popen([program, "fool.pgn"], cwd=games, env=desk.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        desk.children.append(second)
        try:
            code = second.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure("the second start did not end")
        if code != 0:
            raise Failure(f"the second start ended with {code}, not 0")
        if desk.windows(ALREADY_RUNNING):
            raise Failure("the second start showed its box although it handed the file over")
        expected = set(FOOLS_MATE_PIECES.split())
        wait_until("the running copy does not show the handed-over game", 20,
                   lambda: occupancy(board, desk.grab(keep_as="second file")) == expected, 0.2)
        if first.poll() is not None:
            raise Failure("the first copy ended")
        print(f"ok: {step}", flush=True)
    except SESSION_ERRORS as e:
        return report_failure(desk, step, e, shots_dir, work, ("first.log",))
    finally:
        end_session(desk, work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
