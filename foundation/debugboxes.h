#pragma once

// Message boxes that show a value for inspection while developing: titled with the
// type name, one Ok button, no parent.

#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

void showDebugValue(const QString& value);
void showDebugValue(int value);
void showDebugValue(double value);
void showDebugValue(const std::vector<int>& values);
void showDebugValue(const std::vector<double>& values);
void showDebugValue(const std::vector<float>& values);
void showDebugValue(const std::vector<QString>& values);
void showDebugValue(const QRect& rect);
void showDebugValue(const QRectF& rect);

// Does nothing (a place for a breakpoint).
void debugNoOp();

// The texts the list and rectangle boxes show.
QString debugValueText(const std::vector<int>& values);
QString debugValueText(const std::vector<double>& values);
QString debugValueText(const std::vector<float>& values);
QString debugValueText(const std::vector<QString>& values);
QString debugValueText(const QRect& rect);
QString debugValueText(const QRectF& rect);
