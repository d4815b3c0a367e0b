// HttpClient: HTTP requests over libcurl's multi interface (opened on the first request); the
// sockets are worked on a thread of the client's own, the replies handed back by a Poll that
// never waits.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rd {

struct HttpResponse {
    int status = 0;  // 0 when no complete reply came
    std::string body;
    std::string error;  // the transport's reason when status is 0; never names the address
};

struct HttpRequest {
    std::string method = "GET";         // GET, POST, PUT, PATCH
    std::string url;                    // may carry secrets: never logged
    const char* contentType = nullptr;  // a literal, such as "application/json"
    std::string body;
    std::chrono::milliseconds timeout{10000};
    // Appended to the url on the transfer thread: a long part that many requests share (an ID
    // token), so the frame loop neither copies nor builds it into each of them.
    std::shared_ptr<const std::string> urlEnd{};
    // Called with the complete reply on the transfer thread, before it is handed over: work on
    // a reply too long for a frame (parsing a body of megabytes) is done there, and the frame's
    // callback only takes its result. It may change the reply (let go of a body it has read).
    std::function<void(HttpResponse&)> digest{};
};

// What tests change about a client; the services take the defaults.
struct HttpClientOptions {
    // Servers are verified against the certificate authorities in this PEM text in place of the
    // system's bundle: for tests serving TLS under an authority of their own. Empty: the system's.
    std::string trustedAuthoritiesPem{};
    // The HTTP library's file; null for the system's libcurl. Ignored in the browser.
    const char* library = nullptr;
};

// One per service: its connections are kept alive between requests (up to 16 per host: a save's
// few hundred small writes are bound by round trips, not bandwidth), TLS certificates and host
// names are verified, Nagle is off.
//
// Sending and receiving happen on the client's transfer thread, started with the first request:
// on this machine each exchange costs some 45 µs of system calls, so a save's 297 writes done
// from the frame loop would take 13 ms or more of frame time. When the HTTP library cannot be
// opened (logged once), every request is answered with status 0 and the reason, as a network
// failure would be. Start, Poll and inFlight belong to
// the owner's thread; callbacks run inside Poll, on that thread, and may start new requests. A
// request's digest runs on the transfer thread.
class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr std::size_t kMaxReplyBytes = 16u << 20;
    static constexpr int kConnectionsPerHost = 16;
    // Transfers curl works on at once; the others wait in order.
    static constexpr std::size_t kActiveTransfers = 2 * kConnectionsPerHost;

    HttpClient();
    explicit HttpClient(HttpClientOptions options);
    // Only trusting these authorities (see HttpClientOptions); no setting reaches it.
    explicit HttpClient(std::string trustedAuthoritiesPem);
    ~HttpClient();  // drops what is still in flight without calling back
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queued in order and handed to the transfer thread at once; never waits.
    void Start(HttpRequest request, Callback done);
    // Calls back the requests that have completed, for at most `budget` (the rest wait for the
    // next Poll), without waiting for any.
    void Poll(std::chrono::microseconds budget = std::chrono::microseconds{600});
    // Started and not called back yet.
    std::size_t inFlight() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// key=value&… with both sides percent-encoded, for form bodies.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace rd
