// Every sound and piece of music the game ships renders cleanly, and at levels a child hears
// clearly: the music at one loudness, each effect at its own and well over the music on a small
// speaker, nothing harsh, and no sum the mixer forms past full scale.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/clip.h"
#include "engine/media/detail/score_parser.h"
#include "engine/media/loudness.h"
#include "tests/engine/media/sound_checks.h"

namespace {

namespace fs = std::filesystem;
using engine::media::loadClip;
using engine::media::Pcm;
using media_test::largestStep;
using media_test::loopStep;
using media_test::peak;
namespace media = engine::media;

const fs::path kAssets = COOKLING_ASSETS_DIR;

std::vector<fs::path> filesIn(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ext) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The words after a recipe's setting `key` ("" when it is not there, "on" for a bare one).
std::string recipeSetting(const fs::path& file, const std::string& key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first, value;
        if (words >> first && first == key) return words >> value ? value : "on";
    }
    return "";
}

bool recipeLoops(const fs::path& file) { return recipeSetting(file, "loop") == "on"; }

// Each file is rendered once for all the tests here.
const Pcm& rendered(const fs::path& file) {
    static std::map<fs::path, Pcm> cache;
    auto it = cache.find(file);
    if (it == cache.end()) it = cache.emplace(file, loadClip(file.string())).first;
    return it->second;
}

void expectCleanLoop(const Pcm& pcm) {
    for (int channel = 0; channel < pcm.channels; ++channel)
        EXPECT_LE(loopStep(pcm, channel), largestStep(pcm, channel)) << "channel " << channel;
}

TEST(Assets, TheGameFindsEveryClipItNames) {
    for (const char* name : {"click", "settings_click", "drop", "reveal", "level_finish", "pour", "sizzle", "mix",
                             "boil", "pop", "page_turn", "knife_cut", "sparkle"})
        EXPECT_TRUE(fs::exists(kAssets / "sounds" / (std::string(name) + ".sfx"))) << name;
    for (int track = 0; track <= 5; ++track)
        EXPECT_TRUE(fs::exists(kAssets / "music" / ("track" + std::to_string(track) + ".score"))) << track;
    for (const char* name : {"pour", "sizzle", "mix", "boil"})
        EXPECT_TRUE(recipeLoops(kAssets / "sounds" / (std::string(name) + ".sfx"))) << name << " must loop";
}

// The game keeps exact playback state from a clip's header without rendering it.
TEST(Assets, EveryClipsHeaderGivesItsRenderedLength) {
    for (const char* dir : {"sounds", "music"})
        for (const fs::path& file : filesIn(kAssets / dir, dir == std::string("sounds") ? ".sfx" : ".score")) {
            const media::ClipInfo info = media::clipInfo(file.string());
            const Pcm& pcm = rendered(file);
            EXPECT_EQ(info.frames, pcm.frames()) << file.filename();
            EXPECT_EQ(info.channels, pcm.channels) << file.filename();
            EXPECT_EQ(info.rate, pcm.rate) << file.filename();
        }
}

TEST(Assets, EffectsRenderWithoutClipping) {
    for (const fs::path& file : filesIn(kAssets / "sounds", ".sfx")) {
        SCOPED_TRACE(file.filename().string());
        const Pcm& pcm = rendered(file);
        EXPECT_GT(peak(pcm), 0.1);
        EXPECT_LT(peak(pcm), 0.95);
        if (recipeLoops(file)) expectCleanLoop(pcm);
        else EXPECT_LT(std::abs(pcm.samples.back()), 300) << "a one-shot must end in silence";
    }
}

TEST(Assets, MusicLoopsCleanlyAtOneLoudnessAndTheHomeThemeIsBrightest) {
    const fs::path home = kAssets / "music" / "track5.score";
    const double homeOnSpeaker = media::loudness(rendered(home), media::Curve::SmallSpeaker);
    for (const fs::path& file : filesIn(kAssets / "music", ".score")) {
        SCOPED_TRACE(file.filename().string());
        const Pcm& pcm = rendered(file);
        // A minute before it repeats, for a long session; not much more, as the player holds the
        // playing track and the one before it whole.
        EXPECT_GE(pcm.seconds(), 60.0);
        EXPECT_LE(pcm.seconds(), 75.0);
        EXPECT_LT(peak(pcm), 0.95);
        expectCleanLoop(pcm);
        EXPECT_NEAR(media::loudness(pcm), -24.0, 0.3);
        // A light bass: the tunes carry on a small speaker and do not boom on a big one.
        EXPECT_LT(media::energyShareBelow(pcm, 150), 0.15);
        // Equally loud by the curve, the home theme's lighter bass carries best on a small speaker.
        if (file != home) {
            EXPECT_LT(media::loudness(pcm, media::Curve::SmallSpeaker), homeOnSpeaker);
        }
    }
}

// Where each play of a section lies in the rendered track, by the section's name.
std::multimap<std::string, std::pair<std::size_t, std::size_t>> sectionPlays(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const media::detail::Score score = media::detail::parseScore(text, file.filename().string());
    std::multimap<std::string, std::pair<std::size_t, std::size_t>> plays;
    int64_t tick = 0;
    for (const media::detail::Play& play : score.form) {
        const int64_t end = tick + play.section->bars * score.barTicks();
        plays.emplace(play.section->name,
                      std::pair{std::size_t(score.sampleAt(tick)), std::size_t(score.sampleAt(end))});
        tick = end;
    }
    return plays;
}

// The level of the difference between two stretches of the same length, against the first's.
double relativeDifference(const Pcm& pcm, std::size_t a, std::size_t b, std::size_t frames) {
    double level = 0, difference = 0;
    for (std::size_t i = 0; i < frames * 2; ++i) {
        const double x = pcm.samples[a * 2 + i], y = pcm.samples[b * 2 + i];
        level += x * x;
        difference += (x - y) * (x - y);
    }
    return std::sqrt(difference / std::max(level, 1.0));
}

TEST(Assets, EveryRepeatOfASectionIsPlayedDifferently) {
    // Each time a section comes back within a track's loop, a different lead, fill or voicing
    // sets it apart by a quarter of its level or more: the ringing carried over from what played
    // before, or a tambourine alone, do not.
    for (const fs::path& file : filesIn(kAssets / "music", ".score")) {
        const Pcm& pcm = rendered(file);
        const auto plays = sectionPlays(file);
        for (auto first = plays.begin(); first != plays.end(); ++first)
            for (auto again = std::next(first); again != plays.end() && again->first == first->first; ++again) {
                const auto [a, aEnd] = first->second;
                const auto [b, bEnd] = again->second;
                EXPECT_GE(relativeDifference(pcm, a, b, std::min(aEnd - a, bEnd - b)), 0.25)
                    << file.filename() << ": section " << first->first << " at " << a / 44100.0 << " s and again at "
                    << b / 44100.0 << " s";
            }
    }
}

TEST(Assets, EveryTrackHasASoundOfItsOwn) {
    // Each track's spread of energy over the octave bands differs from every other's by a clear
    // step somewhere: two dishes never sound like the same tune in other notes.
    const std::vector<fs::path> tracks = filesIn(kAssets / "music", ".score");
    std::vector<std::array<double, media::kOctaveBands>> profiles;
    for (const fs::path& file : tracks) profiles.push_back(media::octaveProfile(rendered(file)));
    for (std::size_t i = 0; i < tracks.size(); ++i)
        for (std::size_t j = i + 1; j < tracks.size(); ++j)
            EXPECT_GE(media::profileDistance(profiles[i], profiles[j]), 4.5)
                << tracks[i].filename() << " and " << tracks[j].filename();
}

// Under a looping sound the audio player turns the music down by this much (AudioManager::kDuck).
const double kDuckDb = 20 * std::log10(0.7);
// Beds that are meant to sit low under a step rather than answer a touch.
const std::set<std::string> kBeds = {"oven.sfx"};

TEST(Assets, EffectsSitAtTheirLevelWellOverTheMusicOnASmallSpeaker) {
    double loudestMusic = -70;
    for (const fs::path& file : filesIn(kAssets / "music", ".score"))
        loudestMusic = std::max(loudestMusic, media::loudness(rendered(file), media::Curve::SmallSpeaker));
    for (const fs::path& file : filesIn(kAssets / "sounds", ".sfx")) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        const std::string level = recipeSetting(file, "level");
        // As the mixer plays it: a mono effect on both sides.
        const double speaker = media::playedLoudness(rendered(file), media::Curve::SmallSpeaker);
        // Within a little of the level it asks for: a recipe whose peaks stop it short shows here.
        EXPECT_NEAR(speaker, -15 + (level.empty() ? 0 : std::stod(level)), 1.0);
        if (kBeds.contains(name)) continue;
        // A child's feedback stands over 9.3 LU above the loudest music (a loop over the ducked
        // music), every effect as far as the others (they sit at 9.38 above the longer tracks).
        EXPECT_GE(speaker - loudestMusic - (recipeLoops(file) ? kDuckDb : 0), 9.3) << speaker - loudestMusic;
    }
}

TEST(Assets, NothingIsHarshAndNoMixReachesFullScale) {
    double loudestEffect = 0;
    for (const fs::path& file : filesIn(kAssets / "sounds", ".sfx")) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_LT(media::energyShareAbove(rendered(file), 10000), 0.05);
        loudestEffect = std::max(loudestEffect, peak(rendered(file)));
    }
    const Pcm& sizzle = rendered(kAssets / "sounds" / "sizzle.sfx");
    for (const fs::path& file : filesIn(kAssets / "music", ".score")) {
        SCOPED_TRACE(file.filename().string());
        const Pcm& music = rendered(file);
        EXPECT_LT(media::energyShareAbove(music, 10000), 0.05);
        // The loudest effect may land on the track's loudest sample with the same sign.
        EXPECT_LT(peak(music) + loudestEffect, 0.95);
        EXPECT_LT(media::sumPeak(music, sizzle, 0, true), 0.95);
    }
}

}  // namespace
