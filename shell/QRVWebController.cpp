/*
 * The web view, loading bar and bar items are each made on first access. viewDidLoad adds the web
 * view and the bar to mainView, pins them, binds the bar to the web view and puts the back item on
 * the left. Navigation callbacks show the bar when a load starts and hide it when the load ends or
 * fails. Back walks the page history and closes the screen by popping it.
 */
#include "shell/QRVWebController.h"

#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/Style.h"

using ui::Color;

std::shared_ptr<web::WebView> QRVWebController::myWkWeb() {
    if (!myWkWeb_) {
        myWkWeb_ = web::WebView::create();
        // shared_from_this needs this screen to be owned by a shared_ptr before the web view is
        // first requested.
        myWkWeb_->setNavigationDelegate(
            std::static_pointer_cast<QRVWebController>(shared_from_this()));
        // The address is read only here, so setting urlStr after the web view exists loads nothing
        // new.
        myWkWeb_->loadRequest(urlStr_);
    }
    return myWkWeb_;
}

std::shared_ptr<WebLoadingBar> QRVWebController::progressView() {
    if (!progressView_) {
        progressView_ = std::make_shared<WebLoadingBar>(Style::loadingBar, Style::loadingBarTrack);
    }
    return progressView_;
}

std::shared_ptr<ui::BarButtonItem> QRVWebController::closeItem() {
    if (!closeItem_) {
        // The action captures a weak reference, so the item stored in closeItem_ does not keep its
        // own screen alive.
        auto weak = weakSelf<QRVWebController>();
        closeItem_ =
            std::make_shared<ui::BarButtonItem>("关闭", ui::BarButtonItemStyle::Plain, [weak] {
                if (auto self = weak.lock()) {
                    self->closeNative();
                }
            });
        closeItem_->setTintColor(Color::white());
    }
    return closeItem_;
}

std::shared_ptr<ui::BarButtonItem> QRVWebController::backItem() {
    if (!backItem_) {
        auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        button->setImage(ui::Image::named("back.png"), ui::ControlStateNormal);
        button->setTitle("返回", ui::ControlStateNormal);
        button->titleLabel()->setFont(Style::barItemFont());
        button->setTitleColor(Color::white(), ui::ControlStateNormal);
        button->addTarget(this, &QRVWebController::backNative, ui::ControlEventTouchUpInside);
        button->sizeToFit();
        button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
        // The fixed 40 by 40 frame replaces the size sizeToFit gave, and the insets move the title
        // 3 points to the right of the image.
        button->setTitleEdgeInsets({0, 3, 0, -5});
        button->setFrame({0, 0, 40, 40});
        backItem_ = std::make_shared<ui::BarButtonItem>(button);
    }
    return backItem_;
}

void QRVWebController::viewDidLoad() {
    XQNavController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    mainView()->addSubview(myWkWeb());
    mainView()->addSubview(progressView());
    addLeftButton();
    layoutConstraints();
    bindReactive();
}

void QRVWebController::layoutConstraints() {
    auto main = mainView();
    myWkWeb()->makeConstraints([&](layout::ConstraintMaker& make) { make.edges().equalTo(main); });
    progressView()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The 2-point bar lies along mainView's top edge, over the web view, which fills the same
        // area.
        make.top().left().right().equalTo(main).offset(0);
        make.height().equalTo(2);
    });
}

void QRVWebController::bindReactive() {
    progressView()->follow(myWkWeb()).disposedBy(disposables());
}

void QRVWebController::addLeftButton() {
    navigationItem()->setLeftBarButtonItem(backItem());
}

void QRVWebController::didStartProvisionalNavigation(web::WebView&) {
    progressView()->setHidden(false);
}

void QRVWebController::didFinishNavigation(web::WebView& webView) {
    // The screen's title follows each finished page, so going back shows the earlier page's title
    // again.
    setTitle(webView.title());
    progressView()->setHidden(true);
}

void QRVWebController::didFailNavigation(web::WebView&, const net::HttpError&) {
    progressView()->setHidden(true);
}

void QRVWebController::backNative() {
    if (myWkWeb()->canGoBack()) {
        myWkWeb()->goBack();
        // After the first step back, a close item appears beside back, letting the user leave
        // without walking the rest of the history. Later steps set the same two items again.
        navigationItem()->setLeftBarButtonItems({backItem(), closeItem()});
    } else {
        // With no page history left, back leaves the screen.
        closeNative();
    }
}

void QRVWebController::closeNative() {
    if (auto nav = navigationController()) {
        nav->popViewControllerAnimated(true);
    }
}
