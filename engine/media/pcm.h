#pragma once
// 16-bit PCM sound and WAV files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::media {

// Interleaved signed 16-bit samples: frame i of channel c is samples[i * channels + c].
struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0.0; }
};

// A sound's format and length, known from its file's header without decoding or rendering it.
struct ClipInfo {
    int rate = 44100;
    int channels = 1;
    std::size_t frames = 0;
};

// Reads an uncompressed 8- or 16-bit PCM WAV file (8-bit is widened to 16). Throws
// std::runtime_error naming the file for anything else: other encodings, a missing or damaged
// header, data cut short.
Pcm loadWav(const std::string& path);
// The format and length of a WAV file, from its fmt and data chunks; throws as loadWav does.
ClipInfo wavInfo(const std::string& path);

// Writes a 16-bit PCM WAV file. Throws std::runtime_error when the sound is malformed (no channels,
// a partial frame) or the file cannot be written.
void writeWav(const std::string& path, const Pcm& pcm);

}  // namespace engine::media
