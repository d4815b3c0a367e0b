// CloudUserId: the cloud user id, checked before any cloud read or write uses it.
#pragma once

#include <string_view>

namespace rd {

// Written in the log where the id would stand: the id itself never goes there.
inline constexpr const char* kHiddenUserId = "<hidden>";

// True when an id was stored under stored::kFirebaseUserId and it is a valid database key, so it
// names exactly the player's own node. Otherwise a warning says that `action` ("Cloud save",
// "Cloud load") is skipped: nothing goes to a node that players would share.
bool IsUsableCloudUserId(std::string_view id, bool stored, std::string_view action);

}  // namespace rd
