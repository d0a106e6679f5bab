/*
 * Feeds third-party profile data into a login view model and then runs the model's third-party
 * login command. Both flows hold the model weakly and do nothing once it is gone. The platform
 * flow also stops on an error or on missing info.
 */
#include "account/QRVSocialLoginFlow.h"

#include "account/QRVLoginViewModel.h"
#include "account/QRVWechatLogin.h"
#include "shell/ValueText.h"

namespace {

using json = nlohmann::ordered_json;

// An absent member gives nullopt; a present one is turned into text by ValueText.
QRVLoginViewModel::Text member(const json& object, const char* name) {
    auto found = object.find(name);
    return found == object.end() ? std::nullopt : ValueText::of(*found);
}

} // namespace

void QRVSocialLoginFlow::logInWithPlatform(kits::SocialKit::Platform platform,
                                           std::weak_ptr<QRVLoginViewModel> model) {
    kits::SocialKit::shared().getUserInfoWithPlatform(
        platform, [model](const std::optional<kits::SocialKit::UserInfo>& info,
                          const std::optional<kits::SocialKit::Error>& error) {
            auto self = model.lock();
            if (!self || error || !info) {
                return;
            }
            // All four fields are set before the command runs, so the command sees the new
            // profile.
            self->setUid(info->uid);
            self->setName(info->name);
            self->setTouxiang(info->iconurl);
            self->setSex(info->unionGender);
            self->thirdLogInCommand().execute({});
        });
}

void QRVSocialLoginFlow::logInWithWechat(std::weak_ptr<const void> owner,
                                         std::weak_ptr<QRVLoginViewModel> model) {
    auto login = QRVWechatLogin::share();
    login->toWechatLogin();
    login->setReturnDataBlock(std::move(owner), [model](const json& userInfo) {
        if (auto self = model.lock()) {
            logInWithWechatUserInfo(userInfo, *self);
        }
    });
}

void QRVSocialLoginFlow::logInWithWechatUserInfo(const json& userInfo, QRVLoginViewModel& model) {
    if (!userInfo.is_object()) {
        return;
    }
    auto sex = userInfo.find("sex");
    // Only a numeric sex equal to 1 gives "男"; a missing, non-numeric or other value gives "女".
    const bool male = sex != userInfo.end() && sex->is_number() && *sex == 1;
    model.setUid(member(userInfo, "openid"));
    model.setName(member(userInfo, "nickname"));
    model.setTouxiang(member(userInfo, "headimgurl"));
    model.setSex(male ? "男" : "女");
    model.thirdLogInCommand().execute({});
}
