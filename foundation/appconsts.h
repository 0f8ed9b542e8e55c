#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QSize>
#include <QString>

// Program-wide read-only constants: settings keys of the GUI, folder and file names of
// help, manual, videos, fonts and sounds, the tutorial video size, the colour palette,
// the painting no-pen and no-brush, the course id and the help target ids. All exist
// before main and are never changed.

// --- Settings keys ("gui/" family) ---------------------------------------------------
inline const QString g_keyGuiConfig = QStringLiteral("gui/config");
inline const QString g_keyGuiGeometry = QStringLiteral("gui/geometry");
inline const QString g_keyGuiDockState = QStringLiteral("gui/dockState");
inline const QString g_keyGuiDockState0 = QStringLiteral("gui/dockState0");
inline const QString g_keyGuiShowState = QStringLiteral("gui/showState");
inline const QString g_keyGuiRecentFiles = QStringLiteral("gui/recentFiles");
inline const QString g_keyGuiLastFileDocDlgDir = QStringLiteral("gui/lastFileDocDlgDir");
inline const QString g_keyGuiLastFileCourseDlgDir = QStringLiteral("gui/lastFileCourseDlgDir");
inline const QString g_keyGuiAskVideo = QStringLiteral("gui/askVideo");
// %1: 0 or 1, the two page-turn values of the practice view.
inline const QString g_keyGuiPageTurnF = QStringLiteral("gui/pageTurnF%1");
inline const QString g_keyGuiCourseZeltaUser = QStringLiteral("gui/courseZeltaUser");
inline const QString g_keyGuiVideoVolume = QStringLiteral("gui/videoVolume");
inline const QString g_keyGuiLastQtAssistantDir = QStringLiteral("gui/lastQtAssistantDir");
// Root of per-dialog values: g_keyGuiDialogs + "/" + dialog object name + "/" + key.
inline const QString g_keyGuiDialogs = QStringLiteral("gui/dialogs");
inline const QString g_keyGuiDialogsDontShow = QStringLiteral("gui/dialogs/dontShow");
// Sub-key of a dialog's geometry below g_keyGuiDialogs + "/" + object name.
inline const QString g_subKeyGeometry = QStringLiteral("geometry");

// --- Folders and files -----------------------------------------------------------------
// The application's folder below the user's documents location.
inline const QString g_appFolderName = QStringLiteral("quorilo");
// Version history (rich text) in the module directory; %1 language code.
inline const QString g_historyDocPattern = QStringLiteral("History_%1.rtf");
// Examples and help folders of the module directory (help: "_win" appended preferred).
inline const QString g_exampleDirName = QStringLiteral("example");
inline const QString g_helpDirName = QStringLiteral("help");
// Help collection; %1 major version, %2 language code.
inline const QString g_helpCollectionPattern = QStringLiteral("Quorilo-%1-%2.qhc");
// Namespace of the help collection; must match the one the help files are built with.
inline const QString g_helpNamespace = QStringLiteral("org.ostrevo.quorilo");
// Help page address; %1, %3 major version, %2, %4 language code. The caller appends
// "#" and a help target id.
inline const QString g_helpPagePattern =
    QStringLiteral("qthelp://") + g_helpNamespace + QStringLiteral("-%1-%2/doc/Quorilo-%3-%4.html");
// Help viewer cache, relative to the generic data location.
inline const QString g_helpCacheDir = QStringLiteral("Ostrevo/quorilo/doc");
// Manual; %1 major version, %2 language code.
inline const QString g_manualPattern = QStringLiteral("Quorilo-%1-%2.pdf");
// Tutorial videos 1 and 2 relative to the language folder; %1 language code. The
// fallback names are taken when the first-choice file does not exist.
inline const QString g_videoPatterns[2] = {
    QStringLiteral("video/qrl-%1-1-PracticingWithScore-win.wmv"),
    QStringLiteral("video/qrl-%1-2-FreePracticing-win.wmv"),
};
inline const QString g_videoFallbackPatterns[2] = {
    QStringLiteral("video/qrl-%1-1-PracticingWithScore.wmv"),
    QStringLiteral("video/qrl-%1-2-FreePracticing.wmv"),
};
// Notation font and test sound in the module directory.
inline const QString g_notationFontFile = QStringLiteral("font/varnel3.ttf");
inline const QString g_testSoundFile = QStringLiteral("sounds/forelle22050.bin");

// Picture size of the tutorial videos.
inline const QSize g_videoSize(872, 680);

// --- Palette ---------------------------------------------------------------------------
inline const QColor g_colHintText(32, 64, 192, 255);
inline const QColor g_colWarningText(192, 0, 32, 255);
inline const QColor g_colBlue(0, 0, 255, 255);
inline const QColor g_colBlueA200(0, 0, 255, 200);
inline const QColor g_colRedA150(255, 0, 0, 150);
inline const QColor g_colRedA40(255, 0, 0, 40);
inline const QColor g_colDarkBlue(0, 0, 180, 255);
inline const QColor g_colDarkGrey(64, 64, 64, 255);
inline const QColor g_colPurple(170, 70, 170, 255);
inline const QColor g_colBlack(0, 0, 0, 255);
inline const QColor g_colBlack2(0, 0, 0, 255);
inline const QColor g_colMagenta(255, 0, 255, 255);
inline const QColor g_colGrey(128, 128, 128, 255);
inline const QColor g_colLightYellow(255, 255, 200, 255);
inline const QColor g_colGrey2(128, 128, 128, 255);
inline const QColor g_colRatingGood(0, 255, 0, 255); // rating error 0
inline const QColor g_colRatingBad(255, 0, 0, 255);  // rating error 1
inline const QColor g_colPlayCursor(0, 128, 0, 220);
inline const QColor g_colRecordCursor(255, 0, 0, 200);
inline const QColor g_colMouseCursor(0, 110, 190, 200);
inline const QColor g_colYellowA128(255, 255, 0, 128);
inline const QColor g_colMarkedRange(255, 200, 0, 80);

// --- Painting --------------------------------------------------------------------------
inline const QPen g_noPen(Qt::NoPen);
inline const QBrush g_noBrush(Qt::NoBrush);

// --- Course ----------------------------------------------------------------------------
inline const QString g_courseId = QStringLiteral("courseZelta");
// The page about the course book that a press on its picture in the course dialog opens:
// the project's home page.
inline const QString g_courseBookUrl = QStringLiteral("https://ostrevo.org/quorilo/");

// --- Help target ids (appended after "#" to the help page address) -----------------------
inline const QString g_helpGoPractModeFree = QStringLiteral("go_practModeFree");
inline const QString g_helpGoPractModeSpec = QStringLiteral("go_practModeSpec");
inline const QString g_helpGoCourseZelta = QStringLiteral("go_courseZelta");
inline const QString g_helpModeFreeTempo = QStringLiteral("modeFree_tempo");
inline const QString g_helpModeFreeSoundRewindDocDur =
    QStringLiteral("modeFree_soundRewind_docDur");
inline const QString g_helpModeFreeNoteWidget = QStringLiteral("modeFree_noteWidget");
inline const QString g_helpModeFreeRecogOpt = QStringLiteral("modeFree_recogOpt");
inline const QString g_helpModeFreeOvertoneWidget = QStringLiteral("modeFree_overtoneWidget");
inline const QString g_helpModeSpecVnlMidiFileSearch = QStringLiteral("modeSpec_vnlMidiFileSearch");
inline const QString g_helpModeSpecTempo = QStringLiteral("modeSpec_tempo");
inline const QString g_helpModeSpecDisplayWidget = QStringLiteral("modeSpec_displayWidget");
inline const QString g_helpMicrophoneHints = QStringLiteral("microphoneHints");
inline const QString g_helpTuning = QStringLiteral("tuning");
inline const QString g_helpMidiFilesAlteration = QStringLiteral("midiFiles_alteration");
inline const QString g_helpMidiFilesQuant = QStringLiteral("midiFiles_quant");
inline const QString g_helpTranspInstr = QStringLiteral("transp_instr");
inline const QString g_helpTranspSoundScore = QStringLiteral("transp_sound_score");
inline const QString g_helpLanguage = QStringLiteral("language");

// --- MIDI ------------------------------------------------------------------------------
inline const QString g_midiSynthName = QStringLiteral("Apple DLS Synth");
