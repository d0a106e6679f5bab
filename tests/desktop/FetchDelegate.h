/*
 * A test application whose label is filled in by callbacks that finish after the call that started
 * them: the "text" field of an HTTP answer, or the width of a picture decoded by the picture
 * decoder. Launch builds the window, the label and two buttons. Each button's action calls back
 * into the delegate through `this`, while the completion handlers hold the label only weakly. If
 * the label is gone by the time an answer arrives, the answer is dropped.
 */
#pragma once

#include "platform/images/PictureDecoder.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/controllers/ApplicationDelegate.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <memory>
#include <string>

// An application whose work ends on other threads: a label shows the "text" of the answer from
// `url` (asked at launch when told, and by the button at y 300) or the width of the picture at
// `picture`, decoded on the decoder's thread (by the button at y 400).
class FetchDelegate : public ui::ApplicationDelegate {
public:
    FetchDelegate(std::string url, std::string picture, bool fetchAtLaunch)
        : url_(std::move(url)), picture_(std::move(picture)), fetchAtLaunch_(fetchAtLaunch) {}

    bool didFinishLaunchingWithOptions(const nlohmann::ordered_json&) override {
        window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        label_ = std::make_shared<ui::Label>(foundation::Rect{20, 100, 300, 40});
        window_->addSubview(label_);
        // Frames are {20, y, 200, 44}, so the button at y 300 spans points 20..220 by 300..344. A
        // tap at 120,322 lands inside it, and a tap at 120,422 lands inside the one at y 400.
        addButton(300, [this] { fetch(); });
        addButton(400, [this] { decode(); });
        window_->makeKeyAndVisible();
        // Runs after the label and window exist, so an early answer always has a label to write
        // to.
        if (fetchAtLaunch_) {
            fetch();
        }
        return true;
    }

private:
    void addButton(double y, std::function<void()> action) {
        auto button = std::make_shared<ui::Button>();
        button->setFrame({20, y, 200, 44});
        button->addTarget([action = std::move(action)](ui::Control&) { action(); },
                          ui::ControlEventTouchUpInside);
        window_->addSubview(button);
    }
    void fetch() {
        client_.get(
            url_, {},
            [label = std::weak_ptr(label_)](const nlohmann::ordered_json& answer) {
                if (auto shown = label.lock()) {
                    // nlohmann's value() returns "" when the answer has no "text" key, which
                    // blanks the label.
                    shown->setText(answer.value("text", ""));
                }
            },
            [](const net::HttpError&) {});
    }
    void decode() {
        // The path is copied into the loader, which runs on the decoder's thread, so it does not
        // read `picture_` through `this` there.
        decoder_.decode([path = picture_] { return ui::Image::fromFile(path, 10000); },
                        [label = std::weak_ptr(label_)](std::shared_ptr<ui::Image> image) {
                            // A null image, for a failed load, leaves the label unchanged.
                            if (auto shown = label.lock(); shown && image) {
                                // The width is truncated to an int, so a 3000×2000 picture shows
                                // "decoded 3000".
                                shown->setText("decoded " + std::to_string(static_cast<int>(
                                                                image->size().width)));
                            }
                        });
    }

    std::string url_;
    std::string picture_;
    bool fetchAtLaunch_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::Label> label_;
    net::HttpClient client_;
    images::PictureDecoder decoder_;
};
