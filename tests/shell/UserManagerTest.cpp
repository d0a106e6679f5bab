/*
 * Tests the persisted user settings behind UserManager::share(): nine text keys, two flags,
 * log-out and the dump of all defaults, plus the rule that a ViewModel is only built through
 * create(). The checks write through the shared manager, then call restart() to reload
 * UserDefaults from the fixture's home folder, so a value held only in memory would be lost. Three
 * text keys are marked secret and must end up in SecureStore, never in defaults.json.
 */
#include "shell/UserManager.h"

#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"
#include "shell/ViewModel.h"
#include "tests/support/AppFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace {

class UserManagerTest : public testsupport::AppFixture {
protected:
    UserManager& store() { return *UserManager::share(); }
    // What the next run of the application reads from the same folder.
    void restart() { foundation::UserDefaults::resetStandardForFolder(home()); }
    std::string defaultsFile() {
        std::ifstream in(home() / "defaults.json");
        std::stringstream text;
        text << in.rdbuf();
        // The whole file as text; a missing file gives an empty string.
        return text.str();
    }
};

// Pairs a key's name with getter and setter member pointers so one loop covers every key; secret
// marks keys kept out of the defaults file.
struct TextKey {
    const char* name;
    std::string (UserManager::*get)() const;
    void (UserManager::*set)(UserManager::Text);
    bool secret;
};

// Nine keys; userPwds, userLSPwd and wechat_access_token are the secret ones.
const std::vector<TextKey> kTextKeys = {
    {"userPwds", &UserManager::userPwds, &UserManager::setUserPwds, true},
    {"cellPhone", &UserManager::cellPhone, &UserManager::setCellPhone, false},
    {"userLSPwd", &UserManager::userLSPwd, &UserManager::setUserLSPwd, true},
    {"userAddress", &UserManager::userAddress, &UserManager::setUserAddress, false},
    {"userBirthDay", &UserManager::userBirthDay, &UserManager::setUserBirthDay, false},
    {"userNickName", &UserManager::userNickName, &UserManager::setUserNickName, false},
    {"userHeadPic", &UserManager::userHeadPic, &UserManager::setUserHeadPic, false},
    {"wechat_access_token", &UserManager::wechat_access_token, &UserManager::setWechat_access_token,
     true},
    {"wechat_openid", &UserManager::wechat_openid, &UserManager::setWechat_openid, false},
};

TEST_F(UserManagerTest, EveryTextKeyReadsEmptyThenRoundTripsAcrossRunsAndNilRemoves) {
    for (const auto& key : kTextKeys) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ((store().*key.get)(), "");
        (store().*key.set)("值 " + std::string(key.name));
        restart();
        EXPECT_EQ((store().*key.get)(), "值 " + std::string(key.name));
        // Public keys appear in UserDefaults; secret ones must not.
        EXPECT_EQ(foundation::UserDefaults::standard().objectForKey(key.name).has_value(),
                  !key.secret);
        (store().*key.set)(std::nullopt);
        restart();
        EXPECT_EQ((store().*key.get)(), "");
        EXPECT_FALSE(foundation::UserDefaults::standard().objectForKey(key.name));
    }
}

TEST_F(UserManagerTest, SecretsNeverReachTheDefaultsFile) {
    store().setUserPwds("s3cret-pass");
    store().setUserLSPwd("other-pass");
    store().setWechat_access_token("token-xyz");
    store().setCellPhone("13800000000");
    std::string file = defaultsFile();
    // The phone number proves the file was written, so the absent secrets do not just reflect an
    // empty file.
    EXPECT_NE(file.find("13800000000"), std::string::npos);
    for (const char* secret : {"s3cret-pass", "other-pass", "token-xyz"}) {
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    }
    // The password went to SecureStore under its key name.
    EXPECT_EQ(foundation::SecureStore::shared().get("userPwds"), "s3cret-pass");
}

TEST_F(UserManagerTest, BooleansDefaultToNoAndPersist) {
    EXPECT_FALSE(store().notFirstLaunch());
    EXPECT_FALSE(store().isWeChatAppHide());
    store().setNotFirstLaunch(true);
    store().setIsWeChatAppHide(true);
    restart();
    EXPECT_TRUE(store().notFirstLaunch());
    EXPECT_TRUE(store().isWeChatAppHide());
}

TEST_F(UserManagerTest, AFlagIsWrittenOnlyWhenItChanges) {
    const auto file = home() / "defaults.json";
    store().setIsWeChatAppHide(true);
    // With the file gone, repeating the same value must not bring it back.
    std::filesystem::remove(file);
    store().setIsWeChatAppHide(true);
    EXPECT_FALSE(std::filesystem::exists(file));
    store().setIsWeChatAppHide(false);
    restart();
    // A change to false is written and reads back as JSON false, not as a missing key.
    EXPECT_EQ(foundation::UserDefaults::standard().objectForKey("isWeChatAppHide"),
              nlohmann::ordered_json(false));
}

TEST_F(UserManagerTest, LogOutRemovesTheLoginAndIsSavedAtOnce) {
    for (const auto& key : kTextKeys) {
        (store().*key.set)(std::string("v-") + key.name);
    }
    store().setIsWeChatAppHide(true);
    // No save call follows, so the restart shows that log-out wrote the defaults itself.
    UserManager::deleteAllUserManager();
    restart();
    for (const auto& key : kTextKeys) {
        SCOPED_TRACE(key.name);
        // wechat_openid survives log-out, as does the isWeChatAppHide flag checked below.
        bool kept = std::string(key.name) == "wechat_openid";
        EXPECT_EQ((store().*key.get)(), kept ? std::string("v-") + key.name : "");
    }
    EXPECT_TRUE(store().isWeChatAppHide());
}

TEST_F(UserManagerTest, DicForAllListsEveryDefaultsKey) {
    // A key written straight to UserDefaults, not through UserManager, must also be listed.
    foundation::UserDefaults::standard().setString("other", "x");
    store().setCellPhone("1");
    auto all = store().dicForAll();
    EXPECT_EQ(all["other"], "x");
    EXPECT_EQ(all["cellPhone"], "1");
}

class ProbeModel : public ViewModel {
public:
    using ViewModel::ViewModel;
    int binds = 0;

protected:
    // Counts calls so the test can see create() ran the bindings exactly once.
    void bindReactive() override { ++binds; }
};

// Only create() can make a view model, so none exists without its bindings.
static_assert(!std::is_default_constructible_v<ProbeModel>);
// ViewModel::Key cannot be default-constructed here either.
static_assert(!std::is_default_constructible_v<ViewModel::Key>);

TEST(ViewModelTest, BindingsExistAsSoonAsTheModelDoes) {
    auto model = ViewModel::create<ProbeModel>();
    EXPECT_EQ(model->binds, 1);
    // A fresh model starts with no HUD.
    EXPECT_FALSE(model->myHUD());
}

} // namespace
