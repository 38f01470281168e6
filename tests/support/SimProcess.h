#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/JsonReader.h"

// Runs the simulator binary as a separate process, the way a person or a tool runs it, and
// collects its exit status, standard output and standard error.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
    std::vector<std::string> outLines() const { return lines(out); }
    std::vector<std::string> errLines() const { return lines(err); }
    // Every output line read as JSON: the dumps of a script, or the report of --board.
    std::vector<JsonValue> dumps() const {
        std::vector<JsonValue> values;
        for (const std::string& line : outLines()) values.push_back(JsonValue::parse(line));
        return values;
    }
};

inline std::string shellQuoted(const std::string& word) {
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The arguments are quoted one by one; nothing of them is read by the shell.
inline SimRun runSim(const std::vector<std::string>& args) {
    static std::atomic<int> counter{0};
    const auto errFile = std::filesystem::temp_directory_path() /
                         ("linklings-sim-err-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::string command = shellQuoted(LINKLINGS_SIM);
    for (const std::string& arg : args) command += " " + shellQuoted(arg);
    command += " </dev/null 2>" + shellQuoted(errFile.string());

    SimRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream errIn(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(errIn), std::istreambuf_iterator<char>());
    std::error_code ignored;
    std::filesystem::remove(errFile, ignored);
    return run;
}
