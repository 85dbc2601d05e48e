// cookling-synth IN OUT.wav: renders a .sfx effect recipe or .score (or copies a .wav) to a 16-bit
// WAV file, and prints how it will be heard: length, peak, loudness as the game plays it (a mono
// effect on both sides; K-weighted and on a small speaker) and the share of its energy above
// 10 kHz.
// cookling-synth --table ASSETS: the same figures for every effect and track the game ships, and
// the peaks of the worst-case sums the mixer forms (the loudest effect at a track's loudest point,
// the looped sizzle over a track); for each track also its share of energy below 150 Hz, its
// octave-band profile and how far that profile lies from the nearest other track's.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/media/clip.h"
#include "engine/media/loudness.h"

namespace {

namespace fs = std::filesystem;
namespace m = engine::media;

double db(double level) { return 20 * std::log10(std::max(level, 1e-6)); }

void printFigures(const std::string& name, const m::Pcm& pcm) {
    std::printf(
        "%-18s %6.3f s  peak %6.1f dBFS  loudness %6.1f LUFS  small speaker %6.1f LUFS  %5.1f %% above 10 kHz\n",
        name.c_str(), pcm.seconds(), db(m::peakLevel(pcm)), m::playedLoudness(pcm),
        m::playedLoudness(pcm, m::Curve::SmallSpeaker), 100 * m::energyShareAbove(pcm, 10000));
}

std::vector<fs::path> filesIn(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ext) files.push_back(it->path());
    if (ec) throw std::runtime_error("cannot list " + dir.string() + " (" + ec.message() + ")");
    std::sort(files.begin(), files.end());
    return files;
}

int table(const fs::path& assets) {
    double loudestEffect = 0;
    m::Pcm sizzle;
    for (const fs::path& file : filesIn(assets / "sounds", ".sfx")) {
        m::Pcm pcm = m::loadClip(file.string());
        printFigures(file.filename().string(), pcm);
        loudestEffect = std::max(loudestEffect, m::peakLevel(pcm));
        if (file.stem() == "sizzle") sizzle = pcm;
    }
    std::vector<std::string> names;
    std::vector<std::array<double, m::kOctaveBands>> profiles;
    for (const fs::path& file : filesIn(assets / "music", ".score")) {
        m::Pcm pcm = m::loadClip(file.string());
        printFigures(file.filename().string(), pcm);
        // An effect can land on the track's loudest sample with the same sign.
        std::printf("%-18s loudest effect at the loudest point %+5.1f dBFS, looped sizzle over it %+5.1f dBFS\n", "",
                    db(m::peakLevel(pcm) + loudestEffect), db(m::sumPeak(pcm, sizzle, 0, true)));
        names.push_back(file.filename().string());
        profiles.push_back(m::octaveProfile(pcm));
        std::printf("%-18s %4.1f %% below 150 Hz, octave bands 63 Hz..16 kHz (dB):", "",
                    100 * m::energyShareBelow(pcm, 150));
        for (double band : profiles.back()) std::printf(" %5.1f", band);
        std::printf("\n");
    }
    // How far each track's spectral shape is from its nearest neighbour's: tracks that sound alike
    // show here as small numbers.
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        double nearest = 1e9;
        std::size_t which = i;
        for (std::size_t j = 0; j < profiles.size(); ++j)
            if (j != i && m::profileDistance(profiles[i], profiles[j]) < nearest)
                nearest = m::profileDistance(profiles[i], profiles[j]), which = j;
        if (which != i)
            std::printf("%-18s nearest band profile: %s, %.1f dB apart\n", names[i].c_str(), names[which].c_str(),
                        nearest);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: cookling-synth IN.sfx|IN.score|IN.wav OUT.wav\n"
                     "       cookling-synth --table ASSETS_DIR\n");
        return 2;
    }
    try {
        if (std::string(argv[1]) == "--table") return table(argv[2]);
        m::Pcm pcm = m::loadClip(argv[1]);
        m::writeWav(argv[2], pcm);
        printFigures(argv[2], pcm);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cookling-synth: %s\n", e.what());
        return 1;
    }
}
