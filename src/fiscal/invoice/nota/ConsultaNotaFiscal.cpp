// The lookup of the supplier invoices received into stock.
#include "fiscal/invoice/nota/ConsultaNotaFiscal.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"

namespace ConsultaNotaFiscal {

bool DataEmBranco(const QString &texto)
{
    for (const QChar c : texto)
        if (c != QLatin1Char('/') && !c.isSpace())
            return false;
    return true;
}

QDate LerData(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

Recusa ValidarFiltro(const Filtro &F)
{
    if (F.Loja <= 0)
        return {QStringLiteral("Selecione uma Loja."), CampoFiltro::Loja};
    if (DataEmBranco(F.DataInicial))
        return {QStringLiteral("Necessário informar a data inicial."), CampoFiltro::DataInicial};
    if (DataEmBranco(F.DataFinal))
        return {QStringLiteral("Necessário informar a data final."), CampoFiltro::DataFinal};
    const QDate inicio = LerData(F.DataInicial), fim = LerData(F.DataFinal);
    if (!inicio.isValid())
        return {QStringLiteral("Digite uma data inicial válida."), CampoFiltro::DataInicial};
    if (!fim.isValid())
        return {QStringLiteral("Digite uma data final válida."), CampoFiltro::DataFinal};
    if (inicio > fim)
        return {QStringLiteral("Data final deve ser maior que a data inicial"), CampoFiltro::DataFinal};
    return {};
}

bool Listar(const Filtro &F, std::vector<Linha> &Linhas)
{
    Linhas.clear();
    QString sql = QStringLiteral(
        "SELECT R.FOR_CODIGO, F.FOR_FANTASIA, R.DPE_CODIGO, R.REC_NOTAFISCAL, R.REC_SERIE, R.REC_DATA FROM ESTRECEBIMENTO R "
        "JOIN CADFORNECEDOR F ON F.LOJ_CODIGO = R.LOJ_CODIGO AND F.FOR_CODIGO = R.FOR_CODIGO "
        "JOIN CADDEPTOESTOQUE D ON D.LOJ_CODIGO = R.LOJ_CODIGO AND D.DPE_CODIGO = R.DPE_CODIGO "
        "WHERE R.LOJ_CODIGO = :L AND R.REC_DATA BETWEEN :I AND :F");
    SqlParams p{{"L", F.Loja}, {"I", LerData(F.DataInicial)}, {"F", LerData(F.DataFinal)}};
    if (F.Departamento > 0) {
        sql += QStringLiteral(" AND R.DPE_CODIGO = :D");
        p.emplace_back(QStringLiteral("D"), F.Departamento);
    }
    if (F.Fornecedor > 0) {
        sql += QStringLiteral(" AND R.FOR_CODIGO = :FO");
        p.emplace_back(QStringLiteral("FO"), F.Fornecedor);
    }
    sql += QStringLiteral(" ORDER BY R.REC_DATA, F.FOR_FANTASIA, R.REC_NOTAFISCAL, R.REC_SERIE");
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.FOR_CODIGO = int(ds->FieldByName(QStringLiteral("FOR_CODIGO")).asInteger());
        l.FOR_FANTASIA = ds->FieldByName(QStringLiteral("FOR_FANTASIA")).asString().trimmed();
        l.DPE_CODIGO = int(ds->FieldByName(QStringLiteral("DPE_CODIGO")).asInteger());
        l.REC_NOTAFISCAL = ds->FieldByName(QStringLiteral("REC_NOTAFISCAL")).asString().trimmed();
        l.REC_SERIE = ds->FieldByName(QStringLiteral("REC_SERIE")).asString().trimmed();
        l.REC_DATA = ds->FieldByName(QStringLiteral("REC_DATA")).asDate();
        Linhas.push_back(l);
    }
    return true;
}

bool Departamentos(int Loja, QStringList &Descricoes, QList<int> &Codigos)
{
    Descricoes = {QStringLiteral("TODOS")};
    Codigos = {0};
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT DPE_CODIGO, DPE_DESCRICAO FROM CADDEPTOESTOQUE WHERE LOJ_CODIGO = :L "
                                             "ORDER BY DPE_DESCRICAO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", Loja}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Codigos << int(ds->FieldByName(QStringLiteral("DPE_CODIGO")).asInteger());
        Descricoes << ds->FieldByName(QStringLiteral("DPE_DESCRICAO")).asString().trimmed();
    }
    return true;
}

bool NomeFornecedor(int Loja, int Codigo, QString &Nome)
{
    Nome.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FOR_FANTASIA FROM CADFORNECEDOR WHERE LOJ_CODIGO = :L AND FOR_CODIGO = :F"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", Loja}, {"F", Codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    Nome = ds->FieldByName(QStringLiteral("FOR_FANTASIA")).asString().trimmed();
    return true;
}

bool LerNota(int Loja, const QDate &Data, int Fornecedor, const QString &Numero, Nota &N)
{
    N = {};
    TMDDatabase &db = *MDDatabase;
    const SqlParams p{{"L", Loja}, {"D", Data}, {"F", Fornecedor}, {"N", Numero}};
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT R.REC_DATA, R.FOR_CODIGO, F.FOR_FANTASIA, R.REC_NOTAFISCAL, R.REC_SERIE, "
                                    "COALESCE(R.REC_TOTICMSST, 0) AS REC_TOTICMSST, COALESCE(R.REC_VLRTOTALNF, 0) AS REC_VLRTOTALNF, "
                                    "COALESCE(R.REC_TOTICMS, 0) AS REC_TOTICMS FROM ESTRECEBIMENTO R "
                                    "LEFT JOIN CADFORNECEDOR F ON F.LOJ_CODIGO = R.LOJ_CODIGO AND F.FOR_CODIGO = R.FOR_CODIGO "
                                    "WHERE R.LOJ_CODIGO = :L AND R.REC_DATA = :D AND R.FOR_CODIGO = :F AND R.REC_NOTAFISCAL = :N"),
                     ds, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    N.REC_DATA = ds->FieldByName(QStringLiteral("REC_DATA")).asDate();
    N.FOR_CODIGO = int(ds->FieldByName(QStringLiteral("FOR_CODIGO")).asInteger());
    N.FOR_FANTASIA = ds->FieldByName(QStringLiteral("FOR_FANTASIA")).asString().trimmed();
    N.REC_NOTAFISCAL = ds->FieldByName(QStringLiteral("REC_NOTAFISCAL")).asString().trimmed();
    N.REC_SERIE = ds->FieldByName(QStringLiteral("REC_SERIE")).asString().trimmed();
    N.IcmsSubstituicao = ds->FieldByName(QStringLiteral("REC_TOTICMSST")).asCurrency();
    N.TotalNota = ds->FieldByName(QStringLiteral("REC_VLRTOTALNF")).asCurrency();
    N.IcmsProprio = ds->FieldByName(QStringLiteral("REC_TOTICMS")).asCurrency();

    if (db.Consultar(QStringLiteral("SELECT I.RCI_SEQITEMNF, I.ITE_CODIGO, E.ITE_DESCRICAO, I.RCI_UNNF, COALESCE(I.RCI_QTDENF, 0) AS RCI_QTDENF, "
                                    "COALESCE(I.RCI_VLRNF, 0) AS RCI_VLRNF, COALESCE(I.RCI_DESCTO, 0) AS RCI_DESCTO, "
                                    "COALESCE(I.RCI_IPI, 0) AS RCI_IPI FROM ESTRECEBIMENTOITEM I "
                                    "LEFT JOIN CADITEMESTOQUE E ON E.LOJ_CODIGO = I.LOJ_CODIGO AND E.ITE_CODIGO = I.ITE_CODIGO "
                                    "WHERE I.LOJ_CODIGO = :L AND I.REC_DATA = :D AND I.FOR_CODIGO = :F AND I.REC_NOTAFISCAL = :N "
                                    "ORDER BY I.RCI_SEQITEMNF, I.REC_CONTROLE"),
                     ds, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ItemNota it;
        it.Sequencia = int(ds->FieldByName(QStringLiteral("RCI_SEQITEMNF")).asInteger());
        it.ITE_CODIGO = int(ds->FieldByName(QStringLiteral("ITE_CODIGO")).asInteger());
        it.Descricao = ds->FieldByName(QStringLiteral("ITE_DESCRICAO")).asString().trimmed();
        it.Unidade = ds->FieldByName(QStringLiteral("RCI_UNNF")).asString().trimmed();
        it.Quantidade = ds->FieldByName(QStringLiteral("RCI_QTDENF")).asCurrency();
        it.ValorUnitario = ds->FieldByName(QStringLiteral("RCI_VLRNF")).asCurrency();
        const Currency desconto = ds->FieldByName(QStringLiteral("RCI_DESCTO")).asCurrency();
        // the line's value net of its discount, rounded once to cents (as the tax files take it)
        it.ValorTotal = Currency::productRounded({it.ValorUnitario, Currency(1) - desconto / qint64(100), it.Quantidade}, 1, 2,
                                                 Currency::Rounding::HalfUp);
        N.TotalItens += it.ValorTotal;
        N.TotalIpi += ds->FieldByName(QStringLiteral("RCI_IPI")).asCurrency();
        N.Itens.push_back(it);
    }
    return true;
}

} // namespace ConsultaNotaFiscal
