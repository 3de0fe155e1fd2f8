#pragma once
// "Dados da Nota Fiscal": the number, series and sub-series of a paper invoice tied to the sale
// being paid, with its issue date (the cash date) and the sale kind touched again each time.
#include <QDate>
#include <QString>
#include <functional>

class TfrmTouchManualDadosNota
{
public:
    // Collection for a payment screen: true when confirmed, with number, series and sub-series
    // (a number below 1 when all three were left empty: no paper invoice).
    [[nodiscard]] static bool ColetarDados(const QDate &dVEN_DATAEMISSAO, int &iVEN_ORDEM, QString &sVEN_SERIE, QString &sVEN_SUBSERIE,
                             int iTipoVenda);
    // The note of the manual sale's touch screen: before every note (Alterar false: the number is
    // checked through `ConsultarNF`, which tells the operator a note already stored) and to change
    // the kind of the note in progress (Alterar: number, series, sub-series and date locked). True
    // when confirmed, with the fields and the kind chosen; untouched otherwise.
    using ConsultaNota = std::function<bool(int Numero, const QString &Serie, const QString &Subserie, const QDate &Emissao)>;
    [[nodiscard]] static bool ExibirForm(bool Alterar, QDate &dVEN_DATAEMISSAO, int &iVEN_ORDEM, QString &sVEN_SERIE,
                                         QString &sVEN_SUBSERIE, int &iTipoVenda, const ConsultaNota &ConsultarNF);

private:
    struct Dados
    {
        QDate emissao;
        int ordem = 0;
        QString serie, subserie;
        int tipo = 0;
    };
    [[nodiscard]] static bool executar(bool coletar, bool alterar, Dados &d, const ConsultaNota &consultar);
};
