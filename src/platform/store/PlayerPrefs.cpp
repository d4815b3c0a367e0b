// PlayerPrefs: the in-memory values, the set of changed keys, and when and how they reach disk.
#include "platform/store/PlayerPrefs.hpp"

#include <algorithm>
#include <bit>

#include "platform/core/BitCast.hpp"
#include "platform/core/Debug.hpp"
#include "platform/store/PrefValue.hpp"
#include "platform/store/backends/PrefsFile.hpp"

namespace rd {

namespace {

// Which trouble was last reported, so each one is logged once rather than every frame.
enum class Trouble { None, Unwritable, ReadOnly, Busy, WriteFailed };

// The invariant between values and changes is what makes a save work: a changed key found in
// values is written as a row, and a changed key missing from values is deleted from the file.
struct Store {
    PrefMap values;
    PrefChanges changes;
    PrefsFile file;
    std::filesystem::path folder;  // empty: memory only
    Trouble reported = Trouble::None;
    bool diskFull = false;  // the trouble reported is a full disk
    // Another copy held the file when this one opened it: what this copy has in memory was
    // never read from the file, so writing it would replace the other copy's progress.
    bool heldByAnother = false;
    // Close leaves this set, so one OnWritten call lasts across closing and reopening the store.
    void (*written)() = nullptr;
};

// Built on first use, so the store works however early it is called. Nothing here takes a lock, so
// all calls must come from one thread at a time.
Store& TheStore() {
    static Store store;
    return store;
}

// The type counts as part of the value: int 1 and float 1 differ, so changing only the type is
// still saved.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // Bits, not ==: NaN must equal itself and -0 must differ from 0, or a change could be lost.
    if (const auto* real = std::get_if<float>(&a))
        return BitCast<std::uint32_t>(*real) == BitCast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// Setting an equal value returns before the key is marked, so code that sets the same number every
// frame causes no disk write.
void Set(std::string_view key, PrefValue value) {
    Store& store = TheStore();
    auto found = store.values.find(key);
    if (found != store.values.end()) {
        if (SameValue(found->second, value)) return;
        found->second = std::move(value);
    } else {
        store.values.emplace(std::string(key), std::move(value));
    }
    // Looking first with the string_view avoids building a std::string for a key that is already
    // marked.
    if (!store.changes.keys.contains(key)) store.changes.keys.emplace(key);
}

// Null for a missing key and also for one held as another type, which is how both end in the
// caller's fallback. The pointer goes into the map, so it must be used before the next change to
// the store.
template <class T>
const T* Find(std::string_view key) {
    const Store& store = TheStore();
    const auto found = store.values.find(key);
    return found == store.values.end() ? nullptr : std::get_if<T>(&found->second);
}

void Report(Trouble trouble, const std::string& message) {
    Store& store = TheStore();
    // Refreshed before the early return: if writes keep failing but the cause becomes a full disk,
    // CurrentSaveProblem follows it without a second log line.
    store.diskFull = store.file.lastErrorWasDiskFull();
    if (store.reported == trouble) return;
    store.reported = trouble;
    Debug::LogError("PlayerPrefs: ", message);
}

// Opens the file and takes in its values for every key not changed in memory since.
bool TryOpen(int busyWaitMs) {
    Store& store = TheStore();
    PrefMap loaded;
    const PrefsFile::Status status = store.file.Open(store.folder, busyWaitMs, loaded);
    if (status == PrefsFile::Status::Ok || status == PrefsFile::Status::ReadOnly) {
        // With "a" changed in memory and both "a" and "b" in the file, only "b" is taken in. A key
        // deleted in memory is marked too, so it does not come back; after DeleteAll nothing is
        // taken in.
        for (auto& [key, value] : loaded) {
            if (!store.changes.all && !store.changes.keys.contains(key))
                store.values.insert_or_assign(key, std::move(value));
        }
    }
    const std::string where = store.file.path().string();
    switch (status) {
        case PrefsFile::Status::Ok:
            return true;
        case PrefsFile::Status::ReadOnly:
            Report(Trouble::ReadOnly, "cannot write " + where + " (" + store.file.lastError() +
                                          "); read the saved values, keeping changes in memory "
                                          "and retrying");
            return false;
        case PrefsFile::Status::Unwritable:
            Report(Trouble::Unwritable, "cannot open " + where + " (" + store.file.lastError() +
                                            "); keeping preferences in memory and retrying");
            return false;
        case PrefsFile::Status::Busy:
            // Stays set until the next Open or Close, so Save stops retrying even if the other
            // copy quits meanwhile.
            store.heldByAnother = true;
            Report(Trouble::Busy, where +
                                      " is in use by another running copy of the game; this copy "
                                      "keeps its preferences in memory and never writes them");
            return false;
    }
    return false;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t fallback) {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

// True whatever the type: for a key stored as a float this is true, while GetInt still gives its
// fallback.
bool PlayerPrefs::HasKey(std::string_view key) {
    return TheStore().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    const auto found = store.values.find(key);
    if (found == store.values.end()) return;
    store.values.erase(found);
    // The mark outlives the erased value, and Write turns it into a row deletion.
    if (!store.changes.keys.contains(key)) store.changes.keys.emplace(key);
}

// The single flag replaces all earlier marks. Keys set afterwards are marked again, and Write
// clears the table before writing them, in the same transaction.
void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    store.values.clear();
    store.changes.keys.clear();
    store.changes.all = true;
}

bool PlayerPrefs::Save() {
    Store& store = TheStore();
    if (store.changes.empty()) return true;
    if (store.folder.empty() || store.heldByAnother) return false;
    // A retry never waits for another copy's lock: that would stall a frame.
    if (!store.file.isOpen() && !TryOpen(0)) return false;
    if (!store.file.Write(store.changes, store.values)) {
        Report(Trouble::WriteFailed, "cannot write " + store.file.path().string() + " (" +
                                         store.file.lastError() +
                                         "); keeping changes in memory and retrying");
        return false;
    }
    // Only reached once the commit succeeded; after a failure the marks stay, and the next Save
    // writes the same keys again.
    store.changes.clear();
    if (store.reported != Trouble::None) {
        Debug::Log("PlayerPrefs: ", store.file.path().string(), " is written again");
        // Rearms the log, so the same trouble is reported again if it returns later.
        store.reported = Trouble::None;
    }
    // Called last, when the changes are already cleared, so the callback sees a store with nothing
    // unsaved.
    if (store.written) store.written();
    return true;
}

void PlayerPrefs::OnWritten(void (*written)()) {
    TheStore().written = written;
}

bool PlayerPrefs::Open(const std::filesystem::path& dataFolder) {
    Store& store = TheStore();
    // Closing empties the memory, so values of one folder never leak into the next. With no folder
    // yet Close is skipped, which keeps changes made before the first Open.
    if (!store.folder.empty()) Close();
    store.folder = dataFolder;
    store.reported = Trouble::None;
    store.heldByAnother = false;
    return TryOpen(kStartupBusyWaitMs);
}

void PlayerPrefs::Close() {
    Store& store = TheStore();
    // Saving has to come before the file is closed and the maps are cleared. A copy that never
    // owned the file skips both the save and the error.
    if (!store.folder.empty() && !store.heldByAnother && !Save()) {
        Debug::LogError("PlayerPrefs: ", store.changes.keys.size(),
                        " changed keys could not be written to ", store.file.path().string(),
                        " and are lost");
    }
    store.file.Close();
    store.values.clear();
    store.changes.clear();
    store.folder.clear();
    store.reported = Trouble::None;
    store.heldByAnother = false;
}

// The hash map has no stable order; sorting by the unique keys makes equal stores give equal
// lists.
std::vector<std::pair<std::string, PrefValue>> PlayerPrefs::Entries() {
    const Store& store = TheStore();
    std::vector<std::pair<std::string, PrefValue>> entries(store.values.begin(),
                                                           store.values.end());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

// Marks are not compared with the file: a key set from 1 to 2 and back to 1 still counts as
// unsaved.
bool PlayerPrefs::HasUnsavedChanges() {
    return !TheStore().changes.empty();
}

PlayerPrefs::SaveProblem PlayerPrefs::CurrentSaveProblem() {
    const Store& store = TheStore();
    if (store.folder.empty() || store.changes.empty()) return SaveProblem::None;
    if (store.heldByAnother) return SaveProblem::HeldByAnother;
    // Changes are waiting, but no attempt has failed since the last success.
    if (store.reported == Trouble::None) return SaveProblem::None;
    return store.diskFull ? SaveProblem::DiskFull : SaveProblem::Unwritable;
}

bool PlayerPrefs::IsWritingToFile() {
    return TheStore().file.isOpen();
}

// Built from the folder, not from the open file, so the path is known even when opening failed.
std::filesystem::path PlayerPrefs::FilePath() {
    const Store& store = TheStore();
    return store.folder.empty() ? std::filesystem::path{} : store.folder / PrefsFile::kFileName;
}

}  // namespace rd
