/*
 * Chains each row's top to the row before it, so the order in the vector is the order on screen.
 * Heights are given in design points and scaled by sp, and an empty list adds no constraints.
 */
#include "account/SettingsRows.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"

void SettingsRows::stack(const std::shared_ptr<ui::View>& container,
                         const std::vector<std::pair<std::shared_ptr<ui::View>, double>>& rows) {
    std::shared_ptr<ui::View> previous;
    for (const auto& [row, height] : rows) {
        row->makeConstraints([&](layout::ConstraintMaker& make) {
            make.left().right().equalTo(container);
            if (previous) {
                make.top().equalTo(layout::bottom(previous)).offset(sp(0.5));
            } else {
                make.top().equalTo(container).offset(sp(18));
            }
            make.height().equalTo(sp(height));
        });
        // This is updated after the block, so the next row's block sees the row just placed.
        previous = row;
    }
}
