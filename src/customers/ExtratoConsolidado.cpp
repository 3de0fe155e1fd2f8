#include "customers/ExtratoConsolidado.h"
#include "customers/ExtratoPeriodo.h"
#include "customers/ImpressaoExtrato.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/ValorItemSql.h"
#include "printing/CupomLayout.h"

#include <QDateTime>
#include <QMap>
#include <vector>

using namespace CupomLayout;

namespace {

const char *kMascaraConsolidado = "###,##0.00";
// The printer profile of the consolidated statement.
constexpr int kRelConsolidado = 52;

// The accounts joined as VC to the rows of the statement.
const QString kJuntaConta = QStringLiteral(" JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE ");

} // namespace

QString ExtratoConsolidado::filtroConta() const
{
    return QStringLiteral(" AND VC.LOJ_CODIGO = :LOJ AND VC.CLI_CODIGO = :CLI")
           + (m_c.VCL_CONTROLE > 0 ? QStringLiteral(" AND VC.VCL_CONTROLE = :VCL") : QStringLiteral(" AND VC.VCL_SITUACAO = 'A'"));
}

static SqlParams parametros(const ExtratoConsolidado::Criterios &c)
{
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", c.CLI_CODIGO}};
    if (c.VCL_CONTROLE > 0)
        p.emplace_back(QStringLiteral("VCL"), c.VCL_CONTROLE);
    return p;
}

std::optional<QString> ExtratoConsolidado::NomeCliente() const
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", m_c.CLI_CODIGO}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    if (ds->IsEmpty())
        return QString();
    const QString nome = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
    return nome.isEmpty() ? QStringLiteral(" ") : nome;
}

void ExtratoConsolidado::valor(const QString &rotulo, Currency v)
{
    const int D = W - 40;
    linha(rotulo + dir(CupomLayout::valor(v, kMascaraConsolidado), (rotulo.size() >= 19 ? 21 : 22) + D));
}

void ExtratoConsolidado::abrirSecao(int tipo)
{
    static const char *const titulos[] = {"VENDA BALCAO", "VENDA DELIVERY", "VENDA MESA", "VENDA CARTAO"};
    // Other sale types have no title of their own: their section opens with a blank title line.
    linha(centro(tipo >= 1 && tipo <= 4 ? QString::fromLatin1(titulos[tipo - 1]) : QString(), W));
    linha(tracos(W));
    linha(W == 40 ? QStringLiteral("Descricao   Qtde.  Vlr. Unit.   Subtotal") : QStringLiteral("Descricao           Qtde.  Vlr. Unit.   Subtotal"));
}

// The charges of one sale type over all its finalised sales on the accounts, whatever the date.
bool ExtratoConsolidado::cobrancas(int tipo)
{
    const LinhasExtrato::Cobrancas *const t = LinhasExtrato::cobrancas(tipo);
    if (!t)
        return true;
    const QString sql = QStringLiteral("SELECT SUM(X.VEN_VLRBRUTO) AS BRUTO, SUM(X.VEN_VLRDESCTO) AS DESCONTO%1 FROM VENDA X")
                            .arg(QString::fromLatin1(t->somas))
                        + kJuntaConta
                        + QStringLiteral("JOIN %1 T ON T.LOJ_CODIGO = X.LOJ_CODIGO AND T.CAI_DATA = X.CAI_DATA AND T.VEN_CONTROLE = X.VEN_CONTROLE "
                                         "WHERE X.VEN_SITUACAO = 'F' AND X.VEN_TIPOVENDA = :TIPO")
                              .arg(QString::fromLatin1(t->tabela))
                        + filtroConta();
    SqlParams p = parametros(m_c);
    p.emplace_back(QStringLiteral("TIPO"), tipo);
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    const Currency bruto = ds->FieldByName(QStringLiteral("BRUTO")).asCurrency();
    const Currency desconto = ds->FieldByName(QStringLiteral("DESCONTO")).asCurrency();
    std::vector<Currency> somas;
    Currency acrescimo;
    bool algum = desconto > Currency();
    for (size_t i = 0; i < t->rotulos.size(); ++i) {
        somas.push_back(ds->FieldByName(QStringLiteral("F%1").arg(i)).asCurrency());
        acrescimo += somas.back();
        algum = algum || somas.back() > Currency();
    }
    m_acrescimos += acrescimo;
    m_descontos += desconto;
    if (algum)
        valor(QStringLiteral("Subtotal          "), bruto);
    size_t i = 0;
    for (const char *rotulo : t->rotulos)
        if (const Currency v = somas[i++]; v > Currency())
            valor(QString::fromLatin1(rotulo), v);
    if (desconto > Currency())
        valor(QStringLiteral("(-) Desconto      "), desconto);
    valor(QStringLiteral("Total a Pagar     "), bruto + acrescimo - desconto);
    return true;
}

namespace {

struct ResumoPagto
{
    DataSetPtr formas;
    QMap<QDate, Currency> troco, contraVale;
};

// The non-cancelled payments on the accounts: by date and method, and the change and vouchers of
// each date.
bool lerPagamentos(const QString &filtro, const SqlParams &p, ResumoPagto &r)
{
    const QString base = QStringLiteral(" FROM VENDACLIENTEPAGTO X") + kJuntaConta + QStringLiteral("WHERE X.VCP_CANCELADO = 'N'") + filtro;
    if (MDDatabase->Consultar(QStringLiteral("SELECT X.CAI_DATA, F.FIN_CODIGO, MAX(CF.FIN_NOME) AS FIN_NOME, SUM(F.VCF_VALOR) AS VALORPAGO "
                                             "FROM VENDACLIENTEPAGTOFINAL F JOIN VENDACLIENTEPAGTO X ON X.LOJ_CODIGO = F.LOJ_CODIGO "
                                             "AND X.VCL_CONTROLE = F.VCL_CONTROLE AND X.VCP_NUMPAGTO = F.VCP_NUMPAGTO")
                                  + kJuntaConta
                                  + QStringLiteral("LEFT JOIN CADFINALIZADOR CF ON CF.LOJ_CODIGO = F.LOJ_CODIGO AND CF.FIN_CODIGO = F.FIN_CODIGO "
                                                   "WHERE X.VCP_CANCELADO = 'N'")
                                  + filtro + QStringLiteral(" GROUP BY X.CAI_DATA, F.FIN_CODIGO ORDER BY X.CAI_DATA, F.FIN_CODIGO"),
                              r.formas, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    auto porData = [&](const char *coluna, QMap<QDate, Currency> &m) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT X.CAI_DATA, SUM(X.%1) AS VALOR").arg(QString::fromLatin1(coluna)) + base
                                      + QStringLiteral(" GROUP BY X.CAI_DATA HAVING SUM(X.%1) > 0 ORDER BY X.CAI_DATA").arg(QString::fromLatin1(coluna)),
                                  ds, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            m.insert(ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), ds->FieldByName(QStringLiteral("VALOR")).asCurrency());
        return true;
    };
    return porData("VCP_TROCO", r.troco) && porData("VCP_VLRCVALE", r.contraVale);
}

Currency somaTotal(const ResumoPagto &r)
{
    Currency pago;
    for (r.formas->First(); !r.formas->Eof(); r.formas->Next())
        pago += r.formas->FieldByName(QStringLiteral("VALORPAGO")).asCurrency();
    for (const Currency &v : r.troco)
        pago -= v;
    for (const Currency &v : r.contraVale)
        pago -= v;
    return pago;
}

} // namespace

std::optional<Currency> ExtratoConsolidado::TotalPago() const
{
    ResumoPagto r;
    if (!lerPagamentos(filtroConta(), parametros(m_c), r))
        return std::nullopt;
    return somaTotal(r);
}

bool ExtratoConsolidado::pagamentos(Currency &pago)
{
    ResumoPagto r;
    if (!lerPagamentos(filtroConta(), parametros(m_c), r))
        return false;
    pago = somaTotal(r);
    if (pago <= Currency())
        return true;
    const int D = W - 40;
    linha(centro(QStringLiteral("PAGAMENTOS"), W));
    linha(tracos(W));
    auto f = [&](const char *c) { return r.formas->FieldByName(QString::fromLatin1(c)); };
    for (r.formas->First(); !r.formas->Eof();) {
        const QDate dia = f("CAI_DATA").asDate();
        Currency v = f("VALORPAGO").asCurrency();
        if (f("FIN_CODIGO").asInteger() == 1)
            v -= r.troco.value(dia);
        linha(esq(f("FIN_NOME").asString(), 20) + dir(CupomLayout::valor(v, kMascaraConsolidado), 20 + D));
        r.formas->Next();
        const bool ultimoDoDia = r.formas->Eof() || f("CAI_DATA").asDate() != dia;
        if (ultimoDoDia && r.contraVale.value(dia) > Currency())
            linha(esq(QStringLiteral("(-) Emissao Contra-Vale"), 23) + dir(CupomLayout::valor(r.contraVale.value(dia), kMascaraConsolidado), 17 + D));
    }
    linha(esq(QStringLiteral("Total Pago"), 16) + dir(CupomLayout::valor(pago, kMascaraConsolidado), 24 + D));
    linha(tracos(W));
    return true;
}

std::optional<QStringList> ExtratoConsolidado::Linhas(int largura)
{
    W = largura;
    const int D = W - 40;
    m_linhas.clear();
    m_produtos = m_acrescimos = m_descontos = Currency();
    const std::optional<QString> nome = NomeCliente();
    if (!nome)
        return std::nullopt;
    if (nome->isEmpty())
        return QStringList();
    const QString filtro = filtroConta();
    const SqlParams p = parametros(m_c);
    const QString itens = QStringLiteral(
        "SELECT X.LOJ_CODIGO, VC.CLI_CODIGO, X.VEN_TIPOVENDA, X.CAI_DATA, X.VEN_CONTROLE, I.PRO_CODIGO, I.PNI_NIVEL, I.VIT_VLRUNIT, "
        "SUM(I.VIT_QTDE) AS QTDE, "
        "(SELECT P.PRO_DESCRICAO FROM CADPRODUTO P WHERE P.LOJ_CODIGO = X.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO) AS PRO_DESCRICAO, "
        "(SELECT P.PRO_UNIDADE FROM CADPRODUTO P WHERE P.LOJ_CODIGO = X.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO) AS PRO_UNIDADE, "
        "(SELECT N.PNI_DESCRICAO FROM CADPRODUTONIVEL N WHERE N.LOJ_CODIGO = X.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO "
        "AND N.PNI_NIVEL = I.PNI_NIVEL) AS PNI_DESCRICAO, 'N' AS PAGAMENTO, SUM(")
        + ValorItemSql::Bruto(QStringLiteral("I"))
        + QStringLiteral(") AS SUBTOTAL "
        "FROM VENDA X JOIN VENDAITEM I ON I.LOJ_CODIGO = X.LOJ_CODIGO AND I.CAI_DATA = X.CAI_DATA AND I.VEN_CONTROLE = X.VEN_CONTROLE")
        + kJuntaConta + QStringLiteral("WHERE X.VEN_SITUACAO = 'F' AND I.VIT_CANCELADO = 'N'") + filtro
        + QStringLiteral(" GROUP BY X.LOJ_CODIGO, VC.CLI_CODIGO, X.VEN_TIPOVENDA, X.CAI_DATA, X.VEN_CONTROLE, I.PRO_CODIGO, I.PNI_NIVEL, "
                         "I.VIT_VLRUNIT");
    const QString pagtos = QStringLiteral(
        "SELECT X.LOJ_CODIGO, VC.CLI_CODIGO, CAST(0 AS SMALLINT), X.CAI_DATA, 0, 0, CAST(0 AS SMALLINT), CAST(0 AS NUMERIC(15,4)), "
        "CAST(0 AS NUMERIC(15,4)), NULL, NULL, NULL, 'S', CAST(0 AS NUMERIC(18,4)) FROM VENDACLIENTEPAGTO X")
        + kJuntaConta
        + QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM VENDA F WHERE F.LOJ_CODIGO = X.LOJ_CODIGO AND F.VCL_CONTROLE = X.VCL_CONTROLE "
                         "AND F.VEN_SITUACAO = 'F')")
        + filtro;
    DataSetPtr ds;
    if (MDDatabase->Consultar(itens + QStringLiteral(" UNION ") + pagtos + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7"), ds,
                              TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return std::nullopt;
    if (ds->IsEmpty())
        return QStringList();

    const QDateTime agora = QDateTime::currentDateTime();
    linha(centro(QStringLiteral("CONTA CLIENTE - CONSOLIDADA"), W));
    linha(esq(QStringLiteral("Cliente: ") + QString::number(m_c.CLI_CODIGO) + QStringLiteral(" - ") + *nome, W));
    linha(QStringLiteral("Data: ") + data(agora.date()) + brancos(10 + D) + QStringLiteral("Hora: ") + agora.toString(QStringLiteral("HH:mm:ss")));
    linha(tracos(W));

    auto f = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    auto item = [&] { return f("PAGAMENTO").asString() == QLatin1String("N"); };
    ds->First();
    int tipo = int(f("VEN_TIPOVENDA").asInteger());
    if (item())
        abrirSecao(tipo);
    const QString mascaraQtde = Untfuncoes::MascaraQTDE();
    bool ultimaItem = false;
    for (; !ds->Eof(); ds->Next()) {
        ultimaItem = item();
        if (!ultimaItem)
            continue;
        if (const int t = int(f("VEN_TIPOVENDA").asInteger()); t != tipo) {
            linha(tracos(W));
            if (!cobrancas(tipo))
                return std::nullopt;
            linha(tracos(W));
            abrirSecao(t);
            tipo = t;
        }
        QString descricao = f("PRO_DESCRICAO").asString().trimmed();
        if (const QString nivel = f("PNI_DESCRICAO").asString().trimmed(); !nivel.isEmpty())
            descricao += QStringLiteral(" / ") + nivel;
        linha(esq(descricao, W));
        const Currency unitario = f("VIT_VLRUNIT").asCurrency();
        const Currency qtde = f("QTDE").asCurrency();
        const Currency total = f("SUBTOTAL").asCurrency(); // as stored: a weighed item's value as the printer registered it
        linha(brancos(3 + D) + dir(qtde.format(mascaraQtde), 5) + brancos(3) + esq(f("PRO_UNIDADE").asString(), 4) + QStringLiteral(" x ")
              + dir(CupomLayout::valor(unitario, kMascaraConsolidado), 10) + QStringLiteral(" = ") + dir(CupomLayout::valor(total, kMascaraConsolidado), 9));
        m_produtos += total;
    }
    Currency aPagar;
    if (ultimaItem) {
        linha(tracos(W));
        if (!cobrancas(tipo))
            return std::nullopt;
        linha(tracos(W));
        linha(centro(QStringLiteral("TOTALIZACAO DE CONSUMO"), W));
        linha(tracos(W));
        aPagar = m_produtos + m_acrescimos - m_descontos;
        valor(QStringLiteral("Total de Produto  "), m_produtos);
        valor(QStringLiteral("(+) Acrescimo     "), m_acrescimos);
        valor(QStringLiteral("(-) Desconto      "), m_descontos);
        valor(QStringLiteral("Total a Pagar     "), aPagar);
        linha(tracos(W));
    }
    Currency pago;
    if (!pagamentos(pago))
        return std::nullopt;
    linha(centro(QStringLiteral("RESUMO"), W));
    linha(tracos(W));
    valor(QStringLiteral("Total a Pagar     "), aPagar);
    linha(QStringLiteral("(-) Total Pago        ") + dir(CupomLayout::valor(pago, kMascaraConsolidado), 18 + D));
    valor(QStringLiteral("Saldo             "), pago - aPagar);
    linha(tracos(W));
    return m_linhas;
}

bool ExtratoConsolidado::Imprimir()
{
    return ImpressaoExtrato::Imprimir(kRelConsolidado, [this](int largura, const tImpressora &) { return Linhas(largura); });
}
