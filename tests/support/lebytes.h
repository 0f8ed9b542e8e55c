#pragma once

// Hand-made stored forms: little-endian values spelled one by one and joined with +, so
// that a fixture of an older record version reads like its layout:
//     le::i32(2) + le::i32(40) + le::u8(1) + le::f64(0.25)

#include <QByteArray>
#include <QDataStream>
#include <QString>

namespace le {

template<class T>
QByteArray value(T v)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    ds.setFloatingPointPrecision(sizeof(T) == 4 ? QDataStream::SinglePrecision
                                                : QDataStream::DoublePrecision);
    ds << v;
    return bytes;
}

inline QByteArray u8(int v)
{
    return QByteArray(1, char(quint8(v)));
}
inline QByteArray i16(int v)
{
    return value(qint16(v));
}
inline QByteArray u16(int v)
{
    return value(quint16(v));
}
inline QByteArray i32(int v)
{
    return value(qint32(v));
}
inline QByteArray f32(float v)
{
    return value(v);
}
inline QByteArray f64(double v)
{
    return value(v);
}
// QString stream form: byte length, then UTF-16 code units.
inline QByteArray str(const QString& s)
{
    return value(s);
}

} // namespace le
