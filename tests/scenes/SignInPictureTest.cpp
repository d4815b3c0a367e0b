// Pictures of the sign-in screen: the nickname card with its keys on screen, the count of
// characters and the keys' focus frame.
#include <gtest/gtest.h>

#include "ScenePictureFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiLayout.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/SignInScene.hpp"

namespace rd::test {
namespace {

class SignInPictureTest : public ScenePictureFixture {
  protected:
    void SetUp() override {
        ScenePictureFixture::SetUp();
        Load(kSignInScene, BuildSignInScene);
    }
    // The share of a thin band just outside rect's left edge (screen pixels) in the focus
    // colour.
    static float FrameShare(const PixelImage& image, const Rect& rect) {
        const float x0 = (rect.x - 5) / kWidth;
        const float x1 = (rect.x - 1) / kWidth;
        const float y0 = 1 - (rect.yMax() - 4) / kHeight;  // pictures count rows from the top
        const float y1 = 1 - (rect.y + 4) / kHeight;
        return Share(image, x0, y0, x1, y1,
                     [](Color c) { return Near(c, UiHighlights::kFocusColour, 0.12f); });
    }
};

TEST_F(SignInPictureTest, TheNicknameCardShowsItsKeysItsCountAndTheFocusFrame) {
    Tap("SignIn/Login/Card/Guest");
    Frame(30);
    ASSERT_NE(GameObject::Find("SignIn/EnterNickName/Card/Keyboard/Row1/R"), nullptr);
    for (int i = 0; i < 3; ++i) {
        script->Tap(KeyCode::DpadUp);
        Frame();
    }
    GameObject* focused = ui->navigator().shown();
    ASSERT_NE(focused, nullptr);
    const Rect rect = focused->GetComponent<RectTransform>()->screenRect();
    const PixelImage image = CaptureToPng("nickname-keys");
    EXPECT_GT(ColourCount(image), 40u) << "a blank or flat picture";
    EXPECT_GT(FrameShare(image, rect), 0.6f) << "no focus frame around " << focused->name();
    const Rect start = GameObject::Find("SignIn/EnterNickName/Card/Start")
                           ->GetComponent<RectTransform>()
                           ->screenRect();
    EXPECT_LT(FrameShare(image, start), 0.1f) << "only one control has the frame";
    const int withText = LabelColourPixels(image);
    ShowLabels(false);
    EXPECT_GT(withText - LabelColourPixels(CaptureToPng("nickname-keys-notext")), 1000)
        << "the keys' letters, the count and the card's texts are drawn";
}

}  // namespace
}  // namespace rd::test
