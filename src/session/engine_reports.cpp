#include "session/engine_reports.h"

#include <atomic>

namespace {

// What the engine tells a window when there is none, as in a command-line
// run before the main window exists or in a test of the engine alone.
class NoReports final : public EngineReports {
public:
    void Bell() override {}
    void SetCaption(std::string_view) override {}
    void EnableRemoteCommands(bool, bool, bool, bool) override {}
    void RefreshTransferMode(TransferType) override {}
    bool OpenStatusDialog(Session&, const StatusFile&) override { return false; }
    void CloseStatusDialog() override {}
    void SetStatusProgress(const TransferProgress&) override {}
    void SetProgressField(const TransferProgress&) override {}
    void AddLocalFile(std::string_view) override {}
    void RefreshLocalLists() override {}
    void RefreshRemoteList() override {}
    void UpdateButtons() override {}
    void ConnectionLost() override {}
};

NoReports g_no_reports;
std::atomic<EngineReports*> g_reports{&g_no_reports};

}  // namespace

EngineReports& Reports() { return *g_reports.load(); }

void InstallReports(EngineReports* reports) { g_reports.store(reports ? reports : &g_no_reports); }
