"""What the window keeps in sight: a command the host refused stays in the
message area over the refresh that follows it, and the window shows the
program's icon although the picture is drawn only when a window needs it."""
import os
import subprocess
import types

import window_test
from program import Program, wait_for

REFUSAL = "550 Not enough privileges."


class MessagesCases:
    def start_anonymous(self):
        """Logged in as anonymous, who may read the server's root but change
        nothing there."""
        self.server.start()
        login = types.SimpleNamespace(user="anonymous", password="", port=self.server.port)
        self.program = p = Program(window_test.DESKTOP, login, self.local)
        self.addCleanup(p.stop)
        p.answer_box("Session Profile", "OK")
        wait_for("the login", p.connected)
        wait_for("the remote files", lambda: "alpha.txt" in p.items("Remote files"))
        return p

    def test_a_refused_delete_stays_in_the_message_area_until_the_next_command(self):
        p = self.start_anonymous()
        # Listed only once the refresh after the Delete has run.
        with open(self.remote("fresh.txt"), "wb") as f:
            f.write(b"new\n")
        p.select("Remote files", "alpha.txt")
        p.click("Remote Delete")
        p.answer_box("Verify Deletion", "Yes")
        wait_for("the refresh after the Delete", lambda: "fresh.txt" in p.items("Remote files"))
        self.assertTrue(os.path.exists(self.remote("alpha.txt")))
        labels = p.labels()
        self.assertIn("DELE alpha.txt", labels)
        self.assertIn(REFUSAL, labels)

        p.click("Remote ReList")
        wait_for("the refusal out of the message area after a ReList", lambda: REFUSAL not in p.labels())

    def test_the_main_window_has_the_programs_icon(self):
        p = self.start()

        def x(*argv):
            return subprocess.run(argv, env=p.desktop.env, capture_output=True, text=True, check=True).stdout

        windows = x("xdotool", "search", "--pid", str(p.process.pid)).split()
        main = next(w for w in windows if x("xdotool", "getwindowname", w).startswith("Tarnwick"))
        # The picture comes at six sizes, 32 by 32 among them; the toolkit's
        # own stand-in has none of that size.
        self.assertIn("Icon (32 x 32)", x("xprop", "-id", main, "_NET_WM_ICON"))
