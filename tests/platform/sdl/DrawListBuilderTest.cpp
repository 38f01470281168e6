#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/CanvasLayout.h"
#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/WorldCanvas.h"
#include "platform/sdl/DrawListBuilder.h"
#include "platform/sdl/SpriteCache.h"

namespace {

// Every sprite is 80 reference pixels square (one world unit), except "Wide" (160 x 40) and
// "Backdrop" (the whole 480 x 800 reference screen).
DrawListBuilder builder() {
    return DrawListBuilder([](const std::string& name) {
        if (name == "Wide") return DrawListBuilder::SpriteSize{160, 40};
        if (name == "Backdrop") return DrawListBuilder::SpriteSize{480, 800};
        return DrawListBuilder::SpriteSize{80, 80};
    });
}

SpriteRenderer& sprite(Engine& e, const std::string& name, const std::string& layer, int order, Vector3 at = {}) {
    GameObject& obj = e.createObject(name);
    obj.transform().setPosition(at);
    auto& sr = obj.addComponent<SpriteRenderer>();
    sr.sprite = e.sprites().get(name);
    sr.sortingLayer = layer;
    sr.sortingOrder = order;
    return sr;
}

GameObject& canvas(Engine& e) {
    GameObject& c = e.createObject("Canvas");
    c.transform().setLocalScale({1 / 80.0f, 1 / 80.0f, 1 / 80.0f});
    c.transform().setPosition({0, 0, -5});
    return c;
}

std::vector<std::string> names(const std::vector<DrawItem>& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const auto& item : list) out.push_back(item.name);
    return out;
}

}  // namespace

TEST(DrawListBuilder, DrawsByLayerThenOrderThenDepthThenSceneOrder) {
    Engine e;
    sprite(e, "EffectLow", "Effects", 0);
    sprite(e, "PieceFar", "Pieces", 1, {0, 0, 2});
    sprite(e, "PieceNear", "Pieces", 1, {0, 0, -1});
    sprite(e, "PieceFirst", "Pieces", 0);
    sprite(e, "BoardTile", "Board", 5);
    sprite(e, "Unknown", "NoSuchLayer", 0);
    sprite(e, "UiSpark", "UI", 30);
    GameObject& ui = canvas(e);
    GameObject& label = e.createObject("Label", &ui.transform());
    label.addComponent<Image>().sprite = e.sprites().get("LabelBack");
    label.addComponent<Text>().text = "LabelText";
    sprite(e, "Hidden", "Pieces", 0).gameObject().setActive(false);
    sprite(e, "Clear", "Pieces", 0).color.a = 0.0f;

    const auto list = builder().build(e, Viewport::ofSize(480, 800));
    EXPECT_EQ(names(list), (std::vector<std::string>{"Unknown", "BoardTile", "PieceFirst", "PieceFar", "PieceNear",
                                                     "EffectLow", "LabelBack", "LabelText", "UiSpark"}));
}

TEST(DrawListBuilder, PlacesWorldSpritesThroughTheCameraAndScalesThem) {
    Engine e;
    SpriteRenderer& sr = sprite(e, "Wide", "Default", 0, {1.0f, 2.0f, 0.0f});
    sr.transform().setLocalScale({-2.0f, 1.0f, 1.0f});
    sr.transform().setLocalEulerAngles({0, 0, 90});
    const auto list = builder().build(e, Viewport::ofSize(960, 1600));  // 160 pixels a unit
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list[0];
    EXPECT_FLOAT_EQ(item.x, 480 + 160);
    EXPECT_FLOAT_EQ(item.y, 800 - 320);
    EXPECT_FLOAT_EQ(item.width, 2 * 2 * 160);  // 2 units wide, doubled
    EXPECT_FLOAT_EQ(item.height, 0.5f * 160);
    EXPECT_TRUE(item.flipX);
    EXPECT_FLOAT_EQ(item.angle, -90.0f);  // counter-clockwise in the world is clockwise-negative on screen
    EXPECT_EQ(item.rasterWidth, 640);     // rasterised for its doubled size, so it stays sharp
    EXPECT_EQ(item.rasterHeight, 160);
}

TEST(DrawListBuilder, FitsTheInterfaceCanvasIntoWindowsOfAnyShape) {
    struct Case {
        int width, height;
        float refY;  // where the layout puts the image, in reference pixels from the centre
        float x, y, size;
    };
    // An 80-pixel image at reference x = 100: a wide window fits the height, a tall one the width.
    // On a tall window what stands in the top or bottom band keeps its distance from that edge.
    const Case cases[] = {
        {480, 800, 150, 340, 250, 80},  {1280, 800, 150, 740, 250, 80}, {480, 1040, 150, 340, 370, 80},
        {240, 400, 150, 170, 125, 40},  {480, 1040, 300, 340, 100, 80}, {480, 1040, -350, 340, 990, 80},
        {1280, 800, 300, 740, 100, 80},
    };
    for (const Case& c : cases) {
        Engine e;
        GameObject& ui = canvas(e);
        GameObject& obj = e.createObject("Icon", &ui.transform());
        obj.transform().setLocalPosition({100, c.refY, 0});
        obj.addComponent<Image>().sprite = e.sprites().get("Icon");
        const auto list = builder().build(e, Viewport::ofSize(c.width, c.height));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_FLOAT_EQ(list[0].x, c.x) << c.width << "x" << c.height << " at " << c.refY;
        EXPECT_FLOAT_EQ(list[0].y, c.y) << c.width << "x" << c.height << " at " << c.refY;
        EXPECT_FLOAT_EQ(list[0].width, c.size) << c.width << "x" << c.height;
        EXPECT_TRUE(list[0].onCanvas);
    }
}

// What flies to an interface element (a collected piece to its HUD icon) aims at the world point
// the game works out for it, which must be where the drawer puts the element on every shape.
TEST(DrawListBuilder, TheWorldPointOfACanvasElementIsWhereItIsDrawn) {
    const std::pair<int, int> windows[] = {{480, 800}, {360, 640}, {390, 844}, {768, 1024}, {1280, 720}};
    const Vector3 layouts[] = {{-100, 330, 0}, {150, 0, 0}, {0, -320, 0}, {200, 199, 0}};
    for (const auto& [width, height] : windows)
        for (const Vector3& at : layouts) {
            Engine e;
            e.camera().setScreenSize(width, height);
            GameObject& ui = canvas(e);
            GameObject& panel = e.createObject("Panel", &ui.transform());
            panel.transform().setLocalPosition(at);
            GameObject& obj = e.createObject("Icon", &panel.transform());
            obj.transform().setLocalPosition({10, -5, 0});
            obj.addComponent<Image>().sprite = e.sprites().get("Icon");
            const auto list = builder().build(e, Viewport::ofSize(width, height));
            ASSERT_EQ(list.size(), 1u);
            const Vector3 screen = e.camera().worldToScreen(CanvasLayout::WorldPointOf(obj.transform(), e.camera()));
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(at.y));
            EXPECT_NEAR(screen.x, list[0].x, 0.01f);
            EXPECT_NEAR(static_cast<float>(height) - screen.y, list[0].y, 0.01f);
        }
}

TEST(DrawListBuilder, AWholeScreenPictureCoversAWindowOfAnyShape) {
    for (const auto& [width, height] : {std::pair{480, 800}, std::pair{390, 844}, std::pair{1280, 800}}) {
        Engine e;
        GameObject& ui = canvas(e);
        GameObject& obj = e.createObject("Background", &ui.transform());
        obj.transform().setLocalScale({0.77f, 1.0f, 1.0f});  // as a stretch to the screen's aspect leaves it
        obj.addComponent<Image>().sprite = e.sprites().get("Backdrop");
        const auto list = builder().build(e, Viewport::ofSize(width, height));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_GE(list[0].width, width - 0.5f) << width << "x" << height;
        EXPECT_GE(list[0].height, height - 0.5f) << width << "x" << height;
        EXPECT_FLOAT_EQ(list[0].x, width * 0.5f);
        EXPECT_FLOAT_EQ(list[0].y, height * 0.5f);
    }
}

TEST(DrawListBuilder, ACanvasInTheWorldFollowsTheWorldCamera) {
    Engine e;
    GameObject& labels = canvas(e);
    labels.addComponent<WorldCanvas>();
    GameObject& number = e.createObject("Number", &labels.transform());
    number.transform().setLocalPosition({80, 160, 0});  // one unit right, two up, in the world
    number.addComponent<Image>().sprite = e.sprites().get("Icon");
    e.camera().setPosition({0, 1, 0});
    // A tall window: the world is 84.4 pixels a unit, the screen's interface only 65.
    const auto list = builder().build(e, Viewport::ofSize(390, 844));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].x, 195 + 84.4f);
    EXPECT_FLOAT_EQ(list[0].y, 422 - 84.4f);
    EXPECT_FLOAT_EQ(list[0].width, 84.4f);
}

TEST(DrawListBuilder, AnImageWithoutAPictureShadesTheWholeWindow) {
    Engine e;
    GameObject& ui = canvas(e);
    e.createObject("Shade", &ui.transform()).addComponent<Image>().color = {0, 0, 0, 0.6f};
    const auto list = builder().build(e, Viewport::ofSize(600, 900));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, DrawItem::Kind::Fill);
    EXPECT_FLOAT_EQ(list[0].width, 600);
    EXPECT_FLOAT_EQ(list[0].height, 900);
}

TEST(DrawListBuilder, ABeamRunsBetweenItsPointsWithItsTextureTilingAndOffset) {
    Engine e;
    auto& line = e.createObject("Beam").addComponent<LineRenderer>();
    line.texture = e.sprites().get("Wide");
    line.points = {Vector3{-1, 0, 0}, Vector3{1, 0, 0}};
    line.width = 0.25f;
    line.textureScaleX = 0.8f;
    line.textureOffsetX = -3.5f;
    const auto list = builder().build(e, Viewport::ofSize(480, 800));
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& beam = list[0];
    EXPECT_EQ(beam.kind, DrawItem::Kind::Line);
    EXPECT_FLOAT_EQ(beam.x, 160);
    EXPECT_FLOAT_EQ(beam.endX, 320);
    EXPECT_FLOAT_EQ(beam.width, 20);
    EXPECT_FLOAT_EQ(beam.u0, -3.5f);
    EXPECT_FLOAT_EQ(beam.u1, -2.7f);
    EXPECT_EQ(beam.rasterHeight, 20);
    EXPECT_EQ(beam.rasterWidth, 80);  // the texture keeps its 4:1 shape
}

TEST(DrawListBuilder, AClipCutsWhatItsObjectAndEverythingUnderItDrawsInTheWorld) {
    Engine e;
    // A clip two units wide and one tall, its bottom left corner at the root's origin (1, -1).
    GameObject& root = e.createObject("Root");
    root.transform().setPosition({1.0f, -1.0f, 0.0f});
    auto& clip = root.addComponent<ClipRect>();
    clip.width = 2.0f;
    clip.height = 1.0f;
    GameObject& piece = e.createObject("Piece", &root.transform());
    piece.transform().setLocalPosition({0.5f, 3.0f, 0.0f});  // far above the clip: cut away whole
    piece.addComponent<SpriteRenderer>().sprite = e.sprites().get("Piece");
    GameObject& spark = e.createObject("Spark", &piece.transform());
    spark.addComponent<SpriteRenderer>().sprite = e.sprites().get("Spark");
    sprite(e, "Free", "Default", 0);

    const auto list = builder().build(e, Viewport::ofSize(480, 800));  // 80 pixels a unit
    ASSERT_EQ(names(list), (std::vector<std::string>{"Piece", "Spark", "Free"}));
    for (const DrawItem& item : {list[0], list[1]}) {
        EXPECT_TRUE(item.clipped) << item.name;
        EXPECT_FLOAT_EQ(item.clipX, 240 + 80) << item.name;
        EXPECT_FLOAT_EQ(item.clipY, 400 + 0) << item.name;  // the clip's top edge, at world y = 0
        EXPECT_FLOAT_EQ(item.clipWidth, 160) << item.name;
        EXPECT_FLOAT_EQ(item.clipHeight, 80) << item.name;
    }
    EXPECT_FALSE(list[2].clipped);
}

// A backdrop covers the window in its own proportions, and only what the window shows of it is
// drawn and rasterised: on a phone, the middle of a wide picture.
TEST(DrawListBuilder, ABackdropCoversTheWindowAndIsCutToWhatItShows) {
    Engine e;
    GameObject& sky = e.createObject("Sky");
    sky.transform().setPosition({3.0f, 1.0f, 0.0f});  // its own place does not count
    auto& sr = sky.addComponent<SpriteRenderer>();
    sr.sprite = e.sprites().get("Wide");  // 160 x 40, four to one
    sr.coversWindow = true;
    const auto list = builder().build(e, Viewport::ofSize(400, 200));  // two to one: cut at the sides
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list[0];
    EXPECT_FLOAT_EQ(item.x, 200);
    EXPECT_FLOAT_EQ(item.y, 100);
    EXPECT_FLOAT_EQ(item.width, 400);
    EXPECT_FLOAT_EQ(item.height, 200);
    EXPECT_FLOAT_EQ(item.cropLeft, 0.25f);  // the picture is drawn 800 wide, of which the middle half shows
    EXPECT_FLOAT_EQ(item.cropRight, 0.75f);
    EXPECT_FLOAT_EQ(item.cropTop, 0.0f);
    EXPECT_FLOAT_EQ(item.cropBottom, 1.0f);
    EXPECT_EQ(item.rasterWidth, 400);
    EXPECT_EQ(item.rasterHeight, 200);
}

TEST(DrawListBuilder, AnObjectScaledToNothingIsNotDrawn) {
    Engine e;
    sprite(e, "Star", "UI", 0).transform().setLocalScale({0, 0, 0});
    EXPECT_TRUE(builder().build(e, Viewport::ofSize(480, 800)).empty());
}

TEST(SpriteCache, ACroppedSvgKeepsOnlyThePartInView) {
    DrawItem crop;
    crop.cropLeft = 1.0f / 3.0f;
    crop.cropRight = 2.0f / 3.0f;
    crop.cropTop = 0.25f;
    const std::string wide = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1440" height="800" )"
                             R"(viewBox="-480 0 1440 800"><rect width="10" height="10"/></svg>)";
    const std::string cut = SpriteCache::croppedSvg(wide, crop);
    const std::string root = cut.substr(0, cut.find('>'));
    EXPECT_NE(root.find(R"(viewBox="0 200 480 600")"), std::string::npos) << root;
    EXPECT_EQ(root.find("1440"), std::string::npos) << "the old size is gone: " << root;
    EXPECT_NE(root.find(R"(xmlns="http://www.w3.org/2000/svg")"), std::string::npos) << root;
    EXPECT_NE(cut.find(R"(<rect width="10" height="10"/></svg>)"), std::string::npos) << "the body is untouched";
    const auto size = SpriteCache::declaredSvgSize(cut);
    EXPECT_FLOAT_EQ(size.width, 480);
    EXPECT_FLOAT_EQ(size.height, 600);
}

TEST(SpriteCache, ReadsTheSizeAnSvgDeclares) {
    const std::pair<const char*, DrawListBuilder::SpriteSize> cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)", {64, 32}},
        {R"(<svg width="64px" height='48px' viewBox="0 0 10 10">)", {64, 48}},
        {R"(<svg viewBox="0 0 120 60">)", {120, 60}},
        {R"(<svg viewBox="0,0,50,25" width="100%">)", {50, 25}},
        {R"(<svg stroke-width="3" viewBox="0 0 30 40">)", {30, 40}},
        {R"(<?xml version="1.0"?><svg>)", {0, 0}},
    };
    for (const auto& [text, size] : cases) {
        const auto got = SpriteCache::declaredSvgSize(text);
        EXPECT_FLOAT_EQ(got.width, size.width) << text;
        EXPECT_FLOAT_EQ(got.height, size.height) << text;
    }
}
