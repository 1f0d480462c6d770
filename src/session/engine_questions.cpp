#include "session/engine_questions.h"

#include <atomic>

namespace {

// The answers when there is no window to ask, as in a command-line run
// before the main window exists or in a test of the engine alone.
class NoQuestions final : public EngineQuestions {
public:
    int MessageBox(std::string_view, std::string_view, unsigned) override { return 0; }
    int Prompt(PromptKind, int, char*, size_t, const char*) override { return 0; }
    int PromptWithHistory(int, const char*, const std::vector<std::string>&, const char*) override {
        return 0;
    }
    std::string PromptAnswer() override { return {}; }
    void ForgetPromptAnswer() override {}
    void CancelPrompt() override {}
    int AskAssociation(std::string_view) override { return 0; }
    CertificateChoice AskAboutCertificate(const char*, const tls::PeerCertificate&) override {
        return CertificateChoice::Refuse;
    }
};

NoQuestions g_no_questions;
std::atomic<EngineQuestions*> g_questions{&g_no_questions};

}  // namespace

EngineQuestions& Questions() { return *g_questions.load(); }

void InstallQuestions(EngineQuestions* questions) {
    g_questions.store(questions ? questions : &g_no_questions);
}
