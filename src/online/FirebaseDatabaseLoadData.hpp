// FirebaseDatabaseLoadData: after a cloud sign-in, the player's cloud node copied into the
// Facebook save slot, then on to the nickname panel or the menu.
#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"
#include "platform/services/cloud/CloudDatabase.hpp"

namespace rd {

// On the sign-in screen's canvas, made by its builder; lives with the screen. Shows the login
// panel when it starts; a load runs each time FacebookAuth raises the request flag.
class FirebaseDatabaseLoadData : public Behaviour {
  public:
    static inline bool loadDataFromFirebaseDatabase = false;

    DatabaseReference DBreference;
    std::string FirebaseUserId = "Temp";
    GameObject* LoginPanel = nullptr;
    GameObject* EnterNickNamePanel = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void LoadFromFirebaseDatabase();
    Routine RetrieveDataFromFirebaseDatabase();

  private:
    bool idStored_ = false;
};

class DataSnapshot;

// Every child of the layout into its "Fb" key, in the layout's order, each parsed as the
// key's type. A child that is missing, does not read as its type or lies outside the range the
// slot table gives its key leaves the key as it was and is named in one warning. Returns the
// number of keys written.
int CopyIntoFacebookSlot(const DataSnapshot& node);

}  // namespace rd
