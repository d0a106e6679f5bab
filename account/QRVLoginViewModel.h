#pragma once

#include "platform/reactive/Command.h"
#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"
#include "shell/ViewModel.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

// The model of the login screens: what the user typed, the profile a social login delivered,
// whether the phone login may start, and the two login requests.
class QRVLoginViewModel : public ViewModel {
public:
    using Text = std::optional<std::string>;
    // Executed with no input; sends the server's whole answer once, on success only.
    using LoginCommand = reactive::Command<std::monostate, nlohmann::ordered_json>;

    using ViewModel::ViewModel;
    ~QRVLoginViewModel() override;

    // Whether a phone number and password may start the phone login: an 11-digit mobile number
    // of the accepted prefixes (ASCII digits only) and a password of at least one character.
    static bool canLogIn(const Text& phoneNo, const Text& password);
    // Whether a login answer's "code" reads "0000".
    static bool succeeded(const nlohmann::ordered_json& answer);

    const Text& loginType() const { return loginType_; }
    void setLoginType(Text value) { loginType_ = std::move(value); }
    const Text& uid() const { return uid_; }
    void setUid(Text value) { uid_ = std::move(value); }
    const Text& name() const { return name_; }
    void setName(Text value) { name_ = std::move(value); }
    const Text& touxiang() const { return touxiang_; }
    void setTouxiang(Text value) { touxiang_ = std::move(value); }
    const Text& sex() const { return sex_; }
    void setSex(Text value) { sex_ = std::move(value); }
    const Text& phoneNo() const { return phoneNo_.get(); }
    void setPhoneNo(Text value) { phoneNo_.set(std::move(value)); }
    const Text& password() const { return password_.get(); }
    void setPassword(Text value) { password_.set(std::move(value)); }

    // Sends canLogIn of the current texts at once, then again on every change of either.
    reactive::Signal<bool> enableLogInSignal() const { return enableLogInSignal_; }
    // "LoginInq" with the phone number and password; a success stores both in the user store.
    LoginCommand& logInCommand() { return *logInCommand_; }
    // "ThreeLoginInq" with the social profile; a success stores the name and head image as the
    // user's nickname and head picture.
    LoginCommand& thirdLogInCommand() { return *thirdLogInCommand_; }

    // The overlay of the social login; that of the phone login is myHUD.
    std::shared_ptr<ui::ProgressHUD> thirdLogInHUD() const { return thirdLogInHUD_; }

protected:
    void bindReactive() override;

private:
    enum class Overlay { LogIn, ThirdLogIn };
    // Shows "正在登录" while the command runs: the phone login's in myHUD, the social login's in
    // thirdLogInHUD, so that running both never leaves one on screen.
    void showOverlayWhileRunning(LoginCommand& command, Overlay overlay);

    Text loginType_;
    Text uid_;
    Text name_;
    Text touxiang_;
    Text sex_;
    reactive::Property<Text> phoneNo_;
    reactive::Property<Text> password_;
    reactive::Signal<bool> enableLogInSignal_;
    std::unique_ptr<LoginCommand> logInCommand_;
    std::unique_ptr<LoginCommand> thirdLogInCommand_;
    std::shared_ptr<ui::ProgressHUD> thirdLogInHUD_;
};
