/*
 * Builds the settings key of a part and reads stored sprite indexes back through it onto a model's
 * slots.
 */
#include "game/dressup/stored_look.h"

#include "engine/prefs/player_prefs.h"
#include "game/toolkit/extension_methods.h"

namespace dressup {

// "Dress" and part 3 give "Dress3DRESSUP"; a changed format would no longer find choices already
// stored.
std::string partKey(const std::string& levelName, int part) { return levelName + std::to_string(part) + "DRESSUP"; }

void wearStored(const std::string& levelName, const std::vector<engine::ObjectRef>& slots,
                const std::vector<engine::SpritePtr>& sprites, const std::function<void(const std::string&)>& warn) {
    for (size_t p = 0; p < slots.size(); ++p) {
        const std::string key = partKey(levelName, int(p));
        int v = engine::PlayerPrefs::GetInt(key, -1);
        if (v == -1) continue;
        // With 8 sprites 0 to 7 pass, while 8 or -2 warns.
        if (v < 0 || v >= int(sprites.size())) {
            warn(key + " holds item " + std::to_string(v) + ", which this screen does not have; part " +
                 std::to_string(p) + " keeps its look");
            continue;
        }
        ExtensionMethods::SetSprite(slots[p], sprites[size_t(v)], 100, true);
    }
}

}  // namespace dressup
