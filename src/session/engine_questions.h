#pragma once
// What the engine (session, listing, transfer) and the configuration
// dialogs ask the user and wait for: message boxes, prompts, the
// association and certificate dialogs. The window implements this
// (ui/main_window_seam.h) and start-up installs that; tests install one
// that answers from a script. What the engine only tells the front end is
// in engine_reports.h.
//
// Members are called from the UI thread or from the transfer worker; an
// implementation carries each call out on the UI thread, and the caller
// waits for the answer.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tls/tls_socket.h"

enum class PromptKind { Plain, Password };

enum class CertificateChoice { Refuse, AcceptOnce, AlwaysTrust };

class EngineQuestions {
public:
    virtual ~EngineQuestions() = default;

    // A message box; returns the button pressed (gui::kIdOk and so on).
    virtual int MessageBox(std::string_view text, std::string_view title, unsigned flags) = 0;

    // The one-line prompts, one open at a time. buffer (size bytes, may be nullptr for Plain)
    // gives the initial answer and gets the answer on Ok; the answer is
    // also left in the shared answer, read with PromptAnswer. help_topic is
    // the topic of this prompt only. 1 = Ok, 0 = cancelled.
    virtual int Prompt(PromptKind kind, int help_topic, char* buffer, size_t size, const char* text) = 0;
    // The editable combo box offering names; the answer is PromptAnswer().
    virtual int PromptWithHistory(int help_topic, const char* initial, const std::vector<std::string>& names,
                                  const char* text) = 0;
    virtual std::string PromptAnswer() = 0;
    // Wipes the shared answer, so that a password does not linger there.
    virtual void ForgetPromptAnswer() = 0;
    // Ends the open prompt as if its Cancel were pressed; nothing when none
    // is open. Called on the UI thread.
    virtual void CancelPrompt() = 0;

    // The "Associate" dialog opened on an extension that has no program;
    // 1 when the user saved one.
    virtual int AskAssociation(std::string_view extension) = 0;

    // The "Server Certificate" dialog on a certificate that does not verify
    // for host: refuse it, accept it for this session or trust it always.
    virtual CertificateChoice AskAboutCertificate(const char* host, const tls::PeerCertificate& cert) = 0;
};

// The installed front end's questions; without one, prompts are cancelled,
// message boxes return 0, as a box that could not be shown does, and
// certificates that do not verify are refused.
EngineQuestions& Questions();
// Installs a front end (nullptr puts the empty one back). Install and
// remove it on the UI thread while no engine call runs.
void InstallQuestions(EngineQuestions* questions);
