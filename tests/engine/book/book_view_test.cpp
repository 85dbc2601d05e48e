// The page-curl book: button turns, drags that complete or fall back, the flip event, the guide.
#include <functional>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/book_view.h"
#include "engine/ui/ui_draw.h"
#include "tests/testkit/testkit.h"

namespace {

// Records the flip event's book.
class FlipWatcher : public engine::Component {
    COOKLING_COMPONENT(FlipWatcher, engine::Component)
    static void reflect(engine::Reflector<FlipWatcher>& r) { r.method("onFlip", &FlipWatcher::onFlip); }
    // Reads the page while the event is being raised, so the list shows both how often it fired
    // and that the book had already moved to the new spread.
    void onFlip(engine::BookView& book) { pages.push_back(book.GetCurrentPage()); }
    std::vector<int> pages;
};
COOKLING_DEFINE_COMPONENT(FlipWatcher)

const char* kBook = R"([
  {"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Watcher", "components": [{"type": "FlipWatcher"}]},
    {"name": "Guide", "components": [{"type": "Image"}]},
    {"name": "Prev", "rect": {"anchoredPosition": [-900, 0], "size": [200, 200]}, "components": [{"type": "Image"}]},
    {"name": "Next", "rect": {"anchoredPosition": [900, 0], "size": [200, 200]}, "components": [{"type": "Image"}]},
    {"name": "Book", "rect": {"size": [1400, 900]}, "components": [
      {"type": "Image", "color": [1, 1, 1, 0]},
      {"type": "AudioSource", "clip": "sounds/page_turn.sfx"},
      {"type": "BookView", "pageSize": [700, 900], "turnTime": 0.5, "guide": "Canvas/Guide", "guideShownKey": "BookGuideSeen",
       "previousButton": "Canvas/Prev", "nextButton": "Canvas/Next", "pageTurnSound": "Canvas/Book", "insideCover": "sprites/book/page_inside_dish0.svg",
       "pages": ["sprites/book/page_cover_dish0.svg", "sprites/book/page_dish0_1.svg",
                 "sprites/book/page_dish0_2.svg", "sprites/book/page_dish0_3.svg", "sprites/book/page_dish0_4.svg"],
       "onFlip": [{"target": "Canvas/Watcher", "component": "FlipWatcher", "method": "onFlip", "dynamic": true}]}]}
  ]}])";

class Book : public testing::Test {
protected:
    void SetUp() override {
        // Registered before the load, because the scene names FlipWatcher as a component type and
        // as the target of the book's onFlip.
        engine::ClassDB::add<FlipWatcher>();
        t.load(kBook);
        t.frames(1);
    }
    engine::BookView& book() { return t.comp<engine::BookView>("Canvas/Book"); }
    std::vector<int>& flips() { return t.comp<FlipWatcher>("Canvas/Watcher").pages; }
    // Commands that show a slice of a page: the strips of a curling sheet.
    int curlStrips() {
        engine::DrawList list;
        engine::buildDrawList(t.world(), list);
        int n = 0;
        // A whole picture spans a uv width of 1, so anything under 0.5 is a slice. The comparison
        // adds 1 or 0 to the count.
        for (auto& c : list.commands) n += c.uvMax.x - c.uvMin.x < 0.5f;
        return n;
    }
    // A finger on the page from x = `from` to `to`, in page widths from the spine.
    void dragPage(float from, float to) {
        // The book's rect is 1400 wide, two pages of 700, so its centre is the spine. Positive
        // offsets lie on the right page and negative ones on the left.
        engine::Vec2 centre = t.screenOf("Canvas/Book");
        // Layout units become pixels by the screen height over 1080: at a height of 540 a page
        // would be 350 pixels wide.
        float pageWidth = 700 * t.world().screenSize().y / 1080;
        auto& in = t.world().system<engine::InputSystem>();
        in.pointerDown({centre.x + from * pageWidth, centre.y});
        t.frames(1);
        for (int i = 1; i <= 8; ++i) {
            // Eight even moves with a frame after each let the book follow the finger. From 0.9 to
            // 0.5, the fourth move is at 0.7.
            in.pointerMove({centre.x + (from + (to - from) * i / 8.0f) * pageWidth, centre.y});
            t.frames(1);
        }
        in.pointerUp({centre.x + to * pageWidth, centre.y});
        t.frames(1);
    }
    testkit::TestWorld t;
};

TEST_F(Book, TheFirstSpreadShowsTheInsideCoverBesideTheCover) {
    auto shown = [&] {
        engine::DrawList list;
        engine::buildDrawList(t.world(), list);
        std::vector<std::string> out;
        // Paths are listed in drawing order, left page first. Commands without a sprite, such as
        // those of the plain images, are left out.
        for (auto& c : list.commands)
            if (c.sprite) out.push_back(c.sprite->path);
        return out;
    };
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"sprites/book/page_inside_dish0.svg", "sprites/book/page_cover_dish0.svg"}));
    // No frame is stepped before the next look, so a page set directly must be drawn at once,
    // without a turn. Spread 1 holds pages[1] and pages[2].
    book().SetCurrentPage(1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"sprites/book/page_dish0_1.svg", "sprites/book/page_dish0_2.svg"}));
}

TEST_F(Book, ButtonsTurnWithTheCurlAnimationAndRaiseTheFlipEventOnce) {
    // Five pages make three spreads because the inside cover fills the left of the first: inside
    // cover and page 0, pages 1 and 2, pages 3 and 4.
    EXPECT_EQ(book().spreadCount(), 3);
    book().NextPage();
    t.frames(1);
    EXPECT_TRUE(book().turning());
    EXPECT_EQ(curlStrips(), 16) << "the turning sheet is drawn as a curl";
    book().NextPage();  // ignored while a turn runs
    // Longer than the turnTime of 0.5, so the turn has ended when the page is read.
    t.seconds(0.6f);
    EXPECT_FALSE(book().turning());
    EXPECT_EQ(book().GetCurrentPage(), 1);
    EXPECT_EQ(flips(), std::vector<int>{1});
    EXPECT_EQ(curlStrips(), 0);

    book().NextPage();
    t.seconds(0.6f);
    book().NextPage();  // the last spread: nothing to turn
    t.seconds(0.6f);
    book().PreviousPage();
    t.seconds(0.6f);
    // Four calls since the first turn began would be one too many here: the call on the last
    // spread adds no entry, and turning back raises the event like turning forward.
    EXPECT_EQ(flips(), (std::vector<int>{1, 2, 1}));
}

TEST_F(Book, ADragPastTheMiddleCompletesTheTurnAndAShortOneFallsBack) {
    dragPage(0.9f, 0.5f);  // a quarter of the way
    EXPECT_TRUE(t.comp<engine::AudioSource>("Canvas/Book").isPlaying()) << "the page-turn sound on release";
    t.seconds(0.6f);
    EXPECT_EQ(book().GetCurrentPage(), 0);
    EXPECT_TRUE(flips().empty());

    dragPage(0.9f, -0.6f);  // well past the spine
    t.seconds(0.6f);
    EXPECT_EQ(book().GetCurrentPage(), 1);
    EXPECT_EQ(flips(), std::vector<int>{1});
}

TEST_F(Book, APageButtonShowsOnlyWhileThereIsAPageItsWay) {
    auto arrows = [&] {
        // A button counts as shown when find() returns it; a hidden one comes back as nothing.
        return std::string(t.world().find("Canvas/Prev") ? "<" : "-") + (t.world().find("Canvas/Next") ? ">" : "-");
    };
    // The steps share one book, each starting where the last one left it: spreads 0, 1, 2, 2, 1, 0
    // and then 2, as page 9 is held to the last spread. Reordering them changes what each should
    // show.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shown;
    } steps[] = {
        {"the first spread", [] {}, "->"},
        {"a button turn", [&] { book().NextPage(); }, "<>"},
        {"a drag onto the last spread", [&] { dragPage(0.9f, -0.6f); }, "<-"},
        {"a drag that falls back", [&] { dragPage(-0.9f, -0.6f); }, "<-"},
        {"a turn back", [&] { book().PreviousPage(); }, "<>"},
        {"the page set to the first", [&] { book().SetCurrentPage(0); }, "->"},
        {"the page set past the last", [&] { book().SetCurrentPage(9); }, "<-"},
    };
    for (const Step& s : steps) {
        s.act();
        t.seconds(0.7f);
        EXPECT_EQ(arrows(), s.shown) << s.what;
    }
}

TEST_F(Book, TheGuideShowsOnceAndHidesWhenAPageIsDragged) {
    EXPECT_TRUE(t.world().find("Canvas/Guide"));
    // The key is written when the guide appears, not when it is dismissed, so it counts as seen
    // even if no page is ever dragged.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BookGuideSeen"), 1);
    t.drag("Canvas/Book", "Canvas/Book");  // a press and moves on the spot are not a drag ...
    engine::Vec2 c = t.screenOf("Canvas/Book");
    t.dragTo("Canvas/Book", {c.x - 300, c.y});  // ... a real drag hides the guide
    EXPECT_FALSE(t.world().find("Canvas/Guide"));

    t.load(kBook);  // the same book again: the guide stays hidden
    t.frames(1);
    EXPECT_FALSE(t.world().find("Canvas/Guide"));

    // Without a key the guide shows whenever the book starts, and the settings are left alone.
    std::string keyless = kBook;
    // 34 is the length of the searched text, leading space and trailing comma included. It has to
    // change with that text, or the scene is no longer valid JSON.
    keyless.erase(keyless.find(R"( "guideShownKey": "BookGuideSeen",)"), 34);
    // Clears the key stored by the first half of the test, which would make the last check fail.
    engine::PlayerPrefs::DeleteAll();
    // The second run is the one that matters: it would find the guide hidden if the first had
    // remembered it anywhere.
    for (int run = 0; run < 2; ++run) {
        t.load(keyless);
        t.frames(1);
        EXPECT_TRUE(t.world().find("Canvas/Guide")) << run;
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("BookGuideSeen"));
}

}  // namespace
