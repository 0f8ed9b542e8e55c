#include "foundation/quanttables.h"

#include "foundation/clock.h"
#include "foundation/numtools.h"

#include <QTime>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

// The tables live here together with their initialiser and the coding functions: a
// program that uses any of them links this file and with it the start-up below.

namespace {

double s_quantValue16[4][65536];
double s_quantValue8[2][256];
quint8 s_quantAbs8[256];
quint8 s_quantSum8[256][256];
quint8 s_quantDiff8[256][256];
quint8 s_quantMean8[256][256];
quint8 s_phaseAbs8[256];
quint8 s_phaseSum8[256][256];
quint8 s_phaseDiff8[256][256];
quint8 s_phaseMean8[256][256];
double s_amplValues[256];
double s_amplThresholds[254];
quint8 s_amplAbs[256];
quint8 s_amplOps[3][256][256];

std::once_flag s_initOnce;
std::atomic<bool> s_ready{false};

// Fills one row of decoded values: min + l * step for the codes below `steps`, max for
// `steps` and above, exact 0.0 in the middle of a symmetric range, and max for code 0 of
// a wrapping range (both ends are the same angle).
void fillValueRow(double* row, int rowSize, int steps, double min, double max, bool wraps)
{
    const double step = (max - min) / steps;
    for (int l = 0; l < steps; ++l)
        row[l] = min + l * step;
    if (max == std::fabs(min))
        row[steps / 2] = 0.0;
    for (int l = steps; l < rowSize; ++l)
        row[l] = max;
    if (wraps)
        row[0] = max;
}

// Code of v in the 8-bit range 0 ([0, 1]).
quint8 unitCode(double v)
{
    const double min = g_quantMin8[0];
    if (min >= v)
        return 0;
    if (v >= g_quantMax8[0])
        return quint8(g_quantSteps8);
    return quint8(std::trunc((v - min) * g_quantScale8[0] + 0.5));
}

// Fills the code tables of |a| and, for every pair of codes (a first, b second), of
// a + b, a - b and (a + b) / 2, all coded again by `code`.
template<typename TCode>
void fillOperationTables(const double* values, TCode code, quint8* absTable, quint8 (*sum)[256],
                         quint8 (*diff)[256], quint8 (*mean)[256])
{
    for (int i = 0; i < 256; ++i) {
        const double a = values[i];
        absTable[i] = code(std::fabs(a));
        for (int j = 0; j < 256; ++j) {
            const double b = values[j];
            sum[i][j] = code(a + b);
            diff[i][j] = code(a - b);
            mean[i][j] = code((a + b) * 0.5);
        }
    }
}

double cubeOf(double t)
{
    const double c = std::pow(std::fabs(t), 3.0);
    return t < 0 ? -c : c;
}

void buildTables()
{
    for (int j = 0; j < 4; ++j)
        fillValueRow(s_quantValue16[j], 65536, g_quantSteps16, g_quantMin16[j], g_quantMax16[j],
                     g_quantWrap16[j]);
    for (int j = 0; j < 2; ++j)
        fillValueRow(s_quantValue8[j], 256, g_quantSteps8, g_quantMin8[j], g_quantMax8[j],
                     g_quantWrap8[j]);

    fillOperationTables(s_quantValue8[g_quantRange8Unit], unitCode, s_quantAbs8, s_quantSum8,
                        s_quantDiff8, s_quantMean8);
    fillOperationTables(s_quantValue8[g_quantRange8Phase], getPhaseCode, s_phaseAbs8, s_phaseSum8,
                        s_phaseDiff8, s_phaseMean8);

    for (int c = 0; c < 255; ++c)
        s_amplValues[c] = cubeOf((c - 127) / 127.0);
    s_amplValues[0] = -1.0;
    s_amplValues[127] = 0.0;
    s_amplValues[254] = 1.0;
    s_amplValues[255] = 1.0;
    for (int k = 0; k < 254; ++k)
        s_amplThresholds[k] = cubeOf((k - 126.5) / 127.0);

    fillOperationTables(s_amplValues, getAmplCode, s_amplAbs, s_amplOps[0], s_amplOps[1],
                        s_amplOps[2]);
}

void initOnce()
{
    startProcessClocks();
    seedRandom(quint32(QTime(0, 0, 0, 0).secsTo(QTime::currentTime())));
    buildTables();
    s_ready.store(true, std::memory_order_release);
}

struct CQuantTablesStartup
{
    CQuantTablesStartup() { initQuantTables(); }
};
const CQuantTablesStartup s_startup;

} // namespace

const double (&g_quantValue16)[4][65536] = s_quantValue16;
const double (&g_quantValue8)[2][256] = s_quantValue8;
const quint8 (&g_quantAbs8)[256] = s_quantAbs8;
const quint8 (&g_quantSum8)[256][256] = s_quantSum8;
const quint8 (&g_quantDiff8)[256][256] = s_quantDiff8;
const quint8 (&g_quantMean8)[256][256] = s_quantMean8;
const quint8 (&g_phaseAbs8)[256] = s_phaseAbs8;
const quint8 (&g_phaseSum8)[256][256] = s_phaseSum8;
const quint8 (&g_phaseDiff8)[256][256] = s_phaseDiff8;
const quint8 (&g_phaseMean8)[256][256] = s_phaseMean8;
const double (&g_amplValues)[256] = s_amplValues;
const double (&g_amplThresholds)[254] = s_amplThresholds;
const quint8 (&g_amplAbs)[256] = s_amplAbs;
const quint8 (&g_amplOps)[3][256][256] = s_amplOps;

void initQuantTables()
{
    std::call_once(s_initOnce, initOnce);
}

bool quantTablesReady()
{
    return s_ready.load(std::memory_order_acquire);
}

quint8 getAmplCode(double x)
{
    if (std::isnan(x))
        return 127;
    const double* first = s_amplThresholds;
    return quint8(std::upper_bound(first, first + 254, x) - first);
}

quint8 getPhaseCode(double phase)
{
    const double min = g_quantMin8[g_quantRange8Phase];
    const double wrapped = fmodPos(phase - min, g_quantMax8[g_quantRange8Phase] - min);
    if (std::isnan(wrapped))
        return 127;
    const double code = std::trunc(wrapped * g_quantScale8[g_quantRange8Phase] + 0.5);
    return quint8(std::min(code, double(g_quantSteps8)));
}

quint16 getFrqDevCode(double dev)
{
    const double min = g_quantMin16[g_quantRange16FrqDev];
    if (std::isnan(dev))
        return 32767;
    if (dev <= min)
        return 0;
    if (dev >= g_quantMax16[g_quantRange16FrqDev])
        return quint16(g_quantSteps16);
    return quint16(std::trunc((dev - min) * g_quantScale16[g_quantRange16FrqDev] + 0.5));
}
