// The cookling command: the game in a window, or headless for tests, demos and bug reports.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    app::Parsed parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fputs((parsed.message + (parsed.exitCode == 0 ? "" : "\n")).c_str(),
                   parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return app::run(*parsed.options);
}
