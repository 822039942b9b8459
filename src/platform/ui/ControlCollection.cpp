/*
 * Holds a container's named controls in the order they were placed. Insert checks the name,
 * creates the control's children and attaches it; Add builds the control from a ProgId and gives
 * it an extender, which only entries made by Add have. Look-ups ignore case and return null for an
 * unknown name, while Remove fails on one.
 */
#include "platform/ui/ControlCollection.h"
#include "platform/com/Text.h"

#include <algorithm>
#include <cctype>

#include "platform/com/ClassTable.h"
#include "platform/com/Error.h"
#include "platform/ui/ControlExtender.h"

namespace ui {

namespace {
// Names compare without case, so "txtEnergy" and "TXTENERGY" name the same control.
bool SameName(const std::string& a, const std::string& b) { return com::EqualsNoCase(a, b); }
// The platform's run-time errors travel as 0x800A0000 + the error number.
constexpr int32_t kNameTaken = com::ErrorCode(0x800A0000u + 727);
constexpr int32_t kNotAControl = com::ErrorCode(0x800A0000u + 711);
constexpr int32_t kNoSuchControl = com::ErrorCode(0x800A0000u + 730);
}  // namespace

ControlCollection::ControlCollection(std::weak_ptr<com::Object> owner, std::function<int32_t()> ownerHandle)
    : mOwner(std::move(owner)), mOwnerHandle(std::move(ownerHandle)) {}

ControlCollection::~ControlCollection() = default;

std::vector<ControlCollection::Entry>::iterator ControlCollection::Find(const std::string& name) {
    return std::find_if(mItems.begin(), mItems.end(), [&](const Entry& e) { return SameName(e.control->Name(), name); });
}

std::vector<ControlCollection::Entry>::const_iterator ControlCollection::Find(const std::string& name) const {
    return std::find_if(mItems.begin(), mItems.end(), [&](const Entry& e) { return SameName(e.control->Name(), name); });
}

void ControlCollection::Insert(const std::shared_ptr<Control>& control, const std::string& name) {
    if (!control) throw com::Error(kNotAControl, "Controls", "Invalid control");
    // An empty name, or one already taken, fails with error 727 before the control is touched.
    if (name.empty() || Find(name) != mItems.end())
        throw com::Error(kNameTaken, "Controls", "There is already a control with the name '" + name + "'");
    control->EnsureCreated();
    control->Attach(name, mOwner.lock(), mOwnerHandle ? mOwnerHandle() : 0);
    mItems.push_back({control, nullptr});
}

std::shared_ptr<ControlExtender> ControlCollection::Add(const std::string& progId, const std::string& name) {
    // A taken name is refused before the object is created. An empty name passes here and is
    // refused by Insert after creation.
    if (Find(name) != mItems.end())
        throw com::Error(kNameTaken, "Controls", "There is already a control with the name '" + name + "'");
    auto object = com::CreateObject(progId);
    auto control = std::dynamic_pointer_cast<Control>(object);
    if (!control) throw com::Error(kNotAControl, "Controls", "'" + progId + "' is not a control");
    Insert(control, name);
    auto extender = std::make_shared<ControlExtender>(control, name);
    // Insert has just pushed the new entry last, so back() is that entry.
    mItems.back().extender = extender;
    return extender;
}

std::shared_ptr<Control> ControlCollection::Item(const std::string& name) const {
    auto it = Find(name);
    return it == mItems.end() ? nullptr : it->control;
}

std::shared_ptr<ControlExtender> ControlCollection::Extender(const std::string& name) const {
    auto it = Find(name);
    return it == mItems.end() ? nullptr : it->extender;
}

// A copy of the pointers, so a caller may keep using it while the collection changes.
std::vector<std::shared_ptr<Control>> ControlCollection::Items() const {
    std::vector<std::shared_ptr<Control>> result;
    for (auto& e : mItems) result.push_back(e.control);
    return result;
}

void ControlCollection::Remove(const std::string& name) {
    auto it = Find(name);
    if (it == mItems.end()) throw com::Error(kNoSuchControl, "Controls", "There is no control with the name '" + name + "'");
    // The entry is taken out before Destroy, so the control is no longer in the collection when
    // its OnDestroy runs. The moved entry keeps it alive until Destroy returns.
    Entry entry = std::move(*it);
    mItems.erase(it);
    entry.control->Destroy();
}

void ControlCollection::DestroyAll() {
    // Destroyed last placed first; the entries stay alive until every control is destroyed, as
    // one control's OnDestroy may still look at another.
    std::vector<Entry> items;
    items.swap(mItems);
    // Controls placed as a, b, c are destroyed as c, b, a.
    for (auto it = items.rbegin(); it != items.rend(); ++it) it->control->Destroy();
}

}  // namespace ui
