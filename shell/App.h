#pragma once

#include <QApplication>
#include <QString>

// The application object. Besides QApplication it receives the platform's file-open
// events: it keeps the path of the latest one (read once after start, when the events that
// came before the program listened are handled) and passes every one on as si_fileOpen.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int& argc, char** argv);

    // The path of the latest file-open event; empty when none came.
    QString getFileOpenPath() const { return m_fileOpenPath; }

signals:
    void si_fileOpen(const QString& sFile);

protected:
    bool event(QEvent* event) override;

private:
    QString m_fileOpenPath;
};
