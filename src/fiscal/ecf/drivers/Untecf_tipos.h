#pragma once
// Values handed between the sale, the facade and the drivers.
#include "core/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// One payment of a sale, as the coupon closing sends it to the printer.
struct tFinalizadores
{
    int VFI_NUMFINA = 0;
    int Codigo = 0;
    QString Nome;            // first 16 characters of FIN_NOME
    Currency Valor;
    QString FormaFiscal;
    QString TEFOpera;
    QString TEF_REDE;
    QString EmiteCVale;
    QString ContraVale;
    QString ValidarTicket;
    QString AutGerente;
    QString Debito;
    QString DadosAdicionaisCheque;
    QString ECF_DESCRICAO;   // the payment's name as programmed in the printer
    bool TEF_TRANSACAOEFETUADA = false;
    int VAL_CODIGO = 0;
};

using taFinalizadores = std::vector<tFinalizadores>;

// The closing of a coupon as a driver takes it: the surcharge or discount ("A"/"D", "$"/"%", value),
// the payments, the footer and the consumer's identification (which some printers print at the end).
struct DadosFinalizarCupomECF
{
    QString sNumSerie{};
    QString sCOO{};
    QString sCCF{};
    QString sAcresDesc = QStringLiteral("D");
    QString sTipoAcresDesc = QStringLiteral("$");
    QString sValorAcresDesc = QStringLiteral("0,00");
    QList<tFinalizadores> Finalizadores{};
    QStringList slMensagem{};
    bool bNaoUsado = false;
    QString sCPF_CNPJ{};
    QString sNome{};
    QString sEndereco{};
    bool bBloquearEntrada = false;
};
