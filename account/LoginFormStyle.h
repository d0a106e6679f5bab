#pragma once

#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/View.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The look shared by the login, registration and password-reset forms.
class LoginFormStyle {
public:
    // A view of the column and the gap above it (the first one's is from the container's top).
    using Row = std::pair<std::shared_ptr<ui::View>, double>;

    // A white field with the placeholder, its text inset by a blank left view; rounded and
    // bordered as a row.
    static std::shared_ptr<ui::TextField> roundField(const std::string& placeholder);
    // Rounds a row of the column and gives it its thin grey border.
    static void roundRow(ui::View& row);
    // A white title on the accent colour, rounded as a row.
    static std::shared_ptr<ui::Button> accentButton(const std::string& title);
    // A column centred on the container, each row 290 points wide (on every screen width) and
    // W/375 x 43 high.
    static void layoutColumn(const std::shared_ptr<ui::View>& container,
                             const std::vector<Row>& rows);
};
