#include "sale/table/ui/ComposicaoMesa.h"

#include "core/db/ClientDataSet.h"
#include "core/settings/TMDSettings.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/Composicao.h"
#include "sale/composition/ItemMesaRestaurante.h"
#include "sale/composition/CombosVenda.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/table/TmdMesa.h"

namespace ComposicaoMesa {

namespace {

// On a restaurant printer each item goes to the table's memory there as it is launched, journalled
// per item: the table as it stands is stored first. True when the launch may go on.
bool prepararRestaurante(TmdMesa &m)
{
    return !ItemMesaRestaurante::Ativo(m.bSistemaECF) || m.GuardarAntesDaImpressora();
}

} // namespace

ParametrosComposicao Parametros(TmdMesa &m, const Cupom &cupom, Currency Qtde, int PRO_CODIGO)
{
    ParametrosComposicao p = ComposicaoVenda::ParametrosComposicaoDe(m, tvMesa, m.iVEN_CONTROLE, cupom, Qtde, PRO_CODIGO);
    p.iPosicaoCli = m.iPosicaoCli;
    if (ItemMesaRestaurante::Ativo(m.bSistemaECF)) {
        p.SistemaFiscal = true;
        p.MES_CODIGO = m.iMES_CODIGO;
    }
    return p;
}

namespace {

// The composed items sit where the guest of this launch sits, as a plain launch records it, and
// the table takes them as launched.
void comporLancados(TmdMesa &m, const ParametrosComposicao &p, int primeiro)
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    for (it.First(); !it.Eof(); it.Next())
        if (it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger() >= primeiro
            && it.FieldByName(QStringLiteral("VIT_POSICAOCLI")).asInteger() <= 0) {
            it.Edit();
            it.setValue(QStringLiteral("VIT_POSICAOCLI"), m.iPosicaoCli);
            it.Post();
        }
    m.ItensLancados(p.VIT_NUMLANCTO, p.VIT_NUMLANCTOF, MDVenda->TotalItem(m.iVEN_CONTROLE), p.VIT_HRPRODUCAOINI);
}

} // namespace

bool Compor(TmdMesa &m, const Cupom &cupom, const QString &ModoVenda, Currency &Qtde, int PRO_CODIGO)
{
    MDVenda->VO.Limpar();
    if (!m.bModoLancto || !m.bVendaAberta || !prepararRestaurante(m))
        return false;
    const int primeiro = m.iVIT_NUMLANCTO;
    ParametrosComposicao p = Parametros(m, cupom, Qtde, PRO_CODIGO);
    const bool composto = ComposicaoVenda::Compor(p);
    Qtde = p.QtdeProduto;
    if (!composto)
        return false;
    comporLancados(m, p, primeiro);
    // The guided-sale steps of the composed product (and of its main product) follow the
    // composition's main item (given only when the product has steps); a step given up was told
    // and keeps what the composition launched. They go to production with the composition.
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_GRUPOTOUCH")) && p.iNumLanctoPrinc > 0) {
        // The product composed (the keyboard screen gives its last part as iCodProduto).
        const int produto = p.iProdPrincipal > 0 ? p.iProdPrincipal : p.iCodProduto;
        (void)m.ExecutarVendaGuiada(ModoVenda, produto, p.QtdeProduto, {}, p.iNumLanctoPrinc);
    }
    (void)m.EnviarProducaoLancto(primeiro); // a refusal was told
    VerificarCombosAutomaticos(false);
    m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    return true;
}

std::optional<int> ComporNoPasso(TmdMesa &m, const Cupom &cupom, int PRO_CODIGO, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL,
                                 Currency &Qtde)
{
    if (!m.bModoLancto || !m.bVendaAberta || !prepararRestaurante(m))
        return std::nullopt;
    const int primeiro = m.iVIT_NUMLANCTO;
    ParametrosComposicao p = Parametros(m, cupom, Qtde, PRO_CODIGO);
    p.pb_ProdObri = Obrigatorio;
    p.pi_NumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
    // The composed item is a step's item: tied to the guided sale's main item.
    p.iNumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
    if (!ComposicaoVenda::Compor(p))
        return std::nullopt;
    Qtde = p.QtdeProduto;
    comporLancados(m, p, primeiro);
    return p.iCodProduto > 0 ? p.iCodProduto : PRO_CODIGO;
}

bool Combinar(TmdMesa &m, const Cupom &cupom, bool Atalhos)
{
    MDVenda->VO.Limpar();
    if (!m.bModoLancto || !m.bVendaAberta || !prepararRestaurante(m))
        return false;
    Combinacao::ParametrosCombinacao par = ComposicaoVenda::ParametrosCombinacaoDe(m, tvMesa, cupom, Atalhos);
    par.VendaAberta = true;
    par.iPosicaoCli = m.iPosicaoCli;
    if (ItemMesaRestaurante::Ativo(m.bSistemaECF)) {
        par.SistemaFiscal = true;
        par.MES_CODIGO = m.iMES_CODIGO;
    }
    par.EnviarTRPporLancto = [&m](int primeiro, bool, const QDateTime &hora) {
        m.dtVIT_HRPRODUCAOINI = hora;
        return m.EnviarProducaoLancto(primeiro);
    };
    const Combinacao::ResultadoCombinacao r = ComposicaoVenda::Combinar(par);
    m.dtVIT_HRPRODUCAOINI = r.VIT_HRPRODUCAOINI;
    if (!r.combinou)
        return false;
    m.ItensLancados(r.VIT_NUMLANCTO, r.VIT_NUMLANCTOF, MDVenda->TotalItem(m.iVEN_CONTROLE), r.VIT_HRPRODUCAOINI);
    VerificarCombosAutomaticos(false);
    m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    return true;
}

} // namespace ComposicaoMesa
