// JsonUtility: records from JSON (defaults, exact names, wrong types, garbage) and back again.
#include "platform/resources/JsonUtility.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rd {
namespace {

// Two sample records, Car and the Garage that holds a list of them, name their members through
// JsonFields so that JsonUtility can read and write them. The first tests parse good text and
// check values and defaults; a table of bad inputs then runs through one parameterized test that
// looks for a piece of the error message. The last tests write records and read them back. Several
// defaults are unusual values such as -1 or 1.5, so a member left untouched can be told from one
// that was read.
struct Car {
    std::int32_t CarNumber = -1;
    std::string CarName = "unnamed";
    float CurSpeed = 1.5f;
    bool Unlocked = false;
    std::vector<std::int32_t> Prices;

    // Pairs each JSON name with a pointer to its member. The order here is the order ToJson is
    // expected to write, and a new member has to be listed to take part.
    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"CarNumber", &Car::CarNumber},
                          JsonField{"CarName", &Car::CarName},
                          JsonField{"CurSpeed", &Car::CurSpeed},
                          JsonField{"Unlocked", &Car::Unlocked}, JsonField{"Prices", &Car::Prices}};
    }
    // Compares member by member, floats exactly, which lets the tests check whole records at once.
    bool operator==(const Car&) const = default;
};

struct Garage {
    // Optional, so that an absent list differs from an empty one.
    std::optional<std::vector<Car>> cars;
    // One byte wide, so the table of bad inputs can go just past both ends of its range with -1
    // and 256.
    std::uint8_t level = 3;
    double rating = 0;

    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"cars", &Garage::cars}, JsonField{"level", &Garage::level},
                          JsonField{"rating", &Garage::rating}};
    }
    bool operator==(const Garage&) const = default;
};

TEST(JsonUtility, ReadsEveryKindOfMemberAndIgnoresUnknownOnes) {
    const auto garage = JsonUtility::FromJson<Garage>(R"({
        "rating": 4.25, "level": 9, "comment": "ignored",
        "cars": [{"CarName": "Fire Truck \ud83d\ude92", "CarNumber": 3, "CurSpeed": 7,
                  "Unlocked": true, "Prices": [0, 2500, -1]}, {}]})");
    // Stops the test here on failure, before value() is used on a result that has none.
    ASSERT_TRUE(garage.ok()) << garage.error();
    EXPECT_EQ(garage.value().rating, 4.25);
    EXPECT_EQ(garage.value().level, 9);
    ASSERT_TRUE(garage.value().cars.has_value());
    ASSERT_EQ(garage.value().cars->size(), 2u);
    const Car& car = garage.value().cars->at(0);
    EXPECT_EQ(car.CarName, "Fire Truck \xF0\x9F\x9A\x92");
    EXPECT_EQ(car.CarNumber, 3);
    EXPECT_EQ(car.CurSpeed, 7.0f);
    EXPECT_TRUE(car.Unlocked);
    EXPECT_EQ(car.Prices, (std::vector<std::int32_t>{0, 2500, -1}));
    EXPECT_EQ(garage.value().cars->at(1), Car{});  // an empty object keeps every default
}

TEST(JsonUtility, MissingMembersKeepDefaultsAndNamesMatchExactly) {
    // Both names differ from the real members only in case, so they count as unknown and are
    // ignored without an error.
    const auto car = JsonUtility::FromJson<Car>(R"({"carname": "lower", "CARNUMBER": 4,
                                                    "CurSpeed": 2.5})");
    ASSERT_TRUE(car.ok()) << car.error();
    EXPECT_EQ(car.value().CarName, "unnamed");
    EXPECT_EQ(car.value().CarNumber, -1);
    EXPECT_EQ(car.value().CurSpeed, 2.5f);
    const auto garage = JsonUtility::FromJson<Garage>("{}");
    ASSERT_TRUE(garage.ok());
    EXPECT_FALSE(garage.value().cars.has_value());  // absent list stays absent
    EXPECT_EQ(garage.value().level, 3);
}

TEST(JsonUtility, AWholeNumberWrittenWithAFractionIsStillAnInteger) {
    // What counts is the value, not the notation: 5.0 and 1e3 are whole and accepted, while the
    // table below has 5.5 refused.
    const auto car = JsonUtility::FromJson<Car>(R"({"CarNumber": 5.0, "Prices": [1e3]})");
    ASSERT_TRUE(car.ok()) << car.error();
    EXPECT_EQ(car.value().CarNumber, 5);
    EXPECT_EQ(car.value().Prices, std::vector<std::int32_t>{1000});
}

struct Wrong {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    const char* json;
    const char* error;  // what the message must contain
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Wrong; without it
// a failing case would be printed as raw bytes.
void PrintTo(const Wrong& c, std::ostream* os) {
    *os << c.label;
}

class JsonUtilityWrong : public ::testing::TestWithParam<Wrong> {};

TEST_P(JsonUtilityWrong, GivesAFailureNamingThePlaceNeverAnException) {
    // Starts as a failure whose text matches no row, so the test cannot pass on this initial value
    // if the call throws.
    Result<Garage> garage = Result<Garage>::Failure("not run");
    EXPECT_NO_THROW(garage = JsonUtility::FromJson<Garage>(GetParam().json));
    ASSERT_FALSE(garage.ok());
    EXPECT_NE(garage.error().find(GetParam().error), std::string::npos) << garage.error();
}

// The numeric rows sit outside their member's type: 3000000000 is above the 32-bit maximum of
// 2147483647, and 1e300 is far above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonUtilityWrong,
    ::testing::Values(
        Wrong{"TextForInteger", R"({"cars": [{"CarNumber": "5"}]})",
              "cars[0].CarNumber: expected an integer, found string"},
        Wrong{"FractionForInteger", R"({"cars": [{}, {"CarNumber": 5.5}]})",
              "cars[1].CarNumber: expected an integer, found 5.5"},
        Wrong{"IntegerTooBig", R"({"cars": [{"CarNumber": 3000000000}]})", "cars[0].CarNumber"},
        Wrong{"NegativeForUnsigned", R"({"level": -1})", "level: expected an integer"},
        Wrong{"ByteOverflow", R"({"level": 256})", "level"},
        Wrong{"TextForFloat", R"({"cars": [{"CurSpeed": "fast"}]})", "expected a number"},
        Wrong{"FloatOutOfRange", R"({"cars": [{"CurSpeed": 1e300}]})", "CurSpeed"},
        Wrong{"NumberForText", R"({"cars": [{"CarName": 12}]})", "CarName: expected a text"},
        Wrong{"NumberForBool", R"({"cars": [{"Unlocked": 1}]})", "Unlocked: expected true"},
        Wrong{"NullForText", R"({"cars": [{"CarName": null}]})", "found null"},
        Wrong{"ObjectForArray", R"({"cars": {"CarNumber": 1}})", "cars: expected an array"},
        Wrong{"ArrayElementWrong", R"({"cars": [{"Prices": [1, "two"]}]})",
              "cars[0].Prices[1]: expected an integer"},
        Wrong{"NumberForRecord", R"({"cars": [7]})", "cars[0]: expected an object"},
        Wrong{"TopLevelArray", "[1, 2]", "the text: expected an object, found array"},
        Wrong{"Empty", "", "parse error"}, Wrong{"Truncated", R"({"level": 1)", "parse error"},
        Wrong{"Garbage", "\x01\xff not json", "parse error"},
        Wrong{"TrailingGarbage", "{} {}", "parse error"},
        Wrong{"MissingValue", R"({"level": })", "parse error"}),
    [](const auto& info) { return std::string{info.param.label}; });

TEST(JsonUtility, ToJsonWritesMembersInDeclaredOrderAndReadsBack) {
    Garage garage;
    garage.level = 7;
    // Neither 0.1 nor the 3.3f below has an exact binary form, so the equality check at the end
    // holds only if enough digits are written.
    garage.rating = 0.1;
    garage.cars =
        std::vector<Car>{{1, "Line\nbreak \"quoted\" \xF0\x9F\x9A\x91", 3.3f, true, {5}}, {}};
    const std::string text = JsonUtility::ToJson(garage);
    EXPECT_LT(text.find("\"cars\""), text.find("\"level\""));
    EXPECT_LT(text.find("\"level\""), text.find("\"rating\""));
    EXPECT_LT(text.find("\"CarNumber\""), text.find("\"CarName\""));
    const auto back = JsonUtility::FromJson<Garage>(text);
    ASSERT_TRUE(back.ok()) << back.error() << "\n" << text;
    EXPECT_EQ(back.value(), garage);
    // An absent list is left out altogether rather than written as null, and a whole double keeps
    // its ".0".
    EXPECT_EQ(JsonUtility::ToJson(Garage{}), R"({"level":3,"rating":0.0})");
}

TEST(JsonUtility, ToJsonReplacesBytesThatAreNotUtf8InsteadOfThrowing) {
    Car car;
    // The byte 0xff never occurs in valid UTF-8.
    car.CarName = "bad \xff byte";
    std::string text;
    EXPECT_NO_THROW(text = JsonUtility::ToJson(car, true));
    const auto back = JsonUtility::FromJson<Car>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    // The bad byte comes back as U+FFFD, the replacement character, which is three bytes long; the
    // text around it is unchanged.
    EXPECT_EQ(back.value().CarName, "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace rd
