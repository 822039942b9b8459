#pragma once
// The controls of a window or of a containing control, by name. Design-time controls are
// created with Create<T>(name); controls added at run time by ProgID come with an extender.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class ControlExtender;

class ControlCollection {
public:
    ControlCollection(std::weak_ptr<com::Object> owner, std::function<int32_t()> ownerHandle);
    ~ControlCollection();

    // A design-time control of the owner.
    template <class T>
    std::shared_ptr<T> Create(const std::string& name) {
        auto control = std::make_shared<T>();
        Insert(control, name);
        return control;
    }
    // Places a control under a name; a name that is taken (in any letter case) is a com::Error.
    void Insert(const std::shared_ptr<Control>& control, const std::string& name);
    // Creates a control by ProgID and places it under the name; fails with a com::Error when the
    // ProgID cannot be created, the object is not a control, or the name is taken.
    std::shared_ptr<ControlExtender> Add(const std::string& progId, const std::string& name);

    // Empty when no control has that name (letter case does not matter).
    std::shared_ptr<Control> Item(const std::string& name) const;
    // The extender of a control added by ProgID; empty for other controls.
    std::shared_ptr<ControlExtender> Extender(const std::string& name) const;
    int32_t Count() const { return static_cast<int32_t>(mItems.size()); }
    // The controls in the order they were placed.
    std::vector<std::shared_ptr<Control>> Items() const;

    // Destroys the control and takes it out of the collection; an unknown name is a com::Error.
    void Remove(const std::string& name);
    // Destroys every control (the window unloads).
    void DestroyAll();

private:
    struct Entry {
        std::shared_ptr<Control> control;
        std::shared_ptr<ControlExtender> extender;
    };
    std::vector<Entry>::iterator Find(const std::string& name);
    std::vector<Entry>::const_iterator Find(const std::string& name) const;

    std::weak_ptr<com::Object> mOwner;
    std::function<int32_t()> mOwnerHandle;
    std::vector<Entry> mItems;
};

}  // namespace ui
