// Driving HUD readouts: captions that stay on screen, the way bar that follows the distance, and
// the near-miss bonus that shows beside the score for a second, all through the real scene.
#include <cmath>
#include <string>
#include <vector>

#include "OpponentFixture.hpp"
#include "gameplay/HudReadouts.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace rd::test {
namespace {

class Hud : public OpponentFixture {
  protected:
    // Where the object is on screen now (a fresh layout pass), in pixels.
    Rect ScreenRectOf(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        ui->layout().Run();
        return object ? object->GetComponent<RectTransform>()->screenRect() : Rect{};
    }
};

constexpr const char* kControls = "GamePlayCanvas/Controls/";

Text* TextAt(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<Text>() : nullptr;
}
float WayFilled() {
    return GameObject::Find("GamePlayCanvas/Controls/Way/Fill")
        ->GetComponent<Image>()
        ->fillAmount();
}
GameObject* Bonus() {
    // Find does not see an inactive object: reach it through its parent.
    return GameObject::Find("GamePlayCanvas/Controls/Score")
        ->transform()
        ->GetChild(1)
        ->gameObject();
}

struct WindowCase {
    const char* name;
    int width;
    int height;
};

// Each number carries its caption on a plate over it; numbers, captions, the bar and the pause
// button lie inside the window and clear of one another, in wide, narrow and small windows.
TEST_F(Hud, EachNumberIsCaptionedAndTheTopRowFitsTheWindow) {
    const WindowCase windows[] = {
        {"1280x720", 1280, 720}, {"1920x1080", 1920, 1080}, {"1024x768", 1024, 768},
        {"800x600", 800, 600},   {"2560x1080", 2560, 1080}, {"720x1280", 720, 1280},
    };
    struct Readout {
        const char* number;
        const char* caption;
    };
    const Readout readouts[] = {
        {"Time", "TIME LEFT"}, {"Speed", "SPEED"}, {"Distance", "DISTANCE"}, {"Score", "SCORE"}};
    LoadLevel(0);
    Frame(30);
    for (const WindowCase& window : windows) {
        SCOPED_TRACE(window.name);
        Screen::SetSize(window.width, window.height);
        const Rect screen{0, 0, static_cast<float>(window.width),
                          static_cast<float>(window.height)};
        std::vector<std::pair<std::string, Rect>> parts;
        for (const Readout& readout : readouts) {
            const std::string number = std::string(kControls) + readout.number;
            Text* caption = TextAt(number + "/Caption/Text");
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text(), readout.caption);
            EXPECT_TRUE(caption->gameObject()->activeInHierarchy());
            Text* value = TextAt(number);
            ASSERT_NE(value, nullptr);
            // The digits, not the label's wide rect: the text's own size around its centre.
            const Rect box = ScreenRectOf(number);
            const float scale = box.height / (value->fontSize() * 1.6f);
            const Vector2 size{value->preferredWidth() * scale, value->fontSize() * scale};
            parts.push_back(
                {number,
                 {box.center().x - size.x / 2, box.center().y - size.y / 2, size.x, size.y}});
            parts.push_back({number + "/Caption", ScreenRectOf(number + "/Caption")});
        }
        for (const char* other : {"Pause", "Way", "Way/Caption"})
            parts.push_back({other, ScreenRectOf(std::string(kControls) + other)});
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Rect& a = parts[i].second;
            EXPECT_TRUE(a.x >= screen.x && a.y >= screen.y && a.xMax() <= screen.xMax() &&
                        a.yMax() <= screen.yMax())
                << parts[i].first << " leaves the window";
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const Rect& b = parts[j].second;
                const bool apart =
                    a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
                EXPECT_TRUE(apart) << parts[i].first << " overlaps " << parts[j].first;
            }
        }
    }
}

// The bar stands empty at the start, grows with every frame of driving by the share of the way
// to where the vehicle stops at the site, and is empty again when the player plays again.
TEST_F(Hud, TheWayBarFollowsTheDistanceAndEmptiesForANewRun) {
    LoadLevel(0);
    EXPECT_FLOAT_EQ(WayFilled(), 0);
    HoldButton(1, kRace);
    ClearRoad();
    float before = WayFilled();
    for (int second = 0; second < 5; ++second) {
        Frame(60);
        EXPECT_NEAR(WayFilled(), M::mDistance / 4980.0f, 1e-5f);
        EXPECT_GT(WayFilled(), before) << "second " << second;
        before = WayFilled();
    }
    LiftFinger(1);
    Frame();

    // At the site, as far as the vehicle goes: full, the run won; play again empties it.
    M::mDistance = 4979.5f;
    Frame();
    ASSERT_TRUE(run->GameOverPanel->activeSelf());
    EXPECT_GT(WayFilled(), 0.9999f);
    Tap("GamePlayCanvas/GameOverPanel/Result/PlayAgain");
    EXPECT_FLOAT_EQ(WayFilled(), M::mDistance / 4980.0f);
    EXPECT_LT(WayFilled(), 0.01f);
}

// A vehicle passed closely at speed 0.8 (as the near-miss rules ask): the frame the bonus lands
// "+100" shows beside the score; it stays for a second of game time and then hides. A vehicle
// passed too slowly scores nothing and shows nothing.
TEST_F(Hud, ANearMissShowsPlusOneHundredBesideTheScoreForASecond) {
    struct Case {
        const char* what;
        float speed;
        bool bonus;
    };
    const Case cases[] = {{"fast enough", 0.8f, true}, {"too slow", 0.79f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel(0);
        GameShop::IS().isAuto = true;
        player->maxSPD = player->spd = c.speed;  // held: the accelerator stops at maxSPD
        ClearRoad();
        Frame(5);
        EXPECT_FALSE(Bonus()->activeSelf()) << "no bonus before a near miss";
        // Alongside in the next lane: clear of the real box, inside the widened one.
        const float gap = 1.3f + Size(24).x / 2;
        player->transform()->SetPosition({kLanes[3] - gap, 0, 400});
        Put(24, kLanes[3], -1, c.speed);

        int landed = -1;
        for (int frame = 0; frame < 30 && landed < 0; ++frame) {
            const float score = M::mScore;
            Frame();
            if (M::mScore - score >= 100) landed = frame;
        }
        if (!c.bonus) {
            EXPECT_EQ(landed, -1);
            EXPECT_FALSE(Bonus()->activeSelf());
            continue;
        }
        ASSERT_GE(landed, 0) << "the near miss did not land";
        ASSERT_TRUE(Bonus()->activeInHierarchy()) << "the frame it lands";
        EXPECT_EQ(Bonus()->GetComponent<Text>()->text(), "+100");
        EXPECT_EQ(TextAt(std::string(kControls) + "Score")->text(),
                  std::to_string(static_cast<int>(M::mScore)));

        int shown = 1;
        while (Bonus()->activeSelf() && shown < 200) {
            Frame();
            ++shown;
        }
        EXPECT_NEAR(shown, HudReadouts::kBonusSeconds * 60, 2) << "frames the bonus stayed";
        Frame(60);
        EXPECT_FALSE(Bonus()->activeSelf()) << "driving points alone bring it back";
    }
}

struct RiseCase {
    float rise;
    const char* shows;
};

// Driving points (a tenth of the speed a frame) never read as a bonus; one or two near misses in
// the same frame do, also when a large score rounds the hundred a little down.
TEST(HudBonus, OnlyWholeBonusesInOneFrameShow) {
    const RiseCase cases[] = {
        {0, ""},           {0.12f, ""},      {-4000, ""},    {99.9995f, "+100"},
        {100.08f, "+100"}, {200.1f, "+200"}, {INFINITY, ""}, {NAN, ""}};
    for (const RiseCase& c : cases)
        EXPECT_EQ(HudReadouts::BonusFor(c.rise), c.shows) << c.rise;
}

}  // namespace
}  // namespace rd::test
