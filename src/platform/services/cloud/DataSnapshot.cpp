// DataSnapshot: a read-only view into a parsed JSON tree.
#include "platform/services/cloud/DataSnapshot.hpp"

#include <nlohmann/json.hpp>

namespace rd {

// Parses a text once into a shared tree and answers queries through a pointer to one value inside
// it. Child passes on the same root with another pointer, so even a snapshot of one leaf keeps the
// whole tree alive. A null pointer and a JSON null both count as not existing, which lets calls to
// Child be chained unchecked.
struct SnapshotNode {
    nlohmann::json value;
};

namespace {

const nlohmann::json* AsJson(const void* node) {
    return static_cast<const nlohmann::json*>(node);
}

}  // namespace

std::optional<DataSnapshot> DataSnapshot::FromJson(std::string_view json, Disposal disposal) {
    std::shared_ptr<SnapshotNode> root;
    if (disposal) {
        // This deleter also runs when the text is refused below, so a disposal must expect trees
        // that no caller ever saw.
        root.reset(new SnapshotNode, [disposal = std::move(disposal)](SnapshotNode* node) {
            disposal([node] { delete node; });
        });
    } else {
        root = std::make_shared<SnapshotNode>();
    }
    // Deeper than any tree of the game's: such a tree could not be written out as text again
    // (ValueText), since that walks it by recursion.
    constexpr int kMaxDepth = 64;
    bool tooDeep = false;
    root->value = nlohmann::json::parse(
        json,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            // Returning false only drops values from the result; the flag is what gets the whole
            // text refused instead of passing as a smaller tree.
            tooDeep = tooDeep || depth > kMaxDepth;
            return !tooDeep;
        },
        false);
    if (root->value.is_discarded() || tooDeep) return std::nullopt;
    // Moving the shared pointer leaves the node where it is, so this address stays valid.
    const void* node = &root->value;
    return DataSnapshot{std::move(root), node};
}

bool DataSnapshot::Exists() const {
    return node_ != nullptr && !AsJson(node_)->is_null();
}

bool DataSnapshot::HasChildren() const {
    return Exists() && AsJson(node_)->is_object() && !AsJson(node_)->empty();
}

DataSnapshot DataSnapshot::Child(std::string_view name) const {
    if (!Exists() || !AsJson(node_)->is_object()) return {};
    const auto& object = *AsJson(node_);
    const auto found = object.find(name);
    if (found == object.end()) return {};
    return DataSnapshot{root_, &*found};
}

std::optional<std::string> DataSnapshot::ValueText() const {
    if (!Exists()) return std::nullopt;
    const auto& value = *AsJson(node_);
    // Dumping a text would add quotes and escapes; this way the text "5" and the number 5 both
    // give 5.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump();
}

}  // namespace rd
