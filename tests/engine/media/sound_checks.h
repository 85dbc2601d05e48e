#pragma once
// Measurements on rendered sounds shared by the media tests.
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/media/pcm.h"

namespace media_test {

inline int sampleAt(const engine::media::Pcm& pcm, std::size_t frame, int channel) {
    return pcm.samples[frame * std::size_t(pcm.channels) + std::size_t(channel)];
}

inline double peak(const engine::media::Pcm& pcm) {
    int p = 0;
    for (int16_t s : pcm.samples) p = std::max(p, std::abs(int(s)));
    return p / 32768.0;
}

// The largest level among the first `frames` frames of one channel.
inline int largestLevel(const engine::media::Pcm& pcm, int channel, std::size_t frames) {
    int level = 0;
    for (std::size_t i = 0; i < std::min(frames, pcm.frames()); ++i)
        level = std::max(level, std::abs(sampleAt(pcm, i, channel)));
    return level;
}

// The largest sample-to-sample step inside the sound, in one channel.
inline int largestStep(const engine::media::Pcm& pcm, int channel) {
    int step = 0;
    for (std::size_t i = 1; i < pcm.frames(); ++i)
        step = std::max(step, std::abs(sampleAt(pcm, i, channel) - sampleAt(pcm, i - 1, channel)));
    return step;
}

// The step from the last frame back to the first when the sound loops.
inline int loopStep(const engine::media::Pcm& pcm, int channel) {
    return std::abs(sampleAt(pcm, 0, channel) - sampleAt(pcm, pcm.frames() - 1, channel));
}

// A fresh directory for files a test writes, removed afterwards.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("cookling-media-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name, const std::string& content) const {
        std::string p = (path_ / name).string();
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    std::string path(const std::string& name) const { return (path_ / name).string(); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

}  // namespace media_test
