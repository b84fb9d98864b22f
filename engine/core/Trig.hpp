// Sines, cosines and arc tangents that come out the same on every platform. The C libraries'
// float functions differ in the last bit here and there (glibc against emscripten's musl), and a
// last bit in a heading grows into another battle; these work in double with + - * / and sqrt
// only, which IEEE arithmetic rounds alike everywhere, and round once to float.
#pragma once

namespace eng {

class Trig {
public:
    static float Sin(float radians);
    static float Cos(float radians);
    // The angle of (x, y) in radians, in [-pi, pi], with the C library's signs for zeros.
    static float Atan2(float y, float x);
    // In [-pi/2, pi/2]; NaN outside [-1, 1].
    static float Asin(float x);
};

} // namespace eng
