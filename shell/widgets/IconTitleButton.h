#pragma once

#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

#include <memory>
#include <string>

// A white button with an icon above a one-line grey title; subclasses place the two.
class IconTitleButton : public ui::Button {
public:
    // Created on first access.
    std::shared_ptr<ui::ImageView> icoImg();
    void setIcoImg(std::shared_ptr<ui::ImageView> view) { icoImg_ = std::move(view); }
    std::shared_ptr<ui::Label> typeLab();
    void setTypeLab(std::shared_ptr<ui::Label> label) { typeLab_ = std::move(label); }

    void setupView();
    void bindReactive() {}

protected:
    IconTitleButton(std::string title, std::string icoName);
    // Gives a new button its white face, resting and pressed, then sets it up.
    void initialise();
    virtual void layoutConstraints() = 0;

private:
    std::string ico_;
    std::string title_;
    std::shared_ptr<ui::ImageView> icoImg_;
    std::shared_ptr<ui::Label> typeLab_;
};
