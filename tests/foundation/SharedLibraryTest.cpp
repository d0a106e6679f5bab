/*
 * Checks that SharedLibrary binds symbols a loaded library exports and sets the target pointer to
 * null when a bind fails. For a library that cannot be loaded, the error must name that library.
 */
#include "platform/foundation/SharedLibrary.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using foundation::SharedLibrary;

TEST(SharedLibraryTest, BindsWhatTheLibraryHasAndNothingElse) {
    const SharedLibrary libc("libc.so.6");
    ASSERT_TRUE(libc.isLoaded()) << libc.error();
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc.bind("strlen", length));
    EXPECT_EQ(length("qrv"), 3u);
    // A failed bind clears length, even though it held strlen from the bind before.
    EXPECT_FALSE(libc.bind("qrv_no_such_function", length));
    EXPECT_EQ(length, nullptr);
}

TEST(SharedLibraryTest, AMissingLibrarySaysWhyAndBindsNothing) {
    const SharedLibrary missing("libqrv-missing.so.9");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_NE(missing.error().find("libqrv-missing.so.9"), std::string::npos) << missing.error();
    decltype(&std::strlen) length = &std::strlen;
    EXPECT_FALSE(missing.bind("strlen", length));
    EXPECT_EQ(length, nullptr);
}

} // namespace
