#include "tests/foundation/ScopedEnv.h"
#include "tests/support/AppFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class SnapshotTest : public testsupport::AppFixture {};

// QRV_SNAPSHOT_DIR may name a folder that does not exist yet, as `out/shots` in a fresh checkout.
TEST_F(SnapshotTest, MakesTheSnapshotFolderWithItsParents) {
    launch();
    const std::filesystem::path dir = home() / "out" / "shots";
    foundation::testing::ScopedEnv env;
    env.set("QRV_SNAPSHOT_DIR", dir.string());
    snapshot("launch");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "launch.png"));
}

} // namespace
