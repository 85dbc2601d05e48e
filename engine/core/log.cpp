/*
 * Funnels info, warning and error lines through one write(), which passes each line to the
 * console, the open log file, the sinks and the kept history, in that order. The settings and
 * outputs sit in a single shared State, and its mutex is held both while a line is delivered and
 * while a setting changes. Lines from different threads therefore never interleave, and a change
 * of settings takes effect between two lines.
 */
#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

namespace engine::log {
namespace {

struct State {
    std::mutex lock;  // lines may come from worker threads (a cache reporting a damaged entry)
    std::ofstream file;
    std::string fileError;  // why the file stopped taking lines
    bool console = true;
    bool consoleInfo = true;  // info lines on stdout (warnings and errors always reach stderr)
    bool keepHistory = false;
    std::vector<Line> history;
    std::map<int, Sink> sinks;
    int nextSink = 1;
};

// Built on the first call, so logging works however early in the program it starts.
State& state() {
    static State s;
    return s;
}

// Warnings and errors carry their level in front; info lines are the debug log exactly as written.
const char* prefix(Level level) {
    return level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
}

void write(Level level, std::string_view text) {
    State& s = state();
    Line line{level, std::string(text)};
    std::lock_guard hold(s.lock);
    if (s.console && (level != Level::Info || s.consoleInfo)) {
        std::FILE* out = level == Level::Info ? stdout : stderr;
        std::fputs(prefix(level), out);
        std::fwrite(line.text.data(), 1, line.text.size(), out);
        std::fputc('\n', out);
    }
    if (s.file.is_open()) {
        // Cleared first so that a failure below is not explained by an error left over from some
        // earlier call.
        errno = 0;
        s.file << prefix(level) << line.text << '\n';
        // Without the flush a line could wait in the stream's buffer, and a full disk would only
        // show at some later line.
        s.file.flush();
        if (!s.file) {
            s.fileError = errno ? std::generic_category().message(errno) : "a write failed";
            s.file.close();
        }
    }
    // Sinks run in id order, which is the order they were added, with the lock still held. A sink
    // that logs, or adds or removes a sink, would try to take the same non-recursive mutex again.
    for (auto& [id, sink] : s.sinks) sink(line);
    // Moving the line empties it, so this has to stay the last use.
    if (s.keepHistory) s.history.push_back(std::move(line));
}

}  // namespace

void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }

// Opening truncates, so naming the file already in use starts it afresh. The previous file's error
// is forgotten even when the new one fails to open.
bool setFile(const std::string& path) {
    State& s = state();
    std::lock_guard hold(s.lock);
    if (s.file.is_open()) s.file.close();
    s.fileError.clear();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

std::string fileError() {
    std::lock_guard hold(state().lock);
    return state().fileError;
}

void setConsole(bool on) {
    std::lock_guard hold(state().lock);
    state().console = on;
}
void setConsoleInfo(bool on) {
    std::lock_guard hold(state().lock);
    state().consoleInfo = on;
}

void keepHistory(bool on) {
    std::lock_guard hold(state().lock);
    state().keepHistory = on;
}
std::vector<Line> history() {
    std::lock_guard hold(state().lock);
    return state().history;
}
void clearHistory() {
    std::lock_guard hold(state().lock);
    state().history.clear();
}

int addSink(Sink sink) {
    State& s = state();
    std::lock_guard hold(s.lock);
    s.sinks.emplace(s.nextSink, std::move(sink));
    // Ids count up from 1 and are not reused, so removing an old id twice cannot hit a newer sink.
    return s.nextSink++;
}

void removeSink(int id) {
    std::lock_guard hold(state().lock);
    state().sinks.erase(id);
}

}  // namespace engine::log
