#pragma once

#include "kernel/CRecordRating.h"

#include <QDateTime>
#include <QString>

#include <vector>

class CSerializer;

// The state of one course exercise for one user.
struct CCourseExState
{
    bool worked = false;  // the exercise has been saved at least once
    QDateTime date;       // the time of the last save, in UTC
    CRecordRating rating; // the rating of the take that was saved

    bool operator==(const CCourseExState& o) const
    {
        return worked == o.worked && date == o.date && rating == o.rating;
    }
    bool operator!=(const CCourseExState& o) const { return !(*this == o); }

    // int32 version 1 (read, not evaluated), worked as one byte, the date in the stream
    // form of the stream's version, the rating. A stored rating with a value that is not
    // finite or out of its range loads as no rating (the default).
    void ser(CSerializer& ar);
};

// The progress of one user: the states of the worked exercises, exIds[i] naming the
// exercise of states[i], in the order in which they were first saved.
struct CCourseProgress
{
    std::vector<QString> exIds;
    std::vector<CCourseExState> states;

    // The index of the id in exIds (exact comparison, first match); -1 when absent.
    int find(const QString& exId) const;

    // int32 version 1 (read, not evaluated), the ids, the states. Lists of different
    // lengths load as damaged data (the stream is marked corrupt). An id that comes again
    // loads with its first entry only (the one find gives), so each exercise counts once.
    void ser(CSerializer& ar);
    // Loads from a damaged stream what it still holds, after the version: the ids and the
    // states up to the first that cannot be read, paired in their order (an id without a
    // state, or a state without an id, is left out); an id that comes again keeps its
    // first entry. Nothing read gives an empty progress.
    void loadReadable(CSerializer& ar);

private:
    void dropRepeatedIds();
};
