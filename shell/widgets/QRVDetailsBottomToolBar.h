#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "shell/widgets/BottomToolBarClickDelegate.h"

#include <string>
#include <vector>

// The bar along the bottom of the article and store pages: a comment button, a row of icon
// buttons reported to a delegate by tag, a "99+" badge, and on the store page a phone button.
class QRVDetailsBottomToolBar : public ui::View {
public:
    // The article bar: a wide comment button at the left, icon 0 at the right end.
    static std::shared_ptr<QRVDetailsBottomToolBar>
    initDetailsForArticleWithBtnImageStrArray(const std::vector<std::string>& imageNames);
    // The store bar: icon 0 at the left end, comment and phone buttons at the right.
    static std::shared_ptr<QRVDetailsBottomToolBar>
    initDetailsForStoreWithBtnImageStrArray(const std::vector<std::string>& imageNames);
    explicit QRVDetailsBottomToolBar(foundation::Passkey<QRVDetailsBottomToolBar>) {}
    std::string className() const override { return "QRVDetailsBottomToolBar"; }

    std::shared_ptr<ui::Button> articleCommentBtn();
    void setArticleCommentBtn(std::shared_ptr<ui::Button> button) {
        articleCommentBtn_ = std::move(button);
    }
    std::shared_ptr<ui::Button> storeCommentBtn();
    void setStoreCommentBtn(std::shared_ptr<ui::Button> button) {
        storeCommentBtn_ = std::move(button);
    }
    std::shared_ptr<ui::Button> storePhoneBtn();
    void setStorePhoneBtn(std::shared_ptr<ui::Button> button) {
        storePhoneBtn_ = std::move(button);
    }
    std::shared_ptr<ui::Label> badgeNumLab();
    void setBadgeNumLab(std::shared_ptr<ui::Label> label) { badgeNumLab_ = std::move(label); }

    std::shared_ptr<BottomToolBarClickDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BottomToolBarClickDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Passes the tapped icon button to the delegate, if there is one.
    void choiceToolBarBtn(ui::Button& sender);

private:
    enum class Variant { Article, Store };

    static std::shared_ptr<QRVDetailsBottomToolBar> makeBar();
    void layoutConstraintsForArticleWithImageStrArry(const std::vector<std::string>& imageNames);
    void layoutConstraintsForStoreWithImageStrArry(const std::vector<std::string>& imageNames);
    // Adds and constrains the icon buttons, with the badge on the one at badgeIndex.
    void addIconBtns(const std::vector<std::string>& imageNames, Variant variant,
                     std::size_t badgeIndex);
    // A white outlined pill with the grey "写评论" title.
    static std::shared_ptr<ui::Button> makeCommentBtn();

    std::shared_ptr<ui::Button> articleCommentBtn_;
    std::shared_ptr<ui::Button> storeCommentBtn_;
    std::shared_ptr<ui::Button> storePhoneBtn_;
    std::shared_ptr<ui::Label> badgeNumLab_;
    std::weak_ptr<BottomToolBarClickDelegate> delegate_;
};
