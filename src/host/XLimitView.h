#pragma once
// The host's limit editor (headless): rows by measurement key, filled by the limit data, and
// the standards of the limit data it is initialised with. The operator edits a bound of a
// standard's limit; the edit goes into the limit at once and the callback hears "Change".
#include <vector>

#include "host/ICustomControl.h"
#include "host/IXLimitView.h"
#include "platform/ui/Control.h"

namespace tessig {

class ILimitData;

class XLimitView : public ui::Control, public IXLimitView, public ICustomControl {
public:
    struct Row {
        std::string Key;
        std::string Name;
        std::string Unit;
        std::string Operators;
    };

    void AddRow(const std::string& key, const std::string& name, const std::string& unit,
                const std::string& operators) override;
    const std::vector<Row>& Rows() const { return mRows; }

    // ICustomControl
    std::shared_ptr<ICallBack> CallBack() override { return mCallBack; }
    void SetCallBack(const std::shared_ptr<ICallBack>& callBack) override { mCallBack = callBack; }
    int32_t hWnd() override { return Control::hWnd(); }
    bool Visible() override { return Control::Visible(); }
    void SetVisible(bool visible) override { Control::SetVisible(visible); }
    bool Locked() override { return mLocked; }
    void SetLocked(bool locked) override { mLocked = locked; }
    // Takes the limit data (ILimitData) whose standards it edits.
    void Initialize(const com::Variant& vInData) override;
    void Refresh() override {}
    void SetFocus() override { Control::SetFocus(); }

    std::shared_ptr<ILimitData> LimitData() const { return mLimitData; }
    // The operator sets a bound of the limit of `key` in the standard at `standardIndex`
    // (from 1); nothing when locked or when there is no such limit. True when it was set.
    bool EditBound(int32_t standardIndex, const std::string& key, int32_t bound, bool enabled, float value);

private:
    std::vector<Row> mRows;
    std::shared_ptr<ICallBack> mCallBack;
    std::shared_ptr<ILimitData> mLimitData;
    bool mLocked = false;
};

}  // namespace tessig
