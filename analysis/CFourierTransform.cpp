#include "analysis/CFourierTransform.h"

#include "foundation/fatalerror.h"
#include "foundation/numtools.h"

#include <algorithm>
#include <cmath>

#include <atomic>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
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

inline Cx add(Cx a, Cx b)
{
    return _mm_add_pd(a, b);
}
inline Cx sub(Cx a, Cx b)
{
    return _mm_sub_pd(a, b);
}
inline Cx scaled(Cx a, double f)
{
    return _mm_mul_pd(a, _mm_set1_pd(f));
}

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

inline Cx load(const Complex* p)
{
    return {p->real(), p->imag()};
}
inline void store(Complex* p, Cx v)
{
    *p = Complex(v.re, v.im);
}
inline Cx add(Cx a, Cx b)
{
    return {a.re + b.re, a.im + b.im};
}
inline Cx sub(Cx a, Cx b)
{
    return {a.re - b.re, a.im - b.im};
}
inline Cx scaled(Cx a, double f)
{
    return {a.re * f, a.im * f};
}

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
// writes y (distinct arrays). tw holds the twiddles w^p, w^2p and w^3p (w = e^(-2πi/n))
// as three arrays of n/4 entries each.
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
            store(out + 1, mul<Inverse>(sub(amc, jbmd), load(tw + p)));
            store(out + 2, mul<Inverse>(sub(apc, bpd), load(tw + n1 + p)));
            store(out + 3, mul<Inverse>(add(amc, jbmd), load(tw + 2 * n1 + p)));
        }
        return;
    }
    for (int p = 0; p < n1; ++p) {
        const Cx w1 = load(tw + p);
        const Cx w2 = load(tw + n1 + p);
        const Cx w3 = load(tw + 2 * n1 + p);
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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORILO_FFT_WIDE 1

// The same stages on 256-bit registers holding two complex doubles each, for processors
// with AVX2 and FMA (chosen at run time). Used for lengths of 8 and more, where every
// stage has an even number of butterflies next to each other.
namespace wide {

#define QUORILO_WIDE __attribute__((target("avx2,fma")))

using V = __m256d;

QUORILO_WIDE inline V load2(const Complex* p)
{
    return _mm256_loadu_pd(reinterpret_cast<const double*>(p));
}

QUORILO_WIDE inline void store2(Complex* p, V v)
{
    _mm256_storeu_pd(reinterpret_cast<double*>(p), v);
}

QUORILO_WIDE inline V broadcast(const Complex* p)
{
    return _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(p));
}

// a·w, or a·conj(w) when Conj, lane pair by lane pair.
template<bool Conj>
QUORILO_WIDE inline V mul(V a, V w)
{
    const V wr = _mm256_movedup_pd(w);
    const V wi = _mm256_permute_pd(w, 0xF);
    const V cross = _mm256_mul_pd(_mm256_permute_pd(a, 0x5), wi);
    return Conj ? _mm256_fmsubadd_pd(a, wr, cross) : _mm256_fmaddsub_pd(a, wr, cross);
}

template<bool Inverse>
QUORILO_WIDE inline V mulJ(V z)
{
    const V swapped = _mm256_permute_pd(z, 0x5);
    const V sign =
        Inverse ? _mm256_set_pd(-0.0, 0.0, -0.0, 0.0) : _mm256_set_pd(0.0, -0.0, 0.0, -0.0);
    return _mm256_xor_pd(swapped, sign);
}

struct Butterfly
{
    V r0;
    V r1;
    V r2;
    V r3;
};

// The radix-4 butterfly without twiddles: r0..r3 for the outputs 0..3.
template<bool Inverse>
QUORILO_WIDE inline Butterfly butterfly(V a, V b, V c, V d)
{
    const V apc = _mm256_add_pd(a, c);
    const V amc = _mm256_sub_pd(a, c);
    const V bpd = _mm256_add_pd(b, d);
    const V jbmd = mulJ<Inverse>(_mm256_sub_pd(b, d));
    return {_mm256_add_pd(apc, bpd), _mm256_sub_pd(amc, jbmd), _mm256_sub_pd(apc, bpd),
            _mm256_add_pd(amc, jbmd)};
}

template<bool Inverse>
QUORILO_WIDE void radix4Stage(int n, int s, const Complex* x, Complex* y, const Complex* tw)
{
    const int n1 = n / 4;
    const int n2 = n / 2;
    const int n3 = n1 + n2;
    if (s == 1) {
        // Two neighbouring p at once; their outputs are interleaved again before storing.
        for (int p = 0; p < n1; p += 2) {
            const Butterfly r = butterfly<Inverse>(load2(x + p), load2(x + p + n1),
                                                   load2(x + p + n2), load2(x + p + n3));
            const V o1 = mul<Inverse>(r.r1, load2(tw + p));
            const V o2 = mul<Inverse>(r.r2, load2(tw + n1 + p));
            const V o3 = mul<Inverse>(r.r3, load2(tw + 2 * n1 + p));
            Complex* out = y + 4 * p;
            store2(out, _mm256_permute2f128_pd(r.r0, o1, 0x20));
            store2(out + 2, _mm256_permute2f128_pd(o2, o3, 0x20));
            store2(out + 4, _mm256_permute2f128_pd(r.r0, o1, 0x31));
            store2(out + 6, _mm256_permute2f128_pd(o2, o3, 0x31));
        }
        return;
    }
    for (int p = 0; p < n1; ++p) {
        const V w1 = broadcast(tw + p);
        const V w2 = broadcast(tw + n1 + p);
        const V w3 = broadcast(tw + 2 * n1 + p);
        const Complex* in = x + s * p;
        Complex* out = y + 4 * s * p;
        for (int q = 0; q < s; q += 2) {
            const Butterfly r = butterfly<Inverse>(load2(in + q), load2(in + q + s * n1),
                                                   load2(in + q + s * n2), load2(in + q + s * n3));
            store2(out + q, r.r0);
            store2(out + q + s, mul<Inverse>(r.r1, w1));
            store2(out + q + 2 * s, mul<Inverse>(r.r2, w2));
            store2(out + q + 3 * s, mul<Inverse>(r.r3, w3));
        }
    }
}

template<bool Inverse>
QUORILO_WIDE void lastStage4(int s, const Complex* x, Complex* y, double factor)
{
    const V f = _mm256_set1_pd(factor);
    for (int q = 0; q < s; q += 2) {
        Butterfly r = butterfly<Inverse>(load2(x + q), load2(x + q + s), load2(x + q + 2 * s),
                                         load2(x + q + 3 * s));
        if (!Inverse) {
            r.r0 = _mm256_mul_pd(r.r0, f);
            r.r1 = _mm256_mul_pd(r.r1, f);
            r.r2 = _mm256_mul_pd(r.r2, f);
            r.r3 = _mm256_mul_pd(r.r3, f);
        }
        store2(y + q, r.r0);
        store2(y + q + s, r.r1);
        store2(y + q + 2 * s, r.r2);
        store2(y + q + 3 * s, r.r3);
    }
}

template<bool Inverse>
QUORILO_WIDE void lastStage2(int s, const Complex* x, Complex* y, double factor)
{
    const V f = _mm256_set1_pd(factor);
    for (int q = 0; q < s; q += 2) {
        const V a = load2(x + q);
        const V b = load2(x + q + s);
        V r0 = _mm256_add_pd(a, b);
        V r1 = _mm256_sub_pd(a, b);
        if (!Inverse) {
            r0 = _mm256_mul_pd(r0, f);
            r1 = _mm256_mul_pd(r1, f);
        }
        store2(y + q, r0);
        store2(y + q + s, r1);
    }
}

// All stages of a transform of length n >= 8; see CFourierTransform::transform.
template<bool Inverse>
QUORILO_WIDE void run(int n, int log2Len, Complex* data, Complex* buffer, const Complex* twiddles,
                      const int* stageOffset)
{
    Complex* src = data;
    Complex* dst = buffer;
    int len = n;
    int stride = 1;
    while (len > 4) {
        radix4Stage<Inverse>(len, stride, src, dst, twiddles + stageOffset[log2Len]);
        std::swap(src, dst);
        len /= 4;
        stride *= 4;
        log2Len -= 2;
    }
    const double factor = 1.0 / double(n);
    if (len == 4)
        lastStage4<Inverse>(stride, src, data, factor);
    else
        lastStage2<Inverse>(stride, src, data, factor);
}

#undef QUORILO_WIDE

} // namespace wide

bool wideVectorsSupported()
{
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return supported;
}

#else

bool wideVectorsSupported()
{
    return false;
}

#endif

std::atomic<bool> g_wideVectorsAllowed{true};

} // namespace

CFourierTransform::CFourierTransform(int n)
{
    // 2^30 is the largest power of two an int holds.
    if (n > (1 << 30))
        fatalError(QStringLiteral("CFourierTransform::CFourierTransform - Size too large"));
    size = 2;
    while (size < n)
        size *= 2;
    initTwiddles();
    useWideVectors = wideVectorsSupported() && g_wideVectorsAllowed.load();
}

void CFourierTransform::setWideVectorsAllowed(bool allowed)
{
    g_wideVectorsAllowed.store(allowed);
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
        for (int r = 1; r <= 3; ++r) {
            for (int p = 0; p < m / 4; ++p) {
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

    // One lookup per transform (without a lock once the thread has a buffer); the buffer is
    // this thread's alone until the lease ends.
    auto lease = scratch.acquire();
    ComplexVector& buffer = *lease;
    if (buffer.size() != size_t(size))
        buffer.resize(size_t(size));
    int log2Len = 0;
    while ((1 << log2Len) < n)
        ++log2Len;
#if defined(QUORILO_FFT_WIDE)
    if (useWideVectors && n >= 8) {
        wide::run<Inverse>(n, log2Len, data.data(), buffer.data(), stageTwiddles.data(),
                           stageOffset.data());
        return true;
    }
#endif
    Complex* src = data.data();
    Complex* dst = buffer.data();
    int len = n;
    int stride = 1;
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
