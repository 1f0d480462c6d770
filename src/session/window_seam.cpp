#include "session/window_seam.h"

#include <atomic>

namespace {

// What the engine does to a window when there is none, as in a command-line
// run before the main window exists or in a test of the engine alone.
class NoWindow final : public WindowSeam {
public:
    int MessageBox(std::string_view, std::string_view, unsigned) override { return 0; }
    void Bell() override {}
    void SetCaption(std::string_view) override {}
    void EnableRemoteCommands(bool, bool, bool, bool) override {}
    void RefreshTransferMode(TransferType) override {}
    bool OpenStatusDialog(Session&, const StatusFile&) override { return false; }
    void CloseStatusDialog() override {}
    void SetStatusProgress(std::string_view) override {}
    void SetProgressField(bool, std::string_view) override {}
    int Prompt(PromptKind, int, char*, size_t, const char*) override { return 0; }
    int PromptWithHistory(int, const char*, const std::vector<std::string>&, const char*) override {
        return 0;
    }
    std::string PromptAnswer() override { return {}; }
    void ForgetPromptAnswer() override {}
    void CancelPrompt() override {}
    int AskAssociation(std::string_view) override { return 0; }
    CertificateChoice AskAboutCertificate(const char*, const tls::PeerCertificate&) override {
        // With nobody to ask, a certificate that does not verify must not be accepted.
        return CertificateChoice::Refuse;
    }
    void AddLocalFile(std::string_view) override {}
    void RefreshLocalLists() override {}
    void RefreshRemoteList() override {}
    void UpdateButtons() override {}
    void ConnectionLost() override {}
};

NoWindow g_no_window;
// Atomic because the transfer worker may read the pointer that the UI thread sets.
std::atomic<WindowSeam*> g_seam{&g_no_window};

}  // namespace

WindowSeam& Seam() { return *g_seam.load(); }

// The pointer is not owned: the window must outlive its installation, and references already
// handed out by Seam still name the earlier one.
void InstallSeam(WindowSeam* seam) { g_seam.store(seam ? seam : &g_no_window); }
