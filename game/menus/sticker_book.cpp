/*
 * Builds the list of pages at start from the pictures kept in the preferences, then shows one page
 * at a time. start tries each picture and keeps the numbers of the dishes that fit; turnTo, which
 * the arrows also go through, sets the page, the arrows and the empty sign together.
 */
#include "game/menus/sticker_book.h"

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/menus/dish_done.h"
#include "game/menus/dish_list.h"
#include "game/toolkit/extension_methods.h"

COOKLING_DEFINE_COMPONENT(StickerBook)

namespace {
constexpr float kTurnSeconds = 0.35f;  // the new page's dish pops in
}

void StickerBook::reflect(engine::Reflector<StickerBook>& r) {
    r.field("Picture", &StickerBook::Picture)
        .field("Empty", &StickerBook::Empty)
        .field("PrevBtn", &StickerBook::PrevBtn)
        .field("NextBtn", &StickerBook::NextBtn)
        .method("Next", &StickerBook::Next)
        .method("Previous", &StickerBook::Previous);
}

void StickerBook::start() {
    pages_.clear();
    for (int d = 0; d < dishList(world()).count(); ++d) {
        const std::string key = dishPictureKey(d);
        if (!engine::PlayerPrefs::HasKey(key)) continue;
        // Tried on the page itself: what fits is kept, and the last one tried is shown until
        // turnTo shows the first.
        std::string why = showPicture(world(), *Picture, engine::PlayerPrefs::GetString(key));
        // showPicture answers with an empty string on success and with the reason otherwise.
        if (why.empty()) pages_.push_back(d);
        else engine::log::warning("sticker book: " + key + " is left out: " + why);
    }
    turnTo(0);
}

void StickerBook::turnTo(int page) {
    const int n = static_cast<int>(pages_.size());
    // With pages in the book, a turn past either end changes nothing. With none, page 0 must still
    // get through, because the empty sign is switched on below.
    if (page < 0 || (n > 0 && page >= n)) return;
    page_ = page;
    Picture->setActive(n > 0);
    if (Empty) Empty->setActive(n == 0);
    if (PrevBtn) PrevBtn->setActive(page_ > 0);
    // With three pages, page 2 is the last: 2 + 1 < 3 fails and the arrow hides.
    if (NextBtn) NextBtn->setActive(page_ + 1 < n);
    if (n == 0) return;
    // pages_ holds dish numbers, not pictures: with dishes 0 and 3 kept, page 1 loads the picture
    // of dish 3.
    showPicture(world(), *Picture, engine::PlayerPrefs::GetString(dishPictureKey(pages_[size_t(page_)])));
    ExtensionMethods::popUp(Picture, 0.6f, 1, kTurnSeconds);
}
