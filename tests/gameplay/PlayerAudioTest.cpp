// Player's sounds: engine loops give way to the pedal one-shots, the sound switch silences
// only the one-shots, the siren follows the vehicle's kind and its buttons.
#include "DrivingFixture.hpp"
#include "gameplay/EnginePitch.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "platform/audio/AudioResources.hpp"
#include "platform/audio/AudioSource.hpp"

#include <functional>
#include <string>

namespace rd::test {
namespace {

using VehicleAudio = DrivingFixture;

// Drives a vehicle in the loaded scene and checks which of its sounds play, and at what pitch.
// Tests write the speed into player->spd or press controls through the scripted input, step frames
// with Frame, then read the audio sources; nothing reacts until a frame has run. Settings in
// GameShop are put in place before Load. The rules for speed, pedals, pause and siren are checked
// apart, and EnginePitch is also tested alone, without a scene.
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
    // The pedal has been down for 121 frames by now, so the low loop returns with RACE still held:
    // holding on does not start the one-shot again.
    EXPECT_TRUE(player->MusicLowSpeed->isPlaying());
    LiftFinger(0);
    Frame();
    EXPECT_TRUE(player->MusicDeceleration->isPlaying());
}

// Keys and the pad's triggers play the pedals' sounds as the on-screen pedals do.
struct PedalInput {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(ScriptedInput&)> accelerate;
    std::function<void(ScriptedInput&)> brake;
    // Called after either pedal, so it has to undo both accelerate and brake.
    std::function<void(ScriptedInput&)> letGo;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the struct
// as raw bytes.
void PrintTo(const PedalInput& input, std::ostream* os) {
    *os << input.name;
}

// WithParamInterface rather than TestWithParam, which would bring in a second ::testing::Test base
// beside the fixture's own.
class PedalSounds : public DrivingFixture, public ::testing::WithParamInterface<PedalInput> {};

TEST_P(PedalSounds, BrakingAndAcceleratingPlayTheirSounds) {
    const PedalInput& pedals = GetParam();
    Load();
    player->spd = 0.3f;
    Frame(5);
    // Coasting alone must not play the brake sound, or the check after braking would prove
    // nothing.
    ASSERT_FALSE(player->MusicCarbreak->isPlaying());
    pedals.brake(*script);
    Frame(2);
    EXPECT_TRUE(player->MusicCarbreak->isPlaying()) << "as BRAKE plays it";
    pedals.letGo(*script);
    // Leaves a ramped key axis time to return to rest before the opposite pedal is pressed.
    Frame(30);
    pedals.accelerate(*script);
    Frame(2);
    EXPECT_TRUE(player->MusicAcceleration->isPlaying()) << "as RACE plays it";
    EXPECT_FALSE(player->MusicLowSpeed->isPlaying()) << "the one-shot has precedence";
    pedals.letGo(*script);
    Frame(20);  // a ramped key axis takes a few frames to come back to rest
    EXPECT_TRUE(player->MusicDeceleration->isPlaying()) << "as letting go of RACE plays it";
    EXPECT_FALSE(player->MusicAcceleration->isPlaying());
}

// Triggers(0, 0) is a connected pad at rest, so letting go is not mixed up with unplugging the
// pad.
GamepadState Triggers(float right, float left) {
    GamepadState pad;
    pad.connected = true;
    pad.rightTrigger = right;
    pad.leftTrigger = left;
    return pad;
}

// The last argument names each run after its input, as in
// KeysAndPad/PedalSounds.BrakingAndAcceleratingPlayTheirSounds/Wasd.
INSTANTIATE_TEST_SUITE_P(
    KeysAndPad, PedalSounds,
    ::testing::Values(PedalInput{"Arrows", [](ScriptedInput& s) { s.Press(KeyCode::UpArrow); },
                                 [](ScriptedInput& s) { s.Press(KeyCode::DownArrow); },
                                 [](ScriptedInput& s) { s.ReleaseAllKeys(); }},
                      PedalInput{"Wasd", [](ScriptedInput& s) { s.Press(KeyCode::W); },
                                 [](ScriptedInput& s) { s.Press(KeyCode::S); },
                                 [](ScriptedInput& s) { s.ReleaseAllKeys(); }},
                      PedalInput{"PadTriggers",
                                 [](ScriptedInput& s) { s.SetGamepad(Triggers(1, 0)); },
                                 [](ScriptedInput& s) { s.SetGamepad(Triggers(0, 1)); },
                                 [](ScriptedInput& s) { s.SetGamepad(Triggers(0, 0)); }}),
    [](const ::testing::TestParamInfo<PedalInput>& info) { return std::string{info.param.name}; });

TEST_F(VehicleAudio, TheEngineLoopRisesWithTheSpeed) {
    Load();
    const float top = player->maxSPD;
    ASSERT_GT(top, 0.3f);
    float previous = 0;
    for (const float share : {0.1f, 0.4f, 0.7f, 1.0f}) {
        SCOPED_TRACE(share);
        player->spd = top * share;
        // Written back before each frame so that every share is taken of the same top speed.
        player->maxSPD = top;
        Frame();
        const float pitch = player->MusicLowSpeed->pitch();
        EXPECT_GT(pitch, previous);
        // Both loops carry the same pitch, so changing from one to the other makes no jump in the
        // tone.
        EXPECT_FLOAT_EQ(pitch, player->MusicHighSpeed->pitch()) << "whichever loop plays";
        previous = pitch;
    }
    EXPECT_NEAR(previous, kEngineTopPitch, 0.02f) << "at the top speed";
    // At 0.001 neither loop plays, yet the pitch still has to come down from the top to idle.
    player->spd = 0.001f;
    Frame();
    EXPECT_NEAR(player->MusicLowSpeed->pitch(), kEngineIdlePitch, 0.01f);
}

TEST(EnginePitch, RunsFromIdleToTopAndStaysInRange) {
    EXPECT_FLOAT_EQ(EnginePitch(0, 0.8f), kEngineIdlePitch);
    EXPECT_FLOAT_EQ(EnginePitch(0.8f, 0.8f), kEngineTopPitch);
    // Half the top speed gives the midpoint of the two pitches.
    EXPECT_FLOAT_EQ(EnginePitch(0.4f, 0.8f), (kEngineIdlePitch + kEngineTopPitch) / 2);
    // 5.0 is 6.25 times the top speed, but the pitch stays below 1.25 times its top.
    EXPECT_LT(EnginePitch(5.0f, 0.8f), kEngineTopPitch * 1.25f) << "a boost rises a little only";
    EXPECT_FLOAT_EQ(EnginePitch(-1, 0.8f), kEngineIdlePitch);
    // With a top speed of 0 there is no share to work out, so the idle pitch is the answer.
    EXPECT_FLOAT_EQ(EnginePitch(0.5f, 0), kEngineIdlePitch) << "a car without ratings";
}

// The engine loop follows the speed: the low loop while rolling under 1, the high loop from 1
// on, and at rest (0.001 or less) no engine sound at all.
struct EngineLoopCase {
    float speed;
    // Both false means silence; no case expects both loops at once.
    bool low, high;
};

TEST_F(VehicleAudio, TheEngineLoopFollowsTheSpeedAndFallsSilentAtRest) {
    Load();
    // The order makes each loop stop as well as start: high, silent, low, silent, low, high. The
    // boundary speeds count as set here: judged after a coasting loss of 0.001, 1.0 would already
    // be 0.999 and belong to the low loop.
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
        // A speed written directly is no pedal press, so it sets off no one-shot.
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
    // With no one-shot to give way to, the low loop plays on although both pedals are down.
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
    // The low loop is checked too, so that a pause cannot merely swap one loop for the other.
    EXPECT_FALSE(player->MusicLowSpeed->isPlaying());
}

TEST_F(VehicleAudio, TheSirenButtonsSwitchTheSirenAndFailTheNoSirenMission) {
    Load(15);
    // Car 15 is a police car, which decides the clip.
    EXPECT_EQ(Player::MusicHorn->clip(),
              Resources::LoadAudioClip(
                  "SirenSounds/SireneDeutschesPolizeiAuto-GermanPoliceCarMP3Klingelton"));
    GameObject* on = GameObject::Find("GamePlayCanvas/Controls/Siren/HornOn");
    ASSERT_NE(on, nullptr);
    // Find passes over inactive objects, so null here means hidden; the same path is pressed
    // further down, once the siren is on.
    EXPECT_EQ(GameObject::Find("GamePlayCanvas/Controls/Siren/HornOff"), nullptr)
        << "hidden at start";
    EXPECT_TRUE(GamePlayUI::isPlayerWonWithoutHorn);
    // Press and release get a frame each, so that the button sees a whole click.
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
