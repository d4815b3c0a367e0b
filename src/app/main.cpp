// main: starts Rescue Drive with every scene the game has.
#include "app/Program.hpp"
#include "scenes/SceneCatalog.hpp"

int main(int argc, char** argv) {
    return rd::RunProgram(argc, argv, rd::RegisterGameScenes);
}
