/*
 * Ends the selling on one opening of a terminal and, if the operator wants it, prints the report
 * of that reduction. CarregarPDV finds the open CAIXA row, fills the shown date and opening number
 * and enables the confirmation; Confirmar then works from those shown fields. Confirmar runs its
 * checks and questions first, then journals an intent when the report is fiscal, writes inside an
 * open transaction, prints, commits and closes the intent, in that order. GravarSemConfirmar holds
 * the writes themselves, shared by Confirmar and by Gravar, which wraps them in a transaction of
 * its own.
 */
#include "cash/ReducaoCaixa.h"

#include "cash/AberturaCaixa.h"
#include "cash/CaixaComum.h"
#include "cash/ECFCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/reports/Untfuncoes_relcaixa.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Untfuncoes_travas.h"

#include <optional>

namespace {

using Avisos::aviso;

using Caixa::configSim;

void logReducao(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("REDUCAO"), QStringLiteral("Redução de caixa: ") + texto);
}

} // namespace

ReducaoCaixa::ReducaoCaixa(bool Touch) : ShownOpening(Touch) {}
ReducaoCaixa::~ReducaoCaixa() = default;

void ReducaoCaixa::logar(const QString &texto)
{
    logReducao(ModuloAtual(), texto);
}

bool ReducaoCaixa::Entrar()
{
    return entrar("CFG_REDCXEXIBVLR", QStringLiteral("frmReducaoCaixa"),
                  m_touch ? QStringLiteral("Não há nenhum dia aberto.")
                          : QStringLiteral("Não existe nenhum dia aberto.\rÉ necessário realizar a abertura do caixa primeiro."));
}

// Brings the screen back to the state before a terminal was loaded. With btConfirmarHabilitado
// off, Confirmar returns false at once until CarregarPDV succeeds again.
void ReducaoCaixa::Limpar(bool TambemPDV)
{
    ShownOpening::Limpar(TambemPDV);
    microTerminal = false;
    vendaBrutaHabilitada = true;
    btConfirmarHabilitado = false;
}

// Confirmation is enabled only on the last step, after the terminal, its open CAIXA row and, when
// shown, the gross sales were read. Terminal 0 counts as nothing entered and returns without a
// query.
bool ReducaoCaixa::CarregarPDV()
{
    TMDCore &m = ModuloAtual();
    const int pdv = pdvInformado();
    if (pdv == 0)
        return false;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_MICROTERMINAL FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"), ds, 1,
                    {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", pdv}})
        != TMDDatabase::rsOk)
        return false;
    // A terminal with no CADPDV row, or with anything but "S" in the column, is treated as an
    // ordinary one.
    microTerminal = !ds->IsEmpty() && ds->FieldByName(QStringLiteral("PDV_MICROTERMINAL")).asString() == QLatin1String("S");
    vendaBrutaHabilitada = !microTerminal;
    DataSetPtr cx;
    // Only an opening in situation "A" is accepted, so a terminal whose openings are all reduced
    // ends in the message below.
    if (!consultarAbertura(pdv, QStringLiteral("A"), cx))
        return false;
    if (cx->IsEmpty()) {
        aviso(QStringLiteral("O PDV %1 não está aberto.").arg(pdv));
        Limpar();
        return false;
    }
    mostrarAbertura(*cx);
    // The touch screen leaves out sales whose VENDANFE row has a VNE_TIPONF other than 'V'; a sale
    // without such a row counts as 'V'. With finished sales of 100.00 without a row, 50.00 of type
    // 'V' and 30.00 of another type, touch shows 150.00 and the keyboard screen 180.00.
    if (exibirVendaBruta) {
        const QString sql = m_touch
            ? QStringLiteral("SELECT COALESCE(SUM(V.VEN_VLRBRUTO), 0) AS TOTAL FROM VENDA V LEFT JOIN VENDANFE N "
                             "ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE "
                             "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.CAI_ABERTURA = :ABE AND V.PDV_CODIGO = :PDV "
                             "AND V.VEN_SITUACAO = 'F' AND COALESCE(N.VNE_TIPONF, 'V') = 'V'")
            : QStringLiteral("SELECT COALESCE(SUM(V.VEN_VLRBRUTO), 0) AS TOTAL FROM VENDA V "
                             "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.CAI_ABERTURA = :ABE AND V.PDV_CODIGO = :PDV "
                             "AND V.VEN_SITUACAO = 'F'");
        DataSetPtr vb;
        if (MDDatabase(m).Consultar(sql, vb, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", dedData}, {"ABE", lblAbertura}, {"PDV", pdv}})
            != TMDDatabase::rsOk)
            return false;
        // An aggregate without GROUP BY returns one row even when no sale matches, and COALESCE
        // turns its null sum into 0, so no test for an empty result is needed.
        ccyVendaBruta = vb->FieldByName(QStringLiteral("TOTAL")).asCurrency();
    }
    btConfirmarHabilitado = true;
    return true;
}

// The return value only says whether the query worked; the answer is in Sim, which stays untouched
// on failure. Any situation other than "A" counts as reduced, and a missing CAIXA row gives false.
bool ReducaoCaixa::Reduzida(TMDCore &m, int PDV, const QDate &Data, int Abertura, bool &Sim)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_SITUACAO FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND CAI_DATA = :DATA "
                                   "AND CAI_ABERTURA = :ABE"),
                    ds, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", PDV}, {"DATA", Data}, {"ABE", Abertura}})
        != TMDDatabase::rsOk)
        return false;
    Sim = !ds->IsEmpty() && ds->FieldByName(QStringLiteral("CAI_SITUACAO")).asString() != QLatin1String("A");
    return true;
}

// Redeems the vouchers of kinds "V" and "P" and then marks the opening. It neither commits nor
// rolls back: after a false, the caller must leave its transaction unconfirmed, because one kind
// may already have been redeemed.
bool ReducaoCaixa::GravarSemConfirmar(TMDCore &m, int PDV, const QDate &Data, int Abertura,
                                      const std::function<void()> &AposContraVales)
{
    const bool baixados = Untfuncoes::BaixarContraVale(QStringLiteral("V"), Data, Abertura, PDV)
                          && Untfuncoes::BaixarContraVale(QStringLiteral("P"), Data, Abertura, PDV);
    // Called before the result is tested, so it also runs when a redemption failed. Confirmar
    // depends on this to take its waiting box down in both cases.
    if (AposContraVales)
        AposContraVales();
    if (!baixados)
        return false;
    // The clock is read once so that the date and the time stored belong to the same instant, even
    // around midnight. The milliseconds are cut off below: 14:35:07.482 is stored as 14:35:07.
    const QDateTime agora = Caixa::Agora();
    const QTime hora = agora.time();
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'R', CAI_DTREDUCAO = :DT, CAI_HRREDUCAO = :HR "
                                        "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND CAI_DATA = :DATA AND CAI_ABERTURA = :ABE"),
                         0, TMDDatabase::ibtPrincipal,
                         {{"DT", agora.date()},
                          {"HR", QTime(hora.hour(), hora.minute(), hora.second())},
                          {"LOJ", MDIdentity(m).iLojaPadrao},
                          {"PDV", PDV},
                          {"DATA", Data},
                          {"ABE", Abertura}})
        == TMDDatabase::rsOk;
}

// When a write fails, the early return leaves the scope unconfirmed and skips the audit record,
// which is written only after confirmar().
bool ReducaoCaixa::Gravar(TMDCore &m, int PDV, const QDate &Data, int Abertura, const QString &TextoLog)
{
    TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
    if (!GravarSemConfirmar(m, PDV, Data, Abertura))
        return false;
    tr.confirmar();
    MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 113, 2, TextoLog);
    return true;
}

// Takes the terminal, date and opening from the shown fields, so these must not change between the
// writes and the printing. The fiscal flag only selects the output routine; both receive the same
// parameters.
bool ReducaoCaixa::imprimir(bool fiscal, bool movProduto)
{
    TMDCore &m = ModuloAtual();
    Untfuncoes::ParamReducaoCaixa p;
    p.LOJ_CODIGO = MDIdentity(m).iLojaPadrao;
    p.PDV_CODIGO = cedPDV.trimmed().toInt();
    p.CAI_DATA = dedData;
    p.CAI_ABERTURA = lblAbertura;
    p.ImprimirMovProduto = movProduto;
    p.ExibirValores = configSim(m, "CFG_REDCXEXIBVLR");
    p.ExibirValoresZerados = configSim(m, "CFG_REDCXVLRZERADO");
    p.ImprimirFlashEstoque = true;
    p.TipoSaida = QStringLiteral("I");
    return fiscal ? Untfuncoes::ImprimirReducaoFiscal(p) : Untfuncoes::ImprimirReducaoCaixa(p);
}

// True means the reduction was committed. False covers a refused permission, a blocking sale, a
// "no" from the operator, a lock held elsewhere and a failed write or report alike.
bool ReducaoCaixa::Confirmar()
{
    if (!btConfirmarHabilitado)
        return false;
    TMDCore &m = ModuloAtual();
    if (nivelAcesso < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    const int pdv = cedPDV.trimmed().toInt();
    const SqlParams chave{{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", dedData}, {"ABE", lblAbertura}, {"PDV", pdv}};
    // Table sales (and, on the keyboard screen, tab-card sales) that lost their per-mode row
    // cannot be finished any more: they go before the check of the open sales.
    (void)MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.CAI_ABERTURA = :ABE "
                                       "AND V.PDV_CODIGO = :PDV AND V.VEN_TIPOVENDA = 3 AND NOT EXISTS (SELECT 1 FROM VENDAMESA M "
                                       "WHERE M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE)"),
                        3, TMDDatabase::ibtPrincipal, chave); // a failure is shown; the check below still runs
    // On the touch screen a type 4 sale without its VENDACARTAO row is kept, and if it is still
    // open it shows up in the list of open sales below.
    if (!m_touch)
        (void)MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.CAI_ABERTURA = :ABE "
                                           "AND V.PDV_CODIGO = :PDV AND V.VEN_TIPOVENDA = 4 AND NOT EXISTS (SELECT 1 FROM VENDACARTAO C "
                                           "WHERE C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.VEN_CONTROLE = V.VEN_CONTROLE)"),
                            3, TMDDatabase::ibtPrincipal, chave);
    // An open manual invoice (type 5, situation 'A') stops the reduction outright, while the open
    // sales found by the next query only become a warning that the operator may override.
    DataSetPtr nota;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND CAI_ABERTURA = :ABE "
                                   "AND PDV_CODIGO = :PDV AND VEN_SITUACAO = 'A' AND VEN_TIPOVENDA = 5"),
                    nota, 1, chave)
        != TMDDatabase::rsOk)
        return false;
    if (!nota->IsEmpty()) {
        aviso(m_touch ? QStringLiteral("Existe NF. manual aberta. Feche-a para poder reduzir o caixa.")
                      : QStringLiteral("Existe Nota Fiscal Manual aberta.\rRealize o fechamento da Nota para poder reduzir o caixa."));
        return false;
    }
    // DISTINCT gives one row for each sale type, not for each sale. Three open tables and one open
    // delivery order return types 2 and 3, so the question carries two lines, delivery first.
    DataSetPtr abertas;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT DISTINCT VEN_TIPOVENDA FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                   "AND CAI_ABERTURA = :ABE AND PDV_CODIGO = :PDV AND VEN_SITUACAO IN ('A', 'E', 'P') "
                                   "ORDER BY VEN_TIPOVENDA"),
                    abertas, 1, chave)
        != TMDDatabase::rsOk)
        return false;
    QStringList lista;
    for (abertas->First(); !abertas->Eof(); abertas->Next()) {
        switch (abertas->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()) {
        case 1: lista << QStringLiteral("- há comanda de balcão aberta (venda Balcão)"); break;
        case 2: lista << QStringLiteral("- há pedido aberto (venda Delivery)"); break;
        case 3: lista << QStringLiteral("- há mesa aberta (venda Mesa)"); break;
        case 4: lista << QStringLiteral("- há cartão aberto (venda Cartão)"); break;
        // Open sales of type 6 are mentioned on the touch screen only; the keyboard screen goes on
        // without naming them.
        case 6:
            if (m_touch)
                lista << QStringLiteral("- há NF-e em aberto (NF. Eletrônica)");
            break;
        default: break;
        }
    }
    // Runs before the question, so it takes place even if the operator then declines the
    // reduction. Its outcome does not influence what follows.
    enviarPendentes(pdv);

    // The default button differs between the two screens; the same value serves all three
    // questions of this method.
    const int botao = m_touch ? 1 : 2;
    const QString pergunta = lista.isEmpty() ? QStringLiteral("Confirma a redução de caixa?")
                                             : QStringLiteral("Foi constatado o seguinte:\r") + lista.join(QStringLiteral(";\r"))
                                                   + QStringLiteral(".\rDeseja reduzir o caixa mesmo assim?");
    if (!Untfuncoes::Confirmar(pergunta, false, botao))
        return false;

    // Declared before the guard that refers to it, because locals are destroyed in reverse order
    // and the guard still needs the lock in its destructor.
    Untfuncoes::ArquivoTrava trava;
    // Only another terminal is locked. When its lock cannot be taken, the system is in use there
    // and the reduction is refused.
    const bool travar = pdv != MDIdentity(m).iPDV_CODIGO;
    if (travar && !Untfuncoes::TravarJanela(pdv, QStringLiteral("MENDRO"), trava, MDIdentity(m).sPathINI)) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"),
                             QStringLiteral("PDV em uso.\r\rVá até o PDV %1 e finalize o sistema.").arg(pdv));
        return false;
    }
    // Releases the lock on every way out from here on. The journal entry and the transaction scope
    // are declared later and so are destroyed earlier: an unconfirmed transaction is rolled back
    // while the other terminal is still locked out.
    struct Destravar
    {
        bool ativo; int pdv; Untfuncoes::ArquivoTrava &t;
        ~Destravar() { if (ativo) Untfuncoes::DestravarJanela(pdv, QStringLiteral("MENDRO"), t); }
    } destravar{travar, pdv, trava};

    // On the keyboard screen with gb_SISTHMLG set, neither question is asked and the reduction is
    // made without a report. Product movement is offered only as part of a report.
    bool imprimirRel = false, movProduto = false;
    if (m_touch || !MDConfigFiscal(m).gb_SISTHMLG) {
        imprimirRel = Untfuncoes::Confirmar(QStringLiteral("Deseja realizar a impressão da redução de caixa?"), false, botao);
        if (imprimirRel)
            movProduto = Untfuncoes::Confirmar(QStringLiteral("Deseja realizar a impressão da movimentação de produto?"), false, botao);
    }
    const bool fiscal = imprimirRel && configSim(m, "CFG_REDCXFISCAL");
    // One text for both the journalled intent and the audit record.
    const QString texto = textoLog(pdv);

    // The intent first: with the report on the fiscal printer, the recovery tells from the COO
    // whether the report came out and then stores the reduction.
    std::optional<OperacaoJournal> intencao;
    // Without a fiscal report the optional stays empty, which is why each later use of it is
    // guarded.
    if (fiscal) {
        // False: the printer does not answer or the journal was not written; nothing printed, nothing stored.
        if (!registrarIntencao(intencao, EtapaReducaoCaixa, pdv, texto, {}, {QStringLiteral("RelatorioGerencial")}))
            return false;
        PontoQueda::Marcar("reducao.intencao");
    }
    // The writes wait in the open transaction while the report is printed (the report reads
    // them: the reduction's time is on it); without the report nothing is recorded.
    TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
    // The waiting box covers the redemption of the vouchers; it is closed before the opening is
    // marked reduced.
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    const bool gravado = GravarSemConfirmar(m, pdv, dedData, lblAbertura, [] {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
    });
    // Returning leaves the transaction unconfirmed, so vouchers already redeemed go back too. The
    // intent is closed because there is no printed report for a recovery to match.
    if (!gravado) {
        if (intencao)
            intencao->concluir(); // nothing printed yet
        return false;
    }
    MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 113, 2, texto);
    if (imprimirRel && !imprimir(fiscal, movProduto)) {
        // Not reduced without its report. A fiscal report that did not start goes with its intent;
        // one that started is left to the operator with the reduction not made.
        logReducao(m, QStringLiteral("relatório não impresso; redução não realizada (PDV %1)").arg(pdv));
        if (intencao)
            intencao->concluir();
        return false; // rolled back here
    }
    PontoQueda::Marcar("reducao.impressa");
    tr.confirmar(); // a failed commit leaves the journal: the recovery stores what the report shows
    PontoQueda::Marcar("reducao.gravada");
    // Must stay after the commit. Closing the intent earlier would leave a printed report with no
    // stored reduction, and nothing to recover it from, if the program fell in between.
    if (intencao)
        intencao->concluir();
    logReducao(m, QStringLiteral("PDV %1 reduzido, data %2, abertura %3").arg(pdv).arg(Caixa::DataTexto(dedData)).arg(lblAbertura));
    return true;
}
