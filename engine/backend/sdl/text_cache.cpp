/*
 * Turns strings into white textures and keeps them, keyed by text, clamped pixel size, wrap width
 * and alignment, so a repeated label is looked up instead of rendered again. get() finds or
 * renders a label and stamps it with the current frame; endFrame() drops stale labels and then
 * advances that frame, so it has to run once per frame. The textures belong to the cache and must
 * be freed while the renderer still exists.
 */
#include "engine/backend/sdl/text_cache.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/files/files.h"

namespace engine::sdl {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    // SDL_ttf counts its users: each cache holds it open while it lives.
    if (TTF_Init() != 0) {
        fontFailed_ = true;
        log::error(std::string("text: cannot start SDL_ttf (") + TTF_GetError() + "); labels are not drawn");
    }
}

TextCache::~TextCache() {
    clear();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

std::string TextCache::defaultFontFile(const std::string& dataDir) {
    std::string own = dataDir + "/fonts/Andika-Bold.ttf";
    return files::kind(own) == files::Kind::File ? own : std::string(COOKLING_SYSTEM_FONT);
}

TTF_Font* TextCache::font(int pixelSize) {
    if (fontFailed_) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (fontBytes_.empty()) {
        files::Contents read =
            fontFile_.empty() ? files::Contents{files::Contents::Status::CannotOpen, {}} : files::readAll(fontFile_);
        if (!read || read.bytes.empty()) {
            // Once this is set, font() returns null from its first line, so the error is logged
            // once rather than for every label in every frame.
            fontFailed_ = true;
            log::error("text: cannot read the font " + (fontFile_.empty() ? "(none given)" : fontFile_) +
                       "; labels are not drawn");
            return nullptr;
        }
        // Open fonts go on reading from this buffer, since SDL_RWFromConstMem does not copy it, so
        // it must stay unchanged until they are closed.
        fontBytes_.assign(read.bytes.begin(), read.bytes.end());
    }
    // The whole file is in memory, so opening another size is cheap.
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes_.data(), int(fontBytes_.size())), 1, pixelSize);
    if (!f) {
        fontFailed_ = true;
        log::error("text: cannot open the font " + fontFile_ + " (" + TTF_GetError() + "); labels are not drawn");
        return nullptr;
    }
    fonts_.emplace(pixelSize, f);
    return f;
}

const TextCache::Texture& TextCache::get(const std::string& text, int pixelSize, int wrapWidth, int alignX) {
    if (text.empty()) return none_;
    // Clamped before the key is built, so a request for 600 shares the entry of 512.
    pixelSize = std::clamp(pixelSize, 2, 512);
    Key key{text, pixelSize, wrapWidth, alignX};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    TTF_Font* f = font(pixelSize);
    if (!f) return none_;
    const SDL_Color white{255, 255, 255, 255};
    int w = 0, h = 0;
    bool wrap = text.find('\n') != std::string::npos ||
                (wrapWidth > 0 && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 && w > wrapWidth);
    SDL_Surface* s;
    if (wrap) {
        TTF_SetFontWrappedAlign(f, alignX == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                   : alignX == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_CENTER);
        // With width 0 SDL_ttf breaks only at newlines, which is why text with a newline comes
        // here even when no wrap width is given.
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, std::max(wrapWidth, 0));
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (!s) return none_;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    Texture entry{t, s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!t) return none_;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++rendered_;
    return textures_[key] = entry;
}

void TextCache::endFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // With keepFrames at 300, a label last used in frame 1 survives the call in frame 301 and
        // goes in frame 302.
        if (it->second.lastUsed + keepFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

void TextCache::clear() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
}

}  // namespace engine::sdl
