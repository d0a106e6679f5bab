/*
 * Drives a page view controller over pages a, b and c with sets made in code, touch swipes, flicks
 * and sideways wheel scrolls. It checks the shown page, the delegate messages, the set completions
 * and each page's appearance calls. Pages serves as both data source and delegate, records every
 * neighbour request, and hands each Page its appearance log. Neighbours are made fresh on every
 * request, so the weak references in the last test show which pages are still held.
 */
#include "platform/ui/controllers/PageViewController.h"

#include "ScrollTesting.h"
#include "platform/ui/controllers/PageViewControllerDataSource.h"
#include "platform/ui/controllers/PageViewControllerDelegate.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ui::PageNavigationDirection;
using ui::PageViewController;
using ui::ViewController;

using Log = std::vector<std::string>;

// A page that writes its appearance calls into a shared log.
class Page : public ViewController {
public:
    // log_ is a reference, so the Log must outlive the page. Pages passes its own appearance
    // member.
    Page(std::string name, Log& log) : name(std::move(name)), log_(log) {}
    void viewWillAppear(bool) override { log_.push_back(name + " willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name + " didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name + " willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name + " didDisappear"); }

    const std::string name;

private:
    Log& log_;
};

std::string nameOf(const std::shared_ptr<ViewController>& vc) {
    auto page = std::dynamic_pointer_cast<Page>(vc);
    return page ? page->name : "-";
}

std::string names(const std::vector<std::shared_ptr<ViewController>>& vcs) {
    std::string out;
    for (const auto& vc : vcs) {
        // Joins with commas and no leading comma: pages a then b give "a,b".
        out += (out.empty() ? "" : ",") + nameOf(vc);
    }
    return out;
}

// Pages in a row with no wrap-around; each request is logged and makes a new page.
class Pages : public ui::PageViewControllerDataSource, public ui::PageViewControllerDelegate {
public:
    explicit Pages(std::vector<std::string> row) : row(std::move(row)) {}

    std::shared_ptr<ViewController> make(const std::string& name) {
        return std::make_shared<Page>(name, appearance);
    }
    std::shared_ptr<ViewController> viewControllerBefore(PageViewController&,
                                                         ViewController& page) override {
        return neighbour(page, -1, "before ");
    }
    std::shared_ptr<ViewController> viewControllerAfter(PageViewController&,
                                                        ViewController& page) override {
        return neighbour(page, 1, "after ");
    }
    void willTransitionToViewControllers(
        PageViewController&, const std::vector<std::shared_ptr<ViewController>>& pending) override {
        delegate.push_back("will " + names(pending));
    }
    void didFinishAnimating(PageViewController& pvc, bool finished,
                            const std::vector<std::shared_ptr<ViewController>>& previous,
                            bool completed) override {
        // Builds messages such as "did finished from a completed showing b". The shown pages are
        // read from pvc at the moment of the call.
        delegate.push_back(std::string("did ") + (finished ? "finished " : "") + "from " +
                           names(previous) + (completed ? " completed" : " cancelled") +
                           " showing " + names(pvc.viewControllers()));
    }

    std::vector<std::string> row;
    Log requests, delegate, appearance;

private:
    std::shared_ptr<ViewController> neighbour(ViewController& page, int step,
                                              const std::string& what) {
        // Every page given to the controller here comes from make, so each is a Page.
        std::string name = static_cast<Page&>(page).name;
        requests.push_back(what + name);
        auto it = std::find(row.begin(), row.end(), name);
        // With row a, b, c, page c and step 1 give index 3, past the end, so the result is
        // nullptr. Page a with step -1 gives -1, also nullptr, and a name missing from row is
        // rejected too.
        long i = (it - row.begin()) + step;
        if (it == row.end() || i < 0 || i >= static_cast<long>(row.size())) {
            return nullptr;
        }
        return make(row[static_cast<std::size_t>(i)]);
    }
};

// A page view controller on screen in the window at kFrame, fed by three pages a, b, c.
class PageViewControllerTest : public ScrollTest {
protected:
    const Rect kFrame{0, 100, 375, 200};

    // The appearance transition puts the controller itself on screen, so its pages get appearance
    // calls.
    void SetUp() override {
        ScrollTest::SetUp();
        pvc->setDataSource(pages);
        pvc->setDelegate(pages);
        pvc->view()->setFrame(kFrame);
        window->addSubview(pvc->view());
        pvc->beginAppearanceTransition(true, false);
        pvc->endAppearanceTransition();
    }

    // Shows the named page at once and forgets what that logged.
    void start(const std::string& name) {
        // The delegate log is left alone here; the test loop clears it.
        pvc->setViewControllers({pages->make(name)}, PageNavigationDirection::Forward, false);
        pages->requests.clear();
        pages->appearance.clear();
    }
    std::string shown() const { return names(pvc->viewControllers()); }
    // Swipes towards the next page (left) or the previous one by that many points, then lets
    // everything settle.
    void swipe(double towardsNext, Release release = Release::Rest) {
        // y is 200, the middle of the 200-high frame that starts at 100. swipe(250) drags from 340
        // to 90, and swipe(-250) drags from 35 to 285.
        double y = kFrame.origin.y + 100;
        Point from{towardsNext > 0 ? 340.0 : 35.0, y};
        drag(from, {from.x - towardsNext, y}, 10, release);
        advance(2);
    }

    std::shared_ptr<PageViewController> pvc = std::make_shared<PageViewController>();
    std::shared_ptr<Pages> pages = std::make_shared<Pages>(std::vector<std::string>{"a", "b", "c"});
    std::vector<std::string> completions;
};

// Sets in code call only their completion; swipes tell the delegate before and after, turned or
// gone back, and every page hears when it comes and goes.
TEST_F(PageViewControllerTest, SetsAndSwipesTellTheirListeners) {
    struct Case {
        const char* name;
        std::string startAt;
        std::function<void()> act;
        std::string shown;
        Log delegate;
        Log completions;
        Log appearance;
    };
    auto set = [this](const std::string& name, PageNavigationDirection direction, bool animated) {
        pvc->setViewControllers({pages->make(name)}, direction, animated, [this](bool finished) {
            completions.push_back(finished ? "finished" : "cut short");
        });
    };
    // Sideways wheel events a tenth of a second apart.
    auto wheel = [this](const std::vector<double>& steps) {
        for (double dx : steps) {
            EXPECT_TRUE(pvc->scrollView()->scrollByWheel({dx, 0}));
            advance(0.1);
        }
    };
    const std::vector<Case> cases = {
        {"set at once",
         "a",
         [&] { set("c", PageNavigationDirection::Forward, false); },
         "c",
         {},
         {"finished"},
         {"a willDisappear", "c willAppear", "a didDisappear", "c didAppear"}},
        {"animated set",
         "a",
         [&] {
             set("b", PageNavigationDirection::Reverse, true);
             // An animated set calls its completion only after time has passed.
             EXPECT_TRUE(completions.empty());
             advance(1);
         },
         "b",
         {},
         {"finished"},
         {"a willDisappear", "b willAppear", "a didDisappear", "b didAppear"}},
        {"animated set cut short by another",
         "a",
         [&] {
             set("b", PageNavigationDirection::Forward, true);
             // 0.1 s into the first animation a second set cuts it short. Its completion reports
             // cut short, and b still gets all its appearance calls before c's.
             advance(0.1);
             set("c", PageNavigationDirection::Forward, true);
             advance(1);
         },
         "c",
         {},
         {"cut short", "finished"},
         {"a willDisappear", "b willAppear", "a didDisappear", "b didAppear", "b willDisappear",
          "c willAppear", "b didDisappear", "c didAppear"}},
        {"swipe to the next page",
         "a",
         [&] { swipe(250); },
         "b",
         {"will b", "did finished from a completed showing b"},
         {},
         {"a willDisappear", "b willAppear", "a didDisappear", "b didAppear"}},
        {"flick to the next page",
         "a",
         [&] { swipe(80, Release::Flick); },
         "b",
         {"will b", "did finished from a completed showing b"},
         {},
         {"a willDisappear", "b willAppear", "a didDisappear", "b didAppear"}},
        {"swipe to the previous page",
         "b",
         [&] { swipe(-250); },
         "a",
         {"will a", "did finished from b completed showing a"},
         {},
         {"b willDisappear", "a willAppear", "b didDisappear", "a didAppear"}},
        {"swipe let go back",
         "a",
         [&] { swipe(60); },
         "a",
         {"will b", "did finished from a cancelled showing a"},
         {},
         {"a willDisappear", "b willAppear", "b willDisappear", "a willAppear", "b didDisappear",
          "a didAppear"}},
        {"wheel to the next page",
         "a",
         [&] {
             // Two steps totalling 240 turn the page; the case with 60 and 40, only 100 in all,
             // goes back.
             wheel({120, 120});
         },
         "b",
         {"will b", "did finished from a completed showing b"},
         {},
         {"a willDisappear", "b willAppear", "a didDisappear", "b didAppear"}},
        {"wheel to the previous page",
         "b",
         [&] { wheel({-240}); },
         "a",
         {"will a", "did finished from b completed showing a"},
         {},
         {"b willDisappear", "a willAppear", "b didDisappear", "a didAppear"}},
        {"wheel let go back",
         "a",
         [&] {
             wheel({60, 40});
         },
         "a",
         {"will b", "did finished from a cancelled showing a"},
         {},
         {"a willDisappear", "b willAppear", "b willDisappear", "a willAppear", "b didDisappear",
          "a didAppear"}},
        {"swipe past the last page", "c", [&] { swipe(250); }, "c", {}, {}, {}},
        {"swipe before the first page", "a", [&] { swipe(-250); }, "a", {}, {}, {}},
        {"set during a swipe settles the swipe first",
         "a",
         [&] {
             // The flick is still moving one frame later. The set first completes the turn to b,
             // which the delegate hears, and then shows c.
             flick({340, 200}, {100, 200});
             advance(1.0 / 60);
             set("c", PageNavigationDirection::Forward, false);
         },
         "c",
         {"will b", "did finished from a completed showing b"},
         {"finished"},
         {"a willDisappear", "b willAppear", "a didDisappear", "b didAppear", "b willDisappear",
          "c willAppear", "b didDisappear", "c didAppear"}},
        {"set during a wheel drag settles the drag first",
         "a",
         [&] {
             wheel({240});
             set("c", PageNavigationDirection::Forward, false);
         },
         "c",
         {"will b", "did finished from a completed showing b"},
         {"finished"},
         {"a willDisappear", "b willAppear", "a didDisappear", "b didAppear", "b willDisappear",
          "c willAppear", "b didDisappear", "c didAppear"}},
    };
    // Each case restarts from its own page with the logs cleared. advance(2) settles whatever is
    // left, and the offset is expected back at (0, 0) whichever page shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.startAt);
        pages->delegate.clear();
        completions.clear();
        c.act();
        advance(2);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(pages->delegate, c.delegate);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(pages->appearance, c.appearance);
        EXPECT_EQ(pvc->scrollView()->contentOffset(), (Point{0, 0}));
    }
}

// The pages beside the shown one are asked for only when a drag heads their way, once per shown
// page, and a missing one leaves no room to swipe into.
TEST_F(PageViewControllerTest, AsksForNeighboursOnlyWhenADragHeadsTheirWay) {
    start("b");
    advance(1);
    // Showing a page asks for no neighbour until a drag.
    EXPECT_TRUE(pages->requests.empty());

    swipe(60);
    EXPECT_EQ(pages->requests, (Log{"after b"}));
    swipe(60);
    // A second drag the same way asks nothing new, since each neighbour is asked once per shown
    // page.
    EXPECT_EQ(pages->requests, (Log{"after b"}));
    swipe(-60);
    EXPECT_EQ(pages->requests, (Log{"after b", "before b"}));

    swipe(250);
    ASSERT_EQ(shown(), "c");
    pages->requests.clear();
    // No page after c: the content stops at its edge.
    double y = kFrame.origin.y + 100;
    send({340, y}, ui::TouchPhase::Began);
    // The first move goes to 320 and the last to 100, one every frame: 240 points left. With no
    // page after c, the offset stays under 120.
    for (double x = 320; x >= 100; x -= 20) {
        advance(1.0 / 60);
        send({x, y}, ui::TouchPhase::Moved);
    }
    EXPECT_EQ(pages->requests, (Log{"after c"}));
    EXPECT_LT(pvc->scrollView()->contentOffset().x, 120);
    send({100, y}, ui::TouchPhase::Ended);
    advance(2);
    EXPECT_EQ(shown(), "c");
    EXPECT_EQ(pvc->scrollView()->contentOffset(), (Point{0, 0}));
}

// However the user swipes back and forth, no more than the shown page and its two neighbours
// are held, in the controller and in the scroll view.
TEST_F(PageViewControllerTest, HoldsAtMostThreePages) {
    start("b");
    // The row grows after start. neighbour reads row on every request, so later swipes reach d and
    // e.
    pages->row = {"a", "b", "c", "d", "e"};
    std::vector<std::weak_ptr<ViewController>> seen;
    auto check = [&] {
        EXPECT_LE(pvc->childViewControllers().size(), 3u);
        EXPECT_LE(pvc->scrollView()->subviews().size(), 3u);
        for (const auto& child : pvc->childViewControllers()) {
            seen.push_back(child);
        }
    };
    // Trace: 60 and -60 leave b. 250 and 250 reach c, then d. -60 and 60 stay on d. -250 goes back
    // to c. 250 and 250 end on e.
    for (double move : {60.0, -60.0, 250.0, 250.0, -60.0, 60.0, -250.0, 250.0, 250.0}) {
        swipe(move);
        check();
    }
    EXPECT_EQ(shown(), "e");
    std::size_t alive = 0;
    // Pages keeps none of the pages it makes, so a page seen here is alive only while the
    // controller side still holds it.
    for (const auto& page : seen) {
        alive += page.expired() ? 0 : 1;
    }
    EXPECT_LE(alive, 3u);
}

} // namespace
