#!/usr/bin/python3
"""A whole session with the installed program on a real X server with a
window manager: the board drawn with its clock running, a move dragged with
the mouse and the computer's spoken answer with the last move marked, refused
drags, a piece selected by a click, the keyboard commands, a tutorial page
handed to the desktop, a second start refused, pawns promoted by click and
by drag through the promotion chooser, a resized, maximized and restored
window, the board's grip, the titles and places of all windows, the quit,
and a second run that finds the settings and places of the first.

Usage: game_under_x.py BUILD_DIR SHOTS_DIR
Screenshots of a failed run are written to SHOTS_DIR."""

import os
import sys
import tempfile
import time
import urllib.parse

import xdesk
from xdesk import Board, Failure, SESSION_ERRORS, MAIN_TITLE, wait_until, report_failure, begin_session, end_session

ALREADY_RUNNING = "Το πρόγραμμα τρέχει ήδη"
PLAYERS_TITLE = "Ρυθμίσεις παικτών και χρόνου"
NO_AUDIO_OUTPUT = "Δεν βρέθηκε έξοδος ήχου: οι ήχοι του παιχνιδιού δεν θα ακούγονται."
GAME_WINDOWS = ("Κατάλογος κινήσεων", "Ψηφιακό ρολόι", "Χαμένα πιόνια")
OPEN_TITLE = "'Ανοιγμα αρχείου"
PROMOTION_TITLE = "Προαγωγή"


def check(condition, message):
    if not condition:
        raise Failure(message)


def cell(square):
    return Board.cell_of(square)


def index(square):
    col, row = cell(square)
    return row * 8 + col


class Session:
    """One run of the program on the desk, step by step."""

    def __init__(self, desk, program, data_dir):
        self.desk = desk
        self.program = program
        self.data_dir = data_dir  # where its sound files and Help pages are

    def shot(self, name):
        return self.desk.grab(keep_as=name)

    def settled_cells(self, name, seconds=10):
        """The board's cells once two screenshots in a row agree."""
        previous = None

        def steady():
            nonlocal previous
            image = self.shot(name)
            cells = self.board.cells(image)
            same = cells == previous
            previous = cells
            return cells if same else None

        return wait_until(f"{name}: board keeps changing", seconds, steady, step=0.2)

    def wait_cells(self, name, expected, seconds=10):
        def shows():
            return self.board.cells(self.shot(name)) == expected

        wait_until(f"{name}: board does not show the expected position", seconds, shows, 0.2)

    # 1 --------------------------------------------------------------------
    def start(self):
        self.first = self.desk.start(self.program, "first.log")
        self.window = self.desk.wait_window(MAIN_TITLE, 30, self.first)

        previous = None

        def drawn():
            nonlocal previous
            image = self.shot("start")
            box = image.bbox(xdesk.OLIVE)
            steady, previous = box is not None and box == previous, box
            return image if steady else None

        image = wait_until("the board is not drawn", 20, drawn, 0.2)
        self.board = board = Board(image)
        check(board.size == 38, f"squares of {board.size} pixels, the window's board has 38")
        fx, fy, fw, fh = board.frame
        # The whole border shows, its foot above the status bar.
        border = board.x - fx
        check(20 <= border <= 24 and board.y - fy == border and
              fx + fw - (board.x + 8 * board.size) == border and
              fy + fh - (board.y + 8 * board.size) == border,
              f"border of {border} pixels around the squares, frame {board.frame}")
        wx, wy, ww, wh = self.desk.geometry(self.window)
        check(fy + fh <= wy + wh - 19,
              f"the board {board.frame} reaches under the status bar of {(wx, wy, ww, wh)}")
        # The board area starts 5 pixels above the board, below the toolbar.
        self.area_top = fy - 5 - wy
        check(wx <= fx and fx + fw <= wx + ww and wy <= fy and fy + fh <= wy + wh,
              f"board {board.frame} lies outside the main window {(wx, wy, ww, wh)}")
        check(abs((fx + fw // 2) - (wx + ww // 2)) <= 2,
              f"board {board.frame} is not centred across the main window {(wx, wy, ww, wh)}")
        for row in range(8):
            for col in range(8):
                x, y, _, _ = board.cell_box(col, row)
                colour = xdesk.LIGHT if (col + row) % 2 == 0 else xdesk.DARK
                check(image.pixel(x + 1, y + 1) == colour,
                      f"cell {col},{row} is {image.pixel(x + 1, y + 1)}, not {colour}")
                occupied = board.occupied(image, col, row)
                check(occupied == (row in (0, 1, 6, 7)),
                      f"cell {col},{row} {'holds' if occupied else 'lacks'} a piece at start")
        self.initial = cells = board.cells(image)
        self.initial_image = image
        # White's clock runs from the start: the status bar changes within
        # a little more than a second.
        status = (wx, wy + wh - 19, ww, 19)
        time.sleep(1.2)
        check(self.shot("clock running").block(*status) != image.block(*status),
              "the status bar's clock does not run")
        # The same piece on the same square colour draws alike, the two
        # sides do not (all four squares are light ones).
        check(cells[index("B7")] == cells[index("D7")], "black pawns on B7 and D7 differ")
        check(cells[index("A2")] == cells[index("C2")], "white pawns on A2 and C2 differ")
        check(cells[index("B7")] != cells[index("A2")], "black and white pawns look alike")

    # 2 --------------------------------------------------------------------
    def drag_move(self, frm, to):
        """Drags a piece with the mouse; checks that it left its square while
        dragged and answers the settled board after the drop."""
        board = self.board
        lifted = {}

        def look():
            lifted[frm] = board.occupied(self.shot(f"dragging {frm}"), *cell(frm))

        self.desk.drag(board.centre(*cell(frm)), board.centre(*cell(to)), look)
        check(lifted[frm] is False, f"the piece did not leave {frm} while dragged")
        # The drag image may linger for a frame after the release.
        return self.settled_cells(f"after {frm}-{to}", 2)

    def wait_answer(self, before, heard):
        """Waits for the computer's move (and for it to be spoken); answers
        the board after it."""

        def answered():
            heard.update(self.open_sound_files())
            return self.board.cells(self.shot("waiting for the computer")) != before

        wait_until("the computer did not answer", 30, answered, 0.05)
        after = self.settled_cells("after the computer's answer")
        self.wait_quiet(heard)
        return after

    def marked(self, image, square):
        x, y, _, _ = self.board.cell_box(*cell(square))
        return image.pixel(x + 1, y + 1) == xdesk.LAST_MOVE

    def play_e2_e4(self):
        board = self.board
        after = self.drag_move("E2", "E4")
        image = self.desk.kept[-1][1]
        check(not board.occupied(image, *cell("E2")), "E2 is not empty after E2-E4")
        check(board.occupied(image, *cell("E4")), "E4 is empty after E2-E4")
        check(after[index("E4")] != self.initial[index("E4")], "E4 did not change")
        # Without sound to wait for, Black's answer may already be shown.
        if all(after[i] == self.initial[i] for i in range(16)):
            check(self.marked(image, "E2") and self.marked(image, "E4"),
                  "the squares of E2-E4 are not marked as the last move")

        # Black answers with a piece from rank 7 or 8, and the move is
        # spoken from the program's own sound files. With nothing to wait
        # for (no audio output) the answer may already be on the board.
        after_e4 = list(self.initial)
        for square in ("E2", "E4"):
            after_e4[index(square)] = after[index(square)]
        heard = set()
        self.after_reply = self.wait_answer(after_e4, heard)
        # Black's first move never touches E2 or E4, whose marks go over to it.
        e2_e4 = (index("E2"), index("E4"))
        reply = [i for i in range(64) if self.after_reply[i] != after_e4[i] and i not in e2_e4]
        check(len(reply) == 2 and min(reply) < 16,
              f"Black's answer changed the cells {reply}, not one piece of rank 7 or 8")
        reply_image = self.desk.kept[-1][1]
        names = ["ABCDEFGH"[i % 8] + str(8 - i // 8) for i in reply]
        check(all(self.marked(reply_image, name) for name in names),
              f"Black's answer {names} is not marked as the last move")
        check(not self.marked(reply_image, "E2") and not self.marked(reply_image, "E4"),
              "E2-E4 is still marked after Black's answer")
        said = self.desk.log_text("first.log").count(NO_AUDIO_OUTPUT)
        if said:
            check(said == 1 and not heard,
                  f"without audio output, said {said} times and played {sorted(heard)}")
        else:
            check(any(path.startswith(self.data_dir + "/") for path in heard),
                  f"no sound file under {self.data_dir} was played (seen: {sorted(heard)})")

    def wait_quiet(self, heard):
        """Waits until the spoken move has ended: the program takes no mouse
        or key input while a sound plays."""
        last = time.monotonic()

        def quiet():
            nonlocal last
            playing = self.open_sound_files()
            heard.update(playing)
            if playing:
                last = time.monotonic()
            return time.monotonic() - last > 1.5

        wait_until("the move is still being spoken", 30, quiet, 0.05)

    def open_sound_files(self):
        found = set()
        fd_dir = f"/proc/{self.first.pid}/fd"
        try:
            names = os.listdir(fd_dir)
        except OSError:
            return found
        for name in names:
            try:
                target = os.readlink(os.path.join(fd_dir, name))
            except OSError:
                continue
            if target.endswith(".wav"):
                found.add(target)
        return found

    # 3 --------------------------------------------------------------------
    def refused_drags(self):
        board = self.board
        fx, fy, fw, fh = board.frame
        # The queen is blocked by her own pawn; the second drop lands off
        # the board, on the black screen beside the window.
        outside = (min(self.desk.width - 5, fx + fw + 200), fy + fh // 2)
        for name, target in (("D1-D5", board.centre(*cell("D5"))), ("D1-outside", outside)):
            lifted = {}

            def look():
                lifted["D1"] = board.occupied(self.shot(f"dragging {name}"), *cell("D1"))

            self.desk.drag(board.centre(*cell("D1")), target, look)
            check(lifted["D1"] is False, f"{name}: the queen did not leave D1 while dragged")
            self.wait_cells(f"after refused {name}", self.after_reply, 5)
        # A press and release without moving is no move: it selects the
        # knight, marking its square and its three targets (E2 is free since
        # E2-E4); Esc lets go.
        self.desk.click(*board.centre(*cell("G1")))
        time.sleep(1.5)
        image = self.shot("G1 selected")
        changed = {i for i, c in enumerate(board.cells(image)) if c != self.after_reply[i]}
        check(changed == {index("G1"), index("E2"), index("F3"), index("H3")},
              f"a click on G1 changed the cells {sorted(changed)}, not G1, E2, F3 and H3")
        check(board.inner(image, *cell("G1")) == board.inner(self.initial_image, *cell("G1")),
              "the selected knight left G1")
        self.desk.keys(self.window, "Escape")
        self.wait_cells("selection dropped (Esc)", self.after_reply, 5)

    # 4 --------------------------------------------------------------------
    def keyboard(self):
        desk, board = self.desk, self.board
        desk.keys(self.window, "ctrl+r")
        turned = [self.after_reply[(7 - i // 8) * 8 + (7 - i % 8)] for i in range(64)]
        self.wait_cells("reversed (Ctrl+R)", turned, 5)
        desk.keys(self.window, "ctrl+r")
        self.wait_cells("reversed back (Ctrl+R)", self.after_reply, 5)

        # Stepping back lands on Black's move; with the computer still on
        # Black it would play that move again at once, so two people play.
        self.two_people()
        desk.keys(self.window, "ctrl+b")
        # Back after E2-E4, which is marked as the last move again. The
        # screenshot after the drag may already hold Black's answer, so the
        # position is checked square by square against the start.
        e2_e4 = (index("E2"), index("E4"))
        shown = {}

        def back_after_e4():
            image = self.shot("one half-move back (Ctrl+B)")
            cells = board.cells(image)
            shown["cells"] = cells
            return (all(cells[i] == self.initial[i] for i in range(64) if i not in e2_e4)
                    and not board.occupied(image, *cell("E2"))
                    and board.occupied(image, *cell("E4"))
                    and self.marked(image, "E2") and self.marked(image, "E4"))

        wait_until("one half-move back (Ctrl+B): board does not show the position after E2-E4",
                   5, back_after_e4, 0.2)
        after_e4 = shown["cells"]
        time.sleep(1)
        check(board.cells(self.shot("Black to move, nobody thinks")) == after_e4,
              "the board moved by itself after Ctrl+B with two people playing")
        desk.keys(self.window, "ctrl+f")
        self.wait_cells("one half-move forward (Ctrl+F)", self.after_reply, 5)

        # The game's moves were never saved: Ctrl+N asks first, and "Ναι"
        # saves them through the save dialog.
        desk.keys(self.window, "ctrl+n")
        saved = os.path.join(desk.scratch_folder("skaki-e2e-saved-"), "before-new.gam")
        check(desk.save_when_asked(saved, 5), "Ctrl+N did not ask whether to save the game")
        wait_until("the game was not saved before the new game", 5,
                   lambda: os.path.exists(saved))
        self.wait_cells("new game (Ctrl+N)", self.initial, 5)
        desk.keys(self.window, "ctrl+b")
        time.sleep(0.5)
        check(board.cells(self.shot("Ctrl+B at the start")) == self.initial,
              "Ctrl+B in a fresh game changed the board")

        # The file commands ask for a file; cancelling changes nothing.
        for keys, title in (("ctrl+o", "'Ανοιγμα αρχείου"), ("ctrl+s", "Σώσιμο αρχείου")):
            desk.keys(self.window, keys)
            dialog = desk.wait_window(title, 10)
            time.sleep(0.3)
            self.shot(title)
            desk.keys(dialog, "Escape")
            wait_until(f"\"{title}\" stays open", 5, lambda: not desk.windows(title))
            self.wait_cells(f"after {keys} cancelled", self.initial, 5)

    def menu(self, menu, item):
        """Chooses a menu command with the keyboard: menu and item count from
        0 along the menu bar and down the menu (separators do not count)."""
        self.desk.keys(self.window, "alt")
        time.sleep(0.3)
        self.desk.xdotool("key", "--delay", 100, *["Right"] * menu, *["Down"] * (item + 1),
                          "Return")

    def players_dialog(self):
        self.menu(2, 0)  # Ρυθμίσεις > Παίκτες...
        dialog = self.desk.wait_window(PLAYERS_TITLE, 10)
        time.sleep(0.3)
        return dialog

    def two_people(self):
        desk = self.desk
        dialog = self.players_dialog()
        x, y, w, h = desk.geometry(dialog)
        self.shot("players dialog")
        desk.click(x + 18, y + 50)  # "Ο υπολογιστής παίζει με τα μαύρα"
        time.sleep(0.2)
        self.shot("computer no longer plays Black")
        desk.click(x + w // 2, y + h - 18)  # "Εντάξει", centred at the bottom
        wait_until("the players dialog stays open", 5, lambda: not desk.windows(PLAYERS_TITLE))

    def tutorial_page(self, shell_log):
        desk = self.desk
        # Εκμάθηση > Βασιλιάς through the keyboard; the desktop's opener is
        # a stand-in that writes down what it was given.
        self.menu(4, 1)
        wait_until("the tutorial page was not handed to the desktop", 10,
                   lambda: os.path.exists(shell_log) and os.path.getsize(shell_log) > 0)
        with open(shell_log, encoding="utf-8") as log:
            given = log.read().splitlines()
        page = os.path.join(self.data_dir, "Help", "King.html")
        expected = "file://" + urllib.parse.quote(page)
        check(given == [expected], f"the desktop was asked to open {given}, not [{expected}]")

    # 5 --------------------------------------------------------------------
    def open_game(self, path):
        desk = self.desk
        desk.keys(self.window, "ctrl+o")
        # A game with moves not yet saved is saved first.
        desk.save_when_asked(path + ".before.gam", 1)
        dialog = desk.wait_window(OPEN_TITLE, 10)
        time.sleep(0.3)
        desk.focus(dialog)
        desk.xdotool("type", "--delay", 20, path)
        desk.xdotool("key", "Return")
        # A completion list may take the first Return.
        try:
            wait_until("open", 2, lambda: not desk.windows(OPEN_TITLE))
        except Failure:
            desk.xdotool("key", "Return")
            wait_until(f"\"{OPEN_TITLE}\" stays open", 5, lambda: not desk.windows(OPEN_TITLE))

    def promotions(self):
        """A white pawn promoted twice through the chooser: by two clicks
        and the rook's button, then by a drag and Esc, which means the queen.
        The computer answers each with Black's king."""
        desk, board = self.desk, self.board
        games = tempfile.mkdtemp(prefix="skaki-e2e-games-")
        desk.cleanup.append(games)
        # A8 against the rook on H1, C8 against the queen on D1, all four
        # light squares, as the start position shows them.
        rook = board.inner(self.initial_image, *cell("H1"))
        queen = board.inner(self.initial_image, *cell("D1"))
        for way, pawn, target, expected, name in (("click", "A7", "A8", rook, "rook"),
                                                   ("drag", "C7", "C8", queen, "queen")):
            squares = [" "] * 64
            for piece, square in (("K", "E1"), ("k", "H5"), ("P", pawn)):
                squares[index(square)] = piece
            path = os.path.join(games, f"{way}.gam")
            with open(path, "w", encoding="latin-1") as out:
                out.write("".join(squares) + "\n")
            self.open_game(path)
            wait_until(f"{way}: the game's pawn is not shown", 5,
                       lambda: board.occupied(self.shot(f"{way}: game opened"), *cell(pawn)))
            before = self.settled_cells(f"{way}: game opened", 5)
            if way == "click":
                desk.click(*board.centre(*cell(pawn)))
                time.sleep(0.5)
                shown = board.cells(self.shot("pawn selected"))
                changed = {i for i in range(64) if shown[i] != before[i]}
                check(changed == {index(pawn), index(target)},
                      f"a click on {pawn} changed the cells {sorted(changed)}")
                desk.click(*board.centre(*cell(target)))
            else:
                desk.drag(board.centre(*cell(pawn)), board.centre(*cell(target)), lambda: None)
            chooser = desk.wait_window(PROMOTION_TITLE, 10)
            time.sleep(0.3)
            self.shot(f"{way}: chooser")
            x, y, w, h = desk.geometry(chooser)
            if way == "click":
                width = (w - 12 - 3 * 4) // 4  # four buttons in a row
                desk.click(x + 6 + (width + 4) + width // 2, y + h // 2)
            else:
                desk.keys(chooser, "Escape")
            wait_until(f"{way}: the chooser stays open", 5,
                       lambda: not desk.windows(PROMOTION_TITLE))
            # The move is spoken before the pawn becomes its piece: with real
            # audio that takes seconds.
            wait_until(f"{way}: no {name} on {target}", 30,
                       lambda: board.inner(self.shot(f"{way}: promoted"), *cell(target)) == expected)
            image = self.desk.kept[-1][1]
            check(not board.occupied(image, *cell(pawn)), f"{way}: {pawn} is not empty")
            # The computer's answer may come before any look: wait for the
            # king to leave H5 and for the move to be spoken.
            wait_until(f"{way}: Black's king did not answer", 30,
                       lambda: not board.occupied(self.shot(f"{way}: answered"), *cell("H5")))
            self.wait_quiet(set())

    def second_copy(self):
        desk = self.desk
        second = desk.start(self.program, "second.log")
        box = desk.wait_window(ALREADY_RUNNING, 30, second)
        time.sleep(0.3)
        self.shot("second copy")
        check(len(desk.windows(MAIN_TITLE)) == 1, "the second copy opened a main window")
        desk.keys(box, "Return")
        try:
            code = second.wait(15)
        except Exception:
            raise Failure("the second copy did not end after its box was closed")
        check(code == 0, f"the second copy ended with {code}, not 0")
        check(self.first.poll() is None, "the first copy ended when the second started")
        check(desk.windows(MAIN_TITLE) == [self.window], "the first copy's window is gone")
        self.wait_cells("first copy after the second", self.initial, 5)

    def board_area(self):
        """The main window's area between the toolbar and the status bar."""
        wx, wy, ww, wh = self.desk.geometry(self.window)
        return wx, wy + self.area_top, ww, wh - 19 - self.area_top

    def wait_centred(self, name, seconds=5):
        """Waits until the board stands wholly in its area, centred there;
        answers the board."""
        found = {}

        def placed():
            try:
                board = Board(self.shot(name))
            except Failure:
                return False  # caught halfway through a repaint
            fx, fy, fw, fh = board.frame
            ax, ay, aw, ah = found["area"] = self.board_area()
            found["board"] = board
            return (ax <= fx and fx + fw <= ax + aw and ay <= fy and fy + fh <= ay + ah and
                    abs(fx + fw // 2 - (ax + aw // 2)) <= 1 and
                    abs(fy + fh // 2 - (ay + ah // 2)) <= 1)

        try:
            wait_until(name, seconds, placed, 0.2)
        except Failure:
            raise Failure(f"{name}: the board {found.get('board') and found['board'].frame} "
                          f"is not centred in its area {found.get('area')}")
        return found["board"]

    def resized(self):
        """A larger main window keeps the board centred between the toolbar
        and the status bar."""
        desk = self.desk
        desk.xdotool("windowsize", "--sync", self.window, 900, 700)
        wx, wy, ww, wh = desk.geometry(self.window)
        check((ww, wh) == (900, 700), f"the main window is {ww} x {wh} after resizing to 900 x 700")
        self.wait_centred("resized")

    def maximized(self):
        """Maximized and restored by the window manager, the first time and
        again: the board stays centred."""
        desk = self.desk
        normal = desk.geometry(self.window)
        for turn in (1, 2):
            desk.set_maximized(self.window, True)
            wait_until(f"maximize {turn}: the window keeps its size", 5,
                       lambda: desk.geometry(self.window)[2] > normal[2] + 100)
            self.wait_centred(f"maximized {turn}")
            desk.set_maximized(self.window, False)
            try:
                wait_until(f"restore {turn}", 5,
                           lambda: desk.geometry(self.window)[2:] == normal[2:])
            except Failure:
                raise Failure(f"restore {turn}: the window is {desk.geometry(self.window)}, "
                              f"not {normal} as before")
            self.wait_centred(f"restored {turn}")

    def grip(self):
        """The board's corner grip: dragged far past the status bar the board
        grows, the window with it, all on the screen; dragged up past the
        toolbar it stops at 16-pixel squares and can still be grabbed."""
        desk = self.desk
        board = self.wait_centred("before the grip")
        fx, fy, fw, fh = board.frame
        desk.drag((fx + fw - 3, fy + fh - 3), (desk.width - 2, desk.height - 2),
                  lambda: time.sleep(0.5), steps=20)
        time.sleep(0.5)
        grown = self.wait_centred("grown by the grip")
        gx, gy, gw, gh = grown.frame
        check(gw > fw + 100, f"the board grew only from {fw} to {gw} pixels")
        wx, wy, ww, wh = desk.frame(self.window)
        check(wx >= 0 and wy >= 0 and wx + ww <= desk.width and wy + wh <= desk.height,
              f"the grown window {(wx, wy, ww, wh)} leaves the screen")
        check(gx + gw <= desk.width and gy + gh <= desk.height,
              f"the grip of {grown.frame} is off the screen")

        desk.drag((gx + gw - 3, gy + gh - 3), (wx + 5, max(0, wy - 50)),
                  lambda: time.sleep(0.5), steps=20)
        time.sleep(0.5)
        small = self.wait_centred("shrunk by the grip")
        check(small.size == 16, f"squares of {small.size} pixels, not the smallest of 16")
        sx, sy, sw, sh = small.frame
        desk.drag((sx + sw - 3, sy + sh - 3), (sx + sw + 60, sy + sh + 60),
                  lambda: time.sleep(0.3), steps=10)
        again = self.wait_centred("the small board grabbed again")
        check(again.size > 16, "the small board's grip does not answer")
        self.board = again

    def all_windows(self):
        """The titles as the window manager shows them, and the game's
        windows opened all at once: beside the main window, on the screen,
        none over another."""
        desk = self.desk
        check(desk.title(self.window) == MAIN_TITLE,
              f"the main window's title is {desk.title(self.window)!r}")
        self.menu(6, 4)  # Παράθυρα > 'Ανοιγμα όλων
        frames = {"main": desk.frame(self.window)}
        self.others = {}
        for title in GAME_WINDOWS:
            window = desk.wait_window(title, 10)
            shown = desk.title(window)
            check(shown == title, f"the window \"{title}\" is titled {shown!r}")
            self.others[title] = window
        time.sleep(0.5)
        self.shot("all windows")
        for title, window in self.others.items():
            frames[title] = desk.frame(window)
        names = list(frames)
        for i, a in enumerate(names):
            ax, ay, aw, ah = frames[a]
            check(ax >= 0 and ay >= 0 and ax + aw <= desk.width and ay + ah <= desk.height,
                  f"\"{a}\" at {frames[a]} leaves the screen")
            for b in names[:i]:
                bx, by, bw, bh = frames[b]
                check(ax + aw <= bx or bx + bw <= ax or ay + ah <= by or by + bh <= ay,
                      f"\"{a}\" at {frames[a]} lies over \"{b}\" at {frames[b]}")
        self.places = {title: desk.geometry(w) for title, w in self.others.items()}
        self.places[MAIN_TITLE] = desk.geometry(self.window)

    # 7 --------------------------------------------------------------------
    def restarted(self):
        """Started again, the program shows the last run's board size, its
        open windows and every window where it was."""
        desk = self.desk
        self.first = desk.start(self.program, "restarted.log")
        self.window = desk.wait_window(MAIN_TITLE, 30, self.first)
        for title in GAME_WINDOWS:
            desk.wait_window(title, 10, self.first)
        time.sleep(0.5)
        board = self.wait_centred("restarted", 10)
        check(board.size == self.board.size,
              f"squares of {board.size} pixels after the restart, {self.board.size} before")
        for title, place in self.places.items():
            window = desk.wait_window(title, 5)
            now = desk.geometry(window)
            check(now == place, f"\"{title}\" stands at {now} after the restart, {place} before")

    # 6 --------------------------------------------------------------------
    def quit(self):
        self.desk.keys(self.window, "ctrl+q")
        self.desk.save_when_asked(
            os.path.join(self.desk.scratch_folder("skaki-e2e-saved-"), "at-quit.gam"))
        try:
            code = self.first.wait(15)
        except Exception:
            raise Failure("Ctrl+Q did not end the program within 15 s")
        check(code == 0, f"the program ended with {code} after Ctrl+Q, not 0")
        left = xdesk.processes_under(os.path.dirname(self.program))
        check(not left, f"processes of the installed program still run: {left}")


def install_opener(desk, folder):
    """Puts a stand-in for the desktop's file opener first on the program's
    PATH (in a folder without blanks: the toolkit splits the opener's path
    as a command line). Returns the file it writes its arguments to."""
    desk.cleanup.append(folder)
    log = os.path.join(folder, "opened")
    opener = os.path.join(folder, "xdg-open")
    with open(opener, "w") as out:
        out.write(f'#!/bin/sh\nfor a in "$@"; do printf "%s\\n" "$a"; done >> "{log}"\n')
    os.chmod(opener, 0o755)
    desk.env["PATH"] = folder + os.pathsep + desk.env.get("PATH", "/usr/bin:/bin")
    return log


def main():
    build_dir, shots_dir, work, prefix = begin_session("skaki e2e ")
    desk = None
    step = "install"
    try:
        xdesk.install(build_dir, prefix)
        desk = xdesk.Desk(work)
        shell_log = install_opener(desk, tempfile.mkdtemp(prefix="skaki-e2e-opener-"))
        session = Session(desk, os.path.join(prefix, "bin", "skaki"),
                          os.path.join(prefix, "share", "skaki"))
        for step, run in (("start", session.start), ("E2-E4", session.play_e2_e4),
                          ("refused drags", session.refused_drags),
                          ("keyboard", session.keyboard),
                          ("tutorial page", lambda: session.tutorial_page(shell_log)),
                          ("second copy", session.second_copy),
                          ("promotions", session.promotions),
                          ("resized window", session.resized),
                          ("maximized and restored", session.maximized),
                          ("board grip", session.grip),
                          ("titles and windows", session.all_windows),
                          ("quit", session.quit),
                          ("restarted", session.restarted),
                          ("quit again", session.quit)):
            run()
            print(f"ok: {step}", flush=True)
    except SESSION_ERRORS as e:
        return report_failure(desk, step, e, shots_dir, work, ("first.log", "second.log", "restarted.log", "openbox.log"))
    finally:
        end_session(desk, work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
