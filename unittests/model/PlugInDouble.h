/*
 * PlugInDouble implements the host plug-in interface and the library's own plug-in interface.
 * Tests add catalogue standards by test id. LoadStandard records each request, then throws if it
 * has been set to fail, and otherwise returns the Clone() of the first stored standard that
 * matches the test id, alpha name and complete name. The remaining host methods return fixed
 * texts, zero or null. ForeignPlugIn adds nothing except the inherited constructors.
 */
#pragma once
// A plug-in entry object for the model tests: it answers its id and hands out copies of the
// catalogue standards it was given, recording what it was asked for.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "host/IPlugIn.h"
#include "host/IStandard.h"
#include "model/IVandrelK40PlugIn.h"

namespace vandrel::test {

class PlugInDouble : public tessig::IPlugIn, public IVandrelK40PlugIn {
public:
    // The default id is the one the library keeps. The link tests pass other ids to see them
    // ignored.
    explicit PlugInDouble(std::string id = "VandrelK40") : mId(std::move(id)) {}

    // The catalogue's standard of a test type.
    void AddCatalogueStandard(int32_t testId, std::shared_ptr<tessig::IStandard> standard) {
        // Standards are searched in the order they were added, and the first match is returned.
        mCatalogue.emplace_back(testId, std::move(standard));
    }
    void SetFailing(bool failing) { mFailing = failing; }
    // Each request is held as test id, alpha name and complete name, in call order.
    const std::vector<std::tuple<int32_t, std::string, std::string>>& Requests() const { return mRequests; }

    std::shared_ptr<tessig::IStandard> LoadStandard(int32_t iTestID, std::string& sAlphaName,
                                                    std::string& sCompleteName) override {
        // The request is recorded before the failure check, so failing calls also appear in
        // Requests.
        mRequests.emplace_back(iTestID, sAlphaName, sCompleteName);
        // Throws error number 5 with the description that the link test compares against.
        if (mFailing) throw com::Error(5, "PlugInDouble", "catalogue unavailable");
        for (const auto& [testId, standard] : mCatalogue)
            if (testId == iTestID && standard->AlphaName() == sAlphaName && standard->CompleteName() == sCompleteName)
                return standard->Clone();
        // No match gives null rather than an error.
        return nullptr;
    }

    std::string ID() override { return mId; }
    std::shared_ptr<tessig::IPicture> Icon(int32_t, int32_t, int32_t) override { return nullptr; }
    std::string Name() override { return "Vandrel K40"; }
    int32_t Flags() override { return 0; }
    std::shared_ptr<tessig::ISetup> Setup() override { return nullptr; }
    com::ObjectPtr ControlPanel() override { return nullptr; }
    std::shared_ptr<tessig::ITestGroup> Tests() override { return nullptr; }
    std::string Version() override { return "1.0.0"; }
    com::ObjectPtr PlugInMenu() override { return nullptr; }
    void Initialize(const std::shared_ptr<tessig::IProtocol>&) override {}
    std::shared_ptr<tessig::ITestElement> CreateTest(int32_t) override { return nullptr; }
    std::shared_ptr<tessig::IConfigData> CreateDutData() override { return nullptr; }

private:
    std::string mId;
    bool mFailing = false;
    std::vector<std::pair<int32_t, std::shared_ptr<tessig::IStandard>>> mCatalogue;
    std::vector<std::tuple<int32_t, std::string, std::string>> mRequests;
};

// An IPlugIn of another plug-in, without the catalogue link.
class ForeignPlugIn : public PlugInDouble {
public:
    using PlugInDouble::PlugInDouble;
};

}  // namespace vandrel::test
