// EndlessGameOver: the end of an endless run: its distance, score and near misses, whether it
// is a new best, and the coins its distance earns. It costs no fuel.
#include <string>

#include "gameplay/EndlessRun.hpp"
#include "gameplay/GameOverPanelChildren.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/ui/Text.hpp"
#include "profile/EndlessBest.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

void Write(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Null in gives null out, so lookups can be chained through a panel or child that is absent.
GameObject* ChildObject(GameObject* parent, int index) {
    Transform* child = parent ? parent->transform()->GetChild(index) : nullptr;
    return child ? child->gameObject() : nullptr;
}

Text* ChildText(GameObject* parent, int index) {
    GameObject* child = ChildObject(parent, index);
    return child ? child->GetComponent<Text>() : nullptr;
}

}  // namespace

std::int32_t GamePlayUI::EndlessCoins(float distance) {
    // Written as a negated comparison so that NaN, like zero and negative distances, earns
    // nothing.
    if (!(distance > 0)) return 0;
    return ToIntClamped(distance / kUnitsPerEndlessCoin);
}

// Everything is done in one call, so RunResultWatcher, which looks after the frame, finds the
// best, the coins and the open panel together.
void GamePlayUI::ShowEndlessGameOver() {
    namespace R = gameoverresult;
    GameShop& shop = GameShop::IS();
    CloseRunPanels();
    GameObject* result = ChildObject(GameOverPanel, gameoverpanel::kResult);
    GameObject* mainButton = ChildObject(result, R::kMainButton);
    Write(ChildText(mainButton, R::kMainButtonLabel), "MAIN MENU");
    if (GameObject* winOnly = ChildObject(result, R::kWinOnly)) winOnly->SetActive(false);
    Write(GameOverText, "GAME OVER");

    // Clamped once, so the recorded score and the one on the screen are the same number.
    const std::int32_t score = ToIntClamped(M::mScore);
    const bool best = RecordEndlessRun(M::mDistance, score);
    EndlessRun::newBest = best;
    if (WinBannerText) {
        WinBannerText->SetText("NEW BEST");
        // Set either way, so a banner left showing is hidden when this run is no best.
        WinBannerText->gameObject()->SetActive(best);
    }
    // An endless run has no reason for losing, so that line carries the distance instead.
    Write(LossReasonText, "DISTANCE " + std::to_string(ToIntClamped(M::mDistance)) + " M");
    const std::int32_t coins = EndlessCoins(M::mDistance);
    // The sum stops at the integer limit instead of wrapping to a negative balance.
    shop.mTotalCoins = AddSaturated(shop.mTotalCoins, coins);
    Write(ChildText(result, R::kCoins), std::to_string(coins));
    Write(ChildText(result, R::kDiamonds), "0");
    Write(ChildText(result, R::kScore),
          "Score: " + std::to_string(score) +
              "   Near misses: " + std::to_string(EndlessRun::nearMisses) +
              "   Longest chain: " + std::to_string(EndlessRun::chain.longest()));
    if (GameOverPanel) GameOverPanel->SetActive(true);
    // A held vehicle no longer counts as driving, so EndlessGhost adds no more points to its path.
    if (Player* vehicle = player()) vehicle->isHeld = true;
    // Saving comes after the award, so the stored profile includes the new coins.
    shop.Save();
}

}  // namespace rd
