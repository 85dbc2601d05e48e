/*
 * Checks that an image's size can be read from the start of a PNG or from the root tag of an SVG,
 * without decoding a picture. Each case is written to a temporary file and must give either its
 * exact size or nullopt; damaged, foreign and missing files all count as nullopt, not as
 * exceptions. PNG bytes are built by the helpers here, so a case can change one part of a valid
 * header.
 */
#include "engine/media/image_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/engine/media/sound_checks.h"

namespace {

using engine::media::readImageInfo;
using media_test::TempDir;

// PNG stores its numbers with the highest byte first, whatever the machine's own order: 37 becomes
// 00 00 00 25 in hex.
std::string bigEndian(uint32_t v) { return {char(v >> 24), char(v >> 16 & 0xff), char(v >> 8 & 0xff), char(v & 0xff)}; }

// The start of a PNG: signature, then the IHDR chunk (CRCs are not checked when reading the size).
std::string pngHeader(uint32_t width, uint32_t height, const std::string& chunk = "IHDR") {
    std::string png = "\x89PNG\r\n\x1a\n";
    // 13 is the length of the IHDR data: 4 bytes of width, 4 of height and the 5 below. Another
    // chunk name keeps a plausible size in the same place, so only a check of the name can reject
    // it.
    png += bigEndian(13) + chunk + bigEndian(width) + bigEndian(height);
    png += std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0);  // depth, colour, methods, CRC
    return png + bigEndian(0) + "IEND" + bigEndian(0);
}

struct ImageCase {
    // Also used as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    std::string content;
    std::optional<std::pair<int, int>> size;
};
// Test names show the case, not its bytes.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.label; }

class ImageInfoTest : public testing::TestWithParam<ImageCase> {};

TEST_P(ImageInfoTest, ReadsSizeOrRejects) {
    TempDir dir;
    const ImageCase& c = GetParam();
    // The file name has no extension, so the format has to be recognised from the content.
    auto info = readImageInfo(dir.file("image", c.content));
    if (!c.size) {
        // The message is evaluated only when the check fails, which is when info holds a value to
        // read.
        EXPECT_FALSE(info) << info->width << "x" << info->height;
        return;
    }
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, c.size->first);
    EXPECT_EQ(info->height, c.size->second);
}

// The PNG cut at 20 bytes has 8 of signature, 8 of chunk length and name and 4 of width, so it
// stops just before the height. A missing SVG height follows the viewBox: 100 * 50 / 200 = 25. The
// prolog case has '>' inside a comment and inside the DOCTYPE, so skipping to the next '>' would
// not find the root.
INSTANTIATE_TEST_SUITE_P(
    Files, ImageInfoTest,
    testing::Values(ImageCase{"png", pngHeader(37, 21), std::pair{37, 21}},
                    ImageCase{"png_cut_short", pngHeader(37, 21).substr(0, 20), std::nullopt},
                    ImageCase{"png_zero_width", pngHeader(0, 21), std::nullopt},
                    ImageCase{"png_first_chunk_not_ihdr", pngHeader(37, 21, "tEXt"), std::nullopt},
                    ImageCase{"svg_unitless", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"/>)",
                              std::pair{64, 32}},
                    ImageCase{"svg_px_single_quotes", "<svg width='120px' height = '80px'></svg>", std::pair{120, 80}},
                    ImageCase{"svg_fraction_rounds_up", R"(<svg width="10.2" height="7"></svg>)", std::pair{11, 7}},
                    ImageCase{"svg_viewbox_only", R"(<svg viewBox="0 0 200 100"></svg>)", std::pair{200, 100}},
                    ImageCase{"svg_viewbox_commas", R"(<svg viewBox="-5,-5, 50,25"></svg>)", std::pair{50, 25}},
                    ImageCase{"svg_percent_falls_back_to_viewbox",
                              R"(<svg width="100%" height="100%" viewBox="0 0 30 40"/>)", std::pair{30, 40}},
                    ImageCase{"svg_width_only_keeps_aspect", R"(<svg width="100" viewBox="0 0 200 50"/>)",
                              std::pair{100, 25}},
                    ImageCase{"svg_look_alike_attributes_ignored",
                              R"(<svg stroke-width="3" data-height="9" width="12" height="8"/>)", std::pair{12, 8}},
                    ImageCase{"svg_after_prolog",
                              "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a > comment -->\n"
                              "<!DOCTYPE svg [ <!ENTITY e \"<x>\"> ]>\n<svg width=\"5\" height=\"6\"/>",
                              std::pair{5, 6}},
                    ImageCase{"svg_other_root", R"(<svgx width="5" height="6"/>)", std::nullopt},
                    ImageCase{"svg_no_size", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", std::nullopt},
                    ImageCase{"svg_mm_without_viewbox", R"(<svg width="10mm" height="10mm"/>)", std::nullopt},
                    ImageCase{"svg_zero_viewbox", R"(<svg viewBox="0 0 0 10"/>)", std::nullopt},
                    ImageCase{"svg_unclosed_tag", R"(<svg width="5" height="6")", std::nullopt},
                    ImageCase{"svg_unclosed_quote", R"(<svg width="5 height="6"/>)", std::nullopt},
                    ImageCase{"text", "hello", std::nullopt}, ImageCase{"empty", "", std::nullopt}),
    [](const testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.label); });

TEST(ImageInfo, MissingFileIsNullopt) { EXPECT_FALSE(readImageInfo("/nonexistent/cookling/image.png")); }

}  // namespace
