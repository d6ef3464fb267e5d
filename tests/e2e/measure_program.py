#!/usr/bin/python3
"""Measures the installed program under Xvfb: the time from start to the
first drawn board, resident memory after start, CPU while sitting idle at
the board with the clocks running, and resident memory after a 40-move game
of the computer against itself.

Usage: measure_program.py BUILD_DIR [IDLE_SECONDS]"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import xdesk
from game_under_x import Session
from xdesk import Board, Failure, MAIN_TITLE, wait_until

SOUNDS_TITLE = "Ρυθμίσεις ήχου"
GAME_OVER_TITLE = "Τέλος παιχνιδιού"
MOVES = 40


def rss_kib(pid, field="VmRSS"):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise Failure(f"no {field} for {pid}")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def first_drawn(desk, program):
    """Starts the program; answers it and the seconds until the board's
    border is on the screen."""
    started = time.monotonic()
    child = desk.start(program, "program.log")

    def drawn():
        if child.poll() is not None:
            raise Failure(f"the program ended with {child.returncode}")
        if not desk.windows(MAIN_TITLE):
            return False
        return desk.grab().bbox(xdesk.OLIVE) is not None

    wait_until("no board on the screen", 60, drawn, 0.01)
    return child, time.monotonic() - started


def move_count(desk, move_list):
    """Half-moves in the move list window, read through its copy button
    (a click, unlike a key, never answers a question box by accident)."""
    x, y, _, _ = desk.geometry(move_list)
    desk.click(x + 123, y + 11)
    # Away again, or the button's hint bubble may catch the next click.
    desk.xdotool("mousemove", 1, 1)
    time.sleep(0.2)
    done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=desk.env,
                          capture_output=True, text=True, timeout=10)
    return len([line for line in done.stdout.splitlines() if line.strip()])


def computer_on_both_sides(desk, session):
    players = session.players_dialog()
    x, y, w, h = desk.geometry(players)
    desk.click(x + 18, y + 26)  # "Ο υπολογιστής παίζει με τα άσπρα"
    desk.click(x + w // 2, y + h - 18)  # "Εντάξει", centred at the bottom


def self_play(desk, session, move_list, half_moves):
    """Lets the computer play both sides until half_moves have been played,
    over more than one game if a game ends early (a new game gives White
    back to the user, and the players dialog shows that, so White is ticked
    again). Answers the half-moves of each game."""
    computer_on_both_sides(desk, session)
    games, current, last_change = [], 0, time.monotonic()
    while sum(games) + current < half_moves:
        time.sleep(1)
        boxes = desk.windows(GAME_OVER_TITLE)
        if boxes:
            desk.keys(boxes[0], "Escape")  # "Όχι": the final position stays
            wait_until("the end-of-game question stays", 10,
                       lambda: not desk.windows(GAME_OVER_TITLE))
            games.append(move_count(desk, move_list))
            desk.keys(session.window, "ctrl+n")
            computer_on_both_sides(desk, session)
            current, last_change = 0, time.monotonic()
            continue
        count = move_count(desk, move_list)
        if count != current:
            current, last_change = count, time.monotonic()
        elif time.monotonic() - last_change > 60:
            raise Failure(f"no move for 60 s after {sum(games) + current} half-moves")
    return games + [current]


def main():
    build_dir = sys.argv[1]
    idle_seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30
    work = tempfile.mkdtemp(prefix="skaki measure ")
    prefix = os.path.join(work, "installed program")
    desk = None
    try:
        xdesk.install(build_dir, prefix)
        desk = xdesk.Desk(work)
        program = os.path.join(prefix, "bin", "skaki")
        child, start_seconds = first_drawn(desk, program)
        print(f"start to first drawn board: {start_seconds:.2f} s", flush=True)
        session = Session(desk, program, os.path.join(prefix, "share", "skaki"))
        session.first = child
        session.window = desk.wait_window(MAIN_TITLE, 10)
        time.sleep(2)
        print(f"resident memory after start: {rss_kib(child.pid) / 1024:.1f} MiB", flush=True)

        before = cpu_seconds(child.pid)
        time.sleep(idle_seconds)
        used = cpu_seconds(child.pid) - before
        print(f"CPU while idle with the clocks running: {used:.2f} s in {idle_seconds:.0f} s "
              f"= {100 * used / idle_seconds:.2f} % of one core", flush=True)

        # Quiet moves, and the computer on both sides.
        session.menu(2, 5)  # Ρυθμίσεις > 'Ηχοι...
        sounds = desk.wait_window(SOUNDS_TITLE, 10)
        x, y, _, _ = desk.geometry(sounds)
        time.sleep(0.3)
        desk.click(x + 18, y + 26)  # "Εκφώνηση κινήσεων"
        desk.click(x + 127, y + 132)  # "Εντάξει"
        wait_until("the sound window stays open", 5, lambda: not desk.windows(SOUNDS_TITLE))
        session.menu(6, 0)  # Παράθυρα > Κατάλογος κινήσεων
        move_list = desk.wait_window("Κατάλογος κινήσεων", 10)
        desk.xdotool("windowmove", move_list, 20, 20)
        time.sleep(0.3)

        started, cpu_before = time.monotonic(), cpu_seconds(child.pid)
        games = self_play(desk, session, move_list, 2 * MOVES)
        took, cpu = time.monotonic() - started, cpu_seconds(child.pid) - cpu_before
        print(f"computer against computer: {sum(games)} half-moves in {took:.0f} s "
              f"(games of {', '.join(map(str, games))} half-moves), CPU {cpu:.1f} s", flush=True)
        print(f"resident memory after {sum(games) // 2} moves: "
              f"{rss_kib(child.pid) / 1024:.1f} MiB (peak {rss_kib(child.pid, 'VmHWM') / 1024:.1f}"
              " MiB)", flush=True)
        desk.keys(session.window, "ctrl+q")
        child.wait(15)
        return 0
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        if desk:
            desk.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
