// JsonUtility: JSON text into plain records and back, on nlohmann-json, never throwing.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/resources/JsonFields.hpp"

namespace rd {

namespace detail {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Parser exceptions are caught inside and become a failure carrying the parser's message.
Result<Json> ParseJson(std::string_view text);
// Fills in error and always returns false, so a reader can report and fail in one return
// statement. A number is quoted by value, anything else by its type name, and an empty path reads
// as "the text".
bool JsonMismatch(const std::string& path, const char* expected, const Json& found,
                  std::string& error);
std::string DumpJson(const OrderedJson& json, bool pretty);

// These traits let ReadJson and WriteJson choose a branch at compile time; the second parameter
// accepts vectors with any allocator.
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

// The parser stores whole numbers as unsigned when they have no minus sign and as signed when they
// do, and numbers with a fraction or exponent as double, so each form has its own check. The
// output is written only on success.
template <class T>
bool ReadInteger(const Json& node, T& out, const std::string& path, std::string& error) {
    using Limits = std::numeric_limits<T>;
    if (node.is_number_unsigned()) {
        const auto number = node.get<std::uint64_t>();
        // For an 8-bit unsigned member, 300 is above 255 and gives "expected an integer in range,
        // found 300".
        if (number > static_cast<std::uint64_t>(Limits::max()))
            return JsonMismatch(path, "an integer in range", node, error);
        out = static_cast<T>(number);
        return true;
    }
    if (node.is_number_integer()) {
        const auto number = node.get<std::int64_t>();
        // For unsigned types the minimum is 0, so -1 fails here. The number > 0 test keeps a
        // negative value from wrapping to a huge one in the unsigned comparison.
        if (number < static_cast<std::int64_t>(Limits::min()) ||
            (number > 0 && static_cast<std::uint64_t>(number) > Limits::max()))
            return JsonMismatch(path, "an integer in range", node, error);
        out = static_cast<T>(number);
        return true;
    }
    // 5.0 is an integer too; 5.5 is not.
    if (node.is_number_float()) {
        // 1e3 arrives as a double and reads as 1000. A value that fails the test, such as 300.0
        // for an 8-bit unsigned member, drops to the mismatch below.
        const double number = node.get<double>();
        if (std::trunc(number) == number && number >= static_cast<double>(Limits::min()) &&
            number <= static_cast<double>(Limits::max())) {
            out = static_cast<T>(number);
            return true;
        }
    }
    return JsonMismatch(path, "an integer", node, error);
}

// Declared ahead because ReadMember calls it, and it calls ReadMember for nested records.
template <class T>
bool ReadJson(const Json& node, T& out, const std::string& path, std::string& error);

template <class Record, class Member>
bool ReadMember(const Json& object, Record& record, const JsonField<Record, Member>& field,
                const std::string& path, std::string& error) {
    const auto found = object.find(field.name);
    if (found == object.end()) return true;  // missing members keep their defaults
    // The path grows as reading goes deeper: "items[2]" with the field "id" becomes "items[2].id",
    // while a top-level field stands alone without a dot.
    return ReadJson(*found, record.*field.member,
                    path.empty() ? std::string(field.name) : path + "." + field.name, error);
}

template <class T>
bool ReadJson(const Json& node, T& out, const std::string& path, std::string& error) {
    // Has to come before the integral branch, since bool counts as an integral type and would
    // otherwise be read as a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean()) return JsonMismatch(path, "true or false", node, error);
        out = node.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(node, out, path, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers are accepted too, so 5 is fine for a float member.
        if (!node.is_number()) return JsonMismatch(path, "a number", node, error);
        const double number = node.get<double>();
        // For a float member 1e39 is above the largest finite value, about 3.4e38, and is refused
        // before the cast.
        if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max()))
            return JsonMismatch(path, "a number in range", node, error);
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!node.is_string()) return JsonMismatch(path, "a text", node, error);
        out = node.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (node.is_null()) {
            out.reset();
            return true;
        }
        // Read into a separate value, so a failure leaves the optional as it was.
        typename T::value_type value{};
        if (!ReadJson(node, value, path, error)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!node.is_array()) return JsonMismatch(path, "an array", node, error);
        // Elements are built aside and moved over only when all have been read, so a bad one
        // leaves the old vector in place. An empty array gives an empty vector.
        T items(node.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!ReadJson(node[i], items[i], path + "[" + std::to_string(i) + "]", error))
                return false;
        }
        out = std::move(items);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!node.is_object()) return JsonMismatch(path, "an object", node, error);
        return std::apply(
            [&](const auto&... field) {
                // The && fold reads members in declared order and stops at the first failure, so
                // error describes that one. Members read before it keep their new values; FromJson
                // drops the whole record in that case.
                return (ReadMember(node, out, field, path, error) && ...);
            },
            T::JsonFields());
    } else {
        // The condition depends on T, so it is checked only when this branch is instantiated for
        // an unsupported type.
        static_assert(JsonRecord<T>, "JsonUtility reads bool, numbers, texts, vectors, records");
        return false;
    }
}

// Declared ahead because WriteMember and WriteJson call each other for nested records.
template <class T>
OrderedJson WriteJson(const T& value);

// An empty optional member is left out, so that it reads back as absent.
template <class Record, class Member>
void WriteMember(OrderedJson& object, const Record& record,
                 const JsonField<Record, Member>& field) {
    const Member& member = record.*field.member;
    if constexpr (IsOptional<Member>::value) {
        if (member) object[field.name] = WriteJson(*member);
    } else {
        object[field.name] = WriteJson(member);
    }
}

template <class T>
OrderedJson WriteJson(const T& value) {
    if constexpr (IsVector<T>::value) {
        // Starting from an explicit array makes an empty vector come out as [] instead of null;
        // the object below does the same for a record with nothing to write.
        OrderedJson items = OrderedJson::array();
        for (const auto& item : value)
            items.push_back(WriteJson(item));
        return items;
    } else if constexpr (JsonRecord<T>) {
        OrderedJson object = OrderedJson::object();
        // The comma fold visits members in declared order, and ordered_json keeps the order of
        // insertion.
        std::apply([&](const auto&... field) { (WriteMember(object, value, field), ...); },
                   T::JsonFields());
        return object;
    } else {
        return OrderedJson(value);
    }
}

}  // namespace detail

// The public entry points; the work is done by the templates in detail, which recurse through a
// record by way of its JsonFields list.
class JsonUtility {
  public:
    // The record from JSON text. Members absent from the text keep their defaults; unknown
    // members are ignored. Text that does not parse, or a member of the wrong type, gives a
    // failure whose error names the place ("carSpecsInJson[3].CurSpeed: expected a number...").
    template <JsonRecord T>
    static Result<T> FromJson(std::string_view text) {
        Result<detail::Json> parsed = detail::ParseJson(text);
        if (!parsed) return Result<T>::Failure(parsed.error());
        // Value-initialised so that members absent from the text end up with the record's own
        // defaults.
        T record{};
        std::string error;
        // The path starts empty, so a mismatch at the top level is reported as "the text: expected
        // an object".
        if (!detail::ReadJson(parsed.value(), record, std::string{}, error))
            return Result<T>::Failure(std::move(error));
        return Result<T>::Success(std::move(record));
    }

    // The record as JSON, members in declared order. NaN and infinities become null (JSON has
    // no such numbers); text that is not valid UTF-8 has the bad bytes replaced by U+FFFD.
    template <JsonRecord T>
    static std::string ToJson(const T& record, bool pretty = false) {
        return detail::DumpJson(detail::WriteJson(record), pretty);
    }
};

}  // namespace rd
