/*
 * WAV files are assembled byte by byte from small helpers, written to a temporary folder and read
 * with loadWav, so each test controls exactly which header field is unusual or wrong. The helpers
 * nest: fmt and data chunks are joined, then riff wraps them. Writing is checked by a round trip
 * and by sounds or paths that must be refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/media/pcm.h"
#include "tests/engine/media/sound_checks.h"

namespace {

using engine::media::loadWav;
using engine::media::Pcm;
using engine::media::writeWav;
using media_test::TempDir;

// Low byte first, as WAV stores numbers: 0x1234 becomes 34 12. Building from a list of chars keeps
// zero bytes, where a C string would end at them.
std::string le16(uint16_t v) { return {char(v & 0xff), char(v >> 8)}; }
std::string le32(uint32_t v) { return le16(uint16_t(v & 0xffff)) + le16(uint16_t(v >> 16)); }

// The size field counts the body without its padding. An odd body gets one zero byte so the next
// chunk starts at an even offset: "abc" has size 3 but takes 8 + 4 bytes.
std::string chunk(const std::string& id, const std::string& body) {
    std::string c = id + le32(uint32_t(body.size())) + body;
    return body.size() % 2 ? c + '\0' : c;
}

// The alignment is the bytes in one frame: 2 channels of 16 bits give 4.
std::string fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    const auto align = uint16_t(channels * bits / 8);
    return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits));
}

// The size covers "WAVE" and the chunks, but not the 8 bytes of the tag and the size itself.
std::string riff(const std::string& chunks) { return "RIFF" + le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

TEST(Wav, RoundTripKeepsEverySample) {
    TempDir dir;
    Pcm pcm;
    pcm.rate = 22050;
    pcm.channels = 2;
    pcm.samples = {0, 1, -1, 32767, -32768, 12345, -54, 7};
    writeWav(dir.path("a.wav"), pcm);
    Pcm back = loadWav(dir.path("a.wav"));
    EXPECT_EQ(back.rate, 22050);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.samples, pcm.samples);
    // Eight samples in two channels are four frames.
    EXPECT_DOUBLE_EQ(back.seconds(), 4.0 / 22050);
}

TEST(Wav, ReadsEightBitAndSkipsOtherChunks) {
    TempDir dir;
    // An odd-sized chunk before the data must be skipped with its pad byte.
    std::string file = riff(fmt(1, 1, 8000, 8) + chunk("LIST", "abc") + chunk("data", std::string("\x00\x80\xff", 3)));
    Pcm pcm = loadWav(dir.file("b.wav", file));
    EXPECT_EQ(pcm.rate, 8000);
    // Eight-bit WAV samples are unsigned around 128, so each becomes (value - 128) * 256: 0 gives
    // -32768, 128 gives 0 and 255 gives 127 * 256 = 32512.
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(Wav, ReadsExtensiblePcm) {
    TempDir dir;
    // With tag 0xFFFE the real encoding is in the first two bytes of the 16-byte sub-format at the
    // end, here 1 for PCM. The 22 is the size of the extension: 2 + 4 + 16 bytes.
    std::string body = le16(0xFFFE) + le16(1) + le32(44100) + le32(88200) + le16(2) + le16(16) + le16(22) + le16(16) +
                       le32(4) + le16(1) + std::string(14, '\0');
    Pcm pcm = loadWav(dir.file("c.wav", riff(chunk("fmt ", body) + chunk("data", le16(1000) + le16(uint16_t(-2))))));
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{1000, -2}));
}

struct BadWav {
    const char* label;
    std::string content;
    const char* problem;
};
// Test names show the case, not its bytes.
void PrintTo(const BadWav& c, std::ostream* os) { *os << c.label; }

class WavErrorTest : public testing::TestWithParam<BadWav> {};

TEST_P(WavErrorTest, NamesFileAndProblem) {
    TempDir dir;
    std::string path = dir.file("bad.wav", GetParam().content);
    try {
        loadWav(path);
        FAIL() << "loaded a bad file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().problem), std::string::npos) << e.what();
    }
}

// The partial frame has 2 bytes of data where a stereo frame needs 4. The shortened data chunk is
// put together by hand because chunk() writes the true size; it claims 1000 bytes and has 2.
// Labels become test names, so they use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, WavErrorTest,
    testing::Values(BadWav{"not_riff", "OggS and so on", "not a WAV file"},
                    BadWav{"float", riff(fmt(3, 1, 44100, 32) + chunk("data", le32(0))), "unsupported WAV encoding 3"},
                    BadWav{"24_bit", riff(fmt(1, 1, 44100, 24) + chunk("data", "abc")), "24 bits"},
                    BadWav{"no_channels", riff(fmt(1, 0, 44100, 16) + chunk("data", "")), "channel count 0"},
                    BadWav{"no_data", riff(fmt(1, 1, 44100, 16)), "no data chunk"},
                    BadWav{"no_fmt", riff(chunk("data", le16(1))), "no fmt chunk"},
                    BadWav{"partial_frame", riff(fmt(1, 2, 44100, 16) + chunk("data", le16(1))), "inside a frame"},
                    BadWav{"data_cut_short", riff(fmt(1, 1, 44100, 16)) + "data" + le32(1000) + le16(5), "cut short"}),
    [](const testing::TestParamInfo<BadWav>& info) { return std::string(info.param.label); });

TEST(Wav, MissingFileNamesIt) {
    // The inner handler checks the exact message, then rethrows so that EXPECT_THROW still sees
    // the exception.
    EXPECT_THROW(
        {
            try {
                loadWav("/nonexistent/cookling.wav");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "/nonexistent/cookling.wav: cannot open file");
                throw;
            }
        },
        std::runtime_error);
}

TEST(Wav, WriteRejectsMalformedSoundAndBadPath) {
    TempDir dir;
    Pcm partial;
    partial.channels = 2;
    // Three samples cannot be divided into frames of two channels.
    partial.samples = {1, 2, 3};
    EXPECT_THROW(writeWav(dir.path("p.wav"), partial), std::runtime_error);
    Pcm silent;
    silent.channels = 0;
    EXPECT_THROW(writeWav(dir.path("s.wav"), silent), std::runtime_error);
    EXPECT_THROW(writeWav(dir.path("missing/dir/x.wav"), Pcm{}), std::runtime_error);
}

}  // namespace
