#pragma once

#include "platform/ui/views/View.h"

#include <memory>
#include <string>

namespace ui {

class Label;

enum class TableViewCellStyle { Default };
enum class TableViewCellSelectionStyle { None, Default };

// One row of a table: the content view the row's views go in, a grey background while touched or
// selected, and the separator line the table asks for along its bottom. The cell's subtree is
// laid out alone (layout::ViewLayout::isolate): constraints reaching out of it do not hold.
//
// The content view and the text label are made on first access, which needs the cell to be held
// by a shared_ptr already (so not from a constructor).
class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});
    std::string className() const override { return "TableViewCell"; }

    TableViewCellStyle style() const { return style_; }
    // The table keeps the cell for reuse under this identifier; without one it is dropped when
    // its row leaves the screen.
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Fills the cell.
    std::shared_ptr<View> contentView();
    // A one-line label across the content view, 15 points in from either side.
    std::shared_ptr<Label> textLabel();

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    // Called when the table hands the cell out again from its reuse pool.
    virtual void prepareForReuse() {}

    void layoutSubviews() override;

protected:
    void boundsSizeDidChange() override;

private:
    friend class TableView;

    // What the text label needs at that width of the cell, with its margins above and below;
    // 0 without a text label.
    double textLabelFittingHeight(double width) const;
    // The separator along the bottom edge, inset from the sides; none when not shown.
    void setSeparator(bool shown, Color color, EdgeInsets inset);
    void layoutParts();
    void updateBackground();

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    // Set while the table measures the content view, which then takes its size from its
    // constraints.
    bool measuring_ = false;
    bool selected_ = false;
    bool highlighted_ = false;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<View> selectedBackground_;
    std::shared_ptr<View> separator_;
    EdgeInsets separatorInset_;
};

} // namespace ui
