#pragma once
// A sprite (or, without one, a plain rectangle of its colour) over the layout rectangle: stretched,
// or keeping its aspect (`fit`, below) so that round things stay round on every screen shape.
// fillAmount below 1 shows part of it: horizontally, vertically or as a clock sweep from
// fillOrigin; the image keeps fillAmount within 0..1.
#include "engine/ui/graphic.h"

namespace engine {
// How a sprite covers its rectangle.
//   Stretch  to the rectangle
//   Contain  the whole sprite at its aspect inside it; the pivot decides where the spare room goes
//   Cover    at its aspect, filling it and cropped at the edges (backgrounds); the pivot decides
//            which part stays
//   TileX    at its aspect, as high as the rectangle, repeated across it from the centre (counters,
//            shelves, bunting: things that may grow wider on wide screens)
enum class ImageFit { Stretch, Contain, Cover, TileX };
}  // namespace engine

COOKLING_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial360")
COOKLING_ENUM_NAMES(engine::ImageFit, "Stretch", "Contain", "Cover", "TileX")

namespace engine {

class Image : public Graphic {
    COOKLING_COMPONENT(Image, Graphic)
    static void reflect(Reflector<Image>& r);

    SpritePtr sprite;
    ImageFit fit = ImageFit::Stretch;  // a partial fill (fillAmount < 1) applies to Stretch and Contain
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // see DrawCommand::fillOrigin
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Sizes the layout rectangle to the sprite's pixel size (100 canvas units per sprite unit).
    void SetNativeSize();

    void draw(DrawList& out, const DrawContext& ctx) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
