// GameUiCityScreens: city selection, the welcome board, the city map's levels and the missions.
#include <array>

#include "gameplay/LevelParameters.hpp"
#include "menus/CityLocks.hpp"
#include "menus/GameUi.hpp"
#include "menus/HoldToScroll.hpp"
#include "menus/SceneHelpers.hpp"
#include "menus/UpdateMissionScreen.hpp"
#include "menus/layout/CityMapLayout.hpp"
#include "menus/layout/CitySelectionLayout.hpp"
#include "menus/layout/WelcomeLayout.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameUiScreens.hpp"

namespace rd {

namespace {

using namespace palette;

// Indexed by city number, as kCityPrices is. BuildCityCard reads both with the same index, so the
// two lists must keep the same order: city 0 is NEW YORK at price 0, city 2 is TORONTO at 1500.
constexpr std::array<const char*, 4> kCityTitles{"NEW YORK", "DUBAI", "TORONTO", "CAPE TOWN"};
// What a locked city costs as the profile starts; the store's buttons show the same.
constexpr std::array<int, 4> kCityPrices{0, 1000, 1500, 2000};

// The map's levels snake along two rows: left to right near the bottom, then back.
constexpr std::array<Vector2, citymap::kLevelCount> kLevelSpots{{
    {-480, -185},
    {-240, -145},
    {0, -185},
    {240, -145},
    {480, -185},
    {480, 75},
    {240, 115},
    {0, 75},
    {-240, 115},
    {-480, 75},
}};

// Hangs one star under a level button: its top edge sits 4 below the button's bottom edge. Slots
// 0, 1 and 2 land at x -40, 0 and 40, which leaves 4 between stars 36 wide. The won and the empty
// star of a mission are made with the same slot, so they lie on the same spot.
UiNode Star(UiNode button, std::string name, const char* sprite, int slot) {
    UiNode star = button.AddImage(std::move(name), sprite)
                      .Size(36, 36)
                      .Anchor({0.5f, 0})
                      .Pivot({0.5f, 1})
                      .At(-40 + 40.0f * static_cast<float>(slot), -4);
    // The star hangs outside the button's frame and is there to be looked at, so it takes no
    // presses of its own.
    star.Get<Image>()->SetRaycastTarget(false);
    return star;
}

// Adds one card to the row. The x offsets run -450, -150, 150 and 450, so cards 270 wide stand 30
// apart. The card's child index must equal its city number, which holds only while the row has no
// other children and the cities are added in order.
void BuildCityCard(UiNode row, GameUi& menu, int city) {
    UiNode card = Card(row, "City" + std::to_string(city), 270, 410, kCardLight)
                      .At(-450 + 300.0f * static_cast<float>(city), -20)
                      .ExpectIndex(city);
    // City 0 is open from the start: its card gets the OPEN label and a green button where the
    // others get a lock mark, a price tag and an orange one.
    const bool lockable = city > 0;
    if (lockable) {
        card.AddImage("LockMark", "lock", kGold)
            .Size(40, 40)
            .At(-100, -88)
            .ExpectIndex(cityselection::kLockMark);
        UiNode tag = card.AddEmpty("PriceTag").Size(200, 44).At(0, -88);
        tag.ExpectIndex(cityselection::kPriceTag);
        tag.AddImage("Diamond", "diamond").Size(36, 36).At(-50, 0);
        tag.AddLabel("Price", std::to_string(kCityPrices[static_cast<std::size_t>(city)]), 30)
            .Size(120, 44)
            .At(30, 0)
            .Tint(kGold);
    }
    UiNode button = ActionButton(card, "Button", "SELECT", 210, 64, lockable ? kOrange : kGreen)
                        .Anchor({0.5f, 0})
                        .At(0, 22)
                        .OnClick(Bind(&menu, &GameUi::OnLocation, city));
    // The open card has no lock mark or price tag before its button, so the button sits at another
    // child index there. Only the lockable cards can promise kButton.
    if (lockable) button.ExpectIndex(cityselection::kButton);
    button.Child(cityselection::kButtonLabel).ExpectIndex(cityselection::kButtonLabel);
    // Stretched between the card's top corners, so the width of -24 is relative: 270 - 24 = 246, a
    // margin of 12 on each side. The image itself is clear and only holds what DrawCityPicture
    // adds. It comes after the lock mark, tag and button so that their child indices stay as
    // declared.
    UiNode picture = card.AddImage("Picture", "none", Color::clear())
                         .Anchors({0, 1}, {1, 1})
                         .Pivot({0.5f, 1})
                         .Size(-24, 190)
                         .At(0, -12);
    DrawCityPicture(picture, city);
    card.AddLabel("Name", kCityTitles[static_cast<std::size_t>(city)], 34).Size(250, 50).At(0, -40);
    if (!lockable) card.AddLabel("Open", "OPEN", 24).Size(200, 40).At(0, -95).Tint(kGreen);
}

// The free way into a locked city, beside the prices its card shows.
std::string StarRule() {
    // Both numbers come from the constants that the lock rule and the map use, so the sentence
    // follows when either is changed.
    return "OR WIN " + std::to_string(citylocks::kStarsToOpenNextCity) + " STARS AND ALL " +
           std::to_string(citymap::kLevelCount) +
           " TIME TRIALS OF A CITY: THE NEXT ONE OPENS FOR FREE";
}

}  // namespace

// Takes the level counted from 0, while button names and GameUi::OnClickLevel count from 1: level
// 0 is the button "Level1" at (-480, -185). The value indexes the array directly, so callers must
// keep it from 0 to kLevelCount - 1.
Vector2 LevelSpot(int level) {
    return kLevelSpots[static_cast<std::size_t>(level)];
}

// The cards' scroll view, its two hold-to-scroll arrows, and a bar that fills as far as it has
// scrolled.
void AddHoldToScroll(UiNode panel, UiNode holder, UiNode row) {
    // The holder is both the viewport and the object that carries the scrolling components; the
    // row is the content that moves. The arrows and the bar go on the panel instead, so they stay
    // put while the cards slide.
    auto* scroll = holder.object()->AddComponent<ScrollRect>();
    scroll->SetViewport(holder.rect());
    scroll->SetContent(row.rect());
    // With unrestricted movement the row may be scrolled past its ends, which is why the listener
    // below clamps the position before showing it.
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    auto* system = holder.object()->AddComponent<ScrollViewSystem>();
    // One arrow of the pair. The edge is its horizontal anchor, 0 for left and 1 for right, and
    // also picks the side of the margin. The member pointer tells the loop which field of
    // ScrollViewSystem receives the button.
    struct Arrow {
        const char* name;
        const char* sprite;
        float edge;
        ScrollButton* ScrollViewSystem::*button;
    };
    const Arrow arrows[] = {{"ScrollLeft", "arrow_left", 0, &ScrollViewSystem::_leftButton},
                            {"ScrollRight", "arrow_right", 1, &ScrollViewSystem::_rightButton}};
    for (const Arrow& arrow : arrows) {
        // In the margin beside the outer cards.
        UiNode button = Card(panel, arrow.name, 46, 110, Color::Bytes(8, 14, 28, 200))
                            .Anchor({arrow.edge, 0.5f})
                            .At(arrow.edge == 0 ? 26 : -26, -60);
        // The icon lies over the card that carries the ScrollButton, so it must not catch the
        // press meant for that card.
        button.AddImage("Icon", arrow.sprite).Size(36, 36).Get<Image>()->SetRaycastTarget(false);
        // Writes _leftButton on the first pass and _rightButton on the second.
        system->*arrow.button = button.object()->AddComponent<ScrollButton>();
    }
    UiNode bar =
        panel.AddScrollbar("Scrolled", 0.5f, 0.25f).Size(360, 12).Anchor({0.5f, 0}).At(0, 96);
    // The bar only shows the position. It takes no presses and is not interactable, so the cards
    // are moved by the scroll view and its arrows alone.
    bar.Get<Image>()->SetRaycastTarget(false);
    UiNode fill = bar.AddImage("Fill", "panel", Color::Bytes(240, 124, 32, 140)).Stretch();
    fill.Get<Image>()->SetType(Image::Type::Filled);
    fill.Get<Image>()->SetFillMethod(FillMethod::Horizontal);
    auto* scrollbar = bar.Get<Scrollbar>();
    scrollbar->SetInteractable(false);
    bar.object()->AddComponent<Test>()->mMusicBar = scrollbar;
    // The listener belongs to the holder's scroll view while the scrollbar sits on another object,
    // so it keeps a Ref and checks it before use. Clamping turns a position of 1.2 into 1 and -0.1
    // into 0. Setting the value without notifying keeps the bar from raising its own change event
    // in answer.
    scroll->onValueChanged.AddListener([scrollbar = Ref<Scrollbar>(scrollbar)](Vector2 position) {
        if (scrollbar) scrollbar->SetValueWithoutNotify(Mathf::Clamp01(position.x));
    });
}

// Lays out the title, then the holder with its row of cards, then the scrolling parts and the
// rule. The holder's child index is fixed by the layout header, so anything new on the panel
// belongs after it.
UiNode BuildCitySelection(UiNode canvas, GameUi& menu) {
    UiNode panel = ScreenPanel(canvas, "CitySelection", kDim);
    AppearAfter(
        panel.AddLabel("Title", "CHOOSE YOUR CITY", 48).Size(800, 70).Anchor({0.5f, 1}).At(0, -110),
        0.1f);
    UiNode holder = panel.AddEmpty("Cards").Stretch().ExpectIndex(cityselection::kCardsHolder);
    // A little wider than the screen and centred, so the arrows have room to slide it.
    UiNode row = holder.AddEmpty("Row").Size(1400, 420).At(0, -40);
    row.ExpectIndex(cityselection::kCardsRow);
    for (int city = 0; city < cityselection::kCities; ++city) {
        BuildCityCard(row, menu, city);
    }
    // Called once the row is filled; it adds its arrows and bar behind the holder in the panel's
    // child order, leaving kCardsHolder valid.
    AddHoldToScroll(panel, holder, row);
    // Under the title: the free way into a locked city, beside the prices its card shows.
    panel.AddLabel("StarRule", StarRule(), 22)
        .Size(1000, 32)
        .Anchor({0.5f, 1})
        .At(0, -165)
        .Tint(kGold);
    return panel;
}

// Puts a board over a lightly tinted panel. The board and its message are declared at fixed child
// indices, so new parts go after them; the brief and the button carry none. The button leads on by
// sending MenuCommand::CityMap to the menu.
UiNode BuildWelcome(UiNode canvas, GameUi& menu) {
    UiNode panel = ScreenPanel(canvas, "Welcome", Color::Bytes(6, 10, 20, 110));
    UiNode board = Card(panel, "Board", 820, 380).At(0, -30).ExpectIndex(welcome::kBoard);
    board.AddLabel("Message", "WELCOME", 38)
        .Size(760, 150)
        .At(0, 80)
        .ExpectIndex(welcome::kMessage);
    board.AddLabel("Brief", "REACH EVERY ACCIDENT SITE BEFORE THE TIME RUNS OUT", 22)
        .Size(760, 40)
        .At(0, -25)
        .Tint(kGold);
    ActionButton(board, "Go", "LET'S GO", 260, 72, kOrange)
        .Main()
        .Anchor({0.5f, 0})
        .At(0, 40)
        .OnClick(Bind(&menu, &GameUi::OnCommand, MenuCommand::CityMap));
    return panel;
}

// Builds every look of a level button at once: the locked shade, the won stars, the empty stars
// and the number. Nothing here chooses between them for the player's progress. Each part has a
// declared child index, so their order must match the citymap constants.
UiNode BuildCityMap(UiNode canvas, GameUi& menu) {
    UiNode panel = ScreenPanel(canvas, "CityMap");
    UiNode levels = panel.AddEmpty("Levels").Stretch().ExpectIndex(citymap::kLevels);
    for (int level = 0; level < citymap::kLevelCount; ++level) {
        const Vector2 spot = LevelSpot(level);
        UiNode button =
            ActionButton(levels, "Level" + std::to_string(level + 1), "", 112, 112, kOrange)
                .At(spot.x, spot.y)
                .TabOrder(level + 1)  // along the road
                .ExpectIndex(level);
        // A circle on a square frame of 112 by 112 makes the button round, and the stretched
        // circle of the lock shade then covers it exactly.
        button.Get<Image>()->SetSprite(SpriteId::Circle);
        button.OnClick(Bind(&menu, &GameUi::OnClickLevel, level + 1));
        // Locked: the button dims under a shade and a padlock sits on its rim.
        UiNode lock = button.AddImage("Lock", "circle", Color::Bytes(16, 20, 34, 170)).Stretch();
        lock.ExpectIndex(citymap::kLockMark);
        // The shade spans the whole button, so it would catch every press meant for the level if
        // it took raycasts.
        lock.Get<Image>()->SetRaycastTarget(false);
        lock.AddImage("Padlock", "lock", kGold)
            .Size(44, 44)
            .Anchor({1, 1})
            .At(14, 14)  // on the rim, clear of a two-digit number
            .Get<Image>()
            ->SetRaycastTarget(false);
        // The stars go in as two unbroken runs, all won ones and then all empty ones, so that
        // mission m is found at kFirstWonStar + m and kFirstEmptyStar + m. Adding them in pairs
        // would break both sums.
        for (int m = 0; m < citymap::kMissionCount; ++m) {
            Star(button, "Won" + std::to_string(m), "star_yellow", m)
                .ExpectIndex(citymap::kFirstWonStar + m);
        }
        for (int m = 0; m < citymap::kMissionCount; ++m) {
            Star(button, "Empty" + std::to_string(m), "star_white", m)
                .ExpectIndex(citymap::kFirstEmptyStar + m);
        }
        button.AddLabel("Number", std::to_string(level + 1), 48)
            .Stretch()
            .ExpectIndex(citymap::kNumber);
        button.object()->AddComponent<Animation>(Animation::Clip::Pulse);
    }
    // Under the top bar, right of the city's name and over the upper row of levels; the map's
    // redraw writes it.
    UiNode rule = panel.AddImage("StarRule", "panel", kCard).Anchor({1, 1}).Size(900, 64);
    // Anchor and pivot are both the top right corner, so the offsets are margins from it. The top
    // bar is 84 high, so -96 leaves 12 free beneath it.
    rule.Pivot({1, 1}).At(-20, -96).ExpectIndex(citymap::kStarRule);
    rule.Get<Image>()->SetRaycastTarget(false);
    rule.AddLabel("Text", "", 22).Stretch(6).Tint(kGold).ExpectIndex(citymap::kStarRuleText);
    return panel;
}

// Unlike the map, this screen hands its parts over by pointer: each label and image is stored in a
// field of the UpdateMissionScreen on the panel, so child order does not matter here, but every
// slot must be filled for all missions.
UiNode BuildMissions(UiNode canvas, GameUi& menu) {
    UiNode panel = ScreenPanel(canvas, "Missions", Color::Bytes(6, 10, 20, 120));
    auto& rows = *panel.object()->AddComponent<UpdateMissionScreen>();
    panel.AddLabel("Title", "MISSIONS", 48).Size(600, 70).Anchor({0.5f, 1}).At(0, -110);
    rows.LevelText = panel.AddLabel("Level", "", 26)
                         .Size(800, 36)
                         .Anchor({0.5f, 1})
                         .At(0, -164)
                         .Tint(kGold)
                         .Get<Text>();
    // Gives the screen the gameplay's own function for time limits, so no second table of limits
    // is kept for the menu.
    rows.TimeLimitOf = &LevelParameters::TimeLimitOf;
    for (int m = 0; m < citymap::kMissionCount; ++m) {
        const auto slot = static_cast<std::size_t>(m);
        // Rows step down by 130 from y 98, so mission 1 is at -32; with a height of 110 that
        // leaves 20 between them.
        UiNode row = Card(panel, "Mission" + std::to_string(m), 900, 110)
                         .At(0, 98 - 130.0f * static_cast<float>(m));
        // Every row is built alike, with the same star, icon and title; telling the missions apart
        // is left to the component that receives these pointers.
        rows.MissionStar[slot] = row.AddImage("Star", "star_white")
                                     .Size(64, 64)
                                     .Anchor({0, 0.5f})
                                     .At(24, 0)
                                     .Get<Image>();
        rows.MissionIcon[slot] = row.AddImage("Icon", "mission_time_trial")
                                     .Size(72, 72)
                                     .Anchor({0, 0.5f})
                                     .At(110, 0)
                                     .Get<Image>();
        rows.MissionText[slot] = row.AddLabel("Title", "TIME TRIAL", 32)
                                     .Size(640, 44)
                                     .Anchor({0, 0.5f})
                                     .At(210, 18)
                                     .Align(TextAnchor::MiddleLeft)
                                     .Get<Text>();
        rows.MissionDetailsText[slot] = row.AddLabel("Details", "", 22)
                                            .Size(640, 34)
                                            .Anchor({0, 0.5f})
                                            .At(210, -24)
                                            .Align(TextAnchor::MiddleLeft)
                                            .Tint(kPale)
                                            .Get<Text>();
    }
    // The handler is bound without a level, so the level must already have been chosen when this
    // button is pressed.
    ActionButton(panel, "Start", "START", 300, 84, kOrange, 42)
        .Main()
        .Anchor({0.5f, 0})
        .At(120, 50)
        .OnClick(Bind(&menu, &GameUi::OnStartGamePlay));
    ActionButton(panel, "Garage", "GARAGE", 220, 70, kBlue)
        .Anchor({0.5f, 0})
        .At(-200, 50)
        .OnClick(Bind(&menu, &GameUi::OnCommand, MenuCommand::ShopCar));
    return panel;
}

}  // namespace rd
