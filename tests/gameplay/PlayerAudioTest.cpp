// Player's sounds: engine loops give way to the pedal one-shots, the sound switch silences
// only the one-shots, the siren follows the vehicle's kind and its buttons.
#include "DrivingFixture.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "platform/audio/AudioResources.hpp"
#include "platform/audio/AudioSource.hpp"

namespace rd::test {
namespace {

using VehicleAudio = DrivingFixture;

TEST_F(VehicleAudio, PedalOneShotsSilenceTheLoopsUntilTheyEnd) {
    Load();
    player->spd = 0.3f;  // rolling: a vehicle at rest is silent
    Frame(5);
    EXPECT_TRUE(player->MusicLowSpeed->isPlaying()) << "a slow vehicle plays the low loop";
    EXPECT_FALSE(player->MusicHighSpeed->isPlaying());
    HoldButton(0, kRace);
    Frame();
    EXPECT_TRUE(player->MusicAcceleration->isPlaying());
    EXPECT_FALSE(player->MusicLowSpeed->isPlaying());
    Frame(60);
    EXPECT_FALSE(player->MusicLowSpeed->isPlaying()) << "the one-shot still has precedence";
    Frame(60);  // the acceleration sound lasts under two seconds
    EXPECT_FALSE(player->MusicAcceleration->isPlaying());
    EXPECT_TRUE(player->MusicLowSpeed->isPlaying());
    LiftFinger(0);
    Frame();
    EXPECT_TRUE(player->MusicDeceleration->isPlaying());
}

// The engine loop follows the speed: the low loop while rolling under 1, the high loop from 1
// on, and at rest (0.001 or less) no engine sound at all.
struct EngineLoopCase {
    float speed;
    bool low, high;
};

TEST_F(VehicleAudio, TheEngineLoopFollowsTheSpeedAndFallsSilentAtRest) {
    Load();
    const EngineLoopCase cases[] = {
        {1.2f, false, true},    {0, false, false},      {0.3f, true, false},
        {0.001f, false, false}, {0.0015f, true, false}, {1.0f, false, true},
    };
    for (const EngineLoopCase& c : cases) {
        SCOPED_TRACE(c.speed);
        player->spd = c.speed;
        Frame();
        EXPECT_EQ(player->MusicLowSpeed->isPlaying(), c.low);
        EXPECT_EQ(player->MusicHighSpeed->isPlaying(), c.high);
        EXPECT_FALSE(player->MusicAcceleration->isPlaying());
        EXPECT_FALSE(player->MusicDeceleration->isPlaying());
    }
}

TEST_F(VehicleAudio, SoundSwitchedOffSilencesOnlyTheOneShots) {
    GameShop::IS().isSound = false;
    Load();
    player->spd = 0.3f;
    HoldButton(0, kRace);
    HoldButton(1, kBrake);
    Frame(3);
    EXPECT_FALSE(player->MusicAcceleration->isPlaying());
    EXPECT_FALSE(player->MusicCarbreak->isPlaying());
    EXPECT_TRUE(player->MusicLowSpeed->isPlaying());
}

TEST_F(VehicleAudio, PausingSilencesTheEngine) {
    GameShop::IS().isAuto = true;
    Load();
    player->spd = 1.5f;
    Frame();
    EXPECT_TRUE(player->MusicHighSpeed->isPlaying());
    GameUi::GameScr = Scr::GamePauseScr;
    Frame();
    EXPECT_FALSE(player->MusicHighSpeed->isPlaying());
    EXPECT_FALSE(player->MusicLowSpeed->isPlaying());
}

TEST_F(VehicleAudio, TheSirenButtonsSwitchTheSirenAndFailTheNoSirenMission) {
    Load(15);
    EXPECT_EQ(Player::MusicHorn->clip(),
              Resources::LoadAudioClip(
                  "SirenSounds/SireneDeutschesPolizeiAuto-GermanPoliceCarMP3Klingelton"));
    GameObject* on = GameObject::Find("GamePlayCanvas/Controls/Siren/HornOn");
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(GameObject::Find("GamePlayCanvas/Controls/Siren/HornOff"), nullptr)
        << "hidden at start";
    EXPECT_TRUE(GamePlayUI::isPlayerWonWithoutHorn);
    script->PointerDown(CentreOf("GamePlayCanvas/Controls/Siren/HornOn"));
    Frame();
    script->PointerUp();
    Frame();
    EXPECT_TRUE(Player::isHornOn);
    EXPECT_TRUE(Player::MusicHorn->isPlaying());
    EXPECT_FALSE(GamePlayUI::isPlayerWonWithoutHorn);
    script->PointerDown(CentreOf("GamePlayCanvas/Controls/Siren/HornOff"));
    Frame();
    script->PointerUp();
    Frame();
    EXPECT_FALSE(Player::isHornOn);
    EXPECT_FALSE(Player::MusicHorn->isPlaying());
    EXPECT_FALSE(GamePlayUI::isPlayerWonWithoutHorn) << "switching it off again does not undo it";
}

}  // namespace
}  // namespace rd::test
