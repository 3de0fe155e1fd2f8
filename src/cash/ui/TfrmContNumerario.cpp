/*
 * Runs the keyboard cash count: the operator types the counted amounts into a grid, sees the
 * totals follow and confirms or cancels. The arithmetic and the decisions belong to the
 * ContNumerario object the dialog owns; the grid model works over it, and the screen only shows
 * its figures and asks it to confirm or cancel. Each data change in the model refreshes the
 * totals. Closing goes through confirmar or cancelar, and m_podeFechar records that the rules
 * agreed to it. ExibirForm builds the rules first and opens the window only if that succeeds.
 */
#include "cash/ui/TfrmContNumerario.h"

#include "cash/ContNumerario.h"
#include "cash/ui/DelegadoValorGrade.h"
#include "cash/ui/FichaCaixa.h"
#include "cash/ui/ModeloContagem.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The rules must arrive already built: the constructor reads the instruction text, the totals and
// exibirSistema from them. m_regras is set in the initializer list because the body uses it from
// the first widgets on; the regras parameter is null after the move.
TfrmContNumerario::TfrmContNumerario(std::unique_ptr<ContNumerario> regras, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras))
{
    setObjectName(QStringLiteral("frmContNumerario"));
    setWindowTitle(QStringLiteral("Contagem numerário"));
    setStyleSheet(FichaCaixaEstilo::folha() + QStringLiteral("QTableView { background: white; font-size: 12pt; }"));
    QFont f = font();
    f.setPointSize(11);
    setFont(f);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *titulo = new QWidget(this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTituloSimples(titulo, false, QStringLiteral("FECHAMENTO DE CAIXA"), false);
    layout->addWidget(titulo);

    auto *ficha = new QFrame(this);
    ficha->setObjectName(QStringLiteral("pnlFicha"));
    auto *v = new QVBoxLayout(ficha);
    v->setContentsMargins(30, 20, 30, 20);
    v->addWidget(Untfuncoes::CriarRotulo(ficha, QStringLiteral("Fechamento de Caixa"), 18, true, MendroInterface->corEscura));
    auto *instrucao = Untfuncoes::CriarRotulo(ficha, m_regras->InstrucaoContagem(), 10, false, QColor(0x5b, 0x6b, 0x7d));
    instrucao->setObjectName(QStringLiteral("lblInstrucao"));
    instrucao->setWordWrap(true);
    v->addWidget(instrucao);
    grdContagem = new QTableView(ficha);
    grdContagem->setObjectName(QStringLiteral("grdContagem"));
    // The model works on the dialog's own rules object, so the figures mostrarTotais reads are
    // those behind the grid.
    modelo = new ModeloContagem(*m_regras, grdContagem);
    grdContagem->setModel(modelo);
    grdContagem->verticalHeader()->setVisible(false);
    grdContagem->verticalHeader()->setDefaultSectionSize(34);
    grdContagem->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContagem->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContagem->horizontalHeader()->setSectionResizeMode(ModeloContagem::ColNome, QHeaderView::Stretch);
    grdContagem->setColumnHidden(ModeloContagem::ColCodigo, true);
    // The enumerators are cast to int so that the braced list has one plain type to loop over.
    for (int c : {int(ModeloContagem::ColSistema), int(ModeloContagem::ColManual)})
        grdContagem->setColumnWidth(c, 170);
    grdContagem->setColumnWidth(ModeloContagem::ColTipo, 130);
    // Height for nine rows of 34 pixels plus 40 more, 346 in all. The 34 repeats the default row
    // height set above, so change both together.
    grdContagem->setMinimumHeight(34 * 9 + 40);
    grdContagem->setMinimumWidth(860);
    v->addWidget(grdContagem, 1);

    auto *totais = new QGridLayout;
    totais->setHorizontalSpacing(14);
    // Builds one right-aligned figure label. The object name is also how style sheets or findChild
    // can reach it.
    auto valorTotal = [ficha](const QString &nome) {
        auto *l = new QLabel(ficha);
        l->setObjectName(nome);
        l->setProperty("papel", QStringLiteral("valor"));
        l->setMinimumWidth(150);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // This caption is kept in a member because the blind count has to hide it with its figure. The
    // "Contagem manual" caption stays visible in both modes and needs no member.
    lblContSistema = FichaCaixaEstilo::rotulo(ficha, QStringLiteral("Contagem do sistema"));
    ccyContSistema = valorTotal(QStringLiteral("ccyContSistema"));
    ccyContManual = valorTotal(QStringLiteral("ccyContManual"));
    lblPercManual = valorTotal(QStringLiteral("lblPercManual"));
    lblDiferenca = FichaCaixaEstilo::rotulo(ficha, QStringLiteral("Diferença de caixa"));
    ccyDiferenca = valorTotal(QStringLiteral("ccyDiferenca"));
    lblPercDiferenca = valorTotal(QStringLiteral("lblPercDiferenca"));
    totais->addWidget(lblContSistema, 0, 0);
    totais->addWidget(ccyContSistema, 0, 1);
    totais->addWidget(FichaCaixaEstilo::rotulo(ficha, QStringLiteral("Contagem manual")), 1, 0);
    totais->addWidget(ccyContManual, 1, 1);
    totais->addWidget(lblPercManual, 1, 2);
    totais->addWidget(lblDiferenca, 2, 0);
    totais->addWidget(ccyDiferenca, 2, 1);
    totais->addWidget(lblPercDiferenca, 2, 2);
    totais->addWidget(FichaCaixaEstilo::rotulo(ficha, QStringLiteral("Explicação ")), 3, 0);
    memExplicacao = new QLineEdit(ficha);
    memExplicacao->setObjectName(QStringLiteral("memExplicacao"));
    memExplicacao->setMaxLength(40);
    // The field spans columns 1 to 3. Only column 3 stretches, so the explanation gets the spare
    // width while the figure columns above stay compact.
    totais->addWidget(memExplicacao, 3, 1, 1, 3);
    totais->setColumnStretch(3, 1);
    v->addSpacing(10);
    v->addLayout(totais);

    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(24, 16, 24, 16);
    centro->addStretch(1);
    centro->addWidget(ficha, 0);
    centro->addStretch(1);
    layout->addLayout(centro, 1);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(24, 0, 24, 18);
    btConfirmar = new QPushButton(QStringLiteral("&Confirmar [F5]"), this);
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    btCancelar = new QPushButton(QStringLiteral("Cancelar [ESC]"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    FichaCaixaEstilo::botao(btConfirmar, false);
    FichaCaixaEstilo::botao(btCancelar, false);
    DialogoMendro::estiloBotaoPrincipal(btConfirmar);
    botoes->addStretch(1);
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btCancelar);
    layout->addLayout(botoes);
    m_rodape = new QWidget(this);
    m_rodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(m_rodape, true, false);
    layout->addWidget(m_rodape);

    // Only the counted amount is editable; a text the count refuses is told by it and stays typed;
    // Enter on the last row goes on to "Explicação".
    DelegadoValorGrade::Instalar(grdContagem, {.coluna = ModeloContagem::ColManual,
                                               .textoValido = &ContNumerario::TextoValido,
                                               .aposUltima = [this] { memExplicacao->setFocus(); },
                                               .somenteValor = true,
                                               .tamanhoMaximo = ContNumerario::TamanhoCampo});
    // Blind count: nothing of the system's figures.
    const bool sis = m_regras->exibirSistema;
    // With exibirSistema false the grid loses the system amount and both percentage columns, and
    // the loop below hides the matching totals. The difference must go too, since system amount
    // and counted amount could be worked out from each other through it. The hidden labels still
    // receive their texts in mostrarTotais.
    grdContagem->setColumnHidden(ModeloContagem::ColSistema, !sis);
    grdContagem->setColumnHidden(ModeloContagem::ColPercSistema, !sis);
    grdContagem->setColumnHidden(ModeloContagem::ColPercManual, !sis);
    for (QWidget *w : {static_cast<QWidget *>(lblContSistema), static_cast<QWidget *>(ccyContSistema),
                       static_cast<QWidget *>(lblPercManual), static_cast<QWidget *>(lblDiferenca),
                       static_cast<QWidget *>(ccyDiferenca), static_cast<QWidget *>(lblPercDiferenca)})
        w->setVisible(sis);
    connect(modelo, &QAbstractItemModel::dataChanged, this, &TfrmContNumerario::mostrarTotais);
    connect(btConfirmar, &QPushButton::clicked, this, &TfrmContNumerario::confirmar);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmContNumerario::cancelar);
    // No dataChanged has reached the dialog yet, so the labels are filled once by hand.
    mostrarTotais();
}

// Defined here because deleting ContNumerario needs its full type, which the header only declares.
// m_regras is destroyed before the child widgets, which the QWidget base deletes afterwards, so a
// child must not use the rules while it is being destroyed.
TfrmContNumerario::~TfrmContNumerario() = default;

// Formats what the rules already hold and calculates nothing. A caller whose figures may be stale
// has to call Recalcular first, as confirmar does after a refusal.
void TfrmContNumerario::mostrarTotais()
{
    const ContNumerario &r = *m_regras;
    const QString m = QStringLiteral("###,##0.00");
    ccyContSistema->setText(r.totalSistema.format(m));
    ccyContManual->setText(r.totalManual.format(m));
    ccyDiferenca->setText(r.diferenca.format(m));
    // A shortage is shown in red. The empty sheet in the other case matters: when the difference
    // goes from -5.00 back to 0.00, it removes the red left by the earlier call.
    ccyDiferenca->setStyleSheet(r.diferenca.isNegative() ? QStringLiteral("color: #b00020;") : QString());
    lblPercManual->setText(ModeloContagem::Porcento(r.percManual));
    lblPercDiferenca->setText(ModeloContagem::Porcento(r.percDiferenca));
}

// Takes the pending edit, then the explanation, then asks the rules to confirm. That order
// matters, because Confirmar works on what the rules hold and not on what the widgets show.
void TfrmContNumerario::confirmar()
{
    // An amount still in the editor is taken first; one the count refuses stops here, kept.
    auto *ed = grdContagem->findChild<QLineEdit *>(QStringLiteral("edtValor"));
    // The editor exists only while a cell is being edited, so null is normal here. The visibility
    // test skips a closed editor that is still waiting to be deleted.
    if (ed && ed->isVisible()) {
        if (!ContNumerario::TextoValido(ed->text())) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), ContNumerario::MensagemValorInvalido());
            ed->setFocus();
            return;
        }
        // commitData and closeEditor are protected slots of the view, hence the calls by name. The
        // direct connection runs them at once, so the amount is in the model before Confirmar is
        // asked. Committing comes first, since closing the editor alone would drop the typed text.
        QMetaObject::invokeMethod(grdContagem, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, ed));
        QMetaObject::invokeMethod(grdContagem, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, ed),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    m_regras->Explicacao = memExplicacao->text();
    if (m_regras->Confirmar()) {
        // Raised before closing, so that a reject() arriving from now on closes the dialog instead
        // of asking the rules to cancel.
        m_podeFechar = true;
        accept();
        return;
    }
    // The rules refused, so the window stays open with fresh figures and the focus goes where work
    // is left. A difference of -10.00 with a blank explanation leads to the explanation; the same
    // difference with a text, or a difference of zero or more, leads back to the grid.
    m_regras->Recalcular();
    mostrarTotais();
    if (m_regras->diferenca.isNegative() && memExplicacao->text().trimmed().isEmpty())
        memExplicacao->setFocus();
    else
        grdContagem->setFocus();
}

// The rules may refuse the cancel, and then the window simply stays open. The base reject is
// called by name, which skips the override below.
void TfrmContNumerario::cancelar()
{
    if (m_regras->Cancelar()) {
        m_podeFechar = true;
        QDialog::reject();
    }
}

// Closing the window by its frame also ends here, because QDialog turns a close into reject().
// Without this override the count could be left without asking the rules.
void TfrmContNumerario::reject()
{
    if (m_podeFechar) {
        QDialog::reject();
        return;
    }
    cancelar();
}

void TfrmContNumerario::keyPressEvent(QKeyEvent *e)
{
    // The keypad modifier is not in this mask, so the Enter of the numeric keypad still works as a
    // plain key below.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QDialog::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F5: confirmar(); return;
    case Qt::Key_Escape: cancelar(); return;
    case Qt::Key_F12: Untecf::MenuFiscal(); return;
    case Qt::Key_Return:
    // Enter moves to the next field. Left to QDialog it could press the default button and confirm
    // the count too early.
    case Qt::Key_Enter: focusNextChild(); return;
    default: QDialog::keyPressEvent(e);
    }
}

void TfrmContNumerario::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Untfuncoes::ExibirMenuFiscal(m_rodape);
    if (modelo->rowCount() > 0) {
        // The first counted amount takes the typing at once.
        QTimer::singleShot(0, this, [this] {
            const QModelIndex i = modelo->index(0, ModeloContagem::ColManual);
            grdContagem->setFocus();
            grdContagem->setCurrentIndex(i);
            // Making the cell current may already have opened its editor, depending on the view's
            // edit triggers. That editor is then just focused, and edit() is called only when
            // there is none.
            if (auto *ed = grdContagem->findChild<QLineEdit *>(QStringLiteral("edtValor")))
                ed->setFocus();
            else
                grdContagem->edit(i);
        });
    } else {
        memExplicacao->setFocus();
    }
}

void TfrmContNumerario::paintEvent(QPaintEvent *)
{
    FichaCaixaEstilo::pintarFundo(this);
}

// Returns false without showing anything when the rules cannot be built. An accepted dialog is not
// enough for true: gravado must be set as well. It is read through frm because the rules were
// moved into the dialog.
bool TfrmContNumerario::ExibirForm(int LOJ_CODIGO, int PDV_CODIGO, const QDate &CAI_DATA, int CAI_ABERTURA, Currency Troco,
                                   bool CancelarProcesso)
{
    auto regras = std::make_unique<ContNumerario>(false);
    if (!regras->Construir(LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, Troco, CancelarProcesso))
        return false;
    TfrmContNumerario frm(std::move(regras));
    frm.setWindowState(Qt::WindowFullScreen);
    return frm.exec() == QDialog::Accepted && frm.regras().gravado;
}
