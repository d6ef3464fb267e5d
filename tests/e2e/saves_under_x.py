#!/usr/bin/python3
"""A save under a file size limit (ulimit -f) smaller than the game, on a
real X server: the installed program is not killed by the signal such a
write raises; it says in its message window that the save failed, leaves no
file behind, and ends normally afterwards.

Usage: saves_under_x.py BUILD_DIR SHOTS_DIR
Screenshots and the program's output of a failed run are written to SHOTS_DIR."""

import os
import resource
import subprocess
import sys
import threading
import time

import xdesk
from xdesk import Failure, SESSION_ERRORS, MAIN_TITLE, wait_until, report_failure, begin_session, end_session

SAVE_TITLE = "Σώσιμο αρχείου"
MESSAGE_TITLE = "Σκάκι - Μήνυμα"
# A game file holds 65 bytes: the position and a line break.
FILE_SIZE_LIMIT = 32


def limited():
    xdesk._die_with_parent()
    _, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, hard))


def main():
    build_dir, shots_dir, work, prefix = begin_session("skaki e2e saves ")
    games = os.path.join(work, "games")
    os.makedirs(games)
    desk = None
    output = []
    step = "install"
    try:
        xdesk.install(build_dir, prefix)
        desk = xdesk.Desk(work)
        # Its output through a pipe, which no file size limit cuts short.
        program = subprocess.Popen([os.path.join(prefix, "bin", "skaki")], env=desk.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, preexec_fn=limited)
        desk.children.append(program)
        reader = threading.Thread(target=lambda: output.extend(program.stdout), daemon=True)
        reader.start()
        step = "start under the limit"
        window = desk.wait_window(MAIN_TITLE, 30, program)
        time.sleep(0.5)
        print(f"ok: {step}", flush=True)

        step = "save past the limit"
        desk.keys(window, "ctrl+s")
        dialog = desk.wait_window(SAVE_TITLE, 10, program)
        time.sleep(0.3)
        desk.focus(dialog)
        desk.xdotool("type", "--delay", 20, os.path.join(games, "game.gam"))
        desk.xdotool("key", "Return")
        try:
            wait_until("saved", 2, lambda: not desk.windows(SAVE_TITLE))
        except Failure:
            desk.xdotool("key", "Return")  # a completion list took the first one
            wait_until(f"\"{SAVE_TITLE}\" stays open", 5, lambda: not desk.windows(SAVE_TITLE))
        message = desk.wait_window(MESSAGE_TITLE, 10, program)
        desk.keep(desk.grab(), "the message")
        if program.poll() is not None:
            raise Failure(f"the program ended with {program.returncode}")
        left = os.listdir(games)
        if left:
            raise Failure(f"the failed save left {left}")
        print(f"ok: {step}", flush=True)

        step = "quit"
        desk.keys(message, "Return")
        wait_until("the message stays open", 5, lambda: not desk.windows(MESSAGE_TITLE))
        desk.keys(window, "ctrl+q")
        try:
            code = program.wait(15)
        except subprocess.TimeoutExpired:
            raise Failure("Ctrl+Q did not end the program within 15 s")
        if code != 0:
            raise Failure(f"the program ended with {code}, not 0")
        print(f"ok: {step}", flush=True)
    except SESSION_ERRORS as e:
        if desk:
            os.makedirs(shots_dir, exist_ok=True)
            with open(os.path.join(shots_dir, "program.log"), "wb") as log:
                log.write(b"".join(output))
        return report_failure(desk, step, e, shots_dir)
    finally:
        end_session(desk, work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
