/*
 * Turns what the operator confirms on the card screen into one step of the operation held in
 * m_oper, and returns what the screen shows next. Activation and cancellation finish in one
 * confirmation, while inactivation and transfer take two and keep their progress in members.
 * Inactivation stores m_numero and waits for ConfirmarMotivo; a transfer stores m_origem and
 * raises m_destino, so that the next card goes to destino. ConfirmarTransferencia does both
 * transfer steps in one call and joins the other path at destinoLivre and transferir. Card rules
 * and sale handling are delegated to TmdCartao, but the transfer's UPDATE and its commits are
 * issued here.
 */
#include "sale/card/AtivacaoCartao.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/TMDVenda.h"

namespace {

void avisar(const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto);
}

// Accepts a whole number above zero that fits in qint64: "0012" gives 12, while letters, an
// overflow, "0" and "-5" are refused. n is written even on a refusal (0 after a failed conversion,
// -5 for "-5"), so test the result before using it.
bool numerico(const QString &t, qint64 &n)
{
    bool ok = false;
    n = t.toLongLong(&ok);
    return ok && !t.isEmpty() && n > 0;
}

} // namespace

// The operation letter is raised to upper case because later tests compare it with capitals; the
// mode is kept as given, so "d" would not count as the keyboard mode "D". The card module is held
// by reference and must outlive this object.
AtivacaoCartao::AtivacaoCartao(TmdCartao &cartao, QChar cOper, const QString &ModoVenda)
    : m_cartao(cartao), m_oper(cOper.toUpper()), m_modo(ModoVenda)
{
}

QString AtivacaoCartao::Titulo() const
{
    const bool teclado = m_modo == QLatin1String("D");
    switch (m_oper.toLatin1()) {
    case 'A':
        return teclado ? QStringLiteral("ATIVAR CARTÃO") : QStringLiteral("Ativar cartão");
    case 'I':
        return teclado ? QStringLiteral("INATIVAR CARTÃO") : QStringLiteral("Inativar cartão");
    case 'C':
        return QStringLiteral("Cancelar venda de cartão inativo");
    default:
        return QStringLiteral("Transferir venda de cartão inativo");
    }
}

QString AtivacaoCartao::BotaoConsulta() const
{
    if (m_modo == QLatin1String("D"))
        return m_oper == QLatin1Char('I') ? QStringLiteral("Consulta Cartão [F2]") : QStringLiteral("Cons. Cartão Inativo [F2]");
    return m_oper == QLatin1Char('I') ? QStringLiteral("Consulta cartão") : QStringLiteral("Consultar cartão inativo");
}

QString AtivacaoCartao::LegendaCartao() const
{
    if (m_oper != QLatin1Char('T'))
        return QStringLiteral("Digite o número do cartão:");
    return m_destino ? QStringLiteral("CARTÃO DESTINO") : QStringLiteral("CARTÃO ORIGEM");
}

AtivacaoCartao::Proximo AtivacaoCartao::ConfirmarCartao(const QString &texto)
{
    // Trimmed here once, so the handlers below receive a number without outer blanks and never an
    // empty one.
    const QString numero = texto.trimmed();
    if (numero.isEmpty()) {
        avisar(QStringLiteral("Informe o número do Cartão."));
        return Proximo::Manter;
    }
    switch (m_oper.toLatin1()) {
    case 'A':
        return ativar(numero);
    case 'I':
        return inativar(numero);
    case 'C':
        return cancelar(numero);
    default:
        // One field serves both halves of a transfer: with 50 and then 80 typed, 50 goes to
        // origem, which raises m_destino, and 80 goes to destino.
        return m_destino ? destino(numero) : origem(numero);
    }
}

AtivacaoCartao::Proximo AtivacaoCartao::ativar(const QString &numero)
{
    qint64 n = 0;
    if (!numerico(numero, n) || m_cartao.ConsSituacaoCartao(n) != QLatin1String("I")) {
        avisar(QStringLiteral("O cartão ") + numero + QStringLiteral(" já está ativo."));
        return Proximo::Limpar;
    }
    // Activation carries no reason and a null date, whereas ConfirmarMotivo sends the typed reason
    // and the cash date of MDIdentity.
    if (!m_cartao.AtivarInativarCartao(m_modo, numero, QLatin1Char('A'), QStringLiteral(""), QDate()))
        return Proximo::Manter; // a refused authorisation ends it silently; a database failure was told
    avisar(QStringLiteral("O Cartão ") + numero + QStringLiteral(" foi ativado."));
    return Proximo::Limpar;
}

AtivacaoCartao::Proximo AtivacaoCartao::inativar(const QString &numero)
{
    qint64 n = 0;
    if (numerico(numero, n) && m_cartao.ConsSituacaoCartao(n) == QLatin1String("I")) {
        avisar(QStringLiteral("O cartão ") + numero + QStringLiteral(" já está inativo."));
        return Proximo::Limpar;
    }
    // The card is not inactivated yet: its number waits here until ConfirmarMotivo supplies the
    // reason.
    m_numero = numero;
    return Proximo::Motivo;
}

// Finishes what inativar began, so it must follow a confirmation that returned Motivo. A blank
// reason or a refusal leaves m_numero in place and the panel can be confirmed again; success
// clears it.
AtivacaoCartao::Proximo AtivacaoCartao::ConfirmarMotivo(const QString &motivo)
{
    if (motivo.trimmed().isEmpty()) {
        avisar(QStringLiteral("Informe motivo para inativar o Cartão."));
        return Proximo::Motivo;
    }
    if (!m_cartao.AtivarInativarCartao(m_modo, m_numero, QLatin1Char('I'), motivo.trimmed(), MDIdentity->dCAI_DATA)) {
        if (m_modo == QLatin1String("D"))
            avisar(QStringLiteral("O Cartão ") + m_numero + QStringLiteral(" não pode ser inativado."));
        return Proximo::Motivo;
    }
    avisar(QStringLiteral("O Cartão ") + m_numero + QStringLiteral(" foi inativado."));
    m_numero.clear();
    return Proximo::Limpar;
}

// Finds the open sale of an inactive card, loads it and cancels it. Once the lookup has run, both
// the failed and the successful paths pass through InicializarVenda, so the card module does not
// stay on this sale.
AtivacaoCartao::Proximo AtivacaoCartao::cancelar(const QString &numero)
{
    qint64 n = 0;
    if (!numerico(numero, n)) {
        avisar(QStringLiteral("Cartão inválido."));
        return Proximo::Manter;
    }
    if (m_cartao.ConsSituacaoCartao(n) != QLatin1String("I")) {
        avisar(QStringLiteral("O cartão ") + numero + QStringLiteral(" não está inativo."));
        return Proximo::Manter;
    }
    TmdCartao::VendaCartaoConsultada v;
    // Success of the call is not enough: a control number above zero is also required, since it
    // and CAI_DATA identify the sale to load below.
    const bool achou = m_cartao.ConsVendaCartao(v, n, QStringLiteral("A"), false, false) && v.VEN_CONTROLE > 0;
    if (!achou) {
        m_cartao.LiberarCartao();
        if (!MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARABERANTECIPADA")))
            avisar(QStringLiteral("O cartão ") + numero + QStringLiteral(" não está aberto."));
        m_cartao.InicializarVenda(QString());
        return Proximo::Manter;
    }
    m_cartao.rCAR_CODIGO = v.CAR_CODIGO;
    // A sale still open in MDVenda is closed before the card's own sale is loaded.
    if (MDVenda->VendaAberta())
        MDVenda->FecharVenda();
    bool cancelada = false;
    if (m_cartao.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE))
        cancelada = m_cartao.CancelarCartao(m_modo);
    else
        m_cartao.LiberarCartao();
    m_cartao.InicializarVenda(QString());
    if (!cancelada)
        return Proximo::Manter;
    avisar(QStringLiteral("A Venda do Cartão ") + numero + QStringLiteral(" foi cancelada."));
    return Proximo::Limpar;
}

AtivacaoCartao::Proximo AtivacaoCartao::origem(const QString &numero)
{
    qint64 n = 0;
    if (!numerico(numero, n)) {
        avisar(QStringLiteral("Cartão Origem inválido."));
        return Proximo::Manter;
    }
    if (m_cartao.ConsSituacaoCartao(n) != QLatin1String("I")) {
        avisar(QStringLiteral("O cartão origem ") + numero + QStringLiteral(" não está inativo."));
        return Proximo::Manter;
    }
    if (!m_cartao.ConsCartaoAberto(n)) {
        avisar(QStringLiteral("O Cartão Origem ") + numero + QStringLiteral(" não está aberto."));
        return Proximo::Manter;
    }
    // Stored after all three checks have passed, so a refused origin leaves the screen still
    // asking for an origin.
    m_origem = numero;
    m_destino = true;
    return Proximo::Destino;
}

AtivacaoCartao::Proximo AtivacaoCartao::destino(const QString &numero)
{
    qint64 d = 0;
    if (!numerico(numero, d)) {
        avisar(QStringLiteral("Cartão Destino inválido."));
        return Proximo::Manter;
    }
    // m_origem already passed numerico in origem, so this conversion cannot fail. Comparing
    // numbers makes "0050" and "50" the same card.
    const qint64 o = m_origem.toLongLong();
    if (d == o) {
        avisar(QStringLiteral("O Cartão Destino deve ser diferente do Cartão Origem."));
        return Proximo::Manter;
    }
    if (m_cartao.ConsSituacaoCartao(d) == QLatin1String("I")) {
        avisar(QStringLiteral("O cartão destino ") + numero + QStringLiteral(" está inativo."));
        return Proximo::Manter;
    }
    return destinoLivre(numero) ? transferir(numero) : Proximo::Manter;
}

AtivacaoCartao::Proximo AtivacaoCartao::ConfirmarTransferencia(const QString &textoOrigem, const QString &textoDestino)
{
    const QString origem = textoOrigem.trimmed(), destino = textoDestino.trimmed();
    if (origem.isEmpty() || destino.isEmpty()) {
        avisar(QStringLiteral("Informe o número do Cartão."));
        return Proximo::Manter;
    }
    qint64 o = 0, d = 0;
    if (!numerico(origem, o)) {
        avisar(QStringLiteral("Cartão Origem inválido."));
        return Proximo::Manter;
    }
    if (!numerico(destino, d)) {
        avisar(QStringLiteral("Cartão Destino inválido."));
        return Proximo::Manter;
    }
    if (m_cartao.ConsSituacaoCartao(o) != QLatin1String("I")) {
        avisar(QStringLiteral("O cartão origem ") + origem + QStringLiteral(" não está inativo."));
        return Proximo::Manter;
    }
    if (destino == origem) {
        avisar(QStringLiteral("O Cartão Destino deve ser diferente do Cartão Origem."));
        return Proximo::Manter;
    }
    if (m_cartao.ConsSituacaoCartao(d) == QLatin1String("I")) {
        avisar(QStringLiteral("O cartão destino ") + destino + QStringLiteral(" está inativo."));
        return Proximo::Manter;
    }
    if (!m_cartao.ConsCartaoAberto(o)) {
        avisar(QStringLiteral("O Cartão Origem ") + origem + QStringLiteral(" não está aberto."));
        return Proximo::Manter;
    }
    if (!destinoLivre(destino))
        return Proximo::Manter;
    // transferir reads the origin from m_origem, not from a parameter, so it must be set before
    // the call.
    m_origem = origem;
    m_destino = true;
    return transferir(destino);
}

// Expects text already accepted by numerico, as the conversion is not checked here. The open card
// is tested first, so it gets this message before ValidarCartao applies its own rules.
bool AtivacaoCartao::destinoLivre(const QString &numero)
{
    if (m_cartao.ConsCartaoAberto(numero.toLongLong())) {
        avisar(QStringLiteral("O Cartão Destino ") + numero + QStringLiteral(" está aberto."));
        return false;
    }
    return m_cartao.ValidarCartao(numero, false, false); // a refusal is told by the module
}

// Moves the open sale by rewriting its card number: from 50 to 80, VENDACARTAO rows under 50
// become 80 when their VENDA has situation 'A', and closed sales keep 50. A card in use returns
// before Reiniciar, so the origin stands and a destination can be confirmed again.
AtivacaoCartao::Proximo AtivacaoCartao::transferir(const QString &numero)
{
    const qint64 o = m_origem.toLongLong(), d = numero.toLongLong();
    // Both cards held until the commit: no other terminal opens or uses either meanwhile.
    if (!m_cartao.ConsTravaCartao(o, false, false)) {
        avisar(QStringLiteral("O Cartão Origem está em uso."));
        return Proximo::Manter;
    }
    if (!m_cartao.ConsTravaCartao(d, false, false)) {
        avisar(QStringLiteral("O Cartão Destino está em uso."));
        return Proximo::Manter;
    }
    // The origin's open sale on any open day moves with its number, so the report of success is true.
    const bool ok = MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO VC SET VC.CAR_CODIGO = :DEST WHERE VC.LOJ_CODIGO = :LOJ "
                                                           "AND VC.CAR_CODIGO = :ORIG AND EXISTS (SELECT 1 FROM VENDA V "
                                                           "WHERE V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                                                           "AND V.VEN_CONTROLE = VC.VEN_CONTROLE AND V.VEN_SITUACAO = 'A')"),
                                            0, TMDDatabase::ibtPrincipal, {{"DEST", d}, {"LOJ", MDIdentity->iLojaPadrao}, {"ORIG", o}})
                    == TMDDatabase::rsOk;
    if (ok) {
        // The data is committed before the locking transaction ends. In the reverse order another
        // terminal could take one of the cards while the move was not yet visible to it.
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
        avisar(QStringLiteral("Transferência do cartão ") + m_origem + QStringLiteral(" para o cartão ") + numero
               + QStringLiteral(" foi realizada com sucesso."));
    } else {
        m_cartao.LiberarCartao();
        avisar(QStringLiteral("Ocorreu um erro ao tentar transferir o cartão ") + m_origem + QStringLiteral(" para o cartão:") + numero
               + QLatin1Char('.'));
    }
    m_cartao.InicializarVenda(QString());
    // Must come after the messages above, which still read m_origem. It runs on failure too, so
    // the next card confirmed is taken as an origin.
    Reiniciar();
    return ok ? Proximo::Limpar : Proximo::Manter;
}
