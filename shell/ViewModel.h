#pragma once

#include "platform/foundation/SharedObject.h"

#include <memory>

namespace ui {
class ProgressHUD;
}

// Base of the view models: bindings are wired as soon as the model exists.
class ViewModel : public foundation::SharedObject<ViewModel> {
public:
    virtual ~ViewModel() = default;

    // Creates a view model, then runs its bindReactive and clears myHUD.
    template <class T, class... Args> static std::shared_ptr<T> create(Args&&... args) {
        auto model = std::make_shared<T>(std::forward<Args>(args)...);
        model->init();
        return model;
    }

    std::shared_ptr<ui::ProgressHUD> myHUD() const { return myHUD_; }
    void setMyHUD(std::shared_ptr<ui::ProgressHUD> hud) { myHUD_ = std::move(hud); }

protected:
    ViewModel() = default;
    // Sets up the model's signals and commands.
    virtual void bindReactive() {}

private:
    void init();

    std::shared_ptr<ui::ProgressHUD> myHUD_;
};
