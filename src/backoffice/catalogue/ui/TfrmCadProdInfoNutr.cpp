/*
 * Edits the nutrient lines and the portion data of one product in memory, without writing to the
 * database. The dialog keeps a reference to the caller's data and a copy of its lines: line edits
 * change the copy, and only btnConfirmarClick writes the copy and the portion fields back. A line
 * is edited in its own panel between btnIncluirClick or btnAlterarClick and SalvProdTipoNutr or
 * btnCancelarLinhaClick, with m_editando marking that period. EstadoBotao turns this flag and the
 * line count into enabled controls, so it has to run after either changes. Every way of dismissing
 * the dialog unconfirmed asks first.
 */
#include "backoffice/catalogue/ui/TfrmCadProdInfoNutr.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/Titulos.h"

#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/TfrmPesquisar.h"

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
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Three digits at most, 0 to 999. The field can still be left empty, and the readers treat that
// differently: deTexto gives no value, while a nutrient line stores 0.
QLineEdit *numero(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(3);
    e->setValidator(new QIntValidator(0, 999, e));
    e->setMaximumWidth(80);
    return e;
}

// Starts with nothing selected, because adding items to an empty combo box would otherwise select
// the first one and make an unset value look chosen.
QComboBox *listaInfoNutr(QWidget *pai, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

// Keeps "not filled in" apart from zero: an empty box gives nullopt, "0" gives 0.
std::optional<int> deTexto(const QLineEdit *e)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
// The value kept is the position in the list, so the first item is 0 and no selection is nullopt.
// Reordering or inserting items in those lists would change the meaning of values already stored.
std::optional<int> deLista(const QComboBox *c)
{
    return c->currentIndex() < 0 ? std::nullopt : std::optional<int>(c->currentIndex());
}
} // namespace

// The data object must outlive the dialog, which holds it by reference. On any result other than
// Accepted it is unchanged.
bool TfrmCadProdInfoNutr::ExibirForm(CadProdInfoNutr::DadosBalanca &dados)
{
    TfrmCadProdInfoNutr frm(dados);
    return frm.execSobreFundo() == QDialog::Accepted;
}

TfrmCadProdInfoNutr::TfrmCadProdInfoNutr(CadProdInfoNutr::DadosBalanca &dados)
    : DialogoMendro(QStringLiteral("Informações nutricionais"), nullptr, true), m_dados(dados), m_linhas(dados.nutrientes)
{
    setObjectName(QStringLiteral("frmCadProdInfoNutr"));
    auto *corpo = layoutCorpo();
    QWidget *pai = corpo->parentWidget();
    auto *hp = new QHBoxLayout;
    hp->addWidget(new QLabel(QStringLiteral("Produto:"), pai));
    edtProduto = new QLineEdit(QStringLiteral("%1 - %2").arg(dados.PRO_CODIGO).arg(dados.PRO_DESCRICAO), pai);
    edtProduto->setReadOnly(true);
    edtProduto->setFocusPolicy(Qt::NoFocus);
    hp->addWidget(edtProduto, 1);
    corpo->addLayout(hp);

    // The portion fields share one panel so that EstadoBotao can block them all with a single call
    // while a line is being edited.
    m_pnlPorcao = new QWidget(pai);
    auto *gp = new QGridLayout(m_pnlPorcao);
    gp->setContentsMargins(0, 0, 0, 0);
    edtBalQtdePorcao = numero(m_pnlPorcao, "edtBalQtdePorcao");
    cbxUnidadePorcao = listaInfoNutr(m_pnlPorcao, "cbxUnidadePorcao", CadProdInfoNutr::UnidadesPorcao());
    edtMedidaInteira = numero(m_pnlPorcao, "edtMedidaInteira");
    cbxParteDecimal = listaInfoNutr(m_pnlPorcao, "cbxParteDecimal", CadProdInfoNutr::PartesDecimais());
    cbxMedidaCaseira = listaInfoNutr(m_pnlPorcao, "cbxMedidaCaseira", CadProdInfoNutr::MedidasCaseiras());
    gp->addWidget(new QLabel(QStringLiteral("Qtde. Porção"), m_pnlPorcao), 0, 0);
    gp->addWidget(edtBalQtdePorcao, 1, 0);
    gp->addWidget(new QLabel(QStringLiteral(" Unidade de Porção "), m_pnlPorcao), 0, 1);
    gp->addWidget(cbxUnidadePorcao, 1, 1);
    // The household measure: its whole part, fraction and kind, in a box of their own.
    auto *caixaMedida = new QGroupBox(QStringLiteral(" Quantidade em medida caseira "), m_pnlPorcao);
    caixaMedida->setObjectName(QStringLiteral("gbxMedidaCaseira"));
    auto *gm = new QGridLayout(caixaMedida);
    gm->addWidget(new QLabel(QStringLiteral("Quantidade"), caixaMedida), 0, 0);
    gm->addWidget(edtMedidaInteira, 1, 0);
    gm->addWidget(new QLabel(QStringLiteral(" Parte decimal de medida caseira"), caixaMedida), 0, 1);
    gm->addWidget(cbxParteDecimal, 1, 1);
    gm->addWidget(new QLabel(QStringLiteral(" Medidas caseira utilizada "), caixaMedida), 0, 2);
    gm->addWidget(cbxMedidaCaseira, 1, 2);
    // Spans two rows and three columns, so the box stands beside the label and field rows of the
    // first two columns.
    gp->addWidget(caixaMedida, 0, 2, 2, 3);
    corpo->addWidget(m_pnlPorcao);

    cdsCadProdTipoNutr = new ModeloGradeCatalogo({QStringLiteral("Código"), QStringLiteral("Tipo Nutricional Balança"),
                                                  QStringLiteral("Qtde. por Porção"), QStringLiteral("Porc. Diária")},
                                                 this);
    dbgNutricional = new QTableView(pai);
    dbgNutricional->setObjectName(QStringLiteral("dbgNutricional"));
    dbgNutricional->setModel(cdsCadProdTipoNutr);
    dbgNutricional->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgNutricional->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid only displays and selects; changes go through the line panel, where the checks are
    // made.
    dbgNutricional->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgNutricional->horizontalHeader()->setStretchLastSection(true);
    dbgNutricional->verticalHeader()->hide();
    dbgNutricional->setMinimumSize(560, 180);
    corpo->addWidget(dbgNutricional, 1);

    // The search button belongs to this panel too, so enabling or disabling the panel covers it
    // along with the fields.
    m_pnlLinha = new QWidget(pai);
    auto *gl = new QGridLayout(m_pnlLinha);
    gl->setContentsMargins(0, 0, 0, 0);
    edtNutCodigo = new QLineEdit(m_pnlLinha);
    edtNutCodigo->setObjectName(QStringLiteral("edtNutCodigo"));
    edtNutCodigo->setValidator(new QIntValidator(0, 999999, edtNutCodigo));
    edtNutCodigo->setToolTip(QStringLiteral("Digite o código"));
    edtNutCodigo->setMaximumWidth(90);
    // Without this filter, leaving or entering the code box with Tab or the mouse would not reach
    // eventFilter, and the type would not be looked up.
    edtNutCodigo->installEventFilter(this);
    btnPesquisar = EscolhaCatalogoVenda::Botao(m_pnlLinha, "btnPesquisar", QStringLiteral("[F2]"));
    btnPesquisar->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    edtNutDescricao = new QLineEdit(m_pnlLinha);
    edtNutDescricao->setObjectName(QStringLiteral("edtNutDescricao"));
    edtNutDescricao->setReadOnly(true);
    edtNutDescricao->setFocusPolicy(Qt::NoFocus);
    edtQtdePorcao = numero(m_pnlLinha, "edtQtdePorcao");
    edtPorcDiaria = numero(m_pnlLinha, "edtPorcDiaria");
    gl->addWidget(new QLabel(QStringLiteral("Tipo Nutricional"), m_pnlLinha), 0, 0);
    gl->addWidget(edtNutCodigo, 1, 0);
    gl->addWidget(btnPesquisar, 1, 1);
    gl->addWidget(edtNutDescricao, 1, 2);
    gl->addWidget(new QLabel(QStringLiteral("Qtde. por Porção"), m_pnlLinha), 0, 3);
    gl->addWidget(edtQtdePorcao, 1, 3);
    gl->addWidget(new QLabel(QStringLiteral("Porc. Diária"), m_pnlLinha), 0, 4);
    gl->addWidget(edtPorcDiaria, 1, 4);
    corpo->addWidget(m_pnlLinha);

    auto *hb = new QHBoxLayout;
    btnIncluir = EscolhaCatalogoVenda::Botao(pai, "btnIncluir", QStringLiteral("[F3]"));
    btnAlterar = EscolhaCatalogoVenda::Botao(pai, "btnAlterar", QStringLiteral("[F4]"));
    btnSalvar = EscolhaCatalogoVenda::Botao(pai, "btnSalvar", QStringLiteral("[F5]"));
    btnCancelarLinha = EscolhaCatalogoVenda::Botao(pai, "btnCancelarLinha", QStringLiteral("[F6]"));
    btnExcluir = EscolhaCatalogoVenda::Botao(pai, "btnExcluir", QStringLiteral("[F7]"));
    btnConfirmar = EscolhaCatalogoVenda::Botao(pai, "btnConfirmar", QStringLiteral("Confirmar [F8]"));
    btnCancelar = EscolhaCatalogoVenda::Botao(pai, "btnCancelar", QStringLiteral("Cancelar [ESC]"));
    for (QPushButton *b : {btnIncluir, btnAlterar, btnSalvar, btnCancelarLinha, btnExcluir})
        hb->addWidget(b);
    hb->addStretch();
    hb->addWidget(btnConfirmar);
    hb->addWidget(btnCancelar);
    corpo->addLayout(hb);

    connect(btnIncluir, &QPushButton::clicked, this, &TfrmCadProdInfoNutr::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadProdInfoNutr::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { (void)SalvProdTipoNutr(); });
    connect(btnCancelarLinha, &QPushButton::clicked, this, &TfrmCadProdInfoNutr::btnCancelarLinhaClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadProdInfoNutr::btnExcluirClick);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmCadProdInfoNutr::btnPesquisarClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmCadProdInfoNutr::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadProdInfoNutr::btnCancelarClick);
    // An emptied code must not keep the description of the previous type beside it.
    connect(edtNutCodigo, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            edtNutDescricao->clear();
    });
    carregarPorcao();
    mostrar();
    EstadoBotao();
}

// The reverse of deTexto and deLista: a missing number becomes an empty box and a missing choice
// becomes index -1, so confirming without changes returns missing values as missing.
void TfrmCadProdInfoNutr::carregarPorcao()
{
    const auto &p = m_dados.porcao;
    edtBalQtdePorcao->setText(p.PRO_BALQTDEPORCAO ? QString::number(*p.PRO_BALQTDEPORCAO) : QString());
    cbxUnidadePorcao->setCurrentIndex(p.PRO_BALUNIDADEPORCAO.value_or(-1));
    edtMedidaInteira->setText(p.PRO_BALMEDIDACASEIRAINTEIRA ? QString::number(*p.PRO_BALMEDIDACASEIRAINTEIRA) : QString());
    cbxParteDecimal->setCurrentIndex(p.PRO_BALMEDIDACASEIRADECIMAL.value_or(-1));
    cbxMedidaCaseira->setCurrentIndex(p.PRO_BALMEDIDACASEIRATIPO.value_or(-1));
}

// Rebuilds the whole grid from m_linhas in the same order. Row n of the grid is therefore element
// n of the list, which editing and deleting rely on when they use the current row as an index. The
// percent sign is added for display only.
void TfrmCadProdInfoNutr::mostrar()
{
    QVector<QStringList> linhas;
    for (const auto &l : m_linhas)
        linhas << QStringList{QString::number(l.NUT_CODIGO), l.NUT_DESCRICAO, QString::number(l.PNU_QTDEPORCAO),
                              QStringLiteral("%1%").arg(l.PNU_PORCDIARIA)};
    cdsCadProdTipoNutr->definirLinhas(linhas);
}

// There are two modes. While a line is edited only its panel, save and line cancel are available;
// otherwise the grid, the portion fields and the include button are, with change and delete also
// needing at least one line. Confirm and cancel are not touched and work in both modes.
void TfrmCadProdInfoNutr::EstadoBotao()
{
    const bool temLinhas = !m_linhas.isEmpty();
    btnIncluir->setEnabled(!m_editando);
    btnAlterar->setEnabled(!m_editando && temLinhas);
    btnExcluir->setEnabled(!m_editando && temLinhas);
    btnSalvar->setEnabled(m_editando);
    btnCancelarLinha->setEnabled(m_editando);
    m_pnlLinha->setEnabled(m_editando);
    dbgNutricional->setEnabled(!m_editando);
    m_pnlPorcao->setEnabled(!m_editando);
}

// Starts a new line without adding it to m_linhas; the list grows only when the line passes
// SalvProdTipoNutr.
void TfrmCadProdInfoNutr::btnIncluirClick()
{
    if (m_editando)
        return;
    QStringList codigos;
    for (const auto &l : m_linhas)
        codigos << QString::number(l.NUT_CODIGO);
    // All present codes are blocked for a new line: with types 3, 7 and 12 in the list the text is
    // "3,7,12".
    gs_TipoNutrCada = codigos.join(QLatin1Char(','));
    m_editando = true;
    m_linhaEditada = -1;
    edtNutCodigo->clear();
    edtNutDescricao->clear();
    edtQtdePorcao->setText(QStringLiteral("0"));
    edtPorcDiaria->setText(QStringLiteral("0"));
    // The panel has to be enabled before the focus is set, since a disabled widget does not accept
    // it.
    EstadoBotao();
    edtNutCodigo->setFocus();
}

void TfrmCadProdInfoNutr::btnAlterarClick()
{
    const QModelIndex i = dbgNutricional->currentIndex();
    if (m_editando || m_linhas.isEmpty())
        return;
    // With no current row the first line is taken; the check above guarantees that there is one.
    const int linha = i.isValid() ? i.row() : 0;
    QStringList codigos;
    for (int k = 0; k < m_linhas.size(); ++k)
        if (k != linha)
            codigos << QString::number(m_linhas[k].NUT_CODIGO);
    // The edited line's own code is left out, or saving it unchanged would be refused as a
    // duplicate. Changing the second of 3, 7 and 12 gives "3,12", so 7 is still accepted.
    gs_TipoNutrCada = codigos.join(QLatin1Char(','));
    m_editando = true;
    m_linhaEditada = linha;
    const auto &l = m_linhas[linha];
    edtNutCodigo->setText(QString::number(l.NUT_CODIGO));
    edtNutDescricao->setText(l.NUT_DESCRICAO);
    edtQtdePorcao->setText(QString::number(l.PNU_QTDEPORCAO));
    edtPorcDiaria->setText(QString::number(l.PNU_PORCDIARIA));
    EstadoBotao();
    edtNutCodigo->setFocus();
}

// An empty code is let through without a message, so the user can leave the box to cancel the line
// or reach other controls. An unknown code clears the description and returns the focus to the
// box.
void TfrmCadProdInfoNutr::edtNutCodigoExit()
{
    if (edtNutCodigo->text().trimmed().isEmpty())
        return;
    const QString d = CadProdInfoNutr::DescricaoTipo(m_dados.LOJ_CODIGO, edtNutCodigo->text().toInt());
    if (d.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Tipo nutricional não cadastrado. "));
        edtNutDescricao->clear();
        edtNutCodigo->setFocus();
        return;
    }
    edtNutDescricao->setText(d);
}

// Checks run in order: duplicate, missing or zero code, then unknown type. Any refusal leaves the
// edit open with the typed values. With no edit in progress there is nothing to save and the
// answer is true.
bool TfrmCadProdInfoNutr::SalvProdTipoNutr()
{
    if (!m_editando)
        return true;
    const QString codigo = edtNutCodigo->text().trimmed();
    // The typed text goes through a number before comparing, so "007" is matched as "7" against
    // the list. SkipEmptyParts makes an empty list yield no codes at all.
    if (!codigo.isEmpty() && gs_TipoNutrCada.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(QString::number(codigo.toInt()))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Tipo nutricional já foi informado em outro registro. Favor verificar."));
        edtNutCodigo->setFocus();
        return false;
    }
    if (codigo.toInt() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Favor informar o tipo nutricional."));
        return false;
    }
    // A type that does not exist would not be read back with the product: it is refused here.
    const QString descricao = CadProdInfoNutr::DescricaoTipo(m_dados.LOJ_CODIGO, codigo.toInt());
    if (descricao.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Tipo nutricional não cadastrado. "));
        edtNutCodigo->setFocus();
        return false;
    }
    // The initialisers are positional and must follow the field order of LinhaNutricional. An
    // empty quantity or percentage converts to 0. The description comes from the lookup just made,
    // not from the box, which may not be refreshed when F5 is pressed with the focus still on the
    // code.
    CadProdInfoNutr::LinhaNutricional l{codigo.toInt(), edtQtdePorcao->text().toInt(), edtPorcDiaria->text().toInt(), descricao};
    // m_linhaEditada is still a valid index here, because the delete button's handler does nothing
    // while a line is being edited.
    if (m_linhaEditada < 0)
        m_linhas << l;
    else
        m_linhas[m_linhaEditada] = l;
    m_editando = false;
    mostrar();
    EstadoBotao();
    return true;
}

// Nothing needs restoring, as the edit lived only in the panel's fields. Their leftover text is
// overwritten when the next edit starts.
void TfrmCadProdInfoNutr::btnCancelarLinhaClick()
{
    if (!m_editando || !Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a alteração do registro?"), false, 2))
        return;
    m_editando = false;
    EstadoBotao();
}

// Removes the line from the working copy only, so cancelling the dialog afterwards still keeps it
// in the product's data.
void TfrmCadProdInfoNutr::btnExcluirClick()
{
    if (m_editando || m_linhas.isEmpty())
        return;
    const QModelIndex i = dbgNutricional->currentIndex();
    const int linha = i.isValid() ? i.row() : 0;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a exclusão do registro selecionado?"), false, 2))
        return;
    m_linhas.remove(linha);
    mostrar();
    EstadoBotao();
}

// Limited to the types of the product's store. A choice fills code and description at once; giving
// up the search moves on to the quantity field.
void TfrmCadProdInfoNutr::btnPesquisarClick()
{
    if (!m_editando)
        return;
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("NUT_CODIGO"), {}}};
    if (TfrmPesquisar::Pesquisar(QStringLiteral("Consulta do Tipo Nutricional"),
                                 {{QStringLiteral("Descrição"), QStringLiteral("NUT_DESCRICAO")}, {QStringLiteral("Código"), QStringLiteral("NUT_CODIGO")}},
                                 {{QStringLiteral("NUT_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                  {QStringLiteral("NUT_CODIGO"), QStringLiteral("Código"), {}, false}},
                                 chave, QStringLiteral("CADTIPONUTRICIONAL"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", m_dados.LOJ_CODIGO}})) {
        // Index 1 is the NUT_CODIGO entry of the key list above. Setting the text from code causes
        // no focus change, so the description is looked up explicitly on the next line.
        edtNutCodigo->setText(chave[1].Valor);
        edtNutDescricao->setText(CadProdInfoNutr::DescricaoTipo(m_dados.LOJ_CODIGO, chave[1].Valor.toInt()));
    } else {
        edtQtdePorcao->setFocus();
    }
}

// A line still being edited is saved first, and if it is refused the dialog stays open with
// nothing handed back. Otherwise the working list replaces the caller's list as a whole, and
// portion fields left empty are handed back without a value.
void TfrmCadProdInfoNutr::btnConfirmarClick()
{
    if (m_editando && !SalvProdTipoNutr())
        return;
    m_dados.nutrientes = m_linhas;
    m_dados.porcao.PRO_BALQTDEPORCAO = deTexto(edtBalQtdePorcao);
    m_dados.porcao.PRO_BALUNIDADEPORCAO = deLista(cbxUnidadePorcao);
    m_dados.porcao.PRO_BALMEDIDACASEIRAINTEIRA = deTexto(edtMedidaInteira);
    m_dados.porcao.PRO_BALMEDIDACASEIRADECIMAL = deLista(cbxParteDecimal);
    m_dados.porcao.PRO_BALMEDIDACASEIRATIPO = deLista(cbxMedidaCaseira);
    // Set before closing so that a reject() arriving from now on does not ask the cancel question.
    m_fechando = true;
    accept();
}

void TfrmCadProdInfoNutr::btnCancelarClick()
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a alteração do registro?"), false, 2))
        return;
    m_fechando = true;
    QDialog::reject(); // the product's data stay as they were when the dialog opened
}

// Closing the window also arrives here, as QDialog turns it into a reject. The first pass goes to
// the question; if the user declines, the dialog stays open.
void TfrmCadProdInfoNutr::reject()
{
    if (m_fechando)
        return QDialog::reject();
    btnCancelarClick();
}

// Function keys go through the buttons, so they obey the same enabled state as the mouse: F5 does
// nothing unless a line is being edited. Escape cancels the whole dialog, not just the line, for
// which there is F6.
void TfrmCadProdInfoNutr::keyPressEvent(QKeyEvent *e)
{
    auto clicar = [](QPushButton *b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    switch (e->key()) {
    case Qt::Key_Escape: btnCancelarClick(); return;
    case Qt::Key_F2: clicar(btnPesquisar); return;
    case Qt::Key_F3: clicar(btnIncluir); return;
    case Qt::Key_F4: clicar(btnAlterar); return;
    case Qt::Key_F5: clicar(btnSalvar); return;
    case Qt::Key_F6: clicar(btnCancelarLinha); return;
    case Qt::Key_F7: clicar(btnExcluir); return;
    case Qt::Key_F8: clicar(btnConfirmar); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts as a step to the next field, with the type lookup made on the way out of the
        // code box. Returning here keeps the key from QDialog, which would press the default
        // button.
        if (focusWidget() == edtNutCodigo)
            edtNutCodigoExit();
        focusNextChild();
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

bool TfrmCadProdInfoNutr::eventFilter(QObject *o, QEvent *e)
{
    // Focus moved by a plain setFocus() carries OtherFocusReason and is skipped, so the dialog's
    // own jumps do not start a lookup. The event type is tested before the cast, which is valid
    // only for focus events.
    if (o == edtNutCodigo && e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::OtherFocusReason)
        edtNutCodigoExit();
    // Coming back (Tab, a click) to a line's empty type asks for it; "[F3]" itself puts the focus there quietly.
    if (o == edtNutCodigo && e->type() == QEvent::FocusIn && m_editando && edtNutCodigo->text().trimmed().isEmpty()) {
        // Only these three reasons count. Regaining focus because the window became active again,
        // as after a message box, does not repeat the request.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o tipo nutricional."));
            edtNutCodigo->clear();
            edtNutDescricao->clear();
        }
    }
    return DialogoMendro::eventFilter(o, e);
}
