// ServiceReply: turning an HTTP reply of a service into JSON or one line saying what went wrong.
#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/services/common/backends/HttpClient.hpp"

namespace rd {

// The body of a 2xx reply as a JSON object; none otherwise.
std::optional<nlohmann::json> ReplyObject(const HttpResponse& response);

// Why a request failed, for the log: the transport's reason, or the status with the message of
// the service's error body ({"error":"…"} or {"error":{"message":"…"}}), cut to one short line.
std::string ReplyError(const HttpResponse& response);

bool IsSuccess(const HttpResponse& response);

// A text member of an object, or empty.
std::string TextMember(const nlohmann::json& object, const char* name);

// A whole number of seconds member, kept within a day; the fallback when missing or not one.
std::chrono::seconds SecondsMember(const nlohmann::json& object, const char* name,
                                   std::chrono::seconds fallback);

// The error_subcode of a {"error":{...}} body, or 0.
int ErrorSubcode(const HttpResponse& response);

// A token's lifetime as the identity service writes it (seconds as a text), at most a day; an
// hour when the text is not a positive whole number.
std::chrono::seconds TokenLifetime(const std::string& text);

}  // namespace rd
