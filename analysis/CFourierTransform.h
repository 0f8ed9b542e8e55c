#pragma once

#include "foundation/ScratchRegistry.h"

#include <complex>
#include <vector>

// Fast Fourier transform of power-of-two lengths over complex doubles, natural order in and out, in place.
//
// The forward transform divides by the transformed length, the inverse does not scale, so
// ifft(fft(x)) gives back x. One object may be used by any number of threads at once: the
// twiddle tables never change after construction and every calling thread gets its own
// scratch buffer, kept in a map under the object's mutex. The mutex is taken only when a
// thread without a buffer arrives (to purge and insert); a thread that has one finds it
// again without a lock. Buffers of threads that have not used the object for scratchTimeout
// seconds are freed when a thread without a buffer arrives.
class CFourierTransform
{
public:
    using Complex = std::complex<double>;
    using ComplexVector = std::vector<Complex>;
    // Clock that stamps the last use of a scratch buffer, in seconds.
    using ClockFunc = double (*)();

    // The transform length N is the smallest power of two >= n, and at least 2; n above
    // 2^30 ends the program.
    explicit CFourierTransform(int n);
    virtual ~CFourierTransform();

    CFourierTransform(const CFourierTransform&) = delete;
    CFourierTransform& operator=(const CFourierTransform&) = delete;

    // Forward transform of data.size() (a power of two, at most N) values, divided by that
    // length. Any other length: every element becomes 0 and the result is false.
    bool fft(ComplexVector& data);
    // Inverse transform without scaling; same length rule as fft.
    bool ifft(ComplexVector& data);

    // N, the largest length this object transforms.
    int getSize() const { return size; }

    // Idle seconds after which another thread's scratch buffer may be freed (60 by default);
    // a negative value keeps every buffer until destruction.
    void setScratchTimeout(int seconds);
    int getScratchTimeout() const;
    // Replaces the clock (elapsedSeconds by default); for tests that step time by hand.
    void setClock(ClockFunc clock);
    // Number of threads that currently hold a scratch buffer.
    int getScratchCount() const;

    // Objects constructed afterwards use 256-bit AVX2/FMA stages when the processor has
    // them and this is true (the default); false keeps them on the 128-bit stages, so
    // that tests and benchmarks can run both.
    static void setWideVectorsAllowed(bool allowed);
    bool usesWideVectors() const { return useWideVectors; }

private:
    template<bool Inverse>
    bool transform(ComplexVector& data);
    void initTwiddles();

    int size = 2;
    bool useWideVectors = false;
    // Radix-4 stage factors for every stage length m = 8, 16, ..., N: the forward twiddles
    // e^(-2πi·p/m), then e^(-2πi·2p/m), then e^(-2πi·3p/m), each for p = 0..m/4-1;
    // stageOffset[log2(m)] is where the factors of length m begin.
    ComplexVector stageTwiddles;
    std::vector<int> stageOffset;

    // Each calling thread's work buffer (N values), looked up once per transform.
    ScratchRegistry<ComplexVector> scratch;
};
