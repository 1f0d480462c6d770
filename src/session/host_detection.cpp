#include "session/host_types.h"

#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "platform/gui/platform.h"
#include "session/control_connection.h"
#include "session/session_state.h"
#include "session/window_seam.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

struct TextRule {
    const char* text;
    int type;
};

constexpr TextRule kBannerRules[] = {
    {"Spartacus KNET", kHostTypeSpartacusKnet},
    {"Novell LAN W", kHostTypeSuperTcp},
    {"(EXOS", kHostTypeUnisysExos},
    {"MultiNet FTP", kHostTypeVmsMultiNet},
    {"KNET/MVS", kHostTypeMvsKnet},
    {"RSX", kHostTypeRsx},
    {"N1BEE", kHostTypeKa9q},
    {"IBM OS/2 TCP/IP", kHostTypeIbmPcTcpIp},
    {" qvtnet ", kHostTypeWinQvt},
    {" OS-9 ", kHostTypeOs9},
    {"GCOS", kHostTypeGcos},
    {"BULL", kHostTypeGcos},
    {"Amiga ", kHostTypeAmiga},
    {"JNOS", kHostTypeKa9q},
    {"Rational FTP", kHostTypeR1000},
    {"CP-6 FTP", kHostTypeCp6},
};

// Searched in the lower-cased SYST reply. "vms" is decided in SystType.
constexpr TextRule kSystRules[] = {
    {"windows_nt", kHostTypeMicrosoftNt},
    {" pc ", kHostTypeQuillon},
    {"macos peter", kHostTypeMacOsPeter},
    {"os/2 operating", kHostTypeIbmPcTcpIp},
    {"ultrix", kHostTypeUnix},
    {"unix", kHostTypeUnix},
    {"mvs", kHostTypeMvs},
    {"qvt", kHostTypeWinQvt},
    {"ncsa", kHostTypeNcsa},
    {"chameleon", kHostTypeChameleon},
    {"netmanage", kHostTypeChameleon},
    {"vms", kHostTypeVmsUcx},
    {"os/400", kHostTypeAs400},
    {" mts sys", kHostTypeIbmPcTcpIp},
    {" vm is ", kHostTypeIbmVm},
    {"vos", kHostTypeVos},
    {"tandem", kHostTypeTandem},
};

struct FixedCapabilities {
    int type;
    bool mkd, rmd, rnfr, dele, cdup;
};

constexpr FixedCapabilities kFixed[] = {
    {kHostTypeSolaris, true, true, true, true, true},      {kHostTypeKa9q, true, true, false, true, false},
    {kHostTypeCdcCyber, false, false, false, true, false}, {kHostTypeR1000, false, false, false, true, true},
    {kHostTypeCp6, false, false, false, true, true},
};

int& TypeInUse() { return g_live_profile.host_type; }

void LogType(const char* step) { LogFormat("Host type (%s): %s", step, HostTypeName(TypeInUse())); }

int SystType(const char* reply) {
    std::string line = reply;
    for (char& c : line)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const TextRule& r : kSystRules) {
        if (line.find(r.text) == std::string::npos) continue;
        if (r.type == kHostTypeVmsUcx && line.find("multinet") != std::string::npos)
            return kHostTypeVmsMultiNet;
        return r.type;
    }
    return kHostTypeAuto;
}

bool Contains(const char* line, const char* text) { return strstr(line, text) != nullptr; }

// The first HELP line also tells some servers apart.
void ClassifyHelpLine(const char* line) {
    if (TypeInUse() == kHostTypeAuto) {
        if (Contains(line, "NCSA") || Contains(line, "CUTCP"))
            TypeInUse() = kHostTypeNcsa;
        else if (Contains(line, "MACB"))
            TypeInUse() = kHostTypeMacNcsa;
        else if (strncmp(line, "214-PC FTP server", 17) == 0 || Contains(line, "QVT"))
            TypeInUse() = kHostTypeWinQvt;
        else
            TypeInUse() = kHostTypeUnix;
        LogType("3");
    } else if (TypeInUse() == kHostTypeNcsa && Contains(line, "MACB")) {
        TypeInUse() = kHostTypeMacNcsa;
        LogType("4");
    }
}

// Reads the HELP reply to its end, starting with the line already read,
// and notes the commands it names.
void ScanHelpReply(int sock, int code) {
    SessionState& s = g_session;
    int reply_code = 0;
    for (;;) {
        if (code == 421) return;
        if (reply_code == 0 && code >= 100 && code <= 599) reply_code = code;
        if (reply_code != 0 && code == reply_code && s.reply_line[3] != '-') return;
        const char* line = s.reply_line;
        s.can_mkd = s.can_mkd || Contains(line, "MKD");
        s.can_rmd = s.can_rmd || Contains(line, "RMD");
        s.can_rnfr = s.can_rnfr || Contains(line, "RNFR");
        s.can_dele = s.can_dele || Contains(line, "DELE");
        code = ReadReplyLine(sock);
    }
}

void AskHelp(int sock) {
    char help[] = "HELP";
    if (SendLine(sock, help) <= 0) return;
    int code = ReadReplyLine(sock);
    ClassifyHelpLine(g_session.reply_line);
    ScanHelpReply(sock, code);
}

bool ApplyFixedCapabilities() {
    SessionState& s = g_session;
    for (const FixedCapabilities& f : kFixed) {
        if (f.type != TypeInUse()) continue;
        s.can_mkd = f.mkd;
        s.can_rmd = f.rmd;
        s.can_rnfr = f.rnfr;
        s.can_dele = f.dele;
        s.cdup_ok = f.cdup;
        return true;
    }
    return false;
}

}  // namespace

int DetectFromBanner(const char* line) {
    if (TypeInUse() != kHostTypeAuto) return TypeInUse();
    for (const TextRule& r : kBannerRules) {
        if (Contains(line, r.text)) {
            TypeInUse() = r.type;
            LogType("1");
            break;
        }
    }
    return TypeInUse();
}

void DetectHostType(int sock) {
    SessionState& s = g_session;
    s.can_mkd = s.can_rmd = s.can_rnfr = s.can_dele = false;
    s.cdup_ok = true;

    bool syst_answered = false;
    if (TypeInUse() == kHostTypeAuto && SendCommand(sock, "SYST") == 2) {
        if (Contains(s.reply_line, "RSX")) {
            TypeInUse() = kHostTypeRsx;
            s.can_dele = true;
            s.host_detected = true;
            return;
        }
        syst_answered = true;
        TypeInUse() = SystType(s.reply_line);
        if (TypeInUse() != kHostTypeAuto) LogType("2");
    }
    if (!syst_answered) LogType("I");

    if (!ApplyFixedCapabilities()) AskHelp(sock);

    if (TypeInUse() == kHostTypeIbmVm) s.can_dele = s.can_rnfr = true;
    Seam().EnableRemoteCommands(s.can_mkd, s.can_rmd, s.can_rnfr, s.can_dele);
    s.host_detected = true;
}
