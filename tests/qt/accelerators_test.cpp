/*
 * Checks which key presses become main window commands and which stay with the widget that has the
 * focus. Press delivers a key in the two events Qt uses, and RecordCommands collects the command
 * ids that result in g_commands. The first test types into a field of the main window; the second
 * sends keys to the log window and a dialog, where no command may appear.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <vector>

#include "platform/gui/codes.h"
#include "platform/gui/qt/qt_dialog.h"
#include "platform/gui/qt/qt_log_window.h"
#include "qt_fixture.h"
#include "ui/accelerators.h"

namespace {

// Global because the window's handler is a plain function with no access to the fixture. It is
// emptied before each test and each case.
std::vector<int> g_commands;

bool RecordCommands(gui::Window&, const gui::WindowEvent& e) {
    if (e.kind != gui::EventKind::Command) return false;
    // The field's own edit notifications are not what is looked for.
    if (e.code == gui::kClicked) g_commands.push_back(e.id);
    return true;
}

class QtAcceleratorTest : public QtTest {
protected:
    void SetUp() override {
        // Must run first, as the lines below use platform_.
        QtTest::SetUp();
        g_commands.clear();
        gui::SetAcceleratorHook(AcceleratorCommand);
        gui::Window* w = platform_->CreateMainWindow(RecordCommands, "Tarnwick", {10, 10, 300, 200});
        w->CreateControl(gui::ControlKind::Edit, kMask, 3002, "", gui::kTabStop, {10, 10, 100, 20});
        w->ShowWindow(gui::ShowState::Normal);
    }

    // Sends the key press to target as the window system would: the
    // shortcut override first, then the press unless a shortcut took it.
    // Returns whether the override was claimed.
    static bool Press(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
        QKeyEvent override(QEvent::ShortcutOverride, key, mods, text);
        // A new Qt event counts as accepted, so without this every key would look claimed.
        override.ignore();
        QApplication::sendEvent(target, &override);
        // Sent even when the override was claimed, which lets the test see that the field does not
        // receive a character already used as a command.
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &press);
        return override.isAccepted();
    }

    static constexpr int kMask = 40;
};

TEST_F(QtAcceleratorTest, KeysInTheMainWindowBecomeCommandsBeforeTheFieldSeesThem) {
    auto* mask = qobject_cast<QLineEdit*>(platform_->MainQtWindow()->Widget(kMask));
    ASSERT_NE(mask, nullptr);
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int command;  // 0: the field takes the key
    };
    // Alt+S gives the same command as ">", 939. Adding Ctrl to Alt+C makes it no command at all;
    // that combination is also how AltGr can appear.
    const Case cases[] = {
        {Qt::Key_Less, Qt::ShiftModifier, "<", 940},
        {Qt::Key_Greater, Qt::ShiftModifier, ">", 939},
        {Qt::Key_C, Qt::AltModifier, "c", 9000},
        {Qt::Key_S, Qt::AltModifier, "s", 939},
        {Qt::Key_C, Qt::AltModifier | Qt::ControlModifier, "", 0},
        {Qt::Key_A, Qt::NoModifier, "a", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g_commands.clear();
        // Emptied for each case, so the text after a key comes from that key alone.
        mask->clear();
        bool claimed = Press(mask, c.key, c.mods, QString::fromUtf8(c.text));
        if (c.command) {
            EXPECT_TRUE(claimed);
            EXPECT_EQ(g_commands, (std::vector<int>{c.command}));
            EXPECT_EQ(mask->text(), "");
        } else {
            EXPECT_TRUE(g_commands.empty());
        }
    }
    // The last row is a plain "a" and nothing clears the field after the loop, so this shows that
    // an ordinary key still reaches it.
    EXPECT_EQ(mask->text(), "a");
}

TEST_F(QtAcceleratorTest, TheLogWindowAndADialogKeepTheirOwnKeys) {
    auto log = gui::qt::MakeLogWindow("Message Log", {0, 0, 300, 200});
    log->Show();
    QPlainTextEdit* text = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "TARNWICKDBWNDC") text = w->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    // Alt+C is the log window's Close there, not the main window's Link-UP.
    for (auto [key, character] : {std::pair{Qt::Key_L, "l"}, std::pair{Qt::Key_C, "c"}}) {
        SCOPED_TRACE(character);
        // Not claimed, although Alt+C in the main window gives command 9000.
        EXPECT_FALSE(Press(text, key, Qt::AltModifier, character));
        EXPECT_TRUE(g_commands.empty());
    }

    const gui::DialogTemplate* t = gui::FindDialogTemplate("DLG_INPUT");
    ASSERT_NE(t, nullptr);
    gui::qt::QtDialog dlg(*t, nullptr, nullptr, platform_->DialogBaseUnits(), nullptr, false);
    auto* field = dlg.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // The key that gives command 940 in the main window is plain text here.
    Press(field, Qt::Key_Less, Qt::ShiftModifier, "<");
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(field->text(), "<");
}

}  // namespace
