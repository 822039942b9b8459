#pragma once
// The host's guide toolbar (headless): navigation and start/stop items by id, a status panel
// and a standard selector. Items: 101 Abort, 102 Previous, 103 Next, 201 Stop, 202 Start (a
// two-state item: its State is True while a test runs), 301 N/A, 302 Skip, 500 wireless.
// Events by name: "ItemClick"(item as IToolbarItem, fFlag), "Resized", "StandardChanged".
#include <map>
#include <vector>

#include "host/IToolbarItem.h"
#include "host/IToolbarStandard.h"
#include "host/IToolbarStatus.h"
#include "platform/ui/Control.h"

namespace tessig {

class IStandard;
class ITestElement;
class ITestSetup;

class XTgToolbar : public ui::Control {
public:
    static constexpr int32_t tbAbort = 101;
    static constexpr int32_t tbPrevious = 102;
    static constexpr int32_t tbNext = 103;
    static constexpr int32_t tbStop = 201;
    static constexpr int32_t tbStart = 202;
    static constexpr int32_t tbNA = 301;
    static constexpr int32_t tbSkip = 302;
    static constexpr int32_t tbWireless = 500;

    // Modes: 0 idle, 1 running, 2 idle with a result.
    static constexpr int32_t tmIdle = 0;
    static constexpr int32_t tmRunning = 1;
    static constexpr int32_t tmTested = 2;

    XTgToolbar();

    // The item of that id; none for an unknown id.
    std::shared_ptr<IToolbarItem> Item(int32_t id);
    std::shared_ptr<IToolbarStatus> Status();
    // The standard chosen in the selector; none when the run has no selected standards.
    std::shared_ptr<IToolbarStandard> Standard();

    // Which optional items are offered: bit value 1 Skip, 2 N/A, 4 the navigation items.
    void Configure(int32_t flags, int32_t style);
    // Enables the items of a mode.
    void SetMode(int32_t mode);
    // Marks the run: the Start item's State follows fRunning; with fLock the navigation
    // items are disabled while it runs. vItem is not used (the toolbar has one run item).
    void SetRunning(const com::Variant& vItem, bool fRunning, bool fLock);
    // The element and its run context: the selector offers the run's selected standards.
    void Attach(const std::shared_ptr<ITestElement>& test, const std::shared_ptr<ITestSetup>& setup);
    // Opens the toolbar's context menu (its choices are the selector's standards).
    void RightClick();
    void Refresh();

    int32_t Mode() const { return mMode; }
    int32_t Flags() const { return mFlags; }
    int32_t Style() const { return mStyle; }
    bool Running() const { return mRunning; }
    bool Locked() const { return mLocked; }
    int32_t RightClickCount() const { return mRightClicks; }
    int32_t RefreshCount() const { return mRefreshes; }
    std::shared_ptr<ITestElement> AttachedTest() const { return mTest.lock(); }
    std::shared_ptr<ITestSetup> AttachedSetup() const { return mSetup.lock(); }

    // What the operator does: clicks an item (nothing when it is disabled; fFlag as the
    // toolbar sends it for the keyboard's default action), chooses a standard of the selector
    // (from 1) or switches the computed limits.
    void ClickItem(int32_t id, bool fFlag = false);
    void ChooseStandard(int32_t index);
    void SetCalcLimits(bool calcLimits);
    // The selector's standards (short and complete names).
    std::vector<std::pair<std::string, std::string>> StandardNames() const;

    void Move(float left, float top, float width, float height) override;

private:
    class Item_;
    class Status_;
    class Standard_;

    std::map<int32_t, std::shared_ptr<Item_>> mItems;
    std::shared_ptr<Status_> mStatus;
    std::vector<std::shared_ptr<IStandard>> mStandards;
    int32_t mChosen = 0;
    bool mCalcLimits = false;
    int32_t mMode = tmIdle;
    int32_t mFlags = 7;
    int32_t mStyle = 0;
    bool mRunning = false;
    bool mLocked = false;
    int32_t mRightClicks = 0;
    int32_t mRefreshes = 0;
    std::weak_ptr<ITestElement> mTest;
    std::weak_ptr<ITestSetup> mSetup;
};

}  // namespace tessig
