#include "tests/shell/WidgetGallery.h"

#include "platform/ui/Screen.h"
#include "shell/widgets/QRVDetailsBottomToolBar.h"
#include "shell/widgets/QRVDetailsThreeBtnView.h"
#include "shell/widgets/QRVMineSmartBtn.h"
#include "shell/widgets/QRVPayOrTabbarView.h"
#include "shell/widgets/QRVSmartBtn.h"
#include "shell/widgets/QRVTitleAndIcoView.h"
#include "shell/widgets/UIImageColor.h"
#include "shell/widgets/UILabelChangeLine.h"

namespace testsupport {

std::shared_ptr<ui::Window> makeWidgetGallery() {
    ui::Screen::main().setSize({375, 667});
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 375, 667});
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
    smart->setFrame({10, 205, 93.75, 112});
    window->addSubview(smart);

    auto mine = QRVMineSmartBtn::initWithTitle("我的点赞", "tab_text_fabulous");
    mine->setFrame({110, 205, 93.75, 112});
    window->addSubview(mine);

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

    window->layoutIfNeeded();
    return window;
}

} // namespace testsupport
