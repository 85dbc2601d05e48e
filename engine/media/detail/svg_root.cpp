/*
 * Finds the root <svg> start tag by scanning the text directly, without building a document.
 * rootElement skips what may stand before the root, and findSvgRoot then reads the tag's
 * attributes one by one up to its end. Names and values are views into the caller's text, which
 * must outlive the SvgRoot, and entities in them stay as written. svgLength and svgViewBox turn
 * such values into numbers. Malformed input gives nullopt rather than an exception.
 */
#include "engine/media/detail/svg_root.h"

#include <array>
#include <cmath>

#include "engine/text/number.h"

namespace engine::media::detail {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads a number from the front of s and removes it; nullopt when s does not start with one.
std::optional<double> takeNumber(std::string_view& s) {
    // The sign is gone from s even when no number follows, so callers must not go on reading after
    // a nullopt.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto n = engine::text::readNumber(s);
    if (!n) return std::nullopt;
    s.remove_prefix(n->length);
    return n->value;
}

// Skips the XML declaration, comments, processing instructions and a doctype before the root
// element; returns the position of the root's '<' or npos.
std::size_t rootElement(std::string_view text) {
    // A UTF-8 byte order mark takes three bytes and would otherwise hide the first '<'.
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
            // Searching from 4 keeps the opening dashes from counting as the closing ones, as they
            // would in "<!-->". Comments are tested before "<!", which matches them too.
            end = rest.find("-->", 4);
            if (end != std::string_view::npos) end += 3;
        } else if (rest.starts_with("<!")) {
            // A doctype may carry an internal subset in brackets, which may contain '>'.
            end = std::string_view::npos;
            // In "<!DOCTYPE svg [<!ENTITY a "b">]>" the first '>' is at depth 1 and is passed
            // over; the one after ']' ends the doctype.
            for (std::size_t j = 2, depth = 0; j < rest.size(); ++j) {
                if (rest[j] == '[') ++depth;
                else if (rest[j] == ']' && depth > 0) --depth;
                else if (rest[j] == '>' && depth == 0) {
                    end = j + 1;
                    break;
                }
            }
        } else {
            // Any other element ends the search as well; findSvgRoot checks its name.
            return i;
        }
        if (end == std::string_view::npos) return std::string_view::npos;
        i += end;
    }
}

}  // namespace

std::optional<double> svgLength(std::string_view s) {
    s = trim(s);
    auto v = takeNumber(s);
    // Allows a gap before the unit: "12", "12px" and "12 px" pass, while "50%" leaves a '%' and is
    // refused.
    s = trim(s);
    if (!v || !(s.empty() || s == "px")) return std::nullopt;
    return v;
}

std::optional<ViewBox> svgViewBox(std::string_view s) {
    std::array<double, 4> v{};
    for (double& x : v) {
        while (!s.empty() && (isSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
        auto n = takeNumber(s);
        if (!n) return std::nullopt;
        x = *n;
    }
    // Commas are skipped only before a number, so one after the fourth is refused. The negated
    // comparisons would refuse a NaN size too.
    if (!trim(s).empty() || !(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return ViewBox{v[0], v[1], v[2], v[3]};
}

std::optional<SvgRoot> findSvgRoot(std::string_view text) {
    std::size_t i = rootElement(text);
    if (i == std::string_view::npos) return std::nullopt;
    std::string_view tag = text.substr(i + 1);
    // The character after the name must end it, so "<svgfoo>" does not match; the size test comes
    // first because tag[3] is read.
    if (!tag.starts_with("svg") || tag.size() < 4 || !(isSpace(tag[3]) || tag[3] == '>' || tag[3] == '/'))
        return std::nullopt;
    tag.remove_prefix(3);

    SvgRoot root;
    root.begin = i;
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
        // The value ends at the quote that opened it, so a '>' or the other kind of quote inside
        // does not end it.
        std::size_t close = tag.find(tag.front(), 1);
        if (close == std::string_view::npos) return std::nullopt;
        root.attributes.push_back({name, tag.substr(1, close - 1)});
        tag.remove_prefix(close + 1);
    }
    root.selfClosing = tag.front() == '/';
    // tag is still a view into text, so the pointer difference is an offset. In "<svg/>" the '/'
    // is at 4 and the end at 6.
    root.end = std::size_t(tag.data() - text.data()) + (root.selfClosing ? 2 : 1);
    if (root.selfClosing && (tag.size() < 2 || tag[1] != '>')) return std::nullopt;
    return root;
}

// Matches the name exactly as written, prefix and case included; of duplicates the first counts.
// An empty value is still returned, unlike a missing attribute.
std::optional<std::string_view> SvgRoot::attribute(std::string_view name) const {
    for (const auto& [n, v] : attributes)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace engine::media::detail
