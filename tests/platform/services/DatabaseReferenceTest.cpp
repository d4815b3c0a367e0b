// DatabaseReference: descending the tree by keys, one by one or in a chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/cloud/CloudDatabase.hpp"
#include "platform/services/fakes/FakeServices.hpp"

namespace rd {
namespace {

using Path = std::vector<std::string>;

TEST(DatabaseReference, AChainOfDescentsAndSingleStepsReachTheSamePlace) {
    FakeCloudDatabase database;
    const DatabaseReference root(&database);
    const DatabaseReference users = root.Child("Users");
    const DatabaseReference user = users.Child("uid-7");
    EXPECT_EQ(user.Child("CarSel").path(), (Path{"Users", "uid-7", "CarSel"}));
    EXPECT_EQ(root.Child("Users").Child("uid-7").Child("CarSel").path(),
              (Path{"Users", "uid-7", "CarSel"}));
    // The parents a descent starts from keep their own place.
    EXPECT_EQ(users.path(), (Path{"Users"}));
    EXPECT_EQ(user.path(), (Path{"Users", "uid-7"}));
    EXPECT_TRUE(root.path().empty());
}

TEST(DatabaseReference, AKeyTheDatabaseRefusesAnywhereInTheChainSendsNothing) {
    FakeCloudDatabase database;
    const DatabaseReference root(&database);
    const DatabaseReference refused[] = {
        root.Child("Users").Child("a/b").Child("CarSel"),
        root.Child("Users").Child("").Child("CarSel"),
        root.Child("Users").Child("uid-7").Child("Car.Sel"),
        root.Child("Users.x").Child("uid-7").Child("CarSel"),
    };
    for (const DatabaseReference& place : refused) {
        EXPECT_FALSE(place.valid());
        const TaskPtr<Done> write = place.SetValueAsync(CloudValue{std::int32_t{1}});
        EXPECT_TRUE(write->IsFaulted());
        EXPECT_EQ(write->Exception(), "the path holds a key the database does not allow");
    }
    // A refused key stays refused below it, also when the descent starts from a kept parent.
    const DatabaseReference badUser = root.Child("Users").Child("a#b");
    EXPECT_FALSE(badUser.Child("CarSel").valid());
    EXPECT_TRUE(database.writes.empty());
    EXPECT_TRUE(root.Child("Users").Child("uid-7").Child("CarSel").valid());
}

}  // namespace
}  // namespace rd
