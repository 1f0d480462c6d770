"""The program in a real window under a window manager, used as a person
uses it: every step is a real click or key press, every check reads the
window through the accessibility bus or looks at the files on both sides.

Run: TARNWICK_BINARY=build/tarnwick /usr/bin/python3 -m unittest tests/realwindow/window_test.py
"""
import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import program  # noqa: E402
from desktop import Desktop  # noqa: E402
from program import Program, wait_for  # noqa: E402
from servers import Pyftpdlib, Vsftpd  # noqa: E402

DESKTOP = None


def setUpModule():
    global DESKTOP
    if not program.BINARY:
        raise unittest.SkipTest("TARNWICK_BINARY names no program")
    DESKTOP = Desktop()


def tearDownModule():
    if DESKTOP:
        DESKTOP.stop()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Fixture:
    """A server with a few files, a local folder, and the program logged in
    on them; a subclass names the server."""

    server_class = None
    writable = ""  # the remote folder the login may change

    def setUp(self):
        self.server = self.server_class()
        self.local = tempfile.mkdtemp(prefix="tarnwick-local-")
        self.addCleanup(shutil.rmtree, self.local, True)
        self.addCleanup(self.server.stop)
        self.remote_files = {
            "alpha.txt": b"alpha\n" * 100,
            "beta.bin": bytes(range(256)) * 64,
            "gamma.txt": b"gamma\n",
        }
        for name, data in self.remote_files.items():
            write(self.server.path(self.writable, name), data)
        os.makedirs(self.server.path(self.writable, "inner"), exist_ok=True)
        write(self.server.path(self.writable, "inner", "deep.txt"), b"deep\n")
        write(os.path.join(self.local, "notes.txt"), b"local notes\n")
        write(os.path.join(self.local, "send-me.bin"), bytes(range(256)) * 300)
        os.makedirs(os.path.join(self.local, "sub"))

    def start(self, extra_config="", **server_options):
        self.server.start(**server_options)
        self.program = Program(DESKTOP, self.server, self.local, extra_config)
        self.addCleanup(self.program.stop)
        p = self.program
        p.answer_box("Session Profile", "OK")
        wait_for("the login", p.connected)
        if self.writable:
            p.open_item("Remote directories", self.writable)
        wait_for("the remote files", lambda: "alpha.txt" in p.items("Remote files"))
        return p

    def remote(self, *parts):
        return self.server.path(self.writable, *parts)


class WindowTest(Fixture):
    """The cases every server runs."""

    # Each panel command with its prompt or confirmation, twice in a row.

    def test_remote_commands_ask_every_time(self):
        p = self.start()
        for name in ("made-one", "made-two"):
            p.click("Remote MkDir")
            p.answer_prompt(name)
            wait_for(f"{name} on the server", lambda: os.path.isdir(self.remote(name)))
        for old, new in (("alpha.txt", "renamed-1.txt"), ("gamma.txt", "renamed-2.txt")):
            p.select("Remote files", old)
            p.click("Remote Rename")
            p.answer_prompt(new)
            wait_for(f"{old} renamed", lambda: os.path.exists(self.remote(new)))
            self.assertFalse(os.path.exists(self.remote(old)))
        # Refused first, confirmed the second time.
        for answer in ("No", "Yes"):
            p.select("Remote files", "beta.bin")
            p.click("Remote Delete")
            p.answer_box("Verify Deletion", answer)
        wait_for("beta.bin deleted", lambda: not os.path.exists(self.remote("beta.bin")))
        wait_for("the list without beta.bin", lambda: "beta.bin" not in p.items("Remote files"))

    def test_a_folder_entered_and_left_still_asks_before_deleting(self):
        p = self.start()
        for _ in range(2):
            p.open_item("Remote directories", "inner")
            wait_for("inner's files", lambda: "deep.txt" in p.items("Remote files"))
            p.open_item("Remote directories", "..")
            wait_for("the files again", lambda: "alpha.txt" in p.items("Remote files"))
        p.select("Remote files", "alpha.txt")
        p.click("Remote Delete")
        p.answer_box("Verify Deletion", "No")
        self.assertTrue(os.path.exists(self.remote("alpha.txt")))

    def test_local_commands_ask_every_time(self):
        p = self.start()
        for name in ("dir-one", "dir-two"):
            p.click("Local MkDir")
            p.answer_prompt(name)
            wait_for(f"{name} on the disk", lambda: os.path.isdir(os.path.join(self.local, name)))
        p.select("Local files", "notes.txt")
        p.click("Local Rename")
        p.answer_prompt("notes-renamed.txt")
        wait_for("the local rename", lambda: os.path.exists(os.path.join(self.local, "notes-renamed.txt")))
        for answer in ("No", "Yes"):
            p.select("Local files", "notes-renamed.txt")
            p.click("Local Delete")
            p.answer_box("Verify Deletion", answer)
        wait_for("the local delete", lambda: not os.path.exists(os.path.join(self.local, "notes-renamed.txt")))

    def test_receive_and_send_selected_files(self):
        p = self.start()
        p.select("Remote files", "alpha.txt")
        p.select("Remote files", "beta.bin", add=True)
        p.click("Receive")
        wait_for("both files received", lambda: {"alpha.txt", "beta.bin"} <= set(p.items("Local files")))
        self.assertEqual(read(os.path.join(self.local, "alpha.txt")), self.remote_files["alpha.txt"])
        p.click("Binary")
        p.select("Remote files", "beta.bin")
        p.click("Receive")
        wait_for("the binary receive", lambda: read(os.path.join(self.local, "beta.bin")) ==
                 self.remote_files["beta.bin"])
        p.select("Local files", "send-me.bin")
        p.click("Send")
        wait_for("send-me.bin on the server", lambda: os.path.exists(self.remote("send-me.bin")) and read(
            self.remote("send-me.bin")) == read(os.path.join(self.local, "send-me.bin")))
        wait_for("the remote list with send-me.bin", lambda: "send-me.bin" in p.items("Remote files"))

    def choose_path(self, box_name, path):
        p = self.program
        # The box's arrow opens its list; its text field takes a typed path.
        r = p.find(box_name, role="combo box").get_extents(p.Atspi.CoordType.SCREEN)
        p.xdotool("mousemove", "--sync", r.x + r.width - 6, r.y + r.height // 2)
        p.xdotool("click", 1)
        p.click_at(wait_for(f"{path} in the open list of {box_name}", lambda: self._path_item(box_name, path)))

    def _path_item(self, box_name, path):
        p = self.program
        box = p.find(box_name, role="combo box")
        box.clear_cache()
        for i in range(box.get_child_count()):
            lst = box.get_child_at_index(i)
            for j in range(lst.get_child_count()):
                item = lst.get_child_at_index(j)
                if item.get_name() == path and item.get_state_set().contains(p.Atspi.StateType.SHOWING):
                    return item
        return None

    def test_both_path_boxes_change_the_folder(self):
        p = self.start()
        top = "/" + self.writable if self.writable else "/"
        p.open_item("Remote directories", "inner")
        wait_for("inner's files", lambda: p.items("Remote files") == ["deep.txt"])
        self.choose_path("Remote path", top)
        wait_for("the folder chosen in the remote path box", lambda: "alpha.txt" in p.items("Remote files"))
        self.assertIn("inner", p.items("Remote directories"))

        p.open_item("Local directories", "sub")
        wait_for("the local sub folder", lambda: "notes.txt" not in p.items("Local files"))
        self.choose_path("Local path", self.local)
        wait_for("the folder chosen in the local path box", lambda: "notes.txt" in p.items("Local files"))
        # What is received lands in the folder the box shows.
        p.select("Remote files", "gamma.txt")
        p.click("Receive")
        wait_for("gamma.txt in the chosen folder", lambda: os.path.exists(os.path.join(self.local, "gamma.txt")))
        self.assertFalse(os.path.exists(os.path.join(self.local, "sub", "gamma.txt")))

    def test_the_log_window_keeps_its_own_keys(self):
        p = self.start()
        for close in ("alt+c", "Escape", "ctrl+w"):
            p.click("ShoLog")
            p.window("Message Log")
            p.key(close)
            wait_for(f"the log window closed by {close}", lambda: "Message Log" not in p.window_titles())
            self.assertTrue(p.connected(), f"{close} in the log window ended the session")
        p.click("Remote ReList")
        wait_for("the list after the log window", lambda: "alpha.txt" in p.items("Remote files"))

    def test_rmdir_without_a_selection_asks_for_the_name(self):
        p = self.start()
        os.makedirs(self.remote("empty-dir"))
        p.click("Remote ReList")
        wait_for("empty-dir listed", lambda: "empty-dir" in p.items("Remote directories"))
        p.click("Remote RmDir")
        p.answer_prompt("empty-dir")
        wait_for("empty-dir removed", lambda: not os.path.exists(self.remote("empty-dir")))

    # A Cancel of either direction, then more commands on the same
    # connection: each must get its own reply.

    def still_in_step(self):
        p = self.program
        # While the transfer winds down (the server may take its time over
        # the end of a cut connection) a ReList is refused; a user clicks
        # again until the list shows what is new on the server.
        write(self.remote("marker.txt"), b"new\n")

        def relisted():
            p.click("Remote ReList")
            return wait_for("marker.txt listed", lambda: "marker.txt" in p.items("Remote files"), 2)

        wait_for("a ReList after the Cancel", relisted, 60)
        p.click("Remote MkDir")
        p.answer_prompt("after-cancel")
        wait_for("the folder made after the Cancel", lambda: os.path.isdir(self.remote("after-cancel")))
        gamma = os.path.join(self.local, "gamma.txt")
        p.select("Remote files", "gamma.txt")
        p.click("Receive")
        wait_for("gamma.txt received whole", lambda: os.path.exists(gamma) and read(gamma) ==
                 self.remote_files["gamma.txt"])
        self.assertTrue(p.connected())

    def cancel_transfer(self):
        p = self.program
        status = p.window("Transfer Status")
        time.sleep(1)  # some data has moved
        p.click("Cancel", within=status)
        wait_for("the status dialog closed", lambda: "Transfer Status" not in p.window_titles(), 30)

    def test_a_cancelled_download_leaves_the_session_in_step(self):
        big = bytes(range(256)) * 4096 * 3
        write(self.remote("big.bin"), big)
        p = self.start(rate=256 * 1024)
        p.select("Remote files", "big.bin")
        p.click("Receive")
        self.cancel_transfer()
        self.assertFalse(os.path.exists(os.path.join(self.local, "big.bin")), "a cut download was kept")
        self.still_in_step()

    def test_a_cancelled_upload_leaves_the_session_in_step(self):
        # Larger than what the sockets' buffers hold, so the upload is still
        # running when Cancel is pressed.
        big = bytes(range(256)) * 4096 * 32
        write(os.path.join(self.local, "big-up.bin"), big)
        p = self.start(rate=1024 * 1024)
        p.click("Local ReList")
        p.select("Local files", "big-up.bin")
        p.click("Send")
        self.cancel_transfer()
        # The server keeps what arrived; the list shows it.
        wait_for("the partial file listed", lambda: "big-up.bin" in p.items("Remote files"))
        self.assertLess(os.path.getsize(self.remote("big-up.bin")), len(big))
        self.still_in_step()

    def test_a_lost_connection_ends_the_session(self):
        p = self.start(**self.losing_options())
        self.lose_connection()
        p.click("Remote ReList")
        wait_for("the session ended", lambda: not p.connected())
        wait_for("the remote lists emptied", lambda: p.items("Remote files") == [])
        wait_for("the loss in the message area", lambda: "Connection to 127.0.0.1 lost" in p.labels())
        self.assertFalse(p.enabled("Remote Delete"))
        self.assertTrue(p.enabled("Local MkDir"))


class PyftpdlibWindowTest(WindowTest, unittest.TestCase):
    server_class = Pyftpdlib

    def losing_options(self):
        return {}

    def lose_connection(self):
        # The server goes away: the control connection is closed.
        self.server.process.terminate()
        self.server.process.wait()


class VsftpdWindowTest(WindowTest, unittest.TestCase):
    server_class = Vsftpd
    writable = "upload"

    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("vsftpd's anonymous root needs root")
        super().setUp()

    def losing_options(self):
        return {"idle_seconds": 2}

    def lose_connection(self):
        # vsftpd ends an idle session with "421 Timeout." and closes it.
        time.sleep(3.5)


if __name__ == "__main__":
    unittest.main()
