#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

// The grey strip at the bottom of a screen or card: a top rule, a price or status text, a
// character-count text and two outlined pill buttons at the right end.
class QRVPayOrTabbarView : public ui::View {
public:
    // A bar with its parts laid out; the owner gives it its frame.
    static std::shared_ptr<QRVPayOrTabbarView> create();
    explicit QRVPayOrTabbarView(foundation::Passkey<QRVPayOrTabbarView>) {}
    std::string className() const override { return "QRVPayOrTabbarView"; }

    std::shared_ptr<ui::View> topLineView();
    void setTopLineView(std::shared_ptr<ui::View> view) { topLineView_ = std::move(view); }
    std::shared_ptr<ui::Button> rightBtn();
    void setRightBtn(std::shared_ptr<ui::Button> button) { rightBtn_ = std::move(button); }
    std::shared_ptr<ui::Button> leftBtn();
    void setLeftBtn(std::shared_ptr<ui::Button> button) { leftBtn_ = std::move(button); }
    std::shared_ptr<ui::Label> leftLab();
    void setLeftLab(std::shared_ptr<ui::Label> label) { leftLab_ = std::move(label); }
    std::shared_ptr<ui::Label> textNumLab();
    void setTextNumLab(std::shared_ptr<ui::Label> label) { textNumLab_ = std::move(label); }

    void setupView();
    void bindReactive() {}
    // Both buttons' own target; owners attach the actions that do something.
    void tapBtns(ui::Button& sender);

private:
    // An outlined grey pill, wired to tapBtns.
    std::shared_ptr<ui::Button> makeBtn();

    std::shared_ptr<ui::View> topLineView_;
    std::shared_ptr<ui::Button> rightBtn_;
    std::shared_ptr<ui::Button> leftBtn_;
    std::shared_ptr<ui::Label> leftLab_;
    std::shared_ptr<ui::Label> textNumLab_;
};
