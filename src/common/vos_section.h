#pragma once
// The section of a Stratus VOS listing the parser is in. It lasts from one
// parse to the next (Session::vos_section), so a re-read of the same
// listing starts in the section the previous read ended in; every fetched
// or cached listing starts in none.

enum class VosSection { kNone, kFiles, kDirs, kLinks };

