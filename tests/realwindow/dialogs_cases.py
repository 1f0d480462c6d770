"""The dialogs as a person meets them: help read beside a modal dialog,
with a window manager and without one, a profile whose connection failed
offered again as it was typed, and a link to a folder opened without the
profile dialog."""
import socket

import window_test
from program import Program, wait_for


def refusing_port():
    """A loopback port where nothing listens."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def extents(p, node):
    return node.get_extents(p.Atspi.CoordType.SCREEN)


def overlap(a, b):
    return a.x < b.x + b.width and b.x < a.x + a.width and a.y < b.y + b.height and b.y < a.y + a.height


class DialogsCases:
    def open_profile_dialog(self, desktop):
        """The program up to its first Session Profile dialog, left open."""
        if self.server.process is None:
            self.server.start()
        p = Program(desktop, self.server, self.local)
        self.addCleanup(p.stop)
        self.program = p
        return p, p.window("Session Profile")

    def help_scroll_value(self, p, help_window):
        """Where the help text's vertical scroll bar stands."""
        def walk(node, depth=0):
            if node is None or depth > 8:
                return None
            if node.get_role_name() == "scroll bar" and node.get_state_set().contains(p.Atspi.StateType.SHOWING):
                box = extents(p, node)
                if box.height > box.width:
                    return node
            for i in range(node.get_child_count()):
                found = walk(node.get_child_at_index(i), depth + 1)
                if found:
                    return found
            return None

        help_window.clear_cache()
        bar = walk(help_window)
        self.assertIsNotNone(bar, "the help text shows no vertical scroll bar")
        return bar.get_current_value()

    def check_help_beside(self, desktop):
        p, dialog = self.open_profile_dialog(desktop)
        p.click("Help", within=dialog)
        help_window = p.window("Tarnwick Help")
        self.assertFalse(overlap(extents(p, dialog), extents(p, help_window)),
                         "the help window covers the dialog it was asked from")
        # The mouse wheel over the text scrolls it, and its button closes it.
        before = self.help_scroll_value(p, help_window)
        box = extents(p, help_window)
        p.xdotool("mousemove", "--sync", box.x + box.width // 2, box.y + box.height // 3)
        p.xdotool("click", "--repeat", 5, "--delay", 30, 5)
        wait_for("the help scrolled", lambda: self.help_scroll_value(p, help_window) > before)
        p.click("Close", within=help_window)
        wait_for("the help closed", lambda: "Tarnwick Help" not in p.window_titles())
        self.assertIn("Session Profile", p.window_titles())
        # From the keyboard: F1 in the dialog, Escape in the help, and the
        # next Escape is the dialog's again.
        p.key("F1")
        p.window("Tarnwick Help")
        p.key("Escape")
        wait_for("the help closed by Escape", lambda: "Tarnwick Help" not in p.window_titles())
        self.assertIn("Session Profile", p.window_titles())
        p.key("Escape")
        wait_for("the dialog cancelled", lambda: "Session Profile" not in p.window_titles())

    def test_help_from_the_profile_dialog_is_used_beside_it(self):
        with self.subTest("with a window manager"):
            self.check_help_beside(window_test.DESKTOP)
            self.program.stop()
        with self.subTest("without a window manager"):
            desktop = window_test.DESKTOP
            desktop.stop_window_manager()
            self.addCleanup(desktop.start_window_manager)
            self.check_help_beside(desktop)

    def type_into(self, p, dialog, label, text, role="text"):
        p.click_at(p.find(label, within=dialog, role=role))
        p.key("ctrl+a")
        p.type(text)

    def field(self, p, dialog, label):
        return p.find(label, within=dialog, role="text").get_text(0, -1)

    def test_a_refused_connection_keeps_the_typed_profile(self):
        p, dialog = self.open_profile_dialog(window_test.DESKTOP)
        refusing = str(refusing_port())
        p.click("New", within=dialog)
        p.type("office")  # New leaves the keyboard in the name field
        self.type_into(p, dialog, "Host Name:", "127.0.0.1")
        self.type_into(p, dialog, "Port:", refusing)
        self.type_into(p, dialog, "User ID:", self.server.user)
        self.type_into(p, dialog, "Password:", self.server.password, role="password text")
        p.click("OK", within=dialog)
        wait_for("the refusal in the message area",
                 lambda: any("connection refused" in line for line in p.labels()))
        self.assertFalse(p.connected())

        p.click("Link-UP")
        dialog = p.window("Session Profile")
        self.assertEqual(self.field(p, dialog, "Host Name:"), "127.0.0.1")
        self.assertEqual(self.field(p, dialog, "Port:"), refusing)
        self.assertEqual(self.field(p, dialog, "User ID:"), self.server.user)
        # The password is not shown; that it was kept shows in the login.
        self.type_into(p, dialog, "Port:", str(self.server.port))
        p.click("OK", within=dialog)
        wait_for("the login with the kept password", p.connected)
        wait_for("the remote files", lambda: "alpha.txt" in p.items("Remote files"))

    def test_a_link_to_a_folder_opens_the_window_there(self):
        self.server.start()
        link = f"ftp://127.0.0.1:{self.server.port}/inner/"
        p = Program(window_test.DESKTOP, self.server, self.local, args=(link,))
        self.addCleanup(p.stop)
        wait_for("the login", p.connected)
        wait_for("the linked folder's files", lambda: p.items("Remote files") == ["deep.txt"])
        self.assertNotIn("Session Profile", p.window_titles())
