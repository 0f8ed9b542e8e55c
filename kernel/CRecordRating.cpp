#include "kernel/CRecordRating.h"

#include "foundation/CSerializer.h"
#include "foundation/CUniScale.h"
#include "foundation/numtools.h"

void CRecordRating::calcTotalError()
{
    totalError = completeness * meanError + (1.0 - completeness);
}

bool CRecordRating::operator==(const CRecordRating& o) const
{
    return completeness == o.completeness && meanError == o.meanError && totalError == o.totalError;
}

void CRecordRating::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CRecordRating();
    int version = 1;
    serInt32(ar, &version);
    serDouble(ar, &completeness);
    serDouble(ar, &meanError);
    serDouble(ar, &totalError);
}

double CRecordRating::calcGradeValue(int kind, double error)
{
    if (!(error >= 0.0) || (kind != gradeStars && kind != gradeSchool))
        return -1.0;
    const bool stars = kind == gradeStars;
    CUniScale scale;
    if (error <= 0.5)
        scale.init(0.0, 0.5, stars ? 5.0 : 1.0, stars ? 1.5 : 4.5);
    else
        scale.init(0.5, 1.0, stars ? 1.5 : 4.5, stars ? 0.0 : 5.0);
    return scale.getY(error);
}

QString CRecordRating::getText(int kind, double value, bool withWord)
{
    if (!(value >= 0.0) || (kind != gradeStars && kind != gradeSchool))
        return QString();
    const QString number = QString::asprintf("%.1f", value);
    if (!withWord)
        return number;
    if (kind == gradeStars)
        return tr("%1 von %2 Sternen").arg(number).arg(5);

    const int grade = roundToInt(value);
    QString word;
    if (grade <= 1)
        word = tr("sehr gut");
    else if (grade == 2)
        word = tr("gut");
    else if (grade == 3)
        word = tr("befriedigend");
    else if (grade == 4)
        word = tr("ausreichend");
    else
        word = tr("mangelhaft");
    return tr("%1 (%2)").arg(word, number);
}
