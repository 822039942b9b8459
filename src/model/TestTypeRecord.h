#pragma once
// A test type's identity, declared once in its folder: its id, family, the name in its class
// names and ProgIDs, its icon and its measurement table. Registration, the frame's factories, the
// plug-in's icons and the catalogue's check all read it. Header-only, so that the plug-in entry
// (which does not link the test library) can read the records through ITestTypes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/MeasurementTable.h"
#include "platform/com/Object.h"

namespace vandrel {

enum class TestFamily { Defib, Pacer, Ecg };

struct TestTypeRecord {
    int32_t TestID = 0;
    TestFamily Family = TestFamily::Defib;
    // The name in the type's four class names: "Energy" is CTestEnergy, CConfigEnergy,
    // CResultEnergy and the editor XEnergyConfig. Each ProgID is the library's name, a dot and
    // the class name.
    const char* Name = "";
    // The three letters of the type's icons ("EMT": "TE:EMT(16X16X256)" and "TE:EMT(32X16X256)").
    const char* Icon = "";
    // The type's measurements (none: the operator's verdict is the result); the default limit
    // rows, the listed measurements and the result's sets come from it.
    const MeasurementTable& (*Measurements)() = nullptr;
    // The run goes on until the operator's Stop (live readings, or a simulation without end):
    // a host that answers the guide by itself must be given the operator's actions for it.
    bool RunsUntilStop = false;

    std::string ElementClass() const { return std::string("CTest") + Name; }
    std::string ConfigurationClass() const { return std::string("CConfig") + Name; }
    std::string ResultClass() const { return std::string("CResult") + Name; }
    std::string EditorClass() const { return std::string("X") + Name + "Config"; }
    static std::string ProgId(const std::string& className) { return "TessigVandrelK40Test." + className; }
};

// The test library's records, created by ProgID (kTestTypesProgId): the plug-in entry reads the
// icons of the types from it.
class ITestTypes : public virtual com::Object {
public:
    // Every registered type, in the order of their ids.
    virtual std::vector<const TestTypeRecord*> Records() = 0;
    // The type of that id; none for an id no type has.
    virtual const TestTypeRecord* Find(int32_t testID) = 0;
};

inline constexpr const char* kTestTypesProgId = "TessigVandrelK40Test.CTestTypes";

}  // namespace vandrel
