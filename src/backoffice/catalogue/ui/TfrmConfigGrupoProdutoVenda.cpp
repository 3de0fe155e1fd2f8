/*
 * Shows the groups of one store in a grid and writes each accepted cell change to the database at
 * once, so there is no save step. The rows live twice: m_grupos holds what was loaded, m_visiveis
 * the filtered and sorted part, and grid row n is m_visiveis[n]. Choosing a store reads the user's
 * permission and then reloads. A cell change passes through editar, whether typed, toggled or set
 * by a key. The "Avançado" panel sends one change for the listed groups and then reloads them.
 */
#include "backoffice/catalogue/ui/TfrmConfigGrupoProdutoVenda.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/ShellHooks.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The name under which the user's access is looked up, both for the list of stores and for the
// permission in the chosen store. The two calls must use the same name, or the stores offered and
// the rights applied would come from different entries.
const QString FrmNameGrupoVenda = QStringLiteral("frmConfigGrupoProdutoVenda");
// The audit module of the group sale settings.
constexpr int ModuloConfigGrupo = 8;

// The order of the two items matters: flag() reads index 0 as "S". The box starts disabled because
// its check box starts unticked, and only the toggled signal enables it.
QComboBox *simNaoGrupo(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    c->setEnabled(false);
    return c;
}

// SIM at index 0 gives "S"; any other index gives "N", including -1 for no selection.
QString flag(const QComboBox *c)
{
    return c->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
}
} // namespace

// The scope object must live until the dialog is closed, so it is declared before the form and is
// destroyed after it. When no store can be listed the method ends without a window and without an
// audit record.
void TfrmConfigGrupoProdutoVenda::ExibirForm()
{
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmConfigGrupoProdutoVenda frm;
    if (!frm.PrepararLojas())
        return;
    TMDCore &md = ModuloAtual();
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, ModuloConfigGrupo, 4, QString());
    frm.execSobreFundo();
}

TfrmConfigGrupoProdutoVenda::TfrmConfigGrupoProdutoVenda()
    : DialogoMendro(QStringLiteral("Configuração de Grupo de Produto de Venda"), nullptr, true)
{
    setObjectName(QStringLiteral("frmConfigGrupoProdutoVenda"));
    auto *corpo = layoutCorpo();
    QWidget *pai = corpo->parentWidget();
    m_pnlLoja = new QWidget(pai);
    auto *hl = new QHBoxLayout(m_pnlLoja);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(QStringLiteral("Loja:"), m_pnlLoja));
    cbxLoja = new QComboBox(m_pnlLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(300);
    hl->addWidget(cbxLoja);
    hl->addStretch();
    corpo->addWidget(m_pnlLoja);

    m_pnlGrade = new QWidget(pai);
    auto *vg = new QVBoxLayout(m_pnlGrade);
    vg->setContentsMargins(0, 0, 0, 0);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Descrição:"), m_pnlGrade));
    edtDescGrup = new QLineEdit(m_pnlGrade);
    edtDescGrup->setObjectName(QStringLiteral("edtDescGrup"));
    filtro->addWidget(edtDescGrup, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Ordenação:"), m_pnlGrade));
    rbCodigo = new QRadioButton(QStringLiteral("Código"), m_pnlGrade);
    rbCodigo->setChecked(true);
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), m_pnlGrade);
    filtro->addWidget(rbCodigo);
    filtro->addWidget(rbDescricao);
    vg->addLayout(filtro);
    // The headings stand in the order of the col... enum, which is used as the column number by
    // the edit rules, the key handling and the rows built in mostrar. A new column has to be added
    // in all of these places.
    cdsCadGrupoProduto = new ModeloGradeCatalogo({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Resumo Mov."),
                                                  QStringLiteral("Atalho"), QStringLiteral("Atalho PDA"), QStringLiteral("Prioridade")},
                                                 this);
    cdsCadGrupoProduto->setEditaveis({colResumo, colAtalho, colAtalhoPDA, colPrioridade});
    // editar receives the text by reference, so it can trim and capitalise what the cell will
    // show, and its false result refuses the change.
    cdsCadGrupoProduto->aoEditar = [this](int linha, int coluna, QString &v) { return editar(linha, coluna, v); };
    dbgCadGrupoProduto = new QTableView(m_pnlGrade);
    dbgCadGrupoProduto->setObjectName(QStringLiteral("dbgCadGrupoProduto"));
    dbgCadGrupoProduto->setModel(cdsCadGrupoProduto);
    dbgCadGrupoProduto->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgCadGrupoProduto->horizontalHeader()->setStretchLastSection(true);
    dbgCadGrupoProduto->verticalHeader()->hide();
    dbgCadGrupoProduto->setMinimumSize(620, 260);
    // The grid would handle most keys itself before the dialog saw them, so its key presses are
    // looked at first in eventFilter. The store selector is watched for the moment it gains focus.
    dbgCadGrupoProduto->installEventFilter(this);
    cbxLoja->installEventFilter(this);
    vg->addWidget(dbgCadGrupoProduto, 1);
    corpo->addWidget(m_pnlGrade, 1);

    pnlAvancado = new QWidget(pai);
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ga = new QGridLayout(pnlAvancado);
    ckbResumoMovimento = new QCheckBox(QStringLiteral("Resumo Movimento"), pnlAvancado);
    ckbAtalho = new QCheckBox(QStringLiteral("Atalho"), pnlAvancado);
    ckbAtalhoPDA = new QCheckBox(QStringLiteral("Atalho PDA"), pnlAvancado);
    ckbPrioridade = new QCheckBox(QStringLiteral("Prioridade"), pnlAvancado);
    cbxResumoMovimento = simNaoGrupo(pnlAvancado, "cbxResumoMovimento");
    cbxAtalho = simNaoGrupo(pnlAvancado, "cbxAtalho");
    cbxAtalhoPDA = simNaoGrupo(pnlAvancado, "cbxAtalhoPDA");
    edtPrioridade = new QLineEdit(pnlAvancado);
    edtPrioridade->setObjectName(QStringLiteral("edtPrioridade"));
    edtPrioridade->setMaxLength(4);
    // Four characters and 0 to 9999 are the limits that editar applies to a priority typed in the
    // grid. The validator still lets the field stay empty, which btnExecutarClick checks.
    edtPrioridade->setValidator(new QIntValidator(0, 9999, edtPrioridade));
    edtPrioridade->setEnabled(false);
    // Each check box is paired with the control that holds its value. The row number advances only
    // in the second addWidget, so both land on the same line, and after the loop it is the free
    // row used by the buttons.
    const std::pair<QCheckBox *, QWidget *> opcoes[] = {{ckbResumoMovimento, cbxResumoMovimento}, {ckbAtalho, cbxAtalho},
                                                        {ckbAtalhoPDA, cbxAtalhoPDA}, {ckbPrioridade, edtPrioridade}};
    int linha = 0;
    for (const auto &[ck, valor] : opcoes) {
        ga->addWidget(ck, linha, 0);
        ga->addWidget(valor, linha++, 1);
        QWidget *v = valor;
        connect(ck, &QCheckBox::toggled, v, &QWidget::setEnabled);
    }
    btnExecutar = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnExecutar", QStringLiteral("Executar [F5]"));
    btnCancelar = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnCancelar", QStringLiteral("Cancelar [F6]"));
    ga->addWidget(btnExecutar, linha, 0);
    ga->addWidget(btnCancelar, linha, 1);
    pnlAvancado->hide();
    corpo->addWidget(pnlAvancado);

    m_pnlBotoes = new QWidget(pai);
    auto *hb = new QHBoxLayout(m_pnlBotoes);
    hb->setContentsMargins(0, 0, 0, 0);
    btnAvancado = EscolhaCatalogoVenda::Botao(m_pnlBotoes, "btnAvancado", QStringLiteral("Avançado [F6]"));
    btnFechar = EscolhaCatalogoVenda::Botao(m_pnlBotoes, "btnFechar", QStringLiteral("Fechar [F7]"));
    hb->addWidget(btnAvancado);
    hb->addStretch();
    hb->addWidget(btnFechar);
    corpo->addWidget(m_pnlBotoes);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setSizeGripEnabled(false);
    status->showMessage(QStringLiteral("Marcar/Desmarcar (F5)"));
    corpo->addWidget(status);
    // its second panel "F12 - Menu Fiscal" and its click, only where the terminal has the fiscal menu
    Untfuncoes::LigarMenuFiscal(this, status, Untfuncoes::PainelMenuFiscal::SeOferecido);

    // The activated signal comes only from a choice by the user, so selecting the initial store in
    // PrepararLojas does not load anything. That first load is made by showEvent.
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    connect(edtDescGrup, &QLineEdit::textChanged, this, [this] { mostrar(); });
    // The two radio buttons exclude each other, so a change either way toggles this one.
    // Connecting both would rebuild the grid twice for each click.
    connect(rbDescricao, &QRadioButton::toggled, this, [this] { mostrar(); });
    connect(btnAvancado, &QPushButton::clicked, this, &TfrmConfigGrupoProdutoVenda::btnAvancadoClick);
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmConfigGrupoProdutoVenda::btnExecutarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConfigGrupoProdutoVenda::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmConfigGrupoProdutoVenda::btnFecharClick);
    btnAvancado->setEnabled(false);
}

// Must run before the dialog is shown: it fills the store selector and fits the screen to the
// terminal's settings. False means the list of stores was not obtained, and the caller then shows
// nothing.
bool TfrmConfigGrupoProdutoVenda::PrepararLojas()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, FrmNameGrupoVenda))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    m_pnlLoja->setEnabled(MDIdentity(md).bMultiLoja);
    // Shortcuts are not part of the certified functions of homologation mode.
    const bool hml = MDConfigFiscal(md).gb_SISTHMLG;
    dbgCadGrupoProduto->setColumnHidden(colAtalho, hml);
    dbgCadGrupoProduto->setColumnHidden(colAtalhoPDA, hml);
    // Hiding the button also shuts off F6, because btnAvancadoClick returns when the button is not
    // visible.
    btnAvancado->setVisible(!hml);
    ckbAtalhoPDA->setVisible(!hml);
    cbxAtalhoPDA->setVisible(!hml);
    return true;
}

// Loads the current store the first time the window appears. A window can be shown more than once,
// and m_carregada keeps later show events from reloading the list.
void TfrmConfigGrupoProdutoVenda::showEvent(QShowEvent *e)
{
    DialogoMendro::showEvent(e);
    if (MDIdentity->iLOJ_CODIGO > 0 && !m_carregada)
        cbxLojaClick();
}

void TfrmConfigGrupoProdutoVenda::cbxLojaClick()
{
    // Without a chosen store the focus goes back to the selector and neither the permission nor
    // the list is touched.
    const int l = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    if (l <= 0) {
        cbxLoja->setFocus();
        return;
    }
    TMDCore &md = ModuloAtual();
    // The permission belongs to the store, so it is read again on each choice and before the rows
    // can be edited. Below 2 the list can be seen, but editar and btnExecutarClick refuse to
    // change it.
    iPermissao = Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, FrmNameGrupoVenda, true);
    CarregarLista();
    dbgCadGrupoProduto->setFocus();
}

// Replaces m_grupos with what the database holds for the store in MDIdentity, so that store must
// already be set when this runs. It also serves to bring the stored values back after a refused
// write and to show the result of a batch.
void TfrmConfigGrupoProdutoVenda::CarregarLista()
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false, true);
    m_grupos = ConfigGrupoProdutoVenda::Carregar(MDIdentity->iLOJ_CODIGO);
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QString(), false, false, false);
    m_carregada = true;
    mostrar();
    btnAvancado->setEnabled(!m_grupos.isEmpty() && !MDConfigFiscal->gb_SISTHMLG);
}

// m_carregada stays true here: it tells that a list was loaded at some time, not that one is on
// screen. With m_visiveis empty, editar refuses any row.
void TfrmConfigGrupoProdutoVenda::fecharLista()
{
    m_grupos.clear();
    m_visiveis.clear();
    cdsCadGrupoProduto->limpar();
    btnAvancado->setEnabled(false);
}

// Rebuilds m_visiveis and the grid rows together, which keeps the row numbers of both equal. The
// filter compares the start of the description without regard to case: "beb" keeps "BEBIDAS" but
// not "OUTRAS BEBIDAS". An empty filter keeps all groups.
void TfrmConfigGrupoProdutoVenda::mostrar()
{
    const QString prefixo = edtDescGrup->text().toUpper();
    m_visiveis.clear();
    for (const auto &g : m_grupos)
        if (g.GRP_DESCRICAO.toUpper().startsWith(prefixo))
            m_visiveis << g;
    // The stable sort leaves groups with equal descriptions in the order they were loaded. Under
    // "Código" no sort is done and the loaded order stands.
    if (rbDescricao->isChecked())
        std::stable_sort(m_visiveis.begin(), m_visiveis.end(),
                         [](const auto &a, const auto &b) { return a.GRP_DESCRICAO.localeAwareCompare(b.GRP_DESCRICAO) < 0; });
    QVector<QStringList> linhas;
    for (const auto &g : m_visiveis)
        linhas << QStringList{QString::number(g.GRP_CODIGO), g.GRP_DESCRICAO, g.GRP_RESUMOMOV, g.GRP_ATALHO, g.GRP_ATALHOPDA,
                              g.GRP_PRIORIDADE};
    // The position is taken before the rows are replaced and then limited to the new list: from
    // row 7, a filter that leaves 3 rows moves to row 2. With no earlier position the cursor
    // starts at the first row, in "Resumo Mov.".
    const QModelIndex atual = dbgCadGrupoProduto->currentIndex();
    cdsCadGrupoProduto->definirLinhas(linhas);
    if (!linhas.isEmpty())
        dbgCadGrupoProduto->setCurrentIndex(
            cdsCadGrupoProduto->index(atual.isValid() ? qMin(atual.row(), int(linhas.size()) - 1) : 0,
                                      atual.isValid() ? atual.column() : int(colResumo)));
}

// Decides on one cell change: permission first, then the row, then the value, then the write.
// False at any of these steps refuses the value.
bool TfrmConfigGrupoProdutoVenda::editar(int linha, int coluna, QString &v)
{
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    if (linha < 0 || linha >= m_visiveis.size())
        return false;
    // The change is made on a copy, because Gravar receives both the new row and the row as it was
    // before.
    ConfigGrupoProdutoVenda::Grupo g = m_visiveis[linha];
    v = v.trimmed().toUpper();
    // An empty priority is accepted and clears the value. "12a" and "10000" are refused, while
    // "0010" passes and is kept as typed, since the text is stored and not the number.
    if (coluna == colPrioridade) {
        bool ok = false;
        const int p = v.toInt(&ok);
        if (!v.isEmpty() && (!ok || p < 0 || p > 9999))
            return false;
        g.GRP_PRIORIDADE = v;
    } else {
        if (!v.isEmpty() && v != QLatin1String("S") && v != QLatin1String("N"))
            return false;
        (coluna == colResumo ? g.GRP_RESUMOMOV : coluna == colAtalho ? g.GRP_ATALHO : g.GRP_ATALHOPDA) = v;
    }
    // Written at once; a refused write leaves the stored values on screen.
    if (!ConfigGrupoProdutoVenda::Gravar(MDIdentity->iLOJ_CODIGO, g, m_visiveis[linha])) {
        CarregarLista();
        return false;
    }
    // Both lists take the new row. If only m_visiveis had it, the next letter typed in the filter
    // would rebuild the grid from m_grupos and show the old value again.
    m_visiveis[linha] = g;
    for (auto &x : m_grupos)
        if (x.GRP_CODIGO == g.GRP_CODIGO)
            x = g;
    return true;
}

void TfrmConfigGrupoProdutoVenda::MarcarDesmarcar()
{
    const QModelIndex i = dbgCadGrupoProduto->currentIndex();
    if (!i.isValid() || i.column() != colResumo)
        return;
    const QString atual = cdsCadGrupoProduto->valor(i.row(), colResumo);
    // Going through setData sends the new flag down the same path as a typed one, with its
    // permission check and its write.
    cdsCadGrupoProduto->setData(cdsCadGrupoProduto->index(i.row(), colResumo),
                                atual == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
}

void TfrmConfigGrupoProdutoVenda::btnAvancadoClick()
{
    // F6 calls this method directly, without the button, so the state of the button has to be
    // checked here too.
    if (!btnAvancado->isEnabled() || !btnAvancado->isVisible() || !m_carregada)
        return;
    // The store, the filter and the grid are locked while the panel is open, so the groups that
    // btnExecutarClick will change are the ones the user saw when opening it. btnCancelarClick
    // unlocks them.
    m_pnlLoja->setEnabled(false);
    m_pnlGrade->setEnabled(false);
    m_pnlBotoes->setEnabled(false);
    // Unticking also disables the value controls, through their toggled connections.
    for (QCheckBox *c : {ckbResumoMovimento, ckbAtalho, ckbAtalhoPDA, ckbPrioridade})
        c->setChecked(false);
    cbxResumoMovimento->setCurrentIndex(0);
    cbxAtalho->setCurrentIndex(0);
    cbxAtalhoPDA->setCurrentIndex(0);
    edtPrioridade->clear();
    pnlAvancado->show();
    ckbResumoMovimento->setFocus();
}

void TfrmConfigGrupoProdutoVenda::btnExecutarClick()
{
    if (!pnlAvancado->isVisible())
        return;
    // A hidden "Atalho PDA" does not count as a choice, even when ticked; the same condition is
    // repeated where the change is put together.
    if (!ckbResumoMovimento->isChecked() && !ckbAtalho->isChecked() && !(ckbAtalhoPDA->isChecked() && ckbAtalhoPDA->isVisible())
        && !ckbPrioridade->isChecked()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Nenhuma opção marcada para configuração."));
        return;
    }
    if (ckbPrioridade->isChecked() && edtPrioridade->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite um valor para prioridade."));
        edtPrioridade->setEnabled(true);
        edtPrioridade->setFocus();
        return;
    }
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        btnCancelarClick();
        return;
    }
    // Only ticked options fill their field. An option left unticked leaves its field unset in the
    // change.
    ConfigGrupoProdutoVenda::Alteracao a;
    if (ckbResumoMovimento->isChecked())
        a.GRP_RESUMOMOV = flag(cbxResumoMovimento);
    if (ckbAtalho->isChecked())
        a.GRP_ATALHO = flag(cbxAtalho);
    if (ckbAtalhoPDA->isChecked() && ckbAtalhoPDA->isVisible())
        a.GRP_ATALHOPDA = flag(cbxAtalhoPDA);
    if (ckbPrioridade->isChecked())
        a.GRP_PRIORIDADE = edtPrioridade->text().toInt();
    // The batch reaches the groups listed, not all of the store: with 40 groups loaded and a
    // filter that leaves 3, only those 3 codes are passed on.
    QVector<int> grupos;
    for (const auto &g : m_visiveis)
        grupos << g.GRP_CODIGO;
    const QString aguarde = QStringLiteral("Aguarde, processando...");
    Untfuncoes::Mensagem(kAtencao, aguarde, false, false);
    (void)ConfigGrupoProdutoVenda::AplicarEmLote(MDIdentity->iLOJ_CODIGO, grupos, a);
    Untfuncoes::Mensagem(kAtencao, aguarde, false, false, false);
    // The list is read again so that the grid shows what is stored after the batch. The panel is
    // closed afterwards, because the grid can take the focus only once its own panel is enabled
    // again.
    CarregarLista();
    btnCancelarClick();
}

void TfrmConfigGrupoProdutoVenda::btnCancelarClick()
{
    pnlAvancado->hide();
    // Returns to the rule set in PrepararLojas instead of simply enabling: a user with a single
    // store must not gain the selector by closing the panel.
    m_pnlLoja->setEnabled(MDIdentity->bMultiLoja);
    m_pnlGrade->setEnabled(true);
    m_pnlBotoes->setEnabled(true);
    dbgCadGrupoProduto->setFocus();
}

// Every way of closing ends here, so that the products are marked for the current store once a
// list has been loaded. QDialog::reject is called by its full name because the override would lead
// back to this method.
void TfrmConfigGrupoProdutoVenda::btnFecharClick()
{
    if (m_carregada)
        ConfigGrupoProdutoVenda::ConfigurarProdutoSincronizado(MDIdentity->iLOJ_CODIGO, QStringLiteral("N"));
    m_fechando = true;
    QDialog::reject();
}

// Qt also calls this when the window is closed by its title bar, which thus takes the same path as
// "Fechar". m_fechando keeps the closing work from running twice.
void TfrmConfigGrupoProdutoVenda::reject()
{
    if (!m_fechando)
        btnFecharClick();
}

void TfrmConfigGrupoProdutoVenda::keyPressEvent(QKeyEvent *e)
{
    // Only Shift, Ctrl and Alt send the key to the base class. The keypad modifier is not tested,
    // so the Enter of the keypad still works below.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        DialogoMendro::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    // Escape goes back one field. Left to QDialog it would close the window.
    case Qt::Key_Escape: focusPreviousChild(); return;
    case Qt::Key_F5:
        if (pnlAvancado->isVisible())
            btnExecutarClick();
        else
            MarcarDesmarcar();
        return;
    case Qt::Key_F6:
        if (pnlAvancado->isVisible())
            btnCancelarClick();
        else
            btnAvancadoClick();
        return;
    case Qt::Key_F7:
        // F7 does nothing while "Avançado" is open; the panel has to be left first, by F5 or F6.
        if (!pnlAvancado->isVisible())
            btnFecharClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on a filled store selector loads that store, and anywhere else it moves to the
        // next field.
        if (focusWidget() == cbxLoja && !cbxLoja->currentText().isEmpty())
            cbxLojaClick();
        else
            focusNextChild();
        return;
    case Qt::Key_F12:
        // from the grid: the same rule as the window's key (the panel's, where the terminal offers it)
        if (Untfuncoes::PainelMenuFiscalVisivel(Untfuncoes::PainelMenuFiscal::SeOferecido))
            (void)Untfuncoes::MenuFiscal();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}

// Serves two widgets: the store selector, whose focus closes the list, and the grid, whose keys
// are sorted before the view can use them. True means the key is used up; false lets the view act
// on it.
bool TfrmConfigGrupoProdutoVenda::eventFilter(QObject *o, QEvent *e)
{
    // (the window's activation and the selector's own drop-down giving the focus back are no entering)
    if (o == cbxLoja && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            fecharLista();
    }
    if (o == dbgCadGrupoProduto && e->type() == QEvent::KeyPress && m_carregada) {
        auto *k = static_cast<QKeyEvent *>(e);
        const QModelIndex i = dbgCadGrupoProduto->currentIndex();
        // These keys belong to the dialog even with the focus in the grid. They are handed on by
        // hand and reported as handled, so that they do not act a second time.
        if (k->key() == Qt::Key_F5 || k->key() == Qt::Key_F6 || k->key() == Qt::Key_F7 || k->key() == Qt::Key_F12
            || k->key() == Qt::Key_Escape) {
            keyPressEvent(k);
            return true;
        }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
        // In the flags, S and N (either case) set the cell at once.
        if (i.isValid() && (i.column() == colResumo || i.column() == colAtalho || i.column() == colAtalhoPDA)) {
            const QString t = k->text().toUpper();
            if (t == QLatin1String("S") || t == QLatin1String("N")) {
                cdsCadGrupoProduto->setData(i, t);
                return true;
            }
            // Backspace clears the flag (the row is edited, as by S or N).
            if (k->key() == Qt::Key_Backspace && k->modifiers() == Qt::NoModifier) {
                cdsCadGrupoProduto->setData(i, QString());
                return true;
            }
            // Arrows and Tab keep moving through the grid. What remains is swallowed, so typing
            // another letter cannot open an editor in a flag cell.
            if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right
                || k->key() == Qt::Key_Tab)
                return false;
            return true;
        }
        // In the priority column a typed character must be a digit. Keys without text, such as the
        // arrows, pass on to the view.
        if (i.isValid() && i.column() == colPrioridade && !k->text().isEmpty() && !k->text().at(0).isDigit()
            && k->key() != Qt::Key_Backspace && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return true;
    }
    return DialogoMendro::eventFilter(o, e);
}
