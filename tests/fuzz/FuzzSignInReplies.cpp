// Fuzz target: the replies of the sign-in services (device login, login status, the social
// user, the cloud sign-in and the token renewal) read as their callbacks read them.
//
// The first byte picks the reply, the second its status; the rest is the body.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/common/backends/ServiceReply.hpp"

namespace {

constexpr std::array<int, 6> kStatuses{200, 201, 400, 401, 500, 0};
constexpr std::array<const char*, 5> kTextMembers{"code", "user_code", "verification_uri",
                                                  "access_token", "id"};
constexpr std::array<const char*, 6> kSignInMembers{"localId",     "idToken",  "refreshToken",
                                                    "displayName", "id_token", "refresh_token"};

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    rd::HttpResponse reply;
    reply.status = kStatuses[data[1] % kStatuses.size()];
    reply.body.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    if (reply.status == 0) {  // the transport always names its reason
        reply.error = reply.body.empty() ? "Couldn't connect to server" : reply.body;
    }

    const std::string error = rd::ReplyError(reply);
    Check(!error.empty() && error.size() <= 200);
    for (char c : error)
        Check(static_cast<unsigned char>(c) >= 0x20);  // one line
    rd::ErrorSubcode(reply);

    const auto json = rd::ReplyObject(reply);
    Check(!json || (rd::IsSuccess(reply) && json->is_object()));
    if (!json) return 0;
    const auto now = std::chrono::steady_clock::now();
    switch (data[0] % 2) {
        case 0:  // the social network's replies
            for (const char* name : kTextMembers)
                rd::TextMember(*json, name);
            for (const char* name : {"interval", "expires_in"}) {
                const auto seconds = rd::SecondsMember(*json, name, std::chrono::seconds{5});
                Check(seconds.count() >= 0 && seconds.count() <= 24 * 3600);
                static_cast<void>(now + seconds);
            }
            break;
        default:  // the identity service's replies
            for (const char* name : kSignInMembers)
                rd::TextMember(*json, name);
            for (const char* name : {"expiresIn", "expires_in"}) {
                const auto lifetime = rd::TokenLifetime(rd::TextMember(*json, name));
                Check(lifetime.count() > 0);
                static_cast<void>(now + lifetime);  // when the token runs out
            }
            break;
    }
    return 0;
}
