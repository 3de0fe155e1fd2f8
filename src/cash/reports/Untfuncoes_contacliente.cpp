#include "cash/reports/Untfuncoes_contacliente.h"

#include "cash/reports/ConsultaRelatorio.h"

namespace Untfuncoes {

namespace {
bool positivo(std::initializer_list<Currency> valores)
{
    for (Currency v : valores)
        if (v > Currency())
            return true;
    return false;
}
} // namespace

bool TotaisContaCliente::balcao() const { return positivo({BalcaoFaturamento, BalcaoDesconto}); }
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
    SqlParams params{{QStringLiteral("LOJ"), LOJ_CODIGO}};
    QString condicao = QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJ");
    if (r.PDV_CODIGO != 0) {
        condicao += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
        params.push_back({QStringLiteral("PDV"), r.PDV_CODIGO});
    }
    if (r.DataInicial.isValid()) {
        condicao += QStringLiteral(" AND V.CAI_DATA BETWEEN :DATAI AND :DATAF");
        params.push_back({QStringLiteral("DATAI"), r.DataInicial});
        params.push_back({QStringLiteral("DATAF"), r.DataFinal.isValid() ? r.DataFinal : r.DataInicial});
    }
    if (r.CAI_ABERTURA != 0) {
        condicao += QStringLiteral(" AND V.CAI_ABERTURA = :ABE");
        params.push_back({QStringLiteral("ABE"), r.CAI_ABERTURA});
    }
    condicao += QStringLiteral(" AND V.VEN_SITUACAO = 'F' AND V.VEN_TIPOVENDA = %1 AND COALESCE(V.VCL_CONTROLE,0) > 0");
    auto junta = [](const char *tabela, const char *alias) {
        return QStringLiteral(" INNER JOIN %1 %2 ON %2.LOJ_CODIGO = V.LOJ_CODIGO AND %2.CAI_DATA = V.CAI_DATA "
                              "AND %2.VEN_CONTROLE = V.VEN_CONTROLE")
            .arg(QLatin1String(tabela), QLatin1String(alias));
    };
    const QString somas = QStringLiteral("SELECT SUM(V.VEN_VLRBRUTO) AS FATURAMENTO, SUM(V.VEN_VLRDESCTO) AS DESCONTO");
    TotaisContaCliente t;
    using RelatorioCaixa::Consulta;
    {
        Consulta q(somas + QStringLiteral(" FROM VENDA V") + condicao.arg(1), params);
        t.BalcaoFaturamento = q.valor("FATURAMENTO");
        t.BalcaoDesconto = q.valor("DESCONTO");
    }
    {
        Consulta q(somas + QStringLiteral(", SUM(VD.VDE_VLRTXENTR) AS TXENTREGA FROM VENDA V") + junta("VENDADELIVERY", "VD")
                       + condicao.arg(2),
                   params);
        t.DeliveryFaturamento = q.valor("FATURAMENTO");
        t.DeliveryDesconto = q.valor("DESCONTO");
        t.DeliveryTxEntrega = q.valor("TXENTREGA");
    }
    {
        Consulta q(somas
                       + QStringLiteral(", SUM(VM.VME_VLRTXSERV) AS TXSERVICO, SUM(VM.VME_TOTCOUVERT) AS COUVERT, "
                                        "SUM(VM.VME_TOTESTACIONA) AS ESTACIONAMENTO FROM VENDA V")
                       + junta("VENDAMESA", "VM") + condicao.arg(3),
                   params);
        t.MesaFaturamento = q.valor("FATURAMENTO");
        t.MesaDesconto = q.valor("DESCONTO");
        t.MesaTxServico = q.valor("TXSERVICO");
        t.MesaCouvert = q.valor("COUVERT");
        t.MesaEstacionamento = q.valor("ESTACIONAMENTO");
    }
    {
        Consulta q(somas
                       + QStringLiteral(", SUM(VC.VCA_VLRPORTARIA) AS PORTARIA, SUM(VC.VCA_TOTMESA) AS TOTMESA, "
                                        "SUM(COALESCE(VC.VCA_CONSUMACAOREAL, 0)) AS CONSUMACAOREAL, "
                                        "SUM(COALESCE(VC.VCA_VLRTXSERV, 0)) AS VLRTXSERV, "
                                        "SUM(COALESCE(VC.VCA_TOTCOUVERT, 0)) AS TOTCOUVERT, "
                                        "SUM(COALESCE(VC.VCA_TOTESTACIONA, 0)) AS TOTESTACIONA FROM VENDA V")
                       + junta("VENDACARTAO", "VC") + condicao.arg(4),
                   params);
        t.CartaoFaturamento = q.valor("FATURAMENTO");
        t.CartaoDesconto = q.valor("DESCONTO");
        t.CartaoPortaria = q.valor("PORTARIA");
        t.CartaoTotMesa = q.valor("TOTMESA");
        t.CartaoConsumacaoReal = q.valor("CONSUMACAOREAL");
        t.CartaoVlrTxServ = q.valor("VLRTXSERV");
        t.CartaoTotCouvert = q.valor("TOTCOUVERT");
        t.CartaoTotEstaciona = q.valor("TOTESTACIONA");
    }
    return t;
}

} // namespace Untfuncoes
