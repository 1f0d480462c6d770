/*
 * Carries out menu commands on the control socket of the window's session. Commands that need text
 * ask for it first and send nothing when the prompt is cancelled; listings go to the session's
 * menu file and then to the viewer.
 */
#include "ui/ftp_menu_commands.h"

#include <string>

#include "platform/gui/platform.h"
#include "session/control_connection.h"
#include "session/remote_commands.h"
#include "session/session.h"
#include "session/session_temp_files.h"
#include "session/transfer_drivers.h"
#include "transfer/text_viewer.h"
#include "ui/prompts.h"
#include "ui/window_session.h"

namespace {

constexpr int kDirectoryHelpTopic = 180;
constexpr int kSiteHelpTopic = 700;
constexpr int kQuoteHelpTopic = 710;

int Ctrl() { return WindowSession().state.ctrl_skt; }

// Asks for one line; false when cancelled.
bool Ask(int topic, const char* question) {
    // The topic is set before the prompt opens, so that it belongs to this question. The callers
    // read the answer from g_prompt_answer.
    g_prompt_help_topic = topic;
    return PromptLine(nullptr, 0, "%s", question) == 1;
}

void ListInto(const char* command) {
    // Any result other than 2 leaves the viewer closed, so it isn't opened on a listing that
    // failed.
    if (ReceiveListing(WindowSession(), Ctrl(), command, WindowSession().menu_listing_file) != 2) return;
    ShowInTextViewer(WindowSession().menu_listing_file);
}

}  // namespace

void MenuChangeDir() {
    // The temporary copy lasts for the whole call, which therefore doesn't depend on the shared
    // answer buffer.
    if (Ask(kDirectoryHelpTopic, "Enter remote directory name:"))
        ChangeDir(WindowSession(), Ctrl(), std::string(g_prompt_answer).c_str());
}

void MenuPrintDir() { PrintDir(WindowSession(), Ctrl()); }

void MenuHelp() { SendCommand(WindowSession(), Ctrl(), "HELP"); }

void MenuSystem() { SendCommand(WindowSession(), Ctrl(), "SYST"); }

void MenuSite() {
    // The answer goes through %s, so a percent sign typed by the user isn't taken as a format.
    if (Ask(kSiteHelpTopic, "Enter SITE string:"))
        SendCommand(WindowSession(), Ctrl(), "SITE %s", std::string(g_prompt_answer).c_str());
}

void MenuQuote() {
    if (Ask(kQuoteHelpTopic, "Enter command for remote host:"))
        RemoteCommand(WindowSession(), Ctrl(), std::string(g_prompt_answer).c_str());
}

void MenuList() { ListInto("LIST"); }

void MenuNameList() { ListInto("NLST"); }
