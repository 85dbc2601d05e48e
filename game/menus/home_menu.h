#pragma once
// The front end: the home screen, the dish menu and the recipe books.
//   Home          switches the music to the front-end theme (the music index after the dishes'
//                 tracks, dish_list.h) when created; so does MenuManager.
//   MenuManager   the dish chooser: SelectScene(n) remembers dish n ("CurrMenu"), plays track n
//                 and opens the recipe book scene "BookMenu" at its first page.
//   MenuBook      shows the chosen dish's book (the first one when "CurrMenu" names none), at the
//                 page remembered for the run; ShowGuide keeps another book at that page. With no
//                 books given in Menu, it makes one per listed dish under `books` from the book
//                 template ("Book" + the dish number): its pages, the flip reaching onFlip, and
//                 the cook button loading the dish's first scene through the loading screen.
//   CommonManager the page remembered for the run (never stored).
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/book_view.h"

class CommonManager : public engine::Component {
    COOKLING_COMPONENT(CommonManager, engine::Component)
    static inline int CurrPage = 0;  // paper index of the recipe book
};

class Home : public engine::Component {
    COOKLING_COMPONENT(Home, engine::Component)
    void awake() override;
};

class MenuManager : public engine::Component {
    COOKLING_COMPONENT(MenuManager, engine::Component)
    static void reflect(engine::Reflector<MenuManager>& r);

    std::vector<std::string> SceneNames;

    void SelectScene(int n);
    void awake() override;
};

class MenuBook : public engine::Component {
    COOKLING_COMPONENT(MenuBook, engine::Component)
    static void reflect(engine::Reflector<MenuBook>& r);

    std::vector<engine::ObjectRef> Menu;  // one book per dish, in dish order
    engine::ObjectRef books;              // where the listed dishes' books are made
    std::string bookTemplate = "RecipeBook";
    engine::ObjectRef prevBtn, NextBtn;
    engine::Ref<engine::BookView> bk;  // the book shown
    engine::Ref<engine::AudioSource> pageNormal, pageAuto;

    void onFlip(engine::BookView& book);  // remembers the page
    void awake() override;

private:
    void makeBooks();
};

class ShowGuide : public engine::Component {
    COOKLING_COMPONENT(ShowGuide, engine::Component)
    static void reflect(engine::Reflector<ShowGuide>& r);

    engine::ObjectRef prevBtn, NextBtn;
    engine::Ref<engine::BookView> bk;
    engine::Ref<engine::AudioSource> pageNormal, pageAuto;

    void onFlip(engine::BookView& book);
    void start() override;
};
