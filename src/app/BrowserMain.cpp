// BrowserMain: the game in a web page. The browser calls each pass of the frame loop at its
// display refresh; the program's state lives on the heap between the calls.
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <memory>

#include "app/Program.hpp"
#include "platform/services/cloud/backends/LocalCloudDatabase.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

// The page keeps the data folder in the browser's storage (IndexedDB); each save that reached
// a file (the store's, the embedded cloud's) is copied there, one copy at a time (index.html).
EM_JS(void, SyncSavedFiles, (), { Module.syncSavedFiles(); });

void Pass(void* state) {
    auto* started = static_cast<rd::ProgramStart*>(state);
    if (rd::StepProgram(*started)) return;
    emscripten_cancel_main_loop();
    rd::FinishProgram(*started, 0);
    delete started;
}

}  // namespace

int main(int argc, char** argv) {
    // Emscripten starts with a umask of 0777: files made with fixed modes would be unreadable.
    umask(022);
    rd::PlayerPrefs::OnWritten(&SyncSavedFiles);
    rd::LocalCloudDatabase::OnWritten(&SyncSavedFiles);
    auto start =
        std::make_unique<rd::ProgramStart>(rd::StartProgram(argc, argv, rd::RegisterGameScenes));
    if (!start->run) return start->exitCode;
    emscripten_set_main_loop_arg(&Pass, start.release(), 0, false);
    return 0;
}
