#pragma once

// Easing curves over t in [0, 1].
enum class Ease { Linear, OutBack, InBack, OutQuart };

namespace ease {
// The standard overshoot of the back eases.
inline constexpr float kBackOvershoot = 1.70158f;

inline float apply(Ease e, float t) {
    switch (e) {
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InBack:
        return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutQuart: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u;
    }
    case Ease::Linear:
        break;
    }
    return t;
}
}  // namespace ease
