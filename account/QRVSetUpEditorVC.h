#pragma once

#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/signals/ControlSignals.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/text/TextViewDelegate.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVPayOrTabbarView.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"

#include <functional>
#include <memory>
#include <string>

// What the one-line and multi-line editors share: a white panel with a text box and a bar that
// counts the characters still allowed, cutting what goes past the maximum and refusing a typed
// line break. The title picks the maximum and, for the password rows, masks the text.
class QRVSetUpEditorVC : public XQNavController, public ui::TextViewDelegate {
public:
    using BackBlock = std::function<void(const std::string&)>;

    std::shared_ptr<ui::View> backgroundView();
    std::shared_ptr<ui::TextView> myTextView();
    std::shared_ptr<QRVPayOrTabbarView> confirmTextView();
    long TEXT_MAXLENGTH() const { return maxLength_; }

    void layoutConstraints() override;
    // Sets the maximum from the title and shows the full count.
    void changeTextlength();
    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range,
                                 const std::string& replacementText) override;

    // The counter's text for a number of characters still allowed.
    static std::string remainingText(long count);

    // Pushes a new editor, animated, for a settings row: titled with the row's title, given its
    // value and a callback that puts a text into the row's value label.
    template <std::derived_from<QRVSetUpEditorVC> Editor>
    static void pushForRow(ui::NavigationController* navigation,
                           const std::shared_ptr<QRVSetUpOtherBtn>& row) {
        auto editor = std::make_shared<Editor>();
        editor->titleStr_ = row->titleLab()->text();
        editor->detailsStr_ = row->subLab()->text();
        editor->backBlock_ = [row](const std::string& text) { row->subLab()->setText(text); };
        if (navigation) {
            navigation->pushViewController(editor, true);
        }
    }
    // Does so on every tap of the row, for as long as the screen lives.
    template <std::derived_from<QRVSetUpEditorVC> Editor>
    static void pushOnTap(const std::shared_ptr<QRVSetUpOtherBtn>& row,
                          ui::ViewController& screen) {
        reactive::controlEvents(row, ui::ControlEventTouchUpInside)
            .subscribe([screen = screen.weakSelf(), weakRow = std::weak_ptr<QRVSetUpOtherBtn>(row)](
                           const std::shared_ptr<ui::Control>&) {
                auto opener = screen.lock();
                auto tapped = weakRow.lock();
                if (opener && tapped) {
                    pushForRow<Editor>(opener->navigationController().get(), tapped);
                }
            })
            .disposedBy(screen.disposables());
    }

protected:
    void viewDidLoad() override;

    // Filled by the subclass's named accessors.
    std::string titleStr_;
    std::string detailsStr_;
    BackBlock backBlock_;

private:
    virtual double textViewHeight() const = 0;
    virtual long maxLengthForTitle(const std::string& title) const = 0;
    // Counts the text and cuts it at the maximum, unless a composition is in progress.
    void textChanged(const std::string& text);

    std::shared_ptr<ui::View> backgroundView_;
    std::shared_ptr<ui::TextView> myTextView_;
    std::shared_ptr<QRVPayOrTabbarView> confirmTextView_;
    long maxLength_ = 0;
};
