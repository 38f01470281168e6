#pragma once

class Engine;
class GameSceneController;
class ObjectiveController;
class Transform;

// Lays out the game scene's shade, pause popup, victory banner and popup, failure popup and
// rating prompt under the canvas, binds their buttons to the scene controller and fills its
// fields. The failure popup takes the failure objective panel in.
void buildPopups(Engine& engine, Transform& canvas, GameSceneController& flow, ObjectiveController* failurePanel);
