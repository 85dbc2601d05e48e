/*
 * Runs the cookling binary as a child process and hands back its exit code and captured output,
 * with helpers for the files around it. A test first asks for a scratch folder, and each run in it
 * keeps its settings, stdout and stderr there. The folders are recorded in one shared list, which
 * a listener clears as each test ends: removed after a pass, kept after a failure.
 */
#include "tests/e2e/e2e.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace e2e {

// The process id keeps test processes running at the same time apart. Asking for a name again in
// one process wipes the earlier folder.
std::filesystem::path ScratchDirs::fresh(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("cookling-e2e-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    dirs_.push_back(dir);
    return dir;
}

void ScratchDirs::testEnded(bool passed) {
    for (const auto& dir : dirs_) {
        // A folder that cannot be removed must not turn a passed test into an error.
        std::error_code ignored;
        if (passed) std::filesystem::remove_all(dir, ignored);
        else std::cout << "kept " << dir.string() << " for a look at the failed run\n";
    }
    dirs_.clear();
}

namespace {
class CleanScratchDirs : public testing::EmptyTestEventListener {
public:
    explicit CleanScratchDirs(ScratchDirs& dirs) : dirs_(dirs) {}
    void OnTestEnd(const testing::TestInfo& info) override { dirs_.testEnded(info.result()->Passed()); }

private:
    ScratchDirs& dirs_;
};
}  // namespace

std::filesystem::path freshDir(const std::string& name) {
    static ScratchDirs dirs;
    static bool listening = [] {
        // Added once, on the first call. GoogleTest owns the listener from here and deletes it.
        testing::UnitTest::GetInstance()->listeners().Append(new CleanScratchDirs(dirs));
        return true;
    }();
    (void)listening;
    return dirs.fresh(name);
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // A final newline adds no empty line, but blank lines in between are kept.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

Result cookling(const std::filesystem::path& dir, std::vector<std::string> args, const Env& env) {
    std::string binary = COOKLING_BINARY_DIR "/cookling";
    // A run's own settings file and no disk cache, so no run meets the machine's or another's.
    args.insert(args.begin(), {binary, "--prefs", (dir / "prefs.sqlite").string(), "--cache", "none"});
    std::vector<char*> argv;
    // These pointers reach into args, which must not change until the child has started.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        // Variables named in env are left out here, so one without a value ends up unset and not
        // empty.
        if (!env.contains(v.substr(0, v.find('=')))) vars.push_back(v);
    }
    for (auto& [name, value] : env)
        if (value) vars.push_back(name + "=" + *value);
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    auto outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself and does not report through errno.
    if (rc != 0) throw std::runtime_error("cannot run " + binary + ": " + std::strerror(rc));
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    // A run killed by a signal gets the shell's convention: 128 plus the number, so 139 for signal
    // 11.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = readFile(outFile);
    r.err = readFile(errFile);
    return r;
}

}  // namespace e2e
