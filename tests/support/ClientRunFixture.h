#pragma once

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/ResourcesRoot.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

// For tests that run the whole client (ClientApp::Run) in a folder of their
// own: a clean engine paced at `frameRate` frames a second (0: unpaced), and
// every class reset afterwards. The client's own resources are those it
// ships (the run command starts it in the source tree).
template <typename Base = ::testing::Test>
class ClientRunFixture : public Base {
protected:
    ClientRunFixture(const char* folderName, int frameRate) : folder_(folderName), frameRate_(frameRate) {}

    void SetUp() override {
        FrameHarness::ResetEngine();
        engine::Application::SetTargetFrameRate(frameRate_);
    }
    void TearDown() override {
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::ResetStaticParams();
        FrameHarness::ResetEngine();
    }

    TempFolder folder_;

private:
    int frameRate_;
    ResourcesRoot resources_;
};

}  // namespace testsupport
