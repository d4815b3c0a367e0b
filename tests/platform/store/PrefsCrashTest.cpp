// PlayerPrefs under SIGKILL: a child saving in a loop is killed at random moments, 50 times.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "ChildProcess.hpp"
#include "StoreTestSupport.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd::test {
namespace {

// Kills a process that saves without pause, then opens its store here and checks that one whole
// generation of values survived. The child reports each flush number after Save returns, which
// tells the parent the least the file must hold. Values are computed from round, flush and key, so
// the parent can recompute them from the two numbers stored beside them. Rounds share one folder,
// so each child starts on what the previous kill left.
constexpr int kKeys = 60;

// Round 3, flush 2, key 5 gives "3/2/5/" and 150 times 'h', the letter 7 after 'a'.
std::string Text(std::uint32_t round, std::uint32_t flush, int key) {
    return std::to_string(round) + "/" + std::to_string(flush) + "/" + std::to_string(key) + "/" +
           std::string(150, static_cast<char>('a' + (flush + key) % 26));
}

// One generation of values: every key depends on the round and the flush number, and "Odd"
// exists only after odd flushes, so a torn write or a lost delete shows.
void WriteGeneration(std::uint32_t round, std::uint32_t flush) {
    PlayerPrefs::SetInt("Round", static_cast<std::int32_t>(round));
    PlayerPrefs::SetInt("Flush", static_cast<std::int32_t>(flush));
    for (int k = 0; k < kKeys; ++k) {
        const std::string index = "[" + std::to_string(k) + "]";
        PlayerPrefs::SetInt("Int" + index, static_cast<std::int32_t>(flush * 1000 + k));
        PlayerPrefs::SetFloat("Float" + index, static_cast<float>(flush) + k / 7.0f);
        PlayerPrefs::SetString("Text" + index, Text(round, flush, k));
    }
    if (flush % 2 == 1) {
        PlayerPrefs::SetInt("Odd", static_cast<std::int32_t>(flush));
    } else {
        PlayerPrefs::DeleteKey("Odd");
    }
}

// Mismatches are counted so that a bad round fails with one line, not up to 180.
void ExpectGeneration(std::uint32_t round, std::uint32_t flush) {
    int wrong = 0;
    for (int k = 0; k < kKeys; ++k) {
        const std::string index = "[" + std::to_string(k) + "]";
        // Flush numbers start at 1, so the default of -1 never equals an expected value and a
        // missing key counts as wrong.
        wrong +=
            PlayerPrefs::GetInt("Int" + index, -1) != static_cast<std::int32_t>(flush * 1000 + k);
        wrong += PlayerPrefs::GetFloat("Float" + index, -1) != static_cast<float>(flush) + k / 7.0f;
        wrong += PlayerPrefs::GetString("Text" + index) != Text(round, flush, k);
    }
    EXPECT_EQ(wrong, 0) << "round " << round << ", flush " << flush;
    EXPECT_EQ(PlayerPrefs::HasKey("Odd"), flush % 2 == 1) << "round " << round;
    if (flush % 2 == 1) {
        EXPECT_EQ(PlayerPrefs::GetInt("Odd"), static_cast<std::int32_t>(flush));
    }
}

TEST_F(StoreTest, AKilledWriterAlwaysLeavesItsLastCompletedFlush) {
    // The fixed seed repeats the same delays in each run; where the kill lands still depends on
    // scheduling.
    std::mt19937 random(20'240'611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);
    const fs::path data = folder.path();

    for (std::uint32_t round = 1; round <= 50; ++round) {
        ChildProcess writer([&](ChildProcess& self) {
            if (!PlayerPrefs::Open(data)) return;
            for (std::uint32_t flush = 1;; ++flush) {
                WriteGeneration(round, flush);
                if (!PlayerPrefs::Save()) return;
                self.Report(flush);  // sent only once the flush has completed
            }
        });
        ASSERT_TRUE(writer.started());
        // Waiting for one report guarantees that this round is in the file, which the check of
        // "Round" relies on.
        const std::optional<std::uint64_t> first = writer.NextReport();
        ASSERT_TRUE(first.has_value()) << "round " << round << ": the writer never flushed";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        writer.Kill();
        std::uint64_t completed = *first;
        // Reports sent before the kill are still queued; the last one read is the newest confirmed
        // flush.
        while (const auto next = writer.NextReport())
            completed = *next;

        Debug::ClearCapture();
        ASSERT_TRUE(PlayerPrefs::Open(data)) << "round " << round;
        EXPECT_EQ(ErrorLines(), 0) << "round " << round;
        ASSERT_EQ(PlayerPrefs::GetInt("Round"), static_cast<std::int32_t>(round));
        // The kill may land after a flush completed but before it was reported.
        const auto flush = static_cast<std::uint32_t>(PlayerPrefs::GetInt("Flush"));
        // With 7 as the last report, the file may hold 7 or 8, but not 9: flush 9 starts after 8
        // was reported.
        EXPECT_TRUE(flush == completed || flush == completed + 1)
            << "round " << round << ": file holds flush " << flush << ", last reported "
            << completed;
        ExpectGeneration(round, flush);
        // The next child opens the same folder, and a store still open here would be refused to
        // it.
        PlayerPrefs::Close();
    }
}

}  // namespace
}  // namespace rd::test
