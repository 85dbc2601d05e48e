#pragma once
// The debug log: plain lines exactly as written. Info lines are the game's debug log (stdout);
// warnings and errors go to stderr after "warning: " or "error: ". The optional log file receives
// every line in order, in the console's form. Tests capture every line through a sink. Lines may be
// written from any thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

void info(std::string_view text);  // a debug log line, written verbatim
void warning(std::string_view text);
void error(std::string_view text);

// The file that receives every line (one per entry, warnings and errors marked); empty path
// closes it.
// Returns false when the file cannot be opened.
bool setFile(const std::string& path);
// Why the log file stopped taking lines (a full disk, a device that takes nothing), or empty while
// it takes them all. The first failed line closes it, so the file holds every line before that.
std::string fileError();
// Console output on or off (tests and benchmarks turn it off).
void setConsole(bool on);
// Info lines on stdout or not (a run that writes its log to a file, or a quiet one); warnings and
// errors still go to stderr.
void setConsoleInfo(bool on);

// The lines written while the history is kept (since clearHistory), for expectations in scripts
// and tests. Off by default: a game left running would keep every line it ever wrote.
void keepHistory(bool on);
// A copy, taken under the log's lock: a worker thread may add a line meanwhile.
std::vector<Line> history();
void clearHistory();

// Extra receivers of every line; the returned id removes it again.
using Sink = std::function<void(const Line&)>;
int addSink(Sink sink);
void removeSink(int id);

}  // namespace engine::log
