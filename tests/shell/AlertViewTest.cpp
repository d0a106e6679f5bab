/*
 * Tests two alert cards on a launched app: LMAlertView, whose card keeps one size, and
 * QRVAlertView, whose design sizes are multiplied by screen width over 375. Each test makes a
 * card, shows it, lets the run loop settle and then presses, taps or dismisses, reading the card's
 * frame, turn, callbacks and backdrop. Layout tests relaunch the fixture for each screen width.
 * The typed suite runs the behaviour tests once per card through the LMCard and QRVCard traits,
 * which supply the maker, the size, the text height and any close button. A last test renders both
 * cards and samples pixels.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/widgets/LMAlertView.h"
#include "shell/widgets/QRVAlertView.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Snapshot.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

using testsupport::findView;
using ui::Color;
using ui::Rect;

// How long the entry and the fall last in run-loop time: settling half of it lands mid-animation,
// and settling the other half ends it.
constexpr double kDuration = 0.35;
// The turn a card starts its entry with and the turn it ends its fall with. By turn()'s sign, the
// entry starts turned one way and the fall ends turned the other; a card leaving left ends at the
// exit turn's negative.
constexpr double kEntryTurn = -0.15915494309189535;
constexpr double kExitTurn = 0.2122065907891938;

::testing::AssertionResult sameRect(Rect actual, Rect expected) {
    const double a[] = {actual.x(), actual.y(), actual.width(), actual.height()};
    const double e[] = {expected.x(), expected.y(), expected.width(), expected.height()};
    for (int i = 0; i < 4; ++i) {
        // A tolerance of 1e-6 lets scaled values such as 247 × 414 / 375 = 272.688 match despite
        // floating-point rounding.
        if (std::abs(a[i] - e[i]) > 1e-6) {
            return ::testing::AssertionFailure()
                   << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3] << ") != ("
                   << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The turn of a view's transform, in radians, clockwise on screen.
double turn(const ui::View& view) {
    ui::Transform t = view.transform();
    // atan2 keeps the sign of b, so the two directions read with opposite signs, and an identity
    // transform (a = 1, b = 0) reads 0.
    return std::atan2(t.b, t.a);
}

// Where a view is placed without its transform.
Rect placed(const ui::View& view) {
    ui::Point c = view.center();
    ui::Size size = view.bounds().size;
    // For example, a centre of (187.5, 333.5) with 245×160 bounds gives (65, 253.5, 245, 160).
    return {c.x - size.width / 2, c.y - size.height / 2, size.width, size.height};
}

// Maps a 375-wide design rect to the current width, e.g. at 414, s = 1.104 and a width of 247
// becomes 272.688.
Rect scaled(Rect r, double s) {
    return {r.x() * s, r.y() * s, r.width() * s, r.height() * s};
}

// The colour of a one-colour image.
Color colourOf(const std::shared_ptr<ui::Image>& image) {
    // Alpha is dropped; at(0) throws when the image has no pixels rather than reading past the
    // end.
    std::uint32_t argb = image->pixels().argb.at(0);
    return Color::rgb((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff);
}

// A launched application on a screen of the given width (and its phone's height).
class AlertFixture : public testsupport::AppFixture {
protected:
    void launchAt(double width = 375) {
        // The size is set before launch so the app first lays out at that size; only width 414
        // gets height 736.
        ui::Screen::main().setSize({width, width == 414 ? 736.0 : 667.0});
        launch();
    }
    void relaunchAt(double width) {
        // TearDown then SetUp gives each loop case a fresh fixture, so nothing shown in one case
        // stays on screen for the next.
        TearDown();
        SetUp();
        launchAt(width);
    }
    std::shared_ptr<ui::View> topView() const {
        // The view the cards land on; LandsOnThePresentedScreen shows this becomes the presented
        // controller's view when one is up.
        return LMAlertView::appRootViewController()->view();
    }
    // A finger down and up on a view, with no time passing after it.
    void press(const std::shared_ptr<ui::View>& view) {
        ui::Rect bounds = view->bounds();
        // A null target converts the bounds' centre into window coordinates, which sendTouch
        // takes.
        ui::Point at = view->convertPointToView({bounds.midX(), bounds.midY()}, nullptr);
        double now = foundation::RunLoop::main().now();
        // Both phases use the same time and nothing settles afterwards, so the test sees the state
        // at the instant of the tap, before any animation advances.
        window()->sendTouch(at, ui::TouchPhase::Began, now);
        window()->sendTouch(at, ui::TouchPhase::Ended, now);
    }
    // The card and its backdrop are the top two views of the top-most screen.
    void expectOnTop(const std::shared_ptr<ui::View>& card,
                     const std::shared_ptr<ui::View>& backdrop) {
        const auto& views = topView()->subviews();
        // In a void helper, a failed ASSERT returns only from the helper, not from the calling
        // test.
        ASSERT_GE(views.size(), 2u);
        EXPECT_EQ(views[views.size() - 2], backdrop);
        EXPECT_EQ(views.back(), card);
    }
};

std::shared_ptr<ui::Button> lmCloseButton(LMAlertView& alert) {
    return findView<ui::Button>(alert.shared_from_this(), [](const ui::Button& b) {
        // The exact frame picks the 32-point square at the card's top right: 213 + 32 = 245, the
        // card's width.
        return b.frame() == Rect{213, 0, 32, 32};
    });
}

using AlertViewTest = AlertFixture;

TEST_F(AlertViewTest, LMAlertViewLaysOutItsFixedCard) {
    struct Case {
        double width;
        std::optional<std::string> left;
        ui::Point origin; // of the card once shown
    };
    // The card is centred: (375 − 245) / 2 = 65 and (667 − 160) / 2 = 253.5; at 414×736, (414 −
    // 245) / 2 = 84.5 and (736 − 160) / 2 = 288. The origin doesn't depend on the number of
    // buttons.
    const std::vector<Case> cases = {
        {375, "取消", {65, 253.5}},
        {375, std::nullopt, {65, 253.5}},
        {414, "取消", {84.5, 288}},
        {414, std::nullopt, {84.5, 288}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.left ? " two buttons" : " one button"));
        relaunchAt(c.width);
        auto alert = LMAlertView::initWithTitle("温馨提示", "定位服务未开启，请到设置中打开",
                                                c.left, "去设置");
        alert->show();
        // settle() with no argument plays the entry to its end, leaving the card untransformed.
        settle();

        EXPECT_TRUE(sameRect(alert->frame(), {c.origin.x, c.origin.y, 245, 160}));
        EXPECT_EQ(alert->backgroundColor(), Color::white());
        EXPECT_EQ(alert->cornerRadius(), 5);
        EXPECT_TRUE(alert->transform().isIdentity());

        auto title = alert->alertTitleLabel();
        EXPECT_TRUE(sameRect(title->frame(), {0, 15, 245, 25}));
        EXPECT_EQ(title->text(), "温馨提示");
        EXPECT_EQ(title->font(), ui::Font::boldSystemFont(20));
        EXPECT_EQ(title->textColor(), Color::rgb(56, 64, 71));
        EXPECT_EQ(title->textAlignment(), ui::TextAlignment::Center);

        auto text = alert->alertContentLabel();
        EXPECT_TRUE(sameRect(text->frame(), {8, 40, 229, 60}));
        EXPECT_EQ(text->text(), "定位服务未开启，请到设置中打开");
        EXPECT_EQ(text->numberOfLines(), 0);
        EXPECT_EQ(text->font(), ui::Font::systemFont(15));
        EXPECT_EQ(text->textColor(), Color::grey(127));
        EXPECT_EQ(text->textAlignment(), ui::TextAlignment::Center);

        auto right = alert->rightBtn();
        EXPECT_EQ(right->superview(), alert);
        EXPECT_EQ(right->currentTitle(), "去设置");
        EXPECT_EQ(colourOf(right->backgroundImageForState(ui::ControlStateNormal)),
                  Color::rgb(0, 200, 232));
        auto left = alert->leftBtn();
        if (c.left) {
            ASSERT_TRUE(left);
            EXPECT_EQ(left->superview(), alert);
            // Two 107-wide buttons with a 10-point gap: 10.5 + 107 = 117.5, then the right one
            // runs from 127.5 to 234.5.
            EXPECT_TRUE(sameRect(left->frame(), {10.5, 110, 107, 40}));
            EXPECT_TRUE(sameRect(right->frame(), {127.5, 110, 107, 40}));
            EXPECT_EQ(left->currentTitle(), "取消");
            EXPECT_EQ(colourOf(left->backgroundImageForState(ui::ControlStateNormal)),
                      Color::grey(200));
        } else {
            EXPECT_EQ(left, nullptr);
            // A lone button is centred: (245 − 160) / 2 = 42.5.
            EXPECT_TRUE(sameRect(right->frame(), {42.5, 110, 160, 40}));
        }
        // left is null in one-button cases, so it is skipped.
        for (const auto& button : {left, right}) {
            if (!button) {
                continue;
            }
            EXPECT_EQ(button->currentTitleColor(), Color::white());
            EXPECT_EQ(button->titleLabel()->font(), ui::Font::boldSystemFont(14));
            EXPECT_EQ(button->cornerRadius(), 3);
            EXPECT_TRUE(button->clipsToBounds());
        }

        auto close = lmCloseButton(*alert);
        ASSERT_TRUE(close);
        ASSERT_TRUE(close->imageForState(ui::ControlStateNormal));
        ASSERT_TRUE(close->imageForState(ui::ControlStateHighlighted));
        EXPECT_EQ(close->imageForState(ui::ControlStateNormal)->name(), "btn_close_normal");
        EXPECT_EQ(close->imageForState(ui::ControlStateHighlighted)->name(), "btn_close_selected");

        auto backdrop = alert->backImageView();
        ASSERT_TRUE(backdrop);
        EXPECT_TRUE(sameRect(backdrop->frame(), topView()->bounds()));
        EXPECT_EQ(backdrop->backgroundColor(), Color::black());
        EXPECT_DOUBLE_EQ(backdrop->alpha(), 0.6);
        expectOnTop(alert, backdrop);
    }
}

TEST_F(AlertViewTest, QRVAlertViewLaysOutItsScaledCard) {
    struct Case {
        double width;
        std::optional<std::string> left;
        ui::Point origin; // of the card once shown: centred on the screen
    };
    // Centred scaled cards: at 375, (375 − 247) / 2 = 64 and (667 − 260) / 2 = 203.5; at 414, the
    // card is 272.688 × 287.04, giving (414 − 272.688) / 2 = 70.656 and (736 − 287.04) / 2 =
    // 224.48.
    const std::vector<Case> cases = {
        {375, "取消", {64, 203.5}},
        {375, std::nullopt, {64, 203.5}},
        {414, "取消", {70.656, 224.48}},
        {414, std::nullopt, {70.656, 224.48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.left ? " two buttons" : " one button"));
        relaunchAt(c.width);
        const double s = c.width / 375;
        auto alert = QRVAlertView::initWithContentText("请先为每一段添加图片", c.left, "知道了");
        EXPECT_EQ(alert->contentStr(), "请先为每一段添加图片");
        EXPECT_EQ(alert->leftTitle(), c.left);
        EXPECT_EQ(alert->rigthTitle(), "知道了");
        alert->show();
        settle();

        EXPECT_TRUE(sameRect(alert->frame(), {c.origin.x, c.origin.y, 247 * s, 260 * s}));
        EXPECT_TRUE(alert->transform().isIdentity());
        EXPECT_EQ(alert->backgroundColor(), Color::white());
        EXPECT_DOUBLE_EQ(alert->cornerRadius(), 15 * s);
        EXPECT_TRUE(alert->clipsToBounds());

        auto bar = alert->btnBackGroundView();
        // The order is checked exactly: image, text, then the button bar.
        EXPECT_EQ(alert->subviews(), (std::vector<std::shared_ptr<ui::View>>{
                                         alert->topImageView(), alert->alertContentLabel(), bar}));
        EXPECT_TRUE(sameRect(alert->topImageView()->frame(), scaled({88.5, 29, 70, 70}, s)));
        ASSERT_TRUE(alert->topImageView()->image());
        EXPECT_EQ(alert->topImageView()->image()->name(), "tab_homepage_1");

        auto text = alert->alertContentLabel();
        EXPECT_TRUE(sameRect(text->frame(), scaled({18, 116, 211, 69}, s)));
        EXPECT_EQ(text->text(), "请先为每一段添加图片");
        EXPECT_EQ(text->numberOfLines(), 0);
        EXPECT_EQ(text->textColor(), Color::grey(136));
        EXPECT_EQ(text->font(), ui::Font::systemFont(15 * s));
        EXPECT_EQ(text->textAlignment(), ui::TextAlignment::Center);

        EXPECT_TRUE(sameRect(bar->frame(), scaled({0, 206, 247, 54}, s)));
        EXPECT_EQ(bar->backgroundColor(), Color::grey(238));
        auto right = alert->rightBtn();
        EXPECT_EQ(right->currentTitle(), "知道了");
        EXPECT_EQ(right->currentTitleColor(), Color::grey(85));
        if (c.left) {
            auto left = alert->leftBtn();
            EXPECT_EQ(bar->subviews(), (std::vector<std::shared_ptr<ui::View>>{left, right}));
            // Both buttons start 0.5 down, leaving a line of the bar's grey above them; 123.25 +
            // 0.5 + 123.25 = 247 leaves a 0.5 gap between them.
            EXPECT_TRUE(sameRect(left->frame(), scaled({0, 0.5, 123.25, 53.5}, s)));
            EXPECT_TRUE(sameRect(right->frame(), scaled({123.75, 0.5, 123.25, 53.5}, s)));
            EXPECT_EQ(left->currentTitle(), "取消");
            EXPECT_EQ(left->currentTitleColor(), Color::grey(136));
        } else {
            EXPECT_EQ(bar->subviews(), (std::vector<std::shared_ptr<ui::View>>{right}));
            EXPECT_TRUE(sameRect(right->frame(), scaled({0, 0.5, 247, 53.5}, s)));
        }
        for (const auto& button : bar->subviews()) {
            // The subview checks above only admit buttons, so the cast holds.
            auto b = std::static_pointer_cast<ui::Button>(button);
            EXPECT_EQ(b->backgroundColor(), Color::white());
            EXPECT_EQ(b->titleLabel()->font(), ui::Font::systemFont(15 * s));
        }

        auto backdrop = alert->backImageView();
        ASSERT_TRUE(backdrop);
        EXPECT_TRUE(sameRect(backdrop->frame(), topView()->bounds()));
        EXPECT_EQ(backdrop->backgroundColor(), Color::black());
        EXPECT_DOUBLE_EQ(backdrop->alpha(), 0.6);
        expectOnTop(alert, backdrop);
    }
}

// What the behaviour tests need of each card.
struct LMCard {
    using Alert = LMAlertView;
    // The card traits give the behaviour tests one maker and the expected sizes for each card
    // type.
    static std::shared_ptr<Alert> make(std::optional<std::string> left) {
        return LMAlertView::initWithTitle("提示", "确定要退出登录吗？", left, "确定");
    }
    static ui::Size size() { return {245, 160}; }
    static double textHeight() { return 60; }
    static std::shared_ptr<ui::Button> closeBtn(Alert& alert) { return lmCloseButton(alert); }
};

struct QRVCard {
    using Alert = QRVAlertView;
    static std::shared_ptr<Alert> make(std::optional<std::string> left) {
        return QRVAlertView::initWithContentText("请在系统设置中打开通知", left, "去设置");
    }
    static ui::Size size() { return {sp(247), sp(260)}; }
    static double textHeight() { return sp(69); }
    // QRVAlertView has no close button, so close cases are skipped for it.
    static std::shared_ptr<ui::Button> closeBtn(Alert&) { return nullptr; }
};

template <class Card> class AlertCardTest : public AlertFixture {
protected:
    using Alert = typename Card::Alert;

    Rect shownFrame() const {
        ui::Size screen = topView()->bounds().size, card = Card::size();
        // Centred on the top view, matching the layout tests' origins.
        return {(screen.width - card.width) / 2, (screen.height - card.height) / 2, card.width,
                card.height};
    }
    Rect aboveFrame() const {
        Rect shown = shownFrame();
        // The entry starts 30 points above the top edge, e.g. y = −30 − 160 = −190 for the LM
        // card.
        return {shown.x(), -30 - shown.height(), shown.width(), shown.height()};
    }
    Rect belowFrame() const {
        Rect shown = shownFrame();
        // The fall ends with the card's top at the screen's bottom, e.g. y = 667.
        return {shown.x(), topView()->bounds().height(), shown.width(), shown.height()};
    }
    // Every callback of the card, logged by name.
    void record(const std::shared_ptr<Alert>& alert, std::vector<std::string>& log) {
        // The log is captured by reference, so it must outlive any callback the card runs; each
        // test keeps it in scope until the card is gone or settled.
        alert->setLeftBlock([&log] { log.push_back("left"); });
        alert->setRightBlock([&log] { log.push_back("right"); });
        alert->setDismissBlock([&log] { log.push_back("dismiss"); });
    }
};

using Cards = ::testing::Types<LMCard, QRVCard>;
// Each TYPED_TEST below runs once for LMCard and once for QRVCard.
TYPED_TEST_SUITE(AlertCardTest, Cards);

TYPED_TEST(AlertCardTest, DropsInTurningBackAndFallsOutTurningAway) {
    this->launchAt();
    auto alert = TypeParam::make("取消");
    alert->show();
    // Right after show, with no time passed, the card is at its starting place and turn.
    EXPECT_TRUE(sameRect(placed(*alert), this->aboveFrame()));
    EXPECT_NEAR(turn(*alert), kEntryTurn, 1e-12);
    // Halfway through, the card is between its start and its centred place and turning back toward
    // 0.
    this->settle(kDuration / 2);
    EXPECT_GT(placed(*alert).y(), this->aboveFrame().y());
    EXPECT_LT(placed(*alert).y(), this->shownFrame().y());
    EXPECT_LT(turn(*alert), 0);
    EXPECT_GT(turn(*alert), kEntryTurn);
    this->settle(kDuration / 2);
    EXPECT_TRUE(sameRect(placed(*alert), this->shownFrame()));
    EXPECT_TRUE(alert->transform().isIdentity());

    alert->dismissAlert();
    this->settle(kDuration / 2);
    // Halfway through the fall, the card is still on screen, below its centred place and turning
    // toward the exit turn.
    EXPECT_EQ(alert->superview(), this->topView());
    EXPECT_GT(placed(*alert).y(), this->shownFrame().y());
    EXPECT_LT(placed(*alert).y(), this->belowFrame().y());
    EXPECT_GT(turn(*alert), 0);
    EXPECT_LT(turn(*alert), kExitTurn);
    this->settle(kDuration / 2);
    // Only the end of the fall removes the card.
    EXPECT_EQ(alert->superview(), nullptr);
    EXPECT_TRUE(sameRect(placed(*alert), this->belowFrame()));
    EXPECT_NEAR(turn(*alert), kExitTurn, 1e-12);
}

TYPED_TEST(AlertCardTest, EachWayOutRunsItsCallbacksInOrderAndTurnsItsWay) {
    enum class Press { Left, Right, Close, Dismiss };
    struct Case {
        const char* name;
        Press press;
        bool leftPressedBefore;
        std::vector<std::string> log;
        double turn;
    };
    // Each way out runs dismiss before any button's callback. Only the left button makes the card
    // leave turning left, and a close after an earlier left press still leaves left, so the side
    // is kept across shows.
    const std::vector<Case> cases = {
        {"left button", Press::Left, false, {"dismiss", "left"}, -kExitTurn},
        {"right button", Press::Right, false, {"dismiss", "right"}, kExitTurn},
        {"dismissAlert", Press::Dismiss, false, {"dismiss"}, kExitTurn},
        {"close button", Press::Close, false, {"dismiss"}, kExitTurn},
        {"close button after the left one", Press::Close, true, {"dismiss"}, -kExitTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->relaunchAt(375);
        auto alert = TypeParam::make("取消");
        auto close = TypeParam::closeBtn(*alert);
        if (c.press == Press::Close && !close) {
            continue;
        }
        std::vector<std::string> log;
        this->record(alert, log);
        // A first round with the left button, after which the log is cleared so only the second
        // round's callbacks are compared.
        if (c.leftPressedBefore) {
            alert->show();
            this->settle();
            this->tap(alert->leftBtn());
            log.clear();
        }
        // What the dismissal sees: the backdrop gone and the card falling.
        bool fallingWhenDismissed = false;
        // The callback holds the card weakly; capturing a shared_ptr in the card's own callback
        // would keep the card alive through itself.
        std::weak_ptr<typename TypeParam::Alert> weak = alert;
        // This replaces the dismiss callback that record set.
        alert->setDismissBlock([&log, &fallingWhenDismissed, weak] {
            auto card = weak.lock();
            fallingWhenDismissed = card && card->superview() && !card->backImageView() &&
                                   !card->isUserInteractionEnabled();
            log.push_back("dismiss");
        });
        alert->show();
        this->settle();

        switch (c.press) {
        case Press::Left:
            this->press(alert->leftBtn());
            break;
        case Press::Right:
            this->press(alert->rightBtn());
            break;
        case Press::Close:
            this->press(close);
            break;
        case Press::Dismiss:
            alert->dismissAlert();
            break;
        }
        // Checked right after the press, before any time passes: callbacks have already run and
        // the leaving side is set.
        EXPECT_EQ(log, c.log);
        EXPECT_TRUE(fallingWhenDismissed);
        EXPECT_EQ(alert->leftLeave(), c.turn < 0);
        this->settle();
        EXPECT_EQ(alert->superview(), nullptr);
        EXPECT_TRUE(sameRect(placed(*alert), this->belowFrame()));
        EXPECT_NEAR(turn(*alert), c.turn, 1e-12);
    }
}

// The button below sits under the backdrop but outside either card (the LM card ends at y 413.5,
// the QRV card at 463.5).
TYPED_TEST(AlertCardTest, TheBackdropAndAFallingCardTakeNoTaps) {
    this->launchAt();
    int beneath = 0;
    auto button = std::make_shared<ui::Button>();
    button->setFrame({10, 600, 100, 40});
    button->addTarget([&beneath](ui::Control&) { ++beneath; }, ui::ControlEventTouchUpInside);
    this->topView()->addSubview(button);
    auto alert = TypeParam::make(std::nullopt);
    std::vector<std::string> log;
    this->record(alert, log);
    alert->show();
    this->settle();

    this->tap(button);
    // The tap lands on the backdrop: the button beneath gets nothing, no callback runs and the
    // card stays.
    EXPECT_EQ(beneath, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(alert->superview(), this->topView());

    // The second press lands on the falling card, which takes no taps, so "right" is logged once.
    this->press(alert->rightBtn());
    this->press(alert->rightBtn());
    this->settle();
    EXPECT_EQ(log, (std::vector<std::string>{"dismiss", "right"}));
    // Once the fall has settled, the backdrop is gone and taps reach the button again.
    this->tap(button);
    EXPECT_EQ(beneath, 1);
}

TYPED_TEST(AlertCardTest, ShowingAgainMakesANewBackdropOrLiftsTheCurrentOne) {
    this->launchAt();
    auto alert = TypeParam::make("取消");
    alert->show();
    this->settle();
    auto first = alert->backImageView();
    this->tap(alert->rightBtn());
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(alert->backImageView(), nullptr);
    EXPECT_EQ(alert->superview(), nullptr);

    // A card that was removed gets a new backdrop on the next show, placed at once under the card.
    alert->show();
    auto second = alert->backImageView();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    this->expectOnTop(alert, second);
    this->settle();
    EXPECT_TRUE(sameRect(placed(*alert), this->shownFrame()));

    // Shown already: the card and its backdrop go back on top and the entry plays again.
    this->topView()->addSubview(std::make_shared<ui::View>(Rect{0, 0, 50, 50}));
    alert->show();
    EXPECT_EQ(alert->backImageView(), second);
    this->expectOnTop(alert, second);
    EXPECT_TRUE(sameRect(placed(*alert), this->aboveFrame()));
    EXPECT_NEAR(turn(*alert), kEntryTurn, 1e-12);
    this->settle();
    EXPECT_TRUE(sameRect(placed(*alert), this->shownFrame()));

    // Shown again while falling: the fall no longer takes the card away.
    alert->dismissAlert();
    this->settle(kDuration / 2);
    alert->show();
    this->settle();
    ASSERT_TRUE(alert->backImageView());
    this->expectOnTop(alert, alert->backImageView());
    EXPECT_TRUE(sameRect(placed(*alert), this->shownFrame()));
    EXPECT_TRUE(alert->isUserInteractionEnabled());
}

TYPED_TEST(AlertCardTest, LandsOnThePresentedScreen) {
    this->launchAt();
    auto tabs = this->window()->rootViewController();
    auto presented = std::make_shared<ui::ViewController>();
    presented->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    // A full-screen controller presented over the root, without animation, becomes the screen that
    // cards report and land on.
    tabs->presentViewController(presented, false);
    this->settle(0);
    EXPECT_EQ(TypeParam::Alert::appRootViewController(), presented);

    auto alert = TypeParam::make(std::nullopt);
    std::vector<std::string> log;
    this->record(alert, log);
    alert->show();
    this->settle();
    EXPECT_EQ(alert->superview(), presented->view());
    EXPECT_EQ(alert->backImageView()->superview(), presented->view());
    // Neither the card nor its backdrop ends up in the tab controller's view.
    EXPECT_FALSE(alert->isDescendantOfView(*tabs->view()));
    EXPECT_TRUE(sameRect(placed(*alert), this->shownFrame()));

    this->tap(alert->rightBtn());
    EXPECT_EQ(log, (std::vector<std::string>{"dismiss", "right"}));
    EXPECT_EQ(alert->superview(), nullptr);
}

TYPED_TEST(AlertCardTest, IsReleasedOnceItHasFallenOut) {
    this->launchAt();
    std::weak_ptr<typename TypeParam::Alert> weak;
    int rightRuns = 0;
    {
        auto alert = TypeParam::make("取消");
        weak = alert;
        // A caller's callback that refers to the card holds it weakly.
        alert->setRightBlock([weak, &rightRuns] { rightRuns += weak.lock() ? 1 : 0; });
        alert->show();
    }
    this->settle();
    ASSERT_FALSE(weak.expired()); // the screen holds it while shown
    this->press(weak.lock()->rightBtn());
    // The callback found the card alive when it ran.
    EXPECT_EQ(rightRuns, 1);
    this->settle(kDuration / 2);
    // The card is still held while it falls and released only when the fall ends.
    EXPECT_FALSE(weak.expired()); // still falling
    this->settle(kDuration / 2);
    EXPECT_TRUE(weak.expired());
}

TYPED_TEST(AlertCardTest, ALongTextIsCutAtItsLabel) {
    this->launchAt();
    std::string longText;
    // Twelve repeats make a text far taller than the label can hold.
    for (int i = 0; i < 12; ++i) {
        longText += "这是一段很长的提示文字，";
    }
    auto alert = TypeParam::make("取消");
    alert->alertContentLabel()->setText(longText);
    alert->show();
    this->settle();
    auto label = alert->alertContentLabel();
    EXPECT_TRUE(sameRect(placed(*alert), this->shownFrame()));
    // The label keeps its fixed height and the card stays centred; the text is laid out only
    // within that height, though its full height is greater.
    EXPECT_NEAR(label->frame().height(), TypeParam::textHeight(), 1e-9);
    double whole =
        label->sizeThatFits({label->frame().width(), std::numeric_limits<double>::max()}).height;
    EXPECT_GT(whole, TypeParam::textHeight());
    EXPECT_LE(label->textLayout().size.height, TypeParam::textHeight());
}

TYPED_TEST(AlertCardTest, WithoutAKeyWindowItIsNotShownButStillDismisses) {
    auto alert = TypeParam::make("取消");
    std::vector<std::string> log;
    this->record(alert, log);
    // Without a launch there is no key window, so show adds neither the card nor a backdrop, yet
    // dismissAlert still runs the dismiss callback.
    alert->show();
    EXPECT_EQ(alert->superview(), nullptr);
    EXPECT_EQ(alert->backImageView(), nullptr);
    alert->dismissAlert();
    EXPECT_EQ(log, (std::vector<std::string>{"dismiss"}));
    this->settle();
}

// Set QRV_SNAPSHOT_DIR to keep the images for a look.
TEST_F(AlertViewTest, RendersBothCardsOverTheDimmedScreen) {
    launchAt(375);
    render::Renderer renderer;
    // At render scale 2, pixel (20, 1000) is point (10, 500), left of both cards, so only the
    // backdrop covers it.
    auto topLeft = [](const QImage& image) { return image.pixelColor(20, 1000); };
    QColor plain = topLeft(renderer.render(*window(), 2));

    auto lm = LMAlertView::initWithTitle("温馨提示", "定位服务未开启，是否前往设置打开？", "取消",
                                         "去设置");
    lm->show();
    settle();
    QImage lmImage = renderer.render(*window(), 2);
    // A black backdrop at alpha 0.6 leaves about 40% of the lightness, under half; the +2 allows
    // for rounding.
    EXPECT_LT(topLeft(lmImage).lightness(), plain.lightness() / 2 + 2);
    // Inside the right button, left of its title.
    Rect right = lm->rightBtn()->convertRectToView(lm->rightBtn()->bounds(), nullptr);
    // Five points inside the right button's left edge, at its middle height, scaled by 2 to image
    // pixels; the button's background colour shows there.
    EXPECT_EQ(lmImage.pixelColor(qRound((right.x() + 5) * 2), qRound(right.midY() * 2)),
              QColor(0, 200, 232));
    lm->dismissAlert();
    settle();

    auto qrv = QRVAlertView::initWithContentText("请在系统设置中打开通知，以免错过重要消息", "取消",
                                                 "去设置");
    qrv->show();
    settle();
    QImage qrvImage = renderer.render(*window(), 2);
    EXPECT_LT(topLeft(qrvImage).lightness(), plain.lightness() / 2 + 2);
    // The bar's line above the buttons, one pixel at scale 2.
    Rect bar =
        qrv->btnBackGroundView()->convertRectToView(qrv->btnBackGroundView()->bounds(), nullptr);
    // The bar's 0.5-point strip above the buttons is one pixel at scale 2, so the bar's top row
    // shows grey and the row two pixels down is the white button.
    EXPECT_EQ(qrvImage.pixelColor(qRound((bar.x() + 30) * 2), qRound(bar.y() * 2)),
              QColor(238, 238, 238));
    EXPECT_EQ(qrvImage.pixelColor(qRound((bar.x() + 30) * 2), qRound(bar.y() * 2) + 2),
              QColor(255, 255, 255));
    testsupport::writeSnapshot(lmImage, "lm-alert.png");
    testsupport::writeSnapshot(qrvImage, "qrv-alert.png");
}

} // namespace
