#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QProcess;

// The desktop's default application for a kind of file, asked before a file is handed to
// the desktop: the desktop's opener starts and reports success whether or not any program
// takes the file, so that a missing program would show nothing at all.
enum class DefaultApp {
    found,   // a program is set and installed
    none,    // the desktop names none, or one that is not installed
    unknown, // the desktop could not be asked (xdg-mime missing or failing, or no answer
             // within the answer limit)
};

// Asks xdg-mime for the default application of a kind of file and looks for its desktop
// entry in the applications folders of the XDG data folders, while the event loop runs on:
// xdg-mime is a shell script that starts a few dozen programs, which takes seconds on a
// busy computer (more than ten with all cores taken). One question at a time; the answer
// comes as si_answered. GUI thread only.
class CDefaultAppQuery : public QObject
{
    Q_OBJECT

public:
    explicit CDefaultAppQuery(QObject* parent = nullptr);
    // Ends a running xdg-mime; no answer comes any more.
    ~CDefaultAppQuery() override;
    CDefaultAppQuery(const CDefaultAppQuery&) = delete;
    CDefaultAppQuery& operator=(const CDefaultAppQuery&) = delete;

    // Asks for mimeType (for example "application/pdf"). False, asking nothing, while the
    // answer to an earlier question is still to come.
    bool ask(const QString& mimeType);
    bool isAsking() const { return m_asking; }

    // How long xdg-mime may take before the desktop counts as one that cannot be asked:
    // far beyond what a busy computer needs, so that only a hung desktop reaches it.
    static double getAnswerLimit();
    // Changes that limit (60 s by default) for the whole process; a test of a desktop that
    // never answers shortens it.
    static void setAnswerLimit(double seconds);

    // What xdg-mime printed, or nothing when the desktop could not be asked.
    using DesktopSource = std::function<std::optional<QString>(const QString& mimeType)>;
    // Test seam for the whole process: the source takes the place of xdg-mime (an empty
    // function restores it); its answer comes through the event loop as xdg-mime's does.
    static void setDesktopSource(DesktopSource source);

signals:
    void si_answered(DefaultApp app);

private:
    void finish(DefaultApp app);

    QProcess* m_process = nullptr;
    QTimer m_limit;
    bool m_asking = false;
};
