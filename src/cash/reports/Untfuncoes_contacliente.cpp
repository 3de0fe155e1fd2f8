/*
 * Sums the sales put on a customer account with one query per sale type, all four built from the
 * same restriction and the same parameter list. The restriction is put together once as text with
 * an open place for the sale type; each query fills that place and adds the charge columns of its
 * own table. The results land in one TotaisContaCliente, whose tests tell which sale types have a
 * figure above zero.
 */
#include "cash/reports/Untfuncoes_contacliente.h"

#include "cash/reports/ConsultaRelatorio.h"

namespace Untfuncoes {

namespace {
// Each value is tested on its own, without netting: {0, 0.50} and {-5, 3} give true, {0, 0} and
// {-5, 0} give false.
bool positivo(std::initializer_list<Currency> valores)
{
    for (Currency v : valores)
        if (v > Currency())
            return true;
    return false;
}
} // namespace

bool TotaisContaCliente::balcao() const { return positivo({BalcaoFaturamento, BalcaoDesconto}); }
// A discount or a delivery fee alone is enough, even when the gross is zero.
bool TotaisContaCliente::delivery() const
{
    return positivo({DeliveryFaturamento, DeliveryDesconto, DeliveryTxEntrega});
}
bool TotaisContaCliente::mesa() const
{
    return positivo({MesaFaturamento, MesaDesconto, MesaTxServico, MesaCouvert, MesaEstacionamento});
}
bool TotaisContaCliente::cartao() const
{
    return positivo({CartaoFaturamento, CartaoDesconto, CartaoPortaria, CartaoTotMesa, CartaoConsumacaoReal,
                     CartaoVlrTxServ, CartaoTotCouvert, CartaoTotEstaciona});
}

TotaisContaCliente DadosTransContaCliente(int LOJ_CODIGO, const RestricaoContaCliente &r)
{
    // Each :name added to the text gets its value in the same branch, so text and parameters stay
    // in step for all four queries.
    SqlParams params{{QStringLiteral("LOJ"), LOJ_CODIGO}};
    QString condicao = QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJ");
    if (r.PDV_CODIGO != 0) {
        condicao += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
        params.push_back({QStringLiteral("PDV"), r.PDV_CODIGO});
    }
    // Without a valid first date there is no date condition at all, and DataFinal is ignored. With
    // only the first date the range is that one day: 10 March alone becomes BETWEEN 10 March AND
    // 10 March.
    if (r.DataInicial.isValid()) {
        condicao += QStringLiteral(" AND V.CAI_DATA BETWEEN :DATAI AND :DATAF");
        params.push_back({QStringLiteral("DATAI"), r.DataInicial});
        params.push_back({QStringLiteral("DATAF"), r.DataFinal.isValid() ? r.DataFinal : r.DataInicial});
    }
    if (r.CAI_ABERTURA != 0) {
        condicao += QStringLiteral(" AND V.CAI_ABERTURA = :ABE");
        params.push_back({QStringLiteral("ABE"), r.CAI_ABERTURA});
    }
    // The %1 stays open here; condicao.arg(n) returns a filled copy, so the same text serves types
    // 1 to 4. COALESCE drops the sales whose account number is null as well as those with 0.
    condicao += QStringLiteral(" AND V.VEN_SITUACAO = 'F' AND V.VEN_TIPOVENDA = %1 AND COALESCE(V.VCL_CONTROLE,0) > 0");
    // An inner join on store, date and sale number: a sale without a row in the charge table falls
    // out of that query, its gross and discount included.
    auto junta = [](const char *tabela, const char *alias) {
        return QStringLiteral(" INNER JOIN %1 %2 ON %2.LOJ_CODIGO = V.LOJ_CODIGO AND %2.CAI_DATA = V.CAI_DATA "
                              "AND %2.VEN_CONTROLE = V.VEN_CONTROLE")
            .arg(QLatin1String(tabela), QLatin1String(alias));
    };
    const QString somas = QStringLiteral("SELECT SUM(V.VEN_VLRBRUTO) AS FATURAMENTO, SUM(V.VEN_VLRDESCTO) AS DESCONTO");
    TotaisContaCliente t;
    using RelatorioCaixa::Consulta;
    // Each sale mode sums its gross and discount plus the charges of its own table.
    using Coluna = std::pair<const char *, Currency TotaisContaCliente::*>;
    // Runs one query and stores each named column in the member paired with it, so the name in the
    // list must match the AS alias in the SQL.
    auto somar = [&](const QString &sql, std::initializer_list<Coluna> colunas) {
        Consulta q(sql, params);
        for (const auto &[nome, campo] : colunas)
            t.*campo = q.valor(nome);
    };
    // Counter sales have no charge table, so this query needs no join.
    somar(somas + QStringLiteral(" FROM VENDA V") + condicao.arg(1),
          {{"FATURAMENTO", &TotaisContaCliente::BalcaoFaturamento}, {"DESCONTO", &TotaisContaCliente::BalcaoDesconto}});
    somar(somas + QStringLiteral(", SUM(VD.VDE_VLRTXENTR) AS TXENTREGA FROM VENDA V") + junta("VENDADELIVERY", "VD")
              + condicao.arg(2),
          {{"FATURAMENTO", &TotaisContaCliente::DeliveryFaturamento},
           {"DESCONTO", &TotaisContaCliente::DeliveryDesconto},
           {"TXENTREGA", &TotaisContaCliente::DeliveryTxEntrega}});
    somar(somas
              + QStringLiteral(", SUM(VM.VME_VLRTXSERV) AS TXSERVICO, SUM(VM.VME_TOTCOUVERT) AS COUVERT, "
                               "SUM(VM.VME_TOTESTACIONA) AS ESTACIONAMENTO FROM VENDA V")
              + junta("VENDAMESA", "VM") + condicao.arg(3),
          {{"FATURAMENTO", &TotaisContaCliente::MesaFaturamento},
           {"DESCONTO", &TotaisContaCliente::MesaDesconto},
           {"TXSERVICO", &TotaisContaCliente::MesaTxServico},
           {"COUVERT", &TotaisContaCliente::MesaCouvert},
           {"ESTACIONAMENTO", &TotaisContaCliente::MesaEstacionamento}});
    somar(somas
              + QStringLiteral(", SUM(VC.VCA_VLRPORTARIA) AS PORTARIA, SUM(VC.VCA_TOTMESA) AS TOTMESA, "
                               "SUM(COALESCE(VC.VCA_CONSUMACAOREAL, 0)) AS CONSUMACAOREAL, "
                               "SUM(COALESCE(VC.VCA_VLRTXSERV, 0)) AS VLRTXSERV, "
                               "SUM(COALESCE(VC.VCA_TOTCOUVERT, 0)) AS TOTCOUVERT, "
                               "SUM(COALESCE(VC.VCA_TOTESTACIONA, 0)) AS TOTESTACIONA FROM VENDA V")
              + junta("VENDACARTAO", "VC") + condicao.arg(4),
          {{"FATURAMENTO", &TotaisContaCliente::CartaoFaturamento},
           {"DESCONTO", &TotaisContaCliente::CartaoDesconto},
           {"PORTARIA", &TotaisContaCliente::CartaoPortaria},
           {"TOTMESA", &TotaisContaCliente::CartaoTotMesa},
           {"CONSUMACAOREAL", &TotaisContaCliente::CartaoConsumacaoReal},
           {"VLRTXSERV", &TotaisContaCliente::CartaoVlrTxServ},
           {"TOTCOUVERT", &TotaisContaCliente::CartaoTotCouvert},
           {"TOTESTACIONA", &TotaisContaCliente::CartaoTotEstaciona}});
    return t;
}

} // namespace Untfuncoes
