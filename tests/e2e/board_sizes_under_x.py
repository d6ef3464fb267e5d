#!/usr/bin/python3
"""The board at every size, with the installed program on a real X server
with a window manager, on a screen 1,000 pixels high: for every piece set
the pieces fill their squares and stay inside them (measured from
screenshots) at the start, at the smallest board and at a board grown by
its grip while the window is maximized; restored, that window stands on the
screen; windows the user moved, or moved and closed, come back where they
were after a restart.

Usage: board_sizes_under_x.py BUILD_DIR SHOTS_DIR
Screenshots of a failed run are written to SHOTS_DIR."""

import os
import subprocess
import sys
import time

import xdesk
from xdesk import Board, Failure, SESSION_ERRORS, LIGHT, DARK, MAIN_TITLE, wait_until, report_failure, begin_session, end_session

WIDTH, HEIGHT = 1280, 1000
PIECE_SETS = ("standard", "shapes", "wooden")
CLOCK_TITLE = "Ψηφιακό ρολόι"
CAPTURED_TITLE = "Χαμένα πιόνια"


def check(condition, message):
    if not condition:
        raise Failure(message)


def extent(image, board, col, row):
    """(width, height) of what is drawn in a cell over its square colour."""
    x, y, s, _ = board.cell_box(col, row)
    plain = bytes(LIGHT if (col + row) % 2 == 0 else DARK)
    xs, ys = [], []
    for line in range(s):
        at = ((y + line) * image.width + x) * 3
        row_bytes = image.pixels[at:at + s * 3]
        for i in range(s):
            if row_bytes[i * 3:i * 3 + 3] != plain:
                xs.append(i)
                ys.append(line)
    if not xs:
        return 0, 0
    return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def drawn_pixels(image, board, col, row):
    x, y, s, _ = board.cell_box(col, row)
    plain = bytes(LIGHT if (col + row) % 2 == 0 else DARK)
    block = image.block(x, y, s, s)
    return sum(1 for i in range(0, len(block), 3) if block[i:i + 3] != plain)


class Run:
    def __init__(self, desk, program):
        self.desk = desk
        self.program = program
        self.process = None
        self.window = None

    def shot(self, name):
        return self.desk.grab(keep_as=name)

    def start(self, piece_set=None, log="run.log"):
        if piece_set:
            folder = os.path.join(self.desk.config, "skaki")
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, "skaki.conf")
            kept = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
            # Only the board's part is replaced: the places of the last run stay.
            lines, skipping = [], False
            for line in kept.splitlines():
                if line.startswith("["):
                    skipping = line == "[board]"
                if not skipping:
                    lines.append(line)
            lines += ["[board]", f"pieceSet={piece_set}", "squareSize=38"]
            with open(path, "w", encoding="utf-8") as out:
                out.write("\n".join(lines) + "\n")
        self.process = self.desk.start(self.program, log)
        self.window = self.desk.wait_window(MAIN_TITLE, 30, self.process)
        return self.steady_board("start")

    def quit(self):
        self.desk.keys(self.window, "ctrl+q")
        try:
            code = self.process.wait(15)
        except subprocess.TimeoutExpired:
            raise Failure("Ctrl+Q did not end the program within 15 s")
        check(code == 0, f"the program ended with {code}")

    def steady_board(self, name, seconds=10):
        """The board once two screenshots in a row show it alike."""
        previous = None

        def steady():
            nonlocal previous
            image = self.shot(name)
            try:
                board = Board(image)
            except Failure:
                previous = None
                return None
            cells = board.cells(image)
            same = previous is not None and previous == (board.frame, cells)
            previous = (board.frame, cells)
            return (board, image) if same else None

        return wait_until(f"{name}: the board is not drawn steadily", seconds, steady, 0.3)

    def grip_to(self, board, x, y):
        fx, fy, fw, fh = board.frame
        self.desk.drag((fx + fw - 3, fy + fh - 3), (x, y), lambda: time.sleep(0.4), steps=20)
        time.sleep(0.5)

    def pieces_fill_their_squares(self, name, board, image):
        """Every piece of the start position inside its square and over most
        of it; the empty squares next to them untouched."""
        s = board.size
        for col in range(8):
            for row in (2, 5):
                check(drawn_pixels(image, board, col, row) == 0,
                      f"{name}: something hangs into the empty cell {col},{row} "
                      f"(squares of {s})")
        for row in (0, 7):  # the kings, the tallest pieces
            w, h = extent(image, board, 4, row)
            check(h * 100 >= s * 75 and w * 100 >= s * 60,
                  f"{name}: the king of row {row} is {w} x {h} on squares of {s}")
        for row in (1, 6):
            for col in range(8):
                w, h = extent(image, board, col, row)
                check(h * 100 >= s * 45 and w * 100 >= s * 35,
                      f"{name}: the pawn in {col},{row} is {w} x {h} on squares of {s}")

    def on_screen(self, name, window):
        x, y, w, h = self.desk.frame(window)
        check(x >= 0 and y >= 0 and x + w <= WIDTH and y + h <= HEIGHT,
              f"{name}: the window {(x, y, w, h)} leaves the {WIDTH} x {HEIGHT} screen")

    def sizes(self, piece_set):
        """The start, the smallest and a large board of one piece set."""
        desk = self.desk
        board, image = self.start(piece_set, f"{piece_set}.log")
        check(board.size == 38, f"{piece_set}: squares of {board.size} at the start")
        self.pieces_fill_their_squares(f"{piece_set} at the start", board, image)

        wx, wy, _, _ = desk.frame(self.window)
        self.grip_to(board, wx + 5, max(0, wy - 50))
        board, image = self.steady_board(f"{piece_set} smallest")
        check(board.size == 16, f"{piece_set}: squares of {board.size}, not the smallest of 16")
        self.pieces_fill_their_squares(f"{piece_set} at the smallest", board, image)

        desk.set_maximized(self.window, True)
        wait_until(f"{piece_set}: maximize", 5, lambda: desk.geometry(self.window)[2] >= WIDTH - 10)
        board, _ = self.steady_board(f"{piece_set} maximized")
        self.grip_to(board, WIDTH - 2, HEIGHT - 2)
        board, image = self.steady_board(f"{piece_set} grown while maximized")
        check(board.size >= 90, f"{piece_set}: squares of only {board.size} after the grip")
        self.pieces_fill_their_squares(f"{piece_set} maximized and grown", board, image)

        desk.set_maximized(self.window, False)
        wait_until(f"{piece_set}: restore", 5, lambda: desk.geometry(self.window)[2] < WIDTH - 100)
        time.sleep(1.0)  # the window manager and the program settle
        self.on_screen(f"{piece_set} restored", self.window)
        board, image = self.steady_board(f"{piece_set} restored")
        gx, gy, gw, gh = board.frame
        check(gy + gh <= HEIGHT and gx + gw <= WIDTH,
              f"{piece_set} restored: the board {board.frame} leaves the screen")
        # The status bar with the clocks shows below the board.
        x, y, w, h = desk.geometry(self.window)
        check(y + h <= HEIGHT, f"{piece_set} restored: the status bar is off the screen")
        # Back to the start size for the next set.
        self.grip_to(board, gx + 8 * 38 + 48, gy + 8 * 38 + 48)
        self.quit()

    def places(self):
        """Windows the user moved, one of them closed again, come back
        where they were."""
        desk = self.desk
        self.start()
        self.menu(6, 1)  # Παράθυρα > Ρολόι
        clock = desk.wait_window(CLOCK_TITLE, 10)
        self.menu(6, 2)  # Παράθυρα > Χαμένα πιόνια
        captured = desk.wait_window(CAPTURED_TITLE, 10)
        time.sleep(0.5)
        self.drag_by_title(clock, 40, 120)
        self.drag_by_title(captured, -60, 90)
        before = {CLOCK_TITLE: desk.geometry(clock), CAPTURED_TITLE: desk.geometry(captured),
                  MAIN_TITLE: desk.geometry(self.window)}
        desk.close_window(captured)
        wait_until("the captured pieces' window does not close", 5,
                   lambda: not desk.windows(CAPTURED_TITLE))
        self.quit()

        self.start(log="again.log")
        desk.wait_window(CLOCK_TITLE, 10, self.process)
        self.menu(6, 2)
        desk.wait_window(CAPTURED_TITLE, 10, self.process)
        time.sleep(0.5)
        for title, place in before.items():
            now = desk.geometry(desk.wait_window(title, 5))
            check(now == place, f"\"{title}\" stands at {now} after the restart, {place} before")
        self.quit()

    def drag_by_title(self, window, dx, dy):
        x, y, w, _ = self.desk.frame(window)
        start = (x + w // 3, y + 8)
        before = self.desk.geometry(window)
        self.desk.drag(start, (start[0] + dx, start[1] + dy), lambda: None, steps=10)
        wait_until("a window does not follow its title bar", 5,
                   lambda: self.desk.geometry(window)[:2] != before[:2])
        time.sleep(0.3)

    def menu(self, menu, item):
        self.desk.keys(self.window, "alt")
        time.sleep(0.3)
        self.desk.xdotool("key", "--delay", 100, *["Right"] * menu, *["Down"] * (item + 1),
                          "Return")


def main():
    build_dir, shots_dir, work, prefix = begin_session("skaki sizes ")
    desk = None
    step = "install"
    try:
        xdesk.install(build_dir, prefix)
        desk = xdesk.Desk(work, WIDTH, HEIGHT)
        run = Run(desk, os.path.join(prefix, "bin", "skaki"))
        steps = [(f"{s} pieces at every size", lambda s=s: run.sizes(s)) for s in PIECE_SETS]
        steps.append(("places after a restart", run.places))
        for step, action in steps:
            action()
            print(f"ok: {step}", flush=True)
    except SESSION_ERRORS as e:
        return report_failure(desk, step, e, shots_dir)
    finally:
        end_session(desk, work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
