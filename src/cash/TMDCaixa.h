#pragma once
// The cash day part of the central data module: the open opening of this terminal, the store's
// open days, the date checks every sale path asks, the drawer's money and the mandatory
// withdrawal.
#include "core/Currency.h"
#include "core/ParteModulo.h"
#include "core/Gancho.h"

#include <QDate>
#include <QTime>
#include <functional>

class TMDCore;

class TMDCaixa : public ParteModulo
{
public:
    explicit TMDCaixa(TMDCore &md);

    // The part kept on the current central data module (one per module, made on first use).
    static TMDCaixa &instancia();

    // Loads this terminal's open opening ("A") into the module; false when there is none.
    bool CaixaAberto();
    void CarregarTipoVendaPorAbertura();
    void ObterIntervaloCaixaAberto();
    // The same interval read from the cash server's database (dMenorDataAbertaSrvCx,
    // dMaiorDataAbertaSrvCx); a failed or impossible look-up (told) leaves both empty.
    void ObterIntervaloCaixaAbertoServidorCaixa();
    [[nodiscard]] bool DataCaixaDiaAnterior(QDate &pd_DataAnte, const QDate &pd_DataAtual, bool pb_CaixAberto);
    // The day-closing deadline of NFC-e terminals.
    [[nodiscard]] bool ValidarDataAberturaCaixa(const QDate &DataCaixa);
    [[nodiscard]] bool ValidarDataPDV(const QDate &DataCaixa, const QDate &DataPDV);
    QDate UltimaData();
    QDate ObterDataCaixa();

    // Money of one payment method held by this terminal's current opening.
    Currency CalcVlrFinalizadorEmCaixa(int FIN_CODIGO);
    // Cash held by an opening (optionally with its float); 0 on a database failure.
    Currency RetoValoCaix(const QDate &pd_Data, int pi_PDV, int pi_Abertura, bool pb_SomarFundoCaixa);
    // The mandatory-withdrawal check; false stops selling.
    [[nodiscard]] bool VeriSangObriCaix(const QDate &pd_Data, int pi_PDV, int pi_Abertura);
    void AbreTelaSang();

    // The month's initial stock count, at the month's first opening; throws on failure.
    void TransfEstoqueInicioMes(const QDate &pd_DataRefe, bool pb_MantTransAber);

    QTime hHoraMsgCaixa;
    int iCAI_OPERADOR = 0; // operator of the open opening
    // The withdrawal screen, registered by the withdrawal module.
    static Gancho<void()> &aoAbrirTelaSangria();

private:
    // The latest day row of the store (invalid when there is none).
    QDate MaiorDataDia();
    TMDCore &m_md;
};
