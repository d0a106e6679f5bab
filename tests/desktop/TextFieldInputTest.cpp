/*
 * These tests drive text input through the phone window. They cover pasting into a field, the
 * input method hints and enablement a field reports, composing and committing, and what becomes of
 * a composition that something else ends. The last group covers the headless runner's --tap and
 * --type steps. FieldDelegate adds a field and a text view to the demo window. ComposingWindow
 * plays the input method by sending QInputMethodEvents and by overriding resetInputMethod. The
 * fixture launches the delegate by hand and counts the field's editing-changed and end-on-exit
 * events.
 */
#include "DemoDelegate.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/PhoneWindow.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Screen.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The demo application with a phone-number field and a text view under its button.
class FieldDelegate : public DemoDelegate {
public:
    using DemoDelegate::DemoDelegate;
    // The base launch runs first so window() exists. The frames matter to TypeStepTest: its tap at
    // 120,415 lands in the field, and its tap at 100,480 lands in the text view.
    bool didFinishLaunchingWithOptions(const nlohmann::ordered_json& options) override {
        DemoDelegate::didFinishLaunchingWithOptions(options);
        field->setFrame({20, 400, 200, 30});
        field->setPlaceholder("手机号码");
        window()->addSubview(field);
        window()->addSubview(textView);
        return true;
    }
    std::shared_ptr<ui::TextField> field = std::make_shared<ui::TextField>();
    std::shared_ptr<ui::TextView> textView =
        std::make_shared<ui::TextView>(foundation::Rect{20, 450, 300, 100});
};

// The window with an input method that composes as IBus does: what it has not committed stays
// its composition until it commits it or is reset. Reset or left, it drops the composition, or
// commits it first as Fcitx's frontend does.
class ComposingWindow : public desktop::PhoneWindow {
public:
    using PhoneWindow::PhoneWindow;
    // The composition accumulates, and each call sends the whole composition so far with no
    // attributes.
    void compose(const QString& more) {
        preedit += more;
        QInputMethodEvent event(preedit, {});
        QCoreApplication::sendEvent(this, &event);
    }
    void commit() {
        QInputMethodEvent event;
        // exchange empties preedit as it is sent, so the next compose starts a new composition.
        event.setCommitString(std::exchange(preedit, {}));
        QCoreApplication::sendEvent(this, &event);
    }

    // Another window takes the focus, which the input method follows.
    void loseFocus() {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(this, &deactivate);
        // The deactivation is sent before the reset, as the input method follows the focus.
        resetInputMethod();
    }

    QString preedit;
    bool commitsWhenDropped = false;

protected:
    // With commitsWhenDropped, a pending composition is committed before it is cleared; otherwise
    // it is simply dropped.
    void resetInputMethod() override {
        if (commitsWhenDropped && !preedit.isEmpty()) {
            commit();
        }
        preedit.clear();
    }
};

class TextFieldInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::TextMeasurer::shared(); // the QGuiApplication
        foundation::RunLoop::main().useManualClock();
        delegate->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
        field->addTarget([this](ui::Control&) { ++changes; }, ui::ControlEventEditingChanged);
        field->addTarget([this](ui::Control&) { ++exits; }, ui::ControlEventEditingDidEndOnExit);
        // The window is made after launch and after the targets are added, so it wraps the
        // launched delegate.
        phone = std::make_unique<ComposingWindow>(delegate);
    }
    void TearDown() override {
        phone.reset();
        foundation::RunLoop::main().reset();
        ui::Application::shared().resetForTesting();
    }

    void send(QEvent&& event) { QCoreApplication::sendEvent(phone.get(), &event); }
    // A mouse click at a point of the view's bounds.
    void click(const ui::View& view, foundation::Point local) {
        // The point is converted to window coordinates, scaled by the phone rect's width over the
        // screen's width, and offset by the rect's top-left. With a rect 750 wide and a screen 375
        // wide, point (100,480) becomes top-left plus (200,960).
        foundation::Point p = view.convertPointToView(local, nullptr);
        const QRectF area = phone->phoneRect();
        const QPointF at = area.topLeft() +
                           QPointF(p.x, p.y) * (area.width() / ui::Screen::main().bounds().width());
        send(QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier));
        send(QMouseEvent(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier));
    }
    // Ctrl+V, with the control-character text a keyboard sends along with it.
    void paste() { send(QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16")); }
    // Asks the window as an input method would, and returns the value the window filled into the
    // query event.
    QVariant query(Qt::InputMethodQuery what) {
        QInputMethodQueryEvent event(what);
        QCoreApplication::sendEvent(phone.get(), &event);
        return event.value(what);
    }

    std::shared_ptr<FieldDelegate> delegate =
        std::make_shared<FieldDelegate>(std::make_shared<int>(0));
    std::shared_ptr<ui::TextField> field = delegate->field;
    std::unique_ptr<ComposingWindow> phone;
    int changes = 0;
    int exits = 0;
};

TEST_F(TextFieldInputTest, PasteInsertsTheClipboardOnOneLine) {
    struct Case {
        std::string name;
        QString clipboard;
        std::string text;
        int changes;
    };
    // Line breaks are dropped and the rest is appended. "139\r\n1234\n" becomes "1391234", giving
    // "1391391234" with one change. A paste that leaves nothing adds no change event.
    const std::vector<Case> cases = {
        {"a number", "13912345678", "13913912345678", 1},
        {"lines joined", "139\r\n1234\n", "1391391234", 1},
        {"only a line break", "\n", "139", 0},
        {"nothing", "", "139", 0},
    };
    ASSERT_TRUE(field->becomeFirstResponder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText("139");
        changes = 0;
        QGuiApplication::clipboard()->setText(c.clipboard);
        paste();
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(changes, c.changes);
        // A pasted line break never ends editing.
        EXPECT_EQ(exits, 0);
    }
}

TEST_F(TextFieldInputTest, TellsTheInputMethodWhatTheFieldTakes) {
    struct Case {
        std::string name;
        ui::KeyboardType keyboard;
        bool secure;
        Qt::InputMethodHints hints;
        bool enabled;
    };
    const Qt::InputMethodHints secret =
        Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    // Secure entry overrides the keyboard type: the hints become the secret set and the input
    // method is disabled.
    const std::vector<Case> cases = {
        {"default", ui::KeyboardType::Default, false, Qt::ImhNone, true},
        {"number pad", ui::KeyboardType::NumberPad, false, Qt::ImhDigitsOnly, true},
        {"phone pad", ui::KeyboardType::PhonePad, false, Qt::ImhDialableCharactersOnly, true},
        {"email", ui::KeyboardType::EmailAddress, false, Qt::ImhEmailCharactersOnly, true},
        {"password", ui::KeyboardType::Default, true, secret, false},
        {"secret number", ui::KeyboardType::NumberPad, true, secret, false},
    };
    ASSERT_TRUE(field->becomeFirstResponder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setKeyboardType(c.keyboard);
        field->setSecureTextEntry(c.secure);
        EXPECT_EQ(Qt::InputMethodHints(query(Qt::ImHints).toInt()), c.hints);
        EXPECT_EQ(query(Qt::ImEnabled).toBool(), c.enabled);
    }
}

// The composition shows only as marked text. The commit replaces it, and only the commit counts as
// a change.
TEST_F(TextFieldInputTest, TheInputMethodComposesInTheField) {
    ASSERT_TRUE(field->becomeFirstResponder());
    QInputMethodEvent composing("nih", {});
    send(std::move(composing));
    EXPECT_EQ(field->markedText(), "nih");
    EXPECT_EQ(field->text(), "");
    QInputMethodEvent commit;
    commit.setCommitString("你好");
    send(std::move(commit));
    EXPECT_EQ(field->markedText(), "");
    EXPECT_EQ(field->text(), "你好");
    EXPECT_EQ(changes, 1);
}

// 你好世界 is typed, 你好 composed after it; the composition ends, then 世界 is composed and
// committed. What showed is kept once, whatever the input method does when told to drop it.
TEST_F(TextFieldInputTest, ACompositionTheToolkitEndedIsKeptOnceAsItShowed) {
    // Input lets the same runs drive either view. lineMiddle is the y of the first line's middle:
    // 15 for the 30-high field, and 8 plus half a line for the text view.
    struct Input {
        const char* name;
        std::shared_ptr<ui::View> view;
        std::function<void(std::string)> setText;
        std::function<std::string()> text;
        std::function<std::string()> markedText;
        ui::Font font;
        double lineMiddle;
    };
    auto textView = delegate->textView;
    const std::vector<Input> inputs = {
        {"field", field, [&](std::string t) { field->setText(std::move(t)); },
         [&] { return field->text(); }, [&] { return field->markedText(); }, field->font(), 15},
        {"text view", textView, [&](std::string t) { textView->setText(std::move(t)); },
         [&] { return textView->text(); }, [&] { return textView->markedText(); }, textView->font(),
         8 + ui::TextMeasurer::shared().lineHeight(textView->font()) / 2},
    };
    struct End {
        const char* name;
        std::function<void(const Input&)> end;
        std::string text;
    };
    // Before each end, the text is 你好世界 and 你好 is marked. A click at 你好's width keeps 你好 as text
    // and puts the caret after the first 你好, so 世界 lands there. Clearing the text loses the
    // composition, leaving only 世界. The commit and the focus loss both append 你好 and then 世界.
    const std::vector<End> ends = {
        {"a click in the text before the caret",
         [&](const Input& input) {
             click(*input.view,
                   {ui::TextMeasurer::shared().size("你好", {input.font}).width, input.lineMiddle});
         },
         "你好世界世界你好"},
        {"the program replacing the text",
         [&](const Input& input) {
             input.setText("");
             phone->refresh();
         },
         "世界"},
        {"the input method committing", [&](const Input&) { phone->commit(); }, "你好世界你好世界"},
        {"the window losing the focus",
         [&](const Input&) {
             phone->loseFocus();
             send(QEvent(QEvent::WindowActivate));
         },
         "你好世界你好世界"},
    };
    for (const Input& input : inputs) {
        // First responder is taken once per input and kept across all its runs.
        ASSERT_TRUE(input.view->becomeFirstResponder());
        // The expected text is the same with and without commitsWhenDropped, so a commit on reset
        // must not add the kept composition a second time.
        for (bool commitsWhenDropped : {false, true}) {
            phone->commitsWhenDropped = commitsWhenDropped;
            for (const End& c : ends) {
                SCOPED_TRACE(std::string(input.name) + ", " + c.name +
                             (commitsWhenDropped ? ", committed when dropped" : ""));
                // Every run starts from empty text, refreshed into the window, as the
                // program-replacing end also does.
                input.setText("");
                phone->refresh();
                phone->compose("你好");
                phone->commit();
                phone->compose("世界");
                phone->commit();
                phone->compose("你好");
                c.end(input);
                phone->compose("世界");
                phone->commit();
                EXPECT_EQ(input.text(), c.text);
                EXPECT_EQ(input.markedText(), "");
            }
        }
    }
}

// These tests run the whole headless runner over command lines with FieldDelegate, capturing
// standard output and errors in the two streams.
class TypeStepTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ui::TextMeasurer::shared(); }
    void TearDown() override {
        foundation::RunLoop::main().reset();
        ui::Application::shared().resetForTesting();
    }

    int run(const std::vector<std::string>& arguments) {
        auto line = desktop::CommandLine::parse(arguments);
        EXPECT_TRUE(line);
        desktop::HeadlessRunner runner(out, err);
        return runner.run(*line,
                          [] { return std::make_shared<FieldDelegate>(std::make_shared<int>(0)); });
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(TypeStepTest, TypesIntoTheFieldThatWasTapped) {
    // The tree is printed twice: before the steps, the field shows its placeholder; after the tap
    // and two types, it shows the two texts joined.
    ASSERT_EQ(run({"--headless", "--tree", "--tap", "120,415", "--type", "139", "--type",
                   "12345678", "--tree"}),
              0)
        << err.str();
    std::string tree = out.str();
    EXPECT_NE(tree.find("TextField (20,400,200,30) placeholder=\"手机号码\"\n"), std::string::npos)
        << tree;
    EXPECT_NE(tree.find("TextField (20,400,200,30) text=\"13912345678\"\n"), std::string::npos)
        << tree;
}

TEST_F(TypeStepTest, TypesIntoTheTextViewThatWasTapped) {
    ASSERT_EQ(
        run({"--headless", "--tap", "100,480", "--type", "你好", "--type", "，世界", "--tree"}), 0)
        << err.str();
    std::string tree = out.str();
    EXPECT_NE(tree.find("TextView (20,450,300,100) text=\"你好，世界\""), std::string::npos)
        << tree;
}

// Typing with nothing tapped exits with 1, names --type in the error, and skips the later --tree.
// Parsing rejects an empty --type text and --type without --headless.
TEST_F(TypeStepTest, FailsWithoutATextInputToTypeInto) {
    EXPECT_EQ(run({"--headless", "--type", "139", "--tree"}), 1);
    EXPECT_NE(err.str().find("--type"), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty()) << "the steps after it are skipped";
    EXPECT_FALSE(desktop::CommandLine::parse({"--headless", "--type", ""}));
    EXPECT_FALSE(desktop::CommandLine::parse({"--type", "139"})) << "headless only";
}

} // namespace
