#pragma once

#include "platform/ui/views/View.h"

#include <functional>

namespace ui {

// The view of a container controller: lays out through a callback the controller sets.
class ContainerView : public View {
public:
    using View::View;
    std::string className() const override { return "ContainerView"; }

    void setLayoutHandler(std::function<void()> handler) { layoutHandler_ = std::move(handler); }
    void layoutSubviews() override;

protected:
    void boundsSizeDidChange() override;

private:
    std::function<void()> layoutHandler_;
};

} // namespace ui
