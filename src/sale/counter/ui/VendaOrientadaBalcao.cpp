#include "sale/counter/ui/VendaOrientadaBalcao.h"

#include "core/ParteAtual.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

namespace VendaOrientadaBalcao {

ModoVendaVO Modo(const QString &ModoVenda)
{
    TmdBalcao &bal = TmdBalcao::criar();
    const bool touch = ModoVenda != QLatin1String("D");
    if (touch && !bal.cdsCupom.Active())
        Untfuncoes::CriarListaCupom(bal.cdsCupom);
    ModoVendaVO m;
    m.TipoVenda = 1;
    m.sModoVenda = ModoVenda;
    m.bSistemaECF = bal.VendaFiscal(ModoVenda);
    m.cdsCupomVenda = touch ? &bal.cdsCupom : nullptr;
    m.memCupomVenda = touch ? nullptr : &bal.memCupom;
    m.InserirItem = [ModoVenda](int produto, Currency qtde, int principal, const QString &obrigatoria, int sequencia,
                                int produtoVO) {
        TmdBalcao &b = TmdBalcao::criar();
        const QString codigo = QString::number(produto);
        Currency q = qtde;
        b.iPNI_NIVEL = 0;
        if (!b.CarregarProduto(codigo, ModoVenda, q))
            return InsercaoVO::Recusado;
        // The receipt row remembers the step that launched it (a later swap asks it again).
        b.gi_NumLancPrinAux = principal;
        b.gi_SequVOAux = sequencia;
        b.gi_CodiProdVOAux = produtoVO;
        b.gb_GrupObrig = obrigatoria == QLatin1String("S");
        const bool inserido = b.InserirItem(ModoVenda, codigo, qtde, principal, obrigatoria, b.sPRO_IMAGEM);
        b.gi_NumLancPrinAux = b.gi_SequVOAux = b.gi_CodiProdVOAux = 0;
        b.gb_GrupObrig = false;
        if (!inserido)
            return InsercaoVO::Falhou;
        ClientDataSet *lista = ModoVenda == QLatin1String("D") ? nullptr : &b.cdsCupom;
        // A refused observation was told; the item stays launched.
        (void)MDVenda->LancarObservacao(codigo, ModoVenda, b.PreVendaTerminal(), lista);
        return InsercaoVO::Inserido;
    };
    m.AtualizarTotal = [] {
        TmdBalcao &b = TmdBalcao::criar();
        if (b.PreVendaTerminal())
            return;
        b.vTotBruto = MDVenda->TotalItem(b.iVEN_CONTROLE);
        b.lbVlrTotal = TmdBalcao::ValorTela(b.vTotBruto);
    };
    return m;
}

TPilhaVO &PilhaSugestiva()
{
    static TPilhaVO pilha;
    return pilha;
}

void Registrar()
{
    TmdBalcao::ganchos().VendaGuiada = [](int PRO_CODIGO, const QString &ModoVenda, Currency Qtde) {
        TmdBalcao &bal = TmdBalcao::criar();
        ModoVendaVO m = Modo(ModoVenda);
        // The main item is the one just launched.
        const int principal = bal.iVIT_NUMLANCTO - 1;
        TPilhaVO *sugestoes = ModoVenda == QLatin1String("TS") ? &PilhaSugestiva() : nullptr;
        return VendaOrientada::ExecutarVendaOrientada(m, PRO_CODIGO, principal, Qtde, sugestoes);
    };
}

} // namespace VendaOrientadaBalcao
