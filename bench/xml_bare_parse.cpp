// The floor for loading a stored document: read the file and parse it with pugixml as the host's
// document does, and nothing else. run-document-benchmarks.sh sets tessig-run's load of the same
// file beside it (whole processes: elapsed time and peak memory).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <pugixml.hpp>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-xml_bare_parse DOCUMENT.xml\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pugi::xml_document document;
    pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(),
                             (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single |
                                 pugi::parse_declaration | pugi::parse_fragment,
                             pugi::encoding_utf8);
    if (!result) {
        std::fprintf(stderr, "%s: %s\n", argv[1], result.description());
        return 1;
    }
    size_t elements = 0;
    for (pugi::xml_node node : document.document_element().children("TestElement")) {
        (void)node;
        ++elements;
    }
    std::printf("%zu test elements\n", elements);
    return 0;
}
