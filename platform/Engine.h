#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/AdService.h"
#include "platform/AudioService.h"
#include "platform/Backend.h"
#include "platform/Calendar.h"
#include "platform/Camera.h"
#include "platform/Haptics.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/ScratchVectors.h"
#include "platform/SequenceScheduler.h"
#include "platform/SpriteLibrary.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"

class AudioService;
class Backend;
class BoxCollider2D;
class Component;
class GameObject;
class HeadlessAudio;
class KeyValueStore;
class Transform;
struct Template;

struct EngineConfig {
    std::uint64_t seed = 1;
    std::filesystem::path dataFolder = "assets/data";
    std::unique_ptr<KeyValueStore> store;  // in memory when not given
    bool echoLog = false;
};

// A scene load in the background: it finishes over the next frames and then swaps scenes.
struct SceneLoad {
    std::string name;
    int framesLeft = 2;
    bool isDone = false;
    float progress() const { return isDone ? 1.0f : 0.9f * static_cast<float>(2 - framesLeft) / 2.0f; }
};

// The engine context: the scene's objects, the frame loop and every platform service. A test or
// a tool builds one for itself; nothing here is global.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Camera& camera() { return camera_; }
    Log& log() { return log_; }
    Resources& resources() { return resources_; }
    KeyValueStore& store() { return *store_; }
    SpriteLibrary& sprites() { return sprites_; }
    TweenManager& tweens() { return tweens_; }
    SequenceScheduler& scheduler() { return scheduler_; }
    AudioService& audio() { return *audio_; }
    // The recording audio backend when it is the one in use, else null.
    HeadlessAudio* headlessAudio() { return headlessAudio_; }
    void setAudio(std::unique_ptr<AudioService> audio);
    // The ad service is absent until a tool or the game installs one.
    AdService* ads() { return ads_.get(); }
    void setAds(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }
    // Called on every button press, before the button's own handler: the game's press sound.
    const std::function<void()>& buttonPressed() const { return buttonPressed_; }
    void setButtonPressed(std::function<void()> handler) { buttonPressed_ = std::move(handler); }
    LinkOpener& links() { return *links_; }
    void setLinks(std::unique_ptr<LinkOpener> links) { links_ = std::move(links); }
    // A fixed day until a window installs the device's own.
    Calendar& calendar() { return *calendar_; }
    void setCalendar(std::unique_ptr<Calendar> calendar) { calendar_ = std::move(calendar); }
    Haptics& haptics() { return *haptics_; }
    void setHaptics(std::unique_ptr<Haptics> haptics) { haptics_ = std::move(haptics); }
    void setStore(std::unique_ptr<KeyValueStore> store);
    void setBackend(std::unique_ptr<Backend> backend);

    // Objects.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject& instantiate(const Template& recipe);
    void destroy(GameObject& obj, double delaySeconds = 0.0);
    GameObject* findById(std::uint64_t id) const;
    GameObject* find(std::string_view name) const;           // first active object of that name
    std::vector<GameObject*> sceneOrder() const;             // depth-first from the roots, in creation order
    void sceneOrder(std::vector<GameObject*>& order) const;  // the same, into a vector kept by the caller
    std::size_t objectCount() const { return objects_.size(); }
    // Goes up by one each time objects are destroyed: a pointer to an object kept from before is
    // known good while the count is unchanged.
    std::uint64_t destructionCount() const { return destructionCount_; }
    BoxCollider2D* overlapPoint(float x, float y) const;
    void stopSequencesOf(const Component* owner) { scheduler_.stopOwnedBy(owner); }

    // While a tree is being built, lifecycle hooks wait until the whole tree exists.
    bool isBuilding() const { return buildDepth_ > 0; }
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    void deferActivation(GameObject& obj);

    // Scenes.
    void registerScene(const std::string& name, std::function<void(Engine&)> builder);
    void loadScene(const std::string& name);
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }

    // What is drawn. Moves, activation and components added or destroyed note a change here; the
    // window asks once a frame whether anything drawn has changed since it last asked, and each
    // enabled Drawable answers for its own fields.
    void noteDrawChange() { ++drawRevision_; }
    bool takeDrawChanges();
    // Real seconds until a frame has work to do when no input comes: 0 while anything moves, plays
    // or waits for the next frame; infinity when everything waits for the player.
    double secondsUntilDue() const;
    // A script that works every frame (a clock counting frames) asks for the next one; one that
    // counts time in its update asks for the frame that is due that many game seconds on.
    void requestNextFrame() { nextFrameRequested_ = true; }
    void requestFrameIn(double gameSeconds) { frameDueIn_ = std::min(frameDueIn_, gameSeconds); }

    // Frames. One call of runFrame is what the player sees as one frame: normally one frame of the
    // game; with a fast-forward of n, n frames of the game, the very same ones, of which only the
    // last is drawn. A new scene plays at normal speed again.
    void runFrame();
    void setFastForward(int frames) { fastForward_ = std::max(1, frames); }
    int fastForward() const { return fastForward_; }
    // The player's clock: the seconds of the frames shown, which a fast-forward does not hurry.
    // Sounds are spaced by it, since the sound device plays in real time.
    double shownTime() const { return shownTime_; }
    void runFrames(int count);
    void runSeconds(double seconds);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class GameObject;
    friend class Component;
    // The per-frame lists hold, in creation order of objects and then of their components, the
    // components that are enabled on an active object: pendingStarts_ those not started yet, the
    // others those whose class overrides that hook. GameObject calls relist whenever a component's
    // enabled flag or its object's activity changes, so the lists never need rebuilding.
    void relist(Component& c);
    void unlist(Component& c);
    static void insertOrdered(std::vector<Component*>& list, Component& c);
    static void eraseOrdered(std::vector<Component*>& list, Component& c);
    void noteMarkedForDestroy(GameObject& obj) { markedForDestroy_.push_back(&obj); }
    ScratchVectors<Transform*>& scratchTransforms() { return scratchTransforms_; }
    void runStartsAndUpdates();
    void runGameFrame(double seconds, bool drawn);
    void finishFrame();
    void processTimedDestroys();
    void processSceneLoads();
    void destroyMarked();
    void swapScene(const std::string& name);

    Time time_;
    Random random_;
    Input input_;
    Camera camera_;
    Log log_;
    Resources resources_;
    std::unique_ptr<KeyValueStore> store_;
    SpriteLibrary sprites_;
    TweenManager tweens_;
    SequenceScheduler scheduler_;
    std::unique_ptr<AudioService> audio_;
    HeadlessAudio* headlessAudio_ = nullptr;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<LinkOpener> links_;
    std::unique_ptr<Calendar> calendar_;
    std::function<void()> buttonPressed_;
    std::unique_ptr<Haptics> haptics_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // in creation order, which is id order
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> animations_;
    std::ptrdiff_t animatingListed_ = 0;  // of animations_, those that say they are animating
    std::vector<Component*> drawables_;
    std::vector<GameObject*> markedForDestroy_;
    std::uint64_t destructionCount_ = 0;
    ScratchVectors<Component*> scratchComponents_;
    ScratchVectors<GameObject*> scratchObjects_;
    ScratchVectors<Transform*> scratchTransforms_;
    ScratchVectors<std::uint64_t> scratchIds_;
    std::unordered_map<std::uint64_t, GameObject*> byId_;
    std::uint64_t nextId_ = 1;
    int buildDepth_ = 0;
    std::vector<std::uint64_t> deferred_;
    struct TimedDestroy {
        std::uint64_t id;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;

    std::map<std::string, std::function<void(Engine&)>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;
    bool quitRequested_ = false;
    int fastForward_ = 1;
    double shownTime_ = 0.0;
    bool nextFrameRequested_ = false;
    double frameDueIn_ = 0.0;  // game seconds; set afresh every frame
    std::uint64_t drawRevision_ = 1;
    std::uint64_t drawRevisionSeen_ = 0;
    Vector3 cameraSeen_;
};
