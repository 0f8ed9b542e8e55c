#include "midi/CMidiSamplePlayer.h"

#include "foundation/fatalerror.h"
#include "midi/CMidiOut.h"

#include <vector>

void CMidiSamplePlayer::sendSample(int channel)
{
    if (!m_out)
        return;
    if (channel == -1) {
        for (int c = 0; c < 16; ++c)
            sendOne(c);
    } else {
        sendOne(channel);
    }
}

void CMidiSamplePlayer::sendOne(int c)
{
    const CMidiSample& m = m_mirror[c & 0x0F];
    m_out->sendAllSoundOff(c);
    m_out->sendVolume(c, m.volume);
    m_out->sendExpression(c, m.expression);
    m_out->sendPan(c, m.pan);
    m_out->sendTuning(c, m.tuning);
    m_out->sendBendRange(c, m.bendRange);
    m_out->sendPitchBend(c, m.pitchBend);
    m_out->sendProgram(c, m.program);
    for (const CMidiSampleNote& n : m.notes)
        m_out->sendNote(c, n.pitch, n.velocity);
}

void CMidiSamplePlayer::setCurrSample(int channel, const CMidiSample& s)
{
    if (channel < 0 || channel > 15)
        fatalError("CMidiSamplePlayer::setCurrSample - Invalid channel");
    CMidiSample& m = m_mirror[channel];
    if (!m_out) {
        m = s;
        return;
    }
    const int c = channel;
    // The notes of the old program are released before the program changes.
    if (s.program != m.program) {
        for (const CMidiSampleNote& n : m.notes)
            m_out->sendNote(c, n.pitch, 0);
        m.notes.clear();
    }
    const bool notesChange = s.notes != m.notes;
    std::vector<int> oldVel, oldId, newVel, newId;
    if (notesChange) {
        m.getNoteTables(oldVel, oldId);
        s.getNoteTables(newVel, newId);
        for (int p = 0; p < 128; ++p)
            if (oldVel[p] > 0 && (oldVel[p] != newVel[p] || oldId[p] != newId[p]))
                m_out->sendNote(c, p, 0);
    }
    if (s.volume != m.volume)
        m_out->sendVolume(c, s.volume);
    if (s.expression != m.expression)
        m_out->sendExpression(c, s.expression);
    if (s.pan != m.pan)
        m_out->sendPan(c, s.pan);
    if (!(s.tuning == m.tuning))
        m_out->sendTuning(c, s.tuning);
    if (s.bendRange != m.bendRange)
        m_out->sendBendRange(c, s.bendRange);
    if (s.pitchBend != m.pitchBend)
        m_out->sendPitchBend(c, s.pitchBend);
    if (s.program != m.program)
        m_out->sendProgram(c, s.program);
    if (notesChange) {
        for (int p = 0; p < 128; ++p)
            if (newVel[p] > 0 && (newVel[p] != oldVel[p] || newId[p] != oldId[p]))
                m_out->sendNote(c, p, newVel[p]);
    }
    m = s;
}
