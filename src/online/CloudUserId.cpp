// CloudUserId: the two checks on the id.
#include "online/CloudUserId.hpp"

#include "platform/core/Debug.hpp"
#include "platform/services/cloud/DatabaseKey.hpp"

namespace rd {

// Two gates in a fixed order: a missing or empty id is reported as not signed in before the key
// check runs, so the log tells a signed-out player from a malformed id.
bool IsUsableCloudUserId(std::string_view id, bool stored, std::string_view action) {
    if (!stored || id.empty()) {
        Debug::LogWarning(action, " skipped: no cloud user id is stored (not signed in)");
        return false;
    }
    if (!IsValidDatabaseKey(id)) {
        Debug::LogWarning(action, " skipped: the stored cloud user id is not a valid database key");
        return false;
    }
    return true;
}

}  // namespace rd
