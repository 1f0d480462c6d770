#pragma once
// The one main window has one connection to one host: this is its
// Session. Every engine call the window makes acts on it.

struct Session;

Session& WindowSession();
