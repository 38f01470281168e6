#pragma once

class DailyDialog;
class Engine;
class Transform;

// The home screen's way to the day's puzzle: the "Daily puzzle" button (DailyButton) and the
// dialog it opens, with the day, today's stars and best score, the streak, the objectives, and
// its play and close buttons (DailyPlay, DailyClose).
DailyDialog& buildDailyPuzzle(Engine& engine, Transform& canvas);
