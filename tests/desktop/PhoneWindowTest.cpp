/*
 * Tests the desktop window that shows the phone's screen. It turns mouse, wheel, key and
 * input-method events into touches, scrolling, text and commands on the app's views, turns focus
 * and minimising into application states, scales the phone to fit, and repaints only what changed.
 * SetUp launches a LifecycleDelegate on a manual clock and adds a FakeField at 20,400 to its
 * window. It then opens a PhoneWindow sized to the phone, so each test reads what reached the
 * fakes right after sending events synchronously.
 */
#include "desktop/PhoneWindow.h"

#include "DemoDelegate.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextInputClient.h"
#include "platform/ui/text/TextMeasurer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A first responder that logs what the keyboard and the input method send it.
class FakeField : public ui::View, public ui::TextInputClient {
public:
    using ui::View::View;
    bool canBecomeFirstResponder() const override { return true; }
    // Committing text ends the composition, so the marked text is cleared.
    void insertText(const std::string& text) override {
        log.push_back("insert " + text);
        marked.clear();
    }
    void deleteBackward() override { log.push_back("delete"); }
    void setMarkedText(const std::string& text) override {
        log.push_back("mark " + text);
        marked = text;
    }
    void unmarkText() override {
        log.push_back("unmark");
        marked.clear();
    }
    // Derived from `marked`, which setMarkedText sets and insertText and unmarkText clear.
    bool hasMarkedText() const override { return !marked.empty(); }
    // Tests flip `acceptsIm` to check that the window stops offering the input method.
    bool acceptsInputMethod() const override { return acceptsIm; }
    void performCommand(ui::TextCommand command, bool extend) override {
        log.push_back("command " + std::to_string(static_cast<int>(command)) +
                      (extend ? " extend" : ""));
    }
    // In field coordinates: at 20,400 in the window this is 50,405, the rectangle the
    // candidate-window tests expect.
    foundation::Rect caretRect() const override { return {30, 5, 1, 20}; }

    std::vector<std::string> log;
    std::string marked;
    bool acceptsIm = true;
};

// Records the application lifecycle callbacks in the order they arrive.
class LifecycleDelegate : public DemoDelegate {
public:
    using DemoDelegate::DemoDelegate;
    void willResignActive() override { events.push_back("resign"); }
    void didBecomeActive() override { events.push_back("active"); }
    void didEnterBackground() override { events.push_back("background"); }
    void willEnterForeground() override { events.push_back("foreground"); }
    std::vector<std::string> events;
};

// Counts the frames the window paints and the region they cover.
class CountingWindow : public desktop::PhoneWindow {
public:
    using desktop::PhoneWindow::PhoneWindow;
    int frames = 0;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++frames;
        // Adds each frame's region to `painted`, so a test can check the bounds of everything
        // painted since it last cleared the two counters.
        painted += event->region();
        desktop::PhoneWindow::paintEvent(event);
    }
};

// Lets Qt deliver the paints the window asked for.
void deliverPaints() {
    QElapsedTimer waited;
    waited.start();
    // Pumps events for 100 ms of wall time, because Qt delivers the requested paints later rather
    // than during refresh().
    while (waited.elapsed() < 100) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

class PhoneWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::TextMeasurer::shared(); // the QGuiApplication
        foundation::RunLoop::main().useManualClock();
        // Launches first, so the delegate's window exists for the field and for the PhoneWindow
        // built from the delegate.
        delegate->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
        field = std::make_shared<FakeField>(foundation::Rect{20, 400, 200, 30});
        delegate->window()->addSubview(field);
        phone = std::make_unique<desktop::PhoneWindow>(delegate);
        // A window point is a phone point.
        phone->resize(375, 667);
    }
    void TearDown() override {
        // The window goes first, before the run loop and application it was built on are reset.
        phone.reset();
        foundation::RunLoop::main().reset();
        ui::Application::shared().resetForTesting();
    }

    // sendEvent delivers synchronously, so effects can be checked on the next line.
    void send(QEvent&& event) { QCoreApplication::sendEvent(phone.get(), &event); }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        // Only presses and releases name a button; `buttons` is the set held after the event, so a
        // release passes NoButton.
        Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        send(QMouseEvent(type, at, at, button, buttons, Qt::NoModifier));
    }

    void key(int code, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(QKeyEvent(QEvent::KeyPress, code, modifiers, text));
    }

    void inputMethod(const QString& preedit, const QString& commit) {
        // The event has a preedit string and no attributes. An empty preedit with an empty commit
        // is how the tests cancel a composition.
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        send(std::move(event));
    }

    bool inputMethodEnabled() {
        // Asks the window, as Qt's input method would, whether input may be composed for it.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(phone.get(), &query);
        return query.value(Qt::ImEnabled).toBool();
    }

    std::shared_ptr<int> taps = std::make_shared<int>(0);
    // Built with `taps`, so taps on DemoDelegate's button are counted into the fixture.
    std::shared_ptr<LifecycleDelegate> delegate = std::make_shared<LifecycleDelegate>(taps);
    std::shared_ptr<FakeField> field;
    std::unique_ptr<desktop::PhoneWindow> phone;
};

// At QT_SCALE_FACTOR=2 a 1024-pixel screen has 512 points: the phone is scaled to fit them, with
// the frame the window manager puts around the window.
TEST_F(PhoneWindowTest, OpensAtThePhoneSizeScaledToFitTheScreenWithItsFrame) {
    struct Case {
        QSize available;
        QMargins frame;
        QSize opening;
    };
    // Examples: on 1280×512 the height limits, 512/667 ≈ 0.768, so the width is 375×0.768 ≈ 287.8
    // → 287. On 375×667 with frame {4,30,4,4}, 633 points of height are left, 633/667 ≈ 0.949,
    // giving 355.9 → 355 by 633. A frame bigger than the space yields 1×1.
    const Case cases[] = {
        {{1920, 1080}, {}, {375, 667}},
        {{375, 667}, {}, {375, 667}},
        {{1280, 512}, {}, {287, 512}},
        {{300, 1000}, {}, {300, 533}},
        // A 36-pixel title bar on a 900-pixel screen at scale 2, less a 32-pixel panel.
        {{720, 434}, {0, 18, 0, 0}, {233, 416}},
        {{1920, 1080}, {4, 30, 4, 4}, {375, 667}},
        {{375, 667}, {4, 30, 4, 4}, {355, 633}},
        {{300, 1000}, {4, 30, 4, 4}, {292, 519}},
        {{10, 10}, {20, 20, 20, 20}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available.width() << "x" << c.available.height()
                                        << ", frame " << c.frame.top());
        EXPECT_EQ(desktop::PhoneWindow::openingSize({375, 667}, c.available, c.frame), c.opening);
    }
    // A real window on whatever screen runs the test must fit the available area and keep the
    // phone's 375:667 shape to within a pixel.
    desktop::PhoneWindow opened(delegate);
    const QSize available = opened.screen()->availableGeometry().size();
    EXPECT_LE(opened.width(), available.width());
    EXPECT_LE(opened.height(), available.height());
    EXPECT_NEAR(opened.width() * 667.0 / opened.height(), 375, 1);
}

// Resized, the window shows the phone as large as fits, centred; the mouse still touches where
// the phone is shown.
TEST_F(PhoneWindowTest, AResizedWindowScalesThePhoneAndMapsTheMouseBack) {
    struct Case {
        QSize window;
        QRectF phone;
    };
    // At 1000×667 the height limits at zoom 1, and the phone is centred at (1000−375)/2 = 312.5.
    // At 300×1000 the zoom is 0.8, the height is 533.6, and the phone sits at (1000−533.6)/2 =
    // 233.2.
    const Case cases[] = {
        {{750, 1334}, {0, 0, 750, 1334}},
        {{1000, 667}, {312.5, 0, 375, 667}},
        {{375, 1000}, {0, 166.5, 375, 667}},
        {{300, 1000}, {0, 233.2, 300, 533.6}},
    };
    auto expectNear = [](QRectF actual, QRectF expected) {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
        EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
        EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
        EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
    };
    ASSERT_TRUE(field->becomeFirstResponder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        phone->resize(c.window);
        expectNear(phone->phoneRect(), c.phone);
        const double zoom = c.phone.width() / 375;
        QInputMethodQueryEvent query(Qt::ImCursorRectangle);
        QCoreApplication::sendEvent(phone.get(), &query);
        // The caret's window point 50,405 and its 1×20 size are scaled by the zoom and offset by
        // where the phone sits.
        expectNear(query.value(Qt::ImCursorRectangle).toRectF(),
                   QRectF(c.phone.topLeft() + QPointF(50, 405) * zoom, QSizeF(1, 20) * zoom));
        // The button at phone point 120,322.
        const int before = *taps;
        const QPointF button = c.phone.topLeft() + QPointF(120, 322) * zoom;
        mouse(QEvent::MouseButtonPress, button, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, button, Qt::NoButton);
        EXPECT_EQ(*taps, before + 1);
    }
}

TEST_F(PhoneWindowTest, MouseDragsBecomeTouches) {
    // The move to 125,325 stays on the button, so the release still counts as a tap.
    mouse(QEvent::MouseButtonPress, {120, 322}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {125, 325}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {125, 325}, Qt::NoButton);
    EXPECT_EQ(*taps, 1);
    // Dragged off the button before release: no tap.
    mouse(QEvent::MouseButtonPress, {120, 322}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {120, 600}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {120, 600}, Qt::NoButton);
    EXPECT_EQ(*taps, 1);
}

TEST_F(PhoneWindowTest, KeysReachTheFirstResponder) {
    key(Qt::Key_A, "a");
    EXPECT_TRUE(field->log.empty()) << "no first responder yet";
    ASSERT_TRUE(field->becomeFirstResponder());
    key(Qt::Key_A, "a");
    // Backspace becomes a delete, Return's "\r" is inserted as "\n", Left becomes a command, and
    // Tab adds nothing to the log.
    key(Qt::Key_Backspace, "\b");
    key(Qt::Key_Return, "\r");
    key(Qt::Key_Left);
    key(Qt::Key_Tab, "\t");
    field->acceptsIm = false; // raw keys still arrive
    key(Qt::Key_B, "b");
    const std::string left = "command " + std::to_string(static_cast<int>(ui::TextCommand::Left));
    EXPECT_EQ(field->log,
              (std::vector<std::string>{"insert a", "delete", "insert \n", left, "insert b"}));
}

TEST_F(PhoneWindowTest, KeysTypeWholeCodePoints) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::vector<std::string> log;
    };
    // Each key's text arrives as a single insert, even when it holds several code points. A Ctrl+B
    // control character inserts nothing.
    const std::vector<Case> cases = {
        {"an emoji", 0, Qt::NoModifier, QString::fromUtf8("👍"), {"insert 👍"}},
        {"a skin tone", 0, Qt::NoModifier, QString::fromUtf8("🏽"), {"insert 🏽"}},
        {"a joiner", 0, Qt::NoModifier, QString(QChar(0x200D)), {"insert \u200D"}},
        {"a flag in one key", 0, Qt::NoModifier, QString::fromUtf8("🇨🇳"), {"insert 🇨🇳"}},
        {"Chinese in one key", 0, Qt::NoModifier, QString::fromUtf8("你好"), {"insert 你好"}},
        {"a control character", Qt::Key_B, Qt::ControlModifier, "\x02", {}},
    };
    ASSERT_TRUE(field->becomeFirstResponder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->log.clear();
        key(c.key, c.text, c.modifiers);
        EXPECT_EQ(field->log, c.log);
    }
}

TEST_F(PhoneWindowTest, EditingKeysBecomeCommands) {
    using C = ui::TextCommand;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        C command;
        bool extend;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // The Shift cases alone set `extend`. Ctrl changes Right to WordRight and End to DocumentEnd,
    // and both Ctrl+Shift+Z and Ctrl+Y mean Redo.
    const std::vector<Case> cases = {
        {Qt::Key_Right, Qt::NoModifier, C::Right, false},
        {Qt::Key_Left, shift, C::Left, true},
        {Qt::Key_Right, ctrl | shift, C::WordRight, true},
        {Qt::Key_Up, Qt::NoModifier, C::Up, false},
        {Qt::Key_Down, shift, C::Down, true},
        {Qt::Key_Home, Qt::NoModifier, C::LineStart, false},
        {Qt::Key_End, ctrl | shift, C::DocumentEnd, true},
        {Qt::Key_A, ctrl, C::SelectAll, false},
        {Qt::Key_Delete, Qt::NoModifier, C::DeleteForward, false},
        {Qt::Key_C, ctrl, C::Copy, false},
        {Qt::Key_X, ctrl, C::Cut, false},
        {Qt::Key_V, ctrl, C::Paste, false},
        {Qt::Key_Insert, shift, C::Paste, false},
        {Qt::Key_Z, ctrl, C::Undo, false},
        {Qt::Key_Z, ctrl | shift, C::Redo, false},
        {Qt::Key_Y, ctrl, C::Redo, false},
    };
    ASSERT_TRUE(field->becomeFirstResponder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        field->log.clear();
        // No text is sent, so the command comes from the key code and modifiers alone.
        key(c.key, {}, c.modifiers);
        EXPECT_EQ(field->log, std::vector<std::string>{"command " +
                                                       std::to_string(static_cast<int>(c.command)) +
                                                       (c.extend ? " extend" : "")});
    }
}

TEST_F(PhoneWindowTest, TheCandidateWindowOpensAtTheCaret) {
    ASSERT_TRUE(field->becomeFirstResponder());
    QInputMethodQueryEvent query(Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(phone.get(), &query);
    // Field 20,400 plus caret 30,5 gives 50,405 at zoom 1.
    EXPECT_EQ(query.value(Qt::ImCursorRectangle).toRectF(), QRectF(50, 405, 1, 20));
}

TEST_F(PhoneWindowTest, InputMethodComposesForClientsThatAcceptIt) {
    // Off until some client is first responder.
    EXPECT_FALSE(inputMethodEnabled());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(inputMethodEnabled());
    // Each preedit becomes setMarkedText and each commit becomes insertText. The empty pair is
    // logged as "mark " with empty text.
    inputMethod("ni", "");
    inputMethod("nih", "");
    inputMethod("", "你好");
    inputMethod("h", "");
    inputMethod("", ""); // composition cancelled
    inputMethod("", "了");
    EXPECT_EQ(field->log, (std::vector<std::string>{"mark ni", "mark nih", "insert 你好", "mark h",
                                                    "mark ", "insert 了"}));

    field->log.clear();
    field->acceptsIm = false;
    EXPECT_FALSE(inputMethodEnabled());
    // With the input method turned off, both the preedit and the commit are dropped.
    inputMethod("x", "y");
    EXPECT_TRUE(field->log.empty());
}

TEST_F(PhoneWindowTest, FocusChangesTheApplicationState) {
    ASSERT_TRUE(field->becomeFirstResponder());
    inputMethod("ni", "");
    send(QEvent(QEvent::WindowDeactivate));
    EXPECT_EQ(ui::Application::shared().applicationState(), ui::ApplicationState::Inactive);
    send(QEvent(QEvent::WindowActivate));
    EXPECT_EQ(ui::Application::shared().applicationState(), ui::ApplicationState::Active);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"resign", "active"}));
    // Losing focus during a composition ends it with "unmark", and the composition is not resumed
    // on activation.
    EXPECT_EQ(field->log, (std::vector<std::string>{"mark ni", "unmark"}));
}

TEST_F(PhoneWindowTest, MinimisingSendsTheApplicationToTheBackground) {
    enum Action { Activate, Deactivate, Minimise, Restore };
    struct Case {
        const char* name;
        std::vector<Action> actions;
        std::vector<std::string> events;
        ui::ApplicationState state;
    };
    // Focus changes while minimised neither resign nor activate again, and a second Minimise or
    // Restore adds no events.
    const std::vector<Case> cases = {
        {"minimised while active",
         {Minimise},
         {"resign", "background"},
         ui::ApplicationState::Background},
        {"restored, then focused",
         {Minimise, Restore, Activate},
         {"resign", "background", "foreground", "active"},
         ui::ApplicationState::Active},
        {"restored without focus",
         {Minimise, Restore},
         {"resign", "background", "foreground"},
         ui::ApplicationState::Inactive},
        {"focus lost, then minimised",
         {Deactivate, Minimise, Deactivate},
         {"resign", "background"},
         ui::ApplicationState::Background},
        {"focused while minimised waits for the restore",
         {Minimise, Activate},
         {"resign", "background"},
         ui::ApplicationState::Background},
        {"minimised twice",
         {Minimise, Minimise, Restore, Restore, Activate},
         {"resign", "background", "foreground", "active"},
         ui::ApplicationState::Active},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Application::shared().setApplicationState(ui::ApplicationState::Active);
        phone->setWindowStates(Qt::WindowNoState);
        // Cleared after the state and window are reset, so callbacks fired by that reset are not
        // counted.
        delegate->events.clear();
        for (Action action : c.actions) {
            switch (action) {
            case Activate:
                send(QEvent(QEvent::WindowActivate));
                break;
            case Deactivate:
                send(QEvent(QEvent::WindowDeactivate));
                break;
            case Minimise:
                phone->setWindowStates(Qt::WindowMinimized);
                break;
            case Restore:
                phone->setWindowStates(Qt::WindowNoState);
                break;
            }
        }
        EXPECT_EQ(delegate->events, c.events);
        EXPECT_EQ(ui::Application::shared().applicationState(), c.state);
    }
}

TEST_F(PhoneWindowTest, TheWheelScrollsTheInnermostScrollViewThatCanMoveThatWay) {
    // A list across the bottom of the screen holding, at its top, a pager that moves sideways.
    auto list = std::make_shared<ui::ScrollView>(foundation::Rect{0, 450, 375, 217});
    list->setContentSize({375, 1000});
    auto pager = std::make_shared<ui::ScrollView>(foundation::Rect{0, 0, 375, 100});
    pager->setContentSize({750, 100});
    list->addSubview(pager);
    delegate->window()->addSubview(list);
    struct Case {
        const char* name;
        QPoint angle;
        QPoint pixels;
        foundation::Point list;
        foundation::Point pager;
    };
    // One after another, with the pointer over the pager.
    const std::vector<Case> cases = {
        {"a notch down", {0, -120}, {}, {0, 60}, {0, 0}},
        {"a notch sideways", {-120, 0}, {}, {0, 60}, {60, 0}},
        {"the trackpad up", {}, {0, 30}, {0, 30}, {60, 0}},
        {"the trackpad past the left end", {}, {200, 0}, {0, 30}, {0, 0}},
        {"two notches up", {0, 240}, {}, {0, 0}, {0, 0}},
        {"up at the top", {0, 120}, {}, {0, 0}, {0, 0}},
    };
    // 460 is 10 points into the list, inside the pager.
    const QPointF at(100, 460);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(QWheelEvent(at, at, c.pixels, c.angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                         false));
        EXPECT_EQ(list->contentOffset(), c.list);
        EXPECT_EQ(pager->contentOffset(), c.pager);
    }
}

// A refresh paints the union of what views marked, and nothing when nothing shown changed.
TEST_F(PhoneWindowTest, ARefreshPaintsOnlyWhatViewsMarked) {
    // DemoDelegate's first subview, the 100×100 box at 20,100.
    auto box = delegate->window()->subviews().front();
    auto covered = std::make_shared<ui::View>(foundation::Rect{0, 0, 375, 667});
    // Hidden, so changes to `under` show nothing and must cause no frame.
    covered->setHidden(true);
    auto under = std::make_shared<ui::View>(foundation::Rect{10, 10, 50, 50});
    covered->addSubview(under);
    delegate->window()->addSubview(covered);
    CountingWindow shown(delegate);
    shown.resize(375, 667);
    shown.show();
    deliverPaints();
    ASSERT_GT(shown.frames, 0);
    shown.refresh();
    // Flushes anything still marked from setup, so each case counts only its own change.
    deliverPaints();
    struct Case {
        const char* name;
        std::function<void()> change;
        QRect painted; // empty: no frame
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {}},
        {"a view under a hidden one", [&] { under->setBackgroundColor(DemoDelegate::green); }, {}},
        {"the box's colour",
         [&] { box->setBackgroundColor(DemoDelegate::green); },
         {20, 100, 100, 100}},
        {"the box moved",
         [&] {
             box->setFrame({200, 100, 100, 100});
         },
         {20, 100, 280, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.frames = 0;
        shown.painted = {};
        c.change();
        shown.refresh();
        deliverPaints();
        EXPECT_EQ(shown.frames, c.painted.isEmpty() ? 0 : 1);
        if (!c.painted.isEmpty()) {
            EXPECT_TRUE(shown.painted.boundingRect().contains(c.painted));
            // The painted bounds must cover the expected rectangle and stay within it grown by 2
            // pixels on each side.
            EXPECT_TRUE(c.painted.adjusted(-2, -2, 2, 2).contains(shown.painted.boundingRect()));
        }
    }
}

} // namespace
