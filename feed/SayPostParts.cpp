/*
 * Builds the parts a say post shows, each with fixed placeholder content and styling, for a caller
 * to place in its own views. layoutButtonRow only sets constraints on views it is given, and
 * makePictureViews leaves the sizing of the picture views to the caller.
 */
#include "feed/SayPostParts.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/ImageView.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UIImageColor.h"
#include "shell/widgets/UILabelChangeLine.h"

#include <algorithm>

std::shared_ptr<ui::Button> SayPostParts::makeCard() {
    auto card = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    card->setBackgroundColor(ui::Color::white());
    return card;
}

std::shared_ptr<QRVTitleAndIcoView> SayPostParts::makeTitleView() {
    auto titleView = QRVTitleAndIcoView::create();
    // The avatar is a plain accent-coloured image, not a picture of the user.
    titleView->icoView()->setImage(UIImageColor::imageWithColor(Style::accent));
    titleView->titleLab()->setText("这是发这条说说的用户的名称");
    titleView->autographLab()->setText("这是发这条说说的时间");
    titleView->followBtn()->setHidden(false);
    titleView->setUserInteractionEnabled(false);
    return titleView;
}

std::shared_ptr<ui::Label> SayPostParts::makeDetailsLab(std::string text) {
    auto label = std::make_shared<ui::Label>();
    label->setFont(Style::bodyFont());
    label->setTextColor(Style::darkText);
    // Zero lines lets the label wrap to whatever height the text needs.
    label->setNumberOfLines(0);
    label->setText(std::move(text));
    UILabelChangeLine::changeLineSpaceForLabel(label, sp(7));
    return label;
}

std::shared_ptr<ui::View> SayPostParts::makeWhiteView() {
    auto view = std::make_shared<ui::View>();
    view->setBackgroundColor(ui::Color::white());
    return view;
}

std::shared_ptr<ui::Label> SayPostParts::makeTimesLab() {
    auto label = std::make_shared<ui::Label>();
    label->setFont(Style::noteFont());
    label->setTextColor(Style::disabledGrey);
    // The time is always this fixed text, whatever post is shown.
    label->setText("20分钟前");
    return label;
}

std::shared_ptr<ui::Button> SayPostParts::makeIconButton(const char* image) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    // Only the normal state is given an image.
    button->setBackgroundImage(ui::Image::named(image), ui::ControlStateNormal);
    return button;
}

void SayPostParts::layoutButtonRow(const std::shared_ptr<ui::View>& row,
                                   const std::shared_ptr<ui::Label>& timesLab,
                                   const std::shared_ptr<ui::Button>& deleteBtn,
                                   const std::shared_ptr<ui::Button>& likeBtn,
                                   const std::shared_ptr<ui::Button>& commentBtn,
                                   const std::shared_ptr<ui::Button>& shareBtn) {
    timesLab->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(row).offset(sp(59));
        make.centerY().equalTo(row);
    });
    const ui::Size iconSize{sp(24), sp(24)};
    shareBtn->makeConstraints([&](layout::ConstraintMaker& make) {
        make.right().equalTo(row).offset(-sp(12));
        make.size().equalTo(iconSize);
        make.centerY().equalTo(row);
    });
    // next walks leftward, so each button is pinned to the one placed just before it. Worked in sp
    // from the row's right edge W: share spans W-36 to W-12, comment W-86 to W-62, like W-136 to
    // W-112 and delete W-186 to W-162.
    std::shared_ptr<ui::View> next = shareBtn;
    for (const auto& button : {commentBtn, likeBtn, deleteBtn}) {
        button->makeConstraints([&](layout::ConstraintMaker& make) {
            make.right().equalTo(layout::left(next)).offset(-sp(26));
            make.size().equalTo(iconSize);
            make.centerY().equalTo(row);
        });
        next = button;
    }
}

std::vector<std::shared_ptr<ui::View>>
SayPostParts::makePictureViews(const std::vector<std::shared_ptr<ui::Image>>& images,
                               std::size_t limit) {
    std::vector<std::shared_ptr<ui::View>> views;
    // Worked: seven images with a limit of nine give seven views tagged 0 to 6; a limit of 0, or
    // no images, gives an empty list.
    const std::size_t count = std::min(images.size(), limit);
    for (std::size_t index = 0; index < count; ++index) {
        auto view = std::make_shared<ui::ImageView>(images[index]);
        view->setTag(static_cast<int>(index));
        views.push_back(view);
    }
    return views;
}
