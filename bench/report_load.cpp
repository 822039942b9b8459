// Whole-process figures of loading a large document and printing its report:
//   bench-report_load [BUILD_DIR] [ELEMENTS]
// performs the energy test once on the built-in simulator, writes a document of ELEMENTS
// (1,000) copies of the performed element, and times two processes on it, each run three
// times (the best run counts): a bare XML parse of the file (pugixml, as the host parses) and
// `tessig-run load DOCUMENT --report REPORT.html`. It prints the wall time and the peak
// resident memory of each, the ratio, and whether the goals hold (within 3x the bare parse,
// under 40 MB). The exit status is 0 either way: the figures are for reading.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Figures {
    double Seconds = 0;
    double PeakMB = 0;
    int Exit = -1;
};

// Runs the program with the arguments (output to /dev/null) and measures it.
Figures Measure(const std::vector<std::string>& arguments) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        // Only the figures are wanted: what the programs say goes nowhere.
        if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Figures figures;
    figures.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.PeakMB = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    figures.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return figures;
}

Figures Best(const std::vector<std::string>& arguments) {
    Figures best;
    for (int run = 0; run < 3; ++run) {
        Figures figures = Measure(arguments);
        if (run == 0 || figures.Seconds < best.Seconds) {
            double peak = std::max(best.PeakMB, figures.PeakMB);
            best = figures;
            best.PeakMB = peak;
        }
    }
    return best;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    // The child mode: a bare parse of the file, nothing else.
    if (argc == 3 && std::string(argv[1]) == "--parse") {
        pugi::xml_document document;
        return document.load_file(argv[2], pugi::parse_default, pugi::encoding_utf8) ? 0 : 1;
    }
    fs::path build = fs::absolute(argc > 1 ? argv[1] : "build");
    int elements = argc > 2 ? std::atoi(argv[2]) : 1000;
    fs::path run = build / "bin" / "tessig-run";
    fs::path dir = fs::temp_directory_path() / ("tessig-bench-report-" + std::to_string(getpid()));
    fs::create_directories(dir);
    setenv("TESSIG_REGISTRY", (dir / "registry.xml").c_str(), 1);
    setenv("TESSIG_LOG_DIR", dir.c_str(), 1);
    if (!std::getenv("TESSIG_PLUGIN_DIR")) setenv("TESSIG_PLUGIN_DIR", (build / "lib").c_str(), 1);

    // One performed element, as the simulator's analyzer measures it by default (the curve's
    // list ends at once, to keep this quick).
    std::string one = (dir / "one.xml").string();
    Figures perform = Measure({run.string(), "perform", "--test", "100", "--simulator", "--sim-option",
                               "wave-trailer=*", "--out", one});
    if (perform.Exit != 0) {
        std::fprintf(stderr, "bench-report_load: performing the element failed (exit %d)\n", perform.Exit);
        return 1;
    }
    std::string text = ReadFile(one);
    size_t from = text.find("<TestElement"), to = text.rfind("</TestElement>");
    size_t analyzersFrom = text.find("<Analyzers"), analyzersTo = text.find("</Analyzers>");
    if (from == std::string::npos || to == std::string::npos) {
        std::fprintf(stderr, "bench-report_load: the performed document holds no element\n");
        return 1;
    }
    std::string element = text.substr(from, to + 14 - from);
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TessigDocument>\n";
    if (analyzersFrom != std::string::npos && analyzersTo != std::string::npos)
        document += text.substr(analyzersFrom, analyzersTo + 12 - analyzersFrom) + "\n";
    for (int i = 0; i < elements; ++i) document += element + "\n";
    document += "</TessigDocument>\n";
    fs::path big = dir / "document.xml";
    std::ofstream(big, std::ios::binary) << document;

    Figures parse = Best({fs::absolute(argv[0]).string(), "--parse", big.string()});
    Figures html = Best({run.string(), "load", big.string(), "--report", (dir / "report.html").string()});
    Figures plain = Best({run.string(), "load", big.string(), "--report", (dir / "report.txt").string()});

    std::printf("document: %d performed energy elements, %.1f MB\n", elements, document.size() / 1e6);
    std::printf("bare XML parse:            %7.3f s  %6.1f MB peak\n", parse.Seconds, parse.PeakMB);
    auto show = [&](const char* what, const Figures& figures) {
        double ratio = parse.Seconds > 0 ? figures.Seconds / parse.Seconds : 0;
        std::printf("%-26s %7.3f s  %6.1f MB peak  %5.1fx the parse (goal <= 3x: %s, < 40 MB: %s)%s\n", what,
                    figures.Seconds, figures.PeakMB, ratio, ratio <= 3 ? "met" : "not met",
                    figures.PeakMB < 40 ? "met" : "not met", figures.Exit == 0 ? "" : "  [exit code not 0]");
    };
    show("load --report .html:", html);
    show("load --report .txt:", plain);
    std::printf("(report: %.1f MB of HTML)\n", fs::file_size(dir / "report.html") / 1e6);
    fs::remove_all(dir);
    return 0;
}
