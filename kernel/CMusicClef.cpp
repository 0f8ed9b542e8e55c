#include "kernel/CMusicClef.h"

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"

#include <QCoreApplication>

QString CMusicClef::getTypeName(int type, bool longForm)
{
    static const char* const shortNames[4] = {
        QT_TRANSLATE_NOOP("CMusicClef", "Violin"), QT_TRANSLATE_NOOP("CMusicClef", "Alt"),
        QT_TRANSLATE_NOOP("CMusicClef", "Tenor"), QT_TRANSLATE_NOOP("CMusicClef", "Bass")};
    static const char* const longNames[4] = {QT_TRANSLATE_NOOP("CMusicClef", "Violinschlüssel"),
                                             QT_TRANSLATE_NOOP("CMusicClef", "Altschlüssel"),
                                             QT_TRANSLATE_NOOP("CMusicClef", "Tenorschlüssel"),
                                             QT_TRANSLATE_NOOP("CMusicClef", "Bassschlüssel")};
    if (type < 0 || type > 3)
        fatalError("CMusicClef::getTypeName : Invalid type");
    return QCoreApplication::translate("CMusicClef", longForm ? longNames[type] : shortNames[type]);
}

int CMusicClef::typeOffset() const
{
    static const int offsets[4] = {-6, 0, 2, 6};
    return type >= 0 && type < 4 ? offsets[type] : offsets[0];
}

int CMusicClef::getLinePos(short step) const
{
    return step - 60 + typeOffset() - 7 * octave;
}

int CMusicClef::getStepFromLinePos(int pos) const
{
    return pos - typeOffset() + 7 * octave + 60;
}

void CMusicClef::serialize(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CMusicClef();
    int version = 1;
    serInt32(ar, &version);
    serInt32(ar, &type);
    serInt32(ar, &octave);
    if (!ar.isStoring()) {
        // Only a damaged file holds other values; the name tables know these only.
        if (type < treble || type > bass)
            type = treble;
        octave = qBound(-1, octave, 1);
    }
}
