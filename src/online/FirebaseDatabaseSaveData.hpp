// FirebaseDatabaseSaveData: the whole profile written to the player's cloud node, child by
// child, each time the menu asks for it.
#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"
#include "platform/services/cloud/CloudDatabase.hpp"

namespace rd {

// Lives in the menu scene, on an object of its own, and goes with it. Each raise of
// GameUi::saveDataToFirebaseDatabase starts one save; saves may overlap.
class FirebaseDatabaseSaveData : public Behaviour {
  public:
    DatabaseReference DBreference;
    std::string FirebaseUserId = "Temp";

    void Start() override;
    void Update() override;

    void SaveToFirebaseDatabase();
    Routine UpdateFirebaseDatabase();

    // One writer over the value's type: set-value at Users/<id>/<DBName>, a warning when the
    // database refuses it. The three below are the same writer for one type each.
    Routine UpdateFirebaseDatabaseProperty(std::string DBName, CloudValue DBKey);
    Routine UpdateFirebaseDatabaseIntProperty(std::string DBName, int DBKey) {
        return UpdateFirebaseDatabaseProperty(std::move(DBName), std::int32_t{DBKey});
    }
    Routine UpdateFirebaseDatabaseFloatProperty(std::string DBName, float DBKey) {
        return UpdateFirebaseDatabaseProperty(std::move(DBName), DBKey);
    }
    Routine UpdateFirebaseDatabaseStringProperty(std::string DBName, std::string DBKey) {
        return UpdateFirebaseDatabaseProperty(std::move(DBName), std::move(DBKey));
    }

  private:
    bool idStored_ = false;
};

}  // namespace rd
