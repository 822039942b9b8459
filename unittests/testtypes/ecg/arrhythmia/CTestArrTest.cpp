// The arrhythmia test element loaded from a stored document: its result names the arrhythmia
// of the stored configuration.
#include "testtypes/ecg/common/EcgFixture.h"
#include "host/ITestElement.h"
#include "model/CMeasurement.h"
#include "platform/com/ClassTable.h"
#include "support/StubTestElement.h"
#include "testtypes/ecg/arrhythmia/CConfigArr.h"
#include "testtypes/ecg/arrhythmia/CResultArr.h"

namespace vandrel {
namespace {

using testing::EcgFixture;

class CTestArrTest : public EcgFixture {
protected:
    static std::shared_ptr<tessig::ITestElement> NewElement() {
        return com::CreateObjectAs<tessig::ITestElement>("TessigVandrelK40Test.CTestArr");
    }
    // A stored element of an AV Sequential run (a code of the TV Paced group) the operator passed.
    std::string StoredElement() {
        auto element = NewElement();
        auto config = std::dynamic_pointer_cast<CConfigArr>(element->Configuration());
        config->SetArrType(154);
        auto run = std::make_shared<CResultArr>();
        run->Initialize(config);
        auto verdict = run->Measurements().Find(CResultArr::kKey);
        verdict->SetStatus(1);
        verdict->SetValue(com::Variant(std::string("Pass")));
        run->UpdateStatus(std::make_shared<test::StubTestElement>(), false);
        auto document = NewDocument();
        element->Load(run->Save(document), nullptr);
        return XmlOf(document, element->Save(document, 0));
    }
    static std::string VerdictName(const std::shared_ptr<tessig::ITestElement>& element) {
        auto result = std::dynamic_pointer_cast<CResultFrame>(element->Result());
        return result ? result->Measurements().Find(CResultArr::kKey)->DescriptionText() : "<no result>";
    }
};

TEST_F(CTestArrTest, ALoadedElementSavesAsItWasStored) {
    std::string stored = StoredElement();
    auto loaded = NewElement();
    loaded->Load(Parse(stored), nullptr);
    EXPECT_EQ(VerdictName(loaded), "20448::AV Sequential");
    auto document = NewDocument();
    EXPECT_EQ(XmlOf(document, loaded->Save(document, 0)), stored);
    EXPECT_TRUE(Errors().Reported().empty());
}

// Fault: the result of a loaded element was made from the default configuration ("AFib
// Coarse"), which a stored measurement without its description then printed beside a
// configuration of another arrhythmia.
TEST_F(CTestArrTest, AResultStoredWithoutItsNameTakesTheNameOfTheStoredConfiguration) {
    std::string stored = StoredElement();
    size_t description = stored.find("<Description>20448::AV Sequential</Description>");
    ASSERT_NE(description, std::string::npos) << stored;
    stored.erase(description, std::string("<Description>20448::AV Sequential</Description>").size());
    auto loaded = NewElement();
    loaded->Load(Parse(stored), nullptr);
    EXPECT_EQ(VerdictName(loaded), "20448::AV Sequential");
    EXPECT_EQ(loaded->Result()->Status(), 1);
}

}  // namespace
}  // namespace vandrel
