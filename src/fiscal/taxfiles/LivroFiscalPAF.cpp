/*
 * Builds the text lines of a store's electronic fiscal book for a period and writes them to a
 * file. All of it works on one Geracao object, which holds the lines, the record totals and the
 * lists of codes used so far. Block C is written first and notes in those lists every customer,
 * product, stock item, unit, nature and complementary text it mentions. Block 0 then reads the
 * lists to decide which registrations to describe and is inserted near the top, so it has to run
 * after block C. Block 9 and the closing step come last. A failed query ends the run before any
 * file is touched.
 */
#include "fiscal/taxfiles/LivroFiscalPAF.h"
#include "fiscal/taxfiles/DiaFechado.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/taxfiles/ArquivoTexto.h"
#include "fiscal/taxfiles/ItensCupomFiscal.h"

#include <QCoreApplication>
#include <map>
#include <tuple>

namespace Untsped {

namespace {

using Campos = QStringList;

// The CPF and the CNPJ of a consumer document: 11 digits go to the CPF, 14 to the CNPJ (an
// alphanumeric one as given).
std::pair<QString, QString> cpfCnpj(const QString &Documento)
{
    // The document is normalised before its length is measured, so punctuation does not count. The
    // pair is always CPF first, CNPJ second; at most one side is filled, and any other length, an
    // empty document included, leaves both empty.
    const QString d = Untfuncoes::DocumentoArquivo(Documento.trimmed());
    if (d.size() == 14)
        return {QString(), d};
    if (d.size() == 11)
        return {d, QString()};
    return {};
}

// LinhasLivroFiscalPAF registers these record types in the totals, in this order, before the first
// line is written.
const char *const kRegistrosLFE[] = {"0000", "0001", "0005", "0100", "0125", "0150", "0200", "0400", "0450", "0990", "A001", "A990",
                                     "B001", "B990", "C001", "C020", "C300", "C550", "C555", "C600", "C605", "C990", "D001", "D990",
                                     "E001", "E990", "H001", "H020", "H990", "8001", "8990", "9001", "9900", "9990", "9999"};

// An item's value as the sale stored it; quantity times price, rounded to cents, only for a row
// stored without one.
Currency valorItem(const Consulta &Item)
{
    // Only a null falls through to the product: a stored zero is returned as zero. For a row
    // without a value, 1,5 units at 3,33 make 4,995, which half-up rounding turns into 5,00.
    if (!Item.nulo("VIT_SUBTOTAL"))
        return Item.m("VIT_SUBTOTAL");
    return Currency::productRounded({Item.m("VIT_QTDE"), Item.m("VIT_VLRUNIT")}, 1, 2, Currency::Rounding::HalfUp);
}

// SQL text placed between the joins and the WHERE of the invoice queries below, which all name the
// sale V. It is built once, when the program's static data is initialised, not on each run.
const QString kCaixaFechado = Untsped::JuncaoDiaFechado();

// Block C: the NF-e, the paper consumer invoices and the fiscal coupons of closed days.
bool blocoC(Geracao &G, int Loja, const QDate &Inicio, const QDate &Fim)
{
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    // The common tail of the two NF-e queries. The item query cuts this text at its first "WHERE"
    // to slip its own joins in between, so neither the joins here nor kCaixaFechado may contain
    // that word. Cancelled sales (C) are kept next to finished ones (F), because a cancelled note
    // still gets its header line; a note with a null or zero number is left out.
    const QString nfeVenda = QStringLiteral(
        "FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE ")
        + kCaixaFechado
        + QStringLiteral("WHERE V.LOJ_CODIGO = :L AND V.VEN_TIPOVENDA = 6 AND V.VEN_SITUACAO IN ('F', 'C') "
                         "AND V.CAI_DATA BETWEEN :I AND :F AND COALESCE(N.VNE_NUMERO, 0) > 0 ");
    Consulta nfe, nfeItens, manuais, manuaisItens, cupons;
    // The queries run one after the other and the first failure returns before anything is written
    // to G. Their sort orders matter. Notes come by operation, then day and customer, with the
    // number compared as text, so 10 stands before 9. The two paper invoice queries share the
    // order day, then sale number, which the single forward pass over their items further down
    // relies on. Items that are cancelled or have no positive quantity and price are filtered out
    // here, not in the loops.
    if (!Consultar(QStringLiteral("SELECT CASE N.VNE_TIPONF WHEN 'E' THEN 'NFEENTRADA' WHEN 'S' THEN 'NFESAIDA' ELSE 'NFEVENDA' END "
                                  "AS OPERACAO, V.CAI_DATA, V.VEN_CONTROLE, N.CLI_CODIGO, N.VNE_NUMERO, N.VNE_SERIE, V.VEN_SITUACAO, "
                                  "V.VEN_VLRTOTAL, COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0) "
                                  "+ COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS DESCONTO, V.VEN_VLRBRUTO, N.VNE_VLRFRETE, "
                                  "N.VNE_VLRSEGURO, N.VNE_OUTRASDESPESAS, N.VNE_TOTBCICMS, N.VNE_TOTICMS, N.VNE_TOTBCICMSST, "
                                  "N.VNE_TOTICMSST, N.VNE_TOTIPI, N.VNE_TIPOPGTO, N.NOP_CODIGO, (SELECT FIRST 1 C.INF_CODIGO "
                                  "FROM VENDAINFCOMPLEMENTAR C WHERE C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                                  "AND C.VEN_CONTROLE = V.VEN_CONTROLE) AS INF_CODIGO ")
                       + nfeVenda + QStringLiteral("ORDER BY 1, V.CAI_DATA, N.CLI_CODIGO, CAST(N.VNE_NUMERO AS VARCHAR(12))"),
                   p, nfe)
        || !Consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, N.VNE_TIPONF, NI.ITE_CODIGO, I.PRO_CODIGO, E.ITE_UNIDADE, "
                                     "P.PRO_UNIDADE, RE.ITE_NCM, R.PRO_NCM, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, NI.OCS_CODIGO, NI.ICM_CST, "
                                     "NI.CFO_CODIGO, NI.VIN_BCICMS, NI.VIN_ALIQICMS, NI.VIN_VLRICMS, NI.VIN_BCICMSST, "
                                     "NI.VIN_ALIQICMSST, NI.VIN_VLRICMSST, NI.IPI_CST, NI.VIN_BCIPI, NI.VIN_ALIQIPI, NI.VIN_VLRIPI ")
                          + nfeVenda.left(nfeVenda.indexOf(QStringLiteral("WHERE")))
                          + QStringLiteral("JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                                           "AND I.VEN_CONTROLE = V.VEN_CONTROLE JOIN VENDAITEMNFE NI ON NI.LOJ_CODIGO = I.LOJ_CODIGO "
                                           "AND NI.CAI_DATA = I.CAI_DATA AND NI.VEN_CONTROLE = I.VEN_CONTROLE "
                                           "AND NI.VIT_NUMLANCTO = I.VIT_NUMLANCTO "
                                           "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                           "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                           "LEFT JOIN CADITEMESTOQUE E ON E.LOJ_CODIGO = NI.LOJ_CODIGO AND E.ITE_CODIGO = NI.ITE_CODIGO "
                                           "LEFT JOIN RCADITEMESTOQUE RE ON RE.LOJ_CODIGO = NI.LOJ_CODIGO "
                                           "AND RE.ITE_CODIGO = NI.ITE_CODIGO ")
                          + nfeVenda.mid(nfeVenda.indexOf(QStringLiteral("WHERE")))
                          + QStringLiteral("AND I.VIT_QTDE > 0 AND I.VIT_VLRUNIT > 0 AND I.VIT_CANCELADO = 'N' "
                                           "ORDER BY V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO"),
                      p, nfeItens)
        || !Consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, M.VMA_SERIE, M.VMA_SUBSERIE, M.VMA_NUMERO, V.VEN_CPFCNPJ, "
                                     "V.VEN_VLRBRUTO, V.VEN_VLRTOTAL, COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0) "
                                     "+ COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS VEN_VLRDESCTO, "
                                     "CASE WHEN V.VEN_SITUACAO = 'C' THEN '02' ELSE '00' END AS SITUACAO FROM VENDAMANUAL M "
                                     "JOIN VENDA V ON V.LOJ_CODIGO = M.LOJ_CODIGO AND V.CAI_DATA = M.CAI_DATA "
                                     "AND V.VEN_CONTROLE = M.VEN_CONTROLE ")
                          + kCaixaFechado
                          + QStringLiteral("WHERE M.LOJ_CODIGO = :L AND M.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO IN ('C', 'F') "
                                           "ORDER BY V.CAI_DATA, V.VEN_CONTROLE"),
                      p, manuais)
        || !Consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, "
                                     "I.VIT_ALIQUOTA, R.PRO_CST, CASE WHEN COALESCE(V.VEN_TIPOVENDA, 0) <> 5 THEN '5929' "
                                     "ELSE R.PRO_CFOP END AS PRO_CFOP, P.PRO_UNIDADE, COALESCE(I.VIT_VLRDESCTOAUTO, 0) "
                                     "+ COALESCE(I.VIT_VLRDESCTO, 0) AS VALOR_DESCONTOITEM FROM VENDAMANUAL M "
                                     "JOIN VENDA V ON V.LOJ_CODIGO = M.LOJ_CODIGO AND V.CAI_DATA = M.CAI_DATA "
                                     "AND V.VEN_CONTROLE = M.VEN_CONTROLE ")
                          + kCaixaFechado
                          + QStringLiteral("JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                                           "AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                                           "JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                           "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                           "WHERE M.LOJ_CODIGO = :L AND M.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO IN ('C', 'F') "
                                           "AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' AND I.VIT_QTDE > 0 AND I.VIT_VLRUNIT > 0 "
                                           "ORDER BY V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO"),
                      p, manuaisItens))
        return false;

    // the coupons' header rows (the sale, or the copy of a cancelled one), with the restart counter
    // of their reduction (a captured one before a typed one)
    const QString cro = QStringLiteral("(SELECT FIRST 1 Z.ARM_CRO FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO "
                                       "AND Z.ARM_DATA = V.CAI_DATA AND Z.ARM_NUMSERIE = %1.VEN_NUMSERIE AND Z.ARM_CRZ = V.VEN_CRZ "
                                       "ORDER BY Z.ARM_MANUAL) AS ARM_CRO ");
    // COPIA tells the two sources apart: 0 is the sale itself, 1 the copy in CANCVENDAAUX. The
    // copy supplies its own document, printer and date, while the amounts come from the sale in
    // both cases. The %1 in the restart counter subquery is the alias whose serial number is
    // compared, V for the sale and A for the copy; the reduction number is the sale's in both.
    if (!Consultar(QStringLiteral("SELECT 0 AS COPIA, V.CAI_DATA, V.VEN_CONTROLE, V.VEN_CPFCNPJ, V.VEN_ECF, V.VEN_DATAECF, "
                                  "V.VEN_VLRTOTAL, V.VEN_VLRBRUTO, ")
                       + cro.arg(QStringLiteral("V")) + QStringLiteral("FROM VENDA V WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F ")
                       + QStringLiteral("UNION SELECT 1, A.CAI_DATA, A.VEN_CONTROLE, A.VEN_CPFCNPJ, A.VEN_ECF, A.VEN_DATAECF, "
                                        "V.VEN_VLRTOTAL, V.VEN_VLRBRUTO, ")
                       + cro.arg(QStringLiteral("A"))
                       + QStringLiteral("FROM CANCVENDAAUX A JOIN VENDA V ON V.LOJ_CODIGO = A.LOJ_CODIGO AND V.CAI_DATA = A.CAI_DATA "
                                        "AND V.VEN_CONTROLE = A.VEN_CONTROLE WHERE A.LOJ_CODIGO = :L AND A.CAI_DATA BETWEEN :I AND :F "
                                        "ORDER BY 2, 3, 1"),
                   p, cupons))
        return false;
    std::deque<ItemCupom> itensCupom;
    // The last of the reads. Everything is in memory before the first line goes to G, so a query
    // failure cannot leave half a block behind.
    if (!LerItensCupom(Loja, Inicio, Fim, itensCupom))
        return false;

    // Counts the lines of the block for C990. Lines sent through escrever are counted by it; a
    // line put into G another way has to be counted by hand, as the C550 header is.
    int linhasBloco = 0;
    const auto escrever = [&](const Campos &c) {
        G.escrever(c);
        ++linhasBloco;
    };
    // The opening record carries 0 when the block has content and 1 when it has none. Coupons are
    // judged by their items, not by the header rows, because the coupon loop is driven by the
    // items and a header without items writes nothing.
    const bool temDados = !nfe.ds->IsEmpty() || !manuais.ds->IsEmpty() || !itensCupom.empty();
    escrever({QStringLiteral("C001"), temDados ? QStringLiteral("0") : QStringLiteral("1")});

    // NF-e: C020 and, for a valid one, its items C300 (the discount shared out in proportion)
    std::multimap<std::pair<QDate, qint64>, int> itensNfe;
    // Indexes the item rows by day and sale number. The notes are sorted by operation first, so
    // the two lists cannot be walked side by side. Rows of one key keep the order they were
    // inserted in, which is the launch order of the query. The stored number is counted from 1, as
    // setRecNo expects.
    for (int r = 0; r < nfeItens.ds->RecordCount(); ++r) {
        nfeItens.ds->setRecNo(r + 1);
        itensNfe.emplace(std::make_pair(nfeItens.d("CAI_DATA"), nfeItens.n("VEN_CONTROLE")), r + 1);
    }
    for (nfe.ds->First(); !nfe.ds->Eof(); nfe.ds->Next()) {
        const QString operacao = nfe.s("OPERACAO");
        const bool valida = nfe.s("VEN_SITUACAO").trimmed() == QLatin1String("F");
        // Done for cancelled notes too, because their C020 also carries the complementary code,
        // and the 0450 record behind it is written only for codes in this list. The same holds for
        // the nature of the operation below.
        VerificarIncrementarLista(nfe.nulo("INF_CODIGO") ? QString() : nfe.s("INF_CODIGO"), G.listas.infComplementar);
        QString participante;
        // A cancelled note keeps the participant empty. A sale note names the customer, "C25" for
        // customer 25; the entry and exit notes name the store itself, "L3" for store 3. Block 0
        // builds its 0150 codes with the same prefixes, so a change here has to be made there as
        // well.
        if (valida) {
            if (operacao == QLatin1String("NFEVENDA")) {
                participante = QStringLiteral("C") + QString::number(nfe.n("CLI_CODIGO"));
                VerificarIncrementarLista(QString::number(nfe.n("CLI_CODIGO")), G.listas.clientes);
            } else {
                participante = QStringLiteral("L") + QString::number(Loja);
                G.participanteLoja = true;
            }
        }
        // -1 stands for a note without a nature: nothing is listed and the field stays empty. A
        // nature with code 0 is a real one and is kept.
        const qint64 natureza = nfe.nulo("NOP_CODIGO") ? -1 : nfe.n("NOP_CODIGO");
        if (natureza >= 0)
            VerificarIncrementarLista(QString::number(natureza), G.listas.naturezas);
        const Currency d = Arred(nfe.m("DESCONTO")), merc = Arred(nfe.m("VEN_VLRBRUTO"));
        // Both amounts must be positive: without a discount there is nothing to share out, and the
        // gross value is the divisor of the share below.
        const bool temDesconto = d > Currency() && merc > Currency();
        const qint64 pagto = nfe.n("VNE_TIPOPGTO");
        const QString numero = QString::number(nfe.n("VNE_NUMERO"));
        // Entries are marked 0 and both other operations 1. The number keeps its last nine digits,
        // so 1234567890 would become 234567890. Both date fields take the cash day. The payment
        // type is written only when it is 0 or 1; null or another value leaves the field empty.
        escrever({QStringLiteral("C020"), operacao == QLatin1String("NFEENTRADA") ? QStringLiteral("0") : QStringLiteral("1"),
                  QStringLiteral("0"), TruncaTexto(participante, 60), QStringLiteral("55"), valida ? QStringLiteral("00") : QStringLiteral("02"),
                  TruncaTexto(nfe.s("VNE_SERIE"), 3), numero.right(9), Data(nfe.d("CAI_DATA")), Data(nfe.d("CAI_DATA")),
                  natureza < 0 ? QString() : TruncaTexto(QString::number(natureza), 255), v2(nfe.m("VEN_VLRTOTAL")),
                  !nfe.nulo("VNE_TIPOPGTO") && (pagto == 0 || pagto == 1) ? QString::number(pagto) : QString(), v2(d), v2(merc),
                  QStringLiteral("0"), v2(nfe.m("VNE_VLRFRETE")), v2(nfe.m("VNE_VLRSEGURO")), v2(nfe.m("VNE_OUTRASDESPESAS")),
                  v2(nfe.m("VNE_TOTBCICMS")), v2(nfe.m("VNE_TOTICMS")), v2(nfe.m("VNE_TOTBCICMSST")), v2(nfe.m("VNE_TOTICMSST")),
                  v2(nfe.m("VNE_TOTIPI")), nfe.nulo("INF_CODIGO") ? QString() : TruncaTexto(nfe.s("INF_CODIGO"), 255)});
        // A cancelled note ends with its header and gets no item lines.
        if (!valida)
            continue;
        const auto [ini, fim] = itensNfe.equal_range({nfe.d("CAI_DATA"), nfe.n("VEN_CONTROLE")});
        const bool saida = operacao == QLatin1String("NFESAIDA");
        Currency repartido;
        int numItem = 0;
        for (auto it = ini; it != fim; ++it) {
            nfeItens.ds->setRecNo(it->second);
            // Only in an exit note does the last item take what is left of the discount, so that
            // the items add up to the header exactly. In the other operations the last item gets
            // its rounded share like the rest.
            const bool ultimo = saida && temDesconto && std::next(it) == fim;
            // Exit notes list stock items, the other notes products. This choice decides the code,
            // the unit and the NCM taken from the joined row.
            const bool item = nfeItens.s("VNE_TIPONF").trimmed() == QLatin1String("S");
            QString codigo = item ? QString::number(nfeItens.n("ITE_CODIGO")) : QString::number(nfeItens.n("PRO_CODIGO"));
            if (item) {
                // The bare code goes into the list before the "I" is put in front, since block 0
                // looks the registration up by the bare code and adds the prefix itself. Stock
                // item 12 is listed as "12" and written as "I12", which keeps it apart from
                // product 12.
                VerificarIncrementarLista(codigo, G.listas.itensEstoque);
                codigo.prepend(QLatin1Char('I'));
            } else {
                VerificarIncrementarLista(codigo, G.listas.produtos);
            }
            const QString unidade = UnidadeItem(item ? nfeItens.s("ITE_UNIDADE") : nfeItens.s("PRO_UNIDADE"));
            VerificarIncrementarLista(unidade, G.listas.unidades);
            const Currency subtotal = valorItem(nfeItens);
            Currency desconto;
            if (temDesconto) {
                if (ultimo)
                    desconto = Arred(d - repartido);
                else {
                    // The share is the discount ratio, rounded to four decimals, times the item's
                    // value. With a discount of 10,00 on 30,00 and three items of 10,00 the ratio
                    // is 0,3333 and each share 3,33; in an exit note the third item gets 10,00 -
                    // 6,66 = 3,34 instead.
                    desconto = Currency::productRounded({Arred(d / merc, 4), subtotal}, 1, 2, Currency::Rounding::HalfUp);
                    repartido = Arred(repartido + desconto);
                }
            }
            // The origin digit is put before the ICMS code, so origin 0 and code "20" give "020".
            // A null origin adds nothing, and the result is cut to three characters when written.
            const QString cst = (nfeItens.nulo("OCS_CODIGO") ? QString() : QString::number(nfeItens.n("OCS_CODIGO"))) + nfeItens.s("ICM_CST").trimmed();
            escrever({QStringLiteral("C300"), QString::number(++numItem), TruncaTexto(codigo, 60), v3(nfeItens.m("VIT_VLRUNIT")),
                      v3(nfeItens.m("VIT_QTDE")), TruncaTexto(unidade, 6), v2(subtotal), v2(desconto), QStringLiteral("1"),
                      TruncaTexto(item ? nfeItens.s("ITE_NCM") : nfeItens.s("PRO_NCM"), 8), QString(), QString(), cst.left(3),
                      Digitos(nfeItens.s("CFO_CODIGO"), 4), v2(nfeItens.m("VIN_BCICMS")), Valor(nfeItens.m("VIN_ALIQICMS")),
                      v2(nfeItens.m("VIN_VLRICMS")), v2(nfeItens.m("VIN_BCICMSST")), Valor(nfeItens.m("VIN_ALIQICMSST")),
                      v2(nfeItens.m("VIN_VLRICMSST")), TruncaTexto(nfeItens.s("IPI_CST"), 3), v2(nfeItens.m("VIN_BCIPI")),
                      v2(nfeItens.m("VIN_ALIQIPI")), v2(nfeItens.m("VIN_VLRIPI"))});
        }
    }

    // paper consumer invoices: C550 before its items C555, with the ICMS of its taxed items
    manuaisItens.ds->First();
    // Invoices and items are walked together in one pass. The item cursor only moves forward, so
    // both queries must keep the same order by day and sale number.
    for (manuais.ds->First(); !manuais.ds->Eof(); manuais.ds->Next()) {
        // Remembers where this invoice starts. Its header needs the totals of the items, so the
        // items are written first and the header is inserted here afterwards, in front of them.
        const int posicao = int(G.linhas.size());
        Currency base, icms;
        int numItem = 0;
        const QDate dia = manuais.d("CAI_DATA");
        const qint64 venda = manuais.n("VEN_CONTROLE");
        // Steps over items that belong to an earlier sale than this one. Without it one unmatched
        // item would hold the cursor, and the invoices after it would get no items.
        while (!manuaisItens.ds->Eof()
               && std::make_pair(manuaisItens.d("CAI_DATA"), manuaisItens.n("VEN_CONTROLE")) < std::make_pair(dia, venda))
            manuaisItens.ds->Next();
        for (; !manuaisItens.ds->Eof() && manuaisItens.d("CAI_DATA") == dia && manuaisItens.n("VEN_CONTROLE") == venda;
             manuaisItens.ds->Next()) {
            const Currency unit = manuaisItens.m("VIT_VLRUNIT"), qtde = manuaisItens.m("VIT_QTDE");
            const Currency subtotal = valorItem(manuaisItens);
            const Currency taxa = LerAliquota(manuaisItens.s("VIT_ALIQUOTA"));
            Currency b, i;
            // An item whose rate does not read as a positive number keeps base and ICMS at zero,
            // but its line is still written. For a taxed one the divisor 100 turns the percentage
            // into a value: 10,00 at 18,00 gives 1,80.
            if (taxa > Currency()) {
                b = subtotal;
                i = Currency::productRounded({b, taxa}, 100, 2, Currency::Rounding::HalfUp);
            }
            // The header totals add amounts already rounded per item, so they equal the sum of the
            // C555 lines. Two items of 3,75 at 18,00 give 0,68 each and 1,36 in the header. The
            // coupons below round differently.
            base = Arred(base + b);
            icms = Arred(icms + i);
            VerificarIncrementarLista(QString::number(manuaisItens.n("PRO_CODIGO")), G.listas.produtos);
            const QString unidade = UnidadeItem(manuaisItens.s("PRO_UNIDADE"));
            VerificarIncrementarLista(unidade, G.listas.unidades);
            escrever({QStringLiteral("C555"), QString::number(++numItem), TruncaTexto(QString::number(manuaisItens.n("PRO_CODIGO")), 60),
                      v3(unit), v3(qtde), unidade, v2(subtotal),
                      v2(manuaisItens.m("VALOR_DESCONTOITEM")), TruncaTexto(manuaisItens.s("PRO_CST"), 3),
                      TruncaTexto(manuaisItens.s("PRO_CFOP"), 4), v2(b), FormatarAliquotaSped(manuaisItens.s("VIT_ALIQUOTA")), v2(i)});
        }
        const auto [cpf, cnpj] = cpfCnpj(manuais.s("VEN_CPFCNPJ"));
        int pos = posicao;
        // Goes in at the remembered position and so pushes the items just written one place down.
        // A cancelled invoice also passes here, with its amounts and items, and differs only in
        // the situation field.
        G.inserir(pos, {QStringLiteral("C550"), cpf, cnpj, QStringLiteral("02"), manuais.s("SITUACAO"), TruncaTexto(manuais.s("VMA_SERIE"), 3),
                        TruncaTexto(manuais.s("VMA_SUBSERIE"), 3), TruncaTexto(manuais.nulo("VMA_NUMERO") ? QString() : manuais.s("VMA_NUMERO"), 255),
                        Data(dia), v2(manuais.m("VEN_VLRTOTAL")), v2(manuais.m("VEN_VLRDESCTO")), v2(manuais.m("VEN_VLRBRUTO")), v2(base),
                        v2(icms), QString()});
        // The header did not pass through escrever, so it is counted here; otherwise C990 would be
        // one short for each paper invoice.
        ++linhasBloco;
    }

    // Lets pending events be handled once between the invoices and the coupons. Slots may run at
    // this point, while the lines in G are still incomplete.
    QCoreApplication::processEvents();

    // fiscal coupons: C600 with the totals of its items by tax situation, then its items C605
    std::map<std::tuple<bool, QDate, qint64>, int> cabecalhos;
    // Finds the header row of a coupon by origin, day and sale number. The origin has to be part
    // of the key because a sale and its copy share the other two. Should a key repeat, the first
    // row is kept.
    for (int r = 0; r < cupons.ds->RecordCount(); ++r) {
        cupons.ds->setRecNo(r + 1);
        cabecalhos.emplace(std::make_tuple(cupons.n("COPIA") == 1, cupons.d("CAI_DATA"), cupons.n("VEN_CONTROLE")), r + 1);
    }
    // Each turn handles one coupon: i is its first item and j ends one past its last. The items
    // are read twice, first for the totals the header needs, then for the lines.
    for (size_t i = 0; i < itensCupom.size();) {
        const ItemCupom &primeiro = itensCupom[i];
        size_t j = i;
        Currency base, icms, cancelado, isento, naoTributado, substituicao;
        // the coupon's items summed per tax situation, each sum rounded once: two items of 3,75
        // at 18,00 % give 1,35 of ICMS (1,35 exactly of 7,50), not twice 0,68
        std::map<QString, std::pair<Currency, Currency>> grupos; // subtotal, ICMS
        // A coupon is a run of neighbouring items with equal day, coupon number, printer serial
        // and reduction number, so the items must arrive grouped that way; a coupon split in two
        // runs would get two headers. The first item always matches itself, so j moves past i and
        // the outer loop ends.
        while (j < itensCupom.size() && itensCupom[j].caixa == primeiro.caixa && itensCupom[j].coo == primeiro.coo
               && itensCupom[j].serie == primeiro.serie && itensCupom[j].crz == primeiro.crz) {
            const ItemCupom &it = itensCupom[j++];
            auto &[subtotal, imposto] = grupos[it.sitTributaria];
            subtotal += it.subtotal;
            imposto += it.icms;
        }
        for (const auto &[situacao, soma] : grupos) {
            const Currency sub = Arred(soma.first);
            if (situacao.startsWith(QLatin1Char('T'))) {
                base += sub;
                icms += Arred(soma.second);
            } else if (situacao == QLatin1String("CANC"))
                cancelado += sub;
            else if (situacao.startsWith(QLatin1Char('I')))
                isento += sub;
            else if (situacao.startsWith(QLatin1Char('N')))
                naoTributado += sub;
            else if (situacao.startsWith(QLatin1Char('F')))
                substituicao += sub;
        }
        QString cpf, cnpj, ecf, croTexto, dataEcf;
        Currency documento, desconto, acrescimo;
        // The sale is the one of the run's first item. When no header row is found the coupon is
        // still written, with empty identification fields and zero for document value, discount
        // and surcharge.
        const auto h = cabecalhos.find({primeiro.copia, primeiro.caixa, primeiro.controle});
        if (h != cabecalhos.end()) {
            cupons.ds->setRecNo(h->second);
            std::tie(cpf, cnpj) = cpfCnpj(cupons.s("VEN_CPFCNPJ"));
            ecf = cupons.nulo("VEN_ECF") ? QString() : cupons.s("VEN_ECF");
            croTexto = cupons.nulo("ARM_CRO") ? QString() : cupons.s("ARM_CRO");
            dataEcf = Data(cupons.d("VEN_DATAECF"));
            documento = Arred(cupons.m("VEN_VLRTOTAL"));
            const Currency bruto = Arred(cupons.m("VEN_VLRBRUTO"));
            // Discount and surcharge come from the header amounts, not from the items, and at most
            // one of them is above zero. A total of 95,00 on a gross of 100,00 is a discount of
            // 5,00; 103,00 on 100,00 is a surcharge of 3,00.
            if (documento > bruto)
                acrescimo = documento - bruto;
            else
                desconto = bruto - documento;
        }
        const bool canceladoCupom = primeiro.situacao == QLatin1String("C");
        // The first 11 fields, common to every coupon. Both branches below must add 16 more, so
        // that the record has 27 fields whether or not the coupon is cancelled.
        Campos c600{QStringLiteral("C600"), cpf, cnpj, QStringLiteral("2D"), canceladoCupom ? QStringLiteral("02") : QStringLiteral("00"),
                    TruncaTexto(ecf, 255), TruncaTexto(primeiro.serie, 255), TruncaTexto(croTexto, 255),
                    TruncaTexto(QString::number(primeiro.crz), 255), TruncaTexto(primeiro.coo, 255), dataEcf};
        // Fields 12 to 27, the amounts, stay empty in a cancelled coupon rather than being written
        // as zero.
        if (canceladoCupom)
            for (int k = 12; k <= 27; ++k)
                c600 << QString();
        else
            c600 << v2(documento) << QString() << v2(cancelado) << v2(cancelado) << QString() << v2(desconto) << v2(desconto) << QString()
                 << v2(acrescimo) << v2(acrescimo) << QString() << v2(base) << v2(icms) << v2(isento) << v2(naoTributado)
                 << v2(substituicao);
        escrever(c600);
        int numItem = 0;
        for (size_t k = i; k < j; ++k) {
            const ItemCupom &it = itensCupom[k];
            // Skipped before the counter is raised, so the written items are numbered 1, 2, 3
            // without gaps. The value of a cancelled item was already added to the header's
            // cancelled total in the first pass.
            if (it.cancelado())
                continue;
            const QString codigo = QString::number(it.produto);
            VerificarIncrementarLista(codigo, G.listas.produtos);
            VerificarIncrementarLista(it.unidade, G.listas.unidades);
            const Currency sub = Arred(it.subtotal);
            // Needs a situation of at least one character. The letter picks which one of the last
            // three columns of C605 receives the item's value; the other two get zero, and a taxed
            // item has zero in all three.
            const QChar tipo = it.sitTributaria.at(0);
            const Currency taxa = LerAliquota(it.aliquota);
            Currency b, i2;
            // Here the ICMS is rounded per item, while the header rounds once per rate. Two items
            // of 3,75 at 18,00 show 0,68 each under a header of 1,35, so the lines can differ from
            // the header by cents.
            if (taxa > Currency()) {
                b = sub;
                i2 = Currency::productRounded({b, taxa}, 100, 2, Currency::Rounding::HalfUp);
            }
            escrever({QStringLiteral("C605"), QString::number(++numItem), TruncaTexto(codigo, 60), v3(it.unit), v3(it.qtde), v3(Currency()),
                      TruncaTexto(it.unidade, 6), v2(it.subtotal), v2(it.desconto), v2(Currency()), v2(it.acrescimo), v2(Currency()),
                      Digitos(it.cst, 3), Digitos(it.cfop, 4), v2(b), FormatarAliquotaSped(it.aliquota), v2(i2),
                      v2(tipo == QLatin1Char('I') ? sub : Currency()), v2(tipo == QLatin1Char('N') ? sub : Currency()),
                      v2(tipo == QLatin1Char('F') ? sub : Currency())});
        }
        // Continues at the first item of the next coupon.
        i = j;
    }
    // The extra one is the C990 line itself, which is not yet counted when the text is built.
    escrever({QStringLiteral("C990"), QString::number(linhasBloco + 1)});
    return true;
}

// Block 0, inserted after 0000: the store, its accountant and technical contacts, and the
// registrations block C named.
bool bloco0(Geracao &G, int Loja, const QDate &Inicio, const QDate &Fim, const DadosLoja &l)
{
    // The registrations are read for the whole store and need only its code; the period is used
    // for the change histories alone.
    const SqlParams pl{{"L", Loja}};
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    Consulta tecnicos, clientes, alteracoesPart, produtos, itens, alteracoes, naturezas, infos;
    // Whole tables are loaded and filtered in memory against the lists of block C. The codes are
    // sorted as text, so 10 comes before 2, and that is also the order of the records in the file.
    // Nothing is inserted until every query has succeeded.
    if (!Consultar(QStringLiteral("SELECT TEC_NOME, TEC_CPF, TEC_CNPJ, TEC_FONE, TEC_FAX, TEC_EMAIL FROM CADLOJATECNICO WHERE LOJ_CODIGO = :L"),
                   pl, tecnicos)
        || !Consultar(QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME, CI.CID_CODPAIS, CI.CID_CODIBGE, CI.CID_UF, D.DOC_DOCUMENTO, C.CLI_IE, "
                                     "C.CLI_CODSUFRAMA, C.CLI_CEI, C.CLI_NIT, C.CLI_IM FROM CADCLIENTE C "
                                     "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = C.CID_CODIGO "
                                     "LEFT JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = C.LOJ_CODIGO AND D.DOC_CODIGO = C.DOC_CODIGO "
                                     "WHERE C.LOJ_CODIGO = :L ORDER BY CAST(C.CLI_CODIGO AS VARCHAR(12))"),
                      pl, clientes)
        || !Consultar(QStringLiteral("SELECT FOR_CODIGO, FOR_CAMPO, FOR_ANTERIOR, FOR_ALTERACAO FROM CADFORNECEDORALTERACAO "
                                     "WHERE LOJ_CODIGO = :L AND FOR_ALTERACAO BETWEEN :I AND :F ORDER BY FOR_CODIGO, FOR_ALTERACAO"),
                      p, alteracoesPart)
        || !Consultar(QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, R.PRO_CGP FROM CADPRODUTO P JOIN RCADPRODUTO R "
                                     "ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L "
                                     "ORDER BY CAST(P.PRO_CODIGO AS VARCHAR(12))"),
                      pl, produtos)
        || !Consultar(QStringLiteral("SELECT E.ITE_CODIGO, E.ITE_DESCRICAO, R.ITE_CGP FROM CADITEMESTOQUE E JOIN RCADITEMESTOQUE R "
                                     "ON R.LOJ_CODIGO = E.LOJ_CODIGO AND R.ITE_CODIGO = E.ITE_CODIGO WHERE E.LOJ_CODIGO = :L "
                                     "ORDER BY CAST(E.ITE_CODIGO AS VARCHAR(12))"),
                      pl, itens)
        || !LerAlteracoesMercadoria(Loja, Inicio, Fim, alteracoes)
        || !Consultar(QStringLiteral("SELECT NOP_CODIGO, NOP_DESCRICAO FROM CADNATUREZAOP WHERE LOJ_CODIGO = :L "
                                     "ORDER BY CAST(NOP_CODIGO AS VARCHAR(12))"),
                      pl, naturezas)
        || !Consultar(QStringLiteral("SELECT INF_CODIGO, INF_DESCRICAO FROM CADINFCOMPLEMENTAR WHERE LOJ_CODIGO = :L "
                                     "ORDER BY CAST(INF_CODIGO AS VARCHAR(12))"),
                      pl, infos))
        return false;

    // Position 1 is right behind 0000, which has to be the only line before it. The lines go
    // through this helper until concluir is called at the end.
    Insercao bloco(G, 1);
    const auto inserir = [&](const Campos &c) { bloco.escrever(c); };
    const auto listados = [](const ListaCodigos &lista) { return lista.presentes; };
    inserir({QStringLiteral("0001"), QStringLiteral("0")});
    inserir({QStringLiteral("0005"), TruncaTexto(l("LOJ_FANTASIA"), 60), Digitos(l("LOJ_CEP"), 8), TruncaTexto(l("LOJ_ENDERECO"), 60),
             TruncaTexto(l("LOJ_ENDNUM"), 255), TruncaTexto(l("LOJ_COMPL"), 60), TruncaTexto(l("LOJ_BAIRRO"), 60), QString(), QString(),
             DigitosOuVazio(l("LOJ_FONE"), 10), DigitosOuVazio(l("LOJ_FAX"), 10), TruncaTexto(l("LOJ_EMAIL"), 255)});
    // The accountant's CNPJ is formatted to 14 places only when there is one; without it the field
    // stays empty.
    inserir({QStringLiteral("0100"), TruncaTexto(l("LOJ_CONTNOME"), 100),
             Untfuncoes::DocumentoArquivo(l("LOJ_CONTCNPJ")).isEmpty() ? QString() : Untfuncoes::DocumentoArquivo(l("LOJ_CONTCNPJ"), 14),
             Digitos(l("LOJ_CONTCPF"), 11), TruncaTexto(l("LOJ_CONTCRC"), 15), TruncaTexto(l("LOJ_CONTUF"), 2),
             DigitosOuVazio(l("LOJ_CONTCEP"), 8), TruncaTexto(l("LOJ_CONTENDERECO"), 60), TruncaTexto(l("LOJ_CONTENDNUM"), 255),
             TruncaTexto(l("LOJ_CONTCOMPL"), 60), TruncaTexto(l("LOJ_CONTBAIRRO"), 60), QString(), QString(),
             DigitosOuVazio(l("LOJ_CONTFONE"), 10), DigitosOuVazio(l("LOJ_CONTFAX"), 10), TruncaTexto(l("LOJ_CONTEMAIL"), 100)});
    // One 0125 per technical contact; a store without any simply has none.
    for (tecnicos.ds->First(); !tecnicos.ds->Eof(); tecnicos.ds->Next())
        inserir({QStringLiteral("0125"), TruncaTexto(tecnicos.s("TEC_NOME"), 255), Untfuncoes::DocumentoArquivo(tecnicos.s("TEC_CNPJ"), 14),
                 Digitos(tecnicos.s("TEC_CPF"), 11), TruncaTexto(tecnicos.s("TEC_FONE"), 255), TruncaTexto(tecnicos.s("TEC_FAX"), 255),
                 TruncaTexto(tecnicos.s("TEC_EMAIL"), 255)});
    const QSet<QString> clientesListados = listados(G.listas.clientes);
    for (clientes.ds->First(); !clientes.ds->Eof(); clientes.ds->Next()) {
        const QString codigo = QString::number(clientes.n("CLI_CODIGO"));
        if (!clientesListados.contains(codigo))
            continue;
        // The length decides between CNPJ and CPF as in cpfCnpj, but 0150 has the CNPJ field
        // first, the reverse of C550 and C600. A document of another length leaves both fields
        // empty.
        const QString doc = Untfuncoes::DocumentoArquivo(clientes.s("DOC_DOCUMENTO").trimmed());
        const QString ie = TruncaTexto(Untfuncoes::ApenasNumerosStr(clientes.s("CLI_IE")), 14);
        inserir({QStringLiteral("0150"), TruncaTexto(QStringLiteral("C") + codigo, 60), TruncaTexto(clientes.s("CLI_NOME"), 100),
                 Digitos(clientes.s("CID_CODPAIS"), 5), doc.size() == 14 ? doc : QString(), doc.size() == 11 ? doc : QString(),
                 TruncaTexto(clientes.s("CLI_CEI"), 12), TruncaTexto(clientes.s("CLI_NIT"), 11), TruncaTexto(clientes.s("CID_UF"), 2), ie, ie,
                 DigitosOuVazio(clientes.s("CID_CODIBGE"), 7), clientes.s("CLI_IM"), clientes.s("CLI_CODSUFRAMA").trimmed()});
        for (alteracoesPart.ds->First(); !alteracoesPart.ds->Eof(); alteracoesPart.ds->Next())
            if (alteracoesPart.n("FOR_CODIGO") == clientes.n("CLI_CODIGO"))
                inserir({QStringLiteral("0175"), Data(alteracoesPart.d("FOR_ALTERACAO")), TruncaTexto(alteracoesPart.s("FOR_CAMPO"), 2),
                         TruncaTexto(alteracoesPart.s("FOR_ANTERIOR"), 100)});
    }
    // Set by block C when a valid entry or exit note named the store as its own participant. The
    // code is built as in C020, so the note's reference finds this record.
    if (G.participanteLoja) {
        const QString ie = TruncaTexto(Untfuncoes::ApenasNumerosStr(l("LOJ_IE")), 14);
        inserir({QStringLiteral("0150"), TruncaTexto(QStringLiteral("L") + QString::number(Loja), 60), TruncaTexto(l("LOJ_RAZAOSOCIAL"), 100),
                 Digitos(l("CID_CODPAIS"), 5), Untfuncoes::DocumentoArquivo(l("LOJ_CNPJ"), 14), QString(), QString(), TruncaTexto(l("LOJ_NIT"), 11),
                 TruncaTexto(l("LOJ_UF"), 2), ie, ie, Digitos(l("LOJ_CODMUNIBGE"), 7), l("LOJ_IM"), Digitos(l("LOJ_CODSUFRAMA"), 9)});
    }
    // Shared by products and stock items, which differ in column names and in the "I" prefix. Only
    // codes listed by block C are written, each followed directly by its 0205 change records.
    // Those are looked up by type and bare code, since the same number can exist in both tables.
    const auto itemComAlteracoes = [&](Consulta &cad, const char *campoCodigo, const char *campoDescricao, const char *campoCgp,
                                       const ListaCodigos &lista, QChar tipo) {
        const QSet<QString> codigos = listados(lista);
        for (cad.ds->First(); !cad.ds->Eof(); cad.ds->Next()) {
            const qint64 codigo = cad.n(campoCodigo);
            if (!codigos.contains(QString::number(codigo)))
                continue;
            const QString texto = (tipo == QLatin1Char('I') ? QStringLiteral("I") : QString()) + QString::number(codigo);
            inserir({QStringLiteral("0200"), TruncaTexto(texto, 60), TruncaTexto(cad.s(campoDescricao), 255),
                     DigitosOuVazio(cad.s(campoCgp), 2), QString()});
            for (const QStringList &r : Registros0205(alteracoes, tipo, codigo))
                inserir(r);
        }
    };
    itemComAlteracoes(produtos, "PRO_CODIGO", "PRO_DESCRICAO", "PRO_CGP", G.listas.produtos, QLatin1Char('P'));
    itemComAlteracoes(itens, "ITE_CODIGO", "ITE_DESCRICAO", "ITE_CGP", G.listas.itensEstoque, QLatin1Char('I'));
    // Natures and complementary texts are matched as trimmed text against the codes block C noted,
    // for cancelled notes too.
    const QSet<QString> nats = listados(G.listas.naturezas);
    for (naturezas.ds->First(); !naturezas.ds->Eof(); naturezas.ds->Next())
        if (nats.contains(naturezas.s("NOP_CODIGO").trimmed()))
            inserir({QStringLiteral("0400"), TruncaTexto(naturezas.s("NOP_CODIGO"), 10), TruncaTexto(naturezas.s("NOP_DESCRICAO"), 255)});
    const QSet<QString> infs = listados(G.listas.infComplementar);
    for (infos.ds->First(); !infos.ds->Eof(); infos.ds->Next())
        if (infs.contains(infos.s("INF_CODIGO").trimmed()))
            inserir({QStringLiteral("0450"), TruncaTexto(infos.s("INF_CODIGO"), 10), infos.s("INF_DESCRICAO").trimmed().left(65536)});
    // The two added lines are 0000, which belongs to this block but was written outside it, and
    // 0990 itself. With 10 lines gathered so far the record says 12.
    inserir({QStringLiteral("0990"), QString::number(bloco.linhas() + 2)});
    // Has to follow the last insertion, the 0990 line included.
    bloco.concluir();
    return true;
}

} // namespace

// Runs the blocks in the one order that works and hands over the lines only at the very end.
// Linhas is emptied first, so after a failed query the caller gets false and an empty list, never
// a partial book.
bool LinhasLivroFiscalPAF(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, QStringList &Linhas)
{
    Linhas.clear();
    Geracao g;
    for (const char *r : kRegistrosLFE)
        InicializarRegSped(g.totais, QLatin1String(r));
    DadosLoja l;
    if (!LerDadosLoja(Loja, l))
        return false;
    // The layout version is written only if the setting is a whole number of zero or more; empty
    // or other text leaves the field blank. It is padded with zeros to three places, so 5 becomes
    // "005", and to four from 1004 on.
    bool ok = false;
    const int versaoSrp = l("LOJ_LFECODVERSAOSRP").trimmed().toInt(&ok);
    QString versao;
    if (ok && versaoSrp >= 0)
        versao = Untfuncoes::StrZero(QString::number(versaoSrp), versaoSrp >= 1004 ? 4 : 3);
    // Must be the first line written, because block 0 is inserted right behind it.
    g.escrever({QStringLiteral("0000"), QStringLiteral("LFPD"), QStringLiteral("003"), versao, Digitos(QString::number(Finalidade), 2),
                Data(Inicio), Data(Fim), QStringLiteral("0"), QStringLiteral("0"), TruncaTexto(l("LOJ_RAZAOSOCIAL"), 100),
                Untfuncoes::DocumentoArquivo(l("LOJ_CNPJ"), 14), QString(), TruncaTexto(l("LOJ_NIT"), 11), TruncaTexto(l("LOJ_UF"), 2),
                TruncaTexto(Untfuncoes::ApenasNumerosStr(l("LOJ_IE")), 14), Digitos(l("LOJ_CODMUNIBGE"), 7),
                TruncaTexto(Untfuncoes::ApenasNumerosStr(l("LOJ_IM")), 255), l("LOJ_CODSUFRAMA")});
    // Extra field text for the empty blocks, with its own closing separator. A and B carry the
    // municipality, block 8 the state, D and E nothing.
    const QString municipio = l("LOJ_CODMUNIBGE") + QLatin1Char('|');
    GerarBlocoVazio(g, QLatin1Char('A'), municipio);
    GerarBlocoVazio(g, QLatin1Char('B'), municipio);
    // Comes before bloco0 although it stands after it in the file, as it fills the code lists
    // bloco0 reads.
    if (!blocoC(g, Loja, Inicio, Fim))
        return false;
    GerarBlocoVazio(g, QLatin1Char('D'), QString());
    GerarBlocoVazio(g, QLatin1Char('E'), QString());
    // The stock block is fixed: an opening, a zero total at the last day, and a closing. The 3 in
    // H990 is the number of these lines, so a line added here means changing it too.
    g.escrever({QStringLiteral("H001"), QStringLiteral("1")});
    g.escrever({QStringLiteral("H020"), Data(Fim), QStringLiteral("0,00")});
    g.escrever({QStringLiteral("H990"), QStringLiteral("3")});
    GerarBlocoVazio(g, QLatin1Char('8'), l("LOJ_UF") + QLatin1Char('|'));
    if (!bloco0(g, Loja, Inicio, Fim, l))
        return false;
    // Runs after block 0 is in place, so that the closing block comes after every other block has
    // added its records.
    GerarBloco9(g);
    Fechar(g);
    Linhas = g.linhas;
    return true;
}

// Gathers all lines in memory before the file is opened for writing, so a failed query leaves an
// existing file as it was. Erro is set on both failures and is what the caller can show.
bool LivroFiscalEletronicoPAF(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo, int Finalidade, QString &Erro)
{
    QStringList linhas;
    if (!LinhasLivroFiscalPAF(Loja, Inicio, Fim, Finalidade, linhas)) {
        Erro = QStringLiteral("Falha ao consultar os dados do período; o arquivo não foi gerado.");
        return false;
    }
    // Erro first receives the cause from the writer and is then wrapped in a message with the
    // file's name, so the old text has to stay last in the sum.
    if (!Untsintegra::GravarLinhasAnsi(Arquivo, linhas, Erro)) {
        Erro = QStringLiteral("Não foi possível gravar o arquivo ") + Arquivo + QStringLiteral(":\r") + Erro;
        return false;
    }
    // Logged only once the file has been written, with the period and the path. The entry goes
    // under the default store of the session, which need not be the store the book was made for.
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 152, 4,
                        Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + Fim.toString(QStringLiteral("dd/MM/yyyy"))
                            + QStringLiteral(" - ARQ: ") + Arquivo);
    return true;
}

} // namespace Untsped
