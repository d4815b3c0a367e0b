// StoreBench: a profile-sized flush, reading a slot from memory, and opening a store at start-up.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/PlayerPrefs.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

// A folder under /tmp for one benchmark, removed when it ends.
class ScratchFolder {
  public:
    ScratchFolder() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string
        // instead of a temporary path. path_ is set only once the directory exists.
        std::string pattern = (fs::temp_directory_path() / "bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    // Uses the error_code overload of remove_all, so a failed removal cannot throw out of a
    // destructor.
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The shape of a profile slot: 135 ints, 128 floats, 16 texts ... 297 keys in all.
struct SlotKeys {
    // Split by value type because PlayerPrefs has a separate setter and getter for each.
    std::vector<std::string> ints, floats, texts;
};

SlotKeys MakeSlot() {
    SlotKeys slot;
    for (const char* key : {"GuestCarSel", "GuestIsSensor", "GuestIsAuto"})
        slot.ints.emplace_back(key);
    // 4 × 10 × 3 gives 120 keys, from [0][0][0] to [3][9][2].
    for (int c = 0; c < 4; ++c)
        for (int l = 0; l < 10; ++l)
            for (int m = 0; m < 3; ++m)
                slot.ints.push_back("GuestCityLevelMissionCompleted[" + std::to_string(c) + "][" +
                                    std::to_string(l) + "][" + std::to_string(m) + "]");
    for (int i = 0; i < 16; ++i) {
        const std::string index = "[" + std::to_string(i) + "]";
        slot.texts.push_back("GuestCarName" + index);
        // Eight ratings for each of 16 indices make the 128 floats.
        for (const char* rating : {"CurSpeed", "CurAccln", "CurBrake", "CurSteer", "MaxSpeed",
                                   "MaxAccln", "MaxBrake", "MaxSteer"})
            slot.floats.push_back(std::string("Guest") + rating + index);
    }
    for (const char* key :
         {"GuestTotalCoins", "GuestTotalDiamonds", "GuestTotalFuel", "GuestIsUnlimitedFuel",
          "GuestAdsRemainingToWatchForFuelInFourHours", "GuestAdsRemainingToWatchForCoins"})
        slot.ints.emplace_back(key);
    for (int i = 0; i < 16; ++i)
        slot.ints.push_back("GuestCarPrice[" + std::to_string(i) + "]");
    for (int i = 0; i < 4; ++i)
        slot.ints.push_back("GuestCityPrice[" + std::to_string(i) + "]");
    for (int i = 0; i < 4; ++i)
        slot.ints.push_back("GuestWelcomeScreenShown[" + std::to_string(i) + "]");
    // The ints add up to 3 + 120 + 6 + 16 + 4 + 4 = 153; with 128 floats and 16 texts that is the
    // 297 the benchmarks report as items, so a key added here changes that figure too.
    return slot;
}

// Every value depends on generation, so a new generation changes every key: int 5 goes from 6 to 7
// when generation goes from 1 to 2, and text 5 from "Car 6" to "Car 7".
void WriteSlot(const SlotKeys& slot, int generation) {
    for (std::size_t i = 0; i < slot.ints.size(); ++i)
        PlayerPrefs::SetInt(slot.ints[i], generation + static_cast<int>(i));
    for (std::size_t i = 0; i < slot.floats.size(); ++i)
        PlayerPrefs::SetFloat(slot.floats[i], static_cast<float>(generation) + i / 7.0f);
    for (std::size_t i = 0; i < slot.texts.size(); ++i)
        PlayerPrefs::SetString(slot.texts[i], "Car " + std::to_string(generation + i));
}

// Every one of the 297 keys changed in memory, then the one-transaction flush.
void BM_Change297KeysThenFlush(benchmark::State& state) {
    // Declared first so that it is destroyed last, after Close has let go of the store inside it.
    ScratchFolder folder;
    PlayerPrefs::Open(folder.path());
    const SlotKeys slot = MakeSlot();
    int generation = 0;
    // Generation 0 is saved before timing starts, so the measured flushes rewrite existing keys
    // instead of adding new ones.
    WriteSlot(slot, generation);
    PlayerPrefs::Save();
    for (auto _ : state) {
        // The 297 setter calls are timed along with the flush. Incrementing first makes even the
        // first pass differ from what was saved.
        WriteSlot(slot, ++generation);
        if (!PlayerPrefs::Save()) state.SkipWithError("the flush failed");
    }
    state.SetItemsProcessed(state.iterations() * 297);
    PlayerPrefs::Close();
}
BENCHMARK(BM_Change297KeysThenFlush)->Unit(benchmark::kMicrosecond);

// What GameShop::Open does: 297 reads from memory.
void BM_Read297KeysFromMemory(benchmark::State& state) {
    // Neither Open nor Save is called here, so no folder takes part in the reads.
    const SlotKeys slot = MakeSlot();
    WriteSlot(slot, 1);
    for (auto _ : state) {
        int ints = 0;
        float floats = 0;
        std::size_t text = 0;
        for (const std::string& key : slot.ints)
            ints += PlayerPrefs::GetInt(key, 0);
        for (const std::string& key : slot.floats)
            floats += PlayerPrefs::GetFloat(key, 0);
        // Adding up lengths uses each returned string without the cost of joining them.
        for (const std::string& key : slot.texts)
            text += PlayerPrefs::GetString(key, "").size();
        // Without these the compiler could treat the sums as unused and drop work from the loop.
        benchmark::DoNotOptimize(ints);
        benchmark::DoNotOptimize(floats);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * 297);
    PlayerPrefs::Close();
}
BENCHMARK(BM_Read297KeysFromMemory)->Unit(benchmark::kMicrosecond);

// Start-up: opening a file of 1,000 keys (both slots and the shared keys, roughly) into memory.
void BM_Open1000KeyStore(benchmark::State& state) {
    ScratchFolder folder;
    PlayerPrefs::Open(folder.path());
    for (int i = 0; i < 1000; ++i) {
        const std::string key = "Key[" + std::to_string(i) + "]";
        // Types rotate by index: Key[3] holds the int 3, Key[4] the float 1.333 and Key[5] the
        // text "Emergency car 5". That makes 334 ints, 333 floats and 333 texts.
        if (i % 3 == 0) {
            PlayerPrefs::SetInt(key, i);
        } else if (i % 3 == 1) {
            PlayerPrefs::SetFloat(key, i / 3.0f);
        } else {
            PlayerPrefs::SetString(key, "Emergency car " + std::to_string(i));
        }
    }
    // Ends the filling session, so the first timed Open starts from a closed store, as the later
    // ones do.
    PlayerPrefs::Close();
    for (auto _ : state) {
        if (!PlayerPrefs::Open(folder.path())) state.SkipWithError("the open failed");
        // Each pass needs the store closed again, but only opening is being measured, so the clock
        // stops around Close.
        state.PauseTiming();
        PlayerPrefs::Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open1000KeyStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rd
