// The touch payment screen: the method tiles, the keypad with the quick values, the payments made,
// the totals and the button bar. The rules are PagamentoTouch's and FechamentoTouch's; this file
// shows their state and turns taps into their operations.
#include "sale/finalize/ui/TfrmTouchFinalizaVenda.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/FinalizaComum.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/ui/TfrmConsFinalizador.h"
#include "sale/finalize/ui/TfrmDadosAdicionaisCheque.h"
#include "sale/finalize/ui/TfrmDesconto.h"
#include "sale/finalize/ui/TfrmSelecionarGorjeta.h"
#include "sale/finalize/ui/TfrmTouchSelecionarCliente.h"
#include "sale/finalize/ui/TfrmTouchSelecionarPager.h"
#include "sale/finalize/ui/TfrmTouchDotz.h"
#include "sale/finalize/ui/TfrmTouchFinalizadorMoeda.h"
#include "sale/finalize/IdentificacaoPinPad.h"
#include "sale/finalize/ui/TfrmIdentificarClientePinPad.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "sale/finalize/ui/TfrmTouchManualDadosNota.h"
#include "sale/finalize/ui/TfrmTouchTaxaServMesa.h"
#include "sale/finalize/ui/TfrmValidarContraVale.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "kit/Atalho.h"
#include "kit/Barras.h"
#include "kit/TfrmTouchTeclado.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using FinalizaComum::cfgS;

// The method tiles: code and name of each row of the payment-method list.
class ModeloMetodos : public QAbstractListModel
{
public:
    // Keeps a reference to the caller's vector, not a copy: the vector has to outlive the model,
    // and a change in it reaches the view only after recarregar().
    explicit ModeloMetodos(const std::vector<MetodoPagamento> &l) : m_l(l) {}
    // A model reset makes the attached view drop its current index and selection, so mostrar()
    // selects the chosen tile again after calling this.
    void recarregar() { beginResetModel(); endResetModel(); }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_l.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || role != Qt::DisplayRole)
            return {};
        // The row is the index in the vector itself, with no further check.
        // EscolherFinalizador(row) and LinhaFinalizador(code) use the same numbering, so filtering
        // or sorting here would make a tap choose another method.
        const MetodoPagamento &m = m_l[size_t(i.row())];
        return QString::number(m.FIN_CODIGO) + QStringLiteral(" - ") + m.FIN_NOME;
    }

private:
    const std::vector<MetodoPagamento> &m_l;
};

// The payments made: one line per payment row of the open sale.
class ModeloPagamentos : public QAbstractListModel
{
public:
    // numero is the row's VFI_NUMFINA, the number ExcluirPagamento() takes when the line is
    // tapped; texto is the line ready to show. The text is built once per reload, so painting does
    // not touch the dataset.
    struct Linha { int numero; QString texto; };
    // Copies the payment rows out of the sale's dataset. A closed dataset gives an empty list,
    // because the old lines are cleared before the check.
    void recarregar()
    {
        beginResetModel();
        m_linhas.clear();
        ClientDataSet &f = MDVenda->cdsVendaFinal;
        if (f.Active()) {
            // The walk moves the cursor of a dataset the rest of the sale also uses, so the
            // position is kept and put back afterwards. A negative bookmark means there is no row
            // to return to, and the cursor then stays at the end.
            const qint64 marca = f.Bookmark();
            // Names are padded to 20 characters so that the amounts line up. A longer name is not
            // cut, it just pushes its amount to the right.
            for (f.First(); !f.Eof(); f.Next())
                m_linhas.push_back({int(f.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger()),
                                    f.FieldByName(QStringLiteral("FIN_NOME")).asString().leftJustified(20, QLatin1Char(' '))
                                        + PagamentoTouch::Moeda(f.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency())});
            if (marca >= 0)
                f.GotoBookmark(marca);
        }
        endResetModel();
    }
    // No range check: the row must come from an index this model gave since its last reload.
    int numero(int linha) const { return m_linhas[size_t(linha)].numero; }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_linhas.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || role != Qt::DisplayRole)
            return {};
        return m_linhas[size_t(i.row())].texto;
    }

private:
    std::vector<Linha> m_linhas;
};

// The dialog holds almost no sale state of its own. Handlers change m_p and then call mostrar(),
// which copies m_p to the controls; in the other direction, lancar() and finalizar() copy the
// value field into m_p before the rules run. Longer operations are wrapped in
// HabilitarBarraBotoes(false) and (true), so that a second tap cannot start another one over them.
class TelaFinalizaVenda : public QDialog
{
public:
    // The payment state is borrowed: p has to outlive the dialog, since the handlers, m_metodos
    // and done() all work on it.
    TelaFinalizaVenda(PagamentoTouch &p) : m_p(p), m_metodos(p.finalizadores)
    {
        setObjectName(QStringLiteral("frmTouchFinalizaVenda"));
        setWindowTitle(QStringLiteral("Finalização da Venda"));
        montar();
    }

    PagamentoTouch &m_p;
    // Empty after construction. ExibirForm() fills it in before anything can reach finalizar(),
    // which hands it to FechamentoTouch.
    DialogosFechamento dialogos;

    // ---- Controls named as the screen's parts.
    QLabel *lbFSubtotal, *lbFDescto, *lbFVlrTotPagar, *lbFVlrTotPago, *lblTroco, *lbTroco, *lblValorDoacao;
    QLabel *lbCFSubtotal, *lbCFDescto, *lbVlrTransfCtaCliente, *lblTranfContaCliente, *lblVEN_CPFCNPJ, *lbFinalizador;
    QLineEdit *ccyValor;
    QPushButton *btValor1, *btValor2, *btValor3, *btnEnter;
    QPushButton *btnFinalizar, *btnCancelar, *btnCancelarFina, *btnDesconto, *btnTxServico, *btnArredondar,
        *btnTransfContaCliente, *btnMoedaEstrangeira, *btnDotz, *btEmail, *btnNFManual;
    QListView *dbcgFinalizador, *dbcgFinalizadores;
    QWidget *pnlTitulo, *pnlRodape, *pnlBgBotoes, *pnlGrupo;
    ModeloMetodos m_metodos;
    ModeloPagamentos m_pagamentos;

    void mostrar();
    void focarMetodos();
    void HabilitarBarraBotoes(bool h);
    void ExibirTelaFinalizacao(bool Exibir);
    void finalizar();
    void lancar();
    void done(int r) override;
    // The discount dialogs of the touch screen: the registered list, the item and the value ones.
    static PagamentoTouch::DialogosDesconto dialogosDesconto();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, std::function<void()> acao);
    QLabel *valor(QGridLayout *g, int linha, const QString &rotulo, const char *nome, QLabel **rotuloOut = nullptr);
    void montar();
    // Set once the closing has ended, and never cleared. From then on finalizar() refuses to run
    // again, for instance from a queued call, and lancar() leaves the controls off.
    bool m_fechando = false;
    std::vector<std::pair<QWidget *, bool>> m_barra; // while the bar is off: each control and whether it was on
};

// Builds a key whose action is skipped while bFinalizando is set. The key takes no focus on
// purpose: QLineEdit drops its selection when focus moves to another widget, and the keypad needs
// to know whether the whole amount was selected at the moment of the tap.
QPushButton *TelaFinalizaVenda::botao(QWidget *pai, const char *nome, const QString &texto, std::function<void()> acao)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(40);
    QObject::connect(b, &QPushButton::clicked, this, [this, acao] {
        if (!m_p.bFinalizando)
            acao();
    });
    return b;
}

// Adds one caption and amount pair to the totals grid and returns the amount's label. The caption
// is handed out through rotuloOut for the rows whose caption has to be named or hidden later; rows
// that pass nothing keep a fixed caption.
QLabel *TelaFinalizaVenda::valor(QGridLayout *g, int linha, const QString &rotulo, const char *nome, QLabel **rotuloOut)
{
    auto *r = new QLabel(rotulo, this);
    auto *v = new QLabel(this);
    v->setObjectName(QString::fromLatin1(nome));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = v->font();
    f.setPointSize(14);
    f.setBold(true);
    v->setFont(f);
    r->setFont(f);
    g->addWidget(r, linha, 0);
    g->addWidget(v, linha, 1);
    if (rotuloOut)
        *rotuloOut = r;
    return v;
}

// Builds the controls once, before any state is shown. The texts and enabled states set here are
// provisional: ExibirTelaFinalizacao(), mostrar() and the settings read in ExibirForm() decide
// them. The object names matter, because the style sheet and HabilitarBarraBotoes() find controls
// by them.
void TelaFinalizaVenda::montar()
{
    setStyleSheet(QStringLiteral(
        "QDialog#frmTouchFinalizaVenda { background: #eef1f5; }"
        "QPushButton { font-size: 13pt; border: 1px solid #8a97a8; border-radius: 6px; background: #ffffff; padding: 4px; }"
        "QPushButton:disabled { color: #a0a7b0; background: #e3e6ea; }"
        "QPushButton#btnFinalizar { background: #2e7d32; color: white; font-weight: bold; }"
        "QPushButton#btnCancelar { background: #c62828; color: white; font-weight: bold; }"
        "QPushButton#btnEnter { background: #1565c0; color: white; font-weight: bold; }"
        "QPushButton#btnEnter:disabled { background: #b7c6da; color: #eef1f5; }"
        "QListView { font-size: 13pt; background: white; border: 1px solid #8a97a8; }"
        "QListView#dbcgFinalizador::item { border: 1px solid #b0bac6; border-radius: 6px; margin: 3px; padding: 6px; }"
        "QListView#dbcgFinalizador::item:selected { background: #ffeb3b; color: black; }"
        "QLineEdit#ccyValor { font-size: 22pt; font-weight: bold; }"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(4);
    pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    // The bar carries no fixed sale-type name: its place shows the store's own description of the
    // sale's type (the manual invoice's kind for a manual sale), without its colon.
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tvNone, true, false, false);
    if (auto *tipo = pnlTitulo->findChild<QLabel *>(QStringLiteral("lblTipoVenda"))) {
        const ClientDataSet &manual = MDVenda->cdsVendaManual;
        // Zero stands for "no manual invoice" when that dataset is closed or has no row; reading
        // the field is then avoided altogether.
        const int tipoManual = manual.Active() && !manual.IsEmpty() ? int(manual.FieldByName(QStringLiteral("VMA_TIPOVENDA")).asInteger()) : 0;
        tipo->setText(Untfuncoes::ObterNomeTipoVendaSite(-1, m_p.iTipoVenda, tipoManual).remove(QLatin1Char(':')).trimmed());
    }
    raiz->addWidget(pnlTitulo);
    new FigurasDiaTitulo(pnlTitulo, this); // the day's revenue figures, when the store shows them

    auto *corpo = new QHBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 4);
    corpo->setSpacing(14);
    raiz->addLayout(corpo, 1);

    // Method tiles.
    pnlGrupo = new QWidget(this);
    pnlGrupo->setObjectName(QStringLiteral("pnlGrupo"));
    auto *grupo = new QVBoxLayout(pnlGrupo);
    grupo->setContentsMargins(0, 0, 0, 0);
    auto *tituloGrupo = new QLabel(QStringLiteral("Formas de pagamento"), pnlGrupo);
    tituloGrupo->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    grupo->addWidget(tituloGrupo);
    dbcgFinalizador = new QListView(pnlGrupo);
    dbcgFinalizador->setObjectName(QStringLiteral("dbcgFinalizador"));
    dbcgFinalizador->setModel(&m_metodos);
    dbcgFinalizador->setViewMode(QListView::IconMode);
    dbcgFinalizador->setFlow(QListView::LeftToRight);
    dbcgFinalizador->setWrapping(true);
    dbcgFinalizador->setResizeMode(QListView::Adjust);
    dbcgFinalizador->setMovement(QListView::Static);
    dbcgFinalizador->setUniformItemSizes(true);
    dbcgFinalizador->setGridSize(QSize(150, 64));
    dbcgFinalizador->setWordWrap(true);
    dbcgFinalizador->setFocusPolicy(Qt::ClickFocus);
    grupo->addWidget(dbcgFinalizador, 1);
    auto *setas = new QHBoxLayout;
    // Moves a list by a fixed step. The scroll bar clamps the value, so a tap at either end has no
    // effect. For the tiles the step of 64 is the grid height set above, one row of tiles.
    auto rolar = [](QListView *v, int passo) { v->verticalScrollBar()->setValue(v->verticalScrollBar()->value() + passo); };
    setas->addWidget(botao(pnlGrupo, "btnUp", QStringLiteral("▲"), [this, rolar] { rolar(dbcgFinalizador, -64); }));
    setas->addWidget(botao(pnlGrupo, "btnDown", QStringLiteral("▼"), [this, rolar] { rolar(dbcgFinalizador, 64); }));
    grupo->addLayout(setas);
    pnlGrupo->setMinimumWidth(320);
    corpo->addWidget(pnlGrupo, 3);
    // The screen is refreshed whether or not the choice was accepted: after a refusal this moves
    // the highlight from the tapped tile back to the method m_p really holds. The amount is then
    // selected whole, which the next keypad tap reports to TeclaValor().
    QObject::connect(dbcgFinalizador, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (m_p.bFinalizando)
            return;
        (void)m_p.EscolherFinalizador(i.row()); // a refusal was shown by the rules
        mostrar();
        if (ccyValor->isEnabled()) {
            ccyValor->setFocus();
            ccyValor->selectAll();
        }
    });

    // Totals, value entry and keypad.
    auto *meio = new QVBoxLayout;
    auto *totais = new QGridLayout;
    lbFSubtotal = valor(totais, 0, QStringLiteral("Subtotal"), "lbFSubtotal", &lbCFSubtotal);
    lbCFSubtotal->setObjectName(QStringLiteral("lbCFSubtotal"));
    lbFDescto = valor(totais, 1, QStringLiteral("Desconto"), "lbFDescto", &lbCFDescto);
    lbCFDescto->setObjectName(QStringLiteral("lbCFDescto"));
    lbFVlrTotPagar = valor(totais, 2, QStringLiteral("Total a Pagar"), "lbFVlrTotPagar");
    lbFVlrTotPago = valor(totais, 3, QStringLiteral("Total Pago"), "lbFVlrTotPago");
    lblTroco = valor(totais, 4, QStringLiteral("Troco"), "lblTroco", &lbTroco);
    lbTroco->setObjectName(QStringLiteral("lbTroco"));
    lblValorDoacao = valor(totais, 5, QStringLiteral("Doação"), "lblValorDoacao");
    lbVlrTransfCtaCliente = valor(totais, 6, QStringLiteral("Transf. Conta"), "lbVlrTransfCtaCliente", &lblTranfContaCliente);
    lblTranfContaCliente->setObjectName(QStringLiteral("lblTranfContaCliente"));
    lbFVlrTotPagar->setStyleSheet(QStringLiteral("color: #0d47a1;"));
    lblTroco->setStyleSheet(QStringLiteral("color: #2e7d32;"));
    totais->setVerticalSpacing(0); // the whole screen fits 1024x768 and 1366x768 with its button bar
    meio->addLayout(totais);
    lblVEN_CPFCNPJ = new QLabel(this);
    lblVEN_CPFCNPJ->setObjectName(QStringLiteral("lblVEN_CPFCNPJ"));
    meio->addWidget(lblVEN_CPFCNPJ);
    lbFinalizador = new QLabel(this);
    lbFinalizador->setObjectName(QStringLiteral("lbFinalizador"));
    lbFinalizador->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #0d47a1;"));
    meio->addWidget(lbFinalizador);
    ccyValor = new QLineEdit(this);
    ccyValor->setObjectName(QStringLiteral("ccyValor"));
    ccyValor->setAlignment(Qt::AlignRight);
    // Ten characters are enough for 9999999,99. QLineEdit applies the limit to text set from code
    // as well, not just to typing.
    ccyValor->setMaxLength(10);
    // The filter sees the field's keys before QLineEdit does, and that is how eventFilter()
    // decides what may be typed in an amount.
    ccyValor->installEventFilter(this);
    meio->addWidget(ccyValor);
    auto *teclas = new QGridLayout;
    // Three labels to a row, in reading order: "7" has index 0 and goes to row 0, column 0; ","
    // has index 9 and goes to row 3, column 0; "←" has index 11 and goes to row 3, column 2.
    const QStringList rotulos{"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "←"};
    for (int i = 0; i < rotulos.size(); ++i) {
        // The names built here, such as btn7, btnDecimal and btnBack, are the ones
        // HabilitarBarraBotoes() searches for. A key renamed here alone would stay live while a
        // payment is being made.
        const QString k = rotulos[i];
        const QByteArray nome = k == QLatin1String(",") ? QByteArray("btnDecimal")
                                : k == QStringLiteral("←") ? QByteArray("btnBack")
                                                           : QByteArray("btn") + k.toLatin1();
        teclas->addWidget(botao(this, nome.constData(), k, [this, k] {
                              // The keypad edits m_p.ccyValor, not the widget, and mostrar() then
                              // carries the result to the field. "←" drops the last character
                              // whatever the caret position, and does nothing on an empty amount.
                              // For the other keys TeclaValor() is also told whether the whole,
                              // non-empty amount is selected: true right after a tile was tapped
                              // with "50,00" in the field, false when the caret merely stands in
                              // it.
                              if (k == QStringLiteral("←")) {
                                  m_p.ccyValor.chop(1);
                              } else if (!m_p.TeclaValor(k.at(0), ccyValor->selectedText() == ccyValor->text()
                                                                       && !ccyValor->text().isEmpty())) {
                                  mostrar();
                                  focarMetodos(); // no method chosen: the grid, to choose one
                                  return;
                              }
                              mostrar();
                              ccyValor->setFocus();
                              // When the text did not change, mostrar() leaves the selection
                              // alone, so it is removed here; otherwise the next tap would again
                              // report a fully selected amount.
                              ccyValor->deselect();
                              ccyValor->setCursorPosition(ccyValor->text().size());
                          }),
                          i / 3, i % 3);
    }
    teclas->addWidget(botao(this, "btnLimpar", QStringLiteral("Limpar"), [this] {
                          m_p.ccyValor.clear();
                          mostrar();
                          ccyValor->setFocus();
                      }),
                      4, 0, 1, 3);
    // The suggestion is read when the key is tapped, not when it is built, so it is the one
    // mostrar() last put on the key. A false result means no method is chosen yet, and the focus
    // goes to the tiles for that choice.
    btValor1 = botao(this, "btValor1", QString(), [this] {
        const bool escolhido = m_p.ValorRapido(m_p.vSugestao1);
        mostrar();
        if (!escolhido)
            focarMetodos();
    });
    btValor2 = botao(this, "btValor2", QString(), [this] {
        const bool escolhido = m_p.ValorRapido(m_p.vSugestao2);
        mostrar();
        if (!escolhido)
            focarMetodos();
    });
    btValor3 = botao(this, "btValor3", QString(), [this] {
        const bool escolhido = m_p.ValorRapido(m_p.vSugestao3);
        mostrar();
        if (!escolhido)
            focarMetodos();
    });
    teclas->addWidget(btValor1, 0, 3);
    teclas->addWidget(btValor2, 1, 3);
    teclas->addWidget(btValor3, 2, 3);
    btnEnter = botao(this, "btnEnter", QStringLiteral("Enter"), [this] { lancar(); });
    btnEnter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Enter takes rows 3 and 4 of the fourth column, beside the last digit row and "Limpar", which
    // fills the other three columns of row 4.
    teclas->addWidget(btnEnter, 3, 3, 2, 1);
    meio->addLayout(teclas);
    corpo->addLayout(meio, 4);

    // Payments made.
    auto *direita = new QVBoxLayout;
    auto *tituloPagos = new QLabel(QStringLiteral("Pagamentos (toque para excluir)"), this);
    tituloPagos->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    direita->addWidget(tituloPagos);
    dbcgFinalizadores = new QListView(this);
    dbcgFinalizadores->setObjectName(QStringLiteral("dbcgFinalizadores"));
    dbcgFinalizadores->setModel(&m_pagamentos);
    // Without focus of its own, a tap on a payment does not take the caret or the selection out of
    // the value field.
    dbcgFinalizadores->setFocusPolicy(Qt::NoFocus);
    direita->addWidget(dbcgFinalizadores, 1);
    auto *setasCupom = new QHBoxLayout;
    setasCupom->addWidget(botao(this, "btUpCupom", QStringLiteral("▲"), [this, rolar] { rolar(dbcgFinalizadores, -30); }));
    setasCupom->addWidget(botao(this, "btDownCupom", QStringLiteral("▼"), [this, rolar] { rolar(dbcgFinalizadores, 30); }));
    direita->addLayout(setasCupom);
    corpo->addLayout(direita, 3);
    QObject::connect(dbcgFinalizadores, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (m_p.bFinalizando || !i.isValid())
            return;
        // The bar goes off before the rules run, so a second tap cannot ask for another removal
        // meanwhile. The payment is named by its VFI_NUMFINA rather than by its row, which may no
        // longer match once the list is reloaded.
        HabilitarBarraBotoes(false);
        (void)m_p.ExcluirPagamento(m_pagamentos.numero(i.row())); // declined: the payment stays
        HabilitarBarraBotoes(true);
        mostrar();
    });

    // Button bar.
    pnlBgBotoes = new QWidget(this);
    pnlBgBotoes->setObjectName(QStringLiteral("pnlBgBotoes"));
    auto *barra = new QGridLayout(pnlBgBotoes);
    barra->setContentsMargins(8, 0, 8, 0);
    btnDesconto = botao(pnlBgBotoes, "btnDesconto", QStringLiteral("Desconto"), [this] {
        if (!btnDesconto->isEnabled())
            return;
        m_p.Desconto(dialogosDesconto());
        // A discount changes the amount due, so the totals are worked out again by DisplayTotal()
        // inside this call; mostrar() alone would only repaint what m_p already holds.
        ExibirTelaFinalizacao(true);
    });
    btnTxServico = botao(pnlBgBotoes, "btnTxServico", QStringLiteral("Taxa de Serviço"), [this] {
        (void)m_p.AlterarTaxaServico(&TfrmTouchTaxaServMesa::ExibirForm);
        mostrar();
    });
    btnArredondar = botao(pnlBgBotoes, "btnArredondar", QStringLiteral("Arredondar"), [this] {
        (void)m_p.Arredondar(); // declined or already rounded: nothing changes
        mostrar();
    });
    btnTransfContaCliente = botao(pnlBgBotoes, "btnTransfContaCliente", QStringLiteral("Transf. Conta Cliente"), [this] {
        if (!btnTransfContaCliente->isEnabled() || m_p.bFinalizando)
            return;
        // A transfer that is accepted goes straight on to the closing, with no tap on "Finalizar
        // Venda". A declined one leaves the screen as it was.
        if (!m_p.TransferirContaCliente(&TfrmTouchSelecionarCliente::ExibirForm))
            return;
        // This has to come before finalizar(), which copies the field's text back into
        // m_p.ccyValor: with the field not refreshed, an old amount would replace the one m_p
        // holds.
        mostrar();
        finalizar();
    });
    btnMoedaEstrangeira = botao(pnlBgBotoes, "btnMoedaEstrangeira", QStringLiteral("Moeda Estrangeira"), [this] {
        (void)m_p.PagarMoedaEstrangeira(); // a refusal was shown by the rules
        mostrar();
    });
    btnDotz = botao(pnlBgBotoes, "btnDotz", QStringLiteral("Dotz"), [this] {
        if (!btnDotz->isEnabled())
            return;
        (void)m_p.RegistrarDotz(&TfrmTouchDotz::ExibirForm);
    });
    btEmail = botao(pnlBgBotoes, "btEmail", QStringLiteral("E-Mail"), [this] {
        (void)m_p.RegistrarEmail(&TfrmCadEmailCliente::ExibirForm); // declined: nothing changes
    });
    btnNFManual = botao(pnlBgBotoes, "btnNFManual", QStringLiteral("NF Manual"), [this] {
        if (!btnNFManual->isEnabled() || m_p.bFinalizando)
            return;
        (void)TfrmTouchManualDadosNota::ColetarDados(MDVenda->cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate(), m_p.iOrdemNF,
                                                     m_p.sSerieNF, m_p.sSubSerieNF, m_p.iTipoVenda); // refused: nothing changes
    });
    btnCancelarFina = botao(pnlBgBotoes, "btnCancelarFina", QStringLiteral("Limpar Formas Pagto"), [this] {
        (void)m_p.LimparFormasPagto(); // a refusal was shown by the rules
        // With the payments cleared, both the totals and the keys that depend on the sale's state
        // are worked out again, not just repainted.
        ExibirTelaFinalizacao(true);
        mostrar();
    });
    btnCancelar = botao(pnlBgBotoes, "btnCancelar", QStringLiteral("Cancelar"), [this] {
        if (!Untfuncoes::Confirmar(QStringLiteral("Deseja realmente cancelar o fechamento?"), false, 2))
            return;
        // Done before reject(), because reject() leads to done(), which ends the screen for the
        // rules with EncerrarTela(false).
        m_p.DesfazerCartoesAbertos(false); // the sale is not closed: the card client's work on it ends unconfirmed
        reject();
    });
    btnFinalizar = botao(pnlBgBotoes, "btnFinalizar", QStringLiteral("Finalizar Venda"), [this] { finalizar(); });
    const QList<QPushButton *> ordem{btnDesconto, btnTxServico, btnArredondar, btnTransfContaCliente, btnMoedaEstrangeira,
                                     btnDotz, btEmail, btnNFManual, btnCancelarFina, btnCancelar, btnFinalizar};
    // Six keys to a row: indexes 0 to 5, btnDesconto to btnDotz, fill the first row, and btEmail,
    // index 6, starts the second.
    for (int i = 0; i < ordem.size(); ++i)
        barra->addWidget(ordem[i], i / 6, i % 6);
    raiz->addWidget(pnlBgBotoes);

    pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    raiz->addWidget(pnlRodape);
}

// Adapts the discount forms to the signatures PagamentoTouch calls. In both lambdas d goes in as
// the current discount and is handed by reference to DescontoConfirmado() along with the form's
// answer. The item form ignores the last flag, while the value form receives it as pb_ProgFide.
// Nothing here captures the screen, so ExibirForm() can use the same set before the dialog is
// shown.
PagamentoTouch::DialogosDesconto TelaFinalizaVenda::dialogosDesconto()
{
    return {.cadastrado = &TfrmSelecaoDesconto::ExibirForm,
            .porItem =
                [](Currency referencia, Currency total, Currency &d, bool) {
                    return DescontoConfirmado(TfrmTouchDesctoItem::ExibirForm({.ValorReferencia = referencia,
                                                                               .ValorTotal = total,
                                                                               .vVlrDescto = d,
                                                                               .sValorExibido = QStringLiteral("Total Produto")}),
                                              d);
                },
            .porValor =
                [](Currency referencia, Currency total, Currency &d, bool resgate) {
                    return DescontoConfirmado(TfrmTouchDesconto::ExibirForm({.ValorReferencia = referencia,
                                                                             .ValorTotal = total,
                                                                             .vVlrDescto = d,
                                                                             .sValorExibido = QStringLiteral("Valor Total"),
                                                                             .pb_ProgFide = resgate}),
                                              d);
                }};
}

// Repaints the controls from m_p. It does not work out the totals, so whatever changes the amounts
// must do so first. It also overwrites the value field, so text typed there has to be in
// m_p.ccyValor before this is called.
void TelaFinalizaVenda::mostrar()
{
    PagamentoTouch &p = m_p;
    m_metodos.recarregar();
    // Must follow the reload above, which clears the current tile. A negative row means the chosen
    // code is not in the list; with that, or with no method name held, no tile is highlighted.
    const int l = p.LinhaFinalizador(p.iCodFinalizador);
    if (l >= 0 && !p.lbFinalizador.isEmpty())
        dbcgFinalizador->setCurrentIndex(m_metodos.index(l));
    else
        dbcgFinalizador->clearSelection();
    m_pagamentos.recarregar();
    lbFVlrTotPago->setText(PagamentoTouch::Moeda(p.vVlrPago));
    lbVlrTransfCtaCliente->setText(PagamentoTouch::Moeda(p.vVlrTransfCtaCliente, QStringLiteral(" ###,###,##0.00")));
    // The amount due already has the discount taken off and the donation added, so both are undone
    // to show the sale before them: 95,50 due with 5,00 of discount and 0,50 of donation gives a
    // subtotal of 100,00.
    lbFSubtotal->setText(PagamentoTouch::Moeda(p.vVlrPagar + p.vVlrDescto - p.vVlrDoacao, QStringLiteral(" ###,###,##0.00")));
    lbFDescto->setText(PagamentoTouch::Moeda(p.vVlrDescto, QStringLiteral(" ###,###,##0.00")));
    lbFVlrTotPagar->setText(PagamentoTouch::Moeda(p.vVlrPagar, QStringLiteral(" ###,###,##0.00")));
    lblValorDoacao->setText(PagamentoTouch::Moeda(p.vVlrDoacao, QStringLiteral(" ###,###,##0.00")));
    lblTroco->setText(PagamentoTouch::Moeda(p.Troco()));
    lbFinalizador->setText(p.lbFinalizador);
    lblVEN_CPFCNPJ->setVisible(!lblVEN_CPFCNPJ->text().isEmpty());
    // Setting the text moves the caret to the end and drops the selection, so an unchanged amount
    // is left untouched.
    if (ccyValor->text() != p.ccyValor)
        ccyValor->setText(p.ccyValor);
    const bool teclado = p.tecladoHabilitado;
    ccyValor->setEnabled(teclado);
    btnEnter->setEnabled(teclado);
    // Paints one quick-value key. A suggestion that does not apply leaves the key blank and off;
    // with just the keypad disabled, the key keeps its amount but cannot be pressed. medida is the
    // amount whose length picks the font, and it need not be the amount shown.
    auto rapido = [&](QPushButton *b, Currency v, bool habilitado, Currency medida) {
        b->setText(habilitado ? QStringLiteral("R$ ") + v.format(QStringLiteral("###0.00")) : QString());
        b->setEnabled(habilitado && teclado);
        // A long amount takes the small font so that it fits its key.
        const QString estilo = habilitado && PagamentoTouch::ValorLongo(medida) ? QStringLiteral("font-size: 8pt;") : QString();
        // Setting a style sheet makes Qt restyle the widget, so it is done only when the font
        // really changes.
        if (b->styleSheet() != estilo)
            b->setStyleSheet(estilo);
    };
    // The first key applies for any suggestion that is not negative, zero included, and its font
    // follows the total due. The other two keys ask the rules whether they apply and are measured
    // by their own amounts.
    rapido(btValor1, p.vSugestao1, !p.vSugestao1.isNegative(), p.vVlrPagar);
    rapido(btValor2, p.vSugestao2, p.btValor2Habilitado(), p.vSugestao2);
    rapido(btValor3, p.vSugestao3, p.btValor3Habilitado(), p.vSugestao3);
    // Rounding is offered only while something is still due, compared at two decimals: with 50,00
    // to pay, 30,00 paid and 20,00 transferred, 50,00 is not greater than 50,00 and the key goes
    // off.
    btnArredondar->setEnabled(p.ArredondarHabilitado() && Untfuncoes::Arredondar(p.vVlrPagar, 2)
                                                              > Untfuncoes::Arredondar(p.vVlrPago + p.vVlrTransfCtaCliente, 2));
}

// The wider refresh: it sets the keys and rows that depend on the sale and the store's settings,
// has the totals worked out, then repaints. With false it just turns the service charge key off.
// It leaves the currency, Dotz, e-mail and manual invoice keys alone, so the states ExibirForm()
// gives them last.
void TelaFinalizaVenda::ExibirTelaFinalizacao(bool Exibir)
{
    PagamentoTouch &p = m_p;
    btnTxServico->setEnabled(false);
    if (!Exibir)
        return;
    btnTxServico->setEnabled(p.TaxaServicoAlteravel());
    const bool conta = PagamentoTouch::TransferenciaContaCliente();
    lblTranfContaCliente->setVisible(conta);
    lbVlrTransfCtaCliente->setVisible(conta);
    btnTransfContaCliente->setEnabled(conta);
    btnDesconto->setEnabled(p.bPermiteDesconto);
    for (QWidget *w : {static_cast<QWidget *>(lbCFSubtotal), static_cast<QWidget *>(lbFSubtotal),
                       static_cast<QWidget *>(lbCFDescto), static_cast<QWidget *>(lbFDescto)})
        w->setVisible(p.bPermiteDesconto);
    // The order matters: mostrar() copies what m_p holds, so totals brought up to date after it
    // would not reach the labels.
    p.DisplayTotal();
    mostrar();
}

// Does nothing for self-service, or while the tile list is disabled.
void TelaFinalizaVenda::focarMetodos()
{
    if (!m_p.bAutoAtendimento && dbcgFinalizador->isEnabled())
        dbcgFinalizador->setFocus();
}

void TelaFinalizaVenda::HabilitarBarraBotoes(bool h)
{
    // The bar: the closing's keys, the keys that change the amounts, the value entry and the
    // method and payment panels with their scroll keys. Off, none can be pressed; on, each gets
    // back the state it had, so a key the store's settings keep off (discount, currency, Dotz,
    // account transfer, service charge) is not switched on by the end of a payment.
    if (!h) {
        // A filled m_barra is what marks the bar as off. Saving again at this point would record
        // every control as disabled, and the next switch-on would leave them all dead.
        if (!m_barra.empty())
            return; // already off
        // btnArredondar, btEmail and btnNFManual are not listed: they go off and come back with
        // pnlBgBotoes, since Qt disables the children of a disabled panel.
        QList<QWidget *> controles{btnFinalizar, btnCancelar, btnCancelarFina, btnDesconto, btnTransfContaCliente,
                                   btnMoedaEstrangeira, btnDotz, ccyValor, btnEnter, btValor1, btValor2, btValor3,
                                   pnlBgBotoes, pnlGrupo, dbcgFinalizador, dbcgFinalizadores};
        // In other kinds of sale this key is not saved here and simply follows its panel.
        if (m_p.iTipoVenda == tvMesa || m_p.iTipoVenda == tvCartao)
            controles << btnTxServico;
        // These keys have no member pointer and are looked up by object name; a name with no
        // widget on the screen is passed over.
        for (const char *nome : {"btn0", "btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8", "btn9", "btnDecimal",
                                 "btnBack", "btnLimpar", "btnUp", "btnDown", "pnlCupom", "btUpCupom", "btDownCupom"})
            if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(nome)))
                controles << w;
        // Qt sets WA_ForceDisabled when a widget itself was disabled, not when its panel was. The
        // difference counts in this loop: pnlGrupo is switched off before btnUp is reached, so
        // isEnabled() would already be false for btnUp, and it would come back disabled for good.
        for (QWidget *w : controles) {
            // Its own state, not the one a panel above it gives it.
            m_barra.emplace_back(w, !w->testAttribute(Qt::WA_ForceDisabled));
            w->setEnabled(false);
        }
        return;
    }
    for (const auto &[w, ligado] : m_barra)
        w->setEnabled(ligado);
    m_barra.clear();
    // The saved states date from before the operation, so the current rules are applied over them.
    // If the value field was on, but the payment just made left tecladoHabilitado false, the loop
    // switches the field on and this call turns it off again. When the bar was not off, this
    // repaint is the whole effect.
    mostrar();
}

void TelaFinalizaVenda::lancar()
{
    HabilitarBarraBotoes(false);
    // The field is read at the last moment because editing that QLineEdit handles by itself, such
    // as Backspace, changes the widget and not m_p.
    m_p.ccyValor = ccyValor->text();
    (void)m_p.LancarPagamento(); // a refusal was shown by the rules
    // If the closing has ended in the meantime, the dialog is already accepted and its controls
    // stay off.
    if (!m_fechando)
        HabilitarBarraBotoes(true);
}

// Runs one attempt at closing the sale. Besides the key, it is reached from an accepted account
// transfer, from p.aoFinalizar and, in self-service, directly from ExibirForm().
void TelaFinalizaVenda::finalizar()
{
    // Two guards: bFinalizando stops a call that comes in while a closing is running, m_fechando
    // one that arrives after the closing has ended.
    if (m_p.bFinalizando || m_fechando)
        return;
    HabilitarBarraBotoes(false);
    m_p.ccyValor = ccyValor->text();
    FechamentoTouch f(m_p, dialogos);
    const FechamentoTouch::Resultado r = f.Executar();
    // A lost sale also leaves through accept(), because there is nothing more to do on this
    // screen; ExibirForm() reports the difference through bVendaCancelada. The flag is set before
    // accept(), which runs done() at once.
    if (r == FechamentoTouch::Resultado::Concluida || r == FechamentoTouch::Resultado::Perdida) {
        m_fechando = true;
        accept();
        return;
    }
    // Lancar is the one result that returns with the bar still off and its saved states kept in
    // m_barra. A later attempt finds it already off, and the next switch-on restores the original
    // states.
    if (r != FechamentoTouch::Resultado::Lancar)
        HabilitarBarraBotoes(true);
}

void TelaFinalizaVenda::keyPressEvent(QKeyEvent *e)
{
    if (m_p.bFinalizando || !isEnabled())
        return; // keys are dropped while the closing runs
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(QStringLiteral("TS"), false);
        return;
    }
    // QDialog would answer Escape with reject(), skipping both the confirmation and the undoing of
    // open card operations that "Cancelar" does.
    if (e->key() == Qt::Key_Escape)
        return; // leaving goes through "Cancelar"
    QDialog::keyPressEvent(e);
}

// Decides what the value field accepts. Returning true consumes the key and false lets QLineEdit
// handle it; events that are not key presses on this field go to the base class.
bool TelaFinalizaVenda::eventFilter(QObject *o, QEvent *e)
{
    if (o == ccyValor && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (m_p.bFinalizando)
            return true;
        // The screen's shortcuts (Alt+G, the drawer) work from the value field too: a key held
        // with Alt or Ctrl is the screen's, never a character of the amount.
        if (Untfuncoes::ModificadoresAtalho(k) & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
            keyPressEvent(k);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter adds the payment and is consumed here, so it does not go on to QDialog, which
            // could press a default button with it.
            lancar();
            return true;
        }
        const QString t = k->text();
        // Backspace and keys that produce no text, such as the arrows, are left to QLineEdit's own
        // editing.
        if (k->key() == Qt::Key_Backspace || t.isEmpty())
            return false;
        if (t == QLatin1String(".") || t == QLatin1String(",") || (t.size() == 1 && t.at(0).isDigit())) {
            // Typed at the caret (over the selection), not through the keypad's rule.
            QString texto = ccyValor->text();
            // The range to replace: the selection when there is one, otherwise an empty range at
            // the caret. In "12,50" with "12" selected, inicio is 0 and fim is 2; with just the
            // caret after the "2", both are 2.
            const int inicio = ccyValor->hasSelectedText() ? ccyValor->selectionStart() : ccyValor->cursorPosition();
            const int fim = ccyValor->hasSelectedText() ? ccyValor->selectionEnd() : inicio;
            // A point is entered as a comma, so both keys type the decimal separator. When
            // TeclaDigitada() refuses the character, neither the field nor m_p changes, and the
            // key is still consumed.
            if (PagamentoTouch::TeclaDigitada(texto, inicio, fim, t == QLatin1String(".") ? QLatin1Char(',') : t.at(0))) {
                ccyValor->setText(texto);
                // setText() sends the caret to the end, so it is put back right after the typed
                // character. m_p gets the same text below, otherwise the next mostrar() would
                // bring back the old amount.
                ccyValor->setCursorPosition(inicio + 1);
                m_p.ccyValor = texto;
            }
            return true;
        }
        return true; // nothing else is typed in an amount
    }
    return QDialog::eventFilter(o, e);
}

// accept() and reject() both end up here, and ExibirForm() calls it directly when the dialog never
// ran exec(). The rules are told first whether the screen was accepted, then the title and footer
// bars are taken down while their panels still exist.
void TelaFinalizaVenda::done(int r)
{
    m_p.EncerrarTela(r == QDialog::Accepted);
    Untfuncoes::DestruirBarraTituloRodape(pnlTitulo, pnlRodape);
    QDialog::done(r);
}

} // namespace

// Prepares the payment state, connects the forms the rules may open, asks what the settings want
// asked beforehand, and then runs the screen for an operator or closes the sale at once for
// self-service. An empty result means the sale was not finished and not lost.
ResultadoFinalizaVenda TfrmTouchFinalizaVenda::ExibirForm(const EntradaFinalizaVenda &Entrada)
{
    try {
        if (!MDVenda->VendaAberta()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há venda aberta para finalizar."));
            return {};
        }
        // Declared before the screen so that it is destroyed after it: the screen keeps a
        // reference to p. The callbacks stored in p refer to the screen in turn, so they must not
        // be called once tela is gone.
        PagamentoTouch p;
        if (!p.Preparar(Entrada))
            return {};
        p.dialogos.validarContraVale = [](Currency v, int &cva) { return TfrmTouchValidarContraVale::ExibirForm(v, cva, QString()); };
        p.dialogos.validarTicket = [](Currency v, int val, int &iVal, QString &ticket) {
            return TfrmTouchValidarTicket::ExibirForm(v, val, iVal, ticket);
        };
        p.dialogos.dadosCheque = [](const QString &finalizador, const QString &valor, TDadosCheque &cheque) {
            return TfrmDadosAdicionaisCheque::ExibirForm(finalizador, valor, cheque);
        };
        p.dialogos.moedaEstrangeira = [&p](int, Currency saldo, int &moe, Currency &real, Currency &estrangeira) {
            const std::optional<TfrmTouchFinalizadorMoeda::Pagamento> pago =
                TfrmTouchFinalizadorMoeda::ExibirForm({.cModoVenda = 'T', .iTipoVenda = p.iTipoVenda, .vlrSaldo = saldo});
            // The three outputs are written only when the form returns a payment; after a
            // cancelled form the caller's values stay as they were.
            if (pago) {
                moe = pago->MOE_CODIGO;
                real = pago->vlrReal;
                estrangeira = pago->vlrMoedaEstrangeira;
            }
            return pago.has_value();
        };
        TelaFinalizaVenda tela(p);
        DialogosFechamento &d = tela.dialogos;
        d.identificarCliente = [](int tipo, int &doc, QString &documento, QString &nome, QString &endereco) {
            // This form starts from the sale type alone, while the touch form below is given the
            // data already held. When it is not confirmed, the document type goes back to 0.
            if (IdentificacaoPinPad::ClienteInterativo()) {
                // the consumer may type the CPF on the PIN pad
                TfrmIdentificarClientePinPad::Resultado r;
                TfrmIdentificarClientePinPad::Entrada e;
                e.TipoVenda = tipo;
                e.TelaTouch = true;
                const bool ok = TfrmIdentificarClientePinPad::ExibirForm(e, r);
                doc = ok ? r.TipoDoc : 0;
                documento = r.sDoc;
                nome = r.Nome;
                endereco = r.Endereco;
                return ok;
            }
            const std::optional<TfrmTouchIdentificarCliente::Cliente> c = TfrmTouchIdentificarCliente::ExibirForm(
                {.TipoVenda = tipo, .TipoDoc = doc, .sDoc = documento, .Nome = nome, .Endereco = endereco});
            const TfrmTouchIdentificarCliente::Cliente r = c.value_or(TfrmTouchIdentificarCliente::Cliente{});
            doc = r.TipoDoc; // a cancelled identification clears them
            documento = r.sDoc;
            nome = r.Nome;
            endereco = r.Endereco;
            return c.has_value();
        };
        d.trocoMoeda = [](Currency troco, int &moe, Currency &valor) { return TfrmTouchTrocoMoeda::ExibirForm(troco, moe, valor); };
        d.informacaoAdicional = [](const QString &legenda, const QString &tipo, bool naoNulo, QString &resposta) {
            // A terminal with the keyboard counter asks on that counter's own box.
            const GanchosFechamento &g = GanchosFechamento::instancia();
            // With no hook installed, even such a terminal uses the touch keyboards below.
            if (!MDIdentity->bPDV_TOUCHVDBALCAO && g.InformacaoBalcaoTeclado)
                return g.InformacaoBalcaoTeclado(legenda, tipo, naoNulo, resposta);
            // Type "X" is answered on the letters keyboard; the other types get the numeric one.
            if (tipo == QLatin1String("X"))
                return TfrmTouchTecladoAlfa::ExibirForm(QStringLiteral("Informação Adicional"), legenda, resposta, naoNulo);
            return TfrmTouchTecladoNumerico::ExibirForm(QStringLiteral("Informação Adicional"), legenda, resposta, naoNulo, true);
        };
        d.gorjeta = [](bool contraVale, Currency excesso, int foco, bool &gorjeta) {
            return TfrmSelecionarGorjeta::ExibirForm(contraVale, excesso, foco, gorjeta);
        };
        d.pager = [](int &pager) { return TfrmTouchSelecionarPager::ExibirForm(pager); };
        d.exibirCliente = [&tela](const QString &nome) {
            tela.lblVEN_CPFCNPJ->setText(nome);
            tela.lblVEN_CPFCNPJ->setVisible(!nome.isEmpty());
        };
        d.selecionarFinalizador = [](int tipo, const QString &letra, int &codigo, QString &nome, QString &ecf) {
            const std::optional<TfrmTouchSelecionarFinalizador::Finalizador> f = TfrmTouchSelecionarFinalizador::ExibirForm(
                {.TipoVenda = tipo, .ModoVenda = QStringLiteral("TS"), .TipoEletronico = letra});
            // With no method chosen, the code, name and description keep the values they came in
            // with.
            if (f) {
                codigo = f->FIN_CODIGO;
                nome = f->FIN_NOME;
                ecf = f->ECF_DESCRICAO;
            }
            return f.has_value();
        };
        // Queued with a zero timer, so that the closing starts from the event loop and not inside
        // the rule that asked for it. With tela as the context object, Qt drops the call if the
        // screen has been destroyed by then.
        p.aoFinalizar = [&tela] { QTimer::singleShot(0, &tela, [&tela] { tela.finalizar(); }); };
        // Fit the display (at least the 1024x768 the screen is laid out for).
        const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
        // A 1366x768 display gets exactly that size, while an 800x600 one still gets 1024x768.
        tela.resize(qMax(1024, area.width()), qMax(768, area.height()));
        tela.setWindowFlag(Qt::FramelessWindowHint);
        // Set before the first refresh, because mostrar() hides this label while its text is
        // empty.
        tela.lblVEN_CPFCNPJ->setText(MDVenda->cdsVenda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString());
        tela.ExibirTelaFinalizacao(true);
        // These four states are set after ExibirTelaFinalizacao(true) and no refresh touches them
        // again, so they hold until the screen closes, apart from the times the bar is off.
        tela.btnMoedaEstrangeira->setEnabled(cfgS(QStringLiteral("CFG_MOEDAESTRANGEIRA")));
        tela.btnDotz->setEnabled(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) == 1);
        tela.btEmail->setEnabled(MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons);
        // The last condition is the reverse of the one for the e-mail key, so the two keys are
        // never enabled together.
        tela.btnNFManual->setEnabled(!cfgS(QStringLiteral("CFG_MANTELAESPECIFICA")) && MDIdentity->bPDV_VDMANUAL
                                     && !(MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons));
        // Hiding lasts: the later refreshes change whether these keys are enabled, not whether
        // they are visible.
        if (MDConfigFiscal->gb_SISTHMLG)
            for (QPushButton *b : {tela.btnTransfContaCliente, tela.btnTxServico, tela.btnDotz, tela.btEmail, tela.btnMoedaEstrangeira})
                b->hide();
        // What the settings ask before the screen: identifications, the e-mail, early tickets.
        QString identificado;
        const bool abre = p.AbrirTela({.identificarCliente = d.identificarCliente, .dotz = &TfrmTouchDotz::ExibirForm,
                                       .email = &TfrmCadEmailCliente::ExibirForm, .consultarCliente = PagamentoTouch::ConsultaClientes(true),
                                       .numeroFidelidade = [](const QString &inicio) -> std::optional<QString> {
                                           const auto c = TfrmTouchIdentificarCliente::ExibirForm(
                                               {.TipoVenda = 1, .sDoc = inicio, .TipoVendaManual = 0, .CupomFidelidade = true,
                                                .Obrigatorio = false, .CPF_PinPad = false, .ls_NomeProgFide = QStringLiteral("Kirt Fã")});
                                           // A cancelled form gives nullopt, which the caller can
                                           // tell apart from a form confirmed with an empty
                                           // number.
                                           if (!c)
                                               return std::nullopt;
                                           return c->sDoc;
                                       }},
                                      identificado);
        if (!abre) { // the tab card's customer is mandatory and none was chosen
            // exec() has not run, so done() is called by hand to end the screen for the rules and
            // take down the title and footer bars.
            tela.done(QDialog::Rejected);
            return {};
        }
        // Only the text is set here; the label becomes visible with the mostrar() call further
        // down.
        if (!identificado.isEmpty())
            tela.lblVEN_CPFCNPJ->setText(identificado);
        // A loyalty consumer with credit may take it as a discount.
        if (!Entrada.AutoAtendimento && p.OferecerResgate(TelaFinalizaVenda::dialogosDesconto()))
            tela.ExibirTelaFinalizacao(true);
        if (!Entrada.AutoAtendimento) {
            // As the screen comes up (the kiosk never shows it): the default method, when
            // something is left to pay, then the automatic rounding donation, asked once.
            if (Untfuncoes::Arredondar(p.vVlrPagar, 2) > Untfuncoes::Arredondar(p.vVlrPago + p.vVlrTransfCtaCliente, 2)) {
                // A code below 1 means no default method, and a code missing from the list gives a
                // negative row. In both cases the screen opens with nothing chosen.
                const int padrao = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FINAPADRAO")));
                const int l = padrao >= 1 ? p.LinhaFinalizador(padrao) : -1;
                if (l >= 0)
                    (void)p.EscolherFinalizador(l); // the default method, when it may be used
            }
            if (cfgS(QStringLiteral("CFG_PROGDOACAOAUTOMATICO")) && p.ArredondarHabilitado() && !p.bProgArredondar) {
                // Marked before the question, so that a declined donation counts as asked too.
                p.bProgArredondar = true;
                if (p.Arredondar())
                    tela.ExibirTelaFinalizacao(true);
            }
        }
        tela.mostrar();
        bool resultado = false;
        if (Entrada.AutoAtendimento) {
            if (!p.finalizadores.empty()) {
                // Replaces the queued version: this path does not run exec(), so a zero timer
                // would have no event loop of this dialog to fire in. Here the closing has to
                // finish before the lines below read its outcome.
                p.aoFinalizar = [&tela] { tela.finalizar(); };
                // The kiosk's method takes what is due: its amount goes into the value field the
                // closing reads, as the operator's keypad would put it.
                if (p.EscolherFinalizador(0)) // a refusal was shown by the rules
                    tela.ccyValor->setText(p.ccyValor);
                // Runs directly, without showing the dialog. After a refused method it still runs,
                // with the amount the last mostrar() left in the field. With no methods at all it
                // is skipped, and the sale counts as not closed.
                tela.finalizar();
            }
            // A closing that did not end (a refused payment, a card declined) is no finished sale,
            // whatever the fiscal software's version: the kiosk must not take a failure for success.
            const bool fechou = p.bVendaConcluida || p.bVendaCancelada;
            // The version is compared as whole tenths, with qRound() absorbing the floating-point
            // error: 2.0 gives 20, and the closed sale is enough; 2.1 gives 21, and bConfirmouTef
            // must be true as well.
            resultado = fechou && (qRound(MDConfigFiscal->gr_VersSistPAF * 10) > 20 ? p.bConfirmouTef : true);
            if (!fechou)
                tela.done(QDialog::Rejected);
        } else {
            // Waits for the event loop of exec(), when the window is up. The field is enabled only
            // if the rules already allow typing; otherwise the focus goes to the tiles, to choose
            // a method first.
            QTimer::singleShot(0, tela.ccyValor, [&tela] {
                if (tela.ccyValor->isEnabled()) {
                    tela.ccyValor->setFocus();
                    tela.ccyValor->selectAll();
                } else {
                    tela.dbcgFinalizador->setFocus();
                }
            });
            resultado = tela.exec() == QDialog::Accepted;
        }
        if (resultado) {
            // Cleared only when the closing has ended; leaving through "Cancelar" keeps the flag
            // as it is.
            MDIdentity->gb_GerouHoraAberVend = false;
            return {.Finalizada = true, .VendaCancelada = p.bVendaCancelada};
        }
        return {};
    } catch (const std::exception &e) {
        // The last-resort boundary: nothing of the sale is committed half-way (the journal keeps
        // a coupon in progress for the recovery).
        if (MD.exists()) {
            // The rollback comes before the message, which waits for the operator and would
            // otherwise hold the transaction open. By now p and the screen have been destroyed by
            // the unwinding, so nothing here may use them.
            MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
            MDLogs->GravarLogPDVTXT(QStringLiteral("ERRO"), QStringLiteral("TfrmTouchFinalizaVenda: ") + QString::fromUtf8(e.what()));
        }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente."));
        // Differs from both other endings: a sale lost during the closing returns Finalizada true
        // with VendaCancelada true, and a screen that was simply left returns an empty result. The
        // caller therefore has to look at both fields.
        return {.Finalizada = false, .VendaCancelada = true};
    }
}
