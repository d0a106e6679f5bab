#pragma once

#include "app/AppDelegate.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testsupport {

// A fresh application for each test: its own user-defaults folder, in-memory secrets, the run
// loop on a manual clock, the platform and the kits back at their launch state.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the launch sequence and lays the window out.
    std::shared_ptr<AppDelegate>
    launch(const nlohmann::ordered_json& options = nlohmann::ordered_json::object());
    std::shared_ptr<ui::Window> window() const;
    std::shared_ptr<AppDelegate> appDelegate() const { return delegate_; }

    // Runs ready tasks, advances the clock by `seconds` (finishing animations) and lays out.
    void settle(double seconds = 1.0);
    // A finger down and up at the centre of a view, then settle.
    void tap(const std::shared_ptr<ui::View>& view);
    void tapAt(ui::Point windowPoint);

    const std::filesystem::path& home() const { return home_; }
    // Renders the window at scale 2 into QRV_SNAPSHOT_DIR/<name>.png when that is set.
    void snapshot(const std::string& name);

private:
    std::filesystem::path home_;
    std::shared_ptr<AppDelegate> delegate_;
};

// Depth-first search of a view tree.
std::shared_ptr<ui::View> findView(const std::shared_ptr<ui::View>& root,
                                   const std::function<bool(const ui::View&)>& match);

template <class T>
std::shared_ptr<T> findView(
    const std::shared_ptr<ui::View>& root,
    const std::function<bool(const T&)>& match = [](const T&) { return true; }) {
    return std::static_pointer_cast<T>(findView(root, [&](const ui::View& v) {
        auto typed = dynamic_cast<const T*>(&v);
        return typed && match(*typed);
    }));
}

// A view and all its ancestors are shown.
bool isVisible(const ui::View& view);

} // namespace testsupport
