// HttpClient in the browser: the same requests through emscripten's fetch. The browser does the
// sending and keeps connections alive; replies arrive on its event loop and wait for Poll.
// The services' hosts must allow the page's origin (CORS), or every request fails here.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <list>

#include "platform/services/common/backends/HttpClient.hpp"

namespace rd {

namespace {

struct Transfer {
    HttpClient::Callback done;
    std::function<void(HttpResponse&)> digest;
    HttpResponse response;
    std::string method;
    std::string url;
    std::string body;
    std::vector<const char*> headers;  // name, value, …, null
    emscripten_fetch_t* fetch = nullptr;
    void* state = nullptr;
};

// Emscripten's fetch_close frees the request but leaves its XMLHttpRequest running, whose later
// events would write into the freed request: the request is aborted first (no event of it calls
// back after that).
// clang-format off
EM_JS(void, AbortRequest, (unsigned id), {
    const request = Fetch.xhrs[id - 1];
    if (request) request.abort();
});
// clang-format on

// Closes a request whose callbacks must not run again.
void Drop(emscripten_fetch_t* fetch) {
    fetch->__attributes.onsuccess = nullptr;
    fetch->__attributes.onerror = nullptr;
    fetch->__attributes.onprogress = nullptr;
    AbortRequest(fetch->id);
    emscripten_fetch_close(fetch);
}

}  // namespace

struct HttpClient::State {
    std::list<std::unique_ptr<Transfer>> active;
    std::deque<std::unique_ptr<Transfer>> ready;

    void Finished(Transfer* transfer, emscripten_fetch_t* fetch) {
        HttpResponse& response = transfer->response;
        if (fetch->status == 0) {
            response.error = "no reply (the connection failed, timed out or was refused)";
        } else if (fetch->numBytes > HttpClient::kMaxReplyBytes) {
            response.error = "the reply is too long";
        } else {
            response.status = fetch->status;
            response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        Drop(fetch);
        transfer->fetch = nullptr;
        Complete(transfer);
    }

    // A reply longer than the limit is cut off as its bytes arrive, as the desktop client does,
    // not kept whole in the browser's memory first.
    void Progressed(Transfer* transfer, emscripten_fetch_t* fetch) {
        if (fetch->dataOffset <= HttpClient::kMaxReplyBytes &&
            fetch->totalBytes <= HttpClient::kMaxReplyBytes) {
            return;
        }
        transfer->response.error = "the reply is too long";
        Drop(fetch);
        transfer->fetch = nullptr;
        Complete(transfer);
    }

    void Complete(Transfer* transfer) {
        HttpResponse& response = transfer->response;
        if (transfer->digest) {
            transfer->digest(response);
            transfer->digest = nullptr;
        }
        const auto found = std::find_if(active.begin(), active.end(),
                                        [&](const auto& each) { return each.get() == transfer; });
        if (found == active.end()) return;
        ready.push_back(std::move(*found));
        active.erase(found);
    }

    static void OnDone(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        static_cast<State*>(transfer->state)->Finished(transfer, fetch);
    }

    static void OnProgress(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        static_cast<State*>(transfer->state)->Progressed(transfer, fetch);
    }
};

HttpClient::HttpClient() : state_(std::make_unique<State>()) {}

// The browser verifies servers against its own authorities (a page cannot name others), and its
// fetch is always there.
HttpClient::HttpClient(HttpClientOptions) : HttpClient() {}

HttpClient::HttpClient(std::string) : HttpClient() {}

HttpClient::~HttpClient() {
    for (auto& transfer : state_->active) {
        if (transfer->fetch) Drop(transfer->fetch);
    }
}

void HttpClient::Start(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    transfer->digest = std::move(request.digest);
    transfer->method = std::move(request.method);
    transfer->url = std::move(request.url);
    if (request.urlEnd) transfer->url += *request.urlEnd;
    transfer->body = std::move(request.body);
    if (request.contentType) {
        transfer->headers = {"Content-Type", request.contentType};
    }
    transfer->headers.push_back(nullptr);
    transfer->state = state_.get();

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strncpy(attributes.requestMethod, transfer->method.c_str(),
                 sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(request.timeout.count());
    attributes.requestHeaders = transfer->headers.data();
    if (transfer->method != "GET") {
        attributes.requestData = transfer->body.data();
        attributes.requestDataSize = transfer->body.size();
    }
    attributes.userData = transfer.get();
    attributes.onsuccess = &State::OnDone;
    attributes.onerror = &State::OnDone;
    attributes.onprogress = &State::OnProgress;
    Transfer* started = transfer.get();
    state_->active.push_back(std::move(transfer));
    started->fetch = emscripten_fetch(&attributes, started->url.c_str());
}

void HttpClient::Poll(std::chrono::microseconds budget) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + budget;
    while (!state_->ready.empty()) {
        std::unique_ptr<Transfer> transfer = std::move(state_->ready.front());
        state_->ready.pop_front();
        transfer->done(transfer->response);
        if (Clock::now() >= deadline) break;
    }
}

std::size_t HttpClient::inFlight() const {
    return state_->active.size() + state_->ready.size();
}

}  // namespace rd
