/*
 * Runs the Options dialog against the main window. MainOptionsWindow passes the dialog's requests
 * on to the window, its layout and its session, and once the dialog returns the list font and the
 * mode marks are brought up to date.
 */
#include "ui/options_command.h"

#include "config/options_dialog.h"
#include "config/options_window.h"
#include "listing/parse_listing.h"
#include "listing/remote_directory.h"
#include "platform/gui/platform.h"
#include "session/session.h"
#include "ui/control_table.h"
#include "ui/command_ids.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/main_controls.h"
#include "ui/window_session.h"
#include "session/session_temp_files.h"

namespace {

class MainOptionsWindow : public OptionsWindow {
public:
    explicit MainOptionsWindow(gui::Window& w) : w_(w) {}
    Session& Connection() override { return WindowSession(); }
    gui::Point Splitters() const override { return {g_layout.sx, g_layout.sy}; }
    // The chooser belongs to the main window, as the list font does.
    void ChooseListFont(gui::Dialog&) override { ::ChooseListFont(nullptr); }
    void Relayout() override { ::Relayout(w_); }
    void RecreateRemoteFileList() override { ::RecreateRemoteFileList(w_); }
    void ParseListingAgain() override {
        RemoteLists lists{w_.List(kIdRemoteDirs), w_.List(kIdRemoteFiles), g_layout.u};
        Session& session = WindowSession();
        // Reads the session's saved listing file again, so the lists can be refilled without
        // asking the server.
        ParseListing(session, session.listing_file.c_str(), lists, session.listing);
    }

private:
    // Not owned: the window must outlive this object, which lives only for one RunOptionsCommand.
    gui::Window& w_;
};

}  // namespace

void RunOptionsCommand(gui::Window& w) {
    MainOptionsWindow window(w);
    RunOptionsDialog(window);
    ApplyListFont(w);
    // Code 0 means no automatic type is being reported, so only the marks change.
    gui::GetPlatform().SendCommand(kCmdRefreshModes, 0);
}
