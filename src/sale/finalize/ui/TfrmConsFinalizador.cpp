#include "sale/finalize/ui/TfrmConsFinalizador.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/finalize/SelecaoFinalizador.h"
#include "core/input/TMDInput.h"
#include "kit/DialogoVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

class ModeloFinalizadores : public QAbstractTableModel
{
public:
    explicit ModeloFinalizadores(const std::vector<FinalizadorEscolha> &l) : m_l(l) {}
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_l.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return s == 0 ? QStringLiteral("Descrição") : QStringLiteral("Código");
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || role != Qt::DisplayRole)
            return {};
        const FinalizadorEscolha &f = m_l[size_t(i.row())];
        return i.column() == 0 ? QVariant(f.FIN_NOME) : QVariant(f.FIN_CODIGO);
    }

private:
    const std::vector<FinalizadorEscolha> &m_l;
};

} // namespace

bool TfrmConsFinalizador::ExibirForm(int &FIN_CODIGO)
{
    FIN_CODIGO = 0;
    std::vector<FinalizadorEscolha> lista;
    if (!SelecaoFinalizador::ListaConsulta(lista) || lista.empty())
        return false;
    DialogoVenda d(QStringLiteral("Consulta de Finalizadores"));
    d.setObjectName(QStringLiteral("frmConsFinalizador"));
    // the open sale's type (counter to tab card) in the title bar, whose close button leaves as Esc
    d.telaCheiaVenda({.tipoVenda = Untfuncoes::TipoVendaAberta(tvCartao), .fechar = true, .corpoInteiro = true, .relogioSegundos = 30});
    auto *busca = new QLineEdit(d.corpo());
    busca->setObjectName(QStringLiteral("edtPesquisa"));
    auto *grade = new QTableView(d.corpo());
    grade->setObjectName(QStringLiteral("grdFinalizadores"));
    ModeloFinalizadores modelo(lista);
    grade->setModel(&modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grade->verticalHeader()->hide();
    grade->setMinimumSize(480, 300);
    d.layoutCorpo()->addWidget(busca);
    d.layoutCorpo()->addWidget(grade);
    grade->selectRow(0);
    auto atual = [&] { return grade->currentIndex().isValid() ? grade->currentIndex().row() : 0; };
    QObject::connect(busca, &QLineEdit::textChanged, busca, [&](const QString &t) {
        const QString maius = t.toUpper();
        if (maius != t) {
            busca->setText(maius);
            return;
        }
        const int l = SelecaoFinalizador::Localizar(lista, t);
        if (l >= 0)
            grade->selectRow(l);
    });
    d.aoConfirmar = [&] { d.accept(); };
    d.aoTecla = [&](int key, const QString &) {
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int l = qBound(0, atual() + (key == Qt::Key_Up ? -1 : 1), int(lista.size()) - 1);
            grade->selectRow(l);
            return true;
        }
        return false;
    };
    QObject::connect(grade, &QTableView::doubleClicked, grade, [&] { d.accept(); });
    d.botoesConfirmarCancelar(false, [&] { d.accept(); });
    busca->setFocus();
    if (d.exec() != QDialog::Accepted)
        return false;
    FIN_CODIGO = lista[size_t(atual())].FIN_CODIGO;
    return true;
}

std::optional<TfrmTouchSelecionarFinalizador::Finalizador> TfrmTouchSelecionarFinalizador::ExibirForm(const Entrada &e)
{
    const QString &ModoVenda = e.ModoVenda;
    MDInput->DesbloquearTecladoMouse(); // the card flow blocks the input
    std::vector<FinalizadorEscolha> lista;
    if (!SelecaoFinalizador::ListaCartao(e.TipoEletronico, lista) || lista.empty())
        return std::nullopt;
    DialogoVenda d(QStringLiteral("Seleção de Finalizador"));
    d.setObjectName(QStringLiteral("frmTouchSelecionarFinalizador"));
    d.telaCheiaVenda({.tipoVenda = e.TipoVenda >= tvBalcao && e.TipoVenda <= tvManual ? e.TipoVenda : 0, .corpoInteiro = true,
                      .relogioSegundos = 30});
    constexpr int colunas = 5, linhas = 6, porPagina = colunas * linhas;
    int pagina = 0, atual = 0;
    auto *painel = new QWidget(d.corpo());
    auto *grade = new QGridLayout(painel);
    d.layoutCorpo()->addWidget(painel);
    auto *codigo = new QLineEdit(d.corpo());
    codigo->setObjectName(QStringLiteral("edtCodigo"));
    auto *rotulo = new QLabel(QStringLiteral("Código finalizador"), d.corpo());
    const bool touch = ModoVenda == QLatin1String("TS");
    rotulo->setVisible(!touch);
    codigo->setVisible(!touch);
    d.layoutCorpo()->addWidget(rotulo);
    d.layoutCorpo()->addWidget(codigo);
    std::vector<std::pair<QPushButton *, int>> tiles; // the page's tiles and their rows
    std::function<void()> montar;
    // The current row's tile shows pressed, on its page.
    auto marcar = [&] {
        if (atual / porPagina != pagina) {
            pagina = atual / porPagina;
            montar();
        }
        for (const auto &[b, l] : tiles)
            b->setChecked(l == atual);
    };
    auto escolher = [&](int l) {
        atual = l;
        marcar();
        if (Untfuncoes::Confirmar(QStringLiteral("Confirma a seleção ?")))
            d.accept();
    };
    montar = [&] {
        while (QLayoutItem *it = grade->takeAt(0)) {
            delete it->widget();
            delete it;
        }
        tiles.clear();
        for (int i = 0; i < porPagina && pagina * porPagina + i < int(lista.size()); ++i) {
            const int l = pagina * porPagina + i;
            auto *b = new QPushButton(QString::number(lista[size_t(l)].FIN_CODIGO) + QStringLiteral("\n") + lista[size_t(l)].FIN_NOME, painel);
            b->setObjectName(QStringLiteral("tile_%1").arg(lista[size_t(l)].FIN_CODIGO));
            b->setMinimumSize(150, 60);
            b->setFocusPolicy(Qt::NoFocus);
            b->setCheckable(true);
            b->setChecked(l == atual);
            QObject::connect(b, &QPushButton::clicked, b, [&, l] { escolher(l); });
            grade->addWidget(b, i / colunas, i % colunas);
            tiles.emplace_back(b, l);
        }
    };
    montar();
    auto *linha = d.linhaBotoes();
    Q_UNUSED(linha);
    // Up and Down move the current row, Page Up and Page Down (and the page buttons) a page of
    // tiles; the page follows the current row, and the code field shows the row's code, selected.
    auto mover = [&](int passo) {
        atual = qBound(0, atual + passo, int(lista.size()) - 1);
        marcar();
        codigo->setText(QString::number(lista[size_t(atual)].FIN_CODIGO));
        codigo->selectAll();
    };
    d.botao(QStringLiteral("Página anterior"), [&] { mover(-porPagina); })->setObjectName(QStringLiteral("btnPaginaAnterior"));
    d.botao(QStringLiteral("Próxima página"), [&] { mover(porPagina); })->setObjectName(QStringLiteral("btnProximaPagina"));
    d.botao(QStringLiteral("Confirmar"), [&] { escolher(atual); })->setObjectName(QStringLiteral("btnConfirmar"));
    auto *cancelar = d.botao(QStringLiteral("Cancelar"), [] {});
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setEnabled(false);
    d.setSaida(cancelar); // the choice cannot be cancelled: no Esc, close bar or window close either
    d.aoConfirmar = [&] {
        if (touch)
            return;
        const int l = SelecaoFinalizador::ValidarCodigo(lista, codigo->text());
        codigo->clear();
        codigo->setFocus();
        if (l >= 0)
            escolher(l);
    };
    const auto filtro = DialogoVenda::campoDigitos(codigo);
    d.aoTecla = [&](int key, const QString &texto) {
        switch (key) {
        case Qt::Key_Up: mover(-1); return true;
        case Qt::Key_Down: mover(1); return true;
        case Qt::Key_PageUp: mover(-porPagina); return true;
        case Qt::Key_PageDown: mover(porPagina); return true;
        default: return filtro(key, texto);
        }
    };
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    const FinalizadorEscolha &f = lista[size_t(atual)];
    return Finalizador{.FIN_CODIGO = f.FIN_CODIGO, .FIN_NOME = f.FIN_NOME, .ECF_DESCRICAO = f.ECF_DESCRICAO};
}
