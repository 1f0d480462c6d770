#pragma once
// The section of a Stratus VOS listing the parser is in. It lasts from one
// parse to the next, so a re-read of the same listing starts in the
// section the previous read ended in.

enum class VosSection { kNone, kFiles, kDirs, kLinks };

extern VosSection g_vos_section;

// Back to no section, before every fetched or cached listing.
void ResetVosSection();
