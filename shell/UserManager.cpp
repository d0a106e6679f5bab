/*
 * Keeps the user's profile and credentials in two stores. Plain fields and flags go to the
 * standard user defaults. Both passwords and the WeChat token go to the shared secure store.
 * Setters take an optional text, where nullopt removes the key. Every write to the defaults is
 * flushed at once, and a failed flush is only reported on stderr. The class holds no state, so
 * each getter reads its store directly and every instance sees the same values.
 */
#include "shell/UserManager.h"

#include "platform/foundation/Printable.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"

#include <cstdio>
#include <cstring>

namespace {

foundation::UserDefaults& defaults() {
    return foundation::UserDefaults::standard();
}

void flush() {
    // The write is not retried and no caller learns of the failure. The message names the file,
    // the step that failed and the errno text.
    if (auto result = defaults().synchronize(); !result.ok()) {
        std::fprintf(stderr, "qrv: the user store was not saved to %s (step %d): %s\n",
                     foundation::printable(defaults().filePath().string()).c_str(),
                     static_cast<int>(result.failedStep), std::strerror(result.error));
    }
}

std::string text(const char* key) {
    return defaults().stringForKey(key);
}

void setText(const char* key, const UserManager::Text& value) {
    // An empty string is stored as an empty string; only nullopt removes the key.
    if (value) {
        defaults().setString(key, *value);
    } else {
        defaults().removeObjectForKey(key);
    }
    flush();
}

std::string secret(const char* key) {
    // A missing secret reads as an empty text, so it cannot be told apart from a stored empty one.
    return foundation::SecureStore::shared().get(key).value_or("");
}

void setSecret(const char* key, const UserManager::Text& value) {
    auto& store = foundation::SecureStore::shared();
    // No flush follows, because the secure store is separate from the defaults file.
    if (value) {
        store.set(key, *value);
    } else {
        store.remove(key);
    }
}

// A flag already stored as the value is not written again: the launch sets one every time.
void setFlag(const char* key, bool value) {
    // A missing key, or one holding a non-boolean, compares unequal and is overwritten with the
    // boolean.
    if (defaults().objectForKey(key) == nlohmann::ordered_json(value)) {
        return;
    }
    defaults().setBool(key, value);
    flush();
}

} // namespace

std::shared_ptr<UserManager> UserManager::share() {
    // The function-local static is made on the first call and returned for the rest of the run.
    static const auto shared = std::make_shared<UserManager>();
    return shared;
}

void UserManager::deleteAllUserManager() {
    // wechat_openid, notFirstLaunch and isWeChatAppHide are not in either list, so they survive
    // this call.
    for (const char* key : {"userPwds", "userLSPwd", "wechat_access_token"}) {
        foundation::SecureStore::shared().remove(key);
    }
    for (const char* key :
         {"cellPhone", "userAddress", "userBirthDay", "userNickName", "userHeadPic"}) {
        defaults().removeObjectForKey(key);
    }
    // One flush covers all five removals from the defaults.
    flush();
}

std::string UserManager::userPwds() const {
    return secret("userPwds");
}
void UserManager::setUserPwds(Text value) {
    setSecret("userPwds", value);
}
std::string UserManager::cellPhone() const {
    return text("cellPhone");
}
void UserManager::setCellPhone(Text value) {
    setText("cellPhone", value);
}
std::string UserManager::userLSPwd() const {
    return secret("userLSPwd");
}
void UserManager::setUserLSPwd(Text value) {
    setSecret("userLSPwd", value);
}
std::string UserManager::userAddress() const {
    return text("userAddress");
}
void UserManager::setUserAddress(Text value) {
    setText("userAddress", value);
}
std::string UserManager::userBirthDay() const {
    return text("userBirthDay");
}
void UserManager::setUserBirthDay(Text value) {
    setText("userBirthDay", value);
}
std::string UserManager::userNickName() const {
    return text("userNickName");
}
void UserManager::setUserNickName(Text value) {
    setText("userNickName", value);
}
std::string UserManager::userHeadPic() const {
    return text("userHeadPic");
}
void UserManager::setUserHeadPic(Text value) {
    setText("userHeadPic", value);
}
std::string UserManager::wechat_access_token() const {
    return secret("wechat_access_token");
}
void UserManager::setWechat_access_token(Text value) {
    setSecret("wechat_access_token", value);
}
std::string UserManager::wechat_openid() const {
    return text("wechat_openid");
}
void UserManager::setWechat_openid(Text value) {
    setText("wechat_openid", value);
}
bool UserManager::notFirstLaunch() const {
    return defaults().boolForKey("notFirstLaunch");
}
void UserManager::setNotFirstLaunch(bool value) {
    setFlag("notFirstLaunch", value);
}
bool UserManager::isWeChatAppHide() const {
    return defaults().boolForKey("isWeChatAppHide");
}
void UserManager::setIsWeChatAppHide(bool value) {
    setFlag("isWeChatAppHide", value);
}

// Secrets set through this class go to the secure store, not to the defaults read here.
nlohmann::ordered_json UserManager::dicForAll() const {
    return defaults().dictionaryRepresentation();
}
