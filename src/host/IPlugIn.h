/*
 * Declares the entry interface of a plug-in. It offers the plug-in's identity, name, version,
 * flags, icons per test, its setup, test group, control panel and menu, an initialization that
 * takes a log, and factories for test elements and device-under-test configuration.
 */
#pragma once
// The plug-in entry object the host loads first.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {

class IConfigData;
class IPicture;
class IProtocol;
class ISetup;
class ITestElement;
class ITestGroup;

class IPlugIn : public virtual com::Object {
public:
    virtual std::string ID() = 0;
    // The icon is chosen by test id and a size code; the third argument is named reserved.
    virtual std::shared_ptr<IPicture> Icon(int32_t testID, int32_t sizeCode, int32_t reserved) = 0;
    virtual std::string Name() = 0;
    virtual int32_t Flags() = 0;
    virtual std::shared_ptr<ISetup> Setup() = 0;
    // The control panel and the menu come back only as plain com::ObjectPtr, with no interface of
    // their own.
    virtual com::ObjectPtr ControlPanel() = 0;
    virtual std::shared_ptr<ITestGroup> Tests() = 0;
    virtual std::string Version() = 0;
    virtual com::ObjectPtr PlugInMenu() = 0;
    virtual void Initialize(const std::shared_ptr<IProtocol>& log) = 0;
    virtual std::shared_ptr<ITestElement> CreateTest(int32_t testID) = 0;
    virtual std::shared_ptr<IConfigData> CreateDutData() = 0;
};

}  // namespace tessig
