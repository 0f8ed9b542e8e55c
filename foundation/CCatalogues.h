#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

// The translators of one program language, installed for the object's lifetime: Qt's own
// catalogues unless the language is English, then the program's unless it is German (the
// language of its texts). Each is loaded from name + "_" + language in the folder; a missing
// catalogue is installed empty and translates nothing.
class CCatalogues
{
public:
    CCatalogues(const QString& language, const QString& folder);

    // The catalogues found, as name + "_" + language.
    QStringList getLoaded() const { return m_loaded; }

private:
    std::vector<std::unique_ptr<QTranslator>> m_translators; // each removes itself when deleted
    QStringList m_loaded;
};
