#pragma once
// The date fields of the back office's customer screens: typed as dd/mm/yyyy under a mask.
#include <QDate>
#include <QLineEdit>

namespace CamposData {

inline QLineEdit *novo(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("00/00/0000;_"));
    e->setMaximumWidth(110);
    return e;
}
inline QDate ler(const QLineEdit *e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }
// Nothing typed (only the mask's separators).
inline bool vazio(const QLineEdit *e) { return e->text().remove(QLatin1Char('/')).trimmed().isEmpty(); }
inline QString texto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace CamposData
