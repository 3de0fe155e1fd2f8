/*
 * Lets the operator pick one card from a full-screen list and hands its number back.
 * ConsultaCartao reads, orders and searches the cards; ModeloCartoes only maps its list onto table
 * cells, as number tiles or as customer rows. ExibirForm reads the list first and leaves early
 * when it fails or is empty, then builds the dialog around it. The search order, the list and the
 * chosen position are locals shared by the dialog's lambdas, and the caller's variables are
 * written only after a pick.
 */
#include "sale/card/ui/TfrmConsCartao.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/card/ConsultaCartao.h"
#include "sale/card/TmdCartao.h"
#include "kit/DialogoVenda.h"
#include "sale/model/TiposVenda.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The normal page's tiles: four cards a row.
constexpr int kColunasNormal = 4;

// The lookup's rows: on the normal page the card numbers four a row, on the customer page one
// card a row with its second field and customer.
class ModeloCartoes : public QAbstractTableModel
{
public:
    // Keeps a reference to the lookup and copies nothing, so the lookup must outlive the model.
    // ExibirForm declares it before the dialog that owns the model, and it is therefore destroyed
    // later.
    ModeloCartoes(const ConsultaCartao &c, bool cliente, QObject *parent) : QAbstractTableModel(parent), m_c(c), m_cliente(cliente) {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        const int n = int(m_c.LinhasTeclado().size());
        // Rounds up so that a partly filled last row still counts: 9 cards give (9 + 3) / 4 = 3
        // rows.
        return p.isValid() ? 0 : m_cliente ? n : (n + kColunasNormal - 1) / kColunasNormal;
    }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_cliente ? 3 : kColunasNormal; }
    // The lookup's row at that cell; -1 on an empty cell.
    int linha(const QModelIndex &i) const
    {
        if (!i.isValid())
            return -1;
        // With 9 cards, row 2 column 0 gives 8, the last card, while row 2 column 1 gives 9, past
        // the end, and so -1.
        const int n = m_cliente ? i.row() : i.row() * kColunasNormal + i.column();
        return n < int(m_c.LinhasTeclado().size()) ? n : -1;
    }
    // Inverse of linha: on the normal page position 8 lands on row 2, column 0. With an empty list
    // the index comes back invalid.
    QModelIndex celula(int n) const { return m_cliente ? index(n, 0) : index(n / kColunasNormal, n % kColunasNormal); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        const int n = linha(i);
        if (role != Qt::DisplayRole || n < 0)
            return {};
        const ConsultaCartao::LinhaCliente &l = m_c.LinhasTeclado()[std::size_t(n)];
        if (!m_cliente || i.column() == 0)
            return QString::number(l.CAR_CODIGO);
        return i.column() == 1 ? l.Segundo : l.CLI_NOME;
    }
    QVariant headerData(int secao, Qt::Orientation o, int role) const override
    {
        if (!m_cliente || o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return secao == 0 ? QStringLiteral("Cartão") : secao == 1 ? ConsultaCartao::LegendaSegundoCampo() : QStringLiteral("Cliente");
    }
    // The lookup has already replaced its list when this runs; the reset makes the view ask for
    // everything again. It also drops the current cell, which is why preencher sets the first one
    // afterwards.
    void recarregar()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const ConsultaCartao &m_c;
    bool m_cliente;
};

} // namespace

bool TfrmConsCartao::ExibirForm(QChar Tipo, qint64 &CAR_CODIGO, bool ConsCartaoCliente)
{
    ConsultaCartao consulta(Tipo.toUpper());
    if (consulta.Tipo() != QLatin1Char('A') && consulta.Tipo() != QLatin1Char('I'))
        return false;
    ConsultaCartao::Ordem ordem = ConsultaCartao::Ordem::Segundo;
    if (!consulta.LerTeclado(ConsCartaoCliente, ordem))
        return false; // told by the database layer
    if (consulta.LinhasTeclado().empty()) {
        Untfuncoes::Mensagem(kAtencao, consulta.MensagemVazia());
        return false;
    }

    DialogoVenda d(QStringLiteral("Consulta de Cartão"));
    d.setObjectName(QStringLiteral("frmConsCartao"));
    d.telaCheiaVenda({.tipoVenda = tvCartao, .corpoInteiro = true, .relogioSegundos = 30});
    auto *titulo = new QLabel(consulta.TituloTeclado(), d.corpo());
    titulo->setObjectName(QStringLiteral("lblTituloCartao"));
    QFont f = titulo->font();
    f.setPointSize(14);
    f.setBold(true);
    titulo->setFont(f);
    d.layoutCorpo()->addWidget(titulo, 0, Qt::AlignHCenter);
    auto *lblTotal = new QLabel(d.corpo());
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    d.layoutCorpo()->addWidget(lblTotal);

    // The customer page's search.
    QLineEdit *edtConsulta = nullptr;
    QComboBox *cbxModoPesquisa = nullptr;
    if (ConsCartaoCliente) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Pesquisar por:"), d.corpo()));
        cbxModoPesquisa = new QComboBox(d.corpo());
        cbxModoPesquisa->setObjectName(QStringLiteral("cbxModoPesquisa"));
        // The order of these entries must match the index tests in the currentIndexChanged handler
        // below.
        cbxModoPesquisa->addItems({ConsultaCartao::LegendaSegundoCampo(), QStringLiteral("NOME"), QStringLiteral("CARTÃO")});
        linha->addWidget(cbxModoPesquisa);
        edtConsulta = new QLineEdit(d.corpo());
        edtConsulta->setObjectName(QStringLiteral("edtConsulta"));
        edtConsulta->setMaxLength(40);
        linha->addWidget(edtConsulta, 1);
        d.layoutCorpo()->addLayout(linha);
    }
    auto *modelo = new ModeloCartoes(consulta, ConsCartaoCliente, &d);
    auto *grade = new QTableView(d.corpo());
    grade->setObjectName(ConsCartaoCliente ? QStringLiteral("dbcgCartaoCliente") : QStringLiteral("dbcgCartao"));
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // On the normal page each cell is a card of its own, so single cells are selected instead of
    // rows.
    grade->setSelectionBehavior(ConsCartaoCliente ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setVisible(ConsCartaoCliente);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    d.layoutCorpo()->addWidget(grade, 1);

    auto preencher = [&] {
        modelo->recarregar();
        lblTotal->setText((ConsCartaoCliente ? QStringLiteral("Quantidade de Cartão: ") : QStringLiteral("Total de Cartões: "))
                          + QString::number(consulta.LinhasTeclado().size()));
        grade->setCurrentIndex(modelo->celula(0));
    };
    preencher();

    // Position in the lookup's list, not a card number; -1 stands for leaving without a pick.
    int escolhida = -1;
    auto escolher = [&] {
        const int i = modelo->linha(grade->currentIndex());
        // Blank tiles after the last card end here, so a click or Enter on one leaves the dialog
        // open.
        if (i < 0)
            return;
        escolhida = i;
        d.done(QDialog::Accepted);
    };
    QObject::connect(grade, &QTableView::clicked, &d, [&](const QModelIndex &) { escolher(); });
    if (ConsCartaoCliente) {
        QObject::connect(cbxModoPesquisa, &QComboBox::currentIndexChanged, &d, [&](int indice) {
            ordem = indice == 1 ? ConsultaCartao::Ordem::Nome : indice == 2 ? ConsultaCartao::Ordem::Cartao : ConsultaCartao::Ordem::Segundo;
            // If the new reading fails, the view is not refilled.
            if (consulta.LerTeclado(true, ordem))
                preencher();
            edtConsulta->setFocus();
        });
        QObject::connect(edtConsulta, &QLineEdit::textChanged, &d, [&](const QString &texto) {
            const QString maiusculo = texto.toUpper();
            if (maiusculo != texto) {
                // setText raises textChanged again with the upper-case text, and that inner call
                // does the search; returning here avoids searching twice.
                edtConsulta->setText(maiusculo);
                return;
            }
            const int i = consulta.Procurar(texto, ordem);
            // A text that matches no card leaves the current row where it was.
            if (i >= 0)
                grade->setCurrentIndex(modelo->celula(i));
        });
    }
    d.botao(QStringLiteral("&Cancelar [ESC]"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnCancelar"));
    d.aoConfirmar = escolher;
    // Up and Down move the current row while the search has the focus.
    d.aoTecla = [&](int key, const QString &) {
        if (!edtConsulta || !edtConsulta->hasFocus() || (key != Qt::Key_Up && key != Qt::Key_Down))
            return false;
        const int r = grade->currentIndex().row() + (key == Qt::Key_Up ? -1 : 1);
        // At row 0, Up gives -1 and the row stays; the key still counts as handled, so true is
        // returned at both ends.
        if (r >= 0 && r < modelo->rowCount())
            grade->setCurrentIndex(modelo->index(r, 0));
        return true;
    };
    if (edtConsulta)
        edtConsulta->setFocus();
    else
        grade->setFocus();
    d.exec();
    if (escolhida < 0)
        return false;
    const ConsultaCartao::LinhaCliente &l = consulta.LinhasTeclado()[std::size_t(escolhida)];
    CAR_CODIGO = l.CAR_CODIGO;
    // Besides the number, the customer page leaves the picked row's customer in the shared card
    // module.
    if (ConsCartaoCliente)
        TmdCartao::criar().iCLI_CODIGO = l.CLI_CODIGO;
    return true;
}
