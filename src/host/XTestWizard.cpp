/*
 * Holds the step texts and the numbers of the highlighted steps. SetItems replaces the texts and
 * clears the highlight. Highlighting accepts only numbers of steps that exist, so it must come
 * after SetItems.
 */
#include "host/XTestWizard.h"

#include <algorithm>

#include "platform/com/ClassTable.h"

namespace tessig {

void XTestWizard::SetItems(const com::Variant& vSteps) {
    std::vector<std::string> items;
    if (vSteps.Type() == com::VarType::Array) {
        // Empty array elements become empty texts, which keeps the numbering of later steps; an
        // Empty or Null variant gives no steps at all.
        for (const com::Variant& step : vSteps.ToArray()) items.push_back(step.IsEmpty() ? "" : step.ToString());
    } else if (!vSteps.IsEmpty() && !vSteps.IsNull()) {
        items.push_back(vSteps.ToString());
    }
    mItems = std::move(items);
    mHighlighted.clear();
}

void XTestWizard::HighlightItems(const com::Variant& vSteps) {
    std::vector<int32_t> steps;
    auto add = [&](const com::Variant& step) {
        int32_t number = step.ToLong();
        // Drops numbers outside 1..count and repeated numbers while keeping first-seen order: with
        // 3 steps, {2, 5, 2, 0} highlights only 2.
        if (number >= 1 && number <= static_cast<int32_t>(mItems.size()) &&
            std::find(steps.begin(), steps.end(), number) == steps.end())
            steps.push_back(number);
    };
    if (vSteps.Type() == com::VarType::Array) {
        for (const com::Variant& step : vSteps.ToArray()) add(step);
    } else if (!vSteps.IsEmpty() && !vSteps.IsNull()) {
        add(vSteps);
    }
    mHighlighted = std::move(steps);
}

void XTestWizard::HighlightAll() {
    mHighlighted.clear();
    // Numbers are pushed in ascending order, 1 through the step count; with no steps the highlight
    // stays empty.
    for (int32_t i = 1; i <= static_cast<int32_t>(mItems.size()); ++i) mHighlighted.push_back(i);
}

bool XTestWizard::IsHighlighted(int32_t step) const {
    return std::find(mHighlighted.begin(), mHighlighted.end(), step) != mHighlighted.end();
}

TESSIG_REGISTER_CLASS("tessigView.XTestWizard", XTestWizard)
TESSIG_REGISTER_CLASS("TessigView.XTestWizard", XTestWizard)

}  // namespace tessig
