/*
 * Builds the popup menu on first use and shows that same menu at each request. Small helpers make
 * the items, and the command ids they carry tie a chosen item to its handler.
 */
#include "ui/ftp_menu.h"

#include "common/version.h"
#include "ui/command_ids.h"

namespace {

gui::MenuItem Item(const char* text, int id) { return gui::MenuItem{text, id}; }

// A default-constructed item, with neither text nor id, stands for a separator line.
gui::MenuItem Separator() { return gui::MenuItem{}; }

// The parent entry gets no id of its own; only the items inside it carry commands.
gui::MenuItem Submenu(const char* text, std::vector<gui::MenuItem> items) {
    gui::MenuItem m{text};
    m.submenu = std::move(items);
    return m;
}

}  // namespace

const std::vector<gui::MenuItem>& FtpMenu() {
    // The static's initialiser runs once, even with concurrent first calls, and the returned
    // reference stays valid until the program's static objects are destroyed.
    static const std::vector<gui::MenuItem> menu = [] {
        gui::MenuItem title = Item("FTP Menu", 0);
        title.grayed = true;
        return std::vector<gui::MenuItem>{
            title,
            Separator(),
            Submenu("&Connection", {Item("&Link-UP", kCmdMenuConnect), Item("LA&TER", kCmdMenuLater),
                                    Separator(), Item("Q&uit", kIdQuit)}),
            Submenu("&FTP Commands",
                    {Item("CWD", kCmdMenuCwd), Item("PWD", kCmdMenuPwd), Item("HELP", kCmdMenuHelp),
                     Item("SYST", kCmdMenuSyst), Item("SITE", kCmdMenuSite), Item("QUOTE", kCmdMenuQuote),
                     Separator(), Item("LIST", kCmdMenuList), Item("NLST", kCmdMenuNlst), Separator(),
                     Item("RETR", kCmdMenuRetr), Item("STOR", kCmdMenuStor)}),
            Item("&Associate...", kCmdMenuAssociate),
            Item("Fi&x-iT    ", kCmdMenuFixIt),
            Item("&Show log...", kCmdMenuShowLog),
            Item(kVersionString, kIdInfo),
            Item("32-Bit", kCmdMenu32Bit),
        };
    }();
    return menu;
}

void ShowFtpMenu(gui::Window& w, gui::Point screen) { w.PopupMenu(FtpMenu(), screen); }
