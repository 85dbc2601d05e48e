// Every sound and piece of music the game ships renders cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/clip.h"
#include "tests/engine/media/sound_checks.h"

namespace {

namespace fs = std::filesystem;
using engine::media::loadClip;
using engine::media::Pcm;
using media_test::largestStep;
using media_test::loopStep;
using media_test::peak;
using media_test::rmsDb;

const fs::path kAssets = COOKLING_ASSETS_DIR;

std::vector<fs::path> filesIn(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ext) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool recipeLoops(const fs::path& file) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (words >> first && first == "loop") return true;
    }
    return false;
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

TEST(Assets, EffectsRenderWithoutClipping) {
    for (const fs::path& file : filesIn(kAssets / "sounds", ".sfx")) {
        SCOPED_TRACE(file.filename().string());
        Pcm pcm = loadClip(file.string());
        EXPECT_GT(peak(pcm), 0.1);
        EXPECT_LT(peak(pcm), 0.95);
        if (recipeLoops(file))
            expectCleanLoop(pcm);
        else
            EXPECT_LT(std::abs(pcm.samples.back()), 300) << "a one-shot must end in silence";
    }
}

TEST(Assets, MusicLoopsCleanlyAtEvenLoudness) {
    std::vector<double> loudness;
    for (const fs::path& file : filesIn(kAssets / "music", ".score")) {
        SCOPED_TRACE(file.filename().string());
        Pcm pcm = loadClip(file.string());
        EXPECT_GE(pcm.seconds(), 15.0);
        EXPECT_LE(pcm.seconds(), 30.0);
        EXPECT_LT(peak(pcm), 0.95);
        expectCleanLoop(pcm);
        loudness.push_back(rmsDb(pcm));
    }
    ASSERT_FALSE(loudness.empty());
    auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*loudest - *quietest, 2.0);
}

}  // namespace
