#include "host/XTgContentPane.h"

#include "platform/com/ClassTable.h"
#include "platform/ui/Window.h"

namespace tessig {

// Control::Move sets the default size without running this class's layout-triggering Move.
XTgContentPane::XTgContentPane() { Control::Move(0, 0, 8895, 5175); }

void XTgContentPane::Attach(const std::shared_ptr<ITestElement>& test, const std::shared_ptr<ITestSetup>& setup) {
    mTest = test;
    mSetup = setup;
}

void XTgContentPane::SetResultControl(const std::shared_ptr<ui::Control>& control) { mResult = control; }

void XTgContentPane::SetDetailsControl(const std::shared_ptr<ui::Control>& control) { mDetails = control; }

int16_t XTgContentPane::AddTab(const std::shared_ptr<IContentTab>& tab, const std::shared_ptr<ui::Control>& control) {
    mTabs.push_back({tab, control});
    // A tab's control starts hidden and is shown only when SelectTab picks that tab.
    if (control) control->SetVisible(false);
    // The returned index is the new tab count, so the first tab gets 1.
    return static_cast<int16_t>(mTabs.size());
}

void XTgContentPane::SelectTab(int32_t& index) {
    // A rejected index is written back as the tab that stays shown; index 0 is valid and hides
    // every tab control for the results page.
    if (index < 0 || index > TabCount()) {
        index = mSelected;
        return;
    }
    mSelected = index;
    for (int32_t i = 1; i <= TabCount(); ++i)
        if (auto control = mTabs[static_cast<size_t>(i - 1)].control) control->SetVisible(i == mSelected);
}

std::shared_ptr<IContentTab> XTgContentPane::Tab(int32_t index) const {
    return index >= 1 && index <= TabCount() ? mTabs[static_cast<size_t>(index - 1)].tab : nullptr;
}

std::shared_ptr<ui::Control> XTgContentPane::TabControl(int32_t index) const {
    return index >= 1 && index <= TabCount() ? mTabs[static_cast<size_t>(index - 1)].control : nullptr;
}

void XTgContentPane::BindForm(const std::shared_ptr<ui::Window>& window) {
    mForm = window;
    Layout();
}

void XTgContentPane::UnbindForm(const std::shared_ptr<ui::Window>& window) {
    // Unbinds only the window it is bound to, so a stale window cannot unbind a newer one.
    if (mForm.lock() == window) mForm.reset();
}

// The bound window is kept, so later resizes still lay out.
void XTgContentPane::Clear() {
    mTabs.clear();
    mSelected = 0;
    mResult.reset();
    mDetails.reset();
    mTest.reset();
    mSetup.reset();
}

void XTgContentPane::Move(float left, float top, float width, float height) {
    // A move that keeps the size skips the layout and its event.
    bool resized = width != Width() || height != Height();
    Control::Move(left, top, width, height);
    if (resized && IsBound()) Layout();
}

void XTgContentPane::Layout() {
    // The step list fills the upper part beside a 1200-twip margin, the result view the lower
    // part; a tab's control takes the place of the upper right part.
    float width = Width(), height = Height();
    // For the default 8895 x 5175 pane, upper is 2277. Details are placed 2757.45 x 1677 at offset
    // (120, 480), each tab control 4269.6 x 1677 at (4269.6, 480), and the result 8550 x 2838 at
    // (330, 2277), all offset from the pane's Left and Top.
    float upper = std::max(0.0f, height * 0.44f);
    if (mDetails && !mDetails->IsDestroyed()) mDetails->Move(Left() + 120, Top() + 480, std::max(0.0f, width * 0.31f), std::max(0.0f, upper - 600));
    // Every tab's control is placed, whether shown or hidden, so switching tabs needs no new
    // layout; destroyed controls are skipped.
    for (const TabEntry& entry : mTabs)
        if (entry.control && !entry.control->IsDestroyed())
            entry.control->Move(Left() + width * 0.48f, Top() + 480, std::max(0.0f, width * 0.48f), std::max(0.0f, upper - 600));
    if (mResult && !mResult->IsDestroyed())
        mResult->Move(Left() + 330, Top() + upper, std::max(0.0f, width - 345), std::max(0.0f, height - upper - 60));
    RaiseEvent("LayoutChanged");
}

TESSIG_REGISTER_CLASS("tessigTGCL2.XTgContentPane", XTgContentPane)

}  // namespace tessig
