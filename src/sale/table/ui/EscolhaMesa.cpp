#include "sale/table/ui/EscolhaMesa.h"

#include "cash/TMDCaixa.h"
#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "core/store/ProgramaFidelidade.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/ProdutosEspera.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/TransferenciaMesa.h"
#include "sale/table/ui/TfrmMenuTransferencia.h"
#include "sale/table/ui/TfrmMesaFechParc.h"

namespace EscolhaMesa {

namespace {

bool ativaEscolha(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

// The cash check after a closing: false when the drawer holds more than allowed and no withdrawal
// was made, which closes the map.
bool veriSangCaix()
{
    return TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA);
}

// A credit of the sale launched at another terminal: that terminal's number, 0 when none.
int creditoOutroPDV(const TmdMesa &m)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 PDV_CODIGO FROM VENDACREDITO WHERE LOJ_CODIGO = :LOJ "
                                             "AND VEN_CONTROLE = :V AND CAI_DATA = :D AND PDV_CODIGO <> :PDV"),
                              ds, TMDDatabase::ibtPrincipal,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"V", m.iVEN_CONTROLE}, {"D", m.dDataVenda},
                               {"PDV", MDIdentity->iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return 0;
    return int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
}

// "Sim" on a table awaiting payment: held products go to production first, then the payment.
void fecharMesa(TmdMesa &m, const QString &modo)
{
    if (!ProdutosEspera::LiberarParaFechamento()) {
        AbandonarMesa(modo);
        return;
    }
    if (modo != QLatin1String("T") && MDIdentity->bPDV_MESNAOPERMITIRFECHATO) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Este PDV não está habilitado para fazer o fechamento da mesa."));
        AbandonarMesa(modo);
        return;
    }
    // The service charge goes apart only when it is launched as a product; otherwise it joins
    // the cover and the parking in the addition.
    const ClientDataSet &vm = MDVenda->cdsVendaMesa;
    Currency servico = vm.FieldByName(QStringLiteral("VME_VLRTXSERV")).asCurrency();
    Currency acrescimo =
        vm.FieldByName(QStringLiteral("VME_TOTCOUVERT")).asCurrency() + vm.FieldByName(QStringLiteral("VME_TOTESTACIONA")).asCurrency();
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_MESTIPOTXSERVICO")) != QLatin1String("P")) {
        acrescimo += servico;
        servico = Currency();
    }
    MDVenda->RecalcularTotalVenda(m.vTotBruto);
    // A payment given up leaves the table awaiting payment as it was stored.
    if (!m.FinalizarVenda(m.vTotBruto, acrescimo, servico, modo))
        AbandonarMesa(modo);
}

void reabrirMesa(TmdMesa &m, const QString &modo)
{
    QString supervisor;
    if (ativaEscolha("CFG_MESAUTREABREMESA")
        && !Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), modo != QLatin1String("D"), supervisor)) {
        AbandonarMesa(modo);
        return;
    }
    (void)m.CancelarFechatoParcial(modo); // a failed store was told and the changes dropped
}

// The choices on a table awaiting payment. False when the map must close.
bool fechamento(TmdMesa &m, const QString &modo, bool reabrir)
{
    if (const int pdv = creditoOutroPDV(m)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral(" Um ou mais créditos foram lançados no PDV ") + QString::number(pdv)
                                           + QStringLiteral(". Favor fechar a mesa no PDV ") + QString::number(pdv)
                                           + QStringLiteral(" ."));
        AbandonarMesa(modo);
        return veriSangCaix();
    }
    int escolha = 2;
    if (!reabrir) {
        const std::optional<int> r = chamarOuAvisar(TmdMesa::Telas::instancia().ConfFechMesa,
                                                    {true, QStringLiteral("O fechamento da mesa")},
                                                    QStringLiteral("Confirma fechamento?"), true, 1);
        escolha = r.value_or(3);
    }
    switch (escolha) {
    case 1:
        fecharMesa(m, modo);
        break;
    case 2:
        reabrirMesa(m, modo);
        break;
    case 4: {
        // The partial closing works on the table under this terminal's lock; what it leaves
        // open is given back here.
        bool baixaTotal = false;
        TfrmMesaFechParc::ExibirForm(modo == QLatin1String("TS"), m.dDataVenda, m.iVEN_CONTROLE, m.iMES_CODIGO, baixaTotal);
        MDVenda->FecharVenda();
        if (MDDatabase->TrabalhoAberto(TMDDatabase::ibtTravamento))
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
        break;
    }
    default:
        AbandonarMesa(modo);
        break;
    }
    m.InicializarVenda(modo);
    return veriSangCaix();
}

} // namespace

QString ModoVenda()
{
    if (MDIdentity->bPDV_TERMINALGARCOM)
        return QStringLiteral("T");
    return MDIdentity->bPDV_TOUCHVDMESA ? QStringLiteral("TS") : QStringLiteral("D");
}

void AbandonarMesa(const QString &modo)
{
    MDVenda->CancelarAlteracoesVenda();
    MDVenda->FecharVenda();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    if (TmdMesa *m = TmdMesa::instancia())
        m->InicializarVenda(modo);
}

bool ConfirmarMesa(const QString &texto, const QString &modo, const TelaVenda &telaVenda)
{
    // A fiscal check needs the printer ready before any table is taken.
    if (Untmd::gb_VendMesaConfFisc && TMDFiscal::TipoVendaFiscalPDV(int(tvMesa))) {
        QString serie, data;
        if (!Untecf::ValidarECF(MDIdentity->iECF, serie, data, true, true, true, false))
            return true;
    }
    if (texto.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o número da mesa."));
        return true;
    }
    bool numero = false;
    const int mesa = texto.trimmed().toInt(&numero);
    if (!numero || mesa <= 0 || mesa > 32767) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Número de mesa inválido."));
        return true;
    }
    TmdMesa &m = TmdMesa::criar();
    if (!m.ConsMesa(mesa)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa não cadastrada."));
        return true;
    }
    // A free table is opened only after the question; "Não" takes no lock and writes nothing.
    const bool livre = !m.ConsVendaMesa(mesa);
    if (livre && !Untfuncoes::Confirmar(QStringLiteral("Confirma a abertura de mesa?"))) {
        m.InicializarVenda(modo);
        return true;
    }
    // The map read on the main component; a visit starts it again.
    if (!MDDatabase->TrabalhoAberto(TMDDatabase::ibtPrincipal))
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    const TmdMesa::Entrada entrada = m.EntrarMesa(mesa, modo);
    // Opened meanwhile by another terminal (a transfer's opening takes no lock on the table): the
    // operator asked for a new table and is told, rather than handed someone else's.
    if (livre && (entrada == TmdMesa::Entrada::Carregada || entrada == TmdMesa::Entrada::AguardandoPagamento)) {
        MDLogs->GravarLogTXT(QStringLiteral(">> Mesa ") + QString::number(mesa) + QStringLiteral(" já foi aberta por outro terminal."));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A mesa ") + QString::number(mesa)
                                           + QStringLiteral(" já foi aberta por outro terminal. "));
        AbandonarMesa(modo);
        return true;
    }
    switch (entrada) {
    case TmdMesa::Entrada::Recusada:
        return true; // told by the module; nothing held
    case TmdMesa::Entrada::AguardandoPagamento: {
        bool reabrir = false;
        if (modo == QLatin1String("T")) {
            if (!Untfuncoes::Confirmar(QStringLiteral("Essa mesa está aguardando o fechamento. Deseja reabrir a mesa?"), false, 2)) {
                AbandonarMesa(modo);
                return true;
            }
            reabrir = true;
        }
        return fechamento(m, modo, reabrir);
    }
    case TmdMesa::Entrada::Carregada:
        m.iGAR_CODIGO = modo == QLatin1String("T") ? m.iGAR_CODIGO : MDVenda->UltimoGarcom(m.dDataVenda, m.iVEN_CONTROLE);
        break;
    case TmdMesa::Entrada::Aberta:
        break;
    }
    if (modo == QLatin1String("TS"))
        m.FidelidadeEntrada(modo);
    const bool ficar = telaVenda();
    // The coupons typed for this table and not launched are not kept for the next one.
    (void)chamarOuAvisar(GanchosFidelidadeVenda::instancia().LimparCupons,
                         {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O lançamento dos cupons promocionais")});
    // A screen that did not leave the table leaves it here: stored, or given back when it was
    // opened on this visit and has no items.
    if (m.bVendaAberta) {
        (void)m.SairMesa(); // a failed store was told and its changes dropped
        m.InicializarVenda(modo);
    }
    return ficar;
}

bool OperMesa(const QString &texto, QChar operacao, const QString &modo)
{
    MDVenda->VO.Limpar();
    const int mesa = texto.trimmed().toInt();
    if (operacao == QLatin1Char('F') && MDSettings->LerConfiguracao(QStringLiteral("CFG_CONFIRMAFECHAMENTOPARCIAL")) == QLatin1String("S")
        && !Untfuncoes::Confirmar(QStringLiteral("Confirma fechamento parcial da mesa?"), false, 2))
        return true;
    if (mesa == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe uma Mesa."));
        return true;
    }
    TmdMesa &m = TmdMesa::criar();
    if (!m.ConsVendaMesa(mesa)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa não encontrada."));
        m.InicializarVenda(modo);
        return true;
    }
    if (m.sVEN_SITUACAO == QLatin1String("P")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa aguardando fechamento."));
        m.InicializarVenda(modo);
        return true;
    }
    if (!MDDatabase->TrabalhoAberto(TMDDatabase::ibtPrincipal))
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    if (m.EntrarMesa(mesa, modo) == TmdMesa::Entrada::Recusada)
        return true;
    if (operacao != QLatin1Char('F')) {
        const int resposta = TfrmMenuTransferencia::ExibirForm(false);
        if (resposta == TransferenciaMesa::ItensTransferidos)
            TransferenciaMesa::EnviarProducaoDestino(modo);
        // Nothing else to store here: the map launched nothing, and a move stored its own rows.
        AbandonarMesa(modo);
        return true;
    }
    bool sair = false;
    const QString modoConferencia = MDIdentity->bPDV_TOUCHVDMESA ? QStringLiteral("TS") : QStringLiteral("D");
    if (!m.FechatoParcial(modoConferencia, sair))
        AbandonarMesa(modo); // a refused conference leaves the table as it was stored
    m.InicializarVenda(modo);
    return veriSangCaix();
}

} // namespace EscolhaMesa
