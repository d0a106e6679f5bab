/*
 * viewDidLoad hides the status bar and adds the pager and the dots. layoutConstraints fills the
 * pager with one image view per name, side by side, and makeEqualWidthViews places a clear entry
 * button on the last page. Scrolling moves the current dot, and the entry button presents whatever
 * the factory builds. The status bar returns when this screen is about to disappear.
 */
#include "shell/QRVWelcomeVC.h"

#include "platform/ui/controllers/Application.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

#include <cmath>

namespace {

// kPageImages is sized by this count and the dots use it too, so the two always agree.
constexpr int kPages = 3;
constexpr const char* kPageImages[kPages] = {"1", "2", "3"};

ui::Size screenSize() {
    return ui::Screen::main().bounds().size;
}

} // namespace

QRVWelcomeVC::QRVWelcomeVC(TabBarFactory tabBarFactory)
    : tabBarFactory_(std::move(tabBarFactory)) {}

std::shared_ptr<ui::ScrollView> QRVWelcomeVC::welcomeView() {
    if (!welcomeView_) {
        welcomeView_ = std::make_shared<ui::ScrollView>();
        welcomeView_->setShowsHorizontalScrollIndicator(false);
        welcomeView_->setPagingEnabled(true);
        welcomeView_->setBounces(false);
        welcomeView_->setDelegate(weakSelf<QRVWelcomeVC>());
    }
    return welcomeView_;
}

std::shared_ptr<ui::PageControl> QRVWelcomeVC::welcomePage() {
    if (!welcomePage_) {
        welcomePage_ = std::make_shared<ui::PageControl>();
        welcomePage_->setNumberOfPages(kPages);
        // Taps on the dots do nothing; the current dot only follows scrolling.
        welcomePage_->setUserInteractionEnabled(false);
        welcomePage_->setPageIndicatorTintColor(ui::Color::white());
        welcomePage_->setCurrentPageIndicatorTintColor(Style::pageIndicator);
    }
    return welcomePage_;
}

void QRVWelcomeVC::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clear());
    auto& app = ui::Application::shared();
    app.setStatusBarStyle(ui::StatusBarStyle::LightContent);
    app.setStatusBarHidden(true);
    view()->addSubview(welcomeView());
    view()->addSubview(welcomePage());
    layoutConstraints();
}

void QRVWelcomeVC::layoutConstraints() {
    auto container = view();
    welcomeView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(container); });
    std::vector<std::shared_ptr<ui::View>> pages;
    for (const char* name : kPageImages) {
        pages.push_back(std::make_shared<ui::ImageView>(ui::Image::named(name)));
    }
    // Zero padding: the first page starts at the content's left edge and the pages touch.
    makeEqualWidthViews(pages, welcomeView(), 0, 0);
    welcomePage()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.height().equalTo(sp(20));
        make.centerX().equalTo(container);
        make.bottom().equalTo(container).offset(-sp(40));
    });
}

void QRVWelcomeVC::makeEqualWidthViews(const std::vector<std::shared_ptr<ui::View>>& views,
                                       const std::shared_ptr<ui::View>& containerView,
                                       double LRpadding, double viewPadding) {
    const ui::Size screen = screenSize();
    std::shared_ptr<ui::View> previous;
    for (const auto& view : views) {
        containerView->addSubview(view);
        view->makeConstraints([&](layout::ConstraintMaker& make) {
            // At the top of the content, which is one page high.
            make.top().equalTo(containerView);
            make.bottom().equalTo(containerView);
            // Pinning top and bottom to the scroll view, with a fixed screen height, makes the
            // content exactly one page tall, so it scrolls only sideways.
            make.height().equalTo(screen.height);
            if (!previous) {
                make.left().equalTo(containerView).offset(LRpadding);
                // Only the first page takes its width from the screen, and each later page copies
                // the one before it. Example: on a 375-point screen, three pages span 1125 points.
                make.width().equalTo(screen.width);
            } else {
                make.left().equalTo(layout::right(previous)).offset(viewPadding);
                make.width().equalTo(previous);
            }
        });
        previous = view;
    }
    // An empty list adds no pages and no entry button.
    if (!previous) {
        return;
    }
    // Pinning the last page's right edge to the container closes off the content width, so paging
    // can reach the last page.
    previous->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.right().equalTo(containerView); });

    auto entry = std::make_shared<ui::Button>(ui::ButtonType::System);
    entry->setBackgroundColor(ui::Color::clear());
    entry->addTarget(this, &QRVWelcomeVC::topBtn, ui::ControlEventTouchUpInside);
    containerView->addSubview(entry);
    entry->makeConstraints([&](layout::ConstraintMaker& make) {
        make.width().equalTo(sp(120));
        make.height().equalTo(sp(40));
        // In design points, the 120-sp button's centre sits at 247.5 of the last page's 375
        // points, so it spans 187.5 to 307.5.
        make.centerX().equalTo(previous).offset(sp(60));
        // H - 80 sp below the content's top: 80 sp above the page's bottom.
        make.bottom().equalTo(layout::top(containerView)).offset(screen.height - sp(80));
    });
}

void QRVWelcomeVC::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // lround picks the nearest page. An offset of 1.6 screen widths lights the third dot, and 1.4
    // lights the second.
    welcomePage()->setCurrentPage(
        static_cast<int>(std::lround(scrollView.contentOffset().x / screenSize().width)));
}

void QRVWelcomeVC::topBtn(ui::Control& /*sender*/) {
    // A new tab bar is built on every tap and presented over this screen.
    presentViewController(tabBarFactory_(), true);
}

void QRVWelcomeVC::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Undoes the hiding done in viewDidLoad, so the screens that follow show the status bar.
    ui::Application::shared().setStatusBarHidden(false);
}
