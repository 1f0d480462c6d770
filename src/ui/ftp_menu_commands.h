#pragma once
// The "FTP Commands" items of the main window's FTP Menu that talk to the
// server directly. The main window's dispatch calls one per command id;
// each works on the session's control connection.

void MenuChangeDir();  // 1301 "CWD"
void MenuPrintDir();   // 1309 "PWD"
void MenuHelp();       // 1303 "HELP"
void MenuSystem();     // 1304 "SYST"
void MenuSite();       // 1305 "SITE"
void MenuQuote();      // 1310 "QUOTE"
void MenuList();       // 1306 "LIST"
void MenuNameList();   // 1308 "NLST"
