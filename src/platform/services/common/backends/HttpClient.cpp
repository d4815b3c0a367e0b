// HttpClient: the curl multi handle, worked on the transfer thread with one easy handle per
// request; completed transfers handed back to the owner's thread in Poll.
#include "platform/services/common/backends/HttpClient.hpp"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/core/Debug.hpp"
#include "platform/services/cloud/DatabaseKey.hpp"
#include "platform/services/common/backends/CurlLibrary.hpp"

namespace rd {

namespace {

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

void Release(const CurlLibrary& curl, Transfer& transfer, CURLM* multi) {
    curl.multi_remove_handle(multi, transfer.easy);
    curl.easy_cleanup(transfer.easy);
    curl.slist_free_all(transfer.headers);
    transfer.easy = nullptr;
    transfer.headers = nullptr;
}

// The easy handle of one request: verified TLS, no redirects, kept-alive connections.
CURL* NewEasyHandle(const CurlLibrary& curl, Transfer& transfer,
                    const std::string& trustedAuthoritiesPem) {
    const HttpRequest& request = transfer.request;
    CURL* easy = curl.easy_init();
    const std::string url = request.urlEnd ? request.url + *request.urlEnd : request.url;
    curl.easy_setopt(easy, CURLOPT_URL, url.c_str());  // curl keeps a copy
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trustedAuthoritiesPem.empty()) {
        curl_blob authorities{const_cast<char*>(trustedAuthoritiesPem.data()),
                              trustedAuthoritiesPem.size(), CURL_BLOB_COPY};
        curl.easy_setopt(easy, CURLOPT_CAINFO_BLOB, &authorities);
    }
    curl.easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    curl.easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl.easy_setopt(easy, CURLOPT_PIPEWAIT, 1L);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min<long long>(request.timeout.count(), 5000)));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (request.method == "GET") {
        curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method != "POST") {
            curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    transfer.headers = curl.slist_append(transfer.headers, "Expect:");
    if (request.contentType) {
        const std::string header = std::string{"Content-Type: "} + request.contentType;
        transfer.headers = curl.slist_append(transfer.headers, header.c_str());
    }
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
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
    HttpClientOptions options;
    // Opened with the first request: null until then, and when it cannot be.
    const CurlLibrary* curl = nullptr;
    std::optional<Result<CurlLibrary>> ownLibrary;  // one named in the options
    std::string libraryMissing;                     // why there is none
    CURLM* multi = nullptr;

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

    bool Open();
    void Refuse(TransferPtr transfer);
    void Run();
    void Activate();
    void Collect(std::vector<TransferPtr>& finished);
};

// The library and the multi handle; false, with the reason kept, when there is no library.
bool HttpClient::State::Open() {
    if (multi) return true;
    if (!libraryMissing.empty()) return false;
    const Result<CurlLibrary>* library = &SharedCurlLibrary();
    if (options.library) {
        ownLibrary.emplace(OpenCurlLibrary(options.library));
        library = &*ownLibrary;
    }
    if (!*library) {
        libraryMissing = "no HTTP library: " + library->error();
        static std::once_flag logged;
        std::call_once(logged, [&] {
            Debug::LogError("Online services: ", library->error(),
                            "; nothing reaches them until Debian's libcurl4 is installed");
        });
        return false;
    }
    curl = &library->value();
    multi = curl->multi_init();
    curl->multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                       static_cast<long>(kConnectionsPerHost));
    curl->multi_setopt(multi, CURLMOPT_MAXCONNECTS, static_cast<long>(kConnectionsPerHost * 4));
    curl->multi_setopt(multi, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
    return true;
}

// Answered at the next Poll as a transfer that could not reach its server.
void HttpClient::State::Refuse(TransferPtr transfer) {
    transfer->response.error = libraryMissing;
    if (transfer->request.digest) transfer->request.digest(transfer->response);
    transfer->request = {};
    ready.push_back(std::move(transfer));
}

HttpClient::HttpClient() : HttpClient(HttpClientOptions{}) {}

HttpClient::HttpClient(HttpClientOptions options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
}

HttpClient::HttpClient(std::string trustedAuthoritiesPem)
    : HttpClient(HttpClientOptions{.trustedAuthoritiesPem = std::move(trustedAuthoritiesPem)}) {}

HttpClient::~HttpClient() {
    if (state_->thread.joinable()) {
        state_->stopping = true;
        state_->curl->multi_wakeup(state_->multi);
        state_->thread.join();
    }
    if (!state_->multi) return;
    for (auto& [easy, transfer] : state_->active)
        Release(*state_->curl, *transfer, state_->multi);
    state_->curl->multi_cleanup(state_->multi);
}

void HttpClient::Start(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    ++state_->pending;
    if (!state_->Open()) {
        state_->Refuse(std::move(transfer));
        return;
    }
    // The others of a burst find the thread already woken.
    const bool first = state_->started.Push(std::move(transfer));
    if (!state_->thread.joinable()) {
        state_->thread = std::thread([state = state_.get()] { state->Run(); });
    } else if (first) {
        state_->curl->multi_wakeup(state_->multi);
    }
}

// curl walks every transfer in its multi handle on each perform, also those that only wait
// for a connection: handing it a few at a time keeps each perform short.
void HttpClient::State::Activate() {
    while (active.size() < kActiveTransfers && !waiting.empty()) {
        TransferPtr transfer = std::move(waiting.front());
        waiting.pop_front();
        transfer->easy = NewEasyHandle(*curl, *transfer, options.trustedAuthoritiesPem);
        transfer->digest = std::move(transfer->request.digest);
        transfer->request = {};  // a batch's body, the token in the address: kept no longer
        curl->multi_add_handle(multi, transfer->easy);
        active.emplace(transfer->easy, std::move(transfer));
    }
}

// Takes the completed transfers out of curl.
void HttpClient::State::Collect(std::vector<TransferPtr>& finished) {
    int queued = 0;
    while (CURLMsg* message = curl->multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = active.find(message->easy_handle);
        if (found == active.end()) continue;
        Transfer& transfer = *found->second;
        const CURLcode code = message->data.result;
        if (code == CURLE_OK) {
            long status = 0;
            curl->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            transfer.response.status = static_cast<int>(status);
        } else {
            transfer.response.status = 0;
            transfer.response.error =
                transfer.tooLong ? "the reply is too long" : curl->easy_strerror(code);
        }
        Release(*curl, transfer, multi);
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
        curl->multi_perform(multi, &running);
        Collect(finished);
        if (!finished.empty()) {
            for (TransferPtr& transfer : finished)
                completed.Push(std::move(transfer));
            finished.clear();
            continue;  // places have freed up for the waiting ones
        }
        curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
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

}  // namespace rd
