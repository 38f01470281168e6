#pragma once

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "game/LevelMapBuilder.h"
#include "level/GlobalData.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/LocalAdService.h"
#include "play/GameplayController.h"
#include "scenes/front/FakeLoadingController.h"
#include "scenes/game/GameSceneController.h"
#include "scenes/levelmap/LevelSelectScene.h"
#include "sim/ButtonFinder.h"
#include "sim/GameSession.h"
#include "sim/SimOptions.h"
#include "support/JsonReader.h"

// A data folder with all 120 levels, each of one move on a board of fixed pieces: the three blue
// monsters of the top row win it with two stars (300 points against 80, 240 and 800), unless the
// level is one of the losing ones, which ask for four blue monsters.
class FrontData {
public:
    static inline const std::vector<std::string> kBoard = {
        "61 61 61 63 63 63", "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62",
        "62 63 62 63 62 63", "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62"};

    explicit FrontData(const std::set<int>& losingLevels = {}) {
        static std::atomic<int> counter{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("linklings-front-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder_ / "MapData");
        std::ostringstream s1, s2;
        std::string grid;
        for (const std::string& row : kBoard) {
            std::istringstream cells(row);
            std::string code;
            for (bool first = true; cells >> code; first = false) grid += (first ? "" : "\t") + code;
            grid += '\n';
        }
        for (int level = 1; level <= LevelSelectScene::MAXLEVEL; ++level) {
            s1 << level << "\t0\t-4\t100\t300\t1000\t3\n";
            s2 << level << '\t' << (losingLevels.count(level) ? 4 : 3) << "\t0\t0\t0\t0\t0\t0\t0\t0\n";
            write("MapData/LevelData-" + std::to_string(level) + ".txt", grid);
        }
        write("LevelSetting1.txt", s1.str());
        write("LevelSetting2.txt", s2.str());
    }
    FrontData(const FrontData&) = delete;
    FrontData& operator=(const FrontData&) = delete;
    ~FrontData() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path storeFile() const { return folder_ / "progress.txt"; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path folder_;
};

// The whole game from its first scene, headless, as the simulator's --from-start runs it.
class FrontGame {
public:
    explicit FrontGame(const FrontData& data, bool withStoreFile = false, std::uint64_t seed = 1) {
        SimOptions options;
        options.dataFolder = data.folder();
        options.fromStart = true;
        options.seed = seed;
        if (withStoreFile) options.storeFile = data.storeFile();
        std::string problem;
        session_ = GameSession::open(options, problem);
        if (!session_) throw std::runtime_error("cannot start: " + problem);
    }
    ~FrontGame() {
        session_.reset();
        GlobalData::Reset();
        LevelSelectScene::Reset();
        GameSceneController::WinStreak = 0;
        FakeLoadingController::NextSceneName = "HomeScene";
    }

    GameSession& session() { return *session_; }
    Engine& engine() { return session_->engine(); }
    KeyValueStore& store() { return engine().store(); }
    LocalAdService& ads() { return *session_->ads(); }
    std::string scene() { return engine().activeScene(); }

    void frame() { session_->frame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    std::vector<std::string> buttons() { return ButtonFinder::reachableNames(engine()); }
    bool showing(const std::string& button) { return ButtonFinder::reachableNamed(engine(), button) != nullptr; }
    // Presses a showing button and runs the frame after; false when no such button shows.
    bool tap(const std::string& button) {
        Button* b = ButtonFinder::reachableNamed(engine(), button);
        if (!b) return false;
        b->click();
        frame();
        return true;
    }
    void backKey() {
        engine().input().injectBackKey();
        frame();
    }
    JsonValue dump() { return JsonValue::parse(session_->dump()); }
    JsonValue mapState() { return dump()["map"]; }

    template <class T>
    T* find() {
        for (GameObject* obj : engine().sceneOrder())
            if (T* c = obj->getComponent<T>(); c && !obj->isMarkedForDestroy()) return c;
        return nullptr;
    }
    LevelSelectScene& map() {
        auto* m = find<LevelSelectScene>();
        if (!m) throw std::runtime_error("not on the map");
        return *m;
    }

    // The steps a player takes from one screen to the next, each left when the next one shows.
    void toHome() { runUntilScene("HomeScene", 4.0); }
    void homeToMap() {
        if (!tap("PlayButton")) throw std::runtime_error("no play button on " + scene());
        runUntilScene("LevelSelect", 3.0);
        frame();  // the buttons are set up and the view placed
    }
    void toMap() {
        toHome();
        homeToMap();
    }
    // From the map: the level's button, its dialog's play button, the loading screen, the start.
    void playFromMap(int level) {
        if (!tap("Level-" + std::to_string(level)))
            throw std::runtime_error("level " + std::to_string(level) + " not showing");
        frames(31);  // the dialog opens and grows to its size
        if (!tap("PlayButton")) throw std::runtime_error("no play button in the dialog");
        runUntilScene("GameScene", 3.0);
        if (!session_->runUntilStarted()) throw std::runtime_error("the level did not start");
    }
    void winTheLevel() { chain({{0, 0}, {0, 1}, {0, 2}}); }
    void loseTheLevel() { chain({{1, 1}, {2, 2}, {3, 3}}); }  // green: the one move spent, no blue collected
    void chain(const std::vector<std::pair<int, int>>& cells) {
        session_->drag(cells);
        session_->runUntilSettled();
        frames(90);  // the end popup has grown and its stars have come
    }
    // Closes the interstitial with its close button once it offers one.
    void closeInterstitial() {
        for (int i = 0; i < 600 && !showing("AdClose"); ++i) frame();
        if (!tap("AdClose")) throw std::runtime_error("no close button on the interstitial");
        frames(2);
    }
    // From a level's end popup back to the map, past the interstitial the menu button brings.
    void menuToMap() {
        if (!tap("MenuButton")) throw std::runtime_error("no menu button on " + scene());
        closeInterstitial();
        runUntilScene("LevelSelect", 3.0);
    }
    void runUntilScene(const std::string& name, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && scene() != name; ++i) frame();
        if (scene() != name) throw std::runtime_error("still on " + scene() + ", not " + name);
    }

private:
    std::unique_ptr<GameSession> session_;
};
