/*
 * Builds the guide window's caption from an element's name and asks the user, with a yes/no box,
 * whether to abort.
 */
#include "host/CTestGuideHelper.h"

#include "host/ITestElement.h"
#include "host/ITestElementInfo.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/MessageBoxes.h"

namespace tessig {

std::string CTestGuideHelper::Caption(const std::shared_ptr<ITestElement>& element) {
    std::string name;
    if (element)
        if (auto info = element->Info()) name = info->Name();
    // An element named "Power" gives "Test Guide - Power". A null element, missing information or
    // an empty name gives just "Test Guide".
    return name.empty() ? "Test Guide" : "Test Guide - " + name;
}

bool CTestGuideHelper::ConfirmAbort() {
    // The second button, No, is the default, so pressing Enter does not abort. Only a Yes answer
    // returns true.
    return ui::MsgBox("Do you want to abort the test?", ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                      "Test Guide") == ui::vbYes;
}

TESSIG_REGISTER_CLASS("Tessig.TestGuideHelper", CTestGuideHelper)

}  // namespace tessig
