/*
 * Turns a store's fiscal coupons for a period into pipe-delimited text lines, a product block
 * followed by a coupon block, and writes them to a file. One routine reads coupons and items with
 * two queries over the same period and joins them in memory by date and control number, since
 * items must be totalled before their coupon line can be made. A wrapper around it shows the
 * messages, saves the file and records the audit row only after the save worked. Apart from that
 * path, a correction routine rewrites the Z reduction counter stored on sales, inside one
 * transaction that either covers every printer series or is cancelled.
 */
#include "fiscal/taxfiles/LivroFiscalTexto.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_validation.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/taxfiles/ArquivoTexto.h"
#include "fiscal/taxfiles/Untsped.h"

#include <map>

namespace Untsintegra {

namespace {

using Untsped::Linha;
using Untsped::Valor;

// Negative amounts print as zero, so a coupon whose discounts exceed its value never puts a minus
// sign in these fields. For example, -1.50 is written as zero and 1.50 is kept.
QString doisOuZero(Currency v)
{
    return Valor(v > Currency() ? v : Currency(), 2);
}

// One sold item, held between the item query and its C605 line. The texts are already trimmed or
// padded for output except aliquota, which stays as stored and is cleaned when the line is built.
struct ItemLFE
{
    qint64 numero;
    QString codigo, unidade, cst, cfop, aliquota;
    Currency unit, qtde, subtotal;
    bool cancelado;
};

// The item code: the bar code read as a number, else the product code, on 15 digits. False when
// the bar code is no number.
bool codigoItem(const QString &CodBarra, qint64 Produto, QString &Codigo)
{
    QString texto = CodBarra.trimmed();
    if (texto.isEmpty())
        texto = QString::number(Produto);
    bool ok = false;
    // The numeric reading drops leading zeros, so bar codes 00789 and 789 give the same item code,
    // 000000000000789. Letters, inner spaces or a value beyond 64 bits make the conversion fail.
    const qint64 n = texto.toLongLong(&ok);
    if (!ok)
        return false;
    Codigo = Untfuncoes::StrZero(QString::number(n), 15);
    return true;
}

} // namespace

// Linhas is cleared first and filled only after both queries and all item codes have succeeded, so
// a false return leaves it empty with the reason in Erro. A period without coupons is no failure:
// it gives the two blocks marked as empty.
bool LinhasLivroFiscalEletronico(int Loja, const QDate &Inicio, const QDate &Fim, QStringList &Linhas, QString &Erro)
{
    Linhas.clear();
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    // Only items flagged fiscal (VIT_CF 'S') are this file's: one stored without the flag is left
    // out, unlike the SINTEGRA and SPED files, which read a missing flag as fiscal.
    // the item's value as the printer registered it, less its discounts
    const QString liquido = QStringLiteral("(COALESCE(I.VIT_SUBTOTAL, I.VIT_QTDE * I.VIT_VLRUNIT) - COALESCE(I.VIT_VLRDESCTOAUTO, 0) "
                                           "- COALESCE(I.VIT_VLRDESCTO, 0))");
    // Builds a subquery that totals the net value of a coupon's fiscal items meeting one
    // condition. It refers to the alias V, so it works only inside a query where V is VENDA. The
    // outer COALESCE turns the null sum of a coupon with no such item into 0.
    const auto soma = [&](const QString &condicao) {
        return QStringLiteral("COALESCE((SELECT SUM(") + liquido
             + QStringLiteral(") FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                              "AND I.VEN_CONTROLE = V.VEN_CONTROLE AND I.VIT_CF = 'S' AND ")
             + condicao + QStringLiteral("), 0)");
    };
    // The column name fills both places marked %1, the selected field and its alias. FIRST 1 is
    // needed because several reductions may match the same day and series, and a subquery used as
    // a value may return only one row. With no match the column is null.
    const QString reducao = QStringLiteral("(SELECT FIRST 1 Z.%1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO AND Z.ARM_DATA = V.CAI_DATA "
                                           "AND Z.ARM_NUMSERIE = V.VEN_NUMSERIE ORDER BY Z.ARM_MANUAL) AS %1");
    // Both queries must keep the same coupon filter, or items would be read for coupons that are
    // not listed. A null VEN_CF counts as fiscal, and cancelled coupons (C) are read along with
    // finished ones (F). The delivery, table and card rows are left joins, so a sale without them
    // still appears and adds 0 to the surcharge.
    DataSetPtr cupons, itens;
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_CPFCNPJ, V.VEN_SITUACAO, V.VEN_NUMSERIE, ")
                + reducao.arg(QStringLiteral("ARM_CRO")) + QStringLiteral(", ") + reducao.arg(QStringLiteral("ARM_CRZ")) + QStringLiteral(", ")
                + reducao.arg(QStringLiteral("ARM_ECF"))
                + QStringLiteral(", V.VEN_COO, V.VEN_VLRTOTAL, COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0) "
                                 "+ COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS VEN_VLRDESCTO, "
                                 "COALESCE(D.VDE_VLRTXENTR, 0) + COALESCE(M.VME_VLRTXSERV, 0) + COALESCE(C.VCA_VLRTXSERV, 0) "
                                 "+ COALESCE(M.VME_TOTESTACIONA, 0) + COALESCE(C.VCA_TOTESTACIONA, 0) + COALESCE(M.VME_TOTCOUVERT, 0) "
                                 "+ COALESCE(C.VCA_TOTCOUVERT, 0) + COALESCE(C.VCA_TOTMESA, 0) + COALESCE(C.VCA_CONSUMACAOREAL, 0) "
                                 "+ COALESCE(C.VCA_VLRPORTARIA, 0) AS VL_ACMO_ICMS, ")
                + soma(QStringLiteral("I.VIT_CANCELADO = 'S'")) + QStringLiteral(" AS VL_CANC_ICMS, ")
                + soma(QStringLiteral("I.VIT_ALIQUOTA = 'II'")) + QStringLiteral(" AS VL_ISEN, ")
                + soma(QStringLiteral("I.VIT_ALIQUOTA = 'NN'")) + QStringLiteral(" AS VL_NT, ")
                + soma(QStringLiteral("I.VIT_ALIQUOTA = 'FF'"))
                + QStringLiteral(" AS VL_ST FROM VENDA V "
                                 "LEFT JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA "
                                 "AND D.VEN_CONTROLE = V.VEN_CONTROLE "
                                 "LEFT JOIN VENDAMESA M ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA "
                                 "AND M.VEN_CONTROLE = V.VEN_CONTROLE "
                                 "LEFT JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                                 "AND C.VEN_CONTROLE = V.VEN_CONTROLE "
                                 "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND COALESCE(V.VEN_CF, 'S') = 'S' "
                                 "AND V.VEN_SITUACAO IN ('F', 'C') ORDER BY V.CAI_DATA, V.VEN_CONTROLE"),
            cupons, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk
        || MDDatabase->Consultar(
               QStringLiteral("SELECT I.CAI_DATA, I.VEN_CONTROLE, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, "
                              "I.VIT_VLRDESCTOAUTO, I.VIT_CANCELADO, P.PRO_UNIDADE, P.PRO_DESCRICAO, ")
                   + liquido
                   + QStringLiteral(" AS SUBTOTAL, P.OCS_CODIGO, R.PRO_CST, R.PRO_CFOP, R.PRO_CODBARRA, R.PRO_CGP, I.VIT_ALIQUOTA "
                                    "FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA "
                                    "AND V.VEN_CONTROLE = I.VEN_CONTROLE "
                                    "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                    "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                    "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND COALESCE(V.VEN_CF, 'S') = 'S' "
                                    "AND V.VEN_SITUACAO IN ('F', 'C') AND I.VIT_CF = 'S' AND I.VIT_NUMLANCTOF > 0 "
                                    "ORDER BY I.CAI_DATA, I.VEN_CONTROLE, I.VIT_NUMLANCTOF"),
               itens, TMDDatabase::ibtAuxiliar, p)
               != TMDDatabase::rsOk) {
        Erro = QStringLiteral("Falha ao consultar os dados do período; o arquivo não foi gerado.");
        return false;
    }

    // the items of each coupon, and the products they name ordered by item code
    std::multimap<std::pair<QDate, qint64>, ItemLFE> porCupom;
    // Codes padded to the same width sort as text in numeric order, which gives the 0200 lines
    // their sequence.
    std::map<QString, std::pair<QString, QString>> produtos; // item code: description, group
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const auto s = [&itens](const char *c) { return itens->FieldByName(QLatin1String(c)).asString(); };
        const auto m = [&itens](const char *c) { return itens->FieldByName(QLatin1String(c)).asCurrency(); };
        ItemLFE it;
        // One unreadable bar code refuses the whole file, and the message names the product so
        // that its record can be corrected.
        if (!codigoItem(s("PRO_CODBARRA"), itens->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger(), it.codigo)) {
            Erro = QStringLiteral("Código de barras inválido no produto ") + s("PRO_CODIGO") + QStringLiteral(": ") + s("PRO_CODBARRA").trimmed();
            return false;
        }
        it.numero = itens->FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger();
        it.qtde = m("VIT_QTDE");
        // The automatic discount covers the whole item, so it is spread over the quantity: 4 units
        // at 10.00 with 2.00 off give 10.00 - 2.00 / 4 = 9.50. A zero quantity keeps the plain
        // price, avoiding a division by zero.
        it.unit = it.qtde.isZero() ? m("VIT_VLRUNIT") : m("VIT_VLRUNIT") - m("VIT_VLRDESCTOAUTO") / it.qtde;
        it.subtotal = m("SUBTOTAL");
        it.cancelado = s("VIT_CANCELADO").trimmed() == QLatin1String("S");
        it.unidade = s("PRO_UNIDADE").trimmed();
        // The origin code goes before the tax situation, so 0 and 60 become 060; anything past
        // four characters is cut.
        it.cst = (s("OCS_CODIGO") + s("PRO_CST").trimmed()).left(4);
        it.cfop = s("PRO_CFOP").trimmed();
        it.aliquota = s("VIT_ALIQUOTA");
        // A multimap keeps equal keys in insertion order, so each coupon's items stay in the
        // VIT_NUMLANCTOF order of the query.
        porCupom.emplace(std::make_pair(itens->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                        itens->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                         it);
        const QString cgp = s("PRO_CGP").trimmed().isEmpty() ? QStringLiteral("0") : s("PRO_CGP").trimmed();
        // emplace ignores a code already present, so a product sold many times gives one 0200
        // line, with the description and group of its first item. A blank group becomes 00.
        produtos.emplace(it.codigo, std::make_pair(s("PRO_DESCRICAO").left(40), Untfuncoes::StrZero(cgp, 2)));
    }

    if (produtos.empty()) {
        Linhas << QStringLiteral("|0001|1|") << QStringLiteral("|0990|2|");
    } else {
        Linhas << QStringLiteral("|0001|0|");
        for (const auto &[codigo, d] : produtos)
            Linhas << QStringLiteral("|0200|") + codigo + QLatin1Char('|') + d.first + QLatin1Char('|') + d.second + QStringLiteral("||");
        // The count includes the opening and closing lines: 3 products give 5. The empty block
        // above counts 2 for the same reason.
        Linhas << Linha({QStringLiteral("0990"), QString::number(produtos.size() + 2)});
    }

    if (cupons->IsEmpty()) {
        Linhas << QStringLiteral("|C001|1|") << QStringLiteral("|C990|2|");
        return true;
    }
    // Remembers where block C starts, so that its closing count leaves out the product lines
    // before it.
    const int inicioC = int(Linhas.size());
    Linhas << QStringLiteral("|C001|0|");
    for (cupons->First(); !cupons->Eof(); cupons->Next()) {
        const auto s = [&cupons](const char *c) { return cupons->FieldByName(QLatin1String(c)).asString(); };
        const auto m = [&cupons](const char *c) { return cupons->FieldByName(QLatin1String(c)).asCurrency(); };
        // The C600 line must come before its C605 lines but carries their base and tax totals. Its
        // place is noted here and the line is inserted there once the items have been added up.
        const int posicao = int(Linhas.size());
        Currency base, icms;
        // A coupon with no listed items gets an empty range, and its C600 line is still written
        // with zero base and tax.
        const auto [ini, fim] = porCupom.equal_range(
            {cupons->FieldByName(QStringLiteral("CAI_DATA")).asDate(), cupons->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()});
        for (auto i = ini; i != fim; ++i) {
            const ItemLFE &it = i->second;
            const QString codigoAliq = QString(it.aliquota).remove(QLatin1Char(',')).remove(QLatin1Char('.')).trimmed();
            const QChar primeira = codigoAliq.isEmpty() ? QChar() : codigoAliq.at(0).toUpper();
            const bool digito = primeira.isDigit();
            QString taxa;
            Currency b, v;
            if (primeira == QLatin1Char('F') || primeira == QLatin1Char('I') || primeira == QLatin1Char('N'))
                taxa = Valor(Currency(), 2);
            else if (digito)
                taxa = Valor(Currency(codigoAliq.toLongLong()) / 100, 2);
            else
                taxa = codigoAliq + QLatin1Char('0');
            // A cancelled item still prints its rate, but its base and tax stay zero and so add
            // nothing to the coupon totals.
            if (digito && !it.cancelado) {
                b = Untsped::Arred(it.subtotal);
                // The divisor 10000 undoes the two implied decimals and the percentage: 1800 x
                // 49.90 / 10000 = 8.982, which rounds to 8.98.
                v = Currency::productRounded({Currency(codigoAliq.toLongLong()), it.subtotal}, 10000, 2, Currency::Rounding::HalfUp);
            }
            base += b;
            // The sum takes tax already rounded per item, so C600 agrees with its C605 lines. Two
            // items of 0.124 give 0.12 + 0.12 = 0.24, where rounding only the total would give
            // 0.25.
            icms += v;
            // A cancelled item repeats its quantity and value in the cancellation columns and
            // keeps them in the normal ones. The last three columns take the subtotal of exempt
            // (I), untaxed (N) and substitution (F) items; a numeric rate leaves all three at
            // zero.
            Linhas << Linha({QStringLiteral("C605"), QString::number(it.numero), it.codigo, Valor(it.unit, 3), Valor(it.qtde, 3),
                             Valor(it.cancelado ? it.qtde : Currency(), 3), it.unidade, Valor(it.subtotal, 2), QString(),
                             Valor(it.cancelado ? it.subtotal : Currency(), 2), QString(), QString(), it.cst, it.cfop, Valor(b, 2), taxa,
                             doisOuZero(v), Valor(primeira == QLatin1Char('I') ? it.subtotal : Currency(), 2),
                             Valor(primeira == QLatin1Char('N') ? it.subtotal : Currency(), 2),
                             Valor(primeira == QLatin1Char('F') ? it.subtotal : Currency(), 2)});
        }
        const QString doc = s("VEN_CPFCNPJ");
        QString cpf, cnpj;
        // An input mask left unfilled is stored as underscores and punctuation, so it counts as no
        // document and both fields stay empty.
        if (!doc.trimmed().isEmpty() && doc != QLatin1String("___.___.___-__") && doc != QLatin1String("__.___.___/____-__")) {
            // The one routine of every file: an alphanumeric CNPJ keeps its letters; a CPF is 11 places.
            const QString limpo = Untfuncoes::DocumentoArquivo(doc);
            (limpo.size() == 11 ? cpf : cnpj) = limpo;
        }
        const Currency canc = m("VL_CANC_ICMS"), desc = m("VEN_VLRDESCTO"), acmo = m("VL_ACMO_ICMS");
        // Lets the printer number and the two counters stay blank when no reduction matched the
        // coupon.
        const auto nulo = [&cupons](const char *c) { return cupons->FieldByName(QLatin1String(c)).isNull(); };
        Linhas.insert(posicao,
                      Linha({QStringLiteral("C600"), cpf, cnpj, QStringLiteral("2D"),
                             s("VEN_SITUACAO").trimmed().toUpper() == QLatin1String("C") ? QStringLiteral("02") : QStringLiteral("00"),
                             nulo("ARM_ECF") ? QString() : s("ARM_ECF"), s("VEN_NUMSERIE").trimmed(), nulo("ARM_CRO") ? QString() : s("ARM_CRO"),
                             nulo("ARM_CRZ") ? QString() : s("ARM_CRZ"), s("VEN_COO").trimmed(),
                             Untsped::Data(cupons->FieldByName(QStringLiteral("CAI_DATA")).asDate()), doisOuZero(m("VEN_VLRTOTAL")), QString(),
                             doisOuZero(canc), doisOuZero(canc), QString(), doisOuZero(desc), doisOuZero(desc), QString(), doisOuZero(acmo),
                             doisOuZero(acmo), QString(), doisOuZero(base), doisOuZero(icms), doisOuZero(m("VL_ISEN")), doisOuZero(m("VL_NT")),
                             doisOuZero(m("VL_ST"))}));
    }
    // The size is read before the closing line is appended, hence the + 1: one C001, two C600 and
    // five C605 lines give 8, and the block reports 9.
    Linhas << Linha({QStringLiteral("C990"), QString::number(Linhas.size() - inicioC + 1)});
    return true;
}

bool LivroFiscalEletronico(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo)
{
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    QStringList linhas;
    QString erro;
    bool ok = LinhasLivroFiscalEletronico(Loja, Inicio, Fim, linhas, erro);
    // The file is touched only when the lines were built; a failed save puts the file name ahead
    // of the writer's own reason.
    if (ok && !GravarLinhasAnsi(Arquivo, linhas, erro)) {
        erro = QStringLiteral("Não foi possível gravar o arquivo ") + Arquivo + QStringLiteral(":\r") + erro;
        ok = false;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
    if (!ok) {
        Untfuncoes::Mensagem(kAtencao, erro);
        return false;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo gerado com sucesso."));
    // The row is logged under iLojaPadrao, whichever store the file was made for. It names months
    // only, so 5 to 20 March 2024 reads 03/2024 a 03/2024.
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 131, 4,
                        Inicio.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" a ") + Fim.toString(QStringLiteral("MM/yyyy"))
                            + QStringLiteral(" - ARQ: ") + Arquivo);
    return true;
}

namespace {

// The general text log keeps the engine's own message; the caller gets the plain text.
QString falhaCorrecaoReducaoZ()
{
    const QString texto = QStringLiteral("Falha na correção dos dados da Redução Z.");
    MDLogs->GravarLogTXT(texto + QStringLiteral(" Erro -> ") + MDDatabase->UltimoErro());
    return texto;
}

} // namespace

// Gives sales of the current store the CRZ of the reduction whose coupon range contains them. An
// empty Series means every series registered in CADECF; if none is registered, the call succeeds
// without changing anything.
bool CorrDadoReduZVend(const QDate &Inicio, const QDate &Fim, const QStringList &Series, QString &Erro)
{
    QStringList series = Series;
    if (series.isEmpty()) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT DISTINCT ECF_NUMSERIE FROM CADECF"), ds, TMDDatabase::ibtAuxiliar) != TMDDatabase::rsOk) {
            Erro = falhaCorrecaoReducaoZ();
            return false;
        }
        for (ds->First(); !ds->Eof(); ds->Next())
            series << ds->FieldByName(QStringLiteral("ECF_NUMSERIE")).asString().trimmed();
        if (series.isEmpty())
            return true;
    }
    // The CASE keeps the CAST away from coupon numbers that are not plain digits, which would
    // otherwise raise a conversion error, as SQL promises no order for testing conditions. Nine
    // digits also always fit an INTEGER. Other values become null and match no range.
    const QString reducao = QStringLiteral(
        "FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO AND Z.ARM_DATA = V.CAI_DATA AND Z.ARM_NUMSERIE = V.VEN_NUMSERIE "
        "AND CASE WHEN V.VEN_COO SIMILAR TO '[0-9]{1,9}' THEN CAST(V.VEN_COO AS INTEGER) END BETWEEN Z.ARM_COOINI AND Z.ARM_COOFIM");
    MDDatabase->IniciarTransacao(TMDDatabase::ibtAuxiliar);
    bool ok = true;
    for (const QString &serie : series) {
        // Only sales whose CRZ matches no reduction of their day and series are changed, including
        // those with a null CRZ. For example, coupon 000123 with CRZ 41 becomes 42 when that day's
        // only reduction is 42, covering 100 to 250. The final EXISTS leaves sales outside every
        // range as they are, instead of setting them to null.
        ok = MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA V SET V.VEN_CRZ = (SELECT FIRST 1 Z.ARM_CRZ ") + reducao
                                         + QStringLiteral(" ORDER BY COALESCE(Z.ARM_MANUAL, 'N')) WHERE V.LOJ_CODIGO = :L "
                                                          "AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_NUMSERIE = :S "
                                                          "AND V.VEN_COO SIMILAR TO '[0-9]{1,9}' "
                                                          "AND NOT EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO "
                                                          "AND Z.ARM_DATA = V.CAI_DATA AND Z.ARM_NUMSERIE = V.VEN_NUMSERIE "
                                                          "AND Z.ARM_CRZ = V.VEN_CRZ) AND EXISTS (SELECT 1 ")
                                         + reducao + QStringLiteral(")"),
                                     0, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLOJ_CODIGO}, {"I", Inicio}, {"F", Fim}, {"S", serie}})
          == TMDDatabase::rsOk;
        // Stopping at the first failure lets the cancellation below also undo the series already
        // updated.
        if (!ok)
            break;
    }
    if (!ok) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        Erro = falhaCorrecaoReducaoZ();
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtAuxiliar);
    return true;
}

} // namespace Untsintegra
