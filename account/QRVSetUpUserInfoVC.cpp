/*
 * Builds the profile screen's five rows, each created once by its accessor, and stacks the picture
 * row at 78 high over four rows at 48. The nickname, WeChat and sex rows send taps to
 * tapUserInfoBtns, which opens the one-line editor. The signature row opens the multi-line editor,
 * and the picture row gets no tap handler here.
 */
#include "account/QRVSetUpUserInfoVC.h"

#include "account/QRVSetUpForMoreVC.h"
#include "account/QRVSetUpForOneVC.h"
#include "account/SettingsRows.h"

std::shared_ptr<QRVSetUpOtherBtn> QRVSetUpUserInfoVC::oneLineRow(const std::string& title,
                                                                 const std::string& value) {
    auto row = QRVSetUpOtherBtn::initWithTitleAndLabStr(title, value);
    // The target is this screen itself, so every one-line row shares one handler that tells rows
    // apart by the sender.
    row->addTarget(this, &QRVSetUpUserInfoVC::tapUserInfoBtns, ui::ControlEventTouchUpInside);
    return row;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVSetUpUserInfoVC::headImageBtn() {
    if (!headImageBtn_) {
        headImageBtn_ = QRVSetUpOtherBtn::initWithTitleAndImage("头像", std::string());
    }
    return headImageBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVSetUpUserInfoVC::nickNameBtn() {
    if (!nickNameBtn_) {
        nickNameBtn_ = oneLineRow("昵称", "白马王子的马");
    }
    return nickNameBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVSetUpUserInfoVC::wechatBtn() {
    if (!wechatBtn_) {
        wechatBtn_ = oneLineRow("提现微信号", "hahahahah");
    }
    return wechatBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVSetUpUserInfoVC::sexBtn() {
    if (!sexBtn_) {
        sexBtn_ = oneLineRow("性别", "男");
    }
    return sexBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVSetUpUserInfoVC::autographBtn() {
    if (!autographBtn_) {
        autographBtn_ =
            QRVSetUpOtherBtn::initWithTitleAndLabStr("签名", "热爱生活，喜欢在城市里慢慢走走看看");
        // Under the multi-line editor, any title other than "地址" allows 30 characters.
        QRVSetUpEditorVC::pushOnTap<QRVSetUpForMoreVC>(autographBtn_, *this);
    }
    return autographBtn_;
}

void QRVSetUpUserInfoVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    for (const auto& row : {headImageBtn(), nickNameBtn(), wechatBtn(), sexBtn(), autographBtn()}) {
        mainView()->addSubview(row);
    }
    layoutConstraints();
}

void QRVSetUpUserInfoVC::layoutConstraints() {
    SettingsRows::stack(mainView(), {{headImageBtn(), 78},
                                     {nickNameBtn(), 48},
                                     {wechatBtn(), 48},
                                     {sexBtn(), 48},
                                     {autographBtn(), 48}});
}

void QRVSetUpUserInfoVC::tapUserInfoBtns(QRVSetUpOtherBtn& sender) {
    // The row is passed as a shared pointer so the editor's callback can write the edited text
    // back into its value label. Under the one-line editor, "性别" allows 1 character and the other
    // rows allow 10.
    QRVSetUpEditorVC::pushForRow<QRVSetUpForOneVC>(navigationController().get(),
                                                   sender.sharedSelf<QRVSetUpOtherBtn>());
}
