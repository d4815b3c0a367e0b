// RestCloudDatabase: building the requests, keeping each address's writes in order, and
// completing the tasks from the replies.
#include "platform/services/backends/RestCloudDatabase.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/DatabaseKey.hpp"
#include "platform/services/backends/ServiceReply.hpp"

namespace rd {

namespace {

// The children of a PATCH as one JSON object.
std::string ObjectJson(const std::map<std::string, std::string>& children) {
    std::string body = "{";
    for (const auto& [child, json] : children) {
        if (body.size() > 1) body += ',';
        body += nlohmann::json(child).dump();
        body += ':';
        body += json;
    }
    body += '}';
    return body;
}

}  // namespace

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

std::string RestCloudDatabase::Address(const std::vector<std::string>& path) const {
    std::string url;
    url.reserve(databaseUrl_.size() + 64);
    url += databaseUrl_;
    for (const std::string& key : path) {
        url += '/';
        AppendPathSegment(url, key);
    }
    if (path.empty()) url += '/';
    url += ".json?auth=";
    return url;
}

Result<HttpRequest> RestCloudDatabase::Request(std::string method, std::string url,
                                               std::string json) {
    const SharedToken token = idToken_ ? idToken_() : nullptr;
    if (!token) return Result<HttpRequest>::Failure("not signed in to the cloud");
    // A save sends the same kilobyte-long token with each of its few hundred writes: it is
    // encoded once, when it changes, and the transfer thread appends it to each address.
    if (token != encodedFor_) {
        encodedFor_ = token;
        encodedToken_ = std::make_shared<const std::string>(PercentEncode(*token));
    }
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.urlEnd = encodedToken_;
    request.timeout = timeout_;
    if (!json.empty()) {
        request.contentType = "application/json";
        request.body = std::move(json);
    }
    return Result<HttpRequest>::Success(std::move(request));
}

RestCloudDatabase::Lanes::iterator RestCloudDatabase::LaneOf(const char* method,
                                                             const std::vector<std::string>& path) {
    std::string url = Address(path);
    std::string key = method;
    key += ' ';
    key += url;
    auto [found, made] = lanes_.try_emplace(std::move(key));
    if (made) {
        found->second.method = method;
        found->second.url = std::move(url);
    }
    return found;
}

TaskPtr<Done> RestCloudDatabase::Set(const std::vector<std::string>& path,
                                     const CloudValue& value) {
    TaskPtr<Done> task = NewTask<Done>();
    const bool batched = mode_ == CloudWriteMode::Batched && !path.empty();
    const auto lane =
        batched ? LaneOf("PATCH", {path.begin(), path.end() - 1}) : LaneOf("PUT", path);
    lane->second.waiting.insert_or_assign(batched ? path.back() : std::string{},
                                          CloudValueJson(value));
    lane->second.tasks.push_back(task);
    if (batched) {
        // Leaves at the next poll, with the other Sets under the same parent.
        if (lane->second.tasks.size() == 1) batched_.push_back(lane->first);
    } else {
        Launch(lane);
    }
    return task;
}

void RestCloudDatabase::Launch(Lanes::iterator entry) {
    Lane& lane = entry->second;
    if (lane.inFlight || lane.tasks.empty()) return;
    const bool put = std::string_view{lane.method} == "PUT";
    std::string body = put ? std::move(lane.waiting.begin()->second) : ObjectJson(lane.waiting);
    lane.waiting.clear();
    std::vector<TaskPtr<Done>> tasks = std::move(lane.tasks);
    lane.tasks.clear();
    Result<HttpRequest> request = Request(lane.method, lane.url, std::move(body));
    if (!request) {
        for (const auto& task : tasks)
            task->Fail(request.error());
        lanes_.erase(entry);
        return;
    }
    lane.inFlight = true;
    http_.Start(std::move(request).value(),
                [this, key = entry->first, tasks = std::move(tasks)](const HttpResponse& reply) {
                    Landed(key, tasks, reply);
                });
}

// The write in flight is answered: its tasks take the outcome, and what waited behind it
// leaves.
void RestCloudDatabase::Landed(const std::string& key, const std::vector<TaskPtr<Done>>& tasks,
                               const HttpResponse& reply) {
    const bool ok = IsSuccess(reply);
    const std::string error = ok ? std::string{} : ReplyError(reply);
    for (const auto& task : tasks) {
        if (ok) {
            task->Succeed({});
        } else {
            task->Fail(error);
        }
    }
    const auto found = lanes_.find(key);
    if (found == lanes_.end()) return;
    found->second.inFlight = false;
    if (found->second.tasks.empty()) {
        lanes_.erase(found);
    } else {
        Launch(found);
    }
}

TaskPtr<DataSnapshot> RestCloudDatabase::Get(const std::vector<std::string>& path) {
    TaskPtr<DataSnapshot> task = NewTask<DataSnapshot>();
    Result<HttpRequest> request = Request("GET", Address(path));
    if (!request) {
        task->Fail(request.error());
        return task;
    }
    // Written on the transfer thread before the reply is handed over, read in the callback.
    auto parsed = std::make_shared<std::optional<DataSnapshot>>();
    request.value().digest = [parsed, disposal = std::weak_ptr{disposal_}](HttpResponse& reply) {
        if (!IsSuccess(reply)) return;
        *parsed = DataSnapshot::FromJson(reply.body, [disposal](std::function<void()> free) {
            if (const auto thread = disposal.lock()) {
                thread->Post(std::move(free));
            } else {
                free();
            }
        });
        if (*parsed) reply.body = {};  // megabytes let go of here, not in a frame
    };
    http_.Start(std::move(request).value(), [task, parsed](const HttpResponse& reply) {
        if (!IsSuccess(reply)) {
            task->Fail(ReplyError(reply));
        } else if (*parsed) {
            task->Succeed(std::move(**parsed));
        } else {
            task->Fail("HTTP " + std::to_string(reply.status) + ": the reply is not JSON");
        }
    });
    return task;
}

void RestCloudDatabase::Poll() {
    // Lanes are made and erased only by Set and by replies, never in between: the keys stand.
    for (const std::string& key : batched_) {
        if (const auto found = lanes_.find(key); found != lanes_.end()) Launch(found);
    }
    batched_.clear();
    http_.Poll();
}

}  // namespace rd
