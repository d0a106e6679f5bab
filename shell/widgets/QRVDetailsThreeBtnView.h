#pragma once

#include "platform/foundation/Passkey.h"
#include "shell/widgets/QRVSmartBtn.h"
#include "shell/widgets/ThreeBtnViewClickDelegate.h"

#include <string>
#include <vector>

// Three equal icon buttons side by side, centred, reporting taps to a delegate.
class QRVDetailsThreeBtnView : public ui::View {
public:
    QRVDetailsThreeBtnView(foundation::Passkey<QRVDetailsThreeBtnView>,
                           std::vector<std::string> titleArr, std::vector<std::string> imgStrArr);
    // A row of buttons with the titles and icon names from left to right; a missing entry
    // gives an empty title or no icon.
    static std::shared_ptr<QRVDetailsThreeBtnView>
    initThreeWithTitleArr(const std::vector<std::string>& titleArr,
                          const std::vector<std::string>& imgStrArr);
    std::string className() const override { return "QRVDetailsThreeBtnView"; }

    std::shared_ptr<ui::View> btnsView();
    void setBtnsView(std::shared_ptr<ui::View> view) { btnsView_ = std::move(view); }
    std::shared_ptr<QRVSmartBtn> leftBtn();
    void setLeftBtn(std::shared_ptr<QRVSmartBtn> button) { leftBtn_ = std::move(button); }
    std::shared_ptr<QRVSmartBtn> midBtn();
    void setMidBtn(std::shared_ptr<QRVSmartBtn> button) { midBtn_ = std::move(button); }
    std::shared_ptr<QRVSmartBtn> rightBtn();
    void setRightBtn(std::shared_ptr<QRVSmartBtn> button) { rightBtn_ = std::move(button); }

    std::shared_ptr<ThreeBtnViewClickDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ThreeBtnViewClickDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void addSubviews();
    // Passes the tapped button to the delegate, if there is one.
    void topBtn(QRVSmartBtn& sender);

private:
    // The button of one position, tagged and wired to topBtn.
    std::shared_ptr<QRVSmartBtn> makeBtn(std::size_t index);

    std::vector<std::string> titleArr_;
    std::vector<std::string> imgStrArr_;
    std::shared_ptr<ui::View> btnsView_;
    std::shared_ptr<QRVSmartBtn> leftBtn_;
    std::shared_ptr<QRVSmartBtn> midBtn_;
    std::shared_ptr<QRVSmartBtn> rightBtn_;
    std::weak_ptr<ThreeBtnViewClickDelegate> delegate_;
};
