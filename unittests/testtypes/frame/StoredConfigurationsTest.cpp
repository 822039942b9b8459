// Stored configurations of every test type, saved by an earlier build: each loads and saves
// again byte for byte, and a new configuration still saves its defaults as it did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/IConfigData.h"
#include "platform/com/ClassTable.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;

struct StoredCase {
    const char* Name;      // file name in stored/: "<class>-<case>.xml"
    const char* Class;     // "CConfigEnergy"
    const char* Children;  // what an earlier build was given to load; empty: a new configuration
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.Name; }

const StoredCase kCases[] = {
    {"CConfigEnergy-default", "CConfigEnergy", ""},
    {"CConfigEnergy-monovtach", "CConfigEnergy",
     "<PresetEnergy>150.5</PresetEnergy><ECGType>Mono VTach</ECGType><PSWaveform>Convert</PSWaveform>"
     "<Amplitude>1.5</Amplitude><Rate>150</Rate><LoadCheckValue>1</LoadCheckValue><ExternalLoad>75.5</ExternalLoad>"
     "<AutoAdvance>1</AutoAdvance>"},
    {"CConfigEnergy-polyvtach", "CConfigEnergy",
     "<ECGType>Poly VTach</ECGType><PVType>3</PVType><Amplitude>0.25</Amplitude><AutoAdvance>True</AutoAdvance>"},
    {"CConfigCharge-default", "CConfigCharge", ""},
    {"CConfigCharge-sinus", "CConfigCharge",
     "<PresetEnergy>200</PresetEnergy><ECGType>Normal Sinus</ECGType><Rate>80</Rate><LoadCheckValue>2</LoadCheckValue>"
     "<ExternalLoad>100</ExternalLoad>"},
    {"CConfigSync-default", "CConfigSync", ""},
    {"CConfigSync-afib", "CConfigSync", "<ECGType>AFib Fine</ECGType><PSWaveform>Asystole</PSWaveform><Amplitude>2</Amplitude>"},
    {"CConfigBatCap-default", "CConfigBatCap", ""},
    {"CConfigBatCap-external", "CConfigBatCap",
     "<PresetEnergy>360</PresetEnergy><DiscPerMin>3</DiscPerMin><TotalDisc>45</TotalDisc>"
     "<LoadCheckValue>1</LoadCheckValue><ExternalLoad>37.5</ExternalLoad>"},
    {"CConfigDefib-default", "CConfigDefib", ""},
    {"CConfigDefib-external", "CConfigDefib",
     "<PresetEnergy>50</PresetEnergy><PulseCount>20</PulseCount><Minutes>3</Minutes><LoadCheckValue>1</LoadCheckValue>"
     "<ExternalLoad>25</ExternalLoad>"},
    {"CConfigPacerPar-default", "CConfigPacerPar", ""},
    {"CConfigPacerPar-values", "CConfigPacerPar",
     "<Jacks>Pacer</Jacks><Load>200</Load><Rate>72.5</Rate><Amplitude>12.5</Amplitude><Brand>Zoll</Brand>"},
    {"CConfigPacerSen-default", "CConfigPacerSen", ""},
    {"CConfigPacerSen-values", "CConfigPacerSen",
     "<Jacks>Pacer</Jacks><Brand>GE</Brand><Load>300</Load><Rate>80</Rate><Amplitude>5</Amplitude>"
     "<WaveType>Sine</WaveType><WaveWidth>125</WaveWidth><Polarity>False</Polarity>"},
    {"CConfigPacerRef-default", "CConfigPacerRef", ""},
    {"CConfigPacerRef-values", "CConfigPacerRef", "<Load>1000</Load><Rate>100</Rate><Amplitude>20</Amplitude>"},
    {"CConfigPacerInt-default", "CConfigPacerInt", ""},
    {"CConfigPacerInt-asystole", "CConfigPacerInt",
     "<ArrType>Asystole</ArrType><Amplitude>1.5</Amplitude><Duration>9</Duration><Threshold>25</Threshold><Rate>90</Rate>"},
    {"CConfigPacerInt-demand", "CConfigPacerInt",
     "<ArrType>Demand</ArrType><Amplitude>0.5</Amplitude><Duration>12</Duration><Threshold>5</Threshold><Rate>45</Rate>"},
    {"CConfigPacerAsync-default", "CConfigPacerAsync", ""},
    {"CConfigPacerAsync-values", "CConfigPacerAsync",
     "<InputJacks>Pacer</InputJacks><Load>0050</Load><Brand>Philips</Brand><Rate>70</Rate><Amplitude>10</Amplitude>"
     "<StartRate>60</StartRate><EndRate>120</EndRate><DurStep>5</DurStep><AutoIncDec>10</AutoIncDec>"},
    {"CConfigPacerDem-default", "CConfigPacerDem", ""},
    {"CConfigPacerDem-values", "CConfigPacerDem",
     "<InputJacks>Defib</InputJacks><Load>100</Load><Brand>Zoll</Brand><Rate>70</Rate><Amplitude>10</Amplitude>"
     "<StartRate>120</StartRate><EndRate>60</EndRate><DurStep>3</DurStep><AutoIncDec>5</AutoIncDec>"},
    {"CConfigNSW-default", "CConfigNSW", ""},
    {"CConfigNSW-values", "CConfigNSW", "<Duration>0</Duration><Rate>72</Rate><ECGAmplitude>1,5</ECGAmplitude>"},
    {"CConfigNoise-default", "CConfigNoise", ""},
    {"CConfigNoise-values", "CConfigNoise", "<NoiseAmp>2.5</NoiseAmp><LineFreq>50</LineFreq><ECGWave>On</ECGWave>"},
    {"CConfigPerf-default", "CConfigPerf", ""},
    {"CConfigPerf-values", "CConfigPerf",
     "<Duration>12</Duration><ECGAmplitude>0.5</ECGAmplitude><WaveType>3</WaveType><Wavename>Sine 10 Hz</Wavename>"},
    {"CConfigECGR-default", "CConfigECGR", ""},
    {"CConfigECGR-values", "CConfigECGR",
     "<Duration>4</Duration><Width>5</Width><Rate>80</Rate><ECGAmplitude>10</ECGAmplitude><AutoIncrement>2</AutoIncrement>"},
    {"CConfigArr-default", "CConfigArr", ""},
    {"CConfigArr-rate", "CConfigArr", "<Duration>8</Duration><ECGAmplitude>1.25</ECGAmplitude><ArrType>129</ArrType><Rate>180</Rate>"},
    {"CConfigArr-poly", "CConfigArr", "<ArrType>130</ArrType><PolyCode>4</PolyCode>"},
    {"CConfigArr-atrial", "CConfigArr",
     "<ArrType>150</ArrType><AtrAmplitude>5</AtrAmplitude><AtrWidth>1.5</AtrWidth><AtrPolarity>False</AtrPolarity>"},
    {"CConfigArr-ventricular", "CConfigArr",
     "<ArrType>152</ArrType><VentAmplitude>8</VentAmplitude><VentWidth>2</VentWidth><VentPolarity>True</VentPolarity>"},
};

class StoredConfigurationsTest : public testing::TestTypeFixture,
                                 public ::testing::WithParamInterface<StoredCase> {
protected:
    static fs::path StoredDirectory() {
        const char* source = std::getenv("TESSIG_SOURCE_DIR");
        return fs::path(source ? source : ".") / "unittests" / "testtypes" / "frame" / "stored";
    }
    std::shared_ptr<tessig::IConfigData> NewConfiguration(const char* className) {
        return com::CreateObjectAs<tessig::IConfigData>(std::string("TessigVandrelK40Test.") + className);
    }
    std::string SavedXml(const std::shared_ptr<tessig::IConfigData>& config) {
        auto document = NewDocument();
        return XmlOf(document, config->Save(document));
    }
};

TEST_P(StoredConfigurationsTest, LoadsAndSavesByteForByte) {
    const StoredCase& c = GetParam();
    fs::path file = StoredDirectory() / (std::string(c.Name) + ".xml");
    // Writing the documents again (TESSIG_WRITE_STORED=1) is for a deliberate change of a stored form.
    if (std::getenv("TESSIG_WRITE_STORED")) {
        auto config = NewConfiguration(c.Class);
        if (*c.Children)
            config->Load(Parse(std::string("<PlugInData PlugIn=\"VandrelK40\">") + c.Children + "</PlugInData>"), nullptr);
        std::ofstream(file, std::ios::binary) << SavedXml(config);
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream stored;
    stored << in.rdbuf();

    auto loaded = NewConfiguration(c.Class);
    loaded->Load(Parse(stored.str()), nullptr);
    EXPECT_EQ(SavedXml(loaded), stored.str());
    if (!*c.Children) EXPECT_EQ(SavedXml(NewConfiguration(c.Class)), stored.str());
}

INSTANTIATE_TEST_SUITE_P(EveryType, StoredConfigurationsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StoredCase>& info) {
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

class PlugInNameTest : public testing::TestTypeFixture {};

// The plug-in's name is compared exactly: a name that differs in letter case is another
// plug-in's element, and the configuration is left as it was.
TEST_F(PlugInNameTest, ANameDifferingInCaseIsNoConfiguration) {
    for (const char* name : {"vandrelk40", "VANDRELK40", "VandrelK40 "}) {
        auto config = com::CreateObjectAs<tessig::IConfigData>("TessigVandrelK40Test.CConfigBatCap");
        std::string xml = std::string("<PlugInData PlugIn=\"") + name + "\"><TotalDisc>4</TotalDisc></PlugInData>";
        EXPECT_THROW(config->Load(Parse(xml), nullptr), com::Error) << name;
        auto document = NewDocument();
        EXPECT_EQ(ChildText(config->Save(document), "TotalDisc"), "15") << name;
    }
}

}  // namespace
}  // namespace vandrel
