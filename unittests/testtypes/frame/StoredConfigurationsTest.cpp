// Stored configurations of every test type, saved by an earlier build: each loads and saves
// again byte for byte, and a new configuration still saves its defaults as it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/IConfigData.h"
#include "platform/com/ClassTable.h"
#include "support/TestTypeIds.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;

// What an earlier build was given to load before it saved a stored document, by the document's
// name in stored/ ("<class>-<case>.xml"). A "-default" document is a new configuration saved.
// Only writing the documents again reads this (TESSIG_WRITE_STORED=1); a document not named
// here is written again from itself.
struct GivenCase {
    const char* Name;
    const char* Children;
};

const GivenCase kGiven[] = {
    {"CConfigEnergy-monovtach", "<PresetEnergy>150.5</PresetEnergy><ECGType>Mono VTach</ECGType><PSWaveform>Convert</PSWaveform>"
     "<Amplitude>1.5</Amplitude><Rate>150</Rate><LoadCheckValue>1</LoadCheckValue><ExternalLoad>75.5</ExternalLoad>"
     "<AutoAdvance>1</AutoAdvance>"},
    {"CConfigEnergy-polyvtach", "<ECGType>Poly VTach</ECGType><PVType>3</PVType><Amplitude>0.25</Amplitude><AutoAdvance>True</AutoAdvance>"},
    {"CConfigCharge-sinus", "<PresetEnergy>200</PresetEnergy><ECGType>Normal Sinus</ECGType><Rate>80</Rate><LoadCheckValue>2</LoadCheckValue>"
     "<ExternalLoad>100</ExternalLoad>"},
    {"CConfigSync-afib", "<ECGType>AFib Fine</ECGType><PSWaveform>Asystole</PSWaveform><Amplitude>2</Amplitude>"},
    {"CConfigBatCap-external", "<PresetEnergy>360</PresetEnergy><DiscPerMin>3</DiscPerMin><TotalDisc>45</TotalDisc>"
     "<LoadCheckValue>1</LoadCheckValue><ExternalLoad>37.5</ExternalLoad>"},
    {"CConfigDefib-external", "<PresetEnergy>50</PresetEnergy><PulseCount>20</PulseCount><Minutes>3</Minutes><LoadCheckValue>1</LoadCheckValue>"
     "<ExternalLoad>25</ExternalLoad>"},
    {"CConfigPacerPar-values", "<Jacks>Pacer</Jacks><Load>200</Load><Rate>72.5</Rate><Amplitude>12.5</Amplitude><Brand>Zoll</Brand>"},
    {"CConfigPacerSen-values", "<Jacks>Pacer</Jacks><Brand>GE</Brand><Load>300</Load><Rate>80</Rate><Amplitude>5</Amplitude>"
     "<WaveType>Sine</WaveType><WaveWidth>125</WaveWidth><Polarity>False</Polarity>"},
    {"CConfigPacerRef-values", "<Load>1000</Load><Rate>100</Rate><Amplitude>20</Amplitude>"},
    {"CConfigPacerInt-asystole", "<ArrType>Asystole</ArrType><Amplitude>1.5</Amplitude><Duration>9</Duration><Threshold>25</Threshold><Rate>90</Rate>"},
    {"CConfigPacerInt-demand", "<ArrType>Demand</ArrType><Amplitude>0.5</Amplitude><Duration>12</Duration><Threshold>5</Threshold><Rate>45</Rate>"},
    {"CConfigPacerAsync-values", "<InputJacks>Pacer</InputJacks><Load>0050</Load><Brand>Philips</Brand><Rate>70</Rate><Amplitude>10</Amplitude>"
     "<StartRate>60</StartRate><EndRate>120</EndRate><DurStep>5</DurStep><AutoIncDec>10</AutoIncDec>"},
    {"CConfigPacerDem-values", "<InputJacks>Defib</InputJacks><Load>100</Load><Brand>Zoll</Brand><Rate>70</Rate><Amplitude>10</Amplitude>"
     "<StartRate>120</StartRate><EndRate>60</EndRate><DurStep>3</DurStep><AutoIncDec>5</AutoIncDec>"},
    {"CConfigNSW-values", "<Duration>0</Duration><Rate>72</Rate><ECGAmplitude>1,5</ECGAmplitude>"},
    {"CConfigNoise-values", "<NoiseAmp>2.5</NoiseAmp><LineFreq>50</LineFreq><ECGWave>On</ECGWave>"},
    {"CConfigPerf-values", "<Duration>12</Duration><ECGAmplitude>0.5</ECGAmplitude><WaveType>3</WaveType><Wavename>Sine 10 Hz</Wavename>"},
    {"CConfigECGR-values", "<Duration>4</Duration><Width>5</Width><Rate>80</Rate><ECGAmplitude>10</ECGAmplitude><AutoIncrement>2</AutoIncrement>"},
    {"CConfigArr-rate", "<Duration>8</Duration><ECGAmplitude>1.25</ECGAmplitude><ArrType>129</ArrType><Rate>180</Rate>"},
    {"CConfigArr-poly", "<ArrType>130</ArrType><PolyCode>4</PolyCode>"},
    {"CConfigArr-atrial", "<ArrType>150</ArrType><AtrAmplitude>5</AtrAmplitude><AtrWidth>1.5</AtrWidth><AtrPolarity>False</AtrPolarity>"},
    {"CConfigArr-ventricular", "<ArrType>152</ArrType><VentAmplitude>8</VentAmplitude><VentWidth>2</VentWidth><VentPolarity>True</VentPolarity>"},
};

fs::path StoredDirectory() {
    const char* source = std::getenv("TESSIG_SOURCE_DIR");
    return fs::path(source ? source : ".") / "unittests" / "testtypes" / "frame" / "stored";
}

// Every stored document, by its name without ".xml", in name order.
std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(StoredDirectory(), error))
        if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ClassOf(const std::string& name) { return name.substr(0, name.find('-')); }
bool IsDefault(const std::string& name) { return name.size() > 8 && name.ends_with("-default"); }

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StoredConfigurations : public testing::TestTypeFixture {
protected:
    std::shared_ptr<tessig::IConfigData> NewConfiguration(const std::string& className) {
        return com::CreateObjectAs<tessig::IConfigData>("TessigVandrelK40Test." + className);
    }
    std::string SavedXml(const std::shared_ptr<tessig::IConfigData>& config) {
        auto document = NewDocument();
        return XmlOf(document, config->Save(document));
    }
    // Writes the document again from what an earlier build was given, or from itself.
    void WriteAgain(const std::string& name, const fs::path& file) {
        auto config = NewConfiguration(ClassOf(name));
        const GivenCase* given = nullptr;
        for (const GivenCase& c : kGiven)
            if (name == c.Name) given = &c;
        if (given)
            config->Load(Parse(std::string("<PlugInData PlugIn=\"VandrelK40\">") + given->Children + "</PlugInData>"),
                         nullptr);
        else if (!IsDefault(name))
            config->Load(Parse(ReadFile(file)), nullptr);
        std::ofstream(file, std::ios::binary) << SavedXml(config);
    }
};

class StoredConfigurationsTest : public StoredConfigurations, public ::testing::WithParamInterface<std::string> {};

TEST_P(StoredConfigurationsTest, LoadsAndSavesByteForByte) {
    const std::string& name = GetParam();
    fs::path file = StoredDirectory() / (name + ".xml");
    // Writing the documents again (TESSIG_WRITE_STORED=1) is for a deliberate change of a stored form.
    if (std::getenv("TESSIG_WRITE_STORED")) WriteAgain(name, file);
    ASSERT_TRUE(fs::exists(file)) << file;
    std::string stored = ReadFile(file);

    auto loaded = NewConfiguration(ClassOf(name));
    loaded->Load(Parse(stored), nullptr);
    EXPECT_EQ(SavedXml(loaded), stored);
    if (IsDefault(name)) {
        EXPECT_EQ(SavedXml(NewConfiguration(ClassOf(name))), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, StoredConfigurationsTest, ::testing::ValuesIn(StoredNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// Each type keeps at least the document of a new configuration, so that a change of what it
// saves shows here. TESSIG_WRITE_STORED=1 writes the one a new type lacks.
TEST_F(StoredConfigurations, EveryTypeHasItsNewConfigurationStored) {
    for (const TestTypeRecord* type : test::TestTypeRecordList()) {
        std::string name = type->ConfigurationClass() + "-default";
        fs::path file = StoredDirectory() / (name + ".xml");
        if (std::getenv("TESSIG_WRITE_STORED") && !fs::exists(file)) WriteAgain(name, file);
        EXPECT_TRUE(fs::exists(file)) << file;
    }
}

// Every document the earlier build was given stands in stored/.
TEST_F(StoredConfigurations, EveryGivenCaseHasItsDocument) {
    for (const GivenCase& c : kGiven) EXPECT_TRUE(fs::exists(StoredDirectory() / (std::string(c.Name) + ".xml"))) << c.Name;
}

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
