// SaveNotice: a small canvas at the top of the screen, its label switched with the store's state.
#include "app/SaveNotice.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd {

SaveNotice* SaveNotice::Create() {
    UiNode canvas = MakeCanvas("SaveNoticeCanvas", kSortingOrder);
    // A dark strip, so that the line reads over a bright sky as well as a dark menu.
    UiNode strip = canvas.AddImage("SaveNoticeStrip", "panel", Color::Bytes(10, 14, 24, 210))
                       .Anchor({0.5f, 1})
                       .At(0, -6)
                       .Size(940, 38);
    UiNode line = strip.AddLabel("SaveNotice", "", 22)
                      .Stretch()
                      .Tint(Color::Bytes(255, 210, 90))
                      .Align(TextAnchor::MiddleCenter);
    for (UiNode part : {strip, line}) {  // it never takes a click meant for the scene
        if (auto* graphic = part.Get<Graphic>()) graphic->SetRaycastTarget(false);
    }
    strip.object()->SetActive(false);
    auto* notice = canvas.object()->AddComponent<SaveNotice>();
    notice->label = line.Get<Text>();
    Object::DontDestroyOnLoad(canvas.object());
    return notice;
}

std::string SaveNotice::TextFor(PlayerPrefs::SaveProblem problem) {
    switch (problem) {
        case PlayerPrefs::SaveProblem::None:
            return {};
        case PlayerPrefs::SaveProblem::DiskFull:
            return "Progress cannot be saved: disk full";
        case PlayerPrefs::SaveProblem::Unwritable:
            return "Progress cannot be saved: the data folder cannot be written";
        case PlayerPrefs::SaveProblem::HeldByAnother:
            return "Progress cannot be saved: another copy of the game is running";
    }
    return {};
}

void SaveNotice::Update() {
    const PlayerPrefs::SaveProblem problem = PlayerPrefs::CurrentSaveProblem();
    if (problem == shown_ || !label) return;
    shown_ = problem;
    label->SetText(TextFor(problem));
    // The strip holds the label.
    label->transform()->parent()->gameObject()->SetActive(problem !=
                                                          PlayerPrefs::SaveProblem::None);
}

}  // namespace rd
