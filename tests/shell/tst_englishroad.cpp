// The English program on a singer's everyday road, in-process and headless, with the
// English catalogues installed as the program installs them: the first start (splash,
// video question, sound set-up), an example opened, a template imported, playing,
// recording, saving, the docks, every tool tip, the dialogs of the menus, the errors of a
// damaged project opened, of a damaged score imported, of a save on a full disk and of a
// damaged course progress imported (with clicks), the
// page-turn mark dragged and the window closed with changes. Every text shown on the way
// is collected (window titles, labels, buttons, list entries, boxes, the status bar, menus
// and tool tips, also of widgets out of sight, the tool tips shown where the mouse rests,
// and the texts the custom widgets paint), and none may still be German. The splash shows
// the English picture (english-splash.png in the test output).
//
// A text counts as German when
// - it, or one of its lines, is a source text of the English catalogues (placeholders
//   standing for anything) that is not also a translation there, or
// - it holds a German letter (ä, ö, ü, ß) or a common German word ("und", "nicht",
//   "Sie", "Datei" ...).

#include "foundation/filedialogs.h"
#include "foundation/numtools.h"
#include "kernel/CKernel.h"
#include "programdriver.h"
#include "sound/CSoundManager.h"
#include "support/fakesoundwizard.h"
#include "support/fakesoundworkers.h"
#include "support/fulldisk.h"
#include "support/hangguard.h"
#include "support/kerneltest.h"
#include "support/textrecorder.h"
#include "support/widgettest.h"
#include "view/ActionWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QWizard>
#include <QWizardPage>
#include <QXmlStreamReader>

#include <functional>

using namespace programdriver;

namespace {

App* s_app = nullptr;

CSoundWizard* makeFakeWizard()
{
    return new FakeSoundWizard;
}

// --- What counts as German -----------------------------------------------------------

class GermanRule
{
public:
    // Reads the English catalogues of the sources.
    bool load()
    {
        for (const char* name : {"Quorilo_en.ts", "include_en.ts"}) {
            QFile file(QStringLiteral(QUORILO_SOURCE_DIR "/translations/") + name);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            QXmlStreamReader xml(&file);
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("source"))
                    m_sources.insert(normalised(xml.readElementText()));
                else if (xml.name() == QLatin1String("translation"))
                    m_translations.insert(normalised(xml.readElementText()));
            }
            if (xml.hasError())
                return false;
        }
        m_sources -= m_translations;
        // Sources with placeholders match any text in their place; those that are little
        // more than placeholders would match everything and are left to the markers.
        const QRegularExpression placeholder(QStringLiteral("%(?:L?\\d+|n)"));
        for (const QString& s : qAsConst(m_sources)) {
            if (!s.contains(placeholder))
                continue;
            QString rest = s;
            rest.remove(placeholder);
            if (rest.count(QRegularExpression(QStringLiteral("\\w"))) < 6)
                continue;
            QStringList pieces = s.split(placeholder);
            for (QString& piece : pieces)
                piece = QRegularExpression::escape(piece);
            const QString pattern = pieces.join(QStringLiteral(".*"));
            m_patterns.emplace_back(QRegularExpression::anchoredPattern(pattern));
        }
        return !m_sources.isEmpty() && !m_translations.isEmpty();
    }

    bool isGerman(const QString& shown) const
    {
        const QString text = normalised(shown);
        if (text.isEmpty())
            return false;
        static const QRegularExpression markers(
            QStringLiteral("[äöüÄÖÜß]|\\b(?:und|oder|nicht|der|die|das|den|dem|des|ist|mit|für|"
                           "Sie|eine|einen|wird|werden|zum|zur|auf|bei|bitte|Datei|wählen|"
                           "Fehler|Aufnahme|Übung|Vorlage|Stimme|Einstellungen)\\b"),
            QRegularExpression::CaseInsensitiveOption
                | QRegularExpression::UseUnicodePropertiesOption);
        if (markers.match(text).hasMatch())
            return true;
        QStringList pieces = text.split('\n');
        pieces.prepend(text);
        for (const QString& piece : pieces) {
            const QString p = piece.trimmed();
            if (m_sources.contains(p))
                return true;
            for (const QRegularExpression& pattern : m_patterns)
                if (pattern.match(p).hasMatch())
                    return true;
        }
        return false;
    }

    // Without accelerator marks and tags, the lines' white space folded.
    static QString normalised(QString text)
    {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove('&');
        text.replace('\x01', '&');
        if (Qt::mightBeRichText(text)) {
            text.replace(QRegularExpression(QStringLiteral("<br\\s*/?>|</p>")),
                         QStringLiteral("\n"));
            text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
            text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        }
        QStringList lines = text.split('\n');
        for (QString& line : lines)
            line = line.simplified();
        lines.removeAll(QString());
        return lines.join('\n');
    }

private:
    QSet<QString> m_sources; // German only: not also a translation
    QSet<QString> m_translations;
    std::vector<QRegularExpression> m_patterns;
};

// --- Collecting the shown texts --------------------------------------------------------

class Harvest
{
public:
    // The texts of a window and of its visible widgets, and what they paint.
    void addWindow(QWidget* window, const QString& where)
    {
        addWidget(window, where);
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible())
                addWidget(w, where);
        TextRecorder recorder(window->size().expandedTo(QSize(1, 1)));
        window->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
        for (const QString& t : recorder.joinedTexts())
            add(t, where + QStringLiteral(" (painted)"));
    }

    void addActions(const QList<QAction*>& actions, const QString& where)
    {
        for (QAction* a : actions) {
            if (!a->isVisible())
                continue;
            add(a->text(), where);
            add(a->toolTip(), where + QStringLiteral(" tool tip"));
            add(a->statusTip(), where + QStringLiteral(" status tip"));
            if (a->menu())
                addActions(a->menu()->actions(), where + " > " + a->text());
        }
    }

    void add(const QString& text, const QString& where)
    {
        if (!text.trimmed().isEmpty())
            m_texts.insert(text, where);
    }

    // Every tool tip of the window: the fixed ones of all its widgets, also those out of
    // sight (a tool bar's overflow, a page not shown), and the one each visible widget
    // shows when the mouse rests on its middle (custom widgets make theirs there).
    void addToolTips(QWidget* window, const QString& where)
    {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QString at = where + '/' + QString::fromLatin1(w->metaObject()->className()) + ' '
                               + w->objectName();
            add(w->toolTip(), at + QStringLiteral(" tool tip"));
            add(w->statusTip(), at + QStringLiteral(" status tip"));
            if (!w->isVisible() || w->isWindow())
                continue;
            const QPoint middle = w->rect().center();
            QHelpEvent help(QEvent::ToolTip, middle, w->mapToGlobal(middle));
            QApplication::sendEvent(w, &help);
            if (QToolTip::isVisible()) {
                add(QToolTip::text(), at + QStringLiteral(" tool tip shown"));
                QToolTip::hideText();
                ++m_toolTipsShown;
            }
        }
    }
    int toolTipsShown() const { return m_toolTipsShown; }

    // Every German text with where it was shown.
    QStringList german(const GermanRule& rule) const
    {
        QStringList found;
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
            if (rule.isGerman(it.key()))
                found << it.value() + QStringLiteral(": ") + it.key();
        return found;
    }

    bool contains(const QString& text) const { return m_texts.contains(text); }
    bool containsLine(const QString& line) const
    {
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
            if (it.key().split('\n').contains(line))
                return true;
        return false;
    }
    int size() const { return m_texts.size(); }

private:
    void addWidget(QWidget* w, const QString& where)
    {
        const QString at = where + '/' + QString::fromLatin1(w->metaObject()->className());
        if (w->isWindow())
            add(w->windowTitle(), at + QStringLiteral(" title"));
        add(w->toolTip(), at + QStringLiteral(" tool tip"));
        add(w->statusTip(), at + QStringLiteral(" status tip"));
        if (auto* label = qobject_cast<QLabel*>(w))
            add(label->text(), at);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text(), at);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title(), at);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i), at);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            add(edit->placeholderText(), at);
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            add(text->toPlainText(), at);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            add(plain->toPlainText(), at);
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i), at);
        else if (auto* status = qobject_cast<QStatusBar*>(w))
            add(status->currentMessage(), at);
        else if (auto* dock = qobject_cast<QDockWidget*>(w))
            add(dock->windowTitle(), at);
        else if (auto* page = qobject_cast<QWizardPage*>(w)) {
            add(page->title(), at);
            add(page->subTitle(), at);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            if (const QAbstractItemModel* model = view->model())
                for (int r = 0; r < model->rowCount(); ++r)
                    for (int c = 0; c < model->columnCount(); ++c)
                        add(model->index(r, c).data().toString(), at);
        }
        if (qobject_cast<QMenu*>(w) || qobject_cast<QToolBar*>(w))
            addActions(w->actions(), at);
    }

    QMap<QString, QString> m_texts; // text -> where it was first seen
    int m_toolTipsShown = 0;
};

// Collects the texts of every wizard page as the page comes up: the driver walks the
// sound set-up through all pages at once.
class WizardWatch : public QObject
{
public:
    explicit WizardWatch(Harvest* harvest) : m_harvest(harvest) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* page = qobject_cast<QWizardPage*>(watched))
                if (auto* wizard = qobject_cast<QWizard*>(page->window()))
                    m_harvest->addWindow(wizard,
                                         QStringLiteral("sound set-up ") + page->objectName());
        return false;
    }

private:
    Harvest* m_harvest;
};

// Answers the modal dialogs and popups a command brings up while it runs: each one's
// texts go to the harvest first. File dialogs get the next queued path, the import's
// dialogs are accepted, boxes get the button asked for, anything else is closed.
class ModalAnswers
{
public:
    explicit ModalAnswers(Harvest* harvest) : m_harvest(harvest)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }

    QStringList files;                                       // for the next file dialogs
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok; // for the boxes
    // What to do with a dialog of that object name (after its texts are collected).
    QMap<QString, std::function<void(QWidget*)>> dialogActions;

private:
    void tick()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            w = QApplication::activePopupWidget();
        if (!w || w == m_handled)
            return;
        m_handled = w;
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        m_harvest->addWindow(w, name);
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            m_harvest->add(box->informativeText(), name);
            programdriver::clickButton(box, boxAnswer);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
            if (files.isEmpty()) {
                QTimer::singleShot(0, dialog, &QDialog::reject);
                return;
            }
            dialog->selectFile(files.takeFirst());
            QTimer::singleShot(0, dialog, &QDialog::accept);
        } else if (dialogActions.contains(name)) {
            const std::function<void(QWidget*)> action = dialogActions.value(name);
            QTimer::singleShot(0, w, [w, action] { action(w); });
        } else if (name.startsWith(QLatin1String("SpecImport"))) {
            QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->accept(); });
        } else {
            QTimer::singleShot(0, w, [w] { widgettest::closeModal(w); });
        }
    }

    Harvest* m_harvest;
    QTimer m_timer;
    QPointer<QWidget> m_handled;
};

QAction* findAction(MainWindow* window, const QString& text)
{
    for (QAction* a : window->findChildren<QAction*>())
        if (GermanRule::normalised(a->text()) == text)
            return a;
    qFatal("no action %s", qPrintable(text));
    return nullptr;
}

bool waitForState(CKernel::SoundState state)
{
    return QTest::qWaitFor([state] { return g_pKernel->getSoundState() == state; }, kHangGuardMs);
}

} // namespace

class TestEnglishRoad : public QObject
{
    Q_OBJECT

private slots:
    void germanRuleKnowsTheCatalogues_data();
    void germanRuleKnowsTheCatalogues();
    void everydayRoadShowsNoGerman();
};

void TestEnglishRoad::germanRuleKnowsTheCatalogues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("german");
    QTest::newRow("source") << "Datei erfolgreich gespeichert" << true;
    QTest::newRow("source with an argument") << "Aufnahmetempo: 80 %" << true;
    QTest::newRow("source as a line of a longer text") << "x.mid\n\nSound-Leiste" << true;
    QTest::newRow("German letter in rich text") << "<b>Tempo</b> zurück" << true;
    QTest::newRow("German word") << "Bitte warten" << true;
    QTest::newRow("translation") << "File saved" << false;
    QTest::newRow("same in both") << "Tempo" << false;
    QTest::newRow("user data") << "Are You Sleeping (Round).mid" << false;
    QTest::newRow("number") << "120 %" << false;
}

// The rule itself: catalogue sources and German words count, English texts do not.
void TestEnglishRoad::germanRuleKnowsTheCatalogues()
{
    QFETCH(QString, text);
    QFETCH(bool, german);
    GermanRule rule;
    QVERIFY(rule.load());
    QCOMPARE(rule.isGerman(text), german);
}

void TestEnglishRoad::everydayRoadShowsNoGerman()
{
    GermanRule rule;
    QVERIFY(rule.load());
    QTemporaryDir work;
    QVERIFY(work.isValid());

    // The module folder holds the built English catalogues and the English examples.
    const QString module = kerneltest::moduleDir();
    const QDir built(QStringLiteral(QUORILO_BINARY_DIR "/bin/translations"));
    QVERIFY(QDir().mkpath(module + QStringLiteral("/translations")));
    QVERIFY(QDir().mkpath(module + QStringLiteral("/example/en")));
    for (const QString& name : built.entryList({QStringLiteral("*_en.qm")}, QDir::Files)) {
        QFile::remove(module + QStringLiteral("/translations/") + name);
        QVERIFY(
            QFile::copy(built.filePath(name), module + QStringLiteral("/translations/") + name));
    }
    const QDir examples(QStringLiteral(QUORILO_SOURCE_DIR "/resources/example/en"));
    for (const QString& name : examples.entryList(QDir::Files)) {
        QFile::remove(module + QStringLiteral("/example/en/") + name);
        QVERIFY(
            QFile::copy(examples.filePath(name), module + QStringLiteral("/example/en/") + name));
    }

    // A fresh installation set to English; sound through fake devices.
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrevo"));
    QCoreApplication::setApplicationName(CKernel::getSettingsAppName());
    QSettings().clear();
    QSettings().setValue(QStringLiteral("kernel/language"), QStringLiteral("en"));
    fakesound::state() = fakesound::State();
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    CSoundManager::setWizardFactory(&makeFakeWizard);
    QStringList toOpen; // the files the next open dialogs choose, else the chorale
    setFileDialogRunner([&](bool save, QWidget*, const QString&, const QString&, const QString&) {
        // A name without the project's extension, which the program adds.
        if (save)
            return work.filePath(QStringLiteral("take"));
        return toOpen.isEmpty() ? examples.filePath(QStringLiteral("Triad Chorale.mid"))
                                : toOpen.takeFirst();
    });
    const QString savedTo = work.filePath(QStringLiteral("take.pemzo"));
    // A project, a score and a course progress bundle that are not what their names say.
    const QString damagedProject = work.filePath(QStringLiteral("damaged.pemzo"));
    const QString damagedScore = work.filePath(QStringLiteral("damaged.mid"));
    const QString damagedBundle = work.filePath(QStringLiteral("damaged.pemzoc"));
    for (const QString& path : {damagedProject, damagedScore, damagedBundle}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(300, '\x5a')) == 300);
    }
    QImage splash; // as the splash screen showed it

    Harvest harvest;
    WizardWatch wizardWatch(&harvest);
    qApp->installEventFilter(&wizardWatch);
    QStringList steps;
    const auto look = [&](MainWindow* window, const QString& where) {
        harvest.addWindow(window, where);
        for (QDockWidget* dock : window->findChildren<QDockWidget*>())
            if (dock->isVisible() && dock->isFloating())
                harvest.addWindow(dock, where);
        steps << where;
    };

    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            look(window, QStringLiteral("start"));
            harvest.addActions(window->menuBar()->actions(), QStringLiteral("menu"));
            for (QToolBar* bar : window->findChildren<QToolBar*>())
                harvest.addActions(bar->actions(), QStringLiteral("tool bar"));

            // An example, opened through its dialog and the import's dialogs.
            {
                ModalAnswers answers(&harvest);
                answers.files << examples.filePath(QStringLiteral("Are You Sleeping (Round).mid"));
                findAction(window, QStringLiteral("Open Example..."))->trigger();
                look(window, QStringLiteral("example opened"));
                if (!g_pKernel->getSongDoc()->hasSpec())
                    return closeSoon(window);
            }
            // Every dock.
            for (const char* text :
                 {"Pitch and Rating", "Display", "Sound", "Magnifier", "Overtones"}) {
                QAction* show = findAction(window, QLatin1String(text));
                if (!show->isChecked())
                    show->trigger();
            }
            QTest::qWait(100);
            look(window, QStringLiteral("docks"));
            harvest.addToolTips(window, QStringLiteral("tool tips"));
            for (QDockWidget* dock : window->findChildren<QDockWidget*>())
                if (dock->isFloating())
                    harvest.addToolTips(dock, QStringLiteral("tool tips"));

            // A template of chords imported into the project: the chord levels are offered.
            {
                ModalAnswers answers(&harvest);
                findAction(window, QStringLiteral("Import Practice Template..."))->trigger();
                look(window, QStringLiteral("imported"));
            }

            // Saving: the status bar says so.
            findAction(window, QStringLiteral("Save Project"))->trigger();
            look(window, QStringLiteral("saved"));

            // A damaged project opened with clicks: the error box and the status bar.
            {
                ModalAnswers answers(&harvest);
                toOpen << damagedProject;
                if (widgettest::clickMenuEntry(
                        window->menuBar(), findAction(window, QStringLiteral("Open Project..."))))
                    look(window, QStringLiteral("failed load"));
            }
            // A score that is none imported: the import's box.
            {
                ModalAnswers answers(&harvest);
                toOpen << damagedScore;
                findAction(window, QStringLiteral("Import Practice Template..."))->trigger();
                look(window, QStringLiteral("failed import"));
            }
            // Saved on a full disk: the box names the reason.
            {
                ModalAnswers answers(&harvest);
                const fulldisk::CFullDiskSaves full;
                findAction(window, QStringLiteral("Save Project"))->trigger();
                look(window, QStringLiteral("failed save"));
            }
            // A damaged course progress imported with clicks in the course dialog.
            {
                ModalAnswers answers(&harvest);
                toOpen << damagedBundle;
                answers.dialogActions.insert(QStringLiteral("CourseZeltaDlg"), [](QWidget* dlg) {
                    QTest::mouseClick(widgettest::child<QPushButton>(dlg, "buUserImport"),
                                      Qt::LeftButton);
                    widgettest::closeModal(dlg);
                });
                if (widgettest::clickMenuEntry(
                        window->menuBar(),
                        findAction(window, QStringLiteral("Sight-Singing Course..."))))
                    look(window, QStringLiteral("failed course import"));
            }

            // Playing and recording.
            findAction(window, QStringLiteral("Play"))->trigger();
            if (waitForState(CKernel::soundPlay)) {
                look(window, QStringLiteral("playing"));
                findAction(window, QStringLiteral("Play"))->trigger();
            }
            {
                ModalAnswers answers(&harvest);
                findAction(window, QStringLiteral("Record"))->trigger();
                if (waitForState(CKernel::soundRec)) {
                    look(window, QStringLiteral("recording"));
                    findAction(window, QStringLiteral("Record"))->trigger();
                }
            }
            waitForState(CKernel::soundOff);

            // The dialogs of the menus, each looked at and closed.
            for (const char* text : {"Choose Voice...", "Transpose...", "Tuning...", "Language...",
                                     "Delete Recording..."}) {
                ModalAnswers answers(&harvest);
                answers.boxAnswer = QMessageBox::Cancel;
                findAction(window, QLatin1String(text))->trigger();
            }

            // The page-turn mark dragged: the plane explains the two halves.
            ActionWidget* plane = g_pGui->getActionWidget();
            const double f = plane->getPageTurnF(g_pKernel->getSongDoc()->getPractMode());
            const QPoint mark(roundToInt(f * plane->width()) - 2, plane->planeHeight() - 2);
            widgettest::sendMouseMove(plane, mark);
            look(window, QStringLiteral("page-turn mark"));
            widgettest::sendMousePress(plane, mark);
            widgettest::sendMouseMove(plane, mark - QPoint(20, 0), Qt::LeftButton);
            harvest.addWindow(plane, QStringLiteral("page-turn mark dragged"));
            widgettest::sendMouseRelease(plane, mark - QPoint(20, 0));

            // The take is a change: closing asks whether to save it.
            closeSoon(window);
        },
        [&](QMessageBox* box) {
            harvest.addWindow(box, QStringLiteral("box"));
            harvest.add(box->informativeText(), QStringLiteral("box"));
            clickButton(box, QMessageBox::No);
        },
        [&] {
            if (!splash.isNull())
                return;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* screen = qobject_cast<QSplashScreen*>(w))
                    if (screen->isVisible())
                        splash = screen->pixmap().toImage();
        },
        120000);
    qApp->removeEventFilter(&wizardWatch);
    setFileDialogRunner({});
    CSoundManager::setWorkersFactory(nullptr);
    CSoundManager::setWizardFactory(nullptr);

    QCOMPARE(log.exitCode, 0);
    // The whole road was walked: the start's question, the wizard, the closing question,
    // every step between, and what the steps show in English.
    QCOMPARE(log.modalTexts.size(), 3);
    QVERIFY2(log.modalTexts.at(1) == QLatin1String("SoundWizardDlg"),
             qPrintable(log.modalTexts.join('\n')));
    QCOMPARE(steps,
             (QStringList{"start", "example opened", "docks", "imported", "saved", "failed load",
                          "failed import", "failed save", "failed course import", "playing",
                          "recording", "page-turn mark"}));
    QVERIFY(QFileInfo::exists(savedTo));
    const QStringList german = harvest.german(rule);
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
    for (const char* text :
         {"File saved", "highest", "Left half of the picture: continuous scrolling",
          "Error Loading", "Error Importing", "Import Progress"})
        QVERIFY2(harvest.contains(QLatin1String(text)), text);
    // A full disk is named in English too.
    QVERIFY(harvest.containsLine(QStringLiteral("No space left on device")));
    // The tool tips were shown where the mouse rests, not only read.
    QVERIFY2(harvest.toolTipsShown() > 20, qPrintable(QString::number(harvest.toolTipsShown())));
    // The splash of the English program is not the German picture.
    QVERIFY(!splash.isNull());
    QVERIFY(widgettest::savePicture(splash, widgettest::testOutputDir()
                                                + QStringLiteral("/english-splash.png")));
    const QImage germanSplash =
        QImage(QStringLiteral(":/gui/images/splashScreen.png")).convertToFormat(splash.format());
    QCOMPARE(splash.size(), germanSplash.size());
    QVERIFY(splash != germanSplash);
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    App app(env.appArgc(), env.appArgv());
    s_app = &app;
    Q_INIT_RESOURCE(shell);
    TestEnglishRoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_englishroad.moc"
