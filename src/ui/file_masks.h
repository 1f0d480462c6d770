#pragma once
// The file masks of the two panels, as last copied from their fields.

#include <string>
#include <string_view>

extern std::string g_local_mask;   // at most 12 characters; "*.*" when empty
extern std::string g_remote_mask;  // at most 19 characters; may be empty

// Copy a mask field's text into its mask with the cut and default above.
void SetLocalMask(std::string_view field);
void SetRemoteMask(std::string_view field);
