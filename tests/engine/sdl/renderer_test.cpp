// Drawing a draw list with the software renderer: pictures where their quad says, tinted and
// faded, partial fills, text, triangles, rotation, the sprite cache and the placeholder.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <limits>

#include "engine/backend/sdl/offscreen.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/text_cache.h"
#include "engine/core/disk_cache.h"
#include "tests/testkit/testkit.h"

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Vec2;
using engine::sdl::Rgba;

namespace {

const std::string kMarker = COOKLING_ASSETS_DIR "/demo/sprites/marker.svg";  // 200 x 200, fill #F25C54
const Rgba kRed{242, 92, 84, 255};
const Rgba kClear{0, 0, 0, 255};

engine::SpritePtr sprite(const std::string& file, int w, int h, bool missing = false) {
    auto s = std::make_shared<engine::Sprite>();
    s->path = "sprites/" + file.substr(file.rfind('/') + 1);
    s->file = file;
    s->pixelWidth = w;
    s->pixelHeight = h;
    s->missing = missing;
    return s;
}

std::array<Vec2, 4> box(float x, float y, float w, float h) {
    return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
}

DrawCommand picture(engine::SpritePtr s, std::array<Vec2, 4> quad, Color c = {}) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Sprite;
    d.sprite = std::move(s);
    d.quad = quad;
    d.color = c;
    return d;
}

DrawCommand rect(std::array<Vec2, 4> quad, Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Rect;
    d.quad = quad;
    d.color = c;
    return d;
}

void expectColor(Rgba actual, Rgba expected, const std::string& what, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

struct Canvas {
    engine::sdl::Offscreen target{400, 300};
    engine::sdl::SdlRenderer renderer{target.renderer(), engine::sdl::TextCache::defaultFontFile("/nonexistent")};
    DrawList list;
    Canvas() { list.clearColor = {0, 0, 0, 1}; }
    void draw() { renderer.draw(list); }
    Rgba at(int x, int y) const { return target.pixel(x, y); }
};

}  // namespace

TEST(SdlRenderer, PicturesLandInTheirQuadTintedAndFaded) {
    Canvas c;
    c.list.commands = {picture(sprite(kMarker, 200, 200), box(20, 20, 100, 100)),
                       picture(sprite(kMarker, 200, 200), box(200, 20, 100, 100), {1, 1, 1, 0.5f}),
                       picture(sprite(kMarker, 200, 200), box(20, 160, 100, 100), {0, 1, 1, 1}),
                       picture(sprite(kMarker, 200, 200), box(200, 160, 100, 100), {1, 1, 1, 0})};
    c.draw();
    expectColor(c.at(70, 70), kRed, "centre of the first");
    expectColor(c.at(10, 70), kClear, "left of it");
    expectColor(c.at(130, 70), kClear, "right of it");
    expectColor(c.at(250, 70), {121, 46, 42, 255}, "half transparent over black");
    expectColor(c.at(70, 210), {0, 92, 84, 255}, "tinted cyan");
    expectColor(c.at(250, 210), kClear, "fully transparent");
}

TEST(SdlRenderer, RectsBlendAndLaterCommandsDrawOnTop) {
    Canvas c;
    c.list.clearColor = {0, 0, 1, 1};
    c.list.commands = {rect(box(0, 0, 200, 300), {1, 0, 0, 1}), rect(box(100, 0, 200, 300), {0, 1, 0, 0.5f})};
    c.draw();
    expectColor(c.at(50, 150), {255, 0, 0, 255}, "first only");
    expectColor(c.at(150, 150), {128, 128, 0, 255}, "second blended over the first");
    expectColor(c.at(250, 150), {0, 128, 128, 255}, "second over the clear colour");
    expectColor(c.at(350, 150), {0, 0, 255, 255}, "clear colour");
}

TEST(SdlRenderer, RotatedAndMirroredQuads) {
    Canvas c;
    // A 100 x 100 square turned 45 degrees about (200, 150): a diamond.
    const float r = 70.71f;
    DrawCommand diamond = rect({{{200, 150 - r}, {200 + r, 150}, {200, 150 + r}, {200 - r, 150}}}, {1, 1, 0, 1});
    c.list.commands = {diamond};
    c.draw();
    expectColor(c.at(200, 150), {255, 255, 0, 255}, "centre");
    expectColor(c.at(200, 150 - 60), {255, 255, 0, 255}, "near the top point");
    expectColor(c.at(200 - 45, 150 - 45), kClear, "where the unturned square's corner would be");

    // A picture turned a quarter (drawn as triangles) keeps its tint.
    c.list.commands = {
        picture(sprite(kMarker, 200, 200), {{{250, 100}, {250, 200}, {150, 200}, {150, 100}}}, {0, 1, 1, 1})};
    c.draw();
    expectColor(c.at(200, 150), {0, 92, 84, 255}, "turned and tinted cyan");
    expectColor(c.at(140, 150), kClear, "beside it");

    // Mirrored left to right: the quad's "top-left" corner is on the right. Half of it is filled
    // from its own left, so the right half of the screen box shows.
    DrawCommand mirrored = picture(sprite(kMarker, 200, 200), {{{300, 50}, {100, 50}, {100, 250}, {300, 250}}});
    mirrored.filled = true;
    mirrored.fillAmount = 0.5f;
    c.list.commands = {mirrored};
    c.draw();
    expectColor(c.at(250, 150), kRed, "the sprite's left half, on the right");
    expectColor(c.at(150, 150), kClear, "the unfilled half");
}

TEST(SdlRenderer, PartialFillShowsOnlyTheFilledShare) {
    struct Case {
        engine::FillMethod method;
        int origin;
        Vec2 filled, empty;
    };
    const Case cases[] = {
        {engine::FillMethod::Horizontal, 0, {80, 150}, {220, 150}},
        {engine::FillMethod::Vertical, 0, {150, 220}, {150, 80}},
        {engine::FillMethod::Radial360, 0, {100, 200}, {200, 200}},  // clockwise from the bottom: the lower left
    };
    for (const Case& k : cases) {
        Canvas c;
        DrawCommand d = picture(sprite(kMarker, 200, 200), box(50, 50, 200, 200));
        d.filled = true;
        d.fillMethod = k.method;
        d.fillOrigin = k.origin;
        d.fillAmount = k.method == engine::FillMethod::Radial360 ? 0.25f : 0.5f;
        c.list.commands = {d};
        c.draw();
        expectColor(c.at(int(k.filled.x), int(k.filled.y)), kRed, "filled, method " + std::to_string(int(k.method)));
        expectColor(c.at(int(k.empty.x), int(k.empty.y)), kClear, "empty, method " + std::to_string(int(k.method)));
    }
}

TEST(SdlRenderer, TextIsDrawnInsideItsBoxWithItsAlignment) {
    auto firstInkColumn = [](Canvas& c) {
        for (int x = 0; x < 400; ++x)
            for (int y = 100; y < 200; ++y)
                if (c.at(x, y).r > 128) return x;
        return -1;
    };
    int columns[3];
    for (int align = 0; align < 3; ++align) {
        Canvas c;
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.text = "Hi";
        t.fontSize = 40;
        t.alignX = align;
        t.quad = box(50, 100, 300, 100);
        t.color = {1, 1, 1, 1};
        c.list.commands = {t};
        c.draw();
        columns[align] = firstInkColumn(c);
        ASSERT_GE(columns[align], 50) << "align " << align;
        for (int x = 0; x < 400; ++x) {
            EXPECT_LT(c.at(x, 95).r, 10) << "ink above the box at " << x;
            EXPECT_LT(c.at(x, 205).r, 10) << "ink below the box at " << x;
        }
    }
    EXPECT_LT(columns[0], 60);  // left: at the box's left edge
    EXPECT_LT(columns[0], columns[1]);
    EXPECT_LT(columns[1], columns[2]);
    EXPECT_GT(columns[2], 280);  // right: "Hi" is narrower than 70 px at 40 px
}

// Two lines at a size too large for their box spill out of it, unless the text may shrink: then
// every bit of ink stays inside (the debug overlay's buttons on a wide, low screen).
TEST(SdlRenderer, TextThatMayShrinkStaysInsideItsBox) {
    const std::array<Vec2, 4> inBox = box(100, 120, 200, 60);
    for (bool shrink : {false, true}) {
        SCOPED_TRACE(shrink ? "shrinking" : "at its size");
        Canvas c;
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.text = "Request\nRewarded Video";
        t.fontSize = 40;
        t.quad = inBox;
        t.color = {1, 1, 1, 1};
        t.shrinkToFit = shrink;
        c.list.commands = {t};
        c.draw();
        int inside = 0, outside = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (c.at(x, y).r > 60) ++(x >= 100 && x < 300 && y >= 120 && y < 180 ? inside : outside);
        EXPECT_GT(inside, 200) << "the text is drawn";
        if (shrink) EXPECT_EQ(outside, 0);
        else EXPECT_GT(outside, 0) << "40 px lines are too tall for a 60 px box: the case shows the spill";
    }
}

TEST(SdlRenderer, UntexturedTrianglesUseTheirVertexColours) {
    Canvas c;
    DrawCommand t;
    t.kind = DrawCommand::Kind::Triangles;
    t.vertices = {{{0, 0}, {}, {0, 1, 0, 1}}, {{400, 0}, {}, {0, 1, 0, 1}}, {{0, 300}, {}, {0, 1, 0, 1}}};
    t.indices = {0, 1, 2};
    DrawCommand bad = t;
    bad.indices = {0, 1, 7};  // out of range: skipped, not read past the vertices
    c.list.commands = {t, bad};
    c.draw();
    expectColor(c.at(50, 50), {0, 255, 0, 255}, "inside");
    expectColor(c.at(350, 250), kClear, "outside");
}

TEST(SpriteCache, SizeStepsKeepNativeSizeExact) {
    using engine::sdl::SpriteCache;
    EXPECT_EQ(SpriteCache::stepFor(1.0f), 0);
    EXPECT_EQ(SpriteCache::stepFor(1.02f), 0);  // within 3 %: drawn from the native raster
    EXPECT_EQ(SpriteCache::stepFor(1.1f), 1);
    EXPECT_EQ(SpriteCache::stepFor(2.0f), 4);
    EXPECT_EQ(SpriteCache::stepFor(0.5f), -4);
    EXPECT_EQ(SpriteCache::stepFor(0.45f), -4);
    // Sizes from data files may be absurd: the steps stay within their range.
    EXPECT_EQ(SpriteCache::stepFor(3e38f), 32);
    EXPECT_EQ(SpriteCache::stepFor(std::numeric_limits<float>::infinity()), 32);
    EXPECT_EQ(SpriteCache::stepFor(std::numeric_limits<float>::quiet_NaN()), -32);
    for (float s : {0.3f, 0.77f, 1.3f, 2.9f}) EXPECT_GE(SpriteCache::stepScale(SpriteCache::stepFor(s)), s * 0.97f);
}

TEST(SpriteCache, RastersAtTheDrawnSizeAndReusesThemAcrossScenes) {
    engine::sdl::Offscreen target(64, 64);
    engine::sdl::SpriteCache cache(target.renderer());
    auto a = sprite(kMarker, 200, 200);
    EXPECT_EQ(cache.get(*a, 1).width, 200);
    EXPECT_EQ(cache.get(*a, 2).width, 400);  // crisp at twice the size, not stretched
    EXPECT_EQ(cache.get(*a, 0.5f).width, 100);
    EXPECT_EQ(cache.stats().rasterised, 3);
    // A later scene loads the same file into a new sprite: every raster is re-used.
    auto again = sprite(kMarker, 200, 200);
    cache.get(*again, 1);
    cache.get(*again, 2.05f);
    cache.prepare({{again.get(), 0.5f}, {again.get(), 1.0f}});
    EXPECT_EQ(cache.stats().rasterised, 3);
}

// A new screen's pictures are rasterised together, on several threads, not one after another.
TEST(SpriteCache, AFirstFrameRastersItsPicturesTogether) {
    Canvas c;
    c.list.screenSize = {400, 300};
    auto s = sprite(kMarker, 200, 200);
    c.list.commands = {picture(s, box(0, 0, 100, 100)), picture(s, box(100, 0, 200, 200)),
                       picture(s, box(0, 150, 50, 50))};
    c.draw();
    EXPECT_EQ(c.renderer.sprites().stats().rasterised, 3);
    EXPECT_EQ(c.renderer.sprites().stats().together, 3);
    expectColor(c.at(150, 100), kRed, "a picture of the new screen");
}

TEST(SpriteCache, PicturesThatDoNotShowWaitForTheirRaster) {
    Canvas c;
    c.list.screenSize = {400, 300};
    auto s = sprite(kMarker, 200, 200);
    // Each at its own size, so each would be a raster of its own.
    DrawCommand transparent = picture(s, box(20, 150, 200, 100), {1, 1, 1, 0});
    DrawCommand flat = picture(s, {{{20, 20}, {320, 20}, {320, 20}, {20, 20}}});  // scaled to 0 before a pop-up
    DrawCommand offScreen = picture(s, box(450, 20, 50, 50));                     // waiting to slide in
    c.list.commands = {picture(s, box(150, 150, 100, 100)), transparent, flat, offScreen};
    c.draw();
    EXPECT_EQ(c.renderer.sprites().stats().rasterised, 1) << "only the picture on show";
    expectColor(c.at(200, 200), kRed, "the picture on show");

    // The panel pops up: its raster is made when it shows, and it draws in full.
    c.list.commands[2] = picture(s, box(20, 20, 300, 100));
    c.draw();
    EXPECT_EQ(c.renderer.sprites().stats().rasterised, 2);
    expectColor(c.at(170, 70), kRed, "the popped-up panel");
}

TEST(SpriteCache, PicturesNotOnShowKeepAtMostTheSpareBytes) {
    engine::sdl::Offscreen target(64, 64);
    engine::sdl::SpriteCache cache(target.renderer());
    auto a = sprite(kMarker, 200, 200);
    cache.spareBytes = 200 * 200 * 4;  // room for one native raster
    cache.get(*a, 0.5f);
    cache.endFrame();
    cache.get(*a, 1);
    cache.endFrame();
    cache.get(*a, 2);  // this frame's: kept though larger than the spare room
    cache.endFrame();
    EXPECT_EQ(cache.stats().textures, 2u) << "the oldest went, the native one fits";
    EXPECT_EQ(cache.get(*a, 2).width, 400);
    cache.get(*a, 1);
    EXPECT_EQ(cache.stats().rasterised, 3);
    cache.get(*a, 0.5f);  // dropped before, rasterised again
    EXPECT_EQ(cache.stats().rasterised, 4);

    // A new screen's rasters take the last one's room before they are made, not after.
    cache.endFrame();
    cache.newScreenSpareBytes = 0;
    auto next = sprite(kMarker, 200, 200);
    cache.prepare({{next.get(), 0.25f}, {next.get(), 0.125f}});
    EXPECT_EQ(cache.stats().textures, 2u);
    EXPECT_EQ(cache.stats().bytes, size_t(50 * 50 * 4 + 25 * 25 * 4));
}

TEST(SpriteCache, RastersNotDrawnForAWhileGo) {
    engine::sdl::Offscreen target(64, 64);
    engine::sdl::SpriteCache cache(target.renderer());
    cache.maxIdleFrames = 100;
    auto a = sprite(kMarker, 200, 200);
    cache.get(*a, 1);  // the scene left behind
    for (int frame = 0; frame < 300; ++frame) {
        cache.get(*a, 2);  // the scene on show
        cache.endFrame();
        if (frame == 50) {
            EXPECT_EQ(cache.stats().textures, 2u) << "a short pause keeps the raster";
        }
    }
    EXPECT_EQ(cache.stats().textures, 1u);
    EXPECT_EQ(cache.stats().bytes, size_t(400 * 400 * 4));
    cache.get(*a, 2);
    EXPECT_EQ(cache.stats().rasterised, 2) << "the raster on show is never dropped";
}

// Rasters kept in a disk cache folder of the test's own, as runs one after another meet them.
struct KeptRasters {
    testkit::LogCapture log;  // a damaged entry is reported as it goes
    // A folder of this test's own: the tests run side by side in separate processes.
    testkit::TempDir dir;
    std::filesystem::path folder = dir.path() / "kept-rasters";
    KeptRasters() { engine::DiskCache::use(std::make_shared<engine::DiskCache>(folder.string())); }
    ~KeptRasters() { engine::DiskCache::use(nullptr); }
    std::vector<std::filesystem::path> entries() const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (e.is_regular_file()) out.push_back(e.path());
        return out;
    }
    // A run: a new renderer draws the picture in the middle of its canvas. How its raster was made.
    struct Run {
        Rgba middle;
        long rasterised, fromDisk;
    };
    Run run(const std::string& file) {
        Canvas c;
        c.list.commands = {picture(sprite(file, 200, 200), box(100, 50, 200, 200))};
        c.draw();
        const auto& stats = c.renderer.sprites().stats();
        return {c.at(200, 150), stats.rasterised, stats.fromDisk};
    }
};

TEST(SpriteCache, ALaterRunReadsTheRasterBackAndADamagedOneIsMadeAgain) {
    KeptRasters kept;
    auto first = kept.run(kMarker);
    EXPECT_EQ(first.fromDisk, 0);
    expectColor(first.middle, kRed, "rasterised");
    ASSERT_EQ(kept.entries().size(), 1u);

    auto second = kept.run(kMarker);
    EXPECT_EQ(second.fromDisk, 1) << "read back, not rasterised";
    expectColor(second.middle, kRed, "read back");

    // Damage inside the entry, then the entry cut short: each is drawn afresh, never shown.
    for (int damage = 0; damage < 2; ++damage) {
        const auto entry = kept.entries().at(0);
        std::string bytes;
        {
            std::ifstream in(entry, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (damage == 0) bytes[bytes.size() - 40] ^= 0x5a;
        else bytes.resize(bytes.size() / 2);
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
        auto damaged = kept.run(kMarker);
        EXPECT_EQ(damaged.fromDisk, 0) << "damage " << damage;
        expectColor(damaged.middle, kRed, "made again after damage " + std::to_string(damage));
        EXPECT_EQ(kept.run(kMarker).fromDisk, 1) << "kept again after damage " << damage;
    }
}

TEST(SpriteCache, AnEditedPictureIsNotReadBackFromItsOldRaster) {
    KeptRasters kept;
    const std::string file = (kept.folder.parent_path() / "edited.svg").string();
    auto write = [&file](const char* colour) {
        std::ofstream(file, std::ios::trunc)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
            << "<rect width=\"200\" height=\"200\" fill=\"" << colour << "\"/></svg>";
    };
    write("#F25C54");
    kept.run(file);
    write("#2040E0");  // the same file name and size, other art
    auto edited = kept.run(file);
    EXPECT_EQ(edited.fromDisk, 0);
    expectColor(edited.middle, {32, 64, 224, 255}, "the new art");
    std::filesystem::remove(file);
}

TEST(SpriteCache, UnreadablePicturesDrawAPlaceholderAndLogOnce) {
    testkit::LogCapture log;
    // A PNG whose header gives a size (so the assets take it) but whose picture is missing.
    const unsigned char cut[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                 0,    0,   4,   0,   0,    0,    4,    8,    2, 0, 0, 0,  0,   0,   0,   0};
    std::string broken = testing::TempDir() + "cut.png";
    std::ofstream(broken, std::ios::binary).write(reinterpret_cast<const char*>(cut), sizeof cut);
    Canvas c;
    c.list.commands = {picture(sprite(broken, 100, 100), box(0, 0, 200, 300)),
                       picture(sprite("/nonexistent/gone.svg", 100, 100, true), box(200, 0, 200, 300))};
    c.draw();
    c.draw();
    EXPECT_EQ(log.count("cannot draw " + broken), 1) << "one line for the broken file, however often drawn";
    EXPECT_EQ(log.count("gone.svg"), 0) << "a missing sprite was already reported by the assets";
    // The checkered placeholder: magenta and dark grey squares, both visible.
    auto isPlaceholder = [](Rgba p) {
        return (p.r > 200 && p.g < 60 && p.b > 200) || (p.r == 48 && p.g == 48 && p.b == 48);
    };
    EXPECT_TRUE(isPlaceholder(c.at(100, 150)));
    EXPECT_TRUE(isPlaceholder(c.at(300, 150)));
}

// A picture that cannot be written is reported, and only a file of its own is removed: the
// device standing at the path (a "disk full" device of the test's own) stays.
TEST(Screenshot, AFailedWriteIsReportedAndLeavesADeviceInPlace) {
    const std::string device = testing::TempDir() + "cookling-full-" + std::to_string(getpid());
    std::remove(device.c_str());
    if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) GTEST_SKIP() << "cannot make a device node here";
    std::vector<uint8_t> rgb(size_t(64) * 64 * 3, 128);
    std::string error;
    EXPECT_FALSE(engine::sdl::writePng(device, rgb.data(), 64, 64, 64 * 3, error));
    EXPECT_FALSE(error.empty());
    struct stat st {};
    EXPECT_EQ(stat(device.c_str(), &st), 0) << "the device was removed";
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    std::remove(device.c_str());
}

TEST(SpriteCache, PngSpritesDrawAtTheirOwnResolution) {
    // A 4 x 2 PNG: left half blue, right half green.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) rgb.insert(rgb.end(), {0, uint8_t(x < 2 ? 0 : 255), uint8_t(x < 2 ? 255 : 0)});
    std::string file = testing::TempDir() + "two.png";
    std::string error;
    ASSERT_TRUE(engine::sdl::writePng(file, rgb.data(), 4, 2, 12, error)) << error;
    Canvas c;
    auto s = sprite(file, 4, 2);
    c.list.commands = {picture(s, box(0, 0, 400, 200))};
    c.draw();
    expectColor(c.at(50, 100), {0, 0, 255, 255}, "left");
    expectColor(c.at(350, 100), {0, 255, 0, 255}, "right");
    EXPECT_EQ(c.renderer.sprites().get(*s, 100).width, 4);
}
