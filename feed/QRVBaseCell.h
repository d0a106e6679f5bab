#pragma once

#include "feed/NewsClickDelegate.h"
#include "feed/QRVHomeCellModel.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

#include <memory>
#include <string>

// The base of the news rows: a white card 1 pt below the row's top that holds the row's views,
// placeholder texts and solid-colour pictures, a news model, and the receiver of the card's taps.
class QRVBaseCell : public ui::TableViewCell {
public:
    std::shared_ptr<NewsClickDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NewsClickDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<QRVHomeCellModel> model() const { return model_; }
    void setModel(std::shared_ptr<QRVHomeCellModel> model) { model_ = std::move(model); }

    // The card; a tap on it runs toDetails.
    std::shared_ptr<ui::Button> supBtn();
    std::shared_ptr<ui::Label> cell_titleLab();
    std::shared_ptr<ui::Label> informationLab();
    std::shared_ptr<ui::ImageView> fistImage();
    std::shared_ptr<ui::ImageView> scendImage();
    std::shared_ptr<ui::ImageView> thirdImage();
    // The strip that holds three pictures.
    std::shared_ptr<ui::View> imagesView();
    // The line under the row, 0 pt high.
    std::shared_ptr<ui::View> bottomView();

    // The card's tap: a reporting style tells the delegate, with the model.
    void toDetails();

protected:
    QRVBaseCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    // The style's new row, built: no selection look, clear backgrounds, its views added and
    // placed.
    template <class Cell> static std::shared_ptr<Cell> built(std::shared_ptr<Cell> cell) {
        cell->setUp();
        return cell;
    }

    // Adds the card and the line; a style adds its views to the card after.
    virtual void createView();
    // Places the card and the line; a style places its views after.
    virtual void addAutoLayout();
    void bindReactive() {}
    // Whether a tap on the card reaches the delegate.
    virtual bool reportsTap() const { return false; }

private:
    void setUp();

    std::weak_ptr<NewsClickDelegate> delegate_;
    std::shared_ptr<QRVHomeCellModel> model_;
    std::shared_ptr<ui::Button> supBtn_;
    std::shared_ptr<ui::Label> cell_titleLab_;
    std::shared_ptr<ui::Label> informationLab_;
    std::shared_ptr<ui::ImageView> fistImage_;
    std::shared_ptr<ui::ImageView> scendImage_;
    std::shared_ptr<ui::ImageView> thirdImage_;
    std::shared_ptr<ui::View> imagesView_;
    std::shared_ptr<ui::View> bottomView_;
};
