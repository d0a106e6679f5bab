/*
 * Checks SecureStore's get, set and remove, both on the in-memory store and on a store built with
 * no session bus, runtime folder or display. expectStoreWorks is the shared script: absent keys
 * give no value, a later set overwrites, an empty value differs from an absent one, and removing
 * twice succeeds.
 */
#include "platform/foundation/SecureStore.h"

#include "platform/foundation/AppIdentity.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/foundation/TempFolder.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

void expectStoreWorks(SecureStore& store) {
    EXPECT_FALSE(store.get("token").has_value());
    // The value holds a two-byte UTF-8 character, so bytes beyond ASCII must round-trip unchanged.
    EXPECT_TRUE(store.set("token", "s3cr\xC3\xA9t"));
    EXPECT_EQ(store.get("token"), "s3cr\xC3\xA9t");
    EXPECT_TRUE(store.set("token", "newer"));
    EXPECT_EQ(store.get("token"), "newer");
    EXPECT_TRUE(store.set("other", ""));
    EXPECT_EQ(store.get("other"), "");
    EXPECT_TRUE(store.remove("token"));
    EXPECT_FALSE(store.get("token").has_value());
    EXPECT_TRUE(store.remove("token")) << "removing an absent key is not an error";
}

TEST(SecureStoreTest, InMemoryStoreKeepsSecretsByKey) {
    SecureStore::useInMemoryForTesting();
    expectStoreWorks(SecureStore::shared());
}

TEST(SecureStoreTest, UseInMemoryForTestingStartsEmpty) {
    SecureStore::useInMemoryForTesting();
    ASSERT_TRUE(SecureStore::shared().set("left", "over"));
    // A second call replaces the shared store and drops what the first one held.
    SecureStore::useInMemoryForTesting();
    EXPECT_FALSE(SecureStore::shared().get("left").has_value());
}

TEST(SecureStoreTest, WithoutASessionBusSecretsStayInMemoryOnly) {
    testing::TempFolder home;
    testing::ScopedEnv env;
    env.unset("DBUS_SESSION_BUS_ADDRESS");
    env.unset("XDG_RUNTIME_DIR");
    env.unset("DISPLAY");
    env.set("HOME", home.path().string());
    // Every folder the store might use points at the empty temporary folder, so is_empty at the
    // end shows nothing reached the disk.
    env.set(AppIdentity::current().environmentName("HOME"), home.path().string());
    env.set("XDG_CONFIG_HOME", home.path().string());
    env.set("XDG_DATA_HOME", home.path().string());

    SecureStore store;
    expectStoreWorks(store);
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing written to disk";
}

} // namespace
} // namespace foundation
