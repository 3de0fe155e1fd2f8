/*
 * Offers four operations on a card and runs the chosen one on a keyboard or a touch screen. Each
 * screen checks the permission, then creates one AtivacaoCartao for the operation's letter; a
 * confirmation goes to that object, and the Proximo it returns is turned by the local seguir into
 * the panel, texts and focus to show next. Both screens are built on the same two-panel frame, a
 * card panel and a reason panel. When the dialog closes, both call InicializarVenda with an empty
 * text on the shared card object.
 */
#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"

#include "core/GanchoRecurso.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/card/AtivacaoCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmConsCartao.h"
#include "sale/card/ui/TfrmTouchConsCartao.h"
#include "kit/DialogoVenda.h"
#include "kit/MendroBtnMenu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

MENDRO_REGISTRO_GANCHOS(TfrmTouchAtivaInativaCartao::Telas)

void TfrmMenuAtivaInativaCartao::ExibirForm(const QString &sModo_Venda)
{
    const bool teclado = sModo_Venda == QLatin1String("D");
    DialogoVenda d(QStringLiteral("ATIVAR / INATIVAR CARTÃO"));
    d.setObjectName(QStringLiteral("frmMenuAtivaInativaCartao"));
    auto *titulo = new QLabel(QStringLiteral("ATIVAR / INATIVAR CARTÃO"), d.corpo());
    QFont f = titulo->font();
    f.setPointSize(16);
    f.setBold(true);
    titulo->setFont(f);
    d.layoutCorpo()->addWidget(titulo, 0, Qt::AlignHCenter);
    const bool homologacao = MDConfigFiscal->gb_SISTHMLG;
    struct Item
    {
        const char *nome, *legenda;
        char oper;
    };
    // The order matters: the position gives the number printed on the button, and the homologation
    // test below hides positions 2 and 3. The letter is what the operation screens receive.
    const Item itens[] = {{"btAtivar", "Ativar Cartão", 'A'},
                          {"btInativar", "Inativar Cartão", 'I'},
                          {"btCancelarVenda", "Cancelar Venda de Cartão Inativo", 'C'},
                          {"btTransferir", "Transferência de Venda de Cartão Inativo", 'T'}};
    for (int i = 0; i < 4; ++i) {
        const QString legenda = QString::fromUtf8(itens[i].legenda);
        // The position is padded to two digits: i = 0 gives "01 Ativar Cartão" and i = 3 gives "04
        // Transferência de Venda de Cartão Inativo".
        auto *b = new MendroBtnMenu(QStringLiteral("%1 %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(legenda), legenda, d.corpo());
        b->setObjectName(QString::fromLatin1(itens[i].nome));
        b->setMinimumSize(360, 60);
        // Copied so that the click handler holds the letter by value and does not depend on the
        // loop.
        const char oper = itens[i].oper;
        QObject::connect(b, &QPushButton::clicked, &d, [oper, teclado] {
            if (teclado)
                (void)TfrmAtivaInativaCartao::ExibirForm(QLatin1Char(oper));
            else
                (void)TfrmTouchAtivaInativaCartao::ExibirForm(QLatin1Char(oper));
        });
        // Homologation mode leaves only "01" and "02". The buttons are disabled as well as hidden
        // because QAbstractButton::click() still works on a hidden button, but not on a disabled
        // one.
        if (homologacao && i >= 2) {
            b->setEnabled(false);
            b->hide();
        }
        d.layoutCorpo()->addWidget(b);
    }
    d.botao(QStringLiteral("Fechar"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnFechar"));
    // The menus' digits: "01".."04" give the focus, Enter presses.
    d.codigosDeMenu();
    // Finds the first button by the object name given in the loop from the same table; the result
    // is used without a null test, so the two must stay in step.
    d.findChild<MendroBtnMenu *>(QString::fromLatin1(itens[0].nome))->setFocus();
    d.execSobreFundo();
}

namespace {

// Cancelling and moving an inactive card's sale need the user's permission (told when refused).
bool permitido(QChar oper)
{
    // Activating ('A') and inactivating ('I') pass without a permission check. The comparison is
    // with capitals, so callers convert the letter first.
    if (oper != QLatin1Char('C') && oper != QLatin1Char('T'))
        return true;
    const QString chave = oper == QLatin1Char('C') ? QStringLiteral("CANCCARTAOINATIVO") : QStringLiteral("TRANSFCARTAOINATIVO");
    // When the call yields no value, value_or(false) counts it as a refusal, so the operation is
    // not let through by default.
    return chamarOuAvisar(TfrmTouchAtivaInativaCartao::Telas::instancia().Permitir, {true, QStringLiteral("A verificação de permissão")},
                          chave)
        .value_or(false);
}

// The frame both activation screens share: the title, the card panel (its caption and card field)
// and the reason panel (the card shown, the reason field of 40 characters) on one stack.
struct PaineisAtivacao
{
    // The struct owns nothing: its widgets belong to the dialog through their Qt parents. It can
    // be copied freely, but its pointers are valid only while that dialog lives.
    QStackedWidget *paineis = nullptr;
    QWidget *pnlCartao = nullptr, *pnlMotivo = nullptr;
    QVBoxLayout *lc = nullptr, *lm = nullptr;
    QLabel *lblCartao = nullptr, *lblMotivoCartao = nullptr;
    QLineEdit *edtCartao = nullptr, *edtMotivo = nullptr;
};

// Builds the common frame inside the dialog and returns pointers into it. The two panel layouts
// are returned as well, so that each screen can append its own parts: the destination field on the
// keyboard screen, the keypads on the touch one.
PaineisAtivacao criarPaineis(DialogoVenda &d, const QString &titulo, int tamanhoTitulo, const QString &legendaCartao,
                             const QString &legendaMotivo)
{
    PaineisAtivacao p;
    auto *lblTitulo = new QLabel(titulo, d.corpo());
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setPointSize(tamanhoTitulo);
    f.setBold(true);
    lblTitulo->setFont(f);
    d.layoutCorpo()->addWidget(lblTitulo, 0, Qt::AlignHCenter);
    p.paineis = new QStackedWidget(d.corpo());
    d.layoutCorpo()->addWidget(p.paineis, 1);
    p.pnlCartao = new QWidget(p.paineis);
    p.pnlCartao->setObjectName(QStringLiteral("pnlCartao"));
    p.lc = new QVBoxLayout(p.pnlCartao);
    p.lblCartao = new QLabel(legendaCartao, p.pnlCartao);
    p.lblCartao->setObjectName(QStringLiteral("lblCartao"));
    p.lc->addWidget(p.lblCartao);
    p.edtCartao = new QLineEdit(p.pnlCartao);
    p.edtCartao->setObjectName(QStringLiteral("edtCartao"));
    p.edtCartao->setMaxLength(15);
    p.lc->addWidget(p.edtCartao);
    p.pnlMotivo = new QWidget(p.paineis);
    p.pnlMotivo->setObjectName(QStringLiteral("pnlMotivo"));
    p.lm = new QVBoxLayout(p.pnlMotivo);
    p.lblMotivoCartao = new QLabel(p.pnlMotivo);
    p.lblMotivoCartao->setObjectName(QStringLiteral("lblMotivoCartao"));
    p.lm->addWidget(p.lblMotivoCartao);
    p.lm->addWidget(new QLabel(legendaMotivo, p.pnlMotivo));
    p.edtMotivo = new QLineEdit(p.pnlMotivo);
    p.edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    p.edtMotivo->setMaxLength(40);
    p.lm->addWidget(p.edtMotivo);
    // The stack shows the page added first, so this order makes the card panel the starting one.
    p.paineis->addWidget(p.pnlCartao);
    p.paineis->addWidget(p.pnlMotivo);
    return p;
}

} // namespace

bool TfrmAtivaInativaCartao::ExibirForm(QChar cOperacao)
{
    // Made upper case because permitido and the transfer test compare with capitals; 't' works
    // like 'T'.
    const QChar oper = cOperacao.toUpper();
    if (!permitido(oper))
        return false;
    TmdCartao &cartao = TmdCartao::criar();
    AtivacaoCartao regras(cartao, oper, QStringLiteral("D"));
    const bool transferencia = oper == QLatin1Char('T');

    DialogoVenda d(regras.Titulo());
    d.setObjectName(QStringLiteral("frmAtivaInativaCartao"));
    d.telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    d.rodapeSegueMenuFiscal(); // the footer's "Menu Fiscal" where the terminal offers the fiscal menu
    const PaineisAtivacao pa = criarPaineis(d, regras.Titulo(), 14, transferencia ? QStringLiteral("Cartão Origem") : QStringLiteral("Cartão"),
                                           QStringLiteral("Motivo"));
    QStackedWidget *paineis = pa.paineis;
    QWidget *pnlCartao = pa.pnlCartao, *pnlMotivo = pa.pnlMotivo;
    QLabel *lblMotivoCartao = pa.lblMotivoCartao;
    QLineEdit *edtCartao = pa.edtCartao, *edtMotivo = pa.edtMotivo;
    // The card field takes digits only; the destination stands under it while transferring.
    const QRegularExpression digitos(QStringLiteral("[0-9]{0,15}"));
    edtCartao->setValidator(new QRegularExpressionValidator(digitos, edtCartao));
    auto *lblDestino = new QLabel(QStringLiteral("Cartão Destino"), pnlCartao);
    lblDestino->setObjectName(QStringLiteral("lblCartaoDestino"));
    auto *edtDestino = new QLineEdit(pnlCartao);
    edtDestino->setObjectName(QStringLiteral("edtCartaoDestino"));
    edtDestino->setMaxLength(15);
    edtDestino->setValidator(new QRegularExpressionValidator(digitos, edtDestino));
    pa.lc->addWidget(lblDestino);
    pa.lc->addWidget(edtDestino);
    // The destination field exists in all operations, so the handlers below can use it without a
    // null test. Outside a transfer it is hidden and disabled and therefore never has the focus.
    lblDestino->setVisible(transferencia);
    edtDestino->setVisible(transferencia);
    edtDestino->setEnabled(transferencia);

    // Empties the three fields before showing the card panel, so nothing of one card is carried
    // over to the next.
    auto voltarAoCartao = [&] {
        edtCartao->clear();
        edtDestino->clear();
        edtMotivo->clear();
        paineis->setCurrentWidget(pnlCartao);
        edtCartao->setFocus();
    };
    // Applies the step the rules ask for. Manter keeps the typed texts and, on the card panel,
    // selects the number so that typing replaces it.
    auto seguir = [&](AtivacaoCartao::Proximo p) {
        switch (p) {
        case AtivacaoCartao::Proximo::Manter:
            if (paineis->currentWidget() == pnlCartao)
                edtCartao->selectAll();
            return;
        case AtivacaoCartao::Proximo::Limpar:
        case AtivacaoCartao::Proximo::Destino:
            // Destino is treated like Limpar because this screen sends origin and destination
            // together and has no separate step for the second card. The rules are reset along
            // with the fields so that both start again from the beginning.
            regras.Reiniciar();
            voltarAoCartao();
            return;
        case AtivacaoCartao::Proximo::Motivo:
            // Card caption and empty reason are set only on arriving at the panel. If the rules
            // ask for the reason again while it is already shown, the typed text stays and just
            // gets the focus.
            if (paineis->currentWidget() != pnlMotivo) {
                lblMotivoCartao->setText(QStringLiteral("Cartão: ") + edtCartao->text().trimmed());
                edtMotivo->clear();
                paineis->setCurrentWidget(pnlMotivo);
            }
            edtMotivo->setFocus();
            return;
        }
    };
    // The visible panel decides what is being confirmed. It is tested first because a transfer can
    // also be on the reason panel, where the two card numbers must not be sent again.
    auto confirmar = [&] {
        if (paineis->currentWidget() == pnlMotivo)
            seguir(regras.ConfirmarMotivo(edtMotivo->text()));
        else if (transferencia)
            seguir(regras.ConfirmarTransferencia(edtCartao->text(), edtDestino->text()));
        else
            seguir(regras.ConfirmarCartao(edtCartao->text()));
    };
    QPushButton *btConfirmar = d.botao(QStringLiteral("Confirmar [F5]"), confirmar);
    btConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    // Created with an empty action because the real one, consultar, needs this pointer; it is
    // connected further down.
    QPushButton *btConsulta = d.botao(regras.BotaoConsulta(), [] {});
    btConsulta->setObjectName(QStringLiteral("btnConsulta"));
    d.botao(QStringLiteral("Cancelar [F4]"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnCancelar"));
    auto consultar = [&] {
        // F2 comes here without passing through the button, so the button's visibility is tested
        // too; with the cursor in the destination field the key does nothing.
        if (paineis->currentWidget() != pnlCartao || !btConsulta->isVisible())
            return;
        qint64 numero = 0;
        const bool cliente = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARABERANTECIPADA"))
                             || MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARCLIRELACCAR"));
        // A cancelled lookup or a number of zero or less leaves the card field as it was.
        if (!TfrmConsCartao::ExibirForm(regras.TipoConsulta(), numero, cliente) || numero <= 0) {
            edtCartao->setFocus();
            return;
        }
        edtCartao->setText(QString::number(numero));
        // With both cards needed, the chosen origin just moves the cursor on to the destination.
        // In the other operations the choice is confirmed at once: picking card 125 to activate
        // fills in "125" and runs ConfirmarCartao("125").
        if (transferencia)
            edtDestino->setFocus();
        else
            confirmar();
    };
    QObject::connect(btConsulta, &QPushButton::clicked, &d, consultar);
    // While transferring, confirming waits for both cards; the lookup serves the card field alone.
    auto atualizarBotoes = [&] {
        if (transferencia)
            btConfirmar->setEnabled(!edtCartao->text().isEmpty() && !edtDestino->text().isEmpty());
        btConsulta->setVisible(paineis->currentWidget() == pnlCartao && !edtDestino->hasFocus());
    };
    QObject::connect(edtCartao, &QLineEdit::textChanged, &d, atualizarBotoes);
    QObject::connect(edtDestino, &QLineEdit::textChanged, &d, atualizarBotoes);
    // focusChanged belongs to the application, not to one field, so the lookup button follows each
    // move of the cursor. The connection is kept so it can be cut after the dialog closes.
    const QMetaObject::Connection foco = QObject::connect(qApp, &QApplication::focusChanged, &d, atualizarBotoes);
    // Enter in the origin moves to the destination; elsewhere it confirms.
    d.aoConfirmar = [&] {
        if (transferencia && edtCartao->hasFocus())
            edtDestino->setFocus();
        else
            confirmar();
    };
    // Goes back one step at a time: from the destination to the origin with both texts kept, from
    // the reason to an empty card panel, and from the card panel out of the dialog.
    d.aoCancelar = [&] {
        if (edtDestino->hasFocus())
            edtCartao->setFocus();
        else if (paineis->currentWidget() == pnlCartao)
            d.done(QDialog::Rejected);
        else
            voltarAoCartao(); // the reason given up: back to the card
    };
    d.aoTecla = [&](int key, const QString &) {
        switch (key) {
        case Qt::Key_F2:
            consultar();
            return true;
        case Qt::Key_F4:
            d.done(QDialog::Rejected);
            return true;
        case Qt::Key_F5:
            // The key does not go through the button, so its enabled state is tested here;
            // otherwise F5 could confirm a transfer with one card missing.
            if (btConfirmar->isEnabled())
                confirmar();
            return true;
        default:
            return false;
        }
    };
    // No signal has fired yet, so the first state is set by hand: in a transfer the confirm button
    // starts disabled.
    atualizarBotoes();
    edtCartao->setFocus();
    d.exec();
    // The application object outlives this function while the handler refers to its local
    // variables, so the connection is cut before the dialog and its fields are destroyed.
    QObject::disconnect(foco);
    cartao.InicializarVenda(QString());
    return false;
}

// Unlike the keyboard screen, this one has a single card field. A transfer asks for its two cards
// one after the other in that field, and the caption tells which is wanted.
bool TfrmTouchAtivaInativaCartao::ExibirForm(QChar cOperacao)
{
    const QChar oper = cOperacao.toUpper();
    if (!permitido(oper))
        return false;
    TmdCartao &cartao = TmdCartao::criar();
    AtivacaoCartao regras(cartao, oper, QStringLiteral("TS"));

    DialogoVenda d(regras.Titulo());
    d.setObjectName(QStringLiteral("frmTouchAtivaInativaCartao"));
    d.telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    d.rodapeSegueMenuFiscal(); // the footer's "Menu Fiscal" where the terminal offers the fiscal menu
    const PaineisAtivacao pa = criarPaineis(d, regras.Titulo(), 16, regras.LegendaCartao(), QStringLiteral("Digite o motivo:"));
    QStackedWidget *paineis = pa.paineis;
    QWidget *pnlCartao = pa.pnlCartao, *pnlMotivo = pa.pnlMotivo;
    QLabel *lblCartao = pa.lblCartao, *lblMotivoCartao = pa.lblMotivoCartao;
    QLineEdit *edtCartao = pa.edtCartao, *edtMotivo = pa.edtMotivo;
    QVBoxLayout *lc = pa.lc, *lm = pa.lm;
    edtCartao->setAlignment(Qt::AlignRight);

    // ConfirmarCartao gets one number per call, so during a transfer the rules object carries the
    // first card over to the second call. For that reason Destino empties the field here without
    // resetting the rules.
    auto seguir = [&](AtivacaoCartao::Proximo p) {
        switch (p) {
        case AtivacaoCartao::Proximo::Manter:
            break;
        case AtivacaoCartao::Proximo::Limpar:
        case AtivacaoCartao::Proximo::Destino:
            edtCartao->clear();
            edtMotivo->clear();
            paineis->setCurrentWidget(pnlCartao);
            break;
        case AtivacaoCartao::Proximo::Motivo:
            lblMotivoCartao->setText(QStringLiteral("Cartão: ") + edtCartao->text().trimmed());
            paineis->setCurrentWidget(pnlMotivo);
            edtMotivo->setFocus();
            // Returns before the common ending, which would move the focus to the card field on
            // the hidden panel.
            return;
        }
        // The caption is read again after each step because the rules may now expect a different
        // card.
        lblCartao->setText(regras.LegendaCartao());
        edtCartao->setFocus();
    };
    auto confirmar = [&] {
        if (paineis->currentWidget() == pnlMotivo)
            seguir(regras.ConfirmarMotivo(edtMotivo->text()));
        else
            seguir(regras.ConfirmarCartao(edtCartao->text()));
    };
    // The digits keypad goes into the card panel and the letters into the reason panel, so
    // switching panels also switches the keys.
    lc->addWidget(d.tecladoNumerico(edtCartao, confirmar));
    QStringList letras;
    // Each letter becomes one key, Ç included, since it is a single QChar. The 27 letters with
    // space and erase make 29 keys.
    for (QChar c : QStringLiteral("QWERTYUIOPASDFGHJKLÇZXCVBNM"))
        letras << QString(c);
    letras << QStringLiteral("Espaço") << QStringLiteral("\b");
    lm->addWidget(d.teclado(letras, 10, [&](const QString &k) {
        // "\b" erases the last character and the key labelled "Espaço" enters one blank. With 39
        // characters one more is taken; at 40 letters are ignored, but erasing still works.
        if (k == QLatin1String("\b"))
            DialogoVenda::apagarUltimo(edtMotivo);
        else if (edtMotivo->text().size() < 40)
            edtMotivo->insert(k == QStringLiteral("Espaço") ? QStringLiteral(" ") : k);
        edtMotivo->setFocus();
    }));
    d.botao(QStringLiteral("Confirmar"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    d.botao(regras.BotaoConsulta(), [&] {
         if (paineis->currentWidget() != pnlCartao)
             return;
         qint64 numero = 0;
         int venda = 0;
         // The chosen number only fills the field and the operator still confirms it; the keyboard
         // screen goes on by itself except in a transfer.
         if (TfrmTouchConsCartao::ExibirForm(regras.TipoConsulta(), numero, QLatin1Char('A'), false, venda))
             edtCartao->setText(QString::number(numero));
         edtCartao->setFocus();
     })->setObjectName(QStringLiteral("btnConsulta"));
    d.botao(QStringLiteral("Cancelar"), [&] {
         // On the reason panel this returns to the card panel with the card number still in its
         // field; only from the card panel does it close the dialog.
         if (paineis->currentWidget() == pnlMotivo) {
             paineis->setCurrentWidget(pnlCartao);
             edtCartao->setFocus();
         } else {
             d.done(QDialog::Rejected);
         }
     })->setObjectName(QStringLiteral("btnCancelar"));
    d.aoConfirmar = confirmar;
    d.aoTecla = DialogoVenda::campoDigitos(edtCartao); // the card field takes digits only
    edtCartao->setFocus();
    d.exec();
    // Runs whichever way the dialog was closed, but not after a refused permission, which returns
    // before the card object is fetched.
    cartao.InicializarVenda(QString());
    return false;
}
