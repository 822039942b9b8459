#pragma once
// An XML document read from and written to a file.
#include <string>

#include "host/IXmlDocument.h"

namespace tessig {

class IXmlFileDocument : public virtual IXmlDocument {
public:
    // A missing, unreadable, malformed or truncated file is a com::Error that names the file
    // and the position; the document is then left as it was (never half-loaded).
    virtual void Load(const std::string& path) = 0;
    // Writes the file atomically (a temporary file, then a rename).
    virtual void Save(const std::string& path) = 0;
    // The file last loaded or saved.
    virtual std::string FileName() = 0;
};

}  // namespace tessig
