#include "foundation/filetools.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <climits>
#include <set>

namespace {

const QString kModuleDirArg = QStringLiteral("-moduleDir=");

} // namespace

QString getModuleDirPathFrom(const QStringList& arguments, const QString& appDirPath)
{
    for (const QString& arg : arguments)
        if (arg.startsWith(kModuleDirArg, Qt::CaseSensitive))
            return arg.mid(kModuleDirArg.size());
    return appDirPath;
}

QString getModuleDirPath(bool useArgument)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    if (!useArgument)
        return appDir;
    return getModuleDirPathFrom(QCoreApplication::arguments(), appDir);
}

QDir getModuleDir(bool useArgument)
{
    return QDir(getModuleDirPath(useArgument));
}

bool readFileBytes(const QString& path, std::vector<char>& buffer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        buffer.clear();
        return false;
    }
    const qint64 size = file.size();
    if (size < 0 || quint64(size) > buffer.max_size()) {
        buffer.clear();
        return false;
    }
    buffer.resize(size_t(size));
    if (size == 0)
        return true;
    if (file.read(buffer.data(), size) != size) {
        buffer.clear();
        return false;
    }
    return true;
}

bool writeFileBytes(const QString& path, const std::vector<char>& buffer)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 size = qint64(buffer.size());
    if (size > 0 && file.write(buffer.data(), size) != size)
        return false;
    // A write that only fails when the buffered bytes reach the disk is a failure too.
    if (!file.flush())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

CopyResult copyDeviceBytes(QIODevice& from, QIODevice& to, qint64 count,
                           const std::function<bool(qint64 done)>& onPiece)
{
    std::vector<char> piece(size_t(std::min(std::max(count, qint64(0)), g_copyPieceBytes)));
    for (qint64 done = 0; done < count;) {
        const qint64 n = std::min(count - done, g_copyPieceBytes);
        if (from.read(piece.data(), n) != n)
            return CopyResult::readFailed;
        if (to.write(piece.data(), n) != n)
            return CopyResult::writeFailed;
        done += n;
        if (onPiece && !onPiece(done))
            return CopyResult::stopped;
    }
    return CopyResult::copied;
}

QString getUniqueFilePath(const QDir& dir, const QString& prefix, const QString& suffix)
{
    for (qint64 n = 0;; ++n) {
        const QString path = dir.filePath(prefix + QString::number(n) + suffix);
        if (!QFile::exists(path))
            return path;
    }
}

QString getUniqueName(const QString& base, const std::vector<QString>& names, const QString& prefix,
                      const QString& suffix, int startNumber, int first, int last,
                      bool alwaysNumbered)
{
    const int count = int(std::min<size_t>(names.size(), size_t(INT_MAX)));
    if (first == -1) {
        first = 0;
        last = count - 1;
    }
    first = std::max(first, 0);
    last = std::min(last, count - 1);

    std::set<QString> taken;
    for (int i = first; i <= last; ++i)
        taken.insert(names[size_t(i)]);

    if (!alwaysNumbered && !taken.count(base))
        return base;
    for (qint64 n = startNumber;; ++n) {
        const QString candidate = base + prefix + QString::number(n) + suffix;
        if (!taken.count(candidate))
            return candidate;
    }
}
