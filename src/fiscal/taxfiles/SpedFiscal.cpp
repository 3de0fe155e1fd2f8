/*
 * Builds the SPED Fiscal text file of one store and period: each register is a list of fields,
 * grouped in blocks that end with a line count. One run, in sped(), writes 0000, then the document
 * blocks C to 1, then inserts block 0 behind 0000 and ends with block 9. That order matters
 * because the document blocks fill the shared lists of clients, units, products and accounts that
 * block 0 turns into registrations. Block C also adds up the ICMS that block E settles. The result
 * goes to a list in memory or, through a temporary file, to disk.
 */
#include "fiscal/taxfiles/SpedFiscal.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/taxfiles/ArquivoTexto.h"
#include "fiscal/taxfiles/DiaFechado.h"
#include "fiscal/taxfiles/ItensCupomFiscal.h"

#include <QTemporaryFile>

#include <algorithm>
#include <map>
#include <tuple>

namespace Untsped {

// The number returned drives the layout switches further down, and it comes from the first day
// alone, so a period that crosses a change keeps one layout to its end. 2014 gives 7 + 1 = 8 and
// 2018 gives 12; 2026 reaches 20, and the minimum holds later years there.
int VersaoLeiauteSped(const QDate &Inicio)
{
    // the layout in force on the period's first day: 002 for 2009, one more each year (2012 has
    // 005 up to June and 006 from July), 020 from 2026
    if (Inicio.year() >= 2013)
        return std::min(7 + (Inicio.year() - 2013), 20);
    // Tested before the plain 2012 case, which would otherwise catch the second half of the year
    // too: 30/06/2012 gives 5, 01/07/2012 gives 6.
    if (Inicio >= QDate(2012, 7, 1))
        return 6;
    if (Inicio.year() == 2012)
        return 5;
    if (Inicio.year() == 2011)
        return 4;
    return Inicio.year() == 2010 ? 3 : 2;
}

namespace {

// A block being written: its lines also count in its closing register.
struct Bloco
{
    // A reference, so the generation must outlive the block. Lines written straight to the
    // generation are not in this block's count, so a register of the block has to go through
    // escrever below.
    Geracao &g;
    int linhas = 0;
    void escrever(const QStringList &c)
    {
        g.escrever(c);
        ++linhas;
    }
    // The closing register counts itself, and its text is made before escrever raises the counter,
    // hence the 1 added: a block with only its opening line closes with 2.
    void fechar(const QString &registro) { escrever({registro, QString::number(linhas + 1)}); }
};

// A fiscal-coupon sale of a closed day, as the alias V, under the store :L. The day is looked up
// for the sale, never the sales for every day the store ever closed.
const QString kVendaCupom = QStringLiteral(
    "FROM VENDA V WHERE V.LOJ_CODIGO = :L AND V.VEN_SITUACAO IN ('C', 'F') AND V.VEN_CF = 'S' AND COALESCE(V.VEN_TIPOVENDA, 0) <> 5 "
    "AND ") + CondicaoDiaFechado();

// The totaliser's code in C420 and the situation and rate of the items of C425 under it.
struct Totalizador
{
    // situacao and aliquota are compared as text with those of the coupon items in ecf(), so the
    // rate has to keep the form "18,00" with two digits on each side. itens set to false means
    // that no C425 goes under the totaliser.
    QString codigo, numero, situacao, aliquota;
    bool itens = false;
};

// The first letter is tried before the number. "F" gives F1 with the items of situation FF at
// "00,00"; "1800" gives T1800, number 1, with the items of situation T at "18,00"; "0700" gives
// T0700 and "07,00".
Totalizador totalizador(const QString &Aliquota)
{
    // ecf() passes a single blank for a reduction stored without totalisers. Trimmed it is empty,
    // so the first character is a null one, no letter matches and the last return gives an empty
    // code.
    const QString a = Aliquota.trimmed().toUpper();
    const QChar c = a.isEmpty() ? QChar() : a.at(0);
    if (c == QLatin1Char('F'))
        return {QStringLiteral("F1"), QString(), QStringLiteral("FF"), QStringLiteral("00,00"), true};
    if (c == QLatin1Char('I'))
        return {QStringLiteral("I1"), QString(), QStringLiteral("II"), QStringLiteral("00,00"), true};
    if (c == QLatin1Char('N'))
        return {QStringLiteral("N1"), QString(), QStringLiteral("NN"), QStringLiteral("00,00"), true};
    if (c == QLatin1Char('C'))
        return {QStringLiteral("Can-T"), QString(), QString(), QString(), false};
    if (c == QLatin1Char('D'))
        return {QStringLiteral("DT"), QString(), QString(), QString(), false};
    // toInt gives 0 for text that is not a whole number as well as for "0000", so both take the
    // last return and are written unchanged, without items.
    const int n = a.toInt();
    if (n != 0) {
        const QString q = Untfuncoes::StrZero(QString::number(n), 4);
        // The rate is cut out of the four padded digits: 700 becomes "0700", then "07" and "00"
        // around the comma. Without the padding a rate below 10 would be split in the wrong place.
        return {QStringLiteral("T") + q, QStringLiteral("1"), QStringLiteral("T"), q.left(2) + QLatin1Char(',') + q.right(2), true};
    }
    // a reduction without totalisers, or a zero rate: the code as it came
    return {a, QString(), QString(), QString(), false};
}

// Both amounts stay zero when the rate is not positive, so exempt, untaxed and substituted lines
// can go through the same sums as the taxed ones without adding to them.
struct BaseIcms
{
    Currency base, icms;
};

// The base and ICMS of an amount at a rate text ("18,00"): none below a positive rate.
BaseIcms baseIcms(Currency Valor, const QString &Aliquota)
{
    const Currency taxa = LerAliquota(Aliquota);
    if (taxa <= Currency())
        return {};
    // The base is rounded first and the tax is worked out from the rounded base, so the ICMS
    // declared can be recomputed from the base on the same line: 33,33 at 18 is 5,9994, written as
    // 6,00.
    const Currency base = Arred(Valor);
    return {base, Currency::productRounded({base, taxa}, 100, 2, Currency::Rounding::HalfUp)};
}

// Reads everything the block needs, then writes it. One object serves one run: the printers,
// reductions and coupons read are appended to members that nothing clears, so a second call of
// escrever would declare them twice. The ICMS of the lines written is added to the caller's
// totals, which block E reads afterwards.
class BlocoC
{
public:
    BlocoC(Geracao &g, int loja, const QDate &ini, const QDate &fim, const OpcoesSped &op, const QString &uf, int versao,
           ApuracaoIcms &icms)
        : b{g}, m_loja(loja), m_ini(ini), m_fim(fim), m_op(op), m_uf(uf), m_versao(versao), m_icms(icms),
          m_p{{"L", loja}, {"I", ini}, {"F", fim}}
    {
    }

    // The registers follow the order of their numbers: C100 for the NF-e, C300 or C350 for the
    // paper invoices, C400 for the printers, C495 for Bahia.
    bool escrever()
    {
        // The reads come before the first line because C001 has to say whether data follows, which
        // is known only after all three. It also means that a failed query ends the block with
        // none of its lines written.
        if (!lerNfe() || !lerManuais() || !lerEcf())
            return false;
        // the monthly summary of the coupon items of the stores of Bahia ended with 2013: from the
        // 2014 layout those stores give the items under each totaliser (C425) instead
        const bool bahia = m_uf == QLatin1String("BA") && m_versao < 8 && !m_itens.empty();
        // Has to mirror what the writers below will produce, or C001 would announce data that
        // never comes, or none before registers that do. The profile is tested ahead of each
        // paper-invoice result because lerManuais opens that result for its own profile only.
        const bool dados = !m_nfe.ds->IsEmpty() || (m_op.perfil == QLatin1String("B") && !m_dias.ds->IsEmpty())
                        || (m_op.perfil == QLatin1String("A") && !m_notas.ds->IsEmpty()) || !m_ecfs.empty() || bahia;
        b.escrever({QStringLiteral("C001"), dados ? QStringLiteral("0") : QStringLiteral("1")});
        nfe();
        // A profile other than A or B writes no paper invoices at all; lerManuais reads none for
        // it either, and the printers are still written.
        if (m_op.perfil == QLatin1String("B"))
            manuaisPorDia();
        else if (m_op.perfil == QLatin1String("A"))
            manuaisPorNota();
        ecf();
        if (bahia)
            resumoBahia();
        b.fechar(QStringLiteral("C990"));
        return true;
    }

private:
    Bloco b;
    int m_loja;
    QDate m_ini, m_fim;
    const OpcoesSped &m_op;
    QString m_uf;
    int m_versao;
    ApuracaoIcms &m_icms;
    SqlParams m_p;
    // Filled by the ler methods and walked later by the writers. The day results belong to profile
    // B and the note results to profile A; those of the other profile stay unread in a run.
    Consulta m_nfe, m_nfeItens, m_dias, m_canceladas, m_diasAnaliticos, m_diasItens, m_notas, m_notasItens, m_notasAnaliticos;
    // The coupon items of the period, used by ecf() and resumoBahia(). They must stay ordered by
    // serial, Z counter and COO, because ecf() finds the items of a coupon by binary search.
    std::deque<ItemCupom> m_itens;

    bool noPeriodo(const QDate &d) const { return d >= m_ini && d <= m_fim; }

    // ICMS dated outside the period does not enter the month's balance but is declared apart. It
    // happens with reductions, which are picked by the counter of the period's coupons and not by
    // their own date: a coupon of 31/01 whose reduction is dated 01/02 sends its ICMS to
    // debitosEspeciais in a January file.
    void acumular(const QDate &dia, Currency icms)
    {
        if (noPeriodo(dia))
            m_icms.debitos += icms;
        else
            m_icms.debitosEspeciais += icms;
    }

    // Each register that carries the account code must have the code noted in the generation's
    // list, so the writers of C300 and C350 call this just before writing.
    void conta()
    {
        VerificarIncrementarLista(m_op.contaContabil, b.g.listas.contas);
    }

    // -- the NF-e the store issued: C100 and its analytic lines C190
    bool lerNfe()
    {
        // Shared by the query of the invoices and the query of their items, as is the condition
        // below, so that both see the same sales. A change in only one of them would give invoices
        // without C190, or sums that belong to no invoice.
        const QString venda = QStringLiteral(
            "FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE ")
                            + JuncaoDiaFechado();
        // A sale counts as an invoice only with a number above zero; one whose number is null or
        // zero is left out together with its items.
        const QString condicao = QStringLiteral("WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_TIPOVENDA = 6 "
                                                "AND V.VEN_SITUACAO IN ('F', 'C') AND COALESCE(N.VNE_NUMERO, 0) > 0 ");
        // A null invoice type is read as 'V', a sale. Ordering by the operation's text puts
        // NFEENTRADA first, then NFESAIDA, then NFEVENDA. The number is ordered as text too, so
        // for the same day and client invoice 10 comes before 9.
        return Consultar(QStringLiteral("SELECT CASE COALESCE(N.VNE_TIPONF, 'V') WHEN 'E' THEN 'NFEENTRADA' WHEN 'S' THEN 'NFESAIDA' "
                                        "ELSE 'NFEVENDA' END AS TIPOOPERACAO, V.CAI_DATA, V.VEN_CONTROLE, N.CLI_CODIGO, N.VNE_NUMERO, "
                                        "N.VNE_SERIE, N.VNE_CHAVENFE, V.VEN_SITUACAO, V.VEN_VLRTOTAL, COALESCE(V.VEN_VLRDESCTO, 0) "
                                        "+ COALESCE(V.VEN_VLRDESCTOITEM, 0) + COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS REC_VLRDESCONTO, "
                                        "V.VEN_VLRBRUTO, N.VNE_VLRFRETE, N.VNE_VLRSEGURO, N.VNE_OUTRASDESPESAS, N.VNE_TOTBCICMS, "
                                        "N.VNE_TOTICMS, N.VNE_TOTBCICMSST, N.VNE_TOTICMSST, N.VNE_TOTIPI, N.VNE_TOTPIS, N.VNE_TOTCOFINS, "
                                        "N.VNE_TIPOPGTO ")
                             + venda + condicao
                             + QStringLiteral("ORDER BY 1, V.CAI_DATA, N.CLI_CODIGO, CAST(N.VNE_NUMERO AS VARCHAR(12))"),
                         m_p, m_nfe)
            && Consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, CAST(NI.OCS_CODIGO AS VARCHAR(1)) || COALESCE(NI.ICM_CST, '') "
                                        "AS RCI_CST, NI.CFO_CODIGO, NI.VIN_ALIQICMS, NI.VIN_ALIQICMSST, NI.VIN_BCICMS, NI.VIN_VLRICMS, "
                                        "NI.VIN_BCICMSST, NI.VIN_VLRICMSST, NI.VIN_VLRIPI, NI.VIN_ALIQICMSREDBC ")
                             + venda
                             + QStringLiteral("JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                                              "AND I.VEN_CONTROLE = V.VEN_CONTROLE JOIN VENDAITEMNFE NI ON NI.LOJ_CODIGO = I.LOJ_CODIGO "
                                              "AND NI.CAI_DATA = I.CAI_DATA AND NI.VEN_CONTROLE = I.VEN_CONTROLE "
                                              "AND NI.VIT_NUMLANCTO = I.VIT_NUMLANCTO ")
                             + condicao
                             + QStringLiteral("AND I.VIT_QTDE > 0 AND I.VIT_VLRUNIT > 0 AND I.VIT_CANCELADO = 'N' "
                                              "ORDER BY V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO"),
                         m_p, m_nfeItens);
    }

    // The items are summed into analytic lines first, because their query is ordered by day and
    // sale while the invoices come ordered by operation. Each invoice then picks up its own lines
    // by day and sale number.
    void nfe()
    {
        // the analytic lines of each invoice: CST, CFOP, rate and ST rate
        struct Analitico
        {
            // Summed as stored and rounded only when C190 is written, so that rounding does not
            // build up item by item.
            Currency base, icms, baseSt, icmsSt, ipi, reducao;
        };
        using Chave = std::tuple<QString, QString, Currency, Currency>;
        // The inner map also settles the order of the C190 lines: by CST, then CFOP, rate and ST
        // rate, whatever the order of the items was. Two items that differ only in the ST rate
        // give two lines.
        std::map<std::pair<QDate, qint64>, std::map<Chave, Analitico>> analiticos;
        for (m_nfeItens.ds->First(); !m_nfeItens.ds->Eof(); m_nfeItens.ds->Next()) {
            const Consulta &i = m_nfeItens;
            Analitico &a = analiticos[{i.d("CAI_DATA"), i.n("VEN_CONTROLE")}][{i.s("RCI_CST").trimmed(), i.s("CFO_CODIGO"),
                                                                               i.m("VIN_ALIQICMS"), i.m("VIN_ALIQICMSST")}];
            a.base += i.m("VIN_BCICMS");
            a.icms += i.m("VIN_VLRICMS");
            a.baseSt += i.m("VIN_BCICMSST");
            a.icmsSt += i.m("VIN_VLRICMSST");
            a.ipi += i.m("VIN_VLRIPI");
            // The reduction is kept with four decimals per item, so that parts of a cent still
            // count in the sum; two decimals are left only when the line is written.
            a.reducao += Currency::productRounded({i.m("VIN_BCICMS"), i.m("VIN_ALIQICMSREDBC")}, 1, 4, Currency::Rounding::HalfUp);
        }
        for (m_nfe.ds->First(); !m_nfe.ds->Eof(); m_nfe.ds->Next()) {
            const Consulta &n = m_nfe;
            // Trimmed because a CASE over literals of different lengths can come back padded with
            // blanks, and "NFESAIDA  " would then match none of the names compared below.
            const QString operacao = n.s("TIPOOPERACAO").trimmed();
            const bool saida = operacao != QLatin1String("NFEENTRADA");
            const bool cancelada = n.s("VEN_SITUACAO").trimmed() != QLatin1String("F");
            QString participante;
            // A cancelled invoice names no participant and notes none, so a client who appears
            // only on cancelled invoices gets no 0150 in block 0.
            if (!cancelada) {
                // The prefix keeps clients and stores apart: client 1 is C1 and store 1 is L1. A
                // sale points to its client; the other two operations point to the store itself,
                // and the flag makes bloco0 write the store's own 0150. Naming a participant here
                // without noting it would leave a code with no registration.
                if (operacao == QLatin1String("NFEVENDA")) {
                    participante = QStringLiteral("C") + QString::number(n.n("CLI_CODIGO"));
                    VerificarIncrementarLista(QString::number(n.n("CLI_CODIGO")), b.g.listas.clientes);
                } else {
                    participante = QStringLiteral("L") + QString::number(m_loja);
                    b.g.participanteLoja = true;
                }
            }
            QStringList c{QStringLiteral("C100"), saida ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("0"),
                          TruncaTexto(participante, 60), QStringLiteral("55"), cancelada ? QStringLiteral("02") : QStringLiteral("00"),
                          TruncaTexto(n.s("VNE_SERIE"), 3), QString::number(n.n("VNE_NUMERO")).right(9), TruncaTexto(n.s("VNE_CHAVENFE"), 44)};
            if (cancelada) {
                // The nine fields already there plus twenty empty ones make 29, the same number as
                // in a complete C100. A field added to the full line must be added to this count
                // too. The continue below also keeps the invoice out of C190 and of the ICMS
                // totals.
                for (int k = 0; k < 20; ++k)
                    c << QString();
                b.escrever(c);
                continue;
            }
            // A payment type that is null stays an empty field instead of turning into 0. From
            // layout 6 on type 9 is written as 2; other types, and 9 in older layouts, go out as
            // their first digit.
            const QString pagto = n.nulo("VNE_TIPOPGTO") ? QString() : QString::number(n.n("VNE_TIPOPGTO"));
            c << Data(n.d("CAI_DATA")) << Data(n.d("CAI_DATA")) << v2(n.m("VEN_VLRTOTAL"))
              << (m_versao >= 6 && pagto == QLatin1String("9") ? QStringLiteral("2") : pagto.left(1)) << v2(n.m("REC_VLRDESCONTO"))
              << v2(Currency()) << v2(n.m("VEN_VLRBRUTO")) << freteNfe()
              << v2(n.m("VNE_VLRFRETE")) << v2(n.m("VNE_VLRSEGURO")) << v2(n.m("VNE_OUTRASDESPESAS")) << v2(n.m("VNE_TOTBCICMS"))
              << v2(n.m("VNE_TOTICMS")) << v2(n.m("VNE_TOTBCICMSST")) << v2(n.m("VNE_TOTICMSST")) << v2(n.m("VNE_TOTIPI"))
              << v2(n.m("VNE_TOTPIS")) << v2(n.m("VNE_TOTCOFINS")) << QString() << QString();
            b.escrever(c);
            // An invoice without valid items finds nothing here: the lookup makes an empty entry
            // and no C190 follows its C100.
            for (const auto &[k, a] : analiticos[{n.d("CAI_DATA"), n.n("VEN_CONTROLE")}]) {
                const QString cfop = Digitos(std::get<1>(k), 4);
                // Each line's ICMS is rounded before it is added, so the totals of block E equal
                // the sum of the C190 amounts as printed. Outgoing lines are debits and incoming
                // ones credits, except CFOP 5605 and 1605, which are written in C190 but stay out
                // of both totals.
                if (noPeriodo(n.d("CAI_DATA"))) {
                    if (saida && cfop != QLatin1String("5605"))
                        m_icms.debitos += Arred(a.icms);
                    else if (!saida && cfop != QLatin1String("1605"))
                        m_icms.creditos += Arred(a.icms);
                } else {
                    m_icms.debitosEspeciais += Arred(a.icms);
                }
                b.escrever({QStringLiteral("C190"), TruncaTexto(std::get<0>(k), 3), cfop, Valor(std::get<2>(k)), v2(a.base), v2(a.base),
                            v2(a.icms), v2(a.baseSt), v2(a.icmsSt), v2(a.reducao), v2(a.ipi), QString()});
            }
        }
    }

    // IND_FRT of the store's own NF-e: the invoice goes out with no transport. The codes of 2012 on
    // wrote that as "2"; from the 2018 layout the codes are those of the NF-e, and the invoice's own
    // freight mode, 9 (no transport), is written
    QString freteNfe() const
    {
        if (m_versao >= 12)
            return QStringLiteral("9");
        return m_versao >= 5 ? QStringLiteral("2") : QStringLiteral("0");
    }

    // -- the paper consumer invoices: by day (profile B) or by note (profile A). An item is worth
    // the value the sale stored with it (its quantity times its price, rounded to cents, only for a
    // row stored without one): working the product out again can declare a cent the note never
    // charged (3 x 3,335 charged 10,00 would be declared 10,01), and the day's lines would no
    // longer add up to the notes' own values. The lines' sums are rounded once.
    bool lerManuais()
    {
        const QString nota = QStringLiteral(
            "FROM VENDAMANUAL VN JOIN VENDA V ON V.LOJ_CODIGO = VN.LOJ_CODIGO AND V.CAI_DATA = VN.CAI_DATA AND V.VEN_CONTROLE = VN.VEN_CONTROLE ")
                           + JuncaoDiaFechado();
        // The items are read through the catalogue: the product's CST, CFOP and unit come from it,
        // and a product the file declares has its own line (0200). The catalogue keeps every
        // product a sale names (a product is deleted only while no sale names it), so no charged
        // item is left out; an item whose product row is missing (edited outside the program) is
        // left out rather than declared with a code no 0200 lists and a CST made up.
        const QString item = QStringLiteral(
            "JOIN VENDAITEM VI ON VI.LOJ_CODIGO = V.LOJ_CODIGO AND VI.CAI_DATA = V.CAI_DATA AND VI.VEN_CONTROLE = V.VEN_CONTROLE "
            "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = VI.LOJ_CODIGO AND R.PRO_CODIGO = VI.PRO_CODIGO "
            "JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO ");
        // These fragments are shared by the queries of both profiles, so that the headers, the
        // analytic lines and the products of a day or note are drawn from the same sales.
        const QString periodo = QStringLiteral("WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F ");
        const QString itemValido = QStringLiteral("AND VI.VIT_QTDE > 0 AND VI.VIT_VLRUNIT > 0 AND V.VEN_SITUACAO IN ('C', 'F') ");
        // A null mark counts as not cancelled; without the COALESCE the comparison would be
        // unknown and SQL would drop the row.
        const QString naoCancelado = QStringLiteral("AND COALESCE(VI.VIT_CANCELADO, 'N') <> 'S' ");
        const QString valor = QStringLiteral("COALESCE(VI.VIT_SUBTOTAL, CAST(VI.VIT_QTDE * VI.VIT_VLRUNIT AS NUMERIC(15,2)))");
        // Cancellation is tested first, so a cancelled exempt item gets 'CANC' and not '00,00'. An
        // item sold with rate 'F' gives '00,00', and one stored without a rate takes the
        // product's. The fragment is three columns wide and the queries group and order by column
        // position, so a fourth column here means renumbering them.
        const QString analiticas = QStringLiteral(
            "R.PRO_CST, CASE WHEN COALESCE(V.VEN_TIPOVENDA, 0) <> 5 THEN '5929' ELSE R.PRO_CFOP END AS PRO_CFOP, "
            "CASE WHEN VI.VIT_CANCELADO = 'S' THEN 'CANC' WHEN UPPER(LEFT(COALESCE(VI.VIT_ALIQUOTA, ''), 1)) IN ('F', 'I', 'N') "
            "THEN '00,00' ELSE COALESCE(VI.VIT_ALIQUOTA, CAST(R.PRO_ALIQUOTA AS VARCHAR(10))) END AS VIT_ALIQUOTA");
        // Four results that share the key of day, series and subseries: the totals with the first
        // and last note number, the cancelled notes, the analytic lines and the products.
        if (m_op.perfil == QLatin1String("B"))
            return Consultar(QStringLiteral("SELECT V.CAI_DATA, VN.VMA_SERIE, VN.VMA_SUBSERIE, MIN(VN.VMA_NUMERO) AS VMA_NUMINICIAL, "
                                            "MAX(VN.VMA_NUMERO) AS VMA_NUMFINAL, SUM(V.VEN_VLRTOTAL) AS VEN_VLRTOTAL ")
                                 + nota + periodo
                                 + QStringLiteral("AND V.VEN_SITUACAO IN ('C', 'F') GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"),
                             m_p, m_dias)
                && Consultar(QStringLiteral("SELECT V.CAI_DATA, VN.VMA_SERIE, VN.VMA_SUBSERIE, VN.VMA_NUMERO ") + nota + periodo
                                 + QStringLiteral("AND V.VEN_SITUACAO = 'C' ORDER BY 1, 2, 3, 4"),
                             m_p, m_canceladas)
                // the analytic lines leave the cancelled items out
                && Consultar(QStringLiteral("SELECT V.CAI_DATA, VN.VMA_SERIE, VN.VMA_SUBSERIE, ") + analiticas
                                 + QStringLiteral(", CAST(SUM(") + valor + QStringLiteral(") AS NUMERIC(13,4)) AS VIT_SUBTOTAL ")
                                 + nota + item + periodo + itemValido + naoCancelado
                                 + QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6"),
                             m_p, m_diasAnaliticos)
                // the items by product read every item: a cancelled one under the rate 'CANC', so
                // it is never added into the product's line under its analytic line
                && Consultar(QStringLiteral("SELECT V.CAI_DATA, VN.VMA_SERIE, VN.VMA_SUBSERIE, ") + analiticas
                                 + QStringLiteral(", VI.PRO_CODIGO, P.PRO_UNIDADE, SUM(VI.VIT_QTDE) AS VIT_QTDE, CAST(SUM(") + valor
                                 + QStringLiteral(") AS NUMERIC(10,2)) AS VIT_SUBTOTAL ")
                                 + nota + item + periodo + itemValido
                                 + QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8"),
                             m_p, m_diasItens);
        // Three results that share the key of day and sale number: the notes, their items and
        // their analytic lines. The discount of a note adds its three parts, each null read as
        // zero so that one missing part does not void the sum.
        if (m_op.perfil == QLatin1String("A"))
            return Consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, VN.VMA_SERIE, VN.VMA_SUBSERIE, VN.VMA_NUMERO, V.VEN_CPFCNPJ, "
                                            "V.VEN_VLRBRUTO, V.VEN_VLRTOTAL, COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0) "
                                            "+ COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS VEN_VLRDESCTO ")
                                 + nota + periodo + QStringLiteral("AND V.VEN_SITUACAO IN ('C', 'F') ORDER BY 1, 2"),
                             m_p, m_notas)
                && Consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, VI.VIT_NUMLANCTO, VI.PRO_CODIGO, VI.VIT_QTDE, P.PRO_UNIDADE, ")
                                 + valor + QStringLiteral(" AS VIT_SUBTOTAL ")
                                 + nota + item + periodo + itemValido + naoCancelado + QStringLiteral("ORDER BY 1, 2, 3"),
                             m_p, m_notasItens)
                && Consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, ") + analiticas
                                 + QStringLiteral(", CAST(SUM(") + valor + QStringLiteral(") AS NUMERIC(10,2)) AS VIT_SUBTOTAL ")
                                 + nota + item + periodo + itemValido + naoCancelado
                                 + QStringLiteral("GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5"),
                             m_p, m_notasAnaliticos);
        // Nothing to read for another profile is a success, not a failure: the rest of the block
        // can still be written.
        return true;
    }

    // Writes for each day, series and subseries a C300, the C310 of its cancelled notes, then each
    // C320 with its C321 products right below. The detail results are indexed by key first, since
    // they cannot be walked in step with the days.
    void manuaisPorDia()
    {
        using Chave = std::tuple<QDate, QString, QString>;
        using ChaveAnalitica = std::tuple<QString, QString, QString>; // CST, CFOP, rate
        // A multimap keeps entries of equal key in the order they were inserted, so the cancelled
        // notes of a day come out in the number order of the query.
        std::multimap<Chave, QString> canceladas;
        for (m_canceladas.ds->First(); !m_canceladas.ds->Eof(); m_canceladas.ds->Next())
            canceladas.emplace(Chave{m_canceladas.d("CAI_DATA"), m_canceladas.s("VMA_SERIE"), m_canceladas.s("VMA_SUBSERIE")},
                               m_canceladas.s("VMA_NUMERO"));
        // The key uses the raw texts of both queries, which come from the same SQL fragment and
        // therefore match exactly. Formatting a part of it here, and not only on writing, would
        // have to be done for both results or the products would lose their C320.
        const auto chaveAnalitica = [](const Consulta &c) {
            return ChaveAnalitica{c.s("PRO_CST"), c.s("PRO_CFOP"), c.s("VIT_ALIQUOTA")};
        };
        // per day the analytic lines in their order, and the products of each day's analytic key
        std::map<Chave, std::vector<std::pair<ChaveAnalitica, Currency>>> analiticos;
        for (m_diasAnaliticos.ds->First(); !m_diasAnaliticos.ds->Eof(); m_diasAnaliticos.ds->Next()) {
            const Consulta &a = m_diasAnaliticos;
            analiticos[{a.d("CAI_DATA"), a.s("VMA_SERIE"), a.s("VMA_SUBSERIE")}].emplace_back(chaveAnalitica(a), a.m("VIT_SUBTOTAL"));
        }
        struct Produto
        {
            qint64 codigo;
            QString unidade;
            Currency qtde, valor;
        };
        // Filled with the 'CANC' products as well, but read only through the keys of the analytic
        // lines, which have no such rate; those entries are never written.
        std::map<std::pair<Chave, ChaveAnalitica>, std::vector<Produto>> produtos;
        for (m_diasItens.ds->First(); !m_diasItens.ds->Eof(); m_diasItens.ds->Next()) {
            const Consulta &i = m_diasItens;
            produtos[{Chave{i.d("CAI_DATA"), i.s("VMA_SERIE"), i.s("VMA_SUBSERIE")}, chaveAnalitica(i)}].push_back(
                {i.n("PRO_CODIGO"), UnidadeItem(i.s("PRO_UNIDADE")), i.m("VIT_QTDE"), i.m("VIT_SUBTOTAL")});
        }
        for (m_dias.ds->First(); !m_dias.ds->Eof(); m_dias.ds->Next()) {
            const Consulta &d = m_dias;
            const Chave chave{d.d("CAI_DATA"), d.s("VMA_SERIE"), d.s("VMA_SUBSERIE")};
            conta();
            b.escrever({QStringLiteral("C300"), QStringLiteral("02"), TruncaTexto(d.s("VMA_SERIE"), 4), TruncaTexto(d.s("VMA_SUBSERIE"), 3),
                        TruncaTexto(d.s("VMA_NUMINICIAL"), 6), TruncaTexto(d.s("VMA_NUMFINAL"), 255), Data(d.d("CAI_DATA")),
                        v2(d.m("VEN_VLRTOTAL")), QString(), QString(), TruncaTexto(m_op.contaContabil, 15)});
            // A key without cancelled notes gives an empty range, so no C310 is written for that
            // day.
            const auto [ci, cf] = canceladas.equal_range(chave);
            for (auto c = ci; c != cf; ++c)
                b.escrever({QStringLiteral("C310"), TruncaTexto(c->second, 6)});
            // The vector keeps the order of the query. A day whose items were all cancelled has no
            // entry, and its C300 stands without any C320.
            for (const auto &[k, valor] : analiticos[chave]) {
                // The ICMS is worked out from the summed value of the line, and this is the amount
                // that enters the period's totals: three products of 0,03 at 18 make 0,09, whose
                // tax of 0,0162 is written as 0,02. The products' own ICMS below goes only into
                // their C321.
                const BaseIcms bi = baseIcms(valor, std::get<2>(k));
                acumular(d.d("CAI_DATA"), bi.icms);
                b.escrever({QStringLiteral("C320"), Digitos(std::get<0>(k), 3), Digitos(std::get<1>(k), 4), FormatarAliquotaSped(std::get<2>(k)),
                            v2(valor), v2(bi.base), v2(bi.icms), v2(Currency()), QString()});
                for (const Produto &p : produtos[{chave, k}]) {
                    VerificarIncrementarLista(QString::number(p.codigo), b.g.listas.produtos);
                    VerificarIncrementarLista(p.unidade, b.g.listas.unidades);
                    const BaseIcms pi = baseIcms(p.valor, std::get<2>(k));
                    b.escrever({QStringLiteral("C321"), TruncaTexto(QString::number(p.codigo), 60), v3(p.qtde), TruncaTexto(p.unidade, 6),
                                v2(p.valor), QString(), v2(pi.base), v2(pi.icms), QString(), QString()});
                }
            }
        }
    }

    // Writes for each note a C350, a C370 per item and a C390 per CST, CFOP and rate. The note's
    // day decides under which ICMS total its C390 lines fall.
    void manuaisPorNota()
    {
        using Chave = std::pair<QDate, qint64>;
        // Holds row numbers and not copies of the rows: the items stay in the query result and are
        // read again when their note is written. Row numbers start at 1, as the loop below does.
        std::multimap<Chave, int> itens;
        for (int r = 1; r <= m_notasItens.ds->RecordCount(); ++r) {
            m_notasItens.ds->setRecNo(r);
            itens.emplace(Chave{m_notasItens.d("CAI_DATA"), m_notasItens.n("VEN_CONTROLE")}, r);
        }
        std::map<Chave, std::vector<std::pair<std::tuple<QString, QString, QString>, Currency>>> analiticos;
        for (m_notasAnaliticos.ds->First(); !m_notasAnaliticos.ds->Eof(); m_notasAnaliticos.ds->Next()) {
            const Consulta &a = m_notasAnaliticos;
            analiticos[{a.d("CAI_DATA"), a.n("VEN_CONTROLE")}].emplace_back(
                std::tuple<QString, QString, QString>{a.s("PRO_CST"), a.s("PRO_CFOP"), a.s("VIT_ALIQUOTA")}, a.m("VIT_SUBTOTAL"));
        }
        for (m_notas.ds->First(); !m_notas.ds->Eof(); m_notas.ds->Next()) {
            const Consulta &n = m_notas;
            const Chave chave{n.d("CAI_DATA"), n.n("VEN_CONTROLE")};
            conta();
            b.escrever({QStringLiteral("C350"), TruncaTexto(n.s("VMA_SERIE"), 3), TruncaTexto(n.s("VMA_SUBSERIE"), 3),
                        TruncaTexto(n.s("VMA_NUMERO"), 255), Data(n.d("CAI_DATA")), Untfuncoes::DocumentoArquivo(n.s("VEN_CPFCNPJ")),
                        v2(n.m("VEN_VLRBRUTO")), v2(n.m("VEN_VLRTOTAL")), v2(n.m("VEN_VLRDESCTO")), QString(), QString(),
                        TruncaTexto(m_op.contaContabil, 15)});
            const auto [ii, fi] = itens.equal_range(chave);
            for (auto it = ii; it != fi; ++it) {
                // Moves the cursor of the shared result, after which the column reads below refer
                // to this item. The rows of a note were indexed in ascending order, so the items
                // come out by their launch number.
                m_notasItens.ds->setRecNo(it->second);
                const Consulta &i = m_notasItens;
                VerificarIncrementarLista(i.s("PRO_CODIGO"), b.g.listas.produtos);
                const QString unidade = UnidadeItem(i.s("PRO_UNIDADE"));
                VerificarIncrementarLista(unidade, b.g.listas.unidades);
                b.escrever({QStringLiteral("C370"), i.s("VIT_NUMLANCTO"), TruncaTexto(i.s("PRO_CODIGO"), 60), v3(i.m("VIT_QTDE")), unidade,
                            v2(i.m("VIT_SUBTOTAL")), QString()});
            }
            for (const auto &[k, valor] : analiticos[chave]) {
                const BaseIcms bi = baseIcms(valor, std::get<2>(k));
                acumular(chave.first, bi.icms);
                b.escrever({QStringLiteral("C390"), Digitos(std::get<0>(k), 3), Digitos(std::get<1>(k), 4), FormatarAliquotaSped(std::get<2>(k)),
                            v2(valor), v2(bi.base), v2(bi.icms), QString(), QString()});
            }
        }
    }

    // -- the fiscal printers: C400, their reductions C405 with totalisers C420 (and items C425),
    // coupons C460 (and items C470), and the analytic lines C490
    struct Reducao
    {
        QString serie, cro, crz, cooFim;
        // The Z counter is held twice: crz as the text to write and numeroCrz as the number that,
        // with the serial, keys the items and coupons. controle identifies the stored reduction
        // and tells where the rows of the next one begin.
        qint64 numeroCrz = 0, controle = 0;
        QDate data;
        Currency gtFim, vendaBruta;
        // One pair of totaliser code and value for each row joined to the reduction; empty when it
        // has none, in which case ecf() writes a single blank totaliser.
        std::vector<std::pair<QString, Currency>> totais;
    };
    struct Documento
    {
        // coo is stored trimmed because it is compared with the items' COO to find what the coupon
        // sold; a trailing blank would leave the coupon without C470 lines.
        QString coo, cpfCnpj, nome;
        QDate dataEcf;
        Currency total;
        bool cancelado = false;
    };
    using ChaveZ = std::pair<QString, qint64>; // serial, CRZ
    struct Impressora
    {
        QString serie, modelo, ecf;
    };
    std::vector<Impressora> m_ecfs;
    // Kept in the order of the query, by serial first. ecf() relies on the reductions of one
    // printer standing next to each other.
    std::vector<Reducao> m_reducoes;
    std::map<ChaveZ, std::vector<Documento>> m_docs;

    // Loads the printers, the reductions with their totalisers, the coupon items and, for profile
    // A, the coupons. A false at any step stops the rest, and escrever() then writes nothing.
    bool lerEcf()
    {
        // A condition to be completed with arg: %1 is the alias of the reduction in the outer
        // query and %2 an extra condition. The sale is called V inside it, so the outer query has
        // to use another alias.
        const QString vendaDaReducao = QStringLiteral("EXISTS (SELECT 1 ") + kVendaCupom
                                     + QStringLiteral("AND V.VEN_NUMSERIE = %1.ARM_NUMSERIE AND V.VEN_CRZ = %1.ARM_CRZ %2)");
        // A printer is listed only when one of its reductions dated in the period has a coupon
        // sale behind it. ecf() writes reductions only under a printer of this list, so this query
        // also limits which of them reach the file.
        if (!LerLinhas(QStringLiteral("SELECT E.ECF_NUMSERIE, E.ECF_ECF, MO.ECF_DESCRICAOMODELO FROM CADECF E "
                                      "LEFT JOIN CADECFMODELO MO ON MO.ECF_CODIGO = E.ECF_CODIGO WHERE E.LOJ_CODIGO = :L "
                                      "AND EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = E.LOJ_CODIGO "
                                      "AND Z.ARM_NUMSERIE = E.ECF_NUMSERIE AND Z.ARM_DATA BETWEEN :I AND :F AND ")
                           + vendaDaReducao.arg(QStringLiteral("Z"), QString()) + QStringLiteral(") ORDER BY 1, 2"),
                       m_p, {"ECF_NUMSERIE", "ECF_ECF", "ECF_DESCRICAOMODELO"},
                       [&](const RegistroLido &r) { m_ecfs.push_back({r.s(0).trimmed(), r.s(2), r.s(1)}); }))
            return false;
        // The reductions of the serials and Z counters of the period's coupons (a coupon of a
        // closed day of the period), each with its totalisers; a typed reduction only when no
        // captured one of its printer and counter has a coupon on its own date.
        const QString contadores = QStringLiteral("SELECT DISTINCT V.VEN_NUMSERIE, V.VEN_CRZ ") + kVendaCupom
                                 + QStringLiteral("AND V.CAI_DATA BETWEEN :I AND :F");
        // Serials and rates repeat over many rows. Handing out the copy kept in the set lets equal
        // texts share one buffer, since a QString is shared until it is changed; the texts stay
        // valid after the set is gone because each holder counts as a user of the buffer.
        QSet<QString> textos;
        const auto unico = [&textos](const QString &t) { return *textos.insert(t); };
        // Positions in the list of column names passed to LerLinhas. The two must be kept in the
        // same order: a name inserted in the middle of the list shifts every read after it.
        enum { zSerie, zCrz, zData, zCro, zControle, zCooFim, zGtFim, zVendaBruta, zTotalizador, zAliquota, zValor };
        if (!LerLinhas(QStringLiteral("SELECT M.ARM_NUMSERIE, M.ARM_CRZ, M.ARM_DATA, M.ARM_CRO, M.ARM_CONTROLE, M.ARM_COOFIM, M.ARM_GTFIM, "
                                      "M.ARM_VENDABRUTA, T.ARM_CONTROLE AS ARA_CONTROLE, T.ARA_ALIQUOTA, T.ARA_VALOR FROM (")
                           + contadores
                           + QStringLiteral(") C JOIN ARQMAGM M ON M.LOJ_CODIGO = :L AND M.ARM_NUMSERIE = C.VEN_NUMSERIE "
                                            "AND M.ARM_CRZ = C.VEN_CRZ "
                                            "LEFT JOIN ARQMAGA T ON T.LOJ_CODIGO = M.LOJ_CODIGO AND T.ARM_CONTROLE = M.ARM_CONTROLE "
                                            "WHERE COALESCE(M.ARM_ECFQUEBRADO, 'N') = 'N' AND (COALESCE(M.ARM_MANUAL, 'N') = 'N' "
                                            "OR NOT EXISTS (SELECT 1 FROM ARQMAGM A WHERE A.LOJ_CODIGO = M.LOJ_CODIGO "
                                            "AND A.ARM_NUMSERIE = M.ARM_NUMSERIE AND A.ARM_CRZ = M.ARM_CRZ AND COALESCE(A.ARM_MANUAL, 'N') = 'N' "
                                            "AND COALESCE(A.ARM_ECFQUEBRADO, 'N') = 'N' AND ")
                           + vendaDaReducao.arg(QStringLiteral("A"), QStringLiteral("AND V.CAI_DATA = A.ARM_DATA"))
                           + QStringLiteral(")) ORDER BY 1, 2, 3, 4, 5, 10"),
                       m_p,
                       {"ARM_NUMSERIE", "ARM_CRZ", "ARM_DATA", "ARM_CRO", "ARM_CONTROLE", "ARM_COOFIM", "ARM_GTFIM", "ARM_VENDABRUTA",
                        "ARA_CONTROLE", "ARA_ALIQUOTA", "ARA_VALOR"},
                       [&](const RegistroLido &r) {
                           // A reduction with three totalisers arrives as three rows and becomes
                           // one entry with three totals. This works because the query orders by
                           // serial, counter, date, CRO and control number, which keeps the rows
                           // of one reduction together.
                           const qint64 controle = r.n(zControle);
                           if (m_reducoes.empty() || m_reducoes.back().controle != controle)
                               m_reducoes.push_back({unico(r.s(zSerie).trimmed()), r.s(zCro), r.s(zCrz), r.s(zCooFim), r.n(zCrz), controle,
                                                     r.d(zData), r.m(zGtFim), r.m(zVendaBruta), {}});
                           // The outer join gives one row with null totaliser columns for a
                           // reduction that has none; it makes the reduction but adds no total to
                           // it.
                           if (!r.nulo(zTotalizador))
                               m_reducoes.back().totais.emplace_back(unico(r.s(zAliquota)), r.m(zValor));
                       }))
            return false;
        if (!LerItensCupom(m_loja, m_ini, m_fim, m_itens))
            return false;
        // Single coupons are declared only in profile A. For the others m_docs stays empty, and
        // ecf() therefore writes no C460.
        if (m_op.perfil != QLatin1String("A"))
            return true;
        // The cancelled copies kept apart from the sales, as the second half of the UNION below:
        // its columns must match the first half in number and order. The Z counter comes from the
        // sale of the same day and number, and the total is the sum of the copy's own items, each
        // rounded to cents, for that attempt alone.
        const QString copia = QStringLiteral(
            "SELECT A.VEN_NUMSERIE, A.VEN_DATAECF, V.VEN_CRZ, A.VEN_COO, 'C' AS VEN_SITUACAO, A.VEN_CPFCNPJ, A.VEN_NOMECLI, "
            "(SELECT SUM(CAST(CI.VIT_VLRUNIT * CI.VIT_QTDE AS NUMERIC(12,2))) FROM CANCVENDAITEMAUX CI WHERE CI.LOJ_CODIGO = A.LOJ_CODIGO "
            "AND CI.CAI_DATA = A.CAI_DATA AND CI.VEN_CONTROLE = A.VEN_CONTROLE AND CI.CVA_TENTATIVA = A.CVA_TENTATIVA) AS VEN_VLRTOTAL "
            "FROM CANCVENDAAUX A JOIN VENDA V ON V.LOJ_CODIGO = A.LOJ_CODIGO AND V.CAI_DATA = A.CAI_DATA AND V.VEN_CONTROLE = A.VEN_CONTROLE ")
            + JuncaoDiaFechado()
            + QStringLiteral("WHERE A.LOJ_CODIGO = :L AND A.CAI_DATA BETWEEN :I AND :F AND EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = A.LOJ_CODIGO "
            "AND Z.ARM_NUMSERIE = A.VEN_NUMSERIE AND Z.ARM_CRZ = V.VEN_CRZ AND COALESCE(Z.ARM_ECFQUEBRADO, 'N') = 'N')");
        enum { dSerie, dDataEcf, dCrz, dCoo, dSituacao, dCpfCnpj, dNome, dTotal };
        // A sale whose items were all cancelled is reported as 'C' even if its own situation says
        // otherwise, so it becomes a cancelled coupon. Only sales with at least one fiscal item
        // enter, a null mark counting as fiscal, and UNION drops rows that are equal in all
        // columns.
        return LerLinhas(QStringLiteral("SELECT V.VEN_NUMSERIE, V.VEN_DATAECF, V.VEN_CRZ, V.VEN_COO, CASE WHEN EXISTS (SELECT 1 FROM VENDAITEM I "
                                        "WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                                        "AND COALESCE(I.VIT_CANCELADO, 'N') <> 'S') THEN V.VEN_SITUACAO ELSE 'C' END AS VEN_SITUACAO, "
                                        "V.VEN_CPFCNPJ, V.VEN_NOMECLI, V.VEN_VLRTOTAL ")
                             + kVendaCupom
                             + QStringLiteral("AND V.CAI_DATA BETWEEN :I AND :F AND EXISTS (SELECT 1 FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO "
                                              "AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE AND COALESCE(I.VIT_CF, 'S') = 'S') "
                                              "AND EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO "
                                              "AND Z.ARM_NUMSERIE = V.VEN_NUMSERIE AND Z.ARM_CRZ = V.VEN_CRZ "
                                              "AND COALESCE(Z.ARM_ECFQUEBRADO, 'N') = 'N') UNION ")
                             + copia + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7"),
                         m_p, {"VEN_NUMSERIE", "VEN_DATAECF", "VEN_CRZ", "VEN_COO", "VEN_SITUACAO", "VEN_CPFCNPJ", "VEN_NOMECLI", "VEN_VLRTOTAL"},
                         [&](const RegistroLido &r) {
                             // The serial is trimmed here just as it is for the printers and
                             // reductions. The three are matched by text, so one left untrimmed
                             // would lose its coupons without any error.
                             m_docs[{unico(r.s(dSerie).trimmed()), r.n(dCrz)}].push_back(
                                 {r.s(dCoo).trimmed(), r.s(dCpfCnpj), r.s(dNome), r.d(dDataEcf), r.m(dTotal),
                                  r.s(dSituacao).trimmed().toUpper() == QLatin1String("C")});
                         });
    }

    // The coupon items are first summed per reduction, then the printers are walked: C400, each
    // reduction C405, its C420 with C425, its C460 with C470, and its C490. Only the ICMS of the
    // C490 lines enters the period's totals, so the same sale is not counted again from its
    // coupons or totalisers.
    void ecf()
    {
        // the items of each reduction: by situation, rate and product (C425); by CST, CFOP and rate (C490)
        struct Soma
        {
            QString unidade;
            Currency qtde, valor;
        };
        std::map<ChaveZ, std::map<std::tuple<QString, QString, qint64>, Soma>> porProduto;
        std::map<ChaveZ, std::map<std::tuple<QString, QString, QString>, Currency>> analiticos;
        // In a store of Bahia the products move at layout 8 from C495 to C425. The test here and
        // the one in escrever() have to change together, or a layout would give a profile A store
        // both registers or neither.
        const bool itensPorTotalizador = m_op.perfil == QLatin1String("B") || (m_uf == QLatin1String("BA") && m_versao >= 8);
        for (const ItemCupom &it : m_itens) {
            const ChaveZ z{it.serie, it.crz};
            if (itensPorTotalizador) {
                Soma &s = porProduto[z][{it.sitTributaria, it.aliquota, it.produto}];
                s.unidade = it.unidade;
                s.qtde += it.qtde;
                s.valor += Arred(it.total);
            }
            // A cancelled item is no operation: counted in C490 (under its "00,00" rate) it would
            // declare as sold what the printer cancelled, and C490 would not add up to the
            // reduction's sales. The values are summed as they are and rounded once, when written.
            if (!it.cancelado())
                analiticos[z][{it.cst, it.cfop, it.aliquota}] += it.total;
        }
        // the items of one coupon: a run of the items ordered by serial, counter, COO and launch
        const auto itensDoCupom = [this](const QString &serie, qint64 crz, const QString &coo) {
            const auto chave = [](const ItemCupom &i) { return std::tie(i.serie.texto(), i.crz, i.coo); };
            const auto alvo = std::tie(serie, crz, coo);
            // The search needs the items sorted by the very fields compared here, in this order. A
            // coupon without items gives an empty range, as the key found is then already another
            // one.
            const auto ini = std::lower_bound(m_itens.begin(), m_itens.end(), alvo,
                                              [&](const ItemCupom &i, const auto &a) { return chave(i) < a; });
            // Walks on to the first item of another coupon; the end is tested before the item is
            // looked at.
            auto fim = ini;
            while (fim != m_itens.end() && chave(*fim) == alvo)
                ++fim;
            return std::make_pair(ini, fim);
        };

        size_t r = 0;
        for (const Impressora &e : m_ecfs) {
            b.escrever({QStringLiteral("C400"), QStringLiteral("2D"), TruncaTexto(e.modelo, 20), TruncaTexto(e.serie, 20), Digitos(e.ecf, 3)});
            // the reductions come ordered by serial: those of this printer are a run
            r = size_t(std::find_if(m_reducoes.begin(), m_reducoes.end(), [&](const Reducao &z) { return z.serie == e.serie; })
                       - m_reducoes.begin());
            // The run ends at the first other serial. A printer without reductions makes the
            // search above return the size of the list, so the loop does not start and its C400
            // stands alone.
            for (; r < m_reducoes.size() && m_reducoes[r].serie == e.serie; ++r) {
                const Reducao &z = m_reducoes[r];
                const ChaveZ chave{e.serie, z.numeroCrz};
                // The reduction's own date, not that of the coupons: it is written in C405 and
                // decides whether the ICMS of the C490 lines belongs to the period or to the
                // special debits.
                const QDate dia = z.data;
                b.escrever({QStringLiteral("C405"), Data(dia), TruncaTexto(z.cro, 3), TruncaTexto(z.crz, 6), TruncaTexto(z.cooFim, 6),
                            v2(z.gtFim), v2(z.vendaBruta)});
                // a reduction that sold nothing has no registers under it: no totaliser, coupon or
                // analytic line
                const auto vendido = analiticos.find(chave);
                // Zero gross sales alone are not enough to stop here. If the items under the
                // counter still add up to something, the registers are written, so that those
                // sales are not lost from the file.
                if (z.vendaBruta.isZero()
                    && (vendido == analiticos.end()
                        || std::all_of(vendido->second.begin(), vendido->second.end(), [](const auto &a) { return a.second.isZero(); })))
                    continue;
                // A copy, because a line is added to it when the reduction has no totalisers. The
                // blank code then gives one C420 with an empty code and the value 0,00.
                std::vector<std::pair<QString, Currency>> linhas = z.totais;
                if (linhas.empty())
                    linhas.emplace_back(QStringLiteral(" "), Currency());
                for (const auto &[codigo, valor] : linhas) {
                    const Totalizador t = totalizador(codigo);
                    b.escrever({QStringLiteral("C420"), TruncaTexto(t.codigo, 7), v2(valor), t.numero, QString()});
                    // Cancellations, discounts and codes that are no rate have no products of
                    // their own to list, so their C420 stands alone.
                    if (!itensPorTotalizador || !t.itens)
                        continue;
                    // Picks the products that belong to this totaliser: "1800" takes those of
                    // situation T at "18,00" and leaves one at "07,00" to the totaliser "0700".
                    // The map orders them by product code within the same situation and rate.
                    for (const auto &[k, s] : porProduto[chave]) {
                        if (std::get<0>(k) != t.situacao || std::get<1>(k) != t.aliquota)
                            continue;
                        // Noting the product and its unit is what makes bloco0 write their 0200
                        // and 0190; a C425 without these two calls could name a code that the file
                        // does not register.
                        VerificarIncrementarLista(QString::number(std::get<2>(k)), b.g.listas.produtos);
                        VerificarIncrementarLista(s.unidade, b.g.listas.unidades);
                        b.escrever({QStringLiteral("C425"), TruncaTexto(QString::number(std::get<2>(k)), 60), v3(s.qtde), s.unidade,
                                    v2(s.valor), QString(), QString()});
                    }
                }
                const auto docs = m_docs.find(chave);
                if (docs != m_docs.end())
                    for (const Documento &doc : docs->second) {
                        if (doc.cancelado) {
                            // A cancelled coupon shows only its COO, with the other fields empty
                            // but present, ten in all as in the valid one. The continue skips its
                            // items, so they are neither written nor noted for block 0.
                            b.escrever({QStringLiteral("C460"), QStringLiteral("2D"), QStringLiteral("02"), TruncaTexto(doc.coo, 6), QString(),
                                        QString(), QString(), QString(), QString(), QString()});
                            continue;
                        }
                        // a coupon stored without the printer's date is dated as its reduction
                        b.escrever({QStringLiteral("C460"), QStringLiteral("2D"), QStringLiteral("00"), TruncaTexto(doc.coo, 6),
                                    Data(doc.dataEcf.isValid() ? doc.dataEcf : dia), v2(doc.total), QString(), QString(),
                                    TruncaTexto(Untfuncoes::DocumentoArquivo(doc.cpfCnpj), 14), TruncaTexto(doc.nome, 60)});
                        const auto [ini, fim] = itensDoCupom(e.serie, chave.second, doc.coo);
                        for (auto it = ini; it != fim; ++it) {
                            // Left out just as in the sums of C490, so that the items listed and
                            // the analytic lines describe the same sales.
                            if (it->cancelado())
                                continue;
                            VerificarIncrementarLista(QString::number(it->produto), b.g.listas.produtos);
                            VerificarIncrementarLista(it->unidade, b.g.listas.unidades);
                            b.escrever({QStringLiteral("C470"), TruncaTexto(QString::number(it->produto), 60), v3(it->qtde), v3(Currency()),
                                        TruncaTexto(it->unidade, 6), v2(it->total), Digitos(it->cst, 3), Digitos(it->cfop, 4),
                                        FormatarAliquotaSped(it->aliquota), QString(), QString()});
                        }
                    }
                for (const auto &[k, soma] : analiticos[chave]) {
                    // The sum is rounded once and both the value written and the tax start from
                    // the rounded amount, which keeps the C490 line consistent within itself.
                    const Currency valor = Arred(soma);
                    const BaseIcms bi = baseIcms(valor, std::get<2>(k));
                    acumular(dia, bi.icms);
                    b.escrever({QStringLiteral("C490"), Digitos(std::get<0>(k), 3), Digitos(std::get<1>(k), 4), FormatarAliquotaSped(std::get<2>(k)),
                                v2(valor), v2(bi.base), v2(bi.icms), QString()});
                }
            }
        }
    }

    // C495: the period's coupon items by rate and product (stores of Bahia)
    void resumoBahia()
    {
        struct Soma
        {
            QString unidade;
            // Each item adds its rounded value to bruto and to exactly one of the five amounts by
            // situation, so those five always add up to bruto. qtde likewise includes the
            // cancelled quantity, which is also kept apart.
            Currency bruto, qtde, qtdeCanc, cancelado, substituicao, isento, naoTributado, tributado;
        };
        // The rate is part of the key, so a product sold at two rates in the period gives two C495
        // lines.
        std::map<std::pair<QString, qint64>, Soma> somas;
        for (const ItemCupom &it : m_itens) {
            Soma &s = somas[{it.aliquota, it.produto}];
            s.unidade = it.unidade;
            s.bruto += Arred(it.subtotal);
            s.qtde += it.qtde;
            if (it.cancelado())
                s.qtdeCanc += it.qtde;
            const Currency v = Arred(it.subtotal);
            switch (it.sitTributaria.at(0).toLatin1()) {
            case 'C': s.cancelado += v; break;
            case 'F': s.substituicao += v; break;
            case 'I': s.isento += v; break;
            case 'N': s.naoTributado += v; break;
            default: s.tributado += v; break;
            }
        }
        for (const auto &[k, s] : somas) {
            VerificarIncrementarLista(QString::number(k.second), b.g.listas.produtos);
            VerificarIncrementarLista(s.unidade, b.g.listas.unidades);
            const Currency icms = Currency::productRounded({s.bruto, LerAliquota(k.first)}, 100, 2, Currency::Rounding::HalfUp);
            b.escrever({QStringLiteral("C495"), FormatarAliquotaSped(k.first), TruncaTexto(QString::number(k.second), 60), v3(s.qtde),
                        v3(s.qtdeCanc), TruncaTexto(s.unidade, 6), v2(s.bruto), v2(Currency()), v2(s.cancelado), v2(Currency()),
                        v2(s.tributado), v2(icms), v2(s.isento), v2(s.naoTributado), v2(s.substituicao)});
        }
    }
};

// Writes a H005 for each stock count of the period with its items as H010 below. Ok turns false
// when either query fails, and in that case no line of the block has been written.
void blocoH(Geracao &G, int Loja, const QDate &Inicio, const QDate &Fim, int Versao, bool &Ok)
{
    Bloco b{G};
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    Consulta datas, itens;
    Ok = Consultar(QStringLiteral("SELECT C.CTI_REFERENCIA, SUM(CAST(C.CTI_VALOR * C.CTI_QTDE AS NUMERIC(18,4))) AS CTI_SUBTOTAL "
                                  "FROM ESTCONTAGEMINICIAL C WHERE C.LOJ_CODIGO = :L AND C.CTI_REFERENCIA BETWEEN :I AND :F "
                                  "AND C.CTI_QTDE > 0 GROUP BY C.LOJ_CODIGO, C.CTI_REFERENCIA ORDER BY C.CTI_REFERENCIA"),
                   p, datas)
      && Consultar(QStringLiteral("SELECT C.CTI_REFERENCIA, C.ITE_CODIGO, E.ITE_UNIDADE, C.CTI_QTDE, C.CTI_VALOR, "
                                  "CAST(C.CTI_VALOR * C.CTI_QTDE AS NUMERIC(18,4)) AS CTI_SUBTOTAL, R.ITE_CODCONTA "
                                  "FROM ESTCONTAGEMINICIAL C JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = C.LOJ_CODIGO "
                                  "AND R.ITE_CODIGO = C.ITE_CODIGO LEFT JOIN CADITEMESTOQUE E ON E.LOJ_CODIGO = C.LOJ_CODIGO "
                                  "AND E.ITE_CODIGO = C.ITE_CODIGO WHERE C.LOJ_CODIGO = :L AND C.CTI_REFERENCIA BETWEEN :I AND :F "
                                  "AND C.CTI_QTDE > 0 ORDER BY C.CTI_REFERENCIA, C.CTI_DATA, C.ITE_CODIGO, C.CTI_VALOR"),
                   p, itens);
    if (!Ok)
        return;
    b.escrever({QStringLiteral("H001"), datas.ds->IsEmpty() ? QStringLiteral("1") : QStringLiteral("0")});
    // The two results are walked side by side with one pass over the items. Both are ordered by
    // reference date and filtered alike, so the inner loop takes the items of the current date and
    // leaves the cursor on the first item of the next one.
    itens.ds->First();
    for (datas.ds->First(); !datas.ds->Eof(); datas.ds->Next()) {
        const QDate ref = datas.d("CTI_REFERENCIA");
        // The count is dated on the last day of its month whatever day it refers to: a reference
        // of 10/02/2024 is written as 29/02/2024.
        QStringList h005{QStringLiteral("H005"), Data(QDate(ref.year(), ref.month(), ref.daysInMonth())), v2(datas.m("CTI_SUBTOTAL"))};
        if (Versao >= 6)
            h005 << QStringLiteral("01");
        b.escrever(h005);
        for (; !itens.ds->Eof() && itens.d("CTI_REFERENCIA") == ref; itens.ds->Next()) {
            // Stock items go to a list of their own, apart from the products sold, because block 0
            // registers them from another table.
            VerificarIncrementarLista(itens.s("ITE_CODIGO"), G.listas.itensEstoque);
            const QString unidade = UnidadeItem(itens.s("ITE_UNIDADE"));
            VerificarIncrementarLista(unidade, G.listas.unidades);
            VerificarIncrementarLista(itens.s("ITE_CODCONTA").trimmed(), G.listas.contas);
            // The "I" keeps a stock item from being taken for the product of the same number:
            // product 15 is written as 15 and stock item 15 as I15. bloco0 puts the same prefix in
            // the 0200, and the two have to stay equal.
            QStringList h010{QStringLiteral("H010"), TruncaTexto(QStringLiteral("I") + itens.s("ITE_CODIGO"), 60),
                             unidade, v3(itens.m("CTI_QTDE")), Valor(itens.m("CTI_VALOR"), 6),
                             v2(itens.m("CTI_SUBTOTAL")), QStringLiteral("0"), QString(), QString(), TruncaTexto(itens.s("ITE_CODCONTA"), 15)};
            if (Versao >= 9)
                h010 << QString();
            b.escrever(h010);
        }
    }
    b.fechar(QStringLiteral("H990"));
}

// Block 0, inserted after 0000.
bool bloco0(Geracao &G, int Loja, const QDate &Inicio, const QDate &Fim, const DadosLoja &l, int Versao)
{
    const SqlParams pl{{"L", Loja}};
    Consulta unidades, naturezas, alteracoes;
    // The small tables are read before the insertion starts. The blocks that name participants,
    // products and units must already be written at this point, since from here on only what they
    // noted in the lists is registered.
    if (!Consultar(QStringLiteral("SELECT UNI_SIGLA, UNI_DESCRICAO FROM CADUNIDADE ORDER BY UNI_SIGLA"), {}, unidades)
        || !Consultar(QStringLiteral("SELECT NOP_CODIGO, NOP_DESCRICAO FROM CADNATUREZAOP WHERE LOJ_CODIGO = :L ORDER BY NOP_CODIGO"), pl,
                      naturezas)
        || !LerAlteracoesMercadoria(Loja, Inicio, Fim, alteracoes))
        return false;
    // Position 1 is right behind 0000, which must therefore be the first line of the list. Lines
    // already there after it, such as those of block B, end up behind block 0.
    Insercao bloco(G, 1);
    const auto inserir = [&](const QStringList &c) { bloco.escrever(c); };
    // The store's telephone numbers take 11 digits from layout 5 on; those of the accountant below
    // stay at 10 in all layouts.
    const int fone = Versao >= 5 ? 11 : 10;
    inserir({QStringLiteral("0001"), QStringLiteral("0")});
    inserir({QStringLiteral("0005"), TruncaTexto(l("LOJ_FANTASIA"), 60), Digitos(l("LOJ_CEP"), 8), TruncaTexto(l("LOJ_ENDERECO"), 60),
             TruncaTexto(l("LOJ_ENDNUM"), 255), TruncaTexto(l("LOJ_COMPL"), 60), TruncaTexto(l("LOJ_BAIRRO"), 60),
             DigitosOuVazio(l("LOJ_FONE"), fone), DigitosOuVazio(l("LOJ_FAX"), fone), TruncaTexto(l("LOJ_EMAIL"), 255)});
    // The accountant's CNPJ is tested for content before it is formatted to 14 places, so that a
    // missing one leaves the field empty.
    inserir({QStringLiteral("0100"), TruncaTexto(l("LOJ_CONTNOME"), 100), Digitos(l("LOJ_CONTCPF"), 11), TruncaTexto(l("LOJ_CONTCRC"), 15),
             Untfuncoes::DocumentoArquivo(l("LOJ_CONTCNPJ")).isEmpty() ? QString() : Untfuncoes::DocumentoArquivo(l("LOJ_CONTCNPJ"), 14),
             DigitosOuVazio(l("LOJ_CONTCEP"), 8), TruncaTexto(l("LOJ_CONTENDERECO"), 60), TruncaTexto(l("LOJ_CONTENDNUM"), 255),
             TruncaTexto(l("LOJ_CONTCOMPL"), 60), TruncaTexto(l("LOJ_CONTBAIRRO"), 60), DigitosOuVazio(l("LOJ_CONTFONE"), 10),
             DigitosOuVazio(l("LOJ_CONTFAX"), 10), TruncaTexto(l("LOJ_CONTEMAIL"), 100), DigitosOuVazio(l("LOJ_CONTCODMUNIBGE"), 7)});
    // the country may not be empty: a participant whose city names none is one of the store's own
    // country, Brazil
    const auto pais = [](const QString &codigo) {
        const QString p = TruncaTexto(codigo, 5);
        return p.isEmpty() ? QStringLiteral("01058") : p;
    };
    // the registrations are read a row at a time, and only those the blocks named are written
    const QSet<QString> &cli = G.listas.clientes.presentes;
    // With no client named the table is not read at all. Otherwise the store's clients are read in
    // code order and the set picks out those needed.
    if (!cli.isEmpty()) {
        enum { cCodigo, cNome, cDocumento, cIe, cSuframa, cEndereco, cNumero, cCompl, cBairro, cPais, cIbge };
        if (!LerLinhas(QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME, D.DOC_DOCUMENTO, C.CLI_IE, C.CLI_CODSUFRAMA, C.CLI_ENDERECO, "
                                      "C.CLI_ENDNUM, C.CLI_COMPL, C.CLI_BAIRRO, CI.CID_CODPAIS, CI.CID_CODIBGE FROM CADCLIENTE C "
                                      "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = C.CID_CODIGO "
                                      "LEFT JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = C.LOJ_CODIGO AND D.DOC_CODIGO = C.DOC_CODIGO "
                                      "WHERE C.LOJ_CODIGO = :L ORDER BY C.CLI_CODIGO"),
                       pl,
                       {"CLI_CODIGO", "CLI_NOME", "DOC_DOCUMENTO", "CLI_IE", "CLI_CODSUFRAMA", "CLI_ENDERECO", "CLI_ENDNUM", "CLI_COMPL",
                        "CLI_BAIRRO", "CID_CODPAIS", "CID_CODIBGE"},
                       [&](const RegistroLido &c) {
                           if (!cli.contains(c.s(cCodigo)))
                               return;
                           // The length tells the kind of document: 14 digits fill the CNPJ field,
                           // 11 the CPF field, and with any other length both stay empty.
                           const QString doc = Untfuncoes::DocumentoArquivo(c.s(cDocumento).trimmed());
                           inserir({QStringLiteral("0150"), TruncaTexto(QStringLiteral("C") + c.s(cCodigo), 60), TruncaTexto(c.s(cNome), 100),
                                    pais(c.s(cPais)), doc.size() == 14 ? doc : QString(), doc.size() == 11 ? doc : QString(),
                                    TruncaTexto(Untfuncoes::ApenasNumerosStr(c.s(cIe)), 14), DigitosOuVazio(c.s(cIbge), 7),
                                    c.s(cSuframa).trimmed(), TruncaTexto(c.s(cEndereco), 60),
                                    TruncaTexto(c.nulo(cNumero) ? QString() : c.s(cNumero), 255), TruncaTexto(c.s(cCompl), 60),
                                    TruncaTexto(c.s(cBairro), 60)});
                       }))
            return false;
    }
    // Written only when nfe() named the store as participant, which it does for the store's own
    // entry and exit invoices. The code has to be built as there, L followed by the store number.
    if (G.participanteLoja)
        inserir({QStringLiteral("0150"), TruncaTexto(QStringLiteral("L") + QString::number(Loja), 60), TruncaTexto(l("LOJ_RAZAOSOCIAL"), 100),
                 pais(l("CID_CODPAIS")), Untfuncoes::DocumentoArquivo(l("LOJ_CNPJ"), 14), QString(), TruncaTexto(Untfuncoes::ApenasNumerosStr(l("LOJ_IE")), 14),
                 Digitos(l("LOJ_CODMUNIBGE"), 7), Digitos(l("LOJ_CODSUFRAMA"), 9), TruncaTexto(l("LOJ_ENDERECO"), 60),
                 TruncaTexto(l("LOJ_ENDNUM"), 255), TruncaTexto(l("LOJ_COMPL"), 60), TruncaTexto(l("LOJ_BAIRRO"), 60)});
    // every unit the file names gets its 0190: one missing from the units table is described by
    // its own abbreviation (the description may not be empty)
    std::map<QString, QString> unidadesUsadas;
    // Starts each unit with its own abbreviation as description. Trimming makes "UN " and "UN" one
    // entry, and the map writes the 0190 lines in alphabetical order.
    for (const QString &u : G.listas.unidades.codigos)
        unidadesUsadas.emplace(u.trimmed(), u.trimmed());
    for (unidades.ds->First(); !unidades.ds->Eof(); unidades.ds->Next()) {
        const auto u = unidadesUsadas.find(unidades.s("UNI_SIGLA").trimmed());
        // A description that is blank in the table does not replace the abbreviation, so the field
        // is filled in either case: a unit UN with no usable description is written as UN, UN.
        if (u != unidadesUsadas.end() && !unidades.s("UNI_DESCRICAO").trimmed().isEmpty())
            u->second = unidades.s("UNI_DESCRICAO");
    }
    for (const auto &[sigla, descricao] : unidadesUsadas)
        inserir({QStringLiteral("0190"), TruncaTexto(sigla, 6), TruncaTexto(descricao, 255)});
    // The product's rate is used only when its situation is T; otherwise the situation itself is
    // formatted. A result of "0,00" leaves the field empty.
    const auto aliquota = [](const QString &st, const QString &aliq) {
        const QString r = FormatarAliquotaSped(st.trimmed().toUpper() == QLatin1String("T") ? aliq : st);
        return r == QLatin1String("0,00") ? QString() : r;
    };
    // The change registers 0205 belong to the 0200 just above them, so this has to be called right
    // after the item is written. The letter tells products (P) from stock items (I), whose numbers
    // can coincide.
    const auto alteracoesDe = [&](QChar tipo, qint64 codigo) {
        for (const QStringList &r : Registros0205(alteracoes, tipo, codigo))
            inserir(r);
    };
    // 0200: the CEST closes the item from the 2017 layout on (seven digits, empty when the item has none)
    const auto item = [&](QStringList c, qint64 cest) {
        if (Versao >= 11)
            c << (cest > 0 ? Untfuncoes::StrZero(QString::number(cest), 7) : QString());
        inserir(c);
    };
    // Positions in the name lists of two reads, the products and the stock items. The second list
    // keeps the same order although its SELECT does not, giving the rate and the situation before
    // the item type. It has no column for pCest, so that position may be read for products only.
    enum { pCodigo, pDescricao, pUnidade, pBarras, pTipo, pNcm, pCgp, pSt, pAliquota, pCest };
    const QSet<QString> &pro = G.listas.produtos.presentes;
    if (!pro.isEmpty()
        && !LerLinhas(QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, R.PRO_CODBARRA, R.PRO_TIPOITEM, R.PRO_NCM, R.PRO_CGP, "
                                     "R.PRO_ST, R.PRO_ALIQUOTA, P.PRO_CEST FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO "
                                     "AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L ORDER BY P.PRO_CODIGO"),
                      pl,
                      {"PRO_CODIGO", "PRO_DESCRICAO", "PRO_UNIDADE", "PRO_CODBARRA", "PRO_TIPOITEM", "PRO_NCM", "PRO_CGP", "PRO_ST", "PRO_ALIQUOTA",
                       "PRO_CEST"},
                      [&](const RegistroLido &p) {
                          // The set holds the codes as text, so the code is compared as text as
                          // well; it must read the same here as when the document was written.
                          if (!pro.contains(p.s(pCodigo)))
                              return;
                          item({QStringLiteral("0200"), TruncaTexto(p.s(pCodigo), 60), TruncaTexto(p.s(pDescricao), 255),
                                TruncaTexto(p.s(pBarras), 255), QString(), UnidadeItem(p.s(pUnidade)), Digitos(p.s(pTipo), 2),
                                TruncaTexto(p.s(pNcm), 8), QString(), DigitosOuVazio(p.s(pCgp), 2), QString(), aliquota(p.s(pSt), p.s(pAliquota))},
                               p.nulo(pCest) ? 0 : p.n(pCest));
                          alteracoesDe(QLatin1Char('P'), p.n(pCodigo));
                      }))
        return false;
    const QSet<QString> &ite = G.listas.itensEstoque.presentes;
    if (!ite.isEmpty()
        && !LerLinhas(QStringLiteral("SELECT E.ITE_CODIGO, E.ITE_DESCRICAO, E.ITE_UNIDADE, E.ITE_CODBARRA, E.ITE_ALIQUOTA, "
                                     "COALESCE(E.ITE_ST, 'T') AS ITE_ST, R.ITE_TIPOITEM, R.ITE_NCM, R.ITE_CGP FROM CADITEMESTOQUE E "
                                     "LEFT JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = E.LOJ_CODIGO AND R.ITE_CODIGO = E.ITE_CODIGO "
                                     "WHERE E.LOJ_CODIGO = :L ORDER BY E.ITE_CODIGO"),
                      pl, {"ITE_CODIGO", "ITE_DESCRICAO", "ITE_UNIDADE", "ITE_CODBARRA", "ITE_TIPOITEM", "ITE_NCM", "ITE_CGP", "ITE_ST", "ITE_ALIQUOTA"},
                      [&](const RegistroLido &i) {
                          // These codes were noted by blocoH without the "I", so the bare code is
                          // looked up and the prefix is added only on writing. The zero passed at
                          // the end stands for no CEST and leaves that field empty in the layouts
                          // that have it.
                          if (!ite.contains(i.s(pCodigo)))
                              return;
                          item({QStringLiteral("0200"), TruncaTexto(QStringLiteral("I") + i.s(pCodigo), 60), TruncaTexto(i.s(pDescricao), 255),
                                TruncaTexto(i.s(pBarras), 255), QString(), UnidadeItem(i.s(pUnidade)), Digitos(i.s(pTipo), 2),
                                TruncaTexto(i.s(pNcm), 8), QString(), DigitosOuVazio(i.s(pCgp), 2), QString(), aliquota(i.s(pSt), i.s(pAliquota))},
                               0);
                          alteracoesDe(QLatin1Char('I'), i.n(pCodigo));
                      }))
        return false;
    const QSet<QString> &nat = G.listas.naturezas.presentes;
    for (naturezas.ds->First(); !naturezas.ds->Eof(); naturezas.ds->Next())
        if (nat.contains(naturezas.s("NOP_CODIGO")))
            inserir({QStringLiteral("0400"), TruncaTexto(naturezas.s("NOP_CODIGO"), 10), TruncaTexto(naturezas.s("NOP_DESCRICAO"), 10)});
    // The 2 stands for the 0000, which was written before this insertion, and the 0990 itself: ten
    // lines inserted close with 12.
    inserir({QStringLiteral("0990"), QString::number(bloco.linhas() + 2)});
    bloco.concluir();
    return true;
}

} // namespace

// Settles the ICMS gathered by block C, so it must run after that block is complete. Special
// debits are only shown in the last field of E110 and take no part in the balance.
void GerarBlocoE(Geracao &G, const QDate &Inicio, const QDate &Fim, const ApuracaoIcms &Icms, int Versao)
{
    Bloco b{G};
    b.escrever({QStringLiteral("E001"), QStringLiteral("0")});
    b.escrever({QStringLiteral("E100"), Data(Inicio), Data(Fim)});
    // Debits of 180,00 against credits of 50,00 leave 130,00 to pay and nothing to carry. The
    // other way round the balance becomes 0,00 and the 130,00 go to the next period as credit, so
    // at most one of the two amounts is above zero.
    Currency saldo = Icms.debitos - Icms.creditos, transportar;
    if (saldo.isNegative()) {
        transportar = saldo.abs();
        saldo = Currency();
    }
    const QString zero = v2(Currency());
    b.escrever({QStringLiteral("E110"), v2(Icms.debitos), zero, zero, zero, v2(Icms.creditos), zero, zero, zero, zero, v2(saldo), zero,
                v2(saldo), v2(transportar), v2(Icms.debitosEspeciais)});
    // Tested after rounding, so a balance of a fraction of a cent that would print as 0,00 does
    // not produce a payment register.
    if (Arred(saldo) > Currency()) {
        // The payment falls due 15 days after the last day of the period: for one that ends on
        // 31/01 the date written is 15/02.
        QStringList e116{QStringLiteral("E116"), QStringLiteral("000"), v2(saldo), Data(Fim.addDays(15)), QStringLiteral("68977"),
                         QString(), QString(), QString(), QString()};
        // From layout 4 on the register ends with the month it refers to, taken from the last day
        // of the period: 012024 for January 2024.
        if (Versao >= 4)
            e116 << Fim.toString(QStringLiteral("MMyyyy"));
        b.escrever(e116);
    }
    b.fechar(QStringLiteral("E990"));
}

namespace {

// The whole file into G: 0000, the blocks C to 1 (to Desvio when given), block 0 after 0000,
// block 9 and 9999. FimBloco0 is the position in G's list where the blocks C to 1 belong.
bool sped(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, const OpcoesSped &Opcoes, Geracao &g, ApuracaoIcms &icms,
          QIODevice *Desvio, int &FimBloco0)
{
    // Noted before any register is written, so the account is on the list even when the period has
    // no paper invoice to name it.
    VerificarIncrementarLista(Opcoes.contaContabil, g.listas.contas);
    DadosLoja l;
    if (!LerDadosLoja(Loja, l))
        return false;
    const int versao = VersaoLeiauteSped(Inicio);
    // Takes the text by value, so the store's data stay as read: "12.345-6" gives "123456" for
    // this line only.
    const auto semPontos = [](QString s) { return s.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/')); };
    // Must be the first line of the generation and be written before the lines are diverted: block
    // 0 is inserted at the position right after it.
    g.escrever({QStringLiteral("0000"), Untfuncoes::StrZero(QString::number(versao), 3), QString::number(Finalidade), Data(Inicio), Data(Fim),
                TruncaTexto(l("LOJ_RAZAOSOCIAL"), 100), Untfuncoes::DocumentoArquivo(l("LOJ_CNPJ"), 14), QString(), TruncaTexto(l("LOJ_UF"), 2),
                TruncaTexto(semPontos(l("LOJ_IE")), 14), Digitos(l("LOJ_CODMUNIBGE"), 7), TruncaTexto(semPontos(l("LOJ_IM")), 255),
                Digitos(l("LOJ_CODSUFRAMA"), 9), TruncaTexto(Opcoes.perfil, 1), QStringLiteral("1")});
    // block B (the services of the Federal District's ISS), from the 2019 layout on: the store books
    // no service, so the block opens without data; block 0 is put in before it
    if (versao >= 13) {
        g.escrever({QStringLiteral("B001"), QStringLiteral("1")});
        g.escrever({QStringLiteral("B990"), QStringLiteral("2")});
    }
    // From here to the end of block 1 the lines go to the device when one is given; 0000 and block
    // B stay in the list. With a null device everything is collected in the list.
    g.desvio = Desvio;
    {
        // the period's coupon items are let go once block C is written
        BlocoC c(g, Loja, Inicio, Fim, Opcoes, l("LOJ_UF"), versao, icms);
        if (!c.escrever())
            return false;
    }
    // A block without data is two lines: the opening with 1 for no data, and the closing with 2,
    // counting both.
    const auto vazio = [&g](const char *bloco) {
        g.escrever({QLatin1String(bloco) + QStringLiteral("001"), QStringLiteral("1")});
        g.escrever({QLatin1String(bloco) + QStringLiteral("990"), QStringLiteral("2")});
    };
    vazio("D");
    // Depends on block C above having filled the ICMS totals; moved before it, the block would
    // declare a month without debits or credits.
    GerarBlocoE(g, Inicio, Fim, icms, versao);
    if (versao >= 4)
        vazio("G");
    bool ok = false;
    blocoH(g, Loja, Inicio, Fim, versao, ok);
    if (!ok)
        return false;
    if (versao >= 10)
        vazio("K");
    g.escrever({QStringLiteral("1001"), QStringLiteral("0")});
    // none of the subjects of block 1 applies: nine answers, the three incentive guides of 2019 and
    // the refund balances of 2020 on
    const int respostas = versao >= 14 ? 13 : versao >= 13 ? 12 : 9;
    QStringList r1010{QStringLiteral("1010")};
    for (int i = 0; i < respostas; ++i)
        r1010 << QStringLiteral("N");
    g.escrever(r1010);
    // Written as a fixed 3, for 1001, 1010 and this line; another register in block 1 would have
    // to raise it.
    g.escrever({QStringLiteral("1990"), QStringLiteral("3")});
    // Block 0 and block 9 go to the list again. Block 0 could not be built earlier, since the
    // lists it draws on are complete only now.
    g.desvio = nullptr;
    if (!bloco0(g, Loja, Inicio, Fim, l, versao))
        return false;
    // With a device the list now holds 0000, block 0 and block B, and the diverted blocks belong
    // right at this point. Without one they are already in the list, and the caller that works so
    // does not use the position.
    FimBloco0 = int(g.linhas.size());
    // Comes last because block 9 totals the registers of the whole file; a line written after it
    // would be missing from those totals.
    GerarBloco9(g);
    Fechar(g);
    return true;
}

} // namespace

// The variant that keeps the whole file in memory. Linhas is emptied first and filled only on
// success, so after a false it holds nothing, and Icms, which may be null, is left as it was.
bool LinhasSped(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, const OpcoesSped &Opcoes, QStringList &Linhas,
                ApuracaoIcms *Icms)
{
    Linhas.clear();
    Geracao g;
    ApuracaoIcms icms;
    int fimBloco0 = 0;
    if (!sped(Loja, Inicio, Fim, Finalidade, Opcoes, g, icms, nullptr, fimBloco0))
        return false;
    Linhas = g.linhas;
    if (Icms)
        *Icms = icms;
    return true;
}

// A false has two meanings that the caller tells apart by Erro: text in it means that a file could
// not be opened or written, an empty Erro that the data could not be read. Erro is cleared first
// so that an older text is not taken for this run's.
bool GravarArquivoSped(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, const OpcoesSped &Opcoes, const QString &Arquivo,
                       QString &Erro)
{
    Erro.clear();
    // the documents' blocks wait in a temporary file until block 0, which comes before them, is known
    QTemporaryFile documentos;
    if (!documentos.open()) {
        Erro = documentos.errorString();
        return false;
    }
    Geracao g;
    ApuracaoIcms icms;
    int fimBloco0 = 0;
    if (!sped(Loja, Inicio, Fim, Finalidade, Opcoes, g, icms, &documentos, fimBloco0))
        return false;
    // Writing each line does not report failures, so they are looked for here, once, after the
    // buffered rest is pushed out. Without this check a full disk could leave the document blocks
    // cut short in the final file.
    if (!documentos.flush() || documentos.error() != QFileDevice::NoError) {
        Erro = documentos.errorString();
        return false;
    }
    // Reached only after the whole content was generated, so a failed query returns before the
    // output is touched.
    Untsintegra::ArquivoAnsi arquivo(Arquivo);
    // Joins the file in three parts: the list up to the mark (0000, block 0, block B), the
    // diverted blocks, and the rest of the list (block 9 and 9999).
    for (int i = 0; i < fimBloco0; ++i)
        arquivo.escrever(g.linhas[i]);
    // The temporary file stands at its end after the writing; without going back to the start the
    // loop below would copy nothing.
    documentos.seek(0);
    // Copied in pieces of 1048576 bytes at most, so memory use does not grow with the period. The
    // bytes pass through unchanged, which means they must already be in the form the final file
    // needs.
    while (!documentos.atEnd())
        arquivo.escreverBytes(documentos.read(1 << 20));
    for (int i = fimBloco0; i < int(g.linhas.size()); ++i)
        arquivo.escrever(g.linhas[i]);
    // The outcome of the writing is known only here: its result and error text become those of the
    // method.
    return arquivo.concluir(Erro);
}

// The entry point with the stored settings: reads profile and account, shows the wait box and
// turns the outcome into a message for the operator.
bool GerarArquivoMagneticoSPED(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo, int Finalidade, QString &Erro)
{
    OpcoesSped op;
    // Trimmed and put in capitals because the blocks compare the profile with exactly "A" or "B";
    // a stored " b" would otherwise drop the paper invoices from the file.
    op.perfil = MDSettings->LerConfiguracao(QStringLiteral("CFG_SPEDPERFIL")).trimmed().toUpper();
    op.contaContabil = MDSettings->LerConfiguracao(QStringLiteral("CFG_MANCODCONTA")).trimmed();
    // The wait box goes in every case, also when a database error ends the run on its way up.
    struct Espera
    {
        Espera() { Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false); }
        // The destructor repeats the call with one more argument, false, to take the box away.
        // Being a destructor, it also runs when an exception leaves the scope.
        ~Espera() { Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false); }
    };
    bool ok = false;
    {
        // The inner scope ends the wait box before the error text is put together and the method
        // returns. The object needs its name: an unnamed one would be destroyed at once and the
        // box would vanish before the work began.
        const Espera espera;
        ok = GravarArquivoSped(Loja, Inicio, Fim, Finalidade, op, Arquivo, Erro);
    }
    // An empty Erro here means the data could not be read, so a general text is given; otherwise
    // the reason from the file system is put after the name of the file.
    if (!ok && Erro.isEmpty())
        Erro = QStringLiteral("Falha ao consultar os dados do período; o arquivo não foi gerado.");
    else if (!ok)
        Erro = QStringLiteral("Não foi possível gravar o arquivo ") + Arquivo + QStringLiteral(":\r") + Erro;
    return ok;
}

} // namespace Untsped
