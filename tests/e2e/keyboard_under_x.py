#!/usr/bin/python3
"""A whole short game against the computer played with the keyboard alone,
on a real X server, and read the way a screen reader reads it: over a
private session bus with its own accessibility bus, the board is a table of
64 cells named in Greek, the focused cell follows the keyboard cursor, and
the cells change their names as the moves are made. The game castles with
the cursor, moves the king by a typed move in Greek letters, promotes a pawn
through the chooser's keys and mates; the computer's replies are forced.

Usage: keyboard_under_x.py BUILD_DIR SHOTS_DIR
Exits with 77 (skipped) only when no session bus or accessibility bus can be
started; screenshots and logs of a failed run are written to SHOTS_DIR."""

import os
import shutil
import signal
import subprocess
import sys
import time

import xdesk
from xdesk import Failure, SESSION_ERRORS, MAIN_TITLE, wait_until, report_failure, begin_session, end_session

SKIPPED = 77
BOARD_NAME = "Σκακιέρα"
END_TITLE = "Τέλος παιχνιδιού"
PROMOTION_TITLE = "Προαγωγή"
MESSAGE_TITLE = "Σκάκι - Μήνυμα"

# White castles, moves its king and promotes with mate; Black has one legal
# move each time (a6-a5, a5-a4), so the game does not hang on the engine.
GAME = ('[Event "?"]\n[SetUp "1"]\n[FEN "7k/1P2N2P/p4PP1/8/8/8/8/4K2R w K - 0 1"]\n'
        '[Result "*"]\n\n*\n')


def check(condition, message):
    if not condition:
        raise Failure(message)


class Skip(Exception):
    """The machine cannot run the test at all."""


def start_session_bus(workdir):
    """A session bus of the run's own; its address, and the daemon."""
    if not shutil.which("dbus-daemon"):
        raise Skip("no dbus-daemon")
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE,
                           stderr=open(os.path.join(workdir, "dbus.log"), "w"),
                           preexec_fn=xdesk._die_with_parent)
    address = bus.stdout.readline().decode().strip()
    if not address:
        bus.wait(5)
        raise Skip("the session bus did not start")
    # The accessibility bus is started on the first request for its address.
    asked = subprocess.run(["dbus-send", "--session", "--print-reply", "--reply-timeout=10000",
                            "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address),
                           capture_output=True, text=True, timeout=20)
    if asked.returncode != 0 or "unix:" not in asked.stdout:
        os.killpg(bus.pid, signal.SIGTERM)
        bus.wait(5)
        raise Skip(f"the accessibility bus did not start: {asked.stderr.strip()}")
    return address, bus


class Reader:
    """The program's accessible tree as a screen reader sees it."""

    def __init__(self):
        import pyatspi  # after the bus address is set
        self.atspi = pyatspi
        self.board = None

    def find_board(self, seconds):
        atspi = self.atspi

        def found():
            desktop = atspi.Registry.getDesktop(0)
            for app in desktop:
                if app is None:
                    continue
                table = atspi.findDescendant(
                    app, lambda a: a is not None and a.getRole() == atspi.ROLE_TABLE and
                    a.name == BOARD_NAME)
                if table is not None:
                    return table
            return None

        self.board = wait_until("no board in the accessibility tree", seconds, found, 0.5)
        return self.board

    def cells(self):
        # What the reader keeps of names and states is read anew each time.
        self.board.clear_cache()
        return [self.board.getChildAtIndex(i) for i in range(self.board.childCount)]

    def names(self):
        return [cell.name for cell in self.cells()]

    def name_of(self, square):
        return self.cells()[index(square)].name

    def focused(self):
        """The names of the cells that say they have the focus."""
        return [cell.name for cell in self.cells()
                if cell.getState().contains(self.atspi.STATE_FOCUSED)]

    def wait_name(self, square, name, seconds=20):
        wait_until(f"{square} is not named \"{name}\" (it is \"{self.name_of(square)}\")",
                   seconds, lambda: self.name_of(square) == name, 0.1)


def index(square):
    """The cell of a square named like "e2", White playing upwards."""
    return (8 - int(square[1])) * 8 + "abcdefgh".index(square[0].lower())


class Session:
    def __init__(self, desk, reader, program, game):
        self.desk, self.reader, self.program, self.game = desk, reader, program, game

    def start(self):
        self.process = self.desk.start(self.program, "program.log", [self.game])
        self.window = self.desk.wait_window(MAIN_TITLE, 30, self.process)
        board = self.reader.find_board(30)
        # The game file is opened once the window shows.
        self.reader.wait_name("h8", "h8, μαύρος βασιλιάς", 10)
        check(board.childCount == 64, f"the board has {board.childCount} cells, not 64")
        names = self.reader.names()
        for square, name in (("h8", "h8, μαύρος βασιλιάς"), ("e1", "e1, λευκός βασιλιάς"),
                             ("b7", "b7, λευκός στρατιώτης"), ("e7", "e7, λευκός ίππος"),
                             ("a6", "a6, μαύρος στρατιώτης"), ("d5", "d5, κενό")):
            check(names[index(square)] == name,
                  f"cell {square} is named \"{names[index(square)]}\", not \"{name}\"")
        check(board.getRole() == self.reader.atspi.ROLE_TABLE, "the board is no table")
        # The clocks say whose they are and the time.
        atspi = self.reader.atspi
        app = board.getApplication()
        for side in ("λευκών", "μαύρων"):
            wait_until(f"no clock of the {side} in the tree", 5, lambda: atspi.findDescendant(
                app, lambda a: a is not None and a.name.startswith(f"Ρολόι {side} 00:")), 0.2)
        self.desk.focus(self.window)

    def key(self, *keys):
        self.desk.xdotool("key", "--delay", 80, *keys)

    def cursor(self):
        def one():
            focused = self.reader.focused()
            return focused[0] if len(focused) == 1 else None

        return wait_until(f"not one focused cell: {self.reader.focused()}", 5, one, 0.1)

    def cursor_to(self, square):
        """Arrow keys, one at a time, each seen to move the focused cell."""
        for _ in range(20):
            at = self.cursor()[:2]
            if at == square:
                return
            dx = "abcdefgh".index(square[0]) - "abcdefgh".index(at[0])
            dy = int(square[1]) - int(at[1])
            self.key("Right" if dx > 0 else "Left" if dx < 0 else "Up" if dy > 0 else "Down")
            wait_until(f"the focused cell stays on {at}", 5, lambda: self.cursor()[:2] != at, 0.1)
        raise Failure(f"the cursor does not reach {square}")

    def cursor_follows(self):
        # The first arrow shows the cursor where it stands, on the king's pawn.
        self.key("Right")
        check(self.cursor() == "e2, κενό", f"the cursor shows on {self.cursor()}, not e2")
        self.key("Up")
        wait_until("the focused cell does not follow Up", 5,
                   lambda: self.cursor() == "e3, κενό", 0.1)
        self.key("Left", "Left")
        wait_until("the focused cell does not follow Left", 5,
                   lambda: self.cursor() == "c3, κενό", 0.1)

    def castle_with_the_cursor(self):
        self.cursor_to("e1")
        self.key("Return")
        selected = self.reader.atspi.STATE_SELECTED
        wait_until("the king picked up is not the selected cell", 5, lambda: self.reader.cells()[
            index("e1")].getState().contains(selected), 0.1)
        self.cursor_to("g1")
        self.key("space")
        self.reader.wait_name("g1", "g1, λευκός βασιλιάς", 5)
        self.reader.wait_name("f1", "f1, λευκός πύργος", 5)
        self.reader.wait_name("a5", "a5, μαύρος στρατιώτης")  # the computer's forced reply

    def typed_king_move(self):
        # A letter on the board opens the move entry; Greek letters are typed
        # as a Greek keyboard gives them.
        self.desk.xdotool("type", "--delay", 80, "Ρh1")
        self.key("Return")
        self.reader.wait_name("h1", "h1, λευκός βασιλιάς", 5)
        self.reader.wait_name("a4", "a4, μαύρος στρατιώτης")

    def promote_and_mate(self):
        self.cursor_to("b7")
        self.key("Return")
        self.cursor_to("b8")
        self.key("Return")
        self.desk.wait_window(PROMOTION_TITLE, 10)
        self.key("Right", "Return")  # from the queen to the rook
        self.reader.wait_name("b8", "b8, λευκός πύργος", 5)
        box = self.desk.wait_window(END_TITLE, 10)
        self.desk.keep(self.desk.grab(), "mate")
        self.desk.focus(box)
        self.key("Escape")  # "no" to a new game
        wait_until("the end-of-game box stays", 5, lambda: not self.desk.windows(END_TITLE), 0.1)
        check(self.reader.name_of("h8") == "h8, μαύρος βασιλιάς", "the mate was not kept")

    def read_aloud(self):
        self.desk.focus(self.window)
        self.key("ctrl+l")
        self.desk.wait_window(MESSAGE_TITLE, 10)
        atspi = self.reader.atspi

        def said():
            for app in atspi.Registry.getDesktop(0):
                if app is None:
                    continue
                ok = atspi.findDescendant(
                    app, lambda a: a is not None and a.getRole() == atspi.ROLE_PUSH_BUTTON and
                    a.description.startswith("Λευκά: "))
                if ok is not None:
                    return ok.description
            return None

        text = wait_until("the position is not said with the message's button", 10, said, 0.2)
        check(text == "Λευκά: Ρ h1, Π f1, Π b8, Ι e7, f6, g6, h7. Μαύρα: Ρ h8, a4. "
              "Παίζουν τα μαύρα.", f"the position read: {text}")
        self.key("Return")

    def quit(self):
        self.desk.focus(self.window)
        self.key("ctrl+q")
        # The moves played since the game was opened are saved first.
        self.desk.save_when_asked(
            os.path.join(self.desk.scratch_folder("skaki-e2e-keys-"), "played.pgn"))
        self.process.wait(20)


def main():
    build_dir, shots_dir, work, prefix = begin_session("skaki e2e keys ")
    game = os.path.join(work, "forced.pgn")
    with open(game, "w", encoding="utf-8") as f:
        f.write(GAME)
    desk = bus = None
    step = "session bus"
    try:
        try:
            address, bus = start_session_bus(work)
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
            reader = Reader()
            reader.atspi.Registry.getDesktop(0)  # starts the accessibility bus
        except (Skip, ImportError, OSError, subprocess.SubprocessError) as e:
            print(f"SKIPPED: no accessibility bus: {e}", flush=True)
            return SKIPPED
        step = "install"
        xdesk.install(build_dir, prefix)
        desk = xdesk.Desk(work)
        desk.env.update(DBUS_SESSION_BUS_ADDRESS=address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        os.environ["DISPLAY"] = desk.env["DISPLAY"]
        session = Session(desk, reader, os.path.join(prefix, "bin", "skaki"), game)
        for step, run in (("start", session.start),
                          ("the focused cell follows the cursor", session.cursor_follows),
                          ("castling with the cursor", session.castle_with_the_cursor),
                          ("a typed move", session.typed_king_move),
                          ("promotion and mate", session.promote_and_mate),
                          ("the position read aloud", session.read_aloud),
                          ("quit", session.quit)):
            run()
            print(f"ok: {step}", flush=True)
    except SESSION_ERRORS as e:
        return report_failure(desk, step, e, shots_dir, work, ("program.log", "openbox.log", "dbus.log"))
    finally:
        # The program goes before the bus it talks to.
        if desk:
            desk.close()
        if bus and bus.poll() is None:
            # The bus's group holds the accessibility bus it started.
            os.killpg(bus.pid, signal.SIGTERM)
            bus.wait(5)
        end_session(None, work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
