// ServiceReply: reading the replies of the three protocols the same way.
#include "platform/services/common/backends/ServiceReply.hpp"

#include <algorithm>
#include <charconv>

namespace rd {

namespace {

// Turns an HttpResponse into a JSON object, a single value or one log line, keeping no state
// between calls. ReplyObject parses only after IsSuccess, while ReplyError and ErrorSubcode parse
// whatever the status, since error details arrive with failed replies. Parsing runs with
// exceptions off: a malformed body yields a discarded value, which the object checks turn away.
// Members are type-checked before get, which would throw on a mismatch.
constexpr std::size_t kMaxErrorChars = 160;

// Control bytes become spaces so a reply's text stays on one log line; the cast keeps bytes from
// 0x80 up from comparing as negative where char is signed. The limit counts bytes before the dots,
// so a cut text is 163 long.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    if (text.size() > kMaxErrorChars) text = text.substr(0, kMaxErrorChars) + "...";
    return text;
}

}  // namespace

bool IsSuccess(const HttpResponse& response) {
    return response.status >= 200 && response.status < 300;
}

std::optional<nlohmann::json> ReplyObject(const HttpResponse& response) {
    if (!IsSuccess(response)) return std::nullopt;
    nlohmann::json json = nlohmann::json::parse(response.body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

std::string TextMember(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

std::string ReplyError(const HttpResponse& response) {
    if (response.status == 0) return OneLine(response.error);
    std::string line = "HTTP " + std::to_string(response.status);
    const nlohmann::json json = nlohmann::json::parse(response.body, nullptr, false);
    // Status 401 with {"error":{"message":"bad key"}} gives "HTTP 401: bad key"; a failed reply
    // that is not JSON leaves just "HTTP 401".
    if (json.is_object()) {
        const auto error = json.find("error");
        std::string message;
        if (error != json.end() && error->is_string()) message = error->get<std::string>();
        if (error != json.end() && error->is_object()) message = TextMember(*error, "message");
        if (!message.empty()) line += ": " + message;
    } else if (IsSuccess(response)) {
        line += ": the reply is not a JSON object";
    }
    return OneLine(line);
}

std::chrono::seconds SecondsMember(const nlohmann::json& object, const char* name,
                                   std::chrono::seconds fallback) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer()) return fallback;
    // -5 becomes 0 and 90000 becomes 86400, whereas 30.0 is not an integer to the parser and takes
    // the fallback.
    return std::chrono::seconds{std::clamp<long long>(found->get<long long>(), 0, 24 * 3600)};
}

int ErrorSubcode(const HttpResponse& response) {
    const nlohmann::json json = nlohmann::json::parse(response.body, nullptr, false);
    if (!json.is_object()) return 0;
    const auto error = json.find("error");
    if (error == json.end() || !error->is_object()) return 0;
    const auto subcode = error->find("error_subcode");
    return subcode != error->end() && subcode->is_number_integer() ? subcode->get<int>() : 0;
}

std::chrono::seconds TokenLifetime(const std::string& text) {
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars stops at the first character it cannot use, so "3600s" parses without error and
    // only the end check turns it away.
    if (error != std::errc{} || end != text.data() + text.size() || seconds <= 0) {
        return std::chrono::seconds{3600};  // the service's usual hour
    }
    // Capped: a lifetime of centuries would overflow the clock arithmetic it is added to.
    return std::chrono::seconds{std::min<long long>(seconds, 24 * 3600)};
}

}  // namespace rd
