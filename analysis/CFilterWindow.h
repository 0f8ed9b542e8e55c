#pragma once

#include <QString>

#include <vector>

// A vector of window or weighting values of one of four shapes, normalised to mean 1.
// Built once, then only read (safe to share between threads after init).
class CFilterWindow
{
public:
    enum Type {
        Rectangle = 0,
        Gauss = 1,
        Linear = 2,
        Exponential = 3
    };

    CFilterWindow() = default;

    // Builds n values of the given type: rectangle (1.0), Gauss (standard normal density over
    // -param..+param standard deviations from edge to edge), linear (triangle of half-width
    // param samples around the centre) or exponential (param^-|i - centre|), then scales them
    // to mean 1. n < 1 or an unknown type gives an empty window.
    void init(int n, int type, double param);

    int getSize() const { return size; }
    // values[i], or 0.0 outside 0..size-1.
    double getValue(int i) const { return i >= 0 && i < size ? values[size_t(i)] : 0.0; }
    // Copies the values into v; an empty window leaves v unchanged.
    void getValues(std::vector<double>& v) const;

    // Divides by the sum of the values (when it is not 0).
    void normalizeSum();
    // Divides by the largest value, searched from 0.0 (a window without a positive value
    // stays unchanged).
    void normalizeMax();
    void scale(double f);
    // Mean of the values; 0.0 for an empty window.
    double getMean() const;

    // Translated display name of a window type; empty for an unknown type.
    static QString getTypeName(int type);

private:
    int size = 0;
    std::vector<double> values;
};
