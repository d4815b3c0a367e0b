// RestCloudDatabase: the cloud database over its REST protocol: PUT, PATCH and GET of
// <database>/<path>.json with the signed-in user's ID token.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/services/CloudAuth.hpp"
#include "platform/services/CloudDatabase.hpp"
#include "platform/services/ServiceSettings.hpp"
#include "platform/services/backends/HttpClient.hpp"

namespace rd {

// Per child, each Set is one PUT; batched, the Sets made under one parent between two polls
// leave together as one PATCH of the parent, and each of their tasks takes its outcome.
class RestCloudDatabase : public CloudDatabase {
  public:
    using TokenSource = std::function<SharedToken()>;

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
    // A request to the path's address with the token, carrying the JSON body if there is one;
    // fails when not signed in.
    Result<HttpRequest> Request(std::string method, const std::vector<std::string>& path,
                                std::string json = {});
    void SendBatch();

    std::string databaseUrl_;
    CloudWriteMode mode_;
    std::chrono::milliseconds timeout_;
    TokenSource idToken_;
    // The token last encoded (in memory only), held so that a new token cannot take its
    // address, and its encoded form.
    SharedToken encodedFor_;
    SharedToken encodedToken_;
    HttpClient http_;
    std::vector<BatchedWrite> batch_;
};

}  // namespace rd
