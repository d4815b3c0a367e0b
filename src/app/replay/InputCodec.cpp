// InputCodec: the members of a recording line for one frame's input, both ways.
#include "app/replay/InputCodec.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "app/replay/JsonLine.hpp"
#include "platform/input/KeyNames.hpp"

namespace rd {

namespace {

using Json = nlohmann::json;
using Keys = std::bitset<kKeyCodeCount>;
using Buttons = std::bitset<kMouseButtonCount>;

// A name's place here is its bit in Buttons: "Mouse1" at index 1 is buttons bit 1. WriteNames and
// ReadNames share the table, so reordering or renaming it changes what existing recordings mean.
constexpr std::string_view kMouseNames[kMouseButtonCount] = {"Mouse0", "Mouse1", "Mouse2"};

// Two empty sets write no member at all, which ReadNames reads back as empty sets. That suits
// "down" and "up"; for "held" a missing member means something else, so Write deals with the empty
// case itself. Keys come first, then buttons, in bit order, so equal sets give equal text.
void WriteNames(JsonLine& line, std::string_view key, const Keys& keys, const Buttons& buttons) {
    if (keys.none() && buttons.none()) return;
    line.Key(key).BeginArray();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys.test(i)) line.Value(KeyName(static_cast<KeyCode>(i)));
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons.test(i)) line.Value(kMouseNames[i]);
    }
    line.EndArray();
}

// Widening a float to double loses nothing, and the double's shortest form narrows back to the
// same float: 0.1f goes out as 0.10000000149011612.
void WriteNumbers(JsonLine& line, std::string_view key, std::initializer_list<float> numbers) {
    line.Key(key).BeginArray();
    for (const float number : numbers)
        line.Value(static_cast<double>(number));
    line.EndArray();
}

// Compares place by place, so the same fingers in another order count as a change. That costs only
// a longer line, since the list is written whole.
bool SameFingers(const std::vector<FingerContact>& a, const std::vector<FingerContact>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].fingerId != b[i].fingerId || a[i].position != b[i].position) return false;
    }
    return true;
}

// Compares the five values the "pad" member carries. A field added to the pad has to join this
// test, or a change in it alone would not be written.
bool SamePad(const GamepadState& a, const GamepadState& b) {
    return a.connected == b.connected && a.leftStick == b.leftStick &&
           a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger;
}

// Reading: each helper says what is wrong with the member it reads.
bool ReadNames(const Json& line, const char* key, Keys& keys, Buttons& buttons,
               std::string& error) {
    // Cleared before the lookup, so a missing member leaves both sets empty and still counts as
    // success.
    keys.reset();
    buttons.reset();
    const auto found = line.find(key);
    if (found == line.end()) return true;
    if (!found->is_array()) {
        error = std::string{"\""} + key + "\" is not a list of key names";
        return false;
    }
    for (const Json& item : *found) {
        const std::string name = item.is_string() ? item.get<std::string>() : std::string{};
        // The keyboard table is asked first. A name that maps to KeyCode::None is not taken as a
        // key; it falls through to the mouse names and is refused there.
        if (const auto code = KeyFromName(name); code && *code != KeyCode::None) {
            keys.set(KeyIndex(*code));
            continue;
        }
        const auto* mouse = std::find(std::begin(kMouseNames), std::end(kMouseNames), name);
        if (mouse == std::end(kMouseNames)) {
            error = std::string{"\""} + key + "\" names an unknown key " + item.dump();
            return false;
        }
        // The distance from the table's start is the button's bit: finding "Mouse2" sets bit 2.
        buttons.set(static_cast<std::size_t>(mouse - std::begin(kMouseNames)));
    }
    return true;
}

// A list of exactly `count` numbers; null when the member is absent.
std::optional<std::vector<float>> ReadNumbers(const Json& value, std::size_t count) {
    // The exact count lets callers index the result without further checks; an extra number is
    // refused like a missing one.
    if (!value.is_array() || value.size() != count) return std::nullopt;
    std::vector<float> numbers;
    for (const Json& item : value) {
        if (!item.is_number()) return std::nullopt;
        // What a device reads is a finite float; 1e300 would turn into infinity.
        const auto number = static_cast<float>(item.get<double>());
        if (!std::isfinite(number)) return std::nullopt;
        numbers.push_back(number);
    }
    return numbers;
}

// A finger's id: a whole number that an int holds.
bool IsFingerId(const Json& value) {
    // The unsigned form is tested first, because a value above the int64 range would wrap if read
    // as signed: 18446744073709551615 would come out as -1 and pass.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= INT_MAX;
    // A number written with a fraction or exponent, such as 1.0, is held as floating point and
    // refused here.
    if (!value.is_number_integer()) return false;
    const auto id = value.get<std::int64_t>();
    return id >= INT_MIN && id <= INT_MAX;
}

// Says what the member should have been; always false, for `return Malformed(...)`.
bool Malformed(std::string& error, const char* key, const char* expected) {
    error = std::string{"\""} + key + "\" is not " + expected;
    return false;
}

}  // namespace

// Adds members to an object the caller has already opened and will close. The line holds
// differences from the frame before, so call it once per frame, in order, on the same writer; a
// skipped frame would leave InputReader's state behind. The first frame is compared with a default
// InputState.
void InputWriter::Write(JsonLine& line, const InputFrame& frame) {
    const InputState& now = frame.state;
    WriteNames(line, "down", now.keysPressed, now.mousePressed);
    WriteNames(line, "up", now.keysReleased, now.mouseReleased);
    // The held set a reader can work out alone. With A held before, B pressed and A released, the
    // result is B. A key both pressed and released in this frame ends up not held.
    // InputReader::Read uses the same formula, and the two must change together.
    const Keys impliedKeys = (previous_.keysHeld | now.keysPressed) & ~now.keysReleased;
    const Buttons impliedButtons = (previous_.mouseHeld | now.mousePressed) & ~now.mouseReleased;
    if (impliedKeys != now.keysHeld || impliedButtons != now.mouseHeld) {
        if (now.keysHeld.none() && now.mouseHeld.none()) {
            // WriteNames would write nothing for empty sets, and the reader would then keep the
            // implied ones, leaving keys down. An explicit empty list says that nothing is held.
            line.Key("held").BeginArray().EndArray();
        } else {
            WriteNames(line, "held", now.keysHeld, now.mouseHeld);
        }
    }
    if (now.mousePosition != previous_.mousePosition) {
        WriteNumbers(line, "pointer", {now.mousePosition.x, now.mousePosition.y});
    }
    // Compared with zero rather than with the previous frame: scroll belongs to one frame, so two
    // frames with the same scroll must both write it.
    if (now.mouseScroll != Vector2::zero()) {
        WriteNumbers(line, "scroll", {now.mouseScroll.x, now.mouseScroll.y});
    }
    // Any change writes the whole list. When the last finger lifts this gives an empty list, which
    // makes the reader clear its own.
    if (!SameFingers(now.fingers, previous_.fingers)) {
        line.Key("fingers").BeginArray();
        for (const FingerContact& finger : now.fingers) {
            line.BeginArray().Value(finger.fingerId);
            line.Value(static_cast<double>(finger.position.x));
            line.Value(static_cast<double>(finger.position.y)).EndArray();
        }
        line.EndArray();
    }
    if (!now.cancelledFingers.empty()) {
        line.Key("cancelled").BeginArray();
        for (const int id : now.cancelledFingers)
            line.Value(id);
        line.EndArray();
    }
    // Five entries in fixed order: connected, stick x, stick y, left trigger, right trigger. The
    // reader accepts exactly this shape.
    if (!SamePad(now.gamepad, previous_.gamepad)) {
        const GamepadState& pad = now.gamepad;
        line.Key("pad").BeginArray().Value(pad.connected);
        for (const float value :
             {pad.leftStick.x, pad.leftStick.y, pad.leftTrigger, pad.rightTrigger}) {
            line.Value(static_cast<double>(value));
        }
        line.EndArray();
    }
    if (now.acceleration != previous_.acceleration) {
        // The reading is optional, so null says that it went away, while a missing member says
        // that it is unchanged.
        if (now.acceleration) {
            const Vector3 a = *now.acceleration;
            WriteNumbers(line, "sensor", {a.x, a.y, a.z});
        } else {
            line.Key("sensor").Null();
        }
    }
    if (!now.typed.empty()) line.Key("typed").Value(now.typed);
    if (!now.pasted.empty()) line.Key("pasted").Value(now.pasted);
    // These are the values the game read, not device state, so they are tracked in their own
    // fields. InputReader passes over "axes" and "accel".
    if (frame.horizontal != horizontal_ || frame.vertical != vertical_) {
        line.Key("axes").BeginObject();
        line.Key("Horizontal").Value(static_cast<double>(frame.horizontal));
        line.Key("Vertical").Value(static_cast<double>(frame.vertical));
        line.EndObject();
        horizontal_ = frame.horizontal;
        vertical_ = frame.vertical;
    }
    // The starting value is (0, 0, -1), so a first frame with just that reading writes no "accel".
    if (frame.acceleration != acceleration_) {
        const Vector3 a = frame.acceleration;
        WriteNumbers(line, "accel", {a.x, a.y, a.z});
        acceleration_ = a;
    }
    // Must come last: the comparisons above need the frame before, and would find no change if
    // this were done sooner.
    previous_ = now;
}

// Applies one line on top of the state left by the line before, so lines must arrive in recorded
// order. A missing member keeps the old value for lasting state such as the pointer, fingers, pad
// and sensor. The first malformed member ends the reading, with the earlier ones already applied.
bool InputReader::Read(const Json& line, std::string& error) {
    InputState& state = state_;
    // Copied before the state is touched, so that the new held sets start from the last frame's.
    const Keys heldKeys = state.keysHeld;
    const Buttons heldButtons = state.mouseHeld;
    state.ClearTransient();
    if (!ReadNames(line, "down", state.keysPressed, state.mousePressed, error) ||
        !ReadNames(line, "up", state.keysReleased, state.mouseReleased, error)) {
        return false;
    }
    // The same rule as in InputWriter::Write, with release winning over press.
    state.keysHeld = (heldKeys | state.keysPressed) & ~state.keysReleased;
    state.mouseHeld = (heldButtons | state.mousePressed) & ~state.mouseReleased;
    // The contains test matters: ReadNames empties its sets when the member is missing, which
    // would wipe out the sets just worked out.
    if (line.contains("held") && !ReadNames(line, "held", state.keysHeld, state.mouseHeld, error)) {
        return false;
    }
    if (const auto found = line.find("pointer"); found != line.end()) {
        const auto xy = ReadNumbers(*found, 2);
        if (!xy) return Malformed(error, "pointer", "[x, y]");
        state.mousePosition = {(*xy)[0], (*xy)[1]};
    }
    if (const auto found = line.find("scroll"); found != line.end()) {
        const auto xy = ReadNumbers(*found, 2);
        if (!xy) return Malformed(error, "scroll", "[x, y]");
        state.mouseScroll = {(*xy)[0], (*xy)[1]};
    }
    if (const auto found = line.find("fingers"); found != line.end()) {
        if (!found->is_array()) return Malformed(error, "fingers", "a list");
        // The member carries the full list, so the old contacts go first rather than being merged.
        state.fingers.clear();
        for (const Json& finger : *found) {
            const auto numbers = ReadNumbers(finger, 3);
            // ReadNumbers checks the shape and gives the position, but the id is taken from the
            // JSON itself: a float cannot hold every int, and 16777217 would turn into 16777216.
            if (!numbers || !IsFingerId(finger[0])) {
                return Malformed(error, "fingers", "a list of [id, x, y]");
            }
            state.fingers.push_back({finger[0].get<int>(), {(*numbers)[1], (*numbers)[2]}});
        }
    }
    if (const auto found = line.find("cancelled"); found != line.end()) {
        if (!found->is_array()) return Malformed(error, "cancelled", "a list of ids");
        for (const Json& id : *found) {
            if (!IsFingerId(id)) return Malformed(error, "cancelled", "a list of ids");
            state.cancelledFingers.push_back(id.get<int>());
        }
    }
    if (const auto found = line.find("pad"); found != line.end()) {
        // The shape is settled first, because stepping past the first element below needs an array
        // that has one. The last four elements are then copied into an array of their own for
        // ReadNumbers.
        const bool shaped = found->is_array() && found->size() == 5 && (*found)[0].is_boolean();
        const auto numbers =
            shaped ? ReadNumbers(Json(found->begin() + 1, found->end()), 4) : std::nullopt;
        if (!numbers) return Malformed(error, "pad", "[connected, x, y, left, right]");
        state.gamepad = {
            (*found)[0].get<bool>(), {(*numbers)[0], (*numbers)[1]}, (*numbers)[2], (*numbers)[3]};
    }
    if (const auto found = line.find("sensor"); found != line.end()) {
        if (found->is_null()) {
            state.acceleration.reset();
        } else {
            const auto xyz = ReadNumbers(*found, 3);
            if (!xyz) return Malformed(error, "sensor", "[x, y, z] or null");
            state.acceleration = Vector3{(*xyz)[0], (*xyz)[1], (*xyz)[2]};
        }
    }
    // Both texts follow the same rule, so each key is paired with the field it fills, and the key
    // also names the culprit in the error.
    for (auto [key, text] :
         {std::pair{"typed", &state.typed}, std::pair{"pasted", &state.pasted}}) {
        if (const auto found = line.find(key); found != line.end()) {
            if (!found->is_string()) return Malformed(error, key, "text");
            *text = found->get<std::string>();
        }
    }
    return true;
}

}  // namespace rd
