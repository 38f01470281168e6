#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/ChainSearch.h"
#include "level/ObjectKind.h"

// One search kept for many decisions, as the bot keeps it: its reused storage and sets must give
// exactly what a fresh search gives, whatever the boards before were.
namespace {

// Colour digits per cell, "." for an empty cell.
BoardModel monsters(const std::vector<std::string>& rows) {
    BoardModel board;
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c) {
            const char token = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (token == '.') continue;
            BoardModel::Cell& cell = board.at(r, c);
            cell.kind = Monster;
            cell.colour = token - '0';
            cell.selectable = true;
        }
    return board;
}

TEST(ChainSearchReuse, ReusedStorageGivesWhatAFreshSearchGives) {
    const BoardModel oneColour = monsters(std::vector<std::string>(8, "000000"));
    const BoardModel oneChain =
        monsters({"000123", "123...", "......", "......", "......", "......", "......", "......"});
    const BoardModel mixed = monsters({"010210", "102101", "210012", "021120", "112200", "020011", "101020", "212101"});
    // A wide budget, so the sets grow past their first size on the one-colour board.
    const ChainSearch::Limits wide{12, 2000};
    ChainSearch reused(wide);
    for (const BoardModel* board : {&oneColour, &oneChain, &mixed, &oneColour, &oneChain}) {
        const std::vector<ChainPath> fresh = ChainSearch(wide).Find(*board);
        const ChainSearch::Chains& again = reused.FindReusing(*board);
        ASSERT_EQ(again.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(again.path(i), fresh[i]) << "chain " << i;
    }
    const ChainSearch::Chains& single = reused.FindReusing(oneChain);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single.path(0), (ChainPath{{0, 0}, {0, 1}, {0, 2}}));
}

}  // namespace
