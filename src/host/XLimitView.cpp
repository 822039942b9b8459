/*
 * Keeps the rows a caller adds and edits limit bounds in place through the ILimitData given to
 * Initialize, notifying the callback after each successful edit.
 */
#include "host/XLimitView.h"

#include "host/ICallBack.h"
#include "host/ILimit.h"
#include "host/ILimitData.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "platform/com/ClassTable.h"

namespace tessig {

void XLimitView::AddRow(const std::string& key, const std::string& name, const std::string& unit,
                        const std::string& operators) {
    mRows.push_back({key, name, unit, operators});
}

void XLimitView::Initialize(const com::Variant& vInData) { mLimitData = vInData.As<ILimitData>(); }

bool XLimitView::EditBound(int32_t standardIndex, const std::string& key, int32_t bound, bool enabled, float value) {
    // Nothing is edited before Initialize supplies limit data, while the control is locked, or
    // while it is not operable.
    if (mLocked || !mLimitData || !IsOperable()) return false;
    auto standards = mLimitData->Standards();
    auto standard = standards ? standards->Item(standardIndex) : nullptr;
    if (!standard) return false;
    // Only the first limit whose key matches is changed, and its enabled flag and value are set
    // together.
    for (const auto& limit : standard->Limits()) {
        if (limit->Key() != key) continue;
        limit->SetBoundEnabled(bound, enabled);
        limit->SetBoundValue(bound, value);
        // Notify gets "Change" with no arguments; without a callback the edit still stands.
        if (mCallBack) mCallBack->Notify("Change", {});
        return true;
    }
    return false;
}

TESSIG_REGISTER_CLASS("tessigView.XLimitView", XLimitView)
// The spelling some callers use.
TESSIG_REGISTER_CLASS("TessigView.XLimitView", XLimitView)

}  // namespace tessig
