#pragma once
// A name from the server as it may enter a local path.

#include <string>
#include <string_view>

// Where a remote name came from: the server's own (a listing, a reply, a
// selection in the remote list) or typed by the user.
enum class NameFrom { Server, User };

// The name's last component (what follows its last '/', a '/' at its end
// ignored), cut at a zero byte; "" when that leaves nothing, "." or "..".
// The result names an entry of the folder it is put in and nothing beyond.
std::string OneComponent(std::string_view name);
