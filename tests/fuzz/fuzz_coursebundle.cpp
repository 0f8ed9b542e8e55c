// Fuzzes the import of a course user's export bundle. The input is the bundle. Whatever it
// holds, nothing is written outside the new user's folder, which holds plain files only
// and is gone again when the import fails; a user that was imported exports to a bundle
// that imports to the same files.
#include "tests/fuzz/fuzzcourse.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace {

// The files of a user's folder by name; anything but a plain file breaks the run.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden
                                                             | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        fuzzCheck(info.isFile() && !info.isSymLink());
        files[info.fileName()] = CFuzzCourse::readAll(info.filePath());
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // libFuzzer starts with an empty input, which is no bundle.
    if (size == 0 || size > g_fuzzMaxInput)
        return 0;
    static CFuzzCourse s_fuzz;
    CCourse& course = s_fuzz.reset();
    const QString path = s_fuzz.rootPath(QStringLiteral("in.pemzoc"));
    CFuzzCourse::writeAll(path, data, size);

    QString stored, error;
    const bool header = course.readImportHeader(path, stored, error);
    const QString user = QStringLiteral("U");
    const bool imported = course.importUser(user, path, error);
    if (fuzzExpectsCleanLoad())
        fuzzCheck(imported);
    fuzzCheck(header || !imported);
    fuzzCheck(imported || !error.isEmpty());

    // Below the root: the bundle, and the user's folder with its files only when the
    // import succeeded.
    QStringList expected{path};
    if (imported) {
        const QString folder = s_fuzz.userPath(user);
        expected << folder;
        for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                                          | QDir::System | QDir::NoDotAndDotDot))
            expected << folder + QLatin1Char('/') + name;
    }
    QStringList found = s_fuzz.listAll();
    found.sort();
    expected.sort();
    fuzzCheck(found == expected);
    if (!imported)
        return 0;

    const std::map<QString, QByteArray> files = filesOf(s_fuzz.userPath(user));
    if (files.empty())
        return 0;
    const QString out = s_fuzz.rootPath(QStringLiteral("out.pemzoc"));
    fuzzCheck(course.exportUser(user, out, error));
    fuzzCheck(course.importUser(QStringLiteral("V"), out, error));
    fuzzCheck(filesOf(s_fuzz.userPath(QStringLiteral("V"))) == files);
    return 0;
}
