#pragma once
// Pixel size of an image file, read from its header without decoding the picture.
#include <optional>
#include <string>

namespace engine::media {

struct ImageInfo {
    int width = 0, height = 0;
};

// PNG: the IHDR chunk. SVG: the width and height attributes of the root <svg> element when they
// are in px or unitless; a missing or other-unit side comes from the viewBox (keeping its aspect
// ratio when the other side is known). Fractional sizes round up. nullopt when the file cannot be
// read, is neither format, or gives no positive size.
std::optional<ImageInfo> readImageInfo(const std::string& path);

}  // namespace engine::media
