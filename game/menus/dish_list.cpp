/*
 * Reads dishes.json into a DishList, checking each member on the way, and hands the result out
 * from a cache keyed by data folder. Parsing is strict: the first wrong member throws an error
 * carrying the file and a path such as $.dishes[1].book.pages[0]. dishList catches that error and
 * logs it, so its callers see either a complete list or an empty one. placePerDish builds on the
 * list to make one template copy per dish.
 */
#include "game/menus/dish_list.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/files/files.h"

namespace {

using nlohmann::json;

// A data path or scene name: a non-empty string naming something inside the data folder.
std::string name(const json& j, const char* key, const std::string& file, const std::string& path) {
    // contains must come first: operator[] on a const json object requires the key to exist.
    if (!j.contains(key) || !j[key].is_string() || !engine::isSafeResourceName(j[key].get<std::string>()))
        throw engine::SceneFileError(file, path + "." + key, "a name inside the data folder");
    return j[key].get<std::string>();
}

Dish readDish(const json& j, const std::string& file, const std::string& path) {
    if (!j.is_object()) throw engine::SceneFileError(file, path, "a dish (an object)");
    // Unknown members are refused so that a misspelt one is reported under its own name: "musik"
    // in the first dish fails at $.dishes[0].musik. A "comment" member is accepted and ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "card" && it.key() != "music" && it.key() != "firstScene" &&
            it.key() != "decorScene" && it.key() != "book" && it.key() != "comment")
            throw engine::SceneFileError(file, path + "." + it.key(),
                                         "one of name, card, music, firstScene, decorScene, book");
    Dish d;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        throw engine::SceneFileError(file, path + ".name", "the dish's name");
    d.name = j["name"].get<std::string>();
    d.card = name(j, "card", file, path);
    d.music = name(j, "music", file, path);
    d.firstScene = name(j, "firstScene", file, path);
    d.decorScene = name(j, "decorScene", file, path);
    if (!j.contains("book") || !j["book"].is_object())
        throw engine::SceneFileError(file, path + ".book", "the recipe book (insideCover, pages)");
    const json& book = j["book"];
    d.insideCover = name(book, "insideCover", file, path + ".book");
    // An empty list is refused too, so a parsed dish has at least its cover page.
    if (!book.contains("pages") || !book["pages"].is_array() || book["pages"].empty())
        throw engine::SceneFileError(file, path + ".book.pages", "a list of page sprites, the cover first");
    for (size_t i = 0; i < book["pages"].size(); ++i) {
        const json& p = book["pages"][i];
        if (!p.is_string() || !engine::isSafeResourceName(p.get<std::string>()))
            throw engine::SceneFileError(file, path + ".book.pages[" + std::to_string(i) + "]",
                                         "a sprite inside the data folder");
        d.pages.push_back(p.get<std::string>());
    }
    return d;
}

}  // namespace

std::vector<std::string> DishList::musicTracks() const {
    std::vector<std::string> out;
    for (const Dish& d : dishes) out.push_back(d.music);
    // The theme must go last to agree with homeTrack(): with three dishes the tracks are 0 to 2
    // and the theme is 3.
    out.push_back(homeMusic);
    return out;
}

DishList parseDishList(const std::string& text, const std::string& file) {
    json j;
    try {
        // Only the parser's own exceptions are reworded here; the member checks further down
        // already throw the error type that callers expect.
        j = json::parse(text);
    } catch (const json::exception& e) {
        throw engine::SceneFileError(file, "$", std::string("valid JSON (") + e.what() + ")");
    }
    if (!j.is_object()) throw engine::SceneFileError(file, "$", "an object with homeMusic and dishes");
    DishList list;
    list.homeMusic = name(j, "homeMusic", file, "$");
    if (!j.contains("dishes") || !j["dishes"].is_array() || j["dishes"].empty())
        throw engine::SceneFileError(file, "$.dishes", "a list of at least one dish");
    for (size_t i = 0; i < j["dishes"].size(); ++i)
        list.dishes.push_back(readDish(j["dishes"][i], file, "$.dishes[" + std::to_string(i) + "]"));
    return list;
}

const DishList& dishList(engine::World& world) {
    static std::mutex lock;
    static std::map<std::string, DishList> lists;  // by data folder
    // Held through the file read as well, so two threads asking for the same folder cannot both
    // load it.
    std::lock_guard<std::mutex> guard(lock);
    const std::string& dir = world.assets().dataDir();
    auto found = lists.find(dir);
    if (found != lists.end()) return found->second;
    // The empty entry goes in before the file is read, so a missing or faulty file is remembered
    // as no dishes and later calls neither read nor log again. References into a std::map stay
    // valid as other folders are added, which is why one can be returned.
    DishList& list = lists[dir];
    std::string file = world.assets().fullPath("dishes.json"), error;
    if (!engine::files::exists(file)) return list;  // data without a menu (the engine's demo)
    try {
        // The assignment happens only after the whole text has parsed, so an error cannot leave a
        // half-filled list.
        if (auto text = engine::readDataFile(file, error)) list = parseDishList(*text, file);
        else engine::log::error("dish list: " + error);
    } catch (const engine::SceneFileError& e) {
        engine::log::error(std::string("dish list: ") + e.what());
    }
    return list;
}

void placePerDish(engine::Component& owner, const std::string& templateName, const engine::ObjectRef& parent,
                  const std::string& prefix, const std::function<void(engine::Object&, int, const Dish&)>& dress) {
    auto made = owner.world().loadTemplate(templateName);
    if (!made) {
        engine::log::error(owner.describe() + ": no template \"" + templateName + "\"; no dish is shown");
        return;
    }
    const auto& dishes = dishList(owner.world()).dishes;
    for (size_t i = 0; i < dishes.size(); ++i) {
        engine::ObjectRef o = owner.world().instantiate(*made, parent);
        // Ends the whole run, not just this dish; copies made earlier remain in place.
        if (!o) return;  // the template's error is logged
        // Named before dress runs, so the callback already sees the final name.
        o->setName(prefix + std::to_string(i));
        dress(*o, static_cast<int>(i), dishes[i]);
    }
}
