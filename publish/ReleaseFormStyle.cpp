/*
 * Makes the grey scroll area and the white text fields that the publish forms share. It also
 * stacks a column of rows inside a scroll area with constraints, row by row, each pinned to the
 * previous one.
 */
#include "publish/ReleaseFormStyle.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<ui::ScrollView> ReleaseFormStyle::scrollArea() {
    auto area = std::make_shared<ui::ScrollView>();
    area->setBackgroundColor(Style::pageBackground);
    area->setShowsVerticalScrollIndicator(false);
    return area;
}

std::shared_ptr<ui::TextField> ReleaseFormStyle::field(const std::string& placeholder,
                                                       double inset) {
    auto field = std::make_shared<ui::TextField>();
    field->setBackgroundColor(ui::Color::white());
    field->setPlaceholder(placeholder);
    // An empty left view of the inset's width pushes both text and placeholder right. Its zero
    // height leaves the field's own height alone.
    field->setLeftView(std::make_shared<ui::View>(ui::Rect{0, 0, sp(inset), 0}));
    field->setLeftViewMode(ui::TextFieldViewMode::Always);
    field->setFont(Style::inputFont());
    field->setTextColor(Style::darkText);
    return field;
}

void ReleaseFormStyle::layoutColumn(const std::shared_ptr<ui::ScrollView>& area,
                                    const std::vector<Row>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].view->makeConstraints([&](layout::ConstraintMaker& make) {
            // Rows {a, gap 10, height 44} and {b, gap 5, height 44} put a 10 below the area's top
            // and b 5 below a. The bottom of b ends the content, so the content height is
            // 10+44+5+44, each scaled.
            if (i == 0) {
                make.top().equalTo(area).offset(sp(rows[i].gap));
            } else {
                make.top().equalTo(layout::bottom(rows[i - 1].view)).offset(sp(rows[i].gap));
            }
            make.left().right().equalTo(area);
            make.width().equalTo(area);
            make.height().equalTo(sp(rows[i].height));
            // With one row, that row takes both the top and the bottom rule; an empty list adds no
            // constraints.
            if (i + 1 == rows.size()) {
                make.bottom().equalTo(area);
            }
        });
    }
}
