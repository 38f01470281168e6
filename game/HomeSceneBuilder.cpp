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
#include "scenes/front/HomeScene.h"
#include "scenes/front/MultiResolution.h"
#include "scenes/front/Tutorial.h"

namespace {

constexpr float kOverlayDepth = -80.0f;  // reference pixels in front of the home screen

struct PageArt {
    const char* title;
    const char* caption;
    std::vector<const char*> pieces;  // drawn in a row on the page
};

const std::array<PageArt, kTutorialPageCount> kPages = {{
    {"Link them!",
     "Drag through 3 or more\nmonsters of one colour, in any\nof 8 directions, then let go.",
     {"MonsterSelected-0", "MonsterSelected-0", "MonsterSelected-0", "MonsterNormal-3"}},
    {"Specials",
     "Bombs and blitzes drop in with\nnew monsters. Link them to blast\nan area, a row or a column.",
     {"Bomb-1", "HBlitz-2", "VBlitz-4"}},
    {"Ice",
     "Ice cracks when a monster next\nto it goes, or when a blast\nreaches it. Break it all!",
     {"Ice-3", "Ice-2", "Ice-1"}},
    {"Crystals",
     "A crystal goes only in a chain\nthat also holds a shovel\nof the same colour.",
     {"Mineral-2", "MonsterNormal-2", "Shovel-2"}},
    {"Eggs",
     "Eggs drop in with new monsters.\nBring them down to the bottom\nrow to collect them.",
     {"Egg", "MonsterNormal-1", "Egg"}},
}};

GameObject& buildPage(Engine& engine, Transform& panel, int index) {
    const PageArt& art = kPages[static_cast<std::size_t>(index)];
    GameObject& page = addUiObject(engine, "TutorialPage-" + std::to_string(index), panel, {});
    addUiText(engine, "PageTitle", page.transform(), {0.0f, 150.0f}, art.title, 36);
    const float spacing = 70.0f;
    const float first = -spacing * static_cast<float>(art.pieces.size() - 1) / 2.0f;
    for (std::size_t k = 0; k < art.pieces.size(); ++k)
        addUiImage(engine, "Piece-" + std::to_string(k), page.transform(),
                   {first + spacing * static_cast<float>(k), 40.0f}, art.pieces[k]);
    page.setActive(index == 0);
    return page;
}

GameObject& buildTutorial(Engine& engine, Transform& canvas) {
    GameObject& overlay = addUiObject(engine, "Tutorial", canvas, {0.0f, 0.0f, kOverlayDepth});
    // The overlay's first child is the panel that scales in and out; the shade is its own picture.
    overlay.addComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    GameObject& panel = addUiImage(engine, "TutorialPanel", overlay.transform(), {}, "PopupPanel").gameObject();
    auto& tutorial = overlay.addComponent<Tutorial>();
    overlay.addComponent<DucksMusic>();
    tutorial.image = &addUiImage(engine, "TutorialPicture", panel.transform(), {0.0f, 40.0f}, "TutorialPage-0");
    for (int i = 0; i < kTutorialPageCount; ++i) {
        tutorial.sprites.push_back(engine.sprites().get("TutorialPage-" + std::to_string(i)));
        tutorial.captions.emplace_back(kPages[static_cast<std::size_t>(i)].caption);
        tutorial.pages.push_back(&buildPage(engine, panel.transform(), i));
    }
    for (int line = 0; line < 3; ++line)
        tutorial.captionLines.push_back(&addUiText(engine, "Caption-" + std::to_string(line), panel.transform(),
                                                   {0.0f, -62.0f - 28.0f * static_cast<float>(line)}, "", 22));
    tutorial.pageNumber = &addUiText(engine, "PageNumber", panel.transform(), {0.0f, -182.0f}, "", 20);
    // The way back is the way on, mirrored.
    Button& back = addPressable(engine, "TutorialBack", panel.transform(), {-130.0f, -182.0f}, "ButtonNext", "", 72, 72,
                                [&tutorial] { tutorial.Back(); });
    back.gameObject().getComponent<Image>()->color.a = 0.0f;
    addUiImage(engine, "Face", back.transform(), {}, "ButtonNext").transform().setLocalScale({-1.0f, 1.0f, 1.0f});
    addPressable(engine, "TutorialNext", panel.transform(), {130.0f, -182.0f}, "ButtonNext", "", 72, 72,
                 [&tutorial] { tutorial.Next(); });
    addPressable(engine, "TutorialClose", panel.transform(), {182.0f, 212.0f}, "ButtonClose", "", 72, 72,
                 [&tutorial] { tutorial.Close(); });
    tutorial.Show();
    overlay.setActive(false);
    return overlay;
}

void buildSoundToggle(Engine& engine, Transform& canvas) {
    GameObject& holder = addUiObject(engine, "SoundControl", canvas, {});
    auto& toggle = holder.addComponent<CustomToggle>();
    Button& button = addPressable(engine, "SoundButton", canvas, {110.0f, -240.0f}, "ButtonSoundOn", "", 72, 72,
                                  [&toggle] { toggle.Toggle(); });
    // The button's own face stays unseen: the state's picture over it is what shows and is pressed.
    button.gameObject().getComponent<Image>()->color.a = 0.0f;
    toggle.OnGroup = &addUiImage(engine, "SoundOn", button.transform(), {}, "ButtonSoundOn").gameObject();
    toggle.OffGroup = &addUiImage(engine, "SoundOff", button.transform(), {}, "ButtonSoundOff").gameObject();
    auto& setting = holder.addComponent<GameAudioSetting>();
    setting.SoundToggle = &toggle;
    toggle.toggleDelegate = [&setting](bool on) { setting.SetAudioEnable(on); };
}

}  // namespace

HomeScene& buildHomeScene(Engine& engine) {
    GameObject& canvas = createCanvas(engine, "HomeCanvas");
    auto& home = canvas.addComponent<HomeScene>();
    Transform& root = canvas.transform();
    addUiImage(engine, "HomeBackground", root, {}, "HomeBackground").gameObject().addComponent<MultiResolution>();
    addUiImage(engine, "TitleRibbon", root, {0.0f, 250.0f}, "TitleRibbon");
    addUiText(engine, "Title", root, {0.0f, 255.0f}, "Linklings", 52);
    for (int colour = 0; colour < 5; ++colour)
        addUiImage(engine, "Monster-" + std::to_string(colour), root,
                   {-160.0f + 80.0f * static_cast<float>(colour), 120.0f}, "MonsterNormal-" + std::to_string(colour));
    addPressable(engine, "PlayButton", root, {0.0f, -40.0f}, "ButtonGreen", "Play", 180, 64,
                 [&home] { home.GotoLevelScene(); });
    addPressable(engine, "TutorialButton", root, {0.0f, -130.0f}, "ButtonBlue", "How to play", 180, 64,
                 [&home] { home.ShowTutorial(); });
    addPressable(engine, "RateButton", root, {-110.0f, -240.0f}, "ButtonRate", "", 72, 72,
                 [&home] { home.ShowRate(); });
    // The same store page as the game scene's rating prompt, from the ad settings.
    if (const ThirdPartyLibs* ads = ThirdPartyLibs::instance) {
        home.rateLink = ads->storeLink + ads->packageName;
        home.webRateLink = ads->webStoreLink + ads->packageName;
    }
    buildSoundToggle(engine, root);
    home.tutorial = &buildTutorial(engine, root);
    return home;
}
