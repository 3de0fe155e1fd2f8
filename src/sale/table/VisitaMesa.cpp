/*
 * Works on the table loaded in the TmdMesa that is passed in and on the sale held by the shared
 * MDVenda, keeping no state of its own between calls. A product is looked up first, then its
 * quantity goes through ValidarQtde, then Lancar; Lancar does not check the quantity itself.
 * Deletions and released holds set bAlterado, which Sair reads to decide whether production is
 * called before the sale is stored and the module reset. The boolean answers tell the screen
 * whether something was launched or cancelled, or whether it must leave the table.
 */
#include "sale/table/VisitaMesa.h"

#include "sale/table/ProdutosEspera.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/TransferenciaMesa.h"

namespace VisitaMesa {

namespace {

bool ativaVisita(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

} // namespace

bool ValidarQtde(const TmdMesa &m, CaminhoLancamento Caminho, Currency Qtde)
{
    // The price is the one the look-up left in vPNI_VALOR, so the product must be loaded before
    // this call.
    return RegrasGarcom::ValidarLancto(RegrasDoCaminho(Caminho), Qtde, m.vPNI_VALOR);
}

bool Lancar(TmdMesa &m, const RegrasLancamento &Regras, const QString &ModoVenda, Currency Qtde, const QString &EspeProd,
            const QString &ModoObservacao)
{
    const bool lancou = m.LanctoItem(m.iPRO_CODIGO, ModoVenda, Qtde, {}, EspeProd, ModoObservacao);
    m.iPNI_NIVEL = 0;
    if (lancou)
        AposLancamento(Regras, RecursosLancamentoVenda());
    return lancou;
}

bool Conferir(TmdMesa &m, const QString &ModoVenda, QStringList *Cupom)
{
    // Compared as stored: a lower-case "s" does not ask.
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_CONFIRMAFECHAMENTOPARCIAL")) == QLatin1String("S")
        && !Untfuncoes::Confirmar(QStringLiteral("Confirma fechamento parcial da mesa?"), false, 2))
        return false;
    // Cleared only after the question, so a "Não" leaves VO as it was.
    MDVenda->VO.Limpar();
    bool sair = false;
    // The module needs sair by reference, but its value is dropped here: only the returned result
    // counts.
    return m.FechatoParcial(ModoVenda, sair, true, true, true, Cupom);
}

bool Cancelar(TmdMesa &m, const QString &ModoVenda, QStringList *Cupom)
{
    MDVenda->VO.Limpar();
    if (!m.CancelarMesa(ModoVenda, Cupom))
        return false;
    // Reset only after a successful cancellation; a refused one keeps the opening time already
    // taken.
    MDIdentity->gb_GerouHoraAberVend = false;
    return true;
}

bool ExcluirMarcados(TmdMesa &m, ClientDataSet &cdsCupom, bool TerminalGarcom, int PrimeiroItemVisita)
{
    MDVenda->VO.Limpar();
    // The marked numbers are copied to a list first, so the deletion does not depend on the marks
    // cleared below.
    const QList<int> marcados = MarcasExclusao::Marcados(cdsCupom);
    bool excluiu = false;
    if (!marcados.isEmpty() && m.bVendaAberta) {
        ExclusaoItem exclusao(m.bSistemaECF && Untecf::EcfRestaurante(MDIdentity->iECF), true);
        excluiu = exclusao.ExcluirMarcados(marcados, TerminalGarcom, PrimeiroItemVisita);
        // Runs even when ExcluirMarcados cancelled nothing.
        exclusao.Concluir(m.iVEN_CONTROLE);
    }
    MarcasExclusao::MarcarTodos(cdsCupom, false);
    if (excluiu) {
        m.bAlterado = true;
        VerificarCombosAutomaticos(false);
    }
    // Read after the combos check, so that anything it changes in the sale is counted.
    m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    return excluiu;
}

bool CombinarAoEntrarProduto(const TmdMesa &m)
{
    // A maximum of 0 or 1 ends here; 2 is the first value for which the mode below matters.
    if (!m.bModoLancto || MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1)
        return false;
    const QString quando = MDSettings->LerConfiguracao(QStringLiteral("CFG_COMBVDMESA")).toUpper();
    if (quando == QLatin1String("T"))
        return true;
    const ClientDataSet &itens = MDVenda->cdsVendaItem;
    // Active is tested before IsEmpty: a closed item set counts as a table without products.
    return quando == QLatin1String("P") && (!itens.Active() || itens.IsEmpty() || m.bPrimeiroProduto);
}

void LiberarProdutosEspera(TmdMesa &m)
{
    (void)ProdutosEspera::LiberarTodos();
    // Marked changed so that leaving the table sends them to production.
    m.bAlterado = true;
}

QString TextoMesa(const TmdMesa &m)
{
    const bool area = ativaVisita("CFG_MESAREA");
    const bool expandida = area && ativaVisita("CFG_MESAREAEXPANDIDA");
    QString mesa = m.iMES_CODIGO > 0 ? QString::number(m.iMES_CODIGO) : QString();
    // Table 12 in area "Varanda" gives "12 Va". Without a table number the outer trim drops the
    // joining space and leaves "Va".
    if (area && !expandida && !m.sMESA_AREA.trimmed().isEmpty())
        mesa = (mesa + QLatin1Char(' ') + m.sMESA_AREA.left(2).leftJustified(2)).trimmed();
    return mesa;
}

QString ValorTela(Currency v)
{
    // The space between symbol and number comes from the start of the mask.
    return MDIdentity->sMOE_SIMBOLO + v.format(QStringLiteral(" ###,###,##0.00"));
}

void Sair(TmdMesa &m, const QString &ModoVenda)
{
    if (!m.bVendaAberta)
        return;
    // A changed visit goes to production whatever the situation a refused conference left.
    if (m.bAlterado && MDVenda->cdsVendaItem.Active() && !MDVenda->cdsVendaItem.IsEmpty()) {
        // One item with VIT_TRP above 0 is enough to make this true, whichever visit launched it.
        // The loop leaves the item cursor at the end.
        bool roteado = false;
        ClientDataSet &itens = MDVenda->cdsVendaItem;
        for (itens.First(); !itens.Eof(); itens.Next())
            roteado = roteado || itens.FieldByName(QStringLiteral("VIT_TRP")).asInteger() > 0;
        (void)chamarOuAvisar(TmdMesa::Ganchos::instancia().ProducaoConferencia,
                             {roteado, QStringLiteral("O envio dos itens à produção")}, !ativaVisita("CFG_MESTRPPORLANCTO"));
    }
    (void)m.SairMesa(); // a failed store was told and its changes dropped
    m.InicializarVenda(ModoVenda);
}

bool AposTransferencia(TmdMesa &m, const QString &ModoVenda, int Resposta)
{
    if (Resposta == TransferenciaMesa::ItensTransferidos) {
        TransferenciaMesa::EnviarProducaoDestino(ModoVenda);
        return true;
    }
    // With any other answer the screen stays only while the sale is still open.
    return Resposta == TransferenciaMesa::MesaTransferida || !m.bVendaAberta;
}

bool AposFechamentoParcial(const TmdMesa &m, bool BaixaTotal)
{
    // Either condition is enough: a full payment leaves the table even while bVendaAberta is still
    // set.
    return BaixaTotal || !m.bVendaAberta;
}

} // namespace VisitaMesa
