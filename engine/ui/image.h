#pragma once
// A sprite (or, without one, a plain rectangle of its colour) stretched over the layout rectangle.
// fillAmount below 1 shows part of it: horizontally, vertically or as a clock sweep from
// fillOrigin; the image keeps fillAmount within 0..1.
#include "engine/ui/graphic.h"

COOKLING_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial360")

namespace engine {

class Image : public Graphic {
    COOKLING_COMPONENT(Image, Graphic)
    static void reflect(Reflector<Image>& r);

    SpritePtr sprite;
    bool preserveAspect = false;  // fit the sprite's aspect inside the rectangle, placed by the pivot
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
