"""A desktop for the real program: an X server (Xvfb), a small window
manager (openbox), a session D-Bus and the accessibility bus, each started
for the test run and stopped at its end."""
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time


def _need(program):
    path = shutil.which(program) or (program if os.path.exists(program) else None)
    if not path:
        raise RuntimeError(f"the real-window tests need {program} (see scripts/install-deps)")
    return path


class Desktop:
    def __init__(self, window_manager=True):
        self.processes = []
        self.home = tempfile.mkdtemp(prefix="tarnwick-desktop-")
        self.env = dict(os.environ)
        # A home and runtime folder of their own, so that nothing of the
        # user's desktop (settings, a running bus) leaks into the run.
        self.env["HOME"] = self.home
        self.env["XDG_RUNTIME_DIR"] = self.home
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.home, ".config")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("QT_QPA_PLATFORM", None)
        try:
            self._start_x()
            self._start_bus()
            self.window_manager = None
            if window_manager:
                self.start_window_manager()
            self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
            self._wait_for_accessibility_bus()
        except BaseException:
            self.stop()
            raise

    def _start(self, argv, **kw):
        _need(argv[0])
        p = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True, **kw)
        self.processes.append(p)
        return p

    def _start_x(self):
        read, write = os.pipe()
        _need("Xvfb")
        # The screen's memory stays readable as an image file in fbdir.
        p = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-fbdir",
                              self.home, "-nolisten", "tcp", "-noreset"], env=self.env, pass_fds=(write,),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.processes.append(p)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number.decode()

    def pixels(self, x, y, width, height):
        """The colours (0xRRGGBB) shown in a rectangle of the screen, row by row."""
        with open(os.path.join(self.home, "Xvfb_screen0"), "rb") as f:
            image = f.read()
        # An XWD image: a big-endian header, a colour map, then the pixels.
        header = struct.unpack(">25I", image[:100])
        header_size, bits_per_pixel, bytes_per_line, colours = header[0], header[11], header[12], header[19]
        if bits_per_pixel != 32 or header[7] != 0:
            raise RuntimeError("the screen image is not in 32-bit pixels with the low byte first")
        start = header_size + 12 * colours
        rows = []
        for row in range(y, y + height):
            line = start + row * bytes_per_line
            rows.append([int.from_bytes(image[line + 4 * c:line + 4 * c + 3], "little") for c in range(x, x + width)])
        return rows

    def _start_bus(self):
        p = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=self.env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
        self.processes.append(p)
        address = p.stdout.readline().decode().strip()
        if not address:
            raise RuntimeError("the session D-Bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _window_manager_runs(self):
        # The root names the manager's check window, which names itself; the
        # root's mark outlives a manager that ended, its window does not.
        def check(*where):
            out = subprocess.run(["xprop", *where, "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                 capture_output=True, text=True).stdout
            return out.split("window id # ")[1].split()[0] if "window id # " in out else None

        window = check("-root")
        return window is not None and check("-id", window) == window

    def start_window_manager(self):
        self.window_manager = self._start(["openbox", "--sm-disable"])
        end = time.monotonic() + 10
        while time.monotonic() < end:
            if self._window_manager_runs():
                return
            time.sleep(0.05)
        raise RuntimeError("openbox did not start")

    def stop_window_manager(self):
        """Until start_window_manager, programs meet a bare X server."""
        p, self.window_manager = self.window_manager, None
        self.processes.remove(p)
        os.killpg(p.pid, signal.SIGTERM)
        p.wait(timeout=10)
        end = time.monotonic() + 10
        while self._window_manager_runs():
            if time.monotonic() > end:
                raise RuntimeError("openbox did not end")
            time.sleep(0.05)

    def _wait_for_accessibility_bus(self):
        end = time.monotonic() + 10
        while time.monotonic() < end:
            out = subprocess.run(["xprop", "-root", "AT_SPI_BUS"], env=self.env, capture_output=True,
                                 text=True).stdout
            if "unix:" in out:
                return
            time.sleep(0.05)
        raise RuntimeError("the accessibility bus did not start")

    def stop(self):
        for p in reversed(self.processes):
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for p in reversed(self.processes):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
        self.processes = []
        shutil.rmtree(self.home, ignore_errors=True)
