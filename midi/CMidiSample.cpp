#include "midi/CMidiSample.h"

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "midi/CMidiMetrConfig.h"

#include <algorithm>
#include <cmath>

namespace {

// A factor that is not a positive number counts as 0.
double nonNegative(double factor)
{
    return factor > 0.0 ? factor : 0.0;
}

// roundToInt(x) limited to 127; x is not negative.
quint8 toMidiByte(double x)
{
    return quint8(roundToInt(std::min(x, 127.0)));
}

} // namespace

void CMidiSampleNote::ser(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CMidiSampleNote();
    quint8 version = 1;
    serBYTE(ar, &version);
    serBYTE(ar, &pitch);
    serBYTE(ar, &velocity);
    serInt32(ar, &onsetId);
}

bool CMidiSample::operator==(const CMidiSample& o) const
{
    return volume == o.volume && expression == o.expression && pan == o.pan && tuning == o.tuning
           && bendRange == o.bendRange && pitchBend == o.pitchBend && program == o.program
           && notes == o.notes;
}

double CMidiSample::getGain() const
{
    return volume / 127.0 * (expression / 127.0);
}

void CMidiSample::scaleVolume(double factor, bool scaleNotes)
{
    const double g = getGain() * nonNegative(factor);
    volume = toMidiByte(g * 127.0);
    expression = 127;
    if (g > 1.0 && scaleNotes)
        for (CMidiSampleNote& n : notes)
            n.velocity = toMidiByte(n.velocity * g);
}

void CMidiSample::scaleVelocities(double factor, bool removeSilent)
{
    const double f = nonNegative(factor);
    for (CMidiSampleNote& n : notes)
        n.velocity = toMidiByte(n.velocity * f);
    if (removeSilent)
        removeSilentNotes();
}

void CMidiSample::removeSilentNotes()
{
    notes.erase(std::remove_if(notes.begin(), notes.end(),
                               [](const CMidiSampleNote& n) { return n.velocity == 0; }),
                notes.end());
}

void CMidiSample::transpose(int semitones)
{
    for (CMidiSampleNote& n : notes)
        n.pitch = quint8(wrapIntoRange(n.pitch + semitones, 0, 127, 12));
}

bool CMidiSample::isValid() const
{
    auto dataByte = [](quint8 b) { return b <= 127; };
    return dataByte(volume) && dataByte(expression) && dataByte(pan) && dataByte(bendRange)
           && dataByte(program) && pitchBend <= 16383 && std::abs(tuning) <= 128.0f
           && std::all_of(notes.begin(), notes.end(), [&](const CMidiSampleNote& n) {
                  return dataByte(n.pitch) && dataByte(n.velocity);
              });
}

void CMidiSample::getNotePitches(std::vector<int>& pitches) const
{
    pitches.clear();
    for (const CMidiSampleNote& n : notes)
        pitches.push_back(n.pitch);
}

void CMidiSample::getNoteTables(std::vector<int>& velocities, std::vector<int>& onsetIds) const
{
    velocities.assign(128, 0);
    onsetIds.assign(128, 0);
    for (const CMidiSampleNote& n : notes) {
        if (n.pitch > 127)
            continue; // no MIDI key; only a damaged file holds one
        velocities[n.pitch] = n.velocity;
        onsetIds[n.pitch] = n.onsetId;
    }
}

void CMidiSample::setNoteTables(const std::vector<int>& velocities,
                                const std::vector<int>& onsetIds)
{
    if (velocities.size() < 128 || onsetIds.size() < 128)
        fatalError("CMidiSample::setNoteTables - Invalid table size");
    notes.clear();
    for (int p = 0; p < 128; ++p)
        if (velocities[p] > 0)
            notes.emplace_back(quint8(p), quint8(velocities[p]), onsetIds[p]);
}

void CMidiSample::setMetrNotes(const CMidiMetrConfig& config, int beatKind, int onsetId)
{
    if (beatKind < 0 || beatKind > 1)
        fatalError("CMidiSample::setMetrNotes - Invalid beat kind");
    const int* keys = config.percKey[beatKind];
    const int* vels = config.percVel[beatKind];
    auto valid = [](int key) { return key >= 0 && key <= 127; };
    auto velocity = [](int v) { return quint8(std::max(0, std::min(v, 127))); };
    notes.clear();
    if (valid(keys[0]) && keys[0] == keys[1]) {
        notes.emplace_back(quint8(keys[0]), velocity(std::max(vels[0], vels[1])), onsetId);
        return;
    }
    for (int k = 0; k < 2; ++k)
        if (valid(keys[k]))
            notes.emplace_back(quint8(keys[k]), velocity(vels[k]), onsetId);
    if (notes.size() == 2 && notes[1].pitch < notes[0].pitch)
        std::swap(notes[0], notes[1]);
}

void CMidiSample::ser(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CMidiSample();
    quint16 version = 1;
    serWORD(ar, &version);
    serBYTE(ar, &volume);
    serBYTE(ar, &expression);
    serBYTE(ar, &pan);
    serFloat(ar, &tuning);
    serBYTE(ar, &bendRange);
    serWORD(ar, &pitchBend);
    serBYTE(ar, &program);
    serObjVector(ar, notes);
}
