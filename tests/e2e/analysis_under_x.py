#!/usr/bin/python3
"""The analysis window on a real X server: opened from the Windows menu for
a finished game, its graph has a column per half-move and a click on each
shows that position on the board; the best line it copies follows the
position shown; the analysis keeps a core busy while the window is open
and leaves it idle once the window is closed.

Usage: analysis_under_x.py BUILD_DIR SHOTS_DIR
Screenshots of a failed run are written to SHOTS_DIR."""

import os
import subprocess
import sys
import time

import xdesk
from xdesk import Board, Failure, SESSION_ERRORS, MAIN_TITLE, wait_until, report_failure, begin_session, end_session

ANALYSIS_TITLE = "Ανάλυση"
GRAPH_BACKGROUND = (24, 28, 48)  # the graph's own dark blue, found in no text
# A finished game, so the computer does not play on, and its half-moves.
SCHOLARS_MATE = ('[Event "?"]\n[Result "1-0"]\n\n'
                 "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n")
MOVES = ["E2E4", "E7E5", "F1C4", "B8C6", "D1H5", "G8F6", "H5F7"]
START = {f"{f}{r}" for f in "ABCDEFGH" for r in "1278"}


def occupied_after(k):
    """The squares that hold a piece after half-move k (from 0)."""
    squares = set(START)
    for move in MOVES[:k + 1]:
        squares.discard(move[:2])
        squares.add(move[2:])
    return squares


def occupancy(board, image):
    return {f"{'ABCDEFGH'[col]}{8 - row}" for row in range(8) for col in range(8)
            if board.occupied(image, col, row)}


def cpu_seconds(pid):
    """User and system time the process has used so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cpu_share(pid, seconds=2.0):
    before = cpu_seconds(pid)
    time.sleep(seconds)
    return (cpu_seconds(pid) - before) / seconds


def clipboard(desk):
    done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=desk.env,
                          capture_output=True, text=True, timeout=10)
    return done.stdout


def main():
    build_dir, shots_dir, work, prefix = begin_session("skaki e2e analysis ")
    game = os.path.join(work, "scholar.pgn")
    with open(game, "w", encoding="utf-8") as f:
        f.write(SCHOLARS_MATE)
    desk = None
    step = "install"
    try:
        xdesk.install(build_dir, prefix)
        desk = xdesk.Desk(work)
        program = os.path.join(prefix, "bin", "skaki")

        step = "start with a game"
        child = desk.start(program, "program.log", [game])
        main_window = desk.wait_window(MAIN_TITLE, 30, child)
        board = wait_until("the board is not drawn", 20,
                           lambda: desk.grab().bbox(xdesk.OLIVE) and Board(desk.grab()), 0.2)
        wait_until("the board does not show the end of the game", 20,
                   lambda: occupancy(board, desk.grab()) == occupied_after(6), 0.2)
        print(f"ok: {step}", flush=True)

        step = "open the analysis"
        desk.keys(main_window, "alt")
        time.sleep(0.3)
        # Παράθυρα > Ανάλυση: the seventh menu, its fourth item.
        desk.xdotool("key", "--delay", 100, *["Right"] * 6, *["Down"] * 4, "Return")
        analysis = desk.wait_window(ANALYSIS_TITLE, 10, child)
        time.sleep(1)
        x, y, w, h = desk.geometry(analysis)
        graph = wait_until("no graph in the analysis window", 10,
                           lambda: desk.grab(keep_as="analysis").bbox(GRAPH_BACKGROUND,
                                                                      x, y, x + w, y + h))
        gx, gy, gw, gh = graph
        print(f"ok: {step}", flush=True)

        step = "a column per half-move"
        for k in range(len(MOVES)):
            # The graph's own margin is 4 pixels; each half-move a column.
            gx, gy, gw, gh = desk.grab().bbox(GRAPH_BACKGROUND, x, y, x + w, y + h)
            cx = gx + 4 + int((k + 0.5) * (gw - 8) / len(MOVES))
            desk.click(cx, gy + gh // 2)
            # Away again, or the graph's hint bubble may catch the next click.
            desk.xdotool("mousemove", 1, 1)
            wait_until(f"a click on column {k} does not show the position after it", 10,
                       lambda: occupancy(board, desk.grab(keep_as=f"column {k}")) == occupied_after(k), 0.2)
            if k == len(MOVES) - 1:
                break  # mate: there is no line
            # The line copied starts from the position shown.
            number = k // 2 + 1
            prefix_text = f"{number}... " if k % 2 == 0 else f"{number + 1}. "
            desk.keys(analysis, "ctrl+c")
            wait_until(f"the line after half-move {k} does not start with {prefix_text!r}", 10,
                       lambda: clipboard(desk).startswith(prefix_text)
                       or desk.keys(analysis, "ctrl+c"), 0.3)
        desk.grab(keep_as="graph clicked")
        print(f"ok: {step}", flush=True)

        step = "busy while open, idle when closed"
        desk.click(gx + 4 + int(2.5 * (gw - 8) / len(MOVES)), gy + gh // 2)
        desk.xdotool("mousemove", 1, 1)
        wait_until("a click on column 2 does not show the position after it", 10,
                   lambda: occupancy(board, desk.grab()) == occupied_after(2), 0.2)
        time.sleep(0.5)
        busy = cpu_share(child.pid)
        if busy < 0.2:
            raise Failure(f"the analysis of a middle game took only {busy:.2f} of a core")
        desk.close_window(analysis)
        wait_until("the analysis window stays open", 10,
                   lambda: not desk.windows(ANALYSIS_TITLE))
        time.sleep(0.5)
        idle = cpu_share(child.pid)
        if idle > 0.1:
            raise Failure(f"closed, the analysis still takes {idle:.2f} of a core")
        print(f"ok: {step} ({busy:.2f} of a core open, {idle:.3f} closed)", flush=True)
    except SESSION_ERRORS as e:
        return report_failure(desk, step, e, shots_dir, work, ("program.log",))
    finally:
        end_session(desk, work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
