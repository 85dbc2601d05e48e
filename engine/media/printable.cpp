/*
 * Copies text into a message in one pass from left to right: plain ASCII goes through as it is, a
 * high byte is first measured by utf8Length so that its whole sequence is copied at once, and a
 * byte that fits no case becomes a hex escape.
 */
#include "engine/media/printable.h"

namespace engine::media {

namespace {

// Length of the valid UTF-8 sequence of two to four bytes starting at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
    // Tested before the following bytes are read, so a sequence cut off by the end of the view
    // gives 0.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms and surrogates are not valid text either.
    if (n == 3 && b == 0xE0 && byte(i + 1) < 0xA0) return 0;
    if (n == 3 && b == 0xED && byte(i + 1) >= 0xA0) return 0;
    if (n == 4 && b == 0xF0 && byte(i + 1) < 0x90) return 0;
    // F4 90 would begin U+110000, just past the last code point, U+10FFFF.
    if (n == 4 && b == 0xF4 && byte(i + 1) >= 0x90) return 0;
    return n;
}

}  // namespace

std::string printable(std::string_view text, std::size_t maxBytes) {
    static const char* hex = "0123456789abcdef";
    bool cut = text.size() > maxBytes;
    // The cut may split a character: with C3 A9 at offsets 239 and 240 and a limit of 240, the
    // output ends in \xc3 and the dots.
    if (cut) text = text.substr(0, maxBytes);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7F) {
            out += char(b);
            ++i;
        } else if (std::size_t n = b >= 0x80 ? utf8Length(text, i) : 0) {
            out.append(text.substr(i, n));
            i += n;
        } else if (b == '\t') {
            out += ' ';
            ++i;
        } else {
            // Only one byte is consumed, so scanning resumes at the very next one; 0x1b gives
            // \x1b.
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
            ++i;
        }
    }
    if (cut) out += "...";
    return out;
}

}  // namespace engine::media
