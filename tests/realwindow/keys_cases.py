"""The main window at the keyboard: the lists' keys, paths typed into the
path boxes, the Tab order, and what the accessibility bus calls every
control."""
import os
import time

from program import wait_for

# Every tab stop in screen order: each panel from its path box down, the
# transfer buttons, the row of session buttons (the connect button reads
# "LATER" while logged in).
TAB_ORDER = [
    "Local path", "Local directories", "Local files", "Local ChgDir", "Local MkDir", "Local RmDir",
    "Local file mask", "Local View", "Local Exec", "Local Rename", "Local Delete", "Local ReList",
    "Local DirInfo",
    "Remote path", "Remote directories", "Remote files", "Remote ChgDir", "Remote MkDir", "Remote RmDir",
    "Remote file mask", "Remote View", "Remote Exec", "Remote Rename", "Remote Delete", "Remote ReList",
    "Remote DirInfo",
    "Receive", "Send",
    "LATER", "Cancel", "ShoLog", "Info", "Fix-iT ", "32-Bit", "Quit",
]

# The controls that are no tab stops, with the role each is read as.
OTHER_CONTROLS = {"Message scroll bar": "scroll bar", "ASCII": "radio button", "Binary": "radio button",
                  "Auto": "check box"}

# The static texts keep their text as their name and say what they are in
# their description.
LABELS = {"Message line 1", "Message line 2", "Local progress", "Remote progress"}


class KeysCases:

    def focused(self):
        """The name of the control with the keyboard focus: the first
        focused node that is not a list's current entry."""
        p = self.program
        focused = p.Atspi.StateType.FOCUSED

        def walk(node, depth=0):
            if node is None or depth > 6:
                return None
            if node.get_role_name() != "list item" and node.get_state_set().contains(focused):
                return node.get_name()
            for i in range(node.get_child_count()):
                found = walk(node.get_child_at_index(i), depth + 1)
                if found:
                    return found
            return None

        root = p.main()
        root.clear_cache()
        return walk(root)

    def type_path(self, box, path):
        p = self.program
        p.click(box)
        p.key("ctrl+a")
        p.type(path)
        p.key("Return")

    def test_the_lists_keys_open_delete_rename_and_go_up(self):
        p = self.start()
        # Enter on a folder enters it; Backspace goes back up.
        p.select("Remote directories", "inner")
        p.key("Return")
        wait_for("inner entered with Enter", lambda: p.items("Remote files") == ["deep.txt"])
        p.key("BackSpace")
        wait_for("the parent again after Backspace", lambda: "alpha.txt" in p.items("Remote files"))
        p.select("Local directories", "sub")
        p.key("Return")
        wait_for("the local sub folder entered with Enter", lambda: "notes.txt" not in p.items("Local files"))
        p.key("BackSpace")
        wait_for("the local folder again after Backspace", lambda: "notes.txt" in p.items("Local files"))

        # Enter on a file does what its double-click does: a transfer.
        p.select("Remote files", "gamma.txt")
        p.key("Return")
        gamma = os.path.join(self.local, "gamma.txt")
        wait_for("gamma.txt received with Enter", lambda: os.path.exists(gamma) and open(gamma, "rb").read() ==
                 self.remote_files["gamma.txt"])
        p.select("Local files", "notes.txt")
        p.key("Return")
        wait_for("notes.txt sent with Enter", lambda: os.path.exists(self.remote("notes.txt")))

        # F2 renames, Delete deletes, each asking as its button does.
        for side, old, new, path in (("Remote", "alpha.txt", "renamed.txt", self.remote),
                                     ("Local", "notes.txt", "renamed-notes.txt",
                                      lambda *n: os.path.join(self.local, *n))):
            p.select(f"{side} files", old)
            p.key("F2")
            p.answer_prompt(new)
            wait_for(f"{old} renamed with F2", lambda: os.path.exists(path(new)) and not os.path.exists(path(old)))
            wait_for(f"{new} listed", lambda: new in p.items(f"{side} files"))
            p.select(f"{side} files", new)
            p.key("Delete")
            p.answer_box("Verify Deletion", "Yes")
            wait_for(f"{new} deleted with Delete", lambda: not os.path.exists(path(new)))

    def test_an_enter_held_from_a_prompt_does_not_answer_the_next_box(self):
        p = self.start()
        p.click("Remote MkDir")
        p.active_window("Input")
        p.type("made-one")
        # Held down, Enter closes the prompt and then repeats on its own into
        # whatever box opens next.
        p.xdotool("keydown", "Return")
        try:
            wait_for("made-one on the server", lambda: os.path.isdir(self.remote("made-one")))
            # The lists are filled again after the MkDir; a file selected
            # before that would be unselected by it.
            wait_for("made-one listed", lambda: "made-one" in p.items("Remote directories"))
            p.select("Remote files", "beta.bin")
            p.click("Remote Delete")
            p.window("Verify Deletion")
            time.sleep(1)  # the repeats run on while the box is open
            self.assertIn("Verify Deletion", p.window_titles())
            self.assertTrue(os.path.exists(self.remote("beta.bin")))
        finally:
            p.xdotool("keyup", "Return")
        p.answer_box("Verify Deletion", "No")
        self.assertTrue(os.path.exists(self.remote("beta.bin")))

    def test_a_path_typed_into_a_path_box_and_enter_changes_the_folder(self):
        p = self.start()
        self.type_path("Remote path", "/inner")
        wait_for("the typed remote folder", lambda: p.items("Remote files") == ["deep.txt"])
        self.type_path("Remote path", "/")
        wait_for("the typed remote root", lambda: "alpha.txt" in p.items("Remote files"))

        sub = os.path.join(self.local, "sub")
        self.type_path("Local path", sub)
        wait_for("the typed local folder", lambda: "notes.txt" not in p.items("Local files"))
        # What is received lands in the folder typed.
        p.select("Remote files", "gamma.txt")
        p.click("Receive")
        wait_for("gamma.txt in the typed folder", lambda: os.path.exists(os.path.join(sub, "gamma.txt")))
        self.type_path("Local path", self.local)
        wait_for("the local folder typed back", lambda: "notes.txt" in p.items("Local files"))

    def test_tab_walks_the_window_in_screen_order(self):
        p = self.start()
        p.click("Local path")
        wait_for("the focus in the local path box", lambda: self.focused() == "Local path")
        # Disabled buttons are passed over.
        stops = [name for name in TAB_ORDER if p.enabled(name)]
        self.assertIn("Local ChgDir", stops)
        self.assertNotIn("Local Delete", stops, "a disabled button taken for a tab stop")
        walked = []
        for expected in stops[1:] + stops[:1]:
            p.key("Tab")
            wait_for(f"the focus on {expected}", lambda: self.focused() == expected, 5)
            walked.append(expected)
        self.assertEqual(walked[-1], "Local path", "Tab did not wrap round")
        p.key("shift+Tab")
        wait_for("Shift+Tab back to the last tab stop", lambda: self.focused() == stops[-1], 5)

    def test_every_control_is_found_by_its_accessible_name(self):
        p = self.start(extra_config="LONGDIR=1")
        main = p.main()
        for name in TAB_ORDER:
            self.assertIsNotNone(p.find(name), name)
        for name, role in OTHER_CONTROLS.items():
            self.assertEqual(p.find(name).get_role_name(), role, name)
        for name in ("Local path", "Remote path"):
            self.assertEqual(p.find(name).get_role_name(), "combo box", name)

        # No two controls share a name, every one has one, and the static
        # texts say what they are.
        names, labels = [], set()
        main.clear_cache()
        for i in range(main.get_child_count()):
            node = main.get_child_at_index(i)
            role = node.get_role_name()
            if role == "label":
                labels.add(node.get_description())
            elif role != "filler":
                names.append(node.get_name())
        self.assertEqual(labels, LABELS)
        self.assertNotIn("", names)
        self.assertEqual(len(names), len(set(names)), names)
        self.assertEqual(set(names), set(TAB_ORDER) | set(OTHER_CONTROLS))

        # A list entry is read by its name, its information apart.
        self.assertIn("600", p.item("Remote files", "alpha.txt").get_description())
        self.assertTrue(p.item("Local files", "notes.txt").get_description().startswith("12, "))

        # The log's text and the viewer's.
        p.click("ShoLog")
        log = p.active_window("Message Log")
        self.assertEqual(p.find("Log text", within=log).get_role_name(), "text")
        p.key("Escape")
        wait_for("the log window closed", lambda: "Message Log" not in p.window_titles())
        before = set(p.window_titles())
        p.click("Remote DirInfo")
        viewer = wait_for("the viewer window", lambda: next(
            (w for w in p.windows() if w.get_name() not in before), None))
        self.assertEqual(p.find("Viewer text", within=viewer).get_role_name(), "text")
        title = viewer.get_name()
        wait_for("the viewer active", lambda: viewer.get_state_set().contains(p.Atspi.StateType.ACTIVE))
        p.key("Escape")
        wait_for("the viewer closed by Escape", lambda: title not in p.window_titles())
