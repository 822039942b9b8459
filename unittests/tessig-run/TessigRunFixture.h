#pragma once
// The command-line host run as a process, as a user runs it: each test gets a directory and a
// registry of its own, and may start the analyzer simulator as a process of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tessig_run_test {

namespace fs = std::filesystem;


struct Outcome {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class TessigRun : public testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TESSIG_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "TESSIG_BIN_DIR is not set";
        binDir = bin;
        dir = fs::temp_directory_path() / ("tessig-run-test-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (simulatorPid > 0) {
            kill(simulatorPid, SIGTERM);
            waitpid(simulatorPid, nullptr, 0);
        }
        if (simulatorIn) fclose(simulatorIn);
        fs::remove_all(dir);
    }

    // Runs tessig-run with the arguments; the environment gets a registry of the test's own.
    Outcome Run(const std::string& arguments, const std::string& environment = "") {
        std::string command = "cd " + Quote(dir.string()) + " && env TESSIG_REGISTRY=" +
                              Quote((dir / "registry.xml").string()) + " TESSIG_LOG_DIR=" + Quote(dir.string()) +
                              " " + environment + " " + Quote((binDir / "tessig-run").string()) + " " + arguments +
                              " >" + Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string()) +
                              " </dev/null";
        int status = std::system(command.c_str());
        Outcome outcome;
        outcome.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.Out = ReadFile(dir / "out.txt");
        outcome.Err = ReadFile(dir / "err.txt");
        return outcome;
    }

    // Starts the analyzer simulator as a process of its own; returns its device path.
    std::string StartSimulator(const std::string& arguments = "") {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return "";
        simulatorPid = fork();
        if (simulatorPid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            std::string program = (binDir / "analyzer-sim").string();
            std::string shell = Quote(program) + " --pty " + arguments;
            execl("/bin/sh", "sh", "-c", ("exec " + shell).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        simulatorIn = fdopen(toChild[1], "w");
        FILE* out = fdopen(fromChild[0], "r");
        char line[256] = {0};
        if (!out || !std::fgets(line, sizeof line, out)) return "";
        std::string path(line);
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
        return path;
    }

    fs::path binDir;
    fs::path dir;
    pid_t simulatorPid = -1;
    FILE* simulatorIn = nullptr;
};

}  // namespace tessig_run_test
