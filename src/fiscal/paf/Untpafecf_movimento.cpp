/*
 * Builds the text lines of records R01 to R07 for a fiscal printer and period, and writes them to
 * one signed file per printer. SalvarMovimentoPorECF checks the typed input and hands over to
 * MovimentoPorECF, which runs the CRZ correction, refuses a period with pending reductions, lists
 * the printers and asks RegistrosR01aR07 for the records in order. That function packs layout,
 * store, printer, dates and row filter into a Contexto that the record builders share. The layout
 * switches number widths, marking tables and some joins, so a change to a builder must be checked
 * for both the movement file and the registers file.
 */
#include "fiscal/paf/Untpafecf_movimento.h"

#include "core/Untfuncoes_validation.h"
#include "core/ArquivoAtomico.h"
#include "core/CorrecaoReducaoZ.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf_identidade.h"
#include "fiscal/paf/Untpafecf.h"
#include "fiscal/paf/Untpafecf_campos.h"
#include "fiscal/paf/Untpafecf_dados.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <algorithm>

namespace Untpafecf {

using namespace Campos;

namespace {

// True when the setting is on and gb_SISTHMLG is off. MovimentoPorECF also asks this before
// skipping printers without movement, so the skip and the row filter follow the same condition.
bool porSerie()
{
    return MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MOVECFGERARPORNUMSERIE")) && !MDConfigFiscal->gb_SISTHMLG;
}

// Text that does not match the pattern, or names an impossible day such as 31/02/2024, gives an
// invalid QDate instead of an error. The caller has to test isValid() before using the result.
QDate textoData(const QString &Texto)
{
    return QDate::fromString(Texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The shared columns of R02 to R07: register, serial, additional memory, model, user number.
QString inicio(const QString &Registro, const ImpressoraPAF &E, bool Marcar)
{
    // The requested widths are 3 + 20 + 1 + 20 + 2 = 46 characters, so a builder's own columns
    // start at position 47. The model is padded before it is marked, so the mark is applied to the
    // full 20-character column.
    return Registro + esq(E.serie, 20) + esq(E.mfAdicional, 1) + marcado(esq(E.modelo, 20), Marcar)
         + zeros(QString::number(E.numUsuario), 2);
}

// The selection of one printer's rows in a table: by serial (movement file by serial) or by the
// printer number.
struct Filtro
{
    // Filled once in RegistrosR01aR07. It picks the SQL condition here and the bound parameter in
    // Contexto::params(), and both have to agree.
    bool serie = false;
    // Returns a condition that starts with AND, so it must be appended after an existing WHERE
    // clause. The serial column is trimmed in SQL because it is compared with a serial that
    // ImpressorasPAF already trimmed.
    QString texto(const QString &ColunaSerie, const QString &ColunaEcf) const
    {
        return serie ? QStringLiteral(" AND TRIM(") + ColunaSerie + QStringLiteral(") = :SERIE")
                     : QStringLiteral(" AND ") + ColunaEcf + QStringLiteral(" = :ECF");
    }
};

// Everything a record builder needs for one call. The printer is held by reference, so a Contexto
// must not outlive the ImpressoraPAF it was built from; RegistrosR01aR07 keeps it as a local for
// that reason.
struct Contexto
{
    LayoutMovimento layout;
    int loja;
    const ImpressoraPAF &ecf;
    QDate inicio, fim;
    Filtro filtro;
    bool registros() const { return layout == LayoutMovimento::RegistrosPAF; }
    // Binds SERIE or ECF, never both, to match the placeholder written by Filtro::texto(). A query
    // that uses these parameters must therefore contain LOJ, INI, FIM and the filter text.
    SqlParams params() const
    {
        SqlParams p{{"LOJ", loja}, {"INI", inicio}, {"FIM", fim}};
        p.push_back(filtro.serie ? std::pair<QString, SqlValue>{"SERIE", ecf.serie} : std::pair<QString, SqlValue>{"ECF", ecf.ecf});
        return p;
    }
    // Width of the COO and CCF numbers where the layouts differ: a COO of 1234 is asked for as
    // 000001234 in the registers file and as 001234 in the movement file. CRZ, CRO and GNF keep
    // six digits in both.
    int largura() const { return registros() ? 9 : 6; }
    // Marked: the first DBPAF row of the tables with operations "A" or "I" (registers file: with the
    // serial as one more key).
    bool marca(const QStringList &TabelasMov, const QStringList &TabelasReg, QStringList Chaves) const
    {
        // Chaves is taken by value, so adding the serial here does not change the caller's list. A
        // builder passes its row keys alone and must not add the serial itself.
        if (registros())
            Chaves << ecf.serie;
        // The row is marked as soon as an operation comes back for the listed tables and keys. The
        // table list depends on the layout, so the same row can be marked in one file and unmarked
        // in the other.
        return !operacaoDBPAF(registros() ? TabelasReg : TabelasMov, {QStringLiteral("A"), QStringLiteral("I")}, Chaves).isEmpty();
    }
};

// Gives exactly one line per printer, built from the printer row, the PAF data in MDIdentity and
// the period. It reads no sales or reductions, so a printer without movement still gets its R01.
QString r01(const Contexto &c)
{
    const ImpressoraPAF &e = c.ecf;
    const tDadosPAF_ECF &d = MDIdentity->dDadosPAF_ECF;
    const QString fabricante = NomeFabricante(e.codigo);
    bool modeloMarcado = false;
    bool nomeMarcado = false;
    // The two marks have different sources. The model's mark comes from e.operacao, which
    // ImpressorasPAF read with the operations its caller asked for, so an "I" is seen here only if
    // that caller listed it. The company name's mark looks for "I" or "D" with an empty key list,
    // so it is not tied to this printer's serial.
    if (c.registros()) {
        modeloMarcado = e.operacao == QLatin1String("A") || e.operacao == QLatin1String("I");
        nomeMarcado = !operacaoDBPAF({QStringLiteral("CADECF")}, {QStringLiteral("I"), QStringLiteral("D")}, {}).isEmpty();
    } else {
        // The movement file marks the model for "A" alone, which matches the single operation
        // MovimentoPorECF asks ImpressorasPAF for. The name's mark covers the sale, reduction, R06
        // and R07 tables as well as CADECF.
        modeloMarcado = e.operacao == QLatin1String("A");
        nomeMarcado = !operacaoDBPAF({QStringLiteral("CADECF"), QStringLiteral("ARQMAGM"), QStringLiteral("ARQMAGA"),
                                      QStringLiteral("VENDA"), QStringLiteral("VENDAITEM"), QStringLiteral("ECFR06"),
                                      QStringLiteral("ECFR07")},
                                     {QStringLiteral("I"), QStringLiteral("D")}, {})
                           .isEmpty();
    }
    // A code NomeFabricante does not know gives an empty name, and then the "ECF-IF" type column
    // is left blank too, so the two columns are filled or blank together. Columns have fixed
    // positions: a changed width shifts everything after it.
    return QStringLiteral("R01") + esq(e.serie, 20) + esq(e.mfAdicional, 1)
         + esq(fabricante.isEmpty() ? QString() : QStringLiteral("ECF-IF"), 7) + esq(fabricante, 20)
         + marcado(esq(e.modelo, 20), modeloMarcado) + esq(e.versaoSB, 10) + data8(e.dataInstSB) + hora6(e.horaInstSB)
         + zeros(QString::number(e.ecf), 3) + Untfuncoes::DocumentoArquivo(e.cnpj, 14) + esq(Untfuncoes::ApenasNumerosStr(e.ie), 14)
         + Untfuncoes::DocumentoArquivo(d.PAF_CNPJ, 14) + digitos(d.PAF_IE, 14) + digitos(d.PAF_IM, 14)
         + marcado(esq(d.PAF_RAZAOSOCIAL, 40), nomeMarcado) + esq(d.PAF_NOMEPAF, 40) + esq(d.PAF_VERSAOPAF, 10)
         + esq(d.PAF_MD5RELACAOTXT, 32) + data8(c.inicio) + data8(c.fim) + esq(Untfuncoes::ApenasNumerosStr(d.PAF_VERSAOER), 4);
}

// The reductions of the period (R02 and R03 read the same selection).
QString filtroReducoes(const Contexto &c)
{
    // The text must keep starting with " FROM ARQMAGM M " exactly. R03 replaces that piece to put
    // its join before the WHERE; if the piece were not found, the join would be missing and the
    // query would refer to an unknown alias A.
    QString sql = QStringLiteral(" FROM ARQMAGM M WHERE M.LOJ_CODIGO = :LOJ AND M.ARM_DATA BETWEEN :INI AND :FIM")
                + c.filtro.texto(QStringLiteral("M.ARM_NUMSERIE"), QStringLiteral("M.ARM_ECF"));
    // For stores in MA the movement file keeps a reduction only if at least one fiscal sale with
    // situation F or C has the same store, serial and CRZ. EXISTS is used rather than a join so
    // that many sales do not repeat the reduction.
    if (!c.registros() && !MDConfigFiscal->gb_SISTHMLG && MDIdentity->sLOJ_UF.trimmed().toUpper() == QLatin1String("MA"))
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM VENDA V WHERE V.LOJ_CODIGO = M.LOJ_CODIGO AND V.VEN_NUMSERIE = M.ARM_NUMSERIE "
                              "AND V.VEN_CRZ = M.ARM_CRZ AND V.VEN_CF = 'S' AND V.VEN_SITUACAO IN ('F', 'C'))");
    return sql;
}

// Writes one line per stored reduction of the period, ordered by movement date and then CRZ. The
// database does the ordering, so lines go straight to the output list as they are read.
void r02(const Contexto &c, QStringList &L)
{
    DataSetPtr ds = consultar(QStringLiteral("SELECT M.LOJ_CODIGO, M.ARM_CONTROLE, M.ARM_CRZ, M.ARM_COOFIM, M.ARM_CRO, M.ARM_DATA, "
                                             "M.ARM_DATAREDUCAOZ, M.ARM_HORAREDUCAOZ, M.ARM_VENDABRUTA")
                                  + filtroReducoes(c) + QStringLiteral(" ORDER BY M.ARM_DATA, M.ARM_CRZ"),
                              c.params());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        // The DBPAF key is store plus control number, not the CRZ. R03 builds the same key for its
        // reduction rows, so both have to change together.
        const QString k = chave({parte(f("LOJ_CODIGO").asInteger()), parte(f("ARM_CONTROLE").asInteger())});
        const bool m = c.marca({QStringLiteral("ARQMAGM")}, {QStringLiteral("ARQMAGM"), QStringLiteral("PAFR02")}, {k});
        // A reduction stored without its own date takes the movement date, so this column is
        // filled from ARM_DATA instead of from a null value.
        const QDate dz = f("ARM_DATAREDUCAOZ").isNull() ? f("ARM_DATA").asDate() : f("ARM_DATAREDUCAOZ").asDate();
        L << inicio(QStringLiteral("R02"), c.ecf, m) + zeros(f("ARM_CRZ").asString(), 6) + zeros(f("ARM_COOFIM").asString(), c.largura())
                 + zeros(f("ARM_CRO").asString(), 6) + data8(f("ARM_DATA").asDate()) + data8(dz)
                 + hora6(f("ARM_HORAREDUCAOZ").asTime()) + centavos(f("ARM_VENDABRUTA").asCurrency(), 14)
                 + esq(c.ecf.descIssqn, 1);
    }
}

// Writes one line per reduction and rate, from the same reductions R02 selects. The inner join to
// ARQMAGA means a reduction without rate rows gives nothing here.
void r03(const Contexto &c, QStringList &L)
{
    DataSetPtr ds = consultar(QStringLiteral("SELECT M.LOJ_CODIGO, M.ARM_CONTROLE, M.ARM_CRZ, M.ARM_AT, M.ARM_OPNF, A.ARA_ALIQUOTA, "
                                             "A.ARA_VALOR")
                                  + filtroReducoes(c).replace(QStringLiteral(" FROM ARQMAGM M "),
                                                              QStringLiteral(" FROM ARQMAGM M JOIN ARQMAGA A ON A.LOJ_CODIGO = M.LOJ_CODIGO "
                                                                             "AND A.ARM_CONTROLE = M.ARM_CONTROLE "))
                                  + QStringLiteral(" ORDER BY M.ARM_CRZ, A.ARA_ALIQUOTA"),
                              c.params());
    const QStringList tabMov{QStringLiteral("ARQMAGA"), QStringLiteral("ARQMAGM")};
    const QStringList tabReg{QStringLiteral("ARQMAGA"), QStringLiteral("PAFR03")};
    bool primeira = true;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        const QString kM = chave({parte(f("LOJ_CODIGO").asInteger()), parte(f("ARM_CONTROLE").asInteger())});
        const QString aliquota = f("ARA_ALIQUOTA").asString().trimmed();
        // This key nests the reduction's key and adds the rate, so it identifies one ARQMAGA row.
        // The trimmed rate is used because padding in the stored text would otherwise become part
        // of the key.
        const QString kA = chave({kM, aliquota});
        const QString crz = zeros(f("ARM_CRZ").asString(), 6);
        if (primeira) {
            primeira = false;
            const bool m = c.marca(tabMov, tabReg, {kM});
            // The first letter selects the column: "AT" reads ARM_AT and "OPNF" reads ARM_OPNF.
            // Another totaliser starting with A would read ARM_AT as well, so the test has to
            // change if the list grows.
            for (const char *tot : {"AT", "OPNF"}) {
                const Currency v = f(tot[0] == 'A' ? "ARM_AT" : "ARM_OPNF").asCurrency();
                // A zero total gets no line, unlike the rate rows below, which are written
                // whatever their value.
                if (!v.isZero())
                    L << inicio(QStringLiteral("R03"), c.ecf, m) + crz + esq(QLatin1String(tot), 7) + centavos(v, 13);
            }
        }
        // The mark is worked out again for each rate row, now with the row's own key beside the
        // reduction's key, so a change to one rate can be told apart.
        const bool m = c.marca(tabMov, tabReg, {kM, kA});
        L << inicio(QStringLiteral("R03"), c.ecf, m) + crz + esq(RetornarAliquotaTabelaAC0608(c.ecf.serie, aliquota), 7)
                 + centavos(f("ARA_VALOR").asCurrency(), 13);
    }
}

// Reads a document number as an integer for sorting and for the registers file. Empty text, or
// digits too long for 64 bits, gives 0 because toLongLong() returns 0 on failure.
qint64 numero(const SqlValue &v)
{
    return Untfuncoes::ApenasNumerosStr(v.asString()).toLongLong();
}

// Writes one line per fiscal sale, plus one per cancelled copy kept in CANCVENDAAUX. The two
// sources come from one UNION, are turned into text in memory and are sorted by COO before
// anything is added to L, so an error while reading leaves no partial R04 lines.
void r04(const Contexto &c, QStringList &L)
{
    // The filter is built twice because the two halves of the UNION use different aliases, V for
    // sales and C for copies. Both halves use the same parameter names and values.
    const QString fv = c.filtro.texto(QStringLiteral("V.VEN_NUMSERIE"), QStringLiteral("V.VEN_ECF"));
    const QString fc = c.filtro.texto(QStringLiteral("C.VEN_NUMSERIE"), QStringLiteral("C.VEN_ECF"));
    // The consumer document exists only in the registers layout. The movement layout selects a
    // typed NULL instead, which keeps the DOC column in place so that both halves of the UNION
    // match and the reading loop needs no second version.
    const QString doc = c.registros() ? QStringLiteral("D.DOC_DOCUMENTO") : QStringLiteral("CAST(NULL AS VARCHAR(20))");
    const QString juntaDoc = c.registros()
                               ? QStringLiteral(" LEFT JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.DOC_CODIGO = V.DOC_CODIGO")
                               : QString();
    // the cancelled copies: in the registers file only those whose sale row still exists
    const QString juntaCanc = c.registros() ? QStringLiteral(" JOIN VENDA V ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA "
                                                             "AND V.VEN_CONTROLE = C.VEN_CONTROLE")
                                                + juntaDoc
                                            : QString();
    const QString docCanc = c.registros() ? doc : QStringLiteral("CAST(NULL AS VARCHAR(20))");
    // UNION matches columns by position and takes the names from the first SELECT, so a new column
    // must go in the same place in both halves. Copies get a fixed 'C' as situation and 1 as
    // COPIA. The ECF date is used for the period when present, otherwise the cash date CAI_DATA.
    DataSetPtr ds = consultar(
        QStringLiteral("SELECT V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE, V.VEN_CCF, V.VEN_COO, COALESCE(V.VEN_DATAECF, V.CAI_DATA) AS EMISSAO, "
                       "V.VEN_VLRBRUTO, V.VEN_VLRTOTAL, V.VEN_SITUACAO, V.VEN_NOMECLI, V.VEN_CPFCNPJ, 0 AS COPIA, ")
            + doc
            + QStringLiteral(" AS DOC FROM VENDA V") + juntaDoc
            + QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJ AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :INI AND :FIM AND COALESCE(V.VEN_CF, 'S') = 'S'")
            + fv
            + QStringLiteral(" UNION ALL SELECT C.LOJ_CODIGO, C.CAI_DATA, C.VEN_CONTROLE, C.VEN_CCF, C.VEN_COO, COALESCE(C.VEN_DATAECF, C.CAI_DATA), "
                             "C.VEN_VLRBRUTO, C.VEN_VLRTOTAL, 'C', C.VEN_NOMECLI, C.VEN_CPFCNPJ, 1, ")
            + docCanc + QStringLiteral(" FROM CANCVENDAAUX C") + juntaCanc
            + QStringLiteral(" WHERE C.LOJ_CODIGO = :LOJ AND COALESCE(C.VEN_DATAECF, C.CAI_DATA) BETWEEN :INI AND :FIM") + fc,
        c.params());
    // Keeps the COO as a number beside the finished text. Sorting by number puts 9 before 10,
    // which plain text order would reverse.
    struct Linha { qint64 coo; QString texto; };
    std::vector<Linha> linhas;
    const int w = c.largura();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        const QString k = chave({parte(f("LOJ_CODIGO").asInteger()), parte(f("CAI_DATA").asDate()), parte(f("VEN_CONTROLE").asInteger())});
        // A cancelled sale's copy shares the sale's key: the movement file never marks it.
        const bool copia = f("COPIA").asInteger() == 1;
        const bool m = (!copia || c.registros()) && c.marca({QStringLiteral("VENDA")}, {QStringLiteral("VENDA")}, {k});
        // A sale without a stored total is written with gross and net both zero. Clearing only the
        // net would make the whole gross value look like a discount.
        const bool semTotal = f("VEN_VLRTOTAL").isNull();
        const Currency bruto = semTotal ? Currency() : f("VEN_VLRBRUTO").asCurrency();
        const Currency liquido = semTotal ? Currency() : f("VEN_VLRTOTAL").asCurrency();
        // Discount and addition are derived from the difference, so at most one is set. Gross
        // 100.00 and net 90.00 give a discount of 10.00 with type V and final letter D; gross
        // 100.00 and net 105.00 give an addition of 5.00 and letter A; equal values give zeros and
        // blanks.
        const bool desconto = bruto > liquido;
        const bool acrescimo = liquido > bruto;
        const bool cancelado = f("VEN_SITUACAO").asString().trimmed() == QLatin1String("C");
        const QString coo = f("VEN_COO").asString().trimmed();
        // The document from CADDOCCONSUMIDOR wins over the one stored in the sale. In the movement
        // file DOC is null on every row, so the sale's own VEN_CPFCNPJ is used.
        const QString documento = f("DOC").asString().trimmed().isEmpty() ? f("VEN_CPFCNPJ").asString() : f("DOC").asString();
        const QString cpf = Untfuncoes::DocumentoArquivo(documento);
        const QString zero13(13, QLatin1Char('0'));
        // The addition of a cancelled sale appears twice: for gross 100.00 and net 105.00, 5.00
        // goes in the addition column and again after the S flag. An empty COO becomes zeros, and
        // an empty customer document becomes 14 zeros, so the columns after them stay in position.
        QString t = inicio(QStringLiteral("R04"), c.ecf, m) + zeros(Untfuncoes::ApenasNumerosStr(f("VEN_CCF").asString()), w)
                  + (c.registros() ? Untfuncoes::FormataNumero(numero(f("VEN_COO")), w) : zeros(coo.isEmpty() ? QStringLiteral("000000") : coo, w))
                  + data8(f("EMISSAO").asDate()) + centavos(bruto, 14) + (desconto ? centavos(bruto - liquido, 13) : zero13)
                  + (desconto ? QStringLiteral("V") : QStringLiteral(" ")) + (acrescimo ? centavos(liquido - bruto, 13) : zero13)
                  + (acrescimo ? QStringLiteral("V") : QStringLiteral(" ")) + centavos(liquido, 14)
                  + (cancelado ? QStringLiteral("S") : QStringLiteral("N"))
                  + (cancelado && acrescimo ? centavos(liquido - bruto, 13) : zero13)
                  + (desconto ? QStringLiteral("D") : acrescimo ? QStringLiteral("A") : QStringLiteral(" "))
                  + esq(f("VEN_NOMECLI").asString().left(40), 40) + (cpf.isEmpty() ? QString(14, QLatin1Char('0')) : zeros(cpf, 14));
        linhas.push_back({numero(f("VEN_COO")), t});
    }
    // The stable sort keeps rows with the same COO in the order the query returned them, for
    // example a sale and a copy that share a number.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.coo < b.coo; });
    for (const Linha &l : linhas)
        L << l.texto;
}

// Writes one line per fiscal item sold, plus the items of cancelled copies, in the same read,
// collect and sort pattern as R04. The sort is by CCF and then by the item's number within the
// coupon.
void r05(const Contexto &c, QStringList &L)
{
    const QString fv = c.filtro.texto(QStringLiteral("V.VEN_NUMSERIE"), QStringLiteral("V.VEN_ECF"));
    const QString fc = c.filtro.texto(QStringLiteral("C.VEN_NUMSERIE"), QStringLiteral("C.VEN_ECF"));
    const QString juntaCanc = c.registros() ? QStringLiteral(" JOIN VENDA V ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA "
                                                             "AND V.VEN_CONTROLE = C.VEN_CONTROLE")
                                            : QString();
    // Product tables are joined with LEFT JOIN so that an item whose product row is gone still
    // gets a line. Copies are joined to their header by CVA_TENTATIVA too: if one sale has two
    // attempts of three items, leaving that condition out would pair every item with both headers
    // and give twelve rows instead of six.
    DataSetPtr ds = consultar(
        QStringLiteral("SELECT V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE, V.VEN_COO, V.VEN_CCF, I.VIT_NUMLANCTO, I.VIT_NUMLANCTOF, I.PRO_CODIGO, "
                       "I.PNI_NIVEL, R.PRO_CODBARRA, P.PRO_DESCRICAO, I.VIT_QTDE, P.PRO_UNIDADE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, "
                       "I.VIT_ALIQUOTA, I.VIT_CANCITEM, R.PRO_IAT, R.PRO_IPPT, 0 AS COPIA FROM VENDAITEM I "
                       "JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA AND V.VEN_CONTROLE = I.VEN_CONTROLE "
                       "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                       "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                       "WHERE V.LOJ_CODIGO = :LOJ AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :INI AND :FIM "
                       "AND COALESCE(V.VEN_CF, 'S') = 'S' AND I.VIT_CF = 'S'")
            + fv
            + QStringLiteral(" UNION ALL SELECT C.LOJ_CODIGO, C.CAI_DATA, C.VEN_CONTROLE, C.VEN_COO, C.VEN_CCF, I.VIT_NUMLANCTO, I.VIT_NUMLANCTOF, "
                             "I.PRO_CODIGO, I.PNI_NIVEL, R.PRO_CODBARRA, P.PRO_DESCRICAO, I.VIT_QTDE, P.PRO_UNIDADE, I.VIT_VLRUNIT, "
                             "I.VIT_SUBTOTAL, I.VIT_ALIQUOTA, 'N', R.PRO_IAT, R.PRO_IPPT, 1 FROM CANCVENDAITEMAUX I "
                             "JOIN CANCVENDAAUX C ON C.LOJ_CODIGO = I.LOJ_CODIGO AND C.CAI_DATA = I.CAI_DATA "
                             "AND C.VEN_CONTROLE = I.VEN_CONTROLE AND C.CVA_TENTATIVA = I.CVA_TENTATIVA")
            + juntaCanc
            + QStringLiteral(" LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                             "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                             "WHERE C.LOJ_CODIGO = :LOJ AND COALESCE(C.VEN_DATAECF, C.CAI_DATA) BETWEEN :INI AND :FIM")
            + fc,
        c.params());
    // The coupon number and item number are kept as integers so the order does not depend on how
    // the text columns are padded.
    struct Linha { qint64 ccf; qint64 item; QString texto; };
    std::vector<Linha> linhas;
    const int w = c.largura();
    const QStringList tabMov{QStringLiteral("VENDAITEM"), QStringLiteral("VENDA")};
    // The registers file looks at the printer's row (CADECF) for the cancelled copies only.
    const QStringList tabReg{QStringLiteral("VENDAITEM"), QStringLiteral("CADPRODUTO"), QStringLiteral("VENDA"),
                             QStringLiteral("CADPRODUTONIVEL"), QStringLiteral("RCADPRODUTO")};
    const QStringList tabRegCopia = tabReg + QStringList{QStringLiteral("CADECF")};
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        const bool copia = f("COPIA").asInteger() == 1;
        bool m = false;
        // Copies are left unmarked in the movement file because they carry the key of the sale
        // they came from. Skipping the block also avoids the DBPAF lookup for them.
        if (!copia || c.registros()) {
            const QString loja = parte(f("LOJ_CODIGO").asInteger());
            const QString kV = chave({loja, parte(f("CAI_DATA").asDate()), parte(f("VEN_CONTROLE").asInteger())});
            // The item key extends the sale key with VIT_NUMLANCTO, while the printed item number
            // is VIT_NUMLANCTOF. Swapping them would break the match with DBPAF. The registers
            // file adds the product and product level keys, as its table list includes the product
            // tables.
            QStringList chaves{chave({kV, parte(f("VIT_NUMLANCTO").asInteger())}), kV};
            if (c.registros())
                chaves << chave({loja, parte(f("PRO_CODIGO").asInteger())})
                       << chave({loja, parte(f("PRO_CODIGO").asInteger()), parte(f("PNI_NIVEL").asInteger())});
            m = c.marca(tabMov, copia ? tabRegCopia : tabReg, chaves);
        }
        const QString coo = f("VEN_COO").asString().trimmed();
        const QString barras = f("PRO_CODBARRA").asString().trimmed();
        const Currency qtde = f("VIT_QTDE").asCurrency();
        const Currency unit = f("VIT_VLRUNIT").asCurrency();
        // the item's value as the printer registered it; a row stored without it, by the printer's rounding
        const Currency total = f("VIT_SUBTOTAL").isNull() ? Untfuncoes::ArredondarProduto({qtde, unit}, 2) : f("VIT_SUBTOTAL").asCurrency();
        // A null flag counts as not cancelled, so the output column and the totaliser choice below
        // both work from "N".
        const QString canc = f("VIT_CANCITEM").isNull() ? QStringLiteral("N") : f("VIT_CANCITEM").asString().trimmed();
        // Cancellation takes priority over the rate: a cancelled item is written under Can-T even
        // if it has a rate. Other items are translated with this printer's rate table, which costs
        // a query for each numeric rate.
        const QString totalizador = canc == QLatin1String("S") ? QStringLiteral("Can-T")
                                                               : RetornarAliquotaTabelaAC0608(c.ecf.serie, f("VIT_ALIQUOTA").asString());
        // The bar code is preferred, and the product code fills the column when there is none. The
        // runs of zeros are columns this record does not fill from the item; they must stay,
        // because the later columns are found by position.
        const QString t = inicio(QStringLiteral("R05"), c.ecf, m)
                        + (c.registros() ? Untfuncoes::FormataNumero(numero(f("VEN_COO")), w) : zeros(coo.isEmpty() ? QStringLiteral("000000") : coo, w))
                        + zeros(Untfuncoes::ApenasNumerosStr(f("VEN_CCF").asString()), w) + zeros(f("VIT_NUMLANCTOF").asString(), 3)
                        + esq(barras.isEmpty() ? f("PRO_CODIGO").asString() : barras, 14) + esq(f("PRO_DESCRICAO").asString(), 100)
                        + milesimos(qtde, 7) + esq(f("PRO_UNIDADE").asString(), 3) + centavos(unit, 8) + QString(8, QLatin1Char('0'))
                        + QString(8, QLatin1Char('0')) + centavos(total, 14) + esq(totalizador, 7) + esq(canc, 1)
                        + QString(7, QLatin1Char('0')) + QString(13, QLatin1Char('0')) + QString(13, QLatin1Char('0'))
                        + esq(f("PRO_IAT").asString(), 1) + esq(f("PRO_IPPT").asString(), 1) + QStringLiteral("32");
        linhas.push_back({numero(f("VEN_CCF")), f("VIT_NUMLANCTOF").asInteger(), t});
    }
    // With equal CCFs the item number decides: (12, 1), (12, 2), (13, 1). Rows equal in both keep
    // the query's order.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha &a, const Linha &b) { return a.ccf != b.ccf ? a.ccf < b.ccf : a.item < b.item; });
    for (const Linha &l : linhas)
        L << l.texto;
}

// Writes one line per row of ECFR06, in order of issue date and time. The rows hold their own
// manufacturing number, but the shared opening columns are still taken from the printer in the
// context.
void r06(const Contexto &c, QStringList &L)
{
    DataSetPtr ds = consultar(QStringLiteral("SELECT LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO, R06_GNF, R06_GRG, R06_CDC, R06_DENOMINACAO, "
                                             "R06_DATAEMISSAO, R06_HORAEMISSAO FROM ECFR06 WHERE LOJ_CODIGO = :LOJ "
                                             "AND R06_DATAEMISSAO BETWEEN :INI AND :FIM")
                                  + c.filtro.texto(QStringLiteral("R06_NUMFABRICACAO"), QStringLiteral("R06_ECF"))
                                  + QStringLiteral(" ORDER BY R06_DATAEMISSAO, R06_HORAEMISSAO"),
                              c.params());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        // The key is store, manufacturing number and COO, with both texts trimmed. The COO here is
        // the stored text, not the zero-filled number printed on the line.
        const QString k = chave({parte(f("LOJ_CODIGO").asInteger()), f("R06_NUMFABRICACAO").asString().trimmed(), f("R06_COO").asString().trimmed()});
        const bool m = c.marca({QStringLiteral("ECFR06")}, {QStringLiteral("ECFR06")}, {k});
        L << inicio(QStringLiteral("R06"), c.ecf, m)
                 + (c.registros() ? Untfuncoes::FormataNumero(numero(f("R06_COO")), 9) : zeros(f("R06_COO").asString(), 6))
                 + zeros(f("R06_GNF").asString(), 6) + zeros(f("R06_GRG").asString(), 6) + zeros(f("R06_CDC").asString(), 4)
                 + esq(f("R06_DENOMINACAO").asString(), 2) + data8(f("R06_DATAEMISSAO").asDate()) + hora6(f("R06_HORAEMISSAO").asTime());
    }
}

// Writes one line per payment row of ECFR07. R07_NUMFINA is part of the key because one document
// can have several payments, which store, serial and COO alone would not tell apart.
void r07(const Contexto &c, QStringList &L)
{
    DataSetPtr ds = consultar(QStringLiteral("SELECT LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_CCF, R07_GNF, R07_MEIOPGTO, R07_VLRPAGO, "
                                             "R07_ESTORNO, R07_VLRESTORNADO, R07_NUMFINA FROM ECFR07 WHERE LOJ_CODIGO = :LOJ "
                                             "AND R07_DATA BETWEEN :INI AND :FIM")
                                  + c.filtro.texto(QStringLiteral("R07_NUMFABRICACAO"), QStringLiteral("R07_ECF"))
                                  + QStringLiteral(" ORDER BY R07_DATA, R07_COO"),
                              c.params());
    const int w = c.largura();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        const QString k = chave({parte(f("LOJ_CODIGO").asInteger()), f("R07_NUMFABRICACAO").asString().trimmed(),
                                 f("R07_COO").asString().trimmed(), parte(f("R07_NUMFINA").asInteger())});
        const bool m = c.marca({QStringLiteral("ECFR07")}, {QStringLiteral("ECFR07")}, {k});
        // With "S" the whole payment is written as reversed, whatever R07_VLRESTORNADO holds: a
        // payment of 50.00 shows 50.00 in both value columns. For other flags the stored reversed
        // value is used.
        const QString estorno = f("R07_ESTORNO").asString().trimmed();
        const Currency pago = f("R07_VLRPAGO").asCurrency();
        L << inicio(QStringLiteral("R07"), c.ecf, m) + zeros(f("R07_COO").asString(), w) + zeros(f("R07_CCF").asString(), w)
                 + zeros(f("R07_GNF").asString(), 6) + esq(f("R07_MEIOPGTO").asString(), 15) + centavos(pago, 13) + esq(estorno, 1)
                 + centavos(estorno == QLatin1String("S") ? pago : f("R07_VLRESTORNADO").asCurrency(), 13);
    }
}

// Adds a slash unless the path already ends in either kind of separator, so a file name can be
// appended directly. An empty path stays empty, and the caller then skips creating the folder and
// uses the bare file name.
QString pastaArquivos()
{
    QString p = MDIdentity->sPathArqsPAF;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('/');
    return p;
}

} // namespace

// Codes 1 and 3 share a name. An unlisted code returns an empty string, which R01 takes as the
// sign to leave its type and manufacturer columns blank.
QString NomeFabricante(int Codigo)
{
    switch (Codigo) {
    case 1:
    case 3: return QStringLiteral("DARUMA");
    case 2: return QStringLiteral("BEMATECH");
    case 6: return QStringLiteral("DATEREGIS");
    case 7: return QStringLiteral("SWEDA");
    case 8: return QStringLiteral("ELGIN");
    case 9: return QStringLiteral("EPSON");
    default: return {};
    }
}

// Lists the store's printers using one criterion, tried in the order number, serial, terminal;
// with none given it takes those linked to a terminal. False means a database error, while true
// with an empty list means nothing matched, so callers must test both. After an error the list may
// already hold some printers.
bool ImpressorasPAF(int Loja, int Ecf, int Pdv, const QString &Serie, const QStringList &Operacoes, QList<ImpressoraPAF> &Impressoras)
{
    Impressoras.clear();
    // The model table is joined with LEFT JOIN so a printer whose code has no model row is still
    // listed, with an empty description.
    QString sql = QStringLiteral("SELECT E.ECF_NUMSERIE, E.ECF_MFADICIONAL, E.ECF_CODIGO, E.ECF_MODELO, E.ECF_VERSAOSB, E.ECF_DATAINSTSB, "
                                 "E.ECF_HORAINSTSB, E.ECF_ECF, E.ECF_CNPJ, E.ECF_IE, E.ECF_NUMUSUARIO, E.ECF_DESCISSQN, E.PDV_CODIGO, "
                                 "M.ECF_DESCRICAOMODELO FROM CADECF E LEFT JOIN CADECFMODELO M ON M.ECF_CODIGO = E.ECF_CODIGO "
                                 "WHERE E.LOJ_CODIGO = :LOJ");
    SqlParams p{{"LOJ", Loja}};
    if (Ecf > 0) {
        sql += QStringLiteral(" AND E.ECF_ECF = :ECF");
        p.push_back({"ECF", Ecf});
    } else if (!Serie.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND TRIM(E.ECF_NUMSERIE) = :SERIE");
        p.push_back({"SERIE", Serie.trimmed()});
    } else if (Pdv > 0) {
        sql += QStringLiteral(" AND E.PDV_CODIGO = :PDV");
        p.push_back({"PDV", Pdv});
    } else {
        sql += QStringLiteral(" AND E.PDV_CODIGO IS NOT NULL");
    }
    try {
        DataSetPtr ds = consultar(sql + QStringLiteral(" ORDER BY E.ECF_NUMSERIE"), p);
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
            ImpressoraPAF e;
            e.serie = f("ECF_NUMSERIE").asString().trimmed();
            e.mfAdicional = f("ECF_MFADICIONAL").asString().trimmed();
            e.modelo = f("ECF_DESCRICAOMODELO").asString();
            e.codigo = int(f("ECF_CODIGO").asInteger());
            e.modeloECF = f("ECF_MODELO").asString().trimmed();
            e.versaoSB = f("ECF_VERSAOSB").asString().trimmed();
            e.dataInstSB = f("ECF_DATAINSTSB").asDate();
            e.horaInstSB = f("ECF_HORAINSTSB").asTime();
            e.ecf = int(f("ECF_ECF").asInteger());
            e.cnpj = f("ECF_CNPJ").asString().trimmed();
            e.ie = f("ECF_IE").asString();
            e.numUsuario = int(f("ECF_NUMUSUARIO").asInteger());
            e.descIssqn = f("ECF_DESCISSQN").asString();
            e.pdv = int(f("PDV_CODIGO").asInteger());
            // Looks up the printer's own DBPAF row by serial, for the operations the caller chose.
            // The result is kept in the printer so R01 can mark the model without another query.
            e.operacao = operacaoDBPAF({QStringLiteral("CADECF")}, Operacoes, {e.serie});
            Impressoras << e;
        }
    } catch (const Erro &) {
        return false; // the database layer told the operator
    }
    return true;
}

// Turns a stored rate into a totaliser code. Texts starting with F, N, I, CAN or DESC have fixed
// codes; anything else is a numeric rate looked up in the printer's table, giving index, T and
// digits. A rate with digits 1800 at index 3 becomes 03T1800.
QString RetornarAliquotaTabelaAC0608(const QString &Serie, const QString &Aliquota)
{
    const QString a = Aliquota.trimmed();
    if (a.startsWith(QLatin1Char('F')))
        return QStringLiteral("F1");
    if (a.startsWith(QLatin1Char('N')))
        return QStringLiteral("N1");
    if (a.startsWith(QLatin1Char('I')))
        return QStringLiteral("I1");
    if (a.startsWith(QStringLiteral("CAN"), Qt::CaseInsensitive))
        return QStringLiteral("Can-T");
    if (a.startsWith(QStringLiteral("DESC"), Qt::CaseInsensitive))
        return QStringLiteral("DT");
    const QString d = Untfuncoes::ApenasNumerosStr(a);
    // The index stays as two blanks when no row matches or the query fails, so the code keeps its
    // length and reads "  T1800". A failed query is not raised to the caller here.
    QString indice = QStringLiteral("  ");
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT ECF_INDICEALIQUOTA, ECF_ALIQUOTA FROM CADECFALIQUOTA WHERE LOJ_CODIGO = :LOJ "
                                             "AND TRIM(ECF_NUMSERIE) = :SERIE ORDER BY ECF_INDICEALIQUOTA"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"SERIE", Serie.trimmed()}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // The table's rate is rounded to two decimals and reduced to digits in the same way as
            // the argument, so the comparison is between texts and leading zeros matter. The loop
            // does not stop at a match: if two indexes hold the same rate, the highest one is
            // kept, as the rows come in index order.
            const QString taxa = Untfuncoes::ApenasNumerosStr(
                Untfuncoes::FormataNumeroStr(ds->Field(1).asCurrency().roundTo(2, Currency::Rounding::HalfUp).toString(2), 5));
            if (taxa == d)
                indice = Untfuncoes::FormataNumero(ds->Field(0).asInteger(), 2);
        }
    return indice + QLatin1Char('T') + d;
}

// Dots and commas are removed, not interpreted: "1.234,56" becomes 123456 before it is fitted to
// the width. The caller must therefore pass a fixed number of decimals.
QString FormatoN(const QString &Texto, int Tamanho)
{
    QString t = Texto;
    t.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return Untfuncoes::FormataNumeroStr(t, Tamanho);
}

// Removes the outer spaces and document punctuation, so "12.345/67-8" becomes "12345678". Letters
// and inner spaces are kept.
QString TratarString(const QString &Texto)
{
    QString t = Texto.trimmed();
    for (QChar c : {QLatin1Char('.'), QLatin1Char(','), QLatin1Char('-'), QLatin1Char('/')})
        t.remove(c);
    return t;
}

// Builds one record type and appends it to Linhas, which is not cleared, so a caller can collect
// records 1 to 7 in one list. Database errors are caught here and reported in Falha as, for
// example, "R04" plus the message. A number outside 1 to 7 returns false and leaves Falha
// untouched.
bool RegistrosR01aR07(LayoutMovimento Layout, int Loja, const ImpressoraPAF &Ecf, const QDate &Inicio, const QDate &Fim, int Registro,
                      QStringList &Linhas, FalhaRegistro &Falha)
{
    // The filter by serial is possible only for the movement file; the registers file selects rows
    // by printer number whatever the setting says.
    Contexto c{Layout, Loja, Ecf, Inicio, Fim, Filtro{Layout == LayoutMovimento::MovimentoECF && porSerie()}};
    try {
        switch (Registro) {
        case 1: Linhas << r01(c); break;
        case 2: r02(c, Linhas); break;
        case 3: r03(c, Linhas); break;
        case 4: r04(c, Linhas); break;
        case 5: r05(c, Linhas); break;
        case 6: r06(c, Linhas); break;
        case 7: r07(c, Linhas); break;
        default: return false;
        }
    } catch (const Erro &e) {
        Falha = {QStringLiteral("R0%1").arg(Registro), e.mensagem};
        return false;
    }
    return true;
}

// Builds the report of fiscal sales whose serial and CRZ have no stored reduction. False means the
// query failed; true with an empty list means nothing is pending, so no title is produced for an
// empty report.
bool LinhasReducaoZPendente(const QDate &Inicio, const QDate &Fim, int Colunas, QStringList &Linhas)
{
    Linhas.clear();
    DataSetPtr ds;
    // The LEFT JOIN keeps sales without a reduction and leaves ARM_CRZ null for them, which is
    // what the loop tests. Grouping reduces many sales of the same day, printer and CRZ to one
    // report line. Sales with no CRZ, or zero, are left out.
    if (MDDatabase->Consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_NUMSERIE, V.VEN_CRZ, V.VEN_ECF, MIN(M.ARM_CRZ) AS ARM_CRZ, "
                                             "MIN(E.ECF_NUMSERIE) AS ECF_NUMSERIE FROM VENDA V "
                                             "LEFT JOIN ARQMAGM M ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.ARM_NUMSERIE = V.VEN_NUMSERIE "
                                             "AND M.ARM_CRZ = V.VEN_CRZ "
                                             "LEFT JOIN CADECF E ON E.LOJ_CODIGO = V.LOJ_CODIGO AND E.ECF_NUMSERIE = V.VEN_NUMSERIE "
                                             "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA BETWEEN :INI AND :FIM AND V.VEN_CF = 'S' "
                                             "AND COALESCE(V.VEN_CRZ, 0) > 0 "
                                             "GROUP BY V.LOJ_CODIGO, V.CAI_DATA, V.VEN_NUMSERIE, V.VEN_CRZ, V.VEN_ECF "
                                             "ORDER BY 6, 1"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"INI", Inicio}, {"FIM", Fim}})
        != TMDDatabase::rsOk)
        return false;
    QStringList corpo;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (!ds->FieldByName(QStringLiteral("ARM_CRZ")).isNull())
            continue;
        const QString ecf = Untfuncoes::AcertaTexto(ds->FieldByName(QStringLiteral("VEN_ECF")).asString(), QLatin1Char('D'), 3);
        const QString serie = esq(ds->FieldByName(QStringLiteral("VEN_NUMSERIE")).asString().trimmed(), 20);
        const QString data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString crz = Untfuncoes::AcertaTexto(ds->FieldByName(QStringLiteral("VEN_CRZ")).asString(), QLatin1Char('D'), 4);
        // Only 80 selects the wide layout; any other value gets the narrow one, whose columns ask
        // for 3 + 1 + 20 + 1 + 10 + 1 + 4 = 40 characters. Spacing here and the headings below
        // must be changed together.
        if (Colunas == 80)
            corpo << ecf + QLatin1Char(' ') + QString(15, QLatin1Char(' ')) + serie + QLatin1Char(' ') + QString(11, QLatin1Char(' ')) + data
                         + QLatin1Char(' ') + QString(13, QLatin1Char(' ')) + crz;
        else
            corpo << ecf + QLatin1Char(' ') + serie + QLatin1Char(' ') + data + QLatin1Char(' ') + crz;
    }
    if (corpo.isEmpty())
        return true;
    const QString regua(Colunas, QLatin1Char('-'));
    Linhas << Untfuncoes::AcertaTexto(QStringLiteral("RELATORIO DE REDUCAO Z PENDENTE"), QLatin1Char('C'), Colunas) << regua
           << (Colunas == 80 ? QStringLiteral("ECF                Numero Serie                    Data                    CRZ ")
                             : QStringLiteral("ECF Numero Serie         Data       CRZ "))
           << regua << corpo;
    return true;
}

// True means the file may be generated: either the check is switched off or nothing is pending.
// False covers both a failed query and pending reductions, and in both cases the operator has
// already been told.
bool VerificarExistenciaReducaoZVendas(const QDate &Inicio, const QDate &Fim)
{
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_MOVECFVALIDARREDZPENDENTE")).trimmed() != QLatin1String("S"))
        return true;
    const QString arquivo = QDir(MDIdentity->sPathTMPRelatorio).filePath(QStringLiteral("RELMOVECFREDZ.TXT"));
    // The old report is deleted before anything else, so a report from an earlier run cannot be
    // shown if this one is not written.
    QFile::remove(arquivo);
    tImpressora imp;
    Untfuncoes::DadosImpressora(98, imp);
    // The printer's column type sets the report width, so the same lines suit both the saved file
    // and the print job.
    const int colunas = imp.TipoColuna == 3 ? 80 : 40;
    QStringList linhas;
    if (!LinhasReducaoZPendente(Inicio, Fim, colunas, linhas))
        return false; // the query's failure was told
    if (linhas.isEmpty())
        return true;
    QString erro;
    QStringEncoder ansi(QStringEncoder::Latin1);
    // A failed write is reported but does not end the function: the pending reductions still have
    // to be announced and can still be printed, since printing uses the lines in memory.
    if (!gravarArquivoAtomico(arquivo, ansi(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), erro))
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar o relatório de reduções Z pendentes:\r") + erro);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("O arquivo não pôde ser gerado. Há dados de reduções Z pendentes no período solicitado. "
                                                  "Verifique na próxima tela, realize a inclusão através da opção MÓDULOS FISCAIS(F3) > "
                                                  "17 - CONS/LANCTO DE DADOS DA REDUÇÃO Z e gere o arquivo novamente."));
    (void)chamarOuAvisar(GanchosPAF::instancia().visualizarRelatorio, {true, QStringLiteral("A visualização do relatório")}, arquivo,
                         QStringLiteral("TS"), QStringLiteral("RELATÓRIO DE REDUÇÃO Z PENDENTE"), QStringLiteral("C:\\RelatorioReducaZ.txt"));
    if (imp.ImpressoraSelecionada && Untfuncoes::Confirmar(QStringLiteral("Deseja Imprimir?")))
        (void)Untfuncoes::ImprimirArquivo(imp, linhas, false, 1); // a refused job was told; the answer stays false
    return false;
}

// Looks for at least one sale, reduction, R06 or R07 row of this serial in the period. FIRST 1
// lets the search stop at the first hit. A failed query also answers false, and the data set is
// read only after rsOk.
bool VerificarExistenciaMovimentoECF(const QString &Serie, const QDate &Inicio, const QDate &Fim)
{
    DataSetPtr ds;
    const SqlParams p{{"LOJ", MDIdentity->iLOJ_CODIGO}, {"SERIE", Serie.trimmed()}, {"INI", Inicio}, {"FIM", Fim}};
    return MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM (SELECT 1 AS X FROM VENDA WHERE LOJ_CODIGO = :LOJ AND TRIM(VEN_NUMSERIE) = :SERIE "
                                                "AND CAI_DATA BETWEEN :INI AND :FIM UNION ALL SELECT 1 FROM ARQMAGM WHERE LOJ_CODIGO = :LOJ "
                                                "AND TRIM(ARM_NUMSERIE) = :SERIE AND ARM_DATA BETWEEN :INI AND :FIM UNION ALL SELECT 1 FROM ECFR06 "
                                                "WHERE LOJ_CODIGO = :LOJ AND TRIM(R06_NUMFABRICACAO) = :SERIE AND R06_DATAEMISSAO BETWEEN :INI AND :FIM "
                                                "UNION ALL SELECT 1 FROM ECFR07 WHERE LOJ_CODIGO = :LOJ AND TRIM(R07_NUMFABRICACAO) = :SERIE "
                                                "AND R07_DATA BETWEEN :INI AND :FIM)"),
                                 ds, TMDDatabase::ibtAuxiliar, p)
               == TMDDatabase::rsOk
        && !ds->Eof();
}

// Joins the national code, the last 14 characters of the serial and the date: without a code, 5
// March 2024 gives 000000, the serial part and 05032024.txt. A failed lookup and an empty code are
// treated alike, so the name keeps its code part.
QString NomeArquivoECF(const ImpressoraPAF &Ecf, const QDate &Data)
{
    QString codigo;
    if (!Untecf::ObterCodigoNacionalECF(Ecf.codigo, Ecf.modeloECF.toInt(), Ecf.versaoSB, codigo) || codigo.isEmpty())
        codigo = QStringLiteral("000000");
    return codigo + Untfuncoes::Right(Ecf.serie, 14) + Data.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt");
}

// Runs the CRZ correction through the hook registered for it. A false result must stop the
// generation, as MovimentoPorECF does.
bool CorrigirCRZAntesDoArquivo(const QDate &Inicio, const QDate &Fim)
{
    return CorrigirCRZAntes(ModuloAtual(), GanchosPAF::instancia().corrigirCRZ, Inicio, Fim, QStringLiteral("a geração do movimento"));
}

// Generates one signed file for each selected printer. An Ecf of 0 selects the store's printers
// that have a terminal. A failing printer does not stop the next ones, so Arquivos can list
// finished files even when the result is false.
bool MovimentoPorECF(int Ecf, const QDate &Inicio, const QDate &Fim, bool NomePorInicio, QString &Arquivos)
{
    Arquivos.clear();
    (void)CarregarDadosArquPAF();
    (void)MDSettings->CarregarConfigSistema();
    // The correction runs before the pending check because that check compares the CRZ of sales
    // with the CRZ of reductions; the records below also read those columns.
    if (!CorrigirCRZAntesDoArquivo(Inicio, Fim))
        return false;
    if (!VerificarExistenciaReducaoZVendas(Inicio, Fim))
        return false;
    QList<ImpressoraPAF> impressoras;
    if (!ImpressorasPAF(MDIdentity->iLojaPadrao, Ecf, 0, {}, {QStringLiteral("A")}, impressoras))
        return false;
    if (impressoras.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("ECF %1 não cadastrado.").arg(Ecf));
        return false;
    }
    const QString pasta = pastaArquivos();
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
    QStringList nomes;
    bool falhou = false;
    for (const ImpressoraPAF &e : impressoras) {
        // When files go by serial, a printer with nothing in the period is skipped instead of
        // getting a file that holds little more than its R01.
        if (porSerie() && !VerificarExistenciaMovimentoECF(e.serie, Inicio, Fim))
            continue;
        QStringList linhas;
        FalhaRegistro falha;
        bool ok = true;
        // The records are requested in order because the list is written to the file as it stands.
        // The loop ends at the first failure, so falha still describes the record that failed.
        for (int r = 1; r <= 7 && ok; ++r)
            ok = RegistrosR01aR07(LayoutMovimento::MovimentoECF, MDIdentity->iLojaPadrao, e, Inicio, Fim, r, linhas, falha);
        // The name carries either the first day of the period or today's date, as the caller
        // chooses. With today's date, a second run on the same day for the same printer writes to
        // the same name.
        const QString arquivo = pasta + NomeArquivoECF(e, NomePorInicio ? Inicio : QDate::currentDate());
        QString erro;
        QStringEncoder ansi(QStringEncoder::Latin1);
        // join() puts a line break only between lines, so one more is added to end the last line.
        if (ok && !gravarArquivoAtomico(arquivo, ansi(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), erro)) {
            ok = false;
            falha = {QStringLiteral("Arquivo"), erro};
        }
        // Signing works on the file on disk, so it comes after the write. The test of ok keeps it
        // from running on a file whose records or write failed.
        if (ok && !AssinaturaDigital(arquivo)) {
            ok = false;
            falha = {QStringLiteral("EAD"), QStringLiteral("assinatura não gerada")};
        }
        // Failures of records, write and signature meet here. The file is removed so that an
        // unsigned one is not left in the folder, the cause goes to the log, and the loop goes on
        // with the next printer.
        if (!ok) {
            QFile::remove(arquivo);
            MDLogs->GravarLogPDVTXT(QStringLiteral("Geração_PAF-ECF"),
                                    QStringLiteral("Falha na geração do Registro ") + falha.registro + QStringLiteral(" - \"") + falha.mensagem
                                        + QLatin1Char('"'));
            falhou = true;
            continue;
        }
        nomes << QDir::toNativeSeparators(arquivo);
    }
    Arquivos = nomes.join(QStringLiteral(", "));
    if (falhou)
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo(s) gerado(s) com sucesso.\r") + Arquivos);
    return true;
}

// Entry point for typed values. The result tells the caller which input to correct: 1 for the
// start date, 2 for the end date, 3 for the printer number. It is 0 otherwise, including when the
// operator declines or the generation fails, so 0 does not mean a file exists.
int SalvarMovimentoPorECF(const QString &Inicio, const QString &Fim, const QString &Ecf)
{
    const QDate ini = textoData(Inicio);
    if (!ini.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data inicial inválida."));
        return 1;
    }
    const QDate fim = textoData(Fim);
    if (!fim.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data de término inválida."));
        return 2;
    }
    if (Ecf.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o número do ECF."));
        return 3;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Gerar a Movimentação por ECF?")))
        return 0;
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), false, false);
    QString arquivos;
    const bool ok = MovimentoPorECF(Ecf.trimmed().toInt(), ini, fim, false, arquivos);
    // Runs before the result is examined, so the waiting notice is dealt with on success and on
    // failure alike.
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
    // Only a completed generation is recorded in the database log, with the period as typed and
    // the file names. A failure adds a general message to the ones already shown.
    if (ok)
        MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 107, 4,
                            Inicio + QStringLiteral(" a ") + Fim + QStringLiteral(" - ARQ: ") + arquivos);
    else
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gerar o arquivo."));
    return 0;
}

} // namespace Untpafecf
