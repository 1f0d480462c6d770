#include "listing/listing_rules.h"

#include "common/host_type_codes.h"

namespace {

constexpr ListingRule kRules[] = {
    ParseGenericUnixLine,    // 6000 automatic detect, nothing detected
    ParseFirstWordLine,      // 6001 Chameleon
    ParsePcTcpLine,          // 6002 FTP PC/TCP
    ParsePcLine,             // 6003 IBM PC TCP/IP
    ParseVmLine,             // 6004 IBM VM
    ParseTwoColumnLine,      // 6005 KA9Q/NOS
    ParseFirstWordLine,      // 6006 NCSA/CUTCP
    ParseSiNtLine,           // 6007 SI NT FTPD
    ParseFirstWordLine,      // 6008 Super TCP
    ParseUnixLine,           // 6009 Unisys 5000 (EXOS)
    ParseUnixLine,           // 6010 UNIX (standard)
    ParseVmsLine,            // 6011 VMS MultiNet
    ParseVmsLine,            // 6012 VMS UCX
    ParseWinQvtLine,         // 6013 WinQVT/Net
    ParseMacNcsaLine,        // 6014 MAC NCSA
    ParseColumn54Line,       // 6015 Macintosh server
    ParsePcLine,             // 6016 Microsoft NT
    ParseAs400Line,          // 6017 IBM AS/400
    ParseMvsLine,            // 6018 IBM MVS
    ParseRsxLine,            // 6019 PDP11 RSX11M
    ParseGenericUnixLine,    // 6020 Sun Solaris
    ParseOs9Line,            // 6021 OS/9
    ParseEightDotThreeLine,  // 6022 Quillon
    ParseGcosLine,           // 6023 BULL GCOS
    ParseMvsKnetLine,        // 6024 IBM MVS/KNET
    ParsePcLine,             // 6025 Amiga
    ParseCyberLine,          // 6026 CDC Cyber
    ParseR1000Line,          // 6027 IBM R1000
    ParseCp6Line,            // 6028 BULL CP6
    ParseSpartacusLine,      // 6029 IBM Spartacus KNET
    ParseTandemLine,         // 6030 Tandem
    ParseVosLine,            // 6031 Stratus VOS
};

constexpr int kRuleCount = static_cast<int>(sizeof kRules / sizeof kRules[0]);
static_assert(kRuleCount == kHostTypeLast - kHostTypeFirst + 1, "one rule per host type");

}  // namespace

ListingRule RuleForHostType(int host_type) {
    int index = host_type - kHostTypeFirst;
    return index >= 0 && index < kRuleCount ? kRules[index] : ParseGenericUnixLine;
}
