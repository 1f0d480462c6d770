#pragma once
// The main window on the memory platform with a session connected to a
// scripted server, for the transfers started from its lists and buttons.
// The list refreshes a transfer asks for are counted instead of run, so a
// script holds only the transfers themselves.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/worker_busy.h"
#include "fixtures/remote_files.h"
#include "fixtures/scripted_ftp_server.h"
#include "platform/gui/codes.h"
#include "session/control_connection.h"
#include "session/session.h"
#include "transfer/transfer_worker.h"
#include "ui/control_table.h"
#include "ui/main_commands.h"
#include "ui/main_window_fixture.h"
#include "ui/main_window_seam.h"

namespace transfer_test {

class CountingSeam : public MainWindowSeam {
public:
    std::atomic<int> remote_refreshes{0};
    std::atomic<int> local_refreshes{0};
    std::atomic<bool> busy_at_remote_refresh{false};

    void RefreshRemoteList() override {
        busy_at_remote_refresh = WorkerBusy();
        ++remote_refreshes;
    }
    void RefreshLocalLists() override { ++local_refreshes; }
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class MainWindowTransferTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        InstallReports(&seam_);
        InstallQuestions(&seam_);
        session_.profile.passive = true;
        session_.profile.timeout = 10;
        session_.state.type_in_use = 'A';
    }
    void TearDown() override {
        StopTransferWorker();
        InstallReports(nullptr);
        InstallQuestions(nullptr);
        MainWindowTest::TearDown();
    }

    // Connects and reads the greeting, as a login leaves the session.
    void Connect(const fixtures::ScriptedFtpServer& server) {
        session_.state.ctrl_skt = ConnectControl(session_, server.host(), server.port());
        ASSERT_GE(session_.state.ctrl_skt, 0);
        ASSERT_EQ(ReadReply(session_, session_.state.ctrl_skt), 2);
        session_.state.connected = true;
        std::snprintf(session_.profile.host, sizeof session_.profile.host, "%s", server.host());
    }

    // Fills a file list (the remote one through a listing of the names)
    // and selects the given positions; the caret goes to the last of them.
    void FillList(int id, const std::vector<std::string>& entries, const std::vector<int>& selected) {
        gui::ListBox* list = win().List(id);
        ASSERT_NE(list, nullptr);
        if (id == kIdRemoteFiles) {
            fixtures::ShowRemoteFiles(session_, {win().List(kIdRemoteDirs), list, 4}, entries);
        } else {
            list->ResetContent();
            for (const std::string& e : entries) list->AddString(e);
        }
        for (int i : selected) {
            list->SetSel(i, true);
            list->SetCaretIndex(i);
        }
    }

    // A command as the user gives it, and the worker it starts run out.
    void Command(int id, int code = gui::kClicked) {
        platform_.SendCommand(id, code);
        WaitForTransferWorker();
    }

    std::vector<std::string> LocalEntries() {
        std::vector<std::string> out;
        gui::ListBox* list = win().List(kIdLocalFiles);
        for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetText(i));
        return out;
    }

    std::filesystem::path Path(const std::string& name) const { return std::filesystem::path(dir_) / name; }

    CountingSeam seam_;
};

}  // namespace transfer_test
