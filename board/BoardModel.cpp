/*
 * Applies the board's rules to a grid of cells: set-up, removal, falling, refill, eggs and
 * reshuffling. The grid changes at once, while each step is appended to a list of BoardEvents, so
 * their order is what a scene replays. RemoveChain leaves holes, Fall moves pieces down into them,
 * and Refill fills what is still empty; CollectEggsAtBottom can open new holes. Random numbers
 * come from the generator passed in, so changing the order or number of draws changes the boards
 * that follow.
 */
#include "board/BoardModel.h"

#include <algorithm>
#include <bit>

#include "level/CellCode.h"
#include "level/MonsterType.h"
#include "platform/Random.h"

namespace {

// Fields not set here keep their defaults, such as a resource of -1, so callers fill in only what
// their event type uses.
BoardEvent EventAt(BoardEvent::Type type, int row, int col) {
    BoardEvent event;
    event.type = type;
    event.row = row;
    event.col = col;
    return event;
}

// The value -1 tells this hit from a real one, where the layers left are 0 or more.
BoardEvent IceHitAfterRemoval(int row, int col) {
    BoardEvent cracked = EventAt(BoardEvent::Type::IceCracked, row, col);
    cracked.value = -1;
    return cracked;
}

}  // namespace

// For ice the colour argument is the number of layers, and the colour itself is set to 0. Worth
// and mark start afresh, while blocked and water are left alone because they belong to the ground.
void BoardModel::SetPiece(Cell& cell, ObjectKind kind, int colour, bool selectable) {
    cell.kind = kind;
    if (kind == Ice) {
        cell.iceLayers = colour;
        cell.colour = 0;
    } else {
        cell.colour = colour;
    }
    cell.selectable = selectable;
    cell.PointSeed = kFreshPointSeed;
    cell.MarkedToKill = false;
}

// ---------------------------------------------------------------- set-up

void BoardModel::SetUp(const std::vector<std::vector<int>>& codes, Random& random, BoardEvents& events) {
    for (Cell& cell : cells_) cell = Cell{};
    // Missing rows leave their cells at the default, whereas a missing entry in a row that is
    // present counts as blocked.
    for (int r = 0; r < kRows && r < static_cast<int>(codes.size()); ++r)
        for (int c = 0; c < kCols; ++c) {
            const auto& line = codes[static_cast<std::size_t>(r)];
            const int code = c < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(c)] : CellCode::BLOCKED;
            Cell& cell = at(r, c);
            // Water is blocked as well, so code that tests only for blocked cells covers both.
            if (code == CellCode::BLOCKED || code == CellCode::WATER) {
                cell.blocked = true;
                cell.water = code == CellCode::WATER;
                continue;
            }
            // Codes that name a piece place it; other open cells get a random monster. The upper
            // end of the range is excluded, so colours run from 0 to colourCount - 1.
            const ObjectKind fixed = CellCode::PieceOf(code);
            if (fixed == Ice) SetPiece(cell, Ice, kIceLayers, false);
            else if (fixed != NoPiece) SetPiece(cell, fixed, CellCode::ColourOf(code), true);
            else SetPiece(cell, Monster, random.range(0, colourCount), true);
            events.push_back(Placement(r, c));
        }
}

// Reads a cell back the way SetPiece takes it: for ice, the colour field of the event carries the
// layers.
BoardEvent BoardModel::Placement(int row, int col) const {
    const Cell& cell = at(row, col);
    BoardEvent placed = EventAt(BoardEvent::Type::Placed, row, col);
    placed.kind = cell.kind;
    placed.colour = cell.kind == Ice ? cell.iceLayers : cell.colour;
    placed.selectable = cell.selectable;
    return placed;
}

// Copies only the cells of the layout. The needs, the colour count and the egg pool of this model
// stay, and the eggs are counted anew from the copied pieces.
void BoardModel::Place(const BoardModel& layout, BoardEvents& events) {
    cells_ = layout.cells_;
    eggsOnBoard = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            if (!holdsPiece(r, c)) continue;
            eggsOnBoard += at(r, c).kind == Egg;
            events.push_back(Placement(r, c));
        }
}

// ---------------------------------------------------------------- removal

void BoardModel::CollectArea(int row, int col, Area& area) {
    // One bit for each cell taken, so a cell enters the area at most once.
    std::uint64_t taken = 0;
    auto addOnce = [&](int r, int c) {
        if (taken & Bit(r, c)) return;
        taken |= Bit(r, c);
        area.cells[area.size++] = {r, c, at(r, c).kind};
    };
    // A special's area doubles the worth of what it reaches, from its own current worth.
    auto reach = [&](int r, int c) {
        if (!OnBoard(r, c)) return;
        Cell& q = at(r, c);
        // Marked pieces are already on their way out. Passing them over keeps two specials in each
        // other's reach from setting each other off without end.
        if (q.kind == NoPiece || q.MarkedToKill) return;
        // Doubling carries on through nested specials: a bomb worth 10 gives its neighbours 20,
        // and a second bomb among them gives 40 to those it reaches.
        q.PointSeed = 2 * at(row, col).PointSeed;
        addOnce(r, c);
    };
    switch (at(row, col).kind) {
    case Bomb:
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (dr != 0 || dc != 0) reach(row + dr, col + dc);
        break;
    // A blitz that is not marked also reaches its own cell and doubles its own worth on the way.
    // Worth 10 in column 2, it gives 20 to columns 0 and 1, and 40 to those after it.
    case HBlitz:
        for (int c = 0; c < kCols; ++c) reach(row, c);
        break;
    case VBlitz:
        for (int r = 0; r < kRows; ++r) reach(r, col);
        break;
    case Ice:
        break;
    // Other pieces only hit the ice directly above, left, right and below, not diagonally, and
    // leave its worth as it is.
    default: {
        const int offsets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
        for (const auto& o : offsets) {
            const int r = row + o[0];
            const int c = col + o[1];
            if (OnBoard(r, c) && at(r, c).kind == Ice && !at(r, c).MarkedToKill) addOnce(r, c);
        }
        break;
    }
    }
}

// Takes one layer off and removes the ice when none is left. With 2 layers, the events are a loss
// and a crack with value 1; with 1 layer, the score and removal events come between the two.
void BoardModel::HitIce(int row, int col, BoardEvents& events) {
    Cell& ice = at(row, col);
    --ice.iceLayers;
    const int layersLeft = ice.iceLayers;
    // Ice scores from the fresh worth, so a doubling by a special that reached it is dropped here.
    if (layersLeft >= 0) {
        ice.PointSeed = kFreshPointSeed;
        ice.MarkedToKill = false;
    }
    BoardEvent lost = EventAt(BoardEvent::Type::IceLayerLost, row, col);
    lost.value = layersLeft;
    events.push_back(lost);
    // Ice that survives stays marked until Refill, so areas collected from now on pass it over.
    ice.MarkedToKill = true;
    if (layersLeft <= 0) Kill(row, col, -1, events);
    BoardEvent cracked = EventAt(BoardEvent::Type::IceCracked, row, col);
    cracked.value = layersLeft;
    events.push_back(cracked);
}

// A monster's colour doubles as its resource number. Kinds that are not collected, and resources
// the level does not ask for, give -1.
int BoardModel::CollectedAs(const Cell& piece) const {
    int resource = -1;
    switch (piece.kind) {
    case Monster:
        resource = piece.colour;
        break;
    case Crystal:
        resource = CRYSTAL;
        break;
    case Ice:
        resource = CANDY;
        break;
    case Egg:
        resource = EGG;
        break;
    default:
        return -1;
    }
    // The range is tested before the lookup, so a colour outside the table cannot index needs.
    const bool asked = resource >= 0 && resource < kResourceCount && needs[static_cast<std::size_t>(resource)];
    return asked ? resource : -1;
}

// Removes a piece depth first: what it reaches goes before it, and its own score and removal
// events come last. A forced worth of -1 keeps the worth the piece has; an empty cell or one off
// the board does nothing.
void BoardModel::Kill(int row, int col, int forcePointSeed, BoardEvents& events) {
    if (!OnBoard(row, col) || at(row, col).kind == NoPiece) return;
    if (forcePointSeed != -1) at(row, col).PointSeed = forcePointSeed;

    Area area;
    // The area is fixed before anything is removed, so nested removals may have emptied some of
    // its cells by the time the loop gets there.
    CollectArea(row, col, area);
    const ObjectKind kind = at(row, col).kind;
    if (kind == Bomb || kind == HBlitz || kind == VBlitz) {
        BoardEvent fired = EventAt(BoardEvent::Type::SpecialFired, row, col);
        fired.kind = kind;
        events.push_back(fired);
    }
    for (const auto& [r, c, kindWhenReached] : area) {
        Cell& q = at(r, c);
        if (q.kind == NoPiece) {
            // Ice that a nested removal took away after it was reached is hit once more: nothing
            // is left to crack, but the hit still sounds.
            if (kindWhenReached == Ice) events.push_back(IceHitAfterRemoval(r, c));
            continue;
        }
        // These kinds withstand a blast; they leave through a chain or, for eggs, at the bottom.
        if (q.kind == Crystal || q.kind == Shovel || q.kind == Egg) continue;
        if (q.kind == Ice) {
            HitIce(r, c, events);
        } else {
            // The mark has to be set before the nested call, or a special going off there could
            // reach this piece again.
            q.MarkedToKill = true;
            Kill(r, c, -1, events);
        }
    }

    const std::size_t index = static_cast<std::size_t>(Index(row, col));
    Cell& piece = at(row, col);
    // The piece may already be gone, when it was not marked and a nested removal reached back to
    // its cell. This call then scores once more with the remembered worth, but sends no second
    // removal.
    const bool stillHere = piece.kind != NoPiece;
    BoardEvent scored = EventAt(BoardEvent::Type::Scored, row, col);
    scored.points = stillHere ? piece.PointSeed : removedWorth_[index];
    events.push_back(scored);
    if (!stillHere) return;
    BoardEvent removed = EventAt(BoardEvent::Type::Removed, row, col);
    removed.kind = piece.kind;
    removed.colour = piece.kind == Ice ? piece.iceLayers : piece.colour;
    removed.points = piece.PointSeed;
    removed.resource = CollectedAs(piece);
    events.push_back(removed);
    removedWorth_[index] = piece.PointSeed;
    // The ground outlives the piece, so its two flags are carried over the reset.
    const bool blocked = piece.blocked;
    const bool water = piece.water;
    piece = Cell{};
    piece.blocked = blocked;
    piece.water = water;
}

// Marks the whole chain before the first removal, so that a special in it passes over the other
// members and each is removed in its own turn with its own bonus. Returns whether the chain holds
// both a crystal and a shovel.
bool BoardModel::MarkChain(const ChainPath& chain) {
    bool foundCrystal = false;
    bool foundShovel = false;
    for (const auto& [r, c] : chain) {
        Cell& cell = at(r, c);
        cell.MarkedToKill = true;
        foundCrystal = foundCrystal || cell.kind == Crystal;
        foundShovel = foundShovel || cell.kind == Shovel;
    }
    return foundCrystal && foundShovel;
}

void BoardModel::RemoveChainPiece(const ChainPath& chain, std::size_t index, bool mineralsGo, BoardEvents& events) {
    const auto [r, c] = chain[index];
    Cell& cell = at(r, c);
    // The bonus goes in before Kill, which scores from this worth and, for a special, doubles it
    // for the pieces reached.
    cell.PointSeed += LongChainBonus(index);
    // Minerals stay on the board unless the chain has both a crystal and a shovel.
    if (!IsMineral(cell.kind) || mineralsGo) Kill(r, c, -1, events);
}

void BoardModel::RemoveChain(const ChainPath& chain, BoardEvents& events) {
    const bool mineralsGo = MarkChain(chain);
    for (std::size_t i = 0; i < chain.size(); ++i) RemoveChainPiece(chain, i, mineralsGo, events);
}

// ---------------------------------------------------------------- gravity, refill and eggs

void BoardModel::SwapPieces(const CellPos& a, const CellPos& b) {
    Cell& first = at(a.first, a.second);
    Cell& second = at(b.first, b.second);
    std::swap(first, second);
    // The ground stays where it is.
    std::swap(first.blocked, second.blocked);
    std::swap(first.water, second.water);
}

// Bottom first, each piece that may fall goes to the lowest free open cell below it, which a
// piece that fell before it may have taken and left: the free cells seen so far, one bit a row.
void BoardModel::Fall(BoardEvents& events) {
    for (int c = 0; c < kCols; ++c) {
        // Bit r stands for row r, and larger rows are lower, so the highest set bit is the lowest
        // free cell.
        unsigned freeBelow = 0;
        for (int r = kRows - 1; r >= 0; --r) {
            const Cell& piece = at(r, c);
            if (piece.kind == NoPiece) {
                if (!piece.blocked) freeBelow |= 1u << r;
                continue;
            }
            // Fixed pieces and blocked cells leave the bits alone, so pieces above them fall past
            // to free cells further down.
            if (IsFixed(piece.kind) || freeBelow == 0) continue;
            // With rows 5 and 7 free the bits make 160, whose width is 8, so the target is row 7.
            const int target = static_cast<int>(std::bit_width(freeBelow)) - 1;
            BoardEvent fell = EventAt(BoardEvent::Type::Fell, r, c);
            fell.toRow = target;
            fell.toCol = c;
            events.push_back(fell);
            SwapPieces({r, c}, {target, c});
            // The target is taken and the row just left becomes free for the next piece up.
            freeBelow = (freeBelow & ~(1u << target)) | (1u << r);
        }
    }
}

void BoardModel::FillCell(int row, int col, Random& random, BoardEvents& events) {
    // The three rolls are drawn whatever their outcome. When several come up 0, the vertical blitz
    // wins over the horizontal one, and that over the bomb.
    const int bombRoll = random.range(0, kBombRate);
    const int hBlitzRoll = random.range(0, kHBlitzRate);
    const int vBlitzRoll = random.range(0, kVBlitzRate);
    ObjectKind kind = Monster;
    if (vBlitzRoll == 0) kind = VBlitz;
    else if (hBlitzRoll == 0) kind = HBlitz;
    else if (bombRoll == 0) kind = Bomb;

    Cell& cell = at(row, col);
    BoardEvent dropped = EventAt(BoardEvent::Type::DroppedIn, row, col);
    // The egg roll is last in the condition, so it is drawn only when an egg may come; reordering
    // the tests would shift later random numbers. An egg takes the place of whatever the rolls
    // chose.
    if (eggsOnBoard <= kMaxEggsBeforeRelease && eggPool >= 1 && random.range(0, kEggOdds) == 0) {
        --eggPool;
        ++eggsOnBoard;
        SetPiece(cell, Egg, cell.colour, false);
        dropped.colour = -1;  // an egg keeps whatever colour its piece had
    } else {
        SetPiece(cell, kind, random.range(0, colourCount), true);
        dropped.colour = cell.colour;
    }
    dropped.kind = cell.kind;
    dropped.selectable = cell.selectable;
    events.push_back(dropped);
}

void BoardModel::Refill(Random& random, BoardEvents& events) {
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r) {
            Cell& cell = at(r, c);
            if (cell.blocked) continue;
            // Pieces that stayed lose their mark here, which lets ice hit in this turn be hit
            // again in the next.
            if (cell.kind != NoPiece) cell.MarkedToKill = false;
            else FillCell(r, c, random, events);
        }
}

// Looks at the lowest piece of each column, so at most one egg a column goes in one call; an egg
// resting on it needs another. Empty cells are skipped, so pieces should have fallen first. True
// means that new holes have opened.
bool BoardModel::CollectEggsAtBottom(BoardEvents& events) {
    if (!checkEggs) return false;
    bool collected = false;
    for (int c = 0; c < kCols; ++c)
        for (int r = kRows - 1; r >= 0; --r) {
            if (at(r, c).blocked || at(r, c).kind == NoPiece) continue;
            if (at(r, c).kind == Egg) {
                Kill(r, c, -1, events);
                --eggsOnBoard;
                collected = true;
                events.push_back(EventAt(BoardEvent::Type::EggCollected, r, c));
            }
            // The first piece found from below settles the column, whether it was an egg or not.
            break;
        }
    return collected;
}

// ---------------------------------------------------------------- moves and reshuffle

void BoardModel::CollectLinkedColor(int row, int col, int colour, std::vector<CellPos>& list, int depth) const {
    // A negative depth moves away from 0 and so sets no limit; the search then ends when it finds
    // no new cell.
    if (depth == 0) return;
    if (!OnBoard(row, col) || at(row, col).kind == NoPiece || !at(row, col).selectable) return;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int r = row + dr;
            const int c = col + dc;
            if ((dr == 0 && dc == 0) || !OnBoard(r, c)) continue;
            const Cell& q = at(r, c);
            if (q.kind == NoPiece || q.colour != colour || !q.selectable) continue;
            if (std::find(list.begin(), list.end(), CellPos{r, c}) != list.end()) continue;
            list.emplace_back(r, c);
            CollectLinkedColor(r, c, colour, list, depth - 1);
        }
}

bool BoardModel::HasMove() const {
    std::vector<CellPos> group;
    group.reserve(kCells);
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r) {
            const Cell& piece = at(r, c);
            if (piece.kind == NoPiece || !piece.selectable) continue;
            // The group starts with the piece itself, so its size counts the start as well.
            group.assign(1, {r, c});
            CollectLinkedColor(r, c, piece.colour, group, -1);
            if (static_cast<int>(group.size()) >= kMinChain) return true;
        }
    return false;
}

std::vector<CellPos> BoardModel::MovablePieces() const {
    std::vector<CellPos> movable;
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r) {
            const Cell& piece = at(r, c);
            // Relies on the order of ObjectKind: monsters, bombs and both blitzes lie in this
            // range, while crystals, shovels, ice and eggs lie outside it and keep their places.
            if (piece.selectable && piece.kind >= Monster && piece.kind <= VBlitz) movable.emplace_back(r, c);
        }
    return movable;
}

// `movable` follows the pieces: entry i is where the i-th movable piece stands now.
bool BoardModel::SwapUntilMove(std::vector<CellPos>& movable, Random& random, BoardEvents& events) {
    // The list must not be empty, since indexes are drawn from it; Reshuffle sees to that.
    const int count = static_cast<int>(movable.size());
    for (int batch = 0; batch < kMaxSwapBatches; ++batch) {
        for (int s = 0; s < kSwapsPerBatch; ++s) {
            // Both draws may give the same entry; the swap then changes nothing but is still
            // reported.
            CellPos& a = movable[static_cast<std::size_t>(random.range(0, count))];
            CellPos& b = movable[static_cast<std::size_t>(random.range(0, count))];
            BoardEvent swapped = EventAt(BoardEvent::Type::Swapped, a.first, a.second);
            swapped.toRow = b.first;
            swapped.toCol = b.second;
            events.push_back(swapped);
            SwapPieces(a, b);
            // The pieces have changed places, so their entries do too: if entry 0 was at (1, 1)
            // and entry 4 at (3, 2), entry 0 now reads (3, 2).
            std::swap(a, b);
        }
        // Tested once a batch, not after each swap, so a batch is always carried out in full.
        if (HasMove()) return true;
    }
    return false;
}

// The fallback when no arrangement of these colours gives a move: new colours for the movable
// pieces, so play can go on rather than the board reshuffling for ever.
bool BoardModel::RecolourUntilMove(const std::vector<CellPos>& movable, Random& random, BoardEvents& events) {
    events.push_back(EventAt(BoardEvent::Type::RecolourBegan, 0, 0));
    for (int attempt = 0; attempt < kMaxRecolourings; ++attempt) {
        for (const auto& [r, c] : movable) {
            Cell& piece = at(r, c);
            // Keeps the kind and whether it can be selected, but also resets the worth and the
            // mark.
            SetPiece(piece, piece.kind, random.range(0, colourCount), piece.selectable);
            BoardEvent recoloured = EventAt(BoardEvent::Type::Recoloured, r, c);
            recoloured.colour = piece.colour;
            events.push_back(recoloured);
        }
        if (HasMove()) return true;
    }
    return false;
}

// Tries swaps first and recolours only if they fail. The closing event comes in every case; with
// nothing movable it is the only one, with value 0.
bool BoardModel::Reshuffle(Random& random, BoardEvents& events) {
    std::vector<CellPos> movable = MovablePieces();
    bool found = !movable.empty() && SwapUntilMove(movable, random, events);
    if (!found && !movable.empty()) found = RecolourUntilMove(movable, random, events);
    BoardEvent done = EventAt(BoardEvent::Type::Reshuffled, 0, 0);
    done.value = found ? 1 : 0;
    events.push_back(done);
    return found;
}

// ---------------------------------------------------------------- bonus stars

CellPos BoardModel::BonusStarTarget(Random& random) {
    // Rows 2 to 5 and columns 2 to 3, both ends included: the blast never reaches the edge.
    const int row = random.range(2, kRows - 2);
    const int col = random.range(2, kCols - 2);
    return {row, col};
}

// ---------------------------------------------------------------- text

BoardModel BoardModel::FromText(const std::vector<std::string>& rows) {
    // A letter's position plus 1 is its ObjectKind, so the string has to follow the order of that
    // enum.
    static const std::string kKinds = "MBHVCSIE";
    BoardModel board;
    for (int r = 0; r < kRows && r < static_cast<int>(rows.size()); ++r) {
        const std::string& line = rows[static_cast<std::size_t>(r)];
        std::size_t pos = 0;
        for (int c = 0; c < kCols; ++c) {
            pos = line.find_first_not_of(' ', pos);
            // A short line leaves the rest of its cells at the default.
            if (pos == std::string::npos) break;
            // The last token has no space after it; the search then gives npos, which is cut to
            // the line's length.
            const std::size_t end = std::min(line.find(' ', pos), line.size());
            const std::string token = line.substr(pos, end - pos);
            pos = end;
            Cell& cell = board.at(r, c);
            cell.blocked = token == "#" || token == "~";
            cell.water = token == "~";
            const auto kind = kKinds.find(token[0]);
            // The ground signs and "." are not in the list, so such cells stay without a piece.
            if (kind == std::string::npos) continue;
            const auto pieceKind = static_cast<ObjectKind>(kind + 1);
            // One digit is read: "M3" is a monster of colour 3, "I2" is ice with two layers, and a
            // bare "E" gets 0.
            const int digit = token.size() > 1 ? token[1] - '0' : 0;
            board.SetPiece(cell, pieceKind, digit, pieceKind != Ice && pieceKind != Egg);
        }
    }
    return board;
}

std::vector<std::string> BoardModel::ToText() const {
    // The leading "." stands for no piece, so here the kind is the index itself, without the shift
    // FromText needs.
    static const std::string kKinds = ".MBHVCSIE";
    std::vector<std::string> rows;
    for (int r = 0; r < kRows; ++r) {
        std::string line;
        for (int c = 0; c < kCols; ++c) {
            if (c > 0) line += ' ';
            const Cell& cell = at(r, c);
            if (cell.kind == NoPiece) {
                // Water is tested first because water cells are blocked too and would otherwise be
                // written as "#".
                line += cell.water ? "~" : cell.blocked ? "#" : ".";
                continue;
            }
            line += kKinds[static_cast<std::size_t>(cell.kind)];
            if (cell.kind == Ice) line += std::to_string(cell.iceLayers);
            else if (cell.kind != Egg) line += std::to_string(cell.colour);
        }
        rows.push_back(line);
    }
    return rows;
}
