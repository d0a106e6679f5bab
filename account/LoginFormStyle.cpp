/*
 * Builds the rounded text fields and accent buttons used on the account forms and stacks such
 * views in a centred column. roundField and accentButton use the same corner radius as roundRow,
 * so fields, buttons and other rows all get the same pill shape. layoutColumn only adds
 * constraints, so every row must already be a subview of the container.
 */
#include "account/LoginFormStyle.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Label.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<ui::TextField> LoginFormStyle::roundField(const std::string& placeholder) {
    auto field = std::make_shared<ui::TextField>();
    field->setBackgroundColor(ui::Color::white());
    field->setPlaceholder(placeholder);
    roundRow(*field);
    // The blank left view is sp(21) wide and pushes the text in from the rounded edge. Mode Always
    // keeps that inset both while editing and while the field is empty.
    field->setLeftView(std::make_shared<ui::View>(ui::Rect{0, 0, sp(21), sp(43)}));
    field->setLeftViewMode(ui::TextFieldViewMode::Always);
    return field;
}

void LoginFormStyle::roundRow(ui::View& row) {
    // sp(21.5) is half of the sp(43) row height that layoutColumn gives, so both ends are fully
    // round.
    row.setCornerRadius(sp(21.5));
    row.setClipsToBounds(true);
    row.setBorderWidth(0.5);
    row.setBorderColor(Style::fieldBorder);
}

std::shared_ptr<ui::Button> LoginFormStyle::accentButton(const std::string& title) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    button->setTitle(title, ui::ControlStateNormal);
    button->titleLabel()->setFont(Style::buttonFont());
    button->setBackgroundColor(Style::accent);
    button->setCornerRadius(sp(21.5));
    button->setClipsToBounds(true);
    return button;
}

void LoginFormStyle::layoutColumn(const std::shared_ptr<ui::View>& container,
                                  const std::vector<Row>& rows) {
    // Holds the previous row, so each row hangs below it by its own gap. It is empty only for the
    // first row, which measures its gap from the container's top.
    std::shared_ptr<ui::View> above;
    for (const auto& [row, gap] : rows) {
        row->makeConstraints([&](layout::ConstraintMaker& make) {
            make.centerX().equalTo(container);
            if (above) {
                make.top().equalTo(layout::bottom(above)).offset(gap);
            } else {
                make.top().equalTo(container).offset(gap);
            }
            make.width().equalTo(290);
            make.height().equalTo(sp(43));
        });
        above = row;
    }
}
