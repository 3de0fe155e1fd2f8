#include "sale/model/FidelidadeVenda.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMDVenda.h"

namespace FidelidadeVenda {

CoresProduto CoresDoProduto(int PRO_CODIGO, int TipoVenda, bool AutoAtendimento)
{
    if (const auto cores = MDVenda->BuscaGrupoProduto(PRO_CODIGO, TipoVenda, AutoAtendimento))
        return {cores->GRP_CORFUNDO, cores->GRP_CORFUNDO2};
    return {QStringLiteral("$00DADADA"), QStringLiteral("$FFFFFFFF")};
}

bool AliquotaDoProduto(int PRO_CODIGO, int TipoVenda, QString &ALI_FISCAL)
{
    return MDVenda->ValidarAliquotaLancto(PRO_CODIGO, TipoVenda, ALI_FISCAL);
}

namespace {

Recurso cuponsPromocionais()
{
    return {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O lançamento dos cupons promocionais")};
}

} // namespace

bool LancarProdutos(const Venda &v, const QList<QPair<int, int>> *Premios)
{
    // A coupon launch that opens the sale (a tab card's first item) does not launch the coupons
    // again from inside: the coupons still waiting are this very list. A prize that opens the sale
    // does let the sale's opening launch the coupons held for it.
    static bool cuponsEmCurso = false;
    static int chamadas = 0; // the outermost call holds the input blocked
    if (!Premios && cuponsEmCurso)
        return false;
    if (chamadas == 0)
        MDInput->BloquearTecladoMouse();
    struct Liberar
    {
        bool cupons;
        ~Liberar()
        {
            if (cupons)
                cuponsEmCurso = false;
            if (--chamadas == 0)
                MDInput->DesbloquearTecladoMouse();
        }
    } liberar{!Premios};
    ++chamadas;
    if (!Premios)
        cuponsEmCurso = true;
    const auto lancarUm = [&](int produto, Currency qtde, const QString &resgate) {
        if (produto == 0)
            return true; // a coupon without a product is kept all the same
        return v.Lancar(produto, qtde, resgate);
    };
    if (Premios) {
        for (const auto &[produto, milesimos] : *Premios)
            (void)lancarUm(produto, Currency::fromRaw(qint64(milesimos) * (Currency::Scale / 1000)), QStringLiteral("S"));
        return false;
    }
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    const QList<int> produtos = chamarOuAvisar(g.ProdutosCupons, cuponsPromocionais()).value_or(QList<int>());
    if (produtos.isEmpty())
        return false;
    QList<int> recusados;
    for (int i = 0; i < produtos.size(); ++i)
        if ((!v.PrimeiroLancamentoAbre && !v.VendaAberta()) || !lancarUm(produtos[i], Currency(1), QStringLiteral("N")))
            recusados << i;
    (void)chamarOuAvisar(g.TransferirCupons, cuponsPromocionais(), v.VendaAberta(), v.VEN_CONTROLE(), recusados);
    return true;
}

void Marcar(const MarcaFidelidade &m)
{
    ClientDataSet &venda = MDVenda->cdsVenda;
    if (!venda.Active())
        return; // no sale loaded: nothing to mark
    venda.Edit();
    venda.setValue(m.Coluna, QStringLiteral("S"));
    venda.setValue(m.ColunaDocumento, m.Documento);
    venda.Post();
}

void Entrada(const Venda &v)
{
    const bool aberta = v.VendaAberta();
    if (!aberta && !v.PrimeiroLancamentoAbre)
        return;
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    ClientDataSet &venda = MDVenda->cdsVenda;
    const auto marcado = [&](const char *coluna) {
        return aberta && venda.Active() && venda.FieldByName(QString::fromLatin1(coluna)).asString() == QLatin1String("S");
    };
    // The consumer identified: the open sale is marked now; a sale that opens with its first
    // launch (a card's first visit) is marked by its module as it opens.
    const auto marcar = [&](const MarcaFidelidade &m) {
        if (aberta)
            Marcar(m);
        else if (v.MarcarAoAbrir)
            v.MarcarAoAbrir(m);
    };
    const Recurso identificacao{true, QStringLiteral("A identificação do consumidor do programa de fidelidade")};
    // A tab card takes part in both programmes: Givex is asked first, then the points programme.
    if (v.TipoVenda == 4 && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_FIDELIDADEZUNT")) && !marcado("VEN_FIDELIDADEZUNT")) {
        const QString doc =
            chamarOuAvisar(g.IdentificarGivex, identificacao, v.TipoVenda, v.ModoVenda, v.DOI_CODIGO, v.Documento).value_or(QString());
        if (!doc.isEmpty())
            marcar({QStringLiteral("VEN_FIDELIDADEZUNT"), QStringLiteral("VEN_FIDELIDADECPFCNPJ"), doc});
    }
    if (!marcado("VEN_QUIRM") && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_QUIRMFIDELIDADE"))) {
        QList<QPair<int, int>> premios;
        const QString doc = chamarOuAvisar(g.IdentificarConsumidor, identificacao, v.TipoVenda, v.ModoVenda, v.DOI_CODIGO, v.Documento, premios)
                                .value_or(QString());
        if (!doc.isEmpty()) {
            // marked before the prizes, whose launch may be what opens the sale
            marcar({QStringLiteral("VEN_QUIRM"), QStringLiteral("VEN_QUIRMCPFCNPJ"), doc});
            if (!premios.isEmpty())
                (void)LancarProdutos(v, &premios); // each refused prize was told
        }
    }
    CuponsAutomaticos(v);
}

void CuponsAutomaticos(const Venda &v)
{
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    if (chamarOuAvisar(g.UtilizaProgramaFidelidade, cuponsPromocionais(), v.TipoVenda, true).value_or(false)
        && chamarOuAvisar(g.AbrirCupons, cuponsPromocionais(), 0))
        (void)LancarProdutos(v); // each refused product was told
}

void Cupons(const Venda &v)
{
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    if (chamarOuAvisar(g.UtilizaProgramaFidelidade, cuponsPromocionais(), v.TipoVenda, true).value_or(false)
        && chamarOuAvisar(g.AbrirCupons, cuponsPromocionais(), v.VendaAberta() ? v.VEN_CONTROLE() : 0))
        (void)LancarProdutos(v); // each refused product was told
}

void CuponsDoGrupo(const Venda &v)
{
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    if (chamarOuAvisar(g.AbrirCupons, {true, QStringLiteral("A tela de cupons promocionais")}, v.VendaAberta() ? v.VEN_CONTROLE() : 0))
        (void)LancarProdutos(v); // each refused product was told
}

} // namespace FidelidadeVenda
