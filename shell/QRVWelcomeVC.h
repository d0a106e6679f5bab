#pragma once

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/views/Control.h"
#include "platform/ui/views/PageControl.h"

#include <functional>
#include <memory>
#include <vector>

// A full-screen introduction of three pictures paged horizontally, with dots, and an invisible
// entry button on the last picture that presents the root tab bar.
class QRVWelcomeVC : public ui::ViewController, public ui::ScrollViewDelegate {
public:
    // Makes a new root tab bar; handed in by whoever shows this screen, as the tab bar belongs
    // to the composition root.
    using TabBarFactory = std::function<std::shared_ptr<ui::ViewController>()>;

    explicit QRVWelcomeVC(TabBarFactory tabBarFactory);

    // The pager holding the three pictures.
    std::shared_ptr<ui::ScrollView> welcomeView();
    void setWelcomeView(std::shared_ptr<ui::ScrollView> view) { welcomeView_ = std::move(view); }
    // The page dots; not interactive.
    std::shared_ptr<ui::PageControl> welcomePage();
    void setWelcomePage(std::shared_ptr<ui::PageControl> control) {
        welcomePage_ = std::move(control);
    }

    void layoutConstraints();
    // Lays the pages side by side in the container, each a screen wide and high, then adds the
    // entry button over the last one.
    void makeEqualWidthViews(const std::vector<std::shared_ptr<ui::View>>& views,
                             const std::shared_ptr<ui::View>& containerView, double LRpadding,
                             double viewPadding);
    // The dot of the page nearest to the offset.
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    // Presents a new tab bar over this screen.
    void topBtn(ui::Control& sender);

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    TabBarFactory tabBarFactory_;
    std::shared_ptr<ui::ScrollView> welcomeView_;
    std::shared_ptr<ui::PageControl> welcomePage_;
};
