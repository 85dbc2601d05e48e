/*
 * Runs a frying step with two numbered items, on top of the shared drag and pan classes. A drop
 * near the pan either pours the oil or starts the frying, depending on CurrId. The overrides
 * oilPoured and fried then move the step on: the first unlocks the plate, the second swaps the raw
 * look for the fried one and ends the hints.
 */
#include "game/steps/chakala_fry.h"

#include "engine/core/field_codecs.h"
#include "game/steps/step_support.h"
#include "game/toolkit/extension_methods.h"

COOKLING_DEFINE_COMPONENT(ChakalaFry)

namespace EM = ExtensionMethods;

namespace {
constexpr int kFoodItem = 1;
}

void ChakalaFry::reflect(engine::Reflector<ChakalaFry>& r) {
    r.field("PlateChicken", &ChakalaFry::PlateChicken)
        .field("MixPart", &ChakalaFry::MixPart)
        .field("TextArr", &ChakalaFry::TextArr)
        .method("OnBeginDrag", &ChakalaFry::OnBeginDrag)
        .method("OnEndDrag", &ChakalaFry::OnEndDrag);
}

void ChakalaFry::showText(int item, bool on) const {
    // A number outside the list, or an entry left unset, shows no text and is not an error.
    if (item < 0 || item >= static_cast<int>(TextArr.size())) return;
    if (const engine::ObjectRef& text = TextArr[static_cast<size_t>(item)]) text->setActive(on);
}

void ChakalaFry::start() {
    showText(kOilItem, true);
    PanFry::start();
}

void ChakalaFry::OnBeginDrag(engine::ObjectRef obj) {
    // The base call comes first because it reads a numbered item's number into CurrId, which picks
    // the text below.
    DragStep::OnBeginDrag(obj);
    showText(CurrId, true);
}

void ChakalaFry::OnEndDrag() {
    if (distanceTo(Pan) < kDropDistance) {
        if (CurrId == kFoodItem) {
            MixPart->setActive(true);
            CurrObj->setActive(false);
            steps::entry(BeforeFry, 0, "BeforeFry")->setActive(true);
            startFrying();
        } else if (CurrId == kOilItem) {
            dropOil();
        }
    }
    // Reached after a hit and a miss alike, so the held item's text goes whenever it is let go.
    showText(CurrId, false);
    // Comes after the distance test, which needs the item where it was dropped; put back earlier,
    // it would be measured from its old place.
    putBack();
}

void ChakalaFry::oilPoured() {
    EM::EnableDrag(PlateChicken, true);
    showText(kFoodItem, true);
    EM::arrowhandAnim(HandAnim, PlateChicken, Pan, EM::kHintTime);
}

void ChakalaFry::fried() {
    MixPart->setActive(false);
    steps::entry(BeforeFry, 0, "BeforeFry")->setActive(false);
    steps::entry(AfterFry, 0, "AfterFry")->setActive(true);
    Nextbtn->setActive(true);
    hintsDone();
}
