// The end of a table: its payment on the shared payment screen, and its cancellation.
#include "sale/table/TmdMesa.h"
#include "sale/table/MensagensMesa.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "core/Untfuncoes_number.h"
#include "core/db/ClientDataSet.h"
#include "sale/composition/ItemMesaRestaurante.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

namespace {

const QString kErroFinalizacao = QStringLiteral("Ocorreu erro durante a finalização da venda.\r"
                                                "Portanto, ela será perdida. Lance-a novamente.");
bool ativaMesa(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

} // namespace

bool TmdMesa::FinalizarVenda(Currency TotalBruto, Currency Acrescimo, Currency TxServico, const QString &ModoVenda,
                             bool RefaItemCupo, bool ExibCombFrac, QStringList *Cupom)
{
    if (!bVendaAberta)
        return false;
    // The area goes to the payment screen as a message line when the store's areas are expanded.
    QStringList mensagem;
    if (ativaMesa("CFG_MESAREA") && ativaMesa("CFG_MESAREAEXPANDIDA") && !sMESA_AREA.trimmed().isEmpty())
        mensagem << QString() << sMESA_AREA.trimmed();
    MDVenda->VO.Limpar();
    const EntradaFinalizaVenda entrada{.VEN_CONTROLE = iVEN_CONTROLE,
                                       .TipoVenda = tvMesa,
                                       .VEN_VLRBRUTO = TotalBruto + TxServico,
                                       .Acrescimo = Acrescimo,
                                       .VEN_VLRDESCTO = vVEN_VLRDESCTO,
                                       .Credito = vCredito,
                                       .FinalizarCupFiscal = bSistemaECF,
                                       .Mensagem = mensagem,
                                       .VEN_NUMSERIE = sVEN_NUMSERIE};
    const TelasFinaliza &telas = TelasFinaliza::instancia();
    const Recurso tela{true, QStringLiteral("A tela de finalização da venda")};
    ResultadoFinalizaVenda pago;
    const bool teclado = ModoVenda == QLatin1String("D");
    if (teclado) {
        // The payment screen shows the keyboard screen's receipt, or one rebuilt from the items.
        QStringList refeito;
        QStringList *mostrado = Cupom;
        if (RefaItemCupo || !mostrado) {
            if (RefaItemCupo)
                cupomConferido(refeito, ExibCombFrac);
            mostrado = &refeito;
        }
        pago = chamarOuAvisar(telas.FinalizaVenda, tela, entrada, mostrado).value_or(ResultadoFinalizaVenda{});
    } else if (ModoVenda == QLatin1String("TS")) {
        pago = chamarOuAvisar(telas.TouchFinalizaVenda, tela, entrada).value_or(ResultadoFinalizaVenda{});
    } else if (ModoVenda == QLatin1String("T")) {
        pago.Finalizada = true; // the waiter terminal takes no payment: the sale is stored as it is
    } else {
        return false;
    }
    if (!pago) {
        if (teclado && Cupom)
            Cupom->clear();
        return false;
    }
    // The keyboard receipt's closing lines: the totals and payments the payment screen left on the
    // sale, then the item's site sale type, the table and its control number. Read before the
    // sale is stored, written once it is.
    QStringList fechamento;
    const bool fechar = teclado && Cupom && !pago.VendaCancelada;
    if (fechar) {
        const ClientDataSet &itens = MDVenda->cdsVendaItem;
        const int site = itens.Active() && !itens.IsEmpty() ? int(itens.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger()) : 0;
        Untfuncoes::TXTFinalizarCupom(fechamento, iVEN_CONTROLE, tvMesa,
                                      Untfuncoes::ObterNomeTipoVendaSite(site, tvMesa, 0) + QString::number(iMES_CODIGO)
                                          + QStringLiteral("  CONTROLE: ") + QString::number(iVME_CONTROLE));
    }
    // The lock goes first, then the sale the payment screen closed is stored; a failed store was
    // told and dropped, and the sale ended all the same.
    (void)guardarVisita(kErroFinalizacao, true);
    if (fechar)
        *Cupom += fechamento;
    return true;
}

// The table's receipt as the payment screen shows it: the items, then the conference's additions,
// credit and split as stored on the table's row.
void TmdMesa::cupomConferido(QStringList &cupom, bool ExibCombFrac)
{
    MDVenda->MostrarLanctos(iVEN_CONTROLE, cupom, iVIT_NUMLANCTO, iVIT_NUMLANCTOF, ExibCombFrac);
    const ClientDataSet &vm = MDVenda->cdsVendaMesa;
    Untfuncoes::TXTConferenciaMesa(cupom, {.Bruto = vTotBruto,
                                           .Servico = vm.FieldByName(QStringLiteral("VME_VLRTXSERV")).asCurrency(),
                                           .TotCouvert = vm.FieldByName(QStringLiteral("VME_TOTCOUVERT")).asCurrency(),
                                           .TotEstaciona = vm.FieldByName(QStringLiteral("VME_TOTESTACIONA")).asCurrency(),
                                           .Credito = vCredito,
                                           .QtdCouvert = int(vm.FieldByName(QStringLiteral("VME_QTDCOUVERT")).asInteger()),
                                           .QtdVeic = int(vm.FieldByName(QStringLiteral("VME_QTDVEIC")).asInteger()),
                                           .CFG_PAGTOIND = MDSettings->LerConfiguracao(QStringLiteral("CFG_PAGTOIND")),
                                           .Pessoas = int(vm.FieldByName(QStringLiteral("VME_QTDECLI")).asInteger())});
}

bool TmdMesa::CancelarMesa(const QString &ModoVenda, QStringList *Cupom)
{
    if (!bVendaAberta)
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a mesa ") + QString::number(iMES_CODIGO) + QStringLiteral("?"), false, 2))
        return false;
    int justificativa = 0;
    if (ativaMesa("CFG_MESAINFOJUSTCANC")) {
        QString texto;
        const std::optional<bool> r = chamarOuAvisar(Telas::instancia().Justificativa,
                                                     {true, QStringLiteral("A justificativa do cancelamento")}, justificativa, texto);
        if (!r)
            return false;
        if (!*r || texto.trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma justificativa."));
            return false;
        }
    }
    QString supervisor;
    const bool comAutorizacao = ModoVenda == QLatin1String("D") || ModoVenda == QLatin1String("T") || ModoVenda == QLatin1String("TS");
    if (ativaMesa("CFG_MESAUTCANCMESA") && comAutorizacao
        && !Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), ModoVenda != QLatin1String("D"), supervisor))
        return false;
    // A restaurant printer holds the table's items: each is cancelled there first; a refusal
    // leaves the table open with the items the printer still holds.
    if (ItemMesaRestaurante::Ativo(bSistemaECF) && !cancelarItensNaImpressora(supervisor, Cupom))
        return false; // the screen shows the total left
    AtualizarValorMesa();
    MDVenda->CancelarVenda(iVEN_CONTROLE, supervisor, QString(), true, justificativa);
    if (ativaMesa("CFG_MESIMPRCANCMESA"))
        Untfuncoes::ImprimirCancelamento();
    sVEN_SITUACAO = QStringLiteral("C");
    const int controle = iVEN_CONTROLE;
    // The coupons go free once the cancellation is stored: a failed store was told, and the
    // table stays as it was stored, with its coupons.
    if (guardarVisita(MensagensMesa::kErroConfirmacao))
        (void)chamarOuAvisar(Ganchos::instancia().CancelarVendaCupomFidelidade,
                             {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O cancelamento dos cupons promocionais")},
                             MDIdentity->dCAI_DATA, controle);
    if (Cupom)
        Untfuncoes::TXTCancelaMesa(*Cupom, iMES_CODIGO, iVEN_CONTROLE);
    return true;
}

bool TmdMesa::cancelarItensNaImpressora(const QString &Supervisor, QStringList *Cupom)
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    const QString mesa = QString::number(iMES_CODIGO);
    for (;;) {
        // The first live item; the ones cancelled leave the list as they go.
        bool achou = false;
        for (it.First(); !it.Eof(); it.Next())
            if (it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() != QLatin1String("S")) {
                achou = true;
                break;
            }
        if (!achou)
            break;
        const int numero = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        const int numeroF = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger());
        const int produto = int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        const Currency qtde = it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        const Currency unit = it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
        const Currency valor = Untfuncoes::ArredondarProduto({unit, qtde}, 2);
        // Only the items with a value reached the printer.
        if (valor > Currency() && numeroF > 0) {
            QString aliquota, motivo;
            (void)TMDFiscal::BuscaAliquota(produto, aliquota, motivo, false); // the item was registered with it
            ItemMesaRestaurante::Intencao i{.LOJ_CODIGO = MDIdentity->iLojaPadrao, .CAI_DATA = dDataVenda,
                                            .VEN_CONTROLE = iVEN_CONTROLE, .MES_CODIGO = iMES_CODIGO, .Supervisor = Supervisor};
            i.VendaItem.VIT_NUMLANCTO = QString::number(numero);
            if (!ItemMesaRestaurante::Cancelar(
                    i, {.Modelo = MDIdentity->iECF, .NumItem = QString::number(numeroF), .Codigo = QString::number(produto),
                        .Descricao = it.FieldByName(QStringLiteral("ProdutoNivel")).asString(), .Aliquota = aliquota,
                        .Qtde = qtde.format(Untfuncoes::MascaraQTDE()), .VlrUnit = unit.format(QStringLiteral("#####0.00")),
                        .Mesa = mesa, .DescAcres = QStringLiteral("D"), .Valor = QStringLiteral("0")}))
                return false; // the printer said why
        }
        if (Cupom)
            *Cupom << QStringLiteral("*** ITEM ") + QString::number(numero).rightJustified(3) + QStringLiteral(" EXCLUÍDO  ")
                          + MDIdentity->sMOE_SIMBOLO + valor.format(QStringLiteral("###,###,##0.00")).rightJustified(9)
                          + QLatin1Char('-');
        MDVenda->CancVendaItem(Supervisor, QDateTime::currentDateTime(), QStringLiteral("D"), true);
        vTotBruto -= valor;
        AtualizarValorMesa();
        if (MDVenda->AplicarVenda() != 0) {
            MDVenda->CancelarAlteracoesVenda();
            return false; // told by the apply; the journal settles the printer's cancellation at the next entry
        }
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        ItemMesaRestaurante::Concluir();
    }
    // Every item cancelled: the zero check, and a coupon of the table opened and cancelled; their
    // answers are not examined. The cancellation is sent only over a coupon this opening opened: a
    // fiscal printer told to cancel cancels the coupon another sale left open (which refuses both
    // the zero check and this opening), or with none open its last coupon when nothing was
    // printed after it, and either is another customer's sale.
    (void)Untecf::ImprimirConferenciaMesaFiscal(MDIdentity->iECF, mesa, Currency().format(QStringLiteral("##########0.00")));
    if (Untecf::AbrirCupom(MDIdentity->iECF, QString(), mesa, QString(), QString()))
        (void)Untecf::CancelarCupom(MDIdentity->iECF, true, mesa, false, true);
    return true;
}
