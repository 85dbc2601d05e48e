// A clip's samples are made when first asked for, in the background, once; let go and made
// again; a failed make leaves the clip silent with one line; the game's rendered clips are kept in
// the disk cache between runs.
#include "engine/core/audio_clip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/core/disk_cache.h"
#include "tests/testkit/testkit.h"

using engine::AudioClip;
using engine::media::ClipInfo;
using engine::media::Pcm;

namespace {

// A maker that counts its runs and, while `gate` is unset, waits for it: the test decides when a
// background make finishes.
struct Maker {
    std::atomic<int> runs{0};
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    std::size_t frames = 100;

    AudioClip::Maker make() {
        return [this] {
            ++runs;
            gate.wait();
            return Pcm{44100, 2, std::vector<int16_t>(frames * 2, 9)};
        };
    }
};

}  // namespace

TEST(AudioClip, SamplesAreMadeInTheBackgroundOnceAndAgainAfterBeingLetGo) {
    Maker maker;
    AudioClip clip("tone", ClipInfo{44100, 2, 100}, maker.make());
    EXPECT_EQ(clip.length(), 100.0 / 44100);
    EXPECT_FALSE(clip.samples());

    EXPECT_FALSE(clip.request()) << "the caller never waits";
    EXPECT_FALSE(clip.request());
    maker.open.set_value();
    auto samples = clip.load();  // waits for the make under way rather than starting another
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples->size(), 200u);
    EXPECT_EQ(clip.request(), samples);
    EXPECT_EQ(maker.runs, 1);

    // Let go while a voice still plays them: taken up again, not made twice.
    clip.drop();
    EXPECT_EQ(clip.request(), samples);
    EXPECT_EQ(maker.runs, 1);

    clip.drop();
    samples.reset();
    EXPECT_FALSE(clip.samples()) << "nothing holds them any more";
    EXPECT_FALSE(clip.request());
    EXPECT_TRUE(clip.load());
    EXPECT_EQ(maker.runs, 2);
}

// Without threads (a browser) a make waits in a queue and goes a piece at a time between frames:
// each call makes at least one piece and stops at its budget; clips are made in the order asked;
// a clip loaded, failed or gone leaves the queue.
TEST(AudioClip, WithoutThreadsMakesGoAPieceAtATimeInTheOrderAsked) {
    struct NoThreads {
        NoThreads() { AudioClip::useThreads(false); }
        ~NoThreads() { AudioClip::useThreads(true); }
    } noThreads;
    int pieces = 0;
    auto stepped = [&pieces](int count, std::size_t frames) {
        return AudioClip::SteppedMaker([&pieces, count, frames]() -> engine::media::PcmSteps {
            for (int i = 0; i < count; ++i) {
                ++pieces;
                co_yield engine::media::PcmSteps::pause;
            }
            co_return Pcm{44100, 1, std::vector<int16_t>(frames, 3)};
        });
    };
    AudioClip first("first", ClipInfo{44100, 1, 10}, stepped(3, 10));
    AudioClip second("second", ClipInfo{44100, 1, 10}, stepped(1, 10));
    EXPECT_FALSE(first.request());
    EXPECT_FALSE(second.request());
    EXPECT_FALSE(first.request()) << "asked for twice, queued once";
    EXPECT_EQ(AudioClip::queued(), 2u);

    AudioClip::makeQueued(0);  // no time left: still one piece
    EXPECT_EQ(pieces, 1);
    EXPECT_FALSE(first.samples());
    AudioClip::makeQueued(0);
    AudioClip::makeQueued(0);
    AudioClip::makeQueued(0);  // the last piece ends with the samples
    EXPECT_EQ(pieces, 3);
    ASSERT_TRUE(first.request());
    EXPECT_EQ(first.request()->size(), 10u);
    EXPECT_FALSE(second.samples()) << "made after the first";

    // load() finishes a make under way instead of starting again.
    AudioClip::makeQueued(0);
    EXPECT_EQ(pieces, 4);
    ASSERT_TRUE(second.load());
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(AudioClip::queued(), 0u);

    testkit::LogCapture log;
    {
        AudioClip wrong("wrong", ClipInfo{44100, 1, 10}, stepped(1, 7));
        AudioClip gone("gone", ClipInfo{44100, 1, 10}, stepped(1, 10));
        wrong.request();
        gone.request();
        AudioClip::makeQueued(0);
        AudioClip::makeQueued(0);  // both pieces of "wrong"
        EXPECT_FALSE(wrong.request());
        EXPECT_EQ(log.errors(),
                  std::vector<std::string>{"audio clip wrong: made 7 frames, but its header says 10; playing silence"});
        EXPECT_EQ(AudioClip::queued(), 1u);
    }
    EXPECT_EQ(AudioClip::queued(), 0u) << "a clip that goes leaves the queue";
}

TEST(AudioClip, AClipWithItsSamplesAtHandKeepsThem) {
    AudioClip clip("beep", Pcm{8000, 1, std::vector<int16_t>(80, 1)});
    EXPECT_EQ(clip.length(), 0.01);
    clip.drop();
    ASSERT_TRUE(clip.request());
    EXPECT_EQ(clip.samples()->size(), 80u);
}

TEST(AudioClip, AFailedMakeLeavesTheClipSilentWithOneLine) {
    struct Case {
        const char* name;
        AudioClip::Maker make;
        const char* line;
    };
    const Case cases[] = {
        {"throws", []() -> Pcm { throw std::runtime_error("bad.sfx:3: expected a waveform"); },
         "audio clip throws: bad.sfx:3: expected a waveform; playing silence"},
        {"short",
         [] {
             return Pcm{44100, 1, std::vector<int16_t>(99)};
         },
         "audio clip short: made 99 frames, but its header says 100; playing silence"},
        {"stereo",
         [] {
             return Pcm{44100, 2, std::vector<int16_t>(200)};
         },
         "audio clip stereo: made at 44100 Hz, 2 channels, but its header says 44100 Hz, 1; playing silence"},
    };
    for (const Case& c : cases) {
        testkit::LogCapture log;
        AudioClip clip(c.name, ClipInfo{44100, 1, 100}, c.make);
        EXPECT_FALSE(clip.load()) << c.name;
        EXPECT_FALSE(clip.request()) << c.name;
        EXPECT_FALSE(clip.load()) << c.name;
        EXPECT_EQ(log.errors(), std::vector<std::string>{c.line});
    }
}

TEST(AudioClip, AMissingClipHasNoLengthAndNothingToMake) {
    AudioClip clip("sounds/gone.sfx");
    EXPECT_TRUE(clip.missing);
    EXPECT_EQ(clip.length(), 0);
    EXPECT_FALSE(clip.request());
    EXPECT_FALSE(clip.load());
}

// The game's clips: a recipe rendered once is read back from the disk cache by the next run,
// keyed by the recipe's text; a WAV is read from its file.
TEST(AssetClips, ARenderedClipIsKeptInTheDiskCacheAndReadBackWithoutARender) {
    testkit::TempDir data, cacheDir;
    data.file("sounds/beep.sfx", "length 0.05\nlayer sine\nfreq 880\n");
    data.file("music/tune.score", "tempo 120\nbars 1\nvoice a soft\n| C4/1 |\n");
    engine::DiskCache::use(std::make_shared<engine::DiskCache>(cacheDir.path().string()));
    auto run = [&](const std::string& path) {
        engine::Assets assets(data.path().string());  // a fresh start of the game
        auto samples = assets.clip(path)->load();
        return samples ? *samples : AudioClip::Samples{};
    };
    using Counts = std::pair<uint64_t, uint64_t>;  // rendered, read back
    auto counts = [start = engine::Assets::clipCounts()] {
        auto now = engine::Assets::clipCounts();
        return Counts{now.rendered - start.rendered, now.fromCache - start.fromCache};
    };

    const auto beep = run("sounds/beep.sfx"), tune = run("music/tune.score");
    EXPECT_EQ(counts(), Counts(2, 0));
    EXPECT_EQ(beep.size(), 2205u);
    EXPECT_EQ(run("sounds/beep.sfx"), beep);
    EXPECT_EQ(run("music/tune.score"), tune);
    EXPECT_EQ(counts(), Counts(2, 2)) << "a warm start renders nothing";

    data.file("sounds/beep.sfx", "length 0.05\nlayer sine\nfreq 440\n");  // the recipe changes
    EXPECT_NE(run("sounds/beep.sfx"), beep);
    EXPECT_EQ(counts(), Counts(3, 2));

    engine::DiskCache::use(nullptr);
    EXPECT_EQ(run("music/tune.score"), tune);
    EXPECT_EQ(counts(), Counts(4, 2)) << "no cache: rendered again";
}
