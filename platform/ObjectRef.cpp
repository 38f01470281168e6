/*
 * Keeps the engine and an id, and looks the object up afresh on each get().
 */
#include "platform/ObjectRef.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

ObjectRef::ObjectRef(GameObject* obj) : engine_(obj ? &obj->engine() : nullptr), id_(obj ? obj->id() : 0) {}

GameObject* ObjectRef::get() const { return engine_ ? engine_->findById(id_) : nullptr; }
