// DataSnapshot: what a cloud database read returns: a tree of named children, or nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rd {

struct SnapshotNode;

// Immutable and cheap to copy; children share the tree they came from.
class DataSnapshot {
  public:
    // What becomes of the tree when the last snapshot into it goes: handed `free`, which
    // frees it. A node of megabytes takes milliseconds to free; a service may have that done
    // on a thread of its own rather than in the frame that lets go of it.
    using Disposal = std::function<void(std::function<void()> free)>;

    DataSnapshot() = default;
    // The tree from the JSON text of a reply; "null" is a snapshot without a value. Empty when
    // the text is not JSON, or nests deeper than any tree of the game's (64 levels). Without a
    // disposal, the tree is freed where it is let go of.
    static std::optional<DataSnapshot> FromJson(std::string_view json, Disposal disposal = {});

    // False when the node does not exist (the database's null).
    bool Exists() const;
    bool HasChildren() const;  // the value is an object with at least one child
    // The child of that name; one without a value when there is none.
    DataSnapshot Child(std::string_view name) const;
    // The value in text form: a text as it is, a number in its shortest decimal form, true and
    // false as words, an object or array as JSON. Empty when the node does not exist.
    std::optional<std::string> ValueText() const;

  private:
    DataSnapshot(std::shared_ptr<const SnapshotNode> root, const void* node)
        : root_(std::move(root)), node_(node) {}
    std::shared_ptr<const SnapshotNode> root_;
    const void* node_ = nullptr;  // a json value inside root_
};

}  // namespace rd
