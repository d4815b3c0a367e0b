// DifficultyReport: every level of every city played by the automatic driver over many seeds,
// printed as a table of win rates and median time left, in each driving style; then endless
// runs over as many seeds, with how far and how long they went.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Plays the whole matrix of runs by starting the game as a child process for each one and reading
// the result line it prints. The main function first builds the full list of jobs, then worker
// threads take jobs from it and fill in their outcomes through Play, and only after all threads
// have joined are the tables computed. The list is the only thing passed between these stages, so
// its size must stay fixed while the workers run. A run that yields no readable result stays
// marked as not done, which turns the exit status to 1.
constexpr int kCities = 4;
constexpr int kLevels = 10;
// Indexed by Job::style; the order must match the clean and fast columns of the printed table, and
// the style loops in main count to 2.
const char* const kStyles[] = {"clean", "fast"};

struct Job {
    int city, level, style, seed;
    bool endless = false;  // an endless run instead of the level
    // Set once the result line has been found and its numbers read; a lost run is done too.
    bool done = false;
    bool won = false;
    double timeLeft = 0;
    double distance = 0;  // endless: units driven, and the run's frames
    double frames = 0;
};

// A number field of the result line; false when it is missing.
bool NumberField(const std::string& line, const char* name, double& value) {
    // The key includes the quotes and the colon, so "time_left":12.5 gives 12.5, while a space
    // before the colon would not match. A missing field leaves the value as it was.
    const std::string key = std::string{"\""} + name + "\":";
    const auto at = line.find(key);
    if (at == std::string::npos) return false;
    value = std::atof(line.c_str() + at + key.size());
    return true;
}

void Play(Job& job) {
    char run[128];
    if (job.endless) {
        std::snprintf(run, sizeof run, "--endless");
    } else {
        std::snprintf(run, sizeof run, "--unlock-all --city %d --level %d", job.city, job.level);
    }
    char command[512];
    // Each run gets its own new data folder, so runs side by side share no saved state. The rm
    // comes last, so the shell's exit status tells nothing of the game; the result line decides
    // instead.
    std::snprintf(command, sizeof command,
                  "dir=$(mktemp -d) && '%s' --headless --autoplay %s --style %s --seed %d "
                  "--data-dir \"$dir\" 2>/dev/null; rm -rf \"$dir\"",
                  RD_PROGRAM_PATH, run, kStyles[job.style], job.seed);
    FILE* pipe = popen(command, "r");
    if (!pipe) return;
    std::string out;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    // The last match is taken, so anything printed before the result is ignored.
    const auto at = out.rfind(job.endless ? "{\"mode\"" : "{\"result\"");
    if (at == std::string::npos) return;
    const std::string line = out.substr(at);
    if (job.endless) {
        job.done =
            NumberField(line, "distance", job.distance) && NumberField(line, "frames", job.frames);
        return;
    }
    job.won = line.find("\"result\":\"won\"") != std::string::npos;
    job.done = NumberField(line, "time_left", job.timeLeft);
}

// Sorts its own copy, so the caller's order is kept. An even count averages the middle two: 10,
// 20, 30, 40 gives 25. With no values it is 0, which is what a level without a win shows.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 20;
    int jobs = 8;
    // Flags are read in pairs; a last flag without a value is ignored, and a value that is not a
    // number becomes 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seeds") seeds = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--jobs") jobs = std::max(1, std::atoi(argv[i + 1]));
    }
    // With the default 20 seeds this is 4 * 10 * 2 * 20 = 1600 level runs, plus 20 endless ones.
    std::vector<Job> work;
    for (int city = 0; city < kCities; ++city)
        for (int level = 0; level < kLevels; ++level)
            for (int style = 0; style < 2; ++style)
                for (int seed = 1; seed <= seeds; ++seed)
                    work.push_back({city, level, style, seed});
    for (int seed = 1; seed <= seeds; ++seed) {
        Job endless{0, 0, 0, seed};
        endless.endless = true;
        work.push_back(endless);
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w) {
        workers.emplace_back([&] {
            // The atomic increment hands each index to one worker only, so no two threads write
            // the same job and no lock is needed.
            for (std::size_t i = next++; i < work.size(); i = next++)
                Play(work[i]);
        });
    }
    for (auto& worker : workers)
        worker.join();

    std::printf("Default car, %d seeds per level; time left is the median of the won runs.\n\n",
                seeds);
    std::printf("| city | level | clean: won | time left | fast: won | time left |\n");
    std::printf("|------|-------|------------|-----------|-----------|-----------|\n");
    int failures = 0;
    for (int city = 0; city < kCities; ++city) {
        for (int level = 0; level < kLevels; ++level) {
            std::printf("| %4d | %5d |", city, level);
            for (int style = 0; style < 2; ++style) {
                int won = 0;
                std::vector<double> left;
                for (const Job& job : work) {
                    if (job.endless || job.city != city || job.level != level ||
                        job.style != style) {
                        continue;
                    }
                    // Each level job falls in exactly one cell of the table, so it is counted here
                    // at most once.
                    if (!job.done) ++failures;
                    if (job.won) {
                        ++won;
                        left.push_back(job.timeLeft);
                    }
                }
                std::printf(" %4d / %-3d | %7.1f s |", won, seeds, Median(left));
            }
            std::printf("\n");
        }
    }
    std::vector<double> distances;
    std::vector<double> minutes;
    for (const Job& job : work) {
        if (!job.endless) continue;
        if (!job.done) ++failures;
        distances.push_back(job.distance);
        // 3600 frames make a minute at 60 frames a second: 7200 frames are 2.0 minutes.
        minutes.push_back(job.frames / 3600);
    }
    // Sorted for front and back, the shortest and longest run; there is at least one, as seeds is
    // never below 1.
    std::sort(minutes.begin(), minutes.end());
    std::printf(
        "\nEndless, clean style, %d seeds: median distance %.0f units, median %.1f minutes "
        "(%.1f to %.1f).\n",
        seeds, Median(distances), Median(minutes), minutes.front(), minutes.back());
    if (failures > 0) std::printf("\n%d runs ended without a result line.\n", failures);
    return failures > 0 ? 1 : 0;
}
