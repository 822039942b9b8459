/*
 * Models a guide toolbar with eight items created in the constructor and found by id, a status
 * panel, and a selector filled with the attached setup's standards. SetMode enables items from the
 * mode and the Configure flags. SetRunning then sets Start's State and Stop and, with a lock,
 * disables navigation. The operator methods raise "ItemClick", "StandardChanged" or "Resized" only
 * when their checks pass.
 */
#include "host/XTgToolbar.h"

#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestSetup.h"
#include "platform/com/ClassTable.h"

namespace tessig {

class XTgToolbar::Item_ : public IToolbarItem {
public:
    explicit Item_(int32_t id) : mID(id) {}
    int32_t ID() override { return mID; }
    bool Enabled() override { return mEnabled; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    bool State() override { return mState; }
    void SetState(bool state) override { mState = state; }

private:
    int32_t mID;
    // Items start disabled; the constructor's SetMode call enables them.
    bool mEnabled = false;
    bool mState = false;
};

class XTgToolbar::Status_ : public IToolbarStatus {
public:
    std::string Text() override { return mText; }
    void SetText(const std::string& text) override { mText = text; }
    int32_t Status() override { return mStatus; }
    void SetStatus(int32_t status) override { mStatus = status; }

private:
    std::string mText;
    int32_t mStatus = 0;
};

class XTgToolbar::Standard_ : public IToolbarStandard {
public:
    Standard_(std::string alphaName, std::string completeName, bool calcLimits)
        : mAlphaName(std::move(alphaName)), mCompleteName(std::move(completeName)), mCalcLimits(calcLimits) {}
    std::string AlphaName() override { return mAlphaName; }
    std::string CompleteName() override { return mCompleteName; }
    bool CalcLimits() override { return mCalcLimits; }

private:
    std::string mAlphaName;
    std::string mCompleteName;
    bool mCalcLimits;
};

XTgToolbar::XTgToolbar() : mStatus(std::make_shared<Status_>()) {
    // Every id used by SetMode and SetRunning is added here, so those methods index mItems without
    // checking.
    for (int32_t id : {tbAbort, tbPrevious, tbNext, tbStop, tbStart, tbNA, tbSkip, tbWireless})
        mItems[id] = std::make_shared<Item_>(id);
    Control::Move(0, 0, 8910, 630);
    // With the default flags 7, idle mode enables Abort, Previous, Start, N/A, Skip and wireless,
    // while Next and Stop stay off.
    SetMode(tmIdle);
}

std::shared_ptr<IToolbarItem> XTgToolbar::Item(int32_t id) {
    auto it = mItems.find(id);
    return it == mItems.end() ? nullptr : it->second;
}

std::shared_ptr<IToolbarStatus> XTgToolbar::Status() { return mStatus; }

std::shared_ptr<IToolbarStandard> XTgToolbar::Standard() {
    if (mChosen < 1 || mChosen > static_cast<int32_t>(mStandards.size())) return nullptr;
    const auto& standard = mStandards[static_cast<size_t>(mChosen - 1)];
    // Returns a fresh snapshot on each call, so a later ChooseStandard or SetCalcLimits does not
    // change an object already returned.
    return std::make_shared<Standard_>(standard->AlphaName(), standard->CompleteName(), mCalcLimits);
}

void XTgToolbar::Configure(int32_t flags, int32_t style) {
    mFlags = flags;
    mStyle = style;
    // Reapplies the current mode so new flags take effect at once.
    SetMode(mMode);
}

void XTgToolbar::SetMode(int32_t mode) {
    mMode = mode;
    bool running = mode == tmRunning;
    // Only Previous follows bit 4; Next depends on the mode alone and is on only in mode 2.
    bool navigation = (mFlags & 4) != 0 && !(running && mLocked);
    mItems[tbAbort]->SetEnabled(true);
    mItems[tbPrevious]->SetEnabled(navigation && !running);
    mItems[tbNext]->SetEnabled(mode == tmTested);
    mItems[tbStop]->SetEnabled(running);
    mItems[tbStart]->SetEnabled(true);
    mItems[tbStart]->SetState(running);
    mItems[tbNA]->SetEnabled((mFlags & 2) != 0 && !running);
    mItems[tbSkip]->SetEnabled((mFlags & 1) != 0 && !running);
    mItems[tbWireless]->SetEnabled(true);
}

// Does not change mMode. Clearing fRunning only turns off Start's State and Stop, so items
// disabled by a lock return only through SetMode.
void XTgToolbar::SetRunning(const com::Variant&, bool fRunning, bool fLock) {
    mRunning = fRunning;
    mLocked = fLock;
    mItems[tbStart]->SetState(fRunning);
    mItems[tbStop]->SetEnabled(fRunning);
    if (fRunning && fLock) {
        mItems[tbPrevious]->SetEnabled(false);
        mItems[tbNext]->SetEnabled(false);
        mItems[tbNA]->SetEnabled(false);
        mItems[tbSkip]->SetEnabled(false);
    }
}

void XTgToolbar::Attach(const std::shared_ptr<ITestElement>& test, const std::shared_ptr<ITestSetup>& setup) {
    mTest = test;
    mSetup = setup;
    mStandards.clear();
    mChosen = 0;
    if (!setup) return;
    // Null entries in the selection are skipped, so selector indexes can differ from the
    // collection's indexes.
    if (auto selected = setup->SelectedStandards())
        for (int32_t i = 1; i <= selected->Count(); ++i)
            if (auto standard = selected->Item(i)) mStandards.push_back(standard);
    // The first standard is chosen when there is one; otherwise Standard() returns none.
    if (!mStandards.empty()) mChosen = 1;
}

// Only counts calls, which RightClickCount reads back; Refresh likewise only counts calls for
// RefreshCount.
void XTgToolbar::RightClick() { ++mRightClicks; }

void XTgToolbar::Refresh() { ++mRefreshes; }

void XTgToolbar::ClickItem(int32_t id, bool fFlag) {
    auto it = mItems.find(id);
    if (it == mItems.end() || !it->second->Enabled() || !IsOperable() || IsDestroyed()) return;
    // The event carries the item itself as an IToolbarItem plus fFlag; for example, ClickItem(202)
    // sends the Start item and false.
    RaiseEvent("ItemClick", {com::Variant(std::static_pointer_cast<IToolbarItem>(it->second)), com::Variant(fFlag)});
}

void XTgToolbar::ChooseStandard(int32_t index) {
    if (index < 1 || index > static_cast<int32_t>(mStandards.size()) || !IsOperable()) return;
    mChosen = index;
    // Choosing the standard that is already chosen raises the event again.
    RaiseEvent("StandardChanged");
}

void XTgToolbar::SetCalcLimits(bool calcLimits) {
    if (calcLimits == mCalcLimits || !IsOperable()) return;
    mCalcLimits = calcLimits;
    // No event is raised when no standard is chosen, but the value is kept for the next Standard()
    // call.
    if (mChosen > 0) RaiseEvent("StandardChanged");
}

std::vector<std::pair<std::string, std::string>> XTgToolbar::StandardNames() const {
    std::vector<std::pair<std::string, std::string>> names;
    // Names are read from each IStandard at call time, not cached at Attach.
    for (const auto& standard : mStandards) names.emplace_back(standard->AlphaName(), standard->CompleteName());
    return names;
}

void XTgToolbar::Move(float left, float top, float width, float height) {
    bool resized = width != Width() || height != Height();
    Control::Move(left, top, width, height);
    // "Resized" is raised only when the width or height changes, not on a pure move.
    if (resized) RaiseEvent("Resized");
}

TESSIG_REGISTER_CLASS("tessigTGCL2.XTgToolbar", XTgToolbar)

}  // namespace tessig
