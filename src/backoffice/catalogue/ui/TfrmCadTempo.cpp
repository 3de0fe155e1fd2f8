/*
 * Dialog for the time slots of a store on one day, each with a start, an end, a quantity and a
 * value; it can also replicate a day's slots over a period. cEstado drives it: 'B' browses, 'I'
 * inserts, 'E' edits, and EstadoBotao derives the enabled controls from it, the consulted day and
 * the focus. Choosing a store sets the permission, Consultar loads the day into m_faixas and the
 * grid, EscolherFaixa opens a slot or starts a new one, and btnSalvarClick validates and stores it
 * through CadastroTempo. m_data and m_faixas must describe the same day, since the validation
 * compares against that list.
 */
#include "backoffice/catalogue/ui/TfrmCadTempo.h"

#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/ShellHooks.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The store list and the permission are both looked up under this name.
const QString FrmNameTempo = QStringLiteral("FRMCADTEMPO");
// Used both to show and to parse times, so a time put in a field by code reads back unchanged.
const QString FormatoHora = QStringLiteral("HH:mm");

QPushButton *botaoTempo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // An auto-default button would be pressed by Enter in a dialog; here keyPressEvent gives Enter
    // its own meaning per field.
    b->setAutoDefault(false);
    // A click leaves the focus in the current field, so pressing a button does not set off the
    // focus rules of eventFilter.
    b->setFocusPolicy(Qt::NoFocus);
    // No fixed minimum width: a fixed one lets the row squeeze a button below its caption's width
    // ("onsultar [F2"); the button's own size hint keeps the caption whole.
    return b;
}

QLineEdit *campoTempo(QWidget *pai, const char *nome, const QString &mascara, const QString &dica)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    // The tool tip also serves as the status bar hint, which eventFilter shows when the field gets
    // the focus.
    e->setToolTip(dica);
    e->setMaximumWidth(120);
    return e;
}

QString valorTempo(Currency v)
{
    return v.format(QStringLiteral(",0.00;-,0.00"));
}
} // namespace

// The store list is filled before the dialog runs; if that fails, nothing is shown.
void TfrmCadTempo::ExibirForm()
{
    TfrmCadTempo frm;
    if (!frm.PrepararLojas())
        return;
    frm.execSobreFundo();
}

TfrmCadTempo::TfrmCadTempo() : DialogoMendro(QStringLiteral("Cadastro de Tempo"), nullptr, true)
{
    setObjectName(QStringLiteral("frmCadTempo"));
    auto *corpo = layoutCorpo();
    QWidget *pai = corpo->parentWidget();
    m_pnlLoja = new QWidget(pai);
    auto *hl = new QHBoxLayout(m_pnlLoja);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(QStringLiteral("Loja:"), m_pnlLoja));
    cbxLoja = new QComboBox(m_pnlLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(300);
    cbxLoja->setToolTip(QStringLiteral(" Selecione uma loja. "));
    hl->addWidget(cbxLoja);
    hl->addStretch();
    corpo->addWidget(m_pnlLoja);

    m_pnlData = new QWidget(pai);
    auto *hd = new QHBoxLayout(m_pnlData);
    hd->setContentsMargins(0, 0, 0, 0);
    hd->addWidget(new QLabel(QStringLiteral("Data:"), m_pnlData));
    dedInicial = campoTempo(m_pnlData, "dedInicial", QStringLiteral("99/99/9999;_"), QStringLiteral(" Digite a Data. "));
    hd->addWidget(dedInicial);
    hd->addStretch();
    corpo->addWidget(m_pnlData);

    // Column 0 must stay the start time: the row selection and btnAlterarClick copy it into
    // mkeHoraInicial to identify the slot.
    cdsCadTempo = new ModeloGradeCatalogo({QStringLiteral("Hora Inicial"), QStringLiteral("Hora Final"), QStringLiteral("Qtde"),
                                           QStringLiteral("Valor")},
                                          this);
    DBGrid1 = new QTableView(pai);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(cdsCadTempo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(480, 180);
    corpo->addWidget(DBGrid1, 1);

    m_pnlDados = new QWidget(pai);
    auto *gd = new QGridLayout(m_pnlDados);
    gd->setContentsMargins(0, 0, 0, 0);
    mkeHoraInicial = campoTempo(m_pnlDados, "mkeHoraInicial", QStringLiteral("99:99;_"), QStringLiteral(" Digite a hora inicial. "));
    mkeHorafinal = campoTempo(m_pnlDados, "mkeHorafinal", QStringLiteral("99:99;_"), QStringLiteral(" Digite a hora final. "));
    edtQTDE = campoTempo(m_pnlDados, "edtQTDE", QString(), QStringLiteral(" Digite a quantidade. "));
    edtQTDE->setValidator(new QIntValidator(0, 9999, edtQTDE));
    edtQTDE->setMaxLength(4);
    ccyValor = campoTempo(m_pnlDados, "ccyValor", QString(), QStringLiteral(" Digite o valor. "));
    ccyValor->setMaxLength(10);
    // Dots may group the digits, and a comma starts at most two decimals: "1.234,56" is accepted,
    // "1,234" is not.
    ccyValor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*,?[0-9]{0,2}")), ccyValor));
    gd->addWidget(new QLabel(QStringLiteral("Hora Inicial"), m_pnlDados), 0, 0);
    gd->addWidget(new QLabel(QStringLiteral("Hora final"), m_pnlDados), 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Qtde"), m_pnlDados), 0, 2);
    gd->addWidget(new QLabel(QStringLiteral("Valor"), m_pnlDados), 0, 3);
    gd->addWidget(mkeHoraInicial, 1, 0);
    gd->addWidget(mkeHorafinal, 1, 1);
    gd->addWidget(edtQTDE, 1, 2);
    gd->addWidget(ccyValor, 1, 3);
    corpo->addWidget(m_pnlDados);

    pnlAvancado = new QWidget(pai);
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ga = new QHBoxLayout(pnlAvancado);
    ga->setContentsMargins(0, 0, 0, 0);
    ga->addWidget(new QLabel(QStringLiteral("Replicar Cadastro - Data Origem:"), pnlAvancado));
    dedOrigem = campoTempo(pnlAvancado, "dedOrigem", QStringLiteral("99/99/9999;_"), QStringLiteral(" Digite a data. "));
    ga->addWidget(dedOrigem);
    ga->addWidget(new QLabel(QStringLiteral("De:"), pnlAvancado));
    dedInicio = campoTempo(pnlAvancado, "dedInicio", QStringLiteral("99/99/9999;_"), QStringLiteral(" Digite a data inicial. "));
    ga->addWidget(dedInicio);
    ga->addWidget(new QLabel(QStringLiteral("Até:"), pnlAvancado));
    dedFinal = campoTempo(pnlAvancado, "dedFinal", QStringLiteral("99/99/9999;_"), QStringLiteral(" Digite a data final. "));
    ga->addWidget(dedFinal);
    btnExecutar = botaoTempo(pnlAvancado, "btnExecutar", QStringLiteral("Executar [F5]"));
    ga->addWidget(btnExecutar);
    // The visibility of this panel is itself the flag of the replication mode; EstadoBotao and the
    // F5 and F6 keys test it.
    pnlAvancado->hide();
    corpo->addWidget(pnlAvancado);

    auto *botoes = new QHBoxLayout;
    btnConsultar = botaoTempo(this, "btnConsultar", QStringLiteral("Consultar [F2]"));
    btnIncluir = botaoTempo(this, "btnIncluir", QStringLiteral("Incluir [F3]"));
    btnExcluir = botaoTempo(this, "btnExcluir", QStringLiteral("Excluir [F4]"));
    btnSalvar = botaoTempo(this, "btnSalvar", QStringLiteral("Salvar [F5]"));
    btnCancelar = botaoTempo(this, "btnCancelar", QStringLiteral("Cancelar [F6]"));
    btnAlterar = botaoTempo(this, "btnAlterar", QStringLiteral("Alterar [F8]"));
    btnAvancado = botaoTempo(this, "btnAvancado", QStringLiteral("Avançado [F9]"));
    btnFechar = botaoTempo(this, "btnFechar", QStringLiteral("Fechar [F7]"));
    for (QPushButton *b : {btnConsultar, btnIncluir, btnExcluir, btnSalvar, btnCancelar, btnAlterar, btnAvancado})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    corpo->addLayout(botoes);
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    m_lblModo = new QLabel(m_status);
    m_lblModo->setObjectName(QStringLiteral("lblModo"));
    m_status->addPermanentWidget(m_lblModo);
    // Lets eventFilter see mouse clicks on the status bar, which open the fiscal menu where it is
    // available.
    m_status->installEventFilter(this);
    corpo->addWidget(m_status);

    // activated comes from a choice by the user, so the setCurrentIndex of PrepararLojas does not
    // run cbxLojaClick.
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmCadTempo::Consultar);
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmCadTempo::btnIncluirClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadTempo::btnExcluirClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadTempo::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadTempo::btnCancelarClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadTempo::btnAlterarClick);
    connect(btnAvancado, &QPushButton::clicked, this, &TfrmCadTempo::btnAvancadoClick);
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmCadTempo::btnExecutarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCadTempo::btnFecharClick);
    // A quantity other than 0 leaves the slot without value.
    connect(edtQTDE, &QLineEdit::textEdited, this, [this](const QString &t) {
        // textEdited is not sent by setText, so a quantity loaded by EscolherFaixa leaves the
        // loaded value alone, while typing 5 resets it to zero.
        if (t.toInt() != 0)
            ccyValor->setText(valorTempo(Currency()));
    });
    // Must follow setModel, which gives the view a new selection model.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        // Limited to browsing, so that moving through the grid cannot replace the start time of a
        // slot being inserted or edited.
        if (cEstado == QLatin1Char('B') && i.isValid())
            mkeHoraInicial->setText(cdsCadTempo->valor(i.row(), 0));
    });
    for (QWidget *w : {static_cast<QWidget *>(cbxLoja), static_cast<QWidget *>(dedInicial), static_cast<QWidget *>(mkeHoraInicial),
                       static_cast<QWidget *>(mkeHorafinal), static_cast<QWidget *>(edtQTDE), static_cast<QWidget *>(ccyValor),
                       static_cast<QWidget *>(dedOrigem), static_cast<QWidget *>(dedInicio), static_cast<QWidget *>(dedFinal)})
        w->installEventFilter(this);
    // Comes last because it touches nearly all the widgets created above.
    EstadoBotao();
}

// Fills the store list for the current user and selects the current store. False tells ExibirForm
// not to open the dialog.
bool TfrmCadTempo::PrepararLojas()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, FrmNameTempo))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    return true;
}

// When a store is already set, it is treated as if the user had just chosen it, which loads the
// permission and puts the focus on the date.
void TfrmCadTempo::showEvent(QShowEvent *e)
{
    DialogoMendro::showEvent(e);
    EstadoBotao();
    if (MDIdentity->iLOJ_CODIGO > 0)
        cbxLojaClick();
}

// Masked fields keep their separators: an untouched date reads "//" and an untouched time ":".
// These are removed before the test, so a partly typed "1:" does not count as empty.
bool TfrmCadTempo::vazio(const QLineEdit *e) const
{
    QString t = e->text();
    t.remove(QLatin1Char('/')).remove(QLatin1Char(':'));
    return t.trimmed().isEmpty();
}

// Gives an invalid QDate for an empty, incomplete or impossible date such as 31/02/2024.
QDate TfrmCadTempo::dataDigitada(const QLineEdit *e) const
{
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

// Besides the message, this drops what was being typed and returns to browsing at the date field.
void TfrmCadTempo::semPermissao()
{
    Untfuncoes::MensagemPermissaoNaoConcedida();
    VoltarNavegacao(dedInicial);
}

void TfrmCadTempo::cbxLojaClick()
{
    // The first three characters of the entry are taken as the store code, so the list texts must
    // begin with it.
    const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (l <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        return;
    }
    TMDCore &md = ModuloAtual();
    // The chosen store is kept in the shared identity, not in a member; the queries and writes
    // below read it from there.
    MDIdentity(md).iLOJ_CODIGO = l;
    iPermissao = Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, FrmNameTempo, true);
    dedInicial->setFocus();
    // Called directly because setFocus() reports OtherFocusReason, which eventFilter ignores for
    // this field. It also clears the slots of the store chosen before.
    dedInicialEnter();
}

// dedInicial is left out on purpose of the list, so the consulted day survives a cancelled or
// finished edit.
void TfrmCadTempo::LimparCampos()
{
    for (QLineEdit *e : {mkeHoraInicial, mkeHorafinal, edtQTDE, ccyValor, dedOrigem, dedInicio, dedFinal})
        e->clear();
}

// Returns to browsing but keeps m_data, m_faixas and the grid. EstadoBotao runs before the focus
// moves because a disabled widget cannot take the focus, and the date panel is disabled during an
// edit. A null foco leaves the focus where it is.
void TfrmCadTempo::VoltarNavegacao(QWidget *foco)
{
    cEstado = QLatin1Char('B');
    m_inicioOriginal.reset();
    LimparCampos();
    EstadoBotao();
    if (foco)
        foco->setFocus();
}

// Starts a new query: the typed date, the loaded slots and the grid are cleared together. It runs
// when the user enters the date field while browsing and after a store is chosen.
void TfrmCadTempo::dedInicialEnter()
{
    cEstado = QLatin1Char('B');
    LimparCampos();
    if (MDIdentity->iLOJ_CODIGO <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    cdsCadTempo->limpar();
    m_faixas.clear();
    // An invalid day keeps Incluir disabled and lets eventFilter run Consultar once the user
    // leaves the date field.
    m_data = QDate();
    dedInicial->clear();
    EstadoBotao();
}

// Loads the typed day and returns to browsing. btnSalvarClick and btnExcluirClick use it to
// refresh the list too. An empty date returns without a message and changes nothing.
void TfrmCadTempo::Consultar()
{
    if (vazio(dedInicial))
        return;
    if (!Untfuncoes::ValidarData(dedInicial->text())) {
        dedInicial->setFocus();
        return;
    }
    // Set after the date has passed validation, so a rejected text leaves the day and the list of
    // the last query in place.
    m_data = dataDigitada(dedInicial);
    m_faixas = CadastroTempo::Listar(MDIdentity->iLOJ_CODIGO, m_data);
    QVector<QStringList> linhas;
    for (const CadastroTempo::Faixa &f : m_faixas)
        linhas << QStringList{f.TMP_HRINICIO.toString(FormatoHora), f.TMP_HRFIM.toString(FormatoHora), QString::number(f.TMP_QTDE),
                              valorTempo(f.TMP_VALOR)};
    cdsCadTempo->definirLinhas(linhas);
    cEstado = QLatin1Char('B');
    m_inicioOriginal.reset();
    mkeHoraInicial->setFocus();
    EstadoBotao();
}

// Decides between editing and inserting from the typed start time: a slot found for that time is
// opened, otherwise a new one begins. An empty or invalid time leaves the state as it is.
void TfrmCadTempo::EscolherFaixa()
{
    if (vazio(mkeHoraInicial) || !Untfuncoes::ValidarHora(mkeHoraInicial->text()))
        return;
    const QTime hora = QTime::fromString(mkeHoraInicial->text(), FormatoHora);
    const auto faixa = CadastroTempo::FaixaComHorario(MDIdentity->iLOJ_CODIGO, m_data, hora);
    if (faixa) {
        cEstado = QLatin1Char('E');
        // Remembers the start under which the slot is stored; the later save and deletion identify
        // the slot by it.
        m_inicioOriginal = faixa->TMP_HRINICIO;
        // The typed time gives way to the stored start. If 10:15 finds a slot that begins at
        // 10:00, the field shows 10:00.
        mkeHoraInicial->setText(faixa->TMP_HRINICIO.toString(FormatoHora));
        mkeHorafinal->setText(faixa->TMP_HRFIM.toString(FormatoHora));
        edtQTDE->setText(QString::number(faixa->TMP_QTDE));
        ccyValor->setText(valorTempo(faixa->TMP_VALOR));
    } else {
        // Inserting needs level 2. A lower level can still open an existing slot and see it, since
        // the save and the deletion check the level again.
        if (iPermissao < 2) {
            semPermissao();
            return;
        }
        cEstado = QLatin1Char('I');
        m_inicioOriginal.reset();
    }
    // Must come before the focus change: the end time is disabled while browsing and could not
    // take the focus.
    EstadoBotao();
    mkeHorafinal->setFocus();
}

// Early check of the end time, run by Enter in that field. m_inicioOriginal goes along to tell the
// slot being edited from the others. Leaving the field another way skips this check, so
// btnSalvarClick validates by itself.
void TfrmCadTempo::HoraFinalEnter()
{
    if (vazio(mkeHorafinal) || !Untfuncoes::ValidarHora(mkeHorafinal->text()))
        return;
    const QTime fim = QTime::fromString(mkeHorafinal->text(), FormatoHora);
    if (CadastroTempo::FimDentroDeOutraFaixa(MDIdentity->iLOJ_CODIGO, m_data, fim, m_inicioOriginal)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Horário já cadastrado para outro período. "));
        mkeHorafinal->setFocus();
        mkeHorafinal->selectAll();
        return;
    }
    edtQTDE->setFocus();
}

// A new slot needs a consulted day, so a date that was typed but not yet loaded is not enough.
void TfrmCadTempo::btnIncluirClick()
{
    if (!btnIncluir->isEnabled())
        return;
    if (iPermissao < 2) {
        semPermissao();
        return;
    }
    if (vazio(dedInicial) || !m_data.isValid())
        return;
    LimparCampos();
    cEstado = QLatin1Char('I');
    m_inicioOriginal.reset();
    EstadoBotao();
    mkeHoraInicial->setFocus();
}

// A start time already in the field wins; otherwise the current grid row is used, or row 0 when
// none is current. EscolherFaixa then looks it up again, so a typed time outside the stored slots
// can start an insertion instead.
void TfrmCadTempo::btnAlterarClick()
{
    if (!btnAlterar->isEnabled() || cdsCadTempo->rowCount() == 0)
        return;
    if (vazio(mkeHoraInicial)) {
        const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
        mkeHoraInicial->setText(cdsCadTempo->valor(linha, 0));
    }
    EscolherFaixa();
}

// Checks the permission, the state, the date and the times in that order, then lets
// CadastroTempo::Validar judge the slot as a whole. The first failed check stops the save, and
// most of them put the focus on the field concerned.
void TfrmCadTempo::btnSalvarClick()
{
    if (iPermissao < 2) {
        semPermissao();
        return;
    }
    // Enter in the value field calls this method without going through the button, so the state is
    // tested here too.
    if (cEstado != QLatin1Char('I') && cEstado != QLatin1Char('E'))
        return;
    if (!m_data.isValid() || !Untfuncoes::ValidarData(dedInicial->text())) {
        dedInicial->setFocus();
        return;
    }
    if (vazio(mkeHoraInicial)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe a hora inicial."));
        mkeHoraInicial->setFocus();
        return;
    }
    if (!Untfuncoes::ValidarHora(mkeHoraInicial->text())) {
        mkeHoraInicial->setFocus();
        return;
    }
    if (vazio(mkeHorafinal) || !Untfuncoes::ValidarHora(mkeHorafinal->text())) {
        mkeHorafinal->setFocus();
        return;
    }
    // An empty quantity counts as 0, and the field is filled in so the user sees what will be
    // stored.
    if (edtQTDE->text().trimmed().isEmpty())
        edtQTDE->setText(QStringLiteral("0"));
    CadastroTempo::Faixa f;
    f.TMP_HRINICIO = QTime::fromString(mkeHoraInicial->text(), FormatoHora);
    f.TMP_HRFIM = QTime::fromString(mkeHorafinal->text(), FormatoHora);
    f.TMP_QTDE = edtQTDE->text().toInt();
    bool ok = false;
    f.TMP_VALOR = Currency::fromString(ccyValor->text().trimmed(), &ok);
    // Text that cannot be read as an amount becomes zero, and Validar then decides whether that is
    // acceptable.
    if (!ok)
        f.TMP_VALOR = Currency();
    // Compares the slot with those loaded for the day; m_inicioOriginal marks the one being
    // edited. The result names the field that takes the focus.
    const CadastroTempo::Recusa r = CadastroTempo::Validar(f, m_faixas, m_inicioOriginal);
    if (r.campo != CadastroTempo::Campo::Nenhum) {
        Untfuncoes::Mensagem(kAtencao, r.mensagem);
        switch (r.campo) {
        case CadastroTempo::Campo::HoraFinal: mkeHorafinal->setFocus(); break;
        case CadastroTempo::Campo::Quantidade: edtQTDE->setFocus(); break;
        case CadastroTempo::Campo::Valor: ccyValor->setFocus(); break;
        default: mkeHoraInicial->setFocus(); break;
        }
        return;
    }
    // The original start is passed for an edit, and no start for an insertion, which is how Gravar
    // tells them apart. Answering no writes nothing, but the steps below still reread the day and
    // discard the typed slot.
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma a %1?").arg(Untfuncoes::DescEstadoTabela(cEstado))))
        (void)CadastroTempo::Gravar(MDIdentity->iLOJ_CODIGO, m_data, f,
                                    cEstado == QLatin1Char('E') ? m_inicioOriginal : std::nullopt);
    Consultar();
    VoltarNavegacao(mkeHoraInicial);
}

// Works on a slot opened by EscolherFaixa and deletes it by its stored start, not by the text in
// the field. Refusing the question also ends the edit.
void TfrmCadTempo::btnExcluirClick()
{
    if (cEstado != QLatin1Char('E'))
        return;
    if (iPermissao < 2) {
        semPermissao();
        return;
    }
    if (m_data.isValid() && m_inicioOriginal && Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2)) {
        if (CadastroTempo::Excluir(MDIdentity->iLOJ_CODIGO, m_data, *m_inicioOriginal))
            Consultar();
    }
    VoltarNavegacao(mkeHoraInicial);
}

// Leaves both an edit and the replication mode.
void TfrmCadTempo::btnCancelarClick()
{
    pnlAvancado->hide();
    m_pnlData->setEnabled(true);
    // EstadoBotao does not handle this panel, so without this line the slot fields would stay
    // disabled after the replication mode.
    m_pnlDados->setEnabled(true);
    VoltarNavegacao(dedInicial);
}

// Enters the replication mode. The consulted day is dropped and the date and slot panels are
// disabled, so that no single slot can be edited while the period is being filled in.
void TfrmCadTempo::btnAvancadoClick()
{
    if (!btnAvancado->isEnabled())
        return;
    dedInicial->clear();
    cdsCadTempo->limpar();
    m_faixas.clear();
    m_data = QDate();
    pnlAvancado->show();
    m_pnlData->setEnabled(false);
    m_pnlDados->setEnabled(false);
    EstadoBotao();
    dedOrigem->setFocus();
}

// F5 and Enter in the last date reach this method directly, hence the test for the visible panel.
void TfrmCadTempo::btnExecutarClick()
{
    if (!pnlAvancado->isVisible())
        return;
    for (QLineEdit *e : {dedOrigem, dedInicio, dedFinal})
        if (!vazio(e) && !Untfuncoes::ValidarData(e->text())) {
            e->setFocus();
            return;
        }
    // An empty period date is an empty period: nothing is copied.
    switch (CadastroTempo::Replicar(MDIdentity->iLOJ_CODIGO, dataDigitada(dedOrigem), dataDigitada(dedInicio), dataDigitada(dedFinal))) {
    // A missing origin or an invalid period returns with the panel still open, so the dates can be
    // corrected. An error or a finished copy goes on to close the panel.
    case CadastroTempo::Replicacao::SemOrigem:
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe cadastro de tempo para a data informada. "));
        dedOrigem->setFocus();
        dedOrigem->selectAll();
        return;
    case CadastroTempo::Replicacao::PeriodoInvalido:
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data final deve ser maior ou igual a data inicial. "));
        dedFinal->setFocus();
        return;
    case CadastroTempo::Replicacao::Erro:
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu um erro na importação. "));
        break;
    case CadastroTempo::Replicacao::Feita:
        break;
    }
    pnlAvancado->hide();
    m_pnlData->setEnabled(true);
    m_pnlDados->setEnabled(true);
    cEstado = QLatin1Char('B');
    EstadoBotao();
    dedInicial->setFocus();
}

// An insertion or edit has to be saved or cancelled first; F7 follows the same rule through the
// button.
void TfrmCadTempo::btnFecharClick()
{
    if (cEstado != QLatin1Char('B'))
        return;
    m_fechando = true;
    QDialog::reject();
}

void TfrmCadTempo::reject()
{
    // The title bar's close button closes at once; Esc is handled by the keys.
    m_fechando = true;
    QDialog::reject();
}

// Recomputes the controls from the current state and keeps nothing of its own, so it must run
// after a change of cEstado, m_data, the grid rows or the replication panel. With a day of 3 slots
// loaded, the state 'B' and the focus outside the date, Incluir and Alterar are enabled while
// Salvar, Excluir and Cancelar are not.
void TfrmCadTempo::EstadoBotao()
{
    const bool b = cEstado == QLatin1Char('B'), ie = !b;
    // While the date has the focus it may still change, so inserting and altering wait until the
    // focus moves on.
    const bool dataComFoco = dedInicial->hasFocus();
    const bool avancado = pnlAvancado->isVisible();
    btnFechar->setEnabled(b);
    btnIncluir->setEnabled(b && !dataComFoco && !avancado && m_data.isValid());
    btnAlterar->setEnabled(b && !dataComFoco && !avancado && cdsCadTempo->rowCount() > 0);
    btnConsultar->setEnabled(b && !avancado);
    btnAvancado->setEnabled(b && !avancado);
    btnExcluir->setEnabled(cEstado == QLatin1Char('E'));
    btnSalvar->setEnabled(ie);
    btnCancelar->setEnabled(ie || avancado);
    for (QWidget *w : {static_cast<QWidget *>(mkeHorafinal), static_cast<QWidget *>(edtQTDE), static_cast<QWidget *>(ccyValor)})
        w->setEnabled(ie);
    mkeHoraInicial->setEnabled(m_data.isValid() || ie);
    // The start identifies the slot being edited, so it can be read but not changed.
    mkeHoraInicial->setReadOnly(cEstado == QLatin1Char('E'));
    m_pnlLoja->setEnabled(b && MDIdentity->bMultiLoja);
    m_pnlData->setEnabled(b && !avancado);
    m_lblModo->setText(cEstado == QLatin1Char('I') ? QStringLiteral("INCLUSÃO")
                                                   : (cEstado == QLatin1Char('E') ? QStringLiteral("ALTERAÇÃO") : QString()));
}

void TfrmCadTempo::keyPressEvent(QKeyEvent *e)
{
    // The keypad modifier is not in this mask, so Enter on the numeric keypad still reaches the
    // cases below.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        DialogoMendro::keyPressEvent(e);
        return;
    }
    auto clicar = [](QPushButton *b) {
        if (b->isEnabled())
            b->click();
    };
    QWidget *foco = focusWidget();
    switch (e->key()) {
    case Qt::Key_Escape:
        // Esc walks backwards: from the start time to the date, from there to the store list, and
        // from the list it closes the dialog. With the store panel disabled, it clears the date
        // and enables Fechar instead.
        if (foco == dedInicial && m_pnlLoja->isEnabled())
            cbxLoja->setFocus();
        else if (foco == dedInicial) {
            dedInicial->clear();
            btnFechar->setEnabled(true);
        } else if (foco == mkeHoraInicial)
            VoltarNavegacao(dedInicial);
        else if (foco == cbxLoja) {
            m_fechando = true;
            QDialog::reject();
        } else
            focusPreviousChild();
        return;
    case Qt::Key_F2: clicar(btnConsultar); return;
    case Qt::Key_F3: clicar(btnIncluir); return;
    case Qt::Key_F4: clicar(btnExcluir); return;
    case Qt::Key_F7: clicar(btnFechar); return;
    case Qt::Key_F8: clicar(btnAlterar); return;
    case Qt::Key_F9: clicar(btnAvancado); return;
    case Qt::Key_F5:
        // F5 belongs to two buttons; the visible panel decides between running the replication and
        // saving the slot.
        if (pnlAvancado->isVisible())
            btnExecutarClick();
        else if (btnSalvar->isEnabled())
            btnSalvarClick();
        return;
    case Qt::Key_F6:
        // F6 opens the replication mode from the date field and cancels elsewhere. That mode
        // disables the date field, so a second F6 closes it.
        if (foco == dedInicial)
            clicar(btnAvancado);
        else if (pnlAvancado->isVisible() || btnCancelar->isEnabled())
            btnCancelarClick();
        return;
    case Qt::Key_F12:
        // the catalogue's screens offer the fiscal menu where the terminal does
        if (Untfuncoes::MenuFiscalDisponivel())
            (void)Untfuncoes::MenuFiscal();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts on the field that has the focus and otherwise moves to the next one. During
        // an edit the start time also just moves on, since looking it up again would reload the
        // slot over the typed changes.
        if (foco == cbxLoja)
            cbxLojaClick();
        else if (foco == dedInicial)
            Consultar();
        else if (foco == mkeHoraInicial && cEstado != QLatin1Char('E'))
            EscolherFaixa();
        else if (foco == mkeHorafinal)
            HoraFinalEnter();
        else if (foco == ccyValor)
            btnSalvarClick();
        else if (foco == dedFinal)
            btnExecutarClick();
        else
            focusNextChild();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}

// Ties the focus to the state of the screen: it shows the hint, starts a new query on the date
// field and loads the day when the user leaves it.
bool TfrmCadTempo::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto *w = qobject_cast<QWidget *>(o))
            m_status->showMessage(w->toolTip());
        const auto motivo = static_cast<QFocusEvent *>(e)->reason();
        // setFocus() without a reason reports OtherFocusReason, so a return to the date by code
        // keeps the loaded day, while Tab or a click starts over.
        if (o == dedInicial && motivo != Qt::OtherFocusReason && cEstado == QLatin1Char('B'))
            dedInicialEnter();
        if (o == cbxLoja) {
            cEstado = QLatin1Char('B');
        }
        // The enabled buttons depend on whether the date has the focus, so they are recomputed at
        // each focus change seen here.
        EstadoBotao();
    }
    // Loads a typed date when the user leaves the field by Tab or mouse. The test of m_data avoids
    // a second query after Enter has already loaded the day.
    if (e->type() == QEvent::FocusOut && o == dedInicial && !vazio(dedInicial) && !m_data.isValid()
        && static_cast<QFocusEvent *>(e)->reason() != Qt::OtherFocusReason)
        Consultar();
    if (e->type() == QEvent::MouseButtonPress && o == m_status && Untfuncoes::MenuFiscalDisponivel())
        (void)Untfuncoes::MenuFiscal();
    // The event is passed on, so the widgets still handle their own focus and mouse events.
    return DialogoMendro::eventFilter(o, e);
}
