/*
 * Builds the settings screen: a scroll view behind a "我的资料" row and a container of setting rows,
 * one per entry in titles(). Each setting row gets a tag counted from kFirstTag and sends taps to
 * clickType, which picks the screen to push by that tag. This means titles(), the tags and the
 * switch cases must keep the same order. The head row pushes the profile screen directly.
 */
#include "account/QRVSetUpVC.h"

#include "account/QRVAccountLoginVC.h"
#include "account/QRVBlackListVC.h"
#include "account/QRVReceInfoVC.h"
#include "account/QRVSetUpUserInfoVC.h"
#include "account/QRVStoreAuthenticationVC.h"
#include "account/QRVSystemSettingVC.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/ControlSignals.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

// Rows and gaps of the setting block are in plain points on every screen width.
constexpr double kRowHeight = 48;
constexpr double kRowPitch = 48.5;

// Both authentication rows open the same screen type, told apart only by the title handed to it.
std::shared_ptr<ui::ViewController> authentication(const std::string& title) {
    auto screen = std::make_shared<QRVStoreAuthenticationVC>();
    screen->setAuthenticationTitleStr(title);
    return screen;
}

} // namespace

const std::vector<std::string>& QRVSetUpVC::titles() {
    static const std::vector<std::string> all = {"收货信息", "登录账号",   "个人认证", "店铺认证",
                                                 "黑名单",   "分享给朋友", "我们",     "系统设置"};
    return all;
}

std::shared_ptr<ui::ScrollView> QRVSetUpVC::myScView() {
    if (!myScView_) {
        myScView_ = std::make_shared<ui::ScrollView>();
        myScView_->setBackgroundColor(Style::pageBackground);
        myScView_->setShowsVerticalScrollIndicator(false);
    }
    return myScView_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVSetUpVC::headBtn() {
    if (!headBtn_) {
        headBtn_ = QRVSetUpOtherBtn::initWithTitleAndImage("我的资料", std::string());
        reactive::controlEvents(headBtn_, ui::ControlEventTouchUpInside)
            .subscribe([weak = weakSelf<QRVSetUpVC>()](const std::shared_ptr<ui::Control>&) {
                if (auto self = weak.lock()) {
                    self->push(std::make_shared<QRVSetUpUserInfoVC>());
                }
            })
            .disposedBy(disposables());
    }
    return headBtn_;
}

std::shared_ptr<ui::View> QRVSetUpVC::myBtnsView() {
    if (!myBtnsView_) {
        myBtnsView_ = std::make_shared<ui::View>();
        myBtnsView_->setBackgroundColor(Style::pageBackground);
    }
    return myBtnsView_;
}

void QRVSetUpVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("设置");
    // Resetting the tag counter before the rows are built makes the eight rows take tags 1001 to
    // 1008; a later call of loadBtnsWithTitleArr would continue from 1009.
    btnTag_ = kFirstTag;
    mainView()->addSubview(myScView());
    mainView()->addSubview(headBtn());
    mainView()->addSubview(myBtnsView());
    layoutConstraints();
    // Rows are built after the container is placed, since each row is constrained to it.
    loadBtnsWithTitleArr(titles());
    view()->setBackgroundColor(Style::orange);
}

void QRVSetUpVC::layoutConstraints() {
    myScView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(mainView()); });
    headBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(myScView()).offset(sp(18));
        make.left().right().equalTo(mainView());
        make.height().equalTo(sp(78));
    });
    // No height is set here; the last row's bottom constraint gives the container its height.
    myBtnsView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(headBtn())).offset(sp(10));
        make.left().right().equalTo(mainView());
    });
}

void QRVSetUpVC::loadBtnsWithTitleArr(const std::vector<std::string>& titles) {
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto row = QRVSetUpOtherBtn::initWithTitleAndImage(titles[i], std::string());
        row->addTarget(this, &QRVSetUpVC::clickType, ui::ControlEventTouchUpInside);
        row->setTag(static_cast<int>(btnTag_));
        myBtnsView()->addSubview(row);
        const bool last = i + 1 == titles.size();
        // Example: row i starts at i × 48.5, so the eighth row (i = 7) starts at 339.5 and the
        // container ends up 387.5 points high.
        row->makeConstraints([&](layout::ConstraintMaker& make) {
            make.height().equalTo(kRowHeight);
            make.left().width().equalTo(myBtnsView());
            make.top().equalTo(myBtnsView()).offset(static_cast<double>(i) * kRowPitch);
            if (last) {
                make.bottom().equalTo(myBtnsView());
            }
        });
        ++btnTag_;
    }
}

void QRVSetUpVC::clickType(ui::Control& sender) {
    switch (sender.tag()) {
    case 1001:
        push(std::make_shared<QRVReceInfoVC>());
        break;
    case 1002:
        push(std::make_shared<QRVAccountLoginVC>());
        break;
    case 1003:
    case 1004:
        // Tag 1003 maps back to index 2, "个人认证", and 1004 maps to index 3, "店铺认证".
        push(authentication(titles()[static_cast<std::size_t>(sender.tag()) - kFirstTag]));
        break;
    case 1005:
        push(std::make_shared<QRVBlackListVC>());
        break;
    case 1006:
    case 1007:
        break;
    // Tag 1008, "系统设置", lands here, as does any tag outside the listed cases.
    default:
        push(std::make_shared<QRVSystemSettingVC>());
        break;
    }
}
