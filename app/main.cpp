// The cookling command: the game in a window, or headless for tests, demos and bug reports.
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Rasters, textures and sounds of a quarter megabyte and more come and go with the scenes:
    // each gets pages of its own, given back when it goes. Left to itself glibc raises this
    // threshold at the first such free and keeps later ones in its heap, where a dish in a window
    // peaked at 98 MB resident instead of 69.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    app::Parsed parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fputs((parsed.message + (parsed.exitCode == 0 ? "" : "\n")).c_str(),
                   parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return app::run(*parsed.options);
}
