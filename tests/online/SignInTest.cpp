// The sign-in screen driven as a player does: the guest button and the nickname, the social
// button with a login that is cancelled, declined or waits on a code, and the cloud sign-in.
#include <gtest/gtest.h>

#include "SignInFixture.hpp"
#include "online/FacebookAuth.hpp"
#include "online/LoginSoundManager.hpp"
#include "online/NickName.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/InputField.hpp"
#include "profile/StoredKeys.hpp"

namespace rd::test {
namespace {

using signin::kGuestButton;
using signin::kLoginPanel;
using signin::kNickNameField;
using signin::kNickNamePanel;
using signin::kSocialButton;
using signin::kStartButton;

// Plays the sign-in screen through its real buttons and checks what a player or maintainer could
// observe: visible panels, stored preferences, the active scene and the log. Each test follows the
// same path: prepare the fakes or preferences, Open, Tap, then run enough frames for the answer to
// arrive. Social login comes first and its token feeds the cloud sign-in, so a refused login must
// leave the cloud fake untouched, and a refused cloud sign-in must leave the preferences and
// database untouched.
class SignIn : public SignInFixture {};

TEST_F(SignIn, OpensOnTheLoginPanelWithItsMusic) {
    Open();
    Frame();  // the social login answers its start-up at the next poll
    EXPECT_TRUE(Shown(kLoginPanel));
    EXPECT_FALSE(Shown(kNickNamePanel));
    EXPECT_FALSE(Shown(signin::kDevicePanel));
    auto* music = GameObject::Find(signin::kMusic)->GetComponent<LoginSoundManager>();
    ASSERT_NE(music->BackgroundMusic, nullptr);
    EXPECT_TRUE(music->BackgroundMusic->isPlaying());
    EXPECT_TRUE(music->BackgroundMusic->loop());
    EXPECT_FLOAT_EQ(music->BackgroundMusic->volume(), 0.5f);
    EXPECT_EQ(social->activations, 1) << "the social login started and reported the activation";
}

TEST_F(SignIn, AGuestWithANicknameGoesStraightToTheMenu) {
    // Stored before the screen opens; with a name present, the tap leads to the menu without the
    // nickname panel.
    PlayerPrefs::SetString(stored::kPlayerNickName.name, "Kim");
    Open();
    Tap(kGuestButton);
    Frame();
    EXPECT_EQ(PlayerPrefs::GetString("LoginMode"), "Guest");
    EXPECT_EQ(SceneName(), "GameUi");
    EXPECT_TRUE(Debug::Captured("Entered name is Kim"));
}

TEST_F(SignIn, AGuestWithoutANicknameOrWithAnEmptyOneIsAskedForIt) {
    // The order matters: the first pass needs the key to be absent, and both passes share one
    // engine and one set of preferences. Missing and empty must behave alike.
    for (const bool storedEmpty : {false, true}) {
        SCOPED_TRACE(storedEmpty ? "empty nickname stored" : "no nickname stored");
        if (storedEmpty) PlayerPrefs::SetString(stored::kPlayerNickName.name, "");
        Open();
        Tap(kGuestButton);
        // The login mode is already stored at the tap, before any nickname has been confirmed.
        EXPECT_EQ(PlayerPrefs::GetString("LoginMode"), "Guest");
        EXPECT_FALSE(Shown(kLoginPanel));
        EXPECT_TRUE(Shown(kNickNamePanel));
        EXPECT_EQ(SceneName(), kSignInScene);
    }
}

// The card says how many of its characters are used, in gold once it is full; the back key
// returns to the sign-in choices.
TEST_F(SignIn, TheNicknameCardCountsItsCharactersAndTheBackKeyLeavesIt) {
    Open();
    Tap(kGuestButton);
    const std::string count = std::string{kNickNamePanel} + "/Card/Count";
    EXPECT_EQ(Label(count), "0/16");
    script->Type("Kim");
    Frame();
    EXPECT_EQ(Label(count), "3/16");
    const Color notFull = GameObject::Find(count)->GetComponent<Text>()->color();
    // The pasted text has 25 characters, so 3 + 25 = 28 would overrun the card; the count has to
    // stop at 16.
    script->Paste("the Fastest Driver Of All");
    Frame();
    EXPECT_EQ(Label(count), "16/16");
    // Compared with the colour taken at 3/16, so the test holds for whichever two colours the card
    // uses.
    EXPECT_NE(GameObject::Find(count)->GetComponent<Text>()->color(), notFull);
    script->Tap(KeyCode::JoystickButton1);
    Frame();
    EXPECT_TRUE(Shown(kLoginPanel));
    EXPECT_FALSE(Shown(kNickNamePanel));
    EXPECT_EQ(SceneName(), kSignInScene);
}

TEST_F(SignIn, TheNicknameIsTypedPastedCutToItsLimitAndKept) {
    Open();
    Tap(kGuestButton);
    auto* field = GameObject::Find(kNickNameField)->GetComponent<InputField>();
    EXPECT_TRUE(field->isFocused()) << "the field takes the keyboard when its panel shows";
    script->Type("Kim ");
    Frame();
    script->Paste("the Fastest Driver Of All");
    Frame();
    // With the limit of 16 shown on the card, the 29 characters are cut to "Kim the Fastest ",
    // trailing space included. The stored name must equal this too, so trimming it on the way to
    // the preferences would fail the test.
    const std::string cut = std::string{"Kim the Fastest Driver Of All"}.substr(0, kNickNameLimit);
    EXPECT_EQ(field->text(), cut);
    Tap(kStartButton);
    Frame();
    EXPECT_EQ(PlayerPrefs::GetString(stored::kPlayerNickName.name), cut);
    EXPECT_EQ(SceneName(), "GameUi");
}

TEST_F(SignIn, ReturnConfirmsTheNickname) {
    Open();
    Tap(kGuestButton);
    // The newline stands in for the start button, which is not tapped here; it must confirm the
    // name without becoming part of it.
    script->Type("Ada\n");
    Frame(2);
    EXPECT_EQ(PlayerPrefs::GetString(stored::kPlayerNickName.name), "Ada");
    EXPECT_EQ(SceneName(), "GameUi");
}

TEST_F(SignIn, AnEmptyNicknameIsStoredAndAskedForAgainNextTime) {
    Open();
    Tap(kGuestButton);
    Tap(kStartButton);
    Frame();
    ASSERT_EQ(SceneName(), "GameUi");
    EXPECT_TRUE(PlayerPrefs::HasKey(stored::kPlayerNickName.name));
    // The default tells the two cases apart: a missing key would return "unset", a stored empty
    // name returns "".
    EXPECT_EQ(PlayerPrefs::GetString(stored::kPlayerNickName.name, "unset"), "");
    Open();  // the next start of the game
    Tap(kGuestButton);
    EXPECT_TRUE(Shown(kNickNamePanel));
}

// One way a social login can end without a sign-in, with the log line it must leave. A
// cancellation is the player's choice and counts no warning, while a failure counts one and
// carries the network's reason.
struct RefusedLogin {
    const char* name;
    FakeSocialLogin::Answer answer;
    const char* failure;  // what the network said
    const char* logged;
    int warnings;
};

TEST_F(SignIn, ACancelledOrFailedSocialLoginSaysSoLogsWhyAndChangesNothing) {
    using Answer = FakeSocialLogin::Answer;
    const RefusedLogin refusals[] = {
        {"cancelled", Answer::Cancel, "", "Social login: cancelled by the player", 0},
        {"declined", Answer::Fail, "the login was declined",
         "Social login failed: the login was declined; the player is not signed in", 1},
        {"expired", Answer::Fail, "the login code expired",
         "Social login failed: the login code expired; the player is not signed in", 1},
        {"network", Answer::Fail, "Could not resolve host: graph.example.test",
         "Social login failed: Could not resolve host: graph.example.test; the player is not "
         "signed in",
         1},
    };
    for (const RefusedLogin& refused : refusals) {
        SCOPED_TRACE(refused.name);
        social->answer = refused.answer;
        social->failure = refused.failure;
        Open();
        // Cleared after Open so that lines from opening the scene do not enter the counts below.
        // The preferences are copied at the same point for the same reason.
        Debug::ClearCapture();
        const auto before = PlayerPrefs::Entries();
        Tap(kSocialButton);
        Frame();
        EXPECT_EQ(social->permissions, (std::vector<std::string>{"public_profile", "email"}));
        // The label reads the same for a failure as for a cancellation; the log alone tells them
        // apart.
        EXPECT_EQ(Label(signin::kDebugLabel), "User Cancelled login");
        EXPECT_EQ(LinesWith(refused.logged), 1);
        EXPECT_EQ(LinesAt(LogLevel::Warning), refused.warnings);
        EXPECT_EQ(PlayerPrefs::Entries(), before);
        // The fake is shared by all four passes, so a credential sent in an earlier one would
        // still show here.
        EXPECT_TRUE(auth->credentials.empty()) << "no cloud sign-in";
        EXPECT_TRUE(Shown(kLoginPanel));
    }
}

TEST_F(SignIn, AFailedStartOfTheSocialLoginSaysSoAndTheButtonsStayUsable) {
    // Must precede Open, because the scene starts the social login as it opens.
    social->initSucceeds = false;
    Open();
    Frame();
    EXPECT_EQ(Label(signin::kDebugLabel), "Failed to initialize");
    // Stored after the scene has opened, so the guest button has to read the name when tapped, not
    // keep one from start-up.
    PlayerPrefs::SetString(stored::kPlayerNickName.name, "Kim");
    Tap(kGuestButton);
    Frame();
    EXPECT_EQ(SceneName(), "GameUi");
}

TEST_F(SignIn, TheDeviceCodeShowsOverTheStoppedGameUntilCancelled) {
    // With a prompt set, the login stays pending and shows this code instead of answering.
    social->waitWithPrompt = DeviceLoginPrompt{"WXYZ-0042", "https://example.test/device"};
    Open();
    Tap(kSocialButton);
    Frame();
    ASSERT_TRUE(Shown(signin::kDevicePanel));
    EXPECT_EQ(Label(signin::kDeviceCode), "WXYZ-0042");
    EXPECT_EQ(Label(signin::kDeviceAddress), "https://example.test/device");
    EXPECT_EQ(Time::timeScale(), 0) << "hidden behind the social network's screen";
    // The time scale is 0 here, so this also shows that buttons and frames still work in the
    // stopped game. Cancelling must restore the scale to 1, or the game would stay frozen.
    Tap(signin::kDeviceCancel);
    Frame();
    EXPECT_FALSE(Shown(signin::kDevicePanel));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Label(signin::kDebugLabel), "User Cancelled login");
    EXPECT_TRUE(auth->credentials.empty());
}

// One way the cloud sign-in can end after the social login has succeeded, with the line expected
// in the log.
struct CloudFailure {
    const char* name;
    FakeCloudAuth::Status status;
    const char* logged;
};

TEST_F(SignIn, ACancelledOrFailedCloudSignInIsLoggedAndStoresNothing) {
    const CloudFailure failures[] = {
        {"cancelled", FakeCloudAuth::Status::Canceled, "SignInWithCredentialAsync was canceled."},
        {"failed", FakeCloudAuth::Status::Faulted,
         "SignInWithCredentialAsync encountered an error: INVALID_IDP_RESPONSE : the token was "
         "refused"},
    };
    for (const CloudFailure& failure : failures) {
        SCOPED_TRACE(failure.name);
        auth->outcome = failure.status;
        // Cleared before Open, so the single error counted below covers the opening as well as the
        // sign-in.
        Debug::ClearCapture();
        Open();
        const auto before = PlayerPrefs::Entries();
        Tap(kSocialButton);
        Frame(3);
        EXPECT_EQ(Label(signin::kDebugLabel), "social-42") << "the social user id is shown";
        // The newest entry is read because the same fake serves both passes.
        EXPECT_EQ(auth->credentials.back(), "fake-social-token");
        EXPECT_EQ(LinesWith(failure.logged), 1);
        // Here a cancellation counts as an error too, unlike a cancelled social login, which logs
        // no warning.
        EXPECT_EQ(LinesAt(LogLevel::Error), 1);
        EXPECT_EQ(PlayerPrefs::Entries(), before);
        EXPECT_FALSE(FirebaseDatabaseLoadData::loadDataFromFirebaseDatabase);
        EXPECT_TRUE(database->reads.empty());
        EXPECT_TRUE(Shown(kLoginPanel));
    }
}

TEST_F(SignIn, ASuccessfulCloudSignInStoresTheIdOnceAndAsksForTheLoad) {
    Open();
    Tap(kSocialButton);  // the login answers at the poll of the second frame of the tap
    Frame(3);
    EXPECT_EQ(PlayerPrefs::GetString("FirebaseUserId"), "uid-123");
    EXPECT_EQ(LinesWith("User signed in successfully: Kim (<hidden>)"), 1);
    EXPECT_EQ(LinesWith("Firebase Authentication Successful..."), 1);
    EXPECT_EQ(database->reads.size(), 1u) << "the load ran on the request";
    // Further frames would repeat the success line if the finished sign-in were handled again
    // instead of being consumed once.
    Frame(5);
    EXPECT_EQ(LinesWith("Firebase Authentication Successful..."), 1) << "exactly once";
    // Covers the whole capture since the fixture cleared it, opening included: neither the user id
    // nor the token may reach the log, whichever line might carry it.
    for (const auto& line : Debug::CapturedLines()) {
        EXPECT_EQ(line.text.find("uid-123"), std::string::npos) << "user id in: " << line.text;
        EXPECT_EQ(line.text.find("fake-social-token"), std::string::npos) << line.text;
    }
}

TEST_F(SignIn, ACompletionBetweenTwoFramesIsTakenAtTheNextFrame) {
    // Keeps the cloud answer back until Release, so the test decides when the sign-in completes.
    auth->hold = true;
    Open();
    Tap(kSocialButton);
    Frame(2);
    // Proves the request is pending. Without it, the check for a missing user id below would also
    // pass if no sign-in had begun.
    ASSERT_EQ(auth->credentials.size(), 1u);
    auth->Release();  // between two frames, from outside the frame loop
    EXPECT_FALSE(PlayerPrefs::HasKey("FirebaseUserId")) << "nothing stored outside a frame";
    Frame();
    EXPECT_EQ(PlayerPrefs::GetString("FirebaseUserId"), "uid-123");
    EXPECT_EQ(LinesWith("Firebase Authentication Successful..."), 1);
    // The completion must be taken once, so the count stays at 1 in later frames.
    Frame(3);
    EXPECT_EQ(LinesWith("Firebase Authentication Successful..."), 1);
}

}  // namespace
}  // namespace rd::test
