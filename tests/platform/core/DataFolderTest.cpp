// DataFolder: the XDG folders, from their variables or from HOME, and relative values ignored.
#include "platform/core/DataFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/core/EnvironmentGuard.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Runs the four default folder functions against a table of HOME and XDG values. The test sets the
// variables through a guard that puts them back when the body ends, and works out the expected
// path from the case's two flags. The environment belongs to the whole process, so the variables
// must be set before a folder function is called.
struct XdgCase {
    const char* label;
    std::optional<std::string> home;
    std::optional<std::string> xdg;  // the same value for all four variables
    bool fromXdg;                    // else from HOME; neither: empty
    bool fromHome;
    friend void PrintTo(const XdgCase& c, std::ostream* os) { *os << c.label; }
};

class XdgFolders : public ::testing::TestWithParam<XdgCase> {};

TEST_P(XdgFolders, ComeFromAnAbsoluteVariableElseFromHome) {
    const XdgCase& c = GetParam();
    test::EnvironmentGuard environment;
    environment.Set("HOME", c.home);
    const struct {
        const char* variable;
        fs::path (*folder)();
        const char* underHome;
    } folders[] = {
        {"XDG_DATA_HOME", DefaultDataFolder, ".local/share"},
        {"XDG_CONFIG_HOME", DefaultConfigFolder, ".config"},
        {"XDG_CACHE_HOME", DefaultCacheFolder, ".cache"},
        {"XDG_STATE_HOME", DefaultStateFolder, ".local/state"},
    };
    for (const auto& each : folders) {
        SCOPED_TRACE(each.variable);
        // nullopt unsets the variable while an empty string sets it to nothing; both must fall
        // back to HOME.
        environment.Set(each.variable, c.xdg);
        // Stays empty when neither flag is set, the expected answer when there is no usable
        // variable and no HOME.
        fs::path expected;
        // A flag may be set only if its optional holds a value, as it is dereferenced here:
        // "/srv/xdg" gives "/srv/xdg/rescue-drive".
        if (c.fromXdg) expected = fs::path(*c.xdg) / "rescue-drive";
        // For XDG_DATA_HOME, "/home/player" gives "/home/player/.local/share/rescue-drive".
        if (c.fromHome) expected = fs::path(*c.home) / each.underHome / "rescue-drive";
        EXPECT_EQ(each.folder(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XdgFolders,
    ::testing::Values(XdgCase{"Absolute", "/home/player", "/srv/xdg", true, false},
                      XdgCase{"Unset", "/home/player", std::nullopt, false, true},
                      XdgCase{"Empty", "/home/player", "", false, true},
                      XdgCase{"RelativeIgnored", "/home/player", "xdg", false, true},
                      XdgCase{"DotRelativeIgnored", "/home/player", "./xdg", false, true},
                      XdgCase{"RelativeWithoutHome", std::nullopt, "xdg", false, false},
                      XdgCase{"NothingAtAll", std::nullopt, std::nullopt, false, false}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace rd
