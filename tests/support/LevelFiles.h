#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

// A throw-away data folder with one level written by a test: its settings rows and its grid,
// given as 8 lines of 6 space-separated codes so the test shows the board it is about. A test
// may give the board itself instead, as the simulator prints it ("M0 B1 I2 E # ~ ..."): the
// level's grid then has that board's shape, and the game fixture places those very pieces.
struct LevelSpec {
    int limitType = 0;
    int limit = 20;
    std::array<int, 3> stars{1000, 2000, 3000};  // as in the file, before the 0.8 scaling
    int colors = 3;
    std::array<int, 9> objectives{};  // score as in the file, before the scaling
    std::vector<std::string> grid;
    std::vector<std::string> board;
};

// The codes of a board's shape: blocked, water, and open for every other token.
inline std::vector<std::string> gridOfShape(const std::vector<std::string>& board) {
    std::vector<std::string> grid;
    for (const std::string& row : board) {
        std::istringstream tokens(row);
        std::string token;
        std::string codes;
        while (tokens >> token) {
            if (!codes.empty()) codes += ' ';
            codes += token == "#" ? '1' : token == "~" ? '2' : '0';
        }
        grid.push_back(codes);
    }
    return grid;
}

// A move-limited level of five colours on the given grid, with these objectives.
inline LevelSpec fiveColourLevel(std::vector<std::string> grid, std::array<int, 9> objectives = {}) {
    LevelSpec level;
    level.colors = 5;
    level.grid = std::move(grid);
    level.objectives = objectives;
    return level;
}

// The same with the board given as text.
inline LevelSpec fiveColourBoard(std::vector<std::string> board, std::array<int, 9> objectives = {}) {
    LevelSpec level = fiveColourLevel(gridOfShape(board), objectives);
    level.board = std::move(board);
    return level;
}

// Every colour in turn, so that no three of one colour touch: a board whose pieces a test picks
// out by their cells.
inline const std::vector<std::string> kMixedBoard = {"61 62 63 64 65 61", "62 63 64 65 61 62", "63 64 65 61 62 63",
                                                     "64 65 61 62 63 64", "65 61 62 63 64 65", "61 62 63 64 65 61",
                                                     "62 63 64 65 61 62", "63 64 65 61 62 63"};

// kMixedBoard as text, with the pieces a test is about put in: (row, column, token).
inline std::vector<std::string> mixedBoard(std::initializer_list<std::tuple<int, int, const char*>> put) {
    std::vector<std::string> rows = {
        "M0 M1 M2 M3 M4 M0", "M1 M2 M3 M4 M0 M1", "M2 M3 M4 M0 M1 M2", "M3 M4 M0 M1 M2 M3",
        "M4 M0 M1 M2 M3 M4", "M0 M1 M2 M3 M4 M0", "M1 M2 M3 M4 M0 M1", "M2 M3 M4 M0 M1 M2",
    };
    for (const auto& [r, c, token] : put) {
        std::istringstream in(rows[static_cast<std::size_t>(r)]);
        std::vector<std::string> tokens{std::istream_iterator<std::string>(in), {}};
        tokens[static_cast<std::size_t>(c)] = token;
        std::string row;
        for (const std::string& t : tokens) {
            if (!row.empty()) row += ' ';
            row += t;
        }
        rows[static_cast<std::size_t>(r)] = row;
    }
    return rows;
}

class LevelFiles {
public:
    explicit LevelFiles(const LevelSpec& spec, int level = 1) {
        static std::atomic<int> counter{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("linklings-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder_ / "MapData");
        std::ostringstream s1, s2;
        for (int l = 1; l <= level; ++l) {
            s1 << l << '\t' << spec.limitType << '\t' << spec.limit << '\t' << spec.stars[0] << '\t' << spec.stars[1]
               << '\t' << spec.stars[2] << '\t' << spec.colors << '\n';
            s2 << l;
            for (int v : spec.objectives) s2 << '\t' << v;
            s2 << '\n';
        }
        write("LevelSetting1.txt", s1.str());
        write("LevelSetting2.txt", s2.str());
        std::string grid;
        for (const std::string& row : spec.grid) {
            std::istringstream cells(row);
            std::string code;
            bool first = true;
            while (cells >> code) {
                grid += (first ? "" : "\t") + code;
                first = false;
            }
            grid += '\n';
        }
        write("MapData/LevelData-" + std::to_string(level) + ".txt", grid);
    }
    LevelFiles(const LevelFiles&) = delete;
    LevelFiles& operator=(const LevelFiles&) = delete;
    ~LevelFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::filesystem::path& folder() const { return folder_; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path folder_;
};
