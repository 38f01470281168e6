/*
 * Pure arithmetic on sizes in CSS pixels, with no state kept between calls.
 */
#include "window/PhoneScreen.h"

#include <algorithm>
#include <cmath>

double PhoneScreen::CanvasPixelRatio(double devicePixelRatio, double cssWidth, double cssHeight, bool softwareDrawing) {
    if (softwareDrawing || !std::isfinite(devicePixelRatio) || devicePixelRatio <= 0.0) return 1.0;
    double ratio = std::min(devicePixelRatio, MAX_PIXEL_RATIO);
    // At 1000 x 500 the cap is sqrt(2), about 1.41; at 2000 x 1000 it is 0.71, raised to 1.
    const double area = cssWidth * cssHeight;
    // Never below one pixel a point: a big window draws all its points.
    if (std::isfinite(area) && area > 0.0) ratio = std::min(ratio, std::max(1.0, std::sqrt(MAX_CANVAS_PIXELS / area)));
    return ratio;
}

bool PhoneScreen::AsksToTurn(bool touchScreen, double cssWidth, double cssHeight) {
    if (!touchScreen || !(cssWidth > cssHeight)) return false;
    // A height of 500 gives cells of 37 and asks; 600 gives 44.4 and does not.
    return cssHeight * CELL_SHARE_OF_HEIGHT < MIN_FINGER_CELL;
}
