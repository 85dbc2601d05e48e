#include "engine/media/svg_band.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/media/detail/svg_root.h"

namespace engine::media {

namespace {

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

}  // namespace

std::optional<SvgBands> svgBands(std::string_view svg, int width, int height, int count) {
    if (width <= 0 || height <= 0 || count <= 0) return std::nullopt;
    auto root = detail::findSvgRoot(svg);
    if (!root || root->selfClosing || root->attribute("transform")) return std::nullopt;
    auto widthText = root->attribute("width"), heightText = root->attribute("height");
    auto boxText = root->attribute("viewBox");
    if (!widthText || !heightText || !boxText) return std::nullopt;
    auto w = detail::svgLength(*widthText), h = detail::svgLength(*heightText);
    auto view = detail::svgViewBox(*boxText);
    if (!w || !h || !view || !(*w > 0) || !(*h > 0)) return std::nullopt;
    // Scaled the same both ways, no alignment moves the picture inside its box, whatever
    // preserveAspectRatio says.
    const double units = *h / view->height;  // picture units per viewBox unit
    if (std::abs(*w / view->width - units) > 1e-9 * units) return std::nullopt;

    // The scale and the raster's size in single precision, as the rasteriser works them out, so
    // that each band starts on the very row it stands for.
    const float scale = std::min(float(width) / float(*w), float(height) / float(*h));
    SvgBands out;
    out.width = int(std::ceil(float(*w) * scale));
    out.height = int(std::ceil(float(*h) * scale));
    count = std::min(count, out.height);
    if (out.width <= 0 || count <= 0) return std::nullopt;

    // Every attribute of the root but the three that place the picture, in their own quotes.
    std::string attributes;
    for (const auto& [name, value] : root->attributes) {
        if (name == "width" || name == "height" || name == "viewBox") continue;
        const char quote = value.find('"') == std::string_view::npos ? '"' : '\'';
        attributes += " " + std::string(name) + "=" + quote + std::string(value) + quote;
    }
    const std::string_view before = svg.substr(0, root->begin), after = svg.substr(root->end);
    for (int k = 0; k < count; ++k) {
        const int top = int(long(out.height) * k / count), rows = int(long(out.height) * (k + 1) / count) - top;
        // The band's rows in picture units, then in viewBox units.
        const double y = double(top) / scale, extent = double(rows) / scale;
        std::string tag = "<svg" + attributes + " width=\"" + number(*w) + "\" height=\"" + number(extent) +
                          "\" viewBox=\"" + number(view->x) + " " + number(view->y + y / units) + " " +
                          number(view->width) + " " + number(extent / units) + "\">";
        out.bands.push_back({top, rows, std::string(before) + tag + std::string(after)});
    }
    return out;
}

}  // namespace engine::media
