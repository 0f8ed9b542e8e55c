#include "foundation/CCatalogues.h"

#include <QCoreApplication>

#include <initializer_list>

CCatalogues::CCatalogues(const QString& language, const QString& folder)
{
    const auto install = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const QString file = QLatin1String(name) + QLatin1Char('_') + language;
            m_translators.push_back(std::make_unique<QTranslator>());
            if (m_translators.back()->load(file, folder))
                m_loaded << file;
            QCoreApplication::installTranslator(m_translators.back().get());
        }
    };
    if (language != QLatin1String("en"))
        install({"qtbase", "qtscript", "qtquick1", "qtmultimedia", "qtxmlpatterns"});
    if (language != QLatin1String("de"))
        install({"Quorilo", "include"});
}
