/*
 * Implements the login model. The enable rule combines the two typed texts. Each login command,
 * when executed, reads the model's current fields and posts them through postLogin. On success,
 * the sent values are first written into the user store and then the server's answer is sent. A
 * refusal, a transport failure or an unset field ends the execution with no value. A progress
 * overlay follows each command's executing state.
 */
#include "account/QRVLoginViewModel.h"

#include "platform/foundation/RegularExpression.h"
#include "platform/reactive/CombineLatest.h"
#include "platform/ui/views/ProgressHUD.h"
#include "shell/ReqHUD.h"
#include "shell/UserManager.h"
#include "shell/ValueText.h"
#include "shell/XQNetRequest.h"
#include "shell/XQURL.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// One form POST to the API server as an execution: the answer on success, then the end; only
// the end on a refusal or a transport failure (the request layer shows their tips). A parameter
// with no value sends nothing.
reactive::Signal<json>
postLogin(const std::string& endpoint,
          std::vector<std::pair<const char*, QRVLoginViewModel::Text>> parameters,
          std::function<void()> onSuccess = {}) {
    return reactive::Signal<json>::create([=](reactive::Subscriber<json>& down) {
        json form = json::object();
        for (const auto& [name, value] : parameters) {
            // An unset parameter ends the execution at once, with no request and no answer.
            if (!value) {
                down.sendCompleted();
                return foundation::Disposable();
            }
            form[name] = *value;
        }
        XQNetRequest::NetRequestPOSTWithRequestURL(
            XQURL::getUrlWithController(endpoint), form,
            [down, onSuccess](const json& answer) {
                // The user store is written before the answer is sent, so subscribers that react
                // to the answer already find the new values.
                if (onSuccess) {
                    onSuccess();
                }
                down.sendNext(answer);
                down.sendCompleted();
            },
            [down](const json&) { down.sendCompleted(); },
            [down](const net::HttpError&) { down.sendCompleted(); });
        return foundation::Disposable();
    });
}

} // namespace

QRVLoginViewModel::~QRVLoginViewModel() = default;

bool QRVLoginViewModel::canLogIn(const Text& phoneNo, const Text& password) {
    static const foundation::RegularExpression mobile(
        "^1(3[0-9]|4[579]|5[0-35-9]|7[0135-8]|8[0-9])[0-9]{8}$");
    return phoneNo && mobile.matches(*phoneNo) && password && !password->empty();
}

bool QRVLoginViewModel::succeeded(const json& answer) {
    // The code is read as text through ValueText. An answer that is not an object, or has no code,
    // counts as a failure.
    return answer.is_object() && answer.contains("code") && ValueText::of(answer["code"]) == "0000";
}

void QRVLoginViewModel::bindReactive() {
    enableLogInSignal_ = reactive::combineLatest(phoneNo_.signal(), password_.signal(),
                                                 &QRVLoginViewModel::canLogIn);

    auto weak = weakSelf<QRVLoginViewModel>();
    logInCommand_ = std::make_unique<LoginCommand>([weak](const std::monostate&) {
        auto self = weak.lock();
        if (!self) {
            return reactive::Signal<json>::empty();
        }
        // The texts are read when the command runs, so the request carries what was typed at the
        // tap, and a success stores these same copies.
        Text phone = self->phoneNo();
        Text password = self->password();
        return postLogin("LoginInq", {{"phone", phone}, {"password", password}}, [phone, password] {
            auto store = UserManager::share();
            store->setCellPhone(phone);
            store->setUserPwds(password);
        });
    });
    thirdLogInCommand_ = std::make_unique<LoginCommand>([weak](const std::monostate&) {
        auto self = weak.lock();
        if (!self) {
            return reactive::Signal<json>::empty();
        }
        Text name = self->name();
        Text touxiang = self->touxiang();
        return postLogin(
            "ThreeLoginInq",
            {{"uid", self->uid()}, {"name", name}, {"touxiang", touxiang}, {"sex", self->sex()}},
            [name, touxiang] {
                auto store = UserManager::share();
                store->setUserNickName(name);
                store->setUserHeadPic(touxiang);
            });
    });

    showOverlayWhileRunning(*logInCommand_, Overlay::LogIn);
    showOverlayWhileRunning(*thirdLogInCommand_, Overlay::ThirdLogIn);
}

void QRVLoginViewModel::showOverlayWhileRunning(LoginCommand& command, Overlay overlay) {
    auto weak = weakSelf<QRVLoginViewModel>();
    command.executing()
        .skip(1)
        .subscribe([weak, overlay](const bool& running) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            auto kept = overlay == Overlay::LogIn ? self->myHUD() : self->thirdLogInHUD_;
            std::shared_ptr<ui::ProgressHUD> next;
            // A true value shows a new 正在登录 overlay and stores it. A false value hides the kept
            // overlay and stores null, which clears the slot.
            if (running) {
                next = ReqHUD::showWithMsg("正在登录");
            } else if (kept) {
                kept->hideAnimated(true);
            }
            if (overlay == Overlay::LogIn) {
                self->setMyHUD(next);
            } else {
                self->thirdLogInHUD_ = next;
            }
        })
        .disposedBy(disposables());
}
