#pragma once

#include "platform/ui/views/Button.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/View.h"
#include "shell/widgets/QRVTitleAndIcoView.h"

#include <memory>
#include <string>
#include <vector>

// What the say-post header and the say-post list row share: their parts as both show them, the
// layout of the row of the time and the four icon buttons, and the picture views.
struct SayPostParts {
    // A white custom button: the card that the post's parts lie on.
    static std::shared_ptr<ui::Button> makeCard();
    // The author header with its placeholder name and time, which lets taps through to the card.
    static std::shared_ptr<QRVTitleAndIcoView> makeTitleView();
    // The post's text: any number of lines, in the body font, with the post's line spacing.
    static std::shared_ptr<ui::Label> makeDetailsLab(std::string text);
    // A plain white view: the picture block and the button row.
    static std::shared_ptr<ui::View> makeWhiteView();
    static std::shared_ptr<ui::Label> makeTimesLab();
    // A custom button showing the named picture as its background.
    static std::shared_ptr<ui::Button> makeIconButton(const char* image);
    // Lays out the button row: the time 59 from the left; share 12 from the right, then comment,
    // like and delete, each 26 left of the next; all icons 24 square, centred vertically.
    static void layoutButtonRow(const std::shared_ptr<ui::View>& row,
                                const std::shared_ptr<ui::Label>& timesLab,
                                const std::shared_ptr<ui::Button>& deleteBtn,
                                const std::shared_ptr<ui::Button>& likeBtn,
                                const std::shared_ptr<ui::Button>& commentBtn,
                                const std::shared_ptr<ui::Button>& shareBtn);
    // One view per picture, up to `limit`, showing it stretched and tagged with its index.
    static std::vector<std::shared_ptr<ui::View>>
    makePictureViews(const std::vector<std::shared_ptr<ui::Image>>& images, std::size_t limit);
};
