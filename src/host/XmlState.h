#pragma once
// Inside the XML objects: the pugixml document that a document object and all its element
// objects share. Elements that are made but not placed, or taken out of the tree, are kept
// under a hidden holder node of the same pugixml document, so that an element object never
// refers to a freed node and can be moved into the tree later. Every object that refers to
// nodes (an element, a list of children) is a View the state knows: an unplaced element is
// freed as soon as no view refers to it or into it, so that a host that takes each loaded
// element out of a large document gives its memory back as it goes.
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace tessig::xml {

class View;

struct State {
    State();
    pugi::xml_document document;
    pugi::xml_node holder;  // top-level, never written
    View* views = nullptr;  // the objects referring to nodes of this document, linked
};

using StatePtr = std::shared_ptr<State>;

// An object that refers to nodes of a state. It is linked into its state's list for as long as
// it lives (one thread: the user interface's).
class View {
public:
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View();

    // Whether the object refers to the node or to a node inside it.
    virtual bool RefersInto(pugi::xml_node top) const = 0;

protected:
    explicit View(StatePtr state);
    // Moves the object to another state's list.
    void Relink(StatePtr state);
    void Unlink();

    StatePtr mState;

private:
    friend void ReleaseIfUnreferenced(State& state, pugi::xml_node node);

    View* mPrevious = nullptr;
    View* mNext = nullptr;
    bool mLinked = false;
};

// Frees an unplaced element (a child of the holder) that no view refers to or into; any other
// node is left alone.
void ReleaseIfUnreferenced(State& state, pugi::xml_node node);

// Whether the node is the top node or inside it.
bool IsInside(pugi::xml_node node, pugi::xml_node top);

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
