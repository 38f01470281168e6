#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "board/MapController.h"

// Finds some path of at least three linked, selectable pieces of one colour on the board, for
// tests that need to play a level through without caring which chain they draw.
inline std::vector<std::pair<int, int>> findChain(const MapController& scene, std::size_t wanted = 3) {
    const BoardModel& board = scene.Model();
    auto links = [&board](int r, int c, int colour) {
        return BoardModel::OnBoard(r, c) && board.holdsPiece(r, c) && board.at(r, c).selectable &&
               board.at(r, c).colour == colour;
    };
    std::vector<std::pair<int, int>> path;
    std::vector<std::vector<bool>> used(8, std::vector<bool>(6, false));
    std::function<bool(int, int, int)> grow = [&](int r, int c, int colour) -> bool {
        if (path.size() >= wanted) return true;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int nr = r + dr;
                const int nc = c + dc;
                if (!links(nr, nc, colour) || used[nr][nc]) continue;
                used[nr][nc] = true;
                path.push_back({nr, nc});
                if (grow(nr, nc, colour)) return true;
                path.pop_back();
                used[nr][nc] = false;
            }
        return false;
    };
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) {
            if (!board.holdsPiece(r, c) || !board.at(r, c).selectable) continue;
            path = {{r, c}};
            used.assign(8, std::vector<bool>(6, false));
            used[r][c] = true;
            if (grow(r, c, board.at(r, c).colour)) return path;
        }
    return {};
}
