#pragma once

#include "platform/ui/views/View.h"

#include <memory>
#include <string>

namespace ui {

class Label;

// A section's header or footer that a table keeps for reuse under its identifier: the content
// view its views go in, and a one-line text label.
//
// The content view and the label are made on first access, which needs the view to be held by a
// shared_ptr already (so not from a constructor).
class TableViewHeaderFooterView : public View {
public:
    explicit TableViewHeaderFooterView(std::string reuseIdentifier = {})
        : reuseIdentifier_(std::move(reuseIdentifier)) {}
    std::string className() const override { return "TableViewHeaderFooterView"; }

    // Identifiers are compared exactly: "Header" and "header" are two pools.
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Fills the view.
    std::shared_ptr<View> contentView();
    // Across the content view, 15 points in from either side.
    std::shared_ptr<Label> textLabel();
    // Called when the table hands the view out again from its pool, before the delegate binds it.
    virtual void prepareForReuse() {}

    void layoutSubviews() override;

protected:
    void boundsSizeDidChange() override;

private:
    friend class TableView;

    std::string reuseIdentifier_;
    // Set while the table measures the content view, which then takes its size from its
    // constraints.
    bool measuring_ = false;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
};

} // namespace ui
