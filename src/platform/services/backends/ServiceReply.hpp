// ServiceReply: turning an HTTP reply of a service into JSON or one line saying what went wrong.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/services/backends/HttpClient.hpp"

namespace rd {

// The body of a 2xx reply as a JSON object; none otherwise.
std::optional<nlohmann::json> ReplyObject(const HttpResponse& response);

// Why a request failed, for the log: the transport's reason, or the status with the message of
// the service's error body ({"error":"…"} or {"error":{"message":"…"}}), cut to one short line.
std::string ReplyError(const HttpResponse& response);

bool IsSuccess(const HttpResponse& response);

// A text member of an object, or empty.
std::string TextMember(const nlohmann::json& object, const char* name);

}  // namespace rd
