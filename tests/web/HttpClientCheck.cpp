// The browser's HttpClient against the test's server (browser-test.mjs serves /check/…): a
// plain reply, replies longer than the limit (one that says so up front, one that never ends)
// and a server that never answers. Prints one line, "http-check: " and a JSON object of what
// each request got, for the test to judge.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "platform/services/common/backends/HttpClient.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Probe {
    const char* name;
    const char* path;
    std::chrono::milliseconds timeout;
};

constexpr Probe kProbes[] = {
    {"ok", "/check/ok", std::chrono::milliseconds{10000}},
    {"declaredTooLong", "/check/declared-too-long", std::chrono::milliseconds{10000}},
    {"endless", "/check/endless", std::chrono::milliseconds{20000}},
    {"silent", "/check/silent", std::chrono::milliseconds{1500}},
};

struct Outcome {
    bool done = false;
    rd::HttpResponse got;
    long long ms = 0;
};

struct Check {
    rd::HttpClient client;
    Outcome outcomes[std::size(kProbes)];
    Clock::time_point start = Clock::now();
};

// JSON string contents: the check's texts are plain, but a body could hold anything.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text.substr(0, 200)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f) {
            out += c;
        }
    }
    return out + "\"";
}

void Pass(void* state) {
    auto* check = static_cast<Check*>(state);
    check->client.Poll();
    for (const Outcome& outcome : check->outcomes) {
        if (!outcome.done) return;
    }
    std::string line = "http-check: {";
    for (std::size_t i = 0; i < std::size(kProbes); ++i) {
        const Outcome& outcome = check->outcomes[i];
        if (i > 0) line += ", ";
        line += Quoted(kProbes[i].name) + ": {\"status\": " + std::to_string(outcome.got.status) +
                ", \"bytes\": " + std::to_string(outcome.got.body.size()) +
                ", \"body\": " + Quoted(outcome.got.body) +
                ", \"error\": " + Quoted(outcome.got.error) +
                ", \"ms\": " + std::to_string(outcome.ms) + "}";
    }
    std::puts((line + "}").c_str());
    emscripten_cancel_main_loop();
    delete check;
}

}  // namespace

int main() {
    auto* check = new Check;
    for (std::size_t i = 0; i < std::size(kProbes); ++i) {
        rd::HttpRequest request;
        request.url = kProbes[i].path;
        request.timeout = kProbes[i].timeout;
        Outcome& outcome = check->outcomes[i];
        check->client.Start(std::move(request), [check, &outcome](const rd::HttpResponse& got) {
            outcome.got = got;
            outcome.done = true;
            outcome.ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - check->start)
                    .count();
        });
    }
    emscripten_set_main_loop_arg(&Pass, check, 0, false);
    return 0;
}
