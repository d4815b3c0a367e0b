// HttpClient: the curl multi handle, one easy handle per request, replies handed back in Poll.
#include "platform/services/backends/HttpClient.hpp"

#include <curl/curl.h>

#include <deque>
#include <mutex>
#include <unordered_map>

#include "platform/services/DatabaseKey.hpp"

namespace rd {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpClient::Callback done;
    HttpResponse response;
    bool tooLong = false;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > HttpClient::kMaxReplyBytes) {
        transfer->tooLong = true;
        return 0;  // stops the transfer
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

void Release(Transfer& transfer, CURLM* multi) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    curl_slist_free_all(transfer.headers);
}

}  // namespace

struct HttpClient::State {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;    // in the multi handle
    std::deque<std::pair<HttpRequest, HttpClient::Callback>> waiting;  // not handed to curl yet
    std::string trustedAuthoritiesPem;                                 // empty: the system's
    void Begin(HttpRequest request, HttpClient::Callback done);
    void StartWaiting();
    std::size_t Collect(std::vector<std::unique_ptr<Transfer>>& finished);
};

HttpClient::HttpClient() : state_(std::make_unique<State>()) {
    InitCurlOnce();
    state_->multi = curl_multi_init();
    curl_multi_setopt(state_->multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                      static_cast<long>(kConnectionsPerHost));
    curl_multi_setopt(state_->multi, CURLMOPT_MAXCONNECTS,
                      static_cast<long>(kConnectionsPerHost * 4));
    curl_multi_setopt(state_->multi, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
}

HttpClient::HttpClient(std::string trustedAuthoritiesPem) : HttpClient() {
    state_->trustedAuthoritiesPem = std::move(trustedAuthoritiesPem);
}

HttpClient::~HttpClient() {
    for (auto& [easy, transfer] : state_->transfers)
        Release(*transfer, state_->multi);
    curl_multi_cleanup(state_->multi);
}

void HttpClient::Start(HttpRequest request, Callback done) {
    state_->waiting.emplace_back(std::move(request), std::move(done));
}

// curl walks every transfer in its multi handle on each perform, also those that only wait
// for a connection: handing it a few at a time keeps each poll short.
void HttpClient::State::Begin(HttpRequest request, HttpClient::Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trustedAuthoritiesPem.empty()) {
        curl_blob authorities{trustedAuthoritiesPem.data(), trustedAuthoritiesPem.size(),
                              CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &authorities);
    }
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(easy, CURLOPT_PIPEWAIT, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min<long long>(request.timeout.count(), 5000)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method != "POST") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    for (const std::string& header : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_multi_add_handle(multi, easy);
    transfers.emplace(easy, std::move(transfer));
}

// Hands queued requests to curl as transfers free up.
void HttpClient::State::StartWaiting() {
    while (transfers.size() < kActiveTransfers && !waiting.empty()) {
        auto [request, done] = std::move(waiting.front());
        waiting.pop_front();
        Begin(std::move(request), std::move(done));
    }
}

// Takes the completed transfers out of curl; returns how many.
std::size_t HttpClient::State::Collect(std::vector<std::unique_ptr<Transfer>>& finished) {
    std::size_t count = 0;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = transfers.find(message->easy_handle);
        if (found == transfers.end()) continue;
        Transfer& transfer = *found->second;
        const CURLcode code = message->data.result;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            transfer.response.status = static_cast<int>(status);
        } else {
            transfer.response.status = 0;
            transfer.response.error =
                transfer.tooLong ? "the reply is too long" : curl_easy_strerror(code);
        }
        Release(transfer, multi);
        finished.push_back(std::move(found->second));
        transfers.erase(found);
        ++count;
    }
    return count;
}

// Goes round (start, send and receive, complete) while there is work for the sockets and
// time left, so a burst of small requests flows within one frame instead of one exchange per
// connection per frame. It never waits on a socket: when nothing has moved for a while (a
// reply still on its way over the network), the frame gets its time back.
void HttpClient::Poll(std::chrono::microseconds budget) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto idleLimit = budget / 3;
    const auto deadline = start + budget;
    auto lastMoved = start;
    std::vector<std::unique_ptr<Transfer>> finished;
    for (;;) {
        state_->StartWaiting();
        int running = 0;
        curl_multi_perform(state_->multi, &running);
        if (state_->Collect(finished) > 0) {
            // Callbacks inside the loop: their work counts against the budget, and the
            // requests they start go out in this same poll.
            for (auto& transfer : finished)
                transfer->done(transfer->response);
            finished.clear();
            lastMoved = Clock::now();
        }
        const auto now = Clock::now();
        if (now >= deadline) break;
        if (state_->transfers.empty() && state_->waiting.empty()) break;
        int ready = 0;
        curl_multi_poll(state_->multi, nullptr, 0, 0, &ready);  // a timeout of 0: never waits
        if (ready > 0) {
            lastMoved = now;
        } else if (now - lastMoved >= idleLimit) {
            break;
        }
    }
}

std::size_t HttpClient::inFlight() const {
    return state_->transfers.size() + state_->waiting.size();
}

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += PercentEncode(name);
        body += '=';
        body += PercentEncode(value);
    }
    return body;
}

}  // namespace rd
