// Input scripts: any text parses or fails with "FILE:LINE: what is wrong".
#include <cstdint>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    } catch (const app::ScriptError&) {}
    return 0;
}
