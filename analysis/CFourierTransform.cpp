#include "analysis/CFourierTransform.h"

#include "foundation/numtools.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The transform is a Stockham (self-sorting) decimation-in-frequency FFT: every stage reads
// one array and writes the other, so data and the thread's scratch buffer take turns and
// the result comes out in natural order without a bit-reversal pass. Stages are radix 4;
// a length that is an odd power of two ends with one radix-2 stage. The last stage works
// position by position, so it can write straight into the caller's vector whichever array
// holds its input, and it also applies the 1/n of the forward direction.

namespace {

using Complex = CFourierTransform::Complex;

constexpr double TwoPi = 6.283185307179586;

#if defined(__SSE2__)

// One complex double in an SSE register: low lane real part, high lane imaginary part.
using Cx = __m128d;

inline Cx load(const Complex* p)
{
    return _mm_loadu_pd(reinterpret_cast<const double*>(p));
}

inline void store(Complex* p, Cx v)
{
    _mm_storeu_pd(reinterpret_cast<double*>(p), v);
}

inline Cx add(Cx a, Cx b) { return _mm_add_pd(a, b); }
inline Cx sub(Cx a, Cx b) { return _mm_sub_pd(a, b); }
inline Cx scaled(Cx a, double f) { return _mm_mul_pd(a, _mm_set1_pd(f)); }

// a·w, or a·conj(w) when Conj.
template<bool Conj>
inline Cx mul(Cx a, Cx w)
{
    const Cx wr = _mm_unpacklo_pd(w, w);
    const Cx wi = _mm_unpackhi_pd(w, w);
    const Cx swapped = _mm_shuffle_pd(a, a, 1);
    const Cx sign = Conj ? _mm_set_pd(-0.0, 0.0) : _mm_set_pd(0.0, -0.0);
    return _mm_add_pd(_mm_mul_pd(a, wr), _mm_xor_pd(_mm_mul_pd(swapped, wi), sign));
}

// i·z in the forward direction, -i·z in the inverse one.
template<bool Inverse>
inline Cx mulJ(Cx z)
{
    const Cx swapped = _mm_shuffle_pd(z, z, 1);
    return _mm_xor_pd(swapped, Inverse ? _mm_set_pd(-0.0, 0.0) : _mm_set_pd(0.0, -0.0));
}

#else

struct Cx
{
    double re;
    double im;
};

inline Cx load(const Complex* p) { return {p->real(), p->imag()}; }
inline void store(Complex* p, Cx v) { *p = Complex(v.re, v.im); }
inline Cx add(Cx a, Cx b) { return {a.re + b.re, a.im + b.im}; }
inline Cx sub(Cx a, Cx b) { return {a.re - b.re, a.im - b.im}; }
inline Cx scaled(Cx a, double f) { return {a.re * f, a.im * f}; }

template<bool Conj>
inline Cx mul(Cx a, Cx w)
{
    const double wi = Conj ? -w.im : w.im;
    return {a.re * w.re - a.im * wi, a.re * wi + a.im * w.re};
}

template<bool Inverse>
inline Cx mulJ(Cx z)
{
    return Inverse ? Cx{z.im, -z.re} : Cx{-z.im, z.re};
}

#endif

// One radix-4 stage on sub-transforms of length n (> 4) laid out with stride s: reads x,
// writes y (distinct arrays). tw holds the three twiddles of every p = 0..n/4-1.
template<bool Inverse>
void radix4Stage(int n, int s, const Complex* x, Complex* y, const Complex* tw)
{
    const int n1 = n / 4;
    const int n2 = n / 2;
    const int n3 = n1 + n2;
    if (s == 1) {
        for (int p = 0; p < n1; ++p) {
            const Cx a = load(x + p);
            const Cx b = load(x + p + n1);
            const Cx c = load(x + p + n2);
            const Cx d = load(x + p + n3);
            const Cx apc = add(a, c);
            const Cx amc = sub(a, c);
            const Cx bpd = add(b, d);
            const Cx jbmd = mulJ<Inverse>(sub(b, d));
            Complex* out = y + 4 * p;
            store(out, add(apc, bpd));
            store(out + 1, mul<Inverse>(sub(amc, jbmd), load(tw + 3 * p)));
            store(out + 2, mul<Inverse>(sub(apc, bpd), load(tw + 3 * p + 1)));
            store(out + 3, mul<Inverse>(add(amc, jbmd), load(tw + 3 * p + 2)));
        }
        return;
    }
    for (int p = 0; p < n1; ++p) {
        const Cx w1 = load(tw + 3 * p);
        const Cx w2 = load(tw + 3 * p + 1);
        const Cx w3 = load(tw + 3 * p + 2);
        const Complex* in = x + s * p;
        Complex* out = y + 4 * s * p;
        for (int q = 0; q < s; ++q) {
            const Cx a = load(in + q);
            const Cx b = load(in + q + s * n1);
            const Cx c = load(in + q + s * n2);
            const Cx d = load(in + q + s * n3);
            const Cx apc = add(a, c);
            const Cx amc = sub(a, c);
            const Cx bpd = add(b, d);
            const Cx jbmd = mulJ<Inverse>(sub(b, d));
            store(out + q, add(apc, bpd));
            store(out + q + s, mul<Inverse>(sub(amc, jbmd), w1));
            store(out + q + 2 * s, mul<Inverse>(sub(apc, bpd), w2));
            store(out + q + 3 * s, mul<Inverse>(add(amc, jbmd), w3));
        }
    }
}

// Last stage of length 4 (all twiddles 1) with stride s; x and y may be the same array.
template<bool Inverse>
void lastStage4(int s, const Complex* x, Complex* y, double factor)
{
    for (int q = 0; q < s; ++q) {
        const Cx a = load(x + q);
        const Cx b = load(x + q + s);
        const Cx c = load(x + q + 2 * s);
        const Cx d = load(x + q + 3 * s);
        const Cx apc = add(a, c);
        const Cx amc = sub(a, c);
        const Cx bpd = add(b, d);
        const Cx jbmd = mulJ<Inverse>(sub(b, d));
        Cx r0 = add(apc, bpd);
        Cx r1 = sub(amc, jbmd);
        Cx r2 = sub(apc, bpd);
        Cx r3 = add(amc, jbmd);
        if (!Inverse) {
            r0 = scaled(r0, factor);
            r1 = scaled(r1, factor);
            r2 = scaled(r2, factor);
            r3 = scaled(r3, factor);
        }
        store(y + q, r0);
        store(y + q + s, r1);
        store(y + q + 2 * s, r2);
        store(y + q + 3 * s, r3);
    }
}

// Last stage of length 2 with stride s; x and y may be the same array.
template<bool Inverse>
void lastStage2(int s, const Complex* x, Complex* y, double factor)
{
    for (int q = 0; q < s; ++q) {
        const Cx a = load(x + q);
        const Cx b = load(x + q + s);
        Cx r0 = add(a, b);
        Cx r1 = sub(a, b);
        if (!Inverse) {
            r0 = scaled(r0, factor);
            r1 = scaled(r1, factor);
        }
        store(y + q, r0);
        store(y + q + s, r1);
    }
}

} // namespace

CFourierTransform::CFourierTransform(int n)
{
    size = 2;
    while (size < n)
        size *= 2;
    initTwiddles();
}

CFourierTransform::~CFourierTransform() = default;

void CFourierTransform::initTwiddles()
{
    int log2Size = 0;
    while ((1 << log2Size) < size)
        ++log2Size;
    stageOffset.assign(size_t(log2Size) + 1, 0);
    stageTwiddles.clear();
    // Stages of length 8 .. N run as radix-4 stages; lengths 4 and 2 only occur as the
    // last stage, where every twiddle is 1.
    for (int l = 3; l <= log2Size; ++l) {
        const int m = 1 << l;
        stageOffset[size_t(l)] = int(stageTwiddles.size());
        for (int p = 0; p < m / 4; ++p) {
            for (int r = 1; r <= 3; ++r) {
                const double a = TwoPi * double(r * p) / double(m);
                stageTwiddles.emplace_back(std::cos(-a), std::sin(-a));
            }
        }
    }
}

bool CFourierTransform::fft(ComplexVector& data)
{
    return transform<false>(data);
}

bool CFourierTransform::ifft(ComplexVector& data)
{
    return transform<true>(data);
}

template<bool Inverse>
bool CFourierTransform::transform(ComplexVector& data)
{
    if (data.size() > size_t(size) || !isPowerOf(2, int(data.size()))) {
        std::fill(data.begin(), data.end(), Complex(0.0, 0.0));
        return false;
    }
    const int n = int(data.size());
    if (n == 1)
        return true;

    // One lookup per transform; the buffer is this thread's alone until the lease ends.
    auto lease = scratch.acquire();
    ComplexVector& buffer = *lease;
    if (buffer.size() != size_t(size))
        buffer.resize(size_t(size));
    Complex* src = data.data();
    Complex* dst = buffer.data();
    int len = n;
    int stride = 1;
    int log2Len = 0;
    while ((1 << log2Len) < n)
        ++log2Len;
    while (len > 4) {
        radix4Stage<Inverse>(len, stride, src, dst,
                             stageTwiddles.data() + stageOffset[size_t(log2Len)]);
        std::swap(src, dst);
        len /= 4;
        stride *= 4;
        log2Len -= 2;
    }
    const double factor = 1.0 / double(n);
    if (len == 4)
        lastStage4<Inverse>(stride, src, data.data(), factor);
    else
        lastStage2<Inverse>(stride, src, data.data(), factor);
    return true;
}

void CFourierTransform::setScratchTimeout(int seconds)
{
    scratch.setTimeout(seconds);
}

int CFourierTransform::getScratchTimeout() const
{
    return scratch.getTimeout();
}

void CFourierTransform::setClock(ClockFunc clock)
{
    scratch.setClock(clock);
}

int CFourierTransform::getScratchCount() const
{
    return scratch.getEntryCount();
}
