#pragma once
// An SVG picture cut into bands of rows, each an SVG of its own: rasterisers draw a picture on one
// thread, and a large one cut into bands draws on several.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::media {

struct SvgBands {
    int width = 0, height = 0;  // the whole raster, as the picture drawn to fit the size asked for
    struct Band {
        int top = 0, rows = 0;  // rows [top, top + rows) of the whole raster
        std::string svg;        // to be drawn to fit width x rows
    };
    std::vector<Band> bands;
};

// The picture drawn to fit width x height (scaled by the smaller of width / its width and
// height / its height, as SDL_image does) in `count` bands. Nothing when the root element does
// not say plainly where everything is: a width and height in px (or without a unit), a viewBox
// scaled the same both ways, and no transform of its own.
std::optional<SvgBands> svgBands(std::string_view svg, int width, int height, int count);

}  // namespace engine::media
