#include "production/TelaProducao.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "production/EnviarTRP.h"

#include <QLockFile>

namespace Producao {

int TerminalProducaoDoPDV(TMDCore &m)
{
    return MDIdentity(m).iPDV_TRP;
}

TelaProducao::TelaProducao(TMDCore &m, int TRP_CODIGO) : m_md(m), m_trp(TRP_CODIGO) {}

TelaProducao::~TelaProducao() = default;

ResultadoTRP TelaProducao::Abrir()
{
    DataSetPtr ds;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT TRP_DESCRICAO FROM CADTRP WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :TRP"), ds,
                                   TMDDatabase::ibtAuxiliar,
                                   {{QStringLiteral("LOJ"), MDIdentity(m_md).iLojaPadrao}, {QStringLiteral("TRP"), m_trp}})
        != TMDDatabase::rsOk)
        return {false, QStringLiteral("Tela de produção não lida."), 0};
    if (ds->IsEmpty())
        return {false, QStringLiteral("TRP não cadastrado."), 0};
    m_descricao = ds->FieldByName(QStringLiteral("TRP_DESCRICAO")).asString().trimmed();
    auto marcador = std::make_unique<QLockFile>(ArquivoMarcadorTRP(m_md, m_trp));
    marcador->setStaleLockTime(0);
    if (!marcador->tryLock(0))
        return {false, QStringLiteral("A tela de produção %1 já está aberta em outro terminal.").arg(m_descricao), 0};
    m_marcador = std::move(marcador);
    MDLogs(m_md).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"), QStringLiteral("Tela de produção %1 aberta.").arg(m_trp));
    return Atualizar();
}

ResultadoTRP TelaProducao::Atualizar()
{
    QList<LinhaTRP> linhas;
    const ResultadoTRP r = LerLinhasTRP(m_md, m_trp, linhas);
    if (r)
        m_pedidos = AgruparPedidosTRP(linhas);
    return r;
}

ResultadoTRP TelaProducao::Concluir(int indice)
{
    if (indice < 0 || indice >= m_pedidos.size())
        return {false, QStringLiteral("Selecione um pedido."), 0};
    const PedidoTRP pedido = m_pedidos.at(indice);
    const ResultadoTRP r = ConcluirPedidoTRP(m_md, m_trp, pedido, MDDatabase(m_md).HoraServidor());
    if (!r)
        return r;
    MDLogs(m_md).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"),
                                 QStringLiteral("Tela de produção %1: pedido %2 concluído.").arg(m_trp).arg(TituloPedidoTRP(pedido)));
    const ResultadoTRP lido = Atualizar();
    return lido ? r : lido;
}

QStringList TelaProducao::TextoPedido(const PedidoTRP &p)
{
    QStringList t;
    for (const LinhaTRP &l : p.linhas) {
        if (l.TRP_CODPRODUTO == 0) {
            t << QStringLiteral("      ") + l.TRP_DESCRICAO.trimmed();
            continue;
        }
        const qint64 inteiro = l.TRP_QTDE.truncated();
        // A weighed quantity with the decimal comma the rest of the program shows ("0,850").
        const QString qtde = Currency::fromRaw(inteiro * Currency::Scale) == l.TRP_QTDE
                               ? QString::number(inteiro)
                               : l.TRP_QTDE.toString(3).replace(QLatin1Char('.'), QLatin1Char(','));
        t << QStringLiteral("%1 %2 %3").arg(qtde, 4).arg(l.TRP_UNIDADE.left(2), -2).arg(l.TRP_DESCRICAO.trimmed());
    }
    return t;
}

} // namespace Producao
