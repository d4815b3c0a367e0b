// ParamNames: parameterised tests listed and reported by readable names instead of raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace rd::test {

// A test's name from what GoogleTest prints of its parameter (the PrintTo beside the case
// table): letters and digits kept, every run of other characters one '_', none at either
// end; "Case" and the index when nothing readable is left.
struct PrintedName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name;
        for (const char c : ::testing::PrintToString(info.param)) {
            if (std::isalnum(static_cast<unsigned char>(c))) {
                name += c;
            } else if (!name.empty() && name.back() != '_') {
                name += '_';
            }
        }
        while (!name.empty() && name.back() == '_')
            name.pop_back();
        return name.empty() ? "Case" + std::to_string(info.index) : name;
    }
};

}  // namespace rd::test
