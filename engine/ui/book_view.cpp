#include "engine/ui/book_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/field_codecs.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/ease.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(BookView)

void BookView::reflect(Reflector<BookView>& r) {
    r.field("pages", &BookView::pages)
        .field("insideCover", &BookView::insideCover)
        .field("pageSize", &BookView::pageSize)
        .field("currentPage", &BookView::currentPage)
        .field("turnTime", &BookView::turnTime)
        .field("pageTurnSound", &BookView::pageTurnSound)
        .field("guide", &BookView::guide)
        .field("guideShownKey", &BookView::guideShownKey)
        .field("previousButton", &BookView::previousButton)
        .field("nextButton", &BookView::nextButton)
        .field("onFlip", &BookView::onFlip)
        .method("NextPage", &BookView::NextPage)
        .method("PreviousPage", &BookView::PreviousPage)
        .method("SetCurrentPage", &BookView::SetCurrentPage);
}

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kStrips = 16;         // columns of the bending sheet
constexpr float kBend = 0.9f;       // how far the outer edge leads the spine side, in radians
constexpr float kEdgeZone = 0.25f;  // the inner quarter near the spine does not start a turn
}  // namespace

void BookView::start() {
    if (Object* g = guide.get()) {
        // With a key, the guide shows once per installation, then never again.
        bool show = guideShownKey.empty() || PlayerPrefs::GetInt(guideShownKey, 0) == 0;
        g->setActive(show);
        if (show && !guideShownKey.empty()) PlayerPrefs::SetInt(guideShownKey, 1);
    }
    showButtons();
}

void BookView::showButtons() {
    if (Object* b = previousButton.get()) b->setActive(canTurnPrevious());
    if (Object* b = nextButton.get()) b->setActive(canTurnNext());
}

void BookView::SetCurrentPage(int page) {
    currentPage = std::clamp(page, 0, spreadCount() - 1);
    turn_ = 0;
    progress_ = 0;
    animating_ = dragging_ = false;
    showButtons();
}

void BookView::beginTurn(int direction) {
    turn_ = direction;
    progress_ = 0;
    animating_ = false;
}

void BookView::NextPage() {
    if (!turning() && canTurnNext()) turnByButton(+1);
}

void BookView::PreviousPage() {
    if (!turning() && canTurnPrevious()) turnByButton(-1);
}

void BookView::turnByButton(int direction) {
    beginTurn(direction);
    animate(0, 1, turnTime);
    if (AudioSource* s = pageTurnSound.get()) s->Play();
}

void BookView::animate(float from, float to, float seconds) {
    animFrom_ = from;
    animTo_ = to;
    animTime_ = 0;
    animLength_ = seconds;
    animating_ = true;
}

float BookView::localX(Vec2 screen) const {
    const Camera* cam = Camera::main();
    if (!cam) return 0;
    Vec3 world = cam->screenToWorldPoint({screen.x, screen.y, 100});
    return transform().inverseTransformPoint(world).x;
}

void BookView::onBeginDrag(const PointerEvent& e) {
    if (Object* g = guide.get()) g->setActive(false);
    if (turning()) return;
    float x = localX(e.pressPosition) / pageSize.x;
    if (x > kEdgeZone && canTurnNext()) beginTurn(+1);
    else if (x < -kEdgeZone && canTurnPrevious()) beginTurn(-1);
    else return;
    dragging_ = true;
}

void BookView::onDrag(const PointerEvent& e) {
    if (!dragging_) return;
    float x = localX(e.position) / pageSize.x;  // -1 .. 1 across the open book
    float p = turn_ > 0 ? (1 - x) / 2 : (x + 1) / 2;
    progress_ = std::clamp(p, 0.0f, 1.0f);
}

void BookView::onEndDrag(const PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    if (AudioSource* s = pageTurnSound.get()) s->Play();
    // Past the middle the page completes its turn; otherwise it falls back.
    float to = progress_ > 0.5f ? 1.0f : 0.0f;
    animate(progress_, to, std::max(0.05f, turnTime * std::abs(to - progress_)));
}

void BookView::update() {
    if (!animating_) return;
    animTime_ += time().unscaledDeltaTime;
    float t = std::min(1.0f, animTime_ / animLength_);
    progress_ = animFrom_ + (animTo_ - animFrom_) * tween::ease(tween::EaseType::easeOutCubic, t);
    if (t >= 1) finishTurn();
}

void BookView::finishTurn() {
    animating_ = false;
    bool completed = animTo_ >= 1;
    int direction = turn_;
    turn_ = 0;
    progress_ = 0;
    if (!completed) return;
    currentPage = std::clamp(currentPage + direction, 0, spreadCount() - 1);
    showButtons();
    onFlip.invoke(ComponentRef(this));
}

void BookView::drawPage(DrawList& out, const DrawContext& ctx, int index, float x0, float x1, float shade, float u0,
                        float u1) const {
    SpritePtr page = index == -1                                            ? insideCover
                     : index >= 0 && index < static_cast<int>(pages.size()) ? pages[index]
                                                                            : nullptr;
    if (!page) return;
    float h = pageSize.y / 2;
    auto at = [&](float x, float y) { return ctx.toScreen(transform().transformPoint({x, y, 0})); };
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = page;
    c.quad = {at(x0, h), at(x1, h), at(x1, -h), at(x0, -h)};
    c.uvMin = {u0, 0};
    c.uvMax = {u1, 1};
    c.color = {shade, shade, shade, ctx.alpha};
    out.commands.push_back(std::move(c));
}

void BookView::draw(DrawList& out, const DrawContext& ctx) const {
    const float w = pageSize.x;
    int p = std::clamp(currentPage, 0, spreadCount() - 1);

    // The pages at rest: under a forward turn the next right page shows, under a backward turn the
    // previous left page.
    int left = 2 * p - 1, right = 2 * p;
    int front = -1, back = -1;  // the turning sheet's two faces
    if (turn_ > 0) {
        front = 2 * p;
        back = 2 * p + 1;
        right = 2 * p + 2;
    } else if (turn_ < 0) {
        front = 2 * p - 2;
        back = 2 * p - 1;
        left = 2 * p - 3;
    }
    drawPage(out, ctx, left, -w, 0, 1);
    drawPage(out, ctx, right, 0, w, 1);
    if (turn_ == 0) return;

    // The sheet bends around the spine: angle 0 lies flat on the right, pi flat on the left; the
    // outer edge leads while the sheet is in the air.
    float base = kPi * (turn_ > 0 ? progress_ : 1 - progress_);
    float lead = kBend * std::sin(kPi * progress_) * static_cast<float>(turn_);
    float xs[kStrips + 1], angles[kStrips];
    xs[0] = 0;
    for (int i = 0; i < kStrips; ++i) {
        float d = (i + 0.5f) / kStrips;
        angles[i] = std::clamp(base + lead * d, 0.0f, kPi);
        xs[i + 1] = xs[i] + w / kStrips * std::cos(angles[i]);
    }
    // Each strip is drawn as an upright slice of its page (the quick copy path of the software
    // renderer), darker as steeply as it faces away; the back a little darker. The shade is the
    // picture's own colour, not a veil drawn over it: one pass over the strip's pixels, not two.
    for (int i = 0; i < kStrips; ++i) {
        bool frontUp = angles[i] < kPi / 2;
        int index = frontUp ? front : back;
        if (index < 0 || index >= static_cast<int>(pages.size()) || !pages[index]) continue;
        float d0 = float(i) / kStrips, d1 = float(i + 1) / kStrips;  // from the spine
        // The back lies mirrored: its spine side is its right edge.
        float u0 = frontUp ? d0 : 1 - d1, u1 = frontUp ? d1 : 1 - d0;
        float x0 = std::min(xs[i], xs[i + 1]), x1 = std::max(xs[i], xs[i + 1]);
        float light = (0.72f + 0.28f * std::abs(std::cos(angles[i]))) * (frontUp ? 1.0f : 0.92f);
        drawPage(out, ctx, index, x0, x1, light, u0, u1);
        // Neighbouring strips meet on whole pixels: no seam of double shade or of gap between them.
        for (Vec2& corner : out.commands.back().quad) corner.x = std::round(corner.x);
    }
}

}  // namespace engine
