#pragma once

// How the game meets a browser's screen: how many canvas pixels it draws to a CSS pixel, and when
// a phone held sideways is asked to turn upright.
class PhoneScreen {
public:
    // More than two canvas pixels to a CSS pixel (over 300 to the inch on a phone) shows the eye
    // nothing more at arm's length: a 3x phone draws at most 2x.
    static constexpr double MAX_PIXEL_RATIO = 2.0;
    // And at most this many canvas pixels: with no GPU every pixel of every frame is filled by the
    // processor. A 390 x 844 phone draws at 1.74x, which its soft, outlined art does not show.
    static constexpr double MAX_CANVAS_PIXELS = 1.0e6;
    // The board's cell, as a share of the screen's height (the camera is 10 units tall, a cell 0.74).
    static constexpr double CELL_SHARE_OF_HEIGHT = 0.074;
    // Smaller cells than this, in CSS pixels, are too small for a fingertip.
    static constexpr double MIN_FINGER_CELL = 40.0;

    // The canvas's pixels to a CSS pixel, from the screen's own ratio and the canvas's size in CSS
    // pixels. Software drawing keeps one pixel per point: it could not keep up with more.
    static double CanvasPixelRatio(double devicePixelRatio, double cssWidth, double cssHeight, bool softwareDrawing);
    // A touch screen held sideways, so low that the board's cells would be too small for a finger,
    // asks to be turned; a mouse's screen (a desktop window) never does, nor a tablet's.
    static bool AsksToTurn(bool touchScreen, double cssWidth, double cssHeight);
};
