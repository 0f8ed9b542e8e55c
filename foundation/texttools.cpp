#include "foundation/texttools.h"

#include <QGuiApplication>
#include <QTextCodec>

#include <algorithm>
#include <atomic>

QString joinStrings(const std::vector<QString>& items, const QString& separator,
                    const QString& prefix, const QString& suffix)
{
    QString result(QLatin1String(""));
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            result += separator;
        result += prefix + items[i] + suffix;
    }
    return result;
}

void trimLeftChars(QString& text, const QString& chars)
{
    int n = 0;
    while (n < text.size() && chars.contains(text.at(n)))
        ++n;
    text.remove(0, n);
}

void trimRightChars(QString& text, const QString& chars)
{
    int n = text.size();
    while (n > 0 && chars.contains(text.at(n - 1)))
        --n;
    text.truncate(n);
}

QString toNumberText(double x, int decimals, bool trimZeros)
{
    // QString::asprintf formats numbers in the C locale whatever the process locale is.
    QString text = QString::asprintf("%.*f", decimals, x);
    if (decimals > 0 && trimZeros) {
        trimRightChars(text, QStringLiteral("0"));
        trimRightChars(text, QStringLiteral("."));
    }
    return text;
}

bool decodeText(const char* codecName, const char* text, int length, QString* out)
{
    if (out)
        *out = QString(QLatin1String(""));
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    if (!codec || length < 0 || (!text && length > 0))
        return false;
    QTextCodec::ConverterState state;
    const QString result = codec->toUnicode(text, length, &state);
    // A sequence cut off at the end is kept in the state instead of being counted as
    // invalid: it is a failure all the same, or its bytes would silently vanish.
    if (state.invalidChars != 0 || state.remainingChars != 0)
        return false;
    if (out)
        *out = result;
    return true;
}

QString decodeUtf8OrLatin1(const char* text, int length)
{
    if (length <= 0 || !text)
        return QString(QLatin1String(""));
    QString result;
    if (decodeText("UTF-8", text, length, &result))
        return result;
    return QString::fromLatin1(text, length);
}

namespace {

bool isAlnumKind(QChar c)
{
    const ushort u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return true;
    return u > 0x7F && c.isLetterOrNumber();
}

} // namespace

bool isAlnumOrIn(const QString& text, const QString& chars)
{
    for (QChar c : text)
        if (!isAlnumKind(c) && !chars.contains(c))
            return false;
    return true;
}

bool isWithoutAlnum(const QString& text, const QString& chars)
{
    for (QChar c : text)
        if (isAlnumKind(c) || chars.contains(c))
            return false;
    return true;
}

QString withoutMnemonic(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            ++i; // the marked letter, or the second "&" of a pair, is kept
            if (i == text.size())
                break;
        }
        plain += text[i];
    }
    return plain;
}

QString elideMiddle(const QString& text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    const int kept = std::max(maxLength, 1) - 1;
    int head = kept / 3;
    if (head > 0 && text[head - 1].isHighSurrogate())
        --head;
    int tailStart = text.size() - (kept - head);
    if (tailStart < text.size() && text[tailStart].isLowSurrogate())
        ++tailStart;
    return text.left(head) + QChar(0x2026) + text.mid(tailStart);
}

bool containsAnyChar(const QString& text, const QString& chars, Qt::CaseSensitivity cs)
{
    for (QChar c : chars)
        if (text.indexOf(c, 0, cs) >= 0)
            return true;
    return false;
}

QString getModifierText(int modifier)
{
    QString s = QKeySequence(modifier + Qt::Key_A).toString(QKeySequence::NativeText);
    int cut = s.indexOf(QLatin1Char('+'));
    if (cut < 0)
        cut = s.lastIndexOf(QLatin1Char('A'));
    return cut < 0 ? s : s.left(cut);
}

void addShortcutText(QString& toolTip, const QList<QKeySequence>& shortcuts, const QString& extra)
{
    if (shortcuts.isEmpty())
        return;
    QStringList texts;
    for (const QKeySequence& seq : shortcuts)
        texts << seq.toString(QKeySequence::NativeText);
    QString list = texts.join(QStringLiteral("; "));
    if (!extra.isEmpty())
        list += QStringLiteral("; ") + extra;
    toolTip += QStringLiteral(" [") + list + QLatin1Char(']');
}

namespace {
std::atomic<KeyboardModifiersSource> s_modifiersSource{nullptr};
} // namespace

void setKeyboardModifiersSource(KeyboardModifiersSource source)
{
    s_modifiersSource.store(source);
}

Qt::KeyboardModifiers getKeyboardModifiers()
{
    if (const KeyboardModifiersSource source = s_modifiersSource.load())
        return source();
    return QGuiApplication::queryKeyboardModifiers();
}
