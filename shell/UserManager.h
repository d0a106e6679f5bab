#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The user store: each property reads and writes the user defaults under a key equal to its
// name; the password and the WeChat token live in the secure store instead.
class UserManager {
public:
    using Text = std::optional<std::string>; // std::nullopt removes the key

    static std::shared_ptr<UserManager> share();
    // Removes the phone login, both passwords, the WeChat token, address, birthday, nickname and
    // head image; flushes.
    static void deleteAllUserManager();

    std::string userPwds() const;
    void setUserPwds(Text value);
    std::string cellPhone() const;
    void setCellPhone(Text value);
    std::string userLSPwd() const;
    void setUserLSPwd(Text value);
    std::string userAddress() const;
    void setUserAddress(Text value);
    std::string userBirthDay() const;
    void setUserBirthDay(Text value);
    std::string userNickName() const;
    void setUserNickName(Text value);
    std::string userHeadPic() const;
    void setUserHeadPic(Text value);
    std::string wechat_access_token() const;
    void setWechat_access_token(Text value);
    std::string wechat_openid() const;
    void setWechat_openid(Text value);
    bool notFirstLaunch() const;
    void setNotFirstLaunch(bool value);
    bool isWeChatAppHide() const;
    void setIsWeChatAppHide(bool value);

    // Every key of the user defaults.
    nlohmann::ordered_json dicForAll() const;
};
