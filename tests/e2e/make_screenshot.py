#!/usr/bin/python3
"""Takes the README's picture: the built program under Xvfb with its move
list and clock windows beside the board, after a couple of moves.

Usage: make_screenshot.py PROGRAM OUTPUT.png"""

import os
import shutil
import sys
import tempfile
import time

import xdesk
from game_under_x import Session
from xdesk import Board, Failure, MAIN_TITLE

MARGIN = 16
GAP = 12


def main():
    program, output = os.path.abspath(sys.argv[1]), sys.argv[2]
    work = tempfile.mkdtemp(prefix="skaki-screenshot-")
    # Bare windows, without a window manager's frames, as the picture shows.
    desk = xdesk.Desk(work, window_manager=False)
    try:
        session = Session(desk, program, os.path.dirname(program))
        session.start()
        main_window = session.window
        desk.xdotool("windowmove", main_window, MARGIN, MARGIN)
        session.menu(6, 0)  # Παράθυρα > Κατάλογος κινήσεων
        moves = desk.wait_window("Κατάλογος κινήσεων", 10)
        session.menu(6, 1)  # Παράθυρα > Ρολόι
        clock = desk.wait_window("Ψηφιακό ρολόι", 10)
        _, _, mw, mh = desk.geometry(main_window)
        right = MARGIN + mw + GAP
        desk.xdotool("windowmove", moves, right, MARGIN)
        _, _, lw, lh = desk.geometry(moves)
        desk.xdotool("windowmove", clock, right, MARGIN + lh + GAP)
        _, _, cw, ch = desk.geometry(clock)
        time.sleep(0.5)
        session.board = Board(desk.grab())

        heard = set()
        for frm, to in (("E2", "E4"), ("D2", "D4")):
            after = session.drag_move(frm, to)
            session.wait_answer(after, heard)
        time.sleep(1.5)  # one more tick of the clocks
        width = right + max(lw, cw) + MARGIN
        height = MARGIN + max(mh, lh + GAP + ch) + MARGIN
        xdesk.write_png(desk.grab().crop(0, 0, width, height), output)
        desk.keys(main_window, "ctrl+q")
        desk.save_when_asked(os.path.join(tempfile.mkdtemp(prefix="skaki-shot-"), "game.gam"))
        session.first.wait(15)
        print(f"wrote {output}")
        return 0
    except Failure as e:
        print(f"FAILED: {e}")
        desk.save_kept(os.path.join(os.path.dirname(os.path.abspath(output)), "screenshot-failed"))
        return 1
    finally:
        desk.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
