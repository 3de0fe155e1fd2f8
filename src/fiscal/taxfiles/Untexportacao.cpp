// The sales and Z-reduction export file: the Z reductions with their totalisers and the daily
// product totals under each, then every fiscal coupon with its items and cancellations.
#include "fiscal/taxfiles/Untexportacao.h"

#include "core/Currency.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/taxfiles/ArquivoTexto.h"

#include <QStringEncoder>
#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace Untsintegra {

namespace {

// Rounds halves up to cents before printing, so 2.345 goes out as 2.35 and the text never carries
// more than two decimals.
QString valor(Currency v)
{
    return v.roundTo(2, Currency::Rounding::HalfUp).toString(2);
}

// Prints three decimals, as in 1.500, and does no rounding of its own, unlike valor.
QString quantidade(Currency v)
{
    return v.toString(3);
}

// Gives 5 January 2026 as 20260105, with no separators.
QString data(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Builds the lookup that ties a line to its product. The bar code is preferred; when it is blank
// the internal product number takes its place. Blanks left in the ten-position text become zeros,
// so the reference itself holds no spaces. Items and daily totals both go through here and so name
// a product the same way.
QString produto(const QString &CodBarra, qint64 Codigo)
{
    const QString codigo = CodBarra.trimmed().isEmpty() ? QString::number(Codigo) : CodBarra.trimmed();
    return QStringLiteral("PRODUTO=@CODIGO,ULTIMOREGISTRO(") + Untfuncoes::AcertaTexto(codigo, QLatin1Char('D'), 10).replace(QLatin1Char(' '), QLatin1Char('0'))
         + QStringLiteral(",S)");
}

// The item's value as the printer registered it; a row stored without it, by the printer's rounding.
Currency valorRegistrado(const DataSet &Item, Currency Qtde)
{
    // The test is for null and not for zero: a stored subtotal of 0.00 is kept as registered. The
    // fallback multiplies quantity by unit price and rounds to two places, and discounts are still
    // to be taken off by the caller.
    const SqlValue v = Item.FieldByName(QStringLiteral("VIT_SUBTOTAL"));
    return v.isNull() ? Untfuncoes::ArredondarProduto({Qtde, Item.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency()}, 2) : v.asCurrency();
}

// The unit is looked up by its abbreviation, trimmed so that column padding does not end up inside
// the parentheses.
QString unidade(const QString &Unidade)
{
    return QStringLiteral("UNIDADE=@ABREVIATURA,ULTIMOREGISTRO(") + Unidade.trimmed() + QStringLiteral(",S)");
}

// One coupon, filled by position from a braced list in LinhasExportacaoDados. Reordering the
// fields without reordering that list would swap texts silently, since five neighbours are all
// QString. Here cnpj is the store's own number, while cpf holds whatever the buyer gave, person or
// company.
struct Documento
{
    QDate dia;
    qint64 controle;
    QString situacao, serie, coo, cpf, cnpj;
    Currency total;
};

// One Z reduction, also filled by position, so the field order must follow the push_back. The pair
// dia and serie links it to coupons and daily totals, and controle links it to its totalisers.
struct Reducao
{
    qint64 controle;
    QDate dia;
    QString serie;
    qint64 cro, crz, cooFim;
    Currency gt, venda;
};

// One coupon line. The subtotal is already net of both item discounts, and aliquota keeps the
// stored text because its first character later decides how the ICMS is written.
struct Item
{
    QDate dia;
    qint64 venda;
    bool cancelado;
    QString codBarra;
    qint64 produto;
    Currency qtde, subtotal;
    QString cst, unidade, aliquota;
};

// day, serial, rate key, product
using ChaveDiaria = std::tuple<QDate, QString, QString, qint64>;
// Running sums for one ChaveDiaria. Bar code and unit are descriptive and are overwritten by each
// row added; the product number is part of the key, so the rows of one entry describe the same
// product.
struct TotalDiario
{
    QString codBarra, unidade;
    Currency qtde, total;
};

// Any status other than rsOk counts as failure. The callers share one ds, so a result has to be
// read to its end before the next query is made.
bool consultar(const QString &sql, const SqlParams &p, DataSetPtr &ds)
{
    return MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) == TMDDatabase::rsOk;
}

// Trimming matters beyond looks: serial numbers and rates read here become map keys and are
// compared across tables, where padding would stop equal values from matching.
QString texto(const DataSetPtr &ds, const char *campo)
{
    return ds->FieldByName(QLatin1String(campo)).asString().trimmed();
}

} // namespace

// Turns a stored rate into the code printed for the totaliser. It is for display; finding the
// products of that totaliser goes through ChaveTotalizador instead.
QString CodigoTotalizador(const QString &Aliquota)
{
    // CANC and DESC are let through first, otherwise the last line would turn them into TCANC and
    // TDESC.
    const QString x = Aliquota.trimmed();
    if (x == QLatin1String("CANC") || x == QLatin1String("DESC"))
        return x;
    // A lone letter is doubled, F giving FF, while a numbered one such as F1 already tells
    // totalisers apart and passes unchanged below.
    if (x == QLatin1String("F") || x == QLatin1String("I") || x == QLatin1String("N"))
        return x + x;
    if (x.startsWith(QLatin1Char('F')) || x.startsWith(QLatin1Char('I')) || x.startsWith(QLatin1Char('N')))
        return x;
    // What remains is a numeric rate: commas and points go, so both 17,00 and 1700 print as T1700.
    return QStringLiteral("T") + QString(x).remove(QLatin1Char(',')).remove(QLatin1Char('.'));
}

// Gives the rate text under which daily totals are searched. It has to equal what the items store,
// because diarios is keyed by the item's rate as read, or by CANC for cancelled items.
QString ChaveTotalizador(const QString &Aliquota)
{
    const QString x = Aliquota.trimmed();
    if (x == QLatin1String("CANC") || x == QLatin1String("DESC"))
        return x;
    // The number after the letter is dropped, so F, F1 and F2 all search under FF.
    if (x.startsWith(QLatin1Char('F')) || x.startsWith(QLatin1Char('I')) || x.startsWith(QLatin1Char('N')))
        return QString(2, x.at(0));
    // Numeric rates keep their spelling, separators included, since the item's side is not
    // normalised either.
    return x;
}

// Runs all its queries first and writes lines only afterwards, so a failed query returns false
// with Linhas empty and never half filled. The reading steps fill containers keyed by day, serial,
// sale or reduction, and the writing loops then join them in memory.
bool LinhasExportacaoDados(int Loja, const QDate &Inicio, const QDate &Fim, QStringList &Linhas)
{
    Linhas.clear();
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    DataSetPtr ds;

    std::vector<Documento> documentos;
    // Takes finished (F) and cancelled (C) sales, and a null VEN_CF counts as fiscal. The left
    // join keeps a sale even if the store row is not found.
    if (!consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_SITUACAO, V.VEN_NUMSERIE, V.VEN_COO, V.VEN_VLRTOTAL, "
                                  "V.VEN_CPFCNPJ, L.LOJ_CNPJ FROM VENDA V LEFT JOIN CADLOJA L ON L.LOJ_CODIGO = V.LOJ_CODIGO "
                                  "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO IN ('F', 'C') "
                                  "AND COALESCE(V.VEN_CF, 'S') = 'S' ORDER BY V.CAI_DATA, V.VEN_CONTROLE"),
                   p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        documentos.push_back({ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                              ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger(), texto(ds, "VEN_SITUACAO"),
                              texto(ds, "VEN_NUMSERIE"), texto(ds, "VEN_COO"), texto(ds, "VEN_CPFCNPJ"), texto(ds, "LOJ_CNPJ"),
                              ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency()});

    // the printer's rows, and those typed by hand for a working printer and a reduction the
    // printer did not deliver
    std::vector<Reducao> reducoes;
    // Null flags count as N, which makes an unflagged row a printer row. If reduction 120 of one
    // serial exists both typed and from the printer, the NOT EXISTS drops the typed one, so it is
    // not exported twice.
    if (!consultar(QStringLiteral("SELECT A.ARM_CONTROLE, A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_CRO, A.ARM_CRZ, A.ARM_COOFIM, A.ARM_GTFIM, "
                                  "A.ARM_VENDABRUTA FROM ARQMAGM A WHERE A.LOJ_CODIGO = :L AND A.ARM_DATA BETWEEN :I AND :F "
                                  "AND (COALESCE(A.ARM_MANUAL, 'N') = 'N' OR (COALESCE(A.ARM_ECFQUEBRADO, 'N') = 'N' "
                                  "AND NOT EXISTS (SELECT 1 FROM ARQMAGM B WHERE B.LOJ_CODIGO = A.LOJ_CODIGO "
                                  "AND B.ARM_NUMSERIE = A.ARM_NUMSERIE AND B.ARM_CRZ = A.ARM_CRZ AND COALESCE(B.ARM_MANUAL, 'N') = 'N'))) "
                                  "ORDER BY A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_CRZ"),
                   p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        reducoes.push_back({ds->FieldByName(QStringLiteral("ARM_CONTROLE")).asInteger(), ds->FieldByName(QStringLiteral("ARM_DATA")).asDate(),
                            texto(ds, "ARM_NUMSERIE"), ds->FieldByName(QStringLiteral("ARM_CRO")).asInteger(),
                            ds->FieldByName(QStringLiteral("ARM_CRZ")).asInteger(), ds->FieldByName(QStringLiteral("ARM_COOFIM")).asInteger(),
                            ds->FieldByName(QStringLiteral("ARM_GTFIM")).asCurrency(),
                            ds->FieldByName(QStringLiteral("ARM_VENDABRUTA")).asCurrency()});

    // Keyed by day and sale number together, as the sale tables are joined. Equal keys keep their
    // insertion order in a multimap, so the query's ORDER BY decides the order of items within a
    // coupon.
    std::multimap<std::pair<QDate, qint64>, Item> itens;
    // There is no filter on the sale's situation here. Items of sales that were not read into
    // documentos are loaded too but never looked up, so they do not reach the file.
    if (!consultar(QStringLiteral("SELECT I.CAI_DATA, I.VEN_CONTROLE, I.VIT_CANCELADO, R.PRO_CODBARRA, I.PRO_CODIGO, I.VIT_QTDE, "
                                  "I.VIT_VLRUNIT, I.VIT_SUBTOTAL, I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, P.OCS_CODIGO, R.PRO_CST, P.PRO_UNIDADE, "
                                  "I.VIT_ALIQUOTA FROM VENDAITEM I "
                                  "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                  "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                  "WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA BETWEEN :I AND :F "
                                  "ORDER BY I.CAI_DATA, I.VEN_CONTROLE, I.VIT_NUMLANCTOF, I.PRO_CODIGO"),
                   p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Item it;
        it.dia = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        it.venda = ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger();
        it.cancelado = texto(ds, "VIT_CANCELADO").toUpper() == QLatin1String("S");
        it.codBarra = texto(ds, "PRO_CODBARRA");
        it.produto = ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger();
        it.qtde = ds->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        // Both discounts come off the registered value: 10.00 with 0.50 automatic and 0.30 manual
        // leaves 9.20, used later as line total and ICMS base.
        it.subtotal = valorRegistrado(*ds, it.qtde) - ds->FieldByName(QStringLiteral("VIT_VLRDESCTOAUTO")).asCurrency()
                    - ds->FieldByName(QStringLiteral("VIT_VLRDESCTO")).asCurrency();
        const QString ocs = ds->FieldByName(QStringLiteral("OCS_CODIGO")).isNull() ? QString() : texto(ds, "OCS_CODIGO");
        // Origin and tax code are joined and cut at four characters: origin 0 with code 60 gives
        // 060. A null origin adds nothing.
        it.cst = (ocs + texto(ds, "PRO_CST")).left(4);
        it.unidade = texto(ds, "PRO_UNIDADE");
        it.aliquota = texto(ds, "VIT_ALIQUOTA");
        itens.emplace(std::make_pair(it.dia, it.venda), it);
    }

    // daily product totals of the fiscal items of fiscal sales, a surcharge spread over the items
    std::map<ChaveDiaria, TotalDiario> diarios;
    // Unlike the item query, this one also requires the item itself to be fiscal, with null
    // counting as S. No ordering is asked for because the map sorts by key.
    if (!consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_NUMSERIE, V.VEN_VLRTOTAL, V.VEN_VLRBRUTO, I.VIT_CANCELADO, I.VIT_ALIQUOTA, "
                                  "I.PRO_CODIGO, R.PRO_CODBARRA, P.PRO_UNIDADE, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, I.VIT_VLRDESCTOAUTO, "
                                  "I.VIT_VLRDESCTO FROM VENDA V JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO "
                                  "AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                                  "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                  "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                  "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO IN ('F', 'C') "
                                  "AND COALESCE(V.VEN_CF, 'S') = 'S' AND COALESCE(I.VIT_CF, 'S') = 'S'"),
                   p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const bool cancelado = texto(ds, "VIT_CANCELADO").toUpper() == QLatin1String("S");
        // A cancelled item is filed under CANC whatever its rate, so it appears beneath the
        // cancellation totaliser and not in the sales of its rate.
        const ChaveDiaria k{ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), texto(ds, "VEN_NUMSERIE"),
                            cancelado ? QStringLiteral("CANC") : texto(ds, "VIT_ALIQUOTA"),
                            ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()};
        const Currency qtde = ds->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        Currency liquido = valorRegistrado(*ds, qtde) - ds->FieldByName(QStringLiteral("VIT_VLRDESCTOAUTO")).asCurrency()
                         - ds->FieldByName(QStringLiteral("VIT_VLRDESCTO")).asCurrency();
        const Currency total = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        const Currency bruto = ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
        // A sale total above the gross means a surcharge, shared in proportion: gross 100.00,
        // total 110.00, an item of 20.00 becomes 22.00. A total at or below the gross leaves the
        // item alone, and the second test keeps the division away from zero.
        if (total > bruto && bruto > Currency())
            liquido = liquido * total / bruto;
        // The first row of a key creates the entry, and later rows of the same product, day,
        // serial and rate add to it.
        TotalDiario &d = diarios[k];
        d.codBarra = texto(ds, "PRO_CODBARRA");
        d.unidade = texto(ds, "PRO_UNIDADE");
        d.qtde += qtde;
        d.total += liquido;
    }

    // Z totalisers by reduction
    std::multimap<qint64, std::pair<QString, Currency>> totais;
    // Rows of one reduction with the same rate are summed into one totaliser. Typed reductions
    // excluded earlier are read here too, but their control number is never asked for.
    if (!consultar(QStringLiteral("SELECT A.ARM_CONTROLE, T.ARA_ALIQUOTA, SUM(T.ARA_VALOR) AS VALOR FROM ARQMAGM A "
                                  "JOIN ARQMAGA T ON T.LOJ_CODIGO = A.LOJ_CODIGO AND T.ARM_CONTROLE = A.ARM_CONTROLE "
                                  "WHERE A.LOJ_CODIGO = :L AND A.ARM_DATA BETWEEN :I AND :F "
                                  "GROUP BY A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_CRZ, A.ARM_CONTROLE, T.ARA_ALIQUOTA "
                                  "ORDER BY A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_CRZ, T.ARA_ALIQUOTA"),
                   p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        totais.emplace(ds->FieldByName(QStringLiteral("ARM_CONTROLE")).asInteger(),
                       std::make_pair(texto(ds, "ARA_ALIQUOTA"), ds->FieldByName(QStringLiteral("VALOR")).asCurrency()));

    // Closes a section: a line holding a single space, not an empty one.
    const QString fim = QStringLiteral(" ");
    // Writes a reduction, then its taxes, then each totaliser followed by its products. The
    // dependent sections point to their parent by a name between @ signs and carry no reduction
    // number, so position alone shows which reduction they belong to; keep this nesting.
    for (const Reducao &z : reducoes) {
        Linhas << QStringLiteral("[ED_ECFREDUCAOZ]") << QStringLiteral("@SERVICO=I")
               << QStringLiteral("ECF=@NUMEROFABRICACAO(") + z.serie + QLatin1Char(')')
               << QStringLiteral("DATAEMISSAO=") + data(z.dia) << QStringLiteral("REINICIOOPERACAO=") + QString::number(z.cro)
               << QStringLiteral("REDUCAOZ=") + QString::number(z.crz) << QStringLiteral("OPERACAOFINAL=") + QString::number(z.cooFim)
               << QStringLiteral("GRANDETOTALFINAL=") + valor(z.gt) << QStringLiteral("VALORTOTALOPERACAO=") + valor(z.venda) << fim;
        // Both taxes are written for every reduction with a fixed value of zero.
        for (const char *imposto : {"PIS", "COFINS"})
            Linhas << QStringLiteral("[ED_ECFREDUCAOZITENS]") << QStringLiteral("@SERVICO=I")
                   << QStringLiteral("REDUCAOZ=@ED_ECFREDUCAOZ@") << QStringLiteral("IMPOSTO=") + QLatin1String(imposto)
                   << QStringLiteral("VALOR=0.00") << fim;
        // A reduction without totalisers gives an empty range, and then no daily totals are
        // written for it either.
        const auto [ini, ate] = totais.equal_range(z.controle);
        for (auto t = ini; t != ate; ++t) {
            Linhas << QStringLiteral("[ED_ECFREDUCAOZTOTAIS]") << QStringLiteral("@SERVICO=I")
                   << QStringLiteral("REDUCAOZ=@ED_ECFREDUCAOZ@") << QStringLiteral("CODIGOTOTALIZADOR=") + CodigoTotalizador(t->second.first)
                   << QStringLiteral("VALORTOTALIZADOR=") + valor(t->second.second) << fim;
            // The printed code and the search key differ on purpose: F1 prints as F1 but finds its
            // products under FF.
            const QString chave = ChaveTotalizador(t->second.first);
            // Tuples compare from left to right, so starting at the smallest possible product
            // number lands on the first product of this day, serial and rate. The loop ends as
            // soon as one of those three changes.
            for (auto d = diarios.lower_bound({z.dia, z.serie, chave, std::numeric_limits<qint64>::min()});
                 d != diarios.end() && std::get<0>(d->first) == z.dia && std::get<1>(d->first) == z.serie
                 && std::get<2>(d->first) == chave;
                 ++d)
                Linhas << QStringLiteral("[ED_ECFREDUCAOZTOTALDIARIO]") << QStringLiteral("@SERVICO=I")
                       << QStringLiteral("REDUCAOZTOTAL=@ED_REDUCAOZTOTAIS@") << produto(d->second.codBarra, std::get<3>(d->first))
                       << unidade(d->second.unidade) << QStringLiteral("QUANTIDADE=") + quantidade(d->second.qtde)
                       << QStringLiteral("VALORTOTAL=") + valor(d->second.total) << QStringLiteral("VALORPIS=0.00")
                       << QStringLiteral("VALORCOFINS=0.00") << fim;
        }
    }

    for (const Documento &doc : documentos) {
        // The query admits just F and C, so situation 0 here means a finished sale and 2 a
        // cancelled one.
        Linhas << QStringLiteral("[ED_DOCUMENTOS]") << QStringLiteral("@SERVICO=I") << QStringLiteral("EMPRESA=1")
               << QStringLiteral("FILIAL=@CGC(") + doc.cnpj + QStringLiteral(",S)") << QStringLiteral("CODIGOMODELO=2D")
               << (doc.situacao == QLatin1String("C") ? QStringLiteral("CODIGOSITUACAO=2") : QStringLiteral("CODIGOSITUACAO=0"))
               << QStringLiteral("DOCUMENTODIGITADO=") + doc.coo << QStringLiteral("VALORNOMINAL=") + valor(doc.total)
               << QStringLiteral("DATAEMISSAO=") + data(doc.dia);
        // An input mask left unfilled, for a person or a company, counts as no buyer. The PESSOA
        // line belongs to the document's section and must come before the closing line.
        if (!doc.cpf.isEmpty() && doc.cpf != QLatin1String("___.___.___-__") && doc.cpf != QLatin1String("__.___.___/____-__"))
            Linhas << QStringLiteral("PESSOA=@CGCCPF,ULTIMOREGISTRO(") + doc.cpf + QStringLiteral(",S)");
        Linhas << fim;
        // A coupon is linked when some exported reduction has the same day and serial. Without one
        // the coupon is still written, just without the link section.
        const bool ligado = std::any_of(reducoes.begin(), reducoes.end(),
                                        [&](const Reducao &z) { return z.dia == doc.dia && z.serie == doc.serie; });
        // The reductions were all written earlier, so the coupon cannot point to the latest one;
        // it names its own by serial number and date.
        if (ligado)
            Linhas << QStringLiteral("[ED_ECFREDUCAOZDOCUMENTOS]") << QStringLiteral("@SERVICO=I")
                   << QStringLiteral("DOCUMENTO=@ED_DOCUMENTOS@")
                   << QStringLiteral("REDUCAOZ=@ECF,DATAEMISSAO(@NUMEROFABRICACAO(") + doc.serie + QStringLiteral("),") + data(doc.dia)
                          + QLatin1Char(')')
                   << fim;
        // Uses the same day and sale number the items were stored under; a coupon with no items
        // gives an empty range.
        const auto [ini, ate] = itens.equal_range({doc.dia, doc.controle});
        for (auto i = ini; i != ate; ++i) {
            const Item &it = i->second;
            Linhas << QStringLiteral("[ED_DOCUMENTOITENS]") << QStringLiteral("@SERVICO=I") << QStringLiteral("DOCUMENTO=@ED_DOCUMENTOS@")
                   << produto(it.codBarra, it.produto) << QStringLiteral("QUANTIDADE=") + quantidade(it.qtde)
                   << QStringLiteral("CLASSIFICACAOTRIBUTARIA=") + it.cst
                   << QStringLiteral("NATUREZAFISCAL=@ESTRUTURA,ULTIMOREGISTRO(5102,S)") << unidade(it.unidade)
                   << QStringLiteral("VALORTOTAL=") + valor(it.subtotal);
            if (!it.aliquota.isEmpty() && it.aliquota.at(0).isDigit()) {
                // Counts on a rate of four digits without separator: 1700 stands for 17 %. On
                // 50.00 the tax is 50.00 x 1700 / 10000 = 8.50, rounded once at the end, and the
                // ICMS line slices the same text into 17.00.
                const Currency taxa = Currency::fromString(it.aliquota.left(4)); // hundredths of a percent
                // A cancelled item keeps its base and rate but its tax value is written as zero.
                Linhas << QStringLiteral("BASECALCULOICMS=") + valor(it.subtotal)
                       << QStringLiteral("ICMS=") + it.aliquota.left(2) + QLatin1Char('.') + it.aliquota.mid(2, 2)
                       << QStringLiteral("ICMSVALOR=")
                              + (it.cancelado ? QStringLiteral("0.00")
                                              : valor(Currency::productRounded({it.subtotal, taxa}, 10000, 2,
                                                                               Currency::Rounding::HalfUp)));
            } else {
                // The letter rate is passed on as stored, without the doubling used for totaliser
                // codes.
                Linhas << QStringLiteral("BASECALCULOICMS=0.00") << QStringLiteral("ICMS=") + it.aliquota
                       << QStringLiteral("ICMSVALOR=0.00");
            }
            Linhas << QStringLiteral("VALORPIS=0.00") << QStringLiteral("VALORCOFINS=0.00") << fim;
            // Follows the item's own section because it refers to it by name. The reference to the
            // coupon's link is left blank when that section was not written, and the whole
            // quantity counts as cancelled.
            if (it.cancelado)
                Linhas << QStringLiteral("[ED_ECFREDUCAOZDOCUMENTOITENS]") << QStringLiteral("@SERVICO=I")
                       << QStringLiteral("ITEMDOCUMENTO=@ED_DOCUMENTOITENS@")
                       << (ligado ? QStringLiteral("REDUCAOZDOCUMENTO=@ED_ECFREDUCAOZDOCUMENTOS@") : QStringLiteral("REDUCAOZDOCUMENTO="))
                       << QStringLiteral("QUANTIDADECANCELADA=") + quantidade(it.qtde) << fim;
        }
    }
    // A period without rows also ends here: true with an empty list.
    return true;
}

// Reads, then writes, and reports the outcome after the wait box is gone. The audit row is reached
// only when the file was written.
bool ExportarDados(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo)
{
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    QStringList linhas;
    const bool lidas = LinhasExportacaoDados(Loja, Inicio, Fim, linhas);
    QString erro;
    bool gravado = false;
    // Nothing is written when a query failed, so an existing file of that name is not replaced by
    // a partial one.
    if (lidas) {
        gravado = GravarLinhasAnsi(Arquivo, linhas, erro);
    }
    // Closes the wait box on every path, before any return, so it cannot stay open over the
    // messages that follow.
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
    if (!lidas)
        return false;
    if (!gravado) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar o arquivo ") + Arquivo + QStringLiteral(":\r") + erro);
        return false;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo gerado com sucesso."));
    // The audit text gives the period by month and year, so the exact days are not recorded in it.
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 132, 4,
                        Inicio.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" a ") + Fim.toString(QStringLiteral("MM/yyyy"))
                            + QStringLiteral(" - ARQ: ") + Arquivo);
    return true;
}

} // namespace Untsintegra
