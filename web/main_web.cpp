// The game in a browser: the desktop's app, one step() per animation frame. The page passes at
// most --level and --seed (from its address); saved progress lives in IndexedDB, written back
// after every save (see linklings-pre.js). A few functions are exported for the page and its test.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FileKeyValueStore.h"
#include "platform/GameObject.h"
#include "platform/Vector3.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/front/LoadingSceneController.h"
#include "sim/GameSession.h"
#include "web/BrowserHaptics.h"
#include "window/GameApp.h"
#include "window/GameOptions.h"
#include "window/PhoneScreen.h"

namespace {

// The page outlives main(): the app lives as long as the page does.
std::unique_ptr<GameApp> theApp;

struct FileStamp {
    ino_t inode = 0;
    long long modified = 0;
    off_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return {};
    return {info.st_ino, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
            info.st_size};
}

FileStamp savedStamp;

// The store replaces its file on every save; a new file means the browser's copy is behind.
void writeBackIfSaved() {
    if (theApp->storeFile().empty()) return;
    const FileStamp now = stampOf(theApp->storeFile().string());
    if (now == savedStamp) return;
    savedStamp = now;
    EM_ASM(Module.linklingsWriteBack && Module.linklingsWriteBack());
}

long restTimer = 0;
bool resting = false;

void wake() {
    if (!resting) return;
    resting = false;
    emscripten_clear_timeout(restTimer);
    emscripten_resume_main_loop();
}

void wakeOnTime(void*) { wake(); }

bool firstFrameShown = false;
std::string sceneShown;
bool askingToTurn = false;
int framesRun = 0;
bool pictureHandedOver = false;

// The page shows the start-up picture while the game downloads: the game's start-up screen goes
// on with the same picture for the rest of its three seconds.
void continueThePagesPicture() {
    // The start-up scene is built when the game opens and starts in its first frame; a game that
    // opened a level has none.
    if (pictureHandedOver || framesRun > 3) return;
    GameObject* canvas = theApp->session().engine().find("LoadingCanvas");
    auto* loading = canvas ? canvas->getComponent<LoadingSceneController>() : nullptr;
    if (!loading) return;
    pictureHandedOver = true;
    loading->shownPicture =
        EM_ASM_INT({ return Module.linklingsStartPicture ? Module.linklingsStartPicture.index : -1; });
    loading->secondsShownBefore = EM_ASM_DOUBLE({
        var picture = Module.linklingsStartPicture;
        return picture && picture.shownAt ? (performance.now() - picture.shownAt) / 1000 : 0;
    });
}

// The page hears of the first frame (it starts fetching the sounds then, behind the game) and of
// each new scene (the moments its test measures).
void tellThePage() {
    if (!firstFrameShown) {
        firstFrameShown = true;
        EM_ASM(Module.linklingsFirstFrame && Module.linklingsFirstFrame());
    }
    const std::string& scene = theApp->session().engine().activeScene();
    if (scene == sceneShown) return;
    sceneShown = scene;
    EM_ASM({ Module.linklingsSceneShown&& Module.linklingsSceneShown(UTF8ToString($0)); }, scene.c_str());
}

void frame() {
    // A browser page is closed by the player, not by the game: a quit request changes nothing here.
    // A phone held sideways keeps a level paused under the page's picture, even one that starts now.
    if (askingToTurn) theApp->pauseLevelInPlay();
    continueThePagesPicture();
    theApp->step();
    ++framesRun;
    writeBackIfSaved();
    tellThePage();
    // A still screen asks for no animation frames until input comes (the page wakes us) or what
    // is due next.
    if (const double seconds = theApp->window().beginRest(); seconds > 0.0) {
        resting = true;
        emscripten_pause_main_loop();
        restTimer = emscripten_set_timeout(wakeOnTime, seconds * 1000.0, nullptr);
    }
}

// The sounds the page will fetch after the first frame: until each arrives the game plays without it.
void expectSounds() {
    EM_ASM({
        (Module.linklingsSoundsToCome || []).forEach(function(name) {
            Module.ccall('linklings_sound_coming', null, ['string'], [name]);
        });
    });
}

void reportFailure(const std::string& text) {
    std::fprintf(stderr, "linklings: %s\n", text.c_str());
    EM_ASM({ Module.linklingsFailed&& Module.linklingsFailed(UTF8ToString($0)); }, text.c_str());
}

// The canvas's size on the page in CSS pixels, which SDL takes as the window's size in points.
void sizeFromCanvas(GameOptions& options) {
    double width = 0.0;
    double height = 0.0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return;
    if (width >= 120.0 && height >= 120.0) {
        options.width = static_cast<int>(width);
        options.height = static_cast<int>(height);
    }
}

std::string dumpText;

}  // namespace

extern "C" {

// The simulator's dump of the state, as one JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* linklings_dump() {
    dumpText = theApp ? theApp->session().dump() : std::string("null");
    return dumpText.c_str();
}

// Where a board cell's centre is on the canvas, in CSS pixels from its top left: {"x":..,"y":..}.
EMSCRIPTEN_KEEPALIVE const char* linklings_cell_point(int row, int col) {
    if (!theApp) return "null";
    const Vector3 world = theApp->session().cellCentre(row, col);
    const Vector3 screen = theApp->session().engine().camera().worldToScreen(world);
    const float fromTop = static_cast<float>(theApp->window().pointHeight()) - screen.y;
    static char text[64];
    std::snprintf(text, sizeof text, "{\"x\":%.2f,\"y\":%.2f}", screen.x, fromTop);
    return text;
}

// Which renderer SDL chose ("opengles2", or "software" without WebGL).
EMSCRIPTEN_KEEPALIVE const char* linklings_renderer() { return theApp ? theApp->window().rendererName() : ""; }

// The store file of this page, for linklings-store.js; empty when progress is not kept.
EMSCRIPTEN_KEEPALIVE const char* linklings_store_path() {
    static std::string path;
    path = theApp ? theApp->storeFile().string() : std::string();
    return path.c_str();
}

// Merges in the store another page saved (`other`), given the copy both last shared (`shared`),
// and saves; 1 when saved. linklings-store.js writes the result back at once.
EMSCRIPTEN_KEEPALIVE int linklings_store_merge(const char* other, const char* shared) {
    auto* store = theApp ? dynamic_cast<FileKeyValueStore*>(&theApp->session().engine().store()) : nullptr;
    if (!store) return 0;
    const bool saved = store->mergeCopy(other, shared);
    savedStamp = stampOf(theApp->storeFile().string());
    return saved ? 1 : 0;
}

// The page calls this on every input and change of the page, so a resting game takes it at once.
EMSCRIPTEN_KEEPALIVE void linklings_wake() { wake(); }

// ---- the phone app: the canvas's pixel ratio, a phone held sideways, cancelled touches, sounds

// The canvas's pixels to a CSS pixel for the screen's own ratio (the page's devicePixelRatio) and
// the canvas's size on the page.
EMSCRIPTEN_KEEPALIVE double linklings_canvas_pixel_ratio(double devicePixelRatio, double cssWidth, double cssHeight,
                                                         int softwareDrawing) {
    return PhoneScreen::CanvasPixelRatio(devicePixelRatio, cssWidth, cssHeight, softwareDrawing != 0);
}

// The page's size or orientation changed: 1 when it should ask to turn the phone upright, and
// then a level in play pauses under the picture.
EMSCRIPTEN_KEEPALIVE int linklings_screen_changed(int touchScreen, double cssWidth, double cssHeight) {
    askingToTurn = PhoneScreen::AsksToTurn(touchScreen != 0, cssWidth, cssHeight);
    wake();
    return askingToTurn ? 1 : 0;
}

// The browser cancelled this touch (the phone took the gesture over): the lift SDL reports next
// for it drops the chain instead of playing it.
EMSCRIPTEN_KEEPALIVE void linklings_touch_cancelled(int identifier) {
    if (theApp) theApp->window().cancelTouch(identifier);
}

EMSCRIPTEN_KEEPALIVE void linklings_sound_coming(const char* name) {
    if (theApp && theApp->audio()) theApp->audio()->expectClip(name);
}

// The page has written the clip's file into the game's sounds folder.
EMSCRIPTEN_KEEPALIVE void linklings_sound_arrived(const char* name, const char* file) {
    if (theApp && theApp->audio()) theApp->audio()->clipArrived(name, file);
    wake();  // a sound that waited for it starts in the next frame
}

}  // extern "C"

int main(int argc, char** argv) {
    GameOptions options;
    sizeFromCanvas(options);
    if (auto problem = GameOptions::parse(argc, argv, options)) {
        reportFailure(*problem);
        return 2;
    }
    GameApp::Problem problem;
    GameApp::Extras extras;
    extras.pace = false;  // the browser's animation frame paces us
    extras.decodeInSlices = true;
    theApp = GameApp::open(options, extras, problem);
    if (!theApp) {
        reportFailure(problem.text);
        return problem.status;
    }
    theApp->session().engine().setHaptics(std::make_unique<BrowserHaptics>());
    expectSounds();
    savedStamp = stampOf(theApp->storeFile().string());
    EM_ASM(Module.linklingsStoreOpened && Module.linklingsStoreOpened());
    EM_ASM(Module.linklingsStarted && Module.linklingsStarted());
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
