#include "course/CCourseExState.h"

#include "foundation/CSerializer.h"

#include <QSet>

#include <algorithm>

// Whether the next date of an old stream form names a time zone: its spec byte follows the
// day (4 bytes before Qt 5.0, 8 from then) and the time (4 bytes). Qt 5.0's form stores a
// Qt::TimeSpec (0 to 2 without a zone), the others Qt's internal spec (4 is a zone).
static bool namesTimeZone(QDataStream& ds)
{
    const bool five = ds.version() >= QDataStream::Qt_5_0;
    const QByteArray head = ds.device() ? ds.device()->peek(five ? 13 : 9) : QByteArray();
    if (head.size() < (five ? 13 : 9))
        return false; // too short: the reader fails on its own
    const auto spec = qint8(head.back());
    return ds.version() == QDataStream::Qt_5_0 ? (spec < 0 || spec > 2) : spec == 4;
}

// The date in the form of the stream's own version: the progress file names the version
// it is written in (Qt 4.6, whose form knows no time zones). Forms from Qt 5.2 on may
// name a time zone; they go through the archive's checked reader, which never hands a
// stored zone id to the time-zone database unchecked.
static void serStreamDateTime(CSerializer& ar, QDateTime& value)
{
    QDataStream* ds = ar.getStream();
    if (ds->version() >= QDataStream::Qt_5_2)
        serDateTime(ar, value);
    else if (ar.isStoring())
        *ds << value;
    else if (ar.isOk() && !namesTimeZone(*ds))
        *ds >> value;
    else {
        // A zone that these forms cannot carry (Qt's reader would convert into a zone it
        // never read): the date is passed over and counts as unknown.
        if (ar.isOk())
            ds->skipRawData(ds->version() >= QDataStream::Qt_5_0 ? 13 : 9);
        value = QDateTime();
    }
}

// A stored rating that is not finite or lies outside its range (errors and completeness in
// [0, 1], the mean error -1 when nothing was rated) is no rating at all. The slack lets a
// total error that rounding put a hair above 1 through.
static bool isPlausible(const CRecordRating& r)
{
    constexpr double kSlack = 1e-9;
    const auto inUnit = [](double v) { return v >= -kSlack && v <= 1.0 + kSlack; };
    return inUnit(r.completeness) && inUnit(r.totalError)
           && (r.meanError == -1.0 || inUnit(r.meanError));
}

void CCourseExState::ser(CSerializer& ar)
{
    int version = 1;
    serInt32(ar, &version);
    serBool8(ar, &worked);
    serStreamDateTime(ar, date);
    rating.ser(ar);
    if (ar.isLoading() && !isPlausible(rating))
        rating = CRecordRating();
}

int CCourseProgress::find(const QString& exId) const
{
    const auto it = std::find(exIds.begin(), exIds.end(), exId);
    return it == exIds.end() ? -1 : int(it - exIds.begin());
}

void CCourseProgress::ser(CSerializer& ar)
{
    int version = 1;
    serInt32(ar, &version);
    serVectorString32(ar, exIds);
    serObjVector(ar, states);
    if (ar.isStoring())
        return;
    if (exIds.size() != states.size())
        ar.setCorrupt();
    else
        dropRepeatedIds();
}

void CCourseProgress::loadReadable(CSerializer& ar)
{
    exIds.clear();
    states.clear();
    int version = 0;
    serInt32(ar, &version);
    // Each list element by element, so that what precedes the damage stays; the lists
    // grow only by what was read.
    const auto readList = [&ar](const auto& readOne) {
        int count = 0;
        serInt32(ar, &count);
        for (int i = 0; i < count && ar.isOk(); ++i)
            readOne();
    };
    readList([&] {
        QString id;
        serString32(ar, &id);
        if (ar.isOk())
            exIds.push_back(id);
    });
    readList([&] {
        CCourseExState state;
        state.ser(ar);
        if (ar.isOk())
            states.push_back(state);
    });
    const size_t pairs = std::min(exIds.size(), states.size());
    exIds.resize(pairs);
    states.resize(pairs);
    dropRepeatedIds();
}

void CCourseProgress::dropRepeatedIds()
{
    QSet<QString> seen;
    size_t kept = 0;
    for (size_t i = 0; i < exIds.size(); ++i) {
        if (seen.contains(exIds[i]))
            continue;
        seen.insert(exIds[i]);
        exIds[kept] = exIds[i];
        states[kept] = states[i];
        ++kept;
    }
    exIds.resize(kept);
    states.resize(kept);
}
