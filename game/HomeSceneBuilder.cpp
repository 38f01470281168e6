/*
 * Builds the home screen: title, bobbing monsters, main buttons, the small rating and sound
 * buttons, and the tutorial overlay. buildHomeScene puts the HomeScene script on the canvas first,
 * because the button callbacks capture it by reference. The tutorial is built last and starts
 * hidden; its pages come from the kPages table, and its script receives the pages, pictures and
 * captions in matching order.
 */
#include "game/HomeSceneBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "ads/ThirdPartyLibs.h"
#include "audio/CustomToggle.h"
#include "audio/DucksMusic.h"
#include "audio/GameAudioSetting.h"
#include "game/FrontUi.h"
#include "game/HudBuilder.h"
#include "game/UiElements.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/front/Bobbing.h"
#include "scenes/front/HomeScene.h"
#include "scenes/front/Tutorial.h"

namespace {

constexpr float kOverlayDepth = -80.0f;  // reference pixels in front of the home screen
// The tutorial panel: the picture under the title, four lines of caption, the arrows at the foot.
constexpr float kPictureY = 56.0f;
// With the spacing below, the four lines stand at -35, -69, -103 and -137, which leaves room above
// the arrows at -186.
constexpr float kCaptionTop = -35.0f;
constexpr float kCaptionSpacing = 34.0f;
constexpr float kFootY = -186.0f;

// The home screen, from the top: the title, the monsters, the main buttons, the small round ones.
constexpr float kMonstersY = 130.0f;
constexpr float kFirstMainButtonY = -10.0f;
// Buttons 78 high leave a gap of 12 between them. They stand at -10 and -100; a third would be at
// -190 with its foot at -229, still above the small buttons, whose tops are at -244.
constexpr float kMainButtonSpacing = 90.0f;
constexpr float kMainButtonWidth = 260.0f;
constexpr float kMainButtonHeight = 78.0f;
constexpr float kSmallButtonsY = -280.0f;  // clear of the ad banner under them
// Each caption in kPages has this many lines; a longer one would need more line objects and more
// room above the arrows.
constexpr int kCaptionLines = 4;

struct PageArt {
    const char* title;
    const char* caption;
    std::vector<const char*> pieces;  // drawn in a row on the page
};

// The order here is the page order: entry i goes with the sprite "TutorialPage-i". The table needs
// kTutorialPageCount entries, since a missing one would compile but leave its title and caption
// null.
const std::array<PageArt, kTutorialPageCount> kPages = {{
    {"Link them!",
     "Drag through 3 or more\nmonsters of one colour,\nin any of 8 directions,\nthen let go.",
     {"MonsterSelected-0", "MonsterSelected-0", "MonsterSelected-0", "MonsterNormal-3"}},
    {"Specials",
     "Bombs and blitzes drop in\nwith new monsters. Link\nthem to blast an area,\na row or a column.",
     {"Bomb-1", "HBlitz-2", "VBlitz-4"}},
    {"Ice",
     "Ice cracks when a monster\nnext to it goes, or when\na blast reaches it.\nBreak it all!",
     {"Ice-3", "Ice-2", "Ice-1"}},
    {"Crystals",
     "A crystal goes only in\na chain that also holds\na shovel of the same\ncolour.",
     {"Mineral-2", "MonsterNormal-2", "Shovel-2"}},
    {"Eggs",
     "Eggs drop in with new\nmonsters. Bring them down\nto the bottom row to\ncollect them.",
     {"Egg", "MonsterNormal-1", "Egg"}},
}};

GameObject& buildPage(Engine& engine, Transform& panel, int index) {
    const PageArt& art = kPages[static_cast<std::size_t>(index)];
    GameObject& page = addUiObject(engine, "TutorialPage-" + std::to_string(index), panel, {});
    addUiText(engine, "PageTitle", page.transform(), {0.0f, 150.0f}, art.title, 36);
    const float spacing = 70.0f;
    // Centres the row on the panel: four pieces start at -70 * 3 / 2 = -105 and run -105, -35, 35,
    // 105; three run -70, 0, 70.
    const float first = -spacing * static_cast<float>(art.pieces.size() - 1) / 2.0f;
    for (std::size_t k = 0; k < art.pieces.size(); ++k)
        addUiImage(engine, "Piece-" + std::to_string(k), page.transform(),
                   {first + spacing * static_cast<float>(k), kPictureY}, art.pieces[k]);
    // The first page alone starts active, matching the picture "TutorialPage-0" that the tutorial
    // opens with.
    page.setActive(index == 0);
    return page;
}

GameObject& buildTutorial(Engine& engine, Transform& canvas) {
    GameObject& overlay = addUiObject(engine, "Tutorial", canvas, {0.0f, 0.0f, kOverlayDepth});
    // The overlay's first child is the panel that scales in and out; the shade is its own picture.
    Image& shade = overlay.addComponent<Image>();
    shade.color = {0.0f, 0.0f, 0.0f, kShadeStrength};
    fadeInEachTime(shade);
    GameObject& panel = addUiImage(engine, "TutorialPanel", overlay.transform(), {}, "PopupPanel").gameObject();
    auto& tutorial = overlay.addComponent<Tutorial>();
    overlay.addComponent<DucksMusic>();
    tutorial.image = &addUiImage(engine, "TutorialPicture", panel.transform(), {0.0f, kPictureY}, "TutorialPage-0");
    // Sprites, captions and pages are filled in one pass, so one index picks the same page in all
    // three lists.
    for (int i = 0; i < kTutorialPageCount; ++i) {
        tutorial.sprites.push_back(engine.sprites().get("TutorialPage-" + std::to_string(i)));
        tutorial.captions.emplace_back(kPages[static_cast<std::size_t>(i)].caption);
        tutorial.pages.push_back(&buildPage(engine, panel.transform(), i));
    }
    // One empty text object for each caption line, from the top down, handed to the tutorial in
    // that order.
    for (int line = 0; line < kCaptionLines; ++line)
        tutorial.captionLines.push_back(&addInkText(engine, "Caption-" + std::to_string(line), panel.transform(),
                                                    {0.0f, kCaptionTop - kCaptionSpacing * static_cast<float>(line)},
                                                    "", kTextSize));
    tutorial.pageNumber = &addInkText(engine, "PageNumber", panel.transform(), {0.0f, kFootY}, "", kNumberSize);
    // The way back is the way on, mirrored.
    Button& back = addPressable(engine, "TutorialBack", panel.transform(), {-130.0f, kFootY}, "ButtonNext", "", 72, 72,
                                [&tutorial] { tutorial.Back(); });
    // The button's own picture is made invisible and a mirrored child takes its place. The flip is
    // on the child alone, so the button's own transform and press area stay as they were.
    back.gameObject().getComponent<Image>()->color.a = 0.0f;
    addUiImage(engine, "Face", back.transform(), {}, "ButtonNext").transform().setLocalScale({-1.0f, 1.0f, 1.0f});
    addPressable(engine, "TutorialNext", panel.transform(), {130.0f, kFootY}, "ButtonNext", "", 72, 72,
                 [&tutorial] { tutorial.Next(); });
    addPressable(engine, "TutorialClose", panel.transform(), {182.0f, 212.0f}, "ButtonClose", "", 72, 72,
                 [&tutorial] { tutorial.Close(); });
    tutorial.Show();
    // This has to come after Show, so that the home screen opens without the tutorial over it.
    overlay.setActive(false);
    return overlay;
}

// A press calls Toggle on the switch, and the switch's delegate passes the new state to the audio
// setting. The holder carries both scripts and is a sibling of the button, not its child.
void buildSoundToggle(Engine& engine, Transform& canvas) {
    GameObject& holder = addUiObject(engine, "SoundControl", canvas, {});
    auto& toggle = holder.addComponent<CustomToggle>();
    Button& button = addPressable(engine, "SoundButton", canvas, {110.0f, kSmallButtonsY}, "ButtonSoundOn", "", 72, 72,
                                  [&toggle] { toggle.Toggle(); });
    // The button's own face stays unseen: the state's picture over it is what shows and is pressed.
    button.gameObject().getComponent<Image>()->color.a = 0.0f;
    // Both state pictures lie on the button's centre, and the switch is given each of them as a
    // group of its own.
    toggle.OnGroup = &addUiImage(engine, "SoundOn", button.transform(), {}, "ButtonSoundOn").gameObject();
    toggle.OffGroup = &addUiImage(engine, "SoundOff", button.transform(), {}, "ButtonSoundOff").gameObject();
    auto& setting = holder.addComponent<GameAudioSetting>();
    // The setting and the switch refer to each other; both sit on the same holder, so they share
    // one lifetime.
    setting.SoundToggle = &toggle;
    toggle.toggleDelegate = [&setting](bool on) { setting.SetAudioEnable(on); };
}

}  // namespace

HomeScene& buildHomeScene(Engine& engine) {
    GameObject& canvas = createCanvas(engine, "HomeCanvas");
    auto& home = canvas.addComponent<HomeScene>();
    Transform& root = canvas.transform();
    // The picture is wide: it covers the window, whatever its shape.
    addUiImage(engine, "HomeBackground", root, {}, "HomeBackground");
    addUiImage(engine, "TitleRibbon", root, {0.0f, 250.0f}, "TitleRibbon");
    addUiText(engine, "Title", root, {0.0f, 255.0f}, "Linklings", 52);
    // The five monsters stand at x -160, -80, 0, 80 and 160, which centres the row.
    for (int colour = 0; colour < 5; ++colour) {
        Image& monster = addUiImage(engine, "Monster-" + std::to_string(colour), root,
                                    {-160.0f + 80.0f * static_cast<float>(colour), kMonstersY},
                                    "MonsterNormal-" + std::to_string(colour));
        // Each monster's phase is 0.15 behind the one to its left, from 0 down to -0.6, so the row
        // does not bob in step.
        monster.gameObject().addComponent<Bobbing>().phase = -0.15f * static_cast<float>(colour);
    }
    // The main buttons, one under another with room for one more below them.
    addPressable(engine, "PlayButton", root, {0.0f, kFirstMainButtonY}, "ButtonGreenWide", "Play", kMainButtonWidth,
                 kMainButtonHeight, [&home] { home.GotoLevelScene(); });
    addPressable(engine, "TutorialButton", root, {0.0f, kFirstMainButtonY - kMainButtonSpacing}, "ButtonBlueWide",
                 "How to play", kMainButtonWidth, kMainButtonHeight, [&home] { home.ShowTutorial(); });
    addPressable(engine, "RateButton", root, {-110.0f, kSmallButtonsY}, "ButtonRate", "", 72, 72,
                 [&home] { home.ShowRate(); });
    // The same store page as the game scene's rating prompt, from the ad settings.
    if (const ThirdPartyLibs* ads = ThirdPartyLibs::instance) {
        // The package name is joined straight on, so the link in the settings must end exactly
        // where the name belongs. With no settings instance, both links keep the values HomeScene
        // gave them.
        home.rateLink = ads->storeLink + ads->packageName;
        home.webRateLink = ads->webStoreLink + ads->packageName;
    }
    buildSoundToggle(engine, root);
    // Set after the "How to play" button is made, which works because that button's callback holds
    // the HomeScene and not the tutorial.
    home.tutorial = &buildTutorial(engine, root);
    return home;
}
