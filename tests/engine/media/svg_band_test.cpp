// Cutting an SVG into bands of rows: each band's root says which rows, everything else stays.
#include "engine/media/svg_band.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::media::svgBands;

TEST(SvgBands, EachRootShowsOnlyItsRowsAtTheWholesScale) {
    const std::string svg =
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080px\" "
        "viewBox=\"0 40 960 540\" id='a \"b\"'><rect width=\"10\" height=\"10\"/></svg>";
    // Drawn to fit 960 x 600: scale 0.5 (the width decides), 960 x 540 pixels in bands of 180.
    auto cut = svgBands(svg, 960, 600, 3);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 960);
    EXPECT_EQ(cut->height, 540);
    ASSERT_EQ(cut->bands.size(), 3u);
    EXPECT_EQ(cut->bands[1].top, 180);
    EXPECT_EQ(cut->bands[1].rows, 180);
    EXPECT_EQ(cut->bands[1].svg,
              "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" id='a \"b\"' width=\"1920\" "
              "height=\"360\" viewBox=\"0 220 960 180\"><rect width=\"10\" height=\"10\"/></svg>");
    // Rows that do not divide evenly: every row in exactly one band.
    auto uneven = svgBands(svg, 960, 600, 7);
    ASSERT_TRUE(uneven);
    int next = 0;
    for (const auto& band : uneven->bands) {
        EXPECT_EQ(band.top, next);
        next += band.rows;
    }
    EXPECT_EQ(next, 540);
}

TEST(SvgBands, RootsThatDoNotSayPlainlyWhereThingsAreAreNotCut) {
    struct Case {
        const char* what;
        std::string svg;
    };
    const Case cases[] = {
        {"no viewBox", "<svg width=\"100\" height=\"100\"></svg>"},
        {"no height", "<svg width=\"100\" viewBox=\"0 0 100 100\"></svg>"},
        {"a size in mm", "<svg width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\"></svg>"},
        {"scaled unevenly", "<svg width=\"200\" height=\"100\" viewBox=\"0 0 100 100\"></svg>"},
        {"a transform on the root",
         "<svg width=\"100\" height=\"100\" viewBox=\"0 0 100 100\" transform=\"scale(2)\"></svg>"},
        {"not an SVG", "<html></html>"},
    };
    for (const Case& c : cases) EXPECT_FALSE(svgBands(c.svg, 100, 100, 4)) << c.what;
}

}  // namespace
