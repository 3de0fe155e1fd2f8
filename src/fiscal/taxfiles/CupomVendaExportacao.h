#pragma once
// The per-sale export file: every sale a terminal finishes or cancels, handed to an outside system
// as a small fixed-width text file (header, sale, the online order's customer, items, item
// observations, payments, totals, trailer). It is written as ARQUIVO.TMP in the terminal's folder
// and then copied, under a name of its store, day, sale, terminal and moment, into the folder the
// store chose (the call-centre reply folder for an online order).
#include "core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

namespace Untsintegra {

struct ItemCupomVenda
{
    qint64 VIT_NUMLANCTO = 0, PRO_CODIGO = 0;
    QString PRO_CODBARRA, ProdutoNivel, PRO_UNIDADE;
    Currency VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL;
    QString VIT_CANCELADO, VIT_OBSERVACAO;
    QTime VIT_HORA;
};

struct ObservacaoCupomVenda
{
    qint64 VIT_NUMLANCTO = 0;
    QString OBS_DESCRICAO;
};

struct PagamentoCupomVenda
{
    qint64 FIN_CODIGO = 0;
    QString FIN_NOME;
    Currency VFI_VALOR;
    QString VFT_NSU, VFT_AUTORIZACAO;
};

// The online order's customer; empty fields and `encontrado` false when the client is not found.
struct ClienteCupomVenda
{
    bool encontrado = false;
    QString DOC_DOCUMENTO, CLI_NOME, CLI_ENDERECO, CLI_COMPL, CLI_BAIRRO, CLI_ENDNUM, CLI_CEP, CLI_EMAIL, CLI_FONE, CID_NOME,
        CID_UF, CLI_OBSERVACAO, CLI_REFERENCIA;
    QDate CLI_DTNASC, CLI_DTCAD;
};

struct CupomVenda
{
    QDate CAI_DATA;
    qint64 VEN_CONTROLE = 0;
    QString VEN_SITUACAO;
    int VEN_TIPOVENDA = 0;
    int VDE_TIPOENTREGA = 0;
    qint64 numeroModo = 0; // the sale's number in its mode (counter, delivery, table, card, paper invoice)
    int PDV_CODIGO = 0, CAI_ABERTURA = 0;
    QString VEN_NUMSERIE, VEN_COO;
    int DOI_CODIGO = 0;
    QString DOC_DOCUMENTO, VEN_NOMECLI, VEN_ENDERECOCLI;
    Currency VEN_VLRBRUTO, VEN_VLRTOTAL, VEN_TROCO, VEN_GORJETA;
    QDate VEN_DATAECF;
    QTime VEN_HORACF;
    // layout 1 only
    qint64 cartaoOuMesa = 0;
    QString VBA_VIAGEM, SENHAPEDIDO, VEN_INFADICIONAL;
    int VNE_MODELODOC = 0;
    qint64 VNE_NUMERO = 0, VNE_SATNUMSERIE = 0;
    QString VNE_SERIE, VNE_CHAVENFE;

    std::vector<ItemCupomVenda> itens; // cancelled ones too
    std::vector<ObservacaoCupomVenda> observacoes;
    std::vector<PagamentoCupomVenda> pagamentos;
    std::optional<ClienteCupomVenda> cliente; // an online order's
};

struct LojaCupomVenda
{
    QString LOJ_CODFRSITE, LOJ_CODLJSITE, LOJ_CNPJ;
};

// The records of the file; Versao 1 adds its fields and the observation records, any other value
// writes the layout 0 (the header says "001" for every version but 0).
QStringList LinhasCupomVenda(const CupomVenda &Venda, const LojaCupomVenda &Loja, int Versao, const QDateTime &Inicio);
// The records as the file holds them: single-byte, CR LF between records, none after the last.
QByteArray ConteudoCupomVenda(const QStringList &Linhas);
// The destination's file name (without its folder).
QString NomeCupomVenda(const CupomVenda &Venda, const LojaCupomVenda &Loja, const QDateTime &Inicio);

// Where the file goes, and what happened.
struct EntregaCupomVenda
{
    QString pastaTerminal; // holds ARQUIVO.TMP
    QString pastaDestino;
};
enum class ResultadoCupomVenda { Entregue, FalhaGeracao, FalhaCopia };
// Writes ARQUIVO.TMP and copies it into the destination folder; when the copy fails, the copy goes
// into the terminal's folder under the destination's name. Erro: what failed.
[[nodiscard]] ResultadoCupomVenda EntregarCupomVenda(const QByteArray &Conteudo, const QString &Nome, const EntregaCupomVenda &Pastas,
                                                     QString &Erro);

// Reads the open sale of the current module into a CupomVenda (the online order's customer too).
[[nodiscard]] bool LerCupomVendaAberta(bool PedidoOnline, int Versao, CupomVenda &Venda, QString &Erro);

// The whole operation, as the sale screens call it through the sale model's hook: the switch, the
// layout version, the file, the copy and the operator's messages.
void ExportacaoDadosVenda(bool EntradaBloqueada, bool PedidoOnline);
// The same in two steps: the open sale is read and its file made now; the file is delivered (and
// the operator told of a failure) when the returned step runs. Empty when the store asks for no
// file. A cancellation reads the sale as it stores it and delivers only once the store committed.
[[nodiscard]] std::function<void()> PrepararExportacaoDadosVenda(bool EntradaBloqueada, bool PedidoOnline);

} // namespace Untsintegra
