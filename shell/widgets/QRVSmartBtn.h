#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <string>

// A white button with a 58 sp icon above a one-line grey title, as wide as its text.
class QRVSmartBtn : public ui::Button {
public:
    QRVSmartBtn(std::string title, std::string icoName);
    // A button with the title under the named bundle image, laid out.
    static std::shared_ptr<QRVSmartBtn> initWithTitle(const std::string& title,
                                                      const std::string& icoName);
    std::string className() const override { return "QRVSmartBtn"; }

    std::shared_ptr<ui::ImageView> icoImg();
    void setIcoImg(std::shared_ptr<ui::ImageView> view) { icoImg_ = std::move(view); }
    std::shared_ptr<ui::Label> typeLab();
    void setTypeLab(std::shared_ptr<ui::Label> label) { typeLab_ = std::move(label); }

    // Shows the named bundle image and the text; the title's colour and the layout stay.
    void setTypeLabText(const std::string& text, const std::string& icoStr);
    void setTypeLabTitleColor(ui::Color color);

    void setupView();
    void bindReactive() {}

private:
    std::string ico_;
    std::string title_;
    std::shared_ptr<ui::ImageView> icoImg_;
    std::shared_ptr<ui::Label> typeLab_;
};
