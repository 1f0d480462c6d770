#include "ui/ftp_menu.h"

#include "app/version.h"

namespace {

gui::MenuItem Item(const char* text, int id)
{
    return gui::MenuItem{text, id};
}

gui::MenuItem Separator()
{
    return gui::MenuItem{};
}

gui::MenuItem Submenu(const char* text, std::vector<gui::MenuItem> items)
{
    gui::MenuItem m{text};
    m.submenu = std::move(items);
    return m;
}

}  // namespace

const std::vector<gui::MenuItem>& FtpMenu()
{
    static const std::vector<gui::MenuItem> menu = [] {
        gui::MenuItem title = Item("FTP Menu", 0);
        title.grayed = true;
        return std::vector<gui::MenuItem>{
            title,
            Separator(),
            Submenu("&Connection", {Item("&Link-UP", 1320), Item("LA&TER", 1321), Separator(), Item("Q&uit", 9042)}),
            Submenu("&FTP Commands",
                    {Item("CWD", 1301), Item("PWD", 1309), Item("HELP", 1303), Item("SYST", 1304),
                     Item("SITE", 1305), Item("QUOTE", 1310), Separator(), Item("LIST", 1306),
                     Item("NLST", 1308), Separator(), Item("RETR", 1311), Item("STOR", 1314)}),
            Item("&Associate...", 1601),
            Item("Fi&x-iT    ", 9036),
            Item("&Show log...", 5557),
            Item(kVersionString, 9041),
            Item("32-Bit", 1500),
        };
    }();
    return menu;
}

void ShowFtpMenu(gui::Window& w, gui::Point screen)
{
    w.PopupMenu(FtpMenu(), screen);
}
