/*
 * Deals a two-key task whenever the component is enabled and judges presses against it. A press on
 * the right key starts a hold, update times it, and a full hold moves on to the next digit. Wrong
 * presses, early releases, Cancel and success all end in finish, which closes the gate and raises
 * one of the two events. The answer, the step reached and the key being held are the state these
 * methods share.
 */
#include "adsdk/parental_gate.h"

#include <algorithm>
#include <numeric>

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace adsdk {

COOKLING_DEFINE_COMPONENT(ParentalGate)

namespace {
constexpr int kColumns = 4, kRows = 2;  // the places a key may take in the keys' area
const engine::Color kKeyColor{1, 1, 1, 1};
const engine::Color kDoneColor{0.62f, 0.86f, 0.62f, 1};  // a key already held long enough

// A fair shuffle from the world's generator (std::shuffle's use of the engine is not specified
// across standard libraries, and a seeded run must deal the same gate everywhere).
template <class T>
void shuffle(std::vector<T>& v, engine::Random& random) {
    for (int i = int(v.size()) - 1; i > 0; --i) std::swap(v[size_t(i)], v[size_t(random.range(0, i + 1))]);
}
}  // namespace

void ParentalGate::reflect(engine::Reflector<ParentalGate>& r) {
    r.field("holdSeconds", &ParentalGate::holdSeconds)
        .field("task", &ParentalGate::task)
        .field("keys", &ParentalGate::keys)
        .field("panel", &ParentalGate::panel)
        .field("fill", &ParentalGate::fill)
        .field("closeButton", &ParentalGate::closeButton)
        .field("onPassed", &ParentalGate::onPassed)
        .field("onFailed", &ParentalGate::onFailed)
        .method("Cancel", &ParentalGate::Cancel);
}

std::string ParentalGate::digitWord(int digit) {
    static const char* const words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return digit >= 0 && digit <= 9 ? words[digit] : std::to_string(digit);
}

int ParentalGate::digitOn(const engine::Object& key) const {
    const auto* label = key.getComponentInChildren<engine::Text>(true);
    // One character only: "7" gives 7, while a missing or longer label gives -1, which no dealt
    // digit equals.
    return label && label->text.size() == 1 ? label->text[0] - '0' : -1;
}

engine::ObjectRef ParentalGate::keyFor(int digit) const {
    if (!keys) return {};
    for (engine::Object* k : keys->transform().children())
        if (digitOn(*k) == digit) return k->ref();
    return {};
}

void ParentalGate::onEnabled() { deal(); }

void ParentalGate::deal() {
    step_ = 0;
    holding_ = {};
    held_ = 0;
    showProgress(0);
    // Cleared before the early returns, so a gate that cannot be dealt has no answer and fails on
    // a key press.
    answer_.clear();
    if (!keys) return;
    engine::Random& random = world().random();
    std::vector<int> digits(9);
    std::iota(digits.begin(), digits.end(), 1);
    shuffle(digits, random);
    std::vector<int> cells(kColumns * kRows);
    std::iota(cells.begin(), cells.end(), 0);
    shuffle(cells, random);

    const std::vector<engine::Object*> shown = keys->transform().children();
    const auto* area = keys->getComponent<engine::RectTransform>();
    engine::Vec2 size = area ? area->size() : engine::Vec2{};
    engine::Vec2 cell{size.x / kColumns, size.y / kRows};
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::Object& key = *shown[i];
        bool used = i < cells.size();
        key.setActive(used);
        if (!used) continue;
        if (auto* label = key.getComponentInChildren<engine::Text>(true)) label->SetText(std::to_string(digits[i]));
        if (auto* image = key.getComponent<engine::Image>()) image->color = kKeyColor;
        if (auto* rt = key.getComponent<engine::RectTransform>()) {
            // Somewhere inside its cell, never over a neighbour's.
            int c = cells[i] % kColumns, row = cells[i] / kColumns;
            // Half the spare space on each axis: a key 60 wide in a cell 100 wide may shift 20
            // either way, and one larger than its cell stays centred.
            engine::Vec2 room{std::max(0.0f, cell.x - rt->size().x) / 2, std::max(0.0f, cell.y - rt->size().y) / 2};
            engine::Vec2 centre{-size.x / 2 + cell.x * (c + 0.5f), size.y / 2 - cell.y * (row + 0.5f)};
            rt->setAnchoredPosition(
                {centre.x + random.range(-room.x, room.x), centre.y + random.range(-room.y, room.y)});
        }
    }
    size_t count = std::min(shown.size(), cells.size());
    if (count < 2) return;
    int first = random.range(0, int(count));
    // Drawn from one place fewer and moved past the first, so the two differ without redrawing:
    // with first at 3, a draw of 2 stays 2 and a draw of 3 becomes 4.
    int second = random.range(0, int(count) - 1);
    if (second >= first) ++second;
    answer_ = {digits[size_t(first)], digits[size_t(second)]};
    if (task) task->SetText("Grown-ups: hold the " + digitWord(answer_[0]) + ", then the " + digitWord(answer_[1]));
}

engine::ObjectRef ParentalGate::keyAbove(const engine::ObjectRef& hit) const {
    // Climbs from the object hit, so a press on a key's label counts as the key. The caller checks
    // keys first: were it null, a root object would match.
    for (engine::Object* o = hit.get(); o; o = o->transform().parentPtr())
        if (o->transform().parentPtr() == keys.get()) return o->ref();
    return {};
}

void ParentalGate::onPointerDown(const engine::PointerEvent& e) {
    engine::ObjectRef key = keys ? keyAbove(e.pressed) : engine::ObjectRef{};
    if (!key) {
        bool onPanel = false;
        for (engine::Object* o = e.pressed.get(); o && !onPanel; o = o->transform().parentPtr())
            onPanel = o == panel.get();
        if (!onPanel) finish(false);
        return;
    }
    // The size test guards the lookup when no answer was dealt. Pressing the first key again fails
    // here, as the second digit differs.
    if (step_ >= answer_.size() || digitOn(*key) != answer_[step_]) return finish(false);
    holding_ = key;
    held_ = 0;
}

void ParentalGate::onPointerUp(const engine::PointerEvent&) {
    if (holding_) finish(false);  // let go too soon
}

void ParentalGate::update() {
    if (!holding_) return;
    held_ += world().time().unscaledDeltaTime;
    // Each digit owns an equal share of the bar: with two digits and 1.5 seconds, 0.75 seconds
    // into the second key gives (1 + 0.5) / 2 = 0.75.
    showProgress((float(step_) + std::min(1.0f, held_ / holdSeconds)) / float(std::max<size_t>(1, answer_.size())));
    if (held_ + 1e-6f < holdSeconds) return;
    if (auto* image = holding_->getComponent<engine::Image>()) image->color = kDoneColor;
    // Letting go after this point is no failure, as onPointerUp looks only at holding_; the next
    // digit needs a fresh press.
    holding_ = {};
    if (++step_ == answer_.size()) finish(true);
}

void ParentalGate::showProgress(float share) {
    if (fill) fill->setFillAmount(share);
}

void ParentalGate::finish(bool passed) {
    holding_ = {};
    // A gate already closed raises nothing more, so one opening gives at most one result.
    if (!object().activeSelf()) return;
    engine::log::info(passed ? "parental gate: passed" : "parental gate: not passed; back to the game");
    object().setActive(false);
    (passed ? onPassed : onFailed).invoke();
}

}  // namespace adsdk
