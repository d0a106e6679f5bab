/*
 * Builds windows for inspecting the shell's shared widgets by eye and in snapshots. The main
 * gallery stacks each widget at a fixed y in one tall window, sets them up through their own
 * factory methods, and lays everything out before returning. The channel bar gallery feeds a
 * four-list bar from one table data source and delegate. The banner gallery hosts a rolling banner
 * controller as a child of a plain root controller. Each builder first sets the main screen to 375
 * x 667, and each returns a window that has already been laid out and is ready to render.
 */
#include "tests/shell/WidgetGallery.h"

#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/Screen.h"
#include "shell/widgets/LMRollingBannerVC.h"
#include "shell/widgets/QRVDetailsBottomCell.h"
#include "shell/widgets/QRVDetailsBottomToolBar.h"
#include "shell/widgets/QRVDetailsThreeBtnView.h"
#include "shell/widgets/QRVFourBtnToolBarView.h"
#include "shell/widgets/QRVMineSmartBtn.h"
#include "shell/widgets/QRVPayOrTabbarView.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"
#include "shell/widgets/QRVSmartBtn.h"
#include "shell/widgets/QRVTitleAndIcoView.h"
#include "shell/widgets/UIImageColor.h"
#include "shell/widgets/UILabelChangeLine.h"

namespace testsupport {

namespace {

// Twenty 40-point rows a channel, reading which channel and row they are.
class ChannelRows : public TableDataSource, public TableDelegate {
public:
    // Every channel list gets the same 20 rows, whatever the section.
    int numberOfRowsInSection(ui::TableView&, int) override { return 20; }
    // The channel number is read from the table view's tag plus one and the row from the index
    // path plus one. A cell therefore shows where it came from, for example the third row of the
    // first list with tag 0.
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override {
        auto cell = std::make_shared<ui::TableViewCell>();
        cell->textLabel()->setText("我是首页第" + std::to_string(tableView.tag() + 1) +
                                   "个TableView的第" + std::to_string(indexPath.row + 1) +
                                   "条数据。");
        return cell;
    }
    // A fixed 40-point height, so twenty rows fill 800 points and each list has content to scroll.
    std::optional<double> heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override {
        return 40;
    }
};

} // namespace

// The window is 1200 points tall, taller than the 667-point screen, so every widget fits in one
// render. The stack runs down to the second store cell, which ends at 985 + 103 + 103 = 1191.
std::shared_ptr<ui::Window> makeWidgetGallery() {
    ui::Screen::main().setSize({375, 667});
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 375, 1200});
    window->setBackgroundColor(ui::Color::grey(238));

    auto header = QRVTitleAndIcoView::create();
    header->icoView()->setImage(UIImageColor::imageWithColor(ui::Color::rgb(0, 200, 232)));
    header->titleLab()->setText("文章作者的名字");
    header->autographLab()->setText("发布时间和阅读量");
    header->followBtn()->setTitle("关注", ui::ControlStateNormal);
    header->setFrame({0, 0, 375, 70});
    window->addSubview(header);

    auto threeBtns = QRVDetailsThreeBtnView::initThreeWithTitleArr(
        {"打赏", "点赞", "推荐"}, {"tab_text_reward", "tab_text_fabulous", "tab_text_recommend"});
    threeBtns->setFrame({0, 75, 375, 122});
    window->addSubview(threeBtns);

    auto smart = QRVSmartBtn::initWithTitle("点赞红包", "tab_recommend_praise");
    // The two smart buttons are each 93.75 points wide, a quarter of 375, and they sit side by
    // side in one row.
    smart->setFrame({10, 205, 93.75, 112});
    window->addSubview(smart);

    auto mine = QRVMineSmartBtn::initWithTitle("我的点赞", "tab_text_fabulous");
    mine->setFrame({110, 205, 93.75, 112});
    window->addSubview(mine);

    // The label starts with zero height; `changeLineSpaceForLabel` then resizes it to fit the
    // wrapped text with 6 points between lines.
    auto spaced = std::make_shared<ui::Label>(ui::Rect{215, 210, 150, 0});
    spaced->setNumberOfLines(0);
    spaced->setFont(ui::Font::systemFont(13));
    spaced->setTextColor(ui::Color::grey(85));
    spaced->setText("这是商品的名称，文字较长时分成几行显示，行间距为六点");
    UILabelChangeLine::changeLineSpaceForLabel(spaced, 6);
    window->addSubview(spaced);

    auto orderBar = QRVPayOrTabbarView::create();
    orderBar->leftLab()->setText("待付款 58.00元");
    orderBar->leftBtn()->setTitle("取消", ui::ControlStateNormal);
    orderBar->rightBtn()->setTitle("付款", ui::ControlStateNormal);
    orderBar->setFrame({0, 330, 375, 49});
    window->addSubview(orderBar);

    // The same pay bar is reused as an editor bar: its left label and left button are hidden, and
    // the character-count label is shown in their place.
    auto editorBar = QRVPayOrTabbarView::create();
    editorBar->leftLab()->setHidden(true);
    editorBar->leftBtn()->setHidden(true);
    editorBar->rightBtn()->setTitle("确定", ui::ControlStateNormal);
    editorBar->textNumLab()->setText("还可以输入20个字");
    editorBar->textNumLab()->setHidden(false);
    editorBar->setFrame({0, 390, 375, 49});
    window->addSubview(editorBar);

    auto articleBar = QRVDetailsBottomToolBar::initDetailsForArticleWithBtnImageStrArray(
        {"button_share", "button_find", "button_collection", "button_friends"});
    articleBar->setFrame({0, 455, 375, 63});
    window->addSubview(articleBar);

    auto storeBar = QRVDetailsBottomToolBar::initDetailsForStoreWithBtnImageStrArray(
        {"button_friends", "button_collection", "button_find", "button_share"});
    storeBar->setFrame({0, 530, 375, 63});
    window->addSubview(storeBar);

    // The four single-line settings rows are 50 points tall and placed 51 points apart (600, 651,
    // 702, 753), leaving a 1-point strip of the grey window background between each pair.
    auto profileRow = QRVSetUpOtherBtn::initWithTitleAndImage("我的资料", "");
    profileRow->setFrame({0, 600, 375, 50});
    window->addSubview(profileRow);

    auto phoneRow = QRVSetUpOtherBtn::initWithTitleAndLabStr("手机号", "12345678901");
    phoneRow->setFrame({0, 651, 375, 50});
    window->addSubview(phoneRow);

    auto pushRow = QRVSetUpOtherBtn::initControlsWithTitle("推送");
    pushRow->setFrame({0, 702, 375, 50});
    window->addSubview(pushRow);

    auto contentRow =
        QRVSetUpOtherBtn::initWithTitleAndMoreImage("已填写内容，点击修改", "button_upload_more");
    contentRow->setFrame({0, 753, 375, 50});
    window->addSubview(contentRow);

    // The top-title row gets a larger title font and a left-aligned subtitle, which is why it is
    // given 86 points rather than 50.
    auto homeRow = QRVSetUpOtherBtn::initWithTopTitleStr(
        "推荐到首页", "在首页随机出现您的内容 每日约增加5000+阅读量");
    homeRow->titleLab()->setFont(ui::Font::systemFont(17));
    homeRow->subLab()->setTextAlignment(ui::TextAlignment::Left);
    homeRow->setFrame({0, 809, 375, 86});
    window->addSubview(homeRow);

    // A long address with 9 points of line spacing wraps over several lines; the row is given 78
    // points to hold them.
    auto addressRow = QRVSetUpOtherBtn::initWithTitleAndLabStr(
        "地址", "某某市某某区某某街道幸福路一百二十八号阳光花园小区三号楼二单元五零一室");
    UILabelChangeLine::changeLineSpaceForLabel(addressRow->subLab(), 9);
    addressRow->setFrame({0, 901, 375, 78});
    window->addSubview(addressRow);

    // Two store cells stacked 103 points apart, starting at 985, right below the address row's end
    // at 979.
    for (int row = 0; row < 2; ++row) {
        auto cell = QRVDetailsBottomCell::initWithStyle(ui::TableViewCellStyle::Default, "store");
        cell->setFrame({0, 985 + 103.0 * row, 375, 103});
        window->addSubview(cell);
    }

    // Laying out here means the frames inside each widget are set before the caller renders or
    // measures anything.
    window->layoutIfNeeded();
    return window;
}

std::shared_ptr<ui::Window> makeChannelBarGallery() {
    ui::Screen::main().setSize({375, 667});
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 375, 667});
    window->setBackgroundColor(ui::Color::grey(238));

    // The bar holds its lists' receiver weakly; this one lives as long as the program.
    static const auto rows = std::make_shared<ChannelRows>();
    // 20 + 44 + 49 = 113, which is passed as the height the bar subtracts for the status bar,
    // navigation bar and tab bar.
    const double navTabHeight = 20 + 44 + 49;
    auto bar = QRVFourBtnToolBarView::initWithCount(4, navTabHeight);
    bar->setTabDataSource(rows);
    bar->setTabDelegate(rows);
    // With navTabHeight 113 the bar is 112 + 667 - 113 - 38 = 628 points tall, which fits inside
    // the 667-point window.
    bar->setFrame({0, 0, 375, 112 + 667 - navTabHeight - 38});
    window->addSubview(bar);

    window->layoutIfNeeded();
    return window;
}

std::shared_ptr<ui::Window> makeRollingBannerGallery() {
    ui::Screen::main().setSize({375, 667});
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 375, 667});
    window->setBackgroundColor(ui::Color::grey(238));
    // The banner is a view controller, so it needs a parent. It is added as a child of a plain
    // root before its view joins the root's view.
    auto root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);

    auto banner = std::make_shared<LMRollingBannerVC>();
    banner->setPlaceHolderImage(UIImageColor::imageWithColor(ui::Color::grey(200)));
    // The third entry is an empty JSON value rather than an image, so the banner receives a mixed
    // list.
    banner->setRollingImages({UIImageColor::imageWithColor(ui::Color::rgb(0, 200, 232)),
                              UIImageColor::imageWithColor(ui::Color::rgb(255, 128, 0)),
                              nlohmann::ordered_json()});
    root->addChildViewController(banner);
    banner->view()->setFrame({0, 0, 375, 180});
    root->view()->addSubview(banner->view());

    window->layoutIfNeeded();
    return window;
}

} // namespace testsupport
