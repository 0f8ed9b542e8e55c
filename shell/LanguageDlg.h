#pragma once

#include <QDialog>
#include <QString>

#include <vector>

namespace Ui {
class LanguageDlg;
}

// Chooses the interface language for the next start: "[Automatisch]" (the empty code,
// the installation's language) or one of the offered languages. The caller's code is
// shown and, on OK, overwritten.
class LanguageDlg : public QDialog
{
    Q_OBJECT

public:
    // codes and names: the offered languages, same order; pLanguage belongs to the
    // caller. A code that is not offered shows "[Automatisch]".
    LanguageDlg(QWidget* parent, const std::vector<QString>& codes,
                const std::vector<QString>& names, QString* pLanguage);
    ~LanguageDlg() override;
    LanguageDlg(const LanguageDlg&) = delete;
    LanguageDlg& operator=(const LanguageDlg&) = delete;

public slots:
    void accept() override;

protected slots:
    void _on_help();

private:
    Ui::LanguageDlg* m_ui;
    QString* m_language;
};
