/*
 * Shows the payment methods of one store in a grid and lets the operator pick, row by row, the
 * kind each is linked to. ExibirForm fills the store list, checks the user's permission and calls
 * Abrir, which hands the kinds to the delegate and then builds the rows. A pick fires itemChanged,
 * and gravar updates that one row in the database. m_carregando silences gravar while Abrir fills
 * the grid, and m_loja keeps the store the rows came from, so a write goes to that store even
 * after another is chosen in the list.
 */
#include "backoffice/staff/ui/TfrmConfigFinalizadorNFC.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

TfrmConfigFinalizadorNFC::TfrmConfigFinalizadorNFC(QWidget *parent)
    : GradeFinalizadores(QStringLiteral("Configuração de Finalizador com NFC-e/S@T"), parent)
{
    setObjectName(QStringLiteral("frmConfigFinalizadorNFC"));
    setWindowTitle(QStringLiteral("Configuração de Finalizador com NFC-e"));
    modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome do Finalizador no Sistema"),
                                       QStringLiteral("Nome do Finalizador na NFC-e/S@T")});
    delegado = DelegadoLista::comAcessoTotal(this, iPermissao);
    dbgConfig->setItemDelegateForColumn(colTipo, delegado);
    colunasLista = {colTipo};
    connect(modelo, &QStandardItemModel::itemChanged, this, [this](QStandardItem *i) { gravar(i); });
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
}

void TfrmConfigFinalizadorNFC::ExibirForm()
{
    TfrmConfigFinalizadorNFC frm;
    if (!frm.preencherLojas(QStringLiteral("frmConfigFinalizadorNFC")))
        return;
    TMDCore &md = ModuloAtual();
    frm.iPermissao = Untfuncoes::FiltrarUsuario(MDIdentity(md).iLOJ_CODIGO, MDIdentity(md).sUSU_NOME, QStringLiteral("frmConfigFinalizadorNFC"));
    if (frm.iPermissao <= 0)
        return;
    frm.Abrir(MDIdentity(md).iLOJ_CODIGO);
    frm.exec();
}

void TfrmConfigFinalizadorNFC::cbxLojaClick()
{
    TMDCore &md = ModuloAtual();
    const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    // Zero or less leaves the current store and permission as they were.
    if (l <= 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    // The grid keeps its rows; the chosen store is the one shown the next time.
    MDIdentity(md).iLOJ_CODIGO = l;
    iPermissao = Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, QStringLiteral("frmConfigFinalizadorNFC"));
}

void TfrmConfigFinalizadorNFC::Abrir(int loja)
{
    m_loja = loja;
    m_carregando = true;
    TMDCore &md = ModuloAtual();
    QStringList textos;
    QList<int> codigos;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FNF_CODIGO, FNF_DESCRICAO FROM CADFINALIZADORNFCE WHERE LOJ_CODIGO = :LOJ ORDER BY FNF_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next()) {
            textos << ds->FieldByName(QStringLiteral("FNF_DESCRICAO")).asString().trimmed();
            codigos << int(ds->FieldByName(QStringLiteral("FNF_CODIGO")).asInteger());
        }
    // textos and codigos run in parallel: position i in one belongs to position i in the other,
    // and the lookup below depends on it. A failed query leaves both empty, so no kind is offered.
    delegado->definirItens(textos, codigos);
    modelo->removeRows(0, modelo->rowCount());
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIN_CODIGO, FIN_NOME, FNF_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ "
                                    "ORDER BY FIN_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next()) {
            auto *cod = new QStandardItem(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asString());
            auto *nome = new QStandardItem(ds->FieldByName(QStringLiteral("FIN_NOME")).asString().trimmed());
            cod->setEditable(false);
            nome->setEditable(false);
            const SqlValue fnf = ds->FieldByName(QStringLiteral("FNF_CODIGO"));
            // A kind not among the store's shows empty and keeps its code until one is chosen.
            const int i = fnf.isNull() ? -1 : int(codigos.indexOf(int(fnf.asInteger())));
            // With the codes 1, 3 and 4, a stored 3 is found at position 1 and shows the second
            // text; a stored 9 gives -1, so the cell is blank but still carries 9.
            auto *tipo = new QStandardItem(i >= 0 ? textos.value(i) : QString());
            tipo->setData(fnf.isNull() ? QVariant() : QVariant(int(fnf.asInteger())), Qt::UserRole);
            // Level 1 is enough to open the form and look; changing a kind takes 2 or more.
            tipo->setEditable(iPermissao >= 2);
            modelo->appendRow({cod, nome, tipo});
        }
    dbgConfig->resizeColumnsToContents();
    m_carregando = false;
    if (modelo->rowCount() > 0)
        dbgConfig->setCurrentIndex(modelo->index(0, colCodigo));
    // ExibirForm calls this before exec, when the window is not yet on screen, so the focus waits
    // for the event loop.
    QTimer::singleShot(0, dbgConfig, [this] { dbgConfig->setFocus(); });
}

void TfrmConfigFinalizadorNFC::gravar(QStandardItem *item)
{
    if (m_carregando || item->column() != colTipo)
        return;
    TMDCore &md = ModuloAtual();
    // The code travels in UserRole, not in the text; a cell without one writes NULL and so removes
    // the link.
    const QVariant codigo = item->data(Qt::UserRole);
    const int fin = modelo->item(item->row(), colCodigo)->text().toInt();
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADFINALIZADOR SET FNF_CODIGO = :FNF WHERE LOJ_CODIGO = :LOJ AND FIN_CODIGO = :FIN"),
                       3, TMDDatabase::ibtPrincipal,
                       {{"FNF", codigo.isValid() ? SqlValue(codigo.toInt()) : SqlValue()}, {"LOJ", m_loja}, {"FIN", fin}})
        != TMDDatabase::rsOk) {
        // The change is dropped: the row shows what is stored.
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        // Reading again comes after the rollback, so the grid gets the stored values; Abrir raises
        // m_carregando, so the refill does not come back here as new changes.
        Abrir(m_loja);
    }
}
