// The shipped course: its three descriptions, its 100 exercise scores, the generator that
// wrote them and the course-book picture. A broken resource must never reach a user.

#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "foundation/appconsts.h"

#include <QtTest>

#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>

namespace {

// --- A small, strict reader of Standard MIDI File chunks ---------------------------------

struct SmfNote
{
    int channel;
    int pitch;
    qint64 start;
    qint64 end;
};

struct SmfTrack
{
    std::vector<SmfNote> notes;
    bool tempo = false;
    bool timeSignature = false;
    bool keySignature = false;
};

struct Smf
{
    int format = -1;
    std::vector<SmfTrack> tracks;
};

class ByteReader
{
public:
    ByteReader(const QByteArray& data, int pos, int end) : m_data(data), m_pos(pos), m_end(end) {}
    bool atEnd() const { return m_pos >= m_end; }
    bool peek(int& v) const
    {
        if (atEnd())
            return false;
        v = quint8(m_data[m_pos]);
        return true;
    }
    bool byte(int& v)
    {
        if (!peek(v))
            return false;
        ++m_pos;
        return true;
    }
    bool number(int bytes, quint32& v)
    {
        v = 0;
        for (int i = 0, b = 0; i < bytes; ++i) {
            if (!byte(b))
                return false;
            v = (v << 8) | quint32(b);
        }
        return true;
    }
    // A variable-length quantity of at most four bytes.
    bool vlq(quint32& v)
    {
        v = 0;
        for (int i = 0, b = 0; i < 4; ++i) {
            if (!byte(b))
                return false;
            v = (v << 7) | quint32(b & 0x7F);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
    bool skip(quint32 n)
    {
        if (n > quint32(m_end - m_pos))
            return false;
        m_pos += int(n);
        return true;
    }

private:
    const QByteArray& m_data;
    int m_pos;
    int m_end;
};

bool readTrack(ByteReader r, SmfTrack& track, QString& why)
{
    qint64 tick = 0;
    int running = 0;
    bool ended = false;
    std::map<std::pair<int, int>, qint64> sounding;
    while (!r.atEnd()) {
        if (ended)
            return why = QStringLiteral("events after the end of the track"), false;
        quint32 delta = 0;
        int status = 0;
        if (!r.vlq(delta) || !r.peek(status))
            return why = QStringLiteral("broken delta time"), false;
        tick += delta;
        if (status & 0x80)
            r.byte(status);
        else if (running)
            status = running;
        else
            return why = QStringLiteral("data byte without status"), false;

        if (status == 0xFF) {
            int type = 0;
            quint32 len = 0;
            if (!r.byte(type) || !r.vlq(len) || !r.skip(len))
                return why = QStringLiteral("broken meta event"), false;
            track.tempo |= type == 0x51 && len == 3;
            track.timeSignature |= type == 0x58 && len == 4;
            track.keySignature |= type == 0x59 && len == 2;
            ended = type == 0x2F;
            running = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            quint32 len = 0;
            if (!r.vlq(len) || !r.skip(len))
                return why = QStringLiteral("broken system exclusive event"), false;
            running = 0;
        } else if (status > 0xF0) {
            return why = QStringLiteral("status %1 in a file").arg(status, 0, 16), false;
        } else {
            running = status;
            const int kind = status & 0xF0;
            const int channel = status & 0x0F;
            int data[2] = {0, 0};
            const int count = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            for (int i = 0; i < count; ++i)
                if (!r.byte(data[i]) || data[i] > 0x7F)
                    return why = QStringLiteral("broken channel message"), false;
            const auto key = std::make_pair(channel, data[0]);
            if (kind == 0x90 && data[1] > 0) {
                if (sounding.count(key))
                    return why = QStringLiteral("note %1 started twice").arg(data[0]), false;
                sounding[key] = tick;
            } else if (kind == 0x80 || kind == 0x90) {
                const auto it = sounding.find(key);
                if (it == sounding.end())
                    return why = QStringLiteral("note %1 ends unstarted").arg(data[0]), false;
                track.notes.push_back({channel, data[0], it->second, tick});
                sounding.erase(it);
            }
        }
    }
    if (!ended)
        return why = QStringLiteral("no end-of-track event"), false;
    if (!sounding.empty())
        return why = QStringLiteral("a note never ends"), false;
    return true;
}

bool readSmf(const QByteArray& data, Smf& smf, QString& why)
{
    ByteReader r(data, 0, data.size());
    quint32 id = 0, len = 0, format = 0, tracks = 0, division = 0;
    if (!r.number(4, id) || id != 0x4D546864 || !r.number(4, len) || len != 6
        || !r.number(2, format) || !r.number(2, tracks) || !r.number(2, division))
        return why = QStringLiteral("no header chunk"), false;
    if (format > 1)
        return why = QStringLiteral("format %1").arg(format), false;
    if (division == 0 || (division & 0x8000))
        return why = QStringLiteral("no ticks per quarter note"), false;
    smf.format = int(format);
    int pos = 14;
    for (quint32 t = 0; t < tracks; ++t) {
        ByteReader head(data, pos, data.size());
        if (!head.number(4, id) || id != 0x4D54726B || !head.number(4, len)
            || len > quint32(data.size() - pos - 8))
            return why = QStringLiteral("track chunk %1 missing").arg(t), false;
        SmfTrack track;
        if (!readTrack(ByteReader(data, pos + 8, pos + 8 + int(len)), track, why))
            return why = QStringLiteral("track %1: %2").arg(t).arg(why), false;
        smf.tracks.push_back(track);
        pos += 8 + int(len);
    }
    if (pos != data.size())
        return why = QStringLiteral("bytes after the last track"), false;
    return true;
}

// The first voice as the template import takes it: the first track with notes, and in it
// the lowest channel (a format-1 track holds one channel).
bool firstVoice(const Smf& smf, const SmfTrack*& track, std::vector<SmfNote>& voice, QString& why)
{
    for (const SmfTrack& t : smf.tracks) {
        if (t.notes.empty())
            continue;
        int channel = 16;
        for (const SmfNote& n : t.notes)
            channel = std::min(channel, n.channel);
        for (const SmfNote& n : t.notes) {
            if (n.channel == channel)
                voice.push_back(n);
            else if (smf.format == 1)
                return why = QStringLiteral("a track with several channels"), false;
        }
        track = &t;
        std::sort(voice.begin(), voice.end(),
                  [](const SmfNote& a, const SmfNote& b) { return a.start < b.start; });
        return true;
    }
    return why = QStringLiteral("no notes"), false;
}

// Where any voice can sing: E2 up to A5, and at most a tenth in one exercise.
constexpr int kLowestPitch = 40;
constexpr int kHighestPitch = 81;
constexpr int kWidestRange = 16;

} // namespace

class TestCourseContent : public QObject
{
    Q_OBJECT
private slots:
    void descriptions();
    void scores();
    void generatorReproducesResources();
    void courseBookPicture();
};

void TestCourseContent::descriptions()
{
    QTemporaryDir dir;
    std::vector<CCourseExercise> reference;
    for (const char* language : {"de", "en", "nl"}) {
        const QString lang = QString::fromLatin1(language);
        CCourseList list(dir.path(), lang, 0x23057802, 1);
        const CCourse* course = list.getCourse(g_courseId);
        QVERIFY(course);
        const std::vector<CCourseChapter> chapters = course->getChapters();
        const std::vector<CCourseExercise> exercises = course->getExercises();
        QCOMPARE(int(chapters.size()), 21);
        QCOMPARE(int(exercises.size()), 100);

        std::set<QString> ids;
        for (int c = 0; c < 21; ++c) {
            QVERIFY2(!chapters[size_t(c)].desc.isEmpty(), qPrintable(lang));
            QCOMPARE(chapters[size_t(c)].info, QString::number(c + 1));
            const int count = course->getChapterExCount(c);
            QVERIFY(count >= 3 && count <= 6);
            int first = 0, last = 0;
            course->getChapterRange(c, first, last);
            for (int e = first; e <= last; ++e) {
                const CCourseExercise& ex = exercises[size_t(e)];
                const QString id = QStringLiteral("ex_%1_%2")
                                       .arg(c + 1, 2, 10, QLatin1Char('0'))
                                       .arg(e - first + 1, 2, 10, QLatin1Char('0'));
                QCOMPARE(ex.id, id);
                QCOMPARE(ex.file, id + QStringLiteral(".mid"));
                QCOMPARE(ex.chapter, c);
                QVERIFY(ids.insert(ex.id).second);
            }
        }
        QCOMPARE(course->getChapterExCount(0), 5);
        int first = 0, last = 0;
        course->getChapterRange(20, first, last);
        QCOMPARE(first, 94);
        QCOMPARE(last, 99);

        // Only the texts differ between the languages.
        if (reference.empty())
            reference = exercises;
        for (size_t i = 0; i < exercises.size(); ++i) {
            QCOMPARE(exercises[i].id, reference[i].id);
            QCOMPARE(exercises[i].chapter, reference[i].chapter);
        }
    }
    QCOMPARE(reference.front().name, QStringLiteral("Violinschlüssel, C-Dur"));
}

void TestCourseContent::scores()
{
    QTemporaryDir dir;
    CCourseList list(dir.path(), QStringLiteral("de"), 0x23057802, 1);
    const CCourse* course = list.getCourse(g_courseId);
    QVERIFY(course);

    // Nothing lies in the course's resources but the descriptions and the scores.
    const QStringList files =
        QDir(QStringLiteral(":/courses/courseZelta")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 103);

    for (const CCourseExercise& ex : course->getExercises()) {
        const QString path = course->getExerciseFilePath(ex);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        Smf smf;
        QString why;
        QVERIFY2(readSmf(file.readAll(), smf, why), qPrintable(ex.id + ": " + why));
        const SmfTrack* track = nullptr;
        std::vector<SmfNote> voice;
        QVERIFY2(firstVoice(smf, track, voice, why), qPrintable(ex.id + ": " + why));
        QVERIFY2(track->tempo && track->timeSignature && track->keySignature,
                 qPrintable(ex.id + ": tempo, time or key signature missing"));
        QVERIFY2(voice.size() >= 8, qPrintable(ex.id));
        int lowest = 127, highest = 0;
        for (size_t i = 0; i < voice.size(); ++i) {
            QVERIFY2(i == 0 || voice[i].start >= voice[i - 1].end,
                     qPrintable(ex.id + ": the first voice is not monophonic"));
            lowest = std::min(lowest, voice[i].pitch);
            highest = std::max(highest, voice[i].pitch);
        }
        QVERIFY2(
            lowest >= kLowestPitch && highest <= kHighestPitch && highest - lowest <= kWidestRange,
            qPrintable(QStringLiteral("%1: range %2..%3").arg(ex.id).arg(lowest).arg(highest)));
    }
}

void TestCourseContent::generatorReproducesResources()
{
    const QString resources = QStringLiteral(QUORILO_SOURCE_DIR "/resources/courses");
    QTemporaryDir out;
    QProcess python;
    python.start(QStringLiteral("python3"), {resources + QStringLiteral("/make_course.py"),
                                             QStringLiteral("--out"), out.path()});
    QVERIFY2(python.waitForFinished(120000), "the generator did not finish");
    QVERIFY2(python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0,
             python.readAllStandardError().constData());

    // Every file the generator writes is committed byte for byte, and the committed
    // course holds no file the generator does not write.
    const auto listFiles = [](const QString& root) {
        QStringList names{QStringLiteral("courses.qrc")};
        QDirIterator it(root + QStringLiteral("/courseZelta"), QDir::Files);
        while (it.hasNext())
            names << QDir(root).relativeFilePath(it.next());
        names.sort();
        return names;
    };
    const QStringList written = listFiles(out.path());
    QCOMPARE(written.size(), 104); // 100 scores, 3 descriptions, the resource collection
    QCOMPARE(listFiles(resources), written);
    for (const QString& name : written) {
        QFile a(out.filePath(name)), b(resources + QLatin1Char('/') + name);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY2(a.readAll() == b.readAll(), qPrintable(name + " differs from the generator's"));
    }
}

void TestCourseContent::courseBookPicture()
{
    Q_INIT_RESOURCE(coursebook);
    const QImage picture(QStringLiteral(":/gui/images/courseZelta.png"));
    QVERIFY(!picture.isNull());
    QVERIFY(picture.hasAlphaChannel());
    QVERIFY(picture.width() >= 100 && picture.height() > picture.width());
}

QTEST_GUILESS_MAIN(TestCourseContent)

#include "tst_coursecontent.moc"
