#include "customers/ExtratoDetalhado.h"
#include "customers/ExtratoPeriodo.h"
#include "customers/ImpressaoExtrato.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/ValorItemSql.h"
#include "printing/CupomLayout.h"
#include "printing/tImpressora.h"

#include <QDateTime>

using namespace CupomLayout;

namespace {

const char *kMascaraDetalhado = "###,##0.00";
// The printer profile of the detailed period statement.
constexpr int kRelDetalhado = 58;

// The customer's finished sales on account and his non-cancelled payments, by cash date.
const QString kSqlDias = QStringLiteral(
    "SELECT X.CAI_DATA FROM VENDA X JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE "
    "WHERE X.LOJ_CODIGO = :LOJ AND X.VEN_SITUACAO = 'F' AND VC.CLI_CODIGO = :CLI%1 "
    "UNION SELECT X.CAI_DATA FROM VENDACLIENTEPAGTOFINAL F JOIN VENDACLIENTEPAGTO X ON X.LOJ_CODIGO = F.LOJ_CODIGO "
    "AND X.VCL_CONTROLE = F.VCL_CONTROLE AND X.VCP_NUMPAGTO = F.VCP_NUMPAGTO "
    "JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE "
    "WHERE X.LOJ_CODIGO = :LOJ AND X.VCP_CANCELADO = 'N' AND VC.CLI_CODIGO = :CLI%1 ORDER BY 1");

// The customer's finished sales of the day on open accounts, as X.
const QString kVendasDoDia = QStringLiteral(
    " FROM VENDA X JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE ");
const QString kCondVendasDoDia = QStringLiteral(
    " WHERE X.LOJ_CODIGO = :LOJ AND X.CAI_DATA = :DIA AND X.VEN_SITUACAO = 'F' AND VC.VCL_SITUACAO = 'A' AND VC.CLI_CODIGO = :CLI");

// The customer's non-cancelled payments of the day on any account, as X.
const QString kPagtosDoDia = QStringLiteral(
    " JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE "
    "WHERE X.LOJ_CODIGO = :LOJ AND X.CAI_DATA = :DIA AND X.VCP_CANCELADO = 'N' AND VC.CLI_CODIGO = :CLI");

} // namespace

std::optional<std::vector<QDate>> ExtratoDetalhado::Dias(int CLI_CODIGO, const QDate &inicio, const QDate &fim)
{
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", CLI_CODIGO}};
    QString periodo;
    if (inicio.isValid() && fim.isValid()) {
        periodo = QStringLiteral(" AND X.CAI_DATA BETWEEN :INI AND :FIM");
        p.emplace_back(QStringLiteral("INI"), inicio);
        p.emplace_back(QStringLiteral("FIM"), fim);
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(kSqlDias.arg(periodo), ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<QDate> dias;
    for (ds->First(); !ds->Eof(); ds->Next())
        dias.push_back(ds->FieldByName(QStringLiteral("CAI_DATA")).asDate());
    return dias;
}

void ExtratoDetalhado::valor(const QString &rotulo, Currency v) { linha(rotulo + dir(CupomLayout::valor(v, kMascaraDetalhado), W == 40 ? 18 : 26)); }

void ExtratoDetalhado::titulo(const QString &t, const tImpressora *imp)
{
    if (imp)
        linha(imp->AExpandido + centro(t, 24) + imp->DExpandido);
    else
        linha(centro(t, W));
}

bool ExtratoDetalhado::debitos(const QDate &dia, Currency &debito)
{
    const SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"DIA", dia}, {"CLI", m_cliente}};
    DataSetPtr itens;
    if (MDDatabase->Consultar(
            QStringLiteral(
                "SELECT I.PRO_CODIGO, I.PNI_NIVEL, I.VIT_VLRUNIT, SUM(I.VIT_QTDE) AS QTDE, SUM(")
                + ValorItemSql::Bruto(QStringLiteral("I"))
                + QStringLiteral(") AS SUBTOTAL, "
                "(SELECT P.PRO_DESCRICAO FROM CADPRODUTO P WHERE P.LOJ_CODIGO = X.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO) AS PRO_DESCRICAO, "
                "(SELECT P.PRO_UNIDADE FROM CADPRODUTO P WHERE P.LOJ_CODIGO = X.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO) AS PRO_UNIDADE, "
                "(SELECT N.PNI_DESCRICAO FROM CADPRODUTONIVEL N WHERE N.LOJ_CODIGO = X.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO "
                "AND N.PNI_NIVEL = I.PNI_NIVEL) AS PNI_DESCRICAO")
                + kVendasDoDia
                + QStringLiteral("JOIN VENDAITEM I ON I.LOJ_CODIGO = X.LOJ_CODIGO AND I.CAI_DATA = X.CAI_DATA AND I.VEN_CONTROLE = X.VEN_CONTROLE")
                + kCondVendasDoDia + QStringLiteral(" AND I.VIT_CANCELADO = 'N' GROUP BY X.LOJ_CODIGO, I.PRO_CODIGO, I.PNI_NIVEL, I.VIT_VLRUNIT"),
            itens, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    linha(QStringLiteral("DEBITOS"));
    linha(tracos(W));
    if (itens->IsEmpty()) {
        linha(QStringLiteral("Data sem Consumo"));
        linha(tracos(W));
        return true;
    }
    linha(W == 40 ? QStringLiteral("Descricao    Qtde.  Vlr. Unit.  Subtotal") : QStringLiteral("Descricao            Qtde.  Vlr. Unit.  Subtotal"));
    Currency produtos;
    for (itens->First(); !itens->Eof(); itens->Next())
        produtos += LinhasExtrato::item(m_linhas, *itens, W);

    // The fees of the day by sale type; a sum counts only above zero.
    struct Taxa
    {
        const char *tabela, *coluna, *rotulo;
    };
    static const Taxa taxas[] = {
        {"VENDADELIVERY", "T.VDE_VLRTXENTR", "(+) Taxa Entrega      "},
        {"VENDAMESA", "T.VME_VLRTXSERV", "(+) Taxa Servico      "},
        {"VENDAMESA", "T.VME_TOTCOUVERT", "(+) Couvert           "},
        {"VENDAMESA", "T.VME_TOTESTACIONA", "(+) Estacionamento    "},
        {"VENDACARTAO", "T.VCA_VLRPORTARIA", "(+) Portaria          "},
        {"VENDACARTAO", "T.VCA_TOTMESA", "(+) Valor Mesa        "},
        {"VENDACARTAO", "COALESCE(T.VCA_CONSUMACAOREAL, 0)", "(+) Consumacao        "},
    };
    std::vector<Currency> somas;
    Currency totalTaxas;
    for (const Taxa &t : taxas) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT SUM(%1) AS VALOR").arg(QString::fromLatin1(t.coluna)) + kVendasDoDia
                                      + QStringLiteral("JOIN %1 T ON T.LOJ_CODIGO = X.LOJ_CODIGO AND T.CAI_DATA = X.CAI_DATA "
                                                       "AND T.VEN_CONTROLE = X.VEN_CONTROLE")
                                            .arg(QString::fromLatin1(t.tabela))
                                      + kCondVendasDoDia,
                                  ds, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk)
            return false;
        const Currency v = std::max(ds->FieldByName(QStringLiteral("VALOR")).asCurrency(), Currency());
        somas.push_back(v);
        totalTaxas += v;
    }
    DataSetPtr desc;
    if (MDDatabase->Consultar(QStringLiteral("SELECT SUM(X.VEN_VLRDESCTO) AS VALOR") + kVendasDoDia + kCondVendasDoDia, desc,
                              TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    const Currency desconto = desc->FieldByName(QStringLiteral("VALOR")).asCurrency();
    if (totalTaxas > Currency()) {
        linha(tracos(W));
        valor(QStringLiteral("SubTotal              "), produtos);
        linha(tracos(W));
    }
    for (size_t i = 0; i < somas.size(); ++i)
        if (somas[i] > Currency())
            valor(QString::fromLatin1(taxas[i].rotulo), somas[i]);
    if (desconto > Currency())
        valor(QStringLiteral("(-) Desconto          "), desconto);
    linha(tracos(W));
    debito = produtos + totalTaxas - desconto;
    valor(QStringLiteral("Total Debito do Dia   "), debito);
    linha(tracos(W));
    return true;
}

bool ExtratoDetalhado::creditos(const QDate &dia, Currency &credito)
{
    const SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"DIA", dia}, {"CLI", m_cliente}};
    DataSetPtr total, formas, extras;
    if (MDDatabase->Consultar(QStringLiteral("SELECT SUM(X.VCP_VALOR) AS PAGO, SUM(X.VCP_TROCO) AS TROCO, SUM(X.VCP_VLRCVALE) AS CONTRAVALE "
                                             "FROM VENDACLIENTEPAGTO X")
                                  + kPagtosDoDia,
                              total, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk
        || MDDatabase->Consultar(QStringLiteral("SELECT F.FIN_CODIGO, MAX(CF.FIN_NOME) AS FIN_NOME, SUM(F.VCF_VALOR) AS VALORPAGO "
                                                "FROM VENDACLIENTEPAGTOFINAL F LEFT JOIN CADFINALIZADOR CF ON CF.LOJ_CODIGO = F.LOJ_CODIGO "
                                                "AND CF.FIN_CODIGO = F.FIN_CODIGO JOIN VENDACLIENTEPAGTO X ON X.LOJ_CODIGO = F.LOJ_CODIGO "
                                                "AND X.VCL_CONTROLE = F.VCL_CONTROLE AND X.VCP_NUMPAGTO = F.VCP_NUMPAGTO")
                                     + kPagtosDoDia + QStringLiteral(" GROUP BY F.FIN_CODIGO ORDER BY F.FIN_CODIGO"),
                                 formas, TMDDatabase::ibtAuxiliar, p)
               != TMDDatabase::rsOk)
        return false;
    linha(QStringLiteral("CREDITO"));
    linha(tracos(W));
    credito = Currency();
    if (total->FieldByName(QStringLiteral("PAGO")).asCurrency() <= Currency()) {
        linha(esq(QStringLiteral("Data sem Pagamento   "), W));
        linha(tracos(W));
        return true;
    }
    const Currency troco = std::max(total->FieldByName(QStringLiteral("TROCO")).asCurrency(), Currency());
    const Currency contraVale = std::max(total->FieldByName(QStringLiteral("CONTRAVALE")).asCurrency(), Currency());
    Currency soma;
    for (formas->First(); !formas->Eof(); formas->Next()) {
        Currency v = formas->FieldByName(QStringLiteral("VALORPAGO")).asCurrency();
        soma += v;
        if (formas->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger() == 1)
            v -= troco;
        const QString nome = formas->FieldByName(QStringLiteral("FIN_NOME")).asString();
        const QString texto = CupomLayout::valor(v, kMascaraDetalhado);
        linha(esq(W == 40 ? esq(nome, 22) + dir(texto, 18) : esq(nome, 16) + dir(texto, 32), W));
    }
    linha(tracos(W));
    if (troco > Currency())
        linha(W == 40 ? esq(QStringLiteral("(-) Troco"), 22) + dir(CupomLayout::valor(troco, kMascaraDetalhado), 18)
                      : esq(QStringLiteral("(-) Troco"), 23) + dir(CupomLayout::valor(troco, kMascaraDetalhado), 25));
    if (contraVale > Currency())
        linha(W == 40 ? esq(QStringLiteral("(-) Emissao C.Vale"), 22) + dir(CupomLayout::valor(contraVale, kMascaraDetalhado), 18)
                      : esq(QStringLiteral("(-) Emissao Contra-Vale"), 23) + dir(CupomLayout::valor(contraVale, kMascaraDetalhado), 25));
    linha(tracos(W));
    valor(QStringLiteral("Total Credito do Dia  "), soma);
    linha(tracos(W));
    credito = soma - troco - contraVale;
    return true;
}

std::optional<QStringList> ExtratoDetalhado::Linhas(int largura, const tImpressora *imp)
{
    W = largura;
    m_linhas.clear();
    const std::optional<std::vector<QDate>> dias = Dias(m_cliente, m_inicio, m_fim);
    if (!dias)
        return std::nullopt;
    if (dias->empty() || !m_inicio.isValid() || !m_fim.isValid())
        return QStringList();
    DataSetPtr cli;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), cli,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", m_cliente}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    titulo(QStringLiteral("CONTA CLIENTE"), imp);
    linha(tracos(W));
    linha(esq(QStringLiteral("Periodo:  ") + data(m_inicio) + QStringLiteral(" ate  ") + data(m_fim), W));
    linha(esq(QStringLiteral("Cliente: ") + QString::number(m_cliente) + QStringLiteral(" - ") + cli->FieldByName(QStringLiteral("CLI_NOME")).asString(), W));
    const QDateTime agora = QDateTime::currentDateTime();
    linha(QStringLiteral("Data: ") + data(agora.date()) + brancos(18) + QStringLiteral("Hora: ") + agora.toString(QStringLiteral("HH:mm:ss")));
    linha(tracos(W));
    Currency debitoPeriodo, creditoPeriodo;
    for (const QDate &dia : *dias) {
        linha(imp ? imp->AExpandido + data(dia) + imp->DExpandido : data(dia));
        linha(tracos(W));
        Currency debito, credito;
        if (!debitos(dia, debito) || !creditos(dia, credito))
            return std::nullopt;
        debitoPeriodo += debito;
        creditoPeriodo += credito;
    }
    titulo(QStringLiteral("RESUMO DO PERIODO"), imp);
    linha(tracos(W));
    valor(QStringLiteral("Debito                "), debitoPeriodo);
    valor(QStringLiteral("Credito               "), creditoPeriodo);
    valor(QStringLiteral("Saldo                 "), creditoPeriodo - debitoPeriodo);
    linha(tracos(W));
    return m_linhas;
}

bool ExtratoDetalhado::Imprimir()
{
    return ImpressaoExtrato::Imprimir(kRelDetalhado, [this](int largura, const tImpressora &imp) { return Linhas(largura, &imp); }, false);
}
