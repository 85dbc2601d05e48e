/*
 * Turns a text script into a list of commands and plays them against a running world as pointer
 * input, scene loads and checks. Parsing goes line by line from words to one checked command each,
 * and the first bad line throws, so a script with a mistake never starts. At play time the frame
 * loop calls beforeFrame ahead of each world step; it starts commands in order, and a command
 * either finishes on the spot or queues small steps that say whether to go on, let a frame pass or
 * be asked again. Failures during play travel as a thrown Failure and end up as an exit code and a
 * message.
 */
#include "app/script.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/files/files.h"
#include "engine/input/input_system.h"
#include "engine/media/printable.h"
#include "engine/text/number.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"

namespace app {

namespace {

constexpr int kDragSteps = 8;       // pointer moves of a scripted drag, one a frame
constexpr double kMaxWait = 86400;  // a day of game time, as for --seconds
// How long wait-for waits for an object to come within reach: longer than any step's animation.
constexpr double kWaitForLimit = 30;
// A script is a page of commands; anything far larger is not one.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

// quoted is kept because it changes the meaning: a quoted word is never a command name or an x,y
// point, and expect-log accepts nothing else.
struct Token {
    std::string text;
    bool quoted = false;
};

// Words separated by blanks; "..." is one word (with \" and \\ inside); # outside quotes ends the line.
std::vector<Token> tokenize(std::string_view line, const std::string& file, int lineNo) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // A quote starts a new word even without a blank before it, so a"b c" gives the two
            // words a and b c. A backslash before any other character stays in the text as it is.
            Token t{"", true};
            for (++i;; ++i) {
                if (i >= line.size()) throw ScriptError(file, lineNo, "unterminated quote");
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                t.text += line[i];
            }
            ++i;
            out.push_back(std::move(t));
        } else {
            // A # ends the word and the line even in mid-word: click A#B reads as click A, so a
            // path holding # needs quotes.
            size_t end = line.find_first_of(" \t\r#\"", i);
            if (end == std::string_view::npos) end = line.size();
            out.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return out;
}

std::optional<double> number(const std::string& s) { return engine::text::parseNumber(s); }

// "x,y" in world units, else an object path. A point a hundred screens away is a mistake, and
// one beyond a float's range would reach the input as infinity.
ScriptPoint point(const Token& t, const char* command, const std::string& file, int line) {
    constexpr double kMaxUnits = 10000;
    // Only an unquoted word whose two halves both parse as numbers is a point. "3,4" in quotes, or
    // Shop,1 without them, stays an object path.
    if (!t.quoted) {
        auto comma = t.text.find(',');
        if (comma != std::string::npos) {
            auto x = number(t.text.substr(0, comma)), y = number(t.text.substr(comma + 1));
            if (x && y && (std::abs(*x) > kMaxUnits || std::abs(*y) > kMaxUnits))
                throw ScriptError(file, line,
                                  std::string(command) +
                                      ": expected x,y within 10000 world units of the centre, got \"" +
                                      engine::media::printable(t.text, 80) + "\"");
            if (x && y) return {"", {float(*x), float(*y)}};
        }
    }
    return {t.text, {}};
}

struct CommandForm {
    const char* name;
    ScriptCommand::Kind kind;
    const char* args;  // for messages; the number of words is the arity
    // The count parseLine enforces. args is only printed, so "PATH or X,Y" goes with 1.
    int arity;
};

// A new command needs a row here and a case in ScriptRunner::start; parseLine needs its own case
// only when the argument is more than one non-empty word.
const CommandForm kCommands[] = {
    {"wait", ScriptCommand::Kind::Wait, "SECONDS", 1},
    {"wait-for", ScriptCommand::Kind::WaitFor, "PATH", 1},
    {"frames", ScriptCommand::Kind::Frames, "N", 1},
    {"drag", ScriptCommand::Kind::Drag, "FROM TO", 2},
    {"click", ScriptCommand::Kind::Click, "PATH or X,Y", 1},
    {"hold", ScriptCommand::Kind::Hold, "PATH|X,Y SECONDS", 2},
    {"key", ScriptCommand::Kind::KeyBack, "back", 1},
    {"load", ScriptCommand::Kind::Load, "SCENE", 1},
    {"expect-log", ScriptCommand::Kind::ExpectLog, "\"TEXT\"", 1},
    {"expect-active", ScriptCommand::Kind::ExpectActive, "PATH", 1},
    {"expect-inactive", ScriptCommand::Kind::ExpectInactive, "PATH", 1},
    {"expect-sprite", ScriptCommand::Kind::ExpectSprite, "PATH SPRITE", 2},
    {"screenshot", ScriptCommand::Kind::Screenshot, "FILE", 1},
    {"quit", ScriptCommand::Kind::Quit, "", 0},
};

// words must not be empty, since words[0] is read unchecked; parseScript skips blank lines and
// lines with only a comment first.
ScriptCommand parseLine(const std::vector<Token>& words, const std::string& source, const std::string& file, int line) {
    using K = ScriptCommand::Kind;
    auto fail = [&](const std::string& what) { return ScriptError(file, line, what); };
    const CommandForm* form = nullptr;
    if (!words[0].quoted)
        for (const CommandForm& s : kCommands)
            if (words[0].text == s.name) form = &s;
    if (!form) throw fail("unknown command \"" + engine::media::printable(words[0].text, 80) + "\"");
    // Must come before the switch, which indexes words[1] and words[2] without looking. For "drag
    // A" there is 2 - 1 = 1 argument against an arity of 2, and the error reads "drag takes FROM
    // TO".
    if (int(words.size()) - 1 != form->arity)
        throw fail(std::string(form->name) + (form->arity ? std::string(" takes ") + form->args : " takes nothing"));

    ScriptCommand c;
    c.kind = form->kind;
    c.line = line;
    c.source = source;
    const std::string arg = form->arity ? words[1].text : "";
    switch (c.kind) {
    case K::Wait: {
        auto s = number(arg);
        if (!s || *s < 0 || *s > kMaxWait)
            throw fail("wait: expected seconds from 0 to 86400, got \"" + engine::media::printable(arg, 80) + "\"");
        c.seconds = *s;
        break;
    }
    case K::Frames: {
        auto n = number(arg);
        // The upper bound keeps the cast to int in range; the floor test turns away 2.5, whose
        // floor is 2.
        if (!n || *n < 1 || *n != std::floor(*n) || *n > 1e9)
            throw fail("frames: expected a whole number of at least 1, got \"" + engine::media::printable(arg, 80) +
                       "\"");
        c.frames = int(*n);
        break;
    }
    case K::Drag:
        c.from = point(words[1], "drag", file, line);
        c.to = point(words[2], "drag", file, line);
        break;
    case K::Click:
        if (arg.empty()) throw fail("click: expected PATH or X,Y, got \"\"");
        c.from = point(words[1], "click", file, line);
        c.arg = arg;
        break;
    case K::Hold: {
        c.from = point(words[1], "hold", file, line);
        auto s = number(words[2].text);
        if (!s || *s < 0 || *s > 60)
            throw fail("hold: expected seconds from 0 to 60, got \"" + engine::media::printable(words[2].text, 80) +
                       "\"");
        c.seconds = *s;
        break;
    }
    case K::ExpectSprite:
        c.arg = arg;
        c.value = words[2].text;
        break;
    case K::KeyBack:
        if (arg != "back")
            throw fail("key: the only key is \"back\", got \"" + engine::media::printable(arg, 80) + "\"");
        break;
    case K::ExpectLog:
        if (!words[1].quoted) throw fail("expect-log: the text must be in double quotes");
        c.arg = arg;
        break;
    // The commands with one plain argument, which may not be empty, and quit, whose arity of 0
    // skips that test.
    default:
        if (form->arity && arg.empty()) throw fail(std::string(form->name) + ": expected " + form->args + ", got \"\"");
        c.arg = arg;
        break;
    }
    return c;
}

// The object at a path from a scene root (or, without a slash, by name anywhere), active or not.
bool exists(engine::World& world, const std::string& path) {
    auto slash = path.find('/');
    if (slash == std::string::npos) {
        bool found = false;
        world.forEachObject([&](engine::Object& o) { found = found || o.name() == path; }, true);
        return found;
    }
    // "A/B/C" splits into the root A and the rest "B/C". Several loaded scenes may have a root of
    // that name, so the search goes on until one of them also holds the rest.
    std::string rootName = path.substr(0, slash), rest = path.substr(slash + 1);
    for (auto& scene : world.scenes().loaded())
        for (engine::Object* root : scene->roots())
            if (root->name() == rootName && !root->isDestroying() && root->transform().find(rest)) return true;
    return false;
}

// Why a finger pressing the object at `path` would not touch it (off the screen, or under something
// else that takes the press); empty when it would. `hit` is what the finger lands on.
std::string unreachable(engine::World& world, const std::string& path, engine::ObjectRef& hit) {
    engine::ObjectRef target = world.find(path);
    if (!target) return exists(world, path) ? "it is not active" : "there is no such object";
    auto& input = world.system<engine::InputSystem>();
    engine::Vec2 screen = input.screenPointOf(*target), size = world.screenSize();
    // The far edges are outside: on a screen 1280 wide, x = 1279.5 is on it and x = 1280 is not.
    if (screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y) return "it is off the screen";
    hit = input.hitTest(screen);
    // Climbs from what was hit towards the root, so a finger on a child of the target counts as
    // touching the target. A hit on the target's parent does not.
    for (engine::Object* o = hit.get(); o; o = o->transform().parentPtr())
        if (o == target.get()) return {};
    return hit ? "it is under " + hit->path() : "it takes no finger";
}

// Thrown by start and by the queued steps, caught in beforeFrame. Code 1 means the game was not in
// the state the script asked for, 2 that the command could not be carried out, such as a path with
// no object.
struct Failure {
    int code;
    std::string what;
};

}  // namespace

Script parseScript(std::string_view text, const std::string& file) {
    Script s{file, {}};
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark
    int lineNo = 0;
    size_t pos = 0;
    // The <= gives empty text, or text ending in a newline, one last empty line, which yields no
    // command. The loop still ends, because a last line without a newline sets pos to size + 1.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        ++lineNo;
        pos = end + 1;
        auto words = tokenize(line, file, lineNo);
        if (words.empty()) continue;
        // The line as written, comment included, is kept for failure messages and warnings. The
        // trim drops the \r of Windows line ends.
        std::string source(line);
        while (!source.empty() && (source.back() == '\r' || source.back() == ' ')) source.pop_back();
        s.commands.push_back(parseLine(words, source, file, lineNo));
    }
    return s;
}

Script loadScript(const std::string& path) {
    // Only a regular file: a folder would read as an empty script, a device or a pipe might never
    // end.
    namespace files = engine::files;
    const files::Kind kind = files::kind(path);
    if (kind == files::Kind::Folder) throw ScriptError(path, 0, "is a folder, not a script file");
    if (kind == files::Kind::Other) throw ScriptError(path, 0, "is not a regular file");
    const files::Contents read = files::readAll(path, kMaxScriptBytes);
    if (read.status == files::Contents::Status::TooLarge)
        throw ScriptError(path, 0,
                          "is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB, too large for a script");
    if (!read) throw ScriptError(path, 0, "cannot be read");
    return parseScript(read.bytes, path);
}

// ---- running --------------------------------------------------------------------------------

ScriptRunner::ScriptRunner(Script script, engine::World& world, Screenshot screenshot)
    : script_(std::move(script)), world_(world), screenshot_(std::move(screenshot)) {}

// Gives 0 before the first command and again once the script has run past its last one. current_
// points into script_.commands, so that list must not change during a run.
int ScriptRunner::line() const { return current_ ? current_->line : 0; }

std::string ScriptRunner::where() const { return script_.file + ":" + std::to_string(line()); }

// An empty path marks a world point. An object is looked up once, when its command starts, and
// must be active then.
engine::Vec2 ScriptRunner::screenPoint(const ScriptPoint& p) {
    if (p.path.empty()) return engine::screenContext(world_).toScreen({p.world.x, p.world.y, 0});
    engine::ObjectRef o = world_.find(p.path);
    if (!o)
        throw Failure{2, exists(world_, p.path) ? engine::media::printable(p.path, 80) + " is not active"
                                                : "no object at " + engine::media::printable(p.path, 80)};
    return world_.system<engine::InputSystem>().screenPointOf(*o);
}

// Called with steps_ empty. Commands that return from the switch are done at once, so beforeFrame
// goes on to the next command in the same frame; the others leave their work in steps_.
void ScriptRunner::start(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    auto& input = world_.system<engine::InputSystem>();
    // Queues an action that runs a single time. Step::Frame lets the world step before what
    // follows, Step::Next goes straight on.
    auto once = [this](std::function<void()> action, Step step) {
        steps_.push_back([action = std::move(action), step] {
            action();
            return step;
        });
    };
    switch (c.kind) {
    case K::Wait: {
        // The margin absorbs rounding: sixty frames of 1/60 s can add up to slightly less than 1,
        // and "wait 1" would then take a 61st frame. "wait 0" passes without any frame.
        double until = world_.time().unscaledTime + c.seconds - 1e-6;
        steps_.push_back([this, until] { return world_.time().unscaledTime >= until ? Step::Next : Step::Again; });
        break;
    }
    case K::WaitFor: {
        double until = world_.time().unscaledTime + kWaitForLimit;
        std::string path = c.arg;
        // Asked again each frame and sends no input. An object that does not exist yet is waited
        // for like a covered one. Reach is tested before the limit, so an object that comes free
        // on the last try still passes.
        steps_.push_back([this, path, until] {
            engine::ObjectRef hit;
            std::string why = unreachable(world_, path, hit);
            if (why.empty()) return Step::Next;
            if (world_.time().unscaledTime >= until)
                throw Failure{1, "still out of reach after 30 s: " + engine::media::printable(why, 200)};
            return Step::Again;
        });
        break;
    }
    case K::Frames: {
        // The count is shared because the step's own captures are constant. With N = 3 the calls
        // leave 2, 1 and 0 and answer Again, Again, Frame: three answers that each let one world
        // step run.
        auto left = std::make_shared<int>(c.frames);
        steps_.push_back([left] { return --*left > 0 ? Step::Again : Step::Frame; });
        break;
    }
    case K::Click: {
        engine::Vec2 p = screenPoint(c.from);
        if (!c.from.path.empty()) checkReach(c.from.path);
        // Press and release fall in different frames, so the world steps once with the finger down
        // and pressCanClick has a result to report. A miss only logs a warning; the release is
        // sent regardless, or the pointer would stay down.
        once([&input, p] { input.pointerDown(p); }, Step::Frame);
        once(
            [this, &input, p] {
                if (!input.pressCanClick()) missed("nothing to press", p);
                input.pointerUp(p);
            },
            Step::Frame);
        break;
    }
    case K::Drag: {
        // Both ends are fixed here; an object that moves during the drag is not followed.
        engine::Vec2 a = screenPoint(c.from), b = screenPoint(c.to);
        if (!c.from.path.empty()) checkReach(c.from.path);
        once([&input, a] { input.pointerDown(a); }, Step::Frame);
        for (int i = 1; i <= kDragSteps; ++i) {
            // From x = 0 to x = 80 the moves land on 10, 20 and so on up to 80, so the pointer is
            // already at the target one frame before the release. The whole drag takes 1 + 8 + 1 =
            // 10 frames.
            engine::Vec2 p = a + (b - a) * (float(i) / kDragSteps);
            once(
                [this, &input, p, i, a] {
                    // Asked on the first move, one frame after the press, and reported at the
                    // press point a rather than at p.
                    if (i == 1 && !input.pressCanDrag()) missed("nothing to drag", a);
                    input.pointerMove(p);
                },
                Step::Frame);
        }
        once([&input, b] { input.pointerUp(b); }, Step::Frame);
        break;
    }
    case K::Hold: {
        // Pressed where the finger lands, held for the seconds, let go there: as at the parental gate.
        engine::Vec2 p = screenPoint(c.from);
        if (!c.from.path.empty()) checkReach(c.from.path);
        once([&input, p] { input.pointerDown(p); }, Step::Frame);
        // The end time is set by a step of its own, after the frame of the press, so the hold is
        // measured from there and not from the start of the command. The two later steps share the
        // value through the pointer.
        auto until = std::make_shared<double>(0);
        double seconds = c.seconds;
        once([this, until, seconds] { *until = world_.time().unscaledTime + seconds - 1e-6; }, Step::Next);
        steps_.push_back([this, until] { return world_.time().unscaledTime >= *until ? Step::Next : Step::Again; });
        once([&input, p] { input.pointerUp(p); }, Step::Frame);
        break;
    }
    case K::KeyBack:
        once([&input] { input.backKey(); }, Step::Frame);
        break;
    case K::Load: {
        if (world_.scenes().buildIndexOf(c.arg) < 0)
            throw Failure{2, "no scene \"" + engine::media::printable(c.arg, 80) + "\" in the build list"};
        std::string name = c.arg;
        once([this, name] { world_.scenes().loadScene(name); }, Step::Frame);
        // Runs after the world has stepped once since the request. A load that failed leaves
        // another scene active, which is how it is noticed here.
        steps_.push_back([this, name] {
            if (world_.scenes().activeSceneName() != name) throw Failure{2, "the scene did not load (see the log)"};
            return Step::Next;
        });
        break;
    }
    case K::ExpectLog: {
        // Compares whole lines, not parts of them, and does not wait: the line must already be
        // there. It may date from any earlier point of the kept history, before the previous
        // command too.
        for (const auto& l : engine::log::history())
            if (l.text == c.arg) return;
        throw Failure{1, "no such line in the log"};
    }
    case K::ExpectActive:
        // find sees active objects only, so exists is asked afterwards to tell an inactive object
        // (code 1) from a wrong path (code 2).
        if (world_.find(c.arg)) return;
        if (!exists(world_, c.arg)) throw Failure{2, "no object at " + engine::media::printable(c.arg, 80)};
        throw Failure{1, "it is inactive"};
    case K::ExpectInactive:
        // Existence comes first: otherwise a mistyped path would pass as inactive.
        if (!exists(world_, c.arg)) throw Failure{2, "no object at " + engine::media::printable(c.arg, 80)};
        if (world_.find(c.arg)) throw Failure{1, "it is active"};
        return;
    case K::ExpectSprite: {
        engine::ObjectRef o = world_.find(c.arg);
        if (!o && !exists(world_, c.arg)) throw Failure{2, "no object at " + c.arg};
        if (!o) throw Failure{1, "it is inactive"};
        auto* image = o->getComponent<engine::Image>();
        // With no Image or no sprite the text is "no sprite", so expect-sprite PATH "no sprite"
        // checks for exactly that.
        std::string shown = image && image->sprite ? image->sprite->path : "no sprite";
        if (shown != c.value) throw Failure{1, "it shows " + shown};
        return;
    }
    case K::Screenshot: {
        std::string error;
        // Taken before this frame's world step, so the picture shows the state the last step left.
        if (!screenshot_(c.arg, error)) throw Failure{2, "cannot save " + c.arg + ": " + error};
        return;
    }
    case K::Quit:
        // Finished makes beforeFrame return at once, so later commands do not run. The quit
        // request also ends a run limited by --frames or --seconds, which would play on after a
        // script that just reaches its end.
        world_.quit();
        state_ = State::Finished;
        return;
    }
}

void ScriptRunner::checkReach(const std::string& path) const {
    engine::ObjectRef hit;
    // The test below compares with the exact wording unreachable returns, so the two texts must
    // change together.
    std::string why = unreachable(world_, path, hit);
    // A press that reaches nothing at all gets the press's own warning (nothing to press or drag).
    if (why.empty() || (!hit && why != "it is off the screen")) return;
    // Cannot be null here: "off the screen" and "under" are both reported only after unreachable
    // has found the target.
    engine::ObjectRef target = world_.find(path);
    missed((engine::media::printable(path, 80) + ": " + why).c_str(),
           world_.system<engine::InputSystem>().screenPointOf(*target));
}

// Only warns, the script carries on. The place is given in world units, the form a script's x,y
// takes, so it can be compared with the commands.
void ScriptRunner::missed(const char* what, engine::Vec2 screen) const {
    engine::Vec3 w = engine::screenToWorld(engine::screenContext(world_), screen);
    char at[64];
    std::snprintf(at, sizeof at, "%.2f,%.2f", w.x, w.y);
    engine::log::warning(where() + ": " + engine::media::printable(current_ ? current_->source : std::string(), 200) +
                         ": " + what + " at " + at);
}

// Runs as much as fits before the next world step. For "expect-active A" then "click B", one call
// does the check, queues the click, sends the press and returns. Finished and Failed are final:
// later calls just repeat them.
ScriptRunner::State ScriptRunner::beforeFrame() {
    if (state_ != State::Running) return state_;
    try {
        while (true) {
            if (steps_.empty()) {
                if (next_ >= script_.commands.size()) {
                    current_ = nullptr;
                    return state_ = State::Finished;
                }
                current_ = &script_.commands[next_++];
                start(*current_);
                if (state_ != State::Running) return state_;
                continue;
            }
            Step s = steps_.front()();
            // Again leaves the step at the front to be asked next frame. Frame and Next both
            // remove it, and only Frame gives control back.
            if (s == Step::Again) return state_;
            steps_.pop_front();
            if (s == Step::Frame) return state_;
        }
    } catch (const Failure& f) {
        // current_ is set here, since a Failure comes only from start or from a step that start
        // queued. Clearing the steps drops the rest of the command, such as a pointer release
        // still to come.
        exitCode_ = f.code;
        message_ = where() + ": " + engine::media::printable(current_->source, 200) + ": " + f.what;
        steps_.clear();
        return state_ = State::Failed;
    }
}

}  // namespace app
