/*
 * Drives log-out from the login-account screen through its confirmation alert. It checks that
 * giving up changes nothing, and it checks which UserManager values and secure-store secrets a
 * confirmed log-out clears and which it keeps. It also covers the delayed pop back to the Mine
 * tab's root and the account rows' one-line editor. The fixture's openAccount fills every stored
 * field and enters through the settings list. Its press taps without advancing the clock, so tests
 * can step time themselves before the pop timer fires.
 */
#include "account/QRVAccountLoginVC.h"
#include "account/QRVSetUpForOneVC.h"
#include "account/QRVSetUpVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecureStore.h"
#include "shell/UserManager.h"
#include "tests/account/SettingsFixture.h"

#include <string>
#include <vector>

namespace {

using accounttest::SettingsFixture;

class LogOutTest : public SettingsFixture {
protected:
    // A user logged in by phone and by WeChat, on the login-account screen reached through the
    // settings list.
    std::shared_ptr<QRVAccountLoginVC> openAccount() {
        // Every field is filled so the confirm test can tell what log-out clears from what it
        // keeps: wechat_openid and the two launch flags.
        auto store = UserManager::share();
        store->setCellPhone("13912345678");
        store->setUserPwds("pw");
        store->setUserLSPwd("ls");
        store->setUserAddress("addr");
        store->setUserBirthDay("1990-01-01");
        store->setUserNickName("岚");
        store->setUserHeadPic("https://img.example/h.png");
        store->setWechat_access_token("T0K");
        store->setWechat_openid("OPEN");
        store->setNotFirstLaunch(true);
        store->setIsWeChatAppHide(true);
        auto settings = open<QRVSetUpVC>();
        // The second button of the settings list is the one that pushes the login-account screen;
        // top<> then confirms that screen is shown.
        tap(settings->myBtnsView()->subviews()[1]);
        auto account = top<QRVAccountLoginVC>();
        EXPECT_TRUE(account);
        return account;
    }
    std::shared_ptr<LMAlertView> shownAlert() {
        return testsupport::findView<LMAlertView>(
            window(), [](const LMAlertView& v) { return testsupport::isVisible(v); });
    }
    // Presses the view without letting the clock move.
    void press(const std::shared_ptr<ui::View>& view) {
        ui::Rect at = frameInWindow(view);
        // The touch point is the centre of the view's window frame; for example, a frame at (10,
        // 20) sized 100 by 40 gives (60, 40).
        ui::Point centre{at.x() + at.width() / 2, at.y() + at.height() / 2};
        // Both phases carry the same timestamp and only idle work is run afterwards, so a timer
        // the tap starts, like the pop delay, is still pending when press returns.
        double now = foundation::RunLoop::main().now();
        window()->sendTouch(centre, ui::TouchPhase::Began, now);
        window()->sendTouch(centre, ui::TouchPhase::Ended, now);
        foundation::RunLoop::main().runUntilIdle();
    }
};

TEST_F(LogOutTest, GiveUpChangesNothingAndTheSameAlertComesBack) {
    auto account = openAccount();
    ASSERT_TRUE(account);
    tap(account->accountOutBtn());
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitleLabel()->text(), "警告");
    EXPECT_EQ(alert->alertContentLabel()->text(), "退出登录将清除所有信息，是否退出？");
    EXPECT_EQ(alert->leftBtn()->titleForState(ui::ControlStateNormal), "放弃");
    EXPECT_EQ(alert->rightBtn()->titleForState(ui::ControlStateNormal), "确定");
    snapshot("logout_alert");

    // Giving up must leave the screen and the stored user untouched, and the next tap must show
    // the very same alert object.
    tap(alert->leftBtn());
    settle(2);
    EXPECT_FALSE(shownAlert());
    EXPECT_EQ(top<QRVAccountLoginVC>(), account);
    EXPECT_EQ(UserManager::share()->cellPhone(), "13912345678");
    EXPECT_EQ(UserManager::share()->userNickName(), "岚");

    tap(account->accountOutBtn());
    EXPECT_EQ(shownAlert(), alert);
}

TEST_F(LogOutTest, ConfirmingClearsTheUserAndReturnsToTheRootAfterAFifthOfASecond) {
    auto account = openAccount();
    ASSERT_TRUE(account);
    tap(account->accountOutBtn());
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    press(alert->rightBtn());

    auto& loop = foundation::RunLoop::main();
    auto store = UserManager::share();
    // Steps the clock 10 ms at a time, at most 200 steps (2 s), until the stored phone is empty.
    // The clear is therefore caught soon after confirming, and the wait stays bounded.
    for (int i = 0; i < 200 && !store->cellPhone().empty(); ++i) {
        loop.advance(0.01);
    }
    ASSERT_EQ(store->cellPhone(), "") << "the confirmation logs out";
    // Stops 20 ms short of kPopDelay after the clear, so the account screen must still be on top.
    // settle(1) then passes the delay, and the Mine stack is left with only its root.
    loop.advance(QRVAccountLoginVC::kPopDelay - 0.02);
    EXPECT_EQ(top<QRVAccountLoginVC>(), account) << "still shown for a fifth of a second";
    settle(1);
    EXPECT_EQ(mineNav()->viewControllers().size(), 1u);

    struct Key {
        const char* name;
        std::string value;
        std::string kept;
    };
    // The values are read after the pop. Each is expected to be empty except wechat_openid, which
    // survives log-out.
    const std::vector<Key> keys = {
        {"cellPhone", store->cellPhone(), ""},
        {"userPwds", store->userPwds(), ""},
        {"userLSPwd", store->userLSPwd(), ""},
        {"userAddress", store->userAddress(), ""},
        {"userBirthDay", store->userBirthDay(), ""},
        {"userNickName", store->userNickName(), ""},
        {"userHeadPic", store->userHeadPic(), ""},
        {"wechat_access_token", store->wechat_access_token(), ""},
        {"wechat_openid", store->wechat_openid(), "OPEN"},
    };
    for (const auto& key : keys) {
        EXPECT_EQ(key.value, key.kept) << key.name;
    }
    // The three secrets must also be gone from the secure store, not only from UserManager's
    // getters.
    for (const char* secret : {"userPwds", "userLSPwd", "wechat_access_token"}) {
        EXPECT_FALSE(foundation::SecureStore::shared().get(secret)) << secret;
    }
    EXPECT_TRUE(store->notFirstLaunch());
    EXPECT_TRUE(store->isWeChatAppHide());
}

// With no user stored, confirming still empties the Mine stack down to its root within one settle.
TEST_F(LogOutTest, WithNothingStoredItStillReturnsToTheRoot) {
    auto account = open<QRVAccountLoginVC>();
    tap(account->accountOutBtn());
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    tap(alert->rightBtn());
    settle(1);
    EXPECT_EQ(mineNav()->viewControllers().size(), 1u);
}

// press leaves the pop timer pending. The screen is then popped, another is pushed in its place,
// and the last reference to the account screen is dropped. When the delay passes, nothing may pop
// the new top.
TEST_F(LogOutTest, APoppedScreenIsNotFollowedByALatePop) {
    auto account = open<QRVAccountLoginVC>();
    auto below = std::make_shared<QRVSetUpVC>();
    tap(account->accountOutBtn());
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    press(alert->rightBtn());
    mineNav()->popViewControllerAnimated(false);
    mineNav()->pushViewController(below, false);
    account.reset();
    settle(2);
    EXPECT_EQ(top<QRVSetUpVC>(), below) << "the gone screen pops nothing";
}

// Each row shows its value and opens the editor with the row's title and value. The editor's
// callback must write into that same row before the back action returns to the account screen.
TEST_F(LogOutTest, TheAccountRowsOpenTheOneLineEditor) {
    auto account = open<QRVAccountLoginVC>();
    EXPECT_EQ(account->title(), "登录账号");
    struct Row {
        std::shared_ptr<QRVSetUpOtherBtn> row;
        const char* title;
        const char* value;
    };
    for (const Row& r : std::vector<Row>{{account->accountPhoneBtn(), "手机号", "12345678901"},
                                         {account->changePwdBtn(), "修改密码", ""},
                                         {account->confirmPwdBtn(), "确认密码", ""}}) {
        SCOPED_TRACE(r.title);
        EXPECT_EQ(r.row->subLab()->text(), r.value);
        tap(r.row);
        auto editor = top<QRVSetUpForOneVC>();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->title(), r.title);
        EXPECT_EQ(editor->oneDetailsStr(), r.value);
        editor->setUpOneBackBlock()("new");
        EXPECT_EQ(r.row->subLab()->text(), "new") << "the callback writes its own row";
        editor->leftClick();
        settle();
        EXPECT_EQ(top<QRVAccountLoginVC>(), account);
    }
    snapshot("login_account");
}

} // namespace
