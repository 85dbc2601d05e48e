/*
 * Carries the child's choice from the dish menu into the recipe book. SelectScene stores the dish
 * under "CurrMenu", resets CommonManager::CurrPage and loads "BookMenu"; MenuBook::awake there
 * reads both and shows one book at that page. Each flip comes back through onFlip into CurrPage, a
 * static that outlives the scene. Home and MenuManager only ask for the front-end music as they
 * wake.
 */
#include "game/menus/home_menu.h"

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/menus/dish_list.h"
#include "game/menus/settings_manager.h"
#include "game/toolkit/custom_button.h"

COOKLING_DEFINE_COMPONENT(CommonManager)
COOKLING_DEFINE_COMPONENT(Home)
COOKLING_DEFINE_COMPONENT(MenuManager)
COOKLING_DEFINE_COMPONENT(MenuBook)
COOKLING_DEFINE_COMPONENT(ShowGuide)

namespace {
// Asked while the scene is being created, before this scene's settings component exists (the
// scenes place Home and MenuManager before the settings panel): the request reaches the audio
// player through the ended scene's link. On the first launch there is none, and the audio
// player starts on the front-end track by itself.
void askForFrontEndTrack(engine::World& world) {
    if (AudioManager* audio = SettingsManager::instanceAudio()) audio->ChangeBGM(dishList(world).homeTrack());
}
}  // namespace

void Home::awake() {
    engine::log::info("------------------------------Home----------------------");
    askForFrontEndTrack(world());
}

// ---- MenuManager

void MenuManager::reflect(engine::Reflector<MenuManager>& r) {
    r.field("SceneNames", &MenuManager::SceneNames).method("SelectScene", &MenuManager::SelectScene);
}

void MenuManager::awake() { askForFrontEndTrack(world()); }

void MenuManager::SelectScene(int n) {
    SettingsManager::Instance->BtnClickSnd();
    SettingsManager::Instance->ChangeBGM(n);  // dish n has music track n
    // Page and dish must both be in place before the book scene wakes, because MenuBook::awake
    // reads them once and does not look again.
    CommonManager::CurrPage = 0;
    engine::PlayerPrefs::SetInt("CurrMenu", n);
    world().scenes().loadScene("BookMenu");
}

// ---- MenuBook

void MenuBook::reflect(engine::Reflector<MenuBook>& r) {
    r.field("Menu", &MenuBook::Menu)
        .field("prevBtn", &MenuBook::prevBtn)
        .field("NextBtn", &MenuBook::NextBtn)
        .field("bk", &MenuBook::bk)
        .field("pageNormal", &MenuBook::pageNormal)
        .field("pageAuto", &MenuBook::pageAuto)
        .field("books", &MenuBook::books)
        .field("bookTemplate", &MenuBook::bookTemplate)
        .method("onFlip", &MenuBook::onFlip);
}

// placePerDish runs the lambda for the listed dishes, and each run appends its book to Menu. awake
// uses the dish number as an index into Menu, so the books have to be appended in dish order.
void MenuBook::makeBooks() {
    placePerDish(*this, bookTemplate, books, "Book", [&](engine::Object& o, int, const Dish& dish) {
        o.setActive(false);  // before its first frame: only the chosen book starts (and shows its guide)
        auto& view = o.requireComponent<engine::BookView>();
        view.insideCover = world().assets().sprite(dish.insideCover);
        for (const std::string& page : dish.pages) view.pages.push_back(world().assets().sprite(page));
        view.onFlip.listeners.push_back({objectRef(), "MenuBook", "onFlip", {}, true});
        // A template without a "Cook" child still gives a readable book, only with no way to start
        // cooking from it.
        if (engine::ObjectRef cook = o.transform().find("Cook")) {
            cook->setActive(true);
            auto& click = cook->requireComponent<CustomButton>().OnClick.listeners;
            click.push_back({o.ref(), "SwitchScene", "LoadLevelWithLoadingScreen", engine::Arg(dish.firstScene)});
            click.push_back({o.ref(), "ClickSound", "Play", {}});
        }
        Menu.push_back(o.ref());
    });
}

void MenuBook::awake() {
    // Books already listed in Menu take precedence; new ones are made only when that list is empty
    // and there is a parent to hold them.
    if (Menu.empty() && books) makeBooks();
    for (auto& book : Menu) book->setActive(false);
    int dish = engine::PlayerPrefs::GetInt("CurrMenu", 0);
    // "CurrMenu" is a stored number, so it may not fit the present list. With 5 books, 4 passes,
    // while 5 or -1 is logged and becomes 0.
    if (dish < 0 || dish >= static_cast<int>(Menu.size())) {
        engine::log::warning(describe() + ": stored dish " + std::to_string(dish) + " has no book (" +
                             std::to_string(Menu.size()) + " books); the first book opens");
        dish = 0;
    }
    engine::ObjectRef book = Menu.at(dish);
    book->setActive(true);
    // Points bk at the book now shown, replacing whatever the scene file had set.
    bk = &book->requireComponent<engine::BookView>();
    bk->SetCurrentPage(CommonManager::CurrPage);
}

void MenuBook::onFlip(engine::BookView& book) { CommonManager::CurrPage = book.currentPage; }

// ---- ShowGuide

void ShowGuide::reflect(engine::Reflector<ShowGuide>& r) {
    r.field("prevBtn", &ShowGuide::prevBtn)
        .field("NextBtn", &ShowGuide::NextBtn)
        .field("bk", &ShowGuide::bk)
        .field("pageNormal", &ShowGuide::pageNormal)
        .field("pageAuto", &ShowGuide::pageAuto)
        .method("onFlip", &ShowGuide::onFlip);
}

void ShowGuide::start() { bk->SetCurrentPage(CommonManager::CurrPage); }

void ShowGuide::onFlip(engine::BookView& book) { CommonManager::CurrPage = book.currentPage; }
