#pragma once
// The SINTEGRA magnetic file of a store and period: fixed-width records of 126 characters (10 and
// 11 the informant, 50/53/54 the NF-e, 60M/60A the Z reductions, 60D/60I/60R the fiscal-printer sales, 61/61R the
// manual consumer invoices, 74 the month's initial stock count, 75 the products and stock items
// named above, 90 the totals).
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace Untsintegra {

// Lines of one record type written so far; 60M..60R count under 60, 61 and 61R under 61.
struct TotReg
{
    quint16 Reg;
    quint32 Qtde;
};
using VTotReg = std::vector<TotReg>;
void IncReg(VTotReg &Totais, quint16 Tipo);

// Field encodings shared by every record.
namespace CampoSintegra {
QString alfa(const QString &Texto, int Largura);      // cut or blank-padded on the right
QString num(const QString &Texto, int Largura);       // digits only, zeros on the left, never cut
QString num(qint64 Numero, int Largura);
QString valor(Currency Valor, int Largura);          // hundredths, no sign
QString quantidade(Currency Valor, int Largura);     // thousandths, no sign
QString data(const QDate &Data);                     // yyyymmdd
QString produto(qint64 Codigo);                      // 14 digits
} // namespace CampoSintegra

// The rate code of a sale item ("18,00" gives "1800", "FF" gives "F", "CANC" stays).
QString FormatarAliquotaSintegra(const QString &Aliquota);

// The tax settings of a product (RCADPRODUTO) and the rate code they give ("1800", "F", "I",
// "N", or empty).
struct TributacaoProduto
{
    QString st;
    Currency aliquota;
};
QString RetAliquota(const std::map<qint64, TributacaoProduto> &Tributacao, qint64 Produto);

// The informant: the store's registration as the file needs it.
struct LojaSintegra
{
    QString razaoSocial, cnpj, ie, endereco, endNum, complemento, bairro, cep, cidade, uf, fone, fax, prop;
    QString ieLimpa() const;
};
// One warning per field of the registration the file cannot do without; empty when complete.
QStringList ChecarLoja(const LojaSintegra &Loja);
QString Registro10(const LojaSintegra &Loja, const QDate &Inicio, const QDate &Fim, int Finalidade);
QString Registro11(const LojaSintegra &Loja);
// The 90 lines closing a file of Linhas lines (10 and 11 included).
QStringList Registros90(const LojaSintegra &Loja, const VTotReg &Totais, int Linhas);

// The file's lines. Movimento false: no Z reduction in the period (nor, with the entry documents,
// any document). Avisos: the store checks that
// failed. False when a query failed.
struct OpcoesSintegra
{
    bool reg60D = false, reg60I = false, reg60R = false, reg61R = false;
    bool reg53 = false;
    bool entradas = false; // the entry documents: an NF-e alone makes a month with movement
    bool reg74 = false;    // the initial stock count (only with the entry documents)
    bool somenteReducoesComVenda = false; // store of a state that asks for it, outside homologation
};
[[nodiscard]] bool LinhasSintegra(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, const OpcoesSintegra &Opcoes,
                                  QStringList &Linhas, bool &Movimento, QStringList &Avisos);

// The same file written straight through the atomic writer as its lines are made, none kept.
// Written only when the period moved and the store checks passed (Movimento, Avisos as above).
// False when a query failed (Erro empty) or the file could not be written (Erro says why).
[[nodiscard]] bool GravarArquivoSintegra(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, const OpcoesSintegra &Opcoes,
                                         const QString &Arquivo, bool &Movimento, QStringList &Avisos, QString &Erro);

// Writes the file with the store's switches, the wait box, the warnings and an audit row. False
// when nothing was written: no movement, an incomplete registration, a failed query or a file that
// could not be saved (the operator was told each time).
[[nodiscard]] bool GerarArquivoMagnetico(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo, int Finalidade);

} // namespace Untsintegra
