#pragma once
// Inside the XML objects: the pugixml document that a document object and all its element
// objects share. Elements that are made but not placed, or taken out of the tree, are kept
// under a hidden holder node of the same pugixml document, so that an element object never
// refers to a freed node and can be moved into the tree later.
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace tessig::xml {

struct State {
    State();
    pugi::xml_document document;
    pugi::xml_node holder;  // top-level, never written
};

using StatePtr = std::shared_ptr<State>;

// The document's root element: its one top-level element other than the holder.
pugi::xml_node RootOf(const State& state);

// Reads a whole text into a fresh state. A malformed text fails with a com::Error whose
// description names `where` (the file, or "XML text"), the line and the column.
StatePtr Parse(const std::string& text, const std::string& where);

// 1-based line and column of a byte offset into a text, for messages on malformed input.
void Position(const std::string& text, std::ptrdiff_t offset, size_t& line, size_t& column);

// The document as text: declaration, root element indented with tabs, "\n" line ends.
std::string Serialize(const State& state);

}  // namespace tessig::xml
