#pragma once

#include "platform/Vector3.h"

class DailyDialog;
class Engine;
class Transform;

// The home screen's way to the day's puzzle: the "Daily puzzle" button (DailyButton) and the
// dialog it opens, with the day, today's stars and best score, the streak, the objectives, and
// its play and close buttons (DailyPlay, DailyClose).
// The button stands at `at`, `width` x `height` reference pixels, as the screen's other main buttons.
DailyDialog& buildDailyPuzzle(Engine& engine, Transform& canvas, Vector3 at, float width, float height);
