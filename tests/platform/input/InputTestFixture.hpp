// InputTestFixture: a fresh engine with a scripted input source, stepped one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace rd::test {

class InputTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    InputTest() {
        auto source = std::make_unique<ScriptedInput>();
        script = source.get();
        InstallInput(*engine, std::move(source));
    }

    // Runs frames; Input answers for the last one until the next call.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(kFrame);
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
    ScriptedInput* script = nullptr;
};

}  // namespace rd::test
