#pragma once

#include "../scroll/ScrollTesting.h"
#include "platform/ui/collection/CollectionView.h"
#include "platform/ui/collection/CollectionViewCell.h"
#include "platform/ui/collection/CollectionViewDataSource.h"
#include "platform/ui/collection/CollectionViewDelegate.h"

#include <memory>
#include <numeric>
#include <set>
#include <vector>

// Sections of items, each item a number its cell carries in its tag; logs selections.
class Items : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    // Sections of 0, 1, 2 ... numbered across sections.
    void fill(const std::vector<int>& counts) {
        sections.clear();
        int next = 0;
        for (int count : counts) {
            sections.emplace_back(count);
            std::iota(sections.back().begin(), sections.back().end(), next);
            next += count;
        }
    }

    int numberOfSectionsInCollectionView(ui::CollectionView&) override {
        return static_cast<int>(sections.size());
    }
    int numberOfItemsInSection(ui::CollectionView&, int section) override {
        return static_cast<int>(sections[section].size());
    }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                   ui::IndexPath path) override {
        auto cell = view.dequeueReusableCellWithReuseIdentifier("item", path);
        cell->setTag(sections[path.section][path.item()]);
        cell->setHidden(hidden.contains(cell->tag()));
        return cell;
    }
    void didSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath path) override {
        selected.push_back(path);
    }

    std::vector<std::vector<int>> sections;
    // Items whose cells are hidden.
    std::set<int> hidden;
    std::vector<ui::IndexPath> selected;
};

// A collection in the window fed by items, whose factory counts the cells it makes.
class CollectionTest : public ScrollTest {
protected:
    void make(Rect frame, const std::shared_ptr<ui::CollectionViewFlowLayout>& layout,
              ui::EdgeInsets contentInset = {}) {
        if (view) {
            view->removeFromSuperview();
        }
        view = std::make_shared<ui::CollectionView>(frame, layout);
        view->setContentInset(contentInset);
        created = 0;
        view->registerClass("item", [this](const std::string&) {
            ++created;
            return std::make_shared<ui::CollectionViewCell>();
        });
        view->setDataSource(items);
        view->setDelegate(items);
        window->addSubview(view);
        window->layoutIfNeeded();
    }

    // The collection's cells that are subviews, shown, pooled or fading.
    int cellSubviews() const {
        int n = 0;
        for (const auto& v : view->subviews()) {
            n += dynamic_cast<ui::CollectionViewCell*>(v.get()) != nullptr;
        }
        return n;
    }

    // Every cell on screen carries its item and stands at its item's frame.
    void expectCellsMatchItems() {
        for (ui::IndexPath path : view->indexPathsForVisibleItems()) {
            auto cell = view->cellForItemAtIndexPath(path);
            ASSERT_EQ(cell->tag(), items->sections[path.section][path.item()]);
            ASSERT_EQ(cell->frame(), view->frameForItemAtIndexPath(path));
            ASSERT_FALSE(cell->isHidden());
        }
    }

    // Window coordinates of the middle of an item.
    Point centreOf(ui::IndexPath path) {
        Rect r = view->convertRectToView(view->frameForItemAtIndexPath(path), nullptr);
        return {r.midX(), r.midY()};
    }

    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<ui::CollectionView> view;
    int created = 0;
};
