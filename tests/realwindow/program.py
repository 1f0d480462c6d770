"""The real program in the real window, driven as a user drives it: real
pointer and key events (xdotool), what it shows read through the
accessibility bus (AT-SPI), found by the accessible names of its controls."""
import os
import shutil
import signal
import subprocess
import tempfile
import time

BINARY = os.environ.get("TARNWICK_BINARY", "")
TIMEOUT = 15.0


class Failed(AssertionError):
    pass


def wait_for(what, test, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    last = None
    while time.monotonic() < end:
        try:
            last = test()
        except Exception as e:  # the tree changes under us while windows come and go
            last = e
        else:
            if last:
                return last
        time.sleep(0.05)
    raise Failed(f"waited {timeout:.0f} s for {what}; last seen: {last!r}")


def profile_password(plain):
    # The stored form: each character plus its position, as two hex digits.
    return "".join(f"{ord(c) + i:02X}" for i, c in enumerate(plain))


class Program:
    def __init__(self, desktop, server, local_dir, extra_config="", args=()):
        os.environ["DISPLAY"] = desktop.env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi

        self.Atspi = Atspi
        self.desktop = desktop
        self.server = server
        self.local_dir = local_dir
        self.dir = tempfile.mkdtemp(prefix="tarnwick-program-")
        self.ini = os.path.join(self.dir, "TARNWICK.INI")
        with open(self.ini, "w") as f:
            f.write(f"""[_config_]
MAILADDR=tester@localhost
{extra_config}
[Test]
HOST=127.0.0.1
UID={server.user}
PWD={profile_password(server.password)}
PORT={server.port}
LOCDIR={local_dir}
""")
        env = dict(desktop.env)
        env["QT_ACCESSIBILITY"] = "1"
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.log = open(os.path.join(self.dir, "program.log"), "w")
        self.process = subprocess.Popen([BINARY, "-i", self.ini, "-p", "Test", *args], cwd=local_dir, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)
        self.app = wait_for("the program on the accessibility bus", self._find_app)

    # Finding things.

    def _find_app(self):
        desktop = self.Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        self.app.clear_cache()
        out = []
        for i in range(self.app.get_child_count()):
            w = self.app.get_child_at_index(i)
            if w is not None and w.get_state_set().contains(self.Atspi.StateType.SHOWING):
                out.append(w)
        return out

    def window_titles(self):
        return [w.get_name() for w in self.windows()]

    def window(self, title, timeout=TIMEOUT):
        return wait_for(f'the window "{title}"',
                        lambda: next((w for w in self.windows() if w.get_name() == title), None), timeout)

    def main(self):
        return wait_for("the main window",
                        lambda: next((w for w in self.windows() if w.get_name().startswith("Tarnwick")), None))

    def find(self, name, within=None, role=None):
        def search(node, depth=0):
            if node is None or depth > 12:
                return None
            if node.get_name() == name and (role is None or node.get_role_name() == role):
                return node
            for i in range(node.get_child_count()):
                found = search(node.get_child_at_index(i), depth + 1)
                if found:
                    return found
            return None

        def look():
            root = within if within is not None else self.main()
            root.clear_cache()
            return search(root)

        return wait_for(f'the control "{name}"', look)

    def items(self, list_name):
        node = self.find(list_name)
        node.clear_cache()
        return [node.get_child_at_index(i).get_name() for i in range(node.get_child_count())]

    def enabled(self, name):
        return self.find(name).get_state_set().contains(self.Atspi.StateType.ENABLED)

    def labels(self):
        found = []

        def walk(node, depth=0):
            if node is None or depth > 12:
                return
            if node.get_role_name() == "label":
                found.append(node.get_name())
            for i in range(node.get_child_count()):
                walk(node.get_child_at_index(i), depth + 1)

        root = self.main()
        root.clear_cache()
        walk(root)
        return found

    def caption(self):
        return self.main().get_name()

    def connected(self):
        return self.caption() != "Tarnwick"

    # Acting.

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.desktop.env, check=True)

    def click_at(self, node, double=False):
        r = node.get_extents(self.Atspi.CoordType.SCREEN)
        # Near the start of a wide row: a list row shown in columns may reach
        # past the list's visible part.
        x, y = r.x + min(r.width // 2, 30), r.y + min(r.height // 2, 8)
        self.xdotool("mousemove", "--sync", x, y)
        if double:
            self.xdotool("click", "--repeat", 2, "--delay", 60, 1)
        else:
            self.xdotool("click", 1)

    def click(self, name, within=None):
        node = self.find(name, within)
        wait_for(f'"{name}" enabled',
                 lambda: node.get_state_set().contains(self.Atspi.StateType.ENABLED), 5)
        self.click_at(node)

    def item(self, list_name, item_name):
        node = self.find(list_name)

        def look():
            node.clear_cache()
            for i in range(node.get_child_count()):
                c = node.get_child_at_index(i)
                if c.get_name() == item_name:
                    return c
            return None

        return wait_for(f'"{item_name}" in {list_name}', look)

    def select(self, list_name, item_name, add=False):
        node = self.item(list_name, item_name)
        if add:
            self.xdotool("keydown", "ctrl")
        self.click_at(node)
        if add:
            self.xdotool("keyup", "ctrl")

    def open_item(self, list_name, item_name):
        self.click_at(self.item(list_name, item_name), double=True)

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", 15, text)

    # A window shows on the accessibility bus before it has the keyboard;
    # on a loaded machine, keys sent in between go to the window behind it.
    def active_window(self, title, timeout=TIMEOUT):
        w = self.window(title, timeout)
        wait_for(f'the window "{title}" active',
                 lambda: w.get_state_set().contains(self.Atspi.StateType.ACTIVE), timeout)
        return w

    def answer_prompt(self, text, title="Input"):
        self.active_window(title)
        self.key("ctrl+a")
        self.type(text)
        self.key("Return")
        wait_for(f'the "{title}" prompt closed', lambda: title not in self.window_titles())

    def answer_box(self, title, button):
        box = self.window(title)
        self.click(button, within=box)
        wait_for(f'"{title}" closed', lambda: title not in self.window_titles())

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)
