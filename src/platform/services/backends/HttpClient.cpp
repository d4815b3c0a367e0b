// HttpClient: the curl multi handle, worked on the transfer thread with one easy handle per
// request; completed transfers handed back to the owner's thread in Poll.
#include "platform/services/backends/HttpClient.hpp"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/services/DatabaseKey.hpp"

namespace rd {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    HttpRequest request;  // until curl has taken its own copies
    HttpClient::Callback done;
    std::function<void(HttpResponse&)> digest;  // the transfer thread's
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    bool tooLong = false;
    Transfer* next = nullptr;  // in a hand-over stack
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
    transfer.easy = nullptr;
    transfer.headers = nullptr;
}

// The easy handle of one request: verified TLS, no redirects, kept-alive connections.
CURL* NewEasyHandle(Transfer& transfer, const std::string& trustedAuthoritiesPem) {
    const HttpRequest& request = transfer.request;
    CURL* easy = curl_easy_init();
    const std::string url = request.urlEnd ? request.url + *request.urlEnd : request.url;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());  // curl keeps a copy
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trustedAuthoritiesPem.empty()) {
        curl_blob authorities{const_cast<char*>(trustedAuthoritiesPem.data()),
                              trustedAuthoritiesPem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &authorities);
    }
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(easy, CURLOPT_PIPEWAIT, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min<long long>(request.timeout.count(), 5000)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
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
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    if (request.contentType) {
        const std::string header = std::string{"Content-Type: "} + request.contentType;
        transfer.headers = curl_slist_append(transfer.headers, header.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    return easy;
}

using TransferPtr = std::unique_ptr<Transfer>;

// Transfers handed from one thread to the other without a lock, so neither side ever waits for
// the other: a burst of 297 writes from the frame loop costs one atomic exchange each.
class HandOver {
  public:
    ~HandOver() { TakeAll(); }
    // True when the stack was empty: the taker may be asleep and needs waking.
    bool Push(TransferPtr transfer) {
        Transfer* node = transfer.release();
        Transfer* below = top_.load(std::memory_order_relaxed);
        do {
            node->next = below;
        } while (!top_.compare_exchange_weak(below, node, std::memory_order_release,
                                             std::memory_order_relaxed));
        // Not node->next: once pushed, the node is the taker's.
        return below == nullptr;
    }
    // Everything pushed so far, oldest first.
    std::vector<TransferPtr> TakeAll() {
        std::vector<TransferPtr> taken;
        for (Transfer* node = top_.exchange(nullptr, std::memory_order_acquire); node;) {
            Transfer* next = node->next;
            taken.emplace_back(node);
            node = next;
        }
        std::reverse(taken.begin(), taken.end());
        return taken;
    }
    bool empty() const { return top_.load(std::memory_order_relaxed) == nullptr; }

  private:
    std::atomic<Transfer*> top_{nullptr};  // newest first
};

}  // namespace

struct HttpClient::State {
    CURLM* multi = nullptr;
    std::string trustedAuthoritiesPem;  // empty: the system's

    // Between the two threads.
    HandOver started;    // not taken by the transfer thread yet
    HandOver completed;  // not taken by the owner yet
    std::atomic<bool> stopping{false};

    // The transfer thread's.
    std::thread thread;
    std::unordered_map<CURL*, TransferPtr> active;  // in the multi handle
    std::deque<TransferPtr> waiting;                // for a place among the active

    // The owner's.
    std::deque<TransferPtr> ready;  // completed, not called back yet
    std::size_t pending = 0;        // started, not called back yet

    void Run();
    void Activate();
    void Collect(std::vector<TransferPtr>& finished);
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
    if (state_->thread.joinable()) {
        state_->stopping = true;
        curl_multi_wakeup(state_->multi);
        state_->thread.join();
    }
    for (auto& [easy, transfer] : state_->active)
        Release(*transfer, state_->multi);
    curl_multi_cleanup(state_->multi);
}

void HttpClient::Start(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    // The others of a burst find the thread already woken.
    const bool first = state_->started.Push(std::move(transfer));
    ++state_->pending;
    if (!state_->thread.joinable()) {
        state_->thread = std::thread([state = state_.get()] { state->Run(); });
    } else if (first) {
        curl_multi_wakeup(state_->multi);
    }
}

// curl walks every transfer in its multi handle on each perform, also those that only wait
// for a connection: handing it a few at a time keeps each perform short.
void HttpClient::State::Activate() {
    while (active.size() < kActiveTransfers && !waiting.empty()) {
        TransferPtr transfer = std::move(waiting.front());
        waiting.pop_front();
        transfer->easy = NewEasyHandle(*transfer, trustedAuthoritiesPem);
        transfer->digest = std::move(transfer->request.digest);
        transfer->request = {};  // a batch's body, the token in the address: kept no longer
        curl_multi_add_handle(multi, transfer->easy);
        active.emplace(transfer->easy, std::move(transfer));
    }
}

// Takes the completed transfers out of curl.
void HttpClient::State::Collect(std::vector<TransferPtr>& finished) {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = active.find(message->easy_handle);
        if (found == active.end()) continue;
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
        if (transfer.digest) {
            transfer.digest(transfer.response);
            transfer.digest = nullptr;  // and what it holds, here
        }
        finished.push_back(std::move(found->second));
        active.erase(found);
    }
}

// The transfer thread: takes new requests, lets curl send and receive, hands completed ones
// over, and sleeps in curl's poll until a socket, a curl timer or a new request wakes it.
void HttpClient::State::Run() {
    pthread_setname_np(pthread_self(), "http-transfers");  // as debuggers and top show it
    std::vector<TransferPtr> finished;
    for (;;) {
        if (stopping) return;
        for (TransferPtr& transfer : started.TakeAll())
            waiting.push_back(std::move(transfer));
        Activate();
        int running = 0;
        curl_multi_perform(multi, &running);
        Collect(finished);
        if (!finished.empty()) {
            for (TransferPtr& transfer : finished)
                completed.Push(std::move(transfer));
            finished.clear();
            continue;  // places have freed up for the waiting ones
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

// Callbacks may start new requests; what completes meanwhile waits for the next Poll.
void HttpClient::Poll(std::chrono::microseconds budget) {
    if (state_->pending == 0) return;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + budget;
    if (!state_->completed.empty()) {
        for (TransferPtr& transfer : state_->completed.TakeAll())
            state_->ready.push_back(std::move(transfer));
    }
    while (!state_->ready.empty()) {
        TransferPtr transfer = std::move(state_->ready.front());
        state_->ready.pop_front();
        --state_->pending;
        transfer->done(transfer->response);
        if (Clock::now() >= deadline) break;
    }
}

std::size_t HttpClient::inFlight() const {
    return state_->pending;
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
