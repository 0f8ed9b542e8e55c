// Fuzzes the reader of a course user's progress file ("content.inf"). The input is the
// file. Whatever it holds, the progress read has one state per id, each id once, and only
// finite ratings; the next change is written unless the file is of a newer program (which
// stays byte for byte), a damaged file lies aside byte for byte, and what is written reads
// back as the progress plus the change.
#include "tests/fuzz/fuzzcourse.h"

#include <QSet>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// The two leading versions name a newer program's file.
bool isNewer(const QByteArray& input)
{
    QDataStream ds(input);
    ds.setByteOrder(QDataStream::LittleEndian);
    qint32 content = 0, stream = 0;
    ds >> content >> stream;
    return ds.status() == QDataStream::Ok && stream >= 1
           && (content > 1 || stream > QDataStream().version());
}

bool isFinite(const CRecordRating& r)
{
    return std::isfinite(r.completeness) && std::isfinite(r.meanError)
           && std::isfinite(r.totalError);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > g_fuzzMaxInput)
        return 0;
    static CFuzzCourse s_fuzz;
    CCourse& course = s_fuzz.reset();
    const QString user = QStringLiteral("U");
    fuzzCheck(QDir().mkpath(s_fuzz.userPath(user)));
    const QString path = s_fuzz.userPath(user) + QStringLiteral("/content.inf");
    CFuzzCourse::writeAll(path, data, size);

    CCourseProgress progress;
    course.getProgress(user, progress);
    fuzzCheck(progress.exIds.size() == progress.states.size());
    for (const CCourseExState& state : progress.states)
        fuzzCheck(isFinite(state.rating));
    fuzzCheck(QSet<QString>(progress.exIds.begin(), progress.exIds.end()).size()
              == int(progress.exIds.size()));

    CCourseExState change;
    change.worked = true;
    change.date = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    change.rating.completeness = 1.0;
    change.rating.meanError = 0.25;
    change.rating.totalError = 0.25;
    const QString exId = QStringLiteral("ex_01_01");
    QString error;
    const bool saved = course.setExState(user, exId, change, error);
    if (fuzzExpectsCleanLoad())
        fuzzCheck(saved);
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    if (!saved) {
        fuzzCheck(!error.isEmpty() && isNewer(input));
        fuzzCheck(CFuzzCourse::readAll(path) == input);
        return 0;
    }
    const QString aside = s_fuzz.userPath(user) + QStringLiteral("/content-damaged-0.inf");
    if (QFileInfo::exists(aside))
        fuzzCheck(CFuzzCourse::readAll(aside) == input);

    CCourseProgress expected = progress;
    const int i = expected.find(exId);
    if (i < 0) {
        expected.exIds.push_back(exId);
        expected.states.push_back(change);
    } else {
        expected.states[size_t(i)].worked = true;
        expected.states[size_t(i)].date = change.date;
        expected.states[size_t(i)].rating = change.rating;
    }
    course.setUser(QString());
    CCourseProgress again;
    course.getProgress(user, again);
    fuzzCheck(again.exIds == expected.exIds);
    for (size_t k = 0; k < again.states.size(); ++k) {
        fuzzCheck(again.states[k].worked == expected.states[k].worked);
        fuzzCheck(again.states[k].rating == expected.states[k].rating);
    }
    return 0;
}
