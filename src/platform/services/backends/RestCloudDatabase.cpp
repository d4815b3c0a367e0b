// RestCloudDatabase: building the requests and completing the tasks from the replies.
#include "platform/services/backends/RestCloudDatabase.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/DatabaseKey.hpp"
#include "platform/services/backends/ServiceReply.hpp"

namespace rd {

namespace {

const std::vector<std::string> kJsonHeaders{"Content-Type: application/json"};

}  // namespace

RestCloudDatabase::RestCloudDatabase(const ServiceSettings& settings, TokenSource idToken)
    : databaseUrl_(settings.databaseUrl),
      mode_(settings.writeMode),
      timeout_(settings.timeout),
      idToken_(std::move(idToken)) {}

std::optional<std::string> RestCloudDatabase::Address(const std::vector<std::string>& path,
                                                      std::string& why) {
    const std::optional<std::string> token = idToken_ ? idToken_() : std::nullopt;
    if (!token) {
        why = "not signed in to the cloud";
        return std::nullopt;
    }
    // A save sends the same kilobyte-long token with each of its few hundred writes: it is
    // encoded once, when it changes.
    if (*token != encodedFor_) {
        encodedFor_ = *token;
        encodedToken_ = PercentEncode(*token);
    }
    std::string url;
    url.reserve(databaseUrl_.size() + 64 + encodedToken_.size());
    url += databaseUrl_;
    for (const std::string& key : path) {
        url += '/';
        AppendPercentEncoded(url, key);
    }
    if (path.empty()) url += '/';
    url += ".json?auth=";
    url += encodedToken_;
    return url;
}

TaskPtr<Done> RestCloudDatabase::Set(const std::vector<std::string>& path,
                                     const CloudValue& value) {
    TaskPtr<Done> task = NewTask<Done>();
    if (mode_ == CloudWriteMode::Batched && !path.empty()) {
        std::vector<std::string> parent(path.begin(), path.end() - 1);
        batch_.push_back({std::move(parent), path.back(), CloudValueJson(value), task});
        return task;
    }
    std::string why;
    std::optional<std::string> url = Address(path, why);
    if (!url) {
        task->Fail(why);
        return task;
    }
    http_.Start({"PUT", std::move(*url), kJsonHeaders, CloudValueJson(value), timeout_},
                [task](const HttpResponse& reply) {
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
    std::string why;
    std::optional<std::string> url = Address(path, why);
    if (!url) {
        task->Fail(why);
        return task;
    }
    http_.Start({"GET", std::move(*url), {}, {}, timeout_}, [task](const HttpResponse& reply) {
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
        while (to < batch_.size() && batch_[to].parent == batch_[from].parent)
            ++to;
        std::vector<TaskPtr<Done>> tasks;
        nlohmann::json children = nlohmann::json::object();
        for (std::size_t i = from; i < to; ++i) {
            children[batch_[i].child] = nlohmann::json::parse(batch_[i].json);
            tasks.push_back(batch_[i].task);
        }
        std::string why;
        std::optional<std::string> url = Address(batch_[from].parent, why);
        if (!url) {
            for (auto& task : tasks)
                task->Fail(why);
        } else {
            http_.Start({"PATCH", std::move(*url), kJsonHeaders, children.dump(), timeout_},
                        [tasks](const HttpResponse& reply) {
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
    if (!batch_.empty()) SendBatch();
    http_.Poll();
}

}  // namespace rd
