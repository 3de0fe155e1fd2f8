/*
 * Builds the widgets that several cash screens have in common and looks up cash entries for them.
 * IniciarTelaTouch creates the frame, using CriarBarraTituloRelogio for its top, and
 * CriarCampoTouch appends fields to the column it returns. ConsultarLancamentos reads the entries
 * but leaves showing them to a callback, whose answer must be an index into the list it was given.
 * Nothing is kept between calls: the widgets belong to their Qt parents.
 */
#include "cash/ui/TelaCaixa.h"

#include "cash/ConsSuprSangria.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/Barras.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace TelaCaixa {

namespace {

QString agora()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm"));
}

} // namespace

void CriarBarraTituloRelogio(QWidget *Panel, const QString &Titulo)
{
    if (!Panel)
        return;
    Untfuncoes::CriarBarraTituloSimples(Panel, false, Titulo, false);
    auto *hora = new QLabel(agora(), Panel);
    hora->setObjectName(QStringLiteral("lblHora"));
    QFont f = hora->font();
    f.setPointSize(13);
    f.setBold(true);
    hora->setFont(f);
    hora->setStyleSheet(QStringLiteral("color: white; background: transparent; padding-right: 8px;"));
    // The clock is laid out only when the panel has a horizontal layout, which must exist by now;
    // hence the title bar is created first.
    if (auto *h = qobject_cast<QHBoxLayout *>(Panel->layout()))
        h->addWidget(hora);
    auto *relogio = new QTimer(Panel);
    relogio->setObjectName(QStringLiteral("tmrHora"));
    // The label is the context object, so the connection ends with it and the lambda cannot reach
    // a deleted label.
    QObject::connect(relogio, &QTimer::timeout, hora, [hora] { hora->setText(agora()); });
    // The text shows minutes only, so with this interval it can trail the real time by about 30
    // seconds.
    relogio->start(30000);
}

QLineEdit *CriarCampoTouch(QDialog *Tela, QVBoxLayout *Coluna, const QString &Rotulo, const QString &Nome, int Tamanho)
{
    auto *lbl = new QLabel(Rotulo, Tela);
    QFont fl = lbl->font();
    fl.setPointSize(16);
    lbl->setFont(fl);
    Coluna->addWidget(lbl);
    auto *ed = new QLineEdit(Tela);
    ed->setObjectName(Nome);
    ed->setMaxLength(Tamanho);
    ed->setMinimumHeight(54);
    QFont fe = ed->font();
    fe.setPointSize(24);
    ed->setFont(fe);
    ed->installEventFilter(Tela);
    Coluna->addWidget(ed);
    return ed;
}

QVBoxLayout *IniciarTelaTouch(QDialog *Tela, const QString &Nome, const QString &Legenda, const QString &Titulo)
{
    Tela->setObjectName(Nome);
    Tela->setWindowTitle(Legenda);
    auto *layout = new QVBoxLayout(Tela);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *pnlTitulo = new QWidget(Tela);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    CriarBarraTituloRelogio(pnlTitulo, Titulo);
    layout->addWidget(pnlTitulo);
    return layout;
}

bool ConsultarLancamentos(const QString &Tipo, int &Numero,
                          const std::function<int(const std::vector<LancamentoCaixa> &)> &Exibir)
{
    Numero = 0;
    const std::vector<LancamentoCaixa> lista = ConsSuprSangria::Listar(Tipo);
    if (lista.empty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há lançamento."));
        return false;
    }
    const int linha = Exibir(lista);
    if (linha < 0)
        return false;
    // A row past the end is brought back to the last entry: with 3 entries, 5 becomes 2. The list
    // is known not to be empty here, so the index cannot fall to -1.
    Numero = lista[size_t(qMin(linha, int(lista.size()) - 1))].CONTROLE;
    return true;
}

void PreencherLancamentos(QTableWidget *Grade, const std::vector<LancamentoCaixa> &Lista)
{
    // clear() removes the header captions too, so they are set again on every fill.
    Grade->clear();
    Grade->setColumnCount(4);
    Grade->setHorizontalHeaderLabels({QStringLiteral("Valor"), QStringLiteral("Histórico"), QStringLiteral("Cancelado?"),
                                      QStringLiteral("Nº controle")});
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grade->setRowCount(int(Lista.size()));
    // Rows follow the order of the list, so the selected row can be given back as the index
    // ConsultarLancamentos expects. The grid takes ownership of the items.
    for (int i = 0; i < int(Lista.size()); ++i) {
        const LancamentoCaixa &l = Lista[size_t(i)];
        auto *valor = new QTableWidgetItem(l.VALOR.format(QStringLiteral("###,##0.00")));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grade->setItem(i, 0, valor);
        Grade->setItem(i, 1, new QTableWidgetItem(l.HISTORICO));
        Grade->setItem(i, 2, new QTableWidgetItem(l.Canc()));
        Grade->setItem(i, 3, new QTableWidgetItem(QString::number(l.CONTROLE)));
    }
    if (!Lista.empty())
        Grade->selectRow(0);
}

} // namespace TelaCaixa
