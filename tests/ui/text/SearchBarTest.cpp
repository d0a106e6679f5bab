/*
 * Tests the search bar: how editing, the return key and the cancel button reach its delegate, how
 * showing the cancel button narrows the field, how the bar hands first responder to its field, and
 * whether its text, placeholder and magnifier have enough contrast on a white and a dark bar.
 * SearchLog records each delegate call as a string. The fixture builds a full-width bar in the
 * ControlsTest window, sets the log as its delegate and lays it out.
 */
#include "platform/ui/text/SearchBar.h"

#include "platform/ui/text/SearchBarDelegate.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "tests/support/Contrast.h"
#include "tests/ui/ControlsTesting.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ui::SearchBar;
using Log = std::vector<std::string>;

// Writes what the bar tells it, with the text where the bar gives one.
class SearchLog : public ui::SearchBarDelegate {
public:
    // Each change logs the whole text after the edit, not just the part typed.
    void textDidChange(SearchBar&, const std::string& text) override {
        log.push_back("change " + text);
    }
    void searchBarTextDidBeginEditing(SearchBar&) override { log.push_back("begin"); }
    void searchBarTextDidEndEditing(SearchBar&) override { log.push_back("end"); }
    // Reads the bar's text when the search button is reported, so the log shows what was searched.
    void searchBarSearchButtonClicked(SearchBar& bar) override {
        log.push_back("search " + bar.text());
    }
    void searchBarCancelButtonClicked(SearchBar&) override { log.push_back("cancel"); }

    Log log;
};

class SearchBarTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        bar = std::make_shared<SearchBar>(Rect{0, 64, 375, SearchBar::kHeight});
        bar->setDelegate(delegate);
        window->addSubview(bar);
        window->layoutIfNeeded();
    }

    std::shared_ptr<SearchBar> bar;
    std::shared_ptr<SearchLog> delegate = std::make_shared<SearchLog>();
};

TEST_F(SearchBarTest, TypingSearchingAndCancellingReachTheDelegate) {
    bar->setPlaceholder("Search");
    EXPECT_EQ(bar->searchField()->placeholder(), "Search");

    // A tap on the field, typing, the return key, then the cancel button.
    tap(*bar->searchField());
    EXPECT_TRUE(bar->searchField()->isFirstResponder());
    EXPECT_TRUE(bar->isEditing());
    auto field = bar->searchField();
    field->insertText("ca");
    field->insertText("t");
    field->deleteBackward();
    // The return key logs a search with the current text "ca" and no change.
    field->insertText("\n");
    bar->setShowsCancelButton(true);
    window->layoutIfNeeded();
    tap(*bar->cancelButton());
    bar->resignFirstResponder();
    EXPECT_EQ(delegate->log,
              (Log{"begin", "change ca", "change cat", "change ca", "search ca", "cancel", "end"}));

    // Text set by the program is no edit.
    delegate->log.clear();
    bar->setText("dog");
    EXPECT_EQ(bar->text(), "dog");
    EXPECT_TRUE(delegate->log.empty());
}

TEST_F(SearchBarTest, TheCancelButtonShowsOnlyWhenAskedAndNarrowsTheField) {
    Rect wide = bar->searchField()->frame();
    // With no cancel button the field is 16 narrower than the bar's 375.
    EXPECT_EQ(wide.width(), 375 - 16);
    bar->setShowsCancelButton(true);
    window->layoutIfNeeded();
    EXPECT_FALSE(bar->cancelButton()->isHidden());
    // The field must end left of the button, and the button must stay within the bar.
    EXPECT_LT(bar->searchField()->frame().maxX(), bar->cancelButton()->frame().minX());
    EXPECT_LE(bar->cancelButton()->frame().maxX(), 375);
    bar->setShowsCancelButton(false);
    window->layoutIfNeeded();
    EXPECT_TRUE(bar->cancelButton()->isHidden());
    // Hiding the button gives back the field's exact first frame.
    EXPECT_EQ(bar->searchField()->frame(), wide);
}

TEST_F(SearchBarTest, TheBarHandsFirstResponderToItsField) {
    // The bar passes first responder to its search field, which logs begin; resigning the bar logs
    // end.
    EXPECT_TRUE(bar->becomeFirstResponder());
    EXPECT_TRUE(bar->searchField()->isFirstResponder());
    EXPECT_EQ(delegate->log, (Log{"begin"}));
    EXPECT_TRUE(bar->resignFirstResponder());
    EXPECT_FALSE(bar->searchField()->isFirstResponder());
    EXPECT_EQ(delegate->log, (Log{"begin", "end"}));
}

// The text, the placeholder and the magnifier read on a white page and in a dark bar.
TEST_F(SearchBarTest, ItsTextAndMagnifierStandOutOnLightAndDarkBars) {
    struct Case {
        const char* what;
        double least;
        std::function<double(ui::TextField&)> contrast;
    };
    // Each case gives a least contrast ratio, 4.5 for text and placeholder and 3 for the
    // magnifier, and a way to measure it in the field.
    const Case cases[] = {
        {"typed text", 4.5,
         [&](ui::TextField& field) {
             return testsupport::drawnContrast(*window,
                                               field.convertRectToView(field.bounds(), nullptr),
                                               [&] { field.setText("搜索 cat"); });
         }},
        {"placeholder", 4.5,
         [&](ui::TextField& field) {
             return testsupport::drawnContrast(*window,
                                               field.convertRectToView(field.bounds(), nullptr),
                                               [&] { field.setPlaceholder("搜索 cat"); });
         }},
        {"magnifier", 3,
         [&](ui::TextField& field) {
             auto magnifier = field.leftView();
             // A missing or hidden magnifier counts as ratio 1.0, below the least of 3, so the
             // case fails.
             return magnifier && !magnifier->isHidden()
                        ? testsupport::viewContrast(*window, *magnifier)
                        : 1.0;
         }},
    };
    window->makeKeyAndVisible();
    const auto inks = testsupport::fieldInks(*window, *bar->searchField(), "搜索 cat");
    // Placeholder and typed text must differ by a ratio of at least 2, not only each stand out
    // from the bar.
    EXPECT_GE(testsupport::contrastRatio(inks.placeholder, inks.text), 2)
        << "the placeholder is set apart from typed text";
    for (ui::Color behind : {ui::Color::white(), ui::Color::grey(85)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on grey " + std::to_string(behind.red));
            bar->setBackgroundColor(behind);
            // Text and placeholder are cleared before each case so only what the case sets is
            // drawn.
            bar->setText("");
            bar->setPlaceholder("");
            window->layoutIfNeeded();
            EXPECT_GE(c.contrast(*bar->searchField()), c.least);
        }
    }
}

} // namespace
