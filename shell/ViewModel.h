#pragma once

#include "platform/foundation/Disposables.h"
#include "platform/foundation/SharedObject.h"

#include <concepts>
#include <memory>

namespace ui {
class ProgressHUD;
}

// Base of the view models: bindings are wired as soon as the model exists.
class ViewModel : public foundation::SharedObject<ViewModel> {
public:
    virtual ~ViewModel() = default;

    // Made only by create(), so that no view model skips its set-up; subclasses take the key
    // with `using ViewModel::ViewModel;` (or pass it on from a constructor of their own).
    class Key {
        friend class ViewModel;
        Key() = default;
    };
    explicit ViewModel(Key) {}

    // The one way to make a view model: makes it, then runs its bindReactive and clears myHUD.
    template <std::derived_from<ViewModel> T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto model = std::make_shared<T>(Key(), std::forward<Args>(args)...);
        model->init();
        return model;
    }

    std::shared_ptr<ui::ProgressHUD> myHUD() const { return myHUD_; }
    void setMyHUD(std::shared_ptr<ui::ProgressHUD> hud) { myHUD_ = std::move(hud); }
    // The subscriptions this model made; they end when it is destroyed.
    foundation::Disposables& disposables() { return disposables_; }

protected:
    // Sets up the model's signals and commands.
    virtual void bindReactive() {}

private:
    void init();

    std::shared_ptr<ui::ProgressHUD> myHUD_;
    foundation::Disposables disposables_;
};
