// DatabaseKey: key checks and percent-encoding.
#include "platform/services/cloud/DatabaseKey.hpp"

namespace rd {

namespace {

// The length of the UTF-8 sequence starting at text[at], or 0 when it is not a valid one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

bool Unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool InPathSegment(char c) {
    return Unreserved(c) || c == '(' || c == ')';
}

// Every byte that `plain` does not keep as %XX.
template <bool (*plain)(char)>
void AppendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.reserve(out.size() + text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of plain characters (most keys and tokens are one) go in whole.
        std::size_t run = i;
        while (run < text.size() && plain(text[run]))
            ++run;
        out.append(text.substr(i, run - i));
        if (run == text.size()) break;
        const auto byte = static_cast<unsigned char>(text[run]);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
        i = run + 1;
    }
}

}  // namespace

bool IsValidDatabaseKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxDatabaseKeyBytes) return false;
    for (std::size_t at = 0; at < key.size();) {
        const std::size_t length = Utf8Length(key, at);
        if (length == 0) return false;
        if (length == 1) {
            const char c = key[at];
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
            if (std::string_view{".$#[]/"}.find(c) != std::string_view::npos) return false;
        } else if (length == 2 && static_cast<unsigned char>(key[at]) == 0xC2 &&
                   static_cast<unsigned char>(key[at + 1]) < 0xA0) {
            return false;  // the C1 control characters U+0080 to U+009F
        }
        at += length;
    }
    return true;
}

std::string PercentEncode(std::string_view key) {
    std::string out;
    AppendPercentEncoded(out, key);
    return out;
}

void AppendPercentEncoded(std::string& out, std::string_view key) {
    AppendEncoded<Unreserved>(out, key);
}

void AppendPathSegment(std::string& out, std::string_view key) {
    AppendEncoded<InPathSegment>(out, key);
}

}  // namespace rd
