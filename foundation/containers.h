#pragma once

#include <QString>

#include <climits>
#include <cstddef>
#include <vector>

// Generic operations over std::vector: binary searches in ascending vectors, sorted
// insertion, int histograms, string lookup, filling, and resizing nested vectors that
// serve as 2-, 3- and 4-dimensional tables.

// --- Searching and counting ----------------------------------------------------------

// Index of the first element equal to x in an ascending vector, -1 if there is none.
int findSortedInt(const std::vector<int>& v, int x);
// Inserts x into an ascending vector, before equal elements when beforeEqual is set,
// else after them; returns the index of the new element.
int insertSorted(std::vector<int>& v, int x, bool beforeEqual);
// Counts the distinct values among v[first..last] (last = INT_MAX: up to the end):
// values ascending and distinct, counts[i] how often values[i] occurs.
void getHistogram(const std::vector<int>& v, std::vector<int>& values, std::vector<int>& counts,
                  int first = 0, int last = INT_MAX);
// Index of the first element greater than x (the size if none). With ascending start
// times, the result - 1 is the entry that contains the time x.
int getUpperBoundInd(const std::vector<double>& v, double x);
// Index of the first element not less than x (the size if none).
int getLowerBoundInd(const std::vector<double>& v, double x);
// The first index whose string equals s exactly, -1 if there is none.
int findString(const std::vector<QString>& v, const QString& s);

// --- Filling and resizing ------------------------------------------------------------

namespace containers_detail {
// Keeps the fill argument out of template deduction, so resize2D(table, 2, 3, 0) works
// for a table of float as well.
template<typename T>
struct CNoDeduce
{
    using type = T;
};
} // namespace containers_detail

template<typename T>
void fillVector(std::vector<T>& v, const typename containers_detail::CNoDeduce<T>::type& value)
{
    for (T& element : v)
        element = value;
}

// Resizes v to rows rows of cols elements: existing elements keep their values, new ones
// are copies of fill.
template<typename T>
void resize2D(std::vector<std::vector<T>>& v, size_t rows, size_t cols,
              const typename containers_detail::CNoDeduce<T>::type& fill)
{
    v.resize(rows);
    for (std::vector<T>& row : v)
        row.resize(cols, fill);
}

template<typename T>
void resize3D(std::vector<std::vector<std::vector<T>>>& v, size_t outer, size_t rows, size_t cols,
              const typename containers_detail::CNoDeduce<T>::type& fill)
{
    v.resize(outer);
    for (auto& table : v)
        resize2D(table, rows, cols, fill);
}

template<typename T>
void resize4D(std::vector<std::vector<std::vector<std::vector<T>>>>& v, size_t outer, size_t planes,
              size_t rows, size_t cols, const typename containers_detail::CNoDeduce<T>::type& fill)
{
    v.resize(outer);
    for (auto& block : v)
        resize3D(block, planes, rows, cols, fill);
}
