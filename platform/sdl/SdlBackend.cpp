#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/sdl/DrawListBuilder.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlFrameClock.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

struct SdlBackend::Parts {
    Parts(Engine& e, const Settings& s, std::unique_ptr<SdlWindow> w)
        : engine(e),
          settings(s),
          window(std::move(w)),
          text(window->renderer(), s.assetsFolder / "fonts", e.log()),
          sprites(window->renderer(), s.assetsFolder / "sprites", text, e.log()),
          drawer(window->renderer(), sprites, text),
          builder([this](const std::string& name) { return sprites.sizeOf(name); }) {}

    Engine& engine;
    Settings settings;
    std::unique_ptr<SdlWindow> window;
    TextCache text;
    SpriteCache sprites;
    SdlDrawer drawer;
    DrawListBuilder builder;
    std::unique_ptr<SdlInput> input;
    SdlFrameClock clock;
    FramePacer pacer{clock};
    std::vector<DrawItem> shown;  // the list on screen
    std::vector<DrawItem> next;   // this frame's list, drawn only when it differs
    // The cross-fade from the screen before a scene change to the new scene.
    std::string scene;
    bool crossFading = false;
    double crossFadeStart = 0.0;
    bool mustRedraw = true;
    bool changedThisFrame = false;  // anything drawn changed, so the list was made
    bool drewThisFrame = false;
    bool inputThisFrame = false;
    std::uint64_t pressedShown = 0;  // the button drawn pressed
    double restUntil = -1.0;         // the host's calls pass without a frame until then
    bool rested = false;
    std::function<void()> focusLost;
};

std::unique_ptr<SdlBackend> SdlBackend::open(Engine& engine, const Settings& settings, std::string& problem) {
    SdlWindow::Settings ws;
    ws.title = settings.title;
    ws.width = settings.width;
    ws.height = settings.height;
    ws.fullscreen = settings.fullscreen;
    ws.hidden = settings.fixedStep;
    ws.software = settings.fixedStep;
    auto window = SdlWindow::open(ws, problem);
    if (!window) return nullptr;
    auto parts = std::make_unique<Parts>(engine, settings, std::move(window));
    std::unique_ptr<SdlBackend> backend(new SdlBackend(std::move(parts)));
    SdlBackend* self = backend.get();
    SdlInput::Handlers handlers;
    handlers.toggleFullscreen = [self] { self->toggleFullscreen(); };
    handlers.focusLost = [self] {
        if (self->parts_->focusLost) self->parts_->focusLost();
    };
    handlers.resized = [self] {
        Parts& p = *self->parts_;
        p.window->refreshSizes();
        p.sprites.clearRasters();
        p.text.clear();
        p.crossFading = false;  // the picture before is of another size
        p.mustRedraw = true;
        self->syncCamera();
    };
    handlers.exposed = [self] { self->parts_->mustRedraw = true; };
    self->parts_->input = std::make_unique<SdlInput>(engine, *self->parts_->window, std::move(handlers));
    self->syncCamera();
    return backend;
}

SdlBackend::SdlBackend(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

SdlBackend::~SdlBackend() = default;

void SdlBackend::syncCamera() {
    parts_->engine.camera().setScreenSize(parts_->window->pointWidth(), parts_->window->pointHeight());
}

bool SdlBackend::pollEvents(Input& input) {
    bool running = true;
    SDL_Event event;
    parts_->inputThisFrame = false;
    while (SDL_PollEvent(&event)) {
        parts_->inputThisFrame = true;
        if (!parts_->input->handle(event, input, parts_->shown)) running = false;
    }
    return running;
}

double SdlBackend::frameSeconds() { return parts_->settings.fixedStep ? Time::kHeadlessStep : parts_->pacer.tick(); }

int SdlBackend::takeWaitedFrames() {
    Parts& p = *parts_;
    if (p.settings.fixedStep) return 0;
    if (std::exchange(p.rested, false)) p.pacer.noteRested(p.engine.time().targetFrameRate());
    return p.pacer.takeWaitedFrames();
}

bool SdlBackend::mayRest() {
    Parts& p = *parts_;
    if (p.settings.fixedStep || p.settings.pace || p.restUntil < 0.0) return false;
    SDL_PumpEvents();
    if (p.clock.now() >= p.restUntil || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        p.restUntil = -1.0;
        return false;
    }
    p.rested = true;
    return true;
}

double SdlBackend::beginRest() {
    Parts& p = *parts_;
    if (p.settings.fixedStep || p.settings.pace || p.restUntil < 0.0) return 0.0;
    const double seconds = std::min(p.restUntil - p.clock.now(), FramePacer::kLongestWait);
    if (seconds <= 0.0) return 0.0;
    p.rested = true;
    return seconds;
}

// The draw list is made only when the engine knows of a change to what is drawn (or the window
// needs its picture again), and drawn only when it differs from the one on screen.
void SdlBackend::render(Engine& engine) {
    Parts& p = *parts_;
    p.drewThisFrame = false;
    const std::uint64_t pressed = p.input->pressedButton();
    // A cross-fade between scenes is the window's own: it changes every frame until it is over.
    p.changedThisFrame = engine.takeDrawChanges() || pressed != p.pressedShown || p.mustRedraw || p.crossFading ||
                         engine.activeScene() != p.scene;
    if (!p.changedThisFrame) {
        ++stats_.framesSkipped;
        ++stats_.listsSkipped;
        return;
    }
    p.pressedShown = pressed;
    const Viewport view = Viewport::ofSize(p.window->pixelWidth(), p.window->pixelHeight());
    if (engine.activeScene() != p.scene) startCrossFade(engine.activeScene());
    p.builder.build(engine, view, p.next);
    addCrossFade(p.next);
    if (pressed) showPressed(p.next, pressed, view);
    p.drewThisFrame = p.mustRedraw || p.next != p.shown;
    if (!p.drewThisFrame) {
        ++stats_.framesSkipped;
        return;
    }
    std::swap(p.shown, p.next);
    // A hidden window in exact steps shows nothing: its pictures are made when a shot asks.
    if (!p.settings.fixedStep) drawList();
    p.mustRedraw = false;
    ++stats_.framesDrawn;
}

// A new scene comes in under the last picture of the one before, which fades away: the screens
// cross-fade into and out of the loading pictures instead of cutting.
void SdlBackend::startCrossFade(const std::string& scene) {
    Parts& p = *parts_;
    const bool hadScene = !p.scene.empty() && !p.shown.empty();
    p.scene = scene;
    p.crossFading = false;
    if (!hadScene) return;
    p.sprites.prepare(p.shown);
    p.crossFading = p.drawer.captureSnapshot(p.shown, p.window->pixelWidth(), p.window->pixelHeight());
    p.crossFadeStart = p.engine.time().unscaledTime();
}

void SdlBackend::addCrossFade(std::vector<DrawItem>& list) {
    Parts& p = *parts_;
    if (!p.crossFading) return;
    const double elapsed = p.engine.time().unscaledTime() - p.crossFadeStart;
    const float left = 1.0f - static_cast<float>(elapsed / kCrossFadeSeconds);
    if (left <= 0.0f) {
        p.crossFading = false;
        return;
    }
    DrawItem fade;
    fade.kind = DrawItem::Kind::Snapshot;
    fade.x = static_cast<float>(p.window->pixelWidth()) * 0.5f;
    fade.y = static_cast<float>(p.window->pixelHeight()) * 0.5f;
    fade.width = static_cast<float>(p.window->pixelWidth());
    fade.height = static_cast<float>(p.window->pixelHeight());
    fade.color.a = left;
    list.push_back(std::move(fade));
}

// A button held down sits a little lower, with everything on it.
void SdlBackend::showPressed(std::vector<DrawItem>& list, std::uint64_t button, const Viewport& view) {
    const float drop = 3.0f * view.canvasScale();
    for (DrawItem& item : list) {
        if (!item.onCanvas) continue;
        for (GameObject* obj = parts_->engine.findById(item.objectId); obj;) {
            if (obj->id() == button) {
                item.y += drop;
                break;
            }
            Transform* parent = obj->transform().parent();
            obj = parent ? &parent->gameObject() : nullptr;
        }
    }
}

void SdlBackend::drawList() {
    Parts& p = *parts_;
    // The texts are rendered while the pictures are rasterised: the first frame needs both.
    p.sprites.prepare(p.shown, [&p] { p.drawer.prepareTexts(p.shown); });
    p.drawer.draw(p.shown, p.window->pixelWidth(), p.window->pixelHeight());
    stats_.placeholders = p.drawer.placeholdersDrawn();
}

void SdlBackend::present() {
    Parts& p = *parts_;
    const int fps = p.engine.time().targetFrameRate();
    if (p.settings.fixedStep) {
        if (p.settings.realtime) p.pacer.pace(0.0, fps);
        return;
    }
    double presentSeconds = 0.0;
    if (p.drewThisFrame) {
        // Timed: a renderer may claim vsync and return at once (SDL's software one does).
        const double before = p.clock.now();
        SDL_RenderPresent(p.window->renderer());
        presentSeconds = p.clock.now() - before;
    }
    if (!p.settings.pace) {
        // The host calls again next frame; a still screen lets its calls pass until what is due,
        // less a frame so that it runs on time.
        const double due = p.changedThisFrame || p.inputThisFrame ? 0.0 : p.engine.secondsUntilDue();
        p.restUntil = due > 1.5 / fps ? p.clock.now() + due - 1.0 / fps : -1.0;
        return;
    }
    // What changed may go on changing, and input often comes in a stream: the next frame comes on
    // time. Otherwise the screen is still and waits for input or for what is due next.
    if (p.changedThisFrame || p.inputThisFrame) p.pacer.pace(presentSeconds, fps);
    else p.pacer.waitStill(p.engine.secondsUntilDue(), fps);
}

bool SdlBackend::saveScreenshot(const std::filesystem::path& file, std::string& problem) {
    Parts& p = *parts_;
    drawList();  // the back buffer is not kept between frames on every renderer
    const int w = p.window->pixelWidth();
    const int h = p.window->pixelHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        problem = SDL_GetError();
        return false;
    }
    bool ok =
        SDL_RenderReadPixels(p.window->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    }
    if (!ok) problem = SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

void SdlBackend::setFocusLostHandler(std::function<void()> handler) { parts_->focusLost = std::move(handler); }

void SdlBackend::cancelTouch(std::int64_t finger) { parts_->input->cancelFinger(static_cast<SDL_FingerID>(finger)); }

void SdlBackend::toggleFullscreen() {
    parts_->window->toggleFullscreen();
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&resized);
}

const std::vector<DrawItem>& SdlBackend::shownList() const { return parts_->shown; }
std::vector<std::string> SdlBackend::missingSprites() const { return parts_->sprites.missingNames(); }
int SdlBackend::pixelWidth() const { return parts_->window->pixelWidth(); }
int SdlBackend::pixelHeight() const { return parts_->window->pixelHeight(); }
int SdlBackend::pointWidth() const { return parts_->window->pointWidth(); }
int SdlBackend::pointHeight() const { return parts_->window->pointHeight(); }
const char* SdlBackend::rendererName() const { return parts_->window->rendererName(); }
