"""How the window works for a person at the keyboard and the mouse: the
cases that depend on the window rather than on the server, run once
against pyftpdlib. Each group of cases is a mixin of its own module.

Run: TARNWICK_BINARY=build/tarnwick /usr/bin/python3 -m unittest tests/realwindow/usability_test.py
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import window_test  # noqa: E402
from columns_cases import ColumnsCases  # noqa: E402
from dialogs_cases import DialogsCases  # noqa: E402
from keys_cases import KeysCases  # noqa: E402
from layout_cases import LayoutCases  # noqa: E402
from messages_cases import MessagesCases  # noqa: E402
from servers import Pyftpdlib  # noqa: E402
from speed_cases import SpeedCases  # noqa: E402
from window_test import Fixture  # noqa: E402

setUpModule = window_test.setUpModule
tearDownModule = window_test.tearDownModule


class UsabilityWindowTest(ColumnsCases, DialogsCases, KeysCases, LayoutCases, MessagesCases, SpeedCases,
                          Fixture, unittest.TestCase):
    server_class = Pyftpdlib


if __name__ == "__main__":
    unittest.main()
