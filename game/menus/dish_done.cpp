/*
 * Records finished dishes in the player preferences and turns a decorated dish into a line of text
 * and back. DishDone writes the done mark and the picture when it wakes, and DishDoneSticker polls
 * the mark to show or hide its image. pictureOf and showPicture share one format, the dish's
 * sprite path followed by one entry per child in child order, so a change to either must be
 * matched in the other.
 */
#include "game/menus/dish_done.h"

#include <stdexcept>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "game/menus/dish_list.h"

COOKLING_DEFINE_COMPONENT(DishDone)
COOKLING_DEFINE_COMPONENT(DishDoneSticker)

namespace {
// Why `dish` names no dish, or "" when it does.
std::string notADish(int dish, const engine::Component& c) {
    const int count = dishList(c.world()).count();
    if (dish >= 0 && dish < count) return "";
    return c.object().path() + ": dish " + std::to_string(dish) + " is not one of the " + std::to_string(count) +
           " dishes";
}
}  // namespace

std::string dishDoneKey(int dish) { return "DishDone" + std::to_string(dish); }
std::string dishPictureKey(int dish) { return "DishPicture" + std::to_string(dish); }

namespace {
constexpr char kSeparator = '|';

std::string spriteShown(const engine::Object& o) {
    // Hidden objects, objects without an Image and images without a sprite all read as "", so a
    // slot keeps its place in the text even when it shows nothing.
    const auto* image = o.getComponent<engine::Image>();
    return o.activeSelf() && image && image->sprite ? image->sprite->path : "";
}
}  // namespace

std::string pictureOf(const engine::Object& dish) {
    std::string out = spriteShown(dish);
    const engine::Transform& t = dish.transform();
    // A plate a.svg with three slots, the second hidden, becomes "a.svg|b.svg||c.svg"; the empty
    // entry keeps c.svg in the third slot.
    for (int i = 0; i < t.childCount(); ++i) out += kSeparator + spriteShown(*t.child(i));
    return out;
}

std::string showPicture(engine::World& world, engine::Object& dish, const std::string& picture) {
    std::vector<std::string> names;
    // Splits by hand so that empty entries survive: "a||b" gives "a", "" and "b". The last name
    // has no separator after it and ends the loop, so there is at least one name even for an empty
    // text.
    for (size_t at = 0;;) {
        size_t end = picture.find(kSeparator, at);
        names.push_back(picture.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    const engine::Transform& t = dish.transform();
    if (int(names.size()) != t.childCount() + 1)
        return "it names " + std::to_string(names.size()) + " pictures for a dish and " +
               std::to_string(t.childCount()) + " slots";
    // Everything is checked before anything changes: the names come from the settings file.
    std::vector<engine::SpritePtr> sprites;
    for (size_t i = 0; i < names.size(); ++i) {
        // Only a slot may be empty, meaning hidden. An empty name for the dish itself goes through
        // the same check as any other name.
        if (names[i].empty() && i > 0) {
            sprites.push_back(nullptr);
            continue;
        }
        engine::SpritePtr s =
            engine::isSafeResourceName(names[i]) ? world.assets().sprite(names[i]) : engine::SpritePtr{};
        if (!s || s->missing) return "\"" + names[i] + "\" is not a picture of the game";
        sprites.push_back(s);
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        engine::Object& o = i == 0 ? dish : *t.child(int(i) - 1);
        // An emptied slot keeps its old sprite and is merely deactivated; the dish itself is never
        // switched on or off here.
        if (sprites[i]) o.getComponent<engine::Image>()->sprite = sprites[i];
        if (i > 0) o.setActive(bool(sprites[i]));
    }
    return "";
}

bool dishDone(int dish) { return engine::PlayerPrefs::GetInt(dishDoneKey(dish), 0) == 1; }

void DishDone::reflect(engine::Reflector<DishDone>& r) {
    r.field("dish", &DishDone::dish).field("picture", &DishDone::picture);
}

void DishDone::awake() {
    // Throws before anything is stored, so a wrong number leaves no key behind.
    if (std::string why = notADish(dish, *this); !why.empty()) throw std::invalid_argument(why);
    engine::PlayerPrefs::SetInt(dishDoneKey(dish), 1);
    // Without a picture object, a picture stored earlier for this dish stays as it is.
    if (const engine::Object* p = picture.get()) engine::PlayerPrefs::SetString(dishPictureKey(dish), pictureOf(*p));
}

void DishDoneSticker::reflect(engine::Reflector<DishDoneSticker>& r) { r.field("dish", &DishDoneSticker::dish); }

void DishDoneSticker::start() {
    if (std::string why = notADish(dish, *this); !why.empty()) {
        engine::log::error(why);
        setEnabled(false);  // once, not every frame
        return;
    }
    update();
}

void DishDoneSticker::update() {
    // Read every frame (the store answers from memory), so the parents' "start over" shows at once.
    auto* image = object().getComponent<engine::Image>();
    bool done = dishDone(dish);
    // Writes only on a change, so the image is left alone in the frames between.
    if (image && image->enabled() != done) image->setEnabled(done);
}
