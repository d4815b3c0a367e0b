// OppObj: placement, the glide of a lane change, the advance rule and the contact rule.
#include "gameplay/OppObj.hpp"

#include "gameplay/LevelParameters.hpp"
#include "gameplay/RunState.hpp"
#include "menus/GameUi.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

constexpr float kGlideStep = 0.04f;  // x per frame while changing lanes

// CurSpeed of the selected car, 0 to 10; a car number without ratings gives no jump.
float SelectedSpeedRating() {
    const GameShop& shop = GameShop::IS();
    const auto car = static_cast<std::size_t>(shop.CarSel);
    return shop.CarSel >= 0 && car < shop.CurSpeed.size() ? shop.CurSpeed[car] : 0.0f;
}

// The rear vehicle of a contact falls back by 0.05, but a slow-down never turns a vehicle
// round or starts a standing one: a speed it would take across 0 becomes 0.
float SlowedDown(float speed) {
    const float slower = speed - 0.05f;
    return speed >= 0 && slower < 0 ? 0.0f : slower;
}

}  // namespace

void OppObj::setOpp(float _spd, Vector3 vec) {
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
    spd = _spd;
    transform()->SetRotation(_spd < 0 ? Quaternion::Euler(0, 180, 0) : Quaternion::identity());
    transform()->SetPosition(vec);
    takeside = vec.x;
    getscore = false;
    ShowIndicators(vec.x);  // both off: a vehicle retired mid lane change comes back idle
}

void OppObj::GiveSide(float val) {
    GlideTo(takeside + val);
}

void OppObj::GlideTo(float x) {
    Vector3 at = transform()->position();
    if (takeside != at.x) return;  // a lane change is running
    takeside = x;
    const float jump = 0.1f * SelectedSpeedRating() / 2;
    if (takeside < at.x) {
        at.x -= jump;
    } else if (takeside > at.x) {
        at.x += jump;
    }
    transform()->SetPosition(at);
}

bool OppObj::gliding() const {
    return takeside != transform()->position().x;
}

void OppObj::Update() {
    Transform& pose = *transform();
    Vector3 at = pose.position();
    if (at.y != 0) {  // nothing may lift a vehicle off the road, even while paused
        at.y = 0;
        pose.SetPosition(at);
    }
    if (GameUi::GameScr == Scr::GamePauseScr) return;

    // The road's +z whatever the rotation: oncoming vehicles have a negative speed.
    const float accident = LevelParameters::AccidentPointDistance;
    if (at.z < accident - 20 && M::mDistance < accident - 100 && M::IsGO) {
        at.z += spd;
        pose.SetPosition(at);
    }

    if (takeside == at.x) return;
    counter += 1;
    if (takeside < at.x) {
        at.x -= kGlideStep;
        if (takeside > at.x) at = {takeside, 0, at.z};  // arrive exactly
        pose.SetPosition(at);
    }
    if (takeside > at.x) {
        at.x += kGlideStep;
        if (takeside < at.x) at = {takeside, 0, at.z};
        pose.SetPosition(at);
    }
    ShowIndicators(at.x);
}

// Five frames on, five off, on the side of the glide; both off in the frame of arrival.
void OppObj::ShowIndicators(float x) {
    Transform* lights = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (!lights || lights->childCount() < 2) return;
    const bool lit = counter % 10 < 5;
    lights->GetChild(0)->gameObject()->SetActive(lit && takeside < x);
    lights->GetChild(1)->gameObject()->SetActive(lit && takeside > x);
}

void OppObj::OnTriggerEnter(Collider& other) {
    GameObject* object = other.gameObject();
    if (!object || !object->CompareTag("Opp")) return;
    // The other's contact volume may sit on a child of the vehicle.
    OppObj* them = object->GetComponentInParent<OppObj>();
    if (!them || them == this) return;
    if (spd > them->spd) {
        spd = them->spd;
    } else {
        them->spd = spd;
    }
    if (them->transform()->position().z > transform()->position().z) {
        spd = SlowedDown(spd);
    } else {
        them->spd = SlowedDown(them->spd);
    }
}

}  // namespace rd
