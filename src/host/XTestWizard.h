#pragma once
// The host's step list (headless): the numbered instruction steps of a test, some of them
// highlighted.
#include <vector>

#include "platform/ui/Control.h"

namespace tessig {

class XTestWizard : public ui::Control {
public:
    // Replaces the steps with the texts of the array (a variant holding an array of texts,
    // or one text); no highlight remains.
    void SetItems(const com::Variant& vSteps);
    // Highlights the steps of these numbers (from 1; a variant holding an array of numbers,
    // or one number); numbers outside the list are left out.
    void HighlightItems(const com::Variant& vSteps);
    void HighlightAll();

    const std::vector<std::string>& Items() const { return mItems; }
    const std::vector<int32_t>& Highlighted() const { return mHighlighted; }
    bool IsHighlighted(int32_t step) const;

private:
    std::vector<std::string> mItems;
    std::vector<int32_t> mHighlighted;
};

}  // namespace tessig
