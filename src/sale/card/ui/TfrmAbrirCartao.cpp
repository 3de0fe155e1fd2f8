/*
 * Full-screen keyboard form that takes a card number, then a customer by telephone, then an
 * entrance fee, and confirms them together. The checks are made by AberturaCartao (m_regras); the
 * form hands it the typed text, shows its fields and moves the focus on. Each accepted step
 * unlocks the next, and habilitarConfirma derives the confirm button from those fields and the
 * texts. Enter and leaving a field run the same analysis, so m_ocupado blocks re-entry during a
 * call to the rules, while m_saidaCartao and m_saidaPortaria say whether leaving may analyse
 * again.
 */
#include "sale/card/ui/TfrmAbrirCartao.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "sale/card/AberturaCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"
#include "sale/composition/ui/PecasTecladoVenda.h"
#include "kit/ShellHooks.h"
#include "kit/Barras.h"
#include "kit/TfrmPesquisar.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A field left by the operator (Tab, Back-tab, the mouse), not by a dialog that opened over it.
bool saidaPeloOperador(const QEvent *e)
{
    // The type is tested first because the cast below is valid only for focus events.
    if (e->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(e)->reason();
    // A plain setFocus() uses Qt::OtherFocusReason, so the form's own focus moves never count as
    // the operator leaving.
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason;
}

QLineEdit *somenteLeitura(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = PecasTecladoVenda::campo(pai, nome, tamanho, QStringLiteral(".*"), 14);
    e->setReadOnly(true);
    // Without focus the field is passed over by Tab and by focusPreviousChild, which Esc uses to
    // go back.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

void TfrmAbrirCartao::ExibirForm(QChar Tipo)
{
    TmdCartao::criar(); // kept for the card screens that follow
    // Type 'P', in either case, is checked under its own permission key; every other type uses the
    // form's. No answer from the hook counts as refused, and the form is not built.
    const QString chave = Tipo.toUpper() == QLatin1Char('P') ? QStringLiteral("AlterarPortaria") : QStringLiteral("frmAbrirCartao");
    if (!chamarOuAvisar(TfrmTouchAtivaInativaCartao::Telas::instancia().Permitir, {true, QStringLiteral("A verificação de permissão")},
                        chave)
             .value_or(false))
        return;
    TfrmAbrirCartao frm(Tipo);
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}

TfrmAbrirCartao::TfrmAbrirCartao(QChar Tipo, QWidget *parent)
    : QDialog(parent), m_regras(std::make_unique<AberturaCartao>(TmdCartao::criar(), Tipo))
{
    setObjectName(QStringLiteral("frmAbrirCartao"));
    // The rules object already exists here, made in the initialiser list, because the title
    // depends on its mode.
    const QString titulo = m_regras->Abertura() ? QStringLiteral("Abertura de Cartão") : QStringLiteral("Alterar Portaria");
    QVBoxLayout *layout = nullptr;
    PecasTecladoVenda::iniciarTela(this, QStringLiteral("frmAbrirCartao"), titulo, layout);
    QVBoxLayout *ent = nullptr;
    QWidget *pnl = PecasTecladoVenda::painelLancto(this, ent);
    auto *centro = new QHBoxLayout;
    centro->addStretch(1);
    centro->addWidget(pnl, 2);
    centro->addStretch(1);
    layout->addSpacing(24);
    layout->addLayout(centro);

    lblTitulo = new QLabel(titulo, pnl);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setPointSize(18);
    f.setBold(true);
    lblTitulo->setFont(f);
    ent->addWidget(lblTitulo, 0, Qt::AlignHCenter);

    auto *grade = new QGridLayout;
    edtCartao = PecasTecladoVenda::campo(pnl, "edtCartao", 15, QStringLiteral("[0-9]*"), 16);
    // As wide as the customer's registered telephone, so a mobile number is never cut.
    edtFone = PecasTecladoVenda::campo(pnl, "edtFone", 20, QStringLiteral("[0-9]*"), 16);
    edtNome = somenteLeitura(pnl, "edtNome", 50);
    lblFone = PecasTecladoVenda::legenda(pnl, QStringLiteral("Fone"));
    lblNome = PecasTecladoVenda::legenda(pnl, QStringLiteral("Nome Cliente"));
    grade->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Cartão")), 0, 0);
    grade->addWidget(edtCartao, 1, 0);
    grade->addWidget(lblFone, 2, 0);
    grade->addWidget(edtFone, 3, 0);
    grade->addWidget(lblNome, 4, 0);
    grade->addWidget(edtNome, 5, 0);
    ent->addLayout(grade);

    // The entrance fee, shown only where entrances are charged.
    pnlPortaria = new QWidget(pnl);
    pnlPortaria->setObjectName(QStringLiteral("pnlPortaria"));
    auto *lp = new QGridLayout(pnlPortaria);
    lp->setContentsMargins(0, 8, 0, 0);
    edtNroPortaria = PecasTecladoVenda::campo(pnlPortaria, "edtNroPortaria", 5, QStringLiteral("[0-9]*"), 16);
    edtNroPortaria->setFixedWidth(110);
    edtDescPortaria = somenteLeitura(pnlPortaria, "edtDescPortaria", 40);
    edtValorPortaria = somenteLeitura(pnlPortaria, "edtValorPortaria", 15);
    edtValorPortaria->setAlignment(Qt::AlignRight);
    edtValorPortaria->setFixedWidth(140);
    lblSimbolo = PecasTecladoVenda::legenda(pnlPortaria, MDIdentity->sMOE_SIMBOLO);
    lblSimbolo->setObjectName(QStringLiteral("lblSimbolo"));
    lp->addWidget(PecasTecladoVenda::legenda(pnlPortaria, QStringLiteral("Portaria")), 0, 0);
    lp->addWidget(PecasTecladoVenda::legenda(pnlPortaria, QStringLiteral("Descrição")), 0, 1);
    lp->addWidget(PecasTecladoVenda::legenda(pnlPortaria, QStringLiteral("Valor")), 0, 2, 1, 2);
    lp->addWidget(edtNroPortaria, 1, 0);
    lp->addWidget(edtDescPortaria, 1, 1);
    lp->addWidget(lblSimbolo, 1, 2);
    lp->addWidget(edtValorPortaria, 1, 3);
    ent->addWidget(pnlPortaria);

    PecasTecladoVenda::GradeBotoes botoes(pnl, 4);
    btnPesqPortaria = botoes.botao(QStringLiteral("Consultar [F2]"), "btnPesqPortaria");
    btnNovo = botoes.botao(QStringLiteral("Novo [F3]"), "btnNovo");
    btnConfirma = botoes.botao(QStringLiteral("Confirmar [F5]"), "btnConfirma");
    btnFechar = botoes.botao(QStringLiteral("Fechar [F7]"), "btnFechar");
    ent->addSpacing(12);
    ent->addWidget(botoes.painel());
    connect(btnPesqPortaria, &QPushButton::clicked, this, [this] { pesquisarPortaria(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { novoCliente(); });
    connect(btnConfirma, &QPushButton::clicked, this, [this] { confirmar(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { reject(); });

    layout->addStretch(1);
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    // eventFilter casts its object to QLineEdit, so only line edits may be given this filter.
    for (QLineEdit *e : {edtCartao, edtFone, edtNroPortaria})
        e->installEventFilter(this);
    // A code "0" is no entrance: it is emptied as it is typed; typing empties what was read.
    connect(edtNroPortaria, &QLineEdit::textEdited, this, [this](const QString &t) {
        // textEdited comes only from typing, not from setText or clear. This clear therefore does
        // not call the handler again, and mostrarPortaria can fill the field without wiping what
        // it shows. Typing 0 and then 5 leaves "5".
        if (t == QLatin1String("0"))
            edtNroPortaria->clear();
        m_regras->LimparPortaria();
        edtDescPortaria->clear();
        edtValorPortaria->setText(QStringLiteral("0,00"));
        habilitarConfirma();
    });
    connect(edtFone, &QLineEdit::textEdited, this, [this] {
        // Code 0 marks the telephone as not looked up, which is what makes Enter or leaving the
        // field search again.
        m_regras->iCLI_CODIGO = 0;
        m_regras->sCLI_NOME.clear();
        edtNome->clear();
        habilitarConfirma();
    });

    const bool portaria = m_regras->bTrabPortaria;
    pnlPortaria->setVisible(portaria);
    btnPesqPortaria->setVisible(portaria);
    // limpar leaves the card number alone, so it is emptied separately.
    limpar();
    edtCartao->clear();
    edtCartao->setFocus();
}

TfrmAbrirCartao::~TfrmAbrirCartao() = default;

// ---- The steps.

void TfrmAbrirCartao::limpar()
{
    // Everything but the card number and the exit flags is reset. The number is left to the
    // caller, because a card refused by the restrictions must stay visible.
    m_cartaoAceito = false;
    m_regras->LimparCliente();
    m_regras->LimparPortaria();
    edtFone->clear();
    edtNome->clear();
    // Read-only marks that no card is accepted yet; analisarFone relies on it to do nothing.
    edtFone->setReadOnly(true);
    edtFone->setEnabled(true);
    edtNome->setEnabled(true);
    lblFone->setEnabled(true);
    lblNome->setEnabled(true);
    btnNovo->setEnabled(false);
    edtNroPortaria->clear();
    edtDescPortaria->clear();
    edtValorPortaria->setText(QStringLiteral("0,00"));
    habilitarPortaria(false);
    btnConfirma->setEnabled(false);
}

void TfrmAbrirCartao::habilitarPortaria(bool sim)
{
    // The edit and the button are switched as well as the panel, because lerPortaria tests the
    // edit and pesquisarPortaria the button.
    pnlPortaria->setEnabled(sim);
    edtNroPortaria->setEnabled(sim);
    btnPesqPortaria->setEnabled(sim);
}

void TfrmAbrirCartao::habilitarConfirma()
{
    // The card is needed in both modes, the customer only when opening where customers are linked,
    // the entrance only where it is charged. Opening with both in use needs all three: an accepted
    // card, iCLI_CODIGO above 0 with telephone and name, iPOR_CODIGO above 0 with number and
    // description. Codes and texts are both tested, so emptying one field is enough to disable the
    // button.
    const AberturaCartao &r = *m_regras;
    bool ok = m_cartaoAceito && !edtCartao->text().isEmpty();
    if (r.Abertura() && r.bTrabCliRelac)
        ok = ok && r.iCLI_CODIGO > 0 && !edtFone->text().isEmpty() && !edtNome->text().isEmpty();
    if (r.bTrabPortaria)
        ok = ok && r.iPOR_CODIGO > 0 && !edtNroPortaria->text().isEmpty() && !edtDescPortaria->text().isEmpty();
    btnConfirma->setEnabled(ok);
}

void TfrmAbrirCartao::mostrarCliente()
{
    edtFone->setText(m_regras->sCLI_FONE);
    edtNome->setText(m_regras->sCLI_NOME);
}

void TfrmAbrirCartao::mostrarPortaria()
{
    const AberturaCartao &r = *m_regras;
    // Code 0 is no entrance and shows as an empty field.
    edtNroPortaria->setText(r.iPOR_CODIGO > 0 ? QString::number(r.iPOR_CODIGO) : QString());
    edtDescPortaria->setText(r.sPOR_DESCRICAO);
    edtValorPortaria->setText(r.vVCA_VLRPORTARIA.format(QStringLiteral("###,##0.00")).trimmed());
}

void TfrmAbrirCartao::analisarCartao()
{
    // A call to the rules is still running; a focus change during it must not start a second
    // analysis.
    if (m_ocupado)
        return;
    if (edtCartao->text().trimmed().isEmpty()) {
        m_saidaCartao = true; // an empty card: leaving it analyses again
        return;
    }
    m_ocupado = true;
    const bool aceito = m_regras->AnalisarCartao(edtCartao->text());
    m_ocupado = false;
    AberturaCartao &r = *m_regras;
    // Tested before the general refusal, which would empty the number. With m_saidaCartao false,
    // the event filter ignores the operator leaving the field.
    if (!aceito && r.RecusadoPelasRestricoes()) {
        // The number stands, selected for typing over; only Enter analyses it again.
        limpar();
        edtCartao->setFocus();
        edtCartao->selectAll();
        m_saidaCartao = false;
        return;
    }
    // For other refusals the number is dropped, and leaving the field analyses again.
    if (!aceito) {
        limpar();
        edtCartao->clear();
        edtCartao->setFocus();
        m_saidaCartao = true;
        return;
    }
    m_cartaoAceito = true;
    // The rules' own number replaces the typed text.
    edtCartao->setText(r.sCAR_CODIGO);
    if (!r.Abertura()) {
        // The open card's customer and entrance: only the entrance changes.
        mostrarCliente();
        mostrarPortaria();
        edtFone->setEnabled(false);
        edtNome->setEnabled(false);
        lblFone->setEnabled(false);
        lblNome->setEnabled(false);
        habilitarPortaria(true);
        // Enabled outright instead of through habilitarConfirma, so the button does not depend on
        // an entrance being read first. Once the operator edits the entrance code, the usual
        // conditions apply.
        btnConfirma->setEnabled(true);
        m_saidaCartao = false;
        edtNroPortaria->setFocus();
        edtNroPortaria->selectAll();
        return;
    }
    // Leaving the card is allowed to analyse, yet m_cartaoAceito stops a repeat for the card just
    // accepted.
    m_saidaCartao = true;
    edtFone->setReadOnly(false);
    btnNovo->setEnabled(true);
    if (r.bTrabPortaria)
        habilitarPortaria(!r.bTrabCliRelac);
    habilitarConfirma();
    edtFone->setFocus();
}

void TfrmAbrirCartao::aceitarClienteFocar()
{
    AberturaCartao &r = *m_regras;
    // Next step after an accepted customer: the entrance where it is charged, else straight to the
    // confirm button, where Enter confirms.
    if (r.bTrabPortaria) {
        habilitarPortaria(true);
        habilitarConfirma();
        edtNroPortaria->setFocus();
        edtNroPortaria->selectAll();
    } else {
        habilitarConfirma();
        btnConfirma->setFocus();
    }
}

void TfrmAbrirCartao::analisarFone()
{
    // A blank telephone is passed over silently, so the operator can tab through it.
    if (m_ocupado || edtFone->isReadOnly() || edtFone->text().trimmed().isEmpty())
        return;
    m_ocupado = true;
    const AberturaCartao::Cliente c = m_regras->ClientePorFone(edtFone->text());
    m_ocupado = false;
    // Each outcome keeps a different amount: a blocked customer leaves number and name on view,
    // selected for typing over; a refusal empties the entrance texts too; no customer found keeps
    // the telephone for correction.
    switch (c) {
    case AberturaCartao::Cliente::Aceito:
        mostrarCliente();
        aceitarClienteFocar();
        break;
    case AberturaCartao::Cliente::Bloqueado:
        edtNome->setText(m_regras->sCLI_NOME);
        habilitarConfirma();
        edtFone->setFocus();
        edtFone->selectAll();
        break;
    case AberturaCartao::Cliente::Recusado:
        edtFone->clear();
        edtNome->clear();
        edtNroPortaria->clear();
        edtDescPortaria->clear();
        edtValorPortaria->setText(QStringLiteral("0,00"));
        habilitarConfirma();
        edtFone->setFocus();
        break;
    case AberturaCartao::Cliente::SemCliente:
        edtNome->clear();
        habilitarConfirma();
        edtFone->setFocus();
        break;
    }
}

void TfrmAbrirCartao::novoCliente()
{
    // F3 arrives here without going through the button, so its state is tested again.
    if (!btnNovo->isEnabled() || m_ocupado)
        return;
    m_ocupado = true; // the telephone's own exit check waits meanwhile
    const AberturaCartao::Cliente c = m_regras->NovoCliente(edtFone->text());
    m_ocupado = false;
    if (c == AberturaCartao::Cliente::Aceito) {
        mostrarCliente();
        aceitarClienteFocar();
        return;
    }
    // Only a refusal drops the telephone; after the other outcomes it stays to be corrected or
    // tried again.
    if (c == AberturaCartao::Cliente::Recusado)
        edtFone->clear();
    edtNome->clear();
    habilitarConfirma();
    edtFone->setFocus();
}

void TfrmAbrirCartao::lerPortaria()
{
    // Covers both Enter and leaving the field; a locked or blank entrance is no error and is left
    // alone.
    if (m_ocupado || !edtNroPortaria->isEnabled() || edtNroPortaria->text().trimmed().isEmpty())
        return;
    m_ocupado = true;
    const AberturaCartao::Portaria p = m_regras->LerPortaria(edtNroPortaria->text().trimmed().toInt());
    m_ocupado = false;
    // After an entrance that was not authorised, leaving the field does not ask again; only Enter
    // or the search does. Any other result turns the exit check back on.
    m_saidaPortaria = p != AberturaCartao::Portaria::NaoAutorizada;
    if (p == AberturaCartao::Portaria::Aceita) {
        mostrarPortaria();
        habilitarConfirma();
        btnConfirma->setFocus();
        return;
    }
    // Whatever the reason for not accepting it, the code is emptied, which also keeps the confirm
    // button off where entrances are charged.
    edtNroPortaria->clear();
    edtDescPortaria->clear();
    edtValorPortaria->setText(QStringLiteral("0,00"));
    habilitarConfirma();
    edtNroPortaria->setFocus();
}

void TfrmAbrirCartao::pesquisarPortaria()
{
    // F2 calls this directly, so a locked panel has to stop it here.
    if (!pnlPortaria->isEnabled() || !btnPesqPortaria->isEnabled())
        return;
    // The order matters: the chosen code is read back below as entry 1, POR_CODIGO. The search
    // itself is limited to the current store.
    QVector<TChave> chaves{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("POR_CODIGO"), {}}};
    const bool escolhida = TfrmPesquisar::Pesquisar(
        QStringLiteral("Consulta de Portarias"),
        {{QStringLiteral("Descrição"), QStringLiteral("POR_REFERENCIA")}, {QStringLiteral("Código"), QStringLiteral("POR_CODIGO")}},
        {{QStringLiteral("POR_REFERENCIA"), QStringLiteral("Descrição"), {}, false},
         {QStringLiteral("POR_CODIGO"), QStringLiteral("Código"), {}, false},
         {QStringLiteral("POR_VALOR"), QStringLiteral("Valor"), {}, true}},
        chaves, QStringLiteral("CADPORTARIA"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", MDIdentity->iLojaPadrao}});
    // The focus returns to the code whether or not something was chosen.
    edtNroPortaria->setFocus();
    if (!escolhida)
        return;
    edtNroPortaria->setText(chaves.value(1).Valor);
    // setText does not raise textEdited, so the chosen code has to be read explicitly, just as if
    // Enter had been pressed.
    lerPortaria();
}

void TfrmAbrirCartao::confirmar()
{
    // F5 skips the button, so the same condition is checked here.
    if (!btnConfirma->isEnabled() || m_ocupado)
        return;
    m_ocupado = true;
    const bool ok = m_regras->Confirmar();
    m_ocupado = false;
    // The form stays open, emptied and ready for the next card.
    if (ok) {
        limpar();
        edtCartao->clear();
        m_saidaCartao = true;
        edtCartao->setFocus();
        return;
    }
    // Nothing is cleared on failure: the focus goes to the field the rules point at, with its text
    // selected. Failures other than customer or entrance go back to the card.
    switch (m_regras->falha()) {
    case AberturaCartao::Falha::Cliente:
        edtFone->setFocus();
        edtFone->selectAll();
        break;
    case AberturaCartao::Falha::Portaria:
        edtNroPortaria->setFocus();
        edtNroPortaria->selectAll();
        break;
    default:
        edtCartao->setFocus();
        edtCartao->selectAll();
        break;
    }
}

// ---- Keys and focus.

bool TfrmAbrirCartao::eventFilter(QObject *o, QEvent *e)
{
    // Only an entry by the operator resets; the form's own setFocus after a refusal must not be
    // taken for a new start.
    if (o == edtCartao && e->type() == QEvent::FocusIn && PecasTecladoVenda::entradaPeloOperador(e)) {
        // Entering the card starts over.
        limpar();
        TmdCartao::criar().InicializarVenda(QString());
        m_saidaCartao = true;
    } else if (o == edtCartao && saidaPeloOperador(e)) {
        // Leaving analyses only when opening, and only a card neither accepted nor refused by the
        // restrictions. When changing the entrance of an open card, Enter is the only way to
        // analyse it.
        if (m_saidaCartao && m_regras->Abertura() && !m_cartaoAceito)
            analisarCartao();
    } else if (o == edtFone && saidaPeloOperador(e)) {
        // A customer already accepted is not looked up again on the way out.
        if (m_regras->iCLI_CODIGO <= 0)
            analisarFone();
    } else if (o == edtNroPortaria && saidaPeloOperador(e)) {
        if (m_saidaPortaria && m_regras->iPOR_CODIGO <= 0)
            lerPortaria();
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Combinations go to the standard handling. The keypad flag is not in the mask, so Enter
        // on the numeric keypad still works.
        if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return QDialog::eventFilter(o, e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == edtCartao)
                analisarCartao();
            else if (o == edtFone) {
                if (m_regras->iCLI_CODIGO <= 0)
                    analisarFone();
                else
                    aceitarClienteFocar();
            } else if (o == edtNroPortaria)
                lerPortaria();
            // Enter is consumed here, so it does not also reach keyPressEvent.
            return true;
        }
        // In the card field Esc is not taken here and reaches keyPressEvent, which closes the
        // form.
        if (k->key() == Qt::Key_Escape && o != edtCartao) {
            // Esc empties the field and goes back one.
            auto *ed = static_cast<QLineEdit *>(o);
            ed->clear();
            if (o == edtNroPortaria) {
                // clear() does not raise textEdited, so the entrance held by the rules is reset by
                // hand.
                m_regras->LimparPortaria();
                edtDescPortaria->clear();
                edtValorPortaria->setText(QStringLiteral("0,00"));
                m_saidaPortaria = true;
            }
            habilitarConfirma();
            // Going back counts as a Back-tab exit and comes through this filter again; the field
            // is blank by now, so its analysis returns at once.
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmAbrirCartao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Found by object name among the direct children, so pnlRodape must keep its name and its
    // parent.
    Untfuncoes::ExibirMenuFiscal(findChild<QWidget *>(QStringLiteral("pnlRodape"), Qt::FindDirectChildrenOnly));
}

void TfrmAbrirCartao::keyPressEvent(QKeyEvent *e)
{
    // Shift, Ctrl or Alt with a function key is not a shortcut of this form.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F2:
        pesquisarPortaria();
        return;
    case Qt::Key_F3:
        novoCliente();
        return;
    case Qt::Key_F5:
        confirmar();
        return;
    case Qt::Key_F7:
        reject();
        return;
    case Qt::Key_F12:
        // the key opens the fiscal menu whatever the terminal offers (only the footer's button
        // follows the terminal, showEvent)
        (void)Untfuncoes::MenuFiscal();
        return;
    case Qt::Key_Escape:
        // Esc closes from the card; elsewhere it goes back one field.
        if (!focusWidget() || focusWidget() == edtCartao)
            reject();
        else
            focusPreviousChild();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the three editable fields was consumed by the filter, so this serves a focused
        // button, such as the confirm button after the last step. Without one, Enter does nothing.
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()))
            b->click();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
