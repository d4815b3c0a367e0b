// ServiceReply: reading the replies of the three protocols the same way.
#include "platform/services/backends/ServiceReply.hpp"

namespace rd {

namespace {

// Turns a reply either into a JSON object, for a 2xx status with such a body, or into one line for
// the log. Bodies are parsed with exceptions off, so a malformed one becomes a discarded value
// that fails the object checks.
constexpr std::size_t kMaxErrorChars = 160;

std::string OneLine(std::string text) {
    for (char& c : text) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // would be blanked too.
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
    // A discarded parse is no object either: an HTML page sent with 502 gives just "HTTP 502",
    // while with 200 the line says why ReplyObject returned none.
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

}  // namespace rd
