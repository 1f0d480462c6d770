"""How the main window takes its size: where it opens on the first start,
and both panels following the window when it is made larger or smaller,
under a window manager and on a bare X server."""
import subprocess

import window_test
from program import Failed, Program, wait_for

# The lists of both panels, as the accessibility bus names them.
LISTS = ("Local files", "Remote files", "Local directories", "Remote directories")


def steady(what, read):
    """What read returns once two readings a poll apart agree."""
    last = [None]

    def agreed():
        now, before = read(), last[0]
        last[0] = now
        return now if now == before else None

    return wait_for(what, agreed)


class LayoutCases:

    def open_without_login(self, desktop, placement=""):
        p = Program(desktop, self.server, self.local, extra_config="AUTOSTART=0\n" + placement)
        self.addCleanup(p.stop)
        p.main()
        return p

    def extents(self, p, name):
        node = p.main() if name is None else p.find(name)
        node.clear_cache()
        r = node.get_extents(p.Atspi.CoordType.SCREEN)
        return r.x, r.y, r.width, r.height

    def lists(self, p):
        return {name: self.extents(p, name) for name in LISTS}

    def resize(self, p, desktop, width, height):
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.process.pid)], env=desktop.env,
                                capture_output=True, text=True, check=True).stdout.split()[-1]
        subprocess.run(["xdotool", "windowsize", "--sync", window, str(width), str(height)], env=desktop.env,
                       check=True)
        wait_for(f"the window at {width} by {height}", lambda: self.extents(p, None)[2:] == (width, height))
        return steady("both panels laid out again", lambda: self.lists(p))

    def captions_shown(self, p, desktop):
        # Above each path box stand its panel's caption and the top of its
        # frame; a strip of nothing but the background means they were not
        # painted.
        top = self.extents(p, None)[1]
        for box in ("Local path", "Remote path"):
            x, y, w, _ = self.extents(p, box)
            colours = {c for row in desktop.pixels(x - 8, top, w + 8, y - top) for c in row}
            if len(colours) < 3:
                return None
        return True

    def check_window(self, desktop):
        p = self.open_without_login(desktop)
        screen_w, screen_h = 1280, 1024  # the suite's X screen, no panels
        # A window manager frames the window after it is shown, and the
        # client then gives the frame its part of the outer size.
        x, y, w, h = steady("the window placed", lambda: self.extents(p, None))
        # Two thirds of the screen, frame included: the client is that less
        # a window manager's frame.
        self.assertTrue(2 * screen_w // 3 - 40 <= w <= 2 * screen_w // 3, w)
        self.assertTrue(2 * screen_h // 3 - 40 <= h <= 2 * screen_h // 3, h)
        self.assertLessEqual(abs(x + w // 2 - screen_w // 2), 20)
        self.assertLessEqual(abs(y + h // 2 - screen_h // 2), 20)

        start = steady("both panels laid out", lambda: self.lists(p))
        local_w, remote_w = start["Local files"][2], start["Remote files"][2]
        self.assertLessEqual(abs(local_w - remote_w), 4, "the panels do not share the width")

        grown = self.resize(p, desktop, w + 300, h + 200)
        for name in LISTS:
            self.assertGreaterEqual(grown[name][2], start[name][2] + 140, name)
        for name in ("Local files", "Remote files"):
            self.assertGreaterEqual(grown[name][3], start[name][3] + 190, name)
        self.assertLessEqual(abs(grown["Local files"][2] - grown["Remote files"][2]), 4)
        wait_for("the captions and frames painted after the resize", lambda: self.captions_shown(p, desktop))

        shrunk = self.resize(p, desktop, 640, 480)
        for name in LISTS:
            self.assertLess(shrunk[name][2], start[name][2] - 80, name)
        for name in ("Local files", "Remote files"):
            self.assertLess(shrunk[name][3], start[name][3] - 100, name)
        self.assertLessEqual(abs(shrunk["Local files"][2] - shrunk["Remote files"][2]), 4)
        wait_for("the captions and frames painted after the resize", lambda: self.captions_shown(p, desktop))

    def test_the_window_opens_on_two_thirds_of_the_screen_and_both_panels_follow_it(self):
        with self.subTest("under a window manager"):
            self.check_window(window_test.DESKTOP)
        desktop = window_test.DESKTOP
        desktop.stop_window_manager()
        self.addCleanup(desktop.start_window_manager)
        with self.subTest("without a window manager"):
            self.check_window(desktop)

    def test_a_stored_placement_keeps_its_meaning(self):
        # LOC is the outer rectangle, a window manager's frame included;
        # MAXIMIZE fills the screen even where no manager does it.
        def maximised(x, y, w, h):
            return x == 0 and w == 1280 and y + h == 1024 and h >= 1024 - 40

        def framed_in_loc(x, y, w, h):
            return 20 <= x and x + w <= 620 and w >= 590 and 30 <= y and y + h <= 430 and h >= 360

        desktop = window_test.DESKTOP
        cases = [(True, "LOC=20,30,600,400", framed_in_loc), (True, "MAXIMIZE=1", maximised),
                 (False, "LOC=20,30,600,400", lambda *r: r == (20, 30, 600, 400)),
                 (False, "MAXIMIZE=1", maximised)]
        for managed, placement, honoured in cases:
            if not managed and desktop.window_manager:
                desktop.stop_window_manager()
                self.addCleanup(desktop.start_window_manager)
            with self.subTest(placement, window_manager=managed):
                p = self.open_without_login(desktop, placement)
                try:
                    wait_for(f"the window where {placement} puts it", lambda: honoured(*self.extents(p, None)), 5)
                except Failed:
                    self.fail(f"the window's client area is at {self.extents(p, None)}")
                finally:
                    p.stop()
