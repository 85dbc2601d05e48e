#pragma once
// A headless world with the game's classes, synthetic clips of known length, and an audio player
// built from them (the real AudioPlayer template renders every track; its own test loads it).
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "game/menus/audio_manager.h"
#include "game/menus/dish_list.h"
#include "game/menus/register.h"
#include "game/menus/settings_manager.h"
#include "game/toolkit/register.h"
#include "tests/testkit/testkit.h"

namespace menus_test {

// Registers the game's classes before the test world exists, so scene files can name them.
struct GameClasses {
    GameClasses() {
        registerToolkitClasses();
        registerMenusClasses();
    }
};

class MenusWorld : public GameClasses, public testkit::TestWorld {
public:
    MenusWorld() {
        addClip("clip/long", 30.0);
        addClip("clip/short", 0.2);
        for (int i = 0; i <= homeTrack(); ++i) addClip("clip/bgm" + std::to_string(i), 30.0);
    }

    // The music index of the front-end theme: after the tracks of the game's dishes.
    static int homeTrack() { return dishList(engine::World::current()).homeTrack(); }

    void addClip(const std::string& name, double seconds) {
        world().assets().addClip(
            name, std::make_shared<engine::AudioClip>(
                      name, engine::media::Pcm{1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 100)}));
    }

    // An object tagged "Audio" named `name` with an AudioManager over eleven sources. Every list
    // holds long clips except clips[1], which is short; BGMClips[i] is "clip/bgm<i>", one per dish
    // and the front-end theme last. With `musicOnAwake` the music source plays as it wakes, as the
    // game's does.
    static std::string audioPlayer(const std::string& name = "Audio", bool musicOnAwake = false) {
        std::string sources[] = {"bgmSrc",      "btnClickSrc",    "settingClickSrc", "revealSrc",
                                 "dropSrc",     "levelFinishSrc", "particleSrc1",    "particleSrc2",
                                 "specialSrc1", "specialSrc2",    "LoopSnd"};
        std::string fields, children;
        for (const auto& s : sources) {
            fields += ", \"" + s + "\": \"" + name + "/" + s + "\"";
            const bool onAwake = musicOnAwake && s == "bgmSrc";
            children += std::string(children.empty() ? "" : ", ") + "{\"name\": \"" + s +
                        "\", \"components\": [{\"type\": \"AudioSource\", \"clip\": \"clip/long\"" +
                        (onAwake ? ", \"playOnAwake\": true" : "") + "}]}";
        }
        std::string tracks;
        for (int i = 0; i <= homeTrack(); ++i)
            tracks += (i ? ", \"clip/bgm" : "[\"clip/bgm") + std::to_string(i) + "\"";
        tracks += "]";
        return R"({"name": ")" + name + R"(", "tag": "Audio", "components": [{"type": "AudioManager")" + fields +
               R"(, "BGMClips": )" + tracks + R"(, "clips": ["clip/long", "clip/short", "clip/long"],
                 "particleClips": ["clip/long", "clip/long"]}], "children": [)" +
               children + "]}";
    }

    // An object by name, active or not.
    engine::ObjectRef any(const std::string& name) {
        engine::ObjectRef found;
        world().forEachObject(
            [&](engine::Object& o) {
                if (!found && o.name() == name) found = o.ref();
            },
            true);
        return found;
    }

    AudioManager& audio() { return *world().findWithTag("Audio")->getComponent<AudioManager>(); }
    SettingsManager& settings() { return comp<SettingsManager>("SettingPanel"); }
};

}  // namespace menus_test
