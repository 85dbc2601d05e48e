#pragma once
// Scripted input: one command a line, "#" starts a comment (the commands are listed in usage(),
// options.cpp). Scripts drive end-to-end tests, demos and bug reports exactly as a finger would:
// the pointer goes down, moves over several frames and comes up, through the engine's input.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/media/printable.h"

namespace engine {
class World;
}

namespace app {

// Where a drag starts or ends: an object path, or a point on the canvas plane in world units.
struct ScriptPoint {
    std::string path;  // empty for a point
    engine::Vec2 world{};
};

struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitFor,
        Frames,
        Drag,
        Click,
        Hold,
        KeyBack,
        Load,
        ExpectLog,
        ExpectActive,
        ExpectInactive,
        ExpectSprite,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    std::string source;  // the line as written, for messages
    double seconds = 0;
    int frames = 0;
    std::string arg;    // path, scene, text or file
    std::string value;  // expect-sprite: the sprite
    ScriptPoint from, to;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// A script that cannot be read or parsed: "FILE:LINE: what is wrong".
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(engine::media::printable(file + ":" + std::to_string(line) + ": " + what, 2000)),
          line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

Script parseScript(std::string_view text, const std::string& file);
Script loadScript(const std::string& path);  // line 0 when the file cannot be read

// Runs a script against a world, a frame at a time: call beforeFrame() before every frame.
class ScriptRunner {
public:
    enum class State { Running, Finished, Failed };
    using Screenshot = std::function<bool(const std::string& file, std::string& error)>;

    ScriptRunner(Script script, engine::World& world, Screenshot screenshot);

    // Runs commands until one needs a frame (Running), the script ends or quits (Finished), or a
    // command fails (Failed: see exitCode() and message()).
    State beforeFrame();
    State state() const { return state_; }
    int exitCode() const {
        return exitCode_;
    }  // 1 a failed expectation; 2 an unknown path or scene, a picture not saved
    const std::string& message() const { return message_; }  // "FILE:LINE: command: what happened"
    int line() const;                                        // line of the command running, 0 when none
    std::string where() const;                               // "FILE:LINE" of that command

private:
    enum class Step { Next, Frame, Again };  // done; done after a frame; not done, a frame first
    void start(const ScriptCommand& c);
    engine::Vec2 screenPoint(const ScriptPoint& p);  // throws on an unknown path
    // One warning line: the press of the running command reached nothing (a script that misses
    // should not pass silently).
    void missed(const char* what, engine::Vec2 screen) const;
    // One warning line when a press at the object would not touch it: off the screen, or under
    // something else that takes the press.
    void checkReach(const std::string& path) const;

    Script script_;
    engine::World& world_;
    Screenshot screenshot_;
    size_t next_ = 0;
    const ScriptCommand* current_ = nullptr;
    std::deque<std::function<Step()>> steps_;
    State state_ = State::Running;
    int exitCode_ = 0;
    std::string message_;
};

}  // namespace app
