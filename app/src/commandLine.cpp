#include "commandLine.h"

#include <cstring>

namespace dravel {

bool clearConfigRequested(int argc, const char* const* argv) {
    bool clear = false;
    for (int i = 1; i < argc; ++i)   // argv[0] is the program path, never an option
        if (argv[i] && std::strcmp(argv[i], "-clearConfig") == 0)
            clear = true;
    return clear;
}

}
