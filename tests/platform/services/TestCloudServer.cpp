// TestCloudServer: the routes of the sign-in, token, database and device-login protocols.
#include "TestCloudServer.hpp"

#include <httplib.h>
#include <sys/socket.h>

namespace rd::test {

namespace {

// Runs an HTTP server on a free loopback port inside the test process and answers sign-in,
// renewal, device login and database requests with fixed or scripted data. The constructor
// registers the routes, binds, starts a listening thread and returns once the server runs; the
// settings it hands out then point clients at that port. Handlers run on pool threads while tests
// read and change the same state, so the tree, the script and the write records are guarded by one
// mutex, and the pausing of a write by another. A database request passes the fault, token and
// hold steps before it reaches the tree.
constexpr const char* kApiKey = "test-key";
constexpr const char* kSocialToken = "social-token";
// The ID tokens that the database routes accept. The long one comes from a function with a local
// static, so it is ready whenever this set is initialized.
const std::set<std::string> kIdTokens{"id-1", "id-2", TestCloudServer::LongIdToken()};

// Empty parts are dropped: "/Users//uid-7/" gives "Users" and "uid-7", and an empty path gives no
// keys, which stands for the root.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> keys;
    std::size_t from = 0;
    while (from < path.size()) {
        std::size_t slash = path.find('/', from);
        // The last key has no slash after it, so it runs to the end of the text, and the step past
        // that ends the loop.
        if (slash == std::string::npos) slash = path.size();
        if (slash > from) keys.push_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    return keys;
}

// Returns a pointer into the given tree, so the caller must hold the lock for as long as it uses
// the node. Without create, a missing key gives null and the tree stays unchanged.
nlohmann::json* Walk(nlohmann::json& root, const std::vector<std::string>& keys, bool create) {
    nlohmann::json* node = &root;
    for (const std::string& key : keys) {
        if (!create && (!node->is_object() || !node->contains(key))) return nullptr;
        // When creating, a plain value in the middle of the path is replaced by an object: writing
        // "a/b" where "a" is 5 loses the 5.
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[key];
    }
    return node;
}

void Json(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

TestCloudServer::TestCloudServer() : server_(std::make_unique<httplib::Server>()) {
    server_->set_tcp_nodelay(true);
    // Keeps the server from closing a busy connection after a number of requests, which would make
    // clients reconnect and raise the connection count.
    server_->set_keep_alive_max_count(100000);
    server_->set_keep_alive_timeout(30);
    // A thread per kept-alive connection: as many as a client may open, whatever the cores.
    server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
    // The library listens with a backlog of 5: a client opening its 16 connections at once
    // would lose connection requests and wait a second for their retransmission. Linux lets a
    // second listen() raise the backlog.
    server_->set_socket_options([this](socket_t sock) {
        // Setting this callback replaces the library's own socket options, so address reuse has to
        // be turned on here.
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Kept for the second listen() in the constructor, since the library does not hand out the
        // socket otherwise.
        listenSocket_ = sock;
    });
    // Registered before the server listens, so no request can meet a missing route.
    Routes();
    port_ = server_->bind_to_any_port("127.0.0.1");
    // Must follow the bind, which creates the socket and makes the library's own listen() call.
    if (listenSocket_ >= 0) ::listen(listenSocket_, 128);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Tests send requests as soon as the constructor returns, so it waits for the accept loop to
    // start.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
}

TestCloudServer::~TestCloudServer() {
    ReleaseHeldWrite();  // or the connection's thread would never end
    // Stopping makes the listening call return, which lets the join finish. The join is needed
    // because destroying a thread that is still joinable ends the program.
    server_->stop();
    thread_.join();
}

const std::string& TestCloudServer::LongIdToken() {
    // Header, claims and signature in base64url, joined by dots, as long as a real one.
    static const std::string token = "eyJhbGciOiJSUzI1NiIsImtpZCI6InRlc3QiLCJ0eXAiOiJKV1QifQ." +
                                     std::string(700, 'Q') + "." + std::string(342, 's');
    // More than a thousand characters (700 + 342 plus the header), for tests that need request
    // targets of realistic length.
    return token;
}

// The services share one address and are told apart by path. The version, app id, client token and
// "/db" must match what the routes check, for example the joined "app|client".
ServiceSettings TestCloudServer::Settings(std::chrono::milliseconds timeout,
                                          CloudWriteMode mode) const {
    const std::string base = "http://127.0.0.1:" + std::to_string(port_);
    ServiceSettings settings;
    settings.graphUrl = base;
    settings.graphVersion = "v19.0";
    settings.appId = "app";
    settings.clientToken = "client";
    settings.authUrl = base;
    settings.tokenUrl = base;
    settings.apiKey = kApiKey;
    settings.databaseUrl = base + "/db";
    settings.writeMode = mode;
    settings.timeout = timeout;
    return settings;
}

// Replaces what is left of the earlier script. Each status request takes one answer from the
// front, and an empty script grants the token.
void TestCloudServer::ScriptDeviceLogin(std::deque<int> answers) {
    const std::lock_guard lock(mutex_);
    deviceAnswers_ = std::move(answers);
}

// The names are matched against the last key of a PUT and against each child of a PATCH.
void TestCloudServer::Refuse(std::set<std::string> children) {
    const std::lock_guard lock(mutex_);
    refused_ = std::move(children);
}

// Holds a single write: the first one to arrive clears the request, and later ones pass.
void TestCloudServer::HoldNextWrite() {
    const std::lock_guard lock(holdMutex_);
    holdNext_ = true;
}

void TestCloudServer::ReleaseHeldWrite() {
    {
        const std::lock_guard lock(holdMutex_);
        // Clearing this flag too withdraws a hold that no write has met yet.
        holdNext_ = false;
        holding_ = false;
    }
    holdReleased_.notify_all();
}

// Lets a test wait until a write has really stopped in its handler before it goes on.
bool TestCloudServer::holdingAWrite() const {
    const std::lock_guard lock(holdMutex_);
    return holding_;
}

void TestCloudServer::HoldIfAsked() {
    std::unique_lock lock(holdMutex_);
    if (!holdNext_) return;
    holdNext_ = false;
    holding_ = true;
    // The wait gives up the mutex, so the release can take it, and the condition guards against
    // waking without a release.
    holdReleased_.wait(lock, [this] { return !holding_; });
}

// Values come in the order they were applied, repeats included, while refused writes do not
// appear.
std::vector<nlohmann::json> TestCloudServer::WritesOf(const std::string& child) const {
    const std::lock_guard lock(mutex_);
    std::vector<nlohmann::json> values;
    for (const auto& [name, value] : applied_) {
        if (name == child) values.push_back(value);
    }
    return values;
}

// Returns a copy taken under the lock, so the test can inspect it while handlers go on writing.
nlohmann::json TestCloudServer::Tree() const {
    const std::lock_guard lock(mutex_);
    return tree_;
}

void TestCloudServer::SetTree(nlohmann::json tree) {
    const std::lock_guard lock(mutex_);
    tree_ = std::move(tree);
}

// Counts by client port, which stays the same for a kept-alive connection, so many requests over
// one connection add one. Just the database routes record ports.
std::size_t TestCloudServer::connections() const {
    const std::lock_guard lock(mutex_);
    return clientPorts_.size();
}

// Recorded before the token is checked, so a refused token shows up here as well.
std::string TestCloudServer::lastIdToken() const {
    const std::lock_guard lock(mutex_);
    return lastIdToken_;
}

// Answers in place of the route when a fault is set; true when it did.
bool TestCloudServer::Faulted(const void* request, void* response) {
    (void)request;
    auto& res = *static_cast<httplib::Response*>(response);
    // Read anew for each database request, so a fault lasts until the test changes it.
    switch (fault.load()) {
        case Fault::None:
            return false;
        case Fault::Unauthorized:
            Json(res, 401, {{"error", "Permission denied"}});
            return true;
        case Fault::ServerError:
            res.status = 500;
            res.set_content("Internal error", "text/plain");
            return true;
        case Fault::Garbage:
            res.status = 200;
            res.set_content("<html>not json", "text/html");
            return true;
        case Fault::Slow:
            // Sleeps without holding the mutex, so other requests and the test's own calls are not
            // delayed.
            std::this_thread::sleep_for(slowReply);
            Json(res, 200, nullptr);
            return true;
        case Fault::Cut:
            // Promises 1000 bytes, sends 10, then the connection goes.
            res.set_content_provider(1000, "application/json",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // Returning false ends the transfer early, so the client
                                         // sees a body shorter than the announced length.
                                         if (offset > 0) return false;
                                         sink.write("{\"CarSel\":", 10);
                                         return false;
                                     });
            return true;
    }
    return false;
}

void TestCloudServer::Routes() {
    using httplib::Request;
    using httplib::Response;
    server_->Post("/v1/accounts:signInWithIdp", [this](const Request& req, Response& res) {
        if (req.get_param_value("key") != kApiKey) {
            return Json(res, 400, {{"error", {{"code", 400}, {"message", "API key not valid"}}}});
        }
        // With exceptions off, broken JSON gives a discarded value that is not an object. The post
        // text is then empty and the first comparison below already refuses, so the later lookups
        // never run on something that is not an object.
        const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        const std::string post = body.is_object() ? body.value("postBody", "") : "";
        if (post != std::string{"access_token="} + kSocialToken + "&providerId=facebook.com" ||
            body.value("requestUri", "") != "http://localhost" ||
            body.value("returnSecureToken", false) != true) {
            return Json(
                res, 400,
                {{"error",
                  {{"code", 400}, {"message", "INVALID_IDP_RESPONSE : bad access token"}}}});
        }
        // The lifetime is a text that tests may set before signing in, to get a token that is
        // nearly expired or absurdly long-lived.
        Json(res, 200,
             {{"localId", "uid-7"},
              {"idToken", "id-1"},
              {"refreshToken", "r-1"},
              {"expiresIn", authExpiresIn},
              {"displayName", "Kim"}});
    });
    server_->Post("/v1/token", [this](const Request& req, Response& res) {
        // Counted before the checks, so refused renewals are included.
        ++refreshes_;
        // The body is compared as a whole, so the order of its fields matters. Just "r-1" is
        // accepted, although the answer hands out "r-2".
        if (req.get_param_value("key") != kApiKey ||
            req.body != "grant_type=refresh_token&refresh_token=r-1") {
            return Json(res, 400,
                        {{"error", {{"code", 400}, {"message", "INVALID_REFRESH_TOKEN"}}}});
        }
        Json(res, 200, {{"id_token", "id-2"}, {"refresh_token", "r-2"}, {"expires_in", "3600"}});
    });
    server_->Post("/v19.0/device/login", [](const Request& req, Response& res) {
        // The first value is the app id and client token from the settings, joined by a bar.
        if (req.get_param_value("access_token") != "app|client" ||
            req.get_param_value("scope") != "public_profile,email") {
            return Json(res, 400, {{"error", {{"message", "bad app"}}}});
        }
        // An interval of 0 lets the client ask again without a pause, which keeps the tests short.
        Json(res, 200,
             {{"code", "device-code"},
              {"user_code", "ABCD-1234"},
              {"verification_uri", "https://example.test/device"},
              {"expires_in", 420},
              {"interval", 0}});
    });
    server_->Post("/v19.0/device/login_status", [this](const Request& req, Response& res) {
        ++statusAsks_;
        // Zero means the login is granted, and it stays so when the script is empty.
        int answer = 0;
        {
            const std::lock_guard lock(mutex_);
            if (!deviceAnswers_.empty()) {
                answer = deviceAnswers_.front();
                deviceAnswers_.pop_front();
            }
        }
        // A wrong device code overrides the script, though the scripted answer has been used up by
        // then.
        if (req.get_param_value("code") != "device-code") answer = 1349152;
        if (answer == 0)
            return Json(res, 200, {{"access_token", kSocialToken}, {"expires_in", 5000}});
        // Waiting, expiry and refusal all go out with status 400, and just the subcode tells them
        // apart.
        Json(res, 400,
             {{"error", {{"message", "waiting"}, {"code", 31}, {"error_subcode", answer}}}});
    });
    server_->Get("/v19.0/me", [](const Request& req, Response& res) {
        if (req.get_param_value("access_token") != kSocialToken ||
            req.get_param_value("fields") != "id,name") {
            return Json(res, 400, {{"error", {{"message", "bad token"}}}});
        }
        Json(res, 200, {{"id", "fb-99"}, {"name", "Kim"}});
    });
    // The database: /db/<path>.json?auth=<ID token>.
    auto database = [this](const Request& req, Response& res) {
        const std::string token = req.get_param_value("auth");
        // The library has already decoded percent signs in this match, so an encoded slash would
        // split a key in two.
        std::string path = req.matches[1].str();
        if (keepsEncodedNames) {
            // The target as it came: "/db/<path>.json?auth=...".
            const std::string raw = req.target.substr(0, req.target.find('?'));
            // Drops "/db/" (4 characters) and ".json" (5): "/db/Users/uid-7.json" has 20, which
            // leaves the 11 of "Users/uid-7", still encoded.
            path = raw.substr(4, raw.size() - 4 - 5);
        }
        std::vector<std::string> keys = Split(path);
        {
            // Locked in a scope of its own, because the fault and hold steps that follow may block
            // for long.
            const std::lock_guard lock(mutex_);
            clientPorts_.insert(req.remote_port);
            lastIdToken_ = token;
        }
        if (Faulted(&req, &res)) return;
        if (!kIdTokens.count(token)) return Json(res, 401, {{"error", "Permission denied"}});
        // Must come before the lock below: a held write that kept the mutex would block other
        // database requests and the test's own look at the tree.
        if (req.method != "GET") HoldIfAsked();
        const std::lock_guard lock(mutex_);
        if (req.method == "GET") {
            ++gets_;
            const nlohmann::json* node = Walk(tree_, keys, false);
            // A missing path is not an error: it answers 200 with a JSON null.
            return Json(res, 200, node ? *node : nlohmann::json{});
        }
        const nlohmann::json value = nlohmann::json::parse(req.body, nullptr, false);
        if (value.is_discarded())
            return Json(res, 400, {{"error", "Invalid data; couldn't parse JSON"}});
        if (req.method == "PUT") {
            ++puts_;
            // A refused PUT still counts as a request but changes nothing. A write to the root has
            // no last key to compare.
            if (!keys.empty() && refused_.count(keys.back())) {
                return Json(res, 401, {{"error", "Permission denied"}});
            }
            *Walk(tree_, keys, true) = value;
            if (!keys.empty()) applied_.emplace_back(keys.back(), value);
        } else {
            ++patches_;
            // All children are checked before the first is stored, so a PATCH with one refused
            // name leaves the tree as it was.
            for (const auto& [child, childValue] : value.items()) {
                if (refused_.count(child)) return Json(res, 401, {{"error", "Permission denied"}});
            }
            nlohmann::json& node = *Walk(tree_, keys, true);
            for (const auto& [child, childValue] : value.items()) {
                // Replaces the named children and keeps their siblings, unlike a PUT, which
                // replaces the whole node.
                node[child] = childValue;
                applied_.emplace_back(child, childValue);
            }
        }
        Json(res, 200, value);
    };
    // One handler serves the three methods, and the group spans slashes, so it takes paths of
    // whatever depth.
    server_->Get(R"(/db/(.*)\.json)", database);
    server_->Put(R"(/db/(.*)\.json)", database);
    server_->Patch(R"(/db/(.*)\.json)", database);
}

}  // namespace rd::test
