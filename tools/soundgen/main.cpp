// Synthesises the game's sounds and music into a folder the engine searches after its assets:
//     soundgen <folder>
#include <cstdio>
#include "ClipTable.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    return soundgen::ClipTable::WriteAll(argv[1]) ? 0 : 1;
}
