#pragma once
// The rules that read one listing line each, by host family. A rule gets a
// line already through TrimRight, changes it in place and adds what it
// recognises to the target; other lines it ignores. The line sits in the
// parser's buffer, which holds zeros from the end of the line on, so text
// read from a column past a cut is what the host sent there, and past the
// end of the line it is empty.

#include "listing/listing_target.h"

using ListingRule = void (*)(ListingTarget& target, char* line);

// The rule of a host type code; generic UNIX for a code without its own.
ListingRule RuleForHostType(int host_type);

void ParseUnixLine(ListingTarget& target, char* line);
void ParseGenericUnixLine(ListingTarget& target, char* line);
void ParseSiNtLine(ListingTarget& target, char* line);

void ParsePcLine(ListingTarget& target, char* line);
void ParsePcTcpLine(ListingTarget& target, char* line);
void ParseFirstWordLine(ListingTarget& target, char* line);
void ParseWinQvtLine(ListingTarget& target, char* line);
void ParseMacNcsaLine(ListingTarget& target, char* line);
void ParseEightDotThreeLine(ListingTarget& target, char* line);
void ParseTwoColumnLine(ListingTarget& target, char* line);
void ParseColumn54Line(ListingTarget& target, char* line);

void ParseVmLine(ListingTarget& target, char* line);
void ParseVmsLine(ListingTarget& target, char* line);
void ParseRsxLine(ListingTarget& target, char* line);
void ParseAs400Line(ListingTarget& target, char* line);
void ParseMvsLine(ListingTarget& target, char* line);
void ParseMvsKnetLine(ListingTarget& target, char* line);
void ParseOs9Line(ListingTarget& target, char* line);
void ParseGcosLine(ListingTarget& target, char* line);
void ParseCyberLine(ListingTarget& target, char* line);
void ParseR1000Line(ListingTarget& target, char* line);
void ParseCp6Line(ListingTarget& target, char* line);
void ParseSpartacusLine(ListingTarget& target, char* line);
void ParseTandemLine(ListingTarget& target, char* line);
void ParseVosLine(ListingTarget& target, char* line);

// A line of an MLSD listing, whatever the host type. It gets the line with
// only its line end taken off: blanks at the end belong to the name.
void ParseMachineLine(ListingTarget& target, char* line);
