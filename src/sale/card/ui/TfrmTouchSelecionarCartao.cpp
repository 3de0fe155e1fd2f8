/*
 * Runs one full-screen dialog in two roles, chosen by RetornarCartao. Keys from the field and the
 * on-screen keypad both edit one NumeroCartao, and the field only displays it. Every way of
 * confirming ends in the same `enter` step, which validates the number and then either returns it
 * and closes, or prepares the shared TmdCartao module, opens the sale screen and comes back for
 * another card. A sale screen or lookup that asks for the menu sets a flag, which closes this
 * dialog and is passed to the caller at the end.
 */
#include "sale/card/ui/TfrmTouchSelecionarCartao.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/card/NumeroCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmTouchConsCartao.h"
#include "sale/card/ui/TfrmTLGCartao.h"
#include "sale/card/ui/TfrmTouchVdCartao.h"
#include "sale/model/TiposVenda.h"
#include "kit/DialogoVenda.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MENDRO_REGISTRO_GANCHOS(TfrmTouchSelecionarCartao::Telas)

namespace {

// Compares the stored text as it is, case included: a setting holding "s" does not match "S".
bool entradaExata(const char *chave, const char *valor)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)) == QLatin1String(valor);
}

// The order matters when several flags are on: the waiter terminal's "T" wins over "TS", and "D"
// is left for a terminal with neither flag.
QString modoVenda()
{
    if (MDIdentity->bPDV_TERMINALGARCOM)
        return QStringLiteral("T");
    return MDIdentity->bPDV_TOUCHVDCARTAO ? QStringLiteral("TS") : QStringLiteral("D");
}

// The entry's field: every key, typed or sent by a reader, goes through the number's rules.
class CampoCartao : public QLineEdit
{
public:
    CampoCartao(NumeroCartao &numero, QWidget *pai) : QLineEdit(pai), m_numero(numero) {}
    std::function<void()> aoEnter;
    // Replaces the whole text from the number, so the field cannot drift from what will be
    // validated; call it after every change to the number.
    void mostrar() { setText(m_numero.Texto()); }

protected:
    // The base class handler is not called, so QLineEdit inserts or deletes nothing by itself for
    // a key press.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (aoEnter)
                aoEnter();
            return;
        }
        if (e->key() == Qt::Key_Backspace) {
            m_numero.Apagar();
            mostrar();
            return;
        }
        // Ignoring the event lets Qt offer it to the parent widget; otherwise Escape and shortcuts
        // such as Alt+G would stop at the field. Keys that carry no text, such as the arrows, go
        // the same way.
        if (e->key() == Qt::Key_Escape || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || e->text().isEmpty()) {
            e->ignore();
            return;
        }
        m_numero.Digitar(e->text());
        mostrar();
    }

private:
    // Held by reference: the number must outlive the field.
    NumeroCartao &m_numero;
};

} // namespace

void TfrmTouchSelecionarCartao::ExibirForm(bool RetornarCartao, qint64 &CAR_CODIGO, bool &SelecaoCancelada, bool *pb_VoltMenu)
{
    SelecaoCancelada = false;
    if (pb_VoltMenu)
        *pb_VoltMenu = false;
    TmdCartao &cartao = TmdCartao::criar();
    const QString sModoVenda = modoVenda();
    // Declared before the dialog so that it is destroyed after it, since the dialog's field keeps
    // a reference to it.
    NumeroCartao numero;

    DialogoVenda d(QStringLiteral("Selecionar Cartão"));
    d.setObjectName(QStringLiteral("frmTouchSelecionarCartao"));
    // The whole screen under the tab card's title bar (its clock kept going, its close button
    // leaving as "Cancelar"): nothing of the windows under it, as they were when it opened, shows
    // between the cards it opens.
    d.telaCheiaVenda({.tipoVenda = tvCartao, .fechar = true, .relogioSegundos = 30});
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Selecione o cartão:"), d.corpo()));
    auto *edtNumero = new CampoCartao(numero, d.corpo());
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setAlignment(Qt::AlignRight);
    edtNumero->setMaxLength(NumeroCartao::kMaxDigitos);
    QFont f = edtNumero->font();
    f.setPointSize(20);
    edtNumero->setFont(f);
    d.layoutCorpo()->addWidget(edtNumero);

    bool voltarMenu = false;
    // The validation result decides whether the refused number is wiped or stays for correction.
    auto recusar = [&](const NumeroCartao::Resultado &r) {
        Untfuncoes::Mensagem(kAtencao, r.mensagem);
        if (r.limpar)
            numero.Limpar();
        edtNumero->mostrar();
        edtNumero->setFocus();
    };
    auto enter = [&] {
        const NumeroCartao::Resultado r = numero.Validar(cartao, RetornarCartao);
        edtNumero->mostrar();
        if (!r.aceito) {
            recusar(r);
            return;
        }
        // The picker stops here: it touches neither guests nor waiter and opens no sale. This is
        // the one place where CAR_CODIGO is written, so a cancelled pick leaves the caller's value
        // alone.
        if (RetornarCartao) {
            CAR_CODIGO = r.numero;
            d.done(QDialog::Accepted);
            return;
        }
        // Zeroed for each card so the previous card's guests are not carried over. Declining the
        // question below keeps 0 and the card still opens, unlike the waiter choice.
        cartao.iVCA_QTDECLI = 0;
        if (entradaExata("CFG_CARQTDECLI", "S") && entradaExata("CFG_CARQTDECLIMOMENTO", "I")) {
            int qtde = 0;
            if (chamarOuAvisar(TmdCartao::Telas::instancia().QtdCliente, {true, QStringLiteral("A quantidade de clientes")}, sModoVenda,
                               qtde)
                    .value_or(false))
                cartao.iVCA_QTDECLI = qtde;
        }
        // The card waiter terminal keeps its waiter from card to card: asked only while none is set.
        const bool terminalGarcom = MDIdentity->bPDV_TLGCARTAO;
        // Example: with waiter 7 set, a card waiter terminal skips the question and keeps 7, while
        // another terminal asks again, passing 7 in.
        if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARGARCOM")) && (!terminalGarcom || cartao.iGAR_CODIGO <= 0)) {
            int garcom = cartao.iGAR_CODIGO;
            QString nome;
            // No choice stops the card before its sale opens. Confirming again repeats the whole
            // step, guest question included.
            if (!chamarOuAvisar(Telas::instancia().SelecionarGarcom, {true, QStringLiteral("A escolha do garçom")}, garcom, nome)
                     .value_or(false))
                return; // the number stays typed
            cartao.iGAR_CODIGO = garcom;
        } else if (!terminalGarcom) {
            // With the waiter setting off, a code left in the shared module must not reach this
            // card.
            cartao.iGAR_CODIGO = 0;
        }
        // The card waiter terminal launches on the card through its own window.
        if (terminalGarcom)
            (void)TfrmTLGCartao::ExibirForm(r.numero, QLatin1Char('I'), &voltarMenu); // a refusal was told
        else
            (void)TfrmTouchVdCartao::ExibirForm(r.numero, QLatin1Char('I'), &voltarMenu); // a refusal was told
        // Reached whether the sale screen was shown or refused: the number and the module are both
        // reset before another card can be typed.
        numero.Limpar();
        edtNumero->mostrar();
        cartao.InicializarVenda(QString());
        if (voltarMenu)
            d.done(QDialog::Rejected);
        else
            edtNumero->setFocus();
    };
    edtNumero->aoEnter = enter;

    auto *teclado = d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3, [&](const QString &k) {
        if (k == QLatin1String("Enter"))
            enter();
        else if (k == QLatin1String("Limpar"))
            numero.Limpar();
        else if (k == QLatin1String("\b"))
            numero.Apagar();
        else if (k != QLatin1String(","))
            numero.Digitar(k);
        edtNumero->mostrar();
        edtNumero->setFocus();
        edtNumero->setCursorPosition(edtNumero->text().size());
    });
    if (auto *decimal = teclado->findChild<QPushButton *>(QStringLiteral("tecla_,")))
        decimal->setEnabled(false);
    d.layoutCorpo()->addWidget(teclado);
    // Offered in the card entry alone, and not in the homologation configuration.
    if (!RetornarCartao && !MDConfigFiscal->gb_SISTHMLG)
        d.botao(QStringLiteral("Cons. Cartão em Aberto"), [&] {
             // On a terminal of a cash server its open cards are the ones handed over there.
             qint64 aberto = 0;
             int venda = 0;
             const bool servidorCaixa = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARTRABSERVIDORCAIXA"));
             bool sair = false;
             (void)TfrmTouchConsCartao::ExibirForm(QLatin1Char(servidorCaixa ? 'S' : 'A'), aberto, QLatin1Char('A'), true, venda, &sair);
             // A sale entered there that left the card screens takes the entry with it.
             if (sair) {
                 // Set before closing, because the caller's flag is copied from it once the dialog
                 // ends.
                 voltarMenu = true;
                 d.done(QDialog::Rejected);
                 return;
             }
             edtNumero->setFocus();
         })->setObjectName(QStringLiteral("btConsAberto"));
    d.botao(QStringLiteral("Cancelar"), [&] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btCancelar"));
    d.botao(QStringLiteral("Confirmar"), enter)->setObjectName(QStringLiteral("btConfirmar"));
    d.aoConfirmar = enter;
    d.aoTeclaModificada = [](int key, Qt::KeyboardModifiers m) {
        if (key != Qt::Key_G || m != Qt::AltModifier)
            return false;
        Untfuncoes::AbrirGaveta(QStringLiteral("TS"), false);
        return true;
    };
    // The picker skips this reset, so the sale data its caller holds in the shared module is left
    // as it was.
    if (!RetornarCartao)
        cartao.InicializarVenda(QString());
    edtNumero->setFocus();
    // Blocks until the dialog closes; the lambdas above capture locals by reference and depend on
    // running within this call.
    const int r = d.execSobreFundo();
    // Any ending but a confirmed number counts as cancelled, the title bar's close included. The
    // card entry leaves the flag false.
    if (RetornarCartao && r != QDialog::Accepted)
        SelecaoCancelada = true;
    if (pb_VoltMenu)
        *pb_VoltMenu = voltarMenu;
}
