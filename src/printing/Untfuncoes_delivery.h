#pragma once
// The text documents of the delivery sale: the conference stub that goes with the order and the
// courier's closing (the orders he took out and still has to settle, what he owes, the totals per
// payment method and the orders already settled). Each has a layout on an open job (plain
// inputs, for tests) and the operation that reads the sale or the day and prints it.
#include "core/Currency.h"
#include "printing/Untfuncoes_cabecalho.h"

#include <QDate>
#include <QTime>
#include <utility>
#include <vector>

class ArquivoImpressao;
struct tImpressora;

struct CanhotoDeliveryCupom
{
    int PDV_CODIGO = 0;
    int CAI_ABERTURA = 0;
    QString FUN_NOME;
    QDate CAI_DATA;
    QTime Hora;
    QString NomeTipoVenda;  // sale-site label, without accents
    int VDE_NUMPEDIDO = 0;
    QString CLI_NOME;
    QString CLI_FONE;
    Currency VEN_VLRTOTAL;
    DadosLojaCupom Loja;
};

struct PedidoEntregador
{
    int VDE_NUMPEDIDO = 0;
    QString CLI_NOME;
    QString CLI_FONE;
    Currency VEN_VLRTOTAL;
};

struct FechatoEntregadorCupom
{
    int PDV_CODIGO = 0;
    int CAI_ABERTURA = 0;
    QDate CAI_DATA;
    QTime Hora;
    QString FUN_NOME;
    QString Entregador;
    std::vector<PedidoEntregador> Expedidos;  // VEN_SITUACAO "E"
    std::vector<PedidoEntregador> Fechados;   // VEN_SITUACAO "F"
    std::vector<std::pair<QString, Currency>> Finalizadores; // FIN_NOME, TOTAL over the dispatched orders
    Currency TOTPEDIDO, TOTTROCO, TOTCVALE, TOTTXENTR;
    DadosLojaCupom Loja;
};

namespace Untfuncoes {

// Both close the job.
void EscreverCanhotoDelivery(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const CanhotoDeliveryCupom &c);
void EscreverFechatoEntregador(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const FechatoEntregadorCupom &f);

// DaVendaAberta: the open sale of the central data module; otherwise the stored sale of that
// control number and cash date. Only delivery sales, with CFG_DELIMPRCANHOTOCONF "S".
void ImprimirCanhotoDelivery(bool DaVendaAberta, int VEN_CONTROLE, const QDate &CAI_DATA);
// Without dispatched orders: "Não há pedidos para esse entregador." and nothing printed.
void ImprimirFechatoEntregador(int LOJ_CODIGO, const QDate &CAI_DATA, int ENT_CODIGO, const QString &Entregador,
                               int Transacao);

} // namespace Untfuncoes
