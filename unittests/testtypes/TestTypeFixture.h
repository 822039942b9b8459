#pragma once
// Common set-up of the test types' unit tests: fresh host services, a fresh test-library state
// and message boxes that record every box.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "model/TestLibraryState.h"
#include "platform/ui/MessageBoxes.h"

namespace vandrel::testing {

class TestTypeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tessig::ResetServices();
        TestLibrary().Reset();
        ui::MessageBoxes::Instance().SetResponder(nullptr);
        ui::MessageBoxes::Instance().ClearRecord();
    }
    void TearDown() override {
        ui::MessageBoxes::Instance().SetResponder(nullptr);
        ui::MessageBoxes::Instance().ClearRecord();
    }

    std::shared_ptr<tessig::IXmlDocument> NewDocument() { return tessig::CreateXmlDocument(); }

    // The element as XML text (its own document root).
    static std::string XmlOf(const std::shared_ptr<tessig::IXmlDocument>& document,
                             const std::shared_ptr<tessig::IXmlElement>& element) {
        document->SetDocumentElement(element);
        return document->Xml();
    }
    // What a configuration or a result saves, as text.
    template <class Stored>
    std::string SavedText(Stored& stored) {
        auto document = NewDocument();
        return XmlOf(document, stored.Save(document));
    }
    // The save-load-save check: the text `stored` saves, loaded into `loaded` (a fresh object of
    // its type, made ready as the host makes it) and saved again, is the same byte for byte.
    // Returns the text.
    template <class Stored, class Loaded>
    std::string ExpectSaveLoadSaveIdentical(Stored& stored, Loaded& loaded) {
        std::string xml = SavedText(stored);
        loaded.Load(Parse(xml), nullptr);
        EXPECT_EQ(SavedText(loaded), xml) << "saved again after loading";
        return xml;
    }
    // An element parsed from text.
    std::shared_ptr<tessig::IXmlElement> Parse(const std::string& xml) {
        auto document = NewDocument();
        document->LoadXml(xml);
        mDocuments.push_back(document);
        return document->DocumentElement();
    }
    // The text of a child, or "<missing>".
    static std::string ChildText(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name) {
        auto child = element->FindChild(name, 0);
        return child ? child->Text() : "<missing>";
    }
    static std::vector<std::string> ChildNames(const std::shared_ptr<tessig::IXmlElement>& element) {
        std::vector<std::string> names;
        auto children = element->Children();
        for (int32_t i = 0; i < children->Count(); ++i) names.push_back(children->Item(i)->Name());
        return names;
    }
    const std::vector<ui::MessageBox>& Boxes() { return ui::MessageBoxes::Instance().Shown(); }

    std::vector<std::shared_ptr<tessig::IXmlDocument>> mDocuments;
};

// The energy tests' name for it.
using EnergyFixture = TestTypeFixture;

}  // namespace vandrel::testing
