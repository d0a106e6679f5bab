/*
 * Checks the transient tips and the progress overlay shown by ShowTip and ReqHUD on a launched
 * app. It covers the text chosen for network error codes, each kind's colours, font, placement,
 * lifetime and whether it lets touches through, where overlays land once a screen is presented,
 * and what happens with no key window. Overlays are found by scanning the top-most screen's
 * subviews for ProgressHUD children, so the newest one is the last match. Time moves only through
 * settle(), and the timing checks sit just before and just after each hide, so a shift of 0.05 s
 * either way fails.
 */
#include "platform/render/Renderer.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/ProgressHUD.h"
#include "shell/ReqHUD.h"
#include "shell/ShowTip.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Snapshot.h"

#include <cstdlib>
#include <functional>

namespace {

using ui::Color;
using ui::Point;
using ui::ProgressHUD;
using ui::ProgressHUDMode;

// The overlay's hiding fade plus a little.
constexpr double kFadeOut = ProgressHUD::kAnimationDuration + 0.05;

class TipTest : public testsupport::AppFixture {
protected:
    // The overlays on a view, oldest first.
    static std::vector<std::shared_ptr<ProgressHUD>> huds(const std::shared_ptr<ui::View>& view) {
        std::vector<std::shared_ptr<ProgressHUD>> out;
        for (const auto& child : view->subviews()) {
            // Only ProgressHUD children count; any other subview, such as the test's button, is
            // skipped.
            if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(child)) {
                out.push_back(hud);
            }
        }
        return out;
    }
    std::shared_ptr<ProgressHUD> lastHUD() {
        auto all = huds(ShowTip::appRootViewController()->view());
        // Null rather than an error when the screen has no overlay, which the tests use to confirm
        // that a hide has finished.
        return all.empty() ? nullptr : all.back();
    }
    // A button on the top-most screen where the lower-third tip shows, counting its taps.
    std::shared_ptr<ui::Button> buttonBeneath(int& taps) {
        auto button = std::make_shared<ui::Button>();
        button->setFrame({100, 530, 175, 50});
        // taps is captured by reference, so the caller's counter must outlive every tap delivered
        // to this button.
        button->addTarget([&taps](ui::Control&) { ++taps; }, ui::ControlEventTouchUpInside);
        // Added before any overlay is shown, so an overlay shown afterwards lies on top of the
        // button.
        ShowTip::appRootViewController()->view()->addSubview(button);
        return button;
    }
};

TEST_F(TipTest, NetworkErrorCodesGiveTheirTexts) {
    launch();
    // Four codes have their own text; any other code, positive or negative, falls back to the
    // shared prefix followed by the number, e.g. 500 gives the prefix then 500.
    const std::vector<std::pair<long, std::string>> cases = {
        {-1009, "无法连接到网络"}, {-1001, "网络连接超时"}, {-1004, "连接服务器失败"},
        {-1011, "内部服务器错误"}, {500, "网络错误：500"},  {-1016, "网络错误：-1016"},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        ShowTip::alertErrorMessageWithCode(code);
        auto hud = lastHUD();
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->label()->text(), text);
        // Error alerts use the lower-third placement: a vertical offset of 667 / 3, about 222.3.
        EXPECT_EQ(hud->offset(), (Point{0, 667.0 / 3}));
        // Waiting out the 1.5 s life and the fade empties the screen, so in the next case lastHUD
        // returns that case's own tip.
        settle(1.5 + kFadeOut);
        EXPECT_EQ(lastHUD(), nullptr);
    }
}

TEST_F(TipTest, EachKindHasItsLookTouchesAndLifetime) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> show;
        ProgressHUDMode mode;
        double fontSize;
        Color labelColor;
        Color bezelColor;
        double margin;
        double alpha;
        Point offset;
        bool passesTouches;
        double hidesAfter; // 0: stays until told
    };
    // Grey 204 at 0.6 alpha for the bezel and black at 0.7 for the text, shared by the lower-third
    // tip and the progress overlay.
    const Color overlayGrey = Color::grey(204, 0.6);
    const Color dimBlack = Color::grey(0, 0.7);
    const std::vector<Case> cases = {
        {"lower-third tip",
         ShowTip::showTipsWithMsg,
         ProgressHUDMode::Text,
         14,
         dimBlack,
         overlayGrey,
         15,
         0.7,
         {0, 667.0 / 3},
         true,
         1.5},
        {"centred tip",
         ShowTip::showTipsWithStr,
         ProgressHUDMode::Text,
         14,
         Color::white(),
         Color::black(),
         15,
         1.0,
         {0, 0},
         true,
         2.0},
        {"progress overlay",
         [](const std::string& text) { ReqHUD::showWithMsg(text); },
         ProgressHUDMode::Indeterminate,
         12,
         dimBlack,
         overlayGrey,
         20,
         1.0,
         {0, 0},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the fixture gives each case a fresh app, so overlays and taps left by the
        // previous case cannot be counted.
        TearDown();
        SetUp();
        launch();
        int taps = 0;
        auto button = buttonBeneath(taps);
        c.show("请稍候");
        auto hud = lastHUD();
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->frame(), ShowTip::appRootViewController()->view()->bounds());
        EXPECT_EQ(hud->mode(), c.mode);
        EXPECT_EQ(hud->label()->text(), "请稍候");
        EXPECT_EQ(hud->label()->font(), ui::Font::systemFont(c.fontSize));
        EXPECT_EQ(hud->label()->textColor(), c.labelColor);
        EXPECT_EQ(hud->bezelView()->backgroundColor(), c.bezelColor);
        EXPECT_EQ(hud->bezelView()->cornerRadius(), 5);
        EXPECT_EQ(hud->margin(), c.margin);
        EXPECT_EQ(hud->alpha(), c.alpha);
        EXPECT_EQ(hud->offset(), c.offset);
        // Passing touches means the overlay has interaction turned off; the progress overlay keeps
        // it on and so blocks the button.
        EXPECT_EQ(hud->isUserInteractionEnabled(), !c.passesTouches);
        EXPECT_TRUE(hud->removeFromSuperViewOnHide());

        tap(button); // settles a second
        EXPECT_EQ(taps, c.passesTouches ? 1 : 0);
        if (c.hidesAfter == 0) {
            // Sixty seconds is far past every timed life above; an overlay with no timer must
            // still be there.
            settle(60);
            EXPECT_EQ(lastHUD(), hud);
            continue;
        }
        // tap already used one second, so this lands 0.05 s before the hide: for the lower-third
        // tip, 1.5 − 1.0 − 0.05 = 0.45 s, reaching 1.45 s.
        settle(c.hidesAfter - 1.0 - 0.05);
        EXPECT_EQ(lastHUD(), hud);
        // Crossing the hide time and the whole fade must leave the overlay detached, as
        // removeFromSuperViewOnHide requires.
        settle(0.05 + kFadeOut);
        EXPECT_EQ(lastHUD(), nullptr);
    }
}

TEST_F(TipTest, TipsInQuickSuccessionStackAndHideOnTheirOwnClocks) {
    launch();
    ShowTip::showTipsWithMsg("第一条");
    settle(0.5);
    ShowTip::showTipsWithMsg("第二条，长一些的提示");
    // settle(0) lets the second overlay lay out before its bezel frame is measured.
    settle(0);
    auto view = ShowTip::appRootViewController()->view();
    auto shown = huds(view);
    ASSERT_EQ(shown.size(), 2u);
    auto firstBezel = shown[0]->bezelView()->frame();
    auto secondBezel = shown[1]->bezelView()->frame();
    // Both tips share a centre; the longer text only widens the bezel.
    EXPECT_EQ(firstBezel.midX(), secondBezel.midX());
    EXPECT_EQ(firstBezel.midY(), secondBezel.midY());
    EXPECT_LT(firstBezel.width(), secondBezel.width());

    settle(1.0 + kFadeOut); // the first's 1.5 s and fade are over
    EXPECT_EQ(huds(view), (std::vector{shown[1]}));
    // Now at 2.0 s plus the fade, the second tip, shown at 0.5 s, has reached its 1.5 s end and
    // finished fading.
    settle(0.5);
    EXPECT_TRUE(huds(view).empty());
}

TEST_F(TipTest, OverlaysLandOnAPresentedScreen) {
    launch();
    auto tabs = window()->rootViewController();
    auto presented = std::make_shared<ui::ViewController>();
    tabs->presentViewController(presented, false);
    settle(0);
    // Once a screen is presented, the root used for overlays is that screen, not the tab
    // controller beneath it.
    ASSERT_EQ(ShowTip::appRootViewController(), presented);
    EXPECT_EQ(ReqHUD::appRootView(), presented->view());

    ShowTip::showTipsWithMsg("下方提示");
    ShowTip::showTipsWithStr("居中提示");
    auto hud = ReqHUD::showWithMsg("正在登录");
    EXPECT_EQ(huds(presented->view()).size(), 3u);
    EXPECT_EQ(hud->superview(), presented->view());
    // Nothing lands on the covered screen.
    EXPECT_TRUE(huds(tabs->view()).empty());
    settle(0.5);
    // After half a second the overlay's label must be visible, not merely attached.
    EXPECT_TRUE(testsupport::isVisible(*hud->label()));

    // hide takes the last overlay of the top-most screen: here the progress overlay.
    ReqHUD::hide();
    settle(kFadeOut);
    EXPECT_EQ(hud->superview(), nullptr);
    // The two tips remain, so hide removed exactly one overlay.
    EXPECT_EQ(huds(presented->view()).size(), 2u);
}

TEST_F(TipTest, TheProgressOverlayIsHiddenByItsOwner) {
    launch();
    auto hud = ReqHUD::showWithMsg("正在登录");
    ASSERT_TRUE(hud);
    EXPECT_EQ(lastHUD(), hud);
    // Ten seconds, well past the tips' 1.5 s and 2.0 s, must leave the progress overlay in place.
    settle(10);
    EXPECT_EQ(lastHUD(), hud);
    hud->hideAnimated(true);
    settle(kFadeOut);
    EXPECT_EQ(hud->superview(), nullptr);
    EXPECT_EQ(lastHUD(), nullptr);
    ReqHUD::hide(); // nothing left to hide
}

TEST_F(TipTest, WithoutAKeyWindowNothingIsShown) {
    // No launch() has run, so there is no key window and no root controller.
    EXPECT_EQ(ShowTip::appRootViewController(), nullptr);
    ShowTip::showTipsWithMsg("提示");
    ShowTip::showTipsWithStr("提示");
    ShowTip::alertErrorMessageWithCode(-1009);
    EXPECT_EQ(ReqHUD::showWithMsg("正在登录"), nullptr);
    EXPECT_EQ(ReqHUD::appRootView(), nullptr);
    ReqHUD::hide();
    // Running five seconds of timers afterwards must not fail on any of the calls above.
    settle(5);
}

// Set QRV_SNAPSHOT_DIR to keep the images for a look.
TEST_F(TipTest, RendersLikeToastsAndAProgressOverlay) {
    launch();
    ShowTip::showTipsWithMsg("无法连接到网络");
    ShowTip::showTipsWithStr("密码错误，请重新输入");
    settle(0.5);
    render::Renderer renderer;
    // Rendered at scale 2, so every point coordinate below is doubled to reach a pixel.
    QImage tips = renderer.render(*window(), 2);
    // The centred tip was shown last, so it is the newest overlay.
    auto centred = lastHUD();
    ui::Rect bezel =
        centred->bezelView()->convertRectToView(centred->bezelView()->bounds(), nullptr);
    // Left of the text, inside the black bezel.
    QColor inside = tips.pixelColor(qRound((bezel.x() + 6) * 2), qRound(bezel.midY() * 2));
    // A channel sum under 10 means the sampled pixel is close to black.
    EXPECT_LT(inside.red() + inside.green() + inside.blue(), 10);

    // Three more seconds pass the 1.5 s and 2.0 s lives of both tips before the progress overlay
    // is shown.
    settle(3);
    ReqHUD::showWithMsg("正在登录");
    settle(0.5);
    QImage overlay = renderer.render(*window(), 2);
    testsupport::writeSnapshot(tips, "tips.png");
    testsupport::writeSnapshot(overlay, "overlay.png");
}

} // namespace
