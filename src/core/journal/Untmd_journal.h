#pragma once
// The operation journal's record and the card-transaction record it carries.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <vector>

namespace Untmd {

enum TTransacao { trCartaoCredito, trCartaoDebito, trCartaoVoucher, trNone, trResgateDotZ, trDinheiro };

// One card transaction, shared by the card-payment clients and the operation journal.
struct TDados
{
    QByteArray fNSU;            // the transaction's control number (8-bit text)
    QString fValor;
    QString fCOO;
    int fFIN_CODIGO = 0;
    TTransacao fTipoTransacao = trNone;
    QString ViasTef;            // receipt text
};

// The item in progress, as journalled (every field as text).
struct tVendaItemControleOperacao
{
    QString VIT_NUMLANCTO, VIT_NUMLANCTOF, VIT_HORA, PRO_CODIGO, PNI_NIVEL, VIT_VLRUNIT, VIT_VLRPO, VIT_QTDE,
        VIT_IMPR, GAR_CODIGO, VIT_CANCELADO, VIT_OBSERVACAO, DPI_CODIGO, VIT_COMBINADO, VIT_TRP,
        VIT_QTDCOMBINACAO, VIT_COMPOSTO, VIT_COMPOSTOPRINCIPAL, VIT_COMPOSTOTIPO, COP_CODIGO, TipoVendaSite,
        iPosicaoCli, VIT_ALIQUOTA, VIT_CF, VIT_NUMLANCTOPRINCIPAL, VIT_VOOBRIGATORIA, ForcarArredondamento;
};

// The journal record (every field as text; CAI_DATA as "yyyy/mm/dd").
struct tDadosControleOperacao
{
    QString Etapa, VEN_CF, LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, CVA_TENTATIVA, USU_NOMEAut, COO;
    tVendaItemControleOperacao VendaItem;
    std::vector<TDados> TransacoesTef;
    // The named values of an operation that is not a sale step (the cash opening's terminal,
    // amount, the printer's counters before it was driven); written as "OP.<name>" lines.
    QMap<QString, QString> Operacao;
};

// The delivery customer-data stage (8) written by the sale closing rather than by the order's
// dispatch: a named value of its record.
inline const QString kOrigemDadosCliente = QStringLiteral("ORIGEM");
inline const QString kOrigemFechamento = QStringLiteral("FECHAMENTO");

} // namespace Untmd
