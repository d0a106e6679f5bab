/*
 * Tests the shared keyboard's show and hide notifications as first responders change. The fixture
 * puts two text inputs and one responder without text in a window and observes the default
 * notification center, keeping each notification whose name starts with "Keyboard" in posted;
 * names() lists their names in order. One table steps through responder changes, clearing posted
 * before each and checking the names posted and Keyboard::shared().isVisible(). Moving between
 * text inputs posts nothing, and moving to a responder without text posts a hide.
 */
#include "platform/ui/text/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <gtest/gtest.h>

namespace {

using foundation::Notification;
using foundation::NotificationCenter;

// A responder that reports text input, the kind that brings the keyboard up.
class FakeTextInput : public ui::View {
public:
    bool canBecomeFirstResponder() const override { return true; }
    bool isTextInput() const override { return true; }
};

// A responder without text input: becoming first responder hides the keyboard.
class OtherResponder : public ui::View {
public:
    bool canBecomeFirstResponder() const override { return true; }
};

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        window->addSubview(first);
        window->addSubview(second);
        window->addSubview(other);
        NotificationCenter::defaultCenter().addObserver(owner, "", nullptr,
                                                        [this](const Notification& n) {
                                                            if (n.name.starts_with("Keyboard")) {
                                                                posted.push_back(n);
                                                            }
                                                        });
    }
    // Ends any editing left in the window so the shared keyboard is not left shown.
    void TearDown() override { window->endEditing(true); }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& n : posted) {
            result.push_back(n.name);
        }
        return result;
    }

    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<FakeTextInput> first = std::make_shared<FakeTextInput>();
    std::shared_ptr<FakeTextInput> second = std::make_shared<FakeTextInput>();
    std::shared_ptr<OtherResponder> other = std::make_shared<OtherResponder>();
    // Shared int passed to addObserver as the observer's owner.
    std::shared_ptr<int> owner = std::make_shared<int>();
    std::vector<Notification> posted;
};

TEST_F(KeyboardTest, ShowsForTheFirstTextInputAndHidesAfterTheLast) {
    struct Step {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> expected;
        bool visible;
    };
    const std::vector<Step> steps = {
        {"a text input begins", [&] { first->becomeFirstResponder(); }, {"KeyboardWillShow"}, true},
        {"again", [&] { first->becomeFirstResponder(); }, {}, true},
        {"to another text input", [&] { second->becomeFirstResponder(); }, {}, true},
        {"to a responder without text",
         [&] { other->becomeFirstResponder(); },
         {"KeyboardWillHide"},
         false},
        {"back to text", [&] { first->becomeFirstResponder(); }, {"KeyboardWillShow"}, true},
        {"resigned", [&] { first->resignFirstResponder(); }, {"KeyboardWillHide"}, false},
        {"resigned again", [&] { first->resignFirstResponder(); }, {}, false},
        {"end editing",
         [&] {
             // second posts a show because the previous step left the keyboard hidden; ending
             // editing then hides it.
             second->becomeFirstResponder();
             window->endEditing(true);
         },
         {"KeyboardWillShow", "KeyboardWillHide"},
         false},
        {"removed from the window",
         [&] {
             first->becomeFirstResponder();
             // Removing the first responder from its window hides the keyboard.
             first->removeFromSuperview();
         },
         {"KeyboardWillShow", "KeyboardWillHide"},
         false},
        {"to a text input after another window went away with its own still editing",
         [&] {
             auto gone = std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
             auto input = std::make_shared<FakeTextInput>();
             gone->addSubview(input);
             input->becomeFirstResponder();
             // Destroying the other window and its editing input posts no hide, and first, which
             // the previous step removed, is added back so that its becoming first responder posts
             // a second show.
             gone.reset();
             input.reset();
             window->addSubview(first);
             first->becomeFirstResponder();
         },
         {"KeyboardWillShow", "KeyboardWillShow"},
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        posted.clear();
        step.action();
        EXPECT_EQ(names(), step.expected);
        EXPECT_EQ(ui::Keyboard::shared().isVisible(), step.visible);
    }
}

TEST_F(KeyboardTest, EndEditingResignsOnlyInsideTheSubtree) {
    auto box = std::make_shared<ui::View>();
    window->addSubview(box);
    first->becomeFirstResponder();
    // first sits outside box, so box has nothing to resign and returns false.
    EXPECT_FALSE(box->endEditing(true));
    EXPECT_TRUE(first->isFirstResponder());
    box->addSubview(first);
    // Moving within the same window keeps it first responder.
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_TRUE(box->endEditing(true));
    EXPECT_FALSE(first->isFirstResponder());
    // posted was never cleared, so it holds every keyboard notification since SetUp.
    EXPECT_EQ(names(), (std::vector<std::string>{"KeyboardWillShow", "KeyboardWillHide"}));
}

TEST_F(KeyboardTest, PayloadHasTheFinalFrameAndDuration) {
    struct Case {
        foundation::Size screen;
        double height;
    };
    const foundation::Size original = ui::Screen::main().bounds().size;
    // Each case is a screen size and the keyboard height expected for it.
    for (const Case& c : std::vector<Case>{{{375, 667}, 216}, {{414, 896}, 258}}) {
        SCOPED_TRACE(c.screen.height);
        ui::Screen::main().setSize(c.screen);
        posted.clear();
        first->becomeFirstResponder();
        first->resignFirstResponder();
        ASSERT_EQ(posted.size(), 2u);
        const double w = c.screen.width;
        const double h = c.screen.height;
        // The shown frame lies along the bottom of the screen: on 375 × 667 with a 216 keyboard, y
        // = 667 − 216 = 451; hidden, it sits just below the screen at y = 667.
        const nlohmann::ordered_json shown = {
            {"x", 0.0}, {"y", h - c.height}, {"width", w}, {"height", c.height}};
        const nlohmann::ordered_json hidden = {
            {"x", 0.0}, {"y", h}, {"width", w}, {"height", c.height}};
        EXPECT_EQ(posted[0].userInfo["frameEnd"], shown);
        EXPECT_EQ(posted[1].userInfo["frameEnd"], hidden);
        for (const auto& n : posted) {
            EXPECT_DOUBLE_EQ(n.userInfo["duration"].get<double>(), 0.25);
            // Neither notification is posted with an object.
            EXPECT_EQ(n.object, nullptr);
        }
    }
    // Screen::main() is shared, so its size is put back.
    ui::Screen::main().setSize(original);
}

} // namespace
