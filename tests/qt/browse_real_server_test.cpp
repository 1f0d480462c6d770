#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/startup.h"
#include "common/stored_password.h"
#include "fixtures/answer_seam.h"
#include "fixtures/logged_lines.h"
#include "fixtures/real_ftp_server.h"
#include "platform/gui/codes.h"
#include "platform/gui/qt/qt_dialog.h"
#include "qt_fixture.h"
#include "session/session_state.h"
#include "ui/connect_command.h"
#include "ui/control_table.h"
#include "common/message_log.h"

namespace {

using fixtures::RealServerKind;

// Steps run in order on the UI thread from inside whatever event loop runs,
// each once its condition holds; one that waits too long ends the run.
class Script {
public:
    struct Step {
        std::string waiting_for;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit Script(std::vector<Step> steps) : steps_(std::move(steps))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        started_ = Clock::now();
        timer_.start(20);
    }
    const std::string& failure() const { return failure_; }

private:
    using Clock = std::chrono::steady_clock;
    void Poll()
    {
        if (acting_ || next_ == steps_.size())
            return;
        if (Clock::now() - started_ > std::chrono::seconds(20)) {
            failure_ = "gave up waiting for " + steps_[next_].waiting_for;
            next_ = steps_.size();
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            QCoreApplication::exit(99);
            return;
        }
        if (!steps_[next_].ready())
            return;
        acting_ = true;
        steps_[next_++].act();
        acting_ = false;
        started_ = Clock::now();
    }
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool acting_ = false;
    Clock::time_point started_;
    std::string failure_;
    QTimer timer_;
};

int LineCount(const std::string& text)
{
    int n = 0;
    for (const std::string& line : fixtures::LoggedLines())
        n += line == text;
    return n;
}

class BrowseRealServerTest : public QtTest, public testing::WithParamInterface<RealServerKind> {
protected:
    void SetUp() override
    {
        QtTest::SetUp();
        g_options.timeout_tick_ms = 50;
        g_live_profile = SessionProfile{};
        ClearMessageHistory();
    }
    void TearDown() override
    {
        InstallSeam(nullptr);
        CloseSessionSockets();
        QtTest::TearDown();
    }
    gui::Window& main() { return *gui::GetPlatform().MainWindow(); }
    gui::ListBox& list(int id) { return *main().List(id); }
    bool Shows(int id, const char* item) { return main().List(id) && list(id).FindStringExact(item) >= 0; }
    // Selects the item alone, as a click does.
    void Pick(int id, const char* item)
    {
        gui::ListBox& l = list(id);
        const int at = l.FindStringExact(item);
        ASSERT_GE(at, 0) << item;
        if (l.IsMultiSelect()) {
            l.SetSel(-1, false);
            l.SetSel(at, true);
            l.SetCaretIndex(at);
        } else {
            l.SetCurSel(at);
        }
    }
    void Command(int id, int code = gui::kClicked) { gui::GetPlatform().SendCommand(id, code); }

    fixtures::AnswerSeam answers_;
};

TEST_P(BrowseRealServerTest, BrowseAndChangeTheRemoteSide)
{
    auto server = fixtures::StartRealFtpServer(GetParam());
    server->MakeDir("pub");
    server->PutFile("pub/readme.txt", "read me\n");
    server->PutFile("a.txt", "a\n");
    std::filesystem::create_directory(dir_ + "/localdir");
    std::ofstream(dir_ + "/localdir/here.txt") << "local\n";
    const std::string ini = dir_ + "/test.ini";
    std::ofstream(ini) << "[_config_]\nAUTOSTART=1\nMAILADDR=tester@example.org\n"
                       << "[Local]\nHOST=127.0.0.1\nUID=" << server->user()
                       << "\nPWD=" << EncodeStoredPassword(server->user(), server->password())
                       << "\nPORT=" << server->port() << "\nLOCDIR=" << dir_ << "/localdir\n";
    const std::filesystem::path root = server->root();

    Script script({
        {"the Session Profile dialog",
         [] {
             QWidget* modal = QApplication::activeModalWidget();
             return modal && modal->objectName() == "DLG_HOST";
         },
         [] {
             auto* dlg = dynamic_cast<gui::qt::QtDialog*>(QApplication::activeModalWidget());
             auto* names = qobject_cast<QComboBox*>(dlg->Widget(105));
             const int at = names->findText("Local");
             names->setCurrentIndex(at);
             emit names->activated(at);
             qobject_cast<QPushButton*>(dlg->Widget(gui::kIdOk))->click();
         }},
        {"the sample tree in the remote lists",
         [this] { return g_session.connected && Shows(kIdRemoteFiles, "a.txt"); },
         [this] {
             InstallSeam(&answers_);
             for (int id : {934, 936, 944, 950})
                 EXPECT_TRUE(main().IsEnabled(id)) << id;
             EXPECT_TRUE(Shows(kIdRemoteDirs, "pub"));
             EXPECT_TRUE(Shows(kIdRemoteDirs, ".."));
             EXPECT_EQ(main().GetText(kIdRemotePath), "/");
             EXPECT_TRUE(Shows(kIdLocalFiles, "here.txt")) << "the profile's local directory";
             Pick(kIdRemoteDirs, "pub");
             Command(kIdRemoteDirs, gui::kDoubleClick);
         }},
        {"the subdirectory", [this] { return Shows(kIdRemoteFiles, "readme.txt"); },
         [this] {
             EXPECT_EQ(main().GetText(kIdRemotePath), "/pub");
             Pick(kIdRemoteDirs, "..");
             Command(kIdRemoteDirs, gui::kDoubleClick);
         }},
        {"the top again", [this] { return Shows(kIdRemoteFiles, "a.txt"); },
         [this, &root] {
             EXPECT_EQ(LineCount("LIST -rtaFl"), 2) << "the top comes from the cache";
             answers_.Answer("made");
             Command(936);
             EXPECT_TRUE(std::filesystem::is_directory(root / "made"));
             EXPECT_TRUE(Shows(kIdRemoteDirs, "made")) << "relisted after the change";

             Pick(kIdRemoteFiles, "a.txt");
             answers_.Answer("renamed.txt");
             Command(948);
             EXPECT_TRUE(std::filesystem::exists(root / "renamed.txt"));
             EXPECT_FALSE(std::filesystem::exists(root / "a.txt"));

             Pick(kIdRemoteDirs, "made");
             answers_.Press(gui::kIdYes);
             Command(938);
             EXPECT_FALSE(std::filesystem::exists(root / "made"));

             Pick(kIdRemoteFiles, "renamed.txt");
             answers_.Press(gui::kIdYes);
             Command(946);
             EXPECT_FALSE(std::filesystem::exists(root / "renamed.txt"));
             EXPECT_FALSE(Shows(kIdRemoteFiles, "renamed.txt"));
             Command(9042);
         }},
    });

    const int code = RunTarnwick("-i " + ini, false);
    std::string log;
    for (const std::string& line : fixtures::LoggedLines())
        log += line + "\n";
    ASSERT_EQ(script.failure(), "") << log;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(answers_.shown().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Servers, BrowseRealServerTest,
                         testing::Values(RealServerKind::Pyftpdlib, RealServerKind::Vsftpd),
                         [](const auto& info) { return std::string(fixtures::RealServerName(info.param)); });

}  // namespace
