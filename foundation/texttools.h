#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <vector>

// Text helpers: joining and trimming, number texts, 8-bit text decoding, character-class
// tests, keyboard modifier and shortcut texts. None depends on the process locale.

// prefix + item + suffix for every item, separator between items. No items: "" (not null).
QString joinStrings(const std::vector<QString>& items, const QString& separator,
                    const QString& prefix = QString(), const QString& suffix = QString());
// Removes leading / trailing characters while they occur in chars (exact code units).
void trimLeftChars(QString& text, const QString& chars);
void trimRightChars(QString& text, const QString& chars);
// The text when it has at most maxLength code units; otherwise its start and its end
// joined by "…", maxLength code units in all (at least 1), the end getting the larger
// share (it names the file of a path). A surrogate pair is never cut apart.
QString elideMiddle(const QString& text, int maxLength);
// A menu text as a title: its mnemonic mark goes ("&Oktavierung" -> "Oktavierung"), and
// "&&" stands for one "&" again ("Drag && Drop" -> "Drag & Drop").
QString withoutMnemonic(const QString& text);
// x with `decimals` decimals ("%.*f", always with a '.'); with decimals > 0 and
// trimZeros, trailing zeros and then a trailing '.' are removed (1.500 -> "1.5",
// 2.000 -> "2", -0.000 -> "-0").
QString toNumberText(double x, int decimals, bool trimZeros);

// Decodes `length` bytes with the named codec. out (if given) is first cleared. False
// when the codec is unknown, the bytes hold an invalid sequence or end inside a
// multi-byte sequence; then out stays empty.
bool decodeText(const char* codecName, const char* text, int length, QString* out);
// UTF-8 when the bytes are valid UTF-8, Latin-1 otherwise.
QString decodeUtf8OrLatin1(const char* text, int length);

// Every character is an ASCII letter or digit, a non-ASCII letter or number, or occurs
// in chars. Empty text: true.
bool isAlnumOrIn(const QString& text, const QString& chars);
// No character is of a kind isAlnumOrIn accepts. Empty text: true.
bool isWithoutAlnum(const QString& text, const QString& chars);
// Any character of chars occurs in text.
bool containsAnyChar(const QString& text, const QString& chars,
                     Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The native text of a modifier alone ("Ctrl" for Qt::CTRL; the first one of several;
// "" for none).
QString getModifierText(int modifier);
// Appends " [" + the shortcuts' native texts joined by "; " (+ "; " + extra) + "]";
// nothing when the list is empty.
void addShortcutText(QString& toolTip, const QList<QKeySequence>& shortcuts,
                     const QString& extra = QString());
// The keyboard modifiers held now (not those of the last event).
Qt::KeyboardModifiers getKeyboardModifiers();
// Test seam: replaces the platform query behind getKeyboardModifiers (nullptr restores
// it); the offscreen platform does not see the modifiers that a test sends.
using KeyboardModifiersSource = Qt::KeyboardModifiers (*)();
void setKeyboardModifiersSource(KeyboardModifiersSource source);
