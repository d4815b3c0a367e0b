// FirebaseDatabaseLoadData: the load request, the read and the copy table walked in one loop.
#include "online/FirebaseDatabaseLoadData.hpp"

#include <charconv>
#include <cmath>

#include "online/CloudUserId.hpp"
#include "online/MenuScene.hpp"
#include "online/NickName.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/NumberChars.hpp"
#include "platform/services/common/FindService.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/SaveSlot.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

// Turns a raised request flag into one cloud read and a checked copy into the Facebook slot.
// Update refreshes the id and starts the coroutine, which checks the id, waits for the task and
// hands the node to CopyIntoFacebookSlot; there each child is parsed, range-checked and stored by
// itself. A refused id or failed read leaves the player on the sign-in screen, while a missing
// node still leads to the menu. ParseWhole accepts a text only when the number uses all of it:
// "12x" stops before the x and is refused.
template <class Number>
bool ParseWhole(const std::string& text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = NumberFromChars(text.data(), end, number);
    return error == std::errc{} && stop == end;
}

// The child's text as the key's type; none when it does not read so.
std::optional<SlotValue> ReadAs(const SlotKey& key, const std::string& text) {
    switch (TypeOf(key)) {
        case SlotType::Integer: {
            std::int32_t number = 0;
            if (!ParseWhole(text, number)) return std::nullopt;
            return number;
        }
        case SlotType::Float: {
            float number = 0;
            // Infinity and NaN are refused even when the parse reports no error.
            if (!ParseWhole(text, number) || !std::isfinite(number)) return std::nullopt;
            return number;
        }
        case SlotType::Text:
            return text;
    }
    return std::nullopt;
}

// Visitor for SlotValue: the type ReadAs produced picks the overload, and so the PlayerPrefs
// setter. It holds the key by reference, so it must not outlive the key.
struct Store {
    const std::string& key;
    void operator()(std::int32_t value) const { PlayerPrefs::SetInt(key, value); }
    void operator()(float value) const { PlayerPrefs::SetFloat(key, value); }
    void operator()(const std::string& value) const { PlayerPrefs::SetString(key, value); }
};

}  // namespace

int CopyIntoFacebookSlot(const DataSnapshot& node) {
    if (!node.HasChildren()) {
        Debug::LogWarning(
            "Cloud load: the player's cloud node holds no children; the Facebook "
            "slot keeps its values");
        return 0;
    }
    const std::vector<SlotKey>& children = CloudChildren();
    const std::vector<SlotKey>& keys = SlotKeys(kFacebookSlot);
    int written = 0;
    // The lists are paired by index: children[i] feeds keys[i], so both must keep the same order.
    // The loop ends with the shorter list.
    for (std::size_t i = 0; i < children.size() && i < keys.size(); ++i) {
        const std::optional<std::string> text = node.Child(children[i].key).ValueText();
        if (!text) {
            Debug::LogWarning("Cloud load: the child ", children[i].key, " is missing; ",
                              keys[i].key, " keeps its value");
            continue;
        }
        // Out of range is as unusable as malformed: CarSel 99 selects no car, and a negative
        // price or a 2 MB name would be taken, shown and saved back.
        const std::optional<SlotValue> value = ReadAs(keys[i], *text);
        // The test for no value comes first, since the range check dereferences it.
        if (!value || !IsWithinRange(keys[i], *value)) {
            Debug::LogWarning("Cloud load: the child ", children[i].key, " does not read as ",
                              AcceptedValues(keys[i]), "; ", keys[i].key, " keeps its value");
            continue;
        }
        std::visit(Store{keys[i].key}, *value);
        ++written;
    }
    return written;
}

void FirebaseDatabaseLoadData::Awake() {
    // The flag is static and outlives the component, so a request left from an earlier screen is
    // dropped here.
    loadDataFromFirebaseDatabase = false;
}

void FirebaseDatabaseLoadData::Start() {
    if (LoginPanel) LoginPanel->SetActive(true);
    if (EnterNickNamePanel) EnterNickNamePanel->SetActive(false);
}

void FirebaseDatabaseLoadData::Update() {
    if (!loadDataFromFirebaseDatabase) return;
    // Cleared before the load starts, so one raise gives one load, and a raise during a running
    // load starts another.
    loadDataFromFirebaseDatabase = false;
    Debug::Log("Setting up Firebase Database");
    DBreference = DatabaseReference(FindService<CloudDatabase>());
    // ReadOr falls back to the current value, at first "Temp". idStored_ records whether an id was
    // really stored, so the placeholder is never used as a node name.
    idStored_ = stored::kFirebaseUserId.IsStored();
    FirebaseUserId = stored::kFirebaseUserId.ReadOr(FirebaseUserId);
    StartCoroutine(RetrieveDataFromFirebaseDatabase());
}

void FirebaseDatabaseLoadData::LoadFromFirebaseDatabase() {
    // Uses the reference and id that Update last set. Before the first flagged load idStored_ is
    // false, so the routine stops at the id check.
    StartCoroutine(RetrieveDataFromFirebaseDatabase());
}

Routine FirebaseDatabaseLoadData::RetrieveDataFromFirebaseDatabase() {
    Debug::Log("Firebase User Id: ", kHiddenUserId);
    if (!IsUsableCloudUserId(FirebaseUserId, idStored_, "Cloud load")) co_return;
    const TaskPtr<DataSnapshot> task =
        DBreference.Child("Users").Child(FirebaseUserId).GetValueAsync();
    // Named, not a temporary inside co_await: g++ 12 destroys such a lambda too early.
    WaitUntil completed{[task] { return task->IsCompleted(); }};
    co_await completed;
    if (!task->IsCompletedSuccessfully()) {
        Debug::Log("Failed to register task...");
        Debug::LogWarning(
            "Failed to register task with ",
            task->IsCanceled() ? std::string{"the read was cancelled"} : task->Exception());
        co_return;
    }
    const DataSnapshot& snapshot = task->Result();
    // No node yet: there is nothing to copy, and the player goes to the menu without the nickname
    // check.
    if (!snapshot.Exists()) {
        Debug::Log("No Data exist yet...");
        stored::kLoginMode.Write(stored::kLoginFacebook);
        LoadMenuScene();
        co_return;
    }
    // The count is not used: even when some or all children were rejected, the login mode is set
    // and the player goes on.
    CopyIntoFacebookSlot(snapshot);
    stored::kLoginMode.Write(stored::kLoginFacebook);
    if (!HasNickName()) {
        ShowNickNamePanel(LoginPanel, EnterNickNamePanel);
    } else {
        LoadMenuScene();
    }
}

}  // namespace rd
