// The command-line host: loads the plug-in as the test executive would and performs tests.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::puts("usage: tessig-run <command> [options]\n"
                  "  list                      list the test catalogue of the plug-in\n"
                  "  perform --test ID ...     perform one test type\n"
                  "  load DOCUMENT.xml         load a saved document and print its report\n"
                  "  query --port N            look for the analyzer on one port");
        return 0;
    }
    std::fprintf(stderr, "tessig-run: unknown command \"%s\"\n", argv[1]);
    return 2;
}
