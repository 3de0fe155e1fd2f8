// The keyboard payment screen: a payment is the method's code and Enter, then the amount and
// Enter; the function keys run the side actions. The payment state and its rules are
// PagamentoTouch's and the closing FechamentoTouch's, told that they serve the keyboard mode "D".
#include "sale/finalize/ui/TfrmFinalizaVenda.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/finalize/EntradaValor.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/FinalizaComum.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/finalize/ui/TfrmConsFinalizador.h"
#include "sale/finalize/ui/TfrmDadosAdicionaisCheque.h"
#include "sale/finalize/ui/TfrmDesconto.h"
#include "sale/finalize/ui/TfrmSelecionarPager.h"
#include "sale/finalize/ui/TfrmSelecionarGorjeta.h"
#include "sale/finalize/ui/TfrmTouchDotz.h" // the customer e-mail dialog
#include "sale/finalize/ui/TfrmTouchFinalizadorMoeda.h"
#include "sale/finalize/IdentificacaoPinPad.h"
#include "sale/finalize/ui/TfrmIdentificarCliente.h"
#include "sale/finalize/ui/TfrmIdentificarClientePinPad.h"
#include "sale/finalize/ui/TfrmTouchManualDadosNota.h"
#include "sale/finalize/ui/TfrmSelecionarCliente.h"
#include "sale/finalize/ui/TfrmTaxaServMesa.h"
#include "sale/finalize/ui/TfrmValidarContraVale.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "kit/Barras.h"
#include "kit/TfrmTouchTeclado.h"

#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

using FinalizaComum::cfgS;

using FinalizaComum::r2;

// The widgets show and collect; what has been paid, the method chosen and the rules live in m_p.
// One payment runs edCodigo, SelecionarCodigo(), ccyValor, LancarValor() and back through
// focarCodigo(). Screen and m_p each hold the method name and the amount text, so a change on one
// side has to be carried to the other by hand.
class TelaFinalizaVendaTeclado : public QDialog
{
public:
    // p is kept by reference and must outlive the dialog. montar() comes first because it creates
    // memCupom; with a null cupom the receipt stays empty.
    TelaFinalizaVendaTeclado(PagamentoTouch &p, const QStringList *cupom) : m_p(p)
    {
        setObjectName(QStringLiteral("frmFinalizaVenda"));
        setWindowTitle(QStringLiteral("Finalização da Venda"));
        montar();
        if (cupom)
            memCupom->setPlainText(cupom->join(QLatin1Char('\n')));
    }

    PagamentoTouch &m_p;
    // Filled in by ExibirForm() before the screen opens and handed to FechamentoTouch in
    // FinalizarVenda().
    DialogosFechamento dialogos;

    // The widget pointers declared from here on have no initial value; montar() sets them, and no
    // other method may run before it.
    QLineEdit *edCodigo, *ccyValor;
    QLabel *lbFinalizador, *lbFSubtotal, *lbFDescto, *lbFVlrTotPagar, *lbFVlrTotPago, *lblTroco, *lbTroco,
        *lblValorDoacao, *lbVlrTransfCtaCliente, *lbLVlrTransfCtaCliente, *lbCFSubtotal, *lbCFDescto;
    QListWidget *dbcgFinalizadores;
    QWidget *pnlDadosCliente;
    QLabel *lblVEN_NOMECLI, *lblVEN_CPFCNPJ, *lblVEN_ENDERECOCLI;
    QPlainTextEdit *memCupom;
    // The sale's consumer as it stands in the sale.
    void mostrarCliente()
    {
        const ClientDataSet &v = MDVenda->cdsVenda;
        lblVEN_NOMECLI->setText(v.FieldByName(QStringLiteral("VEN_NOMECLI")).asString());
        lblVEN_CPFCNPJ->setText(v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString());
        lblVEN_ENDERECOCLI->setText(v.FieldByName(QStringLiteral("VEN_ENDERECOCLI")).asString());
    }
    QWidget *pnlTitulo, *pnlRodape, *pnlBgBotoes;
    QPushButton *btConsultar, *btCancelar, *btDesconto, *btFinalizar, *btTransfContaCliente, *btnTxServico,
        *btnNFManual, *btnMoedaEstrangeiraM, *btDotzM, *btEmail, *btnArredondar;
    // False while a payment or the closing runs. The buttons are not greyed out for that time: the
    // click handler in botao() reads this flag instead.
    bool bCamposHabilitados = true;

    void ExibirTelaFinalizacao();
    void ExibirValorPago();
    void HabilitarCamposBotoes(bool Habilitar);
    void ConfigurarBotoes(bool codigo);
    void SelecionarCodigo();
    void LancarValor();
    void FinalizarVenda();
    void focarCodigo();
    void voltarAoCodigo();
    // True while the closing runs (bFinalizando) and also once it has ended and the dialog is on
    // its way out (m_fechando).
    bool fechando() const { return m_fechando || m_p.bFinalizando; }
    void done(int r) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool tecla(QObject *o, QKeyEvent *k);
    bool teclaValor(QKeyEvent *k);
    QPushButton *botao(const char *nome, const QString &texto, bool exigeCampos, std::function<void()> acao);
    void montar();
    // Set once by FinalizarVenda() just before accept() and not reset. From then on keys are
    // swallowed and code that comes back from a payment leaves the focus alone.
    bool m_fechando = false;
};

// Creates a bar button whose conditions are tested at the click, not at creation. With exigeCampos
// it is also ignored while the fields are switched off; without it only a running closing blocks
// it.
QPushButton *TelaFinalizaVendaTeclado::botao(const char *nome, const QString &texto, bool exigeCampos,
                                             std::function<void()> acao)
{
    auto *b = new QPushButton(texto, pnlBgBotoes);
    b->setObjectName(QString::fromLatin1(nome));
    // The focus must stay in the entry fields, since tecla() decides by focusWidget() whether a
    // code or an amount is being typed.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, this, [this, exigeCampos, acao] {
        if (m_p.bFinalizando || (exigeCampos && !bCamposHabilitados))
            return;
        acao();
    });
    return b;
}

void TelaFinalizaVendaTeclado::montar()
{
    setStyleSheet(QStringLiteral(
        "QDialog#frmFinalizaVenda { background: #eef1f5; }"
        "QLineEdit { font-size: 18pt; font-weight: bold; }"
        "QListWidget { font-size: 13pt; background: white; }"
        "QListWidget::item:selected { background: #ffeb3b; color: black; }"
        "QPushButton { font-size: 11pt; padding: 4px; }"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, m_p.iTipoVenda, true, false, false);
    raiz->addWidget(pnlTitulo);
    new FigurasDiaTitulo(pnlTitulo, this); // the day's revenue figures, when the store shows them
    auto *lblTitulo = new QLabel(QStringLiteral("FINALIZAR VENDA"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont ft = lblTitulo->font();
    ft.setPointSize(18);
    ft.setBold(true);
    lblTitulo->setFont(ft);
    raiz->addWidget(lblTitulo);

    auto *corpo = new QHBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 4);
    raiz->addLayout(corpo, 1);

    // Payment entry and the payments made.
    auto *pnlBgFormas = new QVBoxLayout;
    auto *pnlHeaderPgto = new QGridLayout;
    pnlHeaderPgto->addWidget(new QLabel(QStringLiteral("Cód."), this), 0, 0);
    pnlHeaderPgto->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), this), 0, 1);
    pnlHeaderPgto->addWidget(new QLabel(QStringLiteral("Valor"), this), 0, 2);
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(3);
    edCodigo->setMaximumWidth(90);
    // Accepts from no digit to three, so the field can also be emptied.
    edCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edCodigo));
    lbFinalizador = new QLabel(this);
    lbFinalizador->setObjectName(QStringLiteral("lbFinalizador"));
    lbFinalizador->setMinimumWidth(260);
    ccyValor = new QLineEdit(QStringLiteral("0,00"), this);
    ccyValor->setObjectName(QStringLiteral("ccyValor"));
    ccyValor->setAlignment(Qt::AlignRight);
    ccyValor->setMaximumWidth(200);
    // Stays off until a method is chosen; an enabled value field is also how the NF Manual action
    // recognises that an amount is being entered.
    ccyValor->setEnabled(false);
    pnlHeaderPgto->addWidget(edCodigo, 1, 0);
    pnlHeaderPgto->addWidget(lbFinalizador, 1, 1);
    pnlHeaderPgto->addWidget(ccyValor, 1, 2);
    pnlBgFormas->addLayout(pnlHeaderPgto);
    dbcgFinalizadores = new QListWidget(this);
    dbcgFinalizadores->setObjectName(QStringLiteral("dbcgFinalizadores"));
    pnlBgFormas->addWidget(dbcgFinalizadores, 1);
    // The consumer of a table sale identified as the screen opens.
    pnlDadosCliente = new QWidget(this);
    pnlDadosCliente->setObjectName(QStringLiteral("pnlDadosCliente"));
    auto *dados = new QVBoxLayout(pnlDadosCliente);
    dados->setContentsMargins(0, 0, 0, 0);
    dados->addWidget(new QLabel(QStringLiteral("Dados do Cliente:"), pnlDadosCliente));
    // The loop runs over pointers to the member pointers, so that each new label is stored in its
    // member.
    for (QLabel **l : {&lblVEN_NOMECLI, &lblVEN_CPFCNPJ, &lblVEN_ENDERECOCLI}) {
        *l = new QLabel(pnlDadosCliente);
        dados->addWidget(*l);
    }
    lblVEN_NOMECLI->setObjectName(QStringLiteral("lblVEN_NOMECLI"));
    lblVEN_CPFCNPJ->setObjectName(QStringLiteral("lblVEN_CPFCNPJ"));
    lblVEN_ENDERECOCLI->setObjectName(QStringLiteral("lblVEN_ENDERECOCLI"));
    // Only the visibility depends on the sale type and the setting: mostrarCliente() fills the
    // labels either way.
    pnlDadosCliente->setVisible(m_p.iTipoVenda == tvMesa && cfgS(QStringLiteral("CFG_MESIDENTCLIAUTO")));
    pnlBgFormas->addWidget(pnlDadosCliente);
    corpo->addLayout(pnlBgFormas, 3);

    // The receipt and the totals.
    auto *pnlBgCupom = new QVBoxLayout;
    memCupom = new QPlainTextEdit(this);
    memCupom->setObjectName(QStringLiteral("memCupom"));
    memCupom->setReadOnly(true);
    memCupom->setFocusPolicy(Qt::NoFocus);
    memCupom->setFont(QFont(QStringLiteral("Monospace"), 9));
    pnlBgCupom->addWidget(memCupom, 1);
    auto *totais = new QGridLayout;
    int linha = 0;
    // Adds one row to the totals and moves linha on, so the order of the calls below is the order
    // on screen. r hands out the caption label for rows whose caption is later renamed or hidden.
    auto valor = [&](const QString &rotulo, const char *nome, QLabel **r = nullptr) {
        auto *l = new QLabel(rotulo, this);
        auto *v = new QLabel(this);
        v->setObjectName(QString::fromLatin1(nome));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = v->font();
        f.setPointSize(14);
        f.setBold(true);
        v->setFont(f);
        l->setFont(f);
        totais->addWidget(l, linha, 0);
        totais->addWidget(v, linha++, 1);
        if (r)
            *r = l;
        return v;
    };
    lbFSubtotal = valor(QStringLiteral("Subtotal"), "lbFSubtotal", &lbCFSubtotal);
    lbCFSubtotal->setObjectName(QStringLiteral("lbCFSubtotal"));
    lbFDescto = valor(QStringLiteral("Desconto"), "lbFDescto", &lbCFDescto);
    lbCFDescto->setObjectName(QStringLiteral("lbCFDescto"));
    lbFVlrTotPagar = valor(QStringLiteral("Total a Pagar"), "lbFVlrTotPagar");
    lbFVlrTotPago = valor(QStringLiteral("Total Pago"), "lbFVlrTotPago");
    lblTroco = valor(QStringLiteral("Troco"), "lblTroco", &lbTroco);
    lbTroco->setObjectName(QStringLiteral("lbTroco"));
    lblValorDoacao = valor(QStringLiteral("Doação"), "lblValorDoacao");
    lbVlrTransfCtaCliente = valor(QStringLiteral("Transferência para Conta Cliente"), "lbVlrTransfCtaCliente", &lbLVlrTransfCtaCliente);
    lbLVlrTransfCtaCliente->setObjectName(QStringLiteral("lbLVlrTransfCtaCliente"));
    pnlBgCupom->addLayout(totais);
    corpo->addLayout(pnlBgCupom, 2);

    pnlBgBotoes = new QWidget(this);
    pnlBgBotoes->setObjectName(QStringLiteral("pnlBgBotoes"));
    auto *barra = new QGridLayout(pnlBgBotoes);
    // A code chosen in the list goes through SelecionarCodigo() exactly as if typed. On cancel, or
    // with a code of 0, the entry starts afresh.
    btConsultar = botao("btConsultar", QStringLiteral("Cons. Finalizador [F2]"), true, [this] {
        int codigo = 0;
        if (TfrmConsFinalizador::ExibirForm(codigo) && codigo > 0) {
            edCodigo->setText(QString::number(codigo));
            SelecionarCodigo();
        } else {
            focarCodigo();
        }
    });
    btCancelar = botao("btCancelar", QStringLiteral("Exc. Formas Pgto. [F3]"), true, [this] {
        if (m_p.LimparFormasPagto()) {
            // The caption may still carry the text that exibirExcedente put there; with the
            // payments removed it returns to plain change.
            lbTroco->setText(QStringLiteral("Troco"));
            ExibirTelaFinalizacao();
        }
        focarCodigo();
    });
    btDesconto = botao("btDesconto", QStringLiteral("Desconto [F4]"), false, [this] {
        if (!m_p.bPermiteDesconto)
            return;
        // Desconto() may call one of three dialogs, and each wrapper notes here whether it was
        // confirmed, because the lines after the call need to know that.
        bool confirmou = false;
        m_p.Desconto({.cadastrado =
                          [&confirmou](SelecaoDesconto::Parametros &p, int &codigo) {
                              const bool ok = TfrmSelecaoDesconto::ExibirForm(p, codigo);
                              confirmou = confirmou || ok;
                              return ok;
                          },
                      .porItem =
                          [&confirmou](Currency r, Currency t, Currency &d, bool) {
                              const bool ok = DescontoConfirmado(TfrmDesctoItem::ExibirForm({.ValorReferencia = r, .ValorTotal = t, .vVlrDescto = d,
                                                                                  .sValorExibido = QStringLiteral("Total Produto")}),
                                                                 d);
                              confirmou = confirmou || ok;
                              return ok;
                          },
                      .porValor =
                          [&confirmou](Currency r, Currency t, Currency &d, bool) {
                              const bool ok = DescontoConfirmado(TfrmDesconto::ExibirForm({.ValorReferencia = r, .ValorTotal = t, .vVlrDescto = d,
                                                                                  .sValorExibido = QStringLiteral("Valor Total")}),
                                                                 d);
                              confirmou = confirmou || ok;
                              return ok;
                          }});
        // The order matters: focarCodigo() resets the value field to "0,00", so the new amount can
        // only be written after it. m_p.ccyValor survives, as focarCodigo() does not touch it.
        ExibirTelaFinalizacao();
        focarCodigo();
        // A confirmed discount leaves the new total to pay in the value field.
        if (confirmou)
            ccyValor->setText(m_p.ccyValor.replace(QLatin1Char('.'), QLatin1Char(',')));
    });
    btFinalizar = botao("btFinalizar", QStringLiteral("Finalizar Venda [F5]"), true, [this] { FinalizarVenda(); });
    btTransfContaCliente = botao("btTransfContaCliente", QStringLiteral("Transf. C. Cliente [F6]. "), true, [this] {
        if (!bCamposHabilitados || m_p.bFinalizando)
            return;
        // The rest of the sale goes to the chosen customer's account and the sale closes at once.
        if (!m_p.TransferirContaCliente(&TfrmSelecionarCliente::ExibirForm)) {
            focarCodigo();
            return;
        }
        // Shows the transferred amount before the closing starts, which may open dialogs over this
        // screen.
        ExibirValorPago();
        FinalizarVenda();
    });
    btnTxServico = botao("btnTxServico", QStringLiteral("Taxa de Serviço [F7]"), true, [this] {
        if (!bCamposHabilitados || m_p.bFinalizando)
            return;
        // Totals are redrawn only when the charge changed; a refusal just returns to the code
        // field.
        if (m_p.AlterarTaxaServico(&TfrmTaxaServMesa::ExibirForm)) {
            ExibirTelaFinalizacao();
            if (m_p.Troco().isZero())
                lbTroco->setText(QStringLiteral("Troco"));
        }
        focarCodigo();
    });
    btnNFManual = botao("btnNFManual", QStringLiteral("NF Manual [F8]"), false, [this] {
        if (m_p.bFinalizando)
            return;
        // A refusal changes nothing; the closing uses what was collected.
        (void)TfrmTouchManualDadosNota::ColetarDados(MDVenda->cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate(), m_p.iOrdemNF,
                                                     m_p.sSerieNF, m_p.sSubSerieNF, m_p.iTipoVenda);
        // An enabled value field means a method is already chosen. focarCodigo() would drop that
        // method and the amount, so here only the focus returns.
        if (ccyValor->isEnabled())
            ccyValor->setFocus();
        else
            focarCodigo();
    });
    btnMoedaEstrangeiraM = botao("btnMoedaEstrangeiraM", QStringLiteral("Moeda Estrang. [F9]"), true, [this] {
        (void)m_p.PagarMoedaEstrangeira(); // a refusal was shown by the rules
        ExibirTelaFinalizacao();
        // Skipped if FinalizarVenda() has closed the sale in the meantime: the dialog is ending
        // and must not be set up for another payment.
        if (!m_fechando)
            focarCodigo();
    });
    btDotzM = botao("btDotzM", QStringLiteral("Dotz [F10]"), false, [this] {
        // The identification dialog reduced to the Dotz number.
        (void)m_p.RegistrarDotz([](int tipo, QString &numero, int venda) {
            // Dados receives the current number, and the caller's variable changes only when the
            // dialog is confirmed. The first of the three false arguments is the identify flag,
            // the same one IdentificarNoTeclado() passes on.
            TfrmIdentificarCliente::Dados d{.Dotz = numero};
            if (!TfrmIdentificarCliente::ExibirForm(tipo, d, venda, false, false, false))
                return false;
            numero = d.Dotz;
            return true;
        });
        focarCodigo();
    });
    btEmail = botao("btEmail", QStringLiteral("Email [F11]"), false, [this] {
        (void)m_p.RegistrarEmail(&TfrmCadEmailCliente::ExibirForm); // declined: nothing changes
        focarCodigo();
    });
    btnArredondar = botao("btnArredondar", QStringLiteral("Arredondar [*]"), false, [this] {
        // The answer is kept because focarCodigo() runs between the redraw and the moment the
        // value field is filled.
        const bool arredondou = m_p.Arredondar();
        if (arredondou)
            ExibirTelaFinalizacao();
        focarCodigo();
        // The rounded remainder stays in the value field for the next payment.
        if (arredondou)
            ccyValor->setText(m_p.ccyValor);
    });
    // The service charge of a table sale, when the store lets the cashier change it here.
    btnTxServico->setEnabled(m_p.TaxaServicoAlteravel());
    btDotzM->setEnabled(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) == 1);
    btEmail->setEnabled(MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons);
    // The last condition is the opposite of the one for btEmail, so the manual note and the e-mail
    // button are never enabled together.
    btnNFManual->setEnabled(cfgS(QStringLiteral("CFG_MANTELAESPECIFICA")) && MDIdentity->bPDV_VDMANUAL
                            && !(MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons));
    const QList<QPushButton *> ordem{btConsultar, btCancelar, btDesconto, btFinalizar, btTransfContaCliente, btnTxServico,
                                     btnNFManual, btnMoedaEstrangeiraM, btDotzM, btEmail, btnArredondar};
    // Six buttons to a row: index 5 ends the first row, index 6 opens the second, and the eleventh
    // button (index 10) sits in row 1, column 4.
    for (int i = 0; i < ordem.size(); ++i)
        barra->addWidget(ordem[i], i / 6, i % 6);
    raiz->addWidget(pnlBgBotoes);

    pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    raiz->addWidget(pnlRodape);

    // These three get their keys examined before they act on them. Keys of other widgets reach
    // tecla() only if they arrive at the dialog's keyPressEvent().
    for (QObject *o : {static_cast<QObject *>(edCodigo), static_cast<QObject *>(ccyValor),
                       static_cast<QObject *>(dbcgFinalizadores)})
        o->installEventFilter(this);
}

// Also called on its own after a transfer to the customer's account, when only these two amounts
// need refreshing.
void TelaFinalizaVendaTeclado::ExibirValorPago()
{
    lbFVlrTotPago->setText(PagamentoTouch::Moeda(m_p.vVlrPago));
    lbVlrTransfCtaCliente->setText(PagamentoTouch::Moeda(m_p.vVlrTransfCtaCliente, QStringLiteral(" ###,###,##0.00")));
}

void TelaFinalizaVendaTeclado::ExibirTelaFinalizacao()
{
    PagamentoTouch &p = m_p;
    // Works back from the total to pay, which has the discount taken off and the donation added:
    // with 100 of goods, 10 of discount and 5 donated it is 95, and 95 + 10 - 5 gives 100 again.
    lbFSubtotal->setText(PagamentoTouch::Moeda(p.vVlrPagar + p.vVlrDescto - p.vVlrDoacao));
    lbFDescto->setText(PagamentoTouch::Moeda(p.vVlrDescto));
    lbFVlrTotPagar->setText(PagamentoTouch::Moeda(p.vVlrPagar));
    lblValorDoacao->setText(PagamentoTouch::Moeda(p.vVlrDoacao, QStringLiteral(" ###,###,##0.00")));
    lblTroco->setText(PagamentoTouch::Moeda(p.Troco()));
    btDesconto->setEnabled(p.bPermiteDesconto);
    btnArredondar->setEnabled(p.ArredondarHabilitado());
    const bool conta = PagamentoTouch::TransferenciaContaCliente();
    lbLVlrTransfCtaCliente->setVisible(conta);
    lbVlrTransfCtaCliente->setVisible(conta);
    // Where no discount is permitted, subtotal and discount are both hidden, and the total to pay
    // is what remains.
    for (QLabel *l : {lbCFSubtotal, lbFSubtotal, lbCFDescto, lbFDescto})
        l->setVisible(p.bPermiteDesconto);
    ExibirValorPago();
    dbcgFinalizadores->clear();
    ClientDataSet &f = MDVenda->cdsVendaFinal;
    if (f.Active()) {
        // The payment dataset belongs to the sale and is shared, and the walk below moves its
        // cursor. The mark is taken first and restored afterwards so that other code finds its
        // record still current; a negative mark is not restored.
        const qint64 marca = f.Bookmark();
        // Names shorter than 24 characters are padded before the amount; longer ones are not cut,
        // as leftJustified() does not truncate unless told to.
        for (f.First(); !f.Eof(); f.Next())
            dbcgFinalizadores->addItem(f.FieldByName(QStringLiteral("FIN_NOME")).asString().leftJustified(24, QLatin1Char(' '))
                                       + PagamentoTouch::Moeda(f.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency()));
        if (marca >= 0)
            f.GotoBookmark(marca);
    }
}

void TelaFinalizaVendaTeclado::HabilitarCamposBotoes(bool Habilitar)
{
    edCodigo->setEnabled(Habilitar);
    // The value field comes back only while m_p still has a method. If a payment went through and
    // cleared the name, it stays disabled.
    ccyValor->setEnabled(Habilitar && !m_p.lbFinalizador.isEmpty());
    bCamposHabilitados = Habilitar;
}

// codigo is true in the code stage and false while an amount is typed, so that the method in
// progress is finished or dropped first. The service charge, manual note, Dotz, e-mail and
// rounding buttons are not covered here and keep their own conditions.
void TelaFinalizaVendaTeclado::ConfigurarBotoes(bool codigo)
{
    btConsultar->setEnabled(codigo);
    btCancelar->setEnabled(codigo);
    btDesconto->setEnabled(codigo && m_p.bPermiteDesconto);
    btFinalizar->setEnabled(codigo);
    btnMoedaEstrangeiraM->setEnabled(codigo && cfgS(QStringLiteral("CFG_MOEDAESTRANGEIRA")));
    btTransfContaCliente->setEnabled(codigo && PagamentoTouch::TransferenciaContaCliente());
}

// Returns screen and m_p together to "no method chosen". The amount shown is reset but
// m_p.ccyValor is kept, so a caller that wants an amount to stay visible must write it after this
// call.
void TelaFinalizaVendaTeclado::focarCodigo()
{
    m_p.lbFinalizador.clear();
    m_p.tecladoHabilitado = false;
    m_p.iCodFinalizador = 0;
    lbFinalizador->clear();
    ccyValor->setText(QStringLiteral("0,00"));
    ccyValor->setEnabled(false);
    // Enabled before setFocus(), because Qt does not give the focus to a disabled widget.
    edCodigo->setEnabled(true);
    edCodigo->clear();
    edCodigo->setFocus();
    ConfigurarBotoes(true);
}

// The code field again with the code typed kept and selected: the method is chosen anew.
void TelaFinalizaVendaTeclado::voltarAoCodigo()
{
    // Saved first, since focarCodigo() empties the field.
    const QString codigo = edCodigo->text();
    focarCodigo();
    edCodigo->setText(codigo);
    edCodigo->selectAll();
}

void TelaFinalizaVendaTeclado::SelecionarCodigo()
{
    if (edCodigo->text().trimmed().isEmpty())
        return;
    // After a refusal there are three cases: the code is offered again when m_p asks for it, the
    // entry is cleared when no method is left, and otherwise the fields stay as they are. The
    // totals are redrawn in all three.
    if (!m_p.SelecionarCodigo(edCodigo->text())) {
        if (m_p.bVoltarAoCodigo)
            voltarAoCodigo();
        else if (m_p.lbFinalizador.isEmpty())
            focarCodigo();
        ExibirTelaFinalizacao();
        return;
    }
    ExibirTelaFinalizacao();
    // Success without a method name means there is no amount left to ask for, so the value stage
    // is skipped.
    if (m_p.lbFinalizador.isEmpty()) {
        // the single-debit rule paid the remainder at once (or refused it)
        if (!m_fechando)
            focarCodigo();
        return;
    }
    lbFinalizador->setText(m_p.lbFinalizador);
    // replace() alters m_p.ccyValor itself, not a copy: "12.50" becomes "12,50" in m_p and in the
    // field alike.
    ccyValor->setText(m_p.ccyValor.replace(QLatin1Char('.'), QLatin1Char(',')));
    ccyValor->setEnabled(true);
    ccyValor->setFocus();
    // With the proposed amount selected, Enter accepts it and the first digit typed replaces it.
    ccyValor->selectAll();
    ConfigurarBotoes(false);
}

void TelaFinalizaVendaTeclado::LancarValor()
{
    const EntradaValor::Leitura lido = EntradaValor::Ler(ccyValor->text());
    // Without a method, with text that cannot be read, or with an amount such as "0,00", nothing
    // is launched and the text is selected for another try.
    if (m_p.iCodFinalizador < 1 || !lido.ok || r2(lido.valor).isZero()) {
        ccyValor->setFocus();
        ccyValor->selectAll();
        return;
    }
    // LancarPagamento() can open dialogs, so the screen is locked meanwhile. Disabling the value
    // field also takes its focus away, which is why the paths below that keep the screen open set
    // the focus again.
    HabilitarCamposBotoes(false);
    // m_p launches from its own text, so what was typed has to be copied there before the call.
    m_p.ccyValor = ccyValor->text();
    const bool lancou = m_p.LancarPagamento();
    HabilitarCamposBotoes(true);
    ExibirTelaFinalizacao();
    // Tested before the general case, because here the typed code has to be kept while
    // focarCodigo() alone would erase it.
    if (!lancou && m_p.bVoltarAoCodigo) {
        voltarAoCodigo();
        return;
    }
    // Either the payment was made or the method was dropped; both start a new entry, unless the
    // sale has already closed.
    if (lancou || m_p.lbFinalizador.isEmpty()) {
        if (!m_fechando)
            focarCodigo();
        return;
    }
    // refused with the value proposed again
    ccyValor->setText(m_p.ccyValor.replace(QLatin1Char('.'), QLatin1Char(',')));
    ccyValor->setFocus();
    ccyValor->selectAll();
}

void TelaFinalizaVendaTeclado::FinalizarVenda()
{
    // The closing can be asked for by the button, by the account transfer and by the queued
    // aoFinalizar. A request that comes while one is running, or after it has ended the sale,
    // stops here.
    if (m_p.bFinalizando || m_fechando)
        return;
    HabilitarCamposBotoes(false);
    m_p.tecladoHabilitado = false; // an amount typed but not entered is not paid by the closing
    FechamentoTouch f(m_p, dialogos);
    const FechamentoTouch::Resultado r = f.Executar();
    // A lost sale closes the screen with accept() too, since there is nothing left to pay. The
    // caller tells the two apart by p.bVendaCancelada.
    if (r == FechamentoTouch::Resultado::Concluida || r == FechamentoTouch::Resultado::Perdida) {
        // Set before accept(), so that keys and pending code already see the screen as closing
        // while it shuts down.
        m_fechando = true;
        accept();
        return;
    }
    // With other results the sale stays open: the lock is lifted, the change caption is restored
    // and the operator is back at the code field with the payments as m_p now holds them.
    HabilitarCamposBotoes(true);
    lbTroco->setText(QStringLiteral("Troco"));
    ExibirTelaFinalizacao();
    focarCodigo();
}

// True means the key has been dealt with, also when it was just dropped; false leaves it to the
// line edit. Characters are not left to the line edit but inserted here, so that the format can be
// checked first.
bool TelaFinalizaVendaTeclado::teclaValor(QKeyEvent *k)
{
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right
        || k->key() == Qt::Key_Home || k->key() == Qt::Key_End || k->key() == Qt::Key_Delete)
        return false;
    // Keys without a one-character text are swallowed. Tab has one, but it is not a digit and ends
    // at the next test, so it does not move the focus out of the field.
    if (t.size() != 1)
        return true;
    QChar c = t.at(0);
    // The keypad's point counts as a decimal comma, the separator this field uses.
    if (c == QLatin1Char('.'))
        c = QLatin1Char(',');
    if (!c.isDigit() && c != QLatin1Char(','))
        return true;
    QString texto = ccyValor->text();
    // A fully selected text is replaced: with "50,00" selected, typing 2 leaves "2".
    // hasSelectedText() excludes the empty field, where an empty selection would compare equal.
    const bool tudo = ccyValor->hasSelectedText() && ccyValor->selectedText() == texto;
    if (tudo)
        texto.clear();
    // The cursor still has its place in the old text. Once that is cleared the insertion must be
    // at 0, as QString::insert() beyond the end would pad with spaces.
    int pos = tudo ? 0 : ccyValor->cursorPosition();
    const int virgula = texto.indexOf(QLatin1Char(','));
    if (c == QLatin1Char(',')) {
        // A second comma is dropped.
        if (virgula >= 0)
            return true;
    } else if (virgula >= 0 && texto.size() - virgula - 1 >= 2 && pos > virgula + 1) {
        return true; // two decimals at most
    }
    // The 13 characters include the comma, enough for "9999999999,99". A fully selected text was
    // cleared above and so does not count.
    if (texto.size() >= 13)
        return true;
    texto.insert(pos, c);
    ccyValor->setText(texto);
    // setText() puts the cursor at the end; this places it just after the new character, so typing
    // in the middle of an amount goes on from there.
    ccyValor->setCursorPosition(pos + 1);
    return true;
}

// Every key passes here in a fixed order: lock, drawer, Esc, function keys, rounding, then the
// field's own keys. o is the receiver of the event and decides the last part, whereas function
// keys and Esc go by the focused field. True means consumed.
bool TelaFinalizaVendaTeclado::tecla(QObject *o, QKeyEvent *k)
{
    if (m_p.bFinalizando || m_fechando || !isEnabled())
        return true; // every key is swallowed while the sale is closed
    // The field that takes the keys, whether or not the window is active at this moment.
    const bool naCodigo = focusWidget() == edCodigo;
    const bool noValor = focusWidget() == ccyValor;
    // The keypad flag is removed so that keypad keys count as having no modifier. The rounding key
    // further down reads k->modifiers() itself, since it needs that flag.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_G && mods == Qt::AltModifier) {
        Untfuncoes::AbrirGaveta(QStringLiteral("D"), false);
        return true;
    }
    // Esc goes back one step at a time: from the amount to the code, from the code out of the
    // screen. From the payment list it also returns to the code.
    if (k->key() == Qt::Key_Escape) {
        if (noValor)
            focarCodigo();
        else if (naCodigo) {
            // Has to happen before reject(), while the payment state is still in use by this
            // screen.
            m_p.DesfazerCartoesAbertos(false); // the sale is not closed: nothing of it is confirmed
            reject();
        }
        else
            focarCodigo();
        return true;
    }
    // These keys return true even when their condition fails, so they do not reach the field.
    // Where no isEnabled() test is written, click() covers it: Qt ignores it on a disabled button.
    // With Shift, Ctrl or Alt the block is skipped.
    if (mods == Qt::NoModifier) {
        switch (k->key()) {
        case Qt::Key_F2: if (naCodigo) btConsultar->click(); return true;
        case Qt::Key_F3: if (naCodigo) btCancelar->click(); return true;
        case Qt::Key_F4: if (!noValor && m_p.bPermiteDesconto) btDesconto->click(); return true;
        case Qt::Key_F5: if (!noValor) btFinalizar->click(); return true;
        case Qt::Key_F6: if (!noValor) btTransfContaCliente->click(); return true;
        case Qt::Key_F7: if (!noValor && btnTxServico->isEnabled()) btnTxServico->click(); return true;
        case Qt::Key_F8: if (btnNFManual->isEnabled()) btnNFManual->click(); return true;
        case Qt::Key_F9: if (naCodigo && cfgS(QStringLiteral("CFG_MOEDAESTRANGEIRA"))) btnMoedaEstrangeiraM->click(); return true;
        case Qt::Key_F10: if (naCodigo && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) == 1) btDotzM->click(); return true;
        case Qt::Key_F11: if (naCodigo && btEmail->isEnabled()) btEmail->click(); return true;
        default: break;
        }
    }
    // Only the asterisk of the keypad rounds; the one on the main keyboard goes on to the field,
    // where it is not a valid character.
    if (k->key() == Qt::Key_Asterisk && (k->modifiers() & Qt::KeypadModifier)) {
        if (btnArredondar->isEnabled() && btnArredondar->isVisible())
            btnArredondar->click();
        return true;
    }
    // Consumed without effect: payments leave the list through btCancelar, not by deleting a row.
    if (o == dbcgFinalizadores && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
        return true;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == edCodigo) {
        if (enter) {
            SelecionarCodigo();
            return true;
        }
        return false; // the validator keeps three digits at most
    }
    if (o == ccyValor) {
        if (enter) {
            LancarValor();
            // Enter must not go on to the line edit, which would let it travel up to the dialog.
            return true;
        }
        return teclaValor(k);
    }
    return false;
}

bool TelaFinalizaVendaTeclado::eventFilter(QObject *o, QEvent *e)
{
    // For a watched widget the answer of tecla() is final: true stops the key, false lets the
    // widget handle it.
    if (e->type() == QEvent::KeyPress && (o == edCodigo || o == ccyValor || o == dbcgFinalizadores))
        return tecla(o, static_cast<QKeyEvent *>(e));
    return QDialog::eventFilter(o, e);
}

void TelaFinalizaVendaTeclado::keyPressEvent(QKeyEvent *e)
{
    // The QDialog version is deliberately not called, so its own handling of Enter and Esc does
    // not apply; a key not used here is passed on as ignored.
    if (!tecla(this, e))
        e->ignore();
}

// accept() and reject() both end here, and ExibirForm() calls it directly when the screen is given
// up before being shown, so that the state is closed and the bars are removed in those cases as
// well.
void TelaFinalizaVendaTeclado::done(int r)
{
    // Runs before the dialog finishes and tells m_p whether it ended by acceptance.
    m_p.EncerrarTela(r == QDialog::Accepted);
    Untfuncoes::DestruirBarraTituloRodape(pnlTitulo, pnlRodape);
    QDialog::done(r);
}

// The consumer on the keyboard: the identification dialog, or the PIN pad's where the consumer
// types the CPF there; the loyalty number in-out (identify false asks that number only).
bool IdentificarNoTeclado(int tipo, bool identificar, int &doc, QString &documento, QString &nome, QString &endereco, QString &dotz)
{
    const int venda = int(MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    // In this branch a refusal sets doc to 0, while the loyalty number is taken over in either
    // case. The current document, name and address are not offered to the PIN pad dialog.
    if (IdentificacaoPinPad::ClienteInterativo()) {
        TfrmIdentificarClientePinPad::Resultado r;
        const bool ok = TfrmIdentificarClientePinPad::ExibirForm(
            {.TipoVenda = tipo, .DOTZID = dotz, .CONTROLE = venda, .IdentCliente = identificar}, r);
        doc = ok ? r.TipoDoc : 0;
        dotz = r.DOTZID;
        if (ok) {
            documento = r.sDoc;
            nome = r.Nome;
            endereco = r.Endereco;
        }
        return ok;
    }
    // Here the dialog opens with the values known so far.
    TfrmIdentificarCliente::Dados d{.TipoDoc = doc, .sDoc = documento, .Nome = nome, .Endereco = endereco, .Dotz = dotz};
    const bool ok = TfrmIdentificarCliente::ExibirForm(tipo, d, venda, identificar, false, false);
    // Type and loyalty number come back even after a refusal; document, name and address change
    // only on confirmation.
    doc = d.TipoDoc;
    dotz = d.Dotz;
    if (ok) {
        documento = d.sDoc;
        nome = d.Nome;
        endereco = d.Endereco;
    }
    return ok;
}

} // namespace

// The order is fixed: check for an open sale, Preparar(), connect the dialogs, build the screen,
// AbrirTela() and only then exec(). The early exits and a screen left with Esc return the default
// result, while an exception reports the sale as cancelled.
ResultadoFinalizaVenda TfrmFinalizaVenda::ExibirForm(const EntradaFinalizaVenda &Entrada, QStringList *ObjMemCupom)
{
    try {
        if (!MDVenda->VendaAberta()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há venda aberta para finalizar."));
            return {};
        }
        // Declared before tela and therefore destroyed after it, as the screen and the lambdas
        // hold references to p.
        PagamentoTouch p;
        // Set before Preparar(), so the mode is already known when the preparation runs.
        p.sModoTela = QStringLiteral("D");
        if (!p.Preparar(Entrada))
            return {};
        p.dialogos.validarContraVale = [](Currency v, int &cva) { return TfrmValidarContraVale::ExibirForm(v, cva, QString()); };
        p.dialogos.validarTicket = [](Currency v, int val, int &iVal, QString &ticket) {
            return TfrmValidarTicket::ExibirForm(v, val, iVal, ticket);
        };
        p.dialogos.moedaEstrangeira = [&p](int, Currency saldo, int &moe, Currency &real, Currency &estrangeira) {
            const std::optional<TfrmTouchFinalizadorMoeda::Pagamento> pago =
                TfrmTouchFinalizadorMoeda::ExibirForm({.cModoVenda = 'D', .iTipoVenda = p.iTipoVenda, .vlrSaldo = saldo});
            // The three outputs are written only if a payment came back, so a cancelled dialog
            // leaves the caller's values as they were.
            if (pago) {
                moe = pago->MOE_CODIGO;
                real = pago->vlrReal;
                estrangeira = pago->vlrMoedaEstrangeira;
            }
            return pago.has_value();
        };
        p.dialogos.dadosCheque = [](const QString &finalizador, const QString &valor, TDadosCheque &cheque) {
            return TfrmDadosAdicionaisCheque::ExibirForm(finalizador, valor, cheque);
        };
        TelaFinalizaVendaTeclado tela(p, ObjMemCupom);
        tela.dialogos.identificarCliente = [](int tipo, int &doc, QString &documento, QString &nome, QString &endereco) {
            QString dotz; // the closing asks the document only
            return IdentificarNoTeclado(tipo, true, doc, documento, nome, endereco, dotz);
        };
        // The consumer the closing identified, in the customer panel, as the sale now holds it.
        tela.dialogos.exibirCliente = [&tela](const QString &) { tela.mostrarCliente(); };
        tela.dialogos.gorjeta = [](bool contraVale, Currency excesso, int foco, bool &gorjeta) {
            return TfrmSelecionarGorjeta::ExibirForm(contraVale, excesso, foco, gorjeta);
        };
        // Reuses the change row for another kind of excess. The caption stays until the code that
        // redraws the screen sets it back to "Troco".
        tela.dialogos.exibirExcedente = [&tela](const QString &rotulo, Currency valor) {
            tela.lbTroco->setText(rotulo);
            tela.lblTroco->setText(PagamentoTouch::Moeda(valor));
        };
        tela.dialogos.trocoMoeda = [](Currency troco, int &moe, Currency &valor) {
            return TfrmTouchTrocoMoeda::ExibirForm(troco, moe, valor);
        };
        tela.dialogos.pager = [](int &pager) { return TfrmSelecionarPager::ExibirForm(pager); };
        tela.dialogos.informacaoAdicional = [](const QString &legenda, const QString &tipo, bool naoNulo, QString &resposta) {
            // The counter's own information box, which takes every kind; without it (a terminal
            // built without the counter) a number for "N" and a text for any other kind.
            const GanchosFechamento &g = GanchosFechamento::instancia();
            if (g.InformacaoBalcaoTeclado)
                return g.InformacaoBalcaoTeclado(legenda, tipo, naoNulo, resposta);
            if (tipo != QLatin1String("N"))
                return TfrmTouchTecladoAlfa::ExibirForm(QStringLiteral("Informação Adicional"), legenda, resposta, naoNulo);
            return TfrmTouchTecladoNumerico::ExibirForm(QStringLiteral("Informação Adicional"), legenda, resposta, naoNulo, true);
        };
        tela.dialogos.selecionarFinalizador = [](int tipo, const QString &letra, int &codigo, QString &nome, QString &ecf) {
            const std::optional<TfrmTouchSelecionarFinalizador::Finalizador> f = TfrmTouchSelecionarFinalizador::ExibirForm(
                {.TipoVenda = tipo, .ModoVenda = QStringLiteral("D"), .TipoEletronico = letra});
            if (f) {
                codigo = f->FIN_CODIGO;
                nome = f->FIN_NOME;
                ecf = f->ECF_DESCRICAO;
            }
            return f.has_value();
        };
        // The closing is queued, not called: m_p may ask for it from inside LancarPagamento(), and
        // that call should not have the closing nested in it. With tela as context the request is
        // dropped if the screen is destroyed first.
        p.aoFinalizar = [&tela] { QTimer::singleShot(0, &tela, [&tela] { tela.FinalizarVenda(); }); };
        const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
        tela.resize(qMax(1024, area.width()), qMax(768, area.height()));
        tela.setWindowFlag(Qt::FramelessWindowHint);
        if (MDConfigFiscal->gb_SISTHMLG)
            for (QPushButton *b : {tela.btTransfContaCliente, tela.btDotzM, tela.btnMoedaEstrangeiraM, tela.btnTxServico, tela.btEmail})
                b->hide();
        // What the settings ask before the screen: identifications, the e-mail, early tickets.
        QString identificado;
        // Runs before exec() but after the dialogs are connected, because it uses the screen's own
        // identification dialog.
        const bool abre = p.AbrirTela({.identificarCliente = tela.dialogos.identificarCliente,
                                       .identificarClienteTeclado = &IdentificarNoTeclado,
                                       .email = &TfrmCadEmailCliente::ExibirForm, .consultarCliente = PagamentoTouch::ConsultaClientes(false)},
                                      identificado);
        if (!abre) { // the tab card's customer is mandatory and none was chosen
            // exec() never ran, so done() is called by hand to close the payment state and remove
            // the bars.
            tela.done(QDialog::Rejected);
            return {};
        }
        tela.mostrarCliente();
        // The automatic rounding donation, offered once as the screen comes up.
        bool arredondou = false;
        if (cfgS(QStringLiteral("CFG_PROGDOACAOAUTOMATICO")) && p.ArredondarHabilitado() && !p.bProgArredondar) {
            // Marked as offered before the question is asked, so a refusal does not bring it up
            // again.
            p.bProgArredondar = true;
            arredondou = p.Arredondar(); // declined: the total stays
        }
        tela.ExibirTelaFinalizacao();
        p.DisplayTotal();
        tela.memCupom->verticalScrollBar()->setValue(tela.memCupom->verticalScrollBar()->maximum());
        // Waits for the event loop of exec(). Called directly, a default method that closes the
        // sale at once would accept a dialog not yet running, and exec() would then still open it.
        QTimer::singleShot(0, &tela, [&tela, &p, arredondou] {
            tela.focarCodigo();
            // As after the rounding key: the rounded remainder stays in the value field.
            if (arredondou)
                tela.ccyValor->setText(p.ccyValor);
            // The default method, as if typed, while something is left to pay; then the code field
            // takes the keys again, the default code proposed in it (selected: Enter takes it, a
            // typed code replaces it), so the first keys never land in the amount.
            const int padrao = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FINAPADRAO")));
            // With a total of 50, payments of 30 and a transfer of 20 nothing is left, so no
            // default is proposed.
            if (padrao > 0 && r2(p.vVlrPago + p.vVlrTransfCtaCliente) < r2(p.vVlrPagar)) {
                tela.edCodigo->setText(QString::number(padrao));
                tela.SelecionarCodigo();
                if (tela.fechando() || p.lbFinalizador.isEmpty())
                    return; // refused, paid at once or closing: the code field is as that left it
                // Choosing the default has put the focus in the amount. This undoes the choice, so
                // the method is really selected only when the operator confirms the code.
                tela.focarCodigo();
                tela.edCodigo->setText(QString::number(padrao));
                tela.edCodigo->selectAll();
            }
        });
        const bool resultado = tela.exec() == QDialog::Accepted;
        if (resultado) {
            // Cleared only when the screen ended by acceptance; leaving with Esc keeps the flag.
            MDIdentity->gb_GerouHoraAberVend = false;
            return {.Finalizada = true, .VendaCancelada = p.bVendaCancelada};
        }
        return {};
    } catch (const std::exception &e) {
        // The last-resort boundary: nothing of the sale is committed half-way (the journal keeps
        // a coupon in progress for the recovery).
        if (MD.exists()) {
            // Rolled back and logged before the message appears, so the transaction is not held
            // while the operator reads it.
            MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
            MDLogs->GravarLogPDVTXT(QStringLiteral("ERRO"), QStringLiteral("TfrmFinalizaVenda: ") + QString::fromUtf8(e.what()));
        }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente."));
        // Differs from the default result of a screen simply left: the caller can tell that this
        // sale is lost and has to be entered again.
        return {.Finalizada = false, .VendaCancelada = true};
    }
}
