#include "game/register_game.h"

#include "adsdk/ad_view.h"
#include "game/dressup/register.h"
#include "game/menus/audio_clips.h"
#include "game/menus/house_ad.h"
#include "game/menus/register.h"
#include "game/menus/settings_manager.h"
#include "game/steps/register.h"
#include "game/toolkit/hint_record.h"
#include "game/toolkit/register.h"

void registerGameClasses() {
    registerToolkitClasses();
    registerMenusClasses();
    registerStepsClasses();
    registerDressupClasses();
    // The toolkit's "not now" nudge sounds through the scene's settings panel, like every effect.
    HintRecord::nudgeSound = [] {
        if (auto* s = SettingsManager::Instance.get()) s->PlayAtOnce(clips::kNudge);
    };
    // The house ads show the dishes the child has not just cooked, in turn.
    adsdk::AdView::chooseCreative = nextHouseAdDish;
}
