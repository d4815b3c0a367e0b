// MenuFixture: builds the engine with the scripted input, the menu and the driving scene.
#include "MenuFixture.hpp"

#include "menus/IAPScreen.hpp"
#include "platform/Platform.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd {

// Puts each menu test on a clean start and gives it a player's hands. The FreshMenu base resets
// the statics before the engine member exists, then the fixture's constructor installs the
// scripted input and registers the scenes. A test stores a profile and calls Open, which fills in
// the menu pointer that GoTo relies on. Taps and keys go through the script pointer and take
// effect as frames are run.
FreshMenu::FreshMenu() {
    GameUi::MusicBG = nullptr;
    GameUi::saveDataToFirebaseDatabase = false;
    GameUi::HideTopBarPanel = false;
    GameUi::isUpdateMissionScreen = false;
    GameUi::developerCommands = false;
    IAPScreen::lastTimeLastAdFinished = 0;
    // A test may leave the clock frozen, which would carry over to the next test in the same
    // process.
    Clock::Reset();
}

MenuFixture::MenuFixture() {
    Screen::SetSize(1280, 720);
    auto source = std::make_unique<ScriptedInput>();
    // Taken before the move below hands the source to the platform; the fixture keeps only this
    // plain pointer for sending events.
    script = source.get();
    InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
    SceneManager::Register(kGameUiScene, BuildGameUiScene);
    SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
}

MenuFixture::~MenuFixture() = default;

void MenuFixture::PrepareGuestProfile() {
    PlayerPrefs::SetString("LoginMode", "Guest");
    PlayerPrefs::SetString("PlayerNickName", "Sam");
    // Login mode and nickname are written first, so they are already in the preferences when the
    // shop is built.
    GameShop::IS().InitShop();
}

void MenuFixture::StoreProfile() {
    GameShop::IS().Save();
}

void MenuFixture::Open() {
    SceneManager::LoadScene(kGameUiScene);
    Frame(2);  // built, then started
    GameObject* canvas = GameObject::Find("GameUi");
    // A failed assertion leaves only this function, not the test that called it, so menu stays
    // null if the canvas is missing.
    ASSERT_NE(canvas, nullptr);
    menu = canvas->GetComponent<GameUi>();
    ASSERT_NE(menu, nullptr);
    Settle();
}

void MenuFixture::Frame(int count) {
    for (int i = 0; i < count; ++i)
        engine->RunFrame(kFrame);
}

// Aims at the centre of the object's rectangle and gives the press and the release a frame each,
// so the interface sees two separate events. Fails without touching anything if the object is not
// found.
void MenuFixture::Tap(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    ASSERT_NE(object, nullptr) << "nothing shown at " << path;
    // Laid out now because the position is read before the next frame runs.
    engine->GetSystem<UiSystem>()->layout().Run();
    script->PointerDown(object->GetComponent<RectTransform>()->screenRect().center());
    Frame();
    script->PointerUp();
    Frame();
}

void MenuFixture::Key(KeyCode key) {
    script->Press(key);
    Frame();
    script->Release(key);
    Frame();
}

// An object that is missing or has no animator counts as closed.
bool MenuFixture::IsOpen(const std::string& panelPath) const {
    GameObject* panel = GameObject::Find(panelPath);
    if (!panel) return false;
    const auto* animator = panel->GetComponent<Animator>();
    return animator && animator->live();
}

std::string MenuFixture::OpenPanel() const {
    GameObject* canvas = GameObject::Find("GameUi");
    if (!canvas) return "";
    std::string open;
    for (Transform* child : canvas->transform()->children()) {
        const auto* animator = child->GetComponent<Animator>();
        if (!animator || !child->gameObject()->activeSelf() || !animator->live()) continue;
        // A second open panel ends the search, so the result never depends on the order of the
        // children.
        if (!open.empty()) return "+";
        open = child->gameObject()->name();
    }
    return open;
}

std::string MenuFixture::Label(const std::string& path) const {
    GameObject* object = GameObject::Find(path);
    if (!object) return "<nothing at " + path + ">";
    const auto* text = object->GetComponent<Text>();
    return text ? text->text() : "<no text at " + path + ">";
}

bool MenuFixture::Shown(const std::string& path) const {
    return GameObject::Find(path) != nullptr;
}

// Builds longer routes out of shorter ones by calling itself: the shop goes through the missions,
// the city map and the city selection, which in turn starts from the main menu. It therefore works
// from whichever screen is showing, but needs Open to have set menu.
void MenuFixture::GoTo(Scr screen) {
    switch (screen) {
        case Scr::MenuScr:
            menu->OnClick("MainMenu");
            break;
        case Scr::GameLocScr:
            menu->setScreen(Scr::MenuScr);
            Settle();
            Tap("GameUi/MainMenu/Play");
            break;
        case Scr::WelcomeScr:
            GameShop::IS().WelcomeScreenShown[0] = 0;  // a first visit again
            GoTo(Scr::GameLocScr);
            Tap("GameUi/CitySelection/Cards/Row/City0/Button");
            break;
        case Scr::CityMapScr:
            GoTo(Scr::GameLocScr);
            Tap("GameUi/CitySelection/Cards/Row/City0/Button");
            Settle();
            // The welcome board comes up in place of the map on a first visit, so it is dismissed
            // only when it is really there.
            if (GameUi::GameScr == Scr::WelcomeScr) Tap("GameUi/Welcome/Board/Go");
            break;
        case Scr::MissionsScr:
            GoTo(Scr::CityMapScr);
            Settle();
            Tap("GameUi/CityMap/Levels/Level1");
            break;
        case Scr::ShopScr:
            GoTo(Scr::MissionsScr);
            Settle();
            Tap("GameUi/Missions/Garage");
            break;
        default:
            // The rest are one command from the main menu.
            menu->setScreen(screen);
            break;
    }
    Settle();
}

}  // namespace rd
