/*
 * Owns the scene's objects and drives them frame by frame. Components enter and leave the
 * per-frame lists through relist and unlist, and each game frame walks copies of those lists:
 * starts and updates, due sequences, tweens, animations, late updates, then drawing. Whatever
 * would free an object or change the scene in mid-frame is only noted (a mark, a time, a scene
 * name) and carried out by finishFrame, so no object is freed during the walks. Activation is put
 * off in a similar way while a tree is built, until the outermost endBuild.
 */
#include "platform/Engine.h"

#include <cmath>

#include <algorithm>
#include <limits>

#include "platform/BoxCollider2D.h"
#include "platform/Drawable.h"
#include "platform/GameObject.h"
#include "platform/HeadlessAudio.h"
#include "platform/HeadlessBackend.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/ObjectRef.h"
#include "platform/RunWideStatics.h"
#include "platform/Template.h"

namespace {

void appendTree(GameObject& obj, std::vector<GameObject*>& order) {
    order.push_back(&obj);
    for (Transform* child : obj.transform().children()) appendTree(child->gameObject(), order);
}

}  // namespace

Engine::Engine(EngineConfig config)
    : random_(config.seed),
      log_(config.echoLog),
      resources_(config.dataFolder),
      store_(config.store ? std::move(config.store) : std::make_unique<MemoryKeyValueStore>()),
      scheduler_(time_),
      backend_(std::make_unique<HeadlessBackend>()),
      links_(std::make_unique<RecordingLinkOpener>()),
      calendar_(std::make_unique<FixedCalendar>()),
      haptics_(std::make_unique<RecordingHaptics>()) {
    auto audio = std::make_unique<HeadlessAudio>();
    // The raw pointer is taken before the move empties audio; audio_ keeps the ownership.
    headlessAudio_ = audio.get();
    audio_ = std::move(audio);
    RunWideStatics::EngineStarted();
}

Engine::~Engine() {
    // Every object gets its last hooks, so static instances that point at them are cleared.
    for (auto& obj : objects_) obj->markForDestroy();
    // The last hooks run here, in the destructor's body, while the services they may call are
    // still alive.
    destroyMarked();
    scheduler_.stopAll();
    RunWideStatics::EngineEnded();
}

void Engine::setAudio(std::unique_ptr<AudioService> audio) {
    // The cast gives null for any other kind of audio, so headlessAudio_ never points at the
    // service being replaced.
    headlessAudio_ = dynamic_cast<HeadlessAudio*>(audio.get());
    audio_ = std::move(audio);
}

void Engine::setStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }
void Engine::setBackend(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }

GameObject& Engine::createObject(std::string name, Transform* parent) {
    const std::uint64_t id = nextId_++;
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), id));
    GameObject& obj = *objects_.back();
    byId_[id] = &obj;
    if (parent) obj.transform().setParent(parent, false);
    // Comes last, once the object has its parent and can be found by id, since being active
    // depends on the parents too.
    obj.syncActivation();
    return obj;
}

GameObject& Engine::instantiate(const Template& recipe) {
    beginBuild();
    GameObject& obj = createObject(recipe.name);
    if (recipe.build) recipe.build(obj);
    // The build function may have renamed the object; the recipe's name wins.
    obj.setName(recipe.name);
    endBuild();
    return obj;
}

// Kept by id rather than by pointer, so endBuild can pass over an object that is gone by then.
void Engine::deferActivation(GameObject& obj) { deferred_.push_back(obj.id()); }

// Builds nest: an instantiate inside another's build takes the depth from 2 to 1 and returns here,
// and only the outer one, reaching 0, activates what both deferred. The list is swapped out before
// the walk, so objects deferred by a hook gather in deferred_ without disturbing it.
void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<std::uint64_t> ids = scratchIds_.take();
    ids.swap(deferred_);
    for (std::uint64_t id : ids)
        if (GameObject* obj = findById(id)) obj->syncActivation();
    scratchIds_.give(std::move(ids));
}

// The delay counts in game seconds. Without one the object is marked at once, but it is freed only
// when destroyMarked next runs.
void Engine::destroy(GameObject& obj, double delaySeconds) {
    if (delaySeconds > 0.0) {
        timedDestroys_.push_back({obj.id(), time_.time() + delaySeconds});
        return;
    }
    obj.markForDestroy();
}

GameObject* Engine::findById(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

GameObject* Engine::find(std::string_view name) const {
    for (const auto& obj : objects_)
        if (obj->activeInHierarchy() && obj->name() == name) return obj.get();
    return nullptr;
}

std::vector<GameObject*> Engine::sceneOrder() const {
    std::vector<GameObject*> order;
    sceneOrder(order);
    return order;
}

void Engine::sceneOrder(std::vector<GameObject*>& order) const {
    order.clear();
    order.reserve(objects_.size());
    for (const auto& obj : objects_)
        if (obj->transform().parent() == nullptr) appendTree(*obj, order);
}

// Where boxes overlap, the object created first wins, whatever is drawn on top.
BoxCollider2D* Engine::overlapPoint(float x, float y) const {
    for (const auto& obj : objects_) {
        if (!obj->activeInHierarchy()) continue;
        if (auto* box = obj->getComponent<BoxCollider2D>(); box && box->containsPoint(x, y)) return box;
    }
    return nullptr;
}

void Engine::registerScene(const std::string& name, std::function<void(Engine&)> builder) {
    scenes_[name] = std::move(builder);
}

// Only notes the name; the swap comes at the end of the game frame, and a later call before then
// replaces this one.
void Engine::loadScene(const std::string& name) { pendingScene_ = name; }

// A load asked for during one frame goes from 2 to 1 at that frame's end (progress 0.45) and swaps
// the scene at the end of the next.
std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    sceneLoads_.push_back(load);
    return load;
}

void Engine::swapScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log_.write("No scene named " + name);
        return;
    }
    // Only roots are asked whether they survive; what hangs under a surviving root is left alone
    // here.
    for (auto& obj : objects_)
        if (obj->transform().parent() == nullptr && !obj->survivesSceneChange()) obj->markForDestroy();
    // The old scene's last hooks finish before the builder runs, so they cannot clear anything the
    // new scene sets up.
    destroyMarked();
    fastForward_ = 1;
    activeScene_ = name;
    beginBuild();
    it->second(*this);
    endBuild();
}

// Relies on each component having its own orderKey_ that stays the same while it is listed. With
// keys 3, 5 and 9, a key of 7 goes in before the 9; a component already there is not added twice.
void Engine::insertOrdered(std::vector<Component*>& list, Component& c) {
    auto at = std::lower_bound(list.begin(), list.end(), c.orderKey_,
                               [](const Component* x, std::uint64_t key) { return x->orderKey_ < key; });
    if (at == list.end() || *at != &c) list.insert(at, &c);
}

void Engine::eraseOrdered(std::vector<Component*>& list, Component& c) {
    auto at = std::lower_bound(list.begin(), list.end(), c.orderKey_,
                               [](const Component* x, std::uint64_t key) { return x->orderKey_ < key; });
    if (at != list.end() && *at == &c) list.erase(at);
}

void Engine::relist(Component& c) {
    const bool wanted = c.enabled_ && c.owner_->activeInHierarchy();
    if (wanted == c.listed_) return;
    noteDrawChange();
    if (!wanted) {
        unlist(c);
        return;
    }
    c.listed_ = true;
    if (!c.started_) insertOrdered(pendingStarts_, c);
    if (c.hooks_ & Component::kUpdateHook) insertOrdered(updates_, c);
    if (c.hooks_ & Component::kLateUpdateHook) insertOrdered(lateUpdates_, c);
    if (c.hooks_ & Component::kAnimationHook) {
        insertOrdered(animations_, c);
        // Counts by the flag as it stands now, and unlist subtracts by the same flag, so a change
        // of animating_ on a listed component has to adjust the count too.
        animatingListed_ += c.animating_ ? 1 : 0;
    }
    if (c.hooks_ & Component::kDrawHook) insertOrdered(drawables_, c);
}

void Engine::unlist(Component& c) {
    // Without this check a second call would subtract from animatingListed_ twice.
    if (!c.listed_) return;
    c.listed_ = false;
    // A started component may still sit among the pending ones until the start walk has ended.
    eraseOrdered(pendingStarts_, c);
    if (c.hooks_ & Component::kUpdateHook) eraseOrdered(updates_, c);
    if (c.hooks_ & Component::kLateUpdateHook) eraseOrdered(lateUpdates_, c);
    if (c.hooks_ & Component::kAnimationHook) {
        eraseOrdered(animations_, c);
        animatingListed_ -= c.animating_ ? 1 : 0;
    }
    if (c.hooks_ & Component::kDrawHook) eraseOrdered(drawables_, c);
}

// Each walk goes over the list as it stood when the walk began: components enabled meanwhile wait
// for the next frame, and one disabled meanwhile is passed over.
void Engine::runStartsAndUpdates() {
    std::vector<Component*> starting = scratchComponents_.take();
    std::vector<Component*> updating = scratchComponents_.take();
    starting.assign(pendingStarts_.begin(), pendingStarts_.end());
    updating.assign(updates_.begin(), updates_.end());
    for (Component* c : starting)
        if (!c->started_ && c->enabled_) {
            // Set before the call: if start disables and enables its own component again, relist
            // must not queue it for a second start.
            c->started_ = true;
            if (c->hooks_ & Component::kStartHook) c->start();
        }
    // Removed in one pass after the walk; components enabled by a start hook are not started yet
    // and stay for the next frame.
    if (!starting.empty()) std::erase_if(pendingStarts_, [](const Component* c) { return c->started_; });
    // A component started just above gets its first update in this same frame, if it was listed
    // when the copies were made.
    for (Component* c : updating)
        if (c->started_ && c->enabled_) c->update();
    scratchComponents_.give(std::move(starting));
    scratchComponents_.give(std::move(updating));
}

void Engine::runFrame() {
    // The frames a still screen waited through are made up first, in exact steps and unseen, so
    // game time and the frame count go on as if each had been run.
    for (int n = backend_->takeWaitedFrames(); n > 0 && !quitRequested_; --n) {
        shownTime_ += Time::kHeadlessStep;
        // Fast-forward counts here as well: 3 waited frames at a fast-forward of 2 run 6 game
        // frames.
        for (int i = 0; i < fastForward_; ++i) runGameFrame(Time::kHeadlessStep, false);
    }
    if (!backend_->pollEvents(input_)) quitRequested_ = true;
    const double seconds = backend_->frameSeconds();
    // A long stall adds at most kMaxRealDelta to the player's clock, and a negative reading adds
    // nothing.
    shownTime_ += std::clamp(seconds, 0.0, Time::kMaxRealDelta);
    // Read once, because a scene swap sets fastForward_ back to 1 inside the loop. If that happens
    // in frame 2 of 4, frames 3 and 4 still run and the fourth is drawn.
    const int frames = fastForward_;
    for (int i = 1; i <= frames; ++i) runGameFrame(seconds, i == frames);
    backend_->present();
}

void Engine::runGameFrame(double seconds, bool drawn) {
    // Both requests are cleared before any script runs, so what secondsUntilDue reads afterwards
    // was asked for during this frame.
    nextFrameRequested_ = false;
    frameDueIn_ = std::numeric_limits<double>::infinity();
    input_.beginFrame();
    time_.advance(seconds);
    if (ads_) ads_->pump(time_.unscaledTime());

    runStartsAndUpdates();

    scheduler_.resumeDue();
    tweens_.step(time_.deltaTime());
    std::vector<Component*> walk = scratchComponents_.take();
    // With none of them animating, no animation runs that could start another: nothing to walk.
    if (animatingListed_ > 0) {
        walk.assign(animations_.begin(), animations_.end());
        for (Component* c : walk)
            if (c->enabled_ && c->animating_) c->advanceAnimation(time_.deltaTime());
    }

    // Copied only now, so the list includes components enabled earlier in this frame; those that
    // have not had their start are passed over below.
    walk.assign(lateUpdates_.begin(), lateUpdates_.end());
    for (Component* c : walk)
        if (c->started_ && c->enabled_) c->lateUpdate();
    scratchComponents_.give(std::move(walk));

    // Drawing comes after the late updates and before finishFrame, so nothing is freed while the
    // backend reads the scene.
    if (drawn) backend_->render(*this);
    scheduler_.resumeEndOfFrame();
    finishFrame();
    audio_->endFrame();
}

// Asking uses the answer up: a second call with nothing changed in between returns false, so there
// can be only one asker. The cast below needs every class listed with kDrawHook to derive from
// Drawable.
bool Engine::takeDrawChanges() {
    bool changed = drawRevision_ != drawRevisionSeen_ || camera_.position() != cameraSeen_;
    drawRevisionSeen_ = drawRevision_;
    cameraSeen_ = camera_.position();
    // Every one is asked, so each keeps its look up to date.
    for (Component* c : drawables_) changed = static_cast<Drawable*>(c)->takeLookChange() || changed;
    return changed;
}

double Engine::secondsUntilDue() const {
    if (quitRequested_ || nextFrameRequested_ || !pendingStarts_.empty() || !pendingScene_.empty() ||
        !sceneLoads_.empty() || !markedForDestroy_.empty() || tweens_.count() > 0 || audio_->hasSoundsWaiting())
        return 0.0;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    // Gathers the nearest due time in game seconds, which is turned into real ones at the end: 3
    // game seconds at a time scale of 2 are 1.5 real seconds.
    double gameSeconds = std::min(scheduler_.secondsUntilDue(), frameDueIn_);
    for (const Component* c : animations_) {
        if (!c->enabled_ || !c->isAnimating()) continue;
        gameSeconds = std::min(gameSeconds, c->animationDueIn());
        if (gameSeconds <= 0.0) return 0.0;
    }
    for (const TimedDestroy& d : timedDestroys_) gameSeconds = std::min(gameSeconds, d.at - time_.time());
    // Game time stands still while the time scale is 0 (under an interstitial).
    double seconds = gameSeconds == kNever || time_.timeScale() <= 0.0f ? kNever : gameSeconds / time_.timeScale();
    // The ad service's time is not divided by the time scale, so it can end the wait even while
    // game time stands still.
    if (ads_) seconds = std::min(seconds, ads_->secondsUntilDue());
    return std::max(0.0, seconds);
}

// The order matters: objects whose time has come are marked first, so they go in this same frame,
// and the last call also takes what a new scene's builder has marked.
void Engine::finishFrame() {
    processTimedDestroys();
    processSceneLoads();
    destroyMarked();
}

// Packs the entries still waiting to the front of the same vector: if only the second of three is
// not yet due, it moves to slot 0 and the size becomes 1. Marking must not add a timed destroy,
// since the vector is being walked.
void Engine::processTimedDestroys() {
    std::size_t kept = 0;
    for (const TimedDestroy& d : timedDestroys_) {
        // The tolerance lets an entry that is a rounding error short of its time go now rather
        // than a frame late.
        if (time_.time() + Time::kWaitTolerance >= d.at) {
            if (GameObject* obj = findById(d.id)) obj->markForDestroy();
        } else {
            timedDestroys_[kept++] = d;
        }
    }
    timedDestroys_.resize(kept);
}

void Engine::processSceneLoads() {
    if (sceneLoads_.empty() && pendingScene_.empty()) return;
    std::string target;
    // Every load counts down, but only the first to run out, in the order asked for, names the
    // scene.
    for (auto& load : sceneLoads_)
        if (--load->framesLeft <= 0 && target.empty()) {
            load->isDone = true;
            target = load->name;
        }
    std::erase_if(sceneLoads_, [](const auto& l) { return l->isDone; });
    // A direct loadScene takes precedence over a finished background load. The name is emptied
    // before the swap, so one set by a last hook or by the new scene's builder is kept for the
    // next frame.
    if (!pendingScene_.empty()) target = std::exchange(pendingScene_, {});
    if (!target.empty()) {
        // Loads still counting are dropped before the swap, not after it, so those the new scene's
        // builder starts are kept.
        sceneLoads_.clear();
        swapScene(target);
    }
}

void Engine::destroyMarked() {
    // Rounds: the last hooks of one round may mark more objects, which go in the next.
    while (!markedForDestroy_.empty()) {
        std::vector<GameObject*> doomed = scratchObjects_.take();
        // Leaves markedForDestroy_ free to collect what this round's hooks mark.
        doomed.swap(markedForDestroy_);
        std::sort(doomed.begin(), doomed.end(),
                  [](const GameObject* a, const GameObject* b) { return a->id() < b->id(); });
        // All the hooks run before anything is detached, so they still see the whole tree and one
        // another, in creation order.
        for (GameObject* obj : doomed) obj->runDisableAndDestroyHooks();
        std::vector<Transform*> children = scratchTransforms_.take();
        for (GameObject* obj : doomed) {
            // A last hook may have started a sequence on a dying script; it must not outlive the script.
            for (const auto& c : obj->components()) {
                scheduler_.stopOwnedBy(c.get());
                unlist(*c);  // even one a last hook enabled again
            }
            tweens_.cancelAll(*obj);
            obj->transform().detach();
            // A copy, because detaching a child changes the list being walked. No child may be
            // left pointing at a parent about to be freed.
            children.assign(obj->transform().children().begin(), obj->transform().children().end());
            for (Transform* child : children) child->detach();
            byId_.erase(obj->id());
        }
        scratchTransforms_.give(std::move(children));
        // An object marked by one of this round's hooks has not had its own hooks yet, so it stays
        // until the next round.
        std::erase_if(objects_, [](const auto& o) { return o->markedForDestroy_ && o->isDestroyHooked(); });
        // Once per round, not per object; a round that frees five objects adds one.
        ++destructionCount_;
        noteDrawChange();
        // The pointers in doomed are dangling by now; only the vector's storage is handed back for
        // reuse.
        scratchObjects_.give(std::move(doomed));
    }
}

// A quit ends the run early, after the frame in which it was asked for.
void Engine::runFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) runFrame();
}

// To the nearest frame: adding a half and truncating would round a negative time the wrong way.
void Engine::runSeconds(double seconds) { runFrames(static_cast<int>(std::lround(seconds / Time::kHeadlessStep))); }
