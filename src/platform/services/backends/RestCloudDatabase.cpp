// RestCloudDatabase: building the requests and completing the tasks from the replies.
#include "platform/services/backends/RestCloudDatabase.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/DatabaseKey.hpp"
#include "platform/services/backends/ServiceReply.hpp"

namespace rd {

// Turns reads and writes of a remote JSON tree into HTTP requests and completes their tasks from
// the replies. Get and an unbatched Set go out at once through Request, which adds the path and
// the token. In batched mode Set only stores the write, and the next Poll sends what has gathered
// through SendBatch before it collects replies. Without a token the tasks fail as soon as their
// request is built; the others complete inside http_.Poll.
RestCloudDatabase::RestCloudDatabase(const ServiceSettings& settings, TokenSource idToken)
    : databaseUrl_(settings.databaseUrl),
      mode_(settings.writeMode),
      timeout_(settings.timeout),
      idToken_(std::move(idToken)) {}

Result<HttpRequest> RestCloudDatabase::Request(std::string method,
                                               const std::vector<std::string>& path,
                                               std::string json) {
    // Asked for anew with each request, so a renewed token is used from the next request on.
    const SharedToken token = idToken_ ? idToken_() : nullptr;
    if (!token) return Result<HttpRequest>::Failure("not signed in to the cloud");
    // A save sends the same kilobyte-long token with each of its few hundred writes: it is
    // encoded once, when it changes, and the transfer thread appends it to each address.
    if (token != encodedFor_) {
        // The test above compares pointers, not text. Holding the token here keeps its address
        // from being reused, so a new token cannot be mistaken for the old one.
        encodedFor_ = token;
        // A new string is made instead of changing the old one, which requests already started may
        // still share.
        encodedToken_ = std::make_shared<const std::string>(PercentEncode(*token));
    }
    HttpRequest request;
    request.method = std::move(method);
    request.url.reserve(databaseUrl_.size() + 64);
    request.url += databaseUrl_;
    for (const std::string& key : path) {
        request.url += '/';
        AppendPercentEncoded(request.url, key);
    }
    // The root needs its slash here, giving "/.json?auth=", while {"Users", "u"} has already
    // become "/Users/u" and gives "/Users/u.json?auth=".
    if (path.empty()) request.url += '/';
    // auth has to stay the last parameter, because urlEnd, the encoded token, is appended directly
    // behind it.
    request.url += ".json?auth=";
    request.urlEnd = encodedToken_;
    request.timeout = timeout_;
    // An empty json marks a read, which carries neither body nor content type.
    if (!json.empty()) {
        request.contentType = "application/json";
        request.body = std::move(json);
    }
    return Result<HttpRequest>::Success(std::move(request));
}

TaskPtr<Done> RestCloudDatabase::Set(const std::vector<std::string>& path,
                                     const CloudValue& value) {
    TaskPtr<Done> task = NewTask<Done>();
    // The root has no parent under which it could be named as a child, so it is sent as a PUT at
    // once even in batched mode.
    if (mode_ == CloudWriteMode::Batched && !path.empty()) {
        // {"Users", "u", "CarSel"} is split into the parent {"Users", "u"} and the child "CarSel".
        std::vector<std::string> parent(path.begin(), path.end() - 1);
        batch_.push_back({std::move(parent), path.back(), CloudValueJson(value), task});
        return task;
    }
    Result<HttpRequest> request = Request("PUT", path, CloudValueJson(value));
    if (!request) {
        task->Fail(request.error());
        return task;
    }
    // The callback holds the task itself, so the task outlives this call even if the caller drops
    // it.
    http_.Start(std::move(request).value(), [task](const HttpResponse& reply) {
        if (IsSuccess(reply)) {
            task->Succeed({});
        } else {
            task->Fail(ReplyError(reply));
        }
    });
    return task;
}

TaskPtr<DataSnapshot> RestCloudDatabase::Get(const std::vector<std::string>& path) {
    TaskPtr<DataSnapshot> task = NewTask<DataSnapshot>();
    Result<HttpRequest> request = Request("GET", path);
    if (!request) {
        task->Fail(request.error());
        return task;
    }
    http_.Start(std::move(request).value(), [task](const HttpResponse& reply) {
        if (!IsSuccess(reply)) {
            task->Fail(ReplyError(reply));
        } else if (std::optional<DataSnapshot> snapshot = DataSnapshot::FromJson(reply.body)) {
            task->Succeed(std::move(*snapshot));
        } else {
            task->Fail("HTTP " + std::to_string(reply.status) + ": the reply is not JSON");
        }
    });
    return task;
}

// Consecutive writes under the same parent become one PATCH; a child written twice keeps its
// last value, as two PUTs in a row would.
void RestCloudDatabase::SendBatch() {
    std::size_t from = 0;
    while (from < batch_.size()) {
        std::size_t to = from;
        // Only neighbours are joined: parents A, A, B, A make three requests, so the order in
        // which the writes were made is kept between them.
        while (to < batch_.size() && batch_[to].parent == batch_[from].parent)
            ++to;
        std::vector<TaskPtr<Done>> tasks;
        nlohmann::json children = nlohmann::json::object();
        for (std::size_t i = from; i < to; ++i) {
            children[batch_[i].child] = nlohmann::json::parse(batch_[i].json);
            // Every write adds its task, even when a later one replaces its value, so both tasks
            // complete with the shared request.
            tasks.push_back(batch_[i].task);
        }
        Result<HttpRequest> request = Request("PATCH", batch_[from].parent, children.dump());
        if (!request) {
            for (auto& task : tasks)
                task->Fail(request.error());
        } else {
            http_.Start(std::move(request).value(), [tasks](const HttpResponse& reply) {
                // One reply decides the whole group: its tasks all succeed or all fail with the
                // same error.
                const bool ok = IsSuccess(reply);
                const std::string error = ok ? std::string{} : ReplyError(reply);
                for (const auto& task : tasks) {
                    if (ok) {
                        task->Succeed({});
                    } else {
                        task->Fail(error);
                    }
                }
            });
        }
        from = to;
    }
    batch_.clear();
}

void RestCloudDatabase::Poll() {
    // Sent before replies are collected, so a batched Set made while they are handled waits for
    // the next Poll.
    if (!batch_.empty()) SendBatch();
    http_.Poll();
}

}  // namespace rd
