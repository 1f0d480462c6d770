#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <thread>
#include <unistd.h>

#include "config/program_options.h"
#include "platform/gui/qt/qt_platform.h"
#include "ui/control_table.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/main_window.h"
#include "ui/prompts.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class QtTest : public testing::Test {
protected:
    void SetUp() override {
        App();
        char tmpl[] = "/tmp/tw_qt_XXXXXX";
        dir_ = mkdtemp(tmpl);
        char cwd[4096];
        old_ = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        g_options = ProgramOptions{};
        g_options.ini_path = dir_ + "/TARNWICK.INI";
        g_layout = MainLayout{};
        platform_ = std::make_unique<gui::qt::QtPlatform>();
        gui::SetPlatform(platform_.get());
        gui::SetColourProc(ControlColour);
    }
    void TearDown() override {
        platform_.reset();
        gui::SetPlatform(nullptr);
        if (chdir(old_.c_str()) != 0) ADD_FAILURE();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    std::unique_ptr<gui::qt::QtPlatform> platform_;
    std::string dir_, old_;
};

// Answers the next modal dialog on the UI thread: types into its first
// line edit and presses the button labelled "Ok".
void AnswerNextDialog(const QString& text) {
    QTimer::singleShot(0, [text] {
        QWidget* dlg = QApplication::activeModalWidget();
        if (!dlg) return AnswerNextDialog(text);
        QLineEdit* edit = dlg->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        edit->insert(text);
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == "Ok") b->click();
    });
}

TEST_F(QtTest, MainWindowControlsMatchTheLayout) {
    for (bool alternate : {false, true}) {
        g_options.layout = alternate;
        g_layout = MainLayout{};
        gui::Window* w = platform_->CreateMainWindow(WndProc, "Tarnwick", {10, 10, 500, 440});
        w->ShowWindow(gui::ShowState::Normal);
        platform_->MainQtWindow()->resize(640, 480);
        QApplication::processEvents();
        ASSERT_EQ(w->ClientSize(), (gui::Size{640, 480}));
        MainLayout expected;
        expected.alternate = alternate;
        ComputeLayout(expected, platform_->DialogBaseUnits(), 640, 480);
        for (int row = 0; row < kControlCount; ++row) {
            gui::Rect want = expected.place[row];
            want.width = std::max(0, want.width);
            want.height = std::max(0, want.height);
            gui::Rect got = w->ControlRect(ControlKey(row));
            EXPECT_EQ(got.x, want.x) << row;
            EXPECT_EQ(got.y, want.y) << row;
            EXPECT_EQ(got.width, want.width) << row;
            // A combo box is as high as its text field; its rectangle's
            // height is that of the dropped list.
            if (kControlTable[row].kind == gui::ControlKind::ComboBox) EXPECT_LE(got.height, want.height) << row;
            else EXPECT_EQ(got.height, want.height) << row;
        }
        EXPECT_EQ(w->GetText(kIdSend), alternate ? "Send" : "=>>");
    }
}

TEST_F(QtTest, APromptIsTypedIntoAndAnswered) {
    AnswerNextDialog("typed here");
    char buffer[80] = "start";
    EXPECT_EQ(PromptLine(buffer, sizeof buffer, "Enter local file name:"), 1);
    EXPECT_STREQ(buffer, "typed here");
}

TEST_F(QtTest, APromptFromAWorkerThreadRunsOnTheUiThread) {
    AnswerNextDialog("from worker");
    char buffer[80] = "";
    int result = -1;
    QEventLoop loop;
    std::thread worker([&] {
        result = PromptPassword(buffer, sizeof buffer, "Need a password:");
        QMetaObject::invokeMethod(&loop, [&] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(buffer, "from worker");
}

}  // namespace
