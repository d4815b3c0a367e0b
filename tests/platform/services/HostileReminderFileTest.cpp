// ReminderFile: a folder, a pipe, a huge file or a link in its place is refused at once, and the
// file is never written through a link left at a temporary name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/core/DataFolder.hpp"
#include "platform/services/notifications/ReminderFile.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Puts hostile or oversized content at the reminder file's path, or a link beside it, and checks
// how ReadReminderFile and WriteReminderFile cope. Each test works in a TemporaryFolder of its
// own, lays the file, folder, pipe or link by hand, then calls the code under test. Outcomes are
// judged by the returned Result, and for the link's target by its raw bytes, which Bytes reads
// without going through that code.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostileReminderFile, IsRefusedUnreadInsteadOfThrowingOrWaiting) {
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "reminders.json";
    const struct {
        const char* what;
        std::function<void()> lay;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(file); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link", [&] { fs::create_symlink("/dev/zero", file); }},
        {"larger than the game writes",
         [&] {
             // The padding alone is kMaxReminderFileBytes long, so the key and brackets around it
             // push the file over the limit. It is still valid JSON, which leaves the size as the
             // only ground for refusing it.
             std::ofstream(file) << "{\"displayed\": [" << std::string(kMaxReminderFileBytes, ' ')
                                 << "]}";
         }},
    };
    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.what);
        // Clears what the previous case laid down. remove_all takes a folder as well as a file,
        // and removes a link itself rather than what it points to.
        fs::remove_all(file);
        hostile.lay();
        const Result<ReminderRecord> read = ReadReminderFile(file);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find(file.string()), std::string::npos) << read.error();
    }
}

TEST(HostileReminderFile, AWriteNeverFollowsALinkAtTheTemporaryName) {
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "reminders.json";
    const fs::path target = folder.path() / "the-players-file";
    std::ofstream(target) << "kept";
    // The link's target already exists, so a write that went through the link would replace the
    // word kept.
    fs::create_symlink(target, file.string() + ".new");
    ReminderRecord record;
    record.displayed = {7};
    ASSERT_TRUE(WriteReminderFile(file, record));
    EXPECT_EQ(Bytes(target), "kept");
    const Result<ReminderRecord> read = ReadReminderFile(file);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->displayed, std::vector<std::uint32_t>{7});
}

TEST(HostileReminderFile, KeepsOnlyTheNewestShownIds) {
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "reminders.json";
    {
        std::ofstream out(file);
        // A null pending list must not fail the read. The ids are written in rising order, so the
        // newest stand at the end.
        out << "{\"pending\": null, \"displayed\": [";
        for (int id = 1; id <= 100'000; ++id)
            out << (id > 1 ? "," : "") << id;
        out << "]}";
    }
    const Result<ReminderRecord> read = ReadReminderFile(file);
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read->displayed.size(), kMaxDisplayedIds);
    // The first id left is one past the cut: a limit of 10, for example, would keep 99,991 to
    // 100,000.
    EXPECT_EQ(read->displayed.front(), 100'000 - kMaxDisplayedIds + 1);
    EXPECT_EQ(read->displayed.back(), 100'000u);

    ReminderRecord many;
    for (std::uint32_t id = 1; id <= 1000; ++id)
        many.displayed.push_back(id);
    ASSERT_TRUE(WriteReminderFile(file, many));
    const Result<ReminderRecord> written = ReadReminderFile(file);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written->displayed.size(), kMaxDisplayedIds);
    EXPECT_EQ(written->displayed.back(), 1000u);
    EXPECT_LT(fs::file_size(file), 4096u);
}

}  // namespace
}  // namespace rd
