#include "kernel/CDisplaySettings.h"

#include "foundation/CSerializer.h"
#include "foundation/numtools.h"

#include <tuple>
#include <utility>

namespace {

auto fields(const CDisplaySettings& d)
{
    return std::tie(d.backgrClav, d.backgrClavIntens, d.backgrClavOctSep, d.songCurve,
                    d.songCurveIntens, d.songCurveSmooth, d.discrPitch, d.discrPitchIntens,
                    d.discrPitchRating, d.score, d.scoreLineIntens, d.scoreNoteIntens,
                    d.scoreSyncIntens, d.scoreRating, d.metr, d.metrBeatIntens, d.metrBarLines,
                    d.metrBarNumbers, d.lyrics, d.lyricsIntens, d.lyricsColAccent, d.lyricsSize,
                    d.lyricsVoice, d.lyricsFillGaps);
}

} // namespace

bool CDisplaySettings::operator==(const CDisplaySettings& o) const
{
    return fields(*this) == fields(o);
}

void CDisplaySettings::sanitize()
{
    const CDisplaySettings def;
    for (auto [value, fallback] : {std::pair{&backgrClavIntens, def.backgrClavIntens},
                                   std::pair{&backgrClavOctSep, def.backgrClavOctSep},
                                   std::pair{&songCurveIntens, def.songCurveIntens},
                                   std::pair{&discrPitchIntens, def.discrPitchIntens},
                                   std::pair{&scoreLineIntens, def.scoreLineIntens},
                                   std::pair{&scoreNoteIntens, def.scoreNoteIntens},
                                   std::pair{&metrBeatIntens, def.metrBeatIntens},
                                   std::pair{&lyricsIntens, def.lyricsIntens}})
        *value = inRangeOr(*value, 0, 100, fallback);
    songCurveSmooth = inRangeOr(songCurveSmooth, 0, 2, def.songCurveSmooth);
    discrPitchRating = inRangeOr(discrPitchRating, 0, 2, def.discrPitchRating);
    scoreRating = inRangeOr(scoreRating, 0, 2, def.scoreRating);
    lyricsSize = inRangeOr(lyricsSize, -2, 2, def.lyricsSize);
    lyricsVoice = inRangeOr(lyricsVoice, -1, 15, def.lyricsVoice);
}

void CDisplaySettings::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CDisplaySettings();
    int version = 6;
    serInt32(ar, &version);
    serBool8(ar, &backgrClav);
    serInt32(ar, &backgrClavIntens);
    if (version > 3)
        serInt32(ar, &backgrClavOctSep);
    serBool8(ar, &songCurve);
    serInt32(ar, &songCurveIntens);
    serInt32(ar, &songCurveSmooth);
    serBool8(ar, &discrPitch);
    serInt32(ar, &discrPitchIntens);
    serInt32(ar, &discrPitchRating);
    serBool8(ar, &score);
    serInt32(ar, &scoreLineIntens);
    serInt32(ar, &scoreNoteIntens);
    serBool8(ar, &scoreSyncIntens);
    if (version > 1)
        serInt32(ar, &scoreRating);
    serBool8(ar, &metr);
    serInt32(ar, &metrBeatIntens);
    serBool8(ar, &metrBarLines);
    serBool8(ar, &metrBarNumbers);
    if (version <= 2)
        return;
    serBool8(ar, &lyrics);
    serInt32(ar, &lyricsIntens);
    if (version > 5)
        serBool8(ar, &lyricsColAccent);
    serInt32(ar, &lyricsSize);
    serInt32(ar, &lyricsVoice);
    if (version > 4)
        serBool8(ar, &lyricsFillGaps);
}
