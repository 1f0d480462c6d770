#include "ui/ftp_menu.h"

#include "app/version.h"

const std::vector<FtpMenuEntry>& FtpMenu()
{
    static const std::vector<FtpMenuEntry> menu = {
        {"FTP Menu", 0, true},
        {nullptr, 0},
        {"&Connection", 0, false, {{"&Link-UP", 1320}, {"LA&TER", 1321}, {nullptr, 0}, {"Q&uit", 9042}}},
        {"&FTP Commands", 0, false,
         {{"CWD", 1301}, {"PWD", 1309}, {"HELP", 1303}, {"SYST", 1304}, {"SITE", 1305},
          {"QUOTE", 1310}, {nullptr, 0}, {"LIST", 1306}, {"NLST", 1308}, {nullptr, 0},
          {"RETR", 1311}, {"STOR", 1314}}},
        {"&Associate...", 1601},
        {"Fi&x-iT    ", 9036},
        {"&Show log...", 5557},
        {kVersionString, 9041},
        {"32-Bit", 1500},
    };
    return menu;
}

namespace {

void Flatten(const std::vector<FtpMenuEntry>& entries, std::vector<gui::MenuItem>& out)
{
    for (const FtpMenuEntry& e : entries) {
        out.push_back(gui::MenuItem{e.text ? e.text : "", e.id, e.disabled || !e.submenu.empty()});
        if (!e.submenu.empty()) {
            Flatten(e.submenu, out);
            out.push_back(gui::MenuItem{});
        }
    }
}

}  // namespace

void ShowFtpMenu(gui::Window& w, gui::Point screen)
{
    // The platform's pop-up menu has no submenus: each submenu shows as its
    // title, then its items, then a separator.
    std::vector<gui::MenuItem> items;
    Flatten(FtpMenu(), items);
    w.PopupMenu(items, screen);
}
