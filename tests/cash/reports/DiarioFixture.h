#pragma once
// Two cash days of the store. The first: the known opening 1 of terminal 1 (RelatorioFixture),
// opening 1 of terminal 2 with one cash sale of 40,00, and opening 2 of terminal 1 still open
// with a finished sale of 70,00; the day is closed with its sequence 4. The second: opening 1
// of terminal 1 with one cash sale of 25,00, closed; its closing time was not recorded.
#include "RelatorioFixture.h"

class DiarioFixture : public RelatorioFixture
{
protected:
    static QDate dia2() { return dia().addDays(1); }
    void SetUp() override;
    QString lerArquivo(const QString &caminho);
};
