#pragma once
// The root element of an SVG file, read as text: its start tag's place and attributes, and the
// values of the attributes that give the picture's size. Shared by the size reader and the
// band cutter.
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::media::detail {

struct SvgRoot {
    std::size_t begin = 0, end = 0;  // the start tag "<svg ...>" is text[begin, end)
    bool selfClosing = false;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;  // as written, in order
    std::optional<std::string_view> attribute(std::string_view name) const;
};

// The root <svg> start tag after the prolog (XML declaration, comments, doctype); nothing when the
// text does not start with one or the tag never closes.
std::optional<SvgRoot> findSvgRoot(std::string_view text);

// A width or height attribute in px or without a unit.
std::optional<double> svgLength(std::string_view value);

struct ViewBox {
    double x = 0, y = 0, width = 0, height = 0;
};
// "x y width height" (spaces or commas), with a positive width and height.
std::optional<ViewBox> svgViewBox(std::string_view value);

}  // namespace engine::media::detail
