"""Sizes and dates in the file lists: with the settings a new user starts
with, each file row shows its size and date beside its name, and what a
command acts on is still the file of that name."""
import datetime
import os

from program import wait_for
from window_test import read, write


def columns(size, when, clock=True):
    """What a row tells beside its name: the size in groups of three digits
    and the date, to the minute for a recent file."""
    return f"{size:,}, " + when.strftime("%Y-%m-%d %H:%M" if clock else "%Y-%m-%d")


class ColumnsCases:
    def test_rows_show_size_and_date_and_commands_take_the_name(self):
        old = self.remote("two words.txt")
        write(old, b"x" * 1234567)
        os.utime(old, (datetime.datetime(2020, 5, 4, 12, 0).timestamp(),) * 2)
        p = self.start()
        files = p.find("Remote files")

        def described(name):
            files.clear_cache()
            for i in range(files.get_child_count()):
                item = files.get_child_at_index(i)
                if item.get_name() == name:
                    return item.get_description()
            return None

        # pyftpdlib's machine listings give every time to the minute, in
        # UTC, which the rows show in the user's zone.
        for name, data in self.remote_files.items():
            when = datetime.datetime.fromtimestamp(os.stat(self.remote(name)).st_mtime)
            self.assertEqual(described(name), columns(len(data), when), name)
        self.assertEqual(described("two words.txt"), "1,234,567, 2020-05-04 12:00")
        local_files = p.find("Local files")
        local_files.clear_cache()
        notes = os.path.join(self.local, "notes.txt")
        self.assertIn(columns(os.path.getsize(notes), datetime.datetime.fromtimestamp(os.stat(notes).st_mtime)),
                      [local_files.get_child_at_index(i).get_description()
                       for i in range(local_files.get_child_count())])

        p.select("Remote files", "two words.txt")
        p.select("Remote files", "beta.bin", add=True)
        p.click("Receive")
        wait_for("both files received", lambda: all(
            os.path.exists(os.path.join(self.local, n)) and read(os.path.join(self.local, n)) == read(self.remote(n))
            for n in ("two words.txt", "beta.bin")))
        wait_for("the received file in the local list", lambda: "two words.txt" in p.items("Local files"))
