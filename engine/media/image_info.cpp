#include "engine/media/image_info.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/files/files.h"
#include "engine/media/detail/svg_root.h"

namespace engine::media {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The root element of an SVG comes right after its prolog; a file bigger than this is not one we
// make, and reading it whole would only waste memory.
constexpr std::size_t kMaxSvgBytes = 8u << 20;

std::optional<int> toPixels(double v) {
    if (!(v > 0) || v > 1e6) return std::nullopt;
    return static_cast<int>(std::ceil(v - 1e-6));
}

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

std::optional<ImageInfo> pngInfo(const unsigned char* head) {
    // Signature, then the first chunk, which must be IHDR: length 13, type, width, height.
    if (bigEndian32(head + 8) != 13 || std::string_view(reinterpret_cast<const char*>(head + 12), 4) != "IHDR")
        return std::nullopt;
    uint32_t w = bigEndian32(head + 16), h = bigEndian32(head + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return ImageInfo{int(w), int(h)};
}

std::optional<ImageInfo> svgInfo(std::string_view text) {
    auto root = detail::findSvgRoot(text);
    if (!root) return std::nullopt;
    std::optional<double> width, height;
    std::optional<detail::ViewBox> viewBox;
    if (auto v = root->attribute("width")) width = detail::svgLength(*v);
    if (auto v = root->attribute("height")) height = detail::svgLength(*v);
    if (auto v = root->attribute("viewBox")) viewBox = detail::svgViewBox(*v);

    if (!width || !height) {
        if (!viewBox) return std::nullopt;
        if (width) height = *width * viewBox->height / viewBox->width;
        else if (height) width = *height * viewBox->width / viewBox->height;
        else width = viewBox->width, height = viewBox->height;
    }
    auto w = toPixels(*width), h = toPixels(*height);
    if (!w || !h) return std::nullopt;
    return ImageInfo{*w, *h};
}

}  // namespace

std::optional<ImageInfo> readImageInfo(const std::string& path) {
    // A PNG says its size in the first 24 bytes: the rest of it is never read.
    const std::optional<std::string> head = files::readHead(path, 24);
    if (!head) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(head->data());
    if (head->size() >= 8 && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes))
        return head->size() == 24 ? pngInfo(bytes) : std::nullopt;

    const files::Contents svg = files::readAll(path, kMaxSvgBytes);
    if (!svg) return std::nullopt;
    return svgInfo(svg.bytes);
}

}  // namespace engine::media
