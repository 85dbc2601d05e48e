#pragma once
// The sticker book, reached from Home: each dish the child has finished, as the child decorated it
// (its kept picture, dish_done.h), one to a page in dish order. The arrows leaf through the pages
// and show only where there is a page their way; with no dish kept yet, the page shows `Empty`.
// A kept picture that no longer fits (a damaged settings file) writes one warning and is left out.
#include <vector>

#include "engine/core/component.h"

class StickerBook : public engine::Component {
    COOKLING_COMPONENT(StickerBook, engine::Component)
    static void reflect(engine::Reflector<StickerBook>& r);

    engine::ObjectRef Picture;  // the dish on the page (made by the DishPlate template)
    engine::ObjectRef Empty;    // shown instead while no dish is kept
    engine::ObjectRef PrevBtn, NextBtn;

    void Next() { turnTo(page_ + 1); }
    void Previous() { turnTo(page_ - 1); }

    // The dishes on the pages, in order, and the one shown.
    const std::vector<int>& pages() const { return pages_; }
    int page() const { return page_; }

    void start() override;

private:
    void turnTo(int page);
    std::vector<int> pages_;
    int page_ = 0;
};
