#include "sale/counter/ui/TfrmConsLancto.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/counter/TmdBalcao.h"
#include "kit/DialogoVenda.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct Coluna
{
    const char *campo;
    QString titulo;
};

// While a list is open the item record set fills its observation marks.
struct BuscaQtdeItem
{
    BuscaQtdeItem() { MDIdentity->bBuscaQtdeItem = true; }
    ~BuscaQtdeItem() { MDIdentity->bBuscaQtdeItem = false; }
};

QString texto(const ClientDataSet &c, const char *campo)
{
    const QString nome = QString::fromLatin1(campo);
    if (!c.hasField(nome))
        return {};
    const SqlValue v = c.FieldByName(nome);
    if (nome == QLatin1String("VIT_VLRUNIT") || nome == QLatin1String("Subtotal"))
        return v.asCurrency().format(QStringLiteral("###,###,##0.00"));
    if (nome == QLatin1String("VIT_QTDE"))
        return v.asCurrency().format(QStringLiteral("0.000"));
    if (nome == QLatin1String("VIT_HORA"))
        return v.asTime().toString(QStringLiteral("HH:mm"));
    return v.asString();
}

bool mostraPosicao()
{
    return MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger() == 3
           && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESPOSICAOCLI"));
}

// The list of the record set's items under its current order and filter; the position column
// goes first on a table sale that keeps guest positions.
void mostrar(const QString &titulo, QList<Coluna> colunas, int VEN_CONTROLE, int porPagina)
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active() || it.IsEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há item lançado."));
        return;
    }
    if (mostraPosicao())
        colunas.prepend(Coluna{"VIT_POSICAOCLI", QStringLiteral("Pos.")});
    DialogoVenda d(titulo);
    auto *t = new QTableWidget(it.RecordCount(), int(colunas.size()), d.corpo());
    t->setObjectName(QStringLiteral("grdItens"));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList cab;
    for (const Coluna &c : colunas)
        cab << c.titulo;
    t->setHorizontalHeaderLabels(cab);
    for (int r = 0; r < it.RecordCount(); ++r) {
        it.setRecNo(r + 1);
        for (int c = 0; c < colunas.size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(texto(it, colunas[c].campo)));
    }
    d.layoutCorpo()->addWidget(t);
    auto *total = new QLabel(QStringLiteral("Valor Total ") + TmdBalcao::ValorTela(MDVenda->TotalItem(VEN_CONTROLE)), d.corpo());
    total->setObjectName(QStringLiteral("lbVlrTotal"));
    d.layoutCorpo()->addWidget(total);
    if (porPagina > 0) {
        d.botao(QStringLiteral("▲"), [t, porPagina] { t->scrollToItem(t->item(qMax(0, t->rowAt(0) - porPagina), 0)); });
        d.botao(QStringLiteral("▼"), [t, porPagina] {
            t->scrollToItem(t->item(qMin(t->rowCount() - 1, t->rowAt(0) + porPagina), 0), QAbstractItemView::PositionAtTop);
        });
    }
    d.botao(porPagina > 0 ? QStringLiteral("Fechar") : QStringLiteral("Fechar [ESC]"), [&] { d.reject(); });
    d.aoConfirmar = [] {};
    d.aoTecla = [](int key, const QString &) { return key == Qt::Key_Delete; }; // Ctrl+Delete never reaches here
    d.exec();
}

} // namespace

void TfrmConsLancto::ExibirForm(int VEN_CONTROLE)
{
    BuscaQtdeItem busca;
    mostrar(QStringLiteral("Consulta de itens lançados"),
            {{"VIT_NUMLANCTO", QStringLiteral("Lancto.")}, {"PRO_DESCRICAO", QStringLiteral("Produto")},
             {"VIT_VLRUNIT", QStringLiteral("Vlr. Unitário")}, {"VIT_QTDE", QStringLiteral("Qtde.")},
             {"Subtotal", QStringLiteral("Subtotal")}, {"Observacao2", QStringLiteral("Obs?")}},
            VEN_CONTROLE, 0);
}

void TfrmTouchConsLancto::ExibirForm(char cModo, int VEN_CONTROLE)
{
    BuscaQtdeItem busca;
    if (cModo == 'C' || cModo == 'F') {
        MDVenda->AbrirVenda(MDIdentity->dCAI_DATA, VEN_CONTROLE);
        ClientDataSet &it = MDVenda->cdsVendaItem;
        it.setIndexFieldNames(QStringLiteral("VIT_NUMLANCTO"));
        it.setFilter(cModo == 'C' ? QStringLiteral("VIT_CANCELADO = 'S'") : QStringLiteral("VIT_CANCELADO = 'N'"));
        it.setFiltered(true);
        MDVenda->cdsFina.Close();
    }
    mostrar(QStringLiteral("Consulta de lançamentos"),
            {{"VIT_NUMLANCTO", QStringLiteral("Lanç.")}, {"VIT_HORA", QStringLiteral("Hora")},
             {"CodigoBarras", QStringLiteral("Código")}, {"PRO_DESCRICAO", QStringLiteral("Produto")},
             {"VIT_VLRUNIT", QStringLiteral("Vlr. Unit.")}, {"VIT_QTDE", QStringLiteral("Qtde.")},
             {"Subtotal", QStringLiteral("Subtotal")}, {"Observacao", QString()}},
            VEN_CONTROLE, 11);
}
