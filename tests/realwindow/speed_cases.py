"""A transfer of several files as a person watches it: one "Transfer
Status" window from the first file to the last, saying which file it is at
and how far along, also when the server's reply gives no size."""
import os
import time

from program import wait_for


def _labels(node, depth=0):
    if node is None or depth > 8:
        return []
    found = [node.get_name()] if node.get_role_name() == "label" else []
    for i in range(node.get_child_count()):
        found += _labels(node.get_child_at_index(i), depth + 1)
    return found


class SpeedCases:
    def test_several_files_keep_one_status_window_that_numbers_them(self):
        # pyftpdlib lets twice its rate through at once and then pauses for
        # two seconds: each file stops at 80 % for a while.
        rate = 128 * 1024
        names = ["slow-1.bin", "slow-2.bin"]
        data = bytes(range(256)) * (rate * 5 // 2 // 256)
        for name in names:
            with open(self.remote(name), "wb") as f:
                f.write(data)
        p = self.start(rate=rate)
        wait_for("the slow files listed", lambda: set(names) <= set(p.items("Remote files")))
        p.select("Remote files", names[0])
        p.select("Remote files", names[1], add=True)
        p.click("Receive")

        p.window("Transfer Status")
        numbers, percents, gaps = set(), set(), 0
        local = [os.path.join(self.local, n) for n in names]
        end = time.monotonic() + 30
        while not all(os.path.exists(f) for f in local) and time.monotonic() < end:
            try:
                status = next((w for w in p.windows() if w.get_name() == "Transfer Status"), None)
                if status is None:
                    gaps += 1
                    continue
                status.clear_cache()
                for text in _labels(status):
                    numbers.update(n for n in (1, 2) if f"({n} of 2)" in text)
                    if text.endswith("%") and text[:-1].isdigit():
                        percents.add(int(text[:-1]))
            except Exception:  # the window's tree changes while it is read
                pass
            time.sleep(0.05)
        for f in local:
            wait_for(f"{os.path.basename(f)} received whole",
                     lambda: os.path.exists(f) and os.path.getsize(f) == len(data))
        self.assertEqual(numbers, {1, 2})
        # pyftpdlib's reply names no size: the listing's gives the bar its end.
        self.assertTrue(any(0 < n < 100 for n in percents), percents)
        self.assertLessEqual(gaps, 1, "the status window went away between the files")
        wait_for("the status window closed", lambda: "Transfer Status" not in p.window_titles())
