#include "sale/model/RegrasLancamento.h"

#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

const QString kMensagemAcompanhamento = QStringLiteral("Lançamento não permitido, pois o produto é acompanhamento.");

namespace {

// The counter's screens: the electronic invoice's product check on products without levels, the
// counter's hour restriction, accompaniments refused, the tax code on a fiscal or NFC-e sale, the
// scale and the automatic combos.
RegrasLancamento balcao()
{
    RegrasLancamento r;
    r.ProdutoNFCe = true;
    r.TelaRestricaoHora = 1;
    r.MensagemAcompanhamento = kMensagemAcompanhamento;
    r.Aliquota = true;
    r.Balanca = true;
    r.CombosAutomaticos = true;
    r.ConfirmarQtde = true;
    return r;
}

} // namespace

RegrasLancamento RegrasDoCaminho(CaminhoLancamento Caminho)
{
    RegrasLancamento r;
    switch (Caminho) {
    // The counter's screens read the scale themselves, once the product is shown.
    case CaminhoLancamento::BalcaoTeclado:
        r = balcao();
        r.Balanca = false;
        r.TelaPesoManual = QStringLiteral("BALCÃO");
        break;
    case CaminhoLancamento::BalcaoTouch:
        // A touched tile: its tax code is asked by the item launch itself, not before.
        r = balcao();
        r.Balanca = false;
        r.Aliquota = false;
        break;
    case CaminhoLancamento::BalcaoTouchCodigo:
        r = balcao();
        r.Balanca = false;
        break;
    case CaminhoLancamento::BalcaoTouchBarras:
        // A bar code read on the touch counter skips the invoice's product check.
        r = balcao();
        r.Balanca = false;
        r.ProdutoNFCe = false;
        break;
    case CaminhoLancamento::BalcaoAutoAtendimento:
        // The self-service counter refuses an accompaniment and, on a fiscal terminal, a product
        // without a tax code in its own words, once the weight and the quantity are known; it
        // reads the scale itself (a cancelled reading launches nothing).
        r.MensagemAcompanhamento = kMensagemAcompanhamento;
        r.Aliquota = true;
        r.MensagemAliquota = QStringLiteral("Alíquota não cadastrada.");
        r.ConfirmarQtde = true;
        break;
    case CaminhoLancamento::Quiosque:
        // The kiosk checks the invoice's tax data of a product without sub-product levels; the
        // accompaniment and the tax code it tells itself, in the customer's language, after its
        // composition and the quantity.
        r.ProdutoNFCe = true;
        r.NFCeAutoAtendimento = true;
        r.CombosAutomaticos = true;
        r.ConfirmarQtde = true;
        break;
    case CaminhoLancamento::Manual:
        // The note's tax rate is typed on the note: the product's own is only proposed.
        r.ProdutoNFCe = true;
        r.MensagemAcompanhamento = kMensagemAcompanhamento;
        r.Balanca = true;
        r.CombosAutomaticos = true;
        r.CombosConfirmar = false; // nothing of the note is stored before it is paid
        r.TelaPesoManual = QStringLiteral("MANUAL");
        r.ConfirmarQtde = true;
        break;
    case CaminhoLancamento::Resgate:
        // A prize: the invoice's and the printer's refusals both read as a missing tax code.
        r.ProdutoNFCe = true;
        r.MensagemNFCe = QStringLiteral("Alíquota não cadastrada.");
        r.TelaRestricaoHora = 1;
        r.Aliquota = true;
        r.MensagemAliquota = QStringLiteral("Alíquota não cadastrada.");
        break;
    case CaminhoLancamento::MesaTeclado:
        // The keyboard table screen: the table's own hour restriction; the automatic combos are
        // checked by the table's launch without committing them.
        r = balcao();
        r.TelaRestricaoHora = 3;
        r.CombosConfirmar = false;
        r.TelaPesoManual = QStringLiteral("MESA");
        break;
    case CaminhoLancamento::MesaTouch:
        // The touch table screen follows the counter's switch for the hours (screen 1, not 3).
        r = balcao();
        r.CombosConfirmar = false;
        break;
    case CaminhoLancamento::MesaGarcom:
        // The waiter's terminal on tables: no invoice check of the product; the tax code only of a
        // code typed on its code panel, on an electronic-invoice terminal (LancamentoTela splits
        // it by road); the table's hours checked once the quantity is known; the combos stay
        // pending with the table.
        r = balcao();
        r.ProdutoNFCe = false;
        r.TelaRestricaoHora = 3;
        r.CombosConfirmar = false;
        break;
    case CaminhoLancamento::CartaoTouch:
        // The touch card screen launches as the touch table screen does (the counter's hours),
        // with the automatic combos committed; the card shows each item stored to the customer.
        r = balcao();
        r.Display = true;
        break;
    case CaminhoLancamento::CartaoTeclado:
        r = balcao();
        r.TelaRestricaoHora = 4;
        r.Display = true;
        r.TelaPesoManual = QStringLiteral("CARTÃO");
        break;
    case CaminhoLancamento::CartaoGarcom:
        // The card waiter terminal: the card's hours, no invoice or tax-code refusal (its fiscal
        // flag is off); its combos stay pending with the card.
        r.TelaRestricaoHora = 4;
        r.MensagemAcompanhamento = kMensagemAcompanhamento;
        r.Balanca = true;
        r.CombosAutomaticos = true;
        r.CombosConfirmar = false;
        r.Display = true;
        r.ConfirmarQtde = true;
        break;
    case CaminhoLancamento::CartaoPesagem:
        // The weighing station launches its own product on the card: only the tax code, whose
        // refusal the station shows on its panel (the card's message). The card module shows every
        // item it stores on the customer display, this one too.
        r.Aliquota = true;
        r.AvisarRecusa = false;
        r.Display = true;
        break;
    case CaminhoLancamento::DeliveryTouch:
    case CaminhoLancamento::DeliveryTeclado:
        r = balcao();
        r.TelaRestricaoHora = 2;
        if (Caminho == CaminhoLancamento::DeliveryTeclado)
            r.TelaPesoManual = QStringLiteral("DELIVERY");
        break;
    case CaminhoLancamento::VendaGuiadaProduto:
        // A fixed product of a guided sale on the fiscal printer needs its tax code; the refusal
        // names the product's code.
        r.Aliquota = true;
        r.AliquotaComCodigo = true;
        break;
    case CaminhoLancamento::VendaGuiadaGrupo:
        // A product picked from a step's group: on a terminal that issues NFC-e the product's tax
        // data (when it has no sub-product levels), the hours of the sale's screen (given by the
        // caller with the sale type) and, on the fiscal printer, the tax code ("Alíquota não
        // cadastrada." for a touched product; a typed one has no NFC-e check and tells the
        // look-up's reason for the tax code).
        r.ProdutoNFCe = true;
        r.MensagemNFCe = QStringLiteral("Alíquota não cadastrada.");
        r.Aliquota = true;
        r.MensagemAliquota = QStringLiteral("Alíquota não cadastrada.");
        break;
    case CaminhoLancamento::PedidoOnline:
    case CaminhoLancamento::CallCenter:
        // An imported order keeps the items as they were ordered: no launch rule refuses them.
        break;
    }
    return r;
}

RegrasLancamento SemRegra(RegrasLancamento Regras, RegraLancamento Regra)
{
    switch (Regra) {
    case RegraLancamento::ProdutoNFCe: Regras.ProdutoNFCe = false; break;
    case RegraLancamento::RestricaoHora:
        Regras.TelaRestricaoHora = 0;
        Regras.RestricaoAutoAtendimento = false;
        break;
    case RegraLancamento::ComposicaoAutomatica: break; // the caller's own, handed or not
    case RegraLancamento::Acompanhamento: Regras.MensagemAcompanhamento.clear(); break;
    case RegraLancamento::Aliquota: Regras.Aliquota = false; break;
    case RegraLancamento::Balanca: Regras.Balanca = false; break;
    }
    return Regras;
}

RegrasLancamento SomenteRegra(const RegrasLancamento &Regras, RegraLancamento Regra)
{
    RegrasLancamento r = Regras;
    for (RegraLancamento outra : {RegraLancamento::ProdutoNFCe, RegraLancamento::RestricaoHora, RegraLancamento::Acompanhamento,
                                  RegraLancamento::Aliquota, RegraLancamento::Balanca})
        if (outra != Regra)
            r = SemRegra(r, outra);
    return r;
}

QString NomeCaminho(CaminhoLancamento Caminho)
{
    switch (Caminho) {
    case CaminhoLancamento::BalcaoTeclado: return QStringLiteral("BalcaoTeclado");
    case CaminhoLancamento::BalcaoTouch: return QStringLiteral("BalcaoTouch");
    case CaminhoLancamento::BalcaoTouchCodigo: return QStringLiteral("BalcaoTouchCodigo");
    case CaminhoLancamento::BalcaoTouchBarras: return QStringLiteral("BalcaoTouchBarras");
    case CaminhoLancamento::BalcaoAutoAtendimento: return QStringLiteral("BalcaoAutoAtendimento");
    case CaminhoLancamento::Quiosque: return QStringLiteral("Quiosque");
    case CaminhoLancamento::Manual: return QStringLiteral("Manual");
    case CaminhoLancamento::Resgate: return QStringLiteral("Resgate");
    case CaminhoLancamento::MesaTouch: return QStringLiteral("MesaTouch");
    case CaminhoLancamento::MesaTeclado: return QStringLiteral("MesaTeclado");
    case CaminhoLancamento::MesaGarcom: return QStringLiteral("MesaGarcom");
    case CaminhoLancamento::CartaoTouch: return QStringLiteral("CartaoTouch");
    case CaminhoLancamento::CartaoTeclado: return QStringLiteral("CartaoTeclado");
    case CaminhoLancamento::CartaoGarcom: return QStringLiteral("CartaoGarcom");
    case CaminhoLancamento::CartaoPesagem: return QStringLiteral("CartaoPesagem");
    case CaminhoLancamento::DeliveryTouch: return QStringLiteral("DeliveryTouch");
    case CaminhoLancamento::DeliveryTeclado: return QStringLiteral("DeliveryTeclado");
    case CaminhoLancamento::VendaGuiadaProduto: return QStringLiteral("VendaGuiadaProduto");
    case CaminhoLancamento::VendaGuiadaGrupo: return QStringLiteral("VendaGuiadaGrupo");
    case CaminhoLancamento::PedidoOnline: return QStringLiteral("PedidoOnline");
    case CaminhoLancamento::CallCenter: return QStringLiteral("CallCenter");
    }
    return QStringLiteral("?");
}

QString NomeRegra(RegraLancamento Regra)
{
    switch (Regra) {
    case RegraLancamento::ProdutoNFCe: return QStringLiteral("ProdutoNFCe");
    case RegraLancamento::RestricaoHora: return QStringLiteral("RestricaoHora");
    case RegraLancamento::ComposicaoAutomatica: return QStringLiteral("ComposicaoAutomatica");
    case RegraLancamento::Acompanhamento: return QStringLiteral("Acompanhamento");
    case RegraLancamento::Aliquota: return QStringLiteral("Aliquota");
    case RegraLancamento::Balanca: return QStringLiteral("Balanca");
    }
    return QStringLiteral("?");
}

ResultadoRegrasLancamento AplicarRegrasLancamento(TMDCore &md, const RegrasLancamento &Regras, const ProdutoLancamento &Produto,
                                                  const RecursosLancamento &Recursos,
                                                  const std::function<DesvioComposicao()> &Composicao)
{
    ResultadoRegrasLancamento r;
    const auto recusar = [&r, &Regras](RegraLancamento regra, const QString &texto) {
        r.Recusa = regra;
        r.Mensagem = texto;
        if (!texto.isEmpty() && Regras.AvisarRecusa)
            Untfuncoes::Mensagem(kAtencao, texto);
        return r;
    };

    // 1. The electronic consumer invoice takes only products whose tax registration it allows.
    const TMDIdentity &id = MDIdentity(md);
    const auto nfce = [&]() -> bool {
        if (Regras.ProdutoNFCe && Recursos.ValidarProdutoNFCe && id.gb_NFCSAT && id.gb_PDVTrabNotaFiscCons
            && (!Regras.NFCeSomenteSemNiveis || Untfuncoes::BuscaQuantidadeNivelProduto(Produto.PRO_CODIGO) == 0)) {
            const bool propria = Regras.MensagemNFCe.isEmpty();
            if (!Recursos.ValidarProdutoNFCe(Produto.PRO_CODIGO, Regras.NFCeAutoAtendimento, propria)) {
                (void)recusar(RegraLancamento::ProdutoNFCe, Regras.MensagemNFCe);
                return false;
            }
        }
        return true;
    };

    // 2. The hour restriction, measured from the sale's opening time.
    const auto hora = [&]() -> bool {
        if (Regras.TelaRestricaoHora > 0 || Regras.RestricaoAutoAtendimento) {
            TMDVenda &venda = MDVenda(md);
            venda.InicVariRestProd();
            if (!venda.ValiRestHoraProd(Produto.PRO_CODIGO, Regras.TelaRestricaoHora, Regras.RestricaoAutoAtendimento)) {
                (void)recusar(RegraLancamento::RestricaoHora, QString()); // the question and its answer were shown
                return false;
            }
        }
        return true;
    };
    if (Regras.HoraAntesNFCe ? !hora() || !nfce() : !nfce() || !hora())
        return r;

    // 3. The screen's own automatic composition.
    if (Composicao) {
        switch (Composicao()) {
        case DesvioComposicao::Seguir:
            break;
        case DesvioComposicao::Lancado:
            r.LancadoPelaComposicao = true;
            return r;
        case DesvioComposicao::Recusado:
            return recusar(RegraLancamento::ComposicaoAutomatica, QString());
        }
    }

    // 4. An accompaniment is sold only with another product.
    if (!Regras.MensagemAcompanhamento.isEmpty() && Produto.PRO_ACOMPANHAMENTO)
        return recusar(RegraLancamento::Acompanhamento, Regras.MensagemAcompanhamento);

    // 5. The document's tax code.
    if (Regras.Aliquota && Produto.ExigeAliquota && Recursos.BuscaAliquota) {
        QString motivo;
        if (!Recursos.BuscaAliquota(Produto.PRO_CODIGO, r.ALI_FISCAL, motivo)) {
            r.ALI_FISCAL.clear();
            QString texto = Regras.MensagemAliquota.isEmpty() ? motivo : Regras.MensagemAliquota;
            if (Regras.AliquotaComCodigo)
                texto += QStringLiteral("\r\nCódigo do Produto: ") + QString::number(Produto.PRO_CODIGO) + QLatin1Char('.');
            return recusar(RegraLancamento::Aliquota, texto);
        }
    }

    // 6. A scale product not read from its label is weighed; no weight leaves the quantity to the
    // operator (with the manual-weight authorisation where the path asks it).
    if (Regras.Balanca && Produto.PRO_BALANCA && Produto.PegarPesoBalanca && Recursos.LerBalanca) {
        Currency peso;
        if (Recursos.LerBalanca(peso) && peso > Currency()) {
            r.Pesado = true;
            r.Peso = peso;
        }
    }
    return r;
}

std::pair<QString, QString> LinhasDisplayItem(const ItemLancado &Item)
{
    return {Item.Descricao, Item.Qtde.format(Untfuncoes::MascaraQTDE()).trimmed() + QStringLiteral(" x ")
                                + Item.VlrUnit.format(QStringLiteral("###,###0.00")).trimmed() + QStringLiteral(" = ")
                                + Item.Subtotal.format(QStringLiteral("###,###0.00")).trimmed()};
}

void AposLancamento(const RegrasLancamento &Regras, const RecursosLancamento &Recursos, const ItemLancado *Item)
{
    if (Item && Regras.Display && Recursos.Display) {
        const auto [l1, l2] = LinhasDisplayItem(*Item);
        Recursos.Display(l1, l2);
    }
    if (Regras.CombosAutomaticos && Recursos.VerificarCombosAutomaticos)
        Recursos.VerificarCombosAutomaticos(Regras.CombosConfirmar);
}

bool QtdePedeConfirmacao(Currency Qtde)
{
    // 0 or unset: no confirmation, on every screen and the kiosk. That is what the back office
    // tells the store the setting means; read as a limit of 0 it would ask at every launch of a
    // store that never set it, the kiosk's customer included.
    const Currency limite = Currency::fromString(MDSettings->LerConfiguracao(QStringLiteral("CFG_CONFQTDE")).trimmed());
    return limite > Currency() && Qtde >= limite;
}

bool ConfirmarQtdeLancto(const RegrasLancamento &Regras, Currency Qtde, const std::function<bool()> &Perguntar)
{
    if (!Regras.ConfirmarQtde || !QtdePedeConfirmacao(Qtde))
        return true;
    return Perguntar ? Perguntar() : Untfuncoes::Confirmar(QStringLiteral("Confirma essa quantidade?"), false, 2);
}

bool DigitoQuantidadePermitido(const RegrasLancamento &Regras, int PRO_CODIGO)
{
    if (Regras.TelaPesoManual.isEmpty() || PRO_CODIGO <= 0)
        return true;
    return Untfuncoes::VerificaAutorizacaoPesoManualBalanca(Regras.TelaPesoManual, Regras.PesoManualTouch, PRO_CODIGO);
}
