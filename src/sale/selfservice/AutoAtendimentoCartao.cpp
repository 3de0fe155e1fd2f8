/*
 * Drives a card self-service station, which either launches a weighed plate on a customer's card
 * or shows the card's sale and closes it. Abrir prepares the station and its refusal text, then
 * ConfirmarCartao checks each number read and passes it to lancar or mostrarFechamento.
 * FecharCartao finishes the sale that mostrarFechamento left open, using the blocked flag stored
 * there. The card and its sale are held in the shared TmdCartao and MDVenda, so a refusal after
 * the card was consulted goes through LiberarCartao first. Outcomes travel back to the screen as a
 * Resultado with the message, the panel and whether to clear the field.
 */
#include "sale/selfservice/AutoAtendimentoCartao.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "customers/TmdCliente.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/card/TmdCartao.h"
#include "sale/composition/ProdutoModoVenda.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QDate>
#include <QDir>

const QString AutoAtendimentoCartao::kForaServico = QStringLiteral("Terminal fora de serviço. Contacte o Administrador do Sistema ");
const QString AutoAtendimentoCartao::kTempoEsgotado = QStringLiteral(" Tempo esgotado para o lançamento do produto.");
const QString AutoAtendimentoCartao::kLancado = QStringLiteral("Produto lançado com sucesso.\r\nFavor retirar o prato.");

namespace {

const QString kModoCartao = QStringLiteral("AA");

// Blank, unset or other text counts as off; case and surrounding spaces do not matter.
bool cfgS(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
}

// Text that is not a whole number reads as 0, so a limit left blank acts as a limit of 0.
qint64 cfgInt(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toLongLong();
}

} // namespace

AutoAtendimentoCartao::AutoAtendimentoCartao()
{
    // The coupon list gets its structure once, here; mostrarFechamento later empties and refills
    // its rows without building it again.
    Untfuncoes::CriarListaCupom(cdsCupom);
}

AutoAtendimentoCartao::~AutoAtendimentoCartao() = default;

// This role and the closing role are separate flags. If both are set, ConfirmarCartao launches,
// while Abrir picks the closing station's refusal text.
bool AutoAtendimentoCartao::EstacaoLancto() const
{
    return MDIdentity->bPDV_AUTOATENDIMENTOLANCTO;
}

bool AutoAtendimentoCartao::EstacaoFechato() const
{
    return MDIdentity->bPDV_AUTOATENDIMENTOFECHATO;
}

TmdCartao &AutoAtendimentoCartao::cartao()
{
    return TmdCartao::criar();
}

QString AutoAtendimentoCartao::Moeda(Currency v, const QString &mascara)
{
    return MDIdentity->sMOE_SIMBOLO + v.format(mascara);
}

// Works in bands of 48 characters: a text of 48 gives {105, 35} and one of 49 gives {130, 60}. An
// empty text, or one above 192, gives {0, 0}, which the caller has to expect.
std::pair<int, int> AutoAtendimentoCartao::AlturaMensagem(int tamanho)
{
    if (tamanho >= 1 && tamanho <= 48)
        return {105, 35};
    if (tamanho >= 49 && tamanho <= 96)
        return {130, 60};
    if (tamanho >= 97 && tamanho <= 144)
        return {150, 90};
    if (tamanho >= 145 && tamanho <= 192)
        return {180, 120};
    return {0, 0};
}

// Only the message and the clearing flag are filled; the panel keeps its default, and FecharCartao
// sets its own on top.
AutoAtendimentoCartao::Resultado AutoAtendimentoCartao::recusa(const QString &texto, bool limpar) const
{
    Resultado r;
    r.mensagem = Mensagem{kAtencao, texto, 2, true};
    r.limparCampo = limpar;
    return r;
}

// Used when the station itself cannot work (cash closed, scale off, printer error) rather than
// when a card is refused; it clears the field without asking the caller.
AutoAtendimentoCartao::Resultado AutoAtendimentoCartao::foraDeServico() const
{
    Resultado r;
    r.mensagem = Mensagem{QStringLiteral(" ATENÇÃO"), kForaServico, 2, false};
    r.limparCampo = true;
    return r;
}

bool AutoAtendimentoCartao::Abrir()
{
    // A coupon the closing station's printer kept open (a closing cut short) is cancelled first.
    if (EstacaoFechato() && MDIdentity->iECF > 0 && Untecf::CupomFiscalAberto(MDIdentity->iECF))
        (void)Untecf::CancelarCupom(MDIdentity->iECF, true, QStringLiteral("0"), false, true); // a refusal was told
    TmdCartao &c = cartao();
    c.InicializarVenda(QString());
    if (!TMDCaixa::instancia().CaixaAberto()) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
        return false;
    }
    // Set before any card can be read, because nearly all card refusals later show this text;
    // Abrir therefore has to run before ConfirmarCartao.
    sMSGCartao = EstacaoFechato() ? QStringLiteral("Não é possível fechar este cartão neste terminal. dirija-se a outro caixa")
                                  : QStringLiteral("Não é possível utilizar este cartão neste terminal. dirija-se a outro terminal");
    if (EstacaoLancto() && !ValidarProdutoLancto()) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Produto inativo ou não configurado para trabalhar com balança e/ou "
                                                                     "alíquota não cadastrada para o produto."));
        return false;
    }
    return true;
}

// Runs at opening and again for each card on a launch station, so a changed product, price or
// promotion takes effect at the next card without reopening the screen.
bool AutoAtendimentoCartao::ValidarProdutoLancto()
{
    lblCartao.clear();
    lblCliente.clear();
    lblProduto.clear();
    lblQtde.clear();
    lblVlrUnit.clear();
    lblValor.clear();
    // Zeroed before the queries, and set again only once every check has passed; a nonzero
    // iPRO_CODIGO thus means a validated product.
    iPRO_CODIGO = iPNI_NIVEL = 0;
    DataSetPtr pdv;
    // IsEmpty is reached only when the query returned rsOk, so a failed query never touches the
    // data set. The same order of tests protects the product query below.
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_CODIGOAUTOATENDIMENTO, PNI_NIVELAUTOATENDIMENTO FROM CADPDV "
                                             "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                              pdv, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"PDV", MDIdentity->iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || pdv->IsEmpty())
        return false;
    const int produto = int(pdv->FieldByName(QStringLiteral("PRO_CODIGOAUTOATENDIMENTO")).asInteger());
    const int nivel = int(pdv->FieldByName(QStringLiteral("PNI_NIVELAUTOATENDIMENTO")).asInteger());
    if (produto <= 0)
        return false;
    DataSetPtr ds;
    // A promotion price replaces the level's price: 59.90 with a promotion of 49.90 gives 49.90,
    // and with none it stays 59.90. The promotion is a LEFT JOIN so that products without one
    // still appear. RCADPRODUTO is left-joined too, but the PRO_BALANCA test in the WHERE drops
    // products without a row there.
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, PN.PNI_DESCRICAO, "
                           "(CASE WHEN PI.PPI_VALOR IS NULL THEN PN.PNI_VALOR ELSE PI.PPI_VALOR END) AS PNI_VALOR "
                           "FROM CADPRODUTO P "
                           "INNER JOIN CADPRODUTONIVEL PN ON PN.LOJ_CODIGO = P.LOJ_CODIGO AND PN.PRO_CODIGO = P.PRO_CODIGO "
                           "LEFT JOIN RCADPRODUTO RP ON RP.LOJ_CODIGO = P.LOJ_CODIGO AND RP.PRO_CODIGO = P.PRO_CODIGO "
                           "LEFT JOIN PROC_PROMOCAOPRODUTOITEM(P.LOJ_CODIGO, "
                           "  CASE WHEN COALESCE(P.PRO_CONSIDVLRPRODPRINCIPAL, 'N') = 'S' THEN P.PRO_CODIGOPRINCIPAL ELSE P.PRO_CODIGO END, "
                           "  CAST(:DATA AS DATE), CAST(:DIA AS SMALLINT)) PI ON PI.LOJ_CODIGO = P.LOJ_CODIGO "
                           "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO AND PN.PNI_NIVEL = :NIV AND RP.PRO_BALANCA = 'S' "
                           "AND P.PRO_ATIVO = 'S'"),
            ds, TMDDatabase::ibtAuxiliar,
            {{"DATA", MDIdentity->dCAI_DATA}, {"DIA", MDIdentity->iDiaSemana}, {"LOJ", MDIdentity->iLOJ_CODIGO}, {"PRO", produto}, {"NIV", nivel}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    QString aliquota, motivo;
    // Only the existence of a tax code matters at this point; the value is dropped, and lancar
    // obtains it again for the item through the launch rules.
    if (!TMDFiscal::BuscaAliquota(produto, aliquota, motivo, false))
        return false;
    iPRO_CODIGO = produto;
    iPNI_NIVEL = nivel;
    const QString descricao = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
    const QString nivelDescricao = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString().trimmed();
    // The level is added only if it has a description: "Buffet" with "Kg" shows as "Buffet / Kg",
    // and without one just "Buffet".
    lblProduto = nivelDescricao.isEmpty() ? descricao : descricao + QStringLiteral(" / ") + nivelDescricao;
    sUnidade = ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString().trimmed();
    lblVlrUnit = Moeda(ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency(), QStringLiteral(" ###,###,##0.00"));
    // The amount shows as zero until lancar has a weight to multiply by the price.
    lblValor = Moeda(Currency(), QStringLiteral(" ###,###,##0.00"));
    return true;
}

// Cancels what is pending on the main and the locking transactions before closing the sale, so the
// field starts without work or locks from an earlier card.
void AutoAtendimentoCartao::EntrarCampo()
{
    MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    MDVenda->FecharVenda();
}

// The common way out of a refused card. Pending sale changes are cancelled while the sale is still
// open, then the card is released, the sale closed and the module made ready for the next card.
// With no card module there is nothing to undo.
void AutoAtendimentoCartao::LiberarCartao()
{
    TmdCartao *c = TmdCartao::instancia();
    if (!c)
        return;
    MDVenda->CancelarAlteracoesVenda();
    c->LiberarCartao();
    MDVenda->FecharVenda();
    c->InicializarVenda(kModoCartao);
}

// Two independent checks, both with inclusive limits. The interval looks at the value and the
// digit check at the typed length, so "0042" is 42 for the first and four characters for the
// second. Text that is not a number counts as 0 in the interval check.
bool AutoAtendimentoCartao::restricoesCartao(const QString &texto) const
{
    const QString numero = texto.trimmed();
    if (cfgS("CFG_CARVALNUMPORINTERVALO")) {
        const qint64 valor = numero.toLongLong();
        if (valor < cfgInt("CFG_CARVALNUMPORINTINI") || valor > cfgInt("CFG_CARVALNUMPORINTFIM"))
            return false;
    }
    if (cfgS("CFG_CARVALNUMPORINTQTDEDIGITO")) {
        const qint64 digitos = numero.size();
        if (digitos < cfgInt("CFG_CARVALNUMPORQTDDIGINI") || digitos > cfgInt("CFG_CARVALNUMPORQTDDIGFIM"))
            return false;
    }
    return true;
}

// The order of the tests matters: station and typed text are checked before the card module is
// touched, the previous card is released before the new one is looked up, and the sale is opened
// last, by the station's own method.
AutoAtendimentoCartao::Resultado AutoAtendimentoCartao::ConfirmarCartao(const QString &texto)
{
    const QString digitado = texto.trimmed();
    if (digitado.isEmpty())
        return {};
    if (!EstacaoLancto() && !EstacaoFechato())
        return {};
    if (EstacaoLancto() && !ValidarProdutoLancto())
        return recusa(sMSGCartao);
    if (!restricoesCartao(digitado)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão inválido, não atende as restrições configuradas. "));
        return {};
    }
    // Tested again although Abrir did so, since the cash can be closed while the station stays
    // open.
    if (!TMDCaixa::instancia().CaixaAberto())
        return foraDeServico();
    TmdCartao &c = cartao();
    LiberarCartao();
    bool ok = false;
    const qint64 numero = digitado.toLongLong(&ok);
    if (!ok)
        return recusa(sMSGCartao);
    // A customer's card or registration number leads to the card bound to that customer.
    qint64 ligado = 0;
    c.BuscarClienteRelacionadoCartao(digitado, ligado);
    // Typing 15 for a customer bound to card 120 leads to 120 at both stations. With no bound
    // card, the launch station goes on with 15, while the closing station keeps the look-up's
    // result and refuses a 0 just below.
    const qint64 cartaoNumero = EstacaoLancto() && ligado <= 0 ? numero : ligado;
    if (cartaoNumero <= 0 || c.CartaoInativo(cartaoNumero))
        return recusa(sMSGCartao);
    if (EstacaoLancto())
        return lancar(c, digitado, cartaoNumero);
    return mostrarFechamento(c, cartaoNumero);
}

AutoAtendimentoCartao::Resultado AutoAtendimentoCartao::lancar(TmdCartao &c, const QString &digitado, qint64 numero)
{
    bTimeOutBalanca = false;
    // The station launches on the card only; the printer sees the card at the closing station. A
    // launch station drives no printer: a fiscal mark ("S") on the card's sale here would make the
    // closing take a coupon that no printer opened for an open one.
    c.bSistemaECF = false;
    TmdCartao::VendaCartaoConsultada v;
    // A card without a sale is accepted here, with VEN_CONTROLE at 0, and no sale is opened for it
    // before the launch; mostrarFechamento refuses the same card because it has nothing to close.
    if (!c.ConsVendaCartao(v, numero, {}, false, true)) {
        LiberarCartao();
        return recusa(sMSGCartao);
    }
    // The code from the consultation takes precedence over the number read; the latter is the
    // fallback when no code came back.
    c.rCAR_CODIGO = v.CAR_CODIGO > 0 ? v.CAR_CODIGO : numero;
    if (v.VEN_CONTROLE > 0 && !c.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE)) {
        LiberarCartao();
        return recusa(sMSGCartao);
    }
    int cliente = 0;
    QString nome;
    Currency saldo;
    bool bloqueado = false;
    // Failing to identify the customer does not stop a launch, it only changes the name shown; at
    // the closing station the same failure refuses the card.
    sCli_Nome = TmdCliente::ValidarClienteCartao(QString::number(c.rCAR_CODIGO), cliente, nome, saldo, bloqueado, false)
                    ? nome
                    : QStringLiteral("CLIENTE NÃO IDENTIFICADO");
    lblCartao = digitado;
    lblCliente = sCli_Nome;

    // The station's product, then the plate's weight; nothing is opened for a card whose plate
    // was not weighed.
    Currency qtde(1);
    const std::optional<ProdutoModoVenda::Produto> p = ProdutoModoVenda::Consultar(
        {.PRO_CODIGO = QString::number(iPRO_CODIGO), .PNI_NIVEL = iPNI_NIVEL, .sTipoTelaVenda = QStringLiteral("N"), .TipoVenda = tvCartao},
        false, qtde);
    if (!p) {
        LiberarCartao();
        return recusa(sMSGCartao);
    }
    // The station's launch rule: the product's tax code, a refusal shown as the card's message.
    const ResultadoRegrasLancamento regras = AplicarRegrasLancamento(
        ModuloAtual(), RegrasDoCaminho(CaminhoLancamento::CartaoPesagem), {.PRO_CODIGO = iPRO_CODIGO, .ExigeAliquota = true},
        RecursosLancamentoVenda());
    if (!regras) {
        LiberarCartao();
        return recusa(sMSGCartao);
    }
    // Must come before the lines below, which read the scale flag, the product code and the price
    // from the card module and not from p.
    ProdutoModoVenda::Guardar(c, *p);
    c.sALI_FISCAL = regras.ALI_FISCAL;
    Currency peso;
    if (c.bPRO_BALANCA) {
        // A reader that was not set is treated like one that gave up: the timeout flag is raised
        // for the screen and the card is released.
        if (!lerPeso || !lerPeso(peso, MDIdentity->iPDV_PESOBALANCA)) {
            bTimeOutBalanca = true;
            LiberarCartao();
            return recusa(kTempoEsgotado);
        }
        // A reading of -1 stands for a scale that is switched off. It has to be tested before the
        // next check, which would otherwise take it for an empty plate and ask the customer to try
        // again.
        if (peso == Currency(-1)) {
            MDLogs->GravarLog(QDir(MDIdentity->sPathLOG).filePath(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_ECF.log")),
                              QStringLiteral("Erro Balança: Balança Desligada"));
            LiberarCartao();
            return foraDeServico();
        }
        // An empty scale (or a reading below zero) launches nothing.
        if (peso <= Currency()) {
            LiberarCartao();
            return recusa(QStringLiteral("Nenhum peso na balança. Coloque o prato e passe o cartão novamente."));
        }
        lblQtde = peso.format(QStringLiteral("###,###,###0.000")) + QLatin1Char(' ') + sUnidade;
    } else {
        // A product the module does not mark for the scale is launched as a single unit, shown in
        // the same format as a weight.
        peso = Currency(1);
        lblQtde = peso.format(QStringLiteral("###,###,###0.000")) + QLatin1Char(' ') + sUnidade;
    }
    if (!c.LanctoItem(c.iPRO_CODIGO, kModoCartao, peso)) {
        LiberarCartao();
        return recusa(sMSGCartao);
    }
    // The item was stored with its launch; what is still pending goes now and the card is let go
    // (a failed store was told).
    c.SairCartao();
    // Computed before InicializarVenda prepares the module for the next card, because the price is
    // read from it: 0.400 at 59.90 shows 23.96.
    lblValor = Moeda(Untfuncoes::ArredondarProduto({peso, c.vPNI_VALOR}, 2), QStringLiteral(" ###,###,##0.00"));
    MDVenda->FecharVenda();
    c.InicializarVenda(kModoCartao);
    Resultado r;
    r.painel = Painel::Lancto;
    r.lancado = true;
    return r;
}

AutoAtendimentoCartao::Resultado AutoAtendimentoCartao::mostrarFechamento(TmdCartao &c, qint64 numero)
{
    // The closing station prints the card's coupon when the store's card sales are fiscal with the
    // coupon printed at the closing (CFG_CARFECHIMEDIATO): every item at once (the launch stations
    // print nothing). A store whose cards open their coupon at the first item has none here.
    c.bSistemaECF = Untmd::gb_VendCartFisc && cfgS("CFG_CARFECHIMEDIATO");
    lblCartaoFechato.clear();
    lblClienteFechato.clear();
    // The labels, the totals and the coupon rows are cleared before the first check, so a refused
    // card does not leave the previous card's figures on the screen.
    vSubtotal = vDesconto = vTotal = Currency();
    // Each deletion is followed by a return to the first remaining row, and the loop ends when the
    // list is empty.
    for (cdsCupom.First(); !cdsCupom.IsEmpty(); cdsCupom.First())
        cdsCupom.Delete();
    TmdCartao::VendaCartaoConsultada v;
    // Closing needs an existing sale, so a card without one is refused here even if the
    // consultation itself succeeded.
    if (!c.ConsVendaCartao(v, numero, {}, false, true) || v.VEN_CONTROLE <= 0) {
        LiberarCartao();
        return recusa(sMSGCartao);
    }
    c.rCAR_CODIGO = v.CAR_CODIGO > 0 ? v.CAR_CODIGO : numero;
    int cliente = 0;
    QString nome;
    Currency saldo;
    bool bloqueado = false;
    if (!TmdCliente::ValidarClienteCartao(QString::number(c.rCAR_CODIGO), cliente, nome, saldo, bloqueado, true)) {
        LiberarCartao();
        return recusa(sMSGCartao);
    }
    sCli_Nome = nome;
    // Kept in the object because FecharCartao, called later, hands it to FinalizarVenda; it must
    // belong to the card now on the screen.
    Bloqueado = bloqueado;
    vSaldoAtual = saldo;
    if (!c.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE)) {
        LiberarCartao();
        return recusa(sMSGCartao);
    }
    // Goes in after the sale is opened and before the discount, which is calculated for this
    // customer.
    c.iCLI_CODIGO = cliente;
    c.sCLI_NOME = nome;
    int numLancto = 0, numLanctoF = 0;
    MDVenda->TouchMostrarLanctos(c.iVEN_CONTROLE, cdsCupom, numLancto, numLanctoF);
    vSubtotal = v.VEN_VLRBRUTO;
    // Both settings must be "S", otherwise the discount stays at zero: 50.00 with a discount of
    // 5.00 gives 45.00, and with either setting off the total is 50.00.
    if (cfgS("CFG_TRABREGRADESCONTO") && cfgS("CFG_CARDESCTO"))
        vDesconto = MDVenda->CalculaDescontoSempre(c.iCLI_CODIGO, true, true, c.dDataVenda, 0);
    vTotal = vSubtotal - vDesconto;
    lblCartaoFechato = QString::number(c.rCAR_CODIGO);
    lblClienteFechato = sCli_Nome;
    // On success the card is not released: its sale stays open for FecharCartao to finish, or for
    // LiberarCartao to let go if the customer gives up.
    Resultado r;
    r.painel = Painel::Fechato;
    return r;
}

// Expects the sale that mostrarFechamento opened. Whether the finishing works or not, the screen
// returns to the card panel with an empty field; a failure also carries a message.
AutoAtendimentoCartao::Resultado AutoAtendimentoCartao::FecharCartao()
{
    TmdCartao &c = cartao();
    Resultado r;
    if (!c.FinalizarVenda(kModoCartao, Bloqueado)) {
        // Read before LiberarCartao so that it reflects the finishing just tried; a printer error
        // puts the station out of service, any other failure refuses this card alone.
        const bool impressora = MDIdentity->iERROECF > 0;
        LiberarCartao();
        r = impressora ? foraDeServico() : recusa(sMSGCartao);
    } else {
        c.InicializarVenda(kModoCartao);
    }
    r.painel = Painel::Cartao;
    r.limparCampo = true;
    return r;
}
