#pragma once

#include "platform/ui/views/View.h"

#include <memory>
#include <string>

namespace ui {

// One item of a collection: the content view its views go in, and the selected and highlighted
// states the collection sets, which a subclass shows by overriding the setters.
//
// The content view is made on first access, which needs the cell to be held by a shared_ptr
// already (so not from a constructor); the collection view makes it for the cells it hands out.
class CollectionViewCell : public View {
public:
    CollectionViewCell() = default;
    explicit CollectionViewCell(Rect frame) : View(frame) {}
    std::string className() const override { return "CollectionViewCell"; }

    // The identifier the cell was registered under; the collection keeps the cell for reuse
    // under it.
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Fills the cell.
    std::shared_ptr<View> contentView();

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // Called when the collection hands the cell out again from its reuse pool.
    virtual void prepareForReuse() {}

    void layoutSubviews() override;

protected:
    void boundsSizeDidChange() override;

private:
    friend class CollectionView;

    std::string reuseIdentifier_;
    bool selected_ = false;
    bool highlighted_ = false;
    std::shared_ptr<View> contentView_;
};

} // namespace ui
