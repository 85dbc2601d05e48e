// Audio sources: playback state over time, loops, one-shots, voices and what an output sees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "tests/testkit/testkit.h"

using engine::AudioSource;
using engine::AudioSystem;
using engine::Voice;

namespace {

// Plays its object's source from its first update.
class Starter : public engine::Component {
    COOKLING_COMPONENT(Starter, engine::Component)
    void update() override {
        // Play() restarts a clip that is already playing, so without the flag each update would
        // rewind the source and its time would never get past 0.
        if (!done) getComponent<AudioSource>()->Play();
        done = true;
    }
    bool done = false;
};
COOKLING_DEFINE_COMPONENT(Starter)

// A clip of `seconds` at 100 frames a second known only by its header, as a clip file is before
// a sound device asks for it: playback state must come out exact without a single sample.
std::shared_ptr<engine::AudioClip> silence(double seconds) {
    // The length is given in frames: silence(0.5) becomes 50 frames at 100 Hz on one channel. The
    // maker fails the test when it runs, so a source that touched samples just to follow its
    // playback would be caught here.
    return std::make_shared<engine::AudioClip>("silence",
                                               engine::media::ClipInfo{100, 1, static_cast<size_t>(seconds * 100)}, [] {
                                                   ADD_FAILURE() << "samples made with no sound device";
                                                   return engine::media::Pcm{};
                                               });
}

class Audio : public testing::Test {
protected:
    void SetUp() override {
        // Both clips are registered before a test loads its scene, because the scene names them by
        // path. The pointer is kept so that a test can check that a voice carries this very clip
        // object.
        oneSecond = silence(1.0);
        t.world().assets().addClip("test/1s", oneSecond);
        t.world().assets().addClip("test/half", silence(0.5));
    }
    // `fields` is pasted directly after the clip's value inside the component, so a non-empty one
    // has to begin with a comma, as in `, "loop": true`.
    void load(const std::string& fields = "") {
        t.load(R"([{"name": "Src", "components": [{"type": "AudioSource", "clip": "test/1s")" + fields + "}]}]");
    }
    AudioSource& src() { return t.comp<AudioSource>("Src"); }
    const std::vector<Voice>& voices() { return t.world().system<AudioSystem>().voices(); }

    testkit::TestWorld t;
    std::shared_ptr<engine::AudioClip> oneSecond;
};

// ---- playback state over time ----------------------------------------------------------------

struct Step {
    const char* op;   // play, pause, unpause, stop, oneshot, or "" for none
    float wait;       // seconds stepped after the operation
    bool playing;     // isPlaying() afterwards
    double position;  // time() afterwards
};

// The steps run in order on one source, and each position is where the source stands after all the
// steps so far, not the change made by its own step.
struct Scenario {
    const char* name;
    bool loop;
    std::vector<Step> steps;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class AudioStates : public Audio, public testing::WithParamInterface<Scenario> {};

TEST_P(AudioStates, FollowTheOperationsOverTime) {
    load(GetParam().loop ? R"(, "loop": true)" : "");
    AudioSource& s = src();
    auto half = t.world().assets().clip("test/half");
    int i = 0;
    for (const Step& step : GetParam().steps) {
        // Copied into a std::string so that == compares the text and not the pointers. An empty op
        // matches no branch, and that step only lets time pass.
        std::string op = step.op;
        if (op == "play") s.Play();
        else if (op == "pause") s.Pause();
        else if (op == "unpause") s.UnPause();
        else if (op == "stop") s.Stop();
        else if (op == "oneshot") s.PlayOneShot(half);
        // The checks come after the wait. In OneShotOnTopOfThePlayingClip the main clip reaches
        // 0.25 + 0.6 = 0.85 while the half-second one-shot has already ended; 0.25 s later it
        // would be at 1.10, past its one second, so it has stopped and reads 0.
        t.seconds(step.wait);
        EXPECT_EQ(s.isPlaying(), step.playing) << "step " << i;
        // time() follows the main clip alone: a source with nothing but a one-shot sounding is
        // playing at position 0. The tolerance absorbs the rounding of many added frame times.
        EXPECT_NEAR(s.time(), step.position, 1e-4) << "step " << i;
        ++i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudioStates,
    testing::Values(
        Scenario{"PlayAdvances", false, {{"play", 0.5f, true, 0.5}}},
        Scenario{"PauseHoldsAndUnpauseGoesOn",
                 false,
                 {{"play", 0.5f, true, 0.5}, {"pause", 0.5f, false, 0.5}, {"unpause", 0.25f, true, 0.75}}},
        Scenario{"StopRewinds", false, {{"play", 0.5f, true, 0.5}, {"stop", 0.25f, false, 0}}},
        Scenario{"PlayRestartsWhilePlaying", false, {{"play", 0.5f, true, 0.5}, {"play", 0.25f, true, 0.25}}},
        Scenario{"PlayRestartsWhilePaused",
                 false,
                 {{"play", 0.5f, true, 0.5}, {"pause", 0.1f, false, 0.5}, {"play", 0.25f, true, 0.25}}},
        Scenario{"FinishedClipStops", false, {{"play", 1.25f, false, 0}}},
        Scenario{"LoopWraps", true, {{"play", 2.25f, true, 0.25}}},
        Scenario{"OneShotSoundsUntilItsLengthAndLeavesTheClipAlone",
                 false,
                 {{"oneshot", 0.25f, true, 0}, {"", 0.3f, false, 0}}},
        Scenario{"OneShotOnTopOfThePlayingClip",
                 false,
                 {{"play", 0.25f, true, 0.25}, {"oneshot", 0.6f, true, 0.85}, {"", 0.25f, false, 0}}},
        Scenario{
            "PauseHoldsOneShots",
            false,
            {{"oneshot", 0.25f, true, 0}, {"pause", 1.0f, false, 0}, {"unpause", 0.2f, true, 0}, {"", 0.1f, false, 0}}},
        Scenario{"StopEndsOneShots", false, {{"oneshot", 0.1f, true, 0}, {"stop", 0, false, 0}}},
        Scenario{"PauseWhenStoppedDoesNothing", false, {{"pause", 0.1f, false, 0}, {"unpause", 0.1f, false, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Audio, ANonLoopingClipEndsOnTheFrameItsLengthIsReached) {
    load();
    src().Play();
    // 59 frames make 59/60 s, just short of the end. The next frame has to clear isPlaying() and
    // empty the voice list together, with no extra frame in between.
    t.frames(59);
    EXPECT_TRUE(src().isPlaying());
    t.frames(1);  // 60 frames of 1/60 s: one second
    EXPECT_FALSE(src().isPlaying());
    EXPECT_TRUE(voices().empty());
}

TEST_F(Audio, AClipStartedInsideAFrameCountsFromThatFrame) {
    load();
    t.frames(1);
    // Added between frames, so its first update falls inside the next one. That frame's own 1/60 s
    // must not be counted for a clip that began partway through it.
    t.obj("Src").addComponent<Starter>();
    t.frames(1);  // the starter plays in this frame's update: nothing has sounded yet at its end
    EXPECT_NEAR(src().time(), 0, 1e-9);
    t.frames(1);
    EXPECT_NEAR(src().time(), 1.0 / 60, 1e-4);
}

// ---- sources that cannot play -----------------------------------------------------------------

TEST_F(Audio, NothingToPlayOrNowhereToPlayItLeavesTheSourceSilent) {
    // A clip made from a name alone is marked missing and has length 0. Looping it is the hard
    // case, since a loop has no end that would stop it.
    auto broken = std::make_shared<engine::AudioClip>("test/broken");  // a clip file that failed to load
    t.world().assets().addClip("test/broken", broken);
    t.load(R"([{"name": "None", "components": [{"type": "AudioSource", "clip": null, "loop": true}]},
               {"name": "Broken", "components": [{"type": "AudioSource", "clip": "test/broken", "loop": true}]},
               {"name": "Off", "components": [{"type": "AudioSource", "clip": "test/1s", "enabled": false}]}])");
    // "Off" has a good clip, so only its disabled state can keep it silent. The other two are
    // enabled and lack something to play.
    for (const char* path : {"None", "Broken", "Off"}) {
        AudioSource& s = t.comp<AudioSource>(path);
        s.Play();
        s.PlayOneShot(nullptr);
        s.PlayOneShot(broken);
        t.frames(2);
        EXPECT_FALSE(s.isPlaying()) << path;
    }
    EXPECT_TRUE(voices().empty());
}

TEST_F(Audio, DisablingStopsAndPlayOnAwakePlaysOnEveryActivation) {
    load(R"(, "playOnAwake": true)");
    // The test has not asked for the system itself up to here, so this shows that loading a scene
    // with a source is enough to have it present.
    ASSERT_NE(t.world().findSystem<AudioSystem>(), nullptr);
    t.seconds(0.5f);
    EXPECT_TRUE(src().isPlaying());
    // The reference is taken while the object is active and used from here on, so nothing has to
    // be looked up by path while it is inactive.
    AudioSource& s = src();
    t.obj("Src").setActive(false);
    // No frame is stepped before this check: deactivating has to stop the source at once.
    EXPECT_FALSE(s.isPlaying());
    s.object().setActive(true);
    t.frames(1);
    EXPECT_TRUE(s.isPlaying());
    // One frame's worth and not 0.5 s plus a frame, so the new activation plays from the start
    // instead of resuming.
    EXPECT_NEAR(s.time(), 1.0 / 60, 1e-4);
}

TEST_F(Audio, SwappingTheClipStopsTheOldOne) {
    load();
    src().Play();
    t.seconds(0.25f);
    // The clip is a plain field, so assigning it calls nothing on the source; the test gives it
    // one frame to notice the change.
    src().clip = t.world().assets().clip("test/half");
    t.frames(1);
    EXPECT_FALSE(src().isPlaying());
    src().Play();
    // Half a second tells the clips apart: the old one-second clip would still be playing at this
    // point.
    t.seconds(0.5f);
    EXPECT_FALSE(src().isPlaying());  // the new, half-second clip played to its end
}

// ---- voices and the output ----------------------------------------------------------------------

struct VolumeCase {
    // The main voice gets the source's volume held to 0..1, or 0 when muted. A one-shot's volume
    // is also multiplied by its scale: 0.5 x 0.5 gives 0.25.
    float volume;
    bool mute;
    float scale;
    float mainVolume, oneShotVolume;
};
// Test names show the case, not its bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << "volume " << c.volume << (c.mute ? " muted" : "") << " x" << c.scale;
}

class VoiceVolumes : public Audio, public testing::WithParamInterface<VolumeCase> {};

TEST_P(VoiceVolumes, CarrySourceVolumeTimesScaleAndZeroWhenMuted) {
    const VolumeCase& c = GetParam();
    // The loop keeps the main voice alive and gives the two voices different loop flags, so a
    // mix-up between them would show.
    load(R"(, "loop": true)");
    src().volume = c.volume;
    src().mute = c.mute;
    src().Play();
    src().PlayOneShot(t.world().assets().clip("test/half"), c.scale);
    t.seconds(0.25f);
    // An assert, because the lines below index the list. A source's main voice comes before its
    // one-shots, and muted voices stay listed with their position still advancing, so unmuting can
    // pick up in step.
    ASSERT_EQ(voices().size(), 2u);
    EXPECT_FLOAT_EQ(voices()[0].volume, c.mainVolume);
    EXPECT_TRUE(voices()[0].loop);
    EXPECT_NEAR(voices()[0].position, 0.25, 1e-4);
    EXPECT_EQ(voices()[0].clip, oneSecond);
    EXPECT_FLOAT_EQ(voices()[1].volume, c.oneShotVolume);
    EXPECT_FALSE(voices()[1].loop);
}

INSTANTIATE_TEST_SUITE_P(Table, VoiceVolumes,
                         testing::Values(VolumeCase{1, false, 1, 1, 1}, VolumeCase{0.5f, false, 0.5f, 0.5f, 0.25f},
                                         VolumeCase{0.8f, true, 1, 0, 0},
                                         VolumeCase{2, false, 3, 1, 1},  // out-of-range values clamp
                                         // No number (a damaged setting) is silence, not noise in the mix.
                                         VolumeCase{std::nanf(""), false, 1, 0, 0},
                                         VolumeCase{1, false, std::nanf(""), 1, 0}));

// Records the ids of every mirror call, like a mixer deciding which channels to start and stop.
class FakeOutput : public engine::AudioOutput {
public:
    // Each call brings the full list of voices, not the changes. An id not in `current` has
    // started, and one in `current` but missing from the list has stopped.
    void mirror(const std::vector<Voice>& voices) override {
        std::set<uint64_t> now;
        for (const Voice& v : voices) {
            now.insert(v.id);
            if (!current.count(v.id)) started.push_back(v.id);
            if (v.paused) pausedSeen.insert(v.id);
        }
        for (uint64_t id : current)
            if (!now.count(id)) stopped.push_back(id);
        // Replaced only after both comparisons, which need the previous call's ids.
        current = now;
    }
    // `current` mirrors the last call, while `pausedSeen` only grows and so tells that a voice was
    // paused at some time, not that it still is.
    std::set<uint64_t> current, pausedSeen;
    std::vector<uint64_t> started, stopped;
};

TEST_F(Audio, AnOutputSeesVoicesStartAndStop) {
    load();
    FakeOutput out;
    // The system is handed a pointer to a local, while the world belongs to the fixture and
    // outlives the test body. That is why the last line takes the output away again.
    t.world().system<AudioSystem>().setOutput(&out);
    AudioSource& s = src();

    s.Play();
    t.frames(1);
    ASSERT_EQ(out.started.size(), 1u);
    uint64_t first = out.started[0];
    EXPECT_EQ(s.mainVoice(), first);

    s.Play();  // a restart is a new voice, so the channel restarts
    t.frames(1);
    ASSERT_EQ(out.started.size(), 2u);
    EXPECT_NE(out.started[1], first);
    EXPECT_THAT(out.stopped, testing::ElementsAre(first));

    s.PlayOneShot(t.world().assets().clip("test/half"));
    t.frames(1);
    ASSERT_EQ(out.started.size(), 3u);
    uint64_t shot = out.started[2];
    s.Pause();
    t.frames(1);
    EXPECT_TRUE(out.pausedSeen.count(shot));
    EXPECT_EQ(out.current.size(), 2u);  // paused voices stay listed
    s.UnPause();
    // The one-shot sounded for one frame before the pause, so another 0.5 s carries it past its
    // half second. The main clip has then played about 0.53 s of its one second and remains the
    // only voice.
    t.seconds(0.5f);
    EXPECT_EQ(out.stopped.back(), shot);  // the one-shot ended at its length
    EXPECT_EQ(out.current.size(), 1u);

    // Destroying the object must also end its voice, or an output would go on sounding for a
    // source that no longer exists.
    t.world().destroy(t.obj("Src").ref());
    t.frames(2);
    EXPECT_TRUE(out.current.empty());
    t.world().system<AudioSystem>().setOutput(nullptr);
}

}  // namespace
