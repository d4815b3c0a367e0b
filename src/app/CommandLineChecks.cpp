// CommandLineChecks: whole numbers read by from_chars, so that no text is taken for 0.
#include "app/CommandLineChecks.hpp"

#include <charconv>
#include <cstdint>

#include "platform/clock/Clock.hpp"

namespace rd {

namespace {

// Ticks from 0001-01-01 00:00 to 10000-01-01 00:00: the calendar the clock's readings name.
constexpr std::uint64_t kCalendarEndTicks = 3'155'378'976'000'000'000;

// Callers may use `value` only after true: "12x" stores 12 before the leftover "x" refuses the
// text. from_chars skips no blanks and takes no '+', and a number too large for T comes back as an
// error in `ec`, so " 5", "+5" and an overflow all give false.
template <class T>
bool WholeNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc{} && at == end;
}

}  // namespace

std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters below 0x20; as unsigned they fall through to the last branch, and UTF-8 text
        // stays whole.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            line += "\\x";
            // The high half of the byte comes first, then the low half: 0x1b gives digits 1 and
            // 11, written \x1b.
            line += kHex[byte >> 4];
            line += kHex[byte & 15];
        } else {
            line += c;
        }
    }
    return line;
}

std::string Quoted(std::string_view text) {
    return "'" + OneLine(text) + "'";
}

// Both validators are built on the first call and last until the program ends, so the reference
// handed out stays valid. Only the form is checked here, not whether the number fits the option's
// type.
const CLI::Validator& DecimalDigits(bool negative) {
    static const auto make = [](bool minus) {
        return CLI::Validator(
            [minus](std::string& text) -> std::string {
                if (text.empty()) return "must not be empty";
                // Digits must follow the sign: for "-" alone `first` is 1 and the size is 1, so it
                // is refused. Without `minus` the search starts at 0 and the '-' itself fails it.
                const std::size_t first = minus && text.starts_with('-') ? 1 : 0;
                const bool digits =
                    text.size() > first &&
                    text.find_first_not_of("0123456789", first) == std::string::npos;
                return digits ? std::string{}
                              : Quoted(text) + " is not a whole number in decimal digits";
            },
            "DIGITS");
    };
    static const CLI::Validator unsignedCheck = make(false);
    static const CLI::Validator signedCheck = make(true);
    return negative ? signedCheck : unsignedCheck;
}

// Splits at the first x: "1280x720" gives "1280" and "720", while in "1x2x3" the height would be
// "2x3" and fails. `width` and `height` are written only after both numbers pass, so a refused
// text leaves the caller's values as they were.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0;
    int h = 0;
    if (!WholeNumber(text.substr(0, x), w) || !WholeNumber(text.substr(x + 1), h)) return false;
    // Both ends are allowed: 160x120 and 16384x16384 pass, 159x120 does not.
    if (w < 160 || h < 120 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

// Compares each pair once and reports the first clash. An empty path stands for an option that was
// not given, so two of them do not clash.
std::string CheckDistinctOutputs(const std::vector<std::pair<const char*, std::string>>& outputs) {
    namespace fs = std::filesystem;
    const auto same = [](const std::string& a, const std::string& b) {
        std::error_code error;
        // The weak form accepts a path whose last parts do not exist yet, as is usual for an
        // output file, and still follows the links in the part that does. "a.png" and "./a.png"
        // come out equal.
        const fs::path left = fs::weakly_canonical(fs::absolute(a, error), error);
        const fs::path right = fs::weakly_canonical(fs::absolute(b, error), error);
        if (!error && left == right) return true;
        return fs::equivalent(a, b, error) && !error;  // two names of one file
    };
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (outputs[i].second.empty() || outputs[j].second.empty()) continue;
            if (!same(outputs[i].second, outputs[j].second)) continue;
            return std::string{outputs[i].first} + " and " + outputs[j].first +
                   " name the same file " + Quoted(outputs[j].second) +
                   "; one would be lost: give each its own path";
        }
    }
    return {};
}

const CLI::Validator& AtLeastOne() {
    static const CLI::Validator check(
        [](std::string& text) -> std::string {
            // Read wider than int so that a number just past the limit gets the message that names
            // it: 3000000000 fits here and is answered with "must be at most 2147483647".
            long long value = 0;
            if (!WholeNumber(text, value)) {
                return text.empty() ? "must not be empty" : Quoted(text) + " is not a whole number";
            }
            if (value < 1) return "must be at least 1";
            if (value > INT32_MAX) return "must be at most " + std::to_string(INT32_MAX);
            return {};
        },
        "N >= 1");
    return check;
}

// Reaches only the options that app already has, so it has to be called after the last add_option
// and before the parse.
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
    if (!WholeNumber(text, seconds)) return Quoted(text) + " is not a whole number of seconds";
    constexpr auto kPerSecond = static_cast<std::int64_t>(Clock::kTicksPerSecond);
    // Seconds since the start of year 1, so moving back by exactly `now` lands on the calendar's
    // first second and one more is refused.
    const auto now = static_cast<std::int64_t>(Clock::SystemNow() / Clock::kTicksPerSecond);
    const auto last = static_cast<std::int64_t>(kCalendarEndTicks / Clock::kTicksPerSecond) - 1;
    // An offset as long as the whole calendar, turned into ticks, still fits a signed 64-bit
    // number.
    static_assert(kCalendarEndTicks / Clock::kTicksPerSecond < INT64_MAX / kPerSecond);
    // The limits are moved by `now` instead of adding `now` to `seconds`, which could overflow for
    // an offset near the 64-bit limit.
    if (seconds < -now || seconds > last - now) {
        return text + " moves the clock out of the years 1 to 9999 (from " + std::to_string(-now) +
               " to " + std::to_string(last - now) + " seconds from now)";
    }
    return {};
}

std::string CheckOutputTarget(const char* flag, const std::filesystem::path& target,
                              const std::vector<GameFolderOf>& folders) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Symbolic links are followed here, so a link elsewhere that leads to a game file is judged by
    // the file it leads to.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(target, error), error);
    if (error) return {};  // nothing there to be confused with; the write itself will say more
    for (const GameFolderOf& each : folders) {
        const fs::path& folder = each.path;
        if (folder.empty()) continue;
        // The name is judged by the folder's kind, which is why CheckFolders may list one folder
        // twice, as Data and as Settings.
        const auto ownedName = [kind = each.kind](const fs::path& file) {
            return IsGameFileName(kind, file.filename().string());
        };
        // Place and name decide, not existence: a game file that has not been made yet is refused
        // too.
        bool owned =
            resolved.parent_path() == fs::weakly_canonical(folder, error) && ownedName(resolved);
        // A hard link to one of them is the same file under another name.
        for (auto entry = fs::directory_iterator(folder, error);
             !owned && !error && entry != fs::directory_iterator(); entry.increment(error)) {
            owned = ownedName(entry->path()) && fs::equivalent(entry->path(), resolved, error);
        }
        if (owned) {
            return std::string{flag} + " " + Quoted(target.string()) +
                   ": is the game's own file in " + folder.string() + "; choose another path";
        }
        // A folder that is missing or cannot be listed leaves an error here; it does not count
        // against the target.
        error.clear();
    }
    return {};
}

}  // namespace rd
