#pragma once
// Documents printed at particular moments of the day: the open tab-cards report, the receipt the
// customer signs when a sale goes to his account, and the rounding-up donation receipt. Each has a
// layout of plain lines (for tests) and the operation that reads the data and prints it, on the
// text printer of its report code or on the fiscal printer.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <vector>

// What these documents need of the fiscal printer; the fiscal facade fills it at start.
struct ImpressoraFiscalServicos
{
    static constexpr const char *Registro = "Untfuncoes::ImpressoraFiscalServicos";
    Gancho<int()> quantidadeColunas{Registro, "quantidadeColunas"};
    Gancho<bool()> abrirRelGerencial{Registro, "abrirRelGerencial"};
    Gancho<bool(const QString &Texto)> imprTextoRelGerencial{Registro, "imprTextoRelGerencial"};
    // Closes the management report; Verificar checks the printer's answer (true when it closed),
    // otherwise the close is quiet (for a report that may not be open).
    Gancho<bool(bool Verificar)> fecharRelGerencial{Registro, "fecharRelGerencial"};
    // The donation as a non-fiscal receipt under the donation totalizer, paid in cash.
    Gancho<bool(const QString &Documento, const QString &Nome, const QString &Endereco, const QString &COO,
                Currency Valor, const QString &Mensagem)>
        recebimentoDoacao{Registro, "recebimentoDoacao"};
    static ImpressoraFiscalServicos &instancia();
};

// One item of an open tab card.
struct ItemCartaoAberto
{
    int PRO_CODIGO = 0;
    QString PRO_CODBARRA;
    QString PRO_DESCRICAO;
    QString PNI_DESCRICAO;
    QString PRO_UNIDADE;
    Currency VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL;
    bool Cancelado = false;
};

struct CartaoAberto
{
    QString Rotulo;          // the card's sale-site label
    QString CAR_CODIGO;
    QString VCA_CONTROLE;
    QDateTime Abertura;
    Currency VEN_VLRBRUTO;
    std::vector<ItemCartaoAberto> Itens;
};

// The customer-account receipt's data.
struct ContaClienteCupom
{
    int FUN_CODIGO = 0;
    QString FUN_NOME;
    int CLI_CODIGO = 0;
    QString CLI_NOME;
    Currency VEN_VLRTRANSFCTACL;
    Currency SALDO;
};

// The donation receipt's data.
struct DoacaoCupom
{
    QDate CAI_DATA;
    QString DOC_DOCUMENTO;
    Currency VEN_VLRDOACAO;
    QString Simbolo;
    QString CNPJEntidade;    // CFG_PROGDOACAOCNPJENTIDADE
};

namespace Untfuncoes {

// The institute's web address printed on the donation receipt.
QString EnderecoInstitutoArredondar();

// c: 40 or 48. Homologacao omits the values, the total and the automatic-print line.
QStringList LinhasCartoesAbertos(int c, const QDateTime &Referencia, bool Homologacao, const std::vector<CartaoAberto> &Cartoes,
                                 const QString &MascaraQtde);
// d: the width (40, 48, 80 or the fiscal printer's columns); Fiscal gives 4 closing lines, else 9.
QStringList LinhasContaCliente(int d, const QDateTime &Momento, const ContaClienteCupom &c, bool Fiscal);
QStringList LinhasDoacao(const DoacaoCupom &d);
// The blocks sent to the management report: consecutive lines joined, at most five per block,
// a blank line ending a block.
QStringList BlocosRelGerencial(const QStringList &Linhas);

// Mode "A" (the daily update) with CFG_CARIMPRELCARTOESABERTOSAUTO "S" prints the report.
void VerificarImprimirCartoesAbertos(QChar Modo, bool, bool);
bool CartoesAbertos(int Modelo, bool Fiscal, bool Interativo, bool Automatico, QChar Modo, const QString &Porta);
void ComprovanteContaCliente(int VEN_CONTROLE, const QDate &CAI_DATA, bool Fiscal);
// The donation of the open sale (cdsVenda).
bool ImprimirComprovanteProjetoArredondar(bool pb_Fiscal, bool pb_Dinheiro);

} // namespace Untfuncoes
