// TestCloudServer: the three online protocols served on 127.0.0.1 inside a test or benchmark,
// with the faults a real network has on demand.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/common/ServiceSettings.hpp"
#include "platform/services/identity/CloudAuth.hpp"

namespace httplib {
class Server;
}

namespace rd::test {

// What the database endpoints answer instead of doing their work.
enum class Fault { None, Unauthorized, ServerError, Garbage, Slow, Cut };

// A token for a database under test.
inline SharedToken Token(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}
// A signed-in token's text; empty when there is none.
inline std::string TextOf(const SharedToken& token) {
    return token ? *token : std::string{};
}

// Knows one app (app id "app", client token "client"), one API key ("test-key"), one social
// user ("fb-99", signing in with the social token "social-token") who becomes the cloud user
// "uid-7" ("Kim"). Keep-alive is long and Nagle is off, so reused connections answer at once.
class TestCloudServer {
  public:
    TestCloudServer();
    ~TestCloudServer();

    // Settings pointing every service here, with this timeout.
    ServiceSettings Settings(std::chrono::milliseconds timeout = std::chrono::milliseconds{2000},
                             CloudWriteMode mode = CloudWriteMode::PerChild) const;
    int port() const { return port_; }
    // An ID token the database accepts that is as long as the service's real ones (about a
    // kilobyte), for figures that depend on what each request carries.
    static const std::string& LongIdToken();

    std::atomic<Fault> fault{Fault::None};
    std::chrono::milliseconds slowReply{800};
    std::string authExpiresIn = "3600";  // seconds, as the service writes it: a text
    // login_status answers, one per ask: an error subcode, or 0 for "confirmed".
    void ScriptDeviceLogin(std::deque<int> answers);
    // Writes to these children of a user's node are refused with 401.
    void Refuse(std::set<std::string> children);
    // Stores children under their names as sent, %XX and all, as one widely used database
    // server does, instead of decoding the address.
    std::atomic<bool> keepsEncodedNames{false};
    // The next write that arrives is held back, neither applied nor answered, until
    // ReleaseHeldWrite: a write delayed on its way, as over a busy network.
    void HoldNextWrite();
    void ReleaseHeldWrite();
    bool holdingAWrite() const;

    nlohmann::json Tree() const;
    void SetTree(nlohmann::json tree);
    // The bodies of the writes to this child of a user's node, in the order they were applied
    // (for a PATCH, the child's value in it).
    std::vector<nlohmann::json> WritesOf(const std::string& child) const;
    int puts() const { return puts_; }
    int patches() const { return patches_; }
    int gets() const { return gets_; }
    int statusAsks() const { return statusAsks_; }
    int refreshes() const { return refreshes_; }
    std::size_t connections() const;  // distinct client connections seen
    std::string lastIdToken() const;  // the auth= of the last database request

  private:
    void Routes();
    bool Faulted(const void* request, void* response);
    void HoldIfAsked();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    int listenSocket_ = -1;
    mutable std::mutex mutex_;
    nlohmann::json tree_;
    std::set<std::string> refused_;
    std::deque<int> deviceAnswers_;
    std::set<int> clientPorts_;
    std::string lastIdToken_;
    std::vector<std::pair<std::string, nlohmann::json>> applied_;  // child, value
    mutable std::mutex holdMutex_;
    std::condition_variable holdReleased_;
    bool holdNext_ = false;
    bool holding_ = false;
    std::atomic<int> puts_{0};
    std::atomic<int> patches_{0};
    std::atomic<int> gets_{0};
    std::atomic<int> statusAsks_{0};
    std::atomic<int> refreshes_{0};
};

}  // namespace rd::test
