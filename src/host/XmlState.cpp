#include "host/XmlState.h"

#include <sstream>

#include "host/HostErrors.h"
#include "platform/com/Error.h"

namespace tessig::xml {

namespace {
constexpr const char* kHolderName = "tessig-unplaced";


[[noreturn]] void Fail(const std::string& where, const std::string& text, std::ptrdiff_t offset,
                       const std::string& reason) {
    size_t line, column;
    Position(text, offset, line, column);
    throw com::Error(errors::eeXmlLoad, "Tessig.XmlDocument",
                     where + ": " + reason + " at line " + std::to_string(line) + ", column " +
                         std::to_string(column));
}
}  // namespace

State::State() { holder = document.append_child(kHolderName); }

View::View(StatePtr state) { Relink(std::move(state)); }

View::~View() { Unlink(); }

void View::Unlink() {
    if (!mLinked) return;
    if (mPrevious) mPrevious->mNext = mNext;
    else mState->views = mNext;
    if (mNext) mNext->mPrevious = mPrevious;
    mPrevious = mNext = nullptr;
    mLinked = false;
}

void View::Relink(StatePtr state) {
    Unlink();
    mState = std::move(state);
    if (!mState) return;
    mNext = mState->views;
    if (mNext) mNext->mPrevious = this;
    mState->views = this;
    mLinked = true;
}

bool IsInside(pugi::xml_node node, pugi::xml_node top) {
    for (; node; node = node.parent())
        if (node == top) return true;
    return false;
}

void ReleaseIfUnreferenced(State& state, pugi::xml_node node) {
    if (!node || node.parent() != state.holder) return;
    for (const View* view = state.views; view; view = view->mNext)
        if (view->RefersInto(node)) return;
    state.holder.remove_child(node);
}

pugi::xml_node RootOf(const State& state) {
    for (pugi::xml_node node = state.document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element && node != state.holder) return node;
    return {};
}

StatePtr Parse(const std::string& text, const std::string& where) {
    // Parsed straight into the state's document: a stored document of many results is large, and
    // a second copy of its tree would double what a load needs.
    auto state = std::make_shared<State>();
    pugi::xml_document& parsed = state->document;
    pugi::xml_parse_result result =
        parsed.load_buffer(text.data(), text.size(),
                           // Line ends are kept as they stand, so that a text holding a "\r" reads
                           // back exactly as it was written.
                           (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single |
                               pugi::parse_declaration | pugi::parse_fragment,
                           pugi::encoding_utf8);
    if (!result) Fail(where, text, result.offset, result.description());

    // Exactly one root element and nothing but markup around it; pugixml is lenient there.
    pugi::xml_node root;
    for (pugi::xml_node node = parsed.first_child(); node;) {
        pugi::xml_node next = node.next_sibling();
        switch (node.type()) {
            case pugi::node_element:
                if (root) Fail(where, text, static_cast<std::ptrdiff_t>(text.size()), "more than one root element");
                root = node;
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata: {
                std::string value = node.value();
                size_t first = value.find_first_not_of(" \t\r\n");
                if (first != std::string::npos)
                    Fail(where, text, node.offset_debug() + static_cast<std::ptrdiff_t>(first),
                         "text outside the root element");
                parsed.remove_child(node);
                break;
            }
            default:
                // The declaration and other markup around the root are not kept: the document
                // writes its own declaration.
                parsed.remove_child(node);
                break;
        }
        node = next;
    }
    if (!root) Fail(where, text, static_cast<std::ptrdiff_t>(text.size()), "no root element");
    // Loading replaced the whole document, the holder with it.
    state->holder = parsed.append_child(kHolderName);
    return state;
}

std::string Serialize(const State& state) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    pugi::xml_node root = RootOf(state);
    if (root) root.print(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

void Position(const std::string& text, std::ptrdiff_t offset, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    size_t end = offset < 0 ? 0 : std::min(text.size(), static_cast<size_t>(offset));
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

}  // namespace tessig::xml
