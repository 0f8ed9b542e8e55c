#pragma once

// The program's translation catalogues (translations/*.ts) as the tests read them.

#include <QString>
#include <QStringList>

#include <vector>

struct CatalogueMessage
{
    QString context;
    QString source;
    QString translation;
    bool unfinished = false;
};

// The catalogue files of the source tree whose names match pattern, in name order.
QStringList catalogueFiles(const QString& pattern = QStringLiteral("*.ts"));
// Every message of one catalogue, in the file's order; none when it cannot be read.
std::vector<CatalogueMessage> readCatalogue(const QString& path);
