#pragma once

// Value ranges with which analysis values are stored as small integer codes.
//
// A 16-bit range has 65534 steps (not 65535): code c in 0..65534 stands for
// min + c * step, and code 32767 is the exact middle of the range. An 8-bit range has
// 254 steps (not 255): code c in 0..254 stands for min + c * step, code 127 is the
// middle. Ranges whose minimum and maximum are the same angle are marked as wrapping.
//
// 16-bit ranges: 0 [-1, 1], 1 [-60, 60] (frequency deviation in Hz), 2 [-pi, pi],
//                3 [-150, 150].
// 8-bit ranges:  0 [0, 1], 1 [-pi, pi] (phase in radians).
//
// Everything here is a compile-time constant, so it is usable from any static
// initialiser regardless of the order in which translation units start.

inline constexpr double g_quantPi = 3.141592653589793;

inline constexpr int g_quantSteps16 = 65534;
inline constexpr int g_quantSteps8 = 254;

inline constexpr double g_quantMin16[4] = {-1.0, -60.0, -g_quantPi, -150.0};
inline constexpr double g_quantMax16[4] = {1.0, 60.0, g_quantPi, 150.0};
inline constexpr double g_quantStep16[4] = {
    (g_quantMax16[0] - g_quantMin16[0]) / g_quantSteps16,
    (g_quantMax16[1] - g_quantMin16[1]) / g_quantSteps16,
    (g_quantMax16[2] - g_quantMin16[2]) / g_quantSteps16,
    (g_quantMax16[3] - g_quantMin16[3]) / g_quantSteps16,
};
inline constexpr bool g_quantWrap16[4] = {false, false, true, false};

inline constexpr double g_quantMin8[2] = {0.0, -g_quantPi};
inline constexpr double g_quantMax8[2] = {1.0, g_quantPi};
inline constexpr double g_quantStep8[2] = {
    (g_quantMax8[0] - g_quantMin8[0]) / g_quantSteps8,
    (g_quantMax8[1] - g_quantMin8[1]) / g_quantSteps8,
};
inline constexpr bool g_quantWrap8[2] = {false, true};

// Range indices by meaning.
inline constexpr int g_quantRange16FrqDev = 1;
inline constexpr int g_quantRange8Unit = 0;
inline constexpr int g_quantRange8Phase = 1;
