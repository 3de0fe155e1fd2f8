/*
 * Edits the three TRP codes of each product of a store, for one terminal or, when bPorProduto is
 * set, without a terminal. A store is chosen first, which sets the access level and the list of
 * TRPs; Consultar then reads the rows into m_linhas and locks the selection fields until the list
 * is saved or cancelled. The grid shows m_linhas through m_visiveis, a list of indexes, so
 * filtering, editing, the advanced panel and saving all work on the same rows. Cell edits go back
 * through celulaEditada, which m_preenchendo silences while the code itself writes to the grid.
 */
#include "backoffice/catalogue/ui/TfrmConfigTRPPDV.h"
#include "backoffice/catalogue/ui/PesquisaGrupoProduto.h"
#include "backoffice/catalogue/ui/TeclasLote.h"
#include "core/Titulos.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/PriorizarProduto.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ProgressoLote.h"
#include "backoffice/producao/ConfigTRPProduto.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QCloseEvent>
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
#include <QTimer>

namespace {
const QString FormLojaTRPPDV = QStringLiteral("frmConfigTRPPDV");
const QString FormLojaTRPProduto = QStringLiteral("FRMCONFIGTRPPRODUTO");
// Both modes ask for the access level under this one name, while the store list is filled under
// the name of the mode in use.
const QString FormPermissaoTRPPDV = QStringLiteral("frmConfigGrupoProdutoVenda");
using EscolhaCatalogoVenda::AvisoReferencia;
const QString FiltrarUltimos = QStringLiteral("Filtrar últimos produtos");
using EscolhaCatalogoVenda::CorReferencia;
const QColor CorDisplay(0xC4, 0xE4, 0xFF);    // 16772292 as BGR

// True for the three columns that hold a code; edits in other columns are ignored, and Escape is
// swallowed only in these.
bool colunaTRP(int c)
{
    return c == TfrmConfigTRPPDV::cTRP1 || c == TfrmConfigTRPPDV::cTRP2 || c == TfrmConfigTRPPDV::cTRP3;
}

// A terminal of the store through the search dialog; its code, or empty when none was chosen.
QString escolherPDV(int loja)
{
    // The order of the keys matters: the result is taken from the last one, so PDV_CODIGO must
    // stay at the end.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("PDV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de PDV"),
                                  {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")},
                                   {QStringLiteral("Código"), QStringLiteral("PDV_CODIGO")}},
                                  {{QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("PDV_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADPDV"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja}}))
        return {};
    return chave.back().Valor;
}

// Takes no focus and is not an automatic default button, so a click leaves the focus in the field
// being filled and Enter there does not press it.
QPushButton *botaoF2(QWidget *pai, const char *nome)
{
    auto *b = new QPushButton(QStringLiteral("[F2]"), pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

// Runs the screen modally. The mode flags are set between construction and Preparar, and nothing
// is logged or shown when Preparar finds no store to offer.
void TfrmConfigTRPPDV::ExibirForm(bool Automatico, int PDV_CODIGO_Config)
{
    // Declared before the form, so it is destroyed after it and covers everything the form does,
    // closing included.
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmConfigTRPPDV frm;
    frm.bAutomatico = Automatico;
    frm.iPDV_CODIGO_Config = PDV_CODIGO_Config;
    if (!frm.Preparar())
        return;
    TMDCore &md = ModuloAtual();
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, 37, 4, QString());
    // The timer can only fire once execSobreFundo runs the event loop, so the hint comes up after
    // the screen has opened. Having frm as its context, it is dropped if the form is destroyed
    // first.
    if (Automatico)
        QTimer::singleShot(200, &frm, [] {
            Untfuncoes::Mensagem(QStringLiteral("AJUDA"), QStringLiteral("No campo “TRP” informe o código do TRP que já está cadastrado."));
        });
    frm.execSobreFundo();
}

// Builds one layout for both modes; per product, the terminal fields, the filter button and the
// import option are created all the same and then hidden, so the other methods can use those
// pointers without checking the mode.
TfrmConfigTRPPDV::TfrmConfigTRPPDV(QWidget *parent, bool porProduto)
    : DialogoMendro(porProduto ? QStringLiteral("Configuração de TRP por Produto") : QStringLiteral("Configuração de TRP por PDV"), parent, true),
      bPorProduto(porProduto)
{
    setObjectName(porProduto ? QStringLiteral("frmConfigTRPProduto") : QStringLiteral("frmConfigTRPPDV"));
    auto *raiz = layoutCorpo();
    auto *topo = new QGridLayout;
    // Makes either a read-only description that cannot take focus or a code field limited to whole
    // numbers from 0 to 999999.
    const auto campo = [this](const char *nome, bool soLeitura) {
        auto *e = new QLineEdit(corpo());
        e->setObjectName(QString::fromLatin1(nome));
        if (soLeitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            e->setValidator(new QIntValidator(0, 999999, e));
        }
        return e;
    };
    topo->addWidget(new QLabel(QStringLiteral("Loja")), 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    topo->addWidget(cbxLoja, 0, 1, 1, 3);
    auto *lblPDV = new QLabel(QStringLiteral("PDV"));
    topo->addWidget(lblPDV, 1, 0);
    edtPDV = campo("edtPDV", false);
    btnPDV = botaoF2(corpo(), "btnPDV");
    edtDescricaoPDV = campo("edtDescricaoPDV", true);
    topo->addWidget(edtPDV, 1, 1);
    topo->addWidget(btnPDV, 1, 2);
    topo->addWidget(edtDescricaoPDV, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Grupo")), 2, 0);
    edtCodigo = campo("edtCodigo", false);
    edtCodigo->setToolTip(QStringLiteral("Digite o código do grupo."));
    btnCodigo = botaoF2(corpo(), "btnCodigo");
    edtDescricao = campo("edtDescricao", true);
    topo->addWidget(edtCodigo, 2, 1);
    topo->addWidget(btnCodigo, 2, 2);
    topo->addWidget(edtDescricao, 2, 3);
    btnConsultar = new QPushButton(QStringLiteral("Consultar"), corpo());
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setAutoDefault(false);
    topo->addWidget(btnConsultar, 2, 4);
    btnFiltrar = new QPushButton(FiltrarUltimos, corpo());
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setAutoDefault(false);
    btnFiltrar->setFocusPolicy(Qt::NoFocus);
    btnFiltrar->setEnabled(false);
    topo->addWidget(btnFiltrar, 1, 4);
    raiz->addLayout(topo);

    dbgCadProdutoVenda = new QTableWidget(0, QuantidadeColunas, corpo());
    dbgCadProdutoVenda->setObjectName(QStringLiteral("dbgCadProdutoVenda"));
    dbgCadProdutoVenda->setHorizontalHeaderLabels({QStringLiteral("Cód."), QStringLiteral("Descrição"), QStringLiteral("TRP 1"),
                                                   QStringLiteral("Descrição"), QStringLiteral("TRP 2"), QStringLiteral("Descrição"),
                                                   QStringLiteral("TRP 3"), QStringLiteral("Descrição"), QStringLiteral("Cód. Prod. Ref."),
                                                   QStringLiteral("Descrição Prod. Ref.")});
    dbgCadProdutoVenda->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    dbgCadProdutoVenda->verticalHeader()->hide();
    // The reference columns start hidden; preencherGrade shows them when a row has a reference
    // product.
    dbgCadProdutoVenda->hideColumn(cReferencia);
    dbgCadProdutoVenda->hideColumn(cDescReferencia);
    dbgCadProdutoVenda->installEventFilter(this);
    raiz->addWidget(dbgCadProdutoVenda, 1);
    pnlAvisoProdutoReferencia = new QLabel(
        QStringLiteral("Dados de produtos em amarelo não podem ser alterados, pois utilizam como base o Produto de Referência."), corpo());
    pnlAvisoProdutoReferencia->setObjectName(QStringLiteral("pnlAvisoProdutoReferencia"));
    pnlAvisoProdutoReferencia->hide();
    raiz->addWidget(pnlAvisoProdutoReferencia);

    pnlAvancado = new QGroupBox(QStringLiteral("Avançado"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *av = new QGridLayout(pnlAvancado);
    for (int s = 0; s < 3; ++s) {
        ckbTRP[s] = new QCheckBox(QStringLiteral("TRP %1").arg(s + 1), pnlAvancado);
        // The first sequence has no number in its object name: s = 0 gives "ckbTRP", s = 1 gives
        // "ckbTRP2" and s = 2 gives "ckbTRP3". The combo boxes follow the same pattern.
        ckbTRP[s]->setObjectName(s == 0 ? QStringLiteral("ckbTRP") : QStringLiteral("ckbTRP%1").arg(s + 1));
        dblTRP[s] = new QComboBox(pnlAvancado);
        dblTRP[s]->setObjectName(s == 0 ? QStringLiteral("dblTRP") : QStringLiteral("dblTRP%1").arg(s + 1));
        dblTRP[s]->setToolTip(QStringLiteral("Selecione o TRP."));
        dblTRP[s]->setEnabled(false);
        dblTRP[s]->installEventFilter(this);
        av->addWidget(ckbTRP[s], s, 0);
        av->addWidget(dblTRP[s], s, 1, 1, 2);
        // Setting TRPs by hand and importing from another terminal exclude each other: one ticked
        // TRP is enough to disable ckbPDV, and ckbPDV disables the three TRP boxes in its own
        // handler. ckbPDV is created after this loop, which works because the handler only runs on
        // a later toggle.
        connect(ckbTRP[s], &QCheckBox::toggled, this, [this, s](bool on) {
            dblTRP[s]->setEnabled(on);
            ckbPDV->setEnabled(!ckbTRP[0]->isChecked() && !ckbTRP[1]->isChecked() && !ckbTRP[2]->isChecked());
        });
    }
    ckbPDV = new QCheckBox(QStringLiteral("Importar de outro PDV"), pnlAvancado);
    ckbPDV->setObjectName(QStringLiteral("ckbPDV"));
    edtPdvAvancado = new QLineEdit(pnlAvancado);
    edtPdvAvancado->setObjectName(QStringLiteral("edtPdvAvancado"));
    edtPdvAvancado->setToolTip(QStringLiteral("Digite o código do PDV."));
    edtPdvAvancado->setValidator(new QIntValidator(0, 999999, edtPdvAvancado));
    edtPdvAvancado->setEnabled(false);
    btnPdvAvancado = botaoF2(pnlAvancado, "btnPdvAvancado");
    btnPdvAvancado->setEnabled(false);
    av->addWidget(ckbPDV, 3, 0);
    av->addWidget(edtPdvAvancado, 3, 1);
    av->addWidget(btnPdvAvancado, 3, 2);
    connect(ckbPDV, &QCheckBox::toggled, this, [this](bool on) {
        edtPdvAvancado->setEnabled(on);
        btnPdvAvancado->setEnabled(on);
        // Cleared on both ticking and unticking, so a terminal code from an earlier attempt is not
        // imported by accident.
        edtPdvAvancado->clear();
        for (QCheckBox *c : ckbTRP)
            c->setEnabled(!on);
    });
    btnExecutar = new QPushButton(QStringLiteral("Executar [F5]"), pnlAvancado);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    btnCancelarAvancado = new QPushButton(QStringLiteral("Cancelar [F6]"), pnlAvancado);
    btnCancelarAvancado->setObjectName(QStringLiteral("btnCancelarAvancado"));
    for (QPushButton *b : {btnExecutar, btnCancelarAvancado}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    av->addWidget(btnExecutar, 4, 0);
    av->addWidget(btnCancelarAvancado, 4, 1);
    pnlAvancado->hide();
    raiz->addWidget(pnlAvancado);
    if (porProduto)
        for (QWidget *w : std::initializer_list<QWidget *>{lblPDV, edtPDV, btnPDV, edtDescricaoPDV, btnFiltrar, ckbPDV, edtPdvAvancado,
                                                           btnPdvAvancado})
            w->hide();

    auto *barra = new QHBoxLayout;
    const auto botao = [this, barra](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
        return b;
    };
    btnSalvar = botao("btnSalvar", QStringLiteral("Salvar [F5]"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar [F8]"));
    btnAvancado = botao("btnAvancado", QStringLiteral("Avançado [F6]"));
    btnFechar = botao("btnFechar", QStringLiteral("Fechar [F7]"));
    raiz->addLayout(barra);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    btnAvancado->setEnabled(false);

    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this](int) { (void)cbxLojaClick(); });
    // An empty description means that the typed code has not been checked yet; Consultar relies on
    // this to decide whether to call ValidarPDV. textEdited reacts to typing only, so setText from
    // the search does not clear it.
    connect(edtPDV, &QLineEdit::textEdited, this, [this] { edtDescricaoPDV->clear(); });
    connect(edtCodigo, &QLineEdit::textEdited, this, [this] { edtDescricao->clear(); });
    // Entering the terminal or the group starts a new selection: the list is dropped.
    edtPDV->installEventFilter(this);
    edtCodigo->installEventFilter(this);
    connect(btnPDV, &QPushButton::clicked, this, &TfrmConfigTRPPDV::PesquisarPDV);
    connect(btnCodigo, &QPushButton::clicked, this, &TfrmConfigTRPPDV::PesquisarGrupo);
    connect(btnPdvAvancado, &QPushButton::clicked, this, &TfrmConfigTRPPDV::PesquisarPDVAvancado);
    connect(btnConsultar, &QPushButton::clicked, this, [this] { (void)Consultar(); });
    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmConfigTRPPDV::btnFiltrarClick);
    // A refused save leaves the list open with its edits. After a good one the fields are unlocked
    // first, because edtCodigo cannot take the focus while disabled.
    connect(btnSalvar, &QPushButton::clicked, this, [this] {
        if (!btnSalvar->isEnabled() || !Salvar())
            return;
        travarSelecao(false);
        fecharLista();
        edtCodigo->setFocus();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConfigTRPPDV::btnCancelarClick);
    connect(btnAvancado, &QPushButton::clicked, this, &TfrmConfigTRPPDV::btnAvancadoClick);
    connect(btnCancelarAvancado, &QPushButton::clicked, this, &TfrmConfigTRPPDV::FecharAvancado);
    connect(btnExecutar, &QPushButton::clicked, this, [this] {
        if (Executar())
            FecharAvancado();
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // cellChanged is also emitted for changes made by code, which is why preencherGrade and
    // celulaEditada raise m_preenchendo around their own writes.
    connect(dbgCadProdutoVenda, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaEditada(l, c); });
}

// Fills the store list and, when a store is already current, selects it at once so that the access
// level and the TRPs are loaded before the screen opens. False means there is nothing to open.
bool TfrmConfigTRPPDV::Preparar()
{
    if (!EscolhaCatalogoVenda::PreencherLojas(cbxLoja, bPorProduto ? FormLojaTRPProduto : FormLojaTRPPDV))
        return false;
    cbxLoja->setEnabled(MDIdentity->bMultiLoja);
    if (MDIdentity->iLOJ_CODIGO > 0)
        (void)cbxLojaClick();
    return true;
}

// Makes the chosen store the current one for the screen and also for the shared identity, so code
// that reads iLOJ_CODIGO elsewhere sees the change. The access level and m_displays belong to the
// store and have to be renewed together with it.
bool TfrmConfigTRPPDV::cbxLojaClick()
{
    m_loja = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    if (m_loja <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return false;
    }
    TMDCore &md = ModuloAtual();
    MDIdentity(md).iLOJ_CODIGO = m_loja;
    iPermissao = Untfuncoes::FiltrarUsuario(m_loja, MDIdentity(md).sUSU_NOME, FormPermissaoTRPPDV, true);
    m_displays = ConfigTRPPDV::Displays(m_loja);
    return true;
}

// Checks the typed terminal, shows its description and moves on to the group. Blank text converts
// to 0 and is refused as invalid before the database is asked.
bool TfrmConfigTRPPDV::ValidarPDV()
{
    const int pdv = edtPDV->text().trimmed().toInt();
    if (pdv <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("PDV inválido."));
        edtPDV->selectAll();
        return false;
    }
    QString descricao;
    if (!ConfigTRPPDV::ValidarPDV(m_loja, pdv, &descricao)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("PDV não cadastrado."));
        edtPDV->selectAll();
        edtPDV->setFocus();
        return false;
    }
    edtDescricaoPDV->setText(descricao);
    edtCodigo->setFocus();
    return true;
}

void TfrmConfigTRPPDV::PesquisarPDV()
{
    // F2 reaches this method without going through the button, so the lock set while a list is
    // open is checked here too.
    if (!edtPDV->isEnabled())
        return;
    const QString codigo = escolherPDV(m_loja);
    if (codigo.isEmpty()) {
        edtPDV->setFocus();
        return;
    }
    edtPDV->setText(codigo);
    (void)ValidarPDV();
}

// Picking a group goes straight on to reading its products. A cancelled search and one without a
// result both arrive as an empty code, and both clear the group and show the message.
void TfrmConfigTRPPDV::PesquisarGrupo()
{
    if (!edtCodigo->isEnabled())
        return;
    const QString codigo = PesquisarGrupoProduto(m_loja, true).value_or(QString());
    if (codigo.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Grupo de produto não encontrado."));
        edtCodigo->clear();
        edtDescricao->clear();
        edtCodigo->setFocus();
        return;
    }
    edtCodigo->setText(codigo);
    (void)Consultar();
}

// Searches the terminals of iLojaPadrao, the same store that Executar passes to the import.
// Cancelling keeps the code already typed.
void TfrmConfigTRPPDV::PesquisarPDVAvancado()
{
    if (!edtPdvAvancado->isEnabled())
        return;
    const QString codigo = escolherPDV(MDIdentity->iLojaPadrao);
    if (!codigo.isEmpty())
        edtPdvAvancado->setText(codigo);
    edtPdvAvancado->setFocus();
}

// Checks the terminal and the group, reads the rows and opens the list for editing. An empty
// result still returns true, but the selection stays unlocked and the buttons disabled, so another
// group can be tried at once.
bool TfrmConfigTRPPDV::Consultar()
{
    if (!bPorProduto && edtPDV->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma PDV."));
        edtPDV->setFocus();
        return false;
    }
    if (!bPorProduto && edtDescricaoPDV->text().isEmpty() && !ValidarPDV())
        return false;
    // Per product there is no terminal, so m_pdv is 0 and the loader of that mode is called
    // without it.
    m_pdv = bPorProduto ? 0 : edtPDV->text().trimmed().toInt();
    const int grupo = edtCodigo->text().trimmed().toInt();
    edtDescricao->clear();
    QString descricaoGrupo;
    // The group is optional: a blank field or 0 skips the check and is passed on to the loader as
    // 0.
    if (grupo > 0 && !PriorizarProduto::ValidarGrupo(m_loja, grupo, &descricaoGrupo)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Grupo de produto não encontrado."));
        edtCodigo->clear();
        edtCodigo->setFocus();
        return false;
    }
    edtDescricao->setText(descricaoGrupo);
    m_displays = ConfigTRPPDV::Displays(m_loja);
    // The filter is reset before the rows are read, since a new list starts with all of them
    // shown; it also means the automatic call to btnFiltrarClick below turns the filter on instead
    // of off.
    m_filtroUltimos = false;
    btnFiltrar->setText(FiltrarUltimos);
    if (!(bPorProduto ? ConfigTRPProduto::Carregar(m_loja, grupo, m_linhas) : ConfigTRPPDV::Carregar(m_loja, m_pdv, grupo, m_linhas))) {
        // m_visiveis holds positions in m_linhas, which the failed read may have changed, so the
        // positions are dropped before the grid is drawn again.
        m_visiveis.clear();
        preencherGrade();
        edtPDV->selectAll();
        return false;
    }
    m_visiveis = ConfigTRPPDV::Todas(m_linhas);
    pnlAvisoProdutoReferencia->setVisible(ConfigTRPPDV::ExisteProdutoReferencia());
    preencherGrade();
    const bool temLinhas = !m_linhas.empty();
    for (QPushButton *b : {btnSalvar, btnCancelar, btnAvancado, btnFiltrar})
        b->setEnabled(temLinhas);
    if (temLinhas) {
        // The lock comes before the focus changes: while edtCodigo is disabled, focus events on
        // the selection fields no longer drop the list. The filter needs btnFiltrar enabled, hence
        // the buttons being set earlier.
        travarSelecao(true);
        if (bAutomatico)
            btnFiltrarClick();
        dbgCadProdutoVenda->setFocus();
        dbgCadProdutoVenda->setCurrentCell(0, cTRP1);
    }
    return true;
}

// Switches between all rows and those of the latest import. Only the indexes in m_visiveis are
// rebuilt; m_linhas is not read again, so edits made before the switch stay in memory.
void TfrmConfigTRPPDV::btnFiltrarClick()
{
    if (m_linhas.empty() || !btnFiltrar->isEnabled())
        return;
    m_filtroUltimos = !m_filtroUltimos;
    if (m_filtroUltimos) {
        m_visiveis = ConfigTRPPDV::UltimosProdutos(m_linhas, ConfigTRPPDV::UltimaImportacao(m_loja));
        btnFiltrar->setText(QStringLiteral("Remover Filtro"));
    } else {
        m_visiveis = ConfigTRPPDV::Todas(m_linhas);
        btnFiltrar->setText(FiltrarUltimos);
    }
    preencherGrade();
    if (!m_visiveis.empty())
        dbgCadProdutoVenda->setCurrentCell(0, cTRP1);
}

// Locks the selection while a list is open, so that m_loja and m_pdv keep matching the loaded rows
// until they are saved. Unlocking gives the store back only to a multi-store user.
void TfrmConfigTRPPDV::travarSelecao(bool travar)
{
    cbxLoja->setEnabled(!travar && MDIdentity->bMultiLoja);
    for (QWidget *w : std::initializer_list<QWidget *>{edtPDV, btnPDV, edtCodigo, btnCodigo, btnConsultar})
        w->setEnabled(!travar);
}

// Empties the list and disables the buttons that need one. It runs on each entry into the terminal
// or group field, so it returns early when there is nothing to drop.
void TfrmConfigTRPPDV::fecharLista()
{
    if (m_linhas.empty() && dbgCadProdutoVenda->rowCount() == 0)
        return;
    m_linhas.clear();
    m_visiveis.clear();
    m_filtroUltimos = false;
    btnFiltrar->setText(FiltrarUltimos);
    preencherGrade();
    for (QPushButton *b : {btnSalvar, btnCancelar, btnAvancado, btnFiltrar})
        b->setEnabled(false);
}

void TfrmConfigTRPPDV::btnCancelarClick()
{
    if (!btnCancelar->isEnabled())
        return;
    travarSelecao(false);
    fecharLista();
    edtCodigo->setFocus();
}

// Rebuilds the grid from m_visiveis: with m_visiveis = {2, 5}, grid row 1 shows m_linhas[5]. Call
// it after any change to the rows or to the indexes, since the cells hold only copies of the text.
void TfrmConfigTRPPDV::preencherGrade()
{
    m_preenchendo = true;
    dbgCadProdutoVenda->setRowCount(int(m_visiveis.size()));
    bool referencias = false;
    for (int i = 0; i < int(m_visiveis.size()); ++i) {
        const auto &l = m_linhas[size_t(m_visiveis[size_t(i)])];
        const bool referencia = l.PRO_CODIGOREFERENCIA > 0;
        referencias = referencias || referencia;
        const auto item = [&](int col, const QString &texto, bool editavel) {
            auto *it = new QTableWidgetItem(texto);
            Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            // A cell can be edited only when it is a TRP column, the product has no reference
            // product and the access level is 2. The background does not depend on the access
            // level, so a TRP cell keeps its colour for a user who may only look.
            if (editavel && !referencia && iPermissao == 2)
                f |= Qt::ItemIsEditable;
            it->setFlags(f);
            if (referencia) {
                it->setForeground(Qt::red);
                it->setBackground(CorReferencia);
            } else if (editavel) {
                it->setBackground(CorDisplay);
            }
            dbgCadProdutoVenda->setItem(i, col, it);
        };
        item(cCodigo, QString::number(l.PRO_CODIGO), false);
        item(cDescricao, l.PRO_DESCRICAO, false);
        for (int s = 0; s < 3; ++s) {
            // Each code is followed by its description, so sequence s sits at cTRP1 + 2 * s;
            // celulaEditada turns this around to find the sequence.
            item(cTRP1 + 2 * s, QString::number(l.trp[s]), true);
            item(cDesc1 + 2 * s, l.descricao[s], false);
        }
        item(cReferencia, referencia ? QString::number(l.PRO_CODIGOREFERENCIA) : QString(), false);
        item(cDescReferencia, l.PRO_REFERENCIADESCRICAO, false);
    }
    // The reference columns appear once a reference row is shown.
    if (referencias) {
        dbgCadProdutoVenda->showColumn(cReferencia);
        dbgCadProdutoVenda->showColumn(cDescReferencia);
    }
    m_preenchendo = false;
}

// Takes a typed code into the row, lets the rules of the mode check it and writes the outcome back
// to the grid. Text that is not a number counts as 0.
void TfrmConfigTRPPDV::celulaEditada(int linha, int coluna)
{
    if (m_preenchendo || linha < 0 || linha >= int(m_visiveis.size()) || !colunaTRP(coluna))
        return;
    // Sequences count from 1 here: the column two to the right of cTRP1 gives 2 / 2 + 1 = 2, which
    // is trp[1].
    const int seq = (coluna - cTRP1) / 2 + 1;
    auto &l = m_linhas[size_t(m_visiveis[size_t(linha)])];
    const int digitado = dbgCadProdutoVenda->item(linha, coluna)->text().trimmed().toInt();
    // The old codes are copied before the new one is written, because ValidarLinha receives both
    // the changed line and what it held before.
    if (bPorProduto) {
        // The whole line is checked, in the order of its sequences.
        const int antes[3] = {l.trp[0], l.trp[1], l.trp[2]};
        l.trp[seq - 1] = digitado;
        (void)ConfigTRPProduto::ValidarLinha(m_displays, l, antes);
    } else {
        (void)ConfigTRPPDV::Definir(m_displays, l, seq, digitado);
    }
    // All three pairs are written back, not just the edited one, so the grid shows whatever the
    // check left in the line. Without the flag each setText would come back here as a new edit.
    m_preenchendo = true;
    for (int s = 0; s < 3; ++s) {
        dbgCadProdutoVenda->item(linha, cTRP1 + 2 * s)->setText(QString::number(l.trp[s]));
        dbgCadProdutoVenda->item(linha, cDesc1 + 2 * s)->setText(l.descricao[s]);
    }
    m_preenchendo = false;
}

// Decides which keys the grid may see; true means the key stops here. Ctrl+Delete is swallowed,
// and on a row with a reference product only Enter, Escape and F1 to F12 get through, other keys
// bringing up the notice.
bool TfrmConfigTRPPDV::teclaGrade(QKeyEvent *e)
{
    const int k = e->key();
    if (k == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
        return true;
    const int linha = dbgCadProdutoVenda->currentRow();
    if (linha < 0 || linha >= int(m_visiveis.size()))
        return false;
    const bool enterEsc = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape;
    if (m_linhas[size_t(m_visiveis[size_t(linha)])].PRO_CODIGOREFERENCIA > 0 && !enterEsc) {
        if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
            return false; // the screen's own keys still work on these rows
        Untfuncoes::Mensagem(kAtencao, AvisoReferencia);
        return true;
    }
    if (k == Qt::Key_Escape && colunaTRP(dbgCadProdutoVenda->currentColumn()))
        return true; // a cell being edited is posted by the editor itself
    return false;
}

bool TfrmConfigTRPPDV::eventFilter(QObject *o, QEvent *e)
{
    if (o == dbgCadProdutoVenda && e->type() == QEvent::KeyPress)
        return teclaGrade(static_cast<QKeyEvent *>(e));
    // The test on edtCodigo tells whether the selection is unlocked. Entering the terminal also
    // clears the group, since a new selection starts from there.
    if ((o == edtPDV || o == edtCodigo) && e->type() == QEvent::FocusIn && edtCodigo->isEnabled()) {
        fecharLista();
        if (o == edtPDV) {
            edtCodigo->clear();
            edtDescricao->clear();
        }
    }
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Enter on a TRP combo box moves to the next field and is consumed, so it does not reach
        // the key handling of the form.
        for (int s = 0; s < 3; ++s)
            if (o == dblTRP[s] && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                focusNextChild();
                return true;
            }
    }
    return DialogoMendro::eventFilter(o, e);
}

// Opens the advanced panel with nothing ticked and fresh TRP lists. The grid and the main buttons
// are disabled meanwhile, so rows cannot be edited, saved or dropped under the panel.
void TfrmConfigTRPPDV::btnAvancadoClick()
{
    if (m_linhas.empty() || !btnAvancado->isEnabled())
        return;
    for (int s = 0; s < 3; ++s) {
        ckbTRP[s]->setChecked(false);
        dblTRP[s]->clear();
        for (const auto &d : m_displays)
            dblTRP[s]->addItem(QStringLiteral("%1 - %2").arg(d.TRP_CODIGO).arg(d.TRP_DESCRICAO), d.TRP_CODIGO);
        // A combo box selects its first entry when filled; going back to -1 forces a real choice,
        // which Executar tests for.
        dblTRP[s]->setCurrentIndex(-1);
    }
    ckbPDV->setChecked(false);
    edtPdvAvancado->clear();
    dbgCadProdutoVenda->setEnabled(false);
    for (QPushButton *b : {btnSalvar, btnCancelar, btnFechar, btnAvancado, btnFiltrar})
        b->setEnabled(false);
    pnlAvancado->show();
    ckbTRP[0]->setFocus();
}

// Gives the grid and the buttons back. They can all be enabled without a test because the panel
// opens only over a list that has rows.
void TfrmConfigTRPPDV::FecharAvancado()
{
    if (!pnlAvancado->isVisible())
        return;
    pnlAvancado->hide();
    dbgCadProdutoVenda->setEnabled(true);
    for (QPushButton *b : {btnSalvar, btnCancelar, btnFechar, btnAvancado, btnFiltrar})
        b->setEnabled(true);
    dbgCadProdutoVenda->setFocus();
    if (!m_visiveis.empty())
        dbgCadProdutoVenda->setCurrentCell(0, cTRP1);
}

// Applies the panel to the rows in memory and redraws the grid; nothing is saved until Salvar.
// False leaves the panel open so the user can correct the entry.
bool TfrmConfigTRPPDV::Executar()
{
    if (!pnlAvancado->isVisible())
        return false;
    if (ckbPDV->isChecked()) {
        const int outro = edtPdvAvancado->text().trimmed().toInt();
        if (edtPdvAvancado->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o PDV."));
            edtPdvAvancado->setFocus();
            return false;
        }
        // Importing a terminal into itself is refused; m_pdv is the terminal the open list was
        // read for, not the text now in the field.
        if (outro == m_pdv) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("PDV Inválido. O PDV deve ser diferente do PDV atual."));
            edtPdvAvancado->setFocus();
            return false;
        }
        if (!ConfigTRPPDV::Importar(MDIdentity->iLojaPadrao, outro, m_linhas, m_visiveis))
            return false;
        preencherGrade();
        return true;
    }
    if (!ckbTRP[0]->isChecked() && !ckbTRP[1]->isChecked() && !ckbTRP[2]->isChecked()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Marque uma das opções acima para realizar as configurações."));
        ckbTRP[0]->setFocus();
        return false;
    }
    // Unticked sequences stay at 0: with TRP 1 and TRP 3 ticked and codes 12 and 40 chosen, the
    // array passed on is {12, 0, 40}.
    int codigo[3] = {0, 0, 0};
    for (int s = 0; s < 3; ++s) {
        if (!ckbTRP[s]->isChecked())
            continue;
        if (dblTRP[s]->currentIndex() < 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione o TRP %1.").arg(s + 1));
            dblTRP[s]->setFocus();
            return false;
        }
        codigo[s] = dblTRP[s]->currentData().toInt();
    }
    ConfigTRPPDV::AplicarTodos(m_displays, m_linhas, m_visiveis, codigo);
    preencherGrade();
    return true;
}

// Saves by the rules of the mode and returns false when the save is refused, in which case no
// reference products are updated.
bool TfrmConfigTRPPDV::Salvar()
{
    // The changed products pass their settings on to the products that use them as reference.
    const bool referencias = !pnlAvisoProdutoReferencia->isHidden();
    // Gathered before saving, because the save is handed the same lines and the list must not
    // depend on what it does to them. Products 12 and 40 end up as "12,40".
    QStringList alterados;
    for (int i : m_visiveis)
        if (m_linhas[size_t(i)].alterada())
            alterados << QString::number(m_linhas[size_t(i)].PRO_CODIGO);
    if (bPorProduto) // passes the changes on to the reference products itself
        return ConfigTRPProduto::Salvar(m_loja, m_linhas);
    {
        // The inner block ends the progress display before the update of the reference products
        // starts.
        ProgressoLote progresso(this);
        if (!ConfigTRPPDV::Salvar(m_loja, m_pdv, m_linhas, m_visiveis, nullptr, progresso.callback()))
            return false;
    }
    if (referencias && !alterados.isEmpty())
        (void)Untfuncoes::ReplDadoProdRefeAguarde(alterados.join(QLatin1Char(',')));
    return true;
}

// Function keys are tried first, then the keys of the fields, and only what neither handles goes
// to the base class. F5 goes through click(), which does nothing on a disabled button, so the
// keyboard obeys the same state as the mouse.
void TfrmConfigTRPPDV::keyPressEvent(QKeyEvent *e)
{
    if (TratarTeclaLote(e, {pnlAvancado, [this] { btnExecutar->click(); }, [this] { btnSalvar->click(); },
                            [this] { FecharAvancado(); }, [this] { btnAvancadoClick(); }, {}, [this] { close(); }, btnCancelar,
                            [this] { btnCancelarClick(); }}))
        return;
    TeclasCampos campos;
    campos.f2 = {{edtPDV, [this] { PesquisarPDV(); }}, {edtCodigo, [this] { PesquisarGrupo(); }},
                 {edtPdvAvancado, [this] { PesquisarPDVAvancado(); }}};
    // Enter confirms a field by running its check: the store is selected, the terminal validated,
    // and the group starts the reading.
    campos.enter = {{cbxLoja, [this] {
                         if (!cbxLoja->currentText().isEmpty())
                             (void)cbxLojaClick();
                     }},
                    {edtPDV, [this] { (void)ValidarPDV(); }},
                    {edtCodigo, [this] { (void)Consultar(); }}};
    campos.grade = dbgCadProdutoVenda;
    campos.fecharComEsc = edtPDV;
    campos.mover = [this](bool proximo) { proximo ? focusNextChild() : focusPreviousChild(); };
    campos.fechar = [this] { close(); };
    if (!TratarTeclaCampos(e, campos))
        DialogoMendro::keyPressEvent(e);
}

// Common gate for closeEvent and reject. An open advanced panel blocks closing; otherwise the user
// is asked about saving whenever a list is loaded, whether or not a row was changed.
bool TfrmConfigTRPPDV::confirmarFechamento()
{
    if (m_fechamentoConfirmado)
        return true;
    if (pnlAvancado->isVisible())
        return false;
    if (!m_linhas.empty() && Untfuncoes::Confirmar(QStringLiteral("Deseja salvar alterações?")))
        (void)Salvar();
    // Closing a dialog can pass through both closeEvent and reject; remembering the answer keeps
    // the question from being asked twice.
    m_fechamentoConfirmado = true;
    return true;
}

void TfrmConfigTRPPDV::closeEvent(QCloseEvent *e)
{
    if (!confirmarFechamento()) {
        e->ignore();
        return;
    }
    DialogoMendro::closeEvent(e);
}

// Covers the ways out that do not start with a close event, such as Escape handled by the dialog.
void TfrmConfigTRPPDV::reject()
{
    if (confirmarFechamento())
        DialogoMendro::reject();
}
