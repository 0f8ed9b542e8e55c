#include "kernel/CSoundSettings.h"

#include "foundation/CSerializer.h"
#include "foundation/numtools.h"
#include "kernel/CMusicTime.h"
#include "kernel/CSongDoc.h"

void CSoundSettings::setVoiceCount(unsigned n)
{
    voiceOn.fill(true, int(n));
    voiceVol.assign(n, 100);
    voiceInstrOwn.fill(false, int(n));
    voiceInstr.assign(n, 0);
}

int CSoundSettings::getVoiceCount() const
{
    const size_t n = voiceVol.size();
    if (size_t(voiceOn.size()) != n || size_t(voiceInstrOwn.size()) != n || voiceInstr.size() != n)
        return -1;
    return int(n);
}

bool CSoundSettings::operator==(const CSoundSettings& o) const
{
    return recOn[0] == o.recOn[0] && recOn[1] == o.recOn[1] && recVol == o.recVol
           && specOn == o.specOn && specVol == o.specVol && specInstrOwn == o.specInstrOwn
           && specInstr == o.specInstr && specOffRec == o.specOffRec && accOn == o.accOn
           && accVol == o.accVol && voiceOn == o.voiceOn && voiceVol == o.voiceVol
           && voiceInstrOwn == o.voiceInstrOwn && voiceInstr == o.voiceInstr && metrOn == o.metrOn
           && metrVol == o.metrVol && metrCountInOnly == o.metrCountInOnly && metrNum == o.metrNum
           && metrDenom == o.metrDenom && metrConfig == o.metrConfig && tempo[0] == o.tempo[0]
           && tempo[1] == o.tempo[1] && loop == o.loop && punch == o.punch
           && punchPreS == o.punchPreS && punchPreBeats == o.punchPreBeats;
}

void CSoundSettings::sanitize(int beatDenominator)
{
    const CSoundSettings def;
    auto volume = [](int v, int fallback) { return inRangeOr(v, 0, 200, fallback); };
    auto program = [](int p) { return inRangeOr(p, 0, 127, 0); };
    recVol = volume(recVol, def.recVol);
    specVol = volume(specVol, def.specVol);
    accVol = volume(accVol, def.accVol);
    metrVol = volume(metrVol, def.metrVol);
    for (int& v : voiceVol)
        v = volume(v, 100);
    specInstr = program(specInstr);
    for (int& p : voiceInstr)
        p = program(p);
    if (!CMusicTime(metrNum, metrDenom).isValid()) {
        metrNum = 1;
        metrDenom = beatDenominator;
    }
    for (double& t : tempo)
        t = inRangeOr(t, CSongDoc::kMinTempoFactor, CSongDoc::kMaxTempoFactor, 1.0);
    punchPreS = inRangeOr(punchPreS, 0.0, 60.0, def.punchPreS);
    punchPreBeats = inRangeOr(punchPreBeats, 0, 64, def.punchPreBeats);
}

void CSoundSettings::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CSoundSettings();
    int version = 4;
    serInt32(ar, &version);
    serBool8(ar, &recOn[0]);
    serBool8(ar, &recOn[1]);
    serInt32(ar, &recVol);
    serBool8(ar, &specOn);
    serInt32(ar, &specVol);
    serBool8(ar, &specInstrOwn);
    serInt32(ar, &specInstr);
    serBool8(ar, &specOffRec);
    serBool8(ar, &accOn);
    serInt32(ar, &accVol);
    serVectorBoolBits(ar, voiceOn);
    serVectorInt32(ar, voiceVol);
    serVectorBoolBits(ar, voiceInstrOwn);
    serVectorInt32(ar, voiceInstr);
    serBool8(ar, &metrOn);
    serInt32(ar, &metrVol);
    serBool8(ar, &metrCountInOnly);
    serInt32(ar, &metrNum);
    serInt32(ar, &metrDenom);
    if (version > 3) {
        metrConfig.ser(ar);
    } else {
        for (auto& keys : metrConfig.percKey) {
            serInt32(ar, &keys[0]);
            keys[1] = -1;
        }
    }
    serDouble(ar, &tempo[0]);
    serDouble(ar, &tempo[1]);
    if (version >= 3) {
        serBool8(ar, &loop);
        serBool8(ar, &punch);
        serDouble(ar, &punchPreS);
        serInt32(ar, &punchPreBeats);
    }
    // Only a damaged file holds a metronome interval without length.
    if (ar.isLoading() && (metrNum <= 0 || metrDenom <= 0)) {
        metrNum = 1;
        metrDenom = 4;
    }
}
