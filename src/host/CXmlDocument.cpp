/*
 * Wraps a pugixml document held in a shared state that every element object of the document also
 * holds. New elements start as nodes under the state's holder and become part of the document when
 * they are placed. SetDocumentElement moves the old root back under the holder. Loading parses
 * text or a file into a new state, while element objects got earlier keep the state they point
 * into. ReadWholeFile turns system errors into numbered com::Error values. Save writes the text
 * atomically, and FileName reports the last path loaded or saved successfully.
 */
#include "host/CXmlDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/CXmlElement.h"
#include "host/HostErrors.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/com/FileWrite.h"

namespace tessig {

namespace {
const char* kSource = "Tessig.XmlDocument";
constexpr int32_t eePathFileAccess = 75;  // path/file access error
}

std::string ReadWholeFile(const std::string& path, const std::string& source) {
    // Maps errno to an error number, with any cause not listed becoming eeDeviceIO. It always
    // throws; the string return type only lets callers write return fail(...).
    auto fail = [&](int error) -> std::string {
        int32_t number = com::errors::eeDeviceIO;
        switch (error) {
            case ENOENT: number = com::errors::eeFileNotFound; break;
            case ENOTDIR: number = com::errors::eePathNotFound; break;
            case EACCES:
            case EPERM: number = com::errors::eePermissionDenied; break;
            case EISDIR: number = eePathFileAccess; break;
        }
        throw com::Error(number, source, path + ": cannot be read (" + std::strerror(error) + ")");
    };
    // O_CLOEXEC keeps the descriptor from being inherited by a process started while the file is
    // open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    struct stat info {};
    // Opening a folder read-only can succeed, so a folder is detected here and reported as EISDIR.
    // If fstat fails, info stays zeroed and reading goes ahead without reserving space.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    std::string content;
    // The whole file at once: grown as it is read, a large document's text would take up to
    // twice its size.
    if (info.st_size > 0) content.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A read interrupted by a signal is retried and does not count as a failure.
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            return fail(error);
        }
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

CXmlDocument::CXmlDocument() : mState(std::make_shared<xml::State>()) {}

std::shared_ptr<IXmlElement> CXmlDocument::CreateElement(const std::string& name) {
    // The node is created under the holder, outside the document's tree, until it is appended
    // somewhere or made the root.
    pugi::xml_node node = mState->holder.append_child(pugi::node_element);
    auto element = std::make_shared<CXmlElement>(mState, node);
    try {
        element->SetName(name);
    } catch (const com::Error&) {
        return nullptr;  // the unplaced node goes with its object
    }
    return element;
}

std::shared_ptr<IXmlElement> CXmlDocument::DocumentElement() {
    pugi::xml_node root = xml::RootOf(*mState);
    if (!root) return nullptr;
    return std::make_shared<CXmlElement>(mState, root);
}

void CXmlDocument::SetDocumentElement(const std::shared_ptr<IXmlElement>& element) {
    auto source = std::dynamic_pointer_cast<CXmlElement>(element);
    // Only CXmlElement objects carry a pugixml node, so any other implementation is refused.
    if (!source) throw com::Error(errors::eeXmlForm, kSource, "only elements of a host document can be the root");
    pugi::xml_node old = xml::RootOf(*mState);
    // Making the current root the root again changes nothing.
    if (source->State() == mState && source->Node() == old) return;
    pugi::xml_node placed;
    if (source->State() == mState) {
        // An element of this document is moved to the front of the document and its object is
        // rebound to the moved node. A failed move throws and leaves the old root in place.
        placed = mState->document.prepend_move(source->Node());
        if (!placed) throw com::Error(errors::eeXmlForm, kSource, "the element cannot become the root");
        source->Rebind(mState, placed);
    } else {
        // An element of another document is copied in, and the caller's object is rebound to the
        // copy, so it refers into this document from then on.
        placed = mState->document.prepend_copy(source->Node());
        source->Rebind(mState, placed);
    }
    // The old root stays reachable for element objects that point into it, and goes with them.
    if (old) xml::ReleaseIfUnreferenced(*mState, mState->holder.append_move(old));
}

std::string CXmlDocument::Xml() { return xml::Serialize(*mState); }

// Replaces the state wholesale. The file name is left as it was.
void CXmlDocument::LoadXml(const std::string& text) { mState = xml::Parse(text, "XML text"); }

void CXmlDocument::Load(const std::string& path) { LoadFileText(ReadWholeFile(path, kSource), path); }

void CXmlDocument::LoadFileText(const std::string& text, const std::string& path) {
    // Parse runs first, so if it throws, neither the state nor the file name changes.
    mState = xml::Parse(text, path);
    mFileName = path;
}

void CXmlDocument::Save(const std::string& path) {
    // The file name is recorded only after the write succeeds.
    com::WriteFileAtomically(path, Xml(), errors::eeXmlSave, kSource);
    mFileName = path;
}

std::string CXmlDocument::FileName() { return mFileName; }

TESSIG_REGISTER_CLASS("Tessig.XmlDocument", CXmlDocument)

}  // namespace tessig
