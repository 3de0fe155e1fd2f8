#pragma once
// Cancellation slips the supervisor signs: a whole cancelled sale, and launches cancelled from an
// open table or tab card. Each has a layout on an open job (plain inputs, for tests) and the
// operation that prints the sale open in the central data module.
#include "core/Currency.h"
#include "printing/Untfuncoes_cabecalho.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <QTime>
#include <vector>

class ArquivoImpressao;
struct tImpressora;

// A cancelled launch as the slip shows it.
struct LanctoCancelado
{
    QString Descricao;
    Currency Qtde;
    Currency Subtotal; // VIT_SUBTOTAL, or the computed subtotal when that is 0 or less
};

// The sale the slips identify.
struct DadosCancelamentoCupom
{
    int TipoVenda = 0;      // VEN_TIPOVENDA
    int PDV_CODIGO = 0;
    int CAI_ABERTURA = 0;
    QString FUN_NOME;
    QDate CAI_DATA;
    QTime Hora;
    QString NomeTipoVenda;  // sale-site label, without accents
    int VBA_CTRLALEAT = 0;
    int VDE_NUMPEDIDO = 0;
    int MES_CODIGO = 0;
    int VME_CONTROLE = 0;
    bool CfgMesArea = false; // CFG_MESAREA
    QString MesaArea;
    QString CAR_CODIGO;
    QString VCA_CONTROLE;
    Currency VEN_VLRTOTAL;
    QString MascaraQtde = QStringLiteral("######0.###");
    DadosLojaCupom Loja;
};

namespace Untfuncoes {

// Report code of the whole-sale slip (launches: false) or of the launch slip, by sale type; 0 none.
int CodigoRelatorioCancelamento(int TipoVenda, bool Lanctos);
// Both close the job.
void EscreverCancelamento(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCancelamentoCupom &d);
void EscreverCancelamentoItem(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCancelamentoCupom &d,
                              const std::vector<LanctoCancelado> &Lanctos);

// The slip of the open sale when it is cancelled (VEN_SITUACAO "C"); otherwise nothing.
void ImprimirCancelamento();
// The slip of those launches (VIT_NUMLANCTO) of the open table or tab-card sale; an empty list
// prints nothing.
void ImprimirCancelamentoItem(const QStringList &Lanctos);

} // namespace Untfuncoes
