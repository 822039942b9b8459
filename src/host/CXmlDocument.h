#pragma once
// The reference XML document, in memory or backed by a file, on pugixml.
#include "host/IXmlFileDocument.h"
#include "host/XmlState.h"

namespace tessig {

class CXmlDocument : public IXmlFileDocument {
public:
    CXmlDocument();

    std::shared_ptr<IXmlElement> CreateElement(const std::string& name) override;
    std::shared_ptr<IXmlElement> DocumentElement() override;
    void SetDocumentElement(const std::shared_ptr<IXmlElement>& element) override;
    std::string Xml() override;
    void LoadXml(const std::string& text) override;
    void Load(const std::string& path) override;
    void Save(const std::string& path) override;
    std::string FileName() override;
    // As Load, with the file's text read by the caller (a host that bounds what it reads): the
    // document and its errors name the file.
    void LoadFileText(const std::string& text, const std::string& path);

private:
    xml::StatePtr mState;
    std::string mFileName;
};

// Reads a whole file. A file that cannot be read fails with a com::Error naming it, numbered
// by the cause: 53 missing file, 76 missing folder on the way, 70 no permission, 75 a folder,
// 57 any other read failure.
std::string ReadWholeFile(const std::string& path, const std::string& source);

}  // namespace tessig
