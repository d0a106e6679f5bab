/*
 * Checks that a panel isolated with isolate() stays isolated and is still solved by the window's
 * layout through several changes. It is resized, moved to another superview, taken out and put
 * back, and laid out alone under a scoped Isolation. content is inset 10 inside panel, so its
 * width is always panel's width minus 20.
 */
#include "platform/ui/layout/ViewLayout.h"
#include "tests/ui/layout/BuilderFixture.h"

#include <vector>

namespace builder_test {
namespace {

// A panel isolated for good inside a window, its content 10 points inside it.
class IsolatedSubtree : public testing::Test {
protected:
    void SetUp() override {
        panel->layoutState().isolate();
        content->makeConstraints(
            [&](ConstraintMaker& make) { make.edges().equalTo(panel).inset(10); });
        window->layoutIfNeeded();
    }

    std::shared_ptr<View> window = std::make_shared<View>(Rect{0, 0, 400, 400});
    std::shared_ptr<View> shelf = addChild(window, Rect{0, 200, 400, 200});
    std::shared_ptr<View> panel = addChild(window, Rect{10, 10, 100, 100});
    std::shared_ptr<View> content = addChild(panel);
};

TEST_F(IsolatedSubtree, TheWindowsLayoutSolvesTheSubtreeWhereverThePanelGoes) {
    EXPECT_TRUE(hasFrame(*content, {10, 10, 80, 80}));
    struct Case {
        const char* name;
        std::function<void(View& panel)> change;
    };
    const std::vector<Case> cases = {
        {"resized in place", [](View&) {}},
        {"moved to another superview", [&](View&) { shelf->addSubview(panel); }},
        {"taken out and put back",
         [&](View& p) {
             p.removeFromSuperview();
             window->addSubview(panel);
         }},
        {"laid out alone for a while",
         [](View& p) {
             // The scoped Isolation ends with this block. The later isIsolated check shows its end
             // does not undo the lasting isolate() from SetUp.
             layout::ViewLayout::Isolation alone(p);
             p.layoutIfNeeded();
         }},
    };
    // The cases run in order on one fixture, so each starts where the last one left the panel, and
    // the width grows to 120, 140, 160, then 180.
    double width = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*panel);
        width += 20;
        panel->setFrame({10, 10, width, 100});
        window->layoutIfNeeded();
        EXPECT_TRUE(panel->layoutState().isIsolated());
        EXPECT_TRUE(hasFrame(*content, {10, 10, width - 20, 80}));
    }
}

} // namespace
} // namespace builder_test
