// Game data read from a source that is no folder (as from a phone's app package): every reader
// of scenes, templates, sprites, clips and the ad network's settings goes through the file layer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "adsdk/network_settings.h"
#include "engine/core/assets.h"
#include "engine/core/audio_clip.h"
#include "engine/media/pcm.h"
#include "tests/testkit/testkit.h"

namespace {

// The writer works on a path, so the samples go through a file in a temporary folder. Binary mode
// keeps the bytes as written on platforms that translate line ends. The stream is declared after
// the folder, so it is closed before the folder is removed.
std::string wavBytes(const engine::media::Pcm& pcm) {
    testkit::TempDir dir;
    engine::media::writeWav(dir.path("a.wav"), pcm);
    std::ifstream in(dir.path("a.wav"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PackagedData, ASceneWithEverythingItUsesLoadsFromTheInstalledSource) {
    engine::media::Pcm beep;
    beep.samples = {1, -2, 3, -4};
    // The files are added under absolute paths below /package, while the scene names its clips and
    // sprites relative to the data folder, which is the path given to the world below. Everything
    // has to be added before that world is built.
    testkit::MemoryFiles package;
    package.add("/package/scenes/build.json", R"({"scenes": ["Main"]})");
    package.add("/package/scenes/Main.json", R"({"objects": [
        {"name": "Beep", "components": [{"type": "AudioSource", "clip": "sounds/beep.wav"}]},
        {"name": "Hum", "components": [{"type": "AudioSource", "clip": "sounds/hum.sfx"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"template": "Card", "name": "Card"},
          {"name": "Photo", "components": [{"type": "Image", "sprite": "sprites/photo.png"}]}]}]})");
    package.add("/package/templates/Card.json",
                R"({"name": "Card", "components": [{"type": "Image", "sprite": "sprites/card.svg"}]})");
    package.add("/package/sprites/card.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="200"/>)");
    package.add("/package/sprites/photo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x40\0\0\0\xf0", 24));
    package.add("/package/sounds/beep.wav", wavBytes(beep));
    package.add("/package/sounds/hum.sfx", "length 0.01\nlayer noise\n");
    package.add("/package/ads/network.json", R"({"fillRate": 0.25})");

    testkit::TestWorld t("/package");
    EXPECT_EQ(t.scenes().buildList(), std::vector<std::string>{"Main"});
    // The lookups further down need the loaded objects, so a failed load ends the test here.
    ASSERT_TRUE(t.scenes().loadSceneNow("Main"));
    t.frames(2);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(t.log().errors().empty()) << t.log().errors().front();
    t.obj("Canvas/Card");

    engine::Assets& assets = t.world().assets();
    const auto card = assets.sprite("sprites/card.svg");
    EXPECT_FALSE(card->missing);
    EXPECT_EQ(card->pixelHeight, 200);
    // The picture is a bare 24-byte header with no pixel data, so its size has to come from the
    // header alone.
    const auto photo = assets.sprite("sprites/photo.png");
    EXPECT_FALSE(photo->missing);
    EXPECT_EQ(photo->pixelWidth, 320);
    // A clip that can't be loaded yields an empty result, hence the ASSERT before it is
    // dereferenced.
    const auto samples = assets.clip("sounds/beep.wav")->load();
    ASSERT_TRUE(samples);
    EXPECT_EQ(*samples, beep.samples);
    EXPECT_TRUE(assets.clip("sounds/hum.sfx")->load());
    // A quarter is exact in binary, so the value survives parsing without rounding.
    EXPECT_DOUBLE_EQ(adsdk::NetworkSettings::readFile("/package/ads/network.json").fillRate, 0.25);
}

}  // namespace
