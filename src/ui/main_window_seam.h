#pragma once
// The main window's side of the engine's reports and questions: each one
// carried out on the gui platform, its main window, the status dialog and
// the prompts.

#include "session/engine_questions.h"
#include "session/engine_reports.h"

class MainWindowSeam : public EngineReports, public EngineQuestions {
public:
    int MessageBox(std::string_view text, std::string_view title, unsigned flags) override;
    void Bell() override;
    void SetCaption(std::string_view caption) override;
    void EnableRemoteCommands(bool mkd, bool rmd, bool rnfr, bool dele) override;
    void RefreshTransferMode(TransferType chosen) override;
    bool OpenStatusDialog(Session& session, const StatusFile& file) override;
    void CloseStatusDialog() override;
    void SetStatusProgress(const TransferProgress& progress) override;
    void SetProgressField(const TransferProgress& progress) override;
    int Prompt(PromptKind kind, int help_topic, char* buffer, size_t size, const char* text) override;
    int PromptWithHistory(int help_topic, const char* initial, const std::vector<std::string>& names,
                          const char* text) override;
    std::string PromptAnswer() override;
    void ForgetPromptAnswer() override;
    void CancelPrompt() override;
    int AskAssociation(std::string_view extension) override;
    CertificateChoice AskAboutCertificate(const char* host, const tls::PeerCertificate& cert) override;
    void AddLocalFile(std::string_view name) override;
    void RefreshLocalLists() override;
    void RefreshRemoteList() override;
    void UpdateButtons() override;
    void ConnectionLost() override;
};

// One of the engine's questions (a message box, prompt or dialog) waits for
// the user: the operation that asked is not over.
bool EngineQuestionOpen();
