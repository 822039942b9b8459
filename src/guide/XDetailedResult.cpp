/*
 * Shows the comment of a result as read-only text under a translated "Comment" title. The controls
 * are built on first use, when Initialize calls EnsureCreated. Layout keeps the comment box
 * filling the space below the title each time the view is moved.
 */
#include "guide/XDetailedResult.h"

#include "model/PlugInIds.h"

#include "host/IResultData.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace vandrel {
namespace {

std::shared_ptr<ui::TextBox> CommentBox(ui::Control& owner) {
    return std::dynamic_pointer_cast<ui::TextBox>(owner.Controls().Item("txtComment"));
}

}  // namespace

// Calls the base Move directly, because the override's Layout would find no controls yet.
XDetailedResult::XDetailedResult() { ui::Control::Move(0, 0, 9600, 5610); }

void XDetailedResult::CreateControls() {
    auto title = Controls().Create<ui::Label>("lblTitle");
    title->SetCaption("T1708::Comment");
    title->SetForeColor(ui::vbHighlight);
    title->SetFont(ui::Font{"Arial", 9.75f, true, true});
    title->ui::Control::Move(120, 0, 9480, 255);
    auto comment = Controls().Create<ui::TextBox>("txtComment");
    comment->SetBorderStyle(0);
    comment->SetMultiLine(true);
    tessig::Translator()->TranslateControls(kSection, Controls());
    Layout();
}

void XDetailedResult::Initialize(const com::Variant& vInData) {
    EnsureCreated();
    auto box = CommentBox(*this);
    if (!box) return;
    // The view is read-only whatever it is given.
    box->SetLocked(true);
    box->SetBackColor(ui::vbButtonFace);
    // Data that is no object is no result either: the box keeps what it showed.
    com::IgnoreErrors([&] {
        auto result = vInData.As<tessig::IResultData>();
        // A null result empties the box.
        box->SetText(result ? result->Comment() : std::string());
    });
}

void XDetailedResult::SetFocus() {
    if (auto box = CommentBox(*this)) box->ui::Control::SetFocus();
}

void XDetailedResult::Move(float left, float top, float width, float height) {
    ui::Control::Move(left, top, width, height);
    Layout();
}

void XDetailedResult::Layout() {
    auto title = Controls().Item("lblTitle");
    auto box = CommentBox(*this);
    // Before CreateControls there is nothing to lay out.
    if (!title || !box) return;
    // At the starting size of 9600 x 5610, with a title 255 high, both controls are 9480 wide and
    // the box is 5355 high. A size smaller than the inset clamps to 0.
    float w = Width() - 120;
    if (w < 0) w = 0;
    title->Move(120, 0, w, title->Height());
    float h = Height() - title->Height();
    box->Move(120, title->Height(), w, h < 0 ? 0 : h);
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.XDetailedResult", vandrel::XDetailedResult)
