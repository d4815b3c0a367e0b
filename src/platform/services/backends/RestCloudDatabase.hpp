// RestCloudDatabase: the cloud database over its REST protocol: PUT, PATCH and GET of
// <database>/<path>.json with the signed-in user's ID token.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CloudDatabase.hpp"
#include "platform/services/ServiceSettings.hpp"
#include "platform/services/backends/HttpClient.hpp"

namespace rd {

// Per child, each Set is one PUT; batched, the Sets made under one parent between two polls
// leave together as one PATCH of the parent, and each of their tasks takes its outcome.
class RestCloudDatabase : public CloudDatabase {
  public:
    using TokenSource = std::function<std::optional<std::string>()>;

    RestCloudDatabase(const ServiceSettings& settings, TokenSource idToken);

    TaskPtr<Done> Set(const std::vector<std::string>& path, const CloudValue& value) override;
    TaskPtr<DataSnapshot> Get(const std::vector<std::string>& path) override;
    void Poll() override;

  private:
    struct BatchedWrite {
        std::vector<std::string> parent;
        std::string child;
        std::string json;
        TaskPtr<Done> task;
    };
    // The address of a path with the token, or none (and the reason) when not signed in.
    std::optional<std::string> Address(const std::vector<std::string>& path, std::string& why);
    void SendBatch();

    std::string databaseUrl_;
    CloudWriteMode mode_;
    std::chrono::milliseconds timeout_;
    TokenSource idToken_;
    std::string encodedFor_;    // the token last encoded, in memory only
    std::string encodedToken_;  // and its encoded form
    HttpClient http_;
    std::vector<BatchedWrite> batch_;
};

}  // namespace rd
