#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/Application.h"

#include <gtest/gtest.h>

// A test on the main run loop's manual clock, the application as launched and its status bar
// hidden, so that frames show the views alone.
class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
        ui::Application::shared().resetForTesting();
        ui::Application::shared().setStatusBarHidden(true);
    }
    void TearDown() override {
        ui::Application::shared().resetForTesting();
        foundation::RunLoop::main().reset();
    }
};
