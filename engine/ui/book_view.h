#pragma once
// A page-curl book: pages are sprites shown two at a time (an open spread). Dragging a page from
// its outer half curls it over the spine (upright strips on a bending-sheet model, the back face
// shaded); letting go past the middle completes the turn with a short eased animation, otherwise
// the page falls back. NextPage()/PreviousPage() turn with the same animation. After each
// completed turn `onFlip` is raised with the book as its argument.
//
// Spread p shows pages[2p - 1] on the left (insideCover for p = 0, beside the cover on the right)
// and pages[2p] on the right; currentPage is the spread index ("paper index").
// The object needs a pointer target the size of the open book (a transparent Image), so drags
// reach the book. An optional guide object is shown when the book starts, and hidden once a page
// is dragged; with guideShownKey set, only while that settings key is 0 or absent (it is then set
// to 1), so once per installation. The page buttons, when named, show only while there is a page
// their way: no arrow on the first spread's left or the last one's right.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/pointer_events.h"
#include "engine/core/scene_event.h"
#include "engine/render/draw_list.h"

namespace engine {

class BookView : public Component,
                 public Drawable,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    COOKLING_COMPONENT(BookView, Component)
    static void reflect(Reflector<BookView>& r);

    // Editor fields.
    std::vector<SpritePtr> pages;
    SpritePtr insideCover;    // the first spread's left page; none: left blank
    Vec2 pageSize{700, 900};  // local units (canvas units under a canvas)
    int currentPage = 0;
    float turnTime = 0.6f;  // seconds for a full turn
    Ref<AudioSource> pageTurnSound;
    ObjectRef guide;            // hint shown until the first page drag
    ObjectRef previousButton;   // shown while there is a page before (may be none)
    ObjectRef nextButton;       // shown while there is a page after (may be none)
    std::string guideShownKey;  // settings key that records the guide was shown; empty: always show
    SceneEvent onFlip;          // dynamic argument: this book

    int spreadCount() const { return static_cast<int>(pages.size()) / 2 + 1; }
    bool canTurnNext() const { return currentPage + 1 < spreadCount(); }
    bool canTurnPrevious() const { return currentPage > 0; }
    bool turning() const { return turn_ != 0; }
    float turnProgress() const { return progress_; }  // 0..1 of the running turn

    void NextPage();
    void PreviousPage();
    void SetCurrentPage(int page);
    int GetCurrentPage() const { return currentPage; }

    void start() override;
    void update() override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void draw(DrawList& out, const DrawContext& ctx) const override;

private:
    float localX(Vec2 screen) const;  // pointer x in the book's local units
    void beginTurn(int direction);
    void turnByButton(int direction);
    void animate(float from, float to, float seconds);
    void finishTurn();
    void showButtons();  // each page button on show only while its way has a page
    // Part of page `index` (u0..u1 of its width) over x0..x1.
    void drawPage(DrawList& out, const DrawContext& ctx, int index, float x0, float x1, float shade, float u0 = 0,
                  float u1 = 1) const;

    int turn_ = 0;        // +1 turning forward, -1 backward, 0 at rest
    float progress_ = 0;  // 0 flat where it started .. 1 landed on the other side
    bool dragging_ = false;
    bool animating_ = false;
    float animFrom_ = 0, animTo_ = 0, animTime_ = 0, animLength_ = 0;
};

}  // namespace engine
