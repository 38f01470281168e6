/*
 * Checks how local coordinates turn into world coordinates through a chain of parents, and what
 * changing the parent does to both. The parameterised test builds a grandparent, parent and child
 * for each case, compares the child's world position, then writes it back to check the inverse.
 * The reparenting tests share a fixture with a scaled holder and a free piece, so a wrong offset
 * or scale shows up in the numbers.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

void expectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// An empty initialiser leaves the object at the origin, unscaled and unturned, so a case spells
// out only the levels that matter. The rotation is in degrees.
struct Placement {
    Vector3 position;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    float rotationZ = 0.0f;
};

void place(Transform& t, const Placement& p) {
    t.setLocalPosition(p.position);
    t.setLocalScale(p.scale);
    t.setLocalEulerAngles({0.0f, 0.0f, p.rotationZ});
}

struct ChainCase {
    const char* name;
    Placement grandparent;
    Placement parent;
    Vector3 childLocal;
    Vector3 expectedWorld;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class WorldPositionTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(WorldPositionTest, ComesThroughEveryParent) {
    const ChainCase c = GetParam();
    Engine engine;
    GameObject& grandparent = engine.createObject("Grandparent");
    GameObject& parent = engine.createObject("Parent", &grandparent.transform());
    GameObject& child = engine.createObject("Child", &parent.transform());
    place(grandparent.transform(), c.grandparent);
    place(parent.transform(), c.parent);
    child.transform().setLocalPosition(c.childLocal);

    expectNear(child.transform().position(), c.expectedWorld);
    // Setting the world position back gives the same local coordinates.
    child.transform().setPosition(c.expectedWorld);
    expectNear(child.transform().localPosition(), c.childLocal);
}

// In "nested" the child's 1 is doubled by the parent's scale and moved by 2 to give 4, which the
// grandparent halves to 2. "rotated" turns the x axis onto y, and has to write out the unit scale
// to reach the rotation after it.
INSTANTIATE_TEST_SUITE_P(Chains, WorldPositionTest,
                         ::testing::Values(ChainCase{"moved", {}, {{1, 2}}, {1, 0}, {2, 2}},
                                           ChainCase{"scaled", {}, {{1, 1}, {2, 2, 2}}, {1, 1}, {3, 3}},
                                           ChainCase{"perAxis", {}, {{}, {2, 3, 1}}, {1, 1, 1}, {2, 3, 1}},
                                           ChainCase{
                                               "nested", {{}, {0.5f, 0.5f, 0.5f}}, {{2, 0}, {2, 2, 2}}, {1, 0}, {2, 0}},
                                           ChainCase{"rotated", {}, {{}, {1, 1, 1}, 90.0f}, {1, 0}, {0, 1}},
                                           ChainCase{"depth", {{0, 0, -1}}, {{0, 0, 2}}, {0, 0, 3}, {0, 0, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReparentTest : public ::testing::Test {
protected:
    ReparentTest() : holder(engine.createObject("Holder")), piece(engine.createObject("Piece")) {
        holder.transform().setLocalPosition({1.0f, 1.0f, 0.0f});
        holder.transform().setLocalScale({2.0f, 2.0f, 2.0f});
        piece.transform().setLocalPosition({3.0f, 3.0f, 0.0f});
    }

    // The engine must stay declared before the two references, because members are initialised in
    // this order and the constructor creates both objects through it.
    Engine engine;
    GameObject& holder;
    GameObject& piece;
};

// The local position becomes (3 - 1) / 2 = 1 on x and y. The world scale stays 1 although the
// holder's is 2, so the piece's own scale has to shrink to make up for it.
TEST_F(ReparentTest, KeepingTheWorldPositionChangesTheLocalOne) {
    piece.transform().setParent(&holder.transform(), true);
    EXPECT_EQ(piece.transform().parent(), &holder.transform());
    expectNear(piece.transform().position(), {3.0f, 3.0f, 0.0f});
    expectNear(piece.transform().localPosition(), {1.0f, 1.0f, 0.0f});
    expectNear(piece.transform().lossyScale(), {1.0f, 1.0f, 1.0f});

    piece.transform().setParent(nullptr, true);
    expectNear(piece.transform().localPosition(), {3.0f, 3.0f, 0.0f});
    EXPECT_TRUE(holder.transform().children().empty());
}

// The untouched local 3 now counts from the holder: 1 + 2 * 3 = 7. With the holder moved to the
// origin, 2 * 3 = 6.
TEST_F(ReparentTest, KeepingTheLocalCoordinatesMovesWithTheParent) {
    piece.transform().setParent(&holder.transform(), false);
    expectNear(piece.transform().localPosition(), {3.0f, 3.0f, 0.0f});
    expectNear(piece.transform().position(), {7.0f, 7.0f, 0.0f});
    expectNear(piece.transform().lossyScale(), {2.0f, 2.0f, 2.0f});

    holder.transform().setPosition({0.0f, 0.0f, 0.0f});
    expectNear(piece.transform().position(), {6.0f, 6.0f, 0.0f});
}

// Moving straight from one parent to another must also take the piece off the first parent's list.
TEST_F(ReparentTest, ChildListFollowsTheParent) {
    GameObject& other = engine.createObject("Other");
    piece.transform().setParent(&holder.transform());
    piece.transform().setParent(&other.transform());
    EXPECT_TRUE(holder.transform().children().empty());
    ASSERT_EQ(other.transform().children().size(), 1u);
    EXPECT_EQ(other.transform().find("Piece"), &piece.transform());
}

}  // namespace
