// View's constraint members, next to the builder they use.
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/layout/ViewLayout.h"
#include "platform/ui/views/View.h"

namespace ui {

// All three builders fill a maker bound to this view and pass its constraints to the layout state.
// make adds them, update changes the constants of matching ones, and remake replaces the whole
// set.
void View::makeConstraints(const std::function<void(layout::ConstraintMaker&)>& block) {
    layout::ConstraintMaker maker(*this);
    block(maker);
    layoutState().make(maker.constraints());
}

void View::updateConstraints(const std::function<void(layout::ConstraintMaker&)>& block) {
    layout::ConstraintMaker maker(*this);
    block(maker);
    layoutState().update(maker.constraints());
}

void View::remakeConstraints(const std::function<void(layout::ConstraintMaker&)>& block) {
    layout::ConstraintMaker maker(*this);
    block(maker);
    layoutState().remake(maker.constraints());
}

layout::ViewLayout& View::layoutState() {
    // Created only on first use, so code that merely inspects layout checks hasLayoutState first.
    if (!layoutState_) {
        layoutState_ = std::make_shared<layout::ViewLayout>(*this);
    }
    return *layoutState_;
}

} // namespace ui
