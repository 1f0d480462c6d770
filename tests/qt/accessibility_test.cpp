/*
 * Checks what Qt's accessibility interface tells a screen reader about the program's windows:
 * role, name, value, state and description. The fixture opens the real main window through WndProc
 * over a directory with one known file, and Read fetches the interface of a control by its key.
 * The last test does the same for the log and viewer windows, which are found among the top-level
 * widgets.
 */
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <fstream>

#include "platform/gui/qt/qt_log_window.h"
#include "qt_fixture.h"
#include "ui/control_table.h"
#include "ui/main_window.h"

namespace {

// What a screen reader is told of the main window's controls.
class QtAccessibilityTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        // The option and the file are in place before the window is created, so its first local
        // listing can already show the file with size and date.
        g_options.longdir = true;
        std::ofstream("notes.txt") << "local notes\n";
        platform_->CreateMainWindow(WndProc, "Tarnwick", {10, 10, 640, 480});
    }
    QAccessibleInterface* Read(int key) {
        QWidget* w = platform_->MainQtWindow()->Widget(key);
        // Records a failure but does not end the test, so callers that go on to use the result
        // check it for null first.
        EXPECT_NE(w, nullptr) << key;
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
};

// The mode buttons leave their marks to the program, which Qt would read
// as check boxes.
TEST_F(QtAccessibilityTest, TheModeButtonsAreReadAsRadioButtons) {
    QAccessibleInterface* ascii = Read(kIdAscii);
    QAccessibleInterface* binary = Read(kIdBinary);
    ASSERT_TRUE(ascii && binary);
    EXPECT_EQ(ascii->role(), QAccessible::RadioButton);
    EXPECT_EQ(ascii->text(QAccessible::Name), "ASCII");
    // Still reported as checkable although the program itself sets the mark, so a reader can
    // announce the button as on or off.
    EXPECT_TRUE(ascii->state().checkable);
    EXPECT_FALSE(ascii->state().checked);
    EXPECT_TRUE(binary->state().checked) << "binary is the type at start";
    // Auto can be switched by itself and is not one of the exclusive modes, so it must keep the
    // check box role.
    EXPECT_EQ(Read(kIdAuto)->role(), QAccessible::CheckBox);
}

TEST_F(QtAccessibilityTest, APathBoxIsReadByItsNameWithTheFolderAsItsValue) {
    QAccessibleInterface* box = Read(kIdLocalPath);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_EQ(box->text(QAccessible::Name), "Local path");
    EXPECT_EQ(box->text(QAccessible::Value).toStdString(), dir_);
    EXPECT_TRUE(box->state().editable);
    // Its list and its edit field say whose they are.
    ASSERT_EQ(box->childCount(), 2);
    EXPECT_EQ(box->child(0)->text(QAccessible::Name), "Local path");
    EXPECT_EQ(box->child(1)->role(), QAccessible::EditableText);
    EXPECT_EQ(box->child(1)->text(QAccessible::Name), "Local path");
    // The reverse lookup must agree with child(), since assistive tools use both to walk the tree.
    EXPECT_EQ(box->indexOfChild(box->child(1)), 1);
}

// A static text names itself by what it shows; what it is stands apart.
TEST_F(QtAccessibilityTest, AStaticTextIsReadByWhatItShows) {
    // The text is set after the window exists, so the name has to follow the current content and
    // not the one at creation.
    platform_->MainQtWindow()->SetText(kKeyMessageLine1, "226 Transfer complete.");
    QAccessibleInterface* line = Read(kKeyMessageLine1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Name), "226 Transfer complete.");
    EXPECT_EQ(line->text(QAccessible::Description), "Message line 1");
    EXPECT_EQ(Read(kKeyMessageScroll)->text(QAccessible::Name), "Message scroll bar");
}

TEST_F(QtAccessibilityTest, AListEntryIsReadByItsNameWithItsInformationApart) {
    QAccessibleInterface* files = Read(kIdLocalFiles);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->text(QAccessible::Name), "Local files");
    QAccessibleInterface* entry = nullptr;
    // Matches on the whole name, so an entry read out with its size or date attached would not be
    // found.
    for (int i = 0; i < files->childCount() && !entry; ++i)
        if (files->child(i)->text(QAccessible::Name) == "notes.txt") entry = files->child(i);
    ASSERT_NE(entry, nullptr) << "the entry is read by its name alone";
    const QString info = entry->text(QAccessible::Description);
    // Its size first (the list shows sizes and dates in columns).
    EXPECT_TRUE(info.startsWith("12, ")) << info.toStdString();
    // The padding and separators that line up the columns on the screen must not be read aloud.
    EXPECT_FALSE(info.startsWith(" ") || info.startsWith("|")) << info.toStdString();
}

TEST_F(QtAccessibilityTest, TheLogAndTheViewerNameTheirTexts) {
    // The factory has to be set before ShowLogWindow, so that the window it shows is the Qt one
    // searched for below.
    SetLogWindowFactory(gui::qt::MakeLogWindow);
    ShowLogWindow();
    QWidget* log = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "TARNWICKDBWNDC" && w->isVisible()) log = w;
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(log->findChild<QPlainTextEdit*>())->text(QAccessible::Name),
        "Log text");

    std::ofstream("viewed.txt") << "text\n";
    ASSERT_TRUE(platform_->ViewTextFile("viewed.txt", "viewed.txt"));
    QWidget* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == "viewed.txt" && w->isVisible()) viewer = w;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(viewer)->text(QAccessible::Name), "viewed.txt")
        << "the window keeps its title as its name";
    auto* text = viewer->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name), "Viewer text");
    EXPECT_EQ(text->toPlainText(), "text\n");
    // A top-level window of its own, closed here so that it does not stay open into the next test.
    viewer->close();
}

}  // namespace
