// The SINTEGRA document and stock records: the goods receipts and the store's NF-e (50, 53, 54), the
// transport documents received (70), the month's initial stock count (74) and the stock items they
// name (75).
#include "fiscal/taxfiles/Untsintegra_documentos.h"

#include "core/Untfuncoes_validation.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"

#include <algorithm>
#include <tuple>

namespace Untsintegra {

using namespace CampoSintegra;

namespace {

// Any result other than rsOk comes back as false, and callers return at once. Successive reads
// pass the same ds, so the rows of one query must be consumed before the next one runs.
bool lerConsulta(const QString &sql, const SqlParams &p, DataSetPtr &ds)
{
    return MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) == TMDDatabase::rsOk;
}

QString texto(const DataSetPtr &ds, const char *campo)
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

// Rounds half up to two decimals, so 2.345 becomes 2.35. Where it is called matters: rounding
// parts before a sum can give a different cent than rounding the sum.
Currency centavos(Currency v)
{
    return v.roundTo(2, Currency::Rounding::HalfUp);
}

// Works on its own copy of the text and drops only dots, hyphens and slashes: 12.345-6/7 becomes
// 1234567. Spaces and letters stay.
QString semPontuacao(QString ie)
{
    return ie.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

// rates are written in hundredths of a percent, like values
QString taxa(Currency Aliquota, int Largura)
{
    return valor(Aliquota, Largura);
}

QString itemEstoque(qint64 Codigo)
{
    return alfa(QStringLiteral("I") + QString::number(Codigo), 14);
}

// The conditions an NF-e counts under: issued (numbered), finished or cancelled, of a closed day.
const char *const kCondicoesNFe = "V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_TIPOVENDA = 6 "
                                  "AND V.VEN_SITUACAO IN ('F', 'C') AND COALESCE(N.VNE_NUMERO, 0) > 0 AND S.CAI_ABERTO = 'N' ";

} // namespace

namespace {

// The goods receipts of the period whose model belongs to record 50, their lines, and the
// documents of the models of record 70.
bool lerRecebimentos(const SqlParams &p, DocumentosSintegra &D)
{
    DataSetPtr ds;
    // The inner joins drop a receipt whose supplier or model row is missing, while a supplier
    // without a city stays with an empty state. No order is asked for, since LerDocumentosSintegra
    // sorts the documents once the NF-e have been added.
    if (!lerConsulta(QStringLiteral("SELECT R.REC_DATA, R.FOR_CODIGO, R.REC_NOTAFISCAL, R.REC_MODELONF, R.REC_SERIE, R.REC_EMITENTE, "
                                  "R.REC_CFOPPADRAO, R.REC_VLRFRETE, R.REC_VLRSEGURO, R.REC_VLRPISCOFINS, R.REC_OUTRASDESPESAS, "
                                  "R.REC_TOTBASECALCULOST, R.REC_TOTICMSST, R.REC_CODANTTRIBUTARIA, F.FOR_CNPJ, F.FOR_IE, CI.CID_UF, "
                                  "(SELECT COUNT(*) FROM ESTRECEBIMENTOITEM I WHERE I.LOJ_CODIGO = R.LOJ_CODIGO AND I.REC_DATA = R.REC_DATA "
                                  "AND I.FOR_CODIGO = R.FOR_CODIGO AND I.REC_NOTAFISCAL = R.REC_NOTAFISCAL) AS QTDE_ITEM "
                                  "FROM ESTRECEBIMENTO R JOIN CADFORNECEDOR F ON F.LOJ_CODIGO = R.LOJ_CODIGO AND F.FOR_CODIGO = R.FOR_CODIGO "
                                  "JOIN CADMODELODOCFISCAL M ON M.MDF_CODIGO = R.REC_MODELONF "
                                  "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = F.CID_CODIGO "
                                  "WHERE R.LOJ_CODIGO = :L AND R.REC_DATA BETWEEN :I AND :F AND M.MDF_REGSINTEGRA = '50'"),
                     p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        DocumentoSintegra d;
        // The type decides whose registration the records carry: contraparte() gives a receipt its
        // supplier's. venda is left at 0, which marks the document as a receipt in chave() and in
        // the record 50 sums.
        d.tipoOperacao = QStringLiteral("ENTRADA");
        // Receipt lines carry ITE_CODIGO, so record 54 writes them as stock items and keeps them
        // out of Produtos.
        d.item = true;
        d.data = ds->FieldByName(QStringLiteral("REC_DATA")).asDate();
        d.cliente = inteiro(ds, "FOR_CODIGO");
        d.nota = texto(ds, "REC_NOTAFISCAL");
        d.modelo = inteiro(ds, "REC_MODELONF");
        d.serie = texto(ds, "REC_SERIE");
        d.emitente = texto(ds, "REC_EMITENTE");
        d.cfopPadrao = inteiro(ds, "REC_CFOPPADRAO");
        d.frete = moeda(ds, "REC_VLRFRETE");
        d.seguro = moeda(ds, "REC_VLRSEGURO");
        d.pisCofins = moeda(ds, "REC_VLRPISCOFINS");
        d.outras = moeda(ds, "REC_OUTRASDESPESAS");
        d.bcSt = moeda(ds, "REC_TOTBASECALCULOST");
        d.icmsSt = moeda(ds, "REC_TOTICMSST");
        d.codAntecipacao = texto(ds, "REC_CODANTTRIBUTARIA");
        // Divides the shared expenses in record 54 and tells which line is the last one.
        d.qtdeItem = int(inteiro(ds, "QTDE_ITEM"));
        d.cnpj = texto(ds, "FOR_CNPJ");
        d.ie = semPontuacao(texto(ds, "FOR_IE"));
        d.uf = texto(ds, "CID_UF");
        D.documentos.push_back(d);
    }

    // the lines of every receipt of the period (those of transport documents too, for record 75)
    if (!lerConsulta(QStringLiteral("SELECT I.REC_DATA, I.FOR_CODIGO, I.REC_NOTAFISCAL, I.RCI_CFOP, E.ITE_CST, I.RCI_SEQITEMNF, I.ITE_CODIGO, "
                                  "I.RCI_QTDENF, I.RCI_VLRNF, I.RCI_DESCTO, I.RCI_BCICMS, I.RCI_ICMS, I.RCI_RICMS, I.RCI_VLRICMS, "
                                  "I.RCI_SUBST, I.RCI_IPI FROM ESTRECEBIMENTOITEM I "
                                  "LEFT JOIN RCADITEMESTOQUE E ON E.LOJ_CODIGO = I.LOJ_CODIGO AND E.ITE_CODIGO = I.ITE_CODIGO "
                                  "WHERE I.LOJ_CODIGO = :L AND I.REC_DATA BETWEEN :I AND :F AND I.FOR_CODIGO IS NOT NULL "
                                  "AND I.REC_NOTAFISCAL IS NOT NULL"),
                     p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // venda stays 0 here. Supplier, date and note number are read from the same columns as the
        // receipt's, untrimmed in both places, because chave() compares them exactly; trimming
        // only one side would detach the lines from their document.
        ItemDocumentoSintegra it;
        it.data = ds->FieldByName(QStringLiteral("REC_DATA")).asDate();
        it.cliente = inteiro(ds, "FOR_CODIGO");
        it.nota = texto(ds, "REC_NOTAFISCAL");
        it.lancto = inteiro(ds, "RCI_SEQITEMNF");
        it.codigo = inteiro(ds, "ITE_CODIGO");
        it.cfop = inteiro(ds, "RCI_CFOP");
        it.cst = texto(ds, "ITE_CST");
        it.subst = texto(ds, "RCI_SUBST");
        it.qtde = moeda(ds, "RCI_QTDENF");
        it.unitLiquido = moeda(ds, "RCI_VLRNF");
        it.descto = moeda(ds, "RCI_DESCTO");
        // the line's value net of its discount; the base of the document is the exact sum of the
        // lines' bases, the line's own base goes to cents
        it.totalLiquido = Currency::productRounded({it.unitLiquido, Currency(1) - it.descto / qint64(100), it.qtde}, 1, 2,
                                                   Currency::Rounding::HalfUp);
        // Quantity times unit base is kept unrounded for record 50, while record 54 writes the
        // rounded bcIcms. Three lines of 1.004 thus sum to 3.012 instead of 3.00.
        it.bcSt = it.qtde * moeda(ds, "RCI_BCICMS");
        it.bcIcms = centavos(it.bcSt);
        it.aliquota = moeda(ds, "RCI_ICMS");
        it.reducao = moeda(ds, "RCI_RICMS");
        it.vlrIcms = moeda(ds, "RCI_VLRICMS");
        it.ipi = moeda(ds, "RCI_IPI");
        D.itens.push_back(it);
    }

    // Transport documents sit in the same receipts table and are told apart by their model's
    // record type. The order asked for here is the final one, as nothing sorts D.transportes
    // later.
    if (!lerConsulta(QStringLiteral("SELECT R.REC_DATA, R.FOR_CODIGO, F.FOR_CNPJ, F.FOR_IE, CI.CID_UF, R.REC_MODELONF, R.REC_SERIE, "
                                  "R.REC_SUBSERIE, R.REC_NOTAFISCAL, R.REC_CFOPPADRAO, R.REC_VLRTOTALNF, R.REC_TOTBASECALCULO, "
                                  "R.REC_TOTICMS, R.REC_VLRISENTA, R.REC_VLROUTRAS, R.REC_MODFRETE "
                                  "FROM ESTRECEBIMENTO R JOIN CADFORNECEDOR F ON F.LOJ_CODIGO = R.LOJ_CODIGO AND F.FOR_CODIGO = R.FOR_CODIGO "
                                  "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = F.CID_CODIGO "
                                  "JOIN CADMODELODOCFISCAL M ON M.MDF_CODIGO = R.REC_MODELONF "
                                  "WHERE R.LOJ_CODIGO = :L AND R.REC_DATA BETWEEN :I AND :F AND M.MDF_REGSINTEGRA = '70' "
                                  "ORDER BY R.REC_DATA, R.FOR_CODIGO, R.REC_NOTAFISCAL"),
                     p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TransporteSintegra t;
        t.data = ds->FieldByName(QStringLiteral("REC_DATA")).asDate();
        t.fornecedor = inteiro(ds, "FOR_CODIGO");
        t.cnpj = texto(ds, "FOR_CNPJ");
        t.ie = texto(ds, "FOR_IE");
        t.uf = texto(ds, "CID_UF");
        t.modelo = inteiro(ds, "REC_MODELONF");
        t.serie = texto(ds, "REC_SERIE");
        t.subserie = texto(ds, "REC_SUBSERIE");
        t.nota = texto(ds, "REC_NOTAFISCAL");
        t.cfop = inteiro(ds, "REC_CFOPPADRAO");
        t.total = moeda(ds, "REC_VLRTOTALNF");
        t.baseIcms = moeda(ds, "REC_TOTBASECALCULO");
        t.icms = moeda(ds, "REC_TOTICMS");
        t.isenta = moeda(ds, "REC_VLRISENTA");
        t.outras = moeda(ds, "REC_VLROUTRAS");
        // Trimmed because Registros70 compares it with a bare 9, which a padded column value would
        // not equal.
        t.modFrete = texto(ds, "REC_MODFRETE").trimmed();
        D.transportes.push_back(t);
    }
    return true;
}

// A document's key among the lines: an NF-e by its sale, a receipt by its supplier and number.
using ChaveDocumento = std::tuple<qint64, QDate, qint64, QString>;

// An NF-e leaves customer and number out of its key because its lines do not carry them. Sale 120
// of 5 March for customer 7 gives (120, 5 March, 0, empty); a receipt gives (0, date, supplier,
// number).
ChaveDocumento chave(const DocumentoSintegra &d)
{
    return d.venda ? ChaveDocumento{d.venda, d.data, 0, QString()} : ChaveDocumento{0, d.data, d.cliente, d.nota};
}

// Takes the fields as they stand, so it depends on the readers: receipt lines leave venda at 0,
// and NF-e lines leave cliente and nota unset. Filling either of those for an NF-e line would stop
// it matching its document.
ChaveDocumento chave(const ItemDocumentoSintegra &i)
{
    return {i.venda, i.data, i.cliente, i.nota};
}

} // namespace

bool LerDocumentosSintegra(int Loja, const QDate &Inicio, const QDate &Fim, bool Entradas, bool Reg74, DocumentosSintegra &D)
{
    // D is emptied first, so nothing is carried over from an earlier call. When a later read
    // fails, the function returns false with D partly filled, and its content should not be used.
    D = {};
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    DataSetPtr ds;
    // Receipts must be read before the two sorts below, which put them and the NF-e into one
    // common order.
    if (Entradas && !lerRecebimentos(p, D))
        return false;

    // The till joins exist to reach CAIXASITUACAO, whose flag tells a closed day. kCondicoesNFe
    // relies on the aliases V, N and S, and the query of the lines reuses it, so documents and
    // lines are chosen by the same rules. The customer is a left join, so an NF-e without one is
    // still read.
    if (!lerConsulta(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_SITUACAO, COALESCE(N.VNE_TIPONF, 'V') AS TIPONF, "
                                  "N.CLI_CODIGO, N.VNE_SERIE, N.VNE_NUMERO, N.CFO_CODIGO, N.VNE_VLRFRETE, N.VNE_VLRSEGURO, "
                                  "N.VNE_TOTPIS, N.VNE_TOTCOFINS, N.VNE_OUTRASDESPESAS, N.VNE_TOTBCICMSST, N.VNE_TOTICMSST, "
                                  "C.CLI_CPFCNPJ, C.CLI_IE, CI.CID_UF, (SELECT COUNT(*) FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO "
                                  "AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE) AS QTDE_ITEM "
                                  "FROM VENDANFE N JOIN VENDA V ON V.LOJ_CODIGO = N.LOJ_CODIGO AND V.CAI_DATA = N.CAI_DATA "
                                  "AND V.VEN_CONTROLE = N.VEN_CONTROLE "
                                  "JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.PDV_CODIGO = V.PDV_CODIGO "
                                  "AND CX.CAI_DATA = V.CAI_DATA AND CX.CAI_ABERTURA = V.CAI_ABERTURA "
                                  "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = CX.LOJ_CODIGO AND S.CAI_DATA = CX.CAI_DATA "
                                  "LEFT JOIN CADCLIENTE C ON C.LOJ_CODIGO = N.LOJ_CODIGO AND C.CLI_CODIGO = N.CLI_CODIGO "
                                  "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = C.CID_CODIGO WHERE ")
                       + QLatin1String(kCondicoesNFe),
                   p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Model and issuer are not read for an NF-e: it keeps the struct's defaults, 55 and P.
        DocumentoSintegra d;
        const QString tipo = texto(ds, "TIPONF").trimmed().toUpper();
        // E and S are recognised after trimming and upper-casing; any other value, including the V
        // that stands in for null, counts as a sale.
        d.tipoOperacao = tipo == QLatin1String("E")   ? QStringLiteral("NFEENTRADA")
                         : tipo == QLatin1String("S") ? QStringLiteral("NFESAIDA")
                                                      : QStringLiteral("NFEVENDA");
        // Only the S type names stock items. This must agree with the choice of code for the lines
        // further down, which tests the same TIPONF.
        d.item = tipo == QLatin1String("S");
        d.data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        d.venda = inteiro(ds, "VEN_CONTROLE");
        // Serves the sort order of the documents only; chave() ignores the customer of an NF-e.
        d.cliente = inteiro(ds, "CLI_CODIGO");
        d.numero = inteiro(ds, "VNE_NUMERO");
        d.nota = QString::number(d.numero);
        d.cfopPadrao = inteiro(ds, "CFO_CODIGO");
        d.serie = texto(ds, "VNE_SERIE");
        d.frete = centavos(moeda(ds, "VNE_VLRFRETE"));
        d.seguro = centavos(moeda(ds, "VNE_VLRSEGURO"));
        // PIS and COFINS are rounded apart and then added: 1.234 and 2.344 give 1.23 + 2.34 =
        // 3.57, where rounding their sum would give 3.58.
        d.pisCofins = centavos(moeda(ds, "VNE_TOTPIS")) + centavos(moeda(ds, "VNE_TOTCOFINS"));
        d.outras = centavos(moeda(ds, "VNE_OUTRASDESPESAS"));
        d.bcSt = centavos(moeda(ds, "VNE_TOTBCICMSST"));
        d.icmsSt = centavos(moeda(ds, "VNE_TOTICMSST"));
        // Read by record 50 only, where it turns the last character into S.
        d.cancelada = texto(ds, "VEN_SITUACAO").trimmed() == QLatin1String("C");
        d.qtdeItem = int(inteiro(ds, "QTDE_ITEM"));
        // the counterparty: the customer of a sale, the store itself for its own moves of goods
        d.cnpj = texto(ds, "CLI_CPFCNPJ");
        d.ie = semPontuacao(texto(ds, "CLI_IE"));
        d.uf = texto(ds, "CID_UF");
        D.documentos.push_back(d);
    }
    // This is the order in which the records are written. Types sort by their text, so receipts
    // come first, then NFEENTRADA, NFESAIDA and NFEVENDA. The number is compared as text too,
    // which puts 10 before 9.
    std::stable_sort(D.documentos.begin(), D.documentos.end(), [](const DocumentoSintegra &a, const DocumentoSintegra &b) {
        return std::make_tuple(a.tipoOperacao, a.data, a.cliente, a.nota) < std::make_tuple(b.tipoOperacao, b.data, b.cliente, b.nota);
    });

    // Quantity, price and discounts come from the sale's line, the tax figures from its NF-e
    // counterpart. Requiring a quantity above zero is also what allows the division by it.qtde
    // below.
    if (!lerConsulta(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO, I.PRO_CODIGO, NI.ITE_CODIGO, "
                                  "COALESCE(N.VNE_TIPONF, 'V') AS TIPONF, NI.CFO_CODIGO, NI.OCS_CODIGO, NI.ICM_CST, I.VIT_QTDE, "
                                  "I.VIT_VLRUNIT, I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, NI.VIN_ALIQICMS, NI.VIN_ALIQICMSREDBC, "
                                  "NI.VIN_BCICMS, NI.VIN_VLRICMS, NI.VIN_BCICMSST, NI.VIN_VLRICMSST, NI.VIN_VLRIPI "
                                  "FROM VENDAITEMNFE NI JOIN VENDAITEM I ON I.LOJ_CODIGO = NI.LOJ_CODIGO AND I.CAI_DATA = NI.CAI_DATA "
                                  "AND I.VEN_CONTROLE = NI.VEN_CONTROLE AND I.VIT_NUMLANCTO = NI.VIT_NUMLANCTO "
                                  "JOIN VENDA V ON V.LOJ_CODIGO = NI.LOJ_CODIGO AND V.CAI_DATA = NI.CAI_DATA AND V.VEN_CONTROLE = NI.VEN_CONTROLE "
                                  "JOIN VENDANFE N ON N.LOJ_CODIGO = NI.LOJ_CODIGO AND N.CAI_DATA = NI.CAI_DATA AND N.VEN_CONTROLE = NI.VEN_CONTROLE "
                                  "JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.PDV_CODIGO = V.PDV_CODIGO "
                                  "AND CX.CAI_DATA = V.CAI_DATA AND CX.CAI_ABERTURA = V.CAI_ABERTURA "
                                  "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = CX.LOJ_CODIGO AND S.CAI_DATA = CX.CAI_DATA WHERE ")
                       + QLatin1String(kCondicoesNFe)
                       + QStringLiteral("AND I.VIT_QTDE > 0 AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' "
                                        "ORDER BY V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO"),
                   p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ItemDocumentoSintegra it;
        it.data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        it.venda = inteiro(ds, "VEN_CONTROLE");
        it.lancto = inteiro(ds, "VIT_NUMLANCTO");
        const bool saida = texto(ds, "TIPONF").trimmed().toUpper() == QLatin1String("S");
        // The code is a stock item's for type S and a sale product's otherwise. The two number
        // ranges are separate, so a code means nothing without its document's item flag.
        it.codigo = saida ? inteiro(ds, "ITE_CODIGO") : inteiro(ds, "PRO_CODIGO");
        it.cfop = inteiro(ds, "CFO_CODIGO");
        // The first character of the origin goes before the CST: origin 0 with CST 60 gives 060. A
        // null origin adds nothing and leaves 60.
        const QString origem = ds->FieldByName(QStringLiteral("OCS_CODIGO")).isNull() ? QString() : texto(ds, "OCS_CODIGO").left(1);
        it.cst = origem + texto(ds, "ICM_CST").trimmed();
        it.qtde = moeda(ds, "VIT_QTDE");
        const Currency unit = moeda(ds, "VIT_VLRUNIT"), descAuto = moeda(ds, "VIT_VLRDESCTOAUTO");
        // The automatic discount is an amount for the whole line, so it is spread over the
        // quantity: a unit price of 10.00, a discount of 3.00 and a quantity of 6 give 9.50.
        it.unitLiquido = unit - descAuto / it.qtde;
        // A line whose net unit price is zero or less is dropped here, so it reaches neither the
        // record 50 sums nor records 54 and 75.
        if (it.unitLiquido <= Currency())
            continue;
        // The gross value and both discounts are rounded one by one: 3 x 3.333 gives 10.00, less
        // 0.50 and 0.25 leaves 9.25. The second discount lowers only this total, not unitLiquido.
        it.totalLiquido = Currency::productRounded({it.qtde, unit}, 1, 2, Currency::Rounding::HalfUp) - centavos(descAuto)
                        - centavos(moeda(ds, "VIT_VLRDESCTO"));
        // The rate is part of the grouping key of record 50, so differences beyond the third
        // decimal must go, or one rate could split into two records.
        it.aliquota = moeda(ds, "VIN_ALIQICMS").roundTo(3, Currency::Rounding::HalfUp);
        it.reducao = moeda(ds, "VIN_ALIQICMSREDBC");
        // the NF-e keeps each line's own ICMS bases (not per unit)
        it.bcIcms = centavos(moeda(ds, "VIN_BCICMS"));
        it.vlrIcms = centavos(moeda(ds, "VIN_VLRICMS"));
        // Substituted amounts have their own fields here, and subst keeps its default N. Record 54
        // therefore writes an NF-e line's base in the ordinary base column.
        it.bcSt = centavos(moeda(ds, "VIN_BCICMSST"));
        it.vlrSt = centavos(moeda(ds, "VIN_VLRICMSST"));
        it.ipi = centavos(moeda(ds, "VIN_VLRIPI"));
        D.itens.push_back(it);
    }
    // itensDe() finds a document's lines by binary search and needs exactly this order by key.
    // Receipt lines come first, since their sale is 0. Lines added or changed after this sort
    // could be missed.
    std::stable_sort(D.itens.begin(), D.itens.end(), [](const ItemDocumentoSintegra &a, const ItemDocumentoSintegra &b) {
        return std::make_pair(chave(a), a.lancto) < std::make_pair(chave(b), b.lancto);
    });

    if (Reg74) {
        // The count is stored under the first day of its month, so a period starting on 15 March
        // looks for 1 March. The match is exact.
        const QDate mes(Inicio.year(), Inicio.month(), 1);
        if (!lerConsulta(QStringLiteral("SELECT C.CTI_REFERENCIA, C.ITE_CODIGO, C.CTI_QTDE, C.CTI_VALOR FROM ESTCONTAGEMINICIAL C "
                                      "WHERE C.LOJ_CODIGO = :L AND C.CTI_REFERENCIA = :R ORDER BY C.ITE_CODIGO, C.CTI_VALOR"),
                       {{"L", Loja}, {"R", mes}}, ds))
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            D.contagem.push_back({ds->FieldByName(QStringLiteral("CTI_REFERENCIA")).asDate(), inteiro(ds, "ITE_CODIGO"),
                                  moeda(ds, "CTI_QTDE"), moeda(ds, "CTI_VALOR")});
    }

    // The stock register is read only when some line, count or document could name an item;
    // otherwise itensEstoque stays empty and Registros75Itens writes nothing.
    const bool temItens = !D.contagem.empty() || !D.itens.empty()
                       || std::any_of(D.documentos.begin(), D.documentos.end(), [](const DocumentoSintegra &d) { return d.item; });
    if (temItens) {
        // An item missing from either table does not enter the map, and Registros75Itens passes
        // over codes it cannot find there.
        if (!lerConsulta(QStringLiteral("SELECT E.ITE_CODIGO, E.ITE_DESCRICAO, E.ITE_UNIDADE FROM CADITEMESTOQUE E "
                                      "JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = E.LOJ_CODIGO AND R.ITE_CODIGO = E.ITE_CODIGO "
                                      "WHERE E.LOJ_CODIGO = :L"),
                       {{"L", Loja}}, ds))
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            D.itensEstoque[inteiro(ds, "ITE_CODIGO")] = {texto(ds, "ITE_DESCRICAO").trimmed(), texto(ds, "ITE_UNIDADE").trimmed()};
    }
    return true;
}

namespace {

struct Contraparte
{
    QString cnpj, ie, uf;
};

// The store stands as its own counterparty in the NF-e of types S and E. Receipts keep their
// supplier's registration and sales their customer's.
Contraparte contraparte(const DocumentoSintegra &d, const LojaSintegra &Loja)
{
    if (d.tipoOperacao == QLatin1String("NFESAIDA") || d.tipoOperacao == QLatin1String("NFEENTRADA"))
        return {Loja.cnpj, Loja.ieLimpa(), Loja.uf};
    return {d.cnpj, d.ie, d.uf};
}

// the lines of one document, from its first in the items list
std::pair<std::vector<ItemDocumentoSintegra>::const_iterator, std::vector<ItemDocumentoSintegra>::const_iterator>
itensDe(const DocumentosSintegra &D, const DocumentoSintegra &d)
{
    // Two comparators are needed because lower_bound calls its test with the element first and
    // upper_bound with the key first. Both must follow the order used to sort D.itens.
    const auto menor = [](const ItemDocumentoSintegra &i, const ChaveDocumento &k) { return chave(i) < k; };
    const auto maior = [](const ChaveDocumento &k, const ItemDocumentoSintegra &i) { return k < chave(i); };
    const ChaveDocumento k = chave(d);
    // Without matching lines both ends are equal and the callers' loops do not run. The iterators
    // point into D.itens, so they hold only while that vector is unchanged.
    return {std::lower_bound(D.itens.begin(), D.itens.end(), k, menor), std::upper_bound(D.itens.begin(), D.itens.end(), k, maior)};
}

// Keeps the last six characters, so 1234567 is written as 234567. Trimming comes first, or
// trailing blanks would take up some of the six places.
QString numeroNota(const QString &Nota)
{
    return num(Nota.trimmed().right(6), 6);
}

} // namespace

// The documents are walked once per record type, so the 50 lines come out before the 53 and those
// before the 54. Produtos and Precos are added to without being cleared, so a lower price already
// in Precos is kept.
void RegistrosDocumentos(const DocumentosSintegra &D, const LojaSintegra &Loja, bool Reg53, const IncluirRegistro &Incluir,
                         std::set<qint64> &Produtos, std::map<qint64, Currency> &Precos)
{
    // 50: one line per document, ICMS rate and CFOP
    for (const DocumentoSintegra &d : D.documentos) {
        struct Grupo
        {
            Currency total, bc, icms, outras;
        };
        // Lines of 100.00 and 50.00 at 18 percent and one of 30.00 at 12, with one CFOP, give two
        // records: 30.00 at 12 percent, then 150.00 at 18. A document without lines gets no record
        // 50.
        std::map<std::pair<Currency, qint64>, Grupo> grupos; // rate, CFOP
        const auto [ini, fim] = itensDe(D, d);
        for (auto it = ini; it != fim; ++it) {
            Grupo &g = grupos[{it->aliquota, it->cfop}];
            g.total += it->totalLiquido;
            if (d.venda) {
                // The NF-e amounts were rounded to cents when read, so they are summed as they
                // are; substituted ICMS goes to the other values.
                g.bc += it->bcIcms;
                g.icms += it->vlrIcms;
                g.outras += it->vlrSt;
            } else if (it->subst == QLatin1String("N")) { // a receipt's own ICMS
                // For a receipt bcSt holds the unrounded own base, not a substituted one. The
                // cents are settled only after the lines have been summed.
                g.bc += it->bcSt;
                g.icms += it->vlrIcms;
            } else if (it->subst == QLatin1String("S")) { // ICMS already paid by substitution
                g.outras += it->vlrIcms;
            }
        }
        const Contraparte c = contraparte(d, Loja);
        QString ie = c.ie;
        // A blank registration becomes ISENTO only outside receipts and when the document has at
        // most 11 digits, the length of a CPF, or is empty. A company's 14-digit CNPJ keeps the
        // blank.
        if (d.tipoOperacao != QLatin1String("ENTRADA") && Untfuncoes::DocumentoSemMascara(c.cnpj).size() <= 11 && ie.trimmed().isEmpty())
            ie = QStringLiteral("ISENTO");
        for (const auto &[k, g] : grupos)
            Incluir(50, QStringLiteral("50") + Untfuncoes::DocumentoArquivo(c.cnpj, 14) + alfa(ie, 14) + data(d.data) + alfa(c.uf, 2) + num(d.modelo, 2)
                            + alfa(d.serie, 3) + numeroNota(d.nota) + num(k.second, 4) + alfa(d.emitente, 1) + valor(g.total, 13)
                            + valor(g.bc, 13) + valor(g.icms, 13) + valor(Currency(), 13) + valor(g.outras, 13) + taxa(k.first, 4)
                            + (d.cancelada ? QStringLiteral("S") : QStringLiteral("N")));
    }

    // 53: the substituted ICMS of a document
    if (Reg53)
        for (const DocumentoSintegra &d : D.documentos) {
            // One positive amount, base or ICMS, is enough for a record. Both come from the
            // document's own totals, not from its lines.
            if (d.bcSt <= Currency() && d.icmsSt <= Currency())
                continue;
            const Contraparte c = contraparte(d, Loja);
            // The CFOP is the document's default one, as there is one record per document here.
            // Expenses are the sum of freight, insurance and others, without PIS/COFINS. The
            // closing 29 blanks fill the line up to SINTEGRA's 126 characters.
            Incluir(53, QStringLiteral("53") + Untfuncoes::DocumentoArquivo(c.cnpj, 14) + alfa(c.ie, 14) + data(d.data) + alfa(c.uf, 2) + num(d.modelo, 2)
                            + alfa(d.serie, 3) + numeroNota(d.nota) + num(d.cfopPadrao, 4) + alfa(d.emitente, 1) + valor(d.bcSt, 13)
                            + valor(d.icmsSt, 13) + valor(d.outras + d.frete + d.seguro, 13) + QStringLiteral("N") + alfa(d.codAntecipacao, 1)
                            + QString(29, QLatin1Char(' ')));
        }

    // 54: the lines of each document, then its freight, insurance, PIS/COFINS and other expenses;
    // freight and other expenses are shared out over the lines, the last one taking the remainder
    for (const DocumentoSintegra &d : D.documentos) {
        const Contraparte c = contraparte(d, Loja);
        const QString cabeca = QStringLiteral("54") + Untfuncoes::DocumentoArquivo(c.cnpj, 14) + num(d.modelo, 2) + alfa(d.serie, 3) + numeroNota(d.nota);
        const Currency despesas = centavos(d.frete + d.outras);
        // With expenses of 10.00 and three lines, the share is 3.33. A document counting no lines
        // gets a zero share, which avoids dividing by zero.
        const Currency parte = d.qtdeItem > 0 ? centavos(despesas / qint64(d.qtdeItem)) : Currency();
        Currency repartido;
        // Ends up as the CFOP of the last line written, which the expense lines below take over;
        // it stays 0 if there were no lines.
        qint64 cfop = 0;
        int posicao = 1, numero = 0;
        const auto [ini, fim] = itensDe(D, d);
        for (auto it = ini; it != fim; ++it, ++posicao) {
            ++numero;
            // For a receipt this is the value before the percentage discount. For an NF-e the
            // automatic discount is already inside unitLiquido, and descto is zero.
            const Currency bruto = Currency::productRounded({it->unitLiquido, it->qtde}, 1, 2, Currency::Rounding::HalfUp);
            // The divisor 100 turns the percentage into an amount: 5 percent of 200.00 gives
            // 10.00.
            const Currency desconto = Currency::productRounded({it->descto, bruto}, 100, 2, Currency::Rounding::HalfUp);
            // The last line takes what is left: after 3.33 and 3.33 out of 10.00, the third gets
            // 3.34, so the shares add up to the expenses.
            const Currency minhaParte = d.qtdeItem == posicao ? despesas - repartido : parte;
            const Currency ajuste = centavos(minhaParte - desconto);
            // Adds the share before the discount is taken off; adding ajuste instead would spoil
            // the last line's remainder.
            repartido += minhaParte;
            // Decides which of the two base columns of the record receives bcIcms; the other one
            // is written as zero.
            const bool substituido = it->subst.trimmed().toUpper() == QLatin1String("S");
            cfop = it->cfop;
            QString codigo;
            if (d.item) {
                codigo = itemEstoque(it->codigo);
            } else {
                codigo = produto(it->codigo);
                Produtos.insert(it->codigo);
                // Keeps the lowest net unit price seen for the product across documents: 9.50 and
                // then 9.20 leaves 9.20, and a later 9.80 changes nothing.
                const auto f = Precos.find(it->codigo);
                if (f == Precos.end() || it->unitLiquido < f->second)
                    Precos[it->codigo] = it->unitLiquido;
            }
            Incluir(54, cabeca + num(it->cfop, 4) + alfa(it->cst, 3) + num(numero, 3) + codigo + quantidade(it->qtde, 11)
                            + valor(bruto, 12) + valor(ajuste, 12) + valor(substituido ? Currency() : it->bcIcms, 12)
                            + valor(substituido ? it->bcIcms : Currency(), 12) + valor(it->ipi, 12)
                            + taxa(it->aliquota, 4));
        }
        // These codes take the place of the line number, and the CST and item columns are left
        // blank. The amounts are the document's full ones, and a zero amount gets no line.
        const std::pair<const char *, Currency> despesasNota[] = {{"991", d.frete}, {"992", d.seguro}, {"993", d.pisCofins}, {"999", d.outras}};
        for (const auto &[codigo, v] : despesasNota)
            if (v > Currency())
                Incluir(54, cabeca + num(cfop, 4) + QStringLiteral("   ") + QLatin1String(codigo) + QString(14, QLatin1Char(' '))
                                + QString(11, QLatin1Char('0')) + QString(12, QLatin1Char('0')) + valor(v, 12) + QString(36, QLatin1Char('0'))
                                + QStringLiteral("0000"));
    }
}

void Registros70(const DocumentosSintegra &D, const IncluirRegistro &Incluir)
{
    // Lines follow the order of the query that read them. A freight mode of 9 is written as 0, and
    // other modes pass through unchanged.
    for (const TransporteSintegra &t : D.transportes)
        Incluir(70, QStringLiteral("70") + Untfuncoes::DocumentoArquivo(t.cnpj, 14) + alfa(t.ie, 14) + data(t.data) + alfa(t.uf, 2) + num(t.modelo, 2)
                        + alfa(t.serie, 1) + alfa(t.subserie, 2) + numeroNota(t.nota) + num(t.cfop, 4) + valor(t.total, 13)
                        + valor(t.baseIcms, 14) + valor(t.icms, 14) + valor(t.isenta, 14) + valor(t.outras, 14)
                        + num(t.modFrete == QLatin1String("9") ? QStringLiteral("0") : t.modFrete, 1) + QStringLiteral("N"));
}

void Registros74(const DocumentosSintegra &D, const IncluirRegistro &Incluir)
{
    // Each row of the count gives its own line, so an item counted at two values appears twice.
    // The trailing 61 blanks complete the 126 characters.
    for (const ContagemSintegra &c : D.contagem)
        Incluir(74, QStringLiteral("74") + data(c.referencia) + itemEstoque(c.item) + quantidade(c.qtde, 13) + valor(c.valor, 13)
                        + QStringLiteral("1") + QString(14, QLatin1Char('0')) + QString(14 + 2 + 45, QLatin1Char(' ')));
}

void Registros75Itens(const DocumentosSintegra &D, const QDate &Inicio, const QDate &Fim, const IncluirRegistro &Incluir)
{
    // Holds what one 75 line needs from the row that first named the item. baseSt is filled only
    // from a substituted receipt line.
    struct Linha
    {
        Currency ipi, aliquota, reducao, qtde, unit, baseSt;
    };
    // The first source to name an item wins: receipt lines, then NF-e of stock items, then the
    // count. As D.itens is sorted by date among receipts, the earliest receipt supplies the rates.
    // The map also makes the lines come out by ascending item code.
    std::map<qint64, Linha> linhas; // each item once, from its first row
    // the items received, then those of the NF-e moving stock items
    for (const ItemDocumentoSintegra &it : D.itens)
        if (it.venda == 0 && D.itensEstoque.count(it.codigo) && !linhas.count(it.codigo))
            linhas[it.codigo] = {it.ipi, it.aliquota, it.reducao, it.qtde, it.unitLiquido,
                                 it.subst.trimmed().toUpper() == QLatin1String("S") ? it.bcIcms : Currency()};
    // Only the NF-e of stock items leaving the store name stock items: a sale's or an entry's NF-e
    // names its products in record 54 (and gets their 75 lines), so a stock item its lines may
    // also carry is named in no record of the file and gets no 75 line of its own.
    for (const DocumentoSintegra &d : D.documentos) {
        // Receipts were handled by the loop above, and documents that name sale products have
        // codes that must not be looked up among stock items.
        if (!d.item || d.venda == 0)
            continue;
        const auto [ini, fim] = itensDe(D, d);
        for (auto it = ini; it != fim; ++it)
            if (D.itensEstoque.count(it->codigo) && !linhas.count(it->codigo))
                linhas[it->codigo] = {it->ipi, it->aliquota, it->reducao, it->qtde, it->unitLiquido, Currency()};
    }
    // An item known only from the count gets zero rates and a zero base, just so that its 74 line
    // has a matching 75.
    for (const ContagemSintegra &c : D.contagem)
        if (D.itensEstoque.count(c.item) && !linhas.count(c.item))
            linhas[c.item] = {};
    for (const auto &[codigo, l] : linhas) {
        // at() cannot throw here, because the code was found in itensEstoque before being put into
        // linhas.
        const auto &[descricao, unidade] = D.itensEstoque.at(codigo);
        const Currency base = Currency::productRounded({l.qtde, l.unit}, 1, 2, Currency::Rounding::HalfUp);
        // Turns the IPI amount into a rate on the line's value: 5.00 on 100.00 gives 5 percent. A
        // base of zero, as for items only counted, gives a zero rate instead of a division by
        // zero.
        const Currency ipi = base <= Currency() ? Currency() : centavos(l.ipi * qint64(100) / base);
        Incluir(75, QStringLiteral("75") + data(Inicio) + data(Fim) + itemEstoque(codigo) + QString(8, QLatin1Char(' ')) + alfa(descricao, 53)
                        + alfa(unidade.isEmpty() ? QStringLiteral("UN") : unidade, 6) + taxa(ipi, 5) + taxa(l.aliquota, 4)
                        + taxa(l.reducao, 5) + valor(l.baseSt, 13));
    }
}

} // namespace Untsintegra
