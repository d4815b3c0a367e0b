// FirebaseDatabaseSaveData: the save routine walking the cloud layout, and the value writer.
#include "online/FirebaseDatabaseSaveData.hpp"

#include "menus/GameUi.hpp"
#include "online/CloudUserId.hpp"
#include "platform/core/Debug.hpp"
#include "platform/services/common/FindService.hpp"
#include "profile/GameShop.hpp"
#include "profile/SaveSlot.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

// Uploads the profile as separate child writes, so one refused value does not stop the others.
// Start reads the id once for the component's life; a raised flag or a direct call then starts the
// save routine, which checks the id, walks the cloud layout and starts one writer coroutine for
// each value the profile has.
void FirebaseDatabaseSaveData::Start() {
    Debug::Log("Setting up Firebase Database");
    DBreference = DatabaseReference(FindService<CloudDatabase>());
    idStored_ = stored::kFirebaseUserId.IsStored();
    FirebaseUserId = stored::kFirebaseUserId.ReadOr(FirebaseUserId);
}

void FirebaseDatabaseSaveData::Update() {
    if (!GameUi::saveDataToFirebaseDatabase) return;
    // Cleared first, so a raise during a running save starts a further one.
    GameUi::saveDataToFirebaseDatabase = false;
    StartCoroutine(UpdateFirebaseDatabase());
}

void FirebaseDatabaseSaveData::SaveToFirebaseDatabase() {
    StartCoroutine(UpdateFirebaseDatabase());
}

Routine FirebaseDatabaseSaveData::UpdateFirebaseDatabase() {
    // The profile is read after this wait, so changes made during that second are saved too.
    co_await WaitForSeconds{1};
    if (IsUsableCloudUserId(FirebaseUserId, idStored_, "Cloud save")) {
        GameShop& shop = GameShop::IS();
        for (const SlotKey& child : CloudChildren()) {
            std::optional<SlotValue> value = ProfileValue(shop, child);
            if (!value) continue;  // an array the profile has not built
            const bool isCarSel = child.key == "CarSel";
            // Copied because the next statement moves the value away, and the log line still needs
            // it.
            const SlotValue written = *value;
            StartCoroutine(UpdateFirebaseDatabaseProperty(child.key, std::move(*value)));
            if (isCarSel) {
                Debug::Log("Coroutine to upload CarSel value is called... ",
                           std::get<std::int32_t>(written));
            }
        }
    }
    // The writers are started, not awaited, so the end of this routine does not mean that the
    // values have arrived.
    co_await WaitForSeconds{1};
}

// The parameters are taken by value so that they live in the coroutine's frame, whatever happens
// to the caller's.
Routine FirebaseDatabaseSaveData::UpdateFirebaseDatabaseProperty(std::string DBName,
                                                                 CloudValue DBKey) {
    const TaskPtr<Done> task = DBreference.Child("Users")
                                   .Child(FirebaseUserId)
                                   .Child(std::move(DBName))
                                   .SetValueAsync(DBKey);
    // Named, not a temporary inside co_await: g++ 12 destroys such a lambda too early.
    WaitUntil completed{[task] { return task->IsCompleted(); }};
    co_await completed;
    if (task->IsFaulted()) Debug::LogWarning("Failed to register task with ", task->Exception());
}

}  // namespace rd
