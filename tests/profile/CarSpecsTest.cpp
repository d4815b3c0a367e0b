// Car specs: the shipped resource matches the built-in catalogue; records fill by position;
// a missing, broken or short resource changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FreshProfile.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/LogText.hpp"
#include "platform/resources/Resources.hpp"
#include "profile/CarCatalogue.hpp"
#include "profile/GameShop.hpp"

namespace rd {
namespace {

// The FreshProfile base is constructed before SetUp runs, so InitShop starts from the creation
// values and an empty store.
class CarSpecs : public ::testing::Test, test::FreshProfile {
  protected:
    // The process id keeps test processes that run at the same time out of each other's files.
    // Tests within one process share the folder, so TearDown removes it.
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("car-specs-" + std::to_string(::getpid()));

    void SetUp() override { GameShop::IS().InitShop(); }
    void TearDown() override {
        // Goes back to the default before the folder is deleted, so a later test does not look for
        // resources there. A test that made no folder is fine too, as remove_all accepts a missing
        // path.
        Resources::SetAssetsFolder({});
        std::filesystem::remove_all(folder);
    }

    void UseResource(const std::string& text) {
        std::filesystem::create_directories(folder / "CarSpecs");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(folder / "CarSpecs" / "CarSpecsJson.json") << text;
        Resources::SetAssetsFolder(folder);
    }

  public:
    // Public and static, because the parameter lists and Replaced call it outside any fixture
    // object. The name goes in unescaped, so it must not hold quotes. std::to_string writes six
    // decimals, so 2.5 becomes 2.500000, the form the broken cases search for.
    static std::string Record(int number, const std::string& name, float speed) {
        return "{\"CarNumber\":" + std::to_string(number) + ",\"CarName\":\"" + name +
               "\",\"CurSpeed\":" + std::to_string(speed) +
               ",\"CurSteer\":1,\"CurBrake\":2,\"CurAccln\":3,\"MaxSpeed\":9,\"MaxSteer\":8,"
               "\"MaxBrake\":7,\"MaxAccln\":6}";
    }
    // Car i gets speed 0.5 * i, so each speed tells which record it came from. With reversed
    // numbers record 0 carries CarNumber 15, and a 17th record carries -1.
    static std::string List(int count, bool reversedNumbers) {
        std::string text = "{\"carSpecsInJson\":[";
        for (int i = 0; i < count; ++i) {
            if (i) text += ",";
            text += Record(reversedNumbers ? 15 - i : i, "Car " + std::to_string(i), 0.5f * i);
        }
        return text + "]}";
    }
};

TEST_F(CarSpecs, TheShippedResourceKeepsTheGameUnchanged) {
    GameShop& shop = GameShop::IS();
    // A full copy, since shop refers to the one shared object that the call below may change.
    const GameShop before = shop;
    shop.AssignCarSpecsValuesFromJson();
    // Shows that the file was really read. Without it, a failed load would also leave everything
    // unchanged and pass.
    EXPECT_EQ(shop.myCarSpecsListInJson.carSpecsInJson.size(), 16u);
    EXPECT_EQ(shop.CarName, before.CarName);
    // Each table entry holds a pointer to a member, so one loop compares every listed rating
    // array.
    for (const CarRating& rating : kCarRatings) {
        EXPECT_EQ(shop.*rating.profile, before.*rating.profile) << rating.name;
    }
}

TEST_F(CarSpecs, RecordsFillByPositionNotByCarNumber) {
    UseResource(List(17, true));  // a 17th record is ignored
    GameShop& shop = GameShop::IS();
    const auto prices = shop.CarPrice;
    shop.AssignCarSpecsValuesFromJson();
    // This record's CarNumber is 15. Matching by number would have put "Car 15" here.
    EXPECT_EQ(shop.CarName[0], "Car 0");
    EXPECT_EQ(shop.CurSpeed[0], 0.0f);
    EXPECT_EQ(shop.CarName[15], "Car 15");
    // The record at index 15 has speed 0.5 * 15 = 7.5.
    EXPECT_EQ(shop.CurSpeed[15], 7.5f);
    EXPECT_EQ(shop.CurSteer[3], 1);
    EXPECT_EQ(shop.MaxAccln[3], 6);
    EXPECT_EQ(shop.CarPrice, prices) << "prices are not touched";
}

struct BrokenResource {
    const char* name;
    std::string text;  // empty: no file at all
    // A fragment that some captured log message must contain.
    const char* logged;
};

void PrintTo(const BrokenResource& c, std::ostream* os) {
    *os << c.name;
}

// CarSpecs already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class BrokenCarSpecs : public CarSpecs, public ::testing::WithParamInterface<BrokenResource> {};

// The list of 16 records with one piece of text replaced.
std::string Replaced(const std::string& from, const std::string& to) {
    std::string text = CarSpecs::List(16, false);
    const auto at = text.find(from);
    // Replaces the first match only. If nothing matches, the list stays valid, nothing is logged,
    // and the case fails instead of passing unnoticed.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_P(BrokenCarSpecs, AreLoggedAndChangeNothing) {
    if (GetParam().text.empty()) {
        // The folder exists but holds no file, so the read itself fails.
        std::filesystem::create_directories(folder);
        Resources::SetAssetsFolder(folder);
    } else {
        UseResource(GetParam().text);
    }
    GameShop& shop = GameShop::IS();
    const GameShop before = shop;
    Debug::ClearCapture();
    shop.AssignCarSpecsValuesFromJson();
    EXPECT_TRUE(Debug::Captured(GetParam().logged));
    for (const auto& line : Debug::CapturedLines()) {
        // Text that LogSafe leaves as it is has nothing left to escape.
        EXPECT_EQ(line.text, LogSafe(line.text)) << "outside bytes go to the log escaped";
    }
    EXPECT_EQ(shop.CarName, before.CarName);
    EXPECT_EQ(shop.CurSpeed, before.CurSpeed);
    EXPECT_EQ(shop.MaxSteer, before.MaxSteer);
}

// Speed 2.500000 occurs only in record 5, so each replacement hits that record. 1e39 fits a double
// but not a float, while 1e999 fits neither. TooLarge adds 307200 spaces, which JSON allows after
// the value, so only the size is at fault. FifteenCars joins 1 + 7 + 7 empty records.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCarSpecs,
    ::testing::Values(
        BrokenResource{"Missing", "", "could not be read"},
        BrokenResource{"Garbage", "{not json", "is not valid"},
        BrokenResource{"WrongType", "{\"carSpecsInJson\":[{\"CurSpeed\":\"fast\"}]}", "CurSpeed"},
        BrokenResource{"NegativeRating", Replaced("\"CurSpeed\":2.500000", "\"CurSpeed\":-1"),
                       "record 5 (\"Car 5\") has CurSpeed -1,"},
        BrokenResource{"RatingAboveTen", Replaced("\"CurSpeed\":2.500000", "\"CurSpeed\":10.5"),
                       "not a rating from 0 to 10"},
        BrokenResource{"InfiniteRating", Replaced("\"CurSpeed\":2.500000", "\"CurSpeed\":1e39"),
                       "CurSpeed: expected a number in range"},
        BrokenResource{"NumberBeyondEveryFloat",
                       Replaced("\"CurSpeed\":2.500000", "\"CurSpeed\":1e999"), "1e999"},
        BrokenResource{"RecordWithNothingInIt", Replaced(CarSpecs::Record(5, "Car 5", 2.5f), "{}"),
                       "record 5 has no CarName"},
        BrokenResource{"TooLarge", CarSpecs::List(16, false) + std::string(300 * 1024, ' '),
                       "more than the 262144"},
        BrokenResource{"InvalidUtf8", "{\"carSpecsInJson\":[\xFF\xFE\n]}", "\\xFF"},
        BrokenResource{"FifteenCars",
                       "{\"carSpecsInJson\":[" + std::string{"{},"} +
                           "{},{},{},{},{},{},{},"
                           "{},{},{},{},{},{},{}]}",
                       "holds 15 cars"}),
    [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace rd
