#pragma once

#include "publish/popViewController.h"

// The Publish overlay: presented over the full screen, so the tab bar stays visible beneath.
class ReleaseController : public popViewController {
public:
    static std::shared_ptr<ReleaseController> create();

protected:
    ReleaseController() = default;
};
