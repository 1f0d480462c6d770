/*
 * Works out the kind of server in stages and records it in the session's profile. The greeting is
 * matched first, then the SYST reply, then the first HELP line; a stage normally acts only while
 * the type is still automatic, so a type set beforehand or found earlier stands. The commands the
 * server accepts come from a fixed table for a few types and from the HELP text for the others.
 * DetectHostType runs the SYST and HELP stages and passes the resulting flags to the front end.
 */
#include "session/host_types.h"

#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "platform/gui/platform.h"
#include "session/control_connection.h"
#include "session/engine_reports.h"
#include "session/session.h"
#include "session/session_state.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

struct TextRule {
    const char* text;
    int type;
};

// Matched with letter case as written, in table order; the first text found decides.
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

// Types listed here are not asked for HELP, so their flags come from this table alone.
constexpr FixedCapabilities kFixed[] = {
    {kHostTypeSolaris, true, true, true, true, true},      {kHostTypeKa9q, true, true, false, true, false},
    {kHostTypeCdcCyber, false, false, false, true, false}, {kHostTypeR1000, false, false, false, true, true},
    {kHostTypeCp6, false, false, false, true, true},
};

// Returns a reference into the profile, so a detected type replaces the automatic setting there
// and later calls no longer detect.
int& TypeInUse(Session& session) { return session.profile.host_type; }

void LogType(Session& session, const char* step) {
    LogFormat("Host type (%s): %s", step, HostTypeName(TypeInUse(session)));
}

// The first rule found in the lower-cased line wins, so the order of the table matters: "215 UNIX
// Type: L8" becomes "215 unix type: l8" and gives kHostTypeUnix. With no match the type stays
// automatic and the HELP line decides.
int SystType(const char* reply) {
    std::string line = reply;
    for (char& c : line)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const TextRule& r : kSystRules) {
        if (line.find(r.text) == std::string::npos) continue;
        // Only the "vms" rule has this type; "multinet" anywhere in the line picks the other VMS
        // variant.
        if (r.type == kHostTypeVmsUcx && line.find("multinet") != std::string::npos)
            return kHostTypeVmsMultiNet;
        return r.type;
    }
    return kHostTypeAuto;
}

bool Contains(const char* line, const char* text) { return strstr(line, text) != nullptr; }

// The first HELP line also tells some servers apart.
void ClassifyHelpLine(Session& session, const char* line) {
    // A line that matches nothing gives UNIX, so the type is no longer automatic after this.
    if (TypeInUse(session) == kHostTypeAuto) {
        if (Contains(line, "NCSA") || Contains(line, "CUTCP"))
            TypeInUse(session) = kHostTypeNcsa;
        else if (Contains(line, "MACB"))
            TypeInUse(session) = kHostTypeMacNcsa;
        else if (strncmp(line, "214-PC FTP server", 17) == 0 || Contains(line, "QVT"))
            TypeInUse(session) = kHostTypeWinQvt;
        else
            TypeInUse(session) = kHostTypeUnix;
        LogType(session, "3");
    } else if (TypeInUse(session) == kHostTypeNcsa && Contains(line, "MACB")) {
        // SYST can report NCSA for a Mac server too; the HELP line then refines a type that is
        // already set.
        TypeInUse(session) = kHostTypeMacNcsa;
        LogType(session, "4");
    }
}

// Reads the HELP reply to its end, starting with the line already read,
// and notes the commands it names.
void ScanHelpReply(Session& session, int sock, int code) {
    SessionState& s = session.state;
    int reply_code = 0;
    for (;;) {
        // 421 means the server is closing the connection, so the end of the reply would not come.
        if (code == 421) return;
        if (reply_code == 0 && code >= 100 && code <= 599) reply_code = code;
        // As in any multi-line FTP reply, "214-" opens the text and a line with the same code and
        // no hyphen closes it. Lines between them may have no code of their own.
        if (reply_code != 0 && code == reply_code && s.reply_line[3] != '-') return;
        const char* line = s.reply_line;
        // Flags are only ever raised here, since each command is usually named on just one of the
        // lines. The search is for a substring, so "XMKD" counts as MKD too.
        s.can_mkd = s.can_mkd || Contains(line, "MKD");
        s.can_rmd = s.can_rmd || Contains(line, "RMD");
        s.can_rnfr = s.can_rnfr || Contains(line, "RNFR");
        s.can_dele = s.can_dele || Contains(line, "DELE");
        code = ReadReplyLine(session, sock);
    }
}

// Reads the reply line by line instead of through SendCommand, because each line has to be
// searched. The first line is used twice: for the type, then as the start of the scan.
void AskHelp(Session& session, int sock) {
    char help[] = "HELP";
    if (SendLine(session, sock, help) <= 0) return;
    int code = ReadReplyLine(session, sock);
    ClassifyHelpLine(session, session.state.reply_line);
    ScanHelpReply(session, sock, code);
}

// True means the flags are final and HELP is not needed.
bool ApplyFixedCapabilities(Session& session) {
    SessionState& s = session.state;
    for (const FixedCapabilities& f : kFixed) {
        if (f.type != TypeInUse(session)) continue;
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

int DetectFromBanner(Session& session, const char* line) {
    if (TypeInUse(session) != kHostTypeAuto) return TypeInUse(session);
    for (const TextRule& r : kBannerRules) {
        if (Contains(line, r.text)) {
            TypeInUse(session) = r.type;
            LogType(session, "1");
            break;
        }
    }
    return TypeInUse(session);
}

void DetectHostType(Session& session, int sock) {
    SessionState& s = session.state;
    // Cleared first because the HELP scan can only set flags, and those of an earlier detection
    // would otherwise remain.
    s.can_mkd = s.can_rmd = s.can_rnfr = s.can_dele = false;
    s.cdup_ok = true;

    bool syst_answered = false;
    if (TypeInUse(session) == kHostTypeAuto && SendCommand(session, sock, "SYST") == 2) {
        // For RSX detection ends here: HELP is not sent, and DELE is the only one of the four
        // commands marked as accepted.
        if (Contains(s.reply_line, "RSX")) {
            TypeInUse(session) = kHostTypeRsx;
            s.can_dele = true;
            s.host_detected = true;
            return;
        }
        syst_answered = true;
        TypeInUse(session) = SystType(s.reply_line);
        if (TypeInUse(session) != kHostTypeAuto) LogType(session, "2");
    }
    // Reached with a preset or banner type, or when SYST was refused; the log then shows the type
    // as it stood.
    if (!syst_answered) LogType(session, "I");

    if (!ApplyFixedCapabilities(session)) AskHelp(session, sock);

    // Set after HELP, so these two hold for IBM VM whatever its help text names.
    if (TypeInUse(session) == kHostTypeIbmVm) s.can_dele = s.can_rnfr = true;
    Reports().EnableRemoteCommands(s.can_mkd, s.can_rmd, s.can_rnfr, s.can_dele);
    s.host_detected = true;
}
