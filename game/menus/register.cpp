/*
 * Makes the menu components known to the engine in a single call, which has to come before the
 * first scene that uses them is loaded.
 */
#include "game/menus/register.h"

#include "game/menus/audio_control.h"
#include "game/menus/audio_manager.h"
#include "game/menus/click_sound.h"
#include "game/menus/dish_done.h"
#include "game/menus/dish_menu.h"
#include "game/menus/exit_panel.h"
#include "game/menus/home_menu.h"
#include "game/menus/parents_corner.h"
#include "game/menus/settings_manager.h"
#include "game/menus/sound_while_shown.h"
#include "game/menus/sticker_book.h"

// A new menu component needs both its header above and a line here. Headers and lines do not match
// one to one: exit_panel.h supplies three of these classes and home_menu.h five.
void registerMenusClasses() {
    engine::ClassDB::add<AudioManager>();
    engine::ClassDB::add<SettingsManager>();
    engine::ClassDB::add<AudioControl>();
    engine::ClassDB::add<SettingPanel>();
    engine::ClassDB::add<Home>();
    engine::ClassDB::add<MenuManager>();
    engine::ClassDB::add<CommonManager>();
    engine::ClassDB::add<DishMenu>();
    engine::ClassDB::add<MenuBook>();
    engine::ClassDB::add<ShowGuide>();
    engine::ClassDB::add<ExitPanel>();
    engine::ClassDB::add<FlowerParticle>();
    engine::ClassDB::add<BotAnimationControl>();
    engine::ClassDB::add<ClickSound>();
    engine::ClassDB::add<SoundWhileShown>();
    engine::ClassDB::add<DishDone>();
    engine::ClassDB::add<DishDoneSticker>();
    engine::ClassDB::add<StickerBook>();
    engine::ClassDB::add<ParentsCorner>();
}
