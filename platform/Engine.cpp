#include "platform/Engine.h"

#include <algorithm>

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/HeadlessAudio.h"
#include "platform/HeadlessBackend.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/ObjectRef.h"
#include "platform/RunWideStatics.h"
#include "platform/Template.h"

Engine::Engine(EngineConfig config)
    : random_(config.seed),
      log_(config.echoLog),
      resources_(config.dataFolder),
      store_(config.store ? std::move(config.store) : std::make_unique<MemoryKeyValueStore>()),
      scheduler_(time_),
      backend_(std::make_unique<HeadlessBackend>()),
      links_(std::make_unique<RecordingLinkOpener>()) {
    auto audio = std::make_unique<HeadlessAudio>();
    headlessAudio_ = audio.get();
    audio_ = std::move(audio);
    RunWideStatics::EngineStarted();
}

Engine::~Engine() {
    // Every object gets its last hooks, so static instances that point at them are cleared.
    for (auto& obj : objects_) obj->markForDestroy();
    destroyMarked();
    scheduler_.stopAll();
    RunWideStatics::EngineEnded();
}

void Engine::setAudio(std::unique_ptr<AudioService> audio) {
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
    obj.syncActivation();
    return obj;
}

GameObject& Engine::instantiate(const Template& recipe) {
    beginBuild();
    GameObject& obj = createObject(recipe.name);
    if (recipe.build) recipe.build(obj);
    obj.setName(recipe.name);
    endBuild();
    return obj;
}

void Engine::deferActivation(GameObject& obj) { deferred_.push_back(obj.id()); }

void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<std::uint64_t> ids;
    ids.swap(deferred_);
    for (std::uint64_t id : ids)
        if (GameObject* obj = findById(id)) obj->syncActivation();
}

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
    order.reserve(objects_.size());
    std::function<void(GameObject&)> visit = [&](GameObject& obj) {
        order.push_back(&obj);
        for (Transform* child : obj.transform().children()) visit(child->gameObject());
    };
    for (const auto& obj : objects_)
        if (obj->transform().parent() == nullptr) visit(*obj);
    return order;
}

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

void Engine::loadScene(const std::string& name) { pendingScene_ = name; }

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
    for (auto& obj : objects_)
        if (obj->transform().parent() == nullptr && !obj->survivesSceneChange()) obj->markForDestroy();
    destroyMarked();
    activeScene_ = name;
    beginBuild();
    it->second(*this);
    endBuild();
}

std::vector<Component*> Engine::enabledComponents() const {
    std::vector<Component*> list;
    list.reserve(objects_.size() * 2);
    for (const auto& obj : objects_) {
        if (!obj->activeInHierarchy()) continue;
        for (const auto& c : obj->components())
            if (c->enabled_) list.push_back(c.get());
    }
    return list;
}

void Engine::runUpdates() {
    const std::vector<Component*> list = enabledComponents();
    for (Component* c : list)
        if (!c->started_ && c->enabled_) {
            c->started_ = true;
            c->start();
        }
    for (Component* c : list)
        if (c->started_ && c->enabled_) c->update();
}

void Engine::runFrame() {
    if (!backend_->pollEvents(input_)) quitRequested_ = true;
    input_.beginFrame();
    time_.advance(backend_->frameSeconds());
    if (ads_) ads_->pump(time_.unscaledTime());

    runUpdates();

    scheduler_.resumeDue();
    tweens_.step(time_.deltaTime());
    for (Component* c : enabledComponents())
        if (c->enabled_) c->advanceAnimation(time_.deltaTime());

    for (Component* c : enabledComponents())
        if (c->started_ && c->enabled_) c->lateUpdate();

    backend_->render(*this);
    scheduler_.resumeEndOfFrame();
    finishFrame();
    backend_->present();
}

void Engine::finishFrame() {
    processTimedDestroys();
    processSceneLoads();
    destroyMarked();
}

void Engine::processTimedDestroys() {
    std::vector<TimedDestroy> waiting;
    for (const auto& d : timedDestroys_) {
        if (time_.time() + Time::kWaitTolerance >= d.at) {
            if (GameObject* obj = findById(d.id)) obj->markForDestroy();
        } else {
            waiting.push_back(d);
        }
    }
    timedDestroys_ = std::move(waiting);
}

void Engine::processSceneLoads() {
    std::string target;
    for (auto& load : sceneLoads_)
        if (--load->framesLeft <= 0 && target.empty()) {
            load->isDone = true;
            target = load->name;
        }
    std::erase_if(sceneLoads_, [](const auto& l) { return l->isDone; });
    if (!pendingScene_.empty()) target = std::exchange(pendingScene_, {});
    if (!target.empty()) {
        sceneLoads_.clear();
        swapScene(target);
    }
}

void Engine::destroyMarked() {
    for (;;) {
        std::vector<GameObject*> doomed;
        for (const auto& obj : objects_)
            if (obj->markedForDestroy_) doomed.push_back(obj.get());
        if (doomed.empty()) return;
        for (GameObject* obj : doomed) obj->runDisableAndDestroyHooks();
        for (GameObject* obj : doomed) {
            if (!obj->isDestroyHooked()) continue;  // marked by a hook just now: next round
            // A last hook may have started a sequence on a dying script; it must not outlive the script.
            for (const auto& c : obj->components()) scheduler_.stopOwnedBy(c.get());
            tweens_.cancelAll(*obj);
            obj->transform().detach();
            for (Transform* child : std::vector<Transform*>(obj->transform().children())) child->detach();
            byId_.erase(obj->id());
        }
        std::erase_if(objects_, [](const auto& o) { return o->markedForDestroy_ && o->isDestroyHooked(); });
    }
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) runFrame();
}

void Engine::runSeconds(double seconds) {
    runFrames(static_cast<int>(seconds / Time::kHeadlessStep + 0.5));
}
