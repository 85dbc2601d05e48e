/*
 * Two reports on the game's data and classes, printed to stdout in place of a game run. checkData
 * starts one world on the data folder and sends its scenes, templates and dish list through it in
 * turn; what the checks find and what the engine logs meanwhile land in one Faults list, printed
 * after the world is gone. Scenes and templates both end in checkObjects, which builds the
 * objects, resolves their references and then compares list lengths. listClasses needs no world:
 * it reads the class registry and creates throwaway components to show defaults.
 */
#include "app/authoring.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/menus/dish_list.h"

namespace app {

namespace {

// Every error and warning the engine logs while the check runs is a fault: the assets write one
// line for a sprite or clip they cannot read, the build list one for a bad entry.
class Faults {
public:
    // The sink holds this object's address, so a Faults has to stay where it was made until the
    // destructor takes the sink off again.
    Faults() {
        sink_ = engine::log::addSink([this](const engine::log::Line& l) {
            if (l.level != engine::log::Level::Info) add(l.text);
        });
    }
    ~Faults() { engine::log::removeSink(sink_); }
    void add(const std::string& line) {
        if (seen_.insert(line).second) lines_.push_back(line);  // a sprite used twice is one fault
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    int sink_ = 0;
    // seen_ answers whether a line is new; lines_ keeps the order in which the faults turned up,
    // which the sorted set would lose.
    std::set<std::string> seen_;
    std::vector<std::string> lines_;
};

// The parallel lists of every component under `root` whose lengths fall short of their leader.
void checkParallelLists(engine::Object& root, const std::string& file, Faults& faults) {
    for (const auto& c : root.components()) {
        // Groups are declared per class, so the walk climbs from the component's own class through
        // its bases to reach the inherited ones.
        for (const engine::ClassInfo* info = &c->classInfo(); info; info = info->base)
            for (const auto& group : info->parallel) {
                const auto* lead = info->field(group.front());
                // -1 stands for a field name that is not found, and a negative length on either
                // side skips the comparison. With a leader of 5 entries, a follower of 3 is a
                // fault while one of 7 passes.
                long want = lead ? lead->length(*c) : -1;
                for (size_t i = 1; i < group.size(); ++i) {
                    const auto* f = info->field(group[i]);
                    long have = f ? f->length(*c) : -1;
                    if (want >= 0 && have >= 0 && have < want)
                        faults.add(file + ": " + root.path() + ": " + info->name + "." + group[i] + " has " +
                                   std::to_string(have) + " entries, fewer than the " + std::to_string(want) + " of " +
                                   group.front() + " it runs beside");
                }
            }
    }
    for (engine::Object* child : root.transform().children()) checkParallelLists(*child, file, faults);
}

// Builds the objects of one file (a scene's list, or a template's one object) and checks them. A
// file that does not build is one fault, named by the builder (file, JSON path, what was
// expected); every reference to no object is one fault each.
void checkObjects(engine::World& world, const std::string& file, const std::vector<const engine::json*>& objects,
                  const std::string& jsonPath, Faults& faults) {
    engine::SceneBuilder builder(world, file);
    try {
        // The path in a message depends on the caller: a template passes "$" with one object and
        // keeps "$", while a scene with one object passes "$.objects" and gets "$.objects[0]".
        for (size_t i = 0; i < objects.size(); ++i)
            builder.buildObject(*objects[i],
                                objects.size() == 1 && jsonPath == "$" ? "$" : jsonPath + "[" + std::to_string(i) + "]",
                                nullptr, nullptr);
        std::vector<std::string> unresolved;  // every reference to no object, not just the first
        builder.finish(&unresolved);
        for (const std::string& e : unresolved) faults.add(e);
        // List lengths are compared once the references resolve, so a file with a dangling
        // reference shows its short lists after that is mended.
        if (unresolved.empty())
            for (engine::Object* root : builder.roots()) checkParallelLists(*root, file, faults);
    } catch (const engine::SceneFileError& e) {
        faults.add(e.what());
    }
    // Reached after a finished build and after a caught SceneFileError alike, since the next file
    // is built in the same world.
    builder.discard();
}

void checkScene(engine::World& world, const std::string& name, Faults& faults) {
    std::string file = world.assets().fullPath("scenes/" + name + ".json"), error;
    auto text = engine::readDataFile(file, error);
    if (!text) return faults.add(error);
    // Declared outside the try block because the pointers gathered below point into this document
    // and are used until checkObjects returns.
    std::optional<engine::JsonDocument> parsed;
    try {
        parsed.emplace(*text);
    } catch (const engine::json::exception& e) {
        return faults.add(file + ": $: expected valid JSON (" + e.what() + ")");
    }
    const engine::json& doc = **parsed;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        return faults.add(file + ": $.objects: expected an array of objects");
    std::vector<const engine::json*> objects;
    for (const auto& o : doc["objects"]) objects.push_back(&o);
    checkObjects(world, file, objects, "$.objects", faults);
}

void checkTemplate(engine::World& world, const std::string& name, Faults& faults) {
    auto t = world.loadTemplate(name);  // a broken file logs its own fault
    if (t) checkObjects(world, t->file, {&t->object}, "$", faults);
}

void checkDishes(engine::World& world, const std::vector<std::string>& build, Faults& faults) {
    std::string file = world.assets().fullPath("dishes.json"), error;
    auto text = engine::readDataFile(file, error);
    if (!text) return faults.add(error);
    DishList list;
    try {
        list = parseDishList(*text, file);
    } catch (const engine::SceneFileError& e) {
        return faults.add(e.what());
    }
    auto inBuild = [&](const std::string& s) { return std::find(build.begin(), build.end(), s) != build.end(); };
    for (size_t i = 0; i < list.dishes.size(); ++i) {
        const Dish& d = list.dishes[i];
        std::string where = file + ": $.dishes[" + std::to_string(i) + "] (" + d.name + "): ";
        for (const std::string& scene : {d.firstScene, d.decorScene})
            if (!inBuild(scene)) faults.add(where + "scene \"" + scene + "\" is not in the build list");
        // The results are dropped: these calls are made for the line the assets log when a file
        // cannot be read, which the Faults sink picks up.
        for (const std::string& sprite : d.pages) world.assets().sprite(sprite);
        world.assets().sprite(d.card);
        world.assets().sprite(d.insideCover);
        world.assets().clip(d.music);
    }
    world.assets().clip(list.homeMusic);
}

// The names of the templates folder's files, without ".json", in order.
std::vector<std::string> templateNames(const std::string& dataDir) {
    std::vector<std::string> out;
    // With an error code the iterator gives an empty range for a missing folder instead of
    // throwing, so the list is then empty.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dataDir + "/templates", ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting makes two runs over the same data report in the same
    // order.
    std::sort(out.begin(), out.end());
    return out;
}

std::string argName(const engine::MethodInfo& m) {
    switch (m.kind) {
    case engine::ArgKind::None:
        return "";
    case engine::ArgKind::Int:
        return "int";
    case engine::ArgKind::Float:
        return "float";
    case engine::ArgKind::Bool:
        return "bool";
    case engine::ArgKind::String:
        return "string";
    case engine::ArgKind::Object:
        return "object";
    case engine::ArgKind::Component:
        return m.argClass.empty() ? "component" : m.argClass;
    }
    return "";
}

}  // namespace

int checkData(const std::string& dataDir) {
    engine::log::setConsole(false);  // the faults are printed once each, below
    // Made before the world and outliving it, so that lines logged while the world starts up or is
    // torn down count as faults too.
    Faults faults;
    size_t scenes = 0, templates = 0;
    {
        engine::World::Options wo;
        wo.dataDir = dataDir;
        engine::World world(wo);
        const std::vector<std::string> build = world.scenes().buildList();
        // Without this an empty list would pass: the scene loop would have nothing to do and find
        // no fault.
        if (build.empty()) faults.add(world.assets().fullPath("scenes/build.json") + ": lists no scene");
        for (const std::string& name : build) checkScene(world, name, faults);
        for (const std::string& name : templateNames(dataDir)) checkTemplate(world, name, faults);
        checkDishes(world, build, faults);
        scenes = build.size();
        templates = templateNames(dataDir).size();
    }
    engine::log::setConsole(true);
    for (const std::string& line : faults.lines()) std::printf("%s\n", line.c_str());
    std::printf("check-data: %zu scenes, %zu templates: %zu faults\n", scenes, templates, faults.lines().size());
    std::fflush(stdout);
    return faults.lines().empty() ? 0 : 1;
}

int listClasses() {
    for (const engine::ClassInfo* info : engine::ClassDB::all()) {
        std::string line = info->name;
        if (info->base && info->base->name != info->name) line += " : " + info->base->name;
        if (!info->create) line += " (abstract)";
        std::printf("%s\n", line.c_str());
        // An instance outside any world, made to read the default values from; an abstract class
        // has none, so its fields show name and type without a default.
        std::unique_ptr<engine::Component> fresh = info->create ? info->create() : nullptr;
        for (const auto& f : info->fields) {
            std::string field = "  " + f.name + ": " + f.type;
            if (fresh) field += " = " + f.show(*fresh);
            std::printf("%s\n", field.c_str());
        }
        for (const auto& m : info->methods) std::printf("  %s(%s)\n", m.name.c_str(), argName(m).c_str());
        for (const auto& group : info->parallel) {
            std::string g = "  parallel:";
            for (const auto& name : group) g += " " + name;
            std::printf("%s\n", g.c_str());
        }
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace app
