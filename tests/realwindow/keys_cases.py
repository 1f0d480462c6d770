"""The main window at the keyboard, and what the accessibility bus calls
every control."""
from program import wait_for

# The controls that are tab stops, and the path boxes (the connect button
# reads "LATER" while logged in).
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
        self.assertTrue(p.item("Local files", "notes.txt").get_description().endswith(" 12"))

        # The log's text and the viewer's.
        p.click("ShoLog")
        log = p.window("Message Log")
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
