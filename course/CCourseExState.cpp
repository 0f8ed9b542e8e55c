#include "course/CCourseExState.h"

#include "foundation/CSerializer.h"

#include <algorithm>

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
    else if (ar.isOk())
        *ds >> value;
    else
        value = QDateTime();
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
    if (ar.isLoading() && exIds.size() != states.size())
        ar.setCorrupt();
}
