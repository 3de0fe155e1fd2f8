// The closing of a card on a card terminal that works with a cash server: the terminal's copy of
// the sale closed with the terminal's payment method, and the sale handed to the cash server.
#include "sale/card/MensagensCartao.h"
#include "sale/card/RegrasCartao.h"
#include "sale/card/ServidorCaixa.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/TransferenciaCartao.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDConexao.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "sale/model/TMDVenda.h"

#include <QTimer>

namespace {

const QString kPerguntaConectar = QStringLiteral("Não foi possivel conectar ao CAIXA. Tentar Novamente ?");

// The success note, shown for a second without a button.
void avisoBreve(const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto, false, false);
    QTimer::singleShot(1000, [texto] { Untfuncoes::Mensagem(kAtencao, texto, false, false, false); });
}

} // namespace

bool TmdCartao::TransferirVendaServidorCaixa(int PDV_CODIGOsrvCx, int CAI_ABERTURAsrvCx)
{
    const TransferenciaCartao::Origem o{int(MDVenda->cdsVenda.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()), dDataVenda,
                                        iVEN_CONTROLE};
    return TransferenciaCartao::TransferirVendaServidorCaixa(o, PDV_CODIGOsrvCx, CAI_ABERTURAsrvCx)
           != TransferenciaCartao::Resultado::Falhou;
}

void TmdCartao::cancelarVendaTerminal()
{
    MDVenda->CancelarVenda(iVEN_CONTROLE, QString(), QStringLiteral("D"), false, 0);
    if (MDVenda->AplicarVenda() != 0) {
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente."));
        MDVenda->CancelarAlteracoesVenda();
        LiberarCartao();
        encerrarCartao();
        return;
    }
    (void)guardarCartao(true); // a failed store is told there
}

bool TmdCartao::FinalizarCartaoTerminal()
{
    TMDIdentity &id = *MDIdentity;
    const qint64 finalizador = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CARFINAPADRAOTERMINAL"));
    DataSetPtr fin;
    const bool lido = MDDatabase->Consultar(QStringLiteral("SELECT F.FIN_NOME, FE.ECF_DESCRICAO FROM CADFINALIZADOR F LEFT JOIN CADFINALIZADORECF FE "
                                                           "ON F.LOJ_CODIGO = FE.LOJ_CODIGO AND FE.PDV_CODIGO = :PDV AND F.FIN_CODIGO = FE.FIN_CODIGO "
                                                           "WHERE F.LOJ_CODIGO = :L AND F.FIN_ATIVO = 'S' AND F.FIN_CODIGO = :F"),
                                            fin, TMDDatabase::ibtAuxiliar,
                                            {{"PDV", id.iPDV_CODIGO}, {"L", id.iLojaPadrao}, {"F", finalizador}})
                      == TMDDatabase::rsOk;
    const bool existe = lido && !fin->IsEmpty();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (!lido)
        return false; // told by the database layer
    if (!existe) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A forma de pagamento configurado para finalizar a venda neste terminal NÃO existe ou está "
                                                      "inativo. Esta venda será cancelada."));
        cancelarVendaTerminal();
        return false;
    }
    if (Untmd::gb_VendCartFisc) {
        // The card terminal's fiscal coupon is not issued here: the sale stays open on the card.
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cupom fiscal da venda cartão não é emitido em um terminal que trabalha com o "
                                                      "SERVIDOR CAIXA. Configure a venda cartão sem impressora fiscal neste terminal."));
        return false;
    }
    // No fee is asked here: those a conference fixed are in the card row, the others as launched.
    const ClientDataSet &vc = MDVenda->cdsVendaCartao;
    if (vc.Active() && !vc.IsEmpty() && vc.FieldByName(QStringLiteral("VCA_PREFECHATO")).asString() == QLatin1String("S"))
        lerTaxasDaLinha();
    vVEN_VLRTOTAL = vTotBruto + vVCA_VLRTXSERV + vVCA_VLRPORTARIA + vVCA_TOTMESA + vVCA_CONSUMACAOREAL + vVCA_TOTCOUVERT
                    + vVCA_TOTESTACIONA - vVEN_VLRDESCTO;
    const Currency valor = vTotBruto - vVEN_VLRDESCTO;
    ClientDataSet &venda = MDVenda->cdsVenda;
    MDVenda->AlterarVenda({.CAI_DATA = dDataVenda,
                           .VEN_CONTROLE = iVEN_CONTROLE,
                           .VEN_VLRBRUTO = vTotBruto,
                           .VEN_VLRTOTAL = vVEN_VLRTOTAL,
                           .VEN_VLRDESCTO = vVEN_VLRDESCTO,
                           .VEN_CF = QStringLiteral("S"),
                           .VEN_HORACF = QTime::currentTime()});
    if (venda.FieldByName(QStringLiteral("PDV_CODIGO")).asInteger() != id.iPDV_CODIGO
        || venda.FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger() != id.iCAI_ABERTURA) {
        venda.Edit();
        venda.setValue(QStringLiteral("PDV_CODIGO"), id.iPDV_CODIGO);
        venda.setValue(QStringLiteral("CAI_ABERTURA"), id.iCAI_ABERTURA);
        venda.Post();
    }
    // The sale is stored as it will be handed over before anything leaves this terminal: the
    // hand-over reads it from the database, and so can the start-up recovery.
    if (MDVenda->AplicarVenda() != 0) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        Untfuncoes::Mensagem(kAtencao, MensagensCartao::kErroConfirmacao);
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    Untfuncoes::ImprimirCupom(0, true, false, false);
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, "
                                               "VFI_VALOR) VALUES (:L, :D, :V, 1, :F, :VALOR) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA)"),
                                3, TMDDatabase::ibtAuxiliar,
                                {{"L", id.iLojaPadrao}, {"D", dDataVenda}, {"V", iVEN_CONTROLE}, {"F", finalizador}, {"VALOR", valor}})
        != TMDDatabase::rsOk)
        return false;

    for (;;) {
        if (!ServidorCaixa::VerificarConectarServidorCaixa()) {
            if (Untfuncoes::Confirmar(kPerguntaConectar, false, 1))
                continue;
            cancelarVendaTerminal();
            break;
        }
        if (!ServidorCaixa::ValidarServidorCaixa(false)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O servidor caixa está configurado como terminal. Esta venda será cancelada. "));
            cancelarVendaTerminal();
            break;
        }
        if (!ServidorCaixa::CompararDataServidorCaixa()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A data de movimento deste terminal %1 é diferente da data de movimento do CAIXA. "
                                                          "Esta venda será cancelada. ")
                                               .arg(id.dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"))));
            cancelarVendaTerminal();
            break;
        }
        int pdv = 0, abertura = 0;
        if (!ServidorCaixa::VerificarObterPDVAbertoServidorCaixa(pdv, abertura)) {
            if (Untfuncoes::Confirmar(QStringLiteral("O caixa não está aberto no CAIXA. Tentar Novamente ?\rSe escolher NÃO a venda será cancelada."),
                                      false, 1))
                continue;
            cancelarVendaTerminal();
            break;
        }
        // The intent first: a hand-over cut short is finished by the next start.
        if (!MDJournal->GravarControlepOperacao(EtapaTransferenciaCartao, QStringLiteral("N"), id.iLojaPadrao, dDataVenda, iVEN_CONTROLE,
                                                tvCartao))
            return false;
        PontoQueda::Marcar("cartao.transferencia.intencao");
        if (!TransferirVendaServidorCaixa(pdv, abertura)) {
            (void)MDJournal->ExcluirControleOperacao(); // nothing reached the cash server
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A transferência desta venda para o CAIXA falhou. Esta venda será cancelada. "));
            cancelarVendaTerminal();
            break;
        }
        PontoQueda::Marcar("cartao.transferencia.enviada");
        if (MDVenda->EfetivarVenda(QStringLiteral("D")))
            (void)MDJournal->ExcluirControleOperacao(); // a failure is logged; the recovery finds the sale closed
        // A sale not closed here keeps its journal: the next start closes it.
        (void)guardarCartao(true);
        avisoBreve(QStringLiteral("Pedido lançado com sucesso."));
        break;
    }
    MDInput->DesbloquearTecladoMouse();
    if (const auto &depto = Ganchos::instancia().ImprimirDepto)
        depto();
    return true;
}

// ---- Locks on the cash server.

void TmdCartao::encerrarServidorCaixa(bool confirmar)
{
    TMDConexao &c = *MDConexao;
    if (!c.servidorCaixaEmUso())
        return;
    for (quint8 componente : {TMDDatabase::ibtPrincipal, TMDDatabase::ibtTravamento}) {
        if (!confirmar) {
            c.CancelarTransacaoServidorCaixa(componente);
            continue;
        }
        try {
            c.ConfirmarTransacaoServidorCaixa(componente);
        } catch (const FbError &e) {
            // Only locks and a card row are held there: rolled back, logged.
            c.CancelarTransacaoServidorCaixa(componente);
            if (MDDatabase->aoGravarLogErro)
                MDDatabase->aoGravarLogErro(QStringLiteral("Servidor caixa: confirmação não realizada: ") + e.message());
        }
    }
}

bool TmdCartao::travarServidorCaixa(qint64 CAR_CODIGO, bool ExibirMsgRegBloqueado, bool ValidarCartaoInativo)
{
    while (!ServidorCaixa::VerificarConectarServidorCaixa())
        if (!Untfuncoes::Confirmar(kPerguntaConectar, false, 1))
            return false;
    if (!ServidorCaixa::ValidarServidorCaixa(true))
        return false;
    const SqlParams chave{{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", CAR_CODIGO}};
    DataSetPtr ds;
    const bool lido = MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT CAR_SITUACAO FROM CADCARTAO WHERE LOJ_CODIGO = :LOJ "
                                                                       "AND CAR_CODIGO = :CAR"),
                                                        ds, TMDDatabase::ibtAuxiliar, chave)
                      == TMDDatabase::rsOk;
    const bool existe = lido && !ds->IsEmpty();
    const bool inativo = existe && ds->FieldByName(QStringLiteral("CAR_SITUACAO")).asString() == QLatin1String("I");
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtAuxiliar);
    if (!lido)
        return false;
    if (!existe) {
        // The uncommitted row holds the card there as the update of an existing one does.
        if (MDConexao->ExecutarSQLServidorCaixa(QStringLiteral("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (:LOJ, :CAR, 'N')"),
                                                0, TMDDatabase::ibtTravamento, chave)
            == TMDDatabase::rsOk)
            return true;
        if (ExibirMsgRegBloqueado)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Registro Bloqueado."));
        return false;
    }
    if (ValidarCartaoInativo && inativo) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão Inativo."));
        return false;
    }
    return MDConexao->TravaRegistroServidorCaixa(QStringLiteral("CADCARTAO"), QStringLiteral("CAR_CODIGO = CAR_CODIGO"),
                                                 QStringLiteral("LOJ_CODIGO = :LOJ AND CAR_CODIGO = :CAR"), ExibirMsgRegBloqueado,
                                                 TMDDatabase::ibtTravamento, chave);
}

bool TmdCartao::TravaCartoesSecundariosServidorCaixa(const QDate &CAI_DATA, int VCA_CONTROLE, bool ExibirMsgRegBloqueado)
{
    DataSetPtr ds;
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT CAR_CODIGO FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                         "AND VCA_CONTROLE_PRINCIPAL = :VCA"),
                                          ds, TMDDatabase::ibtPrincipal,
                                          {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VCA", VCA_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    std::vector<qint64> cartoes;
    for (ds->First(); !ds->Eof(); ds->Next())
        cartoes.push_back(ds->FieldByName(QStringLiteral("CAR_CODIGO")).asInteger());
    for (qint64 cartao : cartoes)
        if (!MDConexao->TravaRegistroServidorCaixa(QStringLiteral("CADCARTAO"), QStringLiteral("CAR_CODIGO = CAR_CODIGO"),
                                                   QStringLiteral("LOJ_CODIGO = :LOJ AND CAR_CODIGO = :CAR"), ExibirMsgRegBloqueado,
                                                   TMDDatabase::ibtTravamento, {{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", cartao}}))
            return false;
    return true;
}

bool TmdCartao::VerificaTravaCartoesSecundariosServidorCaixa(qint64 CAR_CODIGO, int &VCA_CONTROLE_PRINCIPAL)
{
    if (!ServidorCaixa::VerificarConectarServidorCaixa()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possivel conectar ao CAIXA. Verifique."));
        return false;
    }
    if (!ServidorCaixa::ValidarServidorCaixa(true))
        return false;
    TMDCaixa::instancia().ObterIntervaloCaixaAbertoServidorCaixa();
    DataSetPtr ds;
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT FIRST 1 VC.CAI_DATA, VC.VCA_CONTROLE, VC.VCA_CARPRINCIPAL, VC.VCA_CONTROLE_PRINCIPAL "
                                                         "FROM VENDACARTAO VC INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                                                         "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE "
                                                         "WHERE VC.LOJ_CODIGO = :LOJ AND VC.CAI_DATA BETWEEN :INI AND :FIM "
                                                         "AND VC.CAR_CODIGO = :CAR AND NOT V.VEN_SITUACAO IN ('F', 'C')"),
                                          ds, TMDDatabase::ibtPrincipal,
                                          {{"LOJ", MDIdentity->iLojaPadrao}, {"INI", MDIdentity->dMenorDataAbertaSrvCx},
                                           {"FIM", MDIdentity->dMaiorDataAbertaSrvCx}, {"CAR", CAR_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        VCA_CONTROLE_PRINCIPAL = 0;
        return true;
    }
    const int grupo = ds->FieldByName(QStringLiteral("VCA_CARPRINCIPAL")).asString() == QLatin1String("S")
                          ? int(ds->FieldByName(QStringLiteral("VCA_CONTROLE")).asInteger())
                          : qMax(0, int(ds->FieldByName(QStringLiteral("VCA_CONTROLE_PRINCIPAL")).asInteger()));
    if (grupo == 0)
        return false;
    if (!TravaCartoesSecundariosServidorCaixa(ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), grupo, true)) {
        LiberarCartao(); // both sides' components 1 and 5
        return false;
    }
    VCA_CONTROLE_PRINCIPAL = grupo;
    return true;
}
