/*
 * Tests reactive::textSignal on text fields and text views: each subscription gets the text of its
 * moment at once, then the whole text after each user edit, while text set in code is not sent by
 * itself. The fixture puts a field holding "138" in a window and ends editing after each test so
 * no field stays first responder.
 */
#include "platform/ui/signals/TextSignals.h"

#include "platform/ui/views/Window.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

namespace {

using reactive::Recorder;

class TextSignalsTest : public testing::Test {
protected:
    void SetUp() override {
        window->addSubview(field);
        field->setText("138");
    }
    void TearDown() override { window->endEditing(true); }

    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::TextField> field =
        std::make_shared<ui::TextField>(foundation::Rect{20, 100, 200, 40});
};

TEST_F(TextSignalsTest, SendsTheTextNowThenAfterEachUserEditOnly) {
    Recorder<std::string> recorder;
    auto subscription = recorder.subscribe(reactive::textSignal(field));
    EXPECT_EQ(recorder.values, std::vector<std::string>{"138"}) << "the current text at once";

    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("0");
    // Marked text sends nothing while it is being composed.
    field->setMarkedText("ni");
    // Text set in code sends nothing, yet later edits build on it: inserting "1" after it sends
    // "1391".
    field->setText("139");
    field->insertText("1");
    field->deleteBackward();
    field->deleteBackward();
    field->setMarkedText("hao");
    // Resigning with marked text "hao" sends the text with it, "13hao".
    field->resignFirstResponder();
    EXPECT_EQ(recorder.values,
              (std::vector<std::string>{"138", "1380", "1391", "139", "13", "13hao"}));

    subscription.dispose();
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("5");
    EXPECT_EQ(recorder.values.size(), 6u) << "nothing after the subscription ended";
    // Disposing is no completion: the signal never completed.
    EXPECT_EQ(recorder.completions, 0);
}

TEST_F(TextSignalsTest, EachSubscriptionStartsFromTheTextOfItsMoment) {
    auto signal = reactive::textSignal(field);
    Recorder<std::string> early;
    early.subscribe(signal);
    field->setText("qrv");
    Recorder<std::string> late;
    late.subscribe(signal);
    EXPECT_EQ(early.values, std::vector<std::string>{"138"});
    EXPECT_EQ(late.values, std::vector<std::string>{"qrv"});
}

TEST_F(TextSignalsTest, ATextViewSendsItsTextAfterEachUserEditOnly) {
    auto view = std::make_shared<ui::TextView>(foundation::Rect{20, 200, 300, 100});
    window->addSubview(view);
    view->setText("一");
    Recorder<std::string> recorder;
    auto subscription = recorder.subscribe(reactive::textSignal(view));
    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("\n二");
    view->setText("三");
    // Deleting the one character set in code leaves the empty text, and that is sent.
    view->deleteBackward();
    view->setMarkedText("si");
    view->resignFirstResponder();
    EXPECT_EQ(recorder.values, (std::vector<std::string>{"一", "一\n二", "", "si"}));
    subscription.dispose();
    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("五");
    EXPECT_EQ(recorder.values.size(), 4u) << "nothing after the subscription ended";
}

TEST(TextSignalsGoneTest, AFieldThatHasGoneCompletes) {
    // The field's only owner is this temporary, so it is gone before anyone subscribes; the
    // subscriber gets no value and one completion.
    auto signal = [] { return reactive::textSignal(std::make_shared<ui::TextField>()); }();
    Recorder<std::string> recorder;
    recorder.subscribe(signal);
    EXPECT_TRUE(recorder.values.empty());
    EXPECT_EQ(recorder.completions, 1);
}

} // namespace
