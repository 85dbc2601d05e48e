/*
 * Reads PCM WAV files into 16-bit samples and writes such samples back as 16-bit WAV. Both readers
 * get the whole file as a string and hand it to parseWav, which walks the chunks, checks the
 * format and returns a pointer into that string rather than a copy. The string must therefore
 * outlive any use of the samples. Bytes are combined and split one at a time, so the host's byte
 * order does not matter. Unsupported or damaged input ends in fail, which throws with the path in
 * front.
 */
#include "engine/media/pcm.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/files/files.h"

namespace engine::media {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t le32(const unsigned char* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void put16(std::string& out, uint16_t v) {
    out += char(v & 0xff);
    out += char(v >> 8);
}
void put32(std::string& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

struct Format {
    int channels = 0, rate = 0, bits = 0, blockAlign = 0;
};

Format readFormat(const std::string& path, const unsigned char* p, uint32_t size) {
    // The fields read below end at byte 16, the last being the sample size at offset 14.
    if (size < 16) fail(path, "fmt chunk too short");
    uint16_t tag = le16(p);
    // The extensible header carries the real encoding in the first two bytes of its sub-format GUID.
    if (tag == kFormatExtensible && size >= 40) tag = le16(p + 24);
    if (tag != kFormatPcm) fail(path, "unsupported WAV encoding " + std::to_string(tag) + ", expected PCM");
    Format f{le16(p + 2), int(le32(p + 4)), le16(p + 14), le16(p + 12)};
    if (f.bits != 8 && f.bits != 16)
        fail(path, "unsupported sample size " + std::to_string(f.bits) + " bits, expected 8 or 16");
    if (f.channels < 1 || f.channels > 8) fail(path, "unsupported channel count " + std::to_string(f.channels));
    // A stored rate above the int range has turned negative by now, so the lower bound refuses it
    // too.
    if (f.rate < 1000 || f.rate > 384000) fail(path, "unsupported sample rate " + std::to_string(f.rate));
    // 16-bit stereo must give 2 * 16 / 8 = 4. With the channel and bit checks above, this also
    // keeps blockAlign from being zero, and later code divides by it.
    if (f.blockAlign != f.channels * f.bits / 8) fail(path, "inconsistent fmt chunk (block size)");
    return f;
}

// The chunks of a WAV file that matter: its format and where its samples lie in `bytes`.
struct Parsed {
    Format format;
    const unsigned char* body = nullptr;
    uint32_t bodySize = 0;
};

Parsed parseWav(const std::string& path, const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        fail(path, "not a WAV file (no RIFF/WAVE header)");

    std::optional<Format> format;
    const unsigned char* body = nullptr;
    uint32_t bodySize = 0;
    // A tail of fewer than 8 bytes cannot hold a chunk header and is ignored. The padding step may
    // carry `at` past the end, which ends the loop as well.
    for (std::size_t at = 12; at + 8 <= size;) {
        std::string_view id(reinterpret_cast<const char*>(data + at), 4);
        uint32_t chunkSize = le32(data + at + 4);
        at += 8;
        // Compared by subtraction, which cannot wrap: the loop condition leaves `at` no greater
        // than `size` here.
        if (chunkSize > size - at) {
            fail(path, id == "data" ? "sample data cut short" : "damaged '" + std::string(id) + "' chunk");
        }
        if (id == "fmt ") format = readFormat(path, data + at, chunkSize);
        // The first data chunk wins, while a later fmt chunk replaces an earlier one. Their order
        // is free because both are checked after the loop.
        if (id == "data" && !body) body = data + at, bodySize = chunkSize;
        at += chunkSize + (chunkSize & 1);  // chunks are padded to an even size
    }
    if (!format) fail(path, "no fmt chunk");
    if (!body) fail(path, "no data chunk");
    if (bodySize % uint32_t(format->blockAlign) != 0) fail(path, "sample data ends inside a frame");
    return {*format, body, bodySize};
}

}  // namespace

ClipInfo wavInfo(const std::string& path) {
    // The file's bytes are a temporary that is gone after this statement, so `wav.body` dangles
    // from here on; only the format and the size may be used.
    const Parsed wav = parseWav(path, files::readOrThrow(path));
    return {wav.format.rate, wav.format.channels, wav.bodySize / uint32_t(wav.format.blockAlign)};
}

Pcm loadWav(const std::string& path) {
    const std::string bytes = files::readOrThrow(path);
    const Parsed wav = parseWav(path, bytes);
    const Format* format = &wav.format;
    const unsigned char* body = wav.body;
    const uint32_t bodySize = wav.bodySize;

    Pcm pcm;
    pcm.rate = format->rate;
    pcm.channels = format->channels;
    if (format->bits == 16) {
        pcm.samples.resize(bodySize / 2);
        for (std::size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = int16_t(le16(body + 2 * i));
    } else {
        pcm.samples.resize(bodySize);
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (std::size_t i = 0; i < bodySize; ++i) pcm.samples[i] = int16_t((int(body[i]) - 128) * 256);
    }
    return pcm;
}

void writeWav(const std::string& path, const Pcm& pcm) {
    if (pcm.channels < 1 || pcm.channels > 8 || pcm.rate < 1000 || pcm.rate > 384000)
        fail(path, "cannot write a sound with " + std::to_string(pcm.channels) + " channels at " +
                       std::to_string(pcm.rate) + " Hz");
    if (pcm.samples.size() % std::size_t(pcm.channels) != 0) fail(path, "cannot write a partial frame");
    // Keeps the RIFF size within 32 bits: the most samples allowed, 2147483629, give 36 +
    // 4294967258 = 4294967294.
    if (pcm.samples.size() > (0xFFFFFFFFu - 36) / 2) fail(path, "sound too long for a WAV file");

    const auto dataBytes = uint32_t(pcm.samples.size() * 2);
    const auto blockAlign = uint16_t(pcm.channels * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after this field: 4 bytes of "WAVE", 24 of fmt chunk and 8 of data header,
    // then the samples. 100 stereo frames give 436.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, uint16_t(pcm.channels));
    put32(out, uint32_t(pcm.rate));
    put32(out, uint32_t(pcm.rate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (int16_t s : pcm.samples) put16(out, uint16_t(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) fail(path, "cannot create file");
    file.write(out.data(), std::streamsize(out.size()));
    file.close();
    // Checked after the close, since buffered bytes may reach the disk only then.
    if (!file) fail(path, "cannot write file");
}

}  // namespace engine::media
