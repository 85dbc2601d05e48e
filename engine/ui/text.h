#pragma once
// A text label drawn inside its layout rectangle. fontSize is in canvas units. Unlike images,
// labels let the pointer through unless raycastTarget is set.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace engine

COOKLING_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

namespace engine {

class Text : public Graphic {
    COOKLING_COMPONENT(Text, Graphic)
    static void reflect(Reflector<Text>& r);

    Text();

    std::string text;
    int fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    void SetText(std::string t) { text = std::move(t); }

    void draw(DrawList& out, const DrawContext& ctx) const override;
};

}  // namespace engine
