#pragma once
// The game's dishes, from the data folder's dishes.json: the one list that everything naming or
// counting dishes reads (the menu's cards, the recipe books, the music tracks, the autoplay, the
// tests). A dish's number is its place in the list; the music index of the front-end theme comes
// after the dishes' tracks.
//
//   {"homeMusic": "music/track5.score",
//    "dishes": [{"name": "Noodles", "card": "sprites/dishes/dish0_noodles.svg",
//                "music": "music/track0.score", "firstScene": "NoodlesStep1",
//                "decorScene": "NoodlesDecor",
//                "book": {"insideCover": "sprites/book/page_inside_dish0.svg",
//                         "pages": ["sprites/book/page_cover_dish0.svg", ...]}}, ...]}
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Component;
class World;
}  // namespace engine

struct Dish {
    std::string name;        // for people: log lines, test names
    std::string card;        // the menu card's sprite
    std::string music;       // the track played from the dish's book on
    std::string firstScene;  // the book's cook button loads it
    std::string decorScene;  // the dish's last step, its decoration
    std::string insideCover;
    std::vector<std::string> pages;  // the recipe book, cover first
};

struct DishList {
    std::string homeMusic;  // the home screen's and the menu's theme
    std::vector<Dish> dishes;

    int count() const { return static_cast<int>(dishes.size()); }
    int homeTrack() const { return count(); }      // music index of homeMusic
    std::vector<std::string> musicTracks() const;  // by music index: the dishes', then homeMusic
};

// Parses the text of a dish list; throws engine::SceneFileError naming the file and the member.
DishList parseDishList(const std::string& text, const std::string& file);

// The list of the world's data folder, read once per folder. A list that cannot be read logs one
// error line and reads as no dishes (the menu then shows none; the game does not stop); a folder
// without one (data with no menu, like the engine's demo) has no dishes.
const DishList& dishList(engine::World& world);

// One copy of template `templateName` under `parent` per listed dish, named `prefix` + the dish's
// number, each handed to `dress` (with its number and dish) as soon as it is made. For `owner`
// (a component building its scene): a missing template is one error line naming it, and nothing
// is made.
void placePerDish(engine::Component& owner, const std::string& templateName, const engine::ObjectRef& parent,
                  const std::string& prefix, const std::function<void(engine::Object&, int, const Dish&)>& dress);
