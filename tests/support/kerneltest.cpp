#include "support/kerneltest.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace kerneltest {

namespace {

QString folder(const char* variable)
{
    return QString::fromLocal8Bit(qgetenv(variable));
}

} // namespace

Environment::Environment(int argc, char** argv)
{
    if (!m_root.isValid()) {
        std::fprintf(stderr, "kerneltest: no temporary folder\n");
        std::exit(1);
    }
    const QString root = m_root.path();
    // The run's font settings (test.sh pins the desktop font there) come along into the
    // private config folder, which fontconfig reads when the application starts.
    const QString runFonts = folder("XDG_CONFIG_HOME") + QStringLiteral("/fontconfig/fonts.conf");
    const struct
    {
        const char* variable;
        const char* sub;
    } folders[] = {{"HOME", "home"},
                   {"XDG_CONFIG_HOME", "config"},
                   {"XDG_DATA_HOME", "data"},
                   {"XDG_CACHE_HOME", "cache"},
                   {"QUORILO_TEST_MODULE_DIR", "module"}};
    for (const auto& f : folders) {
        const QString path = root + '/' + f.sub;
        QDir().mkpath(path);
        qputenv(f.variable, QFile::encodeName(path));
    }

    if (QFile::exists(runFonts) && QDir().mkpath(root + QStringLiteral("/config/fontconfig")))
        QFile::copy(runFonts, root + QStringLiteral("/config/fontconfig/fonts.conf"));

    for (int i = 0; i < argc; ++i)
        m_args.emplace_back(argv[i]);
    m_args.push_back("-moduleDir=" + QFile::encodeName(moduleDir()));
    for (QByteArray& a : m_args)
        m_argv.push_back(a.data());
    m_argv.push_back(nullptr);
    m_argc = int(m_args.size());
}

QString configHome()
{
    return folder("XDG_CONFIG_HOME");
}

QString dataHome()
{
    return folder("XDG_DATA_HOME");
}

QString moduleDir()
{
    return folder("QUORILO_TEST_MODULE_DIR");
}

} // namespace kerneltest
