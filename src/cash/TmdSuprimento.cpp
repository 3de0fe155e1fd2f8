/*
 * Runs a cash supply from number to stored row, with a single amount instead of a list of payment
 * methods. EntrarControle proposes a number, novo opens the entry in memory, and Finalizar checks
 * the amount against the limit, asks, prints and stores. A fiscal supply is journalled and printed
 * before it is stored; otherwise the row is stored first and the receipt follows. Estornar marks a
 * stored supply as cancelled under the lock in m_trava.
 */
#include "cash/TmdSuprimento.h"

#include "cash/ECFCaixa.h"
#include "cash/MovimentoCaixa.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/Untmd.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_gaveta.h"
#include "kit/access/TfrmAutorizar.h"

namespace {

using Avisos::aviso;

} // namespace

// Limits the sum of supplies that Finalizar adds up, not only a single one.
const Currency TmdSuprimento::vSUP_VALOR_MAXIMO = Currency(1000000);

TmdSuprimento::TmdSuprimento(TMDCore *md)
    : CashMovementEntry(md, {.TABELA = QStringLiteral("SUPRIMENTO"),
                             .CONTROLE = QStringLiteral("SUP_CONTROLE"),
                             .VALOR = QStringLiteral("SUP_VALOR"),
                             .HISTORICO = QStringLiteral("SUP_HISTORICO"),
                             .CANCELADO = QStringLiteral("SUP_CANCELADO"),
                             .jaExiste = QStringLiteral("Já existe suprimento com código de controle "),
                             .visualizar = QStringLiteral(". Deseja visualizá-lo?"),
                             .estornoTouch = QStringLiteral("Cancela o suprimento de caixa?"),
                             .cfgAutorizacao = QStringLiteral("CFG_AUTCANCSUPRIM"),
                             .documento = QStringLiteral("Suprimento"),
                             .falhaImpressora = QStringLiteral(
                                 "Falha na impressora durante o suprimento; o Controle de Operação fica para a recuperação.")})
{
    // IniciarLancamento does not touch fiscal, so the value set here holds for the entries that
    // follow.
    fiscal = Untmd::gb_SuprFisc;
    IniciarLancamento();
}

TmdSuprimento::~TmdSuprimento() = default;

// Works with or without a lock. When m_trava is held, its scope does the commit and is then
// released; otherwise the main transaction is committed directly. On a failed update the lock is
// kept, and Estornar leaves the entry on display.
bool TmdSuprimento::CancelarSuprimento(int Numero)
{
    if (m_md.ExecutarSQL(QStringLiteral("UPDATE SUPRIMENTO SET SUP_CANCELADO = 'S' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                        "AND SUP_CONTROLE = :N"),
                         0, TMDDatabase::ibtPrincipal, {{"LOJ", m_md.iLojaPadrao}, {"DATA", m_md.dCAI_DATA}, {"N", Numero}})
        != TMDDatabase::rsOk)
        return false;
    if (m_trava)
        m_trava->confirmar();
    else
        m_md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    m_trava.reset();
    return true;
}

void TmdSuprimento::IniciarLancamento()
{
    controle = 0;
    valor = Currency();
    historico.clear();
    cancelado = QStringLiteral("N");
    modo = B;
}

// Unlike a withdrawal, an open supply has reserved nothing in the database, so releasing the lock
// and clearing the fields is enough before reading the next number.
int TmdSuprimento::EntrarControle()
{
    rodape = QStringLiteral("<F2> Consulta");
    m_trava.reset();
    IniciarLancamento();
    return m_md.ExibirControleData(m_md.iLojaPadrao, m_md.dCAI_DATA, QStringLiteral("SUP_CONTROLE")) + 1;
}

// Only memory changes here. The number shown is provisional: the one actually stored is the answer
// of GravarSuprimento.
TmdSuprimento::Analise TmdSuprimento::novo(int Numero)
{
    controle = Numero;
    valor = Currency();
    modo = I;
    rodape.clear();
    return Analise::Novo;
}

// The number is not needed, because a supply has no detail rows and the consulted data already
// holds everything shown. A CANCELADO other than "S" is read as "N".
bool TmdSuprimento::carregar(int, const Consulta &c)
{
    valor = c.VALOR;
    cancelado = c.CANCELADO == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    return true;
}

// ModoGaveta is passed on to the drawer and is used only for fiscal supplies. Each refusal sets
// ultimaFalha; an amount that is not positive or that breaks the limit is also reset to 0, while a
// missing HISTÓRICO or a declined question leaves it as typed.
bool TmdSuprimento::Finalizar(const QString &ModoGaveta)
{
    TMDCore &m = m_md;
    ultimaFalha = Falha::Nenhuma;
    if (modo != I)
        return false;
    if (historico.trimmed().isEmpty()) {
        aviso(QStringLiteral("Preencha o campo HISTÓRICO."));
        ultimaFalha = Falha::Historico;
        return false;
    }
    if (!(valor > Currency())) {
        aviso(QStringLiteral("Valor inválido."));
        valor = Currency();
        ultimaFalha = Falha::Valor;
        return false;
    }
    // The sum covers supplies not cancelled for this store, date, opening and register, so a new
    // opening starts again from 0. COALESCE makes the first supply compare against 0 instead of
    // null.
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(SUM(SUP_VALOR), 0) AS TOTAL FROM SUPRIMENTO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                   "AND CAI_ABERTURA = :ABE AND PDV_CODIGO = :PDV AND SUP_CANCELADO = 'N'"),
                    ds, 3, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", MDIdentity(m).dCAI_DATA}, {"ABE", MDIdentity(m).iCAI_ABERTURA}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
        != TMDDatabase::rsOk) {
        ultimaFalha = Falha::Gravacao;
        return false;
    }
    const Currency jaSupridos = ds->FieldByName(QStringLiteral("TOTAL")).asCurrency();
    // The total is copied out first, then the read transaction is ended before the question waits
    // for the user.
    MDDatabase(m).CancelarTransacao(3);
    // Reaching the maximum exactly is allowed; only going above it is refused.
    if (jaSupridos + valor > vSUP_VALOR_MAXIMO) {
        aviso(QStringLiteral("Valor total de Suprimento nesta data ultrapassa o valor máximo permitido! Verifique."));
        valor = Currency();
        ultimaFalha = Falha::Maximo;
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o suprimento de caixa?"))) {
        ultimaFalha = Falha::NaoConfirmado;
        return false;
    }
    MovimentoCaixa s;
    s.LOJ_CODIGO = MDIdentity(m).iLojaPadrao;
    s.CAI_DATA = MDIdentity(m).dCAI_DATA;
    s.CONTROLE = controle;
    s.CAI_ABERTURA = MDIdentity(m).iCAI_ABERTURA;
    s.PDV_CODIGO = MDIdentity(m).iPDV_CODIGO;
    // Time and HISTÓRICO are fixed once in s, and the journal takes them from there, so the intent
    // and the stored row carry the same values. The text typed on the screen is not altered.
    s.HORA = MDDatabase(m).HoraServidor();
    s.HISTORICO = historico.trimmed().toUpper().left(40);
    s.VALOR = valor;
    s.CF = fiscal;
    // Stays empty for a supply that is not fiscal; further down this decides between concluding
    // the journal and printing the receipt.
    std::optional<OperacaoJournal> j;
    if (fiscal) {
        (void)Untfuncoes::TratarQuedaMovimentoCaixa(m, true);
        Untfuncoes::AbrirGaveta(ModoGaveta, true);
        ECFCaixa &ecf = ECFCaixa::atual();
        QString cooAntes;
        // The printer is driven only if the intent was recorded. A false answer ends here with
        // nothing printed or stored by this entry.
        if (!registrarIntencao(ecf, {.Etapa = EtapaSuprimento, .HORA = s.HORA, .HISTORICO = s.HISTORICO, .VALOR = s.VALOR}, cooAntes, j)) {
            ultimaFalha = Falha::Impressora;
            return false;
        }
        PontoQueda::Marcar("suprimento.intencao");
        if (!ecf.Suprimento(valor.format(QStringLiteral("#########0.00")), QStringLiteral("DINHEIRO"), s.COO)) {
            impressaoFalhou(ecf, *j);
            ultimaFalha = Falha::Impressora;
            return false;
        }
        PontoQueda::Marcar("suprimento.impressa");
        // The recovery finds the row by the document's number: the one after the COO read before.
        s.COO = QString::number(cooAntes.toInt() + 1);
    }
    const int numero = MovimentoCaixaDados::GravarSuprimento(m, s);
    // A negative answer means the row was not stored. After a fiscal print the entry is cleared,
    // so it cannot be printed twice, and the journal stays open; without a print it stays on the
    // screen for another try.
    if (numero < 0) {
        ultimaFalha = Falha::Gravacao;
        if (fiscal)
            aviso(QStringLiteral("O suprimento foi impresso mas não pôde ser gravado. Ele será gravado ao reiniciar o sistema."));
        else
            aviso(QStringLiteral("Não foi possível gravar o suprimento."));
        if (fiscal)
            IniciarLancamento();
        return false;
    }
    // Kept apart from controle, which IniciarLancamento sets back to 0 below.
    ultimoGravado = numero;
    if (j) {
        PontoQueda::Marcar("suprimento.gravada");
        j->concluir();
    } else {
        Untfuncoes::ImprimirSuprimento(numero, s.HISTORICO, s.VALOR);
    }
    IniciarLancamento();
    return true;
}

// Needs modo A, a supply not yet cancelled and a held lock. CancelarSuprimento uses controle, so
// the entry is cleared only after it has succeeded.
bool TmdSuprimento::Estornar(bool Touch)
{
    if (modo != A || cancelado == QLatin1String("S") || !m_trava)
        return false;
    if (!confirmarEstorno(Touch))
        return false;
    if (!CancelarSuprimento(controle))
        return false;
    IniciarLancamento();
    return true;
}

void TmdSuprimento::Cancelar()
{
    // Releasing the lock without confirmar discards what was pending under it. There is no
    // reservation to delete and no counter to set back.
    m_trava.reset();
    IniciarLancamento();
}
