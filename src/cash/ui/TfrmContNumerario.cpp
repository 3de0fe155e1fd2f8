#include "cash/ui/TfrmContNumerario.h"

#include "cash/ContNumerario.h"
#include "cash/ui/FichaCaixa.h"
#include "cash/ui/ModeloContagem.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "fiscal/ecf/ui/Untfuncoes_ecf_rodape.h"
#include "shell/kit/Barras.h"
#include "shell/kit/DialogoMendro.h"
#include "shell/kit/TInterface.h"
#include "shell/kit/Untfuncoes_tela.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The grid's delegate (only the counted amount is editable): "." becomes ","; a text the count
// refuses is told and stays in the field for the operator to mend. Enter and Down go to the next
// row's amount, Up to the one above, by moving the grid's current row: the grid itself stores the
// amount and opens the next editor. Enter on the last row goes on to "Explicação".
class DelegadoValor : public QStyledItemDelegate
{
public:
    DelegadoValor(QTableView *grade, QLineEdit *explicacao) : QStyledItemDelegate(grade), m_grade(grade), m_explicacao(explicacao) {}

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("edtValor"));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (!t.contains(QLatin1Char('.')))
                return;
            QString n = t;
            const int pos = e->cursorPosition();
            n.replace(QLatin1Char('.'), QLatin1Char(','));
            e->setText(n);
            e->setCursorPosition(pos);
        });
        return e;
    }

    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        auto *e = static_cast<QLineEdit *>(editor);
        if (m_pendente.isValid() && m_pendente == i) {
            e->setText(m_texto);
            m_pendente = QPersistentModelIndex();
        } else {
            e->setText(i.data(Qt::EditRole).toString());
        }
        e->selectAll();
    }

    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &i) const override
    {
        const QString texto = static_cast<QLineEdit *>(editor)->text();
        if (modelo->setData(i, ContNumerario::Normalizar(texto).isEmpty() && texto.trimmed().isEmpty() ? QString() : texto,
                            Qt::EditRole))
            return;
        // Refused (told by the count): the same text comes back in the field.
        m_pendente = i;
        m_texto = texto;
        QPointer<QTableView> g = m_grade;
        const QPersistentModelIndex alvo = i;
        QTimer::singleShot(0, g, [g, alvo] {
            if (g && alvo.isValid()) {
                g->setCurrentIndex(alvo);
                g->edit(alvo);
            }
        });
    }

protected:
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        auto *e = qobject_cast<QLineEdit *>(o);
        // Leaving the field with a text the count refuses (its message box takes the focus, or a
        // click elsewhere) stores nothing and says nothing more: the text stays for Enter or F5.
        if (e && ev->type() == QEvent::FocusOut && !ContNumerario::TextoValido(e->text()))
            return true;
        if (e && ev->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(ev)->key();
            const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
            if (!enter && k != Qt::Key_Down && k != Qt::Key_Up)
                return QStyledItemDelegate::eventFilter(o, ev);
            if (!ContNumerario::TextoValido(e->text())) {
                emit commitData(e); // told by the count; the field opens again with the text
                return true;
            }
            const int destino = m_grade->currentIndex().row() + (k == Qt::Key_Up ? -1 : 1);
            if (destino >= 0 && destino < m_grade->model()->rowCount()) {
                // The grid stores this amount and, by its edit triggers, opens the next one.
                m_grade->setCurrentIndex(m_grade->model()->index(destino, ModeloContagem::ColManual));
            } else if (enter) {
                emit commitData(e);
                emit closeEditor(e, NoHint);
                m_explicacao->setFocus();
            }
            return true;
        }
        return QStyledItemDelegate::eventFilter(o, ev);
    }

private:
    QTableView *m_grade;
    QLineEdit *m_explicacao;
    mutable QPersistentModelIndex m_pendente;
    mutable QString m_texto;
};

} // namespace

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
    v->addWidget(Untfuncoes::CriarRotulo(ficha, QStringLiteral("Digite o valor contado de cada forma de pagamento."), 10, false,
                                         QColor(0x5b, 0x6b, 0x7d)));
    grdContagem = new QTableView(ficha);
    grdContagem->setObjectName(QStringLiteral("grdContagem"));
    modelo = new ModeloContagem(*m_regras, grdContagem);
    grdContagem->setModel(modelo);
    grdContagem->verticalHeader()->setVisible(false);
    grdContagem->verticalHeader()->setDefaultSectionSize(34);
    grdContagem->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContagem->setSelectionMode(QAbstractItemView::SingleSelection);
    // A new current row opens its amount for typing (CurrentChanged), as does any key.
    grdContagem->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdContagem->horizontalHeader()->setSectionResizeMode(ModeloContagem::ColNome, QHeaderView::Stretch);
    grdContagem->setColumnHidden(ModeloContagem::ColCodigo, true);
    for (int c : {int(ModeloContagem::ColSistema), int(ModeloContagem::ColManual)})
        grdContagem->setColumnWidth(c, 170);
    grdContagem->setColumnWidth(ModeloContagem::ColTipo, 130);
    grdContagem->setMinimumHeight(34 * 9 + 40);
    grdContagem->setMinimumWidth(860);
    v->addWidget(grdContagem, 1);

    auto *totais = new QGridLayout;
    totais->setHorizontalSpacing(14);
    auto valorTotal = [ficha](const QString &nome) {
        auto *l = new QLabel(ficha);
        l->setObjectName(nome);
        l->setProperty("papel", QStringLiteral("valor"));
        l->setMinimumWidth(150);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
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

    // The grid's own delegate, so that the grid that opens an editor is the one that lets it go.
    grdContagem->setItemDelegate(new DelegadoValor(grdContagem, memExplicacao));
    // Blind count: nothing of the system's figures.
    const bool sis = m_regras->exibirSistema;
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
    mostrarTotais();
}

TfrmContNumerario::~TfrmContNumerario() = default;

void TfrmContNumerario::mostrarTotais()
{
    const ContNumerario &r = *m_regras;
    const QString m = QStringLiteral("###,##0.00");
    ccyContSistema->setText(r.totalSistema.format(m));
    ccyContManual->setText(r.totalManual.format(m));
    ccyDiferenca->setText(r.diferenca.format(m));
    ccyDiferenca->setStyleSheet(r.diferenca.isNegative() ? QStringLiteral("color: #b00020;") : QString());
    lblPercManual->setText(ModeloContagem::Porcento(r.percManual));
    lblPercDiferenca->setText(ModeloContagem::Porcento(r.percDiferenca));
}

void TfrmContNumerario::confirmar()
{
    // An amount still in the editor is taken first; one the count refuses stops here, kept.
    auto *ed = grdContagem->findChild<QLineEdit *>(QStringLiteral("edtValor"));
    if (ed && ed->isVisible()) {
        if (!ContNumerario::TextoValido(ed->text())) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), ContNumerario::MensagemValorInvalido());
            ed->setFocus();
            return;
        }
        QMetaObject::invokeMethod(grdContagem, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, ed));
        QMetaObject::invokeMethod(grdContagem, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, ed),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    m_regras->Explicacao = memExplicacao->text();
    if (m_regras->Confirmar()) {
        m_podeFechar = true;
        accept();
        return;
    }
    m_regras->Recalcular();
    mostrarTotais();
    if (m_regras->diferenca.isNegative() && memExplicacao->text().trimmed().isEmpty())
        memExplicacao->setFocus();
    else
        grdContagem->setFocus();
}

void TfrmContNumerario::cancelar()
{
    if (m_regras->Cancelar()) {
        m_podeFechar = true;
        QDialog::reject();
    }
}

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
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QDialog::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F5: confirmar(); return;
    case Qt::Key_Escape: cancelar(); return;
    case Qt::Key_F12: Untecf::MenuFiscal(); return;
    case Qt::Key_Return:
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
