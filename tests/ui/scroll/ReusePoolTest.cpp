/*
 * Checks a ReusePool of header/footer views. make builds views only from the factory registered
 * for the exact identifier. keep hides views, leaving them in their parent, and stores them by
 * identifier. reuse lends them back, last kept first. place and reclaim split lent views into
 * placed ones and ones returned to the pool. trim drops kept views beyond a per-identifier count.
 */
#include "platform/ui/scroll/ReusePool.h"

#include "platform/ui/scroll/TableViewHeaderFooterView.h"
#include "platform/ui/views/View.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Item = ui::TableViewHeaderFooterView;

// A pool of views that were on screen in a parent, with a factory for "row" that counts what it
// made.
class ReusePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        pool.registerFactory("row", [this](const std::string& identifier) {
            ++made[identifier];
            return std::make_shared<Item>(identifier);
        });
    }

    // A view of the identifier that was on screen.
    std::shared_ptr<Item> shown(const std::string& identifier) {
        // Built directly rather than through the factory, so made stays 0 for these views.
        auto item = std::make_shared<Item>(identifier);
        parent->addSubview(item);
        return item;
    }

    ui::ReusePool<Item> pool;
    std::shared_ptr<ui::View> parent = std::make_shared<ui::View>();
    std::map<std::string, int> made;
};

TEST_F(ReusePoolTest, NewViewsComeFromTheFactoryOfTheirExactIdentifier) {
    auto item = pool.make("row");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->reuseIdentifier(), "row");
    EXPECT_EQ(made["row"], 1);
    EXPECT_EQ(pool.make("Row"), nullptr);
    pool.registerFactory("empty", {});
    EXPECT_EQ(pool.make("empty"), nullptr);
    // make does not fill the pool: nothing was kept, so reuse finds nothing.
    EXPECT_EQ(pool.reuse("row"), nullptr);
}

TEST_F(ReusePoolTest, KeptViewsAreHiddenAndLentLastFirstUntilPlacedOrReclaimed) {
    auto first = shown("row");
    auto second = shown("row");
    auto anonymous = shown("");
    for (const auto& item : {first, second, anonymous}) {
        pool.keep(item);
    }
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(second->isHidden());
    EXPECT_EQ(first->superview(), parent);
    // Without an identifier a view leaves instead.
    EXPECT_EQ(anonymous->superview(), nullptr);
    EXPECT_FALSE(anonymous->isHidden());
    EXPECT_EQ(pool.reuse(""), nullptr);
    EXPECT_EQ(pool.reuse("Row"), nullptr);

    ASSERT_EQ(pool.reuse("row"), second);
    ASSERT_EQ(pool.reuse("row"), first);
    EXPECT_EQ(pool.reuse("row"), nullptr);
    // first was placed, so reclaim returns only second, which was lent but not placed.
    pool.place(*first);
    pool.reclaim();
    ASSERT_EQ(pool.reuse("row"), second);
    EXPECT_EQ(pool.reuse("row"), nullptr);
    // Reclaimed twice, it is kept once.
    pool.reclaim();
    pool.reclaim();
    EXPECT_EQ(pool.reuse("row"), second);
    EXPECT_EQ(pool.reuse("row"), nullptr);
    // reuse never calls the factory, since every view here came from shown.
    EXPECT_EQ(made["row"], 0);
}

TEST_F(ReusePoolTest, TrimKeepsAsManyAsAreOnScreenAndAtLeastTwoOfEachIdentifier) {
    struct Case {
        std::size_t onScreen;
        std::size_t kept;
    };
    // Six of each identifier are kept, and trim(onScreen) is expected to leave min(6, max(2,
    // onScreen)) of each. So 0 gives 2, 3 gives 3, and 9 gives 6, since only six exist.
    for (Case c : std::vector<Case>{{0, 2}, {1, 2}, {2, 2}, {3, 3}, {5, 5}, {9, 6}}) {
        SCOPED_TRACE(c.onScreen);
        ui::ReusePool<Item> fresh;
        std::vector<std::shared_ptr<Item>> items;
        for (const std::string identifier : {"a", "b"}) {
            for (int i = 0; i < 6; ++i) {
                items.push_back(shown(identifier));
                fresh.keep(items.back());
            }
        }
        fresh.trim(c.onScreen);
        for (const std::string identifier : {"a", "b"}) {
            std::size_t left = 0;
            while (auto item = fresh.reuse(identifier)) {
                ++left;
                EXPECT_EQ(item->superview(), parent);
            }
            EXPECT_EQ(left, c.kept);
        }
        // Trimmed views leave the parent, so both identifiers together leave 2 × kept in it.
        std::size_t inParent = 0;
        for (const auto& item : items) {
            inParent += item->superview() == parent;
        }
        EXPECT_EQ(inParent, 2 * c.kept);
        // parent is shared by every case, so its views are removed before the next case.
        for (const auto& item : items) {
            item->removeFromSuperview();
        }
    }
}

} // namespace
