#pragma once
// The host's guide content pane (headless): lays out the step list (details control) above
// the result control, and holds tabs, each an IContentTab with a control. Raises
// "LayoutChanged" after every layout (when bound to a window, on binding and on every resize).
#include <vector>

#include "host/IContentTab.h"
#include "platform/ui/Control.h"

namespace ui {
class Window;
}

namespace tessig {

class ITestElement;
class ITestSetup;

class XTgContentPane : public ui::Control {
public:
    XTgContentPane();

    void Attach(const std::shared_ptr<ITestElement>& test, const std::shared_ptr<ITestSetup>& setup);
    std::shared_ptr<ui::Control> ResultControl() const { return mResult; }
    void SetResultControl(const std::shared_ptr<ui::Control>& control);
    std::shared_ptr<ui::Control> DetailsControl() const { return mDetails; }
    void SetDetailsControl(const std::shared_ptr<ui::Control>& control);

    // Adds a tab showing the control; returns its index (from 1).
    int16_t AddTab(const std::shared_ptr<IContentTab>& tab, const std::shared_ptr<ui::Control>& control);
    // Shows the tab of that index (0: the results page); an unknown index is set to the one shown.
    void SelectTab(int32_t& index);
    int32_t SelectedTab() const { return mSelected; }
    int32_t TabCount() const { return static_cast<int32_t>(mTabs.size()); }
    std::shared_ptr<IContentTab> Tab(int32_t index) const;
    std::shared_ptr<ui::Control> TabControl(int32_t index) const;

    // Binds the pane to the window it fills; the pane lays out at once.
    void BindForm(const std::shared_ptr<ui::Window>& window);
    void UnbindForm(const std::shared_ptr<ui::Window>& window);
    bool IsBound() const { return !mForm.expired(); }
    // Drops the tabs, the controls and the attached element.
    void Clear();

    void Move(float left, float top, float width, float height) override;
    // Places the controls in the pane's area and raises "LayoutChanged".
    void Layout();

private:
    struct TabEntry {
        std::shared_ptr<IContentTab> tab;
        std::shared_ptr<ui::Control> control;
    };
    std::shared_ptr<ui::Control> mResult;
    std::shared_ptr<ui::Control> mDetails;
    std::vector<TabEntry> mTabs;
    int32_t mSelected = 0;
    std::weak_ptr<ui::Window> mForm;
    std::weak_ptr<ITestElement> mTest;
    std::weak_ptr<ITestSetup> mSetup;
};

}  // namespace tessig
