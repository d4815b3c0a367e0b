// RestCloudDatabase: building the requests, keeping each address's writes in order, and
// completing the tasks from the replies.
#include "platform/services/cloud/backends/RestCloudDatabase.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/cloud/DatabaseKey.hpp"
#include "platform/services/common/backends/ServiceReply.hpp"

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

TaskPtr<Done> RestCloudDatabase::Set(const std::vector<std::string>& path,
                                     const CloudValue& value) {
    TaskPtr<Done> task = NewTask<Done>();
    if (mode_ == CloudWriteMode::Batched && !path.empty()) {
        // Leaves at the next poll, with the other Sets under the same parent.
        std::string key = Address({path.begin(), path.end() - 1});
        key += kPatchMark;
        const auto lane = lanes_.try_emplace(std::move(key)).first;
        lane->second.waiting.insert_or_assign(path.back(), CloudValueJson(value));
        lane->second.waitingTasks.push_back(task);
        if (lane->second.waitingTasks.size() == 1) batched_.push_back(lane->first);
        return task;
    }
    const auto lane = lanes_.try_emplace(Address(path)).first;
    if (lane->second.inFlight) {
        lane->second.waiting.insert_or_assign(std::string{}, CloudValueJson(value));
        lane->second.waitingTasks.push_back(task);
    } else {
        Send(lane, CloudValueJson(value), {task});
    }
    return task;
}

void RestCloudDatabase::Send(Lanes::iterator lane, std::string body,
                             std::vector<TaskPtr<Done>> tasks) {
    const std::string_view key = lane->first;
    const bool patch = key.ends_with(kPatchMark);
    Result<HttpRequest> request = Request(
        patch ? "PATCH" : "PUT",
        std::string{patch ? key.substr(0, key.size() - kPatchMark.size()) : key}, std::move(body));
    if (!request) {
        for (const auto& task : tasks)
            task->Fail(request.error());
        lanes_.erase(lane);
        return;
    }
    lane->second.inFlight = true;
    lane->second.sent = std::move(tasks);
    // A lane stays where it is in the map until its write in flight is answered.
    http_.Start(std::move(request).value(),
                [this, entry = &*lane](const HttpResponse& reply) { Landed(*entry, reply); });
}

void RestCloudDatabase::SendWaiting(Lanes::iterator lane) {
    Lane& writes = lane->second;
    if (writes.inFlight || writes.waitingTasks.empty()) return;
    std::string body = std::string_view{lane->first}.ends_with(kPatchMark)
                           ? ObjectJson(writes.waiting)
                           : std::move(writes.waiting.begin()->second);
    writes.waiting.clear();
    std::vector<TaskPtr<Done>> tasks = std::move(writes.waitingTasks);
    writes.waitingTasks.clear();
    Send(lane, std::move(body), std::move(tasks));
}

void RestCloudDatabase::Landed(Entry& entry, const HttpResponse& reply) {
    const std::vector<TaskPtr<Done>> tasks = std::move(entry.second.sent);
    entry.second.sent.clear();
    entry.second.inFlight = false;
    const auto lane = lanes_.find(entry.first);
    if (entry.second.waitingTasks.empty()) {
        lanes_.erase(lane);
    } else {
        SendWaiting(lane);  // the newer values follow
    }
    const bool ok = IsSuccess(reply);
    const std::string error = ok ? std::string{} : ReplyError(reply);
    for (const auto& task : tasks) {
        if (ok) {
            task->Succeed({});
        } else {
            task->Fail(error);
        }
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
        if (const auto found = lanes_.find(key); found != lanes_.end()) SendWaiting(found);
    }
    batched_.clear();
    http_.Poll();
}

}  // namespace rd
