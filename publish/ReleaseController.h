#pragma once

#include "platform/foundation/Passkey.h"
#include "publish/QRVShareOrReleModel.h"
#include "publish/QRVShareOrReleView.h"
#include "publish/SharOrReleBtnsClickDelegate.h"
#include "publish/popViewController.h"

#include <optional>

// The Publish overlay: over the full screen, the tab bar dimmed beneath, the menu sheet along
// its bottom; an entry hides the sheet and pushes its publish screen, close dismisses it. A tap on
// the dimmed screen does nothing.
class ReleaseController : public popViewController, public SharOrReleBtnsClickDelegate {
public:
    explicit ReleaseController(foundation::Passkey<ReleaseController>) {}
    static std::shared_ptr<ReleaseController> create();

    // The menu sheet, reporting to this controller.
    std::shared_ptr<QRVShareOrReleView> myViews();
    void setMyViews(std::shared_ptr<QRVShareOrReleView> view) { myViews_ = std::move(view); }
    // The six entries' captions and icons.
    const QRVShareOrReleModel& models();
    void setModels(const QRVShareOrReleModel& model) { models_ = model; }

    void layoutConstraints();
    // Hides the sheet, then opens the entry's publish screen (111 to 116) or closes (117).
    void btnsClick(int tag) override;
    // Closes the menu while it shows; from a publish screen, pops as the swipe back would.
    bool performEscape() override;

protected:
    void viewDidLoad() override;

private:
    // Whether the menu shows: no publish screen was opened from it.
    bool showsMenu() const { return viewControllers().empty(); }
    // Shows the bar, which stays visible from the first publish screen on, and pushes.
    void pushPublishScreen(std::shared_ptr<ui::ViewController> screen);

    std::shared_ptr<QRVShareOrReleView> myViews_;
    std::optional<QRVShareOrReleModel> models_;
};
