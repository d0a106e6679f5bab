#pragma once

#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextField.h"

#include <memory>
#include <string>
#include <vector>

// The parts shared by the publish screens and the basic-information form.
class ReleaseFormStyle {
public:
    // A full-width view of a column, the gap above it and its height, in scaled points.
    struct Row {
        std::shared_ptr<ui::View> view;
        double gap;
        double height;
    };

    // The grey area that holds a form, without a vertical scroll indicator.
    static std::shared_ptr<ui::ScrollView> scrollArea();
    // A white one-line field in dark text whose text and placeholder start `inset` scaled points
    // from its left edge.
    static std::shared_ptr<ui::TextField> field(const std::string& placeholder, double inset);
    // Stacks the rows from the area's top, each as wide as the area; the last one ends the
    // content, so a column taller than the area scrolls.
    static void layoutColumn(const std::shared_ptr<ui::ScrollView>& area,
                             const std::vector<Row>& rows);
};
