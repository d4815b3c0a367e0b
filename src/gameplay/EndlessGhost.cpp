// EndlessGhost: one point of the path a frame while driving, the ghost placed at the same frame
// of the kept path.
#include "gameplay/EndlessGhost.hpp"

#include <cmath>
#include <string>

#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "menus/GameUi.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Text.hpp"

namespace rd {

namespace {

void Show(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

std::filesystem::path EndlessGhost::File() {
    const std::filesystem::path store = PlayerPrefs::FilePath();
    return store.empty() ? std::filesystem::path{} : store.parent_path() / kGhostFileName;
}

void EndlessGhost::Start() {
    NewRun();
}

void EndlessGhost::NewRun() {
    const std::filesystem::path file = File();
    best_ = file.empty() ? std::nullopt : ReadGhostFile(file);
    current_ = GhostPath{};
    lastDistance_ = 0;
    ended_ = false;
    shownGap_ = kNoGap;
    Show(model, false);
    if (gapText) Show(gapText->gameObject(), false);
}

void EndlessGhost::Update() {
    if (M::mDistance < lastDistance_) NewRun();  // the vehicle's reset starts a new run
    lastDistance_ = M::mDistance;
    const bool over = run && run->GameOverScreenShown;
    if (over && !ended_) {
        ended_ = true;
        KeepIfBest();
    }
    const bool driving = player && !player->isHeld && !over && GameUi::GameScr == Scr::GamePlayScr;
    if (!driving) return;
    if (current_.points.size() < kMostGhostPoints) {
        const Vector3 at = player->transform()->position();
        current_.points.push_back({at.x, at.z});
    }
    Place();
}

// The ghost at the same frame of driving as this run; gone once its run had ended.
void EndlessGhost::Place() {
    const std::size_t frame = current_.points.size() - 1;
    const bool shown = best_ && frame < best_->points.size();
    Show(model, shown);
    if (gapText) Show(gapText->gameObject(), shown);
    if (!shown) return;
    const Vector2 ghost = best_->points[frame];
    if (model) model->transform()->SetPosition({ghost.x, 0, ghost.y});
    const int gap = ToIntClamped(std::round(ghost.y - current_.points[frame].y));
    if (gapText && gap != shownGap_) {  // a new text lays the HUD out again
        shownGap_ = gap;
        gapText->SetText("GHOST " + std::string(gap > 0 ? "+" : "") + std::to_string(gap) + " M");
    }
}

// Only a run that went further than the kept one replaces it.
void EndlessGhost::KeepIfBest() {
    const std::filesystem::path file = File();
    if (file.empty() || current_.points.empty()) return;
    if (best_ && M::mDistance <= best_->distance) return;
    current_.distance = M::mDistance;
    if (WriteGhostFile(file, current_)) best_ = current_;
}

}  // namespace rd
