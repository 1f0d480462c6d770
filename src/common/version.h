#pragma once
// The version as the banner, the "FTP Menu" and the About box show it.

#define TW_VERSION "0.1"
inline constexpr const char* kVersionNumber = TW_VERSION;
inline constexpr const char* kVersionString = "Version " TW_VERSION;
inline constexpr const char* kBannerLine = "a two-panel FTP client for Linux desktops";
// What stands in for the socket library's own description in the banner.
inline constexpr const char* kSocketLayerDescription = "POSIX sockets, IPv4, blocking calls over poll";
