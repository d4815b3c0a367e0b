// CloudDatabase: a tree of named children in the cloud, written and read by reference.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/services/cloud/CloudValue.hpp"
#include "platform/services/cloud/DataSnapshot.hpp"
#include "platform/services/common/ServiceTask.hpp"

namespace rd {

// The database a service connects to. Requests leave when they are made (or, batched, at the
// next poll) and their tasks complete in Poll, on the main thread, once per frame. Paths are
// lists of keys that passed IsValidDatabaseKey; each implementation turns them into its own
// addresses. A system of the engine: it polls at the start of each frame.
class CloudDatabase : public EngineSystem {
  public:
    // Replaces the value at the path (and whatever lay below it).
    virtual TaskPtr<Done> Set(const std::vector<std::string>& path, const CloudValue& value) = 0;
    // The value at the path; a snapshot without a value when nothing is stored there.
    virtual TaskPtr<DataSnapshot> Get(const std::vector<std::string>& path) = 0;
    // Moves transfers on and completes the tasks whose replies are in. Never blocks.
    virtual void Poll() = 0;
    void BeginFrame() override { Poll(); }
};

// A place in the tree: the root, or a list of children below it. An invalid key makes every
// request through the reference fail at once, with nothing sent.
class DatabaseReference {
  public:
    DatabaseReference() = default;
    explicit DatabaseReference(CloudDatabase* database) : database_(database) {}

    DatabaseReference Child(std::string name) const&;
    // A chain of descents (Child(a).Child(b)) hands one path along instead of copying it.
    DatabaseReference Child(std::string name) &&;
    TaskPtr<Done> SetValueAsync(const CloudValue& value) const;
    TaskPtr<DataSnapshot> GetValueAsync() const;

    bool valid() const { return database_ != nullptr && valid_; }
    const std::vector<std::string>& path() const { return path_; }

  private:
    CloudDatabase* database_ = nullptr;
    std::vector<std::string> path_;
    bool valid_ = true;
};

}  // namespace rd
