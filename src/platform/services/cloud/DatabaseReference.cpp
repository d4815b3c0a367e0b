// DatabaseReference: descending the tree and issuing requests at one place of it.
#include "platform/services/cloud/CloudDatabase.hpp"
#include "platform/services/cloud/DatabaseKey.hpp"

#include <algorithm>

namespace rd {

namespace {

// A save descends a few hundred times, each a few keys deep from the root: room for those at
// once.
constexpr std::size_t kUsualDepth = 4;

template <class T>
TaskPtr<T> Refused(const char* why) {
    TaskPtr<T> task = NewTask<T>();
    task->Fail(why);
    return task;
}

}  // namespace

DatabaseReference DatabaseReference::Child(std::string name) const& {
    DatabaseReference child(database_);
    child.valid_ = valid_;
    child.path_.reserve(std::max(path_.size() + 1, kUsualDepth));
    child.path_.insert(child.path_.end(), path_.begin(), path_.end());
    return std::move(child).Child(std::move(name));
}

DatabaseReference DatabaseReference::Child(std::string name) && {
    valid_ = valid_ && IsValidDatabaseKey(name);
    path_.push_back(std::move(name));
    return std::move(*this);
}

TaskPtr<Done> DatabaseReference::SetValueAsync(const CloudValue& value) const {
    if (!database_) return Refused<Done>("no cloud database");
    if (!valid_) return Refused<Done>("the path holds a key the database does not allow");
    return database_->Set(path_, value);
}

TaskPtr<DataSnapshot> DatabaseReference::GetValueAsync() const {
    if (!database_) return Refused<DataSnapshot>("no cloud database");
    if (!valid_) return Refused<DataSnapshot>("the path holds a key the database does not allow");
    return database_->Get(path_);
}

}  // namespace rd
