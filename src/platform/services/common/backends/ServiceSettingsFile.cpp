// ServiceSettingsFile: reading services.json and checking what it says; addresses parsed with
// curl's URL API (the library the real services need in any case).
#include "platform/services/common/backends/ServiceSettingsFile.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#else
#include "platform/services/common/backends/CurlLibrary.hpp"
#endif
#include <sys/stat.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/Debug.hpp"

namespace rd {

namespace {

struct TextField {
    const char* name;
    std::string ServiceSettings::*field;
    bool required;
    bool isUrl;
};

constexpr TextField kTextFields[] = {
    {"graph_url", &ServiceSettings::graphUrl, false, true},
    {"graph_version", &ServiceSettings::graphVersion, false, false},
    {"app_id", &ServiceSettings::appId, true, false},
    {"client_token", &ServiceSettings::clientToken, true, false},
    {"auth_url", &ServiceSettings::authUrl, false, true},
    {"token_url", &ServiceSettings::tokenUrl, false, true},
    {"api_key", &ServiceSettings::apiKey, true, false},
    {"database_url", &ServiceSettings::databaseUrl, true, true},
};

// The keys besides the texts; any one of them means the file is meant for the online services.
constexpr const char* kOtherFields[] = {"write_mode", "timeout_ms"};

bool NamesAnOnlineService(const nlohmann::json& json) {
    for (const TextField& field : kTextFields) {
        if (json.contains(field.name)) return true;
    }
    for (const char* name : kOtherFields) {
        if (json.contains(name)) return true;
    }
    return false;
}

#if defined(__EMSCRIPTEN__)
// The browser's own parser, as fetch will read the address: its scheme and host, or empty
// parts when it does not read.
// clang-format off
EM_JS(void, BrowserUrlParts, (const char* url, char* scheme, char* host, int size), {
    let parts = ["", ""];
    try {
        const parsed = new URL(UTF8ToString(url));
        parts = [parsed.protocol.slice(0, -1), parsed.hostname];
    } catch (error) {
    }
    stringToUTF8(parts[0], scheme, size);
    stringToUTF8(parts[1], host, size);
});
// clang-format on
#else
// One part of a parsed address as curl has it; empty when the address has none.
std::string UrlPart(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl.url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string copy{text};
    curl.free(text);
    return copy;
}
#endif

bool IsThisMachine(std::string host) {
    for (char& c : host)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

// Not a test of the text's beginning: in "http://127.0.0.1:1@example.org" the host is
// example.org, and 127.0.0.1:1 only a user name and password.
bool IsAllowedServiceUrl(const std::string& url) {
    if (url.find('\0') != std::string::npos) return false;  // curl would read up to it
#if defined(__EMSCRIPTEN__)
    char scheme[32];
    char host[256];
    BrowserUrlParts(url.c_str(), scheme, host, sizeof scheme);  // a host is cut short there too
    const std::string hostName{host};
    if (hostName.empty()) return false;
    return std::string_view{scheme} == "https" ||
           (std::string_view{scheme} == "http" && IsThisMachine(hostName));
#else
    const Result<CurlLibrary>& library = SharedCurlLibrary();
    if (!library) return false;
    const CurlLibrary& curl = library.value();
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl.url(), curl.url_cleanup);
    if (!parsed || curl.url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    const std::string scheme = UrlPart(curl, parsed.get(), CURLUPART_SCHEME);
    const std::string host = UrlPart(curl, parsed.get(), CURLUPART_HOST);
    if (host.empty()) return false;
    return scheme == "https" || (scheme == "http" && IsThisMachine(host));
#endif
}

Result<std::optional<ServiceSettings>> ParseServiceSettings(const std::string& text) {
    using Parsed = Result<std::optional<ServiceSettings>>;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Parsed::Failure("it is not a JSON object");
    if (!NamesAnOnlineService(json)) return Parsed::Success(std::nullopt);
#if !defined(__EMSCRIPTEN__)
    // Without it the real services can send nothing, and the addresses cannot be checked.
    if (const Result<CurlLibrary>& curl = SharedCurlLibrary(); !curl) {
        return Parsed::Failure(curl.error());
    }
#endif
    ServiceSettings settings;
    for (const TextField& field : kTextFields) {
        const auto found = json.find(field.name);
        if (found == json.end()) {
            if (field.required) {
                return Parsed::Failure(std::string{"\""} + field.name + "\" is missing");
            }
            continue;
        }
        if (!found->is_string() || found->get<std::string>().empty()) {
            return Parsed::Failure(std::string{"\""} + field.name + "\" is not a non-empty text");
        }
        std::string value = found->get<std::string>();
        if (field.isUrl) {
            while (!value.empty() && value.back() == '/')
                value.pop_back();
            if (!IsAllowedServiceUrl(value)) {
                return Parsed::Failure(std::string{"\""} + field.name +
                                       "\" must be an https address (http only to this machine)");
            }
        }
        settings.*field.field = std::move(value);
    }
    if (const auto mode = json.find("write_mode"); mode != json.end()) {
        if (*mode == "per-child") {
            settings.writeMode = CloudWriteMode::PerChild;
        } else if (*mode == "batched") {
            settings.writeMode = CloudWriteMode::Batched;
        } else {
            return Parsed::Failure("\"write_mode\" must be \"per-child\" or \"batched\"");
        }
    }
    if (const auto timeout = json.find("timeout_ms"); timeout != json.end()) {
        if (!timeout->is_number_integer() || *timeout < 100 || *timeout > 120000) {
            return Parsed::Failure("\"timeout_ms\" must be a whole number from 100 to 120000");
        }
        settings.timeout = std::chrono::milliseconds{timeout->get<int>()};
    }
    return Parsed::Success(std::move(settings));
}

Result<std::optional<ServiceSettings>> LoadServiceSettings(const std::filesystem::path& folder) {
    using Loaded = Result<std::optional<ServiceSettings>>;
    const std::filesystem::path path = folder / kServiceSettingsFile;
    struct stat info {};
    if (folder.empty() || ::lstat(path.c_str(), &info) != 0) return Loaded::Success(std::nullopt);
    const Result<std::optional<std::string>> text = ReadGameFile(path, kMaxSettingsFileBytes);
    if (!text) return Loaded::Failure(text.error());
    if (!text.value()) return Loaded::Success(std::nullopt);
    if ((info.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        Debug::LogWarning("Online services: ", kServiceSettingsFile,
                          " can be read by other users of this machine; it holds keys: make it "
                          "private (chmod 600)");
    }
    Loaded parsed = ParseServiceSettings(*text.value());
    if (!parsed) return Loaded::Failure(std::string{kServiceSettingsFile} + ": " + parsed.error());
    return parsed;
}

}  // namespace rd
