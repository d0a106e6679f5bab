#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

// The author header: a round head image, the name over a signature line, a follow pill.
class QRVTitleAndIcoView : public ui::View {
public:
    // A white header with its parts laid out; the holder gives it its frame and its contents.
    static std::shared_ptr<QRVTitleAndIcoView> create();
    explicit QRVTitleAndIcoView(foundation::Passkey<QRVTitleAndIcoView>) {}
    std::string className() const override { return "QRVTitleAndIcoView"; }

    std::shared_ptr<ui::ImageView> icoView();
    void setIcoView(std::shared_ptr<ui::ImageView> view) { icoView_ = std::move(view); }
    std::shared_ptr<ui::Label> titleLab();
    void setTitleLab(std::shared_ptr<ui::Label> label) { titleLab_ = std::move(label); }
    std::shared_ptr<ui::Label> autographLab();
    void setAutographLab(std::shared_ptr<ui::Label> label) { autographLab_ = std::move(label); }
    std::shared_ptr<ui::Button> followBtn();
    void setFollowBtn(std::shared_ptr<ui::Button> button) { followBtn_ = std::move(button); }

    void setupView();

private:
    std::shared_ptr<ui::ImageView> icoView_;
    std::shared_ptr<ui::Label> titleLab_;
    std::shared_ptr<ui::Label> autographLab_;
    std::shared_ptr<ui::Button> followBtn_;
};
