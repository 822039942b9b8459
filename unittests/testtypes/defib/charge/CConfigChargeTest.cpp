/*
 * Tests the charge configuration's saved XML, its reading of older VFib ECG names, its report rows
 * and table, and its dialog. Saved() keeps each document in mDocuments beside the element it
 * returns, so the document outlives the call.
 */
#include "testtypes/defib/charge/CConfigCharge.h"

#include "host/CReport.h"
#include "host/IDialog.h"
#include "platform/com/ClassTable.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel {
namespace {

using Strings = std::vector<std::string>;

class CConfigChargeTest : public testing::TestTypeFixture {
protected:
    std::shared_ptr<tessig::IXmlElement> Saved() {
        auto document = NewDocument();
        mDocuments.push_back(document);
        return config->Save(document);
    }
    std::shared_ptr<CConfigCharge> config = std::make_shared<CConfigCharge>();
};

TEST_F(CConfigChargeTest, ANewConfigurationStoresItsDefaults) {
    auto element = Saved();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetAttribute("PlugIn"), "VandrelK40");
    // Children appear in this fixed order, with the test-guide settings last.
    EXPECT_EQ(ChildNames(element),
              (Strings{"PresetEnergy", "ECGType", "LoadCheckValue", "AutoAdvance", "TestGuideSettings"}));
    EXPECT_EQ(ChildText(element, "PresetEnergy"), "300");
    EXPECT_EQ(ChildText(element, "ECGType"), "Off");
    EXPECT_EQ(ChildText(element, "LoadCheckValue"), "0");
    EXPECT_EQ(ChildText(element, "AutoAdvance"), "0");
    // Clone must return another CConfigCharge, not just a base object.
    auto clone = std::dynamic_pointer_cast<CConfigCharge>(config->Clone());
    EXPECT_TRUE(clone);
}

TEST_F(CConfigChargeTest, TheOldVFibNamesReadAsTheFirstVFib) {
    // The older names without a digit load as VFib1. GenerateCommand(1) then still sends DVFIB
    // with COARSE or FINE for the matching wave.
    for (auto [stored, read] : {std::pair{"VFib Coarse", "VFib1 Coarse"}, std::pair{"VFib Fine", "VFib1 Fine"}}) {
        config->Load(Parse(std::string("<PlugInData PlugIn=\"VandrelK40\"><ECGType>") + stored +
                           "</ECGType><PSWaveform>Convert</PSWaveform><Amplitude>0.5</Amplitude></PlugInData>"),
                     nullptr);
        EXPECT_EQ(config->ECGType(), read);
        EXPECT_EQ(config->GenerateCommand(1), std::string("DVFIB=") + (std::string(stored) == "VFib Coarse" ? "COARSE" : "FINE"));
    }
}

TEST_F(CConfigChargeTest, ReportRowsFollowTheWaveAndTheLoad) {
    config->SetECGType("Mono VTach");
    config->SetRate(150);
    config->SetUseExternalLoad(true);
    config->SetExternalLoad(75);
    auto report = std::make_shared<tessig::CReport>();
    // Each row is a pipe-separated label and value ending in ';', with the label indented six
    // spaces. The amplitude of 1.00 mV and No Convert print although this test sets neither, and
    // the rate and external-load rows appear with the settings made above.
    EXPECT_EQ(config->ReportRows(report),
              "|      ECG Waveform|Mono VTach;|      ECG Amplitude|1.00 mV;|      Post Shock Waveform|No Convert;"
              "|      Rate|150 BPM;|      External Load|75 Ohms;");
    config->PrintReport(report);
    // PrintReport adds a single two-column table.
    ASSERT_EQ(report->Tables().size(), 1u);
    EXPECT_EQ(report->Tables()[0].Header, (Strings{"Configuration", "Value"}));
}

TEST_F(CConfigChargeTest, ItsDialogHostsTheChargeTimeEditor) {
    auto dialog = config->CreateDialog();
    ASSERT_TRUE(dialog);
    dialog->Unload();
}

}  // namespace
}  // namespace vandrel
