#include "sale/counter/ui/TfrmConsLancto.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "sale/counter/TmdBalcao.h"
#include "kit/DialogoVenda.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace {

struct Coluna
{
    const char *campo;
    QString titulo;
    // A column worked out from the row (the waiter's line) instead of read from a field.
    std::function<QString(const ClientDataSet &)> valor = {};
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
    // The sale screens' frame: the whole screen, the title bar of the sale in hand with its clock
    // refreshed every 30 seconds, the footer with the fiscal menu's button; the heading over the list.
    d.telaCheiaVenda({.tipoVenda = Untfuncoes::TipoVendaAberta(), .corpoInteiro = true, .relogioSegundos = 30});
    auto *cabecalho = new QLabel(titulo, d.corpo());
    cabecalho->setObjectName(QStringLiteral("lblTituloTela"));
    cabecalho->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    d.layoutCorpo()->addWidget(cabecalho);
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
            t->setItem(r, c, new QTableWidgetItem(colunas[c].valor ? colunas[c].valor(it) : texto(it, colunas[c].campo)));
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

namespace {

// The waiters' names by code, when the sale type shows the waiter of each item (a table with
// CFG_MESGARCOM, a tab card with CFG_CARGARCOM); empty otherwise.
std::optional<QHash<qint64, QString>> garconsDaLista()
{
    const ClientDataSet &v = MDVenda->cdsVenda;
    const qint64 tipo = v.Active() && !v.IsEmpty() ? v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger() : 0;
    const bool mostra = (tipo == 3 && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESGARCOM")))
                        || (tipo == 4 && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARGARCOM")));
    if (!mostra)
        return std::nullopt;
    QHash<qint64, QString> nomes;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT F.FUN_CODIGO, F.FUN_NOME FROM CADFUNCIONARIO F WHERE F.LOJ_CODIGO = :LOJ "
                                             "AND F.FUN_GARCOM = 'S' ORDER BY F.FUN_NOME"),
                              ds, TMDDatabase::ibtLogin, {{"LOJ", MDIdentity->iLojaPadrao}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next())
            nomes.insert(ds->FieldByName(QStringLiteral("FUN_CODIGO")).asInteger(),
                         ds->FieldByName(QStringLiteral("FUN_NOME")).asString().trimmed());
    return nomes; // a failed read was told by the database layer: the lines show no name
}

} // namespace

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
    QList<Coluna> colunas{{"VIT_NUMLANCTO", QStringLiteral("Lanç.")}, {"VIT_HORA", QStringLiteral("Hora")},
                          {"CodigoBarras", QStringLiteral("Código")}, {"PRO_DESCRICAO", QStringLiteral("Produto")},
                          {"VIT_VLRUNIT", QStringLiteral("Vlr. Unit.")}, {"VIT_QTDE", QStringLiteral("Qtde.")},
                          {"Subtotal", QStringLiteral("Subtotal")}, {"Observacao", QString()}};
    if (const std::optional<QHash<qint64, QString>> garcons = garconsDaLista())
        colunas << Coluna{"GAR_CODIGO", QString(), [nomes = *garcons](const ClientDataSet &it) {
                              return Untfuncoes::AcertaTexto(
                                  QStringLiteral("Garçom: ") + nomes.value(it.FieldByName(QStringLiteral("GAR_CODIGO")).asInteger()),
                                  QLatin1Char('E'), 50);
                          }};
    // The note of an item transferred from another table.
    colunas << Coluna{"MsgTransfMesa", QString()};
    mostrar(QStringLiteral("Consulta de lançamentos"), colunas, VEN_CONTROLE, 11);
}
