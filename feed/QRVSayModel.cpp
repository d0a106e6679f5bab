#include "feed/QRVSayModel.h"

#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UILabelChangeLine.h"

#include <algorithm>

namespace {

// Author header, gap above the pictures and button row.
constexpr double kFixedHeight = 70 + 18 + 50;
constexpr double kMaxDetailsHeight = 192;
constexpr double kSinglePicture = 200;
constexpr double kGridPicture = 98;
constexpr double kGridGap = 5;
// The text label's margins: 59 on the left, 12 on the right.
constexpr double kDetailsMargins = 59 + 12;

} // namespace

double QRVSayModel::hightWithModel(const QRVSayModel& model) {
    return detailsHeight(model.details_str()) + sp(kFixedHeight) +
           imagesHeight(model.imageArr().size());
}

double QRVSayModel::detailsHeight(const std::string& details) {
    const double width = ui::Screen::main().bounds().width() - sp(kDetailsMargins);
    // Kept in double precision: a height rounded down would leave the label a line short.
    const double height =
        UILabelChangeLine::heightOfString(details, Style::bodyFont(), width, sp(7));
    return std::min(height, sp(kMaxDetailsHeight));
}

double QRVSayModel::imagesHeight(std::size_t count) {
    count = std::min(count, maxPictures);
    if (count == 0) {
        return 0;
    }
    if (count == 1) {
        return sp(kSinglePicture);
    }
    const auto rows = static_cast<double>((count + 2) / 3);
    return sp(rows * kGridPicture + (rows - 1) * kGridGap);
}
