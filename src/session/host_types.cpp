/*
 * Maps host type codes to display names and to how the host treats letter case. Both functions
 * accept codes outside the list.
 */
#include "session/host_types.h"

namespace {

// Indexed by code minus kHostTypeFirst, so the order must follow the codes. A missing name at the
// end would compile and leave a null pointer.
constexpr const char* kNames[kHostTypeLast - kHostTypeFirst + 1] = {
    "Automatic detect", "Chameleon",
    "FTP PC/TCP",       "IBM PC TCP/IP",
    "IBM VM",           "KA9Q/NOS",
    "NCSA/CUTCP",       "SI NT FTPD",
    "Super TCP",        "Unisys 5000 (EXOS)",
    "UNIX (standard)",  "VMS MultiNet",
    "VMS UCX",          "WinQVT/Net",
    "MAC NCSA",         "MacOS Peter",
    "Microsoft NT",     "IBM AS/400",
    "IBM MVS",          "PDP11 RSX11M",
    "Sun Solaris",      "OS/9",
    "Quillon",          "BULL GCOS",
    "IBM MVS/KNET",     "Amiga",
    "CDC Cyber",        "IBM R1000",
    "BULL CP6",         "IBM Spartacus KNET",
    "Tandem",           "Stratus VOS",
};

}  // namespace

const char* HostTypeName(int code) {
    if (code < kHostTypeFirst || code > kHostTypeLast) return "";
    return kNames[code - kHostTypeFirst];
}

bool HostIgnoresNameCase(int code) {
    switch (code) {
    case kHostTypeAuto:
    case kHostTypeUnisysExos:
    case kHostTypeUnix:
    case kHostTypeSolaris: return false;
    // A type newly added to the codes counts as ignoring case unless it is listed above.
    default: return code > kHostTypeFirst && code <= kHostTypeLast;
    }
}
