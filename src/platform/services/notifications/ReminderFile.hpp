// ReminderFile: the data folder's record of a kept reminder and of the notifications shown,
// and the ids the reminders shown by the service manager left there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"

namespace rd {

struct KeptReminder {
    int id = 0;
    std::uint64_t due = 0;  // local clock ticks
    std::string title;
    std::string text;
};

struct ReminderRecord {
    std::optional<KeptReminder> pending;
    std::vector<std::uint32_t>
        displayed;  // the desktop's ids of what the game showed, oldest first
};

// More than the game ever writes there: a larger file is refused unread.
inline constexpr std::size_t kMaxReminderFileBytes = 1 << 20;

// The newest ids of shown notifications kept: a few are ever on the desktop at once, and each
// is closed by a call of its own at the next start.
inline constexpr std::size_t kMaxDisplayedIds = 64;

// A missing file is an empty record; a damaged one is an error (the caller starts empty).
Result<ReminderRecord> ReadReminderFile(const std::filesystem::path& file);
// Written to a temporary file and renamed over the old one, so a crash leaves either.
bool WriteReminderFile(const std::filesystem::path& file, const ReminderRecord& record);

// The desktop's ids of reminders that the service manager's timer showed: the sender prints
// each as a decimal line, which the manager appends to `file`. The file is taken (moved aside,
// read, removed) so that each id is read once; lines that are not an id are skipped.
std::vector<std::uint32_t> TakePrintedIds(const std::filesystem::path& file);

}  // namespace rd
