// MenuTimers: stored stamps, period arithmetic and countdown text for the menu's timers.
#include "menus/MenuTimers.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/clock/TickStamp.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Text.hpp"

namespace rd {

// A missing key and a text the parser cannot read both come back empty, so callers handle them as
// one case.
std::optional<std::uint64_t> ReadStoredStamp(std::string_view key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return ParseTickStamp(PlayerPrefs::GetString(key), key);
}

void StoreStamp(std::string_view key, std::uint64_t ticks) {
    PlayerPrefs::SetString(key, TickStampText(ticks));
}

// The caller's stamp is taken by reference: when it lies after `now`, both it and the stored copy
// are moved to `now`, and the elapsed time counts from there.
std::uint64_t SecondsSince(std::uint64_t& stamp, std::uint64_t now, std::string_view key) {
    if (stamp > now) {
        Debug::Log("Timers: the clock went back before the stamp '", key,
                   "'; that timer restarts now");
        stamp = now;
        StoreStamp(key, now);
    }
    return ElapsedSeconds(stamp, now);
}

std::uint64_t WholeSecondsOf(float seconds) {
    // Written as a negation so that NaN also gives 0; converting NaN to an integer is undefined.
    if (!(seconds > 0)) return 0;
    // 2^64 as a float; anything at or above it saturates.
    constexpr float kLimit = 18446744073709551616.0f;
    if (seconds >= kLimit) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(seconds);
}

// Only reads: unlike SecondsSince, it leaves a stamp from the future as it is and just reports the
// full wait.
std::optional<std::uint64_t> SecondsUntilDue(std::uint64_t stamp, std::uint64_t wait) {
    const std::uint64_t now = NowTicks();
    if (stamp > now) return wait;  // the clock went back: the timer restarts from now
    const std::uint64_t elapsed = ElapsedSeconds(stamp, now);
    // Strict, to match the refill test in IAPScreen: with a wait of 7200, 7200 elapsed seconds
    // still give 0 and 7201 give nothing.
    if (elapsed > wait) return std::nullopt;
    return wait - elapsed;  // like the fuel's countdown, it reads 0 in the second before
}

std::int32_t TruncateToInt32(float value) {
    // NaN would fail both range tests below and reach the cast.
    if (std::isnan(value)) return 0;
    // 2^31 is exact in a float; every float below it truncates into range.
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) return std::numeric_limits<std::int32_t>::max();
    if (value <= -kLimit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Minutes do not roll over into hours: 3725 seconds append "62 : 05".
void AppendMinutesSeconds(std::string& out, std::int32_t seconds) {
    char buffer[16];
    auto write = [&](std::int32_t value) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        // to_chars writes no terminating zero, so the end pointer sets the length.
        out.append(buffer, result.ptr);
    };
    const std::int32_t minutes = seconds / 60;
    const std::int32_t rest = seconds % 60;
    write(minutes);
    out += " : ";
    if (rest < 10) out += '0';
    write(rest);
}

void AppendCountdown(std::string& out, std::uint64_t seconds) {
    constexpr std::uint64_t kHour = 3600;
    if (seconds < kHour) {
        AppendMinutesSeconds(out, static_cast<std::int32_t>(seconds));
        return;
    }
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds / kHour);
    out.append(buffer, result.ptr);
    out += " : ";
    const auto minutes = static_cast<std::int32_t>(seconds % kHour / 60);
    // AppendMinutesSeconds pads only the seconds, so the minutes get their zero here: 7505 seconds
    // read "2 : 05 : 05".
    if (minutes < 10) out += '0';
    AppendMinutesSeconds(out, static_cast<std::int32_t>(seconds % kHour));
}

void SetTextIfChanged(Text* text, std::string_view value) {
    // Compared as a view, so a string is built only for a changed text.
    if (text && text->text() != value) text->SetText(std::string(value));
}

void ShowPanel(GameObject* panel, bool shown) {
    if (!panel) return;
    // With an Animator only its open parameter changes; the panel's active flag stays untouched
    // and does not tell whether it is open.
    if (auto* animator = panel->GetComponent<Animator>()) {
        animator->SetBool(Animator::kOpenParameter, shown);
    } else {
        panel->SetActive(shown);
    }
}

}  // namespace rd
