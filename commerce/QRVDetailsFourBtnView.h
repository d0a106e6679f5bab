#pragma once

#include "commerce/FourBtnViewBtnClickDelegate.h"
#include "platform/foundation/Passkey.h"
#include "shell/widgets/QRVSmartBtn.h"

#include <string>
#include <vector>

// A row of icon buttons of equal width filling the row, tagged by their place and reported to a
// delegate. The owner gives the row its size.
class QRVDetailsFourBtnView : public ui::View {
public:
    // One button for each title, with the icon of the same place; a title without an image name
    // gets no icon.
    static std::shared_ptr<QRVDetailsFourBtnView>
    initFourWithTitleArr(const std::vector<std::string>& titleArr,
                         const std::vector<std::string>& imgStrArr);
    explicit QRVDetailsFourBtnView(foundation::Passkey<QRVDetailsFourBtnView>) {}
    std::string className() const override { return "QRVDetailsFourBtnView"; }

    const std::vector<std::shared_ptr<QRVSmartBtn>>& btnArr() const { return btnArr_; }

    std::shared_ptr<FourBtnViewBtnClickDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FourBtnViewBtnClickDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Passes the tapped button to the delegate, if there is one.
    void topBtn(ui::Button& sender);

private:
    void subsLayoutConstraintsWithTitleArr(const std::vector<std::string>& titleArr,
                                           const std::vector<std::string>& imgStrArr);
    // Side by side at equal widths: the first LRpadding from the left, viewPadding apart, the
    // last on the right edge, all as tall as the container.
    static void makeEqualWidthViews(const std::vector<std::shared_ptr<QRVSmartBtn>>& views,
                                    const std::shared_ptr<ui::View>& containerView,
                                    double LRpadding, double viewPadding);

    std::vector<std::shared_ptr<QRVSmartBtn>> btnArr_;
    std::weak_ptr<FourBtnViewBtnClickDelegate> delegate_;
};
