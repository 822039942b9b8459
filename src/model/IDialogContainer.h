#pragma once
// The dialog container that every dialog of the plug-in hands to the host: it hosts one editor or
// view, made by ProgID, and forwards the host's dialog calls to it. The guide builds it; the
// limits, configurations, results and the plug-in's settings make it by its ProgID.
#include <memory>
#include <string>

#include "host/IDialog.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlExtender.h"

namespace vandrel {

inline constexpr const char* kDialogContainerProgId = "TessigVandrelK40Test.FDialogWrapper";

class IDialogContainer : public tessig::IDialog {
public:
    // Adds the control of that ProgID and returns it; an empty text returns the control already
    // hosted. Any failure returns none and leaves the container as it was.
    virtual std::shared_ptr<ui::ControlExtender> CreateSetupCtrl(const std::string& sSetupCtrl) = 0;
};

// A new, empty container (fails when the test library cannot be loaded).
inline std::shared_ptr<IDialogContainer> NewDialogContainer() {
    return com::CreateObjectAs<IDialogContainer>(kDialogContainerProgId);
}

}  // namespace vandrel
