// RestCloudDatabase against a database server on 127.0.0.1: the requests it makes, the values'
// JSON, kept-alive connections, the batched mode and every fault a network can have.
#include "platform/services/cloud/backends/RestCloudDatabase.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "PollUntil.hpp"
#include "TestCloudServer.hpp"
#include "platform/services/cloud/DatabaseKey.hpp"

namespace rd::test {
namespace {

using Path = std::vector<std::string>;

// Drives RestCloudDatabase over real HTTP against a TestCloudServer, and checks both how the tasks
// end and what reached the server. The fixture holds the server, the token and the database; Open
// must run before any Set or Get, because the database does not exist until then. A test queues
// its requests, and Finish polls until their tasks have completed. The order and fault tests reuse
// the fixture with a write mode or a kind of fault as parameter.
class RestDatabase : public ::testing::Test {
  protected:
    void Open(std::chrono::milliseconds timeout = std::chrono::milliseconds{2000},
              CloudWriteMode mode = CloudWriteMode::PerChild) {
        // The lambda reads the member each time it is called, so a test can renew or clear token
        // while the database runs. It captures the fixture itself, which therefore has to outlive
        // the database.
        database.emplace(server.Settings(timeout, mode), [this] { return token; });
    }
    // True means only that every task has completed, and a failed task counts as completed, so
    // callers still check for success or fault. It gives up after PollUntil's default of five
    // seconds.
    template <class T>
    bool Finish(const std::vector<TaskPtr<T>>& tasks) {
        return PollUntil([&] { database->Poll(); },
                         [&] {
                             for (const auto& task : tasks) {
                                 if (!task->IsCompleted()) return false;
                             }
                             return true;
                         });
    }
    template <class T>
    bool Finish(const TaskPtr<T>& task) {
        return Finish(std::vector<TaskPtr<T>>{task});
    }
    // One write answered: from the first reply on, curl knows the server does not multiplex and
    // opens more connections instead of keeping requests for the one in progress.
    void Connect() {
        ASSERT_TRUE(
            Finish(database->Set({"Users", "uid-7", "IsAuto"}, CloudValue{std::int32_t{1}})));
        // The write goes out as a PUT or as a PATCH depending on the mode, so the sum is compared,
        // and the helper serves both.
        ASSERT_EQ(server.puts() + server.patches(), 1);
    }
    // A profile-sized save: 297 children of one user's node.
    std::vector<TaskPtr<Done>> Save297() {
        // This only queues the writes; nothing here polls, so the tasks still need Finish. The
        // children are Child(0) to Child(296), each holding its own index, and the totals checked
        // in the tests are built on that count.
        std::vector<TaskPtr<Done>> tasks;
        for (int i = 0; i < 297; ++i) {
            tasks.push_back(database->Set({"Users", "uid-7", "Child(" + std::to_string(i) + ")"},
                                          CloudValue{std::int32_t{i}}));
        }
        return tasks;
    }

    TestCloudServer server;
    SharedToken token = Token("id-1");
    // Declared last and so destroyed first, while the token its callback reads and the server it
    // talks to still exist.
    std::optional<RestCloudDatabase> database;
};

TEST_F(RestDatabase, ValuesArePutAsTheirJsonTypesAndReadBackTheSame) {
    Open();
    std::vector<TaskPtr<Done>> writes{
        database->Set({"Users", "uid-7", "CarSel"}, CloudValue{std::int32_t{3}}),
        database->Set({"Users", "uid-7", "CurSpeed(0)"}, CloudValue{4.3f}),
        database->Set({"Users", "uid-7", "CarName(0)"}, CloudValue{std::string{"Fire \"1\""}}),
    };
    ASSERT_TRUE(Finish(writes));
    for (const auto& task : writes)
        EXPECT_TRUE(task->IsCompletedSuccessfully()) << task->Exception();
    const nlohmann::json node = server.Tree()["Users"]["uid-7"];
    EXPECT_TRUE(node["CarSel"].is_number_integer());
    EXPECT_EQ(node["CarSel"], 3);
    EXPECT_EQ(node["CarName(0)"], "Fire \"1\"");
    // The JSON number is read as a double and narrowed before comparing, because the double 4.3
    // and the float 4.3f are not equal.
    EXPECT_EQ(static_cast<float>(node["CurSpeed(0)"].get<double>()), 4.3f)
        << "the float reads back as the same float";

    const TaskPtr<DataSnapshot> read = database->Get({"Users", "uid-7"});
    ASSERT_TRUE(Finish(read));
    ASSERT_TRUE(read->IsCompletedSuccessfully()) << read->Exception();
    // The text is the short 4.3, not the longer digits the float gives when widened to a double,
    // about 4.3000002.
    EXPECT_EQ(read->Result().Child("CurSpeed(0)").ValueText(), "4.3");
    EXPECT_EQ(read->Result().Child("CarSel").ValueText(), "3");
}

// A name read from a damaged store is still written, not thrown out of the frame.
TEST_F(RestDatabase, ATextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    Open();
    const auto write =
        database->Set({"Users", "uid-7", "CarName(0)"}, CloudValue{std::string{"Fire\xff Truck"}});
    ASSERT_TRUE(Finish(write));
    EXPECT_TRUE(write->IsCompletedSuccessfully()) << write->Exception();
    // The stray byte becomes U+FFFD, whose UTF-8 form is the three bytes ef bf bd, and the text on
    // both sides of it is kept.
    EXPECT_EQ(server.Tree()["Users"]["uid-7"]["CarName(0)"], "Fire\xef\xbf\xbd Truck");
}

TEST_F(RestDatabase, A297ChildSaveSharesAFewKeptAliveConnections) {
    Open();
    const auto tasks = Save297();
    ASSERT_TRUE(Finish(tasks));
    for (const auto& task : tasks)
        ASSERT_TRUE(task->IsCompletedSuccessfully()) << task->Exception();
    EXPECT_EQ(server.puts(), 297);
    EXPECT_EQ(server.Tree()["Users"]["uid-7"].size(), 297u);
    // A connection for each request would come to 297, so the bound holds only if connections are
    // used again.
    EXPECT_LE(server.connections(), static_cast<std::size_t>(HttpClient::kConnectionsPerHost));
}

TEST_F(RestDatabase, BatchedModeSendsTheFramesWritesAsOnePatch) {
    Open(std::chrono::milliseconds{2000}, CloudWriteMode::Batched);
    // Kept is there before the save, so a merge leaves 1 + 297 = 298 children, where replacing the
    // whole node would leave 297.
    server.SetTree({{"Users", {{"uid-7", {{"Kept", 1}}}}}});
    // All 297 writes are queued before the first Poll, which makes them the writes of one frame
    // and lets them travel in a single request.
    const auto tasks = Save297();
    ASSERT_TRUE(Finish(tasks));
    for (const auto& task : tasks)
        ASSERT_TRUE(task->IsCompletedSuccessfully()) << task->Exception();
    EXPECT_EQ(server.patches(), 1);
    EXPECT_EQ(server.puts(), 0);
    const nlohmann::json node = server.Tree()["Users"]["uid-7"];
    EXPECT_EQ(node.size(), 298u) << "a multi-path update leaves the other children";
    EXPECT_EQ(node["Child(296)"], 296);
}

TEST_F(RestDatabase, ARefusedChildFailsAloneAndTheRestAreWritten) {
    Open();
    // Each child is a request of its own in this mode, so the two refusals touch only their own
    // tasks and 297 - 2 = 295 children are stored.
    server.Refuse({"Child(5)", "Child(200)"});
    const auto tasks = Save297();
    ASSERT_TRUE(Finish(tasks));
    int refused = 0;
    for (const auto& task : tasks) {
        if (task->IsFaulted()) {
            ++refused;
            EXPECT_EQ(task->Exception(), "HTTP 401: Permission denied");
        }
    }
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(server.Tree()["Users"]["uid-7"].size(), 295u);
}

TEST_F(RestDatabase, ABatchThatIsRefusedFailsEveryChildOfIt) {
    Open(std::chrono::milliseconds{2000}, CloudWriteMode::Batched);
    // One refused name is enough. The batch is one request with one answer, so the other 296 tasks
    // fail with the same message.
    server.Refuse({"Child(5)"});
    const auto tasks = Save297();
    ASSERT_TRUE(Finish(tasks));
    for (const auto& task : tasks) {
        ASSERT_TRUE(task->IsFaulted());
        EXPECT_EQ(task->Exception(), "HTTP 401: Permission denied");
    }
}

TEST_F(RestDatabase, AMissingNodeReadsAsASnapshotWithoutValue) {
    Open();
    const TaskPtr<DataSnapshot> read = database->Get({"Users", "nobody"});
    ASSERT_TRUE(Finish(read));
    ASSERT_TRUE(read->IsCompletedSuccessfully()) << read->Exception();
    // Absence is not a fault: the task succeeds, and a caller has to ask Exists to tell a missing
    // node from a stored one.
    EXPECT_FALSE(read->Result().Exists());
}

// Parsed on the transfer thread, freed on the database's own: the snapshot still reads whole
// after the database has gone.
TEST_F(RestDatabase, ANodeOfMegabytesReadsBackWholeAndOutlivesTheDatabase) {
    nlohmann::json node = {{"CarSel", 4}};
    // 4000 notes of 1000 characters make a reply of about four megabytes. They are set on the
    // server directly, so the test exercises the read alone.
    for (int i = 0; i < 4000; ++i)
        node["Note(" + std::to_string(i) + ")"] = std::string(1000, 'n');
    server.SetTree({{"Users", {{"uid-7", node}}}});
    Open();
    const TaskPtr<DataSnapshot> read = database->Get({"Users", "uid-7"});
    ASSERT_TRUE(Finish(read));
    ASSERT_TRUE(read->IsCompletedSuccessfully()) << read->Exception();
    const DataSnapshot kept = read->Result();
    database.reset();
    EXPECT_EQ(kept.Child("CarSel").ValueText(), "4");
    EXPECT_EQ(kept.Child("Note(3999)").ValueText(), std::string(1000, 'n'));
}

TEST_F(RestDatabase, TheUserIdIsOneEncodedPathSegment) {
    Open();
    // The percent sign is the hard part: sent as it is, it would read as the start of an escape.
    // The id passes the key check, so it has to arrive unchanged.
    const std::string id = "a b%c(d)";
    ASSERT_TRUE(IsValidDatabaseKey(id));
    const auto write = database->Set({"Users", id, "CarSel"}, CloudValue{std::int32_t{1}});
    ASSERT_TRUE(Finish(write));
    ASSERT_TRUE(write->IsCompletedSuccessfully()) << write->Exception();
    EXPECT_EQ(server.Tree()["Users"][id]["CarSel"], 1);
}

// A server that keeps the names as sent still finds the layout's children under their own
// names: parentheses travel as they are, while a space is still encoded.
TEST_F(RestDatabase, TheLayoutsChildNamesArriveAsTheyAre) {
    Open();
    server.keepsEncodedNames = true;
    const Path names{"CarName(0)", "CityLevelMissionCompleted(3)(9)(2)", "CarSel"};
    std::vector<TaskPtr<Done>> writes;
    for (const std::string& name : names)
        writes.push_back(database->Set({"Users", "uid-7", name}, CloudValue{std::int32_t{1}}));
    writes.push_back(database->Set({"Users", "a b", "CarSel"}, CloudValue{std::int32_t{2}}));
    ASSERT_TRUE(Finish(writes));
    for (const auto& write : writes)
        ASSERT_TRUE(write->IsCompletedSuccessfully()) << write->Exception();
    const nlohmann::json users = server.Tree()["Users"];
    for (const std::string& name : names)
        EXPECT_EQ(users["uid-7"][name], 1) << name << " in " << users.dump();
    // This also proves the server stored names without decoding them. If it had decoded them, the
    // checks on the parentheses above would show nothing.
    EXPECT_EQ(users["a%20b"]["CarSel"], 2) << users.dump();
}

// The database keeps the encoded token between writes: a renewed one must still be sent from
// the next write on, by every write still to come.
TEST_F(RestDatabase, ARenewedTokenIsSentFromTheNextWriteOn) {
    Open();
    ASSERT_TRUE(Finish(database->Set({"Users", "uid-7", "CarSel"}, CloudValue{std::int32_t{1}})));
    EXPECT_EQ(server.lastIdToken(), "id-1");
    // Only the member changes and the database is not told, so it has to notice the new token
    // through its callback.
    token = Token("id-2");
    const auto writes = Save297();
    ASSERT_TRUE(Finish(writes));
    for (const auto& write : writes)
        ASSERT_TRUE(write->IsCompletedSuccessfully()) << write->Exception();
    EXPECT_EQ(server.lastIdToken(), "id-2");
}

TEST_F(RestDatabase, WithoutASignInNothingIsSent) {
    // The callback now hands over an empty token, which means signed out. The task must still
    // complete, as a fault, and no request may reach the server.
    token.reset();
    Open();
    const auto write = database->Set({"Users", "uid-7", "CarSel"}, CloudValue{std::int32_t{1}});
    ASSERT_TRUE(Finish(write));
    EXPECT_TRUE(write->IsFaulted());
    EXPECT_EQ(server.puts(), 0);
}

// Two saves overlap, and the older one's write of CarSel is held up on its way: the newer
// values must wait for it, and only the newest of them follow it.
class RestDatabaseOrder : public RestDatabase,
                          public ::testing::WithParamInterface<CloudWriteMode> {};

TEST_P(RestDatabaseOrder, AHeldOlderWriteIsNeverOvertakenByANewerOne) {
    // Five seconds instead of the usual two, so the first write does not time out while the server
    // holds it.
    Open(std::chrono::milliseconds{5000}, GetParam());
    Connect();
    // Set after Connect, or the server would hold the write that Connect makes.
    server.HoldNextWrite();
    const Path carSel{"Users", "uid-7", "CarSel"};
    std::vector<TaskPtr<Done>> writes{database->Set(carSel, CloudValue{std::int32_t{1}})};
    // The first write must be in the server's hands before newer values are set. Set any earlier,
    // they could replace it before it was sent, and there would be nothing to overtake.
    ASSERT_TRUE(PollUntil([&] { database->Poll(); }, [&] { return server.holdingAWrite(); }));
    // The wait inside uses a condition that stays false, so PollUntil simply polls for 30 ms and
    // its result is ignored. That gives a wrongly sent value time to arrive.
    for (std::int32_t newer : {2, 3}) {
        writes.push_back(database->Set(carSel, CloudValue{newer}));
        // Frames go by while the first write is held.
        PollUntil([&] { database->Poll(); }, [] { return false; }, std::chrono::milliseconds{30});
    }
    // The held write is not listed until it is released, so an empty list means that nothing got
    // past it.
    EXPECT_TRUE(server.WritesOf("CarSel").empty()) << "a newer value overtook the held one";
    server.ReleaseHeldWrite();
    ASSERT_TRUE(Finish(writes));
    for (const auto& write : writes)
        EXPECT_TRUE(write->IsCompletedSuccessfully()) << write->Exception();
    // Three values were set but two writes arrive: 2 was still waiting when 3 replaced it, and its
    // task succeeds along with the write of 3.
    EXPECT_EQ(server.WritesOf("CarSel"), (std::vector<nlohmann::json>{1, 3}))
        << "the held value, then only the newest";
    EXPECT_EQ(server.Tree()["Users"]["uid-7"]["CarSel"], 3);
}

INSTANTIATE_TEST_SUITE_P(Modes, RestDatabaseOrder,
                         ::testing::Values(CloudWriteMode::PerChild, CloudWriteMode::Batched),
                         [](const auto& info) {
                             // Without a name for each mode, the two runs would be listed as 0 and
                             // 1.
                             return info.param == CloudWriteMode::PerChild ? "PerChild" : "Batched";
                         });

// Only the same child waits: the rest of a save is not held up behind one slow write.
TEST_F(RestDatabase, AHeldWriteHoldsUpNoOtherChild) {
    Open();
    Connect();
    server.HoldNextWrite();
    const auto held = database->Set({"Users", "uid-7", "CarSel"}, CloudValue{std::int32_t{1}});
    ASSERT_TRUE(PollUntil([&] { database->Poll(); }, [&] { return server.holdingAWrite(); }));
    const auto save = Save297();
    ASSERT_TRUE(Finish(save));
    for (const auto& write : save)
        ASSERT_TRUE(write->IsCompletedSuccessfully()) << write->Exception();
    EXPECT_FALSE(held->IsCompleted());
    server.ReleaseHeldWrite();
    ASSERT_TRUE(Finish(held));
    EXPECT_TRUE(held->IsCompletedSuccessfully()) << held->Exception();
    // IsAuto from Connect, CarSel and the 297 children of the save make 299.
    EXPECT_EQ(server.Tree()["Users"]["uid-7"].size(), 299u);
}

// A value replaced before it was sent shares the fate of the write that carried its successor,
// which takes the token of its own moment.
TEST_F(RestDatabase, AReplacedValuesTaskTakesTheOutcomeOfTheWriteThatReplacedIt) {
    Open();
    server.HoldNextWrite();
    const Path carSel{"Users", "uid-7", "CarSel"};
    const auto first = database->Set(carSel, CloudValue{std::int32_t{1}});
    ASSERT_TRUE(PollUntil([&] { database->Poll(); }, [&] { return server.holdingAWrite(); }));
    const auto replaced = database->Set(carSel, CloudValue{std::int32_t{2}});
    const auto newest = database->Set(carSel, CloudValue{std::int32_t{3}});
    // The waiting value asks for its token only when its turn comes, after the first write is
    // answered. By then there is none, so 2 and 3 both fail although they were set while signed
    // in, and the first, already sent, still succeeds.
    token.reset();  // signed out while the first write is on its way
    server.ReleaseHeldWrite();
    ASSERT_TRUE(Finish(std::vector<TaskPtr<Done>>{first, replaced, newest}));
    EXPECT_TRUE(first->IsCompletedSuccessfully()) << first->Exception();
    for (const auto& task : {replaced, newest}) {
        ASSERT_TRUE(task->IsFaulted());
        EXPECT_EQ(task->Exception(), "not signed in to the cloud");
    }
    // Only the first write went out, so the server is left with 1 and not with a newer value.
    EXPECT_EQ(server.puts(), 1);
    EXPECT_EQ(server.Tree()["Users"]["uid-7"]["CarSel"], 1);
}

// One row of the fault table. forRead chooses a Get instead of a Set, which suits a fault seen in
// the body of a reply, such as text that is not JSON.
struct FaultCase {
    const char* name;
    Fault fault;
    bool forRead;
    const char* says;  // a part of the task's exception
};

class RestDatabaseFault : public RestDatabase, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RestDatabaseFault, FailsTheTaskWithOneLineAndNoSecret) {
    const FaultCase& fault = GetParam();
    Open(std::chrono::milliseconds{200});
    server.fault = fault.fault;
    // The reply takes 450 ms against a time limit of 200 ms, so a slow server is sure to run past
    // it.
    server.slowReply = std::chrono::milliseconds{450};
    std::string exception;
    // The read and the write give tasks of different types, so each branch hands on only the
    // message, and the checks below serve both.
    if (fault.forRead) {
        const auto read = database->Get({"Users", "uid-7"});
        ASSERT_TRUE(Finish(read));
        ASSERT_TRUE(read->IsFaulted());
        exception = read->Exception();
    } else {
        const auto write = database->Set({"Users", "uid-7", "CarSel"}, CloudValue{std::int32_t{1}});
        ASSERT_TRUE(Finish(write));
        ASSERT_TRUE(write->IsFaulted());
        exception = write->Exception();
    }
    EXPECT_NE(exception.find(fault.says), std::string::npos) << exception;
    // A request's address carries the user id in its path and the token in its query, so a message
    // that quoted the address would give away both.
    EXPECT_EQ(exception.find("id-1"), std::string::npos) << "no token in " << exception;
    EXPECT_EQ(exception.find("uid-7"), std::string::npos) << "no user id in " << exception;
    EXPECT_EQ(exception.find('\n'), std::string::npos);
}

// Named in test listings instead of printed as bytes.
void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.name;
}

// Timeout and partial are words from libcurl's own error texts, while the HTTP rows begin with the
// status the server answered.
const FaultCase kFaults[] = {
    {"Refused401", Fault::Unauthorized, false, "HTTP 401: Permission denied"},
    {"ServerError500", Fault::ServerError, false, "HTTP 500"},
    {"ReadOf500", Fault::ServerError, true, "HTTP 500"},
    {"GarbageBody", Fault::Garbage, true, "not JSON"},
    {"SlowPastTimeout", Fault::Slow, false, "Timeout"},
    {"CutMidReply", Fault::Cut, true, "partial"},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Faults, RestDatabaseFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string{info.param.name}; });

TEST(RestDatabaseRefused, AClosedPortFailsTheRequest) {
    int port = 0;
    {
        // The server runs just long enough to be given a port. Once it is destroyed at the end of
        // the scope, that port is closed, and connecting to it is refused.
        TestCloudServer gone;
        port = gone.port();
    }
    ServiceSettings settings;
    settings.databaseUrl = "http://127.0.0.1:" + std::to_string(port) + "/db";
    settings.timeout = std::chrono::milliseconds{1000};
    RestCloudDatabase database(settings, [] { return Token("id-1"); });
    const auto write = database.Set({"Users", "u", "CarSel"}, CloudValue{std::int32_t{1}});
    ASSERT_TRUE(PollUntil([&] { database.Poll(); }, [&] { return write->IsCompleted(); }));
    ASSERT_TRUE(write->IsFaulted());
    // The message is the one for a failed connection, which tells a refusal apart from the time
    // limit of one second running out.
    EXPECT_EQ(write->Exception(), "Couldn't connect to server");
}

}  // namespace
}  // namespace rd::test
