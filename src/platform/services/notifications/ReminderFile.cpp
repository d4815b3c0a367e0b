// ReminderFile: JSON, the due time as decimal text (ticks do not fit a double); the printed ids
// as plain lines.
#include "platform/services/notifications/ReminderFile.hpp"

#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/GameFiles.hpp"

namespace rd {

namespace {

// Turns the kept reminder and the shown ids into JSON and back, and drains the separate list of
// printed ids. Reading checks each field's type before using it and gives up on the whole file at
// the first mismatch, so a caller gets a complete record or an error. Writing replaces the file as
// a whole. Both directions, and the printed ids too, pass through the same trim, which keeps the
// tail of a list because new ids are added at the end. Numbers held as text must be digits to the
// last character: "120" gives 120, while "120x" and "" give nothing.
std::optional<std::uint64_t> ParseTicks(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// With 70 ids the first 6 are erased and the last 64 stay in order. The size check also keeps the
// subtraction from reaching before the start of a shorter list.
void KeepNewest(std::vector<std::uint32_t>& ids) {
    if (ids.size() > kMaxDisplayedIds) {
        ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kMaxDisplayedIds));
    }
}

}  // namespace

Result<ReminderRecord> ReadReminderFile(const std::filesystem::path& file) {
    const Result<std::optional<std::string>> text = ReadGameFile(file, kMaxReminderFileBytes);
    if (!text) return Result<ReminderRecord>::Failure(text.error() + "; it is started afresh");
    if (!text.value()) return Result<ReminderRecord>::Success({});
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested below.
    const nlohmann::json json = nlohmann::json::parse(*text.value(), nullptr, false);
    const auto fail = [&] {
        return Result<ReminderRecord>::Failure(file.string() + " is damaged; it is started afresh");
    };
    if (json.is_discarded() || !json.is_object()) return fail();
    ReminderRecord record;
    // A null here is what WriteReminderFile stores when nothing is pending, so it counts the same
    // as a missing key.
    if (const auto pending = json.find("pending"); pending != json.end() && !pending->is_null()) {
        if (!pending->is_object()) return fail();
        const auto id = pending->find("id");
        const auto due = pending->find("due");
        const auto title = pending->find("title");
        const auto text = pending->find("text");
        // Each lookup is compared with end() before it is dereferenced, so the order inside each
        // pair of tests matters.
        if (id == pending->end() || !id->is_number_integer() || due == pending->end() ||
            !due->is_string() || title == pending->end() || !title->is_string() ||
            text == pending->end() || !text->is_string()) {
            return fail();
        }
        const std::optional<std::uint64_t> ticks = ParseTicks(due->get<std::string>());
        if (!ticks) return fail();
        record.pending = KeptReminder{id->get<int>(), *ticks, title->get<std::string>(),
                                      text->get<std::string>()};
    }
    if (const auto shown = json.find("displayed"); shown != json.end()) {
        if (!shown->is_array()) return fail();
        for (const auto& id : *shown) {
            // The parser marks non-negative whole numbers as unsigned, so -3, 2.5 or "7" fails the
            // file.
            if (!id.is_number_unsigned()) return fail();
            record.displayed.push_back(id.get<std::uint32_t>());
        }
        KeepNewest(record.displayed);
    }
    return Result<ReminderRecord>::Success(std::move(record));
}

bool WriteReminderFile(const std::filesystem::path& file, const ReminderRecord& record) {
    nlohmann::json json = nlohmann::json::object();
    if (record.pending) {
        json["pending"] = {{"id", record.pending->id},
                           {"due", std::to_string(record.pending->due)},
                           {"title", record.pending->title},
                           {"text", record.pending->text}};
    } else {
        json["pending"] = nullptr;
    }
    // The trim works on a copy; the caller's record keeps its full list.
    std::vector<std::uint32_t> displayed = record.displayed;
    KeepNewest(displayed);
    json["displayed"] = displayed;
    return ReplaceGameFile(file, json.dump(2) + '\n').ok();
}

std::vector<std::uint32_t> TakePrintedIds(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path taken = file.string() + ".taken";
    // Moving the file first means a sender started later appends to a new file under the old name,
    // not to the one being read and removed.
    std::filesystem::rename(file, taken, error);
    if (error) return {};  // none printed since the last take
    std::vector<std::uint32_t> ids;
    // Never through a link or from a pipe; a file larger than the ids of many reminders is
    // damage and is dropped unread.
    const Result<std::optional<std::string>> text = ReadGameFile(taken, kMaxReminderFileBytes);
    // A file that was refused or is gone becomes an empty stream, so the loop adds nothing and the
    // removal below still runs.
    std::istringstream in(text && text.value() ? *text.value() : std::string{});
    std::string line;
    while (std::getline(in, line)) {
        std::uint32_t id = 0;
        const char* end = line.data() + line.size();
        const auto [stop, failed] = std::from_chars(line.data(), end, id);
        // The whole line must be the number: "42" is kept, "42 " and "0" are skipped.
        if (failed == std::errc{} && stop == end && id != 0) ids.push_back(id);
    }
    KeepNewest(ids);
    std::filesystem::remove(taken, error);
    return ids;
}

}  // namespace rd
