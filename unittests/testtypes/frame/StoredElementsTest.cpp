// Stored test elements of every type, configured otherwise than by default, loaded again into a
// fresh element: the result is made from the stored configuration, so it prints the presets and
// names of its run, and the element saves again byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "host/CReport.h"
#include "host/ITestElement.h"
#include "host/IXmlHelper.h"
#include "host/Services.h"
#include "model/CMeasurement.h"
#include "platform/com/ClassTable.h"
#include "testtypes/TestTypeFixture.h"
#include "testtypes/frame/CResultFrame.h"
#include "testtypes/frame/TestTypes.h"

namespace vandrel {
namespace {

struct StoredElement {
    int32_t TestID;
    const char* Settings;  // the stored configuration's children
};

void PrintTo(const StoredElement& c, std::ostream* os) { *os << c.TestID; }

const StoredElement kElements[] = {
    {100, "<PresetEnergy>150.5</PresetEnergy><ECGType>Off</ECGType>"},
    {200, "<PresetEnergy>200</PresetEnergy>"},
    {300, "<PresetEnergy>150</PresetEnergy>"},
    {400, "<Duration>0</Duration><Rate>72</Rate><ECGAmplitude>1.5</ECGAmplitude>"},
    {500, "<ArrType>154</ArrType>"},
    {600, "<Duration>12</Duration><ECGAmplitude>0.5</ECGAmplitude><WaveType>3</WaveType><Wavename>Sine 10 Hz</Wavename>"},
    {700, "<Duration>4</Duration><Width>5</Width><Rate>80</Rate><ECGAmplitude>10</ECGAmplitude>"},
    {800, "<ArrType>Demand</ArrType><Amplitude>0.5</Amplitude><Duration>12</Duration><Threshold>5</Threshold><Rate>45</Rate>"},
    {900, "<Jacks>Pacer</Jacks><Load>200</Load><Rate>72.5</Rate><Amplitude>12.5</Amplitude><Brand>Zoll</Brand>"},
    {1000, "<Load>1000</Load><Rate>100</Rate><Amplitude>20</Amplitude>"},
    {1100, "<Jacks>Pacer</Jacks><Brand>GE</Brand><Load>300</Load><Rate>80</Rate><Amplitude>5</Amplitude>"},
    {1200, "<NoiseAmp>2.5</NoiseAmp><LineFreq>50</LineFreq><ECGWave>On</ECGWave>"},
    {1300, "<InputJacks>Defib</InputJacks><Load>100</Load><Rate>70</Rate><Amplitude>10</Amplitude>"},
    {1400, "<InputJacks>Pacer</InputJacks><Load>50</Load><Rate>70</Rate><Amplitude>10</Amplitude>"},
    {1500, "<PresetEnergy>360</PresetEnergy><DiscPerMin>3</DiscPerMin><TotalDisc>4</TotalDisc>"},
    {1600, "<PresetEnergy>50</PresetEnergy><PulseCount>3</PulseCount><Minutes>3</Minutes>"},
};

class StoredElementsTest : public testing::TestTypeFixture, public ::testing::WithParamInterface<StoredElement> {
protected:
    std::shared_ptr<tessig::ITestElement> NewElement() {
        const TestTypeRecord* type = FindTestType(GetParam().TestID);
        EXPECT_TRUE(type) << GetParam().TestID;
        return type ? com::CreateObjectAs<tessig::ITestElement>(TestTypeRecord::ProgId(type->ElementClass())) : nullptr;
    }
    static std::shared_ptr<CResultFrame> ResultOf(const std::shared_ptr<tessig::ITestElement>& element) {
        return std::dynamic_pointer_cast<CResultFrame>(element->Result());
    }
    static std::string Rows(const std::shared_ptr<CResultFrame>& result) {
        return result->ReportRows(std::make_shared<tessig::CReport>());
    }
};

TEST_P(StoredElementsTest, LoadsWithTheResultOfItsStoredConfigurationAndSavesTheSame) {
    // The element as its run left it: configured, with a passed result made from that
    // configuration (a type of a rebuilt list gets the rows of its configuration).
    auto performed = NewElement();
    ASSERT_TRUE(performed);
    performed->Load(Parse(std::string("<PlugInData PlugIn=\"VandrelK40\">") + GetParam().Settings +
                          "<TestGuideSettings Flags=\"0\" /></PlugInData>"),
                    nullptr);
    auto run = FactoriesOf(GetParam().TestID)->NewResult(performed->Configuration());
    run->SetStatus(CResultFrame::kPassed);
    auto document = NewDocument();
    performed->Load(run->Save(document), nullptr);
    ASSERT_TRUE(ResultOf(performed));
    std::string stored = XmlOf(document, performed->Save(document, 0));
    // As stored before a result kept its run's preset of its own.
    size_t result = stored.find("<ResultItem");
    ASSERT_NE(result, std::string::npos) << stored;
    if (size_t preset = stored.find("<PresetEnergy>", result); preset != std::string::npos)
        stored.erase(stored.rfind('\n', preset), stored.find("</PresetEnergy>", preset) + 15 - stored.rfind('\n', preset));

    auto loaded = NewElement();
    loaded->Load(Parse(stored), nullptr);
    ASSERT_TRUE(ResultOf(loaded));
    EXPECT_EQ(Rows(ResultOf(loaded)), Rows(ResultOf(performed)));
    auto again = NewDocument();
    EXPECT_EQ(XmlOf(again, loaded->Save(again, 0)), stored) << "saved again after loading";
}

INSTANTIATE_TEST_SUITE_P(EveryType, StoredElementsTest, ::testing::ValuesIn(kElements),
                         [](const ::testing::TestParamInfo<StoredElement>& info) {
                             return "Type" + std::to_string(info.param.TestID);
                         });

}  // namespace
}  // namespace vandrel
