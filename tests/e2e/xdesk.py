"""Drives the installed program on a private X server with a small window
manager: starting and ending the server, the window manager and the
program, screenshots read as pixels, the board found on the screen, window
titles and frames as the window manager sees them, the real mouse and
keyboard through xdotool.

Standard library only, so it runs with the system's /usr/bin/python3."""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

OLIVE = (128, 128, 0)  # the board's border colour at start
LIGHT = (192, 192, 192)  # light squares
DARK = (128, 128, 128)  # dark squares
LAST_MOVE = (222, 184, 40)  # the frame round the last move's two squares
MAIN_TITLE = "Σκάκι 1.0"
SAVE_QUESTION_TITLE = "Σκάκι - Ερώτηση"
SAVE_TITLE = "Σώσιμο αρχείου"

# The window manager's settings, independent of the machine's own.
OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
</openbox_config>
"""


class _ClientMessage(ctypes.Structure):
    """Xlib's XClientMessageEvent, padded to the size of an XEvent."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 12)]

_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # A child that outlives a killed test (a ctest timeout sends SIGKILL,
    # which no finally block sees) would hold the X display or the lock.
    _libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    os.setpgid(0, 0)


class Failure(Exception):
    """A check of the end-to-end run that did not hold."""


def install(build_dir, prefix):
    """Installs the build tree into prefix with cmake --install."""
    env = {k: v for k, v in os.environ.items() if k != "DESTDIR"}
    subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix],
                   check=True, stdout=subprocess.DEVNULL, env=env)


def processes_under(prefix):
    """Pids of running processes whose executable lies under prefix."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            exe = os.readlink(f"/proc/{pid}/exe")
        except OSError:
            continue
        if exe.startswith(prefix.rstrip("/") + "/"):
            found.append(int(pid))
    return found


class Image:
    """One screenshot of the whole screen as 8-bit RGB pixels."""

    def __init__(self, data):
        fields, at = [], 0
        while len(fields) < 4:  # P6 width height maxval
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure(f"unexpected screenshot format {fields}")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]
        self.ppm = data

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])

    def block(self, x, y, w, h):
        """The bytes of a rectangle, row by row: equal blocks look equal."""
        rows = []
        for row in range(y, y + h):
            at = (row * self.width + x) * 3
            rows.append(self.pixels[at:at + w * 3])
        return b"".join(rows)

    def crop(self, x, y, w, h):
        x, y = max(0, x), max(0, y)
        w, h = min(w, self.width - x), min(h, self.height - y)
        return Image(b"P6\n%d %d\n255\n" % (w, h) + self.block(x, y, w, h))

    def bbox(self, colour, x0=0, y0=0, x1=None, y1=None):
        """The smallest rectangle (x, y, w, h) holding every pixel of colour
        inside the given area, or None."""
        x1 = self.width if x1 is None else x1
        y1 = self.height if y1 is None else y1
        needle = bytes(colour)
        xs, ys = [], []
        for y in range(y0, y1):
            row = self.pixels[(y * self.width + x0) * 3:(y * self.width + x1) * 3]
            at = row.find(needle)
            while at != -1:
                if at % 3 == 0:
                    xs.append(x0 + at // 3)
                    ys.append(y)
                at = row.find(needle, at + 1)
        if not xs:
            return None
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


class Board:
    """Where the board's 8 x 8 squares lie on the screen. Screen cells are
    (column, row) from the top-left, as the board draws them."""

    def __init__(self, image):
        frame = image.bbox(OLIVE)
        if frame is None:
            raise Failure("no olive board border on the screen")
        fx, fy, fw, fh = frame
        # The light squares A8 and H1 sit in two opposite corners of the
        # grid, whatever the orientation, so their box is the grid itself.
        grid = image.bbox(LIGHT, fx, fy, fx + fw, fy + fh)
        if grid is None:
            raise Failure("no light squares inside the border")
        self.x, self.y, w, h = grid
        if w != h or w % 8:
            raise Failure(f"square grid is {w} x {h} pixels, not eight equal squares")
        self.frame = frame
        self.size = w // 8

    def cell_box(self, col, row):
        return self.x + col * self.size, self.y + row * self.size, self.size, self.size

    def centre(self, col, row):
        return self.x + col * self.size + self.size // 2, self.y + row * self.size + self.size // 2

    def cells(self, image):
        """The 64 cells' pixels, row by row from the top-left cell."""
        return [image.block(*self.cell_box(c, r)) for r in range(8) for c in range(8)]

    def inner(self, image, col, row):
        """A cell's pixels without its outer ring, where the board draws
        its marks: what the piece on it looks like."""
        x, y, s, _ = self.cell_box(col, row)
        return image.block(x + 6, y + 6, s - 12, s - 12)

    def inner_cells(self, image):
        return [self.inner(image, c, r) for r in range(8) for c in range(8)]

    def occupied(self, image, col, row):
        """True when something other than the bare square colour is drawn in
        the cell (its outermost pixel ring is left out: grid lines)."""
        x, y, s, _ = self.cell_box(col, row)
        colour = LIGHT if (col + row) % 2 == 0 else DARK
        inner = image.block(x + 2, y + 2, s - 4, s - 4)
        plain = bytes(colour) * ((s - 4) * (s - 4))
        differing = sum(1 for i in range(0, len(inner), 3) if inner[i:i + 3] != plain[i:i + 3])
        return differing > (s * s) // 20

    @staticmethod
    def cell_of(square):
        """Screen cell of a square named like "E2", White playing upwards."""
        return "ABCDEFGH".index(square[0].upper()), 8 - int(square[1])


class Desk:
    """A private X server with the program's environment; ends everything it
    started when closed."""

    def __init__(self, workdir, width=1280, height=1024, window_manager=True):
        self.workdir = workdir
        self.width, self.height = width, height
        self.children = []
        self.kept = []
        self.cleanup = []  # folders removed by close()
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(workdir, "xvfb.log"), "w"), preexec_fn=_die_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                raise Failure("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb did not tell its display")
            number += chunk
        os.close(read_end)
        runtime = tempfile.mkdtemp(prefix="runtime-", dir=workdir)
        os.chmod(runtime, 0o700)
        # The program's settings go to a configuration folder of the run's
        # own, never to the user's.
        self.config = tempfile.mkdtemp(prefix="config-", dir=workdir)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(),
                        XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=self.config,
                        QT_QPA_PLATFORM="xcb")
        for name in ("SKAKI_DISMISS_BOXES", "WAYLAND_DISPLAY", "XAUTHORITY"):
            self.env.pop(name, None)
        if window_manager:
            self.start_window_manager()

    def start_window_manager(self):
        """Openbox with keys of its own for maximizing and restoring."""
        rc = os.path.join(self.config, "openbox-rc.xml")
        with open(rc, "w") as out:
            out.write(OPENBOX_RC)
        log = open(os.path.join(self.workdir, "openbox.log"), "w")
        self.wm = subprocess.Popen(["openbox", "--config-file", rc, "--sm-disable"],
                                   env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        self.children.append(self.wm)

        def managing():
            if self.wm.poll() is not None:
                raise Failure(f"openbox ended with {self.wm.returncode}")
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                 capture_output=True, text=True, timeout=10).stdout
            return "window id" in out

        wait_until("the window manager did not start", 20, managing)

    def log_text(self, log_name):
        """What a program started with start() has written so far."""
        with open(os.path.join(self.workdir, log_name), encoding="utf-8", errors="replace") as log:
            return log.read()

    def start(self, program, log_name, args=()):
        log = open(os.path.join(self.workdir, log_name), "w")
        child = subprocess.Popen([program, *args], env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                 stdin=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        self.children.append(child)
        return child

    def close(self):
        for child in self.children + [self.xvfb]:
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(5)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait(5)
        for folder in self.cleanup:
            shutil.rmtree(folder, ignore_errors=True)

    # --- the screen -------------------------------------------------------
    def grab(self, keep_as=None):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              env=self.env, capture_output=True, check=True, timeout=20).stdout
        image = Image(data)
        if keep_as:
            self.keep(image, keep_as)
        return image

    def keep(self, image, name):
        """Remembers a screenshot; save_kept() writes them out."""
        if self.kept and self.kept[-1][0] == name:
            self.kept[-1] = (name, image)  # a wait keeps only its last look
        else:
            self.kept.append((name, image))

    def save_kept(self, folder):
        os.makedirs(folder, exist_ok=True)
        for number, (name, image) in enumerate(self.kept):
            write_png(image, os.path.join(folder, f"{number:02d}-{name}.png"))

    # --- xdotool ----------------------------------------------------------
    def xdotool(self, *args, check=True):
        done = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                              text=True, timeout=30)
        if check and done.returncode != 0:
            raise Failure(f"xdotool {' '.join(map(str, args))}: {done.stderr.strip()}")
        return done.stdout

    def windows(self, title):
        """Visible windows whose name contains title."""
        out = self.xdotool("search", "--onlyvisible", "--name", title, check=False)
        return [int(w) for w in out.split()]

    def wait_window(self, title, seconds, process=None):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = self.windows(title)
            if found:
                return found[0]
            if process is not None and process.poll() is not None:
                raise Failure(f"the program ended with {process.returncode} "
                              f"before a window \"{title}\" appeared")
            time.sleep(0.1)
        raise Failure(f"no window \"{title}\" within {seconds} s")

    def geometry(self, window):
        """(x, y, width, height) of a window's own area on the screen. From
        xwininfo: xdotool counts a window manager's title bar twice."""
        out = subprocess.run(["xwininfo", "-id", str(window)], env=self.env,
                             capture_output=True, text=True, timeout=10).stdout
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        try:
            return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))
        except (KeyError, ValueError):
            raise Failure(f"xwininfo knows no window {window}")

    def xprop(self, window, name):
        """The text of one property of a window, as xprop prints it after
        the "=" ("" when the window has none)."""
        out = subprocess.run(["xprop", "-id", str(window), name], env=self.env,
                             capture_output=True, text=True, timeout=10).stdout
        return out.split("=", 1)[1].strip() if "=" in out else ""

    def title(self, window):
        """The title the window manager shows: _NET_WM_NAME, unquoted."""
        text = self.xprop(window, "_NET_WM_NAME")
        if not (text.startswith('"') and text.endswith('"')):
            raise Failure(f"window {window} has no _NET_WM_NAME ({text!r})")
        return text[1:-1].replace('\\"', '"').replace("\\\\", "\\")

    def frame(self, window):
        """(x, y, width, height) of a window with the window manager's frame."""
        x, y, w, h = self.geometry(window)
        extents = self.xprop(window, "_NET_FRAME_EXTENTS")
        left, right, top, bottom = (int(v) for v in extents.split(",")) if extents else (0,) * 4
        return x - left, y - top, w + left + right, h + top + bottom

    def _send_wm_message(self, window, message, data):
        """Sends the window manager an EWMH client message about a window,
        as a title bar's buttons do."""
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_ClientMessage)]
        x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        if not display:
            raise Failure("cannot open the X display")
        try:
            atom = lambda name: x11.XInternAtom(display, name, 0)
            event = _ClientMessage(type=33, send_event=1, window=window,  # ClientMessage
                                   message_type=atom(message), format=32)
            for i, value in enumerate(data):
                event.data[i] = atom(value) if isinstance(value, bytes) else value
            mask = (1 << 19) | (1 << 20)  # SubstructureNotify, SubstructureRedirect
            x11.XSendEvent(display, x11.XDefaultRootWindow(display), 0, mask,
                           ctypes.byref(event))
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)

    def set_maximized(self, window, on):
        """Asks the window manager to maximize or restore a window, as its
        title bar's button does (an EWMH _NET_WM_STATE message)."""
        self._send_wm_message(window, b"_NET_WM_STATE",
                              [1 if on else 0,  # _NET_WM_STATE_ADD or _REMOVE
                               b"_NET_WM_STATE_MAXIMIZED_VERT", b"_NET_WM_STATE_MAXIMIZED_HORZ",
                               1])  # from an application

    def close_window(self, window):
        """Closes a window as its title bar's close button does."""
        self._send_wm_message(window, b"_NET_CLOSE_WINDOW", [0, 2])  # now, from a pager

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)

    def keys(self, window, *keys):
        # Qt ignores synthetic key events sent to a window: focus it, then
        # type as the real keyboard does.
        self.focus(window)
        self.xdotool("key", "--delay", 60, *keys)

    def scratch_folder(self, prefix):
        """A folder of its own for files a run writes, removed by close()."""
        folder = tempfile.mkdtemp(prefix=prefix)
        self.cleanup.append(folder)
        return folder

    def save_when_asked(self, path, seconds=3):
        """Answers "Ναι" to the question whether to save a game with unsaved
        moves, if it comes within seconds, and saves to path through the save
        dialog. True when it was asked."""
        try:
            box = wait_until("the question whether to save", seconds,
                             lambda: self.windows(SAVE_QUESTION_TITLE))[0]
        except Failure:
            return False
        time.sleep(0.3)
        self.keys(box, "Return")  # "Ναι", the default
        dialog = wait_until("the save dialog", 10, lambda: self.windows(SAVE_TITLE))[0]
        time.sleep(0.3)
        self.focus(dialog)
        self.xdotool("type", "--delay", 20, path)
        self.xdotool("key", "Return")
        wait_until("the save dialog stays open", 10, lambda: not self.windows(SAVE_TITLE))
        return True

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", x, y, "click", 1)

    def drag(self, start, end, while_held, steps=10):
        """Presses the left button at start, moves in steps to end as a hand
        on the mouse does, calls while_held() and releases there."""
        (x0, y0), (x1, y1) = start, end
        self.xdotool("mousemove", "--sync", x0, y0)
        self.xdotool("mousedown", 1)
        try:
            # A hand moves a pixel or two before it moves far.
            self.xdotool("mousemove", x0 + 1, y0 + 1)
            time.sleep(0.05)
            for i in range(1, steps + 1):
                self.xdotool("mousemove", x0 + (x1 - x0) * i // steps,
                             y0 + (y1 - y0) * i // steps)
                time.sleep(0.03)
            time.sleep(0.2)
            while_held()
        finally:
            self.xdotool("mouseup", 1)


def begin_session(work_prefix):
    """An X session script's arguments (the build folder, and the folder that
    keeps what a failure leaves), emptied of an earlier run's, and a fresh
    work folder with the place to install the program in. A timeout's
    SIGTERM still runs the session's clean-up."""
    build_dir, shots_dir = sys.argv[1], sys.argv[2]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(2))
    shutil.rmtree(shots_dir, ignore_errors=True)
    work = tempfile.mkdtemp(prefix=work_prefix)
    return build_dir, shots_dir, work, os.path.join(work, "installed program")


def end_session(desk, work):
    """Closes the desk, if it was started, and removes the work folder."""
    if desk:
        desk.close()
    shutil.rmtree(work, ignore_errors=True)


# What ends a session at its step: its own failures and those of the
# programs, files and tools it drives.
SESSION_ERRORS = (Failure, OSError, ValueError, subprocess.SubprocessError)


def report_failure(desk, step, error, shots_dir, work=None, logs=()):
    """Says at which step a session failed and keeps, for whoever reads the
    test's output, the screen at the failure, the screenshots kept on the
    way and those of the logs named that `work` holds. Returns 1, the
    session's exit code."""
    print(f"FAILED at {step}: {error}", flush=True)
    if desk:
        try:
            desk.keep(desk.grab(), "at failure")
        except Exception:
            pass
        desk.save_kept(shots_dir)
        for log in logs:
            path = os.path.join(work, log)
            if os.path.exists(path):
                shutil.copy(path, shots_dir)
        print(f"screenshots and logs kept in {shots_dir}", flush=True)
    return 1


def wait_until(what, seconds, test, step=0.1):
    """Calls test() until it answers something true; fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        answer = test()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {seconds} s")
        time.sleep(step)


def write_png(image, path):
    """Saves a screenshot as PNG (kept from a failed run for a person)."""
    import struct
    import zlib

    raw = b"".join(b"\x00" + image.pixels[y * image.width * 3:(y + 1) * image.width * 3]
                   for y in range(image.height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
