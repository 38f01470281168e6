// The game in a window: plays level N (until the front end lands), or runs a script of the
// simulator's commands plus "shot PATH" and writes screenshots.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "window/GameApp.h"
#include "window/GameOptions.h"

int main(int argc, char** argv) {
    GameOptions options;
    if (auto problem = GameOptions::parse(argc, argv, options)) {
        std::fprintf(stderr, "linklings: %s (%s)\n", problem->c_str(), GameOptions::usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", GameOptions::usage());
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", GameOptions::versionText());
        return 0;
    }
    std::ifstream file;
    if (options.scripted() && options.scriptFile != "-") {
        file.open(options.scriptFile);
        if (!file) {
            std::fprintf(stderr, "linklings: cannot read script %s\n", options.scriptFile.c_str());
            return 2;
        }
    }
    GameApp::Problem problem;
    auto app = GameApp::open(options, problem);
    if (!app) {
        std::fprintf(stderr, "linklings: %s\n", problem.text.c_str());
        return problem.status;
    }
    if (!options.scripted()) return app->run();
    return app->runScript(options.scriptFile == "-" ? std::cin : file, std::cout, std::cerr, options.fromStart);
}
