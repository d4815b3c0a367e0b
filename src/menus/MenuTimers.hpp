// MenuTimers: what the menu's real-time timers share: stored stamps, whole periods, countdowns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rd {

class GameObject;
class Text;

// The stamp stored under key, or none when the key is absent or its text is not a stamp (a
// warning names the key then, and the timer acts as if it had never been stored).
std::optional<std::uint64_t> ReadStoredStamp(std::string_view key);
void StoreStamp(std::string_view key, std::uint64_t ticks);
// Whole seconds since a timer's stamp, as every menu timer reads it. A stamp after now means
// the clock went back (set back, another time zone, a daylight-saving fall-back): no time has
// passed, and the timer restarts from now, its stamp moved in memory and under `key`. So a
// setback gains nothing and holds a timer at most one period beyond the setback.
std::uint64_t SecondsSince(std::uint64_t& stamp, std::uint64_t now, std::string_view key);

// A period the scene gives in float seconds, as the whole seconds the timers compare with:
// truncated toward zero; negative or not-a-number periods count as 0.
std::uint64_t WholeSecondsOf(float seconds);
// Seconds left of a timer started at `stamp` that is due once more than `wait` whole seconds
// have elapsed (0 in its last second); none once it is due. A stamp after now has the whole
// wait left, as the timer restarts then.
std::optional<std::uint64_t> SecondsUntilDue(std::uint64_t stamp, std::uint64_t wait);
// Truncation toward zero into 32 bits, saturating: a clock set far back gives a remaining time
// of about −1.8e12 seconds, which a plain conversion could not hold.
std::int32_t TruncateToInt32(float value);

// "M : SS" for seconds ≥ 0: whole minutes unpadded, then the seconds with a leading 0 below 10
// (65 → "1 : 05").
void AppendMinutesSeconds(std::string& out, std::int32_t seconds);
// The same with the hours in front from an hour on: 7199 → "1 : 59 : 59", 65 → "1 : 05".
void AppendCountdown(std::string& out, std::uint64_t seconds);

// Writing the same text again would only churn the label; per-frame refreshes go through these.
void SetTextIfChanged(Text* text, std::string_view value);
// Opens or closes a panel through its "isOpen" animation, or shows and hides a plain object.
void ShowPanel(GameObject* panel, bool shown);

}  // namespace rd
