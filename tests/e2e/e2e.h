#pragma once
// Runs the cookling binary and collects its exit code and output.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Result {
    int code = -1;
    std::string out, err;
};

// Environment changes for the child: a value sets the variable, nullopt removes it.
using Env = std::map<std::string, std::optional<std::string>>;

// Runs `cookling args...` with --prefs in `dir` and --cache none (so no test touches the user's
// settings or cache; a later --cache in args wins).
Result cookling(const std::filesystem::path& dir, std::vector<std::string> args, const Env& env = {});

// Fresh, empty folders under the system temp folder, removed when the test that made them ends
// green (kept, and named in the output, when it fails, so the run can be looked at).
class ScratchDirs {
public:
    std::filesystem::path fresh(const std::string& name);
    void testEnded(bool passed);

private:
    std::vector<std::filesystem::path> dirs_;
};

// A fresh, empty folder for one test (the process's ScratchDirs, cleaned as each test ends).
std::filesystem::path freshDir(const std::string& name);

std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::string& text);

// The lines of a text, without their line ends.
std::vector<std::string> lines(const std::string& text);

const std::string kDemoData = COOKLING_ASSETS_DIR "/demo";

}  // namespace e2e
