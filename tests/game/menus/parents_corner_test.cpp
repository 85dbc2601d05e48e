// The grown-ups' corner of the settings panel: the padlock opens only the parental gate, only a
// passed gate opens the parents' screen (volumes, the ads shown, start over), and "start over"
// forgets the child's progress and nothing of the grown-ups'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>

#include "adsdk/parental_gate.h"
#include "engine/input/input_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/slider.h"
#include "game/menus/house_ad.h"
#include "game/menus/parents_corner.h"
#include "game/menus/settings_manager.h"
#include "game/menus/start_over.h"
#include "orvane/ads/ad_history.h"
#include "tests/game/game_world.h"
#include "tests/game/monkey.h"

using engine::PlayerPrefs;

namespace {

// The game's Home scene, loaded and run for a second before a test touches it. The load is checked
// with EXPECT because googletest's ASSERT macros return from the function and cannot be used in a
// constructor.
struct Home : gametest::GameWorld {
    Home() {
        EXPECT_TRUE(scenes().loadSceneNow("Home"));
        seconds(1);
    }
    ParentsCorner& corner() { return comp<ParentsCorner>("SettingPanel"); }
    // Null while no gate is open, which the tests use as their check for one. Look it up again
    // after a gate closes, since the next one may be another object.
    adsdk::ParentalGate* gate() { return world().findFirst<adsdk::ParentalGate>(); }
    bool screenOpen() { return corner().screen->activeInHierarchy(); }
    void askFromTheBar() {
        click("SettingPanel/SettingsBtn");
        seconds(0.8f);
        click("SettingPanel/Bar/GrownUps");
    }
    // The world's time runs while the finger is down, so the length of the press counts. The extra
    // frame lets the release take effect before the caller looks at the result.
    void hold(engine::Vec2 at, float s) {
        auto& in = world().system<engine::InputSystem>();
        in.pointerDown(at);
        seconds(s);
        in.pointerUp(at);
        frames(1);
    }
    // What a grown-up does: reads the task and holds the two keys it names.
    void answer() {
        // Needs an open gate. The digits are held in the order the gate gives them.
        auto& in = world().system<engine::InputSystem>();
        for (int digit : gate()->answer()) hold(in.screenPointOf(*gate()->keyFor(digit)), 1.6f);
    }
};

TEST(ParentsCorner, ThePadlockOpensTheGateAndOnlyTheRightAnswerOpensTheScreen) {
    Home w;
    w.askFromTheBar();
    ASSERT_TRUE(w.gate());
    EXPECT_FALSE(w.screenOpen());
    // A wrong key sends the child back to the game.
    int wrong = 1;
    while (!w.gate()->keyFor(wrong) || wrong == w.gate()->answer()[0]) ++wrong;
    // The digit held here is the lowest from 1 up that has a key and is not the first of the
    // answer. It may be the second: for an answer of 1 then 2, holding 2 first must fail as well,
    // so the order matters.
    w.hold(w.world().system<engine::InputSystem>().screenPointOf(*w.gate()->keyFor(wrong)), 2);
    EXPECT_FALSE(w.gate());
    EXPECT_FALSE(w.screenOpen());

    // The bar is still open after the failed try, so the padlock is clicked directly. This opens a
    // new gate, and answer() reads that gate's own task.
    w.click("SettingPanel/Bar/GrownUps");
    w.answer();
    EXPECT_FALSE(w.gate());
    ASSERT_TRUE(w.screenOpen());
    EXPECT_EQ(w.comp<engine::Text>("SettingPanel/Parents/Panel/Ads").text,
              "Ads shown: none yet\nThey come only after a finished dish.");
    w.click("SettingPanel/Parents/Close");
    EXPECT_FALSE(w.screenOpen());
}

TEST(ParentsCorner, NoGridOfTapsNorMonkeyPlayReachesTheScreen) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        Home w;
        // The world's random numbers and the monkey's both start from this seed, so a failure can
        // be replayed from the seed in the trace.
        w.world().random().seed(seed);
        // A wrong try closes the gate, so it is asked for again before each touch. The corner is
        // looked up every time because play may have led to a scene without one; then nothing is
        // reopened.
        auto reopen = [&] {
            if (w.gate()) return;
            if (auto* c = w.world().findFirst<ParentsCorner>()) c->AskGrownUp();
            w.frames(1);
        };
        const engine::Vec2 screen = w.world().screenSize();
        // The steps are fractions of the screen: 13 rows from 0.03 to 0.99 and 17 columns from
        // 0.02 to 0.98, 221 short presses in all.
        for (float y = 0.03f; y < 1; y += 0.08f)
            for (float x = 0.02f; x < 1; x += 0.06f) {
                reopen();
                w.hold({screen.x * x, screen.y * y}, 0.1f);
            }
        std::mt19937 rng(seed);
        for (int round = 0; round < 40; ++round) {
            reopen();
            gametest::monkey(w.world(), rng, 5);
        }
        // Without this count the two zero checks below would also hold if no finger had ever
        // touched a gate.
        EXPECT_GT(w.log().count("parental gate: not passed"), 20) << "the fingers met the gate";
        EXPECT_EQ(w.log().count("parental gate: passed"), 0);
        EXPECT_EQ(w.log().count("parents: the grown-ups' screen is open"), 0);
    }
}

TEST(ParentsCorner, TheScreenSetsTheVolumesAndListsTheAdsShownLatestFirst) {
    Home w;
    Orvane::Ads::AdHistory::Record({"interstitial", 1767441600});
    Orvane::Ads::AdHistory::Record({"rewarded video", 1767441900});
    // Open() shows the screen directly, without the gate, which has its own tests above.
    w.corner().Open();
    const std::string ads = w.comp<engine::Text>("SettingPanel/Parents/Panel/Ads").text;
    // With a start position of 0, rfind can match only at the very beginning, so this checks the
    // prefix.
    EXPECT_EQ(ads.rfind("Ads shown: 2\n", 0), 0u) << ads;
    EXPECT_LT(ads.find("rewarded video"), ads.find("full-screen ad")) << "the latest first";

    w.comp<engine::Slider>("SettingPanel/Parents/Panel/MusicSlider").setValue(0.25f);
    // The fallback of -1 is no volume the test sets, so a key that was never written cannot pass
    // for a stored value, least of all for the 0 below.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BGMVolume", -1), 0.25f);
    w.comp<engine::Slider>("SettingPanel/Parents/Panel/SoundSlider").setValue(0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundVolume", -1), 0);
    // Despite its name, the flag is true here with the sound volume at 0.
    EXPECT_TRUE(w.comp<SettingsManager>("SettingPanel").SFXOn) << "the sound button shows it off";
    // The music button still switches on and off, and the slider follows.
    w.click("SettingPanel/Parents/Panel/Music");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BGMVolume", -1), 0);
    w.click("SettingPanel/Parents/Panel/Music");
    // Switching back on gives full volume, not the 0.25 that was set before the music was switched
    // off.
    EXPECT_FLOAT_EQ(w.comp<engine::Slider>("SettingPanel/Parents/Panel/MusicSlider").value(), 1);
}

TEST(ParentsCorner, StartOverAsksFirstThenForgetsTheChildsProgressOnly) {
    Home w;
    const char* progress[] = {"DressUp0DRESSUP", "HelperDressUp3DRESSUP", "ShopCount", "CurrMenu",
                              "DishDone2",       "DishPicture4"};
    const char* kept[] = {"BGMVolume", "SoundVolume", "GUIDESHOW", "SetVolume", Orvane::Ads::AdHistory::Key};
    for (const char* k : progress) PlayerPrefs::SetInt(k, 2);
    // Only the presence of these keys is checked afterwards, so any value will do.
    for (const char* k : kept) PlayerPrefs::SetString(k, "x");
    w.corner().Open();

    w.click("SettingPanel/Parents/Panel/StartOver");
    ASSERT_TRUE(w.obj("SettingPanel/Parents/Confirm").activeInHierarchy()) << "asks first";
    w.click("SettingPanel/Parents/Confirm/Panel/No");
    EXPECT_FALSE(w.world().find("SettingPanel/Parents/Confirm"));
    // Neither asking nor answering No may delete anything yet.
    for (const char* k : progress) EXPECT_TRUE(PlayerPrefs::HasKey(k)) << k;

    w.click("SettingPanel/Parents/Panel/StartOver");
    w.click("SettingPanel/Parents/Confirm/Panel/Yes");
    // The keys must be gone as soon as Yes is clicked; the scene gets its frames only after these
    // checks.
    for (const char* k : progress) EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
    for (const char* k : kept) EXPECT_TRUE(PlayerPrefs::HasKey(k)) << k;
    w.frames(2);
    EXPECT_EQ(w.scenes().activeScene().name(), "Home") << "a fresh start";
    EXPECT_FALSE(w.world().findFirst<ParentsCorner>()->screen->activeInHierarchy());
}

TEST(HouseAd, ShowsTheDishesInTurnButNeverTheOneJustCooked) {
    testkit::TestWorld w;  // a fresh settings store
    // Five calls over five dishes with one left out show the wrap: after cooking dish 2 the turn
    // goes 0, 1, 3, 4 and back to 0. After dish 0 it starts at 1 and wraps from 4 to 1.
    struct Case {
        int cooked;
        std::vector<size_t> shown;
    } cases[] = {{0, {1, 2, 3, 4, 1}}, {2, {0, 1, 3, 4, 0}}, {4, {0, 1, 2, 3, 0}}};
    for (const Case& c : cases) {
        // Clearing the stored turn makes each case begin afresh instead of where the last one
        // stopped.
        PlayerPrefs::DeleteKey("HouseAdDish");
        PlayerPrefs::SetInt("CurrMenu", c.cooked);
        std::vector<size_t> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) shown.push_back(nextHouseAdDish(5));
        EXPECT_EQ(shown, c.shown) << "cooked " << c.cooked;
    }
}

}  // namespace

namespace {

// The colours (#RRGGBB, upper case) an SVG file fills and strokes with.
std::set<std::string> coloursIn(const std::filesystem::path& svg) {
    std::ifstream in(svg);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::set<std::string> found;
    // The word boundary keeps an eight-digit colour from matching by its first six digits. Short
    // forms such as #FFF and named colours are not found, so pictures must use six digits to be
    // compared.
    static const std::regex hex("#[0-9A-Fa-f]{6}\\b");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), hex); it != std::sregex_iterator(); ++it) {
        std::string c = it->str();
        // Upper case makes #ffcc00 and #FFCC00 one colour in the set. The unsigned char matters
        // because toupper is undefined for negative values other than EOF.
        std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return char(std::toupper(ch)); });
        found.insert(c);
    }
    return found;
}

}  // namespace

// An ad is set apart from the game: its frame, backdrop, mark and close button use colours that no
// picture of the child's game uses (white aside; the grown-ups' screens share them), and it
// borrows none of the menu's pictures.
TEST(HouseAd, ItsFrameAndColoursAreNoneOfTheGames) {
    namespace fs = std::filesystem;
    const fs::path sprites = fs::path(testkit::gameAssets()) / "sprites";
    std::set<std::string> ad, game;
    for (const auto& e : fs::recursive_directory_iterator(sprites)) {
        if (e.path().extension() != ".svg") continue;
        // Only the folder directly above the file decides: a picture in a subfolder of ads would
        // count as the game's.
        const fs::path folder = e.path().parent_path().filename();
        if (folder == "grownups") continue;
        for (const std::string& c : coloursIn(e.path())) (folder == "ads" ? ad : game).insert(c);
    }
    // An empty set would let the comparison below pass without comparing anything.
    ASSERT_FALSE(ad.empty());
    ad.erase("#FFFFFF");
    for (const std::string& c : ad) EXPECT_FALSE(game.contains(c)) << c << " is also one of the game's colours";

    for (const char* name : {"AdInterstitial", "AdRewardedVideo"}) {
        std::ifstream in(fs::path(testkit::gameAssets()) / "templates" / (std::string(name) + ".json"));
        std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const char* menu : {"sprites/backgrounds/", "sprites/dishes/", "bunting", "sprites/ui/btn_close"})
            EXPECT_EQ(text.find(menu), std::string::npos) << name << " uses " << menu;
        // This also catches a template that could not be opened: its text would be empty and pass
        // the searches above. The match is exact, including the one space after the colon.
        EXPECT_NE(text.find("\"text\": \"Ad\""), std::string::npos) << name << " has its \"Ad\" mark";
    }
}
