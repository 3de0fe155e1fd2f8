// The SINTEGRA document and stock records: the store's NF-e (50, 53, 54), the month's initial stock
// count (74) and the stock items they name (75).
#include "fiscal/taxfiles/Untsintegra_documentos.h"

#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"

#include <algorithm>
#include <tuple>

namespace Untsintegra {

using namespace CampoSintegra;

namespace {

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

Currency centavos(Currency v)
{
    return v.roundTo(2, Currency::Rounding::HalfUp);
}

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

bool LerDocumentosSintegra(int Loja, const QDate &Inicio, const QDate &Fim, bool Reg74, DocumentosSintegra &D)
{
    D = {};
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    DataSetPtr ds;

    if (!lerConsulta(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_SITUACAO, COALESCE(N.VNE_TIPONF, 'V') AS TIPONF, "
                                  "N.CLI_CODIGO, N.VNE_SERIE, N.VNE_NUMERO, N.CFO_CODIGO, N.VNE_VLRFRETE, N.VNE_VLRSEGURO, "
                                  "N.VNE_TOTPIS, N.VNE_TOTCOFINS, N.VNE_OUTRASDESPESAS, N.VNE_TOTBCICMSST, N.VNE_TOTICMSST, "
                                  "C.CLI_CPFCNPJ, C.CLI_IE, CI.CID_UF, (SELECT COUNT(*) FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO "
                                  "AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE) AS QTDE_ITEM "
                                  "FROM VENDANFE N JOIN VENDA V ON V.LOJ_CODIGO = N.LOJ_CODIGO AND V.CAI_DATA = N.CAI_DATA "
                                  "AND V.VEN_CONTROLE = N.VEN_CONTROLE "
                                  "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA "
                                  "LEFT JOIN CADCLIENTE C ON C.LOJ_CODIGO = N.LOJ_CODIGO AND C.CLI_CODIGO = N.CLI_CODIGO "
                                  "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = C.CID_CODIGO WHERE ")
                       + QLatin1String(kCondicoesNFe),
                   p, ds))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        DocumentoSintegra d;
        const QString tipo = texto(ds, "TIPONF").trimmed().toUpper();
        d.tipoOperacao = tipo == QLatin1String("E")   ? QStringLiteral("NFEENTRADA")
                         : tipo == QLatin1String("S") ? QStringLiteral("NFESAIDA")
                                                      : QStringLiteral("NFEVENDA");
        d.item = tipo == QLatin1String("S");
        d.data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        d.venda = inteiro(ds, "VEN_CONTROLE");
        d.cliente = inteiro(ds, "CLI_CODIGO");
        d.numero = inteiro(ds, "VNE_NUMERO");
        d.cfopPadrao = inteiro(ds, "CFO_CODIGO");
        d.serie = texto(ds, "VNE_SERIE");
        d.frete = centavos(moeda(ds, "VNE_VLRFRETE"));
        d.seguro = centavos(moeda(ds, "VNE_VLRSEGURO"));
        d.pisCofins = centavos(moeda(ds, "VNE_TOTPIS")) + centavos(moeda(ds, "VNE_TOTCOFINS"));
        d.outras = centavos(moeda(ds, "VNE_OUTRASDESPESAS"));
        d.bcSt = centavos(moeda(ds, "VNE_TOTBCICMSST"));
        d.icmsSt = centavos(moeda(ds, "VNE_TOTICMSST"));
        d.cancelada = texto(ds, "VEN_SITUACAO").trimmed() == QLatin1String("C");
        d.qtdeItem = int(inteiro(ds, "QTDE_ITEM"));
        // the counterparty: the customer of a sale, the store itself for its own moves of goods
        d.cnpj = texto(ds, "CLI_CPFCNPJ");
        d.ie = semPontuacao(texto(ds, "CLI_IE"));
        d.uf = texto(ds, "CID_UF");
        D.documentos.push_back(d);
    }
    std::stable_sort(D.documentos.begin(), D.documentos.end(), [](const DocumentoSintegra &a, const DocumentoSintegra &b) {
        return std::make_tuple(a.tipoOperacao, a.data, a.cliente, QString::number(a.numero))
             < std::make_tuple(b.tipoOperacao, b.data, b.cliente, QString::number(b.numero));
    });

    if (!lerConsulta(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO, I.PRO_CODIGO, NI.ITE_CODIGO, "
                                  "COALESCE(N.VNE_TIPONF, 'V') AS TIPONF, NI.CFO_CODIGO, NI.OCS_CODIGO, NI.ICM_CST, I.VIT_QTDE, "
                                  "I.VIT_VLRUNIT, I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, NI.VIN_ALIQICMS, NI.VIN_ALIQICMSREDBC, "
                                  "NI.VIN_BCICMS, NI.VIN_VLRICMS, NI.VIN_BCICMSST, NI.VIN_VLRICMSST, NI.VIN_VLRIPI "
                                  "FROM VENDAITEMNFE NI JOIN VENDAITEM I ON I.LOJ_CODIGO = NI.LOJ_CODIGO AND I.CAI_DATA = NI.CAI_DATA "
                                  "AND I.VEN_CONTROLE = NI.VEN_CONTROLE AND I.VIT_NUMLANCTO = NI.VIT_NUMLANCTO "
                                  "JOIN VENDA V ON V.LOJ_CODIGO = NI.LOJ_CODIGO AND V.CAI_DATA = NI.CAI_DATA AND V.VEN_CONTROLE = NI.VEN_CONTROLE "
                                  "JOIN VENDANFE N ON N.LOJ_CODIGO = NI.LOJ_CODIGO AND N.CAI_DATA = NI.CAI_DATA AND N.VEN_CONTROLE = NI.VEN_CONTROLE "
                                  "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA WHERE ")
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
        it.codigo = saida ? inteiro(ds, "ITE_CODIGO") : inteiro(ds, "PRO_CODIGO");
        it.cfop = inteiro(ds, "CFO_CODIGO");
        const QString origem = ds->FieldByName(QStringLiteral("OCS_CODIGO")).isNull() ? QString() : texto(ds, "OCS_CODIGO").left(1);
        it.cst = origem + texto(ds, "ICM_CST").trimmed();
        it.qtde = moeda(ds, "VIT_QTDE");
        const Currency unit = moeda(ds, "VIT_VLRUNIT"), descAuto = moeda(ds, "VIT_VLRDESCTOAUTO");
        it.unitLiquido = unit - descAuto / it.qtde;
        if (it.unitLiquido <= Currency())
            continue;
        it.totalLiquido = Currency::productRounded({it.qtde, unit}, 1, 2, Currency::Rounding::HalfUp) - centavos(descAuto)
                        - centavos(moeda(ds, "VIT_VLRDESCTO"));
        it.aliquota = moeda(ds, "VIN_ALIQICMS").roundTo(3, Currency::Rounding::HalfUp);
        it.reducao = moeda(ds, "VIN_ALIQICMSREDBC");
        // the NF-e keeps each line's own ICMS bases (not per unit)
        it.bcIcms = centavos(moeda(ds, "VIN_BCICMS"));
        it.vlrIcms = centavos(moeda(ds, "VIN_VLRICMS"));
        it.bcSt = centavos(moeda(ds, "VIN_BCICMSST"));
        it.vlrSt = centavos(moeda(ds, "VIN_VLRICMSST"));
        it.ipi = centavos(moeda(ds, "VIN_VLRIPI"));
        D.itens.push_back(it);
    }

    if (Reg74) {
        const QDate mes(Inicio.year(), Inicio.month(), 1);
        if (!lerConsulta(QStringLiteral("SELECT C.CTI_REFERENCIA, C.ITE_CODIGO, C.CTI_QTDE, C.CTI_VALOR FROM ESTCONTAGEMINICIAL C "
                                      "WHERE C.LOJ_CODIGO = :L AND C.CTI_REFERENCIA = :R ORDER BY C.ITE_CODIGO, C.CTI_VALOR"),
                       {{"L", Loja}, {"R", mes}}, ds))
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            D.contagem.push_back({ds->FieldByName(QStringLiteral("CTI_REFERENCIA")).asDate(), inteiro(ds, "ITE_CODIGO"),
                                  moeda(ds, "CTI_QTDE"), moeda(ds, "CTI_VALOR")});
    }

    const bool temItens = !D.contagem.empty()
                       || std::any_of(D.documentos.begin(), D.documentos.end(), [](const DocumentoSintegra &d) { return d.item; });
    if (temItens) {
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
    const auto menor = [](const ItemDocumentoSintegra &i, const std::pair<QDate, qint64> &k) {
        return std::make_pair(i.data, i.venda) < k;
    };
    const auto maior = [](const std::pair<QDate, qint64> &k, const ItemDocumentoSintegra &i) {
        return k < std::make_pair(i.data, i.venda);
    };
    const auto chave = std::make_pair(d.data, d.venda);
    return {std::lower_bound(D.itens.begin(), D.itens.end(), chave, menor), std::upper_bound(D.itens.begin(), D.itens.end(), chave, maior)};
}

QString numeroNota(qint64 Numero)
{
    return num(QString::number(Numero).right(6), 6);
}

} // namespace

void RegistrosDocumentos(const DocumentosSintegra &D, const LojaSintegra &Loja, bool Reg53, const IncluirRegistro &Incluir,
                         std::set<qint64> &Produtos, std::map<qint64, Currency> &Precos)
{
    // 50: one line per document, ICMS rate and CFOP
    for (const DocumentoSintegra &d : D.documentos) {
        struct Grupo
        {
            Currency total, bc, icms, outras;
        };
        std::map<std::pair<Currency, qint64>, Grupo> grupos; // rate, CFOP
        const auto [ini, fim] = itensDe(D, d);
        for (auto it = ini; it != fim; ++it) {
            Grupo &g = grupos[{it->aliquota, it->cfop}];
            g.total += it->totalLiquido;
            g.bc += it->bcIcms;
            g.icms += it->vlrIcms;
            g.outras += it->vlrSt;
        }
        const Contraparte c = contraparte(d, Loja);
        QString ie = c.ie;
        if (Untfuncoes::ApenasNumerosStr(c.cnpj).size() <= 11 && ie.trimmed().isEmpty())
            ie = QStringLiteral("ISENTO");
        for (const auto &[k, g] : grupos)
            Incluir(50, QStringLiteral("50") + num(c.cnpj, 14) + alfa(ie, 14) + data(d.data) + alfa(c.uf, 2) + QStringLiteral("55")
                            + alfa(d.serie, 3) + numeroNota(d.numero) + num(k.second, 4) + QStringLiteral("P") + valor(g.total, 13)
                            + valor(g.bc, 13) + valor(g.icms, 13) + valor(Currency(), 13) + valor(g.outras, 13) + taxa(k.first, 4)
                            + (d.cancelada ? QStringLiteral("S") : QStringLiteral("N")));
    }

    // 53: the substituted ICMS of a document
    if (Reg53)
        for (const DocumentoSintegra &d : D.documentos) {
            if (d.bcSt <= Currency() && d.icmsSt <= Currency())
                continue;
            const Contraparte c = contraparte(d, Loja);
            Incluir(53, QStringLiteral("53") + num(c.cnpj, 14) + alfa(c.ie, 14) + data(d.data) + alfa(c.uf, 2) + QStringLiteral("55")
                            + alfa(d.serie, 3) + numeroNota(d.numero) + num(d.cfopPadrao, 4) + QStringLiteral("P") + valor(d.bcSt, 13)
                            + valor(d.icmsSt, 13) + valor(d.outras + d.frete + d.seguro, 13) + QStringLiteral("N") + QStringLiteral(" ")
                            + QString(29, QLatin1Char(' ')));
        }

    // 54: the lines of each document, then its freight, insurance, PIS/COFINS and other expenses;
    // freight and other expenses are shared out over the lines, the last one taking the remainder
    for (const DocumentoSintegra &d : D.documentos) {
        const Contraparte c = contraparte(d, Loja);
        const QString cabeca = QStringLiteral("54") + num(c.cnpj, 14) + QStringLiteral("55") + alfa(d.serie, 3) + numeroNota(d.numero);
        const Currency despesas = centavos(d.frete + d.outras);
        const Currency parte = d.qtdeItem > 0 ? centavos(despesas / qint64(d.qtdeItem)) : Currency();
        Currency repartido;
        qint64 cfop = 0;
        int posicao = 1, numero = 0;
        const auto [ini, fim] = itensDe(D, d);
        for (auto it = ini; it != fim; ++it, ++posicao) {
            ++numero;
            const Currency bruto = Currency::productRounded({it->unitLiquido, it->qtde}, 1, 2, Currency::Rounding::HalfUp);
            const Currency minhaParte = d.qtdeItem == posicao ? despesas - repartido : parte;
            repartido += minhaParte;
            cfop = it->cfop;
            QString codigo;
            if (d.item) {
                codigo = itemEstoque(it->codigo);
            } else {
                codigo = produto(it->codigo);
                Produtos.insert(it->codigo);
                const auto f = Precos.find(it->codigo);
                if (f == Precos.end() || it->unitLiquido < f->second)
                    Precos[it->codigo] = it->unitLiquido;
            }
            Incluir(54, cabeca + num(it->cfop, 4) + alfa(it->cst, 3) + num(numero, 3) + codigo + quantidade(it->qtde, 11)
                            + valor(bruto, 12) + valor(minhaParte, 12) + valor(it->bcIcms, 12) + valor(Currency(), 12) + valor(it->ipi, 12)
                            + taxa(it->aliquota, 4));
        }
        const std::pair<const char *, Currency> despesasNota[] = {{"991", d.frete}, {"992", d.seguro}, {"993", d.pisCofins}, {"999", d.outras}};
        for (const auto &[codigo, v] : despesasNota)
            if (v > Currency())
                Incluir(54, cabeca + num(cfop, 4) + QStringLiteral("   ") + QLatin1String(codigo) + QString(14, QLatin1Char(' '))
                                + QString(11, QLatin1Char('0')) + QString(12, QLatin1Char('0')) + valor(v, 12) + QString(36, QLatin1Char('0'))
                                + QStringLiteral("0000"));
    }
}

void Registros74(const DocumentosSintegra &D, const IncluirRegistro &Incluir)
{
    for (const ContagemSintegra &c : D.contagem)
        Incluir(74, QStringLiteral("74") + data(c.referencia) + itemEstoque(c.item) + quantidade(c.qtde, 13) + valor(c.valor, 13)
                        + QStringLiteral("1") + QString(14, QLatin1Char('0')) + QString(14 + 2 + 45, QLatin1Char(' ')));
}

void Registros75Itens(const DocumentosSintegra &D, const QDate &Inicio, const QDate &Fim, const IncluirRegistro &Incluir)
{
    struct Linha
    {
        Currency ipi, aliquota, reducao, qtde, unit;
    };
    std::map<qint64, Linha> linhas; // each item once, from its first row
    for (const DocumentoSintegra &d : D.documentos) {
        if (!d.item)
            continue;
        const auto [ini, fim] = itensDe(D, d);
        for (auto it = ini; it != fim; ++it)
            if (D.itensEstoque.count(it->codigo) && !linhas.count(it->codigo))
                linhas[it->codigo] = {it->ipi, it->aliquota, it->reducao, it->qtde, it->unitLiquido};
    }
    for (const ContagemSintegra &c : D.contagem)
        if (D.itensEstoque.count(c.item) && !linhas.count(c.item))
            linhas[c.item] = {};
    for (const auto &[codigo, l] : linhas) {
        const auto &[descricao, unidade] = D.itensEstoque.at(codigo);
        const Currency base = Currency::productRounded({l.qtde, l.unit}, 1, 2, Currency::Rounding::HalfUp);
        const Currency ipi = base <= Currency() ? Currency() : centavos(l.ipi * qint64(100) / base);
        Incluir(75, QStringLiteral("75") + data(Inicio) + data(Fim) + itemEstoque(codigo) + QString(8, QLatin1Char(' ')) + alfa(descricao, 53)
                        + alfa(unidade.isEmpty() ? QStringLiteral("UN") : unidade, 6) + taxa(ipi, 5) + taxa(l.aliquota, 4)
                        + taxa(l.reducao, 5) + QString(13, QLatin1Char('0')));
    }
}

} // namespace Untsintegra
