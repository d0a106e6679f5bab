/*
 * Builds self-sizing cells and headers whose content views hold a label pinned by constraints, and
 * checks that the table measures shown rows from those constraints while unshown rows keep the
 * 80-point estimate. heightFor computes the expected height on its own, from a bare label at the
 * inset width. Other tests grow a row's text by a reload or by an empty begin/end update, keep a
 * text view's editing session alive while its row or header is measured again, and size a cell
 * from its own text label. Texts reads the label as the content view's first subview, so every
 * registered class must put it there.
 */
#include "TableTesting.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/scroll/TableViewHeaderFooterView.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Label.h"

namespace {

using foundation::Size;
using ui::IndexPath;
using ui::TableView;

// The test asserts that the two texts give different heights; kLong repeats one sentence twice so
// it wraps over several lines at the table width.
const std::string kShort = "短";
const std::string kLong =
    "一段很长的文字，会在表格的宽度里折成好几行，所以这一行要长高才放得下它。"
    "一段很长的文字，会在表格的宽度里折成好几行，所以这一行要长高才放得下它。";

// A label of any number of lines pinned 10 points inside the top and bottom of a content view
// and 15 inside its sides.
std::shared_ptr<ui::Label> pinnedLabel(const std::shared_ptr<ui::View>& content) {
    auto label = std::make_shared<ui::Label>();
    // Zero lines lets the label wrap to as many lines as its text needs, which is what lets the
    // row grow.
    label->setNumberOfLines(0);
    content->addSubview(label);
    label->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(content).offset(10);
        make.bottom().equalTo(content).offset(-10);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
    });
    return label;
}

// The height such a content view needs for the text at the table's width.
double heightFor(const std::string& text) {
    ui::Label label;
    label.setNumberOfLines(0);
    label.setText(text);
    // 345 is the 375-point table width less the 15-point inset on each side, and 20 adds the
    // 10-point top and bottom insets; a label 21 points tall, for example, gives a row of 41.
    return label.sizeThatFits(Size{375 - 30, 10000}).height + 20;
}

// Rows of texts in self-sizing cells, under self-sizing headers.
class Texts : public Rows {
public:
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             IndexPath path) override {
        // Nothing before the test registers its classes.
        auto cell = table.dequeueReusableCellWithIdentifier("text", path);
        if (cell) {
            // texts is indexed by row alone, so it assumes the single section that SetUp creates
            // with counts {40}.
            labelOf(*cell)->setText(texts[path.row]);
        }
        return cell;
    }
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int) override {
        auto view = table.dequeueReusableHeaderFooterViewWithIdentifier("title");
        if (view) {
            // The pinned label is the header's first content subview; at(0) throws if the
            // registered class added none.
            std::dynamic_pointer_cast<ui::Label>(view->contentView()->subviews().at(0))
                ->setText(title);
        }
        return view;
    }
    static std::shared_ptr<ui::Label> labelOf(ui::TableViewCell& cell) {
        return std::dynamic_pointer_cast<ui::Label>(cell.contentView()->subviews().at(0));
    }

    std::vector<std::string> texts;
    std::string title = kShort;
};

class TableSelfSizingTest : public TableTest {
protected:
    void SetUp() override {
        // Skips TableTest::SetUp because rows must point at texts before makeTable hands it to the
        // table as data source and delegate.
        ScrollTest::SetUp();
        texts->texts.assign(40, kShort);
        texts->counts = {40};
        // Headers are self-sizing too, measured from their title label.
        texts->headerHeight = TableView::automaticDimension;
        rows = texts;
        makeTable();
        table->registerClass("text", [](const std::string& identifier) {
            auto cell =
                std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
            pinnedLabel(cell->contentView());
            return cell;
        });
        table->registerHeaderFooterClass("title", [](const std::string& identifier) {
            auto view = std::make_shared<ui::TableViewHeaderFooterView>(identifier);
            pinnedLabel(view->contentView());
            return view;
        });
        table->setRowHeight(TableView::automaticDimension);
        // 80 is the height each row keeps until it is laid out on screen.
        table->setEstimatedRowHeight(80);
        table->reloadData();
        // Lays out the table so the first screenful of rows is measured before any test reads a
        // frame.
        window->layoutIfNeeded();
    }

    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
};

TEST_F(TableSelfSizingTest, RowsOnScreenTakeTheirHeightFromTheirConstraints) {
    double header = heightFor(kShort);
    // The header and the rows all hold kShort, so they share one expected height.
    double row = heightFor(kShort);
    ASSERT_GT(row, 20);
    EXPECT_EQ(table->headerViewForSection(0)->frame().height(), header);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), (foundation::Rect{0, header, 375, row}));
    // Row 1 starts where the measured row 0 ends, not where an 80-point estimate would put it.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).y(), header + row);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->frame().height(), row);
    // Rows never shown keep the estimate.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 39}).height(), 80);
}

TEST_F(TableSelfSizingTest, ARowGrowsWhenItsTextGrows) {
    struct Case {
        const char* name;
        std::function<void(TableView&, Texts&)> grow;
    };
    const std::vector<Case> cases = {
        {"reloaded row",
         [](TableView& table, Texts& texts) {
             texts.texts[2] = kLong;
             // Reloading the row makes the table ask for its cell again and measure it again.
             table.reloadRowsAtIndexPaths({{0, 2}}, ui::TableViewRowAnimation::None);
         }},
        {"text changed in place, then begin and end updates",
         [](TableView& table, Texts& texts) {
             texts.texts[2] = kLong;
             // Sets the label on the shown cell directly; the empty begin/end pair is then the
             // only thing that makes the table measure it again.
             Texts::labelOf(*table.cellForRowAtIndexPath({0, 2}))->setText(kLong);
             table.beginUpdates();
             table.endUpdates();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from all-short texts and a fresh reload, so a row grown by the earlier
        // case does not carry over.
        texts->texts.assign(40, kShort);
        table->reloadData();
        window->layoutIfNeeded();
        double before = table->rectForRowAtIndexPath({0, 3}).y();
        c.grow(*table, *texts);
        window->layoutIfNeeded();
        double grown = heightFor(kLong);
        ASSERT_GT(grown, heightFor(kShort));
        EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).height(), grown);
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->frame().height(), grown);
        // The label keeps 10 points above and below, so it is 20 points shorter than the row.
        EXPECT_EQ(Texts::labelOf(*table->cellForRowAtIndexPath({0, 2}))->frame().height(),
                  grown - 20);
        // Row 3 moves down by exactly the growth of row 2.
        EXPECT_EQ(table->rectForRowAtIndexPath({0, 3}).y(), before + grown - heightFor(kShort));
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->frame(),
                  table->rectForRowAtIndexPath({0, 3}));
    }
}

// Counts a text view's editing sessions.
class EditingLog : public ui::TextViewDelegate {
public:
    void textViewDidBeginEditing(ui::TextView&) override { ++began; }
    void textViewDidEndEditing(ui::TextView&) override { ++ended; }
    int began = 0;
    int ended = 0;
};

// A label pinned to the top of a content view (its first subview) over a text view that grows
// with its text down to the bottom.
std::shared_ptr<ui::TextView> labelOverTextView(const std::shared_ptr<ui::View>& content) {
    auto label = std::make_shared<ui::Label>();
    auto text = std::make_shared<ui::TextView>();
    // With scrolling off, the text view's height follows its text, which is what the container is
    // measured from.
    text->setScrollEnabled(false);
    content->addSubview(label);
    content->addSubview(text);
    label->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.top().left().right().equalTo(content); });
    text->makeConstraints([&](layout::ConstraintMaker& make) {
        // Chaining the text view under the label and down to the content's bottom makes the
        // content's height the sum of both.
        make.top().equalTo(layout::bottom(label));
        make.left().right().bottom().equalTo(content);
    });
    return text;
}

TEST_F(TableSelfSizingTest, ATextViewEditingInARowOrHeaderKeepsEditingWhileItIsMeasuredAgain) {
    // Builds a second table whose cells and headers hold a label over a text view, replacing the
    // table from SetUp.
    makeTable();
    table->registerClass("text", [](const std::string& identifier) {
        auto cell =
            std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
        labelOverTextView(cell->contentView());
        return cell;
    });
    table->registerHeaderFooterClass("title", [](const std::string& identifier) {
        auto view = std::make_shared<ui::TableViewHeaderFooterView>(identifier);
        labelOverTextView(view->contentView());
        return view;
    });
    table->setRowHeight(TableView::automaticDimension);
    table->setEstimatedRowHeight(80);
    table->reloadData();
    window->layoutIfNeeded();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ui::View>()> container;
    };
    const std::vector<Case> cases = {
        {"row",
         [this] {
             // Wraps the cell pointer as a View pointer so both cases return one type.
             return std::shared_ptr<ui::View>(table->cellForRowAtIndexPath({0, 2}));
         }},
        {"header", [this] { return table->headerViewForSection(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto container = c.container();
        ASSERT_TRUE(container);
        // A row's container is a cell and a header's is a header-footer view, and the content view
        // is reached differently for each.
        auto* cell = dynamic_cast<ui::TableViewCell*>(container.get());
        auto content = cell
                           ? cell->contentView()
                           : dynamic_cast<ui::TableViewHeaderFooterView&>(*container).contentView();
        // Index 1 is the text view, which was added after the label.
        auto text = std::dynamic_pointer_cast<ui::TextView>(content->subviews().at(1));
        ASSERT_TRUE(text);
        auto log = std::make_shared<EditingLog>();
        text->setDelegate(log);
        ASSERT_TRUE(text->becomeFirstResponder());
        const double before = container->frame().height();
        // Each insertion after the first adds a line, and the empty update pass then measures the
        // container again while the text view must stay first responder.
        for (const char* typed : {"一", "\n二", "\n三"}) {
            text->insertText(typed);
            table->beginUpdates();
            table->endUpdates();
            window->layoutIfNeeded();
            EXPECT_TRUE(text->isFirstResponder()) << "after typing " << typed;
            EXPECT_TRUE(ui::Keyboard::shared().isVisible());
        }
        EXPECT_GT(container->frame().height(), before) << "grew with its text";
        // The same object must still be shown, so the table has not swapped in a dequeued view
        // mid-edit.
        EXPECT_EQ(container, c.container()) << "the same view stays on screen";
        // One begin and no end show that measuring again never ended the editing session.
        EXPECT_EQ(log->began, 1);
        EXPECT_EQ(log->ended, 0);
        text->resignFirstResponder();
        EXPECT_EQ(log->ended, 1);
    }
}

TEST_F(TableSelfSizingTest, ARowOfItsTextLabelAloneFitsTheText) {
    // Replaces the SetUp table with cells that add no subviews of their own.
    makeTable();
    table->registerClass("text", [](const std::string& identifier) {
        auto cell =
            std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
        cell->textLabel()->setNumberOfLines(0);
        // The label stands first among the content view's subviews, where the rows expect it.
        return cell;
    });
    // Only row 1 is long, so its height can be compared with the short row 0.
    texts->texts[1] = kLong;
    table->setRowHeight(TableView::automaticDimension);
    table->setEstimatedRowHeight(80);
    table->reloadData();
    window->layoutIfNeeded();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        auto label = Texts::labelOf(*table->cellForRowAtIndexPath({0, row}));
        // The text's own height at the label's laid-out width, with 10000 standing in for an
        // unbounded height.
        const double text = label->sizeThatFits({label->frame().width(), 10000}).height;
        EXPECT_GT(table->rectForRowAtIndexPath({0, row}).height(), text);
        EXPECT_GE(label->frame().height(), text);
    }
    // The long text wraps to enough lines that its row is more than twice as tall as the short
    // one.
    EXPECT_GT(table->rectForRowAtIndexPath({0, 1}).height(),
              2 * table->rectForRowAtIndexPath({0, 0}).height());
}

} // namespace
