#include "sale/table/TmdMesa.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMDVenda.h"

namespace {

const int kTipoMesa = 3;

Recurso cuponsPromocionais()
{
    return {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O lançamento dos cupons promocionais")};
}

} // namespace

bool TmdMesa::LanctoItemProgFidelidade(const QString &ModoVenda, const QList<QPair<int, int>> *p_ProdsResg)
{
    MDInput->BloquearTecladoMouse();
    struct Liberar
    {
        ~Liberar() { MDInput->DesbloquearTecladoMouse(); }
    } liberar;
    const auto lancarUm = [&](int produto, Currency qtde, const QString &resgate) {
        if (produto == 0)
            return true; // a coupon without a product is kept all the same
        Currency q = qtde;
        return CarregarProduto(QString::number(produto), ModoVenda, q) && LanctoItem(iPRO_CODIGO, ModoVenda, q, resgate);
    };
    if (p_ProdsResg) {
        for (const auto &[produto, milesimos] : *p_ProdsResg)
            (void)lancarUm(produto, Currency::fromRaw(qint64(milesimos) * (Currency::Scale / 1000)), QStringLiteral("S"));
        return false;
    }
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    const QList<int> produtos = chamarOuAvisar(g.ProdutosCupons, cuponsPromocionais()).value_or(QList<int>());
    if (produtos.isEmpty())
        return false;
    QList<int> recusados;
    for (int i = 0; i < produtos.size(); ++i)
        if (!bVendaAberta || !lancarUm(produtos[i], Currency(1), QStringLiteral("N")))
            recusados << i;
    (void)chamarOuAvisar(g.TransferirCupons, cuponsPromocionais(), bVendaAberta, iVEN_CONTROLE, recusados);
    return true;
}

void TmdMesa::FidelidadeEntrada(const QString &ModoVenda)
{
    if (!bVendaAberta)
        return;
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    ClientDataSet &venda = MDVenda->cdsVenda;
    const bool temConsumidor = venda.Active() && venda.FieldByName(QStringLiteral("VEN_QUIRM")).asString() == QLatin1String("S");
    if (!temConsumidor && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_QUIRMFIDELIDADE"))) {
        QList<QPair<int, int>> premios;
        if (chamarOuAvisar(g.IdentificarConsumidor, {true, QStringLiteral("A identificação do consumidor do programa de fidelidade")},
                           kTipoMesa, ModoVenda, premios)
                .value_or(false)
            && !premios.isEmpty())
            (void)LanctoItemProgFidelidade(ModoVenda, &premios); // each refused prize was told
    }
    CuponsAutomaticos(ModoVenda);
}

void TmdMesa::CuponsAutomaticos(const QString &ModoVenda)
{
    if (!bVendaAberta)
        return;
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    if (chamarOuAvisar(g.UtilizaProgramaFidelidade, cuponsPromocionais(), kTipoMesa, true).value_or(false)
        && chamarOuAvisar(g.AbrirCupons, cuponsPromocionais(), 0))
        (void)LanctoItemProgFidelidade(ModoVenda); // each refused product was told
}

void TmdMesa::CuponsGrupo(const QString &ModoVenda)
{
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    // The screen always opens on the tile's touch: a tile the store set up stands for the programme.
    if (chamarOuAvisar(g.AbrirCupons, {true, QStringLiteral("A tela de cupons promocionais")}, bVendaAberta ? iVEN_CONTROLE : 0))
        (void)LanctoItemProgFidelidade(ModoVenda); // each refused product was told
}
