#include "trovex/container.h"

#include <QString>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace trovex {

namespace {

// No score entry is larger when unpacked.
constexpr zip_uint64_t kMaxEntrySize = 64u << 20;

struct ArchiveCloser
{
    void operator()(zip_t* z) const { zip_discard(z); }
};

bool readEntry(zip_t* z, zip_int64_t index, QByteArray& out)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
        || st.size > kMaxEntrySize)
        return false;
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(index), 0);
    if (!f)
        return false;
    out.resize(int(st.size));
    zip_int64_t done = 0;
    while (done < zip_int64_t(st.size)) {
        const zip_int64_t n = zip_fread(f, out.data() + done, st.size - zip_uint64_t(done));
        if (n <= 0)
            break;
        done += n;
    }
    zip_fclose(f);
    return done == zip_int64_t(st.size);
}

QString rootFileOf(const QByteArray& containerXml)
{
    QXmlStreamReader r(containerXml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement
            && r.name() == QLatin1String("rootfile")) {
            const QStringRef type = r.attributes().value(QLatin1String("media-type"));
            if (type.isEmpty() || type.contains(QLatin1String("musicxml")))
                return r.attributes().value(QLatin1String("full-path")).toString();
        }
    }
    return QString();
}

} // namespace

bool isContainer(const QByteArray& data)
{
    return data.startsWith(QByteArray("PK\x03\x04", 4));
}

bool readContainer(const QByteArray& data, QByteArray& xml)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return false;
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return false;
    }
    zip_t* z = archive.get();
    QString root;
    const zip_int64_t containerIndex = zip_name_locate(z, "META-INF/container.xml", 0);
    QByteArray containerXml;
    if (containerIndex >= 0 && readEntry(z, containerIndex, containerXml))
        root = rootFileOf(containerXml);
    zip_int64_t index = root.isEmpty() ? -1 : zip_name_locate(z, root.toUtf8().constData(), 0);
    if (index < 0) {
        const zip_int64_t count = zip_get_num_entries(z, 0);
        for (zip_int64_t i = 0; i < count && index < 0; ++i) {
            const QString name = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
            if (!name.startsWith(QLatin1String("META-INF/"))
                && (name.endsWith(QLatin1String(".xml"))
                    || name.endsWith(QLatin1String(".musicxml"))))
                index = i;
        }
    }
    return index >= 0 && readEntry(z, index, xml);
}

} // namespace trovex
