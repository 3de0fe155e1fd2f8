/*
 * Builds and runs one grid dialog that serves three screens, told apart by m_tipo: printer ports,
 * report printers and department printers. Control goes from the store (cbxLojaClick) to the
 * terminal (ValidarPDV), which loads m_linhas and has preencherGrade show them; grid row r stands
 * for m_linhas[r]. Cell edits come back through celulaEditada, which writes ports and departments
 * to the database at once, while report printers stay in m_linhas until SalvarDados. m_pdv above
 * zero means a grid is open, and m_preenchendo marks changes made by the code and not by the user.
 * A visible pnlAvancado switches the dialog to bulk mode, where the function keys change meaning
 * and Executar does the work.
 */
#include "backoffice/devices/ui/TfrmConfigRotaPDV.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "printing/Untfuncoes_impressora.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The waiting box over a bulk write, closed when the write ends, whatever its outcome.
class Aguarde
{
public:
    // The box stays up for as long as the object lives, so callers put it in an inner block and
    // show their own messages after that block has ended.
    Aguarde() { Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto(), false, false); }
    ~Aguarde() { Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto(), false, false, false); }
    // A copy would close the box a second time when it is destroyed.
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;

private:
    static QString texto() { return QStringLiteral("Aguarde, processando..."); }
};

// Editable columns are painted cream.
const QColor CorEditavel(0xFF, 0xFB, 0xF0);

// The name is the dialog's object name and also the key under which the store list and the user's
// permission are looked up, so changing it changes who may open the screen.
QString formulario(RotasPDV::Tipo t)
{
    return t == RotasPDV::Tipo::Impressoras ? QStringLiteral("frmConfigPdvImpr")
           : t == RotasPDV::Tipo::Relatorios ? QStringLiteral("frmConfigRelImpr")
                                             : QStringLiteral("frmConfigDeptoImpr");
}

// Audit modules of the three screens.
int modulo(RotasPDV::Tipo t)
{
    return t == RotasPDV::Tipo::Impressoras ? 34 : t == RotasPDV::Tipo::Relatorios ? 35 : 36;
}

QString tituloRota(RotasPDV::Tipo t)
{
    return t == RotasPDV::Tipo::Impressoras ? QStringLiteral("Configuração de Impressora Por PDV")
           : t == RotasPDV::Tipo::Relatorios ? QStringLiteral("Configuração de Relatório")
                                             : QStringLiteral("Configuração de Departamento de Impressão");
}

QPushButton *botao(QWidget *pai, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // In a QDialog, Enter presses an auto-default button. With that off, Enter in edtPDV runs
    // ValidarPDV without also clicking a button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

void TfrmConfigPdvImpr::ExibirForm()
{
    TfrmConfigPdvImpr frm;
    if (frm.Preparar())
        frm.execSobreFundo();
}

void TfrmConfigRelImpr::ExibirForm()
{
    TfrmConfigRelImpr frm;
    if (frm.Preparar())
        frm.execSobreFundo();
}

void TfrmConfigDeptoImpr::ExibirForm()
{
    TfrmConfigDeptoImpr frm;
    if (frm.Preparar())
        frm.execSobreFundo();
}

// m_tipo is set in the initializer list because colunaMarca(), used below, depends on it. Widgets
// that a type does not need are either left null or created hidden, and later code relies on that
// difference.
TfrmConfigRotaPDV::TfrmConfigRotaPDV(RotasPDV::Tipo tipo, QWidget *parent)
    : DialogoMendro(tituloRota(tipo), parent, true), m_tipo(tipo)
{
    const bool impressoras = tipo == RotasPDV::Tipo::Impressoras;
    const bool relatorios = tipo == RotasPDV::Tipo::Relatorios;
    setObjectName(formulario(tipo));
    auto *raiz = layoutCorpo();
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Loja"), corpo()), 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    topo->addWidget(cbxLoja, 0, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("PDV"), corpo()), 1, 0);
    edtPDV = new QLineEdit(corpo());
    edtPDV->setObjectName(QStringLiteral("edtPDV"));
    // The range lets 0 through, which ValidarPDV then refuses. An empty field is not acceptable to
    // the validator, so Enter on it emits no returnPressed.
    edtPDV->setValidator(new QIntValidator(0, 32767, edtPDV));
    // It stays closed until cbxLojaClick has a valid store, because a terminal code means
    // something only within a store.
    edtPDV->setEnabled(false);
    btnPDV = botao(corpo(), QStringLiteral("[F2]"), "btnPDV");
    // Without focus of its own, a click on the button leaves the focus where it was.
    btnPDV->setFocusPolicy(Qt::NoFocus);
    edtDescricaoPDV = new QLineEdit(corpo());
    edtDescricaoPDV->setObjectName(QStringLiteral("edtDescricaoPDV"));
    edtDescricaoPDV->setReadOnly(true);
    edtDescricaoPDV->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(edtPDV, 1, 1);
    topo->addWidget(btnPDV, 1, 2);
    topo->addWidget(edtDescricaoPDV, 1, 3);
    raiz->addLayout(topo);

    const QStringList colunas = impressoras ? QStringList{QStringLiteral("Código"), QStringLiteral("Marca/Modelo"), QStringLiteral("Porta")}
                                : relatorios ? QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Impressora"),
                                                           QStringLiteral("Marca/Modelo")}
                                             : QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Fiscal"),
                                                           QStringLiteral("Impressora"), QStringLiteral("Marca/Modelo")};
    grdConfig = new QTableWidget(0, int(colunas.size()), corpo());
    grdConfig->setObjectName(QStringLiteral("grdConfig"));
    grdConfig->setHorizontalHeaderLabels(colunas);
    // The printers' grid has just three columns, 0 to 2, while colunaMarca() gives 4 for that
    // type, so its brand column is named directly as 1.
    grdConfig->horizontalHeader()->setSectionResizeMode(impressoras ? 1 : colunaMarca(), QHeaderView::Stretch);
    if (!impressoras)
        grdConfig->setColumnWidth(1, 200);
    grdConfig->verticalHeader()->hide();
    grdConfig->setMinimumSize(640, 320);
    // The filter sees keys before the table does. F2, for instance, would otherwise start editing
    // a cell.
    grdConfig->installEventFilter(this);
    // The fiscal column is not offered in the fiscal homologation mode.
    if (tipo == RotasPDV::Tipo::Departamentos && MDConfigFiscal->gb_SISTHMLG)
        grdConfig->hideColumn(colunaFiscal());
    raiz->addWidget(grdConfig, 1);

    pnlAvancado = new QGroupBox(impressoras ? QStringLiteral(" Importar configuração de outro PDV ") : QStringLiteral("Alterar Todas Impressoras"),
                                corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *av = new QGridLayout(pnlAvancado);
    // These stay null on the types that lack them. cbxLojaClick tests cbxImpressora and
    // btnAvancadoClick tests edtPdvAvancado before use, and keyPressEvent does the same for F2.
    edtPdvAvancado = nullptr;
    ckbImpressoraFiscal = ckbImpressora = nullptr;
    cbxFiscal = cbxImpressora = nullptr;
    if (impressoras) {
        av->addWidget(new QLabel(QStringLiteral("PDV"), pnlAvancado), 0, 0);
        edtPdvAvancado = new QLineEdit(pnlAvancado);
        edtPdvAvancado->setObjectName(QStringLiteral("edtPdvAvancado"));
        edtPdvAvancado->setValidator(new QIntValidator(0, 32767, edtPdvAvancado));
        // The filter makes Enter run Executar and sends F2 to F8 and Escape to keyPressEvent.
        edtPdvAvancado->installEventFilter(this);
        av->addWidget(edtPdvAvancado, 0, 1);
        btnExecutar = botao(pnlAvancado, QStringLiteral("Salvar [F5]"), "btnExecutar");
        // The printers' panel cancels with F8 and the other two with F6; keyPressEvent makes the
        // same distinction, so caption and key must change together.
        btnCancelarAvancado = botao(pnlAvancado, QStringLiteral("Cancelar [F8]"), "btnCancelarAvancado");
    } else if (relatorios) {
        // Every report to one printer of the store's list.
        cbxImpressora = new QComboBox(pnlAvancado);
        cbxImpressora->setObjectName(QStringLiteral("cbxImpressora"));
        cbxImpressora->installEventFilter(this);
        av->addWidget(new QLabel(QStringLiteral("Impressora"), pnlAvancado), 0, 0);
        av->addWidget(cbxImpressora, 0, 1);
        btnExecutar = botao(pnlAvancado, QStringLiteral("Executar [F5]"), "btnExecutar");
        btnCancelarAvancado = botao(pnlAvancado, QStringLiteral("Cancelar [F6]"), "btnCancelarAvancado");
    } else {
        ckbImpressoraFiscal = new QCheckBox(QStringLiteral("Impressora Fiscal"), pnlAvancado);
        ckbImpressoraFiscal->setObjectName(QStringLiteral("ckbImpressoraFiscal"));
        cbxFiscal = new QComboBox(pnlAvancado);
        cbxFiscal->setObjectName(QStringLiteral("cbxFiscal"));
        cbxFiscal->addItems({QStringLiteral("Não"), QStringLiteral("Sim")});
        // Filling an empty combo selects its first entry. Index -1 makes the user choose, and
        // Executar refuses to go on without a choice. Index 0 is later written as N and index 1 as
        // S.
        cbxFiscal->setCurrentIndex(-1);
        ckbImpressora = new QCheckBox(QStringLiteral("Impressora"), pnlAvancado);
        ckbImpressora->setObjectName(QStringLiteral("ckbImpressora"));
        cbxImpressora = new QComboBox(pnlAvancado);
        cbxImpressora->setObjectName(QStringLiteral("cbxImpressora"));
        av->addWidget(ckbImpressoraFiscal, 0, 0);
        av->addWidget(cbxFiscal, 0, 1);
        av->addWidget(ckbImpressora, 1, 0);
        av->addWidget(cbxImpressora, 1, 1);
        btnExecutar = botao(pnlAvancado, QStringLiteral("Executar [F5]"), "btnExecutar");
        btnCancelarAvancado = botao(pnlAvancado, QStringLiteral("Cancelar [F6]"), "btnCancelarAvancado");
        // Keeps the two choices consistent: a printer can be set when the fiscal flag is left
        // alone or set to "Não". With the fiscal box checked and "Sim" chosen (index 1), semFiscal
        // is false and both printer controls are disabled; with the box checked and nothing chosen
        // yet (-1) the result is the same.
        auto ajustar = [this] {
            cbxFiscal->setEnabled(ckbImpressoraFiscal->isChecked());
            const bool semFiscal = !ckbImpressoraFiscal->isChecked() || cbxFiscal->currentIndex() == 0;
            ckbImpressora->setEnabled(semFiscal);
            cbxImpressora->setEnabled(semFiscal && ckbImpressora->isChecked());
        };
        connect(ckbImpressoraFiscal, &QCheckBox::toggled, this, ajustar);
        connect(ckbImpressora, &QCheckBox::toggled, this, ajustar);
        connect(cbxFiscal, &QComboBox::currentIndexChanged, this, ajustar);
        // The signals fire on changes alone, so the first state has to be set by hand.
        ajustar();
    }
    av->addWidget(btnExecutar, 2, 0);
    av->addWidget(btnCancelarAvancado, 2, 1);
    // Besides hiding the panel, this sets the starting mode: Executar and keyPressEvent read
    // isVisible() to know whether the advanced mode is on.
    pnlAvancado->hide();
    raiz->addWidget(pnlAvancado);

    auto *rodape = new QHBoxLayout;
    btnTestarImpressora = botao(corpo(), QStringLiteral("Testar Impressora"), "btnTestarImpressora");
    btnTestarImpressora->setVisible(impressoras);
    btnTestarImpressora->setEnabled(false);
    btnAvancado = botao(corpo(), QStringLiteral("Avançado [F6]"), "btnAvancado");
    btnAvancado->setEnabled(false);
    btnFechar = botao(corpo(), QStringLiteral("Fechar [F7]"), "btnFechar");
    btnSalvar = botao(corpo(), QStringLiteral("Salvar [F5]"), "btnSalvar");
    btnCancelar = botao(corpo(), QStringLiteral("Cancelar [F8]"), "btnCancelar");
    // Both buttons exist on the three types, so the shared code needs no null test. They are
    // enabled for reports alone, and that enabled state is what keyPressEvent checks before acting
    // on F5 and F8.
    btnSalvar->setVisible(relatorios);
    btnCancelar->setVisible(relatorios);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    rodape->addWidget(btnTestarImpressora);
    rodape->addStretch(1);
    rodape->addWidget(btnSalvar);
    rodape->addWidget(btnCancelar);
    rodape->addWidget(btnAvancado);
    rodape->addWidget(btnFechar);
    raiz->addLayout(rodape);

    // activated comes from a choice by the user and not from filling the list in code, so Preparar
    // must call cbxLojaClick itself.
    connect(cbxLoja, &QComboBox::activated, this, [this] { (void)cbxLojaClick(); });
    connect(edtPDV, &QLineEdit::returnPressed, this, [this] { (void)ValidarPDV(); });
    connect(btnPDV, &QPushButton::clicked, this, [this] { pesquisarPDV(edtPDV); });
    connect(btnAvancado, &QPushButton::clicked, this, [this] { btnAvancadoClick(); });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { (void)Executar(); });
    connect(btnCancelarAvancado, &QPushButton::clicked, this, [this] { FecharAvancado(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { (void)SalvarDados(true); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(btnTestarImpressora, &QPushButton::clicked, this, [this] {
        const int r = grdConfig->currentRow();
        // currentRow() is -1 when no cell is current, and the upper bound keeps the index inside
        // m_linhas.
        if (m_pdv > 0 && r >= 0 && r < int(m_linhas.size()))
            Untfuncoes::TestarImpressora(m_pdv, m_linhas[size_t(r)].codigo);
    });
    // itemChanged also fires when code changes an item, such as with setText; celulaEditada tells
    // the two apart by m_preenchendo.
    connect(grdConfig, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) { celulaEditada(i); });
}

bool TfrmConfigRotaPDV::Preparar()
{
    if (!EscolhaCatalogoVenda::PreencherLojas(cbxLoja, formulario(m_tipo)))
        return false;
    cbxLoja->setEnabled(MDIdentity->bMultiLoja);
    // The opening is logged under the default store, since at this point the user has not yet
    // chosen one here.
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, modulo(m_tipo), 4, QString());
    // When the session already has a store, its terminal field is opened straight away. The result
    // is dropped because a refusal still leaves the user free to choose another store.
    if (MDIdentity->iLOJ_CODIGO > 0)
        (void)cbxLojaClick();
    return true;
}

// Takes the chosen store as the current one and resets what depends on it: the permission level,
// the printer list and the open grid. Returns false when no store is chosen.
bool TfrmConfigRotaPDV::cbxLojaClick()
{
    m_loja = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    if (m_loja <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return false;
    }
    TMDCore &md = ModuloAtual();
    // The choice goes to the shared identity too, not just to this dialog, and Preparar reads the
    // same field when it decides whether to preselect a store.
    MDIdentity(md).iLOJ_CODIGO = m_loja;
    // The level belongs to this user, store and screen, so it is read again at each store change.
    // Editing, saving and bulk changes need at least 2.
    iPermissao = Untfuncoes::FiltrarUsuario(m_loja, MDIdentity(md).sUSU_NOME, formulario(m_tipo), true);
    if (cbxImpressora) {
        cbxImpressora->clear();
        // The item shows code and brand, such as "3 - " followed by the brand for printer 3, and
        // carries the code as its data. Executar reads the data, so the label can change freely.
        for (const auto &[cod, marca] : RotasPDV::ImpressorasLoja(md, m_loja))
            cbxImpressora->addItem(QStringLiteral("%1 - %2").arg(cod).arg(marca), cod);
        // Adding the first item selects it; clearing the selection keeps a bulk change from using
        // a printer nobody picked.
        cbxImpressora->setCurrentIndex(-1);
    }
    edtPDV->setEnabled(true);
    // Rows on screen belong to the previous store and must go before a terminal of the new one is
    // typed.
    fecharGrade();
    edtPDV->setFocus();
    return true;
}

// Returns to the state with no grid: no rows, m_pdv at zero and the row actions disabled. It does
// not unlock the store and terminal fields that a reports' grid locks; callers use
// HabilitarPainelChave for that.
void TfrmConfigRotaPDV::fecharGrade()
{
    m_preenchendo = true;
    grdConfig->setRowCount(0);
    m_preenchendo = false;
    m_linhas.clear();
    // Zero also stops TesteSalvarAlteracoes from asking and SalvarDados from writing.
    m_pdv = 0;
    btnAvancado->setEnabled(false);
    btnTestarImpressora->setEnabled(false);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
}

bool TfrmConfigRotaPDV::ValidarPDV()
{
    // Closing first means that each early return below leaves an empty, inactive grid and not the
    // rows of the previous terminal.
    fecharGrade();
    edtDescricaoPDV->clear();
    if (m_loja <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        return false;
    }
    const QString texto = edtPDV->text().trimmed();
    if (texto.isEmpty())
        return false;
    // toInt() gives 0 for text that is not a number, so the test below covers that as well as a
    // typed 0.
    const int pdv = texto.toInt();
    if (pdv <= 0) {
        Untfuncoes::Mensagem(kAtencao, m_tipo == RotasPDV::Tipo::Relatorios ? QStringLiteral("Código inválido.") : QStringLiteral("PDV inválido."));
        edtPDV->selectAll();
        return false;
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}, {"PDV", pdv}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("PDV não cadastrado."));
        edtPDV->selectAll();
        return false;
    }
    edtDescricaoPDV->setText(ds->FieldByName(QStringLiteral("PDV_DESCRICAO")).asString().trimmed());
    bool vazio = false;
    if (!RotasPDV::Preencher(ModuloAtual(), m_tipo, m_loja, pdv, m_linhas, vazio))
        return false;
    // An empty list is a different outcome from a failed load: the load worked, but the store has
    // nothing to configure, and the message says what is missing.
    if (vazio) {
        Untfuncoes::Mensagem(kAtencao, m_tipo == RotasPDV::Tipo::Impressoras ? QStringLiteral("Não existem impressoras cadastradas para configurar.")
                                       : m_tipo == RotasPDV::Tipo::Relatorios ? QStringLiteral("Não existem relatórios para configurar.")
                                                                              : QStringLiteral("Não existem departamentos para configurar."));
        edtPDV->selectAll();
        edtPDV->setFocus();
        return false;
    }
    // m_pdv is set after the last check has passed, so a value above zero goes with loaded rows.
    m_pdv = pdv;
    preencherGrade();
    return true;
}

// Rows are shown in the order of m_linhas, and edits find their row by that index. Sorting the
// table would break the match and send an edit to the wrong record.
void TfrmConfigRotaPDV::preencherGrade()
{
    m_preenchendo = true;
    const bool impressoras = m_tipo == RotasPDV::Tipo::Impressoras;
    grdConfig->setRowCount(int(m_linhas.size()));
    auto celula = [this](int r, int c, const QString &t, bool editavel) {
        auto *i = new QTableWidgetItem(t);
        // Without ItemIsEditable a cell can still be selected but not typed in; the editable ones
        // get the flag and the cream background together.
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (editavel) {
            f |= Qt::ItemIsEditable;
            i->setBackground(CorEditavel);
        }
        i->setFlags(f);
        grdConfig->setItem(r, c, i);
    };
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const RotasPDV::Linha &l = m_linhas[size_t(r)];
        celula(r, 0, QString::number(l.codigo), false);
        celula(r, 1, l.descricao, false);
        if (impressoras) {
            celula(r, colunaPorta(), l.porta.trimmed(), true);
        } else if (m_tipo == RotasPDV::Tipo::Relatorios) {
            celula(r, colunaImpressora(), QString::number(l.impressora), true);
            celula(r, colunaMarca(), l.marcaModelo, false);
        } else {
            celula(r, colunaFiscal(), l.fiscal, true);
            celula(r, colunaImpressora(), QString::number(l.impressora), true);
            // For departments this is the column that colunaMarca() returns.
            celula(r, 4, l.marcaModelo, false);
        }
    }
    m_preenchendo = false;
    const bool algum = !m_linhas.empty();
    btnAvancado->setEnabled(algum);
    btnTestarImpressora->setEnabled(algum);
    if (m_tipo == RotasPDV::Tipo::Relatorios) {
        // The store and terminal stay as they are while the grid's changes wait for their save.
        btnSalvar->setEnabled(algum);
        btnCancelar->setEnabled(algum);
        // These locks are undone by HabilitarPainelChave, through Cancelar or through Escape in
        // the grid.
        cbxLoja->setEnabled(false);
        edtPDV->setEnabled(false);
    }
    if (algum) {
        // The cursor starts on the first row's first editable column, which differs by type.
        grdConfig->setCurrentCell(0, impressoras ? colunaPorta() : m_tipo == RotasPDV::Tipo::Relatorios ? colunaImpressora() : colunaFiscal());
        grdConfig->setFocus();
    }
}

// Handles one cell changed by the user. m_linhas still holds the last accepted value, so a refused
// or failed change is undone from there, and the row is updated after the write has succeeded.
void TfrmConfigRotaPDV::celulaEditada(QTableWidgetItem *item)
{
    if (m_preenchendo || !item)
        return;
    const int r = item->row();
    if (r < 0 || r >= int(m_linhas.size()))
        return;
    RotasPDV::Linha &l = m_linhas[size_t(r)];
    TMDCore &md = ModuloAtual();
    // Puts text in the cell with m_preenchendo raised; otherwise setText would fire itemChanged
    // and enter this method again.
    auto voltar = [this, item](const QString &texto) {
        m_preenchendo = true;
        item->setText(texto);
        m_preenchendo = false;
    };
    // eventFilter already stops letters and digits typed in the grid, but an editor can also be
    // opened in other ways, such as a double click, so the permission is checked here too.
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        voltar(m_tipo == RotasPDV::Tipo::Impressoras ? l.porta.trimmed()
              : m_tipo == RotasPDV::Tipo::Departamentos && item->column() == colunaFiscal() ? l.fiscal
                                                                                             : QString::number(l.impressora));
        return;
    }
    if (m_tipo == RotasPDV::Tipo::Impressoras) {
        // Ports are kept trimmed and in capitals: " lpt1 " becomes "LPT1", and the cell is then
        // rewritten to show it.
        const QString porta = item->text().trimmed().toUpper();
        if (!RotasPDV::GravarPorta(md, m_loja, m_pdv, l.codigo, porta)) {
            voltar(l.porta.trimmed());
            return;
        }
        // An empty port is held as one blank in the row, which is why the places that show l.porta
        // trim it.
        l.porta = porta.isEmpty() ? QStringLiteral(" ") : porta;
        voltar(porta);
        return;
    }
    if (m_tipo == RotasPDV::Tipo::Departamentos && item->column() == colunaFiscal()) {
        const QString f = item->text().trimmed().toUpper();
        // After trimming and capitals the flag may be S, N or empty: " s" is taken as S, while "X"
        // brings the old value back.
        if (!f.isEmpty() && f != QLatin1String("S") && f != QLatin1String("N")) {
            voltar(l.fiscal);
            return;
        }
        // The call takes printer and flag together, so the printer already in the row is passed
        // along with the new flag. The printer edit below does the reverse.
        if (!RotasPDV::GravarDepartamento(md, m_loja, m_pdv, l.codigo, l.impressora, f)) {
            voltar(l.fiscal);
            return;
        }
        l.fiscal = f;
        voltar(f);
        return;
    }
    if (item->column() == colunaImpressora()) {
        // The typed printer must be one of the store's; a department's is written at once, a
        // report's waits for "Salvar".
        bool numero = false;
        // Text such as "abc" leaves numero false, so no lookup is made and existe stays false; it
        // ends in the same message as an unknown code.
        const int impressora = item->text().trimmed().toInt(&numero);
        bool existe = false;
        const QString marca = numero ? RotasPDV::MarcaModelo(md, m_loja, impressora, existe) : QString();
        if (!existe) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Impressora não cadastrada."));
            voltar(QString::number(l.impressora));
            return;
        }
        // For a report the condition is false at its first part, so nothing is written and the row
        // below simply takes the new printer.
        if (m_tipo == RotasPDV::Tipo::Departamentos && !RotasPDV::GravarDepartamento(md, m_loja, m_pdv, l.codigo, impressora, l.fiscal)) {
            voltar(QString::number(l.impressora));
            return;
        }
        l.impressora = impressora;
        l.marcaModelo = marca;
        // The brand cell follows the printer; the flag keeps this change from being taken for an
        // edit by the user.
        m_preenchendo = true;
        if (QTableWidgetItem *m = grdConfig->item(r, colunaMarca()))
            m->setText(marca);
        m_preenchendo = false;
    }
}

// Looks up a terminal of the chosen store for either the main field or the import field, named by
// destino. A cancelled search leaves the field's text as it was.
void TfrmConfigRotaPDV::pesquisarPDV(QLineEdit *destino)
{
    if (m_loja <= 0 || !destino->isEnabled())
        return;
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("PDV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de PDV"), {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}},
                                  {{QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("PDV_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADPDV"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", m_loja}})) {
        destino->setFocus();
        return;
    }
    // The terminal code is the second key column, hence back(). setText emits no returnPressed, so
    // the main field is validated explicitly, while the import field waits for Executar.
    destino->setText(chave.back().Valor);
    if (destino == edtPDV)
        (void)ValidarPDV();
}

void TfrmConfigRotaPDV::btnAvancadoClick()
{
    // F6 calls this method without passing through the button, so the enabled state is tested
    // here; it is on when a grid with rows is open.
    if (!btnAvancado->isEnabled())
        return;
    pnlAvancado->show();
    cbxLoja->setEnabled(false);
    // Grid, store and closing are locked while the panel is open, so the rows cannot change under
    // a bulk operation. FecharAvancado undoes this.
    grdConfig->setEnabled(false);
    btnAvancado->setEnabled(false);
    btnFechar->setEnabled(false);
    if (edtPdvAvancado) {
        edtPdvAvancado->clear();
        edtPdvAvancado->setFocus();
    } else if (m_tipo == RotasPDV::Tipo::Relatorios) {
        btnSalvar->setEnabled(false);
        btnCancelar->setEnabled(false);
        cbxImpressora->setCurrentIndex(-1);
        cbxImpressora->setFocus();
    } else {
        ckbImpressoraFiscal->setChecked(false);
        ckbImpressora->setChecked(false);
        cbxFiscal->setCurrentIndex(-1);
        cbxImpressora->setCurrentIndex(-1);
        ckbImpressoraFiscal->setFocus();
    }
}

void TfrmConfigRotaPDV::FecharAvancado()
{
    pnlAvancado->hide();
    const bool relatorios = m_tipo == RotasPDV::Tipo::Relatorios;
    // With a reports' grid open the store must stay locked after the panel closes: on a
    // multi-store setup with m_pdv at 5, reports give false and the other two types give true.
    cbxLoja->setEnabled(MDIdentity->bMultiLoja && !(relatorios && m_pdv > 0));
    grdConfig->setEnabled(true);
    btnAvancado->setEnabled(!m_linhas.empty());
    btnSalvar->setEnabled(relatorios && !m_linhas.empty());
    btnCancelar->setEnabled(relatorios && !m_linhas.empty());
    btnFechar->setEnabled(true);
    grdConfig->setFocus();
}

// Applies the advanced panel to the open terminal. Ports and departments are written and then read
// back, while reports change in memory. A false return from a check or a failed write leaves the
// panel open for another try.
bool TfrmConfigRotaPDV::Executar()
{
    if (!pnlAvancado->isVisible())
        return false;
    TMDCore &md = ModuloAtual();
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    if (m_tipo == RotasPDV::Tipo::Impressoras) {
        const QString texto = edtPdvAvancado->text().trimmed();
        if (texto.isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o PDV."));
            edtPdvAvancado->setFocus();
            return false;
        }
        const int origem = texto.toInt();
        // A terminal cannot be the source of its own copy.
        if (origem == m_pdv) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("PDV Inválido. O PDV deve ser diferente do PDV atual."));
            edtPdvAvancado->setFocus();
            return false;
        }
        int copiadas = 0;
        bool copiou = false;
        {
            // The inner block ends before the messages below, so the waiting box is gone when they
            // appear.
            const Aguarde aguarde;
            copiou = RotasPDV::CopiarPortas(md, m_loja, m_pdv, origem, copiadas);
        }
        if (!copiou)
            return false;
        // The copy can succeed and still find nothing to bring over; the panel then stays open for
        // another terminal.
        if (copiadas == 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O PDV %1 não possui configuração de impressoras para importar.").arg(origem));
            edtPdvAvancado->setFocus();
            return false;
        }
    } else if (m_tipo == RotasPDV::Tipo::Relatorios) {
        if (cbxImpressora->currentIndex() < 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma Impressora"));
            cbxImpressora->setFocus();
            return false;
        }
        // Every row gets the printer; "Salvar" writes them.
        const int impressora = cbxImpressora->currentData().toInt();
        bool existe = false;
        const QString marca = RotasPDV::MarcaModelo(md, m_loja, impressora, existe);
        const Aguarde aguarde;
        // One flag covers the whole loop, otherwise each setText would be handled as a user edit.
        m_preenchendo = true;
        for (int r = 0; r < int(m_linhas.size()); ++r) {
            m_linhas[size_t(r)].impressora = impressora;
            m_linhas[size_t(r)].marcaModelo = marca;
            grdConfig->item(r, colunaImpressora())->setText(QString::number(impressora));
            grdConfig->item(r, colunaMarca())->setText(marca);
        }
        m_preenchendo = false;
        // Returns here and not through ValidarPDV, because reloading would replace the unsaved
        // rows with those in the database.
        FecharAvancado();
        return true;
    } else {
        const bool fiscal = ckbImpressoraFiscal->isChecked();
        // The box can stay checked while disabled, when the fiscal choice is "Sim"; in that case
        // its printer must not be used.
        const bool impressora = ckbImpressora->isChecked() && ckbImpressora->isEnabled();
        if (!fiscal && !ckbImpressora->isChecked()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Marque algum campo (Impressora Fiscal e/ou Impressora)."));
            return false;
        }
        if (fiscal && cbxFiscal->currentIndex() < 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma Opção (Não ou Sim) para Impressão de Departamento na Impressora Fiscal"));
            return false;
        }
        if (impressora && cbxImpressora->currentIndex() < 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma Impressora"));
            return false;
        }
        bool gravou = false;
        {
            const Aguarde aguarde;
            // -1 stands for no printer chosen and an empty string for no fiscal choice. Fiscal
            // checked with "Sim" sends -1 and S; the printer box alone, with printer 3, sends 3
            // and an empty string.
            gravou = RotasPDV::GravarTodosDepartamentos(md, m_loja, m_pdv, impressora ? cbxImpressora->currentData().toInt() : -1,
                                                        fiscal ? (cbxFiscal->currentIndex() == 1 ? QStringLiteral("S") : QStringLiteral("N"))
                                                               : QString());
        }
        if (!gravou)
            return false;
    }
    // The panel closes first because it enables the grid again; ValidarPDV then reloads the rows
    // and gives the grid the focus, which a disabled widget cannot take.
    FecharAvancado();
    return ValidarPDV();
}

// Maps the function keys to the buttons according to the mode. Handled keys return without
// reaching the base class, even when they do nothing in the current mode.
void TfrmConfigRotaPDV::keyPressEvent(QKeyEvent *e)
{
    const bool avancado = pnlAvancado->isVisible();
    switch (e->key()) {
    case Qt::Key_F7:
        if (!avancado)
            reject();
        return;
    case Qt::Key_F6:
        // On the printers' panel F6 does nothing, since its cancel key is F8.
        if (avancado && m_tipo != RotasPDV::Tipo::Impressoras)
            FecharAvancado();
        else if (!avancado)
            btnAvancadoClick();
        return;
    case Qt::Key_F8:
        if (avancado && m_tipo == RotasPDV::Tipo::Impressoras)
            FecharAvancado();
        else if (!avancado && btnCancelar->isEnabled())
            Cancelar();
        return;
    case Qt::Key_F5:
        if (avancado)
            (void)Executar();
        else if (btnSalvar->isEnabled())
            (void)SalvarDados(true);
        return;
    case Qt::Key_F2:
        // F2 searches for the field that has the focus and does nothing elsewhere.
        if (focusWidget() == edtPDV)
            pesquisarPDV(edtPDV);
        else if (edtPdvAvancado && focusWidget() == edtPdvAvancado)
            pesquisarPDV(edtPdvAvancado);
        return;
    case Qt::Key_Escape:
        // Escape goes back one step at a time: panel to grid, grid to terminal, terminal to store,
        // and from there out of the dialog. Where the store is locked, the terminal field leads
        // straight out.
        if (avancado) {
            FecharAvancado();
        } else if (focusWidget() == grdConfig) {
            if (m_tipo == RotasPDV::Tipo::Relatorios) {
                // The reports' grid first offers to save, then closes.
                TesteSalvarAlteracoes();
                // This has to follow the question above, because it clears the rows and the m_pdv
                // that saving needs.
                fecharGrade();
                HabilitarPainelChave();
            }
            edtPDV->setFocus();
            edtPDV->selectAll();
        } else if (focusWidget() == edtPDV) {
            edtPDV->clear();
            edtDescricaoPDV->clear();
            fecharGrade();
            if (cbxLoja->isEnabled())
                cbxLoja->setFocus();
            else
                reject();
        } else {
            reject();
        }
        return;
    default:
        break;
    }
    DialogoMendro::keyPressEvent(e);
}

// Catches keys that the watched widgets would use themselves. Returning true ends the event there,
// so it is not handled a second time.
bool TfrmConfigRotaPDV::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Rows are never deleted from the grid.
        if (o == grdConfig && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
        // Typing a letter or digit would open the cell editor, so a user without permission is
        // told before typing and not after.
        if (o == grdConfig && iPermissao < 2 && !k->text().isEmpty() && k->text().at(0).isLetterOrNumber()) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return true;
        }
        if ((o == edtPdvAvancado || (o == cbxImpressora && m_tipo == RotasPDV::Tipo::Relatorios))
            && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            (void)Executar();
            return true;
        }
        // The range covers F2 to F8 in one test, relying on Qt's consecutive key codes; F3 and F4
        // get no case of their own in keyPressEvent.
        if ((o == grdConfig || o == edtPdvAvancado) && (k->key() == Qt::Key_Escape || (k->key() >= Qt::Key_F2 && k->key() <= Qt::Key_F8))) {
            keyPressEvent(k);
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

// Writes the rows of the open reports' grid, including those that were not changed. After a
// failure the grid stays open with its values.
bool TfrmConfigRotaPDV::SalvarDados(bool fechar)
{
    if (m_tipo != RotasPDV::Tipo::Relatorios || m_pdv <= 0)
        return false;
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    bool gravou = false;
    {
        const Aguarde aguarde;
        gravou = RotasPDV::GravarRelatorios(ModuloAtual(), m_loja, m_pdv, m_linhas);
    }
    if (!gravou) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("As impressoras dos relatórios não foram gravadas."));
        return false;
    }
    // Cancelar serves here as the normal close after a save. TesteSalvarAlteracoes passes false
    // because its callers close the grid or the dialog themselves.
    if (fechar)
        Cancelar();
    return true;
}

void TfrmConfigRotaPDV::Cancelar()
{
    fecharGrade();
    edtPDV->clear();
    edtDescricaoPDV->clear();
    // The field must be enabled again before setFocus, which has no effect on a disabled widget.
    HabilitarPainelChave();
    edtPDV->setFocus();
}

void TfrmConfigRotaPDV::HabilitarPainelChave()
{
    cbxLoja->setEnabled(MDIdentity->bMultiLoja);
    // Without a valid store the terminal field stays closed, as when the dialog opens.
    edtPDV->setEnabled(m_loja > 0);
}

// Asks whenever a reports' grid is open, whether or not a cell was changed, since no change is
// tracked. After Cancelar m_pdv is zero, so leaving the screen brings no question.
void TfrmConfigRotaPDV::TesteSalvarAlteracoes()
{
    if (m_tipo != RotasPDV::Tipo::Relatorios || m_pdv <= 0)
        return;
    if (Untfuncoes::Confirmar(QStringLiteral("Deseja salvar as alterações?")))
        (void)SalvarDados(false);
}

// The close button, F7 and the last Escape step come through here, so the offer to save is made in
// one place. Answering no still closes the dialog.
void TfrmConfigRotaPDV::reject()
{
    TesteSalvarAlteracoes();
    DialogoMendro::reject();
}
