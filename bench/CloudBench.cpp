// CloudBench: the cloud save of a whole profile (297 children) and its load, against the
// database protocol served on 127.0.0.1, polled as the frame loop polls it; the load of a node
// of megabytes.
//
// Each iteration is one save or load: the frame that issues it, then frames of one poll each,
// back to back, until every task has completed. wall_ms is the whole of it; issue_ms the work
// of the issuing frame, max_poll_ms the longest poll (the most work the save adds to a frame);
// frames the polls it took (at 60 frames a second, each is 16.7 ms of wall time). The sockets
// are worked on the client's own thread, so polls back to back mostly find nothing: there,
// frames counts empty polls and only wall_ms tells.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "TestCloudServer.hpp"
#include "menus/GameUi.hpp"
#include "online/FirebaseDatabaseLoadData.hpp"
#include "online/FirebaseDatabaseSaveData.hpp"
#include "online/NickName.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/cloud/backends/RestCloudDatabase.hpp"
#include "platform/services/common/OnlineServices.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "profile/GameShop.hpp"
#include "profile/SaveSlot.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {
namespace {

using Clock = std::chrono::steady_clock;

const SharedToken kLongToken = test::Token(test::TestCloudServer::LongIdToken());

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The middle of the iterations' figures: on a machine shared with other work, the largest of
// them is mostly another program's time slice.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Figures {
    double wall = 0, issue = 0, maxPoll = 0, frames = 0;
};

// pace: the time between two frames' polls; zero runs them back to back.
template <class Issue>
Figures Measure(RestCloudDatabase& database, Issue issue,
                std::chrono::microseconds pace = std::chrono::microseconds{0}) {
    Figures figures;
    const auto start = Clock::now();
    auto tasks = issue();
    figures.issue = Ms(Clock::now() - start);
    auto allDone = [&] {
        return std::all_of(tasks.begin(), tasks.end(),
                           [](const auto& t) { return t->IsCompleted(); });
    };
    while (!allDone()) {
        const auto before = Clock::now();
        database.Poll();
        figures.maxPoll = std::max(figures.maxPoll, Ms(Clock::now() - before));
        ++figures.frames;
        if (pace.count() > 0 && !allDone()) std::this_thread::sleep_until(before + pace);
    }
    figures.wall = Ms(Clock::now() - start);
    return figures;
}

std::vector<TaskPtr<Done>> Save297(RestCloudDatabase& database) {
    std::vector<TaskPtr<Done>> tasks;
    tasks.reserve(297);
    for (int i = 0; i < 297; ++i) {
        const CloudValue value = i % 3 == 0   ? CloudValue{std::int32_t{i}}
                                 : i % 3 == 1 ? CloudValue{i * 0.5f}
                                              : CloudValue{std::string{"Fire Truck 01"}};
        tasks.push_back(
            database.Set({"Users", "uid-7", "Child(" + std::to_string(i) + ")"}, value));
    }
    return tasks;
}

void Report(benchmark::State& state, const std::vector<Figures>& runs) {
    Figures worst;
    for (const Figures& f : runs) {
        worst.issue = std::max(worst.issue, f.issue);
        worst.maxPoll = std::max(worst.maxPoll, f.maxPoll);
        worst.frames = std::max(worst.frames, f.frames);
    }
    state.counters["issue_ms_max"] = worst.issue;
    state.counters["max_poll_ms"] = worst.maxPoll;
    state.counters["frames_max"] = worst.frames;
}

void Save(benchmark::State& state, CloudWriteMode mode,
          std::chrono::microseconds pace = std::chrono::microseconds{0}) {
    test::TestCloudServer server;
    RestCloudDatabase database(server.Settings(std::chrono::milliseconds{5000}, mode),
                               [] { return kLongToken; });
    Measure(database, [&] { return Save297(database); });  // connections opened once
    std::vector<Figures> runs;
    for (auto _ : state) {
        const Figures figures = Measure(
            database, [&] { return Save297(database); }, pace);
        state.SetIterationTime(figures.wall / 1000.0);
        runs.push_back(figures);
    }
    Report(state, runs);
}

void BM_CloudSave297PerChild(benchmark::State& state) {
    Save(state, CloudWriteMode::PerChild);
}
BENCHMARK(BM_CloudSave297PerChild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The same at the game's 60 frames a second: one poll every 16.7 ms.
void BM_CloudSave297PerChildAt60Fps(benchmark::State& state) {
    Save(state, CloudWriteMode::PerChild, std::chrono::microseconds{16667});
}
BENCHMARK(BM_CloudSave297PerChildAt60Fps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_CloudSave297Batched(benchmark::State& state) {
    Save(state, CloudWriteMode::Batched);
}
BENCHMARK(BM_CloudSave297Batched)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Each iteration reads the player's node once and is timed from the request to its reply.
void MeasureLoads(benchmark::State& state, RestCloudDatabase& database) {
    std::vector<Figures> runs;
    for (auto _ : state) {
        const Figures figures = Measure(database, [&] {
            return std::vector<TaskPtr<DataSnapshot>>{database.Get({"Users", "uid-7"})};
        });
        state.SetIterationTime(figures.wall / 1000.0);
        runs.push_back(figures);
    }
    Report(state, runs);
}

void BM_CloudLoad297(benchmark::State& state) {
    test::TestCloudServer server;
    RestCloudDatabase database(server.Settings(std::chrono::milliseconds{5000}),
                               [] { return kLongToken; });
    Measure(database, [&] { return Save297(database); });
    MeasureLoads(state, database);
}
BENCHMARK(BM_CloudLoad297)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The real database under the game's save, counting the writes it is asked for and keeping
// their tasks, so the bench sees which frame issued them and when the last completed.
class WatchedDatabase final : public CloudDatabase {
  public:
    explicit WatchedDatabase(std::unique_ptr<CloudDatabase> inner) : inner_(std::move(inner)) {}
    TaskPtr<Done> Set(const std::vector<std::string>& path, const CloudValue& value) override {
        writes.push_back(inner_->Set(path, value));
        return writes.back();
    }
    TaskPtr<DataSnapshot> Get(const std::vector<std::string>& path) override {
        return inner_->Get(path);
    }
    void Poll() override { inner_->Poll(); }
    bool AllDone() const {
        return std::all_of(writes.begin(), writes.end(),
                           [](const auto& t) { return t->IsCompleted(); });
    }
    std::vector<TaskPtr<Done>> writes;

  private:
    std::unique_ptr<CloudDatabase> inner_;
};

// The game's own cloud save of the whole profile, raised as the menu raises it, in an engine
// running 60 frames a second: once, or (argument 2) twice on consecutive frames, so that the
// second save's writes find the first's in flight and wait for them. wall_ms runs from the
// start of the frame that issues the first writes to the end of the one that completes the
// last; issue_frame_ms is the longest frame that issued writes, max_frame_ms the longest whole
// frame meanwhile, each the largest and the median over the iterations (the scene holds nothing
// else, so that is the save's work); sent is the writes that reached the server, of the `writes`
// asked for. Nothing warms it up: the first iteration is a session's first save, with connections
// still to open and a heap still to grow, and it is the slowest.
void BM_GameCloudSaveAt60Fps(benchmark::State& state) {
    test::TestCloudServer server;
    auto engine = std::make_unique<Engine>(3);
    InstallPlatform(*engine);
    auto watched = std::make_unique<WatchedDatabase>(std::make_unique<RestCloudDatabase>(
        server.Settings(std::chrono::milliseconds{5000}), [] { return kLongToken; }));
    WatchedDatabase* database = watched.get();
    InstallServices(*engine, OnlineServices{nullptr, nullptr, std::move(watched)});
    GameShop::IS().InitShop();
    PlayerPrefs::SetString("FirebaseUserId", "uid-7");
    SceneManager::Register("GameUi", [] {
        GameObject::Create("CloudSave")->AddComponent<FirebaseDatabaseSaveData>();
    });
    SceneManager::LoadScene("GameUi");
    constexpr auto kPace = std::chrono::microseconds{16667};
    const auto raises = static_cast<int>(state.range(0));
    std::vector<double> issues, frames;
    double writes = 0;
    int sentBefore = server.puts();
    double sent = 0;
    for (auto _ : state) {
        database->writes.clear();
        Clock::time_point issued{};
        double longest = 0, longestIssue = 0;
        for (int frame = 0;; ++frame) {
            if (frame < raises) GameUi::saveDataToFirebaseDatabase = true;
            const auto before = Clock::now();
            const std::size_t had = database->writes.size();
            engine->RunFrame(1.0 / 60.0);
            const double took = Ms(Clock::now() - before);
            if (database->writes.size() > had) {
                if (had == 0) issued = before;
                longestIssue = std::max(longestIssue, took);
            }
            if (issued != Clock::time_point{}) longest = std::max(longest, took);
            const bool allIssued = database->writes.size() == 297u * static_cast<unsigned>(raises);
            if (allIssued && database->AllDone()) break;
            std::this_thread::sleep_until(before + kPace);
        }
        state.SetIterationTime(Ms(Clock::now() - issued) / 1000.0);
        issues.push_back(longestIssue);
        frames.push_back(longest);
        writes = static_cast<double>(database->writes.size());
        sent = server.puts() - sentBefore;
        sentBefore = server.puts();
    }
    state.counters["writes"] = writes;
    state.counters["sent"] = sent;
    state.counters["issue_frame_ms_max"] = *std::max_element(issues.begin(), issues.end());
    state.counters["issue_frame_ms_median"] = Median(issues);
    state.counters["max_frame_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["max_frame_ms_median"] = Median(frames);
}
BENCHMARK(BM_GameCloudSaveAt60Fps)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// A player's node of about `kib` KiB of JSON: the 297 children a save of this profile writes,
// and notes of a thousand characters beside them (10 MiB: some 10,600 children).
nlohmann::json LargeNode(std::size_t kib) {
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    nlohmann::json node = nlohmann::json::object();
    for (const SlotKey& child : CloudChildren()) {
        std::visit([&](const auto& value) { node[child.key] = value; }, *ProfileValue(shop, child));
    }
    const std::string note(1000, 'n');
    std::size_t bytes = node.dump().size();
    for (int i = 0; bytes < kib * 1024; ++i) {
        std::string name = "Note(" + std::to_string(i) + ")";
        bytes += name.size() + note.size() + 6;  // quotes, colon and comma
        node[std::move(name)] = note;
    }
    return node;
}

void ReportNode(benchmark::State& state, const nlohmann::json& node) {
    state.counters["node_mib"] = static_cast<double>(node.dump().size()) / (1 << 20);
    state.counters["children"] = static_cast<double>(node.size());
}

// The database's read of the node alone: max_poll_ms is the most a frame's poll works on it.
void BM_CloudLoadLargeNode(benchmark::State& state) {
    test::TestCloudServer server;
    const nlohmann::json node = LargeNode(static_cast<std::size_t>(state.range(0)));
    server.SetTree({{"Users", {{"uid-7", node}}}});
    RestCloudDatabase database(server.Settings(std::chrono::milliseconds{20000}),
                               [] { return kLongToken; });
    MeasureLoads(state, database);
    ReportNode(state, node);
}
// 10 MiB, and just under the longest reply the client accepts (16 MiB).
BENCHMARK(BM_CloudLoadLargeNode)
    ->Arg(10 << 10)
    ->Arg((16 << 10) - 64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The game's own cloud load after a sign-in, at 60 frames a second with the preference store
// on disk: from the frame that raises the request to the tenth frame of the menu (by then the
// sign-in screen is gone with the snapshot it held). max_frame_ms is the longest whole frame,
// the largest and the median over the iterations.
void BM_GameCloudLoadLargeNodeAt60Fps(benchmark::State& state) {
    test::TestCloudServer server;
    const nlohmann::json node = LargeNode(static_cast<std::size_t>(state.range(0)));
    server.SetTree({{"Users", {{"uid-7", node}}}});
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rd-bench-cloud-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<double> frames;
    {
        auto engine = std::make_unique<Engine>(3);
        InstallPlatform(*engine);
        InstallPreferenceStore(*engine, folder);
        InstallServices(*engine,
                        OnlineServices{nullptr, nullptr,
                                       std::make_unique<RestCloudDatabase>(
                                           server.Settings(std::chrono::milliseconds{20000}),
                                           [] { return kLongToken; })});
        PlayerPrefs::SetString("FirebaseUserId", "uid-7");
        PlayerPrefs::SetString(stored::kPlayerNickName.name, "Kim");
        SceneManager::Register("SignIn", [] {
            GameObject::Create("CloudLoad")->AddComponent<FirebaseDatabaseLoadData>();
        });
        SceneManager::Register("GameUi", [] { GameObject::Create("Menu"); });
        constexpr auto kPace = std::chrono::microseconds{16667};
        for (auto _ : state) {
            SceneManager::LoadScene("SignIn");
            for (int i = 0; i < 3; ++i)
                engine->RunFrame(1.0 / 60.0);
            FirebaseDatabaseLoadData::loadDataFromFirebaseDatabase = true;
            const auto start = Clock::now();
            double longest = 0;
            for (int menuFrames = 0; menuFrames < 10;) {
                const auto before = Clock::now();
                engine->RunFrame(1.0 / 60.0);
                longest = std::max(longest, Ms(Clock::now() - before));
                if (SceneManager::GetActiveScene()->name() == "GameUi") ++menuFrames;
                std::this_thread::sleep_until(before + kPace);
            }
            state.SetIterationTime(Ms(Clock::now() - start) / 1000.0);
            frames.push_back(longest);
        }
    }
    std::filesystem::remove_all(folder);
    state.counters["max_frame_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["max_frame_ms_median"] = Median(frames);
    ReportNode(state, node);
}
BENCHMARK(BM_GameCloudLoadLargeNodeAt60Fps)
    ->Arg(10 << 10)
    ->Arg((16 << 10) - 64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace rd
