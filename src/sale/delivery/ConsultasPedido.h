#pragma once
// The order queries without widgets: the general timing of the orders over a date range ("Consulta
// Geral de Pedidos": production and delivery minutes and how far each ran over the store's
// delivery times) and the detail of one order (header, items with their observations, totals,
// payments and customer).
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

namespace ConsultasPedido {

// ---- Timing

struct LinhaStatus
{
    QDate CAI_DATA;
    int VEN_CONTROLE = 0, VDE_NUMPEDIDO = 0, PDV_CODIGO = 0, CAI_ABERTURA = 0, FUN_CODIGO = 0;
    Currency VEN_VLRTOTAL;
    QTime VDE_HRABERTURA, VDE_HREXPEDICAO, VDE_HRFECHATO, VDE_HRENVPRODUCAO;
    int TEMPOPRODUCAO = 0, TEMPOENTREGA = 0;
    QString VEN_SITUACAO;
    // Worked out by CalcularAtrasos.
    int Producao = 0, Entrega = 0, Atraso_Producao = 0, Atraso_Entrega = 0;
    int Atraso_Total() const { return Atraso_Producao + Atraso_Entrega; }
};
// The minutes of each phase, on the terminal's cash date `caixa`, and their overruns.
void CalcularAtrasos(LinhaStatus &l, const QDate &caixa, const QDateTime &agora);
// "  25": the number right-aligned in four characters (a longer one keeps its first four digits).
QString TextoMinutos(int minutos);

struct FiltroStatus
{
    QDate inicio, fim;
    int situacao = 0; // 0 every one but cancelled, 1 settled, 2 open, 3 dispatched
    int abertura = 0; // 0: any
    int entregador = 0; // 0: any
};
// The refusal of the typed dates, empty when they are valid (then in the filter).
QString ValidarDatas(const QString &inicio, const QString &fim, FiltroStatus &f);
// The orders of the filter with their times; false when they could not be read.
[[nodiscard]] bool LerStatus(const FiltroStatus &f, std::vector<LinhaStatus> &linhas);
// An active courier of the store: true with his name.
[[nodiscard]] bool EntregadorAtivo(int codigo, QString &nome);

// ---- One order's detail

struct ItemDetalhe
{
    int VIT_NUMLANCTO = 0; // 0: an observation line
    QString Codigo, Descricao, Unidade;
    Currency VIT_VLRUNIT, VIT_QTDE, VIT_SUBTOTAL;
};
struct Detalhe
{
    int VDE_NUMPEDIDO = 0, VEN_CONTROLE = 0, PDV_CODIGO = 0, CAI_ABERTURA = 0, CLI_CODIGO = 0, ENT_CODIGO = 0;
    QString VEN_SITUACAO, FUN_NOME, VDE_OBSGERAL;
    qint64 VDE_PREPEDIDO = 0; // the outside order's number (call centre, online platform); 0 for the store's own
    int CRP_CODIGO = 0;       // the order's last status reply
    QTime VDE_HRABERTURA, VDE_HREXPEDICAO, VDE_HRFECHATO;
    std::vector<ItemDetalhe> Itens;
    Currency VEN_VLRBRUTO, VDE_VLRTXENTR, VEN_VLRDESCTO, VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, VEN_VLRCVALE, VEN_VLRTRANSFCTACL;
    int CVA_CODIGO = 0;
    Currency TotalPagar() const { return VEN_VLRBRUTO - VEN_VLRDESCTO + VDE_VLRTXENTR; }
    std::vector<std::pair<QString, Currency>> Pagamentos;
    // The customer: name, phone, address, complement, district, post code, city, state, reference, notes.
    QString CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_COMPL, CLI_BAIRRO, CLI_CEP, CID_NOME, CID_UF, CLI_REFERENCIA, CLI_OBS;
};
// The order of that cash date, number and situation (delivery kind `TipoEntr` when above 0);
// false when it could not be read, `encontrado` false when it is not there.
[[nodiscard]] bool LerDetalhe(const QDate &CAI_DATA, int VDE_NUMPEDIDO, const QString &Situacao, int TipoEntr, Detalhe &d, bool &encontrado);

} // namespace ConsultasPedido
