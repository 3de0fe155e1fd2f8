/*
 * Builds four modal report screens over a common base and enters them in the reports menu.
 * Promotions, banners and loyalty programmes take one path: check the dates, check each code
 * against its table, gather the controls into a filter, run the query, write the text to memory,
 * show it from a temporary file and print it if the operator agrees. The fiscal screen hands the
 * checked period to a single call instead. Code checks and filters read the store from the
 * module's identity, so a store has to be current before a report is asked for.
 */
#include "reports/ui/TfrmRelCadastro.h"

#include "cash/reports/ImpressoraRelatorio.h"
#include "cash/ui/TfrmVisualRelatorio.h"
#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "reports/MenuRelatorio.h"
#include "reports/MovimentacaoFiscal.h"
#include "kit/TfrmPesquisar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>

using Relatorios::Aviso;
using Relatorios::CampoCadastro;
using Relatorios::Tabela;

namespace {

// Returned by reference: a store written through it is seen by whatever else uses this module's
// identity, not just by the open screen.
TMDIdentity &identidade()
{
    return MDIdentity(ModuloAtual());
}

const QString Atencao = QStringLiteral("ATENÇÃO");
// Asked before printing when the profile's TipoColuna is not 3; answering no keeps the job from
// being opened.
const QString Pergunta80 = QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\nDeseja imprimir mesmo assim?");

// The store of the combo becomes the store the program works on, and the period is next.
void escolherLoja(Relatorios::TelaRelatorio &t)
{
    // Zero or less means no store is selected in the combo; the identity then keeps the store it
    // had.
    const int loja = t.lojaEscolhida();
    if (loja > 0) {
        identidade().iLOJ_CODIGO = loja;
        t.dedInicial->setFocus();
    } else {
        Aviso(QStringLiteral("Selecione uma loja."));
    }
}

// The screen without the frame's consult and grid, its one action on F6 (Enter in the dates
// moves on, as in every field of these screens).
void somenteTexto(Relatorios::TelaRelatorio &t, QPushButton *acao, const QString &legenda, const QString &nome)
{
    // Hidden rather than deleted, since the base class still holds pointers to both.
    t.btConsultar->hide();
    t.gridFatData->hide();
    acao->setText(legenda);
    acao->setObjectName(nome);
    acao->setEnabled(true);
}

// Sets the period to the whole current month: on 10/02/2024 it gives 01/02/2024 to 29/02/2024,
// daysInMonth taking care of leap years.
void mesAtual(Relatorios::TelaRelatorio &t)
{
    const QDate hoje = QDate::currentDate();
    t.dedInicial->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    t.dedFinal->setText(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
}

// Fills the stores; the panel takes a choice only with more than one, and the current store is
// taken over at once.
bool abrirLojas(Relatorios::TelaRelatorio &t)
{
    // False means the stores could not be filled; the callers then return without showing the
    // screen.
    if (!t.PopularLojas())
        return false;
    t.cbxLoja->setEnabled(t.cbxLoja->count() > 1);
    if (identidade().iLOJ_CODIGO > 0)
        escolherLoja(t);
    return true;
}

// Shows the screen modally, the period taking the focus once a store is current.
void exibir(Relatorios::TelaRelatorio &t)
{
    // The zero timer fires only when an event loop runs, so the focus is set after executarModal
    // has started and not on a window still hidden.
    if (identidade().iLOJ_CODIGO > 0)
        QTimer::singleShot(0, t.dedInicial, [&t] { t.dedInicial->setFocus(); });
    t.executarModal();
}

// The order of the items is part of the contract: the filters turn the chosen index straight into
// an enum value.
QComboBox *lista(QWidget *pai, const QString &nome, const QStringList &itens, int inicial)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    c->setCurrentIndex(inicial);
    return c;
}

Controle::Escolha escolha(const QComboBox *c)
{
    return static_cast<Controle::Escolha>(qMax(0, c->currentIndex()));
}

// What a code field looks up: its table and columns (no active column: inactive rows accepted),
// the entity its warnings name, the title of its search (which lists active rows only) and, when
// the screen words it so, the warning of a missing code.
struct Cadastro
{
    const char *tabela, *codigo, *nome, *ativo, *entidade;
    // Picks the ending of the built warnings: true gives "Promoção não encontrada.", false gives
    // "Produto não encontrado."
    bool feminino;
    // A null inexistente makes the warning come from the entity's name instead.
    const char *titulo, *inexistente;
};
// The values follow the order of the struct's fields, so a field added in the middle would shift
// every row. Table and column names are read as Latin-1 and the worded texts as UTF-8, which is
// why accents belong only in the latter.
const Cadastro GrupoPromocao{"PROMOCAOPRODUTOGRUPO", "GPR_CODIGO", "GPR_NOME", "GPR_ATIVO", "Grupo de promoção", false, "Consulta de Grupo de Promoções", nullptr};
const Cadastro Promocao{"PROMOCAOPRODUTO", "PRP_CODIGO", "PRP_NOME", "PRP_ATIVO", "Promoção", true, "Consulta de Promoções", nullptr};
const Cadastro Produto{"CADPRODUTO", "PRO_CODIGO", "PRO_DESCRICAO", "PRO_ATIVO", "Produto", false, "Consulta de Produtos", nullptr};
const Cadastro Programa{"CADPROGRAMAFIDELIDADE", "FID_CODIGO", "FID_NOME", "", "Programa de Fidelidade", false, "Consulta de Programa de Fidelidade", nullptr};
// These two have no entity name, so they need a warning of their own; a built one would start with
// a blank and name nothing.
const Cadastro Aplicacao{"CADAPLICACAO", "APP_CODIGO", "APP_NOME", "", "", false, "Consulta de Aplicações", "Aplicação Inexistente."};
const Cadastro TelaAplicacao{"CADAPLICACAOTELA", "ATE_CODIGO", "ATE_NOME", "", "", false, "Consulta de Telas das Aplicações", "Tela inexistente."};

// A code field with its lookup button and its name, added to the row.
CampoCadastro campo(QWidget *pai, QHBoxLayout *h, const QString &legenda, const QString &nomeCodigo, const QString &nomeBotao, const QString &nomeDescricao,
                    const Cadastro &cadastro)
{
    // The struct is returned by value, but its widgets belong to pai, so copies point to the same
    // controls and none of them has to delete anything.
    CampoCadastro c;
    c.tabela = QString::fromLatin1(cadastro.tabela);
    c.colunaCodigo = QString::fromLatin1(cadastro.codigo);
    c.colunaNome = QString::fromLatin1(cadastro.nome);
    c.colunaAtivo = QString::fromLatin1(cadastro.ativo);
    c.entidade = QString::fromUtf8(cadastro.entidade);
    c.feminino = cadastro.feminino;
    c.titulo = QString::fromUtf8(cadastro.titulo);
    c.inexistente = cadastro.inexistente ? QString::fromUtf8(cadastro.inexistente) : QString();
    // For the product this gives " AND PRO_ATIVO = 'S'". The leading blank matters because
    // pesquisar appends it directly to the store condition.
    if (!c.colunaAtivo.isEmpty())
        c.condicaoBusca = QStringLiteral(" AND %1 = 'S'").arg(c.colunaAtivo);
    h->addWidget(new QLabel(legenda, pai));
    c.codigo = new QLineEdit(pai);
    c.codigo->setObjectName(nomeCodigo);
    // Nine digits reach at most 999999999, which fits a 32-bit int, so valor() cannot overflow on
    // what is typed.
    c.codigo->setMaxLength(9);
    c.codigo->setFixedWidth(70);
    c.codigo->setToolTip(QStringLiteral("Digite o código"));
    // The pattern also accepts an empty text, which the screens need since a blank code means no
    // filter. The code field owns the validator.
    c.codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), c.codigo));
    h->addWidget(c.codigo);
    c.botao = new QPushButton(QStringLiteral("[F2]"), pai);
    c.botao->setObjectName(nomeBotao);
    c.botao->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    // A click on the button leaves the focus in the field, so the check made on leaving it does
    // not run before the search opens.
    c.botao->setFocusPolicy(Qt::NoFocus);
    h->addWidget(c.botao);
    c.nome = new QLineEdit(pai);
    c.nome->setObjectName(nomeDescricao);
    c.nome->setReadOnly(true);
    c.nome->setFocusPolicy(Qt::NoFocus);
    c.nome->setMaxLength(40);
    c.nome->setMinimumWidth(220);
    h->addWidget(c.nome);
    // textEdited fires for typing but not for setText: a changed code loses its old name at once,
    // while the texts set by conferir and pesquisar do not trigger it.
    QObject::connect(c.codigo, &QLineEdit::textEdited, c.nome, &QLineEdit::clear);
    return c;
}

// Binds the field's checks: leaving it (and Enter in it) looks the code up, its button (and F2)
// searches.
void ligar(Relatorios::TelaRelatorio *tela, CampoCadastro &c)
{
    // Both lambdas keep a reference to c, so it must be a member that lives as long as the screen.
    // Bind it only after campo's result has been stored there; a local copy would leave them
    // dangling.
    tela->conferirAoSair(c.codigo, [&c] { return c.conferir(); });
    QObject::connect(c.botao, &QPushButton::clicked, tela, [&c] { (void)c.pesquisar(); });
}

// The lookup of the code field that has the focus.
bool teclaPesquisa(QKeyEvent *e, QWidget *foco, std::initializer_list<CampoCadastro *> campos)
{
    // Returns true when the key has been dealt with, so the caller must not pass it on. F2 with
    // Shift, Ctrl or Alt is left to the base screen.
    if (e->key() != Qt::Key_F2 || (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    for (CampoCadastro *c : campos)
        if (foco == c->codigo && c->codigo->isEnabled()) {
            (void)c->pesquisar();
            return true;
        }
    return true; // F2 elsewhere does nothing on these screens
}

// Falls back on the system's temporary folder when the identity names none. File names are fixed,
// so a new report overwrites the file of an earlier one.
QString temporario(const QString &nome)
{
    const QString pasta = identidade().sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : identidade().sPathTMPRelatorio;
    return QDir(pasta).filePath(nome);
}

// Writes the text and shows it in the viewer; false (told) when it cannot be written.
bool mostrar(const QString &arquivo, const QByteArray &texto, const QString &titulo, const QString &nomeSalvar)
{
    QString erro;
    // The write is atomic, so the viewer does not open a half-written report. The file stays on
    // disk afterwards; removing it is up to the caller.
    if (!gravarArquivoAtomico(arquivo, texto, erro, ArquivoAtomico::Sincronia::Atomica)) {
        Aviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + erro);
        return false;
    }
    TfrmVisualRelatorio::VisualizarRelatorio(arquivo, QStringLiteral("D"), titulo, nomeSalvar);
    return true;
}

// The text on the profile's printer, through the print manager when it runs (or the port); false
// when the job could not be opened (the operator declined to try again).
bool imprimir(const tImpressora &imp, const std::function<void(ArquivoImpressao &)> &escrever)
{
    ArquivoImpressao F;
    // On refusal escrever is not called at all; otherwise the job is closed after it, so a writer
    // must not close F itself.
    if (!Untfuncoes::AbrirImpressao(F, imp.Porta, true, imp.Verificacao))
        return false;
    escrever(F);
    Untfuncoes::FecharImpressao(F);
    return true;
}

// Takes the same kind of writer as imprimir, which lets one lambda produce both the text on screen
// and the text on paper.
QByteArray emMemoria(const std::function<void(ArquivoImpressao &)> &escrever)
{
    ArquivoImpressao F;
    F.abrirMemoria();
    escrever(F);
    return F.conteudo();
}

// Holds the waiting message for as long as the object lives, so an early return takes it down too.
// It needs a named variable: a temporary would be destroyed at the end of its own statement.
class Espera
{
public:
    Espera() { Untfuncoes::Mensagem(Atencao, QStringLiteral("Aguarde, processando..."), true, false, true); }
    ~Espera() { Untfuncoes::Mensagem(Atencao, QStringLiteral("Aguarde, processando..."), true, false, false); }
};

} // namespace

namespace Relatorios {

int CampoCadastro::valor() const
{
    // Blank or unreadable text gives 0, which the rest of the class treats as no code.
    return codigo->text().trimmed().toInt();
}

// Pairs the code with the name as they stand, without looking anything up; conferir must have
// passed first, or the name may be blank beside a filled code.
Controle::CodigoFiltro CampoCadastro::filtro() const
{
    return {valor(), nome->text()};
}

// Returns true when the field may be left and the report may go on. A refused code is cleared with
// its name and the focus comes back, so it cannot reach a filter.
bool CampoCadastro::conferir()
{
    // No code is a valid answer: the name is dropped and the table is not read.
    if (valor() <= 0) {
        nome->clear();
        return true;
    }
    // The product reads "PRO_DESCRICAO, PRO_ATIVO"; a programme, having no active column, reads
    // "FID_NOME" alone.
    const QString colunas = colunaAtivo.isEmpty() ? colunaNome : colunaNome + QStringLiteral(", ") + colunaAtivo;
    // Only table and column names are put into the text, and they come from the constants above;
    // the store and the code travel as bound values. Product 15 becomes WHERE LOJ_CODIGO = :L AND
    // PRO_CODIGO = :C, with C = 15.
    const std::optional<Tabela> t = Ler({QStringLiteral("SELECT %1 FROM %2 WHERE LOJ_CODIGO = :L AND %3 = :C").arg(colunas, tabela, colunaCodigo),
                                         {{QStringLiteral("L"), identidade().iLOJ_CODIGO}, {QStringLiteral("C"), valor()}}});
    // A failed read says nothing about the code, so it stays in the field while the report is
    // still held back.
    if (!t)
        return false;
    // Stays empty while the code is acceptable. The row must exist before its active column is
    // read, hence the order of the two tests; "s" or "S " also counts as active.
    QString recusa;
    if (t->vazia())
        recusa = !inexistente.isEmpty() ? inexistente : entidade + (feminino ? QStringLiteral(" não encontrada.") : QStringLiteral(" não encontrado."));
    else if (!colunaAtivo.isEmpty() && t->texto(0, colunaAtivo).trimmed().toUpper() != QLatin1String("S"))
        recusa = entidade + (feminino ? QStringLiteral(" está inativa.") : QStringLiteral(" está inativo."));
    if (!recusa.isEmpty()) {
        Aviso(recusa);
        codigo->clear();
        nome->clear();
        codigo->setFocus();
        return false;
    }
    nome->setText(t->texto(0, colunaNome).trimmed().toUpper());
    return true;
}

// Returns false when nothing was chosen, leaving the code and name as they are.
bool CampoCadastro::pesquisar()
{
    codigo->setFocus();
    // The search returns its choice through these keys by position: the store at 0, the code at 1.
    // Changing their order would put the store's number into the field below.
    QVector<TChave> chaves = {{QStringLiteral("LOJ_CODIGO"), {}}, {colunaCodigo, {}}};
    if (!TfrmPesquisar::Pesquisar(titulo, {{QStringLiteral("Descrição"), colunaNome}},
                                  {{colunaNome, QStringLiteral("Descrição"), {}, false}, {colunaCodigo, QStringLiteral("Código"), {}, false}}, chaves,
                                  tabela, QStringLiteral("LOJ_CODIGO = :L") + condicaoBusca, {{QStringLiteral("L"), identidade().iLOJ_CODIGO}}))
        return false;
    codigo->setText(chaves[1].Valor);
    // The choice acts as Enter in the field: its check runs and the focus moves on to the next
    // field (not to the field's own "[F2]" button, which takes no focus).
    EnterNoCampo(codigo);
    return true;
}

} // namespace Relatorios

// ---- Fiscal movement by tax rate -------------------------------------------------------------

TfrmRelMovimentacaoFiscal::TfrmRelMovimentacaoFiscal(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmRelMovimentacaoFiscal"), QStringLiteral("Relatório de Movimentação Fiscal"), parent)
{
    escolhaLojaNoEnter(); // Enter in the store combo chooses the store, as a click does
    somenteTexto(*this, btnImprimir, QStringLiteral("Imprimir [F6]"), QStringLiteral("btConfirmar"));
    btnSair->setObjectName(QStringLiteral("btFechar"));
    m_semConsulta = true; // F2 does nothing: the screen's one action is "Imprimir [F6]"
    // The window stays where it opens and its status bar is only a caption.
    semArrastar();
    semCliqueStatus();
    auto *rgTipo = new QGroupBox(QStringLiteral("  Tipo de Relatório   "), this);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    auto *h = new QHBoxLayout(rgTipo);
    rbResumido = new QRadioButton(QStringLiteral("Resumido"), rgTipo);
    rbResumido->setObjectName(QStringLiteral("rbResumido"));
    rbDetalhado = new QRadioButton(QStringLiteral("Detalhado"), rgTipo);
    rbDetalhado->setObjectName(QStringLiteral("rbDetalhado"));
    // Radio buttons under one parent exclude each other, so testing rbResumido alone tells which
    // kind was chosen.
    rbResumido->setChecked(true);
    h->addWidget(rbResumido);
    h->addWidget(rbDetalhado);
    filtros()->addWidget(rgTipo);
    resize(620, 230);
}

void TfrmRelMovimentacaoFiscal::ExibirForm()
{
    TfrmRelMovimentacaoFiscal t;
    if (!t.PopularLojas())
        return;
    // The first listed store is the one the report starts on.
    t.cbxLoja->setEnabled(true);
    // Selected before escolherLoja reads the combo, so the first store replaces the current one.
    // When no store is current yet, nothing is taken over and the operator has to choose.
    t.cbxLoja->setCurrentIndex(0);
    if (identidade().iLOJ_CODIGO > 0)
        escolherLoja(t);
    exibir(t);
}

void TfrmRelMovimentacaoFiscal::btnImprimirClick()
{
    QDate ini, fim;
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, Aviso, ini, fim))
        return;
    using R = Untfuncoes::ResultadoMovFiscal;
    // The first argument is true for "Resumido" and false for "Detalhado". Only the two outcomes
    // not yet reported get a message here, so that the operator is not told twice.
    switch (Untfuncoes::RelatorioTotalizacaoAliquota(rbResumido->isChecked(), ini, fim)) {
    case R::Impresso:
        Untfuncoes::Mensagem(Atencao, QStringLiteral("Relatório gerado com sucesso."));
        break;
    case R::SemImpressora:
        Untfuncoes::Mensagem(Atencao, QStringLiteral("Nenhuma impressora configurada para o relatório de movimentação fiscal."));
        break;
    default: // already told: the period, the port, the printer or the database
        break;
    }
}

// ---- Promotion by product --------------------------------------------------------------------

TfrmRelPromocaoItem::TfrmRelPromocaoItem(QWidget *parent)
    : TelaRelatorio(QStringLiteral("FRMRELPROMOCAOITEM"), QStringLiteral("Relatório de Promoção por Produto"), parent)
{
    escolhaLojaNoEnter(); // Enter in the store combo chooses the store, as a click does
    somenteTexto(*this, btnImprimir, QStringLiteral("Confirmar [F6]"), QStringLiteral("btnConfirmar"));
    m_semConsulta = true; // the screen's one action is "Confirmar [F6]"
    QHBoxLayout *h = filtros();
    h->addWidget(new QLabel(QStringLiteral("Alteração valor"), this));
    cbAlterarValor = lista(this, QStringLiteral("cbAlterarValor"), {QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")}, 0);
    h->addWidget(cbAlterarValor);
    h->addWidget(new QLabel(QStringLiteral("Ativo"), this));
    cbAtivo = lista(this, QStringLiteral("cbAtivo"), {QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")}, 1);
    h->addWidget(cbAtivo);
    // Each result goes into a member first, because the loop further down binds lambdas that refer
    // to these members.
    m_grupo = campo(this, novaLinhaFiltros(), QStringLiteral("Grupo"), QStringLiteral("edtGPR_CODIGO"), QStringLiteral("btnGrupo"), QStringLiteral("edtDescrGrupo"), GrupoPromocao);
    m_promocao = campo(this, novaLinhaFiltros(), QStringLiteral("Promoção"), QStringLiteral("edtPRP_CODIGO"), QStringLiteral("btnPromocao"),
                       QStringLiteral("edtDescrPromocao"), Promocao);
    m_produto = campo(this, novaLinhaFiltros(), QStringLiteral("Produto"), QStringLiteral("edtPRO_CODIGO"), QStringLiteral("btnProduto"),
                      QStringLiteral("edtDescrProduto"), Produto);
    // These pointers are second names for the widgets held in the code fields, not further
    // controls.
    edtGPR_CODIGO = m_grupo.codigo;
    edtDescrGrupo = m_grupo.nome;
    edtPRP_CODIGO = m_promocao.codigo;
    edtDescrPromocao = m_promocao.nome;
    edtPRO_CODIGO = m_produto.codigo;
    edtDescrProduto = m_produto.nome;
    auto *dias = new QGroupBox(QStringLiteral("  Dias da Semana  "), this);
    auto *hd = new QHBoxLayout(dias);
    // Sunday is 0 and Saturday 6. filtro() copies the boxes by this index and the Enter key looks
    // for number 6, so both name lists and those uses must keep one order.
    const char *const nomes[] = {"Domingo", "Segunda - feira", "Terça - feira", "Quarta - feira", "Quinta - feira", "Sexta - feira", "Sábado"};
    const char *const objetos[] = {"chkDomingo", "chkSegunda", "chkTerca", "chkQuarta", "chkQuinta", "chkSexta", "chkSabado"};
    for (int d = 0; d < 7; ++d) {
        chkDias[d] = new QCheckBox(QString::fromUtf8(nomes[d]), dias);
        chkDias[d]->setObjectName(QString::fromLatin1(objetos[d]));
        hd->addWidget(chkDias[d]);
    }
    novaLinhaFiltros()->addWidget(dias);
    for (CampoCadastro *c : {&m_grupo, &m_promocao, &m_produto}) {
        ligar(this, *c);
        c->codigo->installEventFilter(this);
    }
    resize(820, 330);
}

void TfrmRelPromocaoItem::ExibirForm()
{
    TfrmRelPromocaoItem t;
    if (!abrirLojas(t))
        return;
    // Done after the stores are filled and before the screen shows, so the operator finds the
    // month already set and can overwrite it.
    mesAtual(t);
    exibir(t);
}

bool TfrmRelPromocaoItem::eventFilter(QObject *o, QEvent *e)
{
    // Entering a code starts it afresh.
    if (e->type() == QEvent::FocusIn)
        for (CampoCadastro *c : {&m_grupo, &m_promocao, &m_produto})
            if (o == c->codigo) {
                // A blank code means no filter, so merely passing through a filled field with Tab
                // removes it from the report. The event still goes on to the base class, which has
                // its own use for it.
                c->codigo->clear();
                c->nome->clear();
            }
    return TelaRelatorio::eventFilter(o, e);
}

void TfrmRelPromocaoItem::keyPressEvent(QKeyEvent *e)
{
    if (teclaPesquisa(e, focusWidget(), {&m_grupo, &m_promocao, &m_produto}))
        return;
    // Enter on the last weekday confirms.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == chkDias[6]) {
        // Runs the same path as the button, with all its checks.
        btnImprimirClick();
        return;
    }
    TelaRelatorio::keyPressEvent(e);
}

// Reads the controls as they are and checks nothing; the dates and codes must have passed in
// btnImprimirClick before it is called.
Controle::FiltroPromocaoItem TfrmRelPromocaoItem::filtro() const
{
    Controle::FiltroPromocaoItem f;
    f.loja = identidade().iLOJ_CODIGO;
    f.inicial = Relatorios::LerData(dedInicial->text());
    f.final = Relatorios::LerData(dedFinal->text());
    f.alteraValor = escolha(cbAlterarValor);
    f.ativo = escolha(cbAtivo);
    f.grupo = m_grupo.filtro();
    f.promocao = m_promocao.filtro();
    f.produto = m_produto.filtro();
    for (int d = 0; d < 7; ++d)
        f.dias[size_t(d)] = chkDias[d]->isChecked();
    return f;
}

void TfrmRelPromocaoItem::btnImprimirClick()
{
    QDate ini, fim;
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, Aviso, ini, fim))
        return;
    // Codes are checked again here because F6 can be pressed while the cursor is still in a field,
    // before the check made on leaving it has run.
    for (CampoCadastro *c : {&m_grupo, &m_promocao, &m_produto})
        if (!c->conferir())
            return;
    tImpressora imp;
    // Loaded before the text is written, since the writer takes the printer's settings for the
    // screen copy as well.
    Untfuncoes::DadosImpressora(97, imp);
    const Controle::FiltroPromocaoItem f = filtro();
    // Read once: the screen and the paper are both written from this table, so they show the same
    // rows.
    const std::optional<Tabela> t = Relatorios::Ler(Controle::PromocaoItem(f));
    if (!t)
        return;
    const Controle::Cabecalho cab{cbxLoja->currentText()};
    const auto escrever = [&](ArquivoImpressao &F) { Controle::TextoPromocaoItem(F, imp, cab, f, *t); };
    const QByteArray texto = emMemoria(escrever);
    const QString arquivo = temporario(QStringLiteral("RELPROMOCAOITEM.TXT"));
    if (!mostrar(arquivo, texto, QStringLiteral("Relatório de Promoção por Produto"), QStringLiteral("RELPROMOCAOITEM.TXT")))
        return;
    // Without a selected printer the report is only viewed and no question is asked.
    if (imp.ImpressoraSelecionada && Untfuncoes::Confirmar(QStringLiteral("Confirma impressão do Relatório de Promoção por Produto?"))) {
        if (imp.TipoColuna != 3 && !Untfuncoes::Confirmar(Pergunta80))
            return;
        (void)imprimir(imp, escrever); // a job that could not open was told by the printer dialog
    }
    QFile::remove(arquivo);
    // Answering no to the print question still reaches this record, as the report has been shown
    // by then.
    MDLogs(ModuloAtual()).GravarLogBD(identidade().iLojaPadrao, 56, 5, QString());
}

// ---- Banners ---------------------------------------------------------------------------------

TfrmRelBanner::TfrmRelBanner(QWidget *parent) : TelaRelatorio(QStringLiteral("FRMRELBANNER"), QStringLiteral("Relatório de Banner"), parent)
{
    somenteTexto(*this, btnImprimir, QStringLiteral("Confirmar [F6]"), QStringLiteral("btnConfirmar"));
    m_semConsulta = true; // the screen's one action is "Confirmar [F6]"
    m_aplicacao = campo(this, filtros(), QStringLiteral("Aplicação"), QStringLiteral("edtCodigo"), QStringLiteral("btnCodigoPDV"), QStringLiteral("edtnome"), Aplicacao);
    m_tela = campo(this, novaLinhaFiltros(), QStringLiteral("Tela"), QStringLiteral("edtCodigoTela"), QStringLiteral("JvTransparentButton1"),
                   QStringLiteral("edtNomeTela"), TelaAplicacao);
    edtCodigo = m_aplicacao.codigo;
    edtnome = m_aplicacao.nome;
    edtCodigoTela = m_tela.codigo;
    edtNomeTela = m_tela.nome;
    QHBoxLayout *h = filtros();
    h->addWidget(new QLabel(QStringLiteral("Ativos"), this));
    cbxAtivos = lista(this, QStringLiteral("cbxAtivos"), {QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")}, 0);
    h->addWidget(cbxAtivos);
    // No event filter is installed here, unlike on the promotion screen, so a code stays in its
    // field when the focus returns to it.
    for (CampoCadastro *c : {&m_aplicacao, &m_tela})
        ligar(this, *c);
    resize(760, 230);
}

void TfrmRelBanner::ExibirForm()
{
    TfrmRelBanner t;
    if (!abrirLojas(t))
        return;
    // This screen presets no month: the period shows whatever the base class put there.
    exibir(t);
}

void TfrmRelBanner::keyPressEvent(QKeyEvent *e)
{
    if (teclaPesquisa(e, focusWidget(), {&m_aplicacao, &m_tela}))
        return;
    TelaRelatorio::keyPressEvent(e);
}

Controle::FiltroBanner TfrmRelBanner::filtro() const
{
    Controle::FiltroBanner f;
    f.loja = identidade().iLOJ_CODIGO;
    f.inicial = Relatorios::LerData(dedInicial->text());
    f.final = Relatorios::LerData(dedFinal->text());
    f.aplicacao = m_aplicacao.filtro();
    f.tela = m_tela.filtro();
    f.ativos = escolha(cbxAtivos);
    return f;
}

void TfrmRelBanner::btnImprimirClick()
{
    // The dates are checked one by one, each with its own warning. The first bad one stops the
    // report and is selected whole, so typing replaces it.
    const struct
    {
        QLineEdit *campo;
        const char *aviso;
    } datas[] = {{dedInicial, "Data Inicial invalida."}, {dedFinal, "Data Final invalida."}};
    for (const auto &d : datas)
        if (!Relatorios::LerData(d.campo->text()).isValid()) {
            Aviso(QString::fromLatin1(d.aviso));
            d.campo->setFocus();
            d.campo->selectAll();
            return;
        }
    // Equal dates pass, giving a report of a single day.
    if (Relatorios::LerData(dedInicial->text()) > Relatorios::LerData(dedFinal->text())) {
        Aviso(QStringLiteral("Data final deve ser maior ou igual a data inicial."));
        dedFinal->setFocus();
        return;
    }
    for (CampoCadastro *c : {&m_aplicacao, &m_tela})
        if (!c->conferir())
            return;
    // The view comes first, so the operator decides about paper after seeing the result. The
    // second call runs the query again and does not reuse the rows just shown.
    ImprimirRelBanner(QLatin1Char('V'));
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma impressão do Relatório de Banner?")))
        ImprimirRelBanner(QLatin1Char('I'));
}

// 'V' shows the report; the other value used, 'I', prints it. For the view the printer's data is
// left at its defaults, so the screen text does not depend on a printer being set up.
void TfrmRelBanner::ImprimirRelBanner(QChar tipo)
{
    const bool visualizar = tipo == QLatin1Char('V');
    tImpressora imp;
    if (!visualizar) {
        Untfuncoes::DadosImpressora(94, imp);
        if (const QString motivo = Untfuncoes::MotivoSemImpressao(imp); !motivo.isEmpty()) {
            Aviso(motivo); // the print was asked for: told why nothing comes out
            return;
        }
        if (imp.TipoColuna != 3 && !Untfuncoes::Confirmar(Pergunta80))
            return;
    }
    // Created after the printer questions, so the waiting message does not stand over them, and
    // before the query, which is the slow part.
    Espera espera;
    const Controle::FiltroBanner f = filtro();
    const std::optional<Tabela> t = Relatorios::Ler(Controle::Banners(f));
    if (!t)
        return;
    const Controle::Cabecalho cab{cbxLoja->currentText()};
    const auto escrever = [&](ArquivoImpressao &F) { Controle::TextoBanner(F, imp, cab, f, *t); };
    if (!visualizar) {
        (void)imprimir(imp, escrever);
        return;
    }
    const QByteArray texto = emMemoria(escrever);
    const QString arquivo = temporario(QStringLiteral("RELBANNER.TXT"));
    const QString salvar = QStringLiteral("RelBanner %1-%2-%3.TXT")
                               .arg(f.inicial.year(), 4, 10, QLatin1Char('0'))
                               .arg(f.inicial.month(), 2, 10, QLatin1Char('0'))
                               .arg(f.final.day(), 2, 10, QLatin1Char('0'));
    // The file is removed only after it could be written and shown; on failure mostrar has already
    // told the operator.
    if (mostrar(arquivo, texto, QStringLiteral("Relatório de Banner"), salvar))
        QFile::remove(arquivo);
}

// ---- Specific loyalty programmes -------------------------------------------------------------

TfrmRelProgEspe::TfrmRelProgEspe(QWidget *parent)
    : TelaRelatorio(QStringLiteral("FRMRELPROGESPE"), QStringLiteral("Programa de Fidelidade Específico"), parent)
{
    escolhaLojaNoEnter(); // Enter in the store combo chooses the store, as a click does
    focoAposLoja(dedInicial); // the store chosen, the period is next
    somenteTexto(*this, btnImprimir, QStringLiteral("Confirmar [F6]"), QStringLiteral("btnConfirmar"));
    m_semConsulta = true; // the screen's one action is "Confirmar [F6]"
    auto *rgTipoRela = new QGroupBox(QStringLiteral("  Tipo de Relatório  "), this);
    rgTipoRela->setObjectName(QStringLiteral("rgTipoRela"));
    auto *hr = new QHBoxLayout(rgTipoRela);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), rgTipoRela);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbPendencias = new QRadioButton(QStringLiteral("Pendências"), rgTipoRela);
    rbPendencias->setObjectName(QStringLiteral("rbPendencias"));
    rbTodos->setChecked(true);
    hr->addWidget(rbTodos);
    hr->addWidget(rbPendencias);
    QHBoxLayout *h = filtros();
    h->addWidget(rgTipoRela);
    h->addWidget(new QLabel(QStringLiteral("Tipo de Pendência"), this));
    cbTipoPend = lista(this, QStringLiteral("cbTipoPend"),
                       {QStringLiteral("Todos"), QStringLiteral("Produto Não Cadastrado"), QStringLiteral("Produto Inativo")}, 0);
    h->addWidget(cbTipoPend);
    m_produto = campo(this, novaLinhaFiltros(), QStringLiteral("Produto"), QStringLiteral("edtPRO_CODIGO"), QStringLiteral("btnProduto"),
                      QStringLiteral("edtDescrProduto"), Produto);
    m_programa = campo(this, novaLinhaFiltros(), QStringLiteral("Programa"), QStringLiteral("edtProg"), QStringLiteral("btnProg"), QStringLiteral("edtDescrProg"), Programa);
    edtPRO_CODIGO = m_produto.codigo;
    edtDescrProduto = m_produto.nome;
    edtProg = m_programa.codigo;
    edtDescrProg = m_programa.nome;
    for (CampoCadastro *c : {&m_produto, &m_programa}) {
        ligar(this, *c);
        c->codigo->installEventFilter(this);
    }
    // Watching one button is enough: the two exclude each other, so choosing either one toggles
    // rbTodos.
    connect(rbTodos, &QRadioButton::toggled, this, &TfrmRelProgEspe::rgTipoRelaClick);
    // Called by hand because rbTodos was checked before the connection existed; otherwise both
    // filters would start enabled.
    rgTipoRelaClick();
    // The report kind, the period, the product, the pending kind and the programme.
    ordemTab({cbxLoja, rbTodos, rbPendencias, dedInicial, dedFinal, edtPRO_CODIGO, cbTipoPend, edtProg});
    resize(820, 280);
}

void TfrmRelProgEspe::ExibirForm()
{
    TfrmRelProgEspe t;
    if (!abrirLojas(t))
        return;
    mesAtual(t);
    exibir(t);
}

void TfrmRelProgEspe::rgTipoRelaClick()
{
    const bool todos = rbTodos->isChecked();
    cbTipoPend->setEnabled(!todos);
    m_produto.codigo->setEnabled(todos);
    m_produto.botao->setEnabled(todos);
}

bool TfrmRelProgEspe::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn)
        for (CampoCadastro *c : {&m_produto, &m_programa})
            if (o == c->codigo) {
                // Both the code and the name go, so a name cannot be left beside an empty code;
                // leaving the field blank then means no filter.
                c->codigo->clear();
                c->nome->clear();
            }
    return TelaRelatorio::eventFilter(o, e);
}

void TfrmRelProgEspe::keyPressEvent(QKeyEvent *e)
{
    if (teclaPesquisa(e, focusWidget(), {&m_produto, &m_programa}))
        return;
    TelaRelatorio::keyPressEvent(e);
}

Controle::FiltroProgEspe TfrmRelProgEspe::filtro() const
{
    Controle::FiltroProgEspe f;
    f.loja = identidade().iLOJ_CODIGO;
    f.inicial = Relatorios::LerData(dedInicial->text());
    f.final = Relatorios::LerData(dedFinal->text());
    f.pendencias = rbPendencias->isChecked();
    f.tipo = static_cast<Controle::Pendencia>(qMax(0, cbTipoPend->currentIndex()));
    // For pending items the product keeps its default value, so a code left in the disabled field
    // does not narrow the report.
    if (!f.pendencias)
        f.produto = m_produto.filtro();
    f.programa = m_programa.filtro();
    return f;
}

void TfrmRelProgEspe::btnImprimirClick()
{
    QDate ini, fim;
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, Aviso, ini, fim))
        return;
    // A disabled product is skipped: its leftover code is not used, so it must not stop the report
    // either.
    for (CampoCadastro *c : {&m_produto, &m_programa})
        if (c->codigo->isEnabled() && !c->conferir())
            return;
    tImpressora imp;
    Untfuncoes::DadosImpressora(100, imp);
    // Taken once after the checks, then used for the query, the screen text and the printed text,
    // so the headings match the rows.
    const Controle::FiltroProgEspe f = filtro();
    const std::optional<Tabela> t = Relatorios::Ler(Controle::ProgramasEspecificos(f));
    if (!t)
        return;
    const Controle::Cabecalho cab{cbxLoja->currentText()};
    // The paper handling belongs to the printed copy only.
    const QByteArray texto = emMemoria([&](ArquivoImpressao &F) { Controle::TextoProgEspe(F, tImpressora{}, cab, f, *t); });
    const QString arquivo = temporario(QStringLiteral("RELPROGESPE.TXT"));
    if (!mostrar(arquivo, texto, QStringLiteral("Relatório de Programa de Fidelidade Específico"), QStringLiteral("RELPROGESPE.TXT")))
        return;
    if (imp.ImpressoraSelecionada && Untfuncoes::Confirmar(QStringLiteral("Confirma impressão do Relatório de Programa de Fidelidade Específico?"))) {
        if (imp.TipoColuna != 3 && !Untfuncoes::Confirmar(Pergunta80))
            return;
        (void)imprimir(imp, [&](ArquivoImpressao &F) { Controle::TextoProgEspe(F, imp, cab, f, *t); });
    }
    QFile::remove(arquivo);
}

// Must run before the menu is used. Each entry builds its screen anew on opening, so filters do
// not survive from one opening to the next; the chosen store does, because it is kept in the
// identity.
void RegistrarRelatoriosCadastro()
{
    MenuRelatorio::registrar({23, QStringLiteral("btnMoviFiscal"), QStringLiteral("Movimentação Fiscal"), [] { TfrmRelMovimentacaoFiscal::ExibirForm(); }});
    MenuRelatorio::registrar({24, QStringLiteral("btnBanner"), QStringLiteral("Banner"), [] { TfrmRelBanner::ExibirForm(); }});
    MenuRelatorio::registrar({25, QStringLiteral("btnRelPromoItem"), QStringLiteral("Promoção por Produto"), [] { TfrmRelPromocaoItem::ExibirForm(); }});
    MenuRelatorio::registrar({27, QStringLiteral("btnRelaProgEspe"), QStringLiteral("Programas de Fidelidade"), [] { TfrmRelProgEspe::ExibirForm(); }});
}
