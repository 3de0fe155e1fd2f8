#pragma once
// "Dados da Nota Fiscal": the number, series and sub-series of a paper invoice tied to the sale
// being paid, with its issue date (the cash date) and the sale kind touched again each time.
#include <QDate>
#include <QString>

class TfrmTouchManualDadosNota
{
public:
    // Collection for a payment screen: true when confirmed, with number, series and sub-series
    // (a number below 1 when all three were left empty: no paper invoice).
    [[nodiscard]] static bool ColetarDados(const QDate &dVEN_DATAEMISSAO, int &iVEN_ORDEM, QString &sVEN_SERIE, QString &sVEN_SUBSERIE,
                             int iTipoVenda);
};
