#include "engine/media/image_info.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/files/files.h"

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

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads a number from the front of s and removes it; nullopt when s does not start with one.
std::optional<double> takeNumber(std::string_view& s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    s.remove_prefix(std::size_t(end - s.data()));
    return v;
}

// A width or height attribute in px or without a unit.
std::optional<double> svgLength(std::string_view s) {
    s = trim(s);
    auto v = takeNumber(s);
    s = trim(s);
    if (!v || !(s.empty() || s == "px")) return std::nullopt;
    return v;
}

struct ViewBox {
    double width = 0, height = 0;
};

std::optional<ViewBox> svgViewBox(std::string_view s) {
    std::array<double, 4> v{};
    for (double& x : v) {
        while (!s.empty() && (isSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
        auto n = takeNumber(s);
        if (!n) return std::nullopt;
        x = *n;
    }
    if (!trim(s).empty() || !(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return ViewBox{v[2], v[3]};
}

// Skips the XML declaration, comments, processing instructions and a doctype before the root
// element; returns the position of the root's '<' or npos.
std::size_t rootElement(std::string_view text) {
    std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (true) {
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != '<') return std::string_view::npos;
        std::string_view rest = text.substr(i);
        std::size_t end;
        if (rest.starts_with("<?")) {
            end = rest.find("?>");
            if (end != std::string_view::npos) end += 2;
        } else if (rest.starts_with("<!--")) {
            end = rest.find("-->", 4);
            if (end != std::string_view::npos) end += 3;
        } else if (rest.starts_with("<!")) {
            // A doctype may carry an internal subset in brackets, which may contain '>'.
            end = std::string_view::npos;
            for (std::size_t j = 2, depth = 0; j < rest.size(); ++j) {
                if (rest[j] == '[')
                    ++depth;
                else if (rest[j] == ']' && depth > 0)
                    --depth;
                else if (rest[j] == '>' && depth == 0) {
                    end = j + 1;
                    break;
                }
            }
        } else {
            return i;
        }
        if (end == std::string_view::npos) return std::string_view::npos;
        i += end;
    }
}

std::optional<ImageInfo> svgInfo(std::string_view text) {
    std::size_t i = rootElement(text);
    if (i == std::string_view::npos) return std::nullopt;
    std::string_view tag = text.substr(i + 1);
    if (!tag.starts_with("svg") || tag.size() < 4 || !(isSpace(tag[3]) || tag[3] == '>' || tag[3] == '/'))
        return std::nullopt;
    tag.remove_prefix(3);

    std::optional<double> width, height;
    std::optional<ViewBox> viewBox;
    while (true) {
        while (!tag.empty() && isSpace(tag.front())) tag.remove_prefix(1);
        if (tag.empty()) return std::nullopt;  // the start tag never closes
        if (tag.front() == '>' || tag.front() == '/') break;
        std::size_t n = 0;
        while (n < tag.size() && !isSpace(tag[n]) && tag[n] != '=' && tag[n] != '>' && tag[n] != '/') ++n;
        std::string_view name = tag.substr(0, n);
        tag.remove_prefix(n);
        while (!tag.empty() && isSpace(tag.front())) tag.remove_prefix(1);
        if (name.empty() || tag.empty() || tag.front() != '=') return std::nullopt;
        tag.remove_prefix(1);
        while (!tag.empty() && isSpace(tag.front())) tag.remove_prefix(1);
        if (tag.empty() || (tag.front() != '"' && tag.front() != '\'')) return std::nullopt;
        std::size_t close = tag.find(tag.front(), 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view value = tag.substr(1, close - 1);
        tag.remove_prefix(close + 1);
        if (name == "width")
            width = svgLength(value);
        else if (name == "height")
            height = svgLength(value);
        else if (name == "viewBox")
            viewBox = svgViewBox(value);
    }

    if (!width || !height) {
        if (!viewBox) return std::nullopt;
        if (width)
            height = *width * viewBox->height / viewBox->width;
        else if (height)
            width = *height * viewBox->width / viewBox->height;
        else
            width = viewBox->width, height = viewBox->height;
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
