// The SINTEGRA file: the store's registration, the Z reductions of the period and the sales under
// them, the manual consumer invoices and the products they name, closed by the totals.
#include "fiscal/taxfiles/Untsintegra_arquivo.h"
#include "fiscal/taxfiles/DiaFechado.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/taxfiles/ArquivoTexto.h"
#include "fiscal/taxfiles/ItensCupomFiscal.h"
#include "fiscal/taxfiles/Untsintegra_documentos.h"
#include "fiscal/taxfiles/Untsped.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace Untsintegra {

using namespace CampoSintegra;

// A linear search over the types met so far, so Totais keeps them in the order of their first
// line, which is also the order of the pairs on the 90 lines. The 60M, 60A, 60D, 60I and 60R lines
// all come in as type 60 and share one count, as 61 and 61R share theirs.
void IncReg(VTotReg &Totais, quint16 Tipo)
{
    for (TotReg &t : Totais)
        if (t.Reg == Tipo) {
            ++t.Qtde;
            return;
        }
    Totais.push_back({Tipo, 1});
}

namespace CampoSintegra {

QString alfa(const QString &Texto, int Largura)
{
    return Untfuncoes::AcertaTexto(Texto, QLatin1Char('E'), Largura);
}

QString num(const QString &Texto, int Largura)
{
    return Untfuncoes::SIAcertaNum(Texto, Largura);
}

// The sign is dropped before the digits are laid out, so -25 is written like 25.
QString num(qint64 Numero, int Largura)
{
    return num(QString::number(Numero < 0 ? -Numero : Numero), Largura);
}

// Writes money with two implied decimals. raw() counts ten-thousandths, so after rounding to cents
// the division by 100 leaves whole cents: 12.345 rounds to 12.35, raw 123500, written as 1235.
// Rounding has to come first, because the integer division alone would cut the third decimal off.
// The sign is lost.
QString valor(Currency Valor, int Largura)
{
    return num(Valor.roundTo(2, Currency::Rounding::HalfUp).abs().raw() / 100, Largura);
}

// As valor, with three implied decimals: 1.5 has raw 15000, and dividing by 10 gives 1500. A
// negative quantity is written without its sign.
QString quantidade(Currency Valor, int Largura)
{
    return num(Valor.roundTo(3, Currency::Rounding::HalfUp).abs().raw() / 10, Largura);
}

// Needs a valid date: Qt gives an empty text for an invalid one, and the columns after it would
// move eight places to the left.
QString data(const QDate &Data)
{
    return Data.toString(QStringLiteral("yyyyMMdd"));
}

QString produto(qint64 Codigo)
{
    return Untfuncoes::StrZero(QString::number(Codigo), 14);
}

} // namespace CampoSintegra

namespace {

// Tests capitals only, so callers put the text in upper case first. Just the first character
// counts: "FF" and "I1" pass as well as "F".
bool comecaComLetraFIN(const QString &s)
{
    return !s.isEmpty() && (s.at(0) == QLatin1Char('F') || s.at(0) == QLatin1Char('I') || s.at(0) == QLatin1Char('N'));
}

bool comecaComDigito(const QString &s)
{
    return !s.isEmpty() && s.at(0).isDigit();
}

QString semPontuacao(QString s)
{
    return s.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
}

} // namespace

// Brings the rate texts of sales and invoices to the code of the records: "18,00" becomes "1800",
// "7,00" becomes "700" and then "0700", "FF" becomes "F". A blank text comes back blank, so
// callers that need four columns must fill them. "CANC" is kept whole, since it marks the
// cancelled items.
QString FormatarAliquotaSintegra(const QString &Aliquota)
{
    const QString x = Aliquota.toUpper();
    if (x.trimmed().isEmpty())
        return x;
    if (x.trimmed() == QLatin1String("CANC"))
        return QStringLiteral("CANC");
    if (comecaComLetraFIN(x))
        return x.left(1);
    return Untfuncoes::StrZero(semPontuacao(x.trimmed()), 4);
}

QString RetAliquota(const std::map<qint64, TributacaoProduto> &Tributacao, qint64 Produto)
{
    const auto p = Tributacao.find(Produto);
    if (p == Tributacao.end())
        return {};
    const QString st = p->second.st.trimmed().toUpper();
    QString codigo;
    if (st.isEmpty() || st.startsWith(QLatin1Char('T'))) {
        if (!p->second.aliquota.isZero()) {
            // The fixed two decimals and the padding to five characters make the code four digits
            // once the point is removed: 7 gives "7.00", then "07.00", then "0700"; 18 gives
            // "18.00" and "1800".
            const QString a = p->second.aliquota.roundTo(2, Currency::Rounding::HalfUp).toString(2);
            codigo = a.length() < 5 ? QString(5 - a.length(), QLatin1Char('0')) + a : a;
        }
    } else if (comecaComLetraFIN(st)) {
        codigo = QString(2, st.at(0));
    }
    codigo = codigo.toUpper();
    if (comecaComLetraFIN(codigo))
        return codigo.left(1);
    return semPontuacao(codigo.trimmed());
}

// Removes points, hyphens and slashes and nothing else, so a registration given as a word keeps
// its letters. The 10 and the 90 lines both take it from here, which keeps the two equal.
QString LojaSintegra::ieLimpa() const
{
    return QString(ie).remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

// Runs through all the checks instead of stopping at the first, so the user gets the full list of
// fields to correct in one go. An empty list is the condition for writing the file: with a single
// warning, sintegra writes no line.
QStringList ChecarLoja(const LojaSintegra &l)
{
    QStringList avisos;
    const auto vazio = [](const QString &s) { return s.trimmed().isEmpty(); };
    if (vazio(l.razaoSocial))
        avisos << QStringLiteral("Preencha o campo RAZÃO SOCIAL do cadastro da loja.");
    if (!Untfuncoes::ValidarCnpjCpf(l.cnpj))
        avisos << QStringLiteral("CNPJ inválido da loja.");
    if (vazio(l.ie))
        avisos << QStringLiteral("Preencha o campo I.E. do cadastro da loja");
    if (vazio(l.endereco))
        avisos << QStringLiteral("Preencha o campo ENDEREÇO do cadastro da loja.");
    if (vazio(l.cidade))
        avisos << QStringLiteral("Preencha o campo CIDADE do cadastro da loja.");
    if (vazio(l.uf))
        avisos << QStringLiteral("Seleciona a UF do cadastro da loja.");
    // digits only (no blank or sign), and not zero
    const auto numeroPositivo = [](const QString &s) {
        bool ok = !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        // toLongLong sets ok again while the expression runs from left to right, so the last ok
        // refuses a row of digits too long for 64 bits. The first ok keeps an empty text or one
        // with other characters from being converted.
        return ok && s.toLongLong(&ok) > 0 && ok;
    };
    if (!numeroPositivo(QString(l.cep).remove(QLatin1Char('-'))))
        avisos << QStringLiteral("CEP inválido do cadastro da loja.");
    if (!numeroPositivo(l.fone))
        avisos << QStringLiteral("TELEFONE inválido do cadastro da loja.");
    if (vazio(l.prop))
        avisos << QStringLiteral("Preencha o campo PROPRIETÁRIO do cadastro da loja.");
    return avisos;
}

// The widths add up to 126 characters: 2 + 14 + 14 + 35 + 30 + 2 + 10 + 8 + 8 + 2 + 1. A change to
// one field must be balanced in another, because a reader finds the fields by their position
// alone.
QString Registro10(const LojaSintegra &l, const QDate &Inicio, const QDate &Fim, int Finalidade)
{
    return QStringLiteral("10") + Untfuncoes::DocumentoArquivo(l.cnpj, 14) + alfa(l.ieLimpa(), 14) + alfa(l.razaoSocial, 35) + alfa(l.cidade, 30)
         + alfa(l.uf, 2) + num(l.fax, 10) + CampoSintegra::data(Inicio) + CampoSintegra::data(Fim) + QStringLiteral("33")
         + Untfuncoes::StrZero(QString::number(Finalidade), 1);
}

QString Registro11(const LojaSintegra &l)
{
    // A line break inside the owner field would split the record in two, so it becomes a blank
    // before the text is cut to its 28 columns.
    const QString contato = QString(l.prop).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
    return QStringLiteral("11") + alfa(l.endereco, 34) + num(l.endNum, 5) + alfa(l.complemento, 22) + alfa(l.bairro, 15)
         + num(l.cep, 8) + alfa(contato, 28) + num(l.fone, 12);
}

// Lays out the totals, nine pairs of type and count to a line, with the grand total as one more
// pair on the last line. That extra pair is the "+ 1" in the number of lines: 4 types give (4 + 1
// + 8) / 9 = 1 line, and 9 types give 18 / 9 = 2, the second holding the grand total alone. The
// last line therefore has at most eight type pairs and the grand total fits.
QStringList Registros90(const LojaSintegra &l, const VTotReg &Totais, int Linhas)
{
    const int n = int(Totais.size() + 1 + 8) / 9;
    QStringList saida;
    size_t proximo = 0;
    for (int k = 1; k <= n; ++k) {
        QString linha = QStringLiteral("90") + Untfuncoes::DocumentoArquivo(l.cnpj, 14) + alfa(l.ieLimpa(), 14);
        for (int par = 0; par < 9 && proximo < Totais.size(); ++par, ++proximo)
            linha += num(Totais[proximo].Reg, 2) + num(Totais[proximo].Qtde, 8);
        // Linhas counts what was written before the 90 lines, so their own number n is added: 500
        // lines and one 90 line give 501.
        if (k == n)
            linha += QStringLiteral("99") + num(Linhas + n, 8);
        // The pairs are filled up to column 125, so that the number of 90 lines stands in column
        // 126 on each of them, however many pairs the line holds.
        linha = alfa(linha, 125) + num(n, 1);
        saida << linha;
    }
    return saida;
}

namespace {

// Runs a query on the auxiliary transaction and answers whether it succeeded; an empty result is a
// success. sintegra uses one ds for several queries, so the rows of one must be copied out before
// the next is run.
bool lerConsulta(const QString &sql, const SqlParams &p, DataSetPtr &ds)
{
    return MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) == TMDDatabase::rsOk;
}

QString campoTexto(const DataSetPtr &ds, const char *campo)
{
    return ds->FieldByName(QLatin1String(campo)).asString();
}

Currency moeda(const DataSetPtr &ds, const char *campo)
{
    return ds->FieldByName(QLatin1String(campo)).asCurrency();
}

qint64 inteiro(const DataSetPtr &ds, const char *campo)
{
    return ds->FieldByName(QLatin1String(campo)).asInteger();
}

QDate dia(const DataSetPtr &ds, const char *campo)
{
    return ds->FieldByName(QLatin1String(campo)).asDate();
}

// One sale item of a fiscal coupon or of a cancelled coupon.
struct ItemFiscal
{
    QDate caixa, ecf;
    QString serie, coo;
    qint64 cooNum = 0, lancto = 0, produto = 0;
    qint64 controle = 0, tentativa = 0, ordem = 0; // the coupon, and the item's launch on it
    bool vendaCancelada = false; // from the copies of cancelled sales
    bool itemCancelado = false;
    bool finalizada = false;
    Currency qtde, unitLiquido;
    Currency valor;        // the value the printer registered
    Currency descontos;    // the item's own discounts
    // after its own discounts and its share of the coupon's discount or surcharge, as the
    // printer's totaliser holds it
    Currency totalLiquido;
    QString aliquota; // "CANC" for a cancelled item
};

// Takes the automatic discount, which is held for the whole item, down to one unit: 4 units at
// 10.00 with 2.00 off give 9.50. The item's other discount is left out here. Quantity zero returns
// the price as it is, which avoids a division by zero.
Currency unitarioLiquido(Currency qtde, Currency unit, Currency descAuto)
{
    return qtde.isZero() ? unit : unit - descAuto / qtde;
}

// Keeps four decimals, so that the caller decides when to round. It serves the manual invoices;
// the coupon items start from the value the printer registered instead.
Currency totalLiquido(Currency qtde, Currency unit, Currency descAuto, Currency desc)
{
    return Currency::productRounded({qtde, unit}, 1, 4, Currency::Rounding::HalfUp) - descAuto - desc;
}

// The serial as the database compares it: blanks on the right do not count.
QString semBrancosFinais(QString s)
{
    // Used both when the reductions of the day are collected and when a coupon is looked up among
    // them. The two sides must be cut the same way, or a serial stored with trailing blanks in one
    // table would not be found from the other.
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// What the 75 records say of a product: its registration and its per-store tax settings.
struct ProdutoSintegra
{
    QString descricao, unidade;
    TributacaoProduto tributacao;
};

struct ReducaoSintegra
{
    qint64 controle;
    QDate data;
    QString serie;
    qint64 ecf, cooIni, cooFim, crz, cro;
    Currency vendaBruta, gtFim;
};

// Rate code of a manual invoice written where a code begins with a letter: "0000".
QString codigoManual(const QString &codigo)
{
    // The result goes straight into four columns, so a blank code must be four blanks. A code with
    // a digit in front passes unchanged: "1800" stays, "F" becomes "0000".
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("    ");
    return comecaComDigito(codigo) ? codigo : QStringLiteral("0000");
}

} // namespace

namespace {

// The file's lines, handed to Escrever as they are made.
bool sintegra(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, const OpcoesSintegra &Op,
              const std::function<void(const QString &)> &Escrever, bool &Movimento, QStringList &Avisos)
{
    // Counts the lines as they are handed over, whatever their type, because the closing record
    // needs the number of lines of the whole file. Lines must therefore go through escrever and
    // not straight to Escrever.
    int escritas = 0;
    const auto escrever = [&](const QString &linha) {
        Escrever(linha);
        ++escritas;
    };
    Avisos.clear();
    Movimento = false;
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    const SqlParams pl{{"L", Loja}};
    DataSetPtr ds;

    LojaSintegra loja;
    if (!lerConsulta(QStringLiteral("SELECT L.LOJ_RAZAOSOCIAL, L.LOJ_CNPJ, L.LOJ_IE, L.LOJ_ENDERECO, L.LOJ_ENDNUM, L.LOJ_COMPL, "
                                  "L.LOJ_BAIRRO, L.LOJ_CEP, COALESCE(C.CID_NOME, L.LOJ_CIDADE) AS LOJ_CIDADE, "
                                  "COALESCE(C.CID_UF, L.LOJ_UF) AS LOJ_UF, L.LOJ_FONE, L.LOJ_FAX, L.LOJ_PROP FROM CADLOJA L "
                                  "LEFT JOIN CADCIDADE C ON C.CID_CODIGO = L.CID_CODIGO WHERE L.LOJ_CODIGO = :L"),
                   pl, ds))
        return false;
    // The values are placed by position, so their order must be that of the members of
    // LojaSintegra. When the store is not found loja stays empty, ChecarLoja then complains, and
    // no file is written.
    if (!ds->Eof())
        loja = {campoTexto(ds, "LOJ_RAZAOSOCIAL"), campoTexto(ds, "LOJ_CNPJ"), campoTexto(ds, "LOJ_IE"), campoTexto(ds, "LOJ_ENDERECO"),
                campoTexto(ds, "LOJ_ENDNUM"), campoTexto(ds, "LOJ_COMPL"), campoTexto(ds, "LOJ_BAIRRO"), campoTexto(ds, "LOJ_CEP"),
                campoTexto(ds, "LOJ_CIDADE"), campoTexto(ds, "LOJ_UF"), campoTexto(ds, "LOJ_FONE"), campoTexto(ds, "LOJ_FAX"), campoTexto(ds, "LOJ_PROP")};

    // the captured reductions, and the typed ones of a working printer that the printer did not
    // deliver; in some states only reductions with a fiscal sale count
    const auto comVenda = [&](const char *a) {
        // Gives the extra condition for one alias of ARQMAGM, or nothing when the option is off.
        // It is added to both sides of the OR and to the inner query, so that captured and typed
        // reductions are judged by the same rule. A reduction counts when a finished or cancelled
        // fiscal sale has its serial number and CRZ.
        return Op.somenteReducoesComVenda
                 ? QStringLiteral(" AND EXISTS (SELECT 1 FROM VENDA V WHERE V.LOJ_CODIGO = %1.LOJ_CODIGO AND V.VEN_CRZ = %1.ARM_CRZ "
                                  "AND V.VEN_NUMSERIE = %1.ARM_NUMSERIE AND V.VEN_CF = 'S' AND V.VEN_SITUACAO IN ('F', 'C'))")
                       .arg(QLatin1String(a))
                 : QString();
    };
    std::vector<ReducaoSintegra> reducoes;
    // A row without ARM_MANUAL counts as captured. When serial X has CRZ 120 both captured and
    // typed, only the captured row is taken; the typed one comes in when no captured row exists,
    // in the period or outside it, since the inner query sets no date. The order by date, serial
    // and CRZ is the order of the 60 lines in the file.
    if (!lerConsulta(QStringLiteral("SELECT A.ARM_CONTROLE, A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_ECF, A.ARM_COOINI, A.ARM_COOFIM, A.ARM_CRZ, "
                                  "A.ARM_CRO, A.ARM_VENDABRUTA, A.ARM_GTFIM FROM ARQMAGM A WHERE A.LOJ_CODIGO = :L "
                                  "AND A.ARM_DATA BETWEEN :I AND :F AND ((COALESCE(A.ARM_MANUAL, 'N') = 'N'")
                       + comVenda("A")
                       + QStringLiteral(") OR (A.ARM_MANUAL = 'S' AND COALESCE(A.ARM_ECFQUEBRADO, 'N') = 'N'") + comVenda("A")
                       + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ARQMAGM B WHERE B.LOJ_CODIGO = A.LOJ_CODIGO "
                                        "AND B.ARM_NUMSERIE = A.ARM_NUMSERIE AND B.ARM_CRZ = A.ARM_CRZ AND COALESCE(B.ARM_MANUAL, 'N') = 'N'")
                       + comVenda("B") + QStringLiteral("))) ORDER BY A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_CRZ"),
                   p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        reducoes.push_back({inteiro(ds, "ARM_CONTROLE"), dia(ds, "ARM_DATA"), campoTexto(ds, "ARM_NUMSERIE"), inteiro(ds, "ARM_ECF"),
                            inteiro(ds, "ARM_COOINI"), inteiro(ds, "ARM_COOFIM"), inteiro(ds, "ARM_CRZ"), inteiro(ds, "ARM_CRO"),
                            moeda(ds, "ARM_VENDABRUTA"), moeda(ds, "ARM_GTFIM")});
    DocumentosSintegra documentos;
    // Called even when the receipts are switched off, with the flags telling it so. The stock
    // count is asked for only together with the receipts, because reg74 has no effect without
    // entradas.
    if (!LerDocumentosSintegra(Loja, Inicio, Fim, Op.entradas, Op.entradas && Op.reg74, documentos))
        return false;
    // Only reductions, or with entradas on receipts and transport documents, make the period worth
    // a file. Coupons and manual invoices are read after this point, so a period with nothing but
    // manual invoices counts as one without movement.
    Movimento = !reducoes.empty() || (Op.entradas && (!documentos.documentos.empty() || !documentos.transportes.empty()));
    Avisos = ChecarLoja(loja);
    // Returns true with no line written: the run went well but there is no file to make. Callers
    // must look at Movimento and Avisos besides the result.
    if (!Movimento || !Avisos.isEmpty())
        return true;

    // A multimap keeps equal keys in the order they were added, so the 60A lines of a reduction
    // follow the order of the query. Totalisers of reductions that were left out above are read
    // too, but nothing looks them up.
    std::multimap<qint64, std::pair<QString, Currency>> totalizadores;
    if (!lerConsulta(QStringLiteral("SELECT T.ARM_CONTROLE, T.ARA_ALIQUOTA, T.ARA_VALOR FROM ARQMAGA T JOIN ARQMAGM A "
                                  "ON A.LOJ_CODIGO = T.LOJ_CODIGO AND A.ARM_CONTROLE = T.ARM_CONTROLE WHERE T.LOJ_CODIGO = :L "
                                  "AND A.ARM_DATA BETWEEN :I AND :F ORDER BY T.ARM_CONTROLE, T.RDB$DB_KEY"),
                   p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        totalizadores.emplace(inteiro(ds, "ARM_CONTROLE"), std::make_pair(campoTexto(ds, "ARA_ALIQUOTA"), moeda(ds, "ARA_VALOR")));

    // the items of fiscal coupons and of cancelled coupons of a closed day whose printer, on the
    // coupon's ECF date, has a reduction and is not declared broken; each with its product's
    // registration for the 75 records. The coupons are found by their ECF date whatever the
    // store's history: the store's code takes no index ("+ 0"), the date's does.
    std::set<std::pair<QDate, QString>> reducoesDoDia;
    // Typed reductions count here as well as captured ones, and the option for reductions with a
    // sale plays no part. The set only answers whether a printer has a reduction on a given day.
    if (!Untsped::LerLinhas(QStringLiteral("SELECT DISTINCT A.ARM_DATA, A.ARM_NUMSERIE FROM ARQMAGM A WHERE A.LOJ_CODIGO = :L "
                                           "AND A.ARM_DATA BETWEEN :I AND :F AND COALESCE(A.ARM_ECFQUEBRADO, 'N') = 'N'"),
                            p, {"ARM_DATA", "ARM_NUMSERIE"},
                            [&](const Untsped::RegistroLido &r) { reducoesDoDia.emplace(r.d(0), semBrancosFinais(r.s(1))); }))
        return false;
    std::map<qint64, ProdutoSintegra> cadastro;
    // The first row seen of a product fills its registration and later rows are ignored. The
    // argument descricao is the position of the first of four columns in a row: description, unit,
    // tax situation, rate. A query that feeds this must list these four together in that order.
    const auto conhecer = [&cadastro](const Untsped::RegistroLido &r, int codigo, int descricao) {
        const qint64 produto = r.n(codigo);
        if (cadastro.find(produto) == cadastro.end())
            cadastro.emplace(produto, ProdutoSintegra{r.s(descricao).trimmed(), r.s(descricao + 1).trimmed(),
                                                      {r.s(descricao + 2), r.m(descricao + 3)}});
    };
    const QString produtoDoItem = QStringLiteral(
        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
        "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO ");
    std::vector<ItemFiscal> itens;
    using ChaveCupom = std::tuple<bool, QDate, qint64, qint64>; // a copy, day, sale, attempt
    std::map<ChaveCupom, std::optional<Currency>> totaisVenda; // none when the sale stored none
    QSet<QString> textos;
    // Serial numbers and rates repeat over very many items. The set hands back the text it already
    // holds, and since QString shares its data between copies, the items share one buffer for each
    // distinct text.
    const auto unico = [&textos](const QString &t) { return *textos.insert(t); };
    // The values are positions in the list of column names passed to LerLinhas, not in a table. A
    // column added or moved there must be added or moved here at the same place, or the fields
    // would be read from their neighbours.
    enum { iCaixa, iEcf, iSerie, iCoo, iSituacao, iControle, iTentativa, iTotalVenda, iLancto, iLanctoF, iProduto, iQtde, iUnit,
           iSubtotal, iDescAuto, iDesc, iCancelado, iAliquota, iDescricao, iUnidade, iSt, iTaxa };
    // The first pass reads the sales, the second the copies of cancelled sales. The second query
    // answers fixed values for the situation ('C') and the item's cancelled mark ('S'), and the
    // first answers 0 as attempt, so that one reader serves both with the same columns.
    for (const bool cancelada : {false, true}) {
        const QString sql =
            cancelada ? QStringLiteral("SELECT V.CAI_DATA, COALESCE(V.VEN_DATAECF, V.CAI_DATA) AS DATAECF, V.VEN_NUMSERIE, V.VEN_COO, "
                                       "'C' AS VEN_SITUACAO, V.VEN_CONTROLE, V.CVA_TENTATIVA, V.VEN_VLRTOTAL, I.VIT_NUMLANCTO, "
                                       "I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, "
                                       "I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, 'S' AS VIT_CANCELADO, I.VIT_ALIQUOTA, P.PRO_DESCRICAO, "
                                       "P.PRO_UNIDADE, R.PRO_ST, R.PRO_ALIQUOTA FROM CANCVENDAAUX V "
                                       "JOIN CANCVENDAITEMAUX I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                                       "AND I.VEN_CONTROLE = V.VEN_CONTROLE AND I.CVA_TENTATIVA = V.CVA_TENTATIVA ")
                            + produtoDoItem
                            + QStringLiteral("WHERE V.LOJ_CODIGO + 0 = :L AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :I AND :F ")
                      : QStringLiteral("SELECT V.CAI_DATA, COALESCE(V.VEN_DATAECF, V.CAI_DATA) AS DATAECF, V.VEN_NUMSERIE, V.VEN_COO, "
                                       "V.VEN_SITUACAO, V.VEN_CONTROLE, 0 AS CVA_TENTATIVA, V.VEN_VLRTOTAL, I.VIT_NUMLANCTO, "
                                       "I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, "
                                       "I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, I.VIT_CANCELADO, I.VIT_ALIQUOTA, P.PRO_DESCRICAO, "
                                       "P.PRO_UNIDADE, R.PRO_ST, R.PRO_ALIQUOTA FROM VENDA V "
                                       "JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                                       "AND I.VEN_CONTROLE = V.VEN_CONTROLE ")
                            + produtoDoItem
                            + QStringLiteral("WHERE V.LOJ_CODIGO + 0 = :L AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :I AND :F "
                                             "AND V.VEN_CF = 'S' AND COALESCE(I.VIT_CF, 'S') = 'S' AND V.VEN_SITUACAO IN ('C', 'F') ");
        const bool lido = Untsped::LerLinhas(
            sql + QStringLiteral("AND I.VIT_QTDE > 0 AND ") + Untsped::CondicaoDiaFechado(),
            p,
            {"CAI_DATA", "DATAECF", "VEN_NUMSERIE", "VEN_COO", "VEN_SITUACAO", "VEN_CONTROLE", "CVA_TENTATIVA", "VEN_VLRTOTAL",
             "VIT_NUMLANCTO", "VIT_NUMLANCTOF", "PRO_CODIGO", "VIT_QTDE", "VIT_VLRUNIT",
             "VIT_SUBTOTAL", "VIT_VLRDESCTOAUTO", "VIT_VLRDESCTO", "VIT_CANCELADO", "VIT_ALIQUOTA", "PRO_DESCRICAO", "PRO_UNIDADE",
             "PRO_ST", "PRO_ALIQUOTA"},
            [&](const Untsped::RegistroLido &r) {
                const QDate ecf = r.d(iEcf);
                const QString serie = r.s(iSerie);
                // A coupon item is dropped without notice when its printer has no reduction on the
                // ECF date: it then appears neither in the 60 lines nor among the products of the
                // 75 lines on its own account.
                if (reducoesDoDia.find({ecf, semBrancosFinais(serie)}) == reducoesDoDia.end())
                    return;
                ItemFiscal it;
                it.qtde = r.m(iQtde);
                const Currency unit = r.m(iUnit), descAuto = r.m(iDescAuto);
                it.unitLiquido = unitarioLiquido(it.qtde, unit, descAuto);
                // Leaves out items whose automatic discount eats up the price: 1 unit at 5.00 with
                // 5.00 off has a net price of zero. This comes before the sale's total and the
                // product are noted, so such an item leaves no trace and takes no share of the
                // coupon's discount.
                if (it.unitLiquido <= Currency())
                    return;
                it.caixa = r.d(iCaixa);
                it.ecf = ecf;
                it.serie = unico(serie.trimmed());
                const QString coo = r.s(iCoo);
                // Items of one coupon usually follow each other, so the text of the previous item
                // is reused when equal, and both then share one buffer.
                it.coo = !itens.empty() && itens.back().coo == coo ? itens.back().coo : coo;
                // The number made from the digits of the COO is what the coupons are sorted by; as
                // text, "10" would come before "9".
                it.cooNum = Untfuncoes::ApenasNumerosStr(it.coo).toLongLong();
                // Two launch numbers are kept for different uses: VIT_NUMLANCTOF is printed on the
                // 60I line and orders the items there, while VIT_NUMLANCTO orders the items for
                // the spreading of the coupon's discount.
                it.lancto = r.n(iLanctoF);
                it.ordem = r.n(iLancto);
                it.controle = r.n(iControle);
                it.tentativa = r.n(iTentativa);
                it.produto = r.n(iProduto);
                it.vendaCancelada = cancelada;
                it.itemCancelado = r.s(iCancelado).trimmed().toUpper() == QLatin1String("S");
                it.finalizada = r.s(iSituacao).trimmed() == QLatin1String("F");
                // the item's value as the printer registered it (by its own rounding when the
                // row has none), less its discounts
                it.valor = r.nulo(iSubtotal) ? Untfuncoes::ArredondarProduto({it.qtde, unit}, 2) : r.m(iSubtotal);
                it.descontos = descAuto + r.m(iDesc);
                it.totalLiquido = it.valor - it.descontos;
                totaisVenda[{cancelada, it.caixa, it.controle, it.tentativa}] =
                    r.nulo(iTotalVenda) ? std::nullopt : std::optional<Currency>(r.m(iTotalVenda));
                // Giving cancelled items the rate "CANC" puts them in groups of their own in the
                // daily totals, apart from valid items of the same product and day.
                it.aliquota = unico(it.itemCancelado ? QStringLiteral("CANC") : r.s(iAliquota));
                conhecer(r, iProduto, iDescricao);
                itens.push_back(std::move(it));
            });
        if (!lido)
            return false;
    }
    // each coupon's discount or surcharge spread over its items as the SPED and fiscal-book
    // writers spread it, so that each rate's items add up to the printer's totaliser; only a
    // finished coupon with a total to spread to: a cancelled coupon's items keep their own values,
    // and a sale stored without its total (none, or not above zero) would spread them to nothing
    {
        // Positions are sorted instead of the items themselves, so itens stays in reading order
        // while the items of one coupon come to stand side by side.
        std::vector<size_t> ordem(itens.size());
        for (size_t i = 0; i < ordem.size(); ++i)
            ordem[i] = i;
        const auto cupom = [&itens](size_t i) {
            const ItemFiscal &it = itens[i];
            return ChaveCupom{it.vendaCancelada, it.caixa, it.controle, it.tentativa};
        };
        // The sale's own item order decides inside a coupon, because the spreading may depend on
        // the order in which the items are given. The kind of sale and the attempt belong to the
        // key, so the copies of a sale cancelled twice stay two coupons.
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](size_t a, size_t b) { return std::tuple(cupom(a), itens[a].ordem) < std::tuple(cupom(b), itens[b].ordem); });
        std::vector<Untsped::ValorRateio> valores;
        for (size_t i = 0; i < ordem.size();) {
            size_t j = i;
            valores.clear();
            for (; j < ordem.size() && cupom(ordem[j]) == cupom(ordem[i]); ++j) {
                const ItemFiscal &it = itens[ordem[j]];
                valores.push_back({it.valor, it.descontos, it.itemCancelado});
            }
            const std::optional<Currency> total = totaisVenda[cupom(ordem[i])];
            const ItemFiscal &primeiro = itens[ordem[i]];
            if (primeiro.finalizada && !primeiro.vendaCancelada && total && *total > Currency()) {
                // Cancelled items are passed along with their mark instead of being left out, so
                // that partes has one entry for each item of the run and partes[k - i] belongs to
                // itens[ordem[k]]. The part is added to the item's value less its own discounts:
                // two items of 10.00 in a sale stored with 19.00 have -1.00 to share between them.
                const std::vector<Currency> partes = Untsped::PartesAjuste(valores, *total);
                for (size_t k = i; k < j; ++k)
                    itens[ordem[k]].totalLiquido += partes[k - i];
            }
            i = j;
        }
    }

    // the manual consumer invoices of closed days, with their items (none for an invoice without any)
    struct ItemManual
    {
        // One row of an invoice and its item. temItem is false for an invoice without items and
        // also for an item whose net price is not above zero. totalExato keeps four decimals for
        // the 61R sums, total is rounded to cents for the 61 line.
        QDate caixa;
        qint64 venda, numero, produto;
        bool tipo5, temItem;
        QString serie, subserie, aliquota;
        Currency qtde, unitLiquido, total, totalExato;
    };
    std::vector<ItemManual> manuais;
    enum { mCaixa, mVenda, mTipo, mSerie, mSubserie, mNumero, mLancto, mProduto, mQtde, mUnit, mDescAuto, mDesc, mAliquota, mDescricao };
    // The conditions on quantity and cancellation stand in the join, not in the WHERE. An invoice
    // whose items are all cancelled thus still gives one row with empty item columns, and its
    // number gets a 61 line; in the WHERE they would remove the invoice altogether.
    if (!Untsped::LerLinhas(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_TIPOVENDA, M.VMA_SERIE, M.VMA_SUBSERIE, M.VMA_NUMERO, "
                                           "I.VIT_NUMLANCTO, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, "
                                           "I.VIT_ALIQUOTA, P.PRO_DESCRICAO, P.PRO_UNIDADE, R.PRO_ST, R.PRO_ALIQUOTA FROM VENDA V "
                                           "JOIN VENDAMANUAL M ON M.LOJ_CODIGO = V.LOJ_CODIGO "
                                           "AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE "
                                           "LEFT JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                                           "AND I.VEN_CONTROLE = V.VEN_CONTROLE AND I.VIT_QTDE > 0 AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' ")
                                + produtoDoItem
                                + QStringLiteral("WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO = 'F' "
                                                 "AND ") + Untsped::CondicaoDiaFechado()
                                + QStringLiteral("ORDER BY V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO"),
                            p,
                            {"CAI_DATA", "VEN_CONTROLE", "VEN_TIPOVENDA", "VMA_SERIE", "VMA_SUBSERIE", "VMA_NUMERO", "VIT_NUMLANCTO", "PRO_CODIGO",
                             "VIT_QTDE", "VIT_VLRUNIT", "VIT_VLRDESCTOAUTO", "VIT_VLRDESCTO", "VIT_ALIQUOTA", "PRO_DESCRICAO", "PRO_UNIDADE",
                             "PRO_ST", "PRO_ALIQUOTA"},
                            [&](const Untsped::RegistroLido &r) {
                                ItemManual m;
                                m.caixa = r.d(mCaixa);
                                m.venda = r.n(mVenda);
                                m.numero = r.n(mNumero);
                                m.tipo5 = r.n(mTipo) == 5;
                                m.serie = r.s(mSerie);
                                m.subserie = r.s(mSubserie);
                                m.temItem = !r.nulo(mLancto);
                                m.produto = r.n(mProduto);
                                m.qtde = r.m(mQtde);
                                m.aliquota = r.s(mAliquota);
                                const Currency unit = r.m(mUnit), descAuto = r.m(mDescAuto);
                                m.unitLiquido = unitarioLiquido(m.qtde, unit, descAuto);
                                m.totalExato = totalLiquido(m.qtde, unit, descAuto, r.m(mDesc));
                                m.total = m.totalExato.roundTo(2, Currency::Rounding::HalfUp);
                                // Unlike the coupon reader, which drops the row, this keeps it and
                                // only takes the item away, so that the invoice still appears in
                                // the file with no value.
                                if (m.temItem && m.unitLiquido <= Currency())
                                    m.temItem = false;
                                // Without this test an invoice without items would register its
                                // empty product column as if it were a product.
                                if (m.temItem)
                                    conhecer(r, mProduto, mDescricao);
                                manuais.push_back(m);
                            }))
        return false;

    VTotReg totais;
    std::set<qint64> produtos;
    const auto incluir = [&](quint16 tipo, const QString &linha) {
        escrever(linha);
        IncReg(totais, tipo);
    };
    escrever(Registro10(loja, Inicio, Fim, Finalidade));
    escrever(Registro11(loja));

    // 50, 53 and 54: the goods receipts and the NF-e of the period; the 75 lines of their products come with the others
    std::map<qint64, Currency> precos;
    // Gets produtos and precos as well, the same collections the sales add to further down, so it
    // has to run before the 75 lines are made.
    RegistrosDocumentos(documentos, loja, Op.reg53, incluir, produtos, precos);

    // per reduction: 60M, its totalisers, its daily product totals, its coupon items
    using ChaveDiaria = std::tuple<QDate, QString, qint64, QString, bool>; // day, serial, product, rate, cancelled coupon
    std::map<ChaveDiaria, std::pair<Currency, Currency>> diarios;          // quantity, total
    std::vector<const ItemFiscal *> cupons;
    for (const ItemFiscal &it : itens) {
        // The key holds the trimmed serial and the raw rate text, and the day is the cash day,
        // which is matched with the reduction's date below. Copies of cancelled sales stay apart
        // from cancelled items of a valid coupon by the last part of the key.
        auto &d = diarios[{it.caixa, it.serie, it.produto, it.aliquota, it.vendaCancelada}];
        d.first += it.qtde;
        d.second += it.totalLiquido;
        // cupons points into itens, so nothing may be added to or removed from itens from here on.
        cupons.push_back(&it);
    }
    // Day and serial come first because the 60I block finds its items by a binary search on just
    // these two. The coupon number and the launch then give the order of the lines within a
    // reduction.
    std::stable_sort(cupons.begin(), cupons.end(), [](const ItemFiscal *a, const ItemFiscal *b) {
        return std::tie(a->caixa, a->serie, a->cooNum, a->lancto) < std::tie(b->caixa, b->serie, b->cooNum, b->lancto);
    });
    for (const ReducaoSintegra &z : reducoes) {
        // The widths add up to 126: 3 + 8 + 20 + 3 + 2 + 6 + 6 + 6 + 3 + 16 + 16 and 37 blanks.
        // The other 60 lines end in blanks for the same reason, each with the number that brings
        // its own fields to 126.
        incluir(60, QStringLiteral("60M") + CampoSintegra::data(z.data) + alfa(z.serie, 20) + num(z.ecf, 3) + QStringLiteral("2D") + num(z.cooIni, 6)
                        + num(z.cooFim, 6) + num(z.crz, 6) + num(z.cro, 3) + valor(z.vendaBruta, 16) + valor(z.gtFim, 16)
                        + QString(37, QLatin1Char(' ')));
        const auto [ini, fim] = totalizadores.equal_range(z.controle);
        for (auto t = ini; t != fim; ++t)
            incluir(60, QStringLiteral("60A") + CampoSintegra::data(z.data) + alfa(z.serie, 20) + alfa(t->second.first, 4) + valor(t->second.second, 12)
                            + QString(79, QLatin1Char(' ')));
        const QString serie = z.serie.trimmed();
        // The search starts from the smallest key a day and serial can have, the lowest product
        // number with an empty rate, and walks on while day and serial stay the same. This relies
        // on these two being the first parts of the key.
        if (Op.reg60D)
            for (auto d = diarios.lower_bound({z.data, serie, std::numeric_limits<qint64>::min(), QString(), false});
                 d != diarios.end() && std::get<0>(d->first) == z.data && std::get<1>(d->first) == serie; ++d) {
                const QString codigo = FormatarAliquotaSintegra(std::get<3>(d->first));
                const Currency total = d->second.second;
                QString icms = QStringLiteral("0");
                if (comecaComDigito(codigo)) {
                    // The four digits of the code are the rate with two implied decimals, hence
                    // the division by 10000: 50.00 at code "1800" gives 50 x 1800 / 10000 = 9.00.
                    Currency v = Currency::productRounded({total, Currency(num(codigo, 4).toLongLong())}, 10000, 2, Currency::Rounding::HalfUp);
                    // A taxed line shows at least one cent of tax. A total of 0.02 at 7% gives
                    // 0.0014, which rounds to zero and is raised to 0.01; fromRaw(100) is that
                    // cent, counted in ten-thousandths.
                    if (v <= Currency())
                        v = Currency::fromRaw(100);
                    icms = valor(v, 13);
                }
                produtos.insert(std::get<2>(d->first));
                incluir(60, QStringLiteral("60D") + CampoSintegra::data(z.data) + alfa(z.serie, 20) + produto(std::get<2>(d->first))
                                + quantidade(d->second.first, 13) + valor(total, 16) + valor(total, 16) + alfa(codigo, 4) + num(icms, 13)
                                + QString(19, QLatin1Char(' ')));
            }
        if (Op.reg60I) {
            // the items of the reduction's day and printer: a run of the ordered coupon items
            const auto doDia = [](const ItemFiscal *i) { return std::tie(i->caixa, i->serie); };
            const auto chave = std::tie(z.data, serie);
            // cupons is sorted by cash day and serial before anything else, which the binary
            // search needs. The loop ends at the first item of another day or printer, so each
            // reduction visits just its own items.
            auto ini = std::lower_bound(cupons.begin(), cupons.end(), chave,
                                        [&](const ItemFiscal *i, const auto &c) { return doDia(i) < c; });
            for (auto c = ini; c != cupons.end() && doDia(*c) == chave; ++c) {
                const ItemFiscal *it = *c;
                const QString codigo = FormatarAliquotaSintegra(it->aliquota);
                QString base = QStringLiteral("0"), icms = QStringLiteral("0");
                if (comecaComDigito(codigo)) {
                    base = valor(it->unitLiquido, 12);
                    // the rate on the item's value as the printer's totaliser holds it
                    icms = valor(Currency::productRounded({it->totalLiquido, Currency(num(codigo, 4).toLongLong())}, 10000, 2,
                                                          Currency::Rounding::HalfUp),
                                 12);
                }
                produtos.insert(it->produto);
                incluir(60, QStringLiteral("60I") + CampoSintegra::data(z.data) + alfa(z.serie, 20) + QStringLiteral("2D") + num(it->coo, 6)
                                + num(it->lancto, 3) + produto(it->produto) + quantidade(it->qtde, 13) + valor(it->unitLiquido, 13)
                                + num(base, 12) + alfa(codigo, 4) + num(icms, 12) + QString(16, QLatin1Char(' ')));
            }
        }
    }
    if (Op.reg60R) {
        using ChaveMensal = std::tuple<int, int, qint64, QString>; // year, month, product, rate
        std::map<ChaveMensal, std::pair<Currency, Currency>> mensais;
        // The monthly summary takes valid items of finished sales only, whereas the daily totals
        // also hold cancelled ones. The month is that of the ECF date, not of the cash day: a
        // coupon printed on 1 April in the cash day of 31 March counts for April.
        for (const ItemFiscal &it : itens)
            if (!it.vendaCancelada && it.finalizada && !it.itemCancelado) {
                auto &m = mensais[{it.ecf.year(), it.ecf.month(), it.produto, it.aliquota}];
                m.first += it.qtde;
                m.second += it.totalLiquido;
            }
        for (const auto &[k, v] : mensais) {
            produtos.insert(std::get<2>(k));
            incluir(60, QStringLiteral("60R") + num(std::get<1>(k), 2) + num(std::get<0>(k), 4) + produto(std::get<2>(k))
                            + quantidade(v.first, 13) + valor(v.second, 16) + valor(v.second, 16)
                            + alfa(FormatarAliquotaSintegra(std::get<3>(k)), 4) + QString(54, QLatin1Char(' ')));
        }
    }

    // 61: one line per manual invoice and rate; an invoice of another sale type, or without any
    // item, counts with rate 00,00 and no value
    {
        // The totals gathered for one invoice and rate. numIni and numFim start at the same number
        // and widen if rows of the same group carry different ones.
        struct Grupo
        {
            QDate caixa;
            QString serie, subserie, aliquota;
            qint64 numIni, numFim;
            Currency total;
        };
        std::vector<Grupo> grupos;
        // Holds positions in grupos, not pointers, because the vector may move its elements as it
        // grows. The groups themselves stay in the order of the query: day, sale, item.
        std::map<std::tuple<QDate, qint64, QString>, size_t> indice;
        for (const ItemManual &m : manuais) {
            const QString aliquota = (!m.temItem || !m.tipo5) ? QStringLiteral("00,00") : m.aliquota;
            const auto k = std::make_tuple(m.caixa, m.venda, aliquota);
            auto f = indice.find(k);
            if (f == indice.end()) {
                f = indice.emplace(k, grupos.size()).first;
                grupos.push_back({m.caixa, m.serie, m.subserie, aliquota, m.numero, m.numero, Currency()});
            }
            Grupo &g = grupos[f->second];
            g.numIni = std::min(g.numIni, m.numero);
            g.numFim = std::max(g.numFim, m.numero);
            if (m.temItem && m.tipo5)
                g.total += m.total;
        }
        for (const Grupo &g : grupos) {
            QString codigo = FormatarAliquotaSintegra(g.aliquota);
            Currency base, icms, isento;
            if (codigo.trimmed().isEmpty()) {
                codigo = QStringLiteral("    ");
            } else if (codigo.startsWith(QLatin1Char('I')) || codigo.startsWith(QLatin1Char('N'))) {
                codigo = QStringLiteral("0000");
                isento = g.total;
            } else if (!comecaComDigito(codigo)) {
                codigo = QStringLiteral("0000");
            } else {
                bool ok = false;
                // The rate is read from the invoice's own text, as a percentage: "18,00" becomes
                // 18.00, and 50.00 x 18 / 100 gives 9.00. If the text is no number, the tax stays
                // zero and the base is still filled.
                const Currency taxa = Currency::fromString(QString(g.aliquota).trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
                base = g.total;
                if (ok)
                    icms = Currency::productRounded({g.total, taxa}, 100, 4, Currency::Rounding::HalfUp);
            }
            // The columns take six digits, so a longer number keeps its last six: 1234567 is
            // written as 234567.
            const QString ini = QString::number(g.numIni), fim = QString::number(g.numFim);
            incluir(61, QStringLiteral("61") + QString(28, QLatin1Char(' ')) + CampoSintegra::data(g.caixa) + QStringLiteral("02") + alfa(g.serie, 3)
                            + alfa(g.subserie, 2) + num(ini.right(6), 6) + num(fim.right(6), 6) + valor(g.total, 13) + valor(base, 13)
                            + valor(icms, 12) + valor(isento, 13) + valor(Currency(), 13) + codigo + QStringLiteral(" "));
        }
    }
    // Sums the unrounded totals, and valor rounds once when the line is written. Three items of
    // 0.333 at 1.00 add up to 0.999 and give 1.00, where cents rounded item by item would give
    // 0.99. The month here is that of the cash day.
    if (Op.reg61R) {
        using ChaveMensal = std::tuple<int, int, qint64, QString>;
        std::map<ChaveMensal, std::pair<Currency, Currency>> mensais;
        for (const ItemManual &m : manuais)
            if (m.temItem && m.tipo5) {
                auto &v = mensais[{m.caixa.year(), m.caixa.month(), m.produto, m.aliquota}];
                v.first += m.qtde;
                v.second += m.totalExato;
            }
        for (const auto &[k, v] : mensais) {
            produtos.insert(std::get<2>(k));
            incluir(61, QStringLiteral("61R") + num(std::get<1>(k), 2) + num(std::get<0>(k), 4) + num(std::get<2>(k), 14)
                            + quantidade(v.first, 13) + valor(v.second, 16) + valor(v.second, 16)
                            + codigoManual(FormatarAliquotaSintegra(std::get<3>(k))) + QString(54, QLatin1Char(' ')));
        }
    }

    // 70: the transport documents received
    Registros70(documentos, incluir);

    // 74: the stock counted at the start of the month
    Registros74(documentos, incluir);

    // 75: each product named above once, with the lowest net unit price it was sold at
    const auto preco = [&](qint64 produto, Currency unit) {
        // Lowers a price already noted and never raises it, so the order of the calls does not
        // matter. Prices that RegistrosDocumentos left in precos take part in the comparison.
        auto f = precos.find(produto);
        if (f == precos.end())
            precos.emplace(produto, unit);
        else if (unit < f->second)
            f->second = unit;
    };
    // the prices of the sales themselves: a cancelled sale's copy names its products (their line
    // comes all the same) but gives no price
    for (const ItemFiscal &it : itens)
        if (!it.vendaCancelada)
            preco(it.produto, it.unitLiquido);
    for (const ItemManual &m : manuais)
        if (m.temItem && m.tipo5)
            preco(m.produto, m.unitLiquido);
    // the products the coupons and invoices did not bring (those of the NF-e), read one by one
    for (const qint64 codigo : produtos) {
        if (cadastro.find(codigo) != cadastro.end())
            continue;
        // RDB$DATABASE is Firebird's one-row table, and the outer joins hang on it, so a code
        // without registration still gives a row, with empty texts. A failure here comes after
        // many lines have already been handed over, so a caller must throw away what it got when
        // the result is false.
        if (!Untsped::LerLinhas(QStringLiteral("SELECT CAST(:P AS BIGINT) AS PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, R.PRO_ST, "
                                               "R.PRO_ALIQUOTA FROM RDB$DATABASE LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = :L "
                                               "AND P.PRO_CODIGO = :P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = :L AND R.PRO_CODIGO = :P"),
                                {{"L", Loja}, {"P", codigo}}, {"PRO_CODIGO", "PRO_DESCRICAO", "PRO_UNIDADE", "PRO_ST", "PRO_ALIQUOTA"},
                                [&](const Untsped::RegistroLido &r) { conhecer(r, 0, 1); }))
            return false;
    }
    // produtos is an ordered set, so each product has one line however many records name it, in
    // ascending order of code.
    for (const qint64 codigo : produtos) {
        const auto d = cadastro.find(codigo);
        const QString descricao = d == cadastro.end() ? QString() : d->second.descricao;
        const QString unidade = d == cadastro.end() || d->second.unidade.isEmpty() ? QStringLiteral("UN") : d->second.unidade;
        // RetAliquota looks the product up in a map, so one with this single entry is built for
        // it. With no registration the map stays empty and the rate comes out empty.
        std::map<qint64, TributacaoProduto> tributacao;
        if (d != cadastro.end())
            tributacao.emplace(codigo, d->second.tributacao);
        const QString aliquota = RetAliquota(tributacao, codigo);
        const auto pr = precos.find(codigo);
        // The price is written only for products with rate F, and stays zero if no valid sale or
        // document gave one. Letters and empty rates are written as "0000", since the rate column
        // takes digits only.
        incluir(75, QStringLiteral("75") + CampoSintegra::data(Inicio) + CampoSintegra::data(Fim) + produto(codigo) + QString(8, QLatin1Char(' '))
                        + alfa(descricao, 53) + alfa(unidade, 6) + QStringLiteral("00000")
                        + (comecaComDigito(aliquota) ? num(aliquota, 4) : QStringLiteral("0000")) + QStringLiteral("00000")
                        + valor(aliquota.startsWith(QLatin1Char('F')) && pr != precos.end() ? pr->second : Currency(), 13));
    }

    // Must come before the 90 lines: it adds 75 lines through incluir, and these have to be in the
    // totals.
    Registros75Itens(documentos, Inicio, Fim, incluir);

    // Registros90 is called once, before the loop writes its first line, so escritas still holds
    // the count without the 90 lines, as that function expects.
    for (const QString &l : Registros90(loja, totais, escritas))
        escrever(l);
    return true;
}

} // namespace

// Gives the file as a list in memory. After a false result Linhas may hold the beginning of a file
// and must not be used.
bool LinhasSintegra(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, const OpcoesSintegra &Op,
                    QStringList &Linhas, bool &Movimento, QStringList &Avisos)
{
    Linhas.clear();
    return sintegra(Loja, Inicio, Fim, Finalidade, Op, [&Linhas](const QString &l) { Linhas << l; }, Movimento, Avisos);
}

bool GravarArquivoSintegra(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, const OpcoesSintegra &Op,
                           const QString &Arquivo, bool &Movimento, QStringList &Avisos, QString &Erro)
{
    Erro.clear();
    // The lines go to the file object as they are made, so the whole file need not be held in
    // memory. concluir is reached only after a complete run with movement and no warnings; the
    // other ways out leave the file unfinished.
    ArquivoAnsi arquivo(Arquivo);
    if (!sintegra(Loja, Inicio, Fim, Finalidade, Op, [&arquivo](const QString &l) { arquivo.escrever(l); }, Movimento, Avisos))
        return false;
    if (!Movimento || !Avisos.isEmpty())
        return true; // nothing to write
    return arquivo.concluir(Erro);
}

bool GerarArquivoMagnetico(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo, int Finalidade)
{
    OpcoesSintegra op;
    op.reg60D = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_REG60D"));
    op.reg60I = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_REG60I"));
    op.reg60R = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_REG60R"));
    op.reg61R = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_REG61R"));
    op.reg53 = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_REG53"));
    op.entradas = MDConfigFiscal->gb_SintRegiEntr;
    op.reg74 = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_REG74"));
    // The limit to reductions with a sale applies to stores in MA while gb_SISTHMLG is off. The
    // state comes from the running program's identity, not from the registration of Loja.
    op.somenteReducoesComVenda = !MDConfigFiscal->gb_SISTHMLG && MDIdentity->sLOJ_UF.trimmed().toUpper() == QLatin1String("MA");

    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    QStringList avisos;
    bool movimento = false;
    QString erro;
    const bool gravado = GravarArquivoSintegra(Loja, Inicio, Fim, Finalidade, op, Arquivo, movimento, avisos, erro);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
    // An empty erro tells a failed query from a failed write, since GravarArquivoSintegra clears
    // it first and hands it on only to concluir. The two cases get different messages.
    if (!gravado && erro.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha ao consultar os dados do período; o arquivo não foi gerado."));
        return false;
    }
    if (gravado && !movimento)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Período sem movimentação."));
    if (gravado)
        for (const QString &a : avisos)
            Untfuncoes::Mensagem(kAtencao, a);
    // gravado is also true when there was nothing to write, so this test is needed to answer false
    // once the reasons have been shown. Without it, an empty period would be reported as a file
    // generated.
    if (gravado && (!movimento || !avisos.isEmpty()))
        return false;
    if (!gravado) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar o arquivo ") + Arquivo + QStringLiteral(":\r") + erro);
        return false;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo gerado com sucesso."));
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 127, 4, Inicio.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" - ARQ: ") + Arquivo);
    return true;
}

} // namespace Untsintegra
