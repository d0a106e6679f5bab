/*
 * Checks the settings screens reached from the Mine tab at widths 375 and 414. Each test opens its
 * screen through the settings fixture and compares frames against design lengths that `s` scales
 * by width / 375, with `near` absorbing the fractional results. Together the tests cover which
 * screen each settings row opens, the editors opened by the profile and shipping rows and how
 * their back blocks write values back, the notification switch and its prompt, the title-driven
 * authentication form, the blacklist cells, and the rendered separator lines at several pixel
 * scales. Snapshots are named by screen and width.
 */
#include "account/QRVAccountLoginVC.h"
#include "account/QRVBlackListVC.h"
#include "account/QRVReceInfoVC.h"
#include "account/QRVSetUpForMoreVC.h"
#include "account/QRVSetUpForOneVC.h"
#include "account/QRVSetUpUserInfoVC.h"
#include "account/QRVSetUpVC.h"
#include "account/QRVStoreAuthenticationVC.h"
#include "account/QRVSystemSettingVC.h"
#include "platform/kits/UserNotifications.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "shell/Style.h"
#include "shell/widgets/QRVAlertView.h"
#include "tests/account/SettingsFixture.h"

#include <QImage>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using accounttest::SettingsFixture;

// Scaled lengths are fractional, for example s(18) at 414 is 19.872, so frames are compared within
// a hundredth instead of exactly.
bool near(double a, double b) {
    return std::abs(a - b) < 0.01;
}

// The settings tree at a screen width; lengths of the design scale by width / 375.
class SettingsScreensTest : public SettingsFixture, public ::testing::WithParamInterface<double> {
protected:
    // The width comes from the test parameter while the height stays 667, so only horizontal
    // scaling varies between runs.
    ui::Size screenSize() const override { return {GetParam(), 667}; }
    // Scales a design length for the current width, for example s(78) is 78 at 375 and 86.112 at
    // 414.
    double s(double n) const { return GetParam() / 375 * n; }
    // A row is expected to span the full screen width from x 0, with its top and height given by
    // the caller.
    void expectRow(const std::shared_ptr<ui::View>& row, double top, double height) {
        EXPECT_TRUE(near(row->frame().y(), top)) << row->frame().y() << " vs " << top;
        EXPECT_TRUE(near(row->frame().height(), height)) << row->frame().height();
        EXPECT_TRUE(near(row->frame().x(), 0));
        EXPECT_TRUE(near(row->frame().width(), GetParam()));
    }
    // Appends the whole width to a snapshot name, giving "settings_375" or "settings_414", so each
    // width keeps its own reference image.
    std::string name(const char* screen) const {
        return std::string(screen) + "_" + std::to_string(static_cast<int>(GetParam()));
    }
};

// The rows are listed in on-screen order, each with the tag its button must carry.
struct Route {
    int tag;
    const char* title;
    // The screen the row opens and its title; none for the rows without effect.
    std::function<bool(const std::shared_ptr<ui::ViewController>&)> opens;
    const char* openedTitle;
};

// Used as the `opens` predicate; it is true only when the screen is of class T or derives from it.
template <class T> bool is(const std::shared_ptr<ui::ViewController>& screen) {
    return std::dynamic_pointer_cast<T>(screen) != nullptr;
}

TEST_P(SettingsScreensTest, EachSettingRowOpensItsScreen) {
    const std::vector<Route> routes = {
        {1001, "收货信息", is<QRVReceInfoVC>, "收货信息"},
        {1002, "登录账号", is<QRVAccountLoginVC>, "登录账号"},
        {1003, "个人认证", is<QRVStoreAuthenticationVC>, "个人认证"},
        {1004, "店铺认证", is<QRVStoreAuthenticationVC>, "店铺认证"},
        {1005, "黑名单", is<QRVBlackListVC>, "黑名单"},
        {1006, "分享给朋友", nullptr, nullptr},
        {1007, "我们", nullptr, nullptr},
        {1008, "系统设置", is<QRVSystemSettingVC>, "系统设置"},
    };
    auto settings = open<QRVSetUpVC>();
    EXPECT_EQ(settings->title(), "设置");
    // Expected to be 1009, one more than the tag of the last row listed.
    EXPECT_EQ(settings->btnTag(), 1009u);
    auto rows = settings->myBtnsView()->subviews();
    ASSERT_EQ(rows.size(), routes.size());
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const Route& route = routes[i];
        SCOPED_TRACE(route.title);
        auto row = std::dynamic_pointer_cast<QRVSetUpOtherBtn>(rows[i]);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->tag(), route.tag);
        EXPECT_EQ(row->titleLab()->text(), route.title);
        // Rows that open a screen are tapped once; rows without effect are tapped three times to
        // show that repeated taps still leave the settings screen on top.
        for (int times = 0; times < (route.opens ? 1 : 3); ++times) {
            tap(row);
        }
        auto shown = mineNav()->topViewController();
        if (!route.opens) {
            EXPECT_EQ(shown, settings);
            continue;
        }
        EXPECT_TRUE(route.opens(shown));
        EXPECT_EQ(shown->title(), route.openedTitle);
        // Three controllers means the Mine root, the settings screen and the opened screen, so the
        // row pushed exactly one screen. Popping it before the next row keeps that count valid.
        EXPECT_EQ(mineNav()->viewControllers().size(), 3u);
        mineNav()->popViewControllerAnimated(false);
        settle();
    }
    // The profile row at the top opens the user-info screen.
    tap(settings->headBtn());
    EXPECT_TRUE(top<QRVSetUpUserInfoVC>());
}

// The profile row scales with width but the eight setting rows do not. They are 48 high and
// stepped by 48.5, so the block is 7 × 48.5 + 48 = 387.5 high at either width, while its top at
// s(106) still follows the 18 margin, the 78 profile row and a gap of 10.
TEST_P(SettingsScreensTest, SettingRowsKeepTheirPlainHeightWhileTheProfileRowScales) {
    auto settings = open<QRVSetUpVC>();
    expectRow(settings->headBtn(), s(18), s(78));
    auto block = settings->myBtnsView();
    EXPECT_TRUE(near(block->frame().y(), s(18 + 78 + 10)));
    EXPECT_TRUE(near(block->frame().height(), 7 * 48.5 + 48));
    auto rows = block->subviews();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        expectRow(rows[i], static_cast<double>(i) * 48.5, 48);
    }
    EXPECT_EQ(settings->view()->backgroundColor(), Style::orange);
    snapshot(name("settings"));
}

TEST_P(SettingsScreensTest, TheProfileRowsOpenTheirEditors) {
    auto profile = open<QRVSetUpUserInfoVC>();
    EXPECT_EQ(profile->title(), "");
    // Tops and heights at 375 width: the 78-high picture row, then 48-high rows stepped by 48.5
    // from 96.5, for example 96.5 + 48.5 = 145; unlike the settings rows, these are scaled.
    const double rows[][2] = {{18, 78}, {96.5, 48}, {145, 48}, {193.5, 48}, {242, 48}};
    const std::vector<std::shared_ptr<QRVSetUpOtherBtn>> views = {
        profile->headImageBtn(), profile->nickNameBtn(), profile->wechatBtn(), profile->sexBtn(),
        profile->autographBtn()};
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        expectRow(views[i], s(rows[i][0]), s(rows[i][1]));
    }
    snapshot(name("profile"));

    // Tapping the picture row opens no picker, so the profile stays on top.
    tap(profile->headImageBtn());
    EXPECT_EQ(top<QRVSetUpUserInfoVC>(), profile) << "no picker";

    struct Opened {
        std::shared_ptr<QRVSetUpOtherBtn> row;
        const char* title;
        bool multiLine;
        long maximum;
    };
    // For each row: the editor kind, title and maximum it opens with. Text typed and then
    // abandoned with the back button must not change the row's value.
    for (const Opened& o : std::vector<Opened>{{profile->nickNameBtn(), "昵称", false, 10},
                                               {profile->wechatBtn(), "提现微信号", false, 10},
                                               {profile->sexBtn(), "性别", false, 1},
                                               {profile->autographBtn(), "签名", true, 30}}) {
        SCOPED_TRACE(o.title);
        const std::string before = o.row->subLab()->text();
        tap(o.row);
        auto editor = top<QRVSetUpEditorVC>();
        ASSERT_TRUE(editor);
        EXPECT_EQ(static_cast<bool>(top<QRVSetUpForMoreVC>()), o.multiLine);
        EXPECT_EQ(editor->title(), o.title);
        EXPECT_EQ(editor->TEXT_MAXLENGTH(), o.maximum);
        tap(editor->myTextView());
        editor->myTextView()->insertText("改");
        editor->leftClick();
        settle();
        EXPECT_EQ(o.row->subLab()->text(), before) << "back keeps the value";
    }
    EXPECT_EQ(profile->autographBtn()->subLab()->text(), "热爱生活，喜欢在城市里慢慢走走看看");

    // Calling the sex editor's back block directly writes its argument into the sex row only; the
    // nickname row keeps its value.
    tap(profile->sexBtn());
    top<QRVSetUpForOneVC>()->setUpOneBackBlock()("女");
    EXPECT_EQ(profile->sexBtn()->subLab()->text(), "女");
    EXPECT_EQ(profile->nickNameBtn()->subLab()->text(), "白马王子的马") << "only its own row";
}

TEST_P(SettingsScreensTest, TheShippingRowsOpenTheirEditors) {
    auto shipping = open<QRVReceInfoVC>();
    EXPECT_EQ(shipping->title(), "收货信息");
    expectRow(shipping->addressBtn(), s(18), s(78));
    expectRow(shipping->nameBtn(), s(96.5), s(48));
    expectRow(shipping->phoneBtn(), s(145), s(48));
    auto address = shipping->addressBtn()->subLab();
    // The address label's line spacing scales with width, and its text wraps to more than two
    // lines of s(13) while staying inside the s(78) row.
    EXPECT_TRUE(near(address->lineSpacing(), s(9)));
    EXPECT_GT(address->frame().height(), s(13) * 2) << "the address wraps";
    EXPECT_LE(address->frame().y() + address->frame().height(), s(78));
    snapshot(name("shipping"));

    struct Opened {
        std::shared_ptr<QRVSetUpOtherBtn> row;
        bool multiLine;
        long maximum;
    };
    // The address opens the multi-line editor with 80 allowed; name and phone open one-line
    // editors with 10. Each editor takes its title from the row that opened it.
    for (const Opened& o : std::vector<Opened>{{shipping->addressBtn(), true, 80},
                                               {shipping->nameBtn(), false, 10},
                                               {shipping->phoneBtn(), false, 10}}) {
        SCOPED_TRACE(o.row->titleLab()->text());
        tap(o.row);
        auto editor = top<QRVSetUpEditorVC>();
        ASSERT_TRUE(editor);
        EXPECT_EQ(static_cast<bool>(top<QRVSetUpForMoreVC>()), o.multiLine);
        EXPECT_EQ(editor->title(), o.row->titleLab()->text());
        EXPECT_EQ(editor->TEXT_MAXLENGTH(), o.maximum);
        editor->leftClick();
        settle();
    }
    // The phone editor's back block sets the phone row and leaves the name row as it was.
    tap(shipping->phoneBtn());
    top<QRVSetUpForOneVC>()->setUpOneBackBlock()("555");
    EXPECT_EQ(shipping->phoneBtn()->subLab()->text(), "555");
    EXPECT_EQ(shipping->nameBtn()->subLab()->text(), "林小岚");
}

// Runs once with the sound permission granted and once with none; the switch must start in the
// matching position.
TEST_P(SettingsScreensTest, TheSwitchMirrorsTheNotificationPermission) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        kits::NotificationSettings permission;
        permission.types =
            allowed ? kits::NotificationSettings::Sound : kits::NotificationSettings::None;
        kits::UserNotifications::shared().setSettings(permission);
        auto system = open<QRVSystemSettingVC>();
        auto toggle = system->pushBtn()->mySwitch();
        EXPECT_EQ(toggle->isOn(), allowed);

        // A tap does not move the switch. It raises the screen's own alert view, which is found by
        // searching the window for a visible one.
        tap(toggle);
        EXPECT_EQ(toggle->isOn(), allowed) << "the touch is undone";
        auto prompt = testsupport::findView<QRVAlertView>(
            window(), [](const QRVAlertView& v) { return testsupport::isVisible(v); });
        ASSERT_TRUE(prompt);
        EXPECT_EQ(prompt, system->qrvAlertViews());
        EXPECT_EQ(prompt->alertContentLabel()->text(),
                  "请前往系统设置界面并找到晴岚通，打开或关闭推送功能");
        if (allowed) {
            snapshot(name("system_prompt"));
        }
        // Only URLs opened after `before` are compared, so earlier entries in the application's
        // list do not count. After the prompt's right button in the allowed pass, the settings URL
        // is the only new one; after the left button in the other pass, none is opened.
        const auto& opened = ui::Application::shared().openedURLs();
        const std::size_t before = opened.size();
        tap(allowed ? prompt->rightBtn() : prompt->leftBtn());
        settle(2);
        EXPECT_EQ(
            std::vector<std::string>(opened.begin() + static_cast<long>(before), opened.end()),
            allowed ? std::vector<std::string>{QRVSystemSettingVC::kSettingsURL}
                    : std::vector<std::string>{});
        mineNav()->popViewControllerAnimated(false);
        settle();
    }
}

TEST_P(SettingsScreensTest, SystemSettingsRowsAndVersion) {
    // Set before the screen opens, since the version row is expected to show it.
    ui::Application::shared().setBundleShortVersionString("2.3.1");
    auto system = open<QRVSystemSettingVC>();
    EXPECT_EQ(system->title(), "系统设置");
    EXPECT_EQ(system->versionBtn()->subLab()->text(), "2.3.1");
    expectRow(system->pushBtn(), s(18), s(78));
    expectRow(system->useProtocolBtn(), s(96.5), s(48));
    expectRow(system->versionBtn(), s(145), s(48));
    expectRow(system->cacheBtn(), s(193.5), s(48));
    snapshot(name("system"));
    // The agreement, version and cache rows push nothing and raise no alert.
    for (const auto& row : {system->useProtocolBtn(), system->versionBtn(), system->cacheBtn()}) {
        tap(row);
        EXPECT_EQ(top<QRVSystemSettingVC>(), system);
        EXPECT_FALSE(testsupport::findView<QRVAlertView>(window()));
    }
}

// Title given to the form, the prompt image name expected for it, and the placeholders of its two
// fields.
struct Variant {
    const char* title;
    const char* prompt;
    const char* first;
    const char* second;
};

// A personal title gets the identity prompt and name and ID fields; the shop title and the empty
// title both get the certificate variant. The title is set again after opening to show that the
// form keeps the one it loaded with.
TEST_P(SettingsScreensTest, TheAuthenticationFormFollowsItsTitle) {
    for (const Variant& v :
         std::vector<Variant>{{"个人认证", "prompt_id", "真实姓名", "身份证号"},
                              {"店铺认证", "prompt_certificates", "全称", "负责人真实姓名"},
                              {"", "prompt_certificates", "全称", "负责人真实姓名"}}) {
        SCOPED_TRACE(v.title);
        auto form = std::make_shared<QRVStoreAuthenticationVC>();
        form->setAuthenticationTitleStr(v.title);
        open(form);
        form->setAuthenticationTitleStr("个人认证");
        EXPECT_EQ(form->title(), v.title) << "read once, when the view loads";
        ASSERT_TRUE(form->bigImageViewBtn()->promptView()->image());
        EXPECT_EQ(form->bigImageViewBtn()->promptView()->image()->name(), v.prompt);
        EXPECT_EQ(form->storeName()->placeholder(), v.first);
        EXPECT_EQ(form->personInChargeName()->placeholder(), v.second);
        EXPECT_FALSE(form->personInChargeName()->isSecureTextEntry());
        EXPECT_TRUE(form->confirmView()->textNumLab()->isHidden());
        // Rows 187, 65 and 65 high, with the second field starting at 187 + 65 + 0.5 = 252.5 and
        // the confirm bar at 317.5, all scaled.
        expectRow(form->bigImageViewBtn(), 0, s(187));
        expectRow(form->storeName(), s(187), s(65));
        expectRow(form->personInChargeName(), s(252.5), s(65));
        expectRow(form->confirmView(), s(317.5), s(64));
        snapshot(name(std::string("auth_").append(v.prompt).c_str()));

        // Tapping the picture and the confirm button pushes nothing, while the first field still
        // accepts typed text.
        tap(form->bigImageViewBtn());
        tap(form->confirmView()->rightBtn());
        EXPECT_EQ(top<QRVStoreAuthenticationVC>(), form) << "nothing opens";
        tap(form->storeName());
        form->storeName()->insertText("晴岚");
        EXPECT_EQ(form->storeName()->text(), "晴岚");
        mineNav()->popViewControllerAnimated(false);
        settle();
    }
}

TEST_P(SettingsScreensTest, TheBlacklistShowsTenReleaseRows) {
    auto list = open<QRVBlackListVC>();
    EXPECT_EQ(list->title(), "黑名单");
    auto table = list->mytab();
    // The table always has ten rows; the first cell is read for its texts, its button state, and
    // that its delegate is the list screen.
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    auto cell = std::dynamic_pointer_cast<QRVBlackListCell>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(near(cell->frame().height(), s(78)));
    EXPECT_EQ(cell->titleLab()->text(), "用户名称");
    EXPECT_EQ(cell->autographLab()->text(), "用户签名或者用户介绍");
    EXPECT_FALSE(cell->followBtn()->isHidden());
    EXPECT_TRUE(cell->deleteBtn()->isHidden());
    EXPECT_EQ(cell->delegate().get(), static_cast<BusinessClickDelegate*>(list.get()));
    snapshot(name("blacklist"));
    // Tapping the release button and the cell's full-width button pushes no screen.
    tap(cell->followBtn());
    tap(cell->supBtn());
    EXPECT_EQ(top<QRVBlackListVC>(), list);
}

// The colours down a column of the image from its top to `bottom`, each run of equal pixels once.
std::vector<QRgb> coloursDown(const QImage& image, int x, int bottom) {
    std::vector<QRgb> colours;
    for (int y = 0; y < bottom; ++y) {
        // Only a change of colour adds an entry, so lines of different pixel thickness at
        // different scales still give the same sequence.
        if (colours.empty() || colours.back() != image.pixel(x, y)) {
            colours.push_back(image.pixel(x, y));
        }
    }
    return colours;
}

// The grey lines between the white rows, half a point high, each show at scales where that is
// less than a pixel, as at scale 2: down a column left of the rows' texts, the same colours
// come in the same order (above the screen's bottom edge, which cuts a row where it may).
TEST_P(SettingsScreensTest, TheListsShowEveryLineBetweenTheirRowsAtAnyScale) {
    const std::vector<std::pair<const char*, std::function<void()>>> screens = {
        {"settings", [this] { open<QRVSetUpVC>(); }},
        {"profile", [this] { open<QRVSetUpUserInfoVC>(); }},
        {"system", [this] { open<QRVSystemSettingVC>(); }},
        {"blacklist", [this] { open<QRVBlackListVC>(); }},
    };
    // Sampled in points 4 from the left, left of the rows' texts, and down to 640, which is above
    // the 667 screen bottom. Both are multiplied by the scale, so scale 1.25 reads pixel column 5
    // down to row 800.
    constexpr double column = 4;
    constexpr double bottom = 640;
    render::Renderer renderer;
    for (const auto& [screen, openIt] : screens) {
        openIt();
        // Scale 2 is the reference, where a half-point line is a whole pixel. At scales 1, 1.25
        // and 1.5 the same line covers less than a pixel, yet the colour order must match.
        const auto expected =
            coloursDown(renderer.render(*window(), 2), static_cast<int>(column * 2),
                        static_cast<int>(bottom * 2));
        for (double scale : {1.0, 1.25, 1.5}) {
            SCOPED_TRACE(testing::Message() << screen << " at scale " << scale);
            EXPECT_EQ(coloursDown(renderer.render(*window(), scale),
                                  static_cast<int>(column * scale),
                                  static_cast<int>(bottom * scale)),
                      expected);
        }
        mineNav()->popViewControllerAnimated(false);
        settle();
    }
}

// Hears the taps a row reports.
class Listener : public BusinessClickDelegate {
public:
    // Keeps every model reported, in order, so the test can count taps and inspect what each
    // carried.
    void clickBusinessWithId(const std::shared_ptr<QRVBusinessModel>& model) override {
        reports.push_back(model);
    }
    std::vector<std::shared_ptr<QRVBusinessModel>> reports;
};

TEST_P(SettingsScreensTest, ThePersonalRowInBothForms) {
    auto list = open<QRVBlackListVC>();
    auto cell =
        std::dynamic_pointer_cast<QRVBlackListCell>(list->mytab()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    // The cell is laid out with the release button shown and the close button hidden, then the
    // other way round; every frame must be the same in both forms.
    for (bool closeForm : {false, true}) {
        SCOPED_TRACE(closeForm);
        cell->followBtn()->setHidden(closeForm);
        cell->deleteBtn()->setHidden(!closeForm);
        cell->layoutIfNeeded();
        auto frame = [](const std::shared_ptr<ui::View>& v) { return v->frame(); };
        ui::Rect row = frame(cell->supBtn());
        EXPECT_TRUE(near(row.y(), 0));
        EXPECT_TRUE(near(row.height(), s(77.5)));
        ui::Rect icon = frame(cell->icoView());
        EXPECT_TRUE(near(icon.x(), s(18)));
        EXPECT_TRUE(near(icon.width(), s(50)));
        // The icon is centred on s(38.75), half the s(77.5) row, and so is the close button below.
        EXPECT_TRUE(near(icon.y() + icon.height() / 2, s(38.75)));
        ui::Rect name = frame(cell->titleLab());
        EXPECT_TRUE(near(name.x(), s(80)));
        EXPECT_TRUE(near(name.y(), s(22)));
        // The release button starts s(12 + 61) = s(73) from the right edge, and the name's right
        // edge is at width − s(52), 21 further right.
        EXPECT_TRUE(near(name.x() + name.width(), GetParam() - s(12 + 61 - 21)))
            << "the name runs 21 past where the release button begins";
        ui::Rect sign = frame(cell->autographLab());
        EXPECT_TRUE(near(sign.x(), name.x()));
        EXPECT_TRUE(near(sign.width(), name.width()));
        EXPECT_TRUE(near(sign.y() + sign.height(), s(59.5)));
        ui::Rect release = frame(cell->followBtn());
        EXPECT_TRUE(near(release.x(), GetParam() - s(73)));
        EXPECT_TRUE(near(release.y(), s(25)));
        EXPECT_TRUE(near(release.width(), s(61)));
        EXPECT_TRUE(near(release.height(), s(24)));
        ui::Rect close = frame(cell->deleteBtn());
        EXPECT_TRUE(near(close.x(), GetParam() - s(45)));
        EXPECT_TRUE(near(close.width(), s(17)));
        EXPECT_TRUE(near(close.y() + close.height() / 2, s(38.75)));
    }

    auto listener = std::make_shared<Listener>();
    // The cell is made outside any table and has no model. A tap before the delegate is set is not
    // reported, the next two taps are, and the first report carries no model.
    auto loose = QRVBlackListCell::initWithStyle(ui::TableViewCellStyle::Default, "x");
    loose->setFrame({0, 0, GetParam(), s(78)});
    loose->layoutIfNeeded();
    loose->supBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    loose->setDelegate(listener);
    loose->supBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    loose->supBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_EQ(listener->reports.size(), 2u) << "only taps after the delegate was set";
    EXPECT_FALSE(listener->reports[0]);
}

// Runs every test at 375 and 414 wide, named by the whole width.
INSTANTIATE_TEST_SUITE_P(Widths, SettingsScreensTest, ::testing::Values(375.0, 414.0),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param));
                         });

} // namespace
