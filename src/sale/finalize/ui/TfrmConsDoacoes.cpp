#include "sale/finalize/ui/TfrmConsDoacoes.h"

#include "fiscal/invoice/ui/TfrmMensRetoOper.h"
#include "sale/finalize/ConsDoacoes.h"
#include "kit/DialogoVenda.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

class ModeloDoacoes : public QAbstractTableModel
{
public:
    std::vector<LinhaDoacao> linhas;

    void definir(std::vector<LinhaDoacao> l)
    {
        beginResetModel();
        linhas = std::move(l);
        endResetModel();
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(linhas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 9; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char *const t[] = {"Data", "Tipo de Venda", "Controle", "Mesa/Cartão/Série", "Total Venda..:",
                                        "Doação..:", "Doação Cancelada..:", "Justificativa Canc..:", "COO Doação..:"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 9)
            return QString::fromUtf8(t[s]);
        return {};
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || role != Qt::DisplayRole)
            return {};
        const LinhaDoacao &l = linhas[size_t(i.row())];
        switch (i.column()) {
        case 0: return l.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy"));
        case 1: return l.TIPOVENDA;
        case 2:
        case 3: {
            // Each control under the caption of its sale type ("Pedido..: 57", "Mesa..: 8").
            const std::pair<QString, QString> legendas = ConsDoacoes::Legendas(l.VEN_TIPOVENDA);
            const QString &legenda = i.column() == 2 ? legendas.first : legendas.second;
            const QString &valor = i.column() == 2 ? l.CTRL1 : l.CTRL2;
            return legenda.isEmpty() || valor.isEmpty() ? valor : legenda + QLatin1Char(' ') + valor;
        }
        case 4: return l.VEN_VLRTOTAL.format(QStringLiteral("#,##0.00"));
        case 5: return l.VEN_VLRDOACAO.format(QStringLiteral("#,##0.00"));
        case 6: return l.CANC;
        case 7: return l.JUS_DESCRICAO;
        case 8: return l.VEN_COODOCDOACAO;
        default: return {};
        }
    }
};

// The justification of the cancellation, from the store's shared picker of justifications for
// donations (where one may also be registered); an empty one when none was chosen.
Justificativa escolherJustificativa()
{
    int codigo = 0;
    QString texto;
    TfrmJustificativaNFCE::ExibirForm(QStringLiteral("D"), codigo, texto);
    return {codigo, texto};
}

} // namespace

void TfrmConsDoacoes::ExibirForm()
{
    DialogoVenda d(QStringLiteral("Consulta de Doações"));
    d.setObjectName(QStringLiteral("frmConsDoacoes"));
    // no sale type; the close button closes as "Fechar [F7]" (Esc only steps back a control)
    d.telaCheiaVenda({.fechar = true, .corpoInteiro = true, .relogioSegundos = 30, .aoFechar = [&d] { d.reject(); }});
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Tipo de Venda"), d.corpo()));
    auto *cbTipo = new QComboBox(d.corpo());
    cbTipo->setObjectName(QStringLiteral("cbTipoVenda"));
    cbTipo->addItems({QStringLiteral("Todos"), QStringLiteral("Balcão"), QStringLiteral("Delivery"), QStringLiteral("Mesa"),
                      QStringLiteral("Cartão"), QStringLiteral("NF Manual"), QStringLiteral("NF-e")});
    filtros->addWidget(cbTipo);
    filtros->addWidget(new QLabel(QStringLiteral("Doação Cancelada"), d.corpo()));
    auto *cbCanc = new QComboBox(d.corpo());
    cbCanc->setObjectName(QStringLiteral("cbDoacaoCancelada"));
    cbCanc->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
    filtros->addWidget(cbCanc);
    d.layoutCorpo()->addLayout(filtros);

    ModeloDoacoes modelo;
    auto *grade = new QTableView(d.corpo());
    grade->setObjectName(QStringLiteral("grdDoacoes"));
    grade->setModel(&modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each column as wide as its caption or its widest value, so no caption is cut.
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setMinimumSize(900, 400);
    d.layoutCorpo()->addWidget(grade);

    auto consultar = [&](int voltarA) {
        modelo.definir(ConsDoacoes::Consultar(cbTipo->currentIndex(), cbCanc->currentIndex()));
        int linha = 0;
        for (int i = 0; i < int(modelo.linhas.size()); ++i)
            if (modelo.linhas[size_t(i)].VEN_CONTROLE == voltarA)
                linha = i;
        if (!modelo.linhas.empty())
            grade->selectRow(linha);
    };
    auto cancelar = [&] {
        const int r = grade->currentIndex().isValid() ? grade->currentIndex().row() : -1;
        if (r < 0 || modelo.linhas.empty())
            return;
        const LinhaDoacao linha = modelo.linhas[size_t(r)];
        if (!ConsDoacoes::PodeCancelar(linha))
            return;
        const Justificativa j = escolherJustificativa();
        // A failure was told by the rules; the list is read again all the same.
        (void)ConsDoacoes::Cancelar(linha, j);
        consultar(linha.VEN_CONTROLE);
    };
    // Two buttons page the list, a page of the rows in view at a time.
    auto paginar = [&](int sentido) {
        if (modelo.linhas.empty())
            return;
        const int porPagina = qMax(1, grade->viewport()->height() / qMax(1, grade->verticalHeader()->defaultSectionSize()));
        const int r = grade->currentIndex().isValid() ? grade->currentIndex().row() : 0;
        grade->selectRow(qBound(0, r + sentido * porPagina, int(modelo.linhas.size()) - 1));
    };
    // Enter walks the controls, and in the "Doação Cancelada" filter runs the query first; Esc
    // steps back to the previous control.
    auto passar = [&](bool adiante) {
        QWidget *atual = d.focusWidget();
        for (QWidget *w = atual ? (adiante ? atual->nextInFocusChain() : atual->previousInFocusChain()) : nullptr; w && w != atual;
             w = adiante ? w->nextInFocusChain() : w->previousInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == &d) {
                w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return;
            }
    };
    d.aoConfirmar = [&] {
        if (cbCanc->hasFocus())
            consultar(0);
        passar(true);
    };
    d.aoCancelar = [&] { passar(false); };
    d.aoTecla = [&](int key, const QString &) {
        switch (key) {
        case Qt::Key_F2: consultar(0); return true;
        case Qt::Key_F6: cancelar(); return true;
        case Qt::Key_F7: d.reject(); return true;
        default: return false;
        }
    };
    d.botao(QStringLiteral("▲"), [&] { paginar(-1); })->setObjectName(QStringLiteral("btnPaginaAcima"));
    d.botao(QStringLiteral("▼"), [&] { paginar(1); })->setObjectName(QStringLiteral("btnPaginaAbaixo"));
    d.botao(QStringLiteral("Consultar [F2]"), [&] { consultar(0); });
    d.botao(QStringLiteral("Cancelar Doação [F6]"), cancelar);
    d.botao(QStringLiteral("Fechar [F7]"), [&] { d.reject(); });
    consultar(0);
    grade->setFocus();
    d.exec();
}
