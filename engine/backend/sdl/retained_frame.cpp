/*
 * Redraws into a window-sized target texture, then copies that whole texture to the output.
 * Partial drawing relies on the texture still holding the previous list's picture, which valid_
 * records; a new output size or reset() clears it and forces a full draw.
 */
#include "engine/backend/sdl/retained_frame.h"

#include <SDL.h>

namespace engine::sdl {

RetainedFrame::~RetainedFrame() {
    if (kept_) SDL_DestroyTexture(kept_);
}

void RetainedFrame::reset() {
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    valid_ = false;
}

bool RetainedFrame::update(const DrawList& list) {
    SDL_Renderer* r = renderer_.sdl();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    if (!kept_ || w != width_ || h != height_) {
        reset();
        kept_ =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
        // The raw size is stored, so a 0 x 0 output keeps its 1 x 1 texture instead of recreating
        // it each frame.
        width_ = w, height_ = h;
    }
    std::vector<PixelRect> bounds = renderer_.boundsOf(list);
    if (!kept_) {
        // No picture to keep (the renderer cannot draw into textures): every frame in full.
        renderer_.draw(list);
        drawn_ = {{0, 0, w, h}};
        return true;
    }
    std::vector<PixelRect> regions;
    if (valid_) {
        regions = damage({previous_, previousBounds_}, {list, bounds});
        // drawn_ keeps the rectangles of the last real change.
        if (regions.empty()) return false;
    }
    SDL_SetRenderTarget(r, kept_);
    if (valid_) {
        renderer_.drawWithin(list, regions, bounds);
    } else {
        renderer_.draw(list);
        regions = {{0, 0, w, h}};
    }
    // The window must be the target again before the copy, or the texture would be copied onto
    // itself.
    SDL_SetRenderTarget(r, nullptr);
    copyToOutput();
    previous_ = list;
    previousBounds_ = std::move(bounds);
    drawn_ = std::move(regions);
    valid_ = true;
    return true;
}

void RetainedFrame::copyToOutput() {
    // Without blending the copy replaces every output pixel, whatever its alpha.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_.sdl(), kept_, nullptr, nullptr);
}

bool RetainedFrame::showAgain() {
    if (!kept_ || !valid_) return false;
    copyToOutput();
    return true;
}

bool RetainedFrame::readKept(const std::function<bool()>& read) {
    // With no valid kept picture, the read uses the current target.
    if (!kept_ || !valid_) return read();
    SDL_SetRenderTarget(renderer_.sdl(), kept_);
    bool ok = read();
    SDL_SetRenderTarget(renderer_.sdl(), nullptr);
    return ok;
}

}  // namespace engine::sdl
