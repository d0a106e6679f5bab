#pragma once

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageView.h"
#include "shell/widgets/QRVAlertView.h"
#include "shell/widgets/QRVPayOrTabbarView.h"
#include "shell/widgets/QRVReleaseBigImageBtn.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What both forms of the content editor share: the bar with its add button, prompt picture and
// "保存" button, the alert for a unit without picture, and the picking of a unit's picture.
struct ContentEditorParts {
    using PhotoHandler = std::function<void(std::shared_ptr<ui::Image>)>;

    static std::shared_ptr<QRVPayOrTabbarView> makeBar();
    static std::shared_ptr<ui::Button> makeAddButton();
    static std::shared_ptr<ui::ImageView> makePromptImageView();
    static std::shared_ptr<QRVAlertView> makeAlert();
    // The bar along the bottom of the main view, its add button and prompt picture at its left.
    static void layoutBar(const std::shared_ptr<ui::View>& mainView,
                          const std::shared_ptr<QRVPayOrTabbarView>& bar,
                          const std::shared_ptr<ui::Button>& addButton,
                          const std::shared_ptr<ui::ImageView>& prompt);
    // Presents a one-photo picker from the screen; the handler gets the photo when one is picked.
    static void pickPhoto(ui::ViewController& screen, PhotoHandler handler);
    // The picture area shows the photo in place of its prompt.
    static void showPhoto(QRVReleaseBigImageBtn& button, std::shared_ptr<ui::Image> photo);
    // The picture area shows its prompt.
    static void showPrompt(QRVReleaseBigImageBtn& button);
    // The unit's picture: replaces its entry, or is appended for the unit that had none.
    static void keepPhoto(std::vector<std::shared_ptr<ui::Image>>& photos, std::int64_t unit,
                          std::shared_ptr<ui::Image> photo);
};
