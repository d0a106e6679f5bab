#include "feed/SayFeed.h"

#include "feed/QRVSayFootCell.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/TableViewHeaderFooterView.h"
#include "platform/ui/signals/ControlSignals.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

#include <algorithm>

namespace {

// These are the sections initDataDic builds; the table shows fewer if the setters hand in shorter
// lists.
constexpr int kPosts = 10;
constexpr int kPicturesPerPost = 7;
constexpr const char* kNotLiked = "button_list_praise";
constexpr const char* kLiked = "button_list_praise_selected";
constexpr const char* kPhrase = "这是头部视图的显示的详情   啦啦啦~~~~~~        啦啦啦~~~~~~~";

// Post k's text: k copies of the phrase, 9 spaces apart (8 between the second and the third),
// a space at the end (none on the second), and 8 spaces in front of the sixth.
std::string sampleText(int k) {
    // Worked: k = 3 gives the phrase, 9 spaces, the phrase, 8 spaces, the phrase and a trailing
    // space; k = 1 is the phrase and one space.
    std::string text = k == 6 ? std::string(8, ' ') : std::string();
    for (int copy = 1; copy <= k; ++copy) {
        if (copy > 1) {
            text += std::string(copy == 3 ? 8 : 9, ' ');
        }
        text += kPhrase;
    }
    if (k != 2) {
        text += ' ';
    }
    return text;
}

double screenWidth() {
    return ui::Screen::main().bounds().width();
}

} // namespace

SayFeed::SayFeed()
    : arr_{"tab_find_1", "tab_find_2", "tab_find_3", "tab_find_4", "tab_friend_celebrity"} {
    initDataDic();
}

void SayFeed::initDataDic() {
    const auto picture = ui::Image::named("picture_small_default");
    // Both lists grow together, so section i's like state and its post share index i, and the
    // post's tag is also i.
    for (int section = 0; section < kPosts; ++section) {
        selectSectionForLikeArr_.push_back(
            {{"rows", 1}, {"sectionNum", section}, {"likeStr", kNotLiked}});
        auto post = std::make_shared<QRVSayModel>();
        post->setDetails_str(sampleText(section + 1));
        post->setTags(section);
        post->setImageArr(std::vector<std::shared_ptr<ui::Image>>(kPicturesPerPost, picture));
        sectionHeadModelArr_.push_back(std::move(post));
    }
}

std::shared_ptr<ui::TableView> SayFeed::sayTab() {
    if (!sayTab_) {
        sayTab_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
        sayTab_->setBackgroundColor(Style::pageBackground);
        // weak_from_this is empty unless the feed is owned by a shared_ptr, so the table would get
        // no data source or delegate.
        sayTab_->setDataSource(weak_from_this());
        sayTab_->setDelegate(weak_from_this());
        // Rows other than 0 come from this factory under "foot", which is what the
        // static_pointer_cast in cellForRowAtIndexPath relies on.
        sayTab_->registerClass("foot", [](const std::string& identifier) {
            return QRVSayFootCell::initWithStyle(ui::TableViewCellStyle::Default, identifier);
        });
        sayTab_->setShowsVerticalScrollIndicator(false);
        sayTab_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    return sayTab_;
}

void SayFeed::layoutTableIn(const std::shared_ptr<ui::View>& container) {
    sayTab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().bottom().left().equalTo(container);
        make.width().equalTo(screenWidth());
    });
}

int SayFeed::numberOfSectionsInTableView(ui::TableView&) {
    // A section needs both its post and its like state, whatever lists were given.
    return static_cast<int>(std::min(selectSectionForLikeArr_.size(), sectionHeadModelArr_.size()));
}

int SayFeed::numberOfRowsInSection(ui::TableView&, int section) {
    // .at throws for a section past the list or for a state without "rows".
    return selectSectionForLikeArr_.at(section).at("rows").get<int>();
}

std::shared_ptr<ui::TableViewCell> SayFeed::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                  ui::IndexPath indexPath) {
    // Row 0 is the thin line under the header, painted in the page colour.
    if (indexPath.row == 0) {
        auto cell = tableView.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) {
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
            cell->setBackgroundColor(Style::pageBackground);
        }
        return cell;
    }
    auto cell = std::static_pointer_cast<QRVSayFootCell>(
        tableView.dequeueReusableCellWithIdentifier("foot", indexPath));
    // The likers are set only when the count differs, so a reused cell that already shows all five
    // keeps them.
    if (cell->imageArr().size() != arr_.size()) {
        cell->setImageArr(arr_);
    }
    return cell;
}

std::optional<double> SayFeed::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    return indexPath.row == 0 ? sp(1) : sp(55);
}

std::optional<double> SayFeed::heightForHeaderInSection(ui::TableView&, int section) {
    return QRVSayModel::hightWithModel(*sectionHeadModelArr_.at(section));
}

std::optional<double> SayFeed::heightForFooterInSection(ui::TableView&, int) {
    return sp(10);
}

std::shared_ptr<ui::View> SayFeed::viewForHeaderInSection(ui::TableView& tableView, int section) {
    auto header = QRVTestSayView::headerViewWith(tableView);
    // The tags carry the section so a like tap can find its state; they are set on every hand-out
    // because headers are reused across sections.
    header->commentBtn()->setTag(section);
    header->likeBtn()->setTag(section);
    header->contentView()->setBackgroundColor(Style::pageBackground);
    header->setDelegate(weak_from_this());
    observeCommentBtn(header);
    const auto& post = sectionHeadModelArr_.at(section);
    // The state's image is copied into the post before the post is shown, so the header draws the
    // current like image.
    post->setLikes_str(selectSectionForLikeArr_.at(section).at("likeStr").get<std::string>());
    header->setSayCellModel(post);
    return header;
}

void SayFeed::observeCommentBtn(const std::shared_ptr<QRVTestSayView>& header) {
    // Dropping freed headers first keeps the list down to the headers still alive.
    std::erase_if(observedHeaders_, [](const auto& seen) { return seen.expired(); });
    if (std::ranges::any_of(observedHeaders_,
                            [&](const auto& seen) { return seen.lock() == header; })) {
        return;
    }
    observedHeaders_.push_back(header);
    // The subscription ends when the header's disposables do; its handler does nothing.
    reactive::controlEvents(header->commentBtn(), ui::ControlEventTouchUpInside)
        .subscribe([](const std::shared_ptr<ui::Control>&) {})
        .disposedBy(header->disposables());
}

std::shared_ptr<ui::View> SayFeed::viewForFooterInSection(ui::TableView& tableView, int) {
    if (auto footer = tableView.dequeueReusableHeaderFooterViewWithIdentifier("Foot")) {
        return footer;
    }
    auto footer = std::make_shared<ui::TableViewHeaderFooterView>("Foot");
    // The gap is a fixed frame, screen-wide and sp(10) high, the same as heightForFooterInSection.
    auto gap = std::make_shared<ui::View>(ui::Rect{0, 0, screenWidth(), sp(10)});
    gap->setBackgroundColor(Style::pageBackground);
    footer->contentView()->addSubview(gap);
    return footer;
}

void SayFeed::clickSayCellWithId(const std::shared_ptr<QRVSayModel>&) {}

void SayFeed::clickSayCellWithLikeBtn(ui::Button& likeBtn) {
    auto& state = selectSectionForLikeArr_.at(likeBtn.tag());
    // Two rows means liked; a tag that names no section makes .at throw. Worked: rows 1 becomes 2
    // with the liked image, adding the likers row; rows 2 goes back to 1 with the plain image.
    const bool liked = state.at("rows").get<int>() != 1;
    state["rows"] = liked ? 1 : 2;
    state["likeStr"] = liked ? kNotLiked : kLiked;
    // Reloading makes numberOfRowsInSection report the new count and viewForHeaderInSection copy
    // the new likeStr into the post.
    sayTab()->reloadData();
}
