#pragma once
// Scene pieces for the cooking step tests: the camera, a settings panel linked to an audio player
// with three named loop clips, and compact UI objects, written as JSON.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/scene_event.h"
#include "game/menus/audio_manager.h"
#include "game/menus/register.h"
#include "game/steps/register.h"
#include "game/toolkit/register.h"
#include "tests/testkit/testkit.h"

namespace steptest {

using nlohmann::json;

inline void registerGameClasses() {
    registerToolkitClasses();
    registerMenusClasses();
    registerStepsClasses();
}

// A centre-anchored object at canvas position (x, y), 100 x 100 units, with an Image unless
// `image` is false.
inline json ui(const std::string& name, float x, float y, bool image = true) {
    json o = {{"name", name}, {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {100, 100}}}}};
    o["components"] = json::array();
    if (image) o["components"].push_back({{"type", "Image"}});
    return o;
}

inline json inactive(json o) {
    o["active"] = false;
    return o;
}

// An EventTrigger relaying begin-drag (with the item), drag and end-drag to methods of `cls` on
// the object "Step".
inline json dragWiring(const std::string& cls, const std::string& begin, const std::string& drag,
                       const std::string& end) {
    auto listener = [&](const std::string& method) {
        return json::array({{{"target", "Step"}, {"component", cls}, {"method", method}}});
    };
    json b = listener(begin);
    b[0]["dynamic"] = true;
    return {{"type", "EventTrigger"}, {"beginDrag", b}, {"drag", listener(drag)}, {"endDrag", listener(end)}};
}

inline json camera() {
    return {{"name", "Main Camera"},
            {"transform", {{"position", {0, 0, -100}}}},
            {"components", json::array({{{"type", "Camera"}}})}};
}

// The settings panel (which links to the audio player 0.3 s after its first frame) and the
// audio player with one source per field.
inline json soundObjects() {
    static const char* const sources[] = {"bgmSrc",      "btnClickSrc",    "settingClickSrc", "revealSrc",
                                          "dropSrc",     "levelFinishSrc", "particleSrc1",    "particleSrc2",
                                          "specialSrc1", "specialSrc2",    "LoopSnd"};
    json player = {{"type", "AudioManager"}};
    json children = json::array();
    for (const char* s : sources) {
        player[s] = std::string("Audio/") + s;
        children.push_back({{"name", s}, {"components", json::array({{{"type", "AudioSource"}}})}});
    }
    json audio = {{"name", "Audio"}, {"tag", "Audio"}, {"components", json::array({player})}, {"children", children}};
    json panel = {{"name", "SettingPanel"},
                  {"components", json::array({{{"type", "SettingsManager"},
                                               {"bgmBtn", "SettingPanel/Music"},
                                               {"soundBtn", "SettingPanel/Sound"},
                                               {"btnSprs", {nullptr, nullptr, nullptr, nullptr}}}})},
                  {"children", json::array({ui("Music", 0, 0), ui("Sound", 0, 0)})}};
    return json::array({audio, panel});
}

// Gives the audio player the loop clips "loop0", "loop1" and "loop2" and the drop clip "drop"
// (one second each).
inline void giveClips(testkit::TestWorld& tw) {
    auto clip = [](const std::string& name) {
        return std::make_shared<engine::AudioClip>(name,
                                                   engine::media::Pcm{44100, 1, std::vector<int16_t>(44100, 1000)});
    };
    auto& player = tw.comp<AudioManager>("Audio");
    player.clips = {clip("loop0"), clip("loop1"), clip("loop2")};
    player.dropSrc->clip = clip("drop");
}

// The name of the clip that the loop source is playing, or "" when it is silent.
inline std::string playingLoop(testkit::TestWorld& tw) {
    auto& loop = *tw.comp<AudioManager>("Audio").LoopSnd;
    return loop.isPlaying() && loop.clip ? loop.clip->name : "";
}

// The object at a path from a root, active or not.
inline engine::Object& objectAt(testkit::TestWorld& tw, const std::string& path) {
    auto slash = path.find('/');
    engine::Object& root = tw.obj(path.substr(0, slash));
    if (slash == std::string::npos) return root;
    engine::ObjectRef o = root.transform().find(path.substr(slash + 1));
    if (!o) throw std::runtime_error("test: no object at " + path);
    return *o;
}

// Counts the raises of a scene event.
inline std::shared_ptr<int> countRaises(engine::SceneEvent& e) {
    auto n = std::make_shared<int>(0);
    e.addListener([n](const engine::Arg&) { ++*n; });
    return n;
}

inline int countLines(testkit::TestWorld& tw, const std::string& line) {
    int n = 0;
    for (auto& l : tw.log().infos()) n += (l == line);
    return n;
}

}  // namespace steptest
