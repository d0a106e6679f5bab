#pragma once

#include "platform/ui/views/View.h"

#include <memory>
#include <utility>
#include <vector>

// The column of white settings rows: the first 18 sp below the container's top, each next one
// 0.5 sp below the one before, so the container's grey shows between them as separators.
struct SettingsRows {
    // Rows with their heights in design points, top to bottom, spanning the container's width.
    static void stack(const std::shared_ptr<ui::View>& container,
                      const std::vector<std::pair<std::shared_ptr<ui::View>, double>>& rows);
};
