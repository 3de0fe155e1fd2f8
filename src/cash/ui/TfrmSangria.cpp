#include "cash/ui/TfrmSangria.h"

#include "cash/TmdSangria.h"
#include "cash/ui/DelegadoValorGrade.h"
#include "core/TMDIdentity.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The methods of the entry: name and amount; the amount is typed in mode "I" only.
class ModeloFinalizadoresSangria : public QAbstractTableModel
{
public:
    explicit ModeloFinalizadoresSangria(TmdSangria &r, QObject *pai) : QAbstractTableModel(pai), m_r(r) {}
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_r.finalizadores.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return s == 0 ? QStringLiteral("Forma de pagamento") : QStringLiteral("Valor");
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!existe(i))
            return {};
        const SangriaFinalizador &f = m_r.finalizadores.at(size_t(i.row()));
        if (role == Qt::DisplayRole)
            return i.column() == 0 ? f.FIN_NOME : f.SAF_VALOR.format(QStringLiteral("###,##0.00"));
        if (role == Qt::EditRole && i.column() == 1)
            return f.SAF_VALOR.format(QStringLiteral("0.00"));
        if (role == Qt::TextAlignmentRole && i.column() == 1)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (i.column() == 1 && m_r.modo == TmdSangria::I)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        // An amount still open when the entry is dropped ("Cancelar") has no row left to go to.
        if (role != Qt::EditRole || i.column() != 1 || !existe(i))
            return false;
        if (!TextoValido(v.toString()))
            return false;
        QString t = v.toString().trimmed();
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        bool ok = false;
        const Currency c = t.isEmpty() ? Currency() : Currency::fromString(t, &ok);
        if (!t.isEmpty() && !ok)
            return false;
        m_r.finalizadores[size_t(i.row())].SAF_VALOR = c;
        emit dataChanged(i, i);
        return true;
    }
    // Digits and one comma (a point is taken as the comma); anything else leaves the amount.
    static bool TextoValido(const QString &texto)
    {
        static const QRegularExpression valido(QStringLiteral("^\\d{0,6}(,\\d{0,2})?$"));
        return valido.match(texto.trimmed().replace(QLatin1Char('.'), QLatin1Char(','))).hasMatch();
    }
    void recarregar()
    {
        beginResetModel();
        endResetModel();
    }

private:
    bool existe(const QModelIndex &i) const { return i.row() >= 0 && size_t(i.row()) < m_r.finalizadores.size(); }

    TmdSangria &m_r;
};

TfrmSangria::TfrmSangria(QWidget *parent)
    : TelaMovimento(QStringLiteral("frmSangria"), QStringLiteral("Sangria de Caixa"),
                    QStringLiteral("SANGRIA DE CAIXA"), parent),
      m_regras(std::make_unique<TmdSangria>())
{
    btConsultar->setText(QStringLiteral("Consultar sangria [F2]"));
    usarMovimento(*m_regras, QStringLiteral("SAN"));
    btIncluir->setText(QStringLiteral("Incluir [F3]"));
    btExcluir->setText(QStringLiteral("Estornar sangria [F4]"));
    btSalvar->setText(QStringLiteral("Confirmar [F5]"));
    btCancelar->setText(QStringLiteral("Cancelar [F6]"));
    btnFechar->setText(QStringLiteral("&Sair [ESC]"));
    lbCancelada->setText(QStringLiteral("SANGRIA CANCELADA"));

    lbFormas = rotulo(QStringLiteral("Formas de Pagamento"));
    grade()->addWidget(lbFormas, 2, 0, Qt::AlignTop);
    dbcgFinalizadores = new QTableView(cartao());
    dbcgFinalizadores->setObjectName(QStringLiteral("dbcgFinalizadores"));
    m_modelo = new ModeloFinalizadoresSangria(*m_regras, this);
    dbcgFinalizadores->setModel(m_modelo);
    dbcgFinalizadores->verticalHeader()->hide();
    dbcgFinalizadores->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    dbcgFinalizadores->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    dbcgFinalizadores->setColumnWidth(1, 140);
    dbcgFinalizadores->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbcgFinalizadores->setSelectionMode(QAbstractItemView::SingleSelection);
    // The amount typed after a double-click, a key or a move of the row stays in its row: Enter and
    // Down go to the next method's amount, Up to the one above.
    DelegadoValorGrade::Instalar(dbcgFinalizadores, {.coluna = 1, .textoValido = &ModeloFinalizadoresSangria::TextoValido});
    dbcgFinalizadores->setMinimumHeight(170);
    dbcgFinalizadores->installEventFilter(this);
    grade()->addWidget(dbcgFinalizadores, 2, 1);
    lbVlrTotal = new QLabel(cartao());
    lbVlrTotal->setObjectName(QStringLiteral("lbVlrTotal"));
    lbVlrTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = lbVlrTotal->font();
    f.setPointSize(16);
    f.setBold(true);
    lbVlrTotal->setFont(f);
    grade()->addWidget(rotulo(QStringLiteral("Total")), 3, 0);
    grade()->addWidget(lbVlrTotal, 3, 1);
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this] { mostrarTotal(); });
    // Only the amounts take the cursor: a method's name is read, not typed.
    connect(dbcgFinalizadores->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid() && i.column() == 0)
            dbcgFinalizadores->setCurrentIndex(m_modelo->index(i.row(), 1));
    });
    mostrar();
}

bool TfrmSangria::eventFilter(QObject *o, QEvent *e)
{
    if (o == dbcgFinalizadores && e->type() == QEvent::FocusIn && m_regras->modo == TmdSangria::I
        && !dbcgFinalizadores->currentIndex().isValid() && m_modelo->rowCount() > 0)
        dbcgFinalizadores->setCurrentIndex(m_modelo->index(0, 1));
    if (o == dbcgFinalizadores && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter on the grid itself (no amount being typed) goes to the next method's amount.
            const int linha = dbcgFinalizadores->currentIndex().row() + 1;
            if (linha < m_modelo->rowCount())
                dbcgFinalizadores->setCurrentIndex(m_modelo->index(linha, 1));
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            edHistorico->setFocus();
            return true;
        }
    }
    return TelaMovimento::eventFilter(o, e);
}

TfrmSangria::~TfrmSangria() = default;

void TfrmSangria::mostrarTotal()
{
    m_regras->RecalcularTotal();
    const QString simbolo = MDIdentity->sMOE_SIMBOLO;
    lbVlrTotal->setText(simbolo + m_regras->total.format(QStringLiteral(" ###,###,##0.00")));
}

// The widgets after the rules moved on.
void TfrmSangria::mostrar()
{
    const bool b = m_regras->modo == TmdSangria::B;
    mostrarMovimento(m_regras->cancelada == QLatin1String("S"));
    lbFormas->setVisible(!b);
    dbcgFinalizadores->setVisible(!b);
    m_modelo->recarregar();
    mostrarTotal();
}

void TfrmSangria::entrarControle()
{
    const int proximo = m_regras->EntrarControle();
    edHistorico->clear();
    mostrar();
    edControle->setText(QString::number(proximo));
    edControle->selectAll();
}

void TfrmSangria::analisar(bool perguntar)
{
    const TmdSangria::Analise a = m_regras->AnalisarControle(edControle->text(), perguntar);
    if (a == TmdSangria::Analise::Novo || a == TmdSangria::Analise::Existente) {
        mostrar();
        if (a == TmdSangria::Analise::Novo)
            edHistorico->setFocus();
        else
            dbcgFinalizadores->setFocus();
        return;
    }
    if (a == TmdSangria::Analise::Invalido)
        edControle->clear();
    else
        entrarControle();
    edControle->setFocus();
    edControle->selectAll();
}

void TfrmSangria::finalizar()
{
    TmdSangria &r = *m_regras;
    if (r.modo != TmdSangria::I)
        return;
    // An amount still being typed counts: the editor hands it over when it loses the focus.
    if (QWidget *foco = QApplication::focusWidget(); foco && dbcgFinalizadores->isAncestorOf(foco))
        dbcgFinalizadores->setFocus();
    r.historico = edHistorico->text();
    if (r.Finalizar()) {
        edControle->setFocus();
        entrarControle();
        return;
    }
    mostrar();
    if (r.ultimaFalha == TmdSangria::Falha::Historico)
        edHistorico->setFocus();
    else if (r.modo == TmdSangria::I)
        dbcgFinalizadores->setFocus();
    else
        edControle->setFocus();
}

void TfrmSangria::estornar()
{
    if (m_regras->Estornar())
        edControle->setFocus();
    entrarControle();
    edControle->setFocus();
}

void TfrmSangria::escapeOutro()
{
    if (dbcgFinalizadores->hasFocus())
        edHistorico->setFocus();
}

void TfrmSangria::ExibirForm()
{
    exibir<TfrmSangria>();
}
