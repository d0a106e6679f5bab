#pragma once

#include "platform/kits/SocialKit.h"

#include <memory>
#include <nlohmann/json.hpp>

class QRVLoginViewModel;

// The QQ, Weibo and WeChat logins, which the login screen and the Mine tab run with their own
// model: the platform's profile goes into the model, then its social login runs.
class QRVSocialLoginFlow {
public:
    // The kit's profile of the QQ or Weibo user; an answer with an error ends the flow.
    static void logInWithPlatform(kits::SocialKit::Platform platform,
                                  std::weak_ptr<QRVLoginViewModel> model);
    // Asks WeChat to authorize; the profile reaches the screen (`owner`) that started last.
    static void logInWithWechat(std::weak_ptr<const void> owner,
                                std::weak_ptr<QRVLoginViewModel> model);
    // WeChat's user information: "openid", "nickname", "headimgurl", and "sex" 1 for "男".
    static void logInWithWechatUserInfo(const nlohmann::ordered_json& userInfo,
                                        QRVLoginViewModel& model);
};
