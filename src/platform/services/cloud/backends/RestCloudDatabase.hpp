// RestCloudDatabase: the cloud database over its REST protocol: PUT, PATCH and GET of
// <database>/<path>.json with the signed-in user's ID token.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/services/cloud/CloudDatabase.hpp"
#include "platform/services/common/CompletionThread.hpp"
#include "platform/services/common/ServiceSettings.hpp"
#include "platform/services/common/backends/HttpClient.hpp"
#include "platform/services/identity/CloudAuth.hpp"

namespace rd {

// Per child, each Set is one PUT; batched, the Sets made under one parent between two polls
// leave together as one PATCH of the parent, and each of their tasks takes its outcome.
//
// Writes to one address (a child's PUT, a parent's PATCH) are sent one at a time: over many
// connections a delayed older write would otherwise land after a newer one and leave the older
// value stored. What is set while one is in flight waits, each child with only its newest
// value, and leaves when the reply is in; the tasks of values a newer one replaced before they
// were sent take the outcome of the write that carried the newer one. Reads parse their reply
// on the transfer thread and their trees are freed on a thread of their own, so a node of
// megabytes costs the frame nothing.
class RestCloudDatabase : public CloudDatabase {
  public:
    using TokenSource = std::function<SharedToken()>;

    RestCloudDatabase(const ServiceSettings& settings, TokenSource idToken);

    TaskPtr<Done> Set(const std::vector<std::string>& path, const CloudValue& value) override;
    TaskPtr<DataSnapshot> Get(const std::vector<std::string>& path) override;
    void Poll() override;

  private:
    // The writes to one address.
    struct Lane {
        bool inFlight = false;
        std::vector<TaskPtr<Done>> sent;  // the tasks of the write in flight
        // What waits for it: the value by child name for a PATCH, under "" for a PUT.
        std::map<std::string, std::string> waiting;
        std::vector<TaskPtr<Done>> waitingTasks;
    };
    // By the address up to the token; a PATCH's with kPatchMark after it.
    using Lanes = std::unordered_map<std::string, Lane>;
    using Entry = Lanes::value_type;
    static constexpr std::string_view kPatchMark = " PATCH";

    // The address of the path, up to the token.
    std::string Address(const std::vector<std::string>& path) const;
    // A request to the address with the token, carrying the JSON body if there is one; fails
    // when not signed in.
    Result<HttpRequest> Request(std::string method, std::string url, std::string json = {});
    // Sends the body as the lane's write, which the tasks wait for. Fails them, and lets the lane
    // go, when the request cannot be made.
    void Send(Lanes::iterator lane, std::string body, std::vector<TaskPtr<Done>> tasks);
    // Sends what waits in the lane, when it is not waiting for a write in flight.
    void SendWaiting(Lanes::iterator lane);
    // The lane's write in flight is answered.
    void Landed(Entry& lane, const HttpResponse& reply);

    std::string databaseUrl_;
    CloudWriteMode mode_;
    std::chrono::milliseconds timeout_;
    TokenSource idToken_;
    // The token last encoded (in memory only), held so that a new token cannot take its
    // address, and its encoded form.
    SharedToken encodedFor_;
    SharedToken encodedToken_;
    // A lane goes when nothing of it waits or is in flight.
    Lanes lanes_;
    std::vector<std::string> batched_;  // the lanes that batched Sets filled since the last poll
    // Frees the trees of reads, until the database goes; after that they are freed where they
    // are let go of.
    std::shared_ptr<CompletionThread> disposal_ = std::make_shared<CompletionThread>();
    HttpClient http_;  // last: dropped first, so no callback outlives the lanes
};

}  // namespace rd
