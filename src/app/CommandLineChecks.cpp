// CommandLineChecks: whole numbers read by from_chars, so that no text is taken for 0.
#include "app/CommandLineChecks.hpp"

#include <charconv>
#include <cstdint>

#include "platform/clock/Clock.hpp"
#include "platform/core/DataFolderLock.hpp"
#include "platform/core/Debug.hpp"
#include "platform/store/PrefsFile.hpp"

namespace rd {

namespace {

// Ticks from 0001-01-01 00:00 to 10000-01-01 00:00: the calendar the clock's readings name.
constexpr std::uint64_t kCalendarEndTicks = 3'155'378'976'000'000'000;

// The names of the game's own files in a data folder begin with one of these.
bool IsOwnedName(const std::string& name) {
    for (const std::string_view owned :
         {PrefsFile::kFileName, Debug::kLogFileName, DataFolderLock::kFileName}) {
        // A prefix match also catches files derived from these names: with a store called
        // prefs.sqlite3, prefs.sqlite3-journal counts as owned too.
        if (name.starts_with(owned)) return true;
    }
    return false;
}

// True only if the number fills the whole text. from_chars stops at the first character it cannot
// use, so "12x" yields 12 but leaves `at` short of `end`; a leading space or plus sign and a value
// too big for T fail as well.
template <class T>
bool WholeNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc{} && at == end;
}

}  // namespace

const CLI::Validator& AtLeastOne() {
    static const CLI::Validator check(
        [](std::string& text) -> std::string {
            // Wider than the int range, so that 3000000000 still parses and is answered with the
            // upper limit.
            long long value = 0;
            if (!WholeNumber(text, value)) {
                return text.empty() ? "must not be empty" : "'" + text + "' is not a whole number";
            }
            if (value < 1) return "must be at least 1";
            if (value > INT32_MAX) return "must be at most " + std::to_string(INT32_MAX);
            return {};
        },
        "N >= 1");
    return check;
}

// Reaches just the options already added to `app`, so call it after the last add_option and before
// parse.
void RefuseEmptyValues(CLI::App& app) {
    for (CLI::Option* option : app.get_options()) {
        if (option->get_type_size() == 0) continue;  // a flag
        option->check(CLI::Validator(
            [](std::string& text) { return text.empty() ? "must not be empty" : std::string{}; },
            ""));
    }
}

std::string CheckClockOffset(const std::string& text) {
    std::int64_t seconds = 0;
    if (!WholeNumber(text, seconds)) return "'" + text + "' is not a whole number of seconds";
    constexpr auto kPerSecond = static_cast<std::int64_t>(Clock::kTicksPerSecond);
    const auto now = static_cast<std::int64_t>(Clock::SystemNow() / Clock::kTicksPerSecond);
    // The last whole second of the year 9999, counted like `now` from the start of year 1.
    const auto last = static_cast<std::int64_t>(kCalendarEndTicks / Clock::kTicksPerSecond) - 1;
    static_assert(kCalendarEndTicks / Clock::kTicksPerSecond < INT64_MAX / kPerSecond);
    // Compared as distances from now, because adding a huge offset first could overflow. If now
    // were 100 and last 1000, -100 to 900 would pass.
    if (seconds < -now || seconds > last - now) {
        return text + " moves the clock out of the years 1 to 9999 (from " + std::to_string(-now) +
               " to " + std::to_string(last - now) + " seconds from now)";
    }
    return {};
}

std::string CheckOutputTarget(const char* flag, const std::filesystem::path& target,
                              const std::vector<std::filesystem::path>& dataFolders) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Follows symbolic links in the part of the path that exists; the rest may be missing, as for
    // a file yet to be written.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(target, error), error);
    if (error) return {};  // nothing there to be confused with; the write itself will say more
    for (const fs::path& folder : dataFolders) {
        if (folder.empty()) continue;
        // Direct children only: a target in a subfolder such as pictures/ does not match here.
        bool owned = resolved.parent_path() == fs::weakly_canonical(folder, error) &&
                     IsOwnedName(resolved.filename().string());
        // A hard link to one of them is the same file under another name.
        for (auto entry = fs::directory_iterator(folder, error);
             !owned && !error && entry != fs::directory_iterator(); entry.increment(error)) {
            owned = IsOwnedName(entry->path().filename().string()) &&
                    fs::equivalent(entry->path(), resolved, error);
        }
        if (owned) {
            return std::string{flag} + " " + target.string() + ": is the game's own file in " +
                   folder.string() + " (saves, log or lock); choose another path";
        }
        // A folder that cannot be listed ends just its own scan; the next one starts without its
        // error.
        error.clear();
    }
    return {};
}

}  // namespace rd
