#pragma once

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"

#include <QByteArray>
#include <QDataStream>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <vector>

// Named settings records that outlive projects: built-in profiles first, then the user's,
// which are stored as one blob under a settings key: int32 version, the manager's own
// head (serHead), int32 number of user profiles, then each name and record.
//
// Each loaded record goes through its sanitize function. A blob that this program cannot
// read (a newer version or damaged data) is left in the
// settings as it is: save() only replaces it after the user has changed the profiles, so
// running an older program once does not wipe a newer program's profiles.
template<class Sett>
class CProfileManager
{
public:
    virtual ~CProfileManager() = default;

    void setKey(const QString& key, int version)
    {
        m_key = key;
        m_version = version;
    }
    const QString& getKey() const { return m_key; }

    // Number of profiles, built-ins included.
    int getNumProfiles() const { return int(m_names.size()); }
    // Profiles from this index on belong to the user.
    int getFirstUserIndex() const { return m_builtinCount; }

    QString getProfileName(int i) const
    {
        if (i < 0 || i >= getNumProfiles())
            fail("getProfileName - Invalid index");
        return m_names[size_t(i)];
    }
    void getProfile(int i, Sett& out) const
    {
        if (i < 0 || i >= getNumProfiles())
            fail("getProfile - Invalid index");
        out = m_profiles[size_t(i)];
    }

    // The first profile, built-ins included, equal to s; -1 when none.
    int findProfile(const Sett& s) const
    {
        for (size_t i = 0; i < m_profiles.size(); ++i)
            if (m_profiles[i] == s)
                return int(i);
        return -1;
    }
    // The first user profile named name; -1 when none.
    int findUserProfile(const QString& name) const
    {
        for (int i = m_builtinCount; i < getNumProfiles(); ++i)
            if (m_names[size_t(i)] == name)
                return i;
        return -1;
    }

    // Replaces the settings of the user profile of that name, else appends a user profile
    // (also when a built-in has the name); returns its index.
    int addProfile(const QString& name, const Sett& s)
    {
        if (name.isEmpty())
            fail("addProfile - Invalid name");
        m_changed = true;
        int i = findUserProfile(name);
        if (i >= 0) {
            m_profiles[size_t(i)] = s;
            return i;
        }
        m_names.push_back(name);
        m_profiles.push_back(s);
        return getNumProfiles() - 1;
    }
    // Removes a user profile; the later ones move down.
    void delProfile(int i)
    {
        if (i < m_builtinCount || i >= getNumProfiles())
            fail("delProfile - Invalid index");
        m_changed = true;
        m_names.erase(m_names.begin() + i);
        m_profiles.erase(m_profiles.begin() + i);
    }

    // Writes the user profiles under the key (nothing without a key, and nothing while an
    // unreadable stored blob has not been changed by the user).
    void save()
    {
        if (m_key.isEmpty() || (m_storedUnreadable && !m_changed))
            return;
        QByteArray bytes;
        {
            QDataStream ds(&bytes, QIODevice::WriteOnly);
            CSerializer ar(&ds, true, true);
            int version = m_version;
            serInt32(ar, &version);
            serHead(ar);
            int n = getNumProfiles() - m_builtinCount;
            serInt32(ar, &n);
            for (int i = m_builtinCount; i < getNumProfiles(); ++i) {
                serString32(ar, &m_names[size_t(i)]);
                m_profiles[size_t(i)].ser(ar);
            }
        }
        QSettings().setValue(m_key, bytes);
        m_storedUnreadable = false;
        m_changed = false;
    }

    // Drops the user profiles and reads them from the key (nothing without a key). A blob
    // of a newer version or with damaged data leaves only the built-ins.
    void load()
    {
        if (m_key.isEmpty())
            return;
        dropUserProfiles();
        m_storedUnreadable = false;
        m_changed = false;
        const QVariant value = QSettings().value(m_key);
        if (!value.isValid())
            return;
        const QByteArray bytes = value.toByteArray();
        QDataStream ds(bytes);
        CSerializer ar(&ds, false, true);
        int version = 0;
        serInt32(ar, &version);
        if (!ar.isOk() || version > m_version) {
            m_storedUnreadable = true;
            return;
        }
        serHead(ar);
        int n = 0;
        serInt32(ar, &n);
        if (ar.checkLoadCount(n, 4)) {
            for (int k = 0; k < n && ar.isOk(); ++k) {
                QString name;
                Sett s;
                serString32(ar, &name);
                s.ser(ar);
                s.sanitize(); // a damaged value becomes its default, as in a project
                m_names.push_back(name);
                m_profiles.push_back(s);
            }
        }
        if (!ar.isOk()) {
            dropUserProfiles();
            m_storedUnreadable = true;
        }
    }

protected:
    explicit CProfileManager(const char* className) : m_className(className) {}

    // Built-ins are added by the constructor of the concrete manager, before anything else.
    void addBuiltin(const QString& name, const Sett& s)
    {
        m_names.push_back(name);
        m_profiles.push_back(s);
        m_builtinCount = getNumProfiles();
    }
    void markChanged() { m_changed = true; }

    // What the concrete manager stores before the user profiles; reset by resetHead when
    // the stored blob cannot be read.
    virtual void serHead(CSerializer&) {}
    virtual void resetHead() {}

private:
    [[noreturn]] void fail(const char* problem) const
    {
        fatalError(QString("%1::%2").arg(QLatin1String(m_className), QLatin1String(problem)));
    }
    void dropUserProfiles()
    {
        m_names.resize(size_t(m_builtinCount));
        m_profiles.resize(size_t(m_builtinCount));
        resetHead();
    }

    const char* m_className;
    QString m_key;
    int m_version = 1;
    std::vector<QString> m_names;
    std::vector<Sett> m_profiles;
    int m_builtinCount = 0;
    bool m_storedUnreadable = false; // the stored blob could not be read
    bool m_changed = false;          // the user changed the profiles since the last load
};
