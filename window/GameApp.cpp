#include "window/GameApp.h"

#include <chrono>
#include <iostream>

#include "game/FrontScenes.h"
#include "platform/Engine.h"
#include "platform/HeadlessAudio.h"
#include "platform/TextEscape.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlLinkOpener.h"
#include "platform/sdl/SdlPaths.h"
#include "play/GameplayController.h"
#include "scenes/game/GameSceneController.h"
#include "sim/GameSession.h"
#include "sim/ScriptRunner.h"
#include "sim/SimOptions.h"

namespace {

constexpr const char* kStoreFileName = "progress.txt";

std::uint64_t seedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// A script keeps its progress in memory, as the simulator does, and never touches the player's.
std::filesystem::path storeFileFor(const GameOptions& options) {
    if (options.storeFile) return *options.storeFile;
    if (options.scripted()) return {};
    const auto folder = userDataFolder();
    return folder.empty() ? std::filesystem::path() : folder / kStoreFileName;
}

SimOptions sessionOptions(const GameOptions& options, const std::filesystem::path& assets,
                          const std::filesystem::path& storeFile) {
    SimOptions sim;
    sim.dataFolder = options.dataFolder.empty() ? assets / "data" : options.dataFolder;
    sim.level = options.level;
    sim.fromStart = options.startup;
    sim.seed = options.seed.value_or(options.scripted() ? 1 : seedFromClock());
    if (!storeFile.empty()) sim.storeFile = storeFile;
    return sim;
}

SdlBackend::Settings windowSettings(const GameOptions& options, const GameApp::Extras& extras,
                                    const std::filesystem::path& assets) {
    SdlBackend::Settings window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.fixedStep = options.scripted();
    window.realtime = options.realtime;
    window.pace = extras.pace;
    window.assetsFolder = assets;
    return window;
}

}  // namespace

std::unique_ptr<GameApp> GameApp::open(const GameOptions& options, Problem& problem) {
    return open(options, Extras{}, problem);
}

std::unique_ptr<GameApp> GameApp::open(const GameOptions& options, const Extras& extras, Problem& problem) {
    std::unique_ptr<GameApp> app(new GameApp());
    const auto assets = findAssetsFolder();
    if (!assets) {
        problem = {"cannot find the game's assets beside " + executableFolder().string(), 1};
        return nullptr;
    }
    app->assets_ = *assets;
    app->storeFile_ = storeFileFor(options);
    const SimOptions sim = sessionOptions(options, app->assets_, app->storeFile_);
    const SdlBackend::Settings window = windowSettings(options, extras, app->assets_);

    app->startup_ = options.startup;
    std::string windowProblem;
    GameApp* self = app.get();
    auto prepare = [&](Engine& engine) {
        // A script's log lines go into its dumps, as the simulator's do; a player's to standard error.
        engine.log().setEcho(!options.scripted());
        auto backend = SdlBackend::open(engine, window, windowProblem);
        if (!backend) return;
        self->window_ = backend.get();
        engine.setBackend(std::move(backend));
        // A script records the links it opens, for "dump"; a player's Rate opens the store's page.
        if (!options.scripted()) engine.setLinks(std::make_unique<SdlLinkOpener>());
        if (!extras.sound || options.mute) return;
        if (!options.scripted()) {
            auto audio = std::make_unique<MixerAudio>(
                self->assets_ / "sounds", engine.log(), MixerAudio::Opening::Later,
                extras.decodeInSlices ? MixerAudio::Decoding::InSlices : MixerAudio::Decoding::OnAThread);
            if (options.noMusic) audio->leaveOutMusic();
            self->audio_ = audio.get();
            engine.setAudio(std::move(audio));
        } else if (options.realtime) {
            // Heard, and still recorded for "dump"; otherwise a script plays silently, as the
            // simulator does.
            auto device = std::make_unique<MixerAudio>(self->assets_ / "sounds", engine.log());
            device->waitForLoads();  // the script's first sounds are not to wait for their files
            if (options.noMusic) device->leaveOutMusic();
            self->audio_ = device.get();
            engine.setAudio(std::make_unique<HeadlessAudio>(std::move(device)));
        }
    };
    std::string dataProblem;
    app->session_ = GameSession::open(sim, dataProblem, prepare);
    if (!app->window_) {
        problem = {windowProblem, 1};
        return nullptr;
    }
    if (!app->session_) {
        problem = {dataProblem, 2};
        return nullptr;
    }
    if (app->storeFile_.empty() && !options.scripted())
        app->session_->engine().log().write("no user data folder: progress is not saved");
    app->window_->setFocusLostHandler([self] { self->pauseLevelInPlay(); });
    if (options.fps) FrontScenes::createFpsDisplay(app->session_->engine());
    return app;
}

GameApp::~GameApp() = default;

bool GameApp::step() {
    Engine& engine = session_->engine();
    // Where the host calls every frame (a browser), a still screen lets the call pass.
    if (window_->mayRest()) return !engine.quitRequested();
    // The sound device opens once the first frame of the game is on screen, not before it.
    if (audio_ && firstFrameShown_) audio_->openDevice();
    session_->frame();
    firstFrameShown_ = true;
    return !engine.quitRequested();
}

int GameApp::run() {
    while (step()) {}
    return 0;
}

// A level in play pauses when the player turns away, so its clock does not run on unseen; the
// pause popup is what they see on return. The store writes every change at once.
void GameApp::pauseLevelInPlay() {
    GameScene scene = session_->scene();
    if (!scene.play || !scene.flow) return;
    const GameplayController& play = *scene.play;
    if (play.isStarted && !play.isPaused && !play.isEnded) scene.flow->PauseGame();
}

int GameApp::runScript(std::istream& in, std::ostream& out, std::ostream& err, bool fromStart) {
    if (!fromStart && !startup_ && !session_->runUntilStarted()) {
        err << "linklings: the level did not start" << std::endl;
        return 2;
    }
    auto shot = [this, &err](const std::vector<std::string>& words, bool& ok) {
        if (words[0] != "shot") return false;
        std::string problem;
        if (words.size() != 2) {
            ok = false;
        } else if (!window_->saveScreenshot(words[1], problem)) {
            err << "linklings: cannot write " << TextEscape::Printable(words[1]) << ": " << problem << std::endl;
            ok = false;
        }
        return true;
    };
    const int status = runScriptCommands(*session_, in, out, err, shot, "linklings", startup_);
    // The store has said why on standard error; the status tells a calling tool.
    if (status == 0 && session_->engine().store().saveFailed()) return kSaveFailedStatus;
    return status;
}
