// Two text fields in the phone window on Xvfb, driven by mouse clicks and keys through Qt: click
// to place the caret, type, select with Shift+arrows, copy and paste between the fields.
#include "Xvfb.h"
#include "desktop/PhoneWindow.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/controllers/ApplicationDelegate.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a screen-sized white window holding two fields, the first at y 100 and the second at y
// 200, each 300 by 40 points.
class TwoFields : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(const nlohmann::ordered_json&) override {
        window = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        window->setBackgroundColor(foundation::Color::white());
        from->setFrame({20, 100, 300, 40});
        to->setFrame({20, 200, 300, 40});
        window->addSubview(from);
        window->addSubview(to);
        window->makeKeyAndVisible();
        return true;
    }
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TextField> from = std::make_shared<ui::TextField>();
    std::shared_ptr<ui::TextField> to = std::make_shared<ui::TextField>();
};

TEST(EditingWindowTest, ClickTypeSelectCopyAndPasteBetweenTwoFields) {
    if (!onPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed: the real-window test is skipped";
    }
    int pipeFds[2];
    // Xvfb writes the number of the display it takes to this pipe through -displayfd.
    ASSERT_EQ(pipe(pipeFds), 0);
    Child xvfb({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "800x900x24",
                "-nolisten", "tcp"},
               {});
    // Closing the parent's copy of the write end lets readDisplay see end of file if Xvfb exits
    // without writing.
    close(pipeFds[1]);
    std::string display = ":" + readDisplay(pipeFds[0]);
    close(pipeFds[0]);
    // When nothing was read, display is just the colon.
    ASSERT_NE(display, ":") << "Xvfb did not report a display";
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // At scale 1, one widget pixel is one point, so click positions taken from field frames land
    // on the fields.
    setenv("QT_SCALE_FACTOR", "1", 1);
    int argc = 1;
    char name[] = "test_smoke_editing";
    char* argv[] = {name, nullptr};
    // Lives as long as the process, as the text measurer expects.
    auto* qt = new QGuiApplication(argc, argv);
    (void)qt;

    foundation::RunLoop::main().useManualClock();
    auto delegate = std::make_shared<TwoFields>();
    // Called by hand so the window and both fields exist before the phone window shows them.
    delegate->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
    desktop::PhoneWindow phone(delegate);
    phone.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&phone));

    // x is measured from the field's left edge and y is the field's vertical middle. Frame points
    // are used directly as widget pixels.
    auto click = [&](const ui::TextField& field, double x) {
        foundation::Rect f = field.frame();
        QTest::mouseClick(&phone, Qt::LeftButton, Qt::NoModifier,
                          QPoint(static_cast<int>(f.x() + x), static_cast<int>(f.midY())));
    };
    auto typeKeys = [&](const std::string& text) {
        for (char c : text) {
            QTest::keyClick(&phone, c);
        }
    };
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&phone, k, modifiers);
    };

    click(*delegate->from, 150);
    ASSERT_TRUE(delegate->from->isFirstResponder());
    typeKeys("hello world");
    EXPECT_EQ(delegate->from->text(), "hello world");

    // A click just right of "hello" puts the caret there.
    double hello = ui::TextMeasurer::shared().size("hello", {delegate->from->font()}).width;
    // One point past the measured width of "hello" falls before the space, so the caret goes to
    // offset 5 with nothing selected.
    click(*delegate->from, hello + 1);
    EXPECT_EQ(delegate->from->selectedRange(), (ui::TextRange{5, 0}));
    key(Qt::Key_Comma);
    EXPECT_EQ(delegate->from->text(), "hello, world");

    // Shift+Right six times selects " world", which is copied.
    for (int i = 0; i < 6; ++i) {
        key(Qt::Key_Right, Qt::ShiftModifier);
    }
    // After the comma the caret is at 6, and six Shift+Right presses reach 12: location 6, length
    // 6.
    EXPECT_EQ(delegate->from->selectedRange(), (ui::TextRange{6, 6}));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), " world");

    click(*delegate->to, 150);
    ASSERT_TRUE(delegate->to->isFirstResponder());
    typeKeys("hi");
    key(Qt::Key_V, Qt::ControlModifier);
    // Ctrl+V and Shift+Insert each paste " world", giving "hi world world".
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(delegate->to->text(), "hi world world");
    // One undo removes only the last paste, and the other field keeps its text.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(delegate->to->text(), "hi world");
    EXPECT_EQ(delegate->from->text(), "hello, world");

    phone.close();
    // Resets the application and the run loop so later tests start clean; the QGuiApplication
    // stays alive.
    ui::Application::shared().resetForTesting();
    foundation::RunLoop::main().reset();
}

} // namespace
