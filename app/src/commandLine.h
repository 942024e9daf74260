#pragma once

namespace dravel {

// True when an argument after the program path is exactly "-clearConfig".
bool clearConfigRequested(int argc, const char* const* argv);

}
