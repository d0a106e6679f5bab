#pragma once

#include "ScrollTesting.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Sections of rows whose cells carry their row in their tag (section * 10000 + row, plus 1000000
// per generation of the data). It answers only what the test sets, and logs selections and the
// header and footer views it was asked for.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static int tagOf(ui::IndexPath p, int generation = 0) {
        return generation * 1000000 + p.section * 10000 + p.row;
    }

    int numberOfSectionsInTableView(ui::TableView&) override {
        return static_cast<int>(counts.size());
    }
    int numberOfRowsInSection(ui::TableView&, int section) override { return counts[section]; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             ui::IndexPath path) override {
        auto cell = reuse
                        ? table.dequeueReusableCellWithIdentifier("row", path)
                        : std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
        cell->setTag(tagOf(path, generation));
        return cell;
    }

    std::optional<double> heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path) override {
        auto it = rowHeights.find(path.row);
        return it == rowHeights.end() ? std::nullopt : std::optional<double>(it->second);
    }
    std::optional<double> heightForHeaderInSection(ui::TableView&, int) override {
        return headerHeight;
    }
    std::optional<double> heightForFooterInSection(ui::TableView&, int) override {
        return footerHeight;
    }
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView&, int section) override {
        asked.push_back("header " + std::to_string(section));
        return std::make_shared<ui::View>();
    }
    std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView&, int section) override {
        asked.push_back("footer " + std::to_string(section));
        return std::make_shared<ui::View>();
    }
    void didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath path) override {
        selected.push_back(path);
    }
    void scrollViewDidScroll(ui::ScrollView&) override { ++scrolls; }

    std::vector<int> counts{20};
    int generation = 0;
    bool reuse = true;
    // Answered heights by row, in every section.
    std::map<int, double> rowHeights;
    std::optional<double> headerHeight;
    std::optional<double> footerHeight;
    std::vector<std::string> asked;
    std::vector<ui::IndexPath> selected;
    int scrolls = 0;
};

// A full-screen table in the window, fed by rows, whose cells come from a factory that counts
// them.
class TableTest : public ScrollTest {
protected:
    void makeTable(ui::TableViewStyle style = ui::TableViewStyle::Plain) {
        if (table) {
            table->removeFromSuperview();
        }
        table = std::make_shared<ui::TableView>(Rect{0, 0, 375, 667}, style);
        created = 0;
        table->registerClass("row", [this](const std::string& identifier) {
            ++created;
            return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
        });
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        window->layoutIfNeeded();
    }
    void SetUp() override {
        ScrollTest::SetUp();
        makeTable();
    }

    // The table's cells that are subviews, shown or pooled.
    int cellSubviews() const {
        int n = 0;
        for (const auto& v : table->subviews()) {
            n += dynamic_cast<ui::TableViewCell*>(v.get()) != nullptr;
        }
        return n;
    }
    // Window coordinates of the middle of a row.
    Point centreOf(ui::IndexPath path) {
        Rect r = table->convertRectToView(table->rectForRowAtIndexPath(path), nullptr);
        return {r.midX(), r.midY()};
    }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<ui::TableView> table;
    int created = 0;
};
