/*
 * Runs a lookup dialog: it builds a SELECT from the given fields, loads the result into a grid,
 * and returns the key values of the row the user picks. Pesquisar is the entry point and creates
 * the dialog only when there are rows. Inside it, choosing an option sorts and filters the grid,
 * typing filters it, and confirming accepts the selected row. Column names are held in upper case
 * in m_colunas, and every lookup by name goes through that list.
 */
#include "shell/kit/TfrmPesquisar.h"

#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/DataSet.h"
#include "core/db/FbClient.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Item role for the trimmed, unformatted value. Filtering and the returned keys use it, so display
// formats for money and dates do not affect them.
const int PapelValor = Qt::UserRole + 1;

bool numerico(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Numeric;
}

QString textoValor(const SqlValue &v, const FieldDef &f, bool dinheiro)
{
    if (v.isNull())
        return QString();
    if (dinheiro)
        return v.asCurrency().format(QStringLiteral("###,##0.00"));
    if (f.type == FieldType::Date)
        return v.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.asString().trimmed();
}

} // namespace

// CamposChave goes in with field names and comes back with Valor filled, but only when the result
// is true. False covers a lost connection, an invalid name, a failed query, an empty result and a
// cancelled dialog alike.
bool TfrmPesquisar::Pesquisar(const QString &Titulo, const QVector<tOpcao> &Opcoes, const QVector<tCampo> &CamposExibicao,
                              QVector<TChave> &CamposChave, const QString &Tabela, const QString &Where,
                              const SqlParams &params)
{
    TMDCore &md = TMDCore::atual();
    // Table and field names become part of the SQL text, where parameters cannot stand, so each
    // must be a plain identifier.
    if (!md.conectado() || !isPlainIdentifier(Tabela) || CamposExibicao.isEmpty())
        return false;
    QStringList colunas, chaves, partes;
    for (const tCampo &c : CamposExibicao) {
        if (!isPlainIdentifier(c.Campo))
            return false;
        // A subquery takes the field's name as its alias, so the grid can find its column by name
        // like any other.
        partes << (c.SubConsulta.trimmed().isEmpty() ? c.Campo : QStringLiteral("(%1) AS %2").arg(c.SubConsulta, c.Campo));
        colunas << c.Campo.toUpper();
    }
    for (const TChave &k : CamposChave) {
        if (!isPlainIdentifier(k.Campo))
            return false;
        chaves << k.Campo.toUpper();
        // A key that is also displayed is selected only once: displaying NOME and CODIGO with the
        // keys CODIGO and LOJA selects NOME, CODIGO, LOJA.
        if (!colunas.contains(k.Campo.toUpper())) {
            partes << k.Campo;
            colunas << k.Campo.toUpper();
        }
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(partes.join(QStringLiteral(", ")), Tabela);
    if (!Where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + Where;
    DataSetPtr ds;
    if (md.Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há nenhum registro."));
        return false;
    }
    TfrmPesquisar dlg(Titulo, Opcoes, CamposExibicao, *ds, chaves, QApplication::activeWindow());
    if (dlg.execSobreFundo() != QDialog::Accepted)
        return false;
    // The values come in the order of chaves, which was filled in the order of CamposChave, so
    // they are matched by position.
    const QStringList valores = dlg.chaveEscolhida();
    for (int i = 0; i < CamposChave.size() && i < valores.size(); ++i)
        CamposChave[i].Valor = valores[i];
    return true;
}

TfrmPesquisar::TfrmPesquisar(const QString &titulo, const QVector<tOpcao> &opcoes, const QVector<tCampo> &campos,
                             const DataSet &dados, const QStringList &colunasChave, QWidget *parent)
    : DialogoMendro(titulo.isEmpty() ? QStringLiteral("PESQUISA") : titulo, parent, true), m_opcoes(opcoes),
      m_chaves(colunasChave)
{
    setObjectName(QStringLiteral("frmPesquisar"));
    auto *topo = new QHBoxLayout;
    topo->setSpacing(10);
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar por:"), corpo()));
    m_opcao = new QComboBox(corpo());
    m_opcao->setObjectName(QStringLiteral("cbxOpcao"));
    for (const tOpcao &o : opcoes)
        m_opcao->addItem(o.Descricao);
    m_opcao->setMinimumWidth(160);
    topo->addWidget(m_opcao);
    m_edt = new QLineEdit(corpo());
    m_edt->setObjectName(QStringLiteral("edtPesquisa"));
    m_edt->setPlaceholderText(QStringLiteral("Digite para localizar"));
    m_edt->setMinimumWidth(280);
    topo->addWidget(m_edt, 1);
    layoutCorpo()->addLayout(topo);

    // Grid: the display columns, then hidden key columns.
    for (const tCampo &c : campos)
        m_colunas << c.Campo.toUpper();
    for (const QString &k : colunasChave)
        if (!m_colunas.contains(k))
            m_colunas << k;
    m_grade = new QTableWidget(dados.RecordCount(), int(m_colunas.size()), corpo());
    m_grade->setObjectName(QStringLiteral("grdDados"));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setAlternatingRowColors(true);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setDefaultSectionSize(26);
    m_grade->setMinimumSize(640, 320);
    QStringList cabecalhos;
    for (int c = 0; c < m_colunas.size(); ++c)
        cabecalhos << (c < campos.size() ? campos[c].Descricao : m_colunas[c]);
    m_grade->setHorizontalHeaderLabels(cabecalhos);
    for (int c = 0; c < m_colunas.size(); ++c) {
        const int idx = dados.fieldIndex(m_colunas[c]);
        // A column missing from the result gets no items, hence the null checks wherever items are
        // read.
        if (idx < 0)
            continue;
        const FieldDef &f = dados.fieldDefs()[size_t(idx)];
        const bool dinheiro = c < campos.size() && campos[c].CampoValor;
        for (int r = 0; r < dados.RecordCount(); ++r) {
            const SqlValue &v = dados.row(r)[size_t(idx)];
            auto *item = new QTableWidgetItem(textoValor(v, f, dinheiro));
            item->setData(PapelValor, v.asString().trimmed());
            // More than looks: filtrar takes right alignment as the sign of a number column.
            if (numerico(f.type) || dinheiro)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grade->setItem(r, c, item);
        }
        // Hidden key columns still carry their items, from which chaveEscolhida reads.
        if (c >= campos.size())
            m_grade->setColumnHidden(c, true);
    }
    m_grade->resizeColumnsToContents();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    layoutCorpo()->addWidget(m_grade, 1);

    auto *ok = new QPushButton(QStringLiteral("Confirmar"), corpo());
    ok->setObjectName(QStringLiteral("btnConfirmar"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), corpo());
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {ok, cancelar}) {
        // Neither button may become the automatic default, so Enter is left to keyPressEvent,
        // which confirms the selected row.
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
    }
    estiloBotaoPrincipal(ok);
    auto *botoes = new QHBoxLayout;
    auto *dica = new QLabel(QStringLiteral("Enter confirma  •  Esc cancela  •  ↑ ↓ escolhem a linha"), corpo());
    dica->setStyleSheet(QStringLiteral("color: #7a8694;"));
    botoes->addWidget(dica, 1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    layoutCorpo()->addLayout(botoes);

    connect(ok, &QPushButton::clicked, this, &TfrmPesquisar::confirmar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { confirmar(); });
    // Connected only once the grid exists: adding the first option already changes the current
    // index, and both functions called here use m_grade.
    connect(m_opcao, &QComboBox::currentIndexChanged, this, [this] {
        ordenar();
        filtrar();
        m_edt->setFocus();
    });
    connect(m_edt, &QLineEdit::textChanged, this, &TfrmPesquisar::filtrar);
    m_edt->installEventFilter(this);
    // Sorted before the selection, so that the row selected is the first in the order shown.
    ordenar();
    if (m_grade->rowCount() > 0)
        m_grade->selectRow(0);
    m_edt->setFocus();
    adjustSize();
}

void TfrmPesquisar::ordenar()
{
    const int op = m_opcao->currentIndex();
    if (op < 0 || op >= m_opcoes.size())
        return;
    const int col = int(m_colunas.indexOf(m_opcoes[op].Campo.toUpper()));
    if (col >= 0)
        m_grade->sortItems(col, Qt::AscendingOrder);
}

// Hides the rows that do not match the typed text and selects the first that does, so Enter can
// confirm it at once. Rows are only hidden, never removed, so an empty text brings them all back.
void TfrmPesquisar::filtrar()
{
    const QString texto = m_edt->text().trimmed();
    const int op = m_opcao->currentIndex();
    if (op < 0 || op >= m_opcoes.size()) {
        if (!texto.isEmpty())
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma opção de pesquisa."));
        return;
    }
    const int col = int(m_colunas.indexOf(m_opcoes[op].Campo.toUpper()));
    if (col < 0)
        return;
    // The first cell speaks for the whole column, since the constructor aligns a column by its
    // type and not by each value.
    const bool numero = m_grade->rowCount() > 0 && m_grade->item(0, col)
        && (m_grade->item(0, col)->textAlignment() & Qt::AlignRight);
    // Stays true for text columns; in a number column it becomes false when the typed text is not
    // a whole number, leaving only the prefix test.
    bool ok = true;
    qint64 n = numero ? texto.toLongLong(&ok) : 0;
    if (n < 0)
        n = 0;
    int primeira = -1;
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        const QTableWidgetItem *it = m_grade->item(r, col);
        const QString v = it ? it->data(PapelValor).toString() : QString();
        bool mostra = texto.isEmpty();
        if (!mostra)
            mostra = numero ? (ok && v.toLongLong() == n) || v.startsWith(texto)
                            : v.startsWith(texto, Qt::CaseInsensitive);
        m_grade->setRowHidden(r, !mostra);
        if (mostra && primeira < 0)
            primeira = r;
    }
    if (primeira >= 0)
        m_grade->selectRow(primeira);
    else
        m_grade->clearSelection();
}

// Returns one entry per key column, empty where there is no item, so positions keep matching the
// caller's keys. With no visible current row the list itself is empty.
QStringList TfrmPesquisar::chaveEscolhida() const
{
    QStringList out;
    const int r = m_grade->currentRow();
    if (r < 0 || m_grade->isRowHidden(r))
        return out;
    for (const QString &k : m_chaves) {
        const int c = int(m_colunas.indexOf(k));
        const QTableWidgetItem *it = c >= 0 ? m_grade->item(r, c) : nullptr;
        out << (it ? it->data(PapelValor).toString() : QString());
    }
    return out;
}

void TfrmPesquisar::confirmar()
{
    const int r = m_grade->currentRow();
    // clearSelection leaves the current row as it was, so a current row alone does not prove that
    // something is selected.
    if (r < 0 || m_grade->isRowHidden(r) || m_grade->selectedItems().isEmpty())
        return;
    accept();
}

bool TfrmPesquisar::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_edt && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp
            || k->key() == Qt::Key_PageDown) {
            // The arrow and page keys move the grid's row while the focus stays in the edit box,
            // so the user can go on typing.
            QApplication::sendEvent(m_grade, k);
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

void TfrmPesquisar::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no matching row confirmar does nothing, and the dialog stays open.
        confirmar();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}
