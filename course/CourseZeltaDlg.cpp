#include "course/CourseZeltaDlg.h"

#include "ui_CourseZeltaDlg.h"

#include "course/CCourse.h"
#include "course/CCourseExRef.h"
#include "course/CCourseList.h"
#include "course/CourseUserNameDlg.h"
#include "course/CourseZeltaCellWidget.h"
#include "foundation/CBackgrWorkProtDlg.h"
#include "foundation/SizeHintWidget.h"
#include "foundation/appconsts.h"
#include "foundation/filedialogs.h"
#include "foundation/stardrawer.h"
#include "foundation/widgettools.h"
#include "kernel/CKernel.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kHeaderRowHeight = 27;
constexpr int kTableExtraWidth = 230;
constexpr int kDefaultWidth = 1150;
constexpr int kScrollDelayMs = 600;
constexpr int kScrollGlideMs = 400;
constexpr int kMaxStars = 5;

QFont arial(int pixelSize, int weight)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QTableWidgetItem* tableItem(const QString& text, const QFont& font)
{
    auto* item = new QTableWidgetItem(text);
    item->setFont(font);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem* headerItem(const QString& text)
{
    QTableWidgetItem* item = tableItem(text, arial(15, QFont::Bold));
    item->setBackground(QBrush(QColor(200, 200, 200), Qt::SolidPattern));
    return item;
}

} // namespace

CourseZeltaDlg::CourseZeltaDlg(QWidget* parent)
    : QDialog(parent), m_scrollKey(QStringLiteral("tableScroll")),
      m_course(g_pKernel->findCourse(g_courseId)), m_starDrawer(std::make_unique<CStarDrawer>()),
      m_result(std::make_unique<CCourseExRef>())
{
    Q_INIT_RESOURCE(courseicons);
    Q_INIT_RESOURCE(profileicons);
    Q_INIT_RESOURCE(coursebook);
    Q_INIT_RESOURCE(dialogicons); // the cells' reset action

    const std::vector<QString> users = m_course->getUsers();
    m_currUser = QSettings().value(g_keyGuiCourseZeltaUser).toString();
    if (std::find(users.begin(), users.end(), m_currUser) == users.end())
        m_currUser = users.front();
    const int mode = getGradeMode();

    m_ui = new Ui::CourseZeltaDlg;
    m_ui->setupUi(this);
    removeHelpButton(this);
    connect(m_ui->buHelp, &QPushButton::clicked, this, &CourseZeltaDlg::_on_help);
    addF1Shortcut(this, this, SLOT(_on_help()));

    const QString userTip =
        tr("Sie können beliebig viele Benutzer anlegen;\nfür jeden wird ein kompletter "
           "Übungsstand gespeichert.");
    m_ui->lbUser->setToolTip(userTip);
    m_ui->cbUser->setToolTip(userTip);
    m_ui->buUserAdd->setToolTip(tr("Neuen Benutzer hinzufügen"));
    m_ui->buUserRemove->setToolTip(tr("Benutzer löschen"));
    m_ui->buUserRename->setToolTip(tr("Benutzer umbenennen"));
    m_ui->buUserExport->setToolTip(
        tr("Übungsstand des aktuellen Benutzers als Datei exportieren\n(-> Datensicherung, "
           "Mitnehmen zum Lehrer, ...)"));
    m_ui->buUserImport->setToolTip(
        tr("Übungsstand aus Datei importieren\n(erzeugt neuen Benutzer)"));
    m_ui->wiCompleteness->setToolTip(tr("Anzahl der bearbeiteten Übungen"));
    if (mode == gradeModeStars)
        m_ui->wiGrade->setToolTip(
            tr("Gesamtbewertung aller bearbeiteten Übungen (Durchschnitt).\n0 bis %1 Sterne.")
                .arg(kMaxStars));
    else
        m_ui->wiGrade->setToolTip(
            tr("Gesamtbewertung aller bearbeiteten Übungen (Durchschnitt).\nNote %1 bis %2.")
                .arg(1)
                .arg(5));

    m_ui->lbBookImg->setCursor(Qt::PointingHandCursor);
    m_ui->lbBookImg->installEventFilter(this);

    QFont comboFont = m_ui->cbUser->font();
    comboFont.setItalic(true);
    m_ui->cbUser->setFont(comboFont);
    m_ui->cbUser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_ui->cbUser, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { _on_cbUser(m_ui->cbUser->itemText(index)); });
    connect(m_ui->buUserAdd, &QPushButton::clicked, this, &CourseZeltaDlg::_on_buUserAdd);
    connect(m_ui->buUserRemove, &QPushButton::clicked, this, &CourseZeltaDlg::_on_buUserRemove);
    connect(m_ui->buUserRename, &QPushButton::clicked, this, &CourseZeltaDlg::_on_buUserRename);
    connect(m_ui->buUserExport, &QPushButton::clicked, this, &CourseZeltaDlg::_on_buUserExport);
    connect(m_ui->buUserImport, &QPushButton::clicked, this, &CourseZeltaDlg::_on_buUserImport);

    buildTable();

    QSettings settings;
    const QString geometryKey = dialogKey(g_subKeyGeometry);
    if (settings.contains(geometryKey)) {
        restoreGeometry(settings.value(geometryKey).toByteArray());
    } else {
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1150, 670);
        resize(std::min(avail.width(), kDefaultWidth), std::min(height(), avail.height()));
    }

    refresh();
    QTimer::singleShot(kScrollDelayMs, this, &CourseZeltaDlg::initScroll);
}

CourseZeltaDlg::~CourseZeltaDlg()
{
    QSettings settings;
    settings.setValue(dialogKey(g_subKeyGeometry), saveGeometry());
    settings.setValue(dialogKey(m_scrollKey), m_ui->tabCourse->verticalScrollBar()->value());
    settings.setValue(g_keyGuiCourseZeltaUser, m_currUser);
    delete m_ui;
}

QString CourseZeltaDlg::dialogKey(const QString& key) const
{
    return g_keyGuiDialogs + QLatin1Char('/') + objectName() + QLatin1Char('/') + key;
}

void CourseZeltaDlg::buildTable()
{
    QTableWidget* table = m_ui->tabCourse;
    const std::vector<CCourseChapter> chapters = m_course->getChapters();
    const std::vector<CCourseExercise> exercises = m_course->getExercises();
    const int chapterCount = int(chapters.size());
    int maxEx = 0;
    for (int i = 0; i < chapterCount; ++i)
        maxEx = std::max(maxEx, m_course->getChapterExCount(i));

    table->setRowCount(chapterCount + 1);
    table->setColumnCount(maxEx + 2);
    table->setFocusPolicy(Qt::NoFocus);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();

    QHeaderView* columns = table->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    QHeaderView* rows = table->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->resizeSection(0, kHeaderRowHeight);
    for (int r = 1; r <= chapterCount; ++r)
        rows->setSectionResizeMode(r, QHeaderView::ResizeToContents);

    table->setItem(0, 0, headerItem(tr("Übungsinhalt")));
    table->setItem(0, 1, headerItem(tr(" Buchseite ")));
    if (maxEx > 0) {
        if (maxEx > 1)
            table->setSpan(0, 2, 1, maxEx);
        table->setItem(0, 2, headerItem(tr("Übungen")));
    }

    const QFont chapterFont = arial(12, QFont::Normal);
    for (int i = 0; i < chapterCount; ++i) {
        table->setItem(i + 1, 0, tableItem(chapters[size_t(i)].desc, chapterFont));
        table->setItem(i + 1, 1, tableItem(chapters[size_t(i)].info, chapterFont));
    }

    for (int i = 0; i < chapterCount; ++i) {
        int first = 0, last = -1;
        m_course->getChapterRange(i, first, last);
        for (int e = first; e <= last; ++e) {
            const CCourseExercise& ex = exercises[size_t(e)];
            auto* cell = new CourseZeltaCellWidget(m_course, this, e - first + 1, ex.name, ex.id);
            m_cells.push_back(cell);
            connect(cell, &CourseZeltaCellWidget::si_exClicked, this,
                    &CourseZeltaDlg::_on_exClicked);
            connect(cell, &CourseZeltaCellWidget::si_exReset, this, &CourseZeltaDlg::_on_exReset);
            table->setCellWidget(i + 1, e - first + 2, cell);
        }
    }

    // Short chapters keep the grid with blank cells of the exercise cell's size.
    const QSize cellSize = CourseZeltaCellWidget::getCellSize();
    for (int r = 1; r <= chapterCount; ++r) {
        for (int c = 2; c < maxEx + 2; ++c) {
            if (table->cellWidget(r, c))
                continue;
            auto* filler = new SizeHintWidget(cellSize);
            filler->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
            table->setCellWidget(r, c, filler);
        }
    }
    table->setMinimumWidth(cellSize.width() * maxEx + kTableExtraWidth);
}

int CourseZeltaDlg::getGradeMode()
{
    return g_pGui ? g_pGui->getGuiConfig().ratingMode : int(gradeModeStars);
}

double CourseZeltaDlg::getGradeValue(const CCourse& course, const CRecordRating& rating, int mode)
{
    const double error = course.getSett().rateUnsungTones ? rating.totalError : rating.meanError;
    return CRecordRating::calcGradeValue(mode, error);
}

void CourseZeltaDlg::getResult(CCourseExRef& ref) const
{
    ref.courseId = m_result->courseId;
    ref.user = m_result->user;
    ref.exId = m_result->exId;
}

void CourseZeltaDlg::refresh()
{
    const int mode = getGradeMode();

    const std::vector<QString> users = m_course->getUsers();
    {
        const QSignalBlocker blocker(m_ui->cbUser);
        fillComboBox(m_ui->cbUser, users);
        const auto it = std::find(users.begin(), users.end(), m_currUser);
        m_ui->cbUser->setCurrentIndex(it == users.end() ? -1 : int(it - users.begin()));
    }

    for (CourseZeltaCellWidget* cell : m_cells)
        cell->updateState();

    CCourseProgress progress;
    m_course->getProgress(m_currUser, progress);
    double completeness = 0.0;
    double average = -1.0;
    calcSummary(*m_course, progress, mode, completeness, average);
    m_ui->wiCompleteness->setCount(int(m_course->getExercises().size()));
    m_ui->wiCompleteness->setCompleteness(completeness);
    m_ui->wiGrade->setMode(mode);
    m_ui->wiGrade->setValue(average);
}

void CourseZeltaDlg::calcSummary(const CCourse& course, const CCourseProgress& progress, int mode,
                                 double& completeness, double& average)
{
    const std::vector<CCourseExercise> exercises = course.getExercises();
    int worked = 0;
    int rated = 0;
    double sum = 0.0;
    for (size_t i = 0; i < progress.exIds.size() && i < progress.states.size(); ++i) {
        const QString& id = progress.exIds[i];
        if (std::none_of(exercises.begin(), exercises.end(),
                         [&id](const CCourseExercise& ex) { return ex.id == id; }))
            continue;
        ++worked;
        const double grade = getGradeValue(course, progress.states[i].rating, mode);
        if (grade >= 0.0) {
            sum += grade;
            ++rated;
        }
    }
    completeness = exercises.empty() ? 0.0 : double(worked) / double(exercises.size());
    average = rated > 0 ? sum / rated : -1.0;
}

bool CourseZeltaDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->lbBookImg && event->type() == QEvent::MouseButtonPress) {
        QDesktopServices::openUrl(QUrl(g_courseBookUrl));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CourseZeltaDlg::initScroll()
{
    const int target = QSettings().value(dialogKey(m_scrollKey), 0).toInt();
    auto* animation = new QPropertyAnimation(m_ui->tabCourse->verticalScrollBar(),
                                             QByteArrayLiteral("value"), this);
    animation->setDuration(kScrollGlideMs);
    animation->setStartValue(0);
    animation->setEndValue(target);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

void CourseZeltaDlg::_on_cbUser(const QString& sEntry)
{
    m_currUser = sEntry;
    refresh();
}

void CourseZeltaDlg::_on_exClicked(QString sExID, bool bIsOpen)
{
    if (bIsOpen) {
        // Already open in the main window: nothing is opened again.
        reject();
        return;
    }
    m_result->courseId = g_pKernel->getCourseName(m_course);
    m_result->user = m_currUser;
    m_result->exId = sExID;
    accept();
}

void CourseZeltaDlg::_on_help()
{
    if (g_pGui)
        g_pGui->showHelp(g_helpGoCourseZelta);
}

void CourseZeltaDlg::closeUserExercise(const QString& user)
{
    const CCourseList* list = g_pKernel->getCourseList();
    MainWindow* window = g_pGui ? g_pGui->getMainWindow() : nullptr;
    if (window && list->getCurrCourse() == m_course && list->getCurrExercise().user == user)
        window->closeCourseExercise();
}

// --- User commands -----------------------------------------------------------------------

namespace {

// A box whose text is shown as it is: user names and paths may hold markup. The button
// pressed.
int plainBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
             QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

void showError(QWidget* parent, const QString& title, const QString& text)
{
    plainBox(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

// A warning with OK and Cancel; true on OK.
bool askOkCancel(QWidget* parent, const QString& title, const QString& text)
{
    return plainBox(parent, QMessageBox::Warning, title, text,
                    QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}

// The bundle extension and the file dialogs' filter.
QString bundleExt()
{
    return QCoreApplication::translate("Global", "pemzoc");
}

QString bundleFilter()
{
    return QCoreApplication::translate("Global", "quorilo-Kurse") + QStringLiteral(" (*.")
           + bundleExt() + QLatin1Char(')');
}

QString userDocDir()
{
    return g_pGui ? g_pGui->getUserDocDir() : QStringLiteral(".");
}

CourseZeltaDlg::ProgressFactory& progressFactory()
{
    static CourseZeltaDlg::ProgressFactory factory;
    return factory;
}

} // namespace

void CourseZeltaDlg::setProgressFactory(ProgressFactory factory)
{
    progressFactory() = std::move(factory);
}

std::unique_ptr<CBackgrWorkProt> CourseZeltaDlg::makeProgress()
{
    if (progressFactory())
        return progressFactory()(this);
    return std::make_unique<CBackgrWorkProtDlg>(this);
}

void CourseZeltaDlg::closeProgress(CBackgrWorkProt* progress)
{
    if (auto* dlg = dynamic_cast<CBackgrWorkProtDlg*>(progress))
        dlg->closeDlg();
}

QString CourseZeltaDlg::getExportSizeText(qint64 bytes)
{
    QString text = QString::asprintf("%.1f", double(bytes) / 1000000.0);
    if (text == QLatin1String("0.0"))
        text = QStringLiteral("0.1");
    return text;
}

void CourseZeltaDlg::_on_buUserAdd()
{
    QString name;
    CourseUserAddDlg dlg(this, &name, g_helpGoCourseZelta);
    if (dlg.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!m_course->addUser(name, error)) {
        showError(this, tr("Benutzer hinzufügen"), error);
        return;
    }
    m_currUser = name;
    refresh();
}

void CourseZeltaDlg::_on_buUserRemove()
{
    if (!askOkCancel(
            this, tr("Benutzer löschen"),
            tr("Benutzer '%1' inklusive zugehörigem Übungsstand löschen?").arg(m_currUser)))
        return;
    closeUserExercise(m_currUser);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool removed = m_course->removeUser(m_currUser, error);
    QGuiApplication::restoreOverrideCursor();
    if (!removed) {
        showError(this, tr("Benutzer löschen"), error);
        refresh();
        return;
    }
    m_currUser = m_course->getUsers().front();
    refresh();
}

void CourseZeltaDlg::_on_buUserRename()
{
    QString name = m_currUser;
    CourseUserRenameDlg dlg(this, &name, g_helpGoCourseZelta);
    if (dlg.exec() != QDialog::Accepted)
        return;
    closeUserExercise(m_currUser);
    QString error;
    if (!m_course->renameUser(m_currUser, name, error)) {
        showError(this, tr("Benutzer umbenennen"), error);
        refresh();
        return;
    }
    m_currUser = name;
    refresh();
}

void CourseZeltaDlg::_on_buUserExport()
{
    const QString title = tr("Übungsstand exportieren");
    qint64 size = 0;
    QString error;
    if (!m_course->getExportSize(m_currUser, size, error)) {
        showError(this, title, error);
        return;
    }
    const QMessageBox::StandardButton answer = QMessageBox::information(
        this, title,
        tr("<p>Bitte wählen Sie die Datei, in die Sie den Übungsstand von Benutzer '%1' "
           "exportieren möchten.</p><p>Benötigter Speicherplatz: <b>%2 MB</b>.</p>")
            .arg(m_currUser.toHtmlEscaped(), getExportSizeText(size)),
        QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;

    const QString ext = bundleExt();
    // A bundle without its extension would not show in the import's filter.
    const QString file =
        getSaveFileNameLastDir(this, title, m_currUser + QLatin1Char('.') + ext, bundleFilter(),
                               g_keyGuiLastFileCourseDlgDir, userDocDir(), ext);
    if (file.isEmpty())
        return;

    const std::unique_ptr<CBackgrWorkProt> progress = makeProgress();
    const bool exported = m_course->exportUser(m_currUser, file, error, progress.get());
    closeProgress(progress.get());
    // An empty text is a cancel in the progress dialog.
    if (!exported && !error.isEmpty())
        showError(this, title, error);
}

void CourseZeltaDlg::_on_buUserImport()
{
    const QString title = tr("Übungsstand importieren");
    const QString file = getOpenFileNameLastDir(this, title, QString(), bundleFilter(),
                                                g_keyGuiLastFileCourseDlgDir, userDocDir());
    if (file.isEmpty())
        return;
    QString name;
    QString error;
    if (!m_course->readImportHeader(file, name, error)) {
        showError(this, title, error);
        return;
    }
    const std::vector<QString> users = m_course->getUsers();
    const bool clash = std::any_of(users.begin(), users.end(), [&name](const QString& user) {
        return QString::compare(user, name, Qt::CaseInsensitive) == 0;
    });
    if (clash) {
        CourseUserImportDlg dlg(this, &name, g_helpGoCourseZelta);
        if (dlg.exec() != QDialog::Accepted)
            return;
    }

    const std::unique_ptr<CBackgrWorkProt> progress = makeProgress();
    QString notice;
    const bool imported = m_course->importUser(name, file, error, progress.get(), &notice);
    closeProgress(progress.get());
    if (!imported) {
        if (!error.isEmpty())
            showError(this, title, error);
        return;
    }
    m_currUser = name;
    refresh();
    // What the import had to mend.
    if (!notice.isEmpty())
        plainBox(this, QMessageBox::Information, title, notice, QMessageBox::Ok);
}

void CourseZeltaDlg::_on_exReset(QString sExID, bool bIsOpen)
{
    // The saved take and its rating are gone for good: ask first.
    CCourseExercise exercise;
    m_course->getExercise(sExID, exercise);
    const QString title = tr("Übung zurücksetzen");
    if (!askOkCancel(this, title,
                     tr("Inhalt und Bewertung der Übung '%1' zurücksetzen?").arg(exercise.name)))
        return;
    if (bIsOpen) {
        if (MainWindow* window = g_pGui ? g_pGui->getMainWindow() : nullptr)
            window->closeCourseExercise();
    }
    QString error;
    if (!m_course->setExState(m_currUser, sExID, CCourseExState(), error))
        showError(this, title, error);
    refresh();
}
