#pragma once

// Helpers for tests of stored forms: write a record through its ser function into a
// little-endian byte array, read one back, and spell bytes as hex for readable goldens.

#include "foundation/CSerializer.h"

#include <QByteArray>
#include <QDataStream>

namespace serbytes {

template<class T>
QByteArray store(const T& obj)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    CSerializer ar(&ds, true, true);
    serObject(ar, const_cast<T&>(obj));
    return bytes;
}

// Loads into obj (which keeps whatever it held before); true when the stream stayed Ok
// and every byte was consumed.
template<class T>
bool load(const QByteArray& bytes, T& obj)
{
    QDataStream ds(bytes);
    CSerializer ar(&ds, false, true);
    serObject(ar, obj);
    return ar.isOk() && ds.atEnd();
}

// "01 00 00 00 ff" -> bytes; blanks are ignored.
inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace serbytes
