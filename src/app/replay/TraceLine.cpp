// TraceLine: reads the driving scene's objects and the run's shared values, never changes them.
#include "app/replay/TraceLine.hpp"

#include "gameplay/GamePlayUI.hpp"
#include "gameplay/OppObj.hpp"
#include "gameplay/Opponent.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "menus/GameUi.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "profile/GameShop.hpp"

namespace rd {

// Builds one JSON object describing the frame: its number and time, the controls, the player's
// vehicle, the run's totals and the traffic pool. Build clears the shared line_, then the other
// methods append their keys to it in turn, so they only work between its BeginObject and
// EndObject. The player is looked up once and passed on, null when absent. RunObserver hashes this
// text and a replay compares the hashes, so changing a key, the order or a number's format makes
// earlier recordings differ.
std::string_view TraceLine::Build() {
    line_.Clear();
    line_.BeginObject();
    line_.Key("f").Value(Time::frameCount());
    line_.Key("dt").Value(Time::unscaledDeltaTimeAsDouble());
    line_.Key("scr").Value(static_cast<int>(GameUi::GameScr));
    const Player* player = player_.Component<Player>();
    Input(player);
    Vehicle(player);
    Run();
    Traffic();
    line_.EndObject();
    return line_.text();
}

void TraceLine::Input(const Player* player) {
    const GameShop& shop = GameShop::IS();
    line_.Key("in").BeginObject();
    line_.Key("H").Value(Input::GetAxis("Horizontal"));
    line_.Key("V").Value(Input::GetAxis("Vertical"));
    line_.Key("ax").Value(Input::acceleration().x);
    // Without a player these four keys are left out, while the axes and mode flags are still
    // written.
    if (player) {
        line_.Key("fwd").Value(player->isForword);
        line_.Key("brk").Value(player->isBreak);
        line_.Key("left").Value(player->isLeft);
        line_.Key("right").Value(player->isRight);
    }
    line_.Key("auto").Value(shop.isAuto);
    line_.Key("tilt").Value(shop.isSenser);
    line_.EndObject();
}

void TraceLine::Vehicle(const Player* player) {
    // The key comes before the check, so a scene without a player still gives "player":null.
    line_.Key("player");
    if (!player) {
        line_.Null();
        return;
    }
    const Vector3 at = player->transform()->position();
    line_.BeginObject();
    line_.Key("x").Value(at.x);
    line_.Key("y").Value(at.y);
    line_.Key("z").Value(at.z);
    line_.Key("spd").Value(player->spd);
    line_.Key("maxSPD").Value(player->maxSPD);
    line_.Key("moveX").Value(player->moveX);
    line_.Key("rot").BeginArray().Value(player->rot.x).Value(player->rot.y).Value(player->rot.z);
    line_.EndArray();
    line_.Key("MaxRotation").Value(player->MaxRotation);
    line_.Key("val").Value(player->val);
    line_.Key("isSeet").Value(player->isSeet);
    line_.Key("blink").Value(player->blink);
    line_.EndObject();
}

void TraceLine::Run() {
    line_.Key("M").BeginObject();
    line_.Key("mDistance").Value(M::mDistance);
    line_.Key("mScore").Value(M::mScore);
    line_.Key("SPD").Value(M::SPD);
    line_.Key("IsGO").Value(M::IsGO);
    line_.EndObject();
    // The values of M above need no object, but TimeValue belongs to the canvas component and is
    // null without it.
    const GamePlayUI* run = canvas_.Component<GamePlayUI>();
    line_.Key("TimeValue");
    if (run) {
        line_.Value(run->TimeValue);
    } else {
        line_.Null();
    }
    line_.Key("CrashNumber").Value(Player::CrashNumber);
    line_.Key("isHornOn").Value(Player::isHornOn);
}

void TraceLine::Traffic() {
    const Opponent* traffic = traffic_.Component<Opponent>();
    line_.Key("traffic").BeginArray();
    // A missing Opponent ends the loop at once and leaves an empty array.
    for (int i = 0; traffic && i < traffic->poolSize(); ++i) {
        const OppObj* vehicle = traffic->vehicle(i);
        if (!vehicle) continue;
        const bool active = vehicle->gameObject()->activeSelf();
        line_.BeginObject();
        // The slot in the pool, not the position in the array: if slot 1 of three is empty, the
        // entries carry 0 and 2.
        line_.Key("i").Value(i);
        line_.Key("active").Value(active);
        // A vehicle waiting in the pool still stands somewhere, and the side probe of the
        // lane changes counts it there: its place is written so a checker can run the probe.
        const Vector3 at = vehicle->transform()->position();
        line_.Key("x").Value(at.x);
        line_.Key("z").Value(at.z);
        // An idle vehicle ends with i, active, x and z; its object has to be closed before the
        // continue to keep the JSON whole.
        if (!active) {
            line_.EndObject();
            continue;
        }
        line_.Key("spd").Value(vehicle->spd);
        line_.Key("takeside").Value(vehicle->takeside);
        line_.Key("getscore").Value(vehicle->getscore);
        line_.EndObject();
    }
    line_.EndArray();
}

}  // namespace rd
