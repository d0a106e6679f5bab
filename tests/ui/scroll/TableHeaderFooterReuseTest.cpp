/*
 * Scrolls a grouped table of 300 sections whose header and footer views come from three reuse
 * pools, and checks each shown view against its section. PooledSectionViews dequeues from a pool
 * and stamps the section into the view's tag and label. The fixture counts how many views each
 * pool's factory makes. The test compares those counts and the table's section-view subviews with
 * the most views ever shown at once, so views must be recycled rather than made anew, and a reload
 * must reuse views already made.
 */
#include "TableTesting.h"
#include "platform/ui/scroll/TableViewHeaderFooterView.h"
#include "platform/ui/views/Label.h"

namespace {

using ui::TableViewHeaderFooterView;

// Headers of even sections come from the "Header" pool and of odd ones from "header"; footers
// from "Footer". Each is bound to its section on every hand-out.
class PooledSectionViews : public Rows {
public:
    // Odd sections get the lower-case identifier, so neighbouring sections use pools whose names
    // differ only in case.
    static std::string identifierOf(int section) { return section % 2 ? "header" : "Header"; }

    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int section) override {
        return bind(table.dequeueReusableHeaderFooterViewWithIdentifier(identifierOf(section)),
                    section);
    }
    std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& table, int section) override {
        return bind(table.dequeueReusableHeaderFooterViewWithIdentifier("Footer"), section);
    }

private:
    static std::shared_ptr<ui::View> bind(std::shared_ptr<TableViewHeaderFooterView> view,
                                          int section) {
        // A null dequeue is passed on unchanged.
        if (view) {
            view->setTag(section);
            view->textLabel()->setText("section " + std::to_string(section));
        }
        return view;
    }
};

class TableHeaderFooterTest : public TableTest {
protected:
    void SetUp() override {
        // Calls ScrollTest::SetUp rather than TableTest::SetUp so makeTable runs only once, after
        // rows has been replaced.
        ScrollTest::SetUp();
        rows = std::make_shared<PooledSectionViews>();
        // Short sections of three rows put several headers and footers on screen at each offset.
        rows->counts.assign(300, 3);
        rows->headerHeight = 30;
        rows->footerHeight = 20;
        makeTable(ui::TableViewStyle::Grouped);
        // Each factory bumps the count for the identifier it builds, which the test reads back
        // through made.
        for (std::string identifier : {"Header", "header", "Footer"}) {
            table->registerHeaderFooterClass(identifier, [this](const std::string& id) {
                ++made[id];
                return std::make_shared<TableViewHeaderFooterView>(id);
            });
        }
        table->reloadData();
    }

    int sectionViewSubviews() const {
        int n = 0;
        for (const auto& v : table->subviews()) {
            n += dynamic_cast<TableViewHeaderFooterView*>(v.get()) != nullptr;
        }
        return n;
    }

    std::map<std::string, int> made;
};

TEST_F(TableHeaderFooterTest, HeadersAndFootersComeFromTheirOwnCaseSensitivePools) {
    int mostShown = 0;
    auto check = [&] {
        int shown = 0;
        for (int s = 0; s < 300; ++s) {
            for (bool header : {true, false}) {
                auto view = std::dynamic_pointer_cast<TableViewHeaderFooterView>(
                    header ? table->headerViewForSection(s) : table->footerViewForSection(s));
                if (!view) {
                    continue;
                }
                ++shown;
                ASSERT_EQ(view->reuseIdentifier(),
                          header ? PooledSectionViews::identifierOf(s) : "Footer");
                ASSERT_EQ(view->tag(), s);
                ASSERT_EQ(view->textLabel()->text(), "section " + std::to_string(s));
                ASSERT_FALSE(view->isHidden());
            }
        }
        ASSERT_GT(shown, 0);
        mostShown = std::max(mostShown, shown);
        // Allows six pooled section views beyond two for each shown one.
        ASSERT_LE(sectionViewSubviews(), 2 * shown + 6);
    };
    // 667 is the table's height, so end is the last offset that keeps the screen within the
    // content.
    double end = table->contentSize().height - 667;
    for (double y = 0; y <= end; y += 97) {
        table->setContentOffset({0, y});
        check();
    }
    // Large steps back up skip most sections, so views leave and return in big batches.
    for (double y = end; y >= 0; y -= 1234) {
        table->setContentOffset({0, y});
        check();
    }
    EXPECT_GT(made["Header"], 0);
    EXPECT_GT(made["header"], 0);
    EXPECT_LE(made["Header"] + made["header"] + made["Footer"], 2 * mostShown + 6);

    // A reload hands the shown views back to their pools and takes them out again.
    int before = made["Header"] + made["header"] + made["Footer"];
    table->reloadData();
    check();
    // No factory runs during the reload, so the views shown again are ones already made.
    EXPECT_EQ(made["Header"] + made["header"] + made["Footer"], before);
}

} // namespace
