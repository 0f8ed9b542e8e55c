// The display panel on a real kernel: every control edits its field of the current mode's
// display settings, the profile list with its tie-break and the add and delete commands,
// the lyric-voice list, what each practice mode shows, the coupled score intensities,
// the course locks, and the section states that travel with the document.
#include "panels/DisplayWidget.h"

#include "course/CCourseList.h"
#include "foundation/QWidgetX.h"
#include "foundation/widgettools.h"
#include "kernel/CDisplaySettManager.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"

#include "support/displayfixture.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace widgettest;

namespace {

template<class T>
T* control(const QWidget& panel, const char* name)
{
    T* w = panel.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QComboBox* combo(const QWidget& panel, const char* name)
{
    return control<QComboBox>(panel, name);
}

// The kernel's services while no panel is shown.
CPlainGuiServices s_noGui;

// Stands in for the GUI controller: passes the kernel's signals on to the panel and
// collects the panel's section states when the kernel stores the view state.
class Controller : public CGuiServices
{
public:
    explicit Controller(CKernel& kernel) : m_kernel(kernel)
    {
        kernel.setGuiServices(this);
        panel = std::make_unique<DisplayWidget>();
        DisplayWidget* p = panel.get();
        QObject::connect(&kernel, &CKernel::si_docUpdate, p, &DisplayWidget::_on_update);
        QObject::connect(&kernel, &CKernel::si_docDisplaySettUpdate, p,
                         &DisplayWidget::_on_displaySettUpdate);
        QObject::connect(&kernel, &CKernel::si_exPassed, p, &DisplayWidget::_on_exPassed);
    }
    ~Controller() override { m_kernel.setGuiServices(&s_noGui); }
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    void storeViewState(CViewSettings& sett, int mode) override
    {
        panel->storeViewState(sett, mode);
    }
    void showHelp(const QString&) override {}

    std::unique_ptr<DisplayWidget> panel;

private:
    CKernel& m_kernel;
};

struct Voice
{
    const char* name;
    bool lyrics;
};

// A template of those voices (with one syllable each where they have lyrics), in score mode.
void setScore(CKernel& kernel, const std::vector<Voice>& voices, int practVoice)
{
    CSongTemplate t;
    for (size_t i = 0; i < voices.size(); ++i) {
        t.voiceNames.push_back(QString::fromLatin1(voices[i].name));
        t.voiceChannels.push_back(int(i));
        t.voiceMaps.emplace_back();
        CMidiLyricTab lyrics;
        if (voices[i].lyrics) {
            lyrics.times = {0.0};
            lyrics.texts = {QStringLiteral("La")};
        }
        t.voiceLyrics.push_back(lyrics);
        t.voicePartCounts.push_back(1);
        t.voiceStaffIdA.push_back(0);
        t.voiceStaffIdB.push_back(0);
        t.voiceStaffTransp.push_back(0);
    }
    CSongDoc& doc = *kernel.getSongDoc();
    doc.setTemplate(t, practVoice, 1);
    doc.setPractMode(CSongDoc::modeSpec);
}

const CDisplaySettings& shown(CKernel& kernel)
{
    CSongDoc& doc = *kernel.getSongDoc();
    return doc.getDisplaySett(doc.getPractMode());
}

// Every field away from its default, the lyrics from the third voice.
CDisplaySettings unusual()
{
    CDisplaySettings s = displayfixture::changedDisplay();
    s.lyricsVoice = 2;
    return s;
}

// A user's profile for free practice: there the lyric-voice list is empty, and every edit
// stores the default voice.
CDisplaySettings ownProfile()
{
    CDisplaySettings s = unusual();
    s.lyricsVoice = -1;
    return s;
}

QList<int> itemData(const QComboBox* box)
{
    QList<int> data;
    for (int i = 0; i < box->count(); ++i)
        data << (box->itemData(i).isValid() ? box->itemData(i).toInt() : INT_MIN);
    return data;
}

int currentData(const QComboBox* box)
{
    return box->currentIndex() < 0 ? INT_MIN : box->currentData().toInt();
}

// Runs the panel's add command. The name dialog gets `name` (empty: it is cancelled), an
// overwrite question, if one comes, `overwrite`. Returns the name the dialog proposed;
// *asked tells whether the question came.
QString addProfile(DisplayWidget& panel, const QString& name, bool overwrite = true,
                   bool* asked = nullptr)
{
    QString proposed;
    std::shared_ptr<ModalWatch> question;
    auto dialog = handleNextModal([&](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("edName"));
        proposed = edit->text();
        if (name.isEmpty()) {
            closeModal(w);
            return;
        }
        edit->setText(name);
        question = handleNextModal([overwrite](QWidget* box) {
            qobject_cast<QMessageBox*>(box)
                ->button(overwrite ? QMessageBox::Ok : QMessageBox::Cancel)
                ->click();
        });
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    control<QPushButton>(panel, "buProfileAdd")->click();
    if (!dialog->handled)
        qWarning("the name dialog did not open");
    if (asked)
        *asked = question && question->handled;
    return proposed;
}

// Runs the delete command and answers its question.
void removeProfile(DisplayWidget& panel, bool confirm)
{
    auto question = handleNextModal([confirm](QWidget* box) {
        qobject_cast<QMessageBox*>(box)
            ->button(confirm ? QMessageBox::Ok : QMessageBox::Cancel)
            ->click();
    });
    control<QPushButton>(panel, "buProfileRemove")->click();
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Voice>)
Q_DECLARE_METATYPE(std::function<void(CDisplaySettings&)>)

class TestDisplayWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void controlsEditTheirField_data();
    void controlsEditTheirField();
    void controlsShowTheSettings();
    void tipsAndLooks();
    void profileList();
    void profileTieBreak();
    void profileAddAndOverwrite();
    void profileRemove();
    void lyricsVoices_data();
    void lyricsVoices();
    void visibilityByMode();
    void equalScoreIntensities();
    void courseLocks();
    void sectionStates();
    void pictures();

private:
    std::unique_ptr<CKernel> m_kernel;
};

void TestDisplayWidget::initTestCase()
{
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    m_kernel->setGuiServices(&s_noGui);
}

void TestDisplayWidget::init()
{
    m_kernel->newDoc();
    CDisplaySettManager& mgr = *m_kernel->getDisplaySettManager();
    while (mgr.getNumProfiles() > mgr.getFirstUserIndex())
        mgr.delProfile(mgr.getFirstUserIndex());
    mgr.save();
}

void TestDisplayWidget::cleanupTestCase()
{
    m_kernel.reset();
}

void TestDisplayWidget::controlsEditTheirField_data()
{
    // Each of the 24 controls, the value it is given and the field that takes it; the
    // rest of the record stays as it was.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<std::function<void(CDisplaySettings&)>>("change");
    using S = CDisplaySettings&;
    auto row = [](const char* name, int value, std::function<void(CDisplaySettings&)> change) {
        QTest::newRow(name) << QString::fromLatin1(name) << value << change;
    };
    row("chkBackgrClav", 1, [](S s) { s.backgrClav = true; });
    row("slBackgrClavIntens", 40, [](S s) { s.backgrClavIntens = 40; });
    row("slBackgrClavOctSep", 41, [](S s) { s.backgrClavOctSep = 41; });
    row("chkSongCurve", 1, [](S s) { s.songCurve = true; });
    row("slSongCurveIntens", 42, [](S s) { s.songCurveIntens = 42; });
    row("cbSongCurveSmooth", 1, [](S s) { s.songCurveSmooth = 1; });
    row("chkDiscrPitch", 1, [](S s) { s.discrPitch = true; });
    row("slDiscrPitchIntens", 43, [](S s) { s.discrPitchIntens = 43; });
    row("cbDiscrPitchRating", 0, [](S s) { s.discrPitchRating = 0; });
    row("chkScore", 1, [](S s) { s.score = true; });
    row("slScoreLineIntens", 44, [](S s) { s.scoreLineIntens = 44; });
    row("slScoreNoteIntens", 45, [](S s) { s.scoreNoteIntens = 45; });
    row("chkScoreSyncIntens", 1, [](S s) {
        s.scoreSyncIntens = true;
        s.scoreNoteIntens = s.scoreLineIntens;
    });
    row("cbScoreRating", 1, [](S s) { s.scoreRating = 1; });
    row("chkMetr", 1, [](S s) { s.metr = true; });
    row("slMetrBeatIntens", 46, [](S s) { s.metrBeatIntens = 46; });
    row("chkMetrBarLines", 1, [](S s) { s.metrBarLines = true; });
    row("chkMetrBarNumbers", 1, [](S s) { s.metrBarNumbers = true; });
    row("chkLyrics", 1, [](S s) { s.lyrics = true; });
    row("slLyricsIntens", 47, [](S s) { s.lyricsIntens = 47; });
    row("chkLyricsColAccent", 0, [](S s) { s.lyricsColAccent = false; });
    row("cbLyricsSize", 2, [](S s) { s.lyricsSize = 2; });
    row("cbLyricsVoice", -1, [](S s) { s.lyricsVoice = -1; });
    row("chkLyricsFillGaps", 1, [](S s) { s.lyricsFillGaps = true; });
}

void TestDisplayWidget::controlsEditTheirField()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(std::function<void(CDisplaySettings&)>, change);

    setScore(*m_kernel, {{"Sopran", true}, {"Alt", false}, {"Tenor", true}}, 0);
    Controller gui(*m_kernel);
    m_kernel->setDisplaySett(unusual());
    const CDisplaySettings freeBefore = m_kernel->getSongDoc()->getDisplaySett(CSongDoc::modeFree);
    CDisplaySettings expected = unusual();
    change(expected);

    QWidget* w = gui.panel->findChild<QWidget*>(name);
    QVERIFY(w);
    // Controls of switched-off sections are disabled, but they still carry their fields.
    if (auto* box = qobject_cast<QCheckBox*>(w))
        box->setChecked(!box->isChecked());
    else if (auto* slider = qobject_cast<QSlider*>(w))
        slider->setValue(value);
    else if (name == QLatin1String("cbLyricsSize") || name == QLatin1String("cbLyricsVoice"))
        setComboByData(static_cast<QComboBox*>(w), value);
    else
        static_cast<QComboBox*>(w)->setCurrentIndex(value);
    QVERIFY(shown(*m_kernel) == expected);
    QVERIFY(m_kernel->getSongDoc()->getDisplaySett(CSongDoc::modeFree) == freeBefore);
}

void TestDisplayWidget::controlsShowTheSettings()
{
    // Written from the document without a word back to it.
    setScore(*m_kernel, {{"Sopran", true}, {"Alt", false}, {"Tenor", true}}, 0);
    Controller gui(*m_kernel);
    const DisplayWidget& p = *gui.panel;
    CSongDoc& doc = *m_kernel->getSongDoc();
    doc.setDisplaySett(CSongDoc::modeSpec, unusual());
    int modified = 0;
    QObject context;
    connect(m_kernel.get(), &CKernel::si_docModified, &context, [&modified] { ++modified; });
    gui.panel->_on_displaySettUpdate();
    QCOMPARE(modified, 0);
    QVERIFY(doc.getDisplaySett(CSongDoc::modeSpec) == unusual());

    const CDisplaySettings s = unusual();
    QCOMPARE(control<QCheckBox>(p, "chkBackgrClav")->isChecked(), s.backgrClav);
    QCOMPARE(control<QSlider>(p, "slBackgrClavIntens")->value(), s.backgrClavIntens);
    QCOMPARE(control<QSlider>(p, "slBackgrClavOctSep")->value(), s.backgrClavOctSep);
    QCOMPARE(control<QCheckBox>(p, "chkSongCurve")->isChecked(), s.songCurve);
    QCOMPARE(control<QSlider>(p, "slSongCurveIntens")->value(), s.songCurveIntens);
    QCOMPARE(combo(p, "cbSongCurveSmooth")->currentIndex(), s.songCurveSmooth);
    QCOMPARE(control<QCheckBox>(p, "chkDiscrPitch")->isChecked(), s.discrPitch);
    QCOMPARE(control<QSlider>(p, "slDiscrPitchIntens")->value(), s.discrPitchIntens);
    QCOMPARE(combo(p, "cbDiscrPitchRating")->currentIndex(), s.discrPitchRating);
    QCOMPARE(control<QCheckBox>(p, "chkScore")->isChecked(), s.score);
    QCOMPARE(control<QSlider>(p, "slScoreLineIntens")->value(), s.scoreLineIntens);
    QCOMPARE(control<QSlider>(p, "slScoreNoteIntens")->value(), s.scoreNoteIntens);
    QCOMPARE(control<QCheckBox>(p, "chkScoreSyncIntens")->isChecked(), s.scoreSyncIntens);
    QCOMPARE(combo(p, "cbScoreRating")->currentIndex(), s.scoreRating);
    QCOMPARE(control<QCheckBox>(p, "chkMetr")->isChecked(), s.metr);
    QCOMPARE(control<QSlider>(p, "slMetrBeatIntens")->value(), s.metrBeatIntens);
    QCOMPARE(control<QCheckBox>(p, "chkMetrBarLines")->isChecked(), s.metrBarLines);
    QCOMPARE(control<QCheckBox>(p, "chkMetrBarNumbers")->isChecked(), s.metrBarNumbers);
    QCOMPARE(control<QCheckBox>(p, "chkLyrics")->isChecked(), s.lyrics);
    QCOMPARE(control<QSlider>(p, "slLyricsIntens")->value(), s.lyricsIntens);
    QCOMPARE(control<QCheckBox>(p, "chkLyricsColAccent")->isChecked(), s.lyricsColAccent);
    QCOMPARE(currentData(combo(p, "cbLyricsSize")), s.lyricsSize);
    QCOMPARE(currentData(combo(p, "cbLyricsVoice")), s.lyricsVoice);
    QCOMPARE(control<QCheckBox>(p, "chkLyricsFillGaps")->isChecked(), s.lyricsFillGaps);
    // The check boxes grey out their sections' contents.
    QVERIFY(!control<QWidget>(p, "wi1Score")->isEnabled());

    // The sizes, with their values, in the panel's own list.
    QCOMPARE(itemData(combo(p, "cbLyricsSize")), (QList<int>{-2, -1, 0, 1, 2}));
}

void TestDisplayWidget::tipsAndLooks()
{
    // Every control explains itself in a tool tip and the status bar; the section rows
    // carry their colours.
    Controller gui(*m_kernel);
    const DisplayWidget& p = *gui.panel;
    int seen = 0;
    for (QWidget* w : p.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(w);
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QAbstractSlider*>(w)
            && !qobject_cast<QComboBox*>(w) && !label)
            continue;
        if (!w->parentWidget()->objectName().startsWith(QLatin1String("wi"))
            && w->parentWidget()->objectName() != QLatin1String("widget"))
            continue; // a combo box's own parts
        QVERIFY2(!w->toolTip().isEmpty(), qPrintable(w->objectName()));
        QVERIFY2(!w->statusTip().isEmpty(), qPrintable(w->objectName()));
        ++seen;
    }
    QCOMPARE(seen, 51); // the controls and their labels
    const QComboBox* box = combo(p, "cbProfile");
    QVERIFY(box->toolTip().contains('\n'));
    QVERIFY(!box->statusTip().contains('\n'));

    for (const char* name : {"wi0BackgrClav", "wi0Score", "wi0Lyrics"})
        QCOMPARE(control<QWidgetX>(p, name)->backgroundBrush().color(), QColor(210, 210, 255));
    for (const char* name : {"wi1SongCurve", "wi1Metr"}) {
        const QGradient* gradient = control<QWidgetX>(p, name)->backgroundBrush().gradient();
        QVERIFY(gradient && gradient->type() == QGradient::LinearGradient);
        QCOMPARE(gradient->stops().first().second, QColor(230, 230, 255));
        QCOMPARE(gradient->stops().last().second, QColor(200, 200, 200));
    }
}

void TestDisplayWidget::profileList()
{
    // The ten built-ins, and after a separator the user's own; the box shows the profile
    // equal to the settings, none when none is.
    Controller gui(*m_kernel);
    const DisplayWidget& p = *gui.panel;
    QComboBox* box = combo(p, "cbProfile");
    QPushButton* remove = control<QPushButton>(p, "buProfileRemove");
    QCOMPARE(itemData(box), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(currentData(box), int(CDisplaySettManager::profileClav));
    QVERIFY(!remove->isEnabled());
    QVERIFY(box->font().italic());
    QCOMPARE(box->maxVisibleItems(), 20);

    CDisplaySettings own = unusual();
    m_kernel->getDisplaySettManager()->addProfile(QStringLiteral("Eigenes"), own);
    m_kernel->setDisplaySett(own);
    QCOMPARE(itemData(box), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, INT_MIN, 10}));
    QCOMPARE(box->itemText(11), QStringLiteral("Eigenes"));
    QCOMPARE(currentData(box), 10);
    QVERIFY(remove->isEnabled());

    // Picking a profile hands its settings to the document.
    box->setCurrentIndex(box->findData(7));
    CDisplaySettings seventh;
    m_kernel->getDisplaySettManager()->getProfile(7, seventh);
    QVERIFY(shown(*m_kernel) == seventh);
    QCOMPARE(currentData(box), 7);
    QVERIFY(!remove->isEnabled());

    // Settings equal to no profile: nothing current, nothing to delete.
    control<QSlider>(p, "slBackgrClavIntens")->setValue(77);
    QCOMPARE(box->currentIndex(), -1);
    QVERIFY(!remove->isEnabled());
}

void TestDisplayWidget::profileTieBreak()
{
    // A user profile with the values of built-in 2: the one the user picks stays shown;
    // without a pick, the lowest index is.
    CDisplaySettManager& mgr = *m_kernel->getDisplaySettManager();
    CDisplaySettings second;
    mgr.getProfile(2, second);
    mgr.addProfile(QStringLiteral("Wie Nummer 3"), second);
    m_kernel->setDisplaySett(second);

    Controller gui(*m_kernel);
    QComboBox* box = combo(*gui.panel, "cbProfile");
    QCOMPARE(currentData(box), 2);
    box->setCurrentIndex(box->findData(10));
    QCOMPARE(currentData(box), 10);
    QVERIFY(control<QPushButton>(*gui.panel, "buProfileRemove")->isEnabled());
    gui.panel->_on_displaySettUpdate();
    gui.panel->_on_update();
    QCOMPARE(currentData(box), 10);
    box->setCurrentIndex(box->findData(2));
    gui.panel->_on_displaySettUpdate();
    QCOMPARE(currentData(box), 2);
}

void TestDisplayWidget::profileAddAndOverwrite()
{
    CDisplaySettManager& mgr = *m_kernel->getDisplaySettManager();
    Controller gui(*m_kernel);
    QComboBox* box = combo(*gui.panel, "cbProfile");
    const CDisplaySettings builtin0 = shown(*m_kernel);

    // Cancelled: nothing stored. A built-in was shown last, so no name is proposed.
    QCOMPARE(addProfile(*gui.panel, QString()), QString());
    QCOMPARE(mgr.getNumProfiles(), 10);

    // A new profile equal to built-in 0 is shown as current.
    bool asked = true;
    QCOMPARE(addProfile(*gui.panel, QStringLiteral("Mein Chor"), true, &asked), QString());
    QVERIFY(!asked);
    QCOMPARE(mgr.getNumProfiles(), 11);
    QCOMPARE(mgr.getProfileName(10), QStringLiteral("Mein Chor"));
    QCOMPARE(currentData(box), 10);
    QVERIFY(QSettings().contains(QStringLiteral("kernel/displayProfiles")));

    // The same name again asks first; Cancel keeps the stored values, OK replaces them.
    control<QSlider>(*gui.panel, "slSongCurveIntens")->setValue(33);
    const CDisplaySettings changed = shown(*m_kernel);
    QCOMPARE(addProfile(*gui.panel, QStringLiteral("Mein Chor"), false, &asked),
             QStringLiteral("Mein Chor"));
    QVERIFY(asked);
    CDisplaySettings stored;
    mgr.getProfile(10, stored);
    QVERIFY(stored == builtin0);
    addProfile(*gui.panel, QStringLiteral("Mein Chor"), true, &asked);
    QVERIFY(asked);
    QCOMPARE(mgr.getNumProfiles(), 11);
    mgr.getProfile(10, stored);
    QVERIFY(stored == changed);
    QCOMPARE(currentData(box), 10);

    // Kept across projects: a new manager reads it back.
    CDisplaySettManager reread;
    reread.setKey(QStringLiteral("kernel/displayProfiles"), CKernel::kDisplayProfilesVersion);
    reread.load();
    QCOMPARE(reread.findUserProfile(QStringLiteral("Mein Chor")), 10);
}

void TestDisplayWidget::profileRemove()
{
    // Two user profiles with equal values; deleting the shown one leaves the settings and
    // shows the other, whose name the next dialog proposes; deleting that one too leaves
    // nothing current and nothing proposed.
    CDisplaySettManager& mgr = *m_kernel->getDisplaySettManager();
    mgr.addProfile(QStringLiteral("A"), ownProfile());
    mgr.addProfile(QStringLiteral("B"), ownProfile());
    m_kernel->setDisplaySett(ownProfile());
    Controller gui(*m_kernel);
    QComboBox* box = combo(*gui.panel, "cbProfile");
    box->setCurrentIndex(box->findData(11));

    removeProfile(*gui.panel, false);
    QCOMPARE(mgr.getNumProfiles(), 12);
    QCOMPARE(currentData(box), 11);

    removeProfile(*gui.panel, true);
    QCOMPARE(mgr.getNumProfiles(), 11);
    QVERIFY(shown(*m_kernel) == ownProfile());
    QCOMPARE(currentData(box), 10);
    QCOMPARE(box->currentText(), QStringLiteral("A"));
    QCOMPARE(addProfile(*gui.panel, QString()), QStringLiteral("A"));

    // A change away from every profile keeps the name to propose.
    control<QSlider>(*gui.panel, "slLyricsIntens")->setValue(1);
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(addProfile(*gui.panel, QString()), QStringLiteral("A"));
    control<QSlider>(*gui.panel, "slLyricsIntens")->setValue(ownProfile().lyricsIntens);
    QCOMPARE(currentData(box), 10);

    removeProfile(*gui.panel, true);
    QCOMPARE(mgr.getNumProfiles(), 10);
    QCOMPARE(box->currentIndex(), -1);
    QVERIFY(!control<QPushButton>(*gui.panel, "buProfileRemove")->isEnabled());
    QCOMPARE(addProfile(*gui.panel, QString()), QString());
}

void TestDisplayWidget::lyricsVoices_data()
{
    // The voices with lyrics in voice order; -1 stands for the practice voice, or for the
    // first voice with lyrics when the practice voice has none. A stored voice that has
    // no lyrics falls back to the -1 item.
    QTest::addColumn<std::vector<Voice>>("voices");
    QTest::addColumn<int>("practVoice");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("data");
    QTest::addColumn<int>("current");

    const std::vector<Voice> three{{"Sopran", true}, {"Alt", false}, {"Tenor", true}};
    QTest::newRow("practice voice sung")
        << three << 0 << -1 << QStringList{"Sopran", "Tenor"} << QList<int>{-1, 2} << -1;
    QTest::newRow("other voice chosen")
        << three << 0 << 2 << QStringList{"Sopran", "Tenor"} << QList<int>{-1, 2} << 2;
    QTest::newRow("practice voice later")
        << three << 2 << 0 << QStringList{"Sopran", "Tenor"} << QList<int>{0, -1} << 0;
    QTest::newRow("practice voice without lyrics")
        << three << 1 << -1 << QStringList{"Sopran", "Tenor"} << QList<int>{-1, 2} << -1;
    QTest::newRow("stored voice has none")
        << three << 0 << 1 << QStringList{"Sopran", "Tenor"} << QList<int>{-1, 2} << -1;
    QTest::newRow("stored voice gone")
        << three << 1 << 7 << QStringList{"Sopran", "Tenor"} << QList<int>{-1, 2} << -1;
    QTest::newRow("no lyrics") << std::vector<Voice>{{"Sopran", false}, {"Alt", false}} << 0 << -1
                               << QStringList{} << QList<int>{} << INT_MIN;
}

void TestDisplayWidget::lyricsVoices()
{
    QFETCH(std::vector<Voice>, voices);
    QFETCH(int, practVoice);
    QFETCH(int, stored);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, data);
    QFETCH(int, current);

    setScore(*m_kernel, voices, practVoice);
    CDisplaySettings s;
    s.lyricsVoice = stored;
    m_kernel->getSongDoc()->setDisplaySett(CSongDoc::modeSpec, s);
    Controller gui(*m_kernel);
    gui.panel->show();
    const QComboBox* box = combo(*gui.panel, "cbLyricsVoice");
    QStringList seen;
    for (int i = 0; i < box->count(); ++i)
        seen << box->itemText(i);
    QCOMPARE(seen, texts);
    QCOMPARE(itemData(box), data);
    QCOMPARE(currentData(box), current);
    // Showing the list stores nothing.
    QCOMPARE(shown(*m_kernel).lyricsVoice, stored);
    QCOMPARE(control<QWidget>(*gui.panel, "wiGrpLyrics")->isVisible(), !texts.isEmpty());
}

void TestDisplayWidget::visibilityByMode()
{
    // Free practice offers the staff lines alone in the score section and neither metre
    // nor lyrics; score mode offers everything (lyrics only with lyrics). Sections are
    // collapsed in a new document, so what counts is what the panel hides.
    setScore(*m_kernel, {{"Sopran", true}}, 0);
    Controller gui(*m_kernel);
    const DisplayWidget& p = *gui.panel;
    const QStringList scoreOnly{"stScoreNoteIntens0", "stScoreNoteIntens1", "slScoreNoteIntens",
                                "chkScoreSyncIntens", "stScoreRating",      "cbScoreRating",
                                "wiGrpMetr",          "wiGrpLyrics"};
    const QStringList always{"wi0Score",      "slScoreLineIntens", "stScoreLineIntens0",
                             "wi0BackgrClav", "wi0SongCurve",      "wi0DiscrPitch"};
    for (int mode : {CSongDoc::modeSpec, CSongDoc::modeFree, CSongDoc::modeSpec}) {
        m_kernel->setPractMode(mode);
        for (const QString& name : scoreOnly)
            QVERIFY2(control<QWidget>(p, qPrintable(name))->isHidden()
                         == (mode == CSongDoc::modeFree),
                     qPrintable(QStringLiteral("%1 in mode %2").arg(name).arg(mode)));
        for (const QString& name : always)
            QVERIFY2(!control<QWidget>(p, qPrintable(name))->isHidden(), qPrintable(name));
    }
}

void TestDisplayWidget::equalScoreIntensities()
{
    // With "Gleiche Werte" the notes slider moves the lines slider, and the lines slider
    // (or any other control) moves the notes slider; without it they are independent.
    setScore(*m_kernel, {{"Sopran", false}}, 0);
    CDisplaySettings s;
    s.scoreSyncIntens = false;
    s.scoreLineIntens = 30;
    s.scoreNoteIntens = 70;
    m_kernel->setDisplaySett(s);
    Controller gui(*m_kernel);
    QSlider* lines = control<QSlider>(*gui.panel, "slScoreLineIntens");
    QSlider* notes = control<QSlider>(*gui.panel, "slScoreNoteIntens");

    notes->setValue(60);
    QCOMPARE(lines->value(), 30);
    control<QCheckBox>(*gui.panel, "chkScoreSyncIntens")->click();
    QCOMPARE(shown(*m_kernel).scoreNoteIntens, 30);
    QCOMPARE(notes->value(), 30);

    notes->setValue(80);
    QCOMPARE(shown(*m_kernel).scoreLineIntens, 80);
    QCOMPARE(lines->value(), 80);
    lines->setValue(20);
    QCOMPARE(shown(*m_kernel).scoreNoteIntens, 20);
    QCOMPARE(notes->value(), 20);
}

void TestDisplayWidget::courseLocks()
{
    // In an unpassed course exercise the profile box is disabled and a click on a locked
    // switch is put back with the "Kursübung" box; once passed, the same click works.
    setScore(*m_kernel, {{"Sopran", false}}, 0);
    m_kernel->getCourseList()->setCurrExercise(
        {QStringLiteral("courseZelta"), QStringLiteral("Tester"), QStringLiteral("ex_01_01")});
    QVERIFY(m_kernel->getCourseSett().lockScore);
    Controller gui(*m_kernel);
    const DisplayWidget& p = *gui.panel;
    QComboBox* box = combo(p, "cbProfile");
    QVERIFY(!box->isEnabled());

    for (const char* name : {"chkBackgrClav", "chkDiscrPitch", "chkScore"}) {
        QCheckBox* check = control<QCheckBox>(p, name);
        const bool wasChecked = check->isChecked();
        const CDisplaySettings before = shown(*m_kernel);
        QString title, text;
        auto watch = handleNextModal([&](QWidget* w) {
            title = w->windowTitle();
            text = qobject_cast<QMessageBox*>(w)->text();
            closeModal(w);
        });
        check->click();
        QVERIFY2(watch->handled, name);
        QCOMPARE(title, QStringLiteral("Kursübung"));
        QCOMPARE(text, QStringLiteral("Diese Option kann erst umgeschaltet werden, wenn Sie alle "
                                      "Töne richtig gesungen haben."));
        QVERIFY(shown(*m_kernel) == before);
        QCOMPARE(check->isChecked(), wasChecked);
    }
    // Unlocked switches work as ever.
    auto none = handleNextModal();
    control<QCheckBox>(p, "chkSongCurve")->click();
    QVERIFY(!shown(*m_kernel).songCurve);

    m_kernel->getSongDoc()->setExercisePassed(true);
    emit m_kernel->si_exPassed();
    QVERIFY(box->isEnabled());
    control<QCheckBox>(p, "chkScore")->click();
    QVERIFY(!shown(*m_kernel).score);
    QVERIFY(!control<QCheckBox>(p, "chkScore")->isChecked());

    // Free practice knows no locks.
    m_kernel->getSongDoc()->setExercisePassed(false);
    m_kernel->setPractMode(CSongDoc::modeFree);
    QVERIFY(box->isEnabled());
    control<QCheckBox>(p, "chkBackgrClav")->click();
    QCOMPARE(shown(*m_kernel).backgrClav, !CDisplaySettings().backgrClav);
    QVERIFY(!none->handled);
    m_kernel->getCourseList()->clearCurrExercise();
}

void TestDisplayWidget::sectionStates()
{
    // The expand buttons show the document's flags; the kernel collects them before it
    // rebuilds the document and the panel takes them back, in both modes alike.
    CViewSettings view = m_kernel->getSongDoc()->getViewSett();
    const bool flags[] = {true, false, true, false, false, true};
    std::copy(std::begin(flags), std::end(flags), view.displayPanelExpanded);
    m_kernel->getSongDoc()->setViewSett(view);
    setScore(*m_kernel, {{"Sopran", true}}, 0);

    Controller gui(*m_kernel);
    const DisplayWidget& p = *gui.panel;
    const char* const buttons[] = {"buBackgrClavExpand", "buSongCurveExpand", "buDiscrPitchExpand",
                                   "buScoreExpand",      "buMetrExpand",      "buLyricsExpand"};
    const char* const holders[] = {"widget_8",  "widget_7",  "widget_9",
                                   "widget_10", "widget_11", "widget_12"};
    gui.panel->show();
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(control<QToolButton>(p, buttons[i])->isChecked(), flags[i]);
        QCOMPARE(control<QWidget>(p, holders[i])->isVisible(), flags[i]);
    }

    control<QToolButton>(p, "buBackgrClavExpand")->click();
    control<QToolButton>(p, "buMetrExpand")->click();
    m_kernel->setPractMode(CSongDoc::modeFree);
    m_kernel->setPractMode(CSongDoc::modeSpec);
    const bool now[] = {false, false, true, false, true, true};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(control<QToolButton>(p, buttons[i])->isChecked(), now[i]);
        QCOMPARE(m_kernel->getSongDoc()->getViewSett().displayPanelExpanded[i], now[i]);
    }
    CViewSettings collected;
    gui.panel->storeViewState(collected, CSongDoc::modeFree);
    QVERIFY(std::equal(std::begin(now), std::end(now), collected.displayPanelExpanded));
}

void TestDisplayWidget::pictures()
{
    // For a look: the panel in free practice and in score mode, every section expanded.
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    CViewSettings view = m_kernel->getSongDoc()->getViewSett();
    std::fill(std::begin(view.displayPanelExpanded), std::end(view.displayPanelExpanded), true);
    m_kernel->getSongDoc()->setViewSett(view);
    setScore(*m_kernel, {{"Sopran", true}, {"Alt", true}}, 0);
    m_kernel->getDisplaySettManager()->addProfile(QStringLiteral("Mein Chor"), unusual());

    for (int mode : {CSongDoc::modeFree, CSongDoc::modeSpec}) {
        m_kernel->setPractMode(mode);
        Controller gui(*m_kernel);
        gui.panel->resize(229, gui.panel->sizeHint().height());
        gui.panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(gui.panel.get()));
        const QString file = mode == CSongDoc::modeFree
                                 ? QStringLiteral("/displaywidget_free.png")
                                 : QStringLiteral("/displaywidget_score.png");
        QVERIFY(widgettest::savePicture(grabImage(gui.panel.get()), dir + file));
    }
}

QTEST_MAIN(TestDisplayWidget)

#include "tst_displaywidget.moc"
