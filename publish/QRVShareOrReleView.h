#pragma once

#include "platform/foundation/Passkey.h"
#include "publish/QRVShareOrReleModel.h"
#include "publish/SharOrReleBtnsClickDelegate.h"
#include "shell/widgets/QRVMineSmartBtn.h"

#include <memory>

// The publish menu sheet: six entries in two rows of three over a round close button; it reports
// each tap's tag to its delegate and navigates nowhere itself.
class QRVShareOrReleView : public ui::View {
public:
    explicit QRVShareOrReleView(foundation::Passkey<QRVShareOrReleView>) {}
    // A grey-232 sheet with its entries wired and laid out; the owner places it.
    static std::shared_ptr<QRVShareOrReleView> create();
    std::string className() const override { return "QRVShareOrReleView"; }

    std::shared_ptr<ui::View> shaOrReleView();
    void setShaOrReleView(std::shared_ptr<ui::View> view) { shaOrReleView_ = std::move(view); }
    std::shared_ptr<ui::View> btnsView();
    void setBtnsView(std::shared_ptr<ui::View> view) { btnsView_ = std::move(view); }
    std::shared_ptr<QRVMineSmartBtn> recommendBtn();
    void setRecommendBtn(std::shared_ptr<QRVMineSmartBtn> b) { recommendBtn_ = std::move(b); }
    std::shared_ptr<QRVMineSmartBtn> discovererBtn();
    void setDiscovererBtn(std::shared_ptr<QRVMineSmartBtn> b) { discovererBtn_ = std::move(b); }
    std::shared_ptr<QRVMineSmartBtn> storeBtn();
    void setStoreBtn(std::shared_ptr<QRVMineSmartBtn> b) { storeBtn_ = std::move(b); }
    std::shared_ptr<QRVMineSmartBtn> dearestBtn();
    void setDearestBtn(std::shared_ptr<QRVMineSmartBtn> b) { dearestBtn_ = std::move(b); }
    std::shared_ptr<QRVMineSmartBtn> serviceBtn();
    void setServiceBtn(std::shared_ptr<QRVMineSmartBtn> b) { serviceBtn_ = std::move(b); }
    std::shared_ptr<QRVMineSmartBtn> sayBtn();
    void setSayBtn(std::shared_ptr<QRVMineSmartBtn> b) { sayBtn_ = std::move(b); }
    std::shared_ptr<ui::View> bottomView();
    void setBottomView(std::shared_ptr<ui::View> view) { bottomView_ = std::move(view); }
    std::shared_ptr<ui::Button> closeBtn();
    void setCloseBtn(std::shared_ptr<ui::Button> button) { closeBtn_ = std::move(button); }

    const QRVShareOrReleModel& models() const { return models_; }
    // Keeps the model and puts its titles and icons on the six entries, in order; tags stay.
    void setModels(const QRVShareOrReleModel& model);
    std::shared_ptr<SharOrReleBtnsClickDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SharOrReleBtnsClickDelegate> d) { delegate_ = std::move(d); }

    void addSubViews();
    void supLayoutConstraints();
    // An entry's or the close button's tap: its tag to the delegate, when there is one.
    void topBtns(ui::Control& sender);

private:
    std::shared_ptr<QRVMineSmartBtn> entry(const char* title, const char* icon, int tag);
    // The six entries, first to sixth.
    std::vector<std::shared_ptr<QRVMineSmartBtn>> entries();

    std::shared_ptr<ui::View> shaOrReleView_;
    std::shared_ptr<ui::View> btnsView_;
    std::shared_ptr<QRVMineSmartBtn> recommendBtn_;
    std::shared_ptr<QRVMineSmartBtn> discovererBtn_;
    std::shared_ptr<QRVMineSmartBtn> storeBtn_;
    std::shared_ptr<QRVMineSmartBtn> dearestBtn_;
    std::shared_ptr<QRVMineSmartBtn> serviceBtn_;
    std::shared_ptr<QRVMineSmartBtn> sayBtn_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Button> closeBtn_;
    QRVShareOrReleModel models_;
    std::weak_ptr<SharOrReleBtnsClickDelegate> delegate_;
};
