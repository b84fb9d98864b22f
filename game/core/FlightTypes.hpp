// Aircraft type ids and the template suffix of each.
#pragma once

inline constexpr int kFlightTypeCount = 6;
inline constexpr const char* kFlightSuffix[kFlightTypeCount] = {"Base",   "Lazer", "Support",
                                                                "Shield", "Dash",  "Boom"};

// Grade from level: 1–14 → 0, 15–29 → 1, 30–44 → 2, 45 → 3.
inline int GradeOfLevel(int level) {
    return level >= 45 ? 3 : level >= 30 ? 2 : level >= 15 ? 1 : 0;
}
