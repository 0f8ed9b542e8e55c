#pragma once

// How long a test waits for what comes as soon as the program has done its work: a guard
// against a hang, never a measure of speed. A busy machine (a sanitizer build beside twice
// or four times as many busy loops as cores, or a computer of two cores) holds a thread back
// for seconds at a time; a minute is far beyond that, and still well inside the limit of one
// test function, so that a real hang says where it waited.
constexpr int kHangGuardMs = 60000;
constexpr double kHangGuardSecs = kHangGuardMs / 1000.0;
