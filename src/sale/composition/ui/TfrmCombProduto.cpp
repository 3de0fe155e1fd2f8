/*
 * Collects the products of a combination by typed code and launches them together once the
 * operator confirms. Typed and searched codes both pass through adicionar(), which puts the
 * product in m_lista and then mirrors it as a text row in m_modelo; only m_lista is used for the
 * launch. Accepting and rejecting both pass through done(), which may refuse to close.
 * ExibirForm() drives it all: it checks that the window may open, runs it, copies out what was
 * gathered and launches only after the window is gone.
 */
#include "sale/composition/ui/TfrmCombProduto.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "core/Untfuncoes_dialog.h"
#include "core/TMDIdentity.h"
#include "sale/model/TMDVenda.h"
#include "kit/Barras.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

using namespace Combinacao;

// m_par is a reference, so the parameters must outlive the window; those of ExibirForm() do, as
// the window lives inside that call.
TfrmCombProduto::TfrmCombProduto(const ParametrosCombinacao &par, QWidget *parent)
    : DialogoVenda(QStringLiteral("Produto Combinado"), parent), m_par(par)
{
    setObjectName(QStringLiteral("TfrmCombProduto"));
    // The sale screens' title bar (sale type, operator, clock) and footer replace the dialog strip.
    if (auto *faixa = findChild<QWidget *>(QStringLiteral("pnlTitulo"), Qt::FindDirectChildrenOnly))
        faixa->hide();
    layoutCorpo()->setContentsMargins(0, 0, 0, 0);
    auto *pnlTitulo = new QWidget(corpo());
    pnlTitulo->setObjectName(QStringLiteral("pnlTituloComb"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, par.TipoVenda >= 1 && par.TipoVenda <= 5 ? par.TipoVenda : 0, false,
                                 false, false);
    if (auto *relogio = pnlTitulo->findChild<QTimer *>(QStringLiteral("tmrHora")))
        relogio->setInterval(30000);
    layoutCorpo()->addWidget(pnlTitulo);
    auto *conteudo = new QVBoxLayout;
    conteudo->setContentsMargins(16, 8, 16, 8);
    conteudo->setSpacing(10);
    layoutCorpo()->addLayout(conteudo, 1);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Código Produto"), corpo()), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição do Produto"), corpo()), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Un."), corpo()), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Valor Unitário"), corpo()), 0, 3);
    edCodigo = new QLineEdit(corpo());
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(14);
    edCodigo->setAlignment(Qt::AlignRight);
    lblDescricao = new QLabel(corpo());
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblUnidade = new QLabel(corpo());
    lblUnidade->setObjectName(QStringLiteral("lblUnidade"));
    lblValorUnitario = new QLabel(corpo());
    lblValorUnitario->setObjectName(QStringLiteral("lblValorUnitario"));
    g->addWidget(edCodigo, 1, 0);
    g->addWidget(lblDescricao, 1, 1);
    g->addWidget(lblUnidade, 1, 2);
    g->addWidget(lblValorUnitario, 1, 3);
    g->setColumnStretch(1, 1);
    conteudo->addLayout(g);

    // Display only: the cells hold formatted text, and nothing is read back from them.
    m_modelo = new QStandardItemModel(0, 4, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."),
                                         QStringLiteral("Valor Unitário")});
    DBGrid1 = new QTableView(corpo());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_modelo);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(0, 150);
    DBGrid1->setColumnWidth(3, 150);
    DBGrid1->setMinimumSize(640, 260);
    conteudo->addWidget(DBGrid1, 1);

    QPushButton *btConsProd = botao(QStringLiteral("Consultar Produto [F2]"), [this] { consultarProduto(); });
    btConsProd->setObjectName(QStringLiteral("btConsProd"));
    QPushButton *btObservacao = botao(QStringLiteral("Observação [*]"), [this] {
        // The caller's own observation dialog, else the keyboard sale screens' one.
        QString obs = m_observacao;
        // A dialog supplied in the parameters wins over the shared one. The edit works on a copy,
        // so m_observacao changes only when the dialog answers true; no answer at all counts as
        // not edited.
        const auto &padrao = DialogosTecladoVenda::instancia().Observacao;
        const bool editou = m_par.EditarObservacao ? m_par.EditarObservacao(obs)
                                                   : chamarOuAvisar(padrao, {true, QStringLiteral("A observação")}, obs).value_or(false);
        if (editou)
            m_observacao = obs;
        edCodigo->setFocus();
    });
    btObservacao->setObjectName(QStringLiteral("btObservacao"));
    QPushButton *btConfirmar = botao(QStringLiteral("Confirmar [F5]"), [this] { confirmar(); });
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    QPushButton *btnCancelar = botao(QStringLiteral("Cancelar [ESC]"), [this] {
        // The flag is up only while reject() runs, because done() is called inside it. It must
        // come down again afterwards: the operator may refuse the cancel, and a later closing by
        // another way must not be taken for the button.
        m_peloBotaoCancelar = true;
        reject();
        m_peloBotaoCancelar = false;
    });
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // The code field keeps the focus when a button is clicked, which the Enter handler below
    // depends on.
    for (QPushButton *b : {btConsProd, btObservacao, btConfirmar, btnCancelar})
        b->setFocusPolicy(Qt::NoFocus);
    linhaBotoes()->setContentsMargins(16, 0, 16, 0);

    auto *pnlRodape = new QWidget(corpo());
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layoutCorpo()->addWidget(pnlRodape);

    // Enter adds the typed code and never confirms the combination; confirming is left to F5 and
    // its button.
    aoConfirmar = [this] {
        if (edCodigo->hasFocus())
            adicionar();
    };
    // Esc on an empty list just closes; with products it is "Cancelar [ESC]".
    aoCancelar = [this, btnCancelar] {
        // With products in the list, going through click() raises m_peloBotaoCancelar, so done()
        // treats Esc exactly as the button. With none, there is nothing to ask about.
        if (m_lista.quantidade() == 0)
            reject();
        else
            btnCancelar->click();
    };
    const auto digitos = campoDigitos(edCodigo);
    // tecla() sees the key first, and the digit handler of the field gets only what it did not
    // take. That order lets the function keys and the keypad asterisk work while the code field
    // has the focus.
    aoTecla = [this, digitos](int key, const QString &texto) { return tecla(key) || digitos(key, texto); };
    edCodigo->setFocus();
    const QRect tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
    resize(qMax(1024, tela.width()), qMax(700, tela.height()));
}

// Answers true when the key was dealt with. Ctrl+Delete and the keypad asterisk are tested before
// the modifier guard, because the guard would let Ctrl+Delete through as not handled. After the
// guard, F2 and F5 act only with no Shift, Ctrl or Alt held.
bool TfrmCombProduto::tecla(int key)
{
    const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
    if (key == Qt::Key_Delete && (mods & Qt::ControlModifier))
        return true; // a product once added stays in the list
    if (key == Qt::Key_Asterisk && (mods & Qt::KeypadModifier)) {
        findChild<QPushButton *>(QStringLiteral("btObservacao"))->click();
        return true;
    }
    if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key) {
    case Qt::Key_F2: consultarProduto(); return true;
    case Qt::Key_F5: confirmar(); return true;
    default: return false;
    }
}

// A blank field is ignored. A refused code stays in the field, selected, so that the next typing
// replaces it; an accepted one is cleared for the next product.
void TfrmCombProduto::adicionar()
{
    if (edCodigo->text().trimmed().isEmpty())
        return;
    if (!AdicionarCodigoTeclado(m_lista, m_par, edCodigo->text())) {
        edCodigo->selectAll();
        edCodigo->setFocus();
        return;
    }
    // The product just accepted is the last of m_lista, so the grid row and the labels are filled
    // from what the list stored, not from the typed text. The reference must not be used after
    // another addition to the list.
    const ItemCombinacao &it = m_lista.itens().back();
    const QString valor = it.PNI_VLRUNIT.format(QStringLiteral("###,###,##0.00")).trimmed();
    QList<QStandardItem *> linha{new QStandardItem(it.CodigoBarras()), new QStandardItem(it.ProdutoNivel()),
                                 new QStandardItem(it.PRO_UNIDADE), new QStandardItem(valor)};
    linha[3]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_modelo->appendRow(linha);
    lblDescricao->setText(it.ProdutoNivel());
    lblUnidade->setText(it.PRO_UNIDADE);
    lblValorUnitario->setText(valor);
    edCodigo->clear();
    edCodigo->setFocus();
}

// A search result counts only when both product and level are above 0. Its code is then put in the
// field and added as if typed, so the same checks apply. With no search supplied, only the focus
// returns to the field.
void TfrmCombProduto::consultarProduto()
{
    int produto = 0, nivel = 0;
    if (m_par.ConsultarProduto && m_par.ConsultarProduto(produto, nivel) && produto > 0 && nivel > 0) {
        edCodigo->setText(QString::number(produto));
        adicionar();
    }
    edCodigo->setFocus();
}

// Until the list says it can be confirmed, the window stays open and the operator goes on typing.
void TfrmCombProduto::confirmar()
{
    if (!m_lista.PodeConfirmar()) {
        edCodigo->setFocus();
        return;
    }
    accept();
}

// accept() and reject() both come through here. Returning without calling the base method is what
// keeps the window open when the operator decides not to cancel. The question comes before the
// opening time is given back, so a refused cancel leaves that time in place.
void TfrmCombProduto::done(int r)
{
    // Closing without confirming asks first when products were picked.
    if (r != QDialog::Accepted && m_lista.quantidade() > 0
        && !Untfuncoes::Confirmar(QStringLiteral("Deseja realmente cancelar a Combinação de Produto?"), false, 2)) {
        edCodigo->setFocus();
        return;
    }
    // "Cancelar" gives back the sale's opening time that this window took.
    if (r != QDialog::Accepted && m_tomouHora && m_peloBotaoCancelar)
        MDIdentity->gb_GerouHoraAberVend = false;
    DialogoVenda::done(r);
}

ResultadoCombinacao TfrmCombProduto::ExibirForm(const ParametrosCombinacao &par)
{
    // The result starts with the numbers and total the sale already has, so a refused opening or a
    // cancel returns them unchanged.
    ResultadoCombinacao res{.VEN_CONTROLE = par.VEN_CONTROLE, .VIT_NUMLANCTO = par.VIT_NUMLANCTO,
                            .VIT_NUMLANCTOF = par.VIT_NUMLANCTOF, .vTotBruto = par.vTotBruto,
                            .VIT_HRPRODUCAOINI = par.VIT_HRPRODUCAOINI};
    if (!PodeAbrir(par))
        return res;
    bool confirmado = false;
    std::vector<ItemCombinacao> itens;
    QString observacao;
    {
        // The inner block destroys the window before the launch begins. The products and the
        // observation are therefore copied out first, as they are members of the window.
        TfrmCombProduto f(par);
        // Remembers whether this window took the sale's opening time; done() needs it to know if
        // there is something to give back.
        f.m_tomouHora = MDVenda->InicVariRestProd();
        confirmado = f.execSobreFundo() == QDialog::Accepted;
        itens = f.m_lista.itens();
        observacao = f.m_observacao;
    }
    if (confirmado)
        res = Lancar(par, itens, observacao, false);
    // Runs after a launch and after a cancel alike, but not when PodeAbrir() refused the window.
    ImprimirDeptoAposJanela(par);
    return res;
}
