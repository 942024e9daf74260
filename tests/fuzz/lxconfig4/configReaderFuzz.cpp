// Any bytes read as a settings file: no crash, and what was read writes out
// and reads back to the same entries (the escaping holds for every value).
#include <lxconfig4/config.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lxconfig::config_t first;
    first.fromText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string written = first.toText();
    lxconfig::config_t second;
    second.fromText(written);
    if (second.keys() != first.keys() || second.toText() != written)
        std::abort();
    for (const std::string& key : first.keys()) {
        std::string a, b;
        first.getValue(key, a);
        second.getValue(key, b);
        double d = 0;
        first.getValue(key, d);
        if (a != b || first.hasValue(key) != second.hasValue(key))
            std::abort();
    }
    return 0;
}
