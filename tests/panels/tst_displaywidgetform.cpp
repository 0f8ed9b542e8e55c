// The form of the display panel: its objects and where they sit, texts, pictures and
// building blocks, the twelve connections (check box -> content enabled, expand button ->
// content shown), the mnemonics and buddies, the tab order, and the spacing of the
// sections when some are collapsed or hidden.
#include "ui_DisplayWidget.h"

#include "support/widgettest.h"

#include <QApplication>
#include <QSet>
#include <QSpacerItem>
#include <QtTest>

namespace {

// The form on a plain widget, as the panel builds it.
struct Form
{
    Form() { ui.setupUi(&widget); }
    QWidget widget;
    Ui::DisplayWidget ui;
};

// The six sections: check box, expand button, header row, content row, content holder.
struct Section
{
    QCheckBox* check;
    QToolButton* expand;
    QWidget* header;
    QWidget* content;
    QWidget* holder;
};

std::vector<Section> sections(const Ui::DisplayWidget& ui)
{
    return {
        {ui.chkBackgrClav, ui.buBackgrClavExpand, ui.wi0BackgrClav, ui.wi1BackgrClav, ui.widget_8},
        {ui.chkSongCurve, ui.buSongCurveExpand, ui.wi0SongCurve, ui.wi1SongCurve, ui.widget_7},
        {ui.chkDiscrPitch, ui.buDiscrPitchExpand, ui.wi0DiscrPitch, ui.wi1DiscrPitch, ui.widget_9},
        {ui.chkScore, ui.buScoreExpand, ui.wi0Score, ui.wi1Score, ui.widget_10},
        {ui.chkMetr, ui.buMetrExpand, ui.wi0Metr, ui.wi1Metr, ui.widget_11},
        {ui.chkLyrics, ui.buLyricsExpand, ui.wi0Lyrics, ui.wi1Lyrics, ui.widget_12}};
}

QRect rectIn(const QWidget* w, const QWidget* top)
{
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

// Pixels between the bottom of one widget and the top of the next one below.
int gapBetween(const QWidget* above, const QWidget* below, const QWidget* top)
{
    return rectIn(below, top).top() - (rectIn(above, top).bottom() + 1);
}

QStringList itemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class TestDisplayWidgetForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void objects_data();
    void objects();
    void topLevelItems();
    void texts_data();
    void texts();
    void buildingBlocks();
    void pictures();
    void connections();
    void mnemonics_data();
    void mnemonics();
    void tabOrder();
    void retranslateAgain();
    void formName();
    void sectionGaps();
};

void TestDisplayWidgetForm::initTestCase()
{
    Q_INIT_RESOURCE(displayicons);
    Q_INIT_RESOURCE(sectionicons);
    Q_INIT_RESOURCE(profileicons);
    Q_INIT_RESOURCE(overtoneicons);
}

void TestDisplayWidgetForm::objects_data()
{
    // Each object with its class and what holds it: for a widget its parent widget, for a
    // layout the widget it lays out or the layout it sits in.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("holder");
    const char* const rows[][3] = {
        {"verticalLayout_3", "QVBoxLayout", "DisplayWidget"},
        {"widget", "QWidget", "DisplayWidget"},
        {"horizontalLayout_12", "QHBoxLayout", "widget"},
        {"cbProfile", "QComboBox", "widget"},
        {"buProfileAdd", "QPushButton", "widget"},
        {"buProfileRemove", "QPushButton", "widget"},
        // keyboard background
        {"wi0BackgrClav", "QWidgetX", "DisplayWidget"},
        {"horizontalLayout_5", "QHBoxLayout", "wi0BackgrClav"},
        {"chkBackgrClav", "QCheckBox", "wi0BackgrClav"},
        {"buBackgrClavExpand", "QToolButton", "wi0BackgrClav"},
        {"widget_8", "QWidget", "DisplayWidget"},
        {"horizontalLayout_8", "QHBoxLayout", "widget_8"},
        {"wi1BackgrClav", "QWidgetX", "widget_8"},
        {"verticalLayout_4", "QVBoxLayout", "wi1BackgrClav"},
        {"horizontalLayout", "QHBoxLayout", "verticalLayout_4"},
        {"stBackgrClavIntens", "QLabel", "wi1BackgrClav"},
        {"slBackgrClavIntens", "QSlider", "wi1BackgrClav"},
        {"horizontalLayout_27", "QHBoxLayout", "verticalLayout_4"},
        {"stBackgrClavOctSep0", "QLabel", "wi1BackgrClav"},
        {"stBackgrClavOctSep1", "QLabel", "wi1BackgrClav"},
        {"slBackgrClavOctSep", "QSlider", "wi1BackgrClav"},
        // pitch curve
        {"wi0SongCurve", "QWidgetX", "DisplayWidget"},
        {"horizontalLayout_6", "QHBoxLayout", "wi0SongCurve"},
        {"chkSongCurve", "QCheckBox", "wi0SongCurve"},
        {"buSongCurveExpand", "QToolButton", "wi0SongCurve"},
        {"widget_7", "QWidget", "DisplayWidget"},
        {"horizontalLayout_9", "QHBoxLayout", "widget_7"},
        {"wi1SongCurve", "QWidgetX", "widget_7"},
        {"verticalLayout", "QVBoxLayout", "wi1SongCurve"},
        {"horizontalLayout_2", "QHBoxLayout", "verticalLayout"},
        {"stSongCurveIntens", "QLabel", "wi1SongCurve"},
        {"slSongCurveIntens", "QSlider", "wi1SongCurve"},
        {"horizontalLayout_11", "QHBoxLayout", "verticalLayout"},
        {"stSongCurveSmooth", "QLabel", "wi1SongCurve"},
        {"cbSongCurveSmooth", "QComboBox", "wi1SongCurve"},
        // semitones
        {"wi0DiscrPitch", "QWidgetX", "DisplayWidget"},
        {"horizontalLayout_7", "QHBoxLayout", "wi0DiscrPitch"},
        {"chkDiscrPitch", "QCheckBox", "wi0DiscrPitch"},
        {"buDiscrPitchExpand", "QToolButton", "wi0DiscrPitch"},
        {"widget_9", "QWidget", "DisplayWidget"},
        {"horizontalLayout_10", "QHBoxLayout", "widget_9"},
        {"wi1DiscrPitch", "QWidgetX", "widget_9"},
        {"verticalLayout_2", "QVBoxLayout", "wi1DiscrPitch"},
        {"horizontalLayout_3", "QHBoxLayout", "verticalLayout_2"},
        {"stDiscrPitchIntens", "QLabel", "wi1DiscrPitch"},
        {"slDiscrPitchIntens", "QSlider", "wi1DiscrPitch"},
        {"horizontalLayout_4", "QHBoxLayout", "verticalLayout_2"},
        {"stDiscrPitchRating", "QLabel", "wi1DiscrPitch"},
        {"cbDiscrPitchRating", "QComboBox", "wi1DiscrPitch"},
        // score
        {"wi0Score", "QWidgetX", "DisplayWidget"},
        {"horizontalLayout_13", "QHBoxLayout", "wi0Score"},
        {"chkScore", "QCheckBox", "wi0Score"},
        {"buScoreExpand", "QToolButton", "wi0Score"},
        {"widget_10", "QWidget", "DisplayWidget"},
        {"horizontalLayout_14", "QHBoxLayout", "widget_10"},
        {"wi1Score", "QWidgetX", "widget_10"},
        {"verticalLayout_7", "QVBoxLayout", "wi1Score"},
        {"gridLayout", "QGridLayout", "verticalLayout_7"},
        {"stScoreLineIntens0", "QLabel", "wi1Score"},
        {"stScoreLineIntens1", "QLabel", "wi1Score"},
        {"slScoreLineIntens", "QSlider", "wi1Score"},
        {"stScoreNoteIntens0", "QLabel", "wi1Score"},
        {"stScoreNoteIntens1", "QLabel", "wi1Score"},
        {"slScoreNoteIntens", "QSlider", "wi1Score"},
        {"horizontalLayout_21", "QHBoxLayout", "verticalLayout_7"},
        {"chkScoreSyncIntens", "QCheckBox", "wi1Score"},
        {"horizontalLayout_22", "QHBoxLayout", "verticalLayout_7"},
        {"stScoreRating", "QLabel", "wi1Score"},
        {"cbScoreRating", "QComboBox", "wi1Score"},
        // metre
        {"wiGrpMetr", "QWidget", "DisplayWidget"},
        {"verticalLayout_5", "QVBoxLayout", "wiGrpMetr"},
        {"wi0Metr", "QWidgetX", "wiGrpMetr"},
        {"horizontalLayout_15", "QHBoxLayout", "wi0Metr"},
        {"chkMetr", "QCheckBox", "wi0Metr"},
        {"buMetrExpand", "QToolButton", "wi0Metr"},
        {"widget_11", "QWidget", "wiGrpMetr"},
        {"horizontalLayout_16", "QHBoxLayout", "widget_11"},
        {"wi1Metr", "QWidgetX", "widget_11"},
        {"verticalLayout_6", "QVBoxLayout", "wi1Metr"},
        {"horizontalLayout_17", "QHBoxLayout", "verticalLayout_6"},
        {"stMetrBeatIntens0", "QLabel", "wi1Metr"},
        {"stMetrBeatIntens1", "QLabel", "wi1Metr"},
        {"slMetrBeatIntens", "QSlider", "wi1Metr"},
        {"horizontalLayout_19", "QHBoxLayout", "verticalLayout_6"},
        {"chkMetrBarLines", "QCheckBox", "wi1Metr"},
        {"horizontalLayout_18", "QHBoxLayout", "verticalLayout_6"},
        {"chkMetrBarNumbers", "QCheckBox", "wi1Metr"},
        // lyrics
        {"wiGrpLyrics", "QWidget", "DisplayWidget"},
        {"verticalLayout_8", "QVBoxLayout", "wiGrpLyrics"},
        {"wi0Lyrics", "QWidgetX", "wiGrpLyrics"},
        {"horizontalLayout_20", "QHBoxLayout", "wi0Lyrics"},
        {"chkLyrics", "QCheckBox", "wi0Lyrics"},
        {"buLyricsExpand", "QToolButton", "wi0Lyrics"},
        {"widget_12", "QWidget", "wiGrpLyrics"},
        {"horizontalLayout_23", "QHBoxLayout", "widget_12"},
        {"wi1Lyrics", "QWidgetX", "widget_12"},
        {"verticalLayout_9", "QVBoxLayout", "wi1Lyrics"},
        {"horizontalLayout_24", "QHBoxLayout", "verticalLayout_9"},
        {"stLyricsIntens", "QLabel", "wi1Lyrics"},
        {"slLyricsIntens", "QSlider", "wi1Lyrics"},
        {"horizontalLayout_29", "QHBoxLayout", "verticalLayout_9"},
        {"stLyricsColAccent", "QLabel", "wi1Lyrics"},
        {"chkLyricsColAccent", "QCheckBox", "wi1Lyrics"},
        {"horizontalLayout_25", "QHBoxLayout", "verticalLayout_9"},
        {"stLyricsSize", "QLabel", "wi1Lyrics"},
        {"cbLyricsSize", "QComboBox", "wi1Lyrics"},
        {"horizontalLayout_26", "QHBoxLayout", "verticalLayout_9"},
        {"stLyricsVoice", "QLabel", "wi1Lyrics"},
        {"cbLyricsVoice", "QComboBox", "wi1Lyrics"},
        {"horizontalLayout_28", "QHBoxLayout", "verticalLayout_9"},
        {"chkLyricsFillGaps", "QCheckBox", "wi1Lyrics"},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1])
                              << QString::fromLatin1(row[2]);
}

void TestDisplayWidgetForm::objects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, holder);

    Form form;
    const QList<QObject*> found = form.widget.findChildren<QObject*>(name);
    QCOMPARE(found.size(), 1);
    QObject* object = found.first();
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    const QObject* up =
        object->isWidgetType() ? static_cast<QWidget*>(object)->parentWidget() : object->parent();
    QVERIFY(up);
    QCOMPARE(up->objectName(), holder);
    // A layout lays out the widget it is installed on, or sits in its parent layout.
    if (auto* layout = qobject_cast<QLayout*>(object)) {
        if (auto* parentLayout = qobject_cast<QLayout*>(object->parent()))
            QVERIFY(parentLayout->indexOf(layout) >= 0);
        else
            QCOMPARE(static_cast<QWidget*>(object->parent())->layout(), layout);
    }
}

void TestDisplayWidgetForm::topLevelItems()
{
    // Top to bottom: the profile row, the sections with a fixed gap in front of all but
    // the first (the metre and lyrics groups hold theirs), and a stretch at the bottom.
    Form form;
    const Ui::DisplayWidget& ui = form.ui;
    QVBoxLayout* top = ui.verticalLayout_3;
    QCOMPARE(top->spacing(), 0);
    QCOMPARE(top->contentsMargins(), QMargins(3, 3, 3, 3));
    const QStringList expected{"widget",       "wi0BackgrClav", "widget_8", "gap",
                               "wi0SongCurve", "widget_7",      "gap",      "wi0DiscrPitch",
                               "widget_9",     "gap",           "wi0Score", "widget_10",
                               "wiGrpMetr",    "wiGrpLyrics",   "stretch"};
    auto describe = [](QLayoutItem* item) -> QString {
        if (item->widget())
            return item->widget()->objectName();
        QSpacerItem* spacer = item->spacerItem();
        if (!spacer)
            return QStringLiteral("?");
        const QSizePolicy policy = spacer->sizePolicy();
        if (policy.verticalPolicy() == QSizePolicy::Fixed && spacer->sizeHint().height() == 4)
            return QStringLiteral("gap");
        if (policy.verticalPolicy() == QSizePolicy::Expanding && spacer->sizeHint().height() == 0)
            return QStringLiteral("stretch");
        return QStringLiteral("?");
    };
    QStringList seen;
    for (int i = 0; i < top->count(); ++i)
        seen << describe(top->itemAt(i));
    QCOMPARE(seen, expected);
    for (QVBoxLayout* group : {ui.verticalLayout_5, ui.verticalLayout_8}) {
        QCOMPARE(group->count(), 3);
        QCOMPARE(describe(group->itemAt(0)), QStringLiteral("gap"));
    }
}

void TestDisplayWidgetForm::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const char* const rows[][2] = {
        {"chkBackgrClav", "&Klaviatur (Hintergrund)"},
        {"stBackgrClavOctSep0", "Okta&vtrenner:"},
        {"chkSongCurve", "&Tonhöhenkurve"},
        {"stSongCurveSmooth", "Geglättete K&urve:"},
        {"chkDiscrPitch", "&Halbtöne"},
        {"stDiscrPitchRating", "&Bewertung:"},
        {"chkScore", "&Notenbild"},
        {"stScoreLineIntens0", "L&inien:"},
        {"stScoreNoteIntens0", "N&oten:"},
        {"chkScoreSyncIntens", "&Gleiche Werte"},
        {"stScoreRating", "Be&wertung:"},
        {"chkMetr", "&Metrum"},
        {"stMetrBeatIntens0", "&Schläge:"},
        {"chkMetrBarLines", "Taktst&riche"},
        {"chkMetrBarNumbers", "Takt&zahlen"},
        {"chkLyrics", "&Liedtext"},
        {"chkLyricsColAccent", "&Farbige Hervorhebung"},
        {"stLyricsSize", "S&chriftgröße:"},
        {"stLyricsVoice", "Stimm&e:"},
        {"chkLyricsFillGaps", "Lücken &auffüllen"},
        {"buProfileAdd", ""},
        {"buProfileRemove", ""},
        {"stBackgrClavIntens", ""},
        {"stLyricsColAccent", ""},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromUtf8(row[1]);
}

void TestDisplayWidgetForm::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Form form;
    QWidget* w = form.widget.findChild<QWidget*>(name);
    QVERIFY(w);
    if (auto* label = qobject_cast<QLabel*>(w))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QAbstractButton*>(w)->text(), text);
}

void TestDisplayWidgetForm::buildingBlocks()
{
    Form form;
    const Ui::DisplayWidget& ui = form.ui;
    QCOMPARE(form.widget.windowTitle(), QStringLiteral("Form"));

    for (QSlider* slider : form.widget.findChildren<QSlider*>()) {
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 100);
        QCOMPARE(slider->value(), 0);
        QCOMPARE(slider->singleStep(), 1);
        QCOMPARE(slider->pageStep(), 10);
    }
    QCOMPARE(form.widget.findChildren<QSlider*>().size(), 8);

    // Section check boxes start checked, the other five unchecked.
    QSet<QCheckBox*> sectionBoxes;
    for (const Section& s : sections(ui)) {
        sectionBoxes << s.check;
        QVERIFY(s.check->isChecked());
        QVERIFY(s.expand->isCheckable());
        QVERIFY(s.expand->isChecked());
        QVERIFY(s.expand->autoRaise());
        QVERIFY(s.expand->text().isEmpty());
        QCOMPARE(s.expand->iconSize(), QSize(16, 16));
        auto* header = qobject_cast<QHBoxLayout*>(s.header->layout());
        QVERIFY(header);
        QCOMPARE(header->contentsMargins(), QMargins(6, 2, 2, 2));
        QCOMPARE(s.holder->layout()->spacing(), 0);
        QCOMPARE(s.holder->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(s.content->layout()->spacing(), 4);
        QCOMPARE(s.content->layout()->contentsMargins(), QMargins(6, 4, 6, 4));
    }
    const QList<QCheckBox*> boxes = form.widget.findChildren<QCheckBox*>();
    QCOMPARE(boxes.size(), 11);
    for (QCheckBox* box : boxes)
        if (!sectionBoxes.contains(box))
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));

    // The form fills three combos by index; the panel fills the other three.
    QCOMPARE(itemTexts(ui.cbSongCurveSmooth), (QStringList{"aus", "dünn", "dick"}));
    QCOMPARE(itemTexts(ui.cbDiscrPitchRating), (QStringList{"ohne", "zweifarbig", "Farbverlauf"}));
    QCOMPARE(itemTexts(ui.cbScoreRating), (QStringList{"ohne", "zweifarbig", "Mischfarbe"}));
    for (QComboBox* combo : {ui.cbSongCurveSmooth, ui.cbDiscrPitchRating, ui.cbScoreRating}) {
        QCOMPARE(combo->currentIndex(), 0);
        for (int i = 0; i < combo->count(); ++i)
            QVERIFY(!combo->itemData(i).isValid());
    }
    for (QComboBox* combo : {ui.cbProfile, ui.cbLyricsSize, ui.cbLyricsVoice})
        QCOMPARE(combo->count(), 0);

    for (QPushButton* button : {ui.buProfileAdd, ui.buProfileRemove})
        QCOMPARE(button->iconSize(), QSize(12, 12));
    QCOMPARE(ui.horizontalLayout_12->contentsMargins(), QMargins(6, 1, 2, 4));
    QCOMPARE(ui.gridLayout->verticalSpacing(), 4);
}

void TestDisplayWidgetForm::pictures()
{
    // Every icon and pixmap of the form is found in the resources, at the size it is used.
    Form form;
    const Ui::DisplayWidget& ui = form.ui;
    const QList<QLabel*> pixmapLabels{
        ui.stBackgrClavIntens, ui.stBackgrClavOctSep1, ui.stSongCurveIntens,
        ui.stDiscrPitchIntens, ui.stScoreLineIntens1,  ui.stScoreNoteIntens1,
        ui.stMetrBeatIntens1,  ui.stLyricsIntens,      ui.stLyricsColAccent};
    for (QLabel* label : pixmapLabels) {
        QVERIFY2(!label->pixmap(Qt::ReturnByValue).isNull(), qPrintable(label->objectName()));
        QVERIFY(label->hasScaledContents());
        QCOMPARE(label->maximumSize(), QSize(24, 24));
        QCOMPARE(label->alignment(), Qt::AlignCenter);
    }
    // The colour dot is not the sun.
    QVERIFY(ui.stLyricsColAccent->pixmap(Qt::ReturnByValue).toImage()
            != ui.stLyricsIntens->pixmap(Qt::ReturnByValue).toImage());

    auto present = [](const QIcon& icon, QIcon::State state = QIcon::Off) {
        return !icon.pixmap(QSize(16, 16), QIcon::Normal, state).isNull();
    };
    // Section check boxes carry an icon, the others none.
    for (QCheckBox* box : form.widget.findChildren<QCheckBox*>())
        QCOMPARE(present(box->icon()), box->parentWidget()->objectName().startsWith("wi0"));
    for (QComboBox* combo : {ui.cbSongCurveSmooth, ui.cbDiscrPitchRating, ui.cbScoreRating})
        for (int i = 0; i < combo->count(); ++i)
            QVERIFY2(present(combo->itemIcon(i)), qPrintable(combo->objectName()));
    QVERIFY(present(ui.buProfileAdd->icon()));
    QVERIFY(present(ui.buProfileRemove->icon()));
    for (const Section& s : sections(ui)) {
        const QImage off = s.expand->icon().pixmap(16, QIcon::Normal, QIcon::Off).toImage();
        const QImage on = s.expand->icon().pixmap(16, QIcon::Normal, QIcon::On).toImage();
        QVERIFY(!off.isNull() && !on.isNull());
        QVERIFY(off != on);
    }
}

void TestDisplayWidgetForm::connections()
{
    // A section's check box greys out its content and nothing else; its expand button
    // shows and hides the content with its indent, the header staying usable throughout.
    Form form;
    form.widget.show();
    const std::vector<Section> all = sections(form.ui);
    for (size_t i = 0; i < all.size(); ++i) {
        const Section& s = all[i];
        s.check->click();
        QVERIFY(!s.content->isEnabled());
        QVERIFY(s.check->isEnabled() && s.expand->isEnabled());
        for (size_t j = 0; j < all.size(); ++j)
            if (j != i)
                QVERIFY(all[j].content->isEnabled());
        QVERIFY(s.holder->isVisible());

        s.expand->click();
        QVERIFY(!s.holder->isVisible());
        QVERIFY(s.header->isVisible());
        s.check->click();
        QVERIFY(s.content->isEnabled());
        QVERIFY(!s.holder->isVisible());
        s.expand->click();
        QVERIFY(s.holder->isVisible());
        for (const Section& other : all)
            QVERIFY(other.holder->isVisible() && other.content->isEnabled());
    }
}

void TestDisplayWidgetForm::mnemonics_data()
{
    // Each letter with the control it reaches: the check box itself or the label's buddy.
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("target");
    const char* const rows[][2] = {
        {"K", "chkBackgrClav"},      {"v", "slBackgrClavOctSep"}, {"T", "chkSongCurve"},
        {"u", "cbSongCurveSmooth"},  {"H", "chkDiscrPitch"},      {"B", "cbDiscrPitchRating"},
        {"N", "chkScore"},           {"i", "slScoreLineIntens"},  {"o", "slScoreNoteIntens"},
        {"G", "chkScoreSyncIntens"}, {"w", "cbScoreRating"},      {"M", "chkMetr"},
        {"S", "slMetrBeatIntens"},   {"r", "chkMetrBarLines"},    {"z", "chkMetrBarNumbers"},
        {"L", "chkLyrics"},          {"F", "chkLyricsColAccent"}, {"c", "cbLyricsSize"},
        {"e", "cbLyricsVoice"},      {"a", "chkLyricsFillGaps"},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QChar::fromLatin1(row[0][0]) << QString::fromLatin1(row[1]);
}

void TestDisplayWidgetForm::mnemonics()
{
    QFETCH(QChar, letter);
    QFETCH(QString, target);

    Form form;
    // The 20 texts with a mnemonic carry 20 different letters, these.
    QSet<QChar> letters;
    int marked = 0;
    for (QWidget* w : form.widget.findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        const int amp = text.indexOf('&');
        if (amp < 0)
            continue;
        ++marked;
        letters << text.at(amp + 1).toLower();
    }
    QCOMPARE(marked, 20);
    QCOMPARE(letters.size(), 20);
    QVERIFY(letters.contains(letter.toLower()));

    form.widget.show();
    QApplication::setActiveWindow(&form.widget);
    QVERIFY(QTest::qWaitForWindowActive(&form.widget));
    const int key = Qt::Key_A + (letter.toUpper().unicode() - 'A');
    QTest::keyClick(&form.widget, Qt::Key(key), Qt::AltModifier);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), target);
}

void TestDisplayWidgetForm::tabOrder()
{
    Form form;
    const QStringList order{"cbProfile",          "buProfileAdd",
                            "buProfileRemove",    "chkBackgrClav",
                            "buBackgrClavExpand", "slBackgrClavIntens",
                            "slBackgrClavOctSep", "chkSongCurve",
                            "buSongCurveExpand",  "slSongCurveIntens",
                            "cbSongCurveSmooth",  "chkDiscrPitch",
                            "buDiscrPitchExpand", "slDiscrPitchIntens",
                            "cbDiscrPitchRating", "chkScore",
                            "buScoreExpand",      "slScoreLineIntens",
                            "slScoreNoteIntens",  "chkScoreSyncIntens",
                            "cbScoreRating",      "chkMetr",
                            "buMetrExpand",       "slMetrBeatIntens",
                            "chkMetrBarLines",    "chkMetrBarNumbers",
                            "chkLyrics",          "buLyricsExpand",
                            "slLyricsIntens",     "chkLyricsColAccent",
                            "cbLyricsSize",       "cbLyricsVoice",
                            "chkLyricsFillGaps"};
    QStringList seen;
    QWidget* w = form.ui.cbProfile;
    do {
        if (order.contains(w->objectName()) && !seen.contains(w->objectName()))
            seen << w->objectName();
        w = w->nextInFocusChain();
    } while (w != form.ui.cbProfile);
    QCOMPARE(seen, order);
}

void TestDisplayWidgetForm::retranslateAgain()
{
    // A second run sets the same item texts by index and adds nothing; items that the
    // panel added stay as they are.
    Form form;
    const Ui::DisplayWidget& ui = form.ui;
    ui.cbLyricsSize->addItem(QStringLiteral("mittel"), 0);
    ui.cbLyricsVoice->addItem(QStringLiteral("Sopran"), -1);
    ui.cbScoreRating->setCurrentIndex(2);
    form.ui.retranslateUi(&form.widget);
    QCOMPARE(itemTexts(ui.cbSongCurveSmooth), (QStringList{"aus", "dünn", "dick"}));
    QCOMPARE(itemTexts(ui.cbScoreRating), (QStringList{"ohne", "zweifarbig", "Mischfarbe"}));
    QCOMPARE(ui.cbScoreRating->currentIndex(), 2);
    QCOMPARE(itemTexts(ui.cbLyricsSize), QStringList{"mittel"});
    QCOMPARE(itemTexts(ui.cbLyricsVoice), QStringList{"Sopran"});
    QVERIFY(!ui.stBackgrClavIntens->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(ui.chkLyricsFillGaps->text(), QStringLiteral("Lücken &auffüllen"));
}

void TestDisplayWidgetForm::formName()
{
    Form unnamed;
    QCOMPARE(unnamed.widget.objectName(), QStringLiteral("DisplayWidget"));
    QCOMPARE(unnamed.widget.size(), QSize(229, 735));

    QWidget named;
    named.setObjectName(QStringLiteral("dockPanel"));
    Ui::DisplayWidget ui;
    ui.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("dockPanel"));
}

void TestDisplayWidgetForm::sectionGaps()
{
    // The headers stay evenly spaced whichever sections are collapsed, a hidden group
    // takes its gap with it, and extra height goes below the last section.
    Form form;
    const Ui::DisplayWidget& ui = form.ui;
    QWidget* top = &form.widget;
    top->resize(260, 1400);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    auto settle = [top] {
        top->layout()->activate();
        QCoreApplication::processEvents();
    };
    settle();
    QCOMPARE(gapBetween(ui.widget_8, ui.wi0SongCurve, top), 4);
    QCOMPARE(gapBetween(ui.widget_10, ui.wi0Metr, top), 4);
    QCOMPARE(gapBetween(ui.widget_11, ui.wi0Lyrics, top), 4);
    const QRect lyricsHeader = rectIn(ui.wi0Lyrics, top);

    ui.buBackgrClavExpand->click();
    ui.buScoreExpand->click();
    settle();
    QCOMPARE(gapBetween(ui.wi0BackgrClav, ui.wi0SongCurve, top), 4);
    QCOMPARE(gapBetween(ui.wi0Score, ui.wi0Metr, top), 4);

    ui.wiGrpMetr->hide();
    settle();
    QCOMPARE(gapBetween(ui.wi0Score, ui.wi0Lyrics, top), 4);

    // Sections packed at the top: more height moves nothing.
    ui.wiGrpMetr->show();
    ui.buBackgrClavExpand->click();
    ui.buScoreExpand->click();
    top->resize(260, 2000);
    settle();
    QCOMPARE(rectIn(ui.wi0Lyrics, top), lyricsHeader);
    QCOMPARE(rectIn(ui.wi0BackgrClav, top).top(), rectIn(ui.widget, top).bottom() + 1);
}

QTEST_MAIN(TestDisplayWidgetForm)

#include "tst_displaywidgetform.moc"
