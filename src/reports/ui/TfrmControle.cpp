/*
 * Supplies the code fields and file helpers of the report screens, then the screens themselves,
 * built on Relatorios::TelaRelatorio. A screen's constructor creates and registers its filters;
 * during a consult the overrides of validarFiltros(), consultar(), mostrarTotais() and
 * aposSemResultado() do the screen's own part, with the rows held in m_tabela. Printing gives a
 * template the kept statement and its parameters, and gives a text printer a function that writes
 * the rows. Screens without a consult button read their data when the store or order changes, or
 * when they are confirmed.
 */
#include "reports/ui/TfrmControle.h"
#include "kit/GrupoOpcoes.h"

#include "core/EscolhaArquivo.h"
#include "core/startup/Pastas.h"

#include "cash/ui/TfrmVisualRelatorio.h"
#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "reports/ControleSangria.h"
#include "reports/EscritaTexto.h"
#include "reports/MenuRelatorio.h"
#include "reports/ui/TfrmMenusControle.h"
#include "kit/EntradaTexto.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using Relatorios::Aviso;
using Relatorios::CampoCodigo;
using Relatorios::LerData;
using Relatorios::Tabela;
using Relatorios::arquivoTemporario;
using Relatorios::auditar;
using Relatorios::campoNumerico;
using Relatorios::mostrarArquivo;

namespace Relatorios {

// An empty field gives -1, which keeps "nothing typed" apart from a typed 0. A number too large
// for an int gives 0, as toInt() does when it fails.
int CampoCodigo::valor() const
{
    const QString t = codigo->text().trimmed();
    return t.isEmpty() ? -1 : t.toInt();
}

// Reads the name that belongs to the typed code and writes it into the name box. An empty code
// passes and empties the name. False is returned for an unknown code and for a failed read alike,
// with the focus back on the code and its text selected, ready to be typed over.
bool CampoCodigo::conferir()
{
    if (valor() < 0) {
        if (nome)
            nome->clear();
        return true;
    }
    SqlParams p{{QStringLiteral("L"), loja()}, {QStringLiteral("C"), valor()}};
    // Values for a condition that names more than :L follow the store and the code in the same
    // list.
    p.insert(p.end(), parametrosCondicao.begin(), parametrosCondicao.end());
    // For a product group this becomes SELECT GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO
    // = :L AND GRP_CODIGO = :C. Table and column names have to be put into the text, because a
    // bound parameter can stand for a value but not for a name.
    const std::optional<Tabela> t = Ler({QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 = :C").arg(colunaNome, tabela, condicao, colunaCodigo), p});
    if (!t || t->vazia()) {
        if (nome)
            nome->clear();
        // The "does not exist" text is shown when the query ran and found no row. If the read
        // itself failed, nothing is known about the code, so this message is held back.
        if (t)
            Aviso(inexistente);
        codigo->setFocus();
        codigo->selectAll();
        return false;
    }
    if (nome)
        nome->setText(t->texto(0, colunaNome));
    return true;
}

// Opens the lookup and takes over the code chosen. False means that antesPesquisa refused, that
// nothing was chosen or, without enterNaEscolha, that the code failed its check. With
// enterNaEscolha it returns true once the Enter has been sent, whatever the screen's check then
// made of the code.
bool CampoCodigo::pesquisar()
{
    // The focus goes to the code first, so that a refusal or a cancelled lookup leaves the user in
    // the field concerned, also when a button started it.
    codigo->setFocus();
    if (antesPesquisa && !antesPesquisa())
        return false;
    // The lookup hands back the chosen row's keys in this same list. The code is read from
    // position 1 further down, so it has to stay behind the store.
    QVector<TChave> chaves = {{QStringLiteral("LOJ_CODIGO"), {}}, {colunaCodigo, {}}};
    SqlParams parametros{{QStringLiteral("L"), loja()}};
    // Must run before the dialog is called: restricaoPesquisa returns a piece of SQL and may add
    // the values that this piece names to `parametros`.
    const QString restricao = restricaoPesquisa ? restricaoPesquisa(parametros) : QString();
    // The search option and the column title differ in one case: without rotuloNome, a field that
    // has no name box offers the search as "Nome", while the column is still headed "Descrição".
    const QString opcao = !rotuloNome.isEmpty() ? rotuloNome : nome ? QStringLiteral("Descrição") : QStringLiteral("Nome");
    const QString coluna = rotuloNome.isEmpty() ? QStringLiteral("Descrição") : rotuloNome;
    QVector<tOpcao> opcoes;
    for (const Coluna &o : opcoesPesquisa)
        opcoes.push_back({o.rotulo, o.campo});
    // Screens that list no search options or columns of their own get the name as the option, and
    // the name followed by the code as the columns.
    if (opcoes.isEmpty())
        opcoes = {{opcao, colunaNome}};
    QVector<tCampo> colunas;
    for (const Coluna &c : colunasPesquisa)
        colunas.push_back({c.campo, c.rotulo, {}, c.valor});
    if (colunas.isEmpty())
        colunas = {{colunaNome, coluna, {}, false}, {colunaCodigo, QStringLiteral("Código"), {}, false}};
    if (!TfrmPesquisar::Pesquisar(titulo, opcoes, colunas, chaves, tabela, condicao + restricao, parametros))
        return false;
    codigo->setText(chaves[1].Valor);
    // Without the Enter the code is just checked here, and the focus does not move on to the next
    // field.
    if (!enterNaEscolha)
        return conferir();
    // A picked code is as if typed and confirmed: the field gets an Enter, which checks it (the
    // screen's check of the field) and goes on from it as the screen goes on from a typed code (to
    // the next field, or running what Enter runs there).
    EnterNoCampo(codigo);
    return true;
}

// Enters the use of a report in the log under its module number. The store recorded is the default
// one, iLojaPadrao, and not the store chosen on the screen.
void auditar(int modulo)
{
    MDLogs(ModuloAtual()).GravarLogBD(MDIdentity(ModuloAtual()).iLojaPadrao, modulo, 5, QString());
}

// The text of a report written in memory and kept in the terminal's report folder while shown.
QString arquivoTemporario(const QString &nome)
{
    // With no report folder set, the system's temporary folder is used. The callers pass fixed
    // names (RELTEMP.TXT serves both the discount and the operator report), so a new view replaces
    // the file of the one before.
    const QString pasta = MDIdentity(ModuloAtual()).sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : MDIdentity(ModuloAtual()).sPathTMPRelatorio;
    return QDir(pasta).filePath(nome);
}

// Writes the text to the file and shows it in the viewer; false (told) when it cannot be written.
bool mostrarArquivo(const QString &arquivo, const QByteArray &texto, const QString &titulo, const QString &nomeSalvar)
{
    QString erro;
    // The atomic write means that the viewer is given a complete file or is not opened. On false
    // the callers skip their question about printing. The file stays on disk after the view;
    // removing it is left to the caller.
    if (!gravarArquivoAtomico(arquivo, texto, erro, ArquivoAtomico::Sincronia::Atomica)) {
        Aviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + erro);
        return false;
    }
    TfrmVisualRelatorio::VisualizarRelatorio(arquivo, QStringLiteral("D"), titulo, nomeSalvar);
    return true;
}

// The width is ten pixels for each digit but at least 40: two digits give 40, six give 60, ten
// give 100. The validator holds back other characters while typing; setText() is not checked by
// it, though it is cut at the maximum length.
QLineEdit *campoNumerico(QWidget *pai, const QString &nome, int max)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(max);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setFixedWidth(qMax(40, max * 10));
    return e;
}

} // namespace Relatorios

namespace {

TMDCore &md()
{
    return ModuloAtual();
}

// Shows the name that goes with a code. It takes no focus, so Tab and Enter run from code to code,
// and the user cannot type into it.
QLineEdit *campoNome(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(140);
    return e;
}

QComboBox *lista(QWidget *pai, const QString &nome, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    return c;
}

// A radio group of the report's options: its caption on the box, the options in `colunas` columns.
GrupoOpcoes *grupo(QWidget *pai, const QString &nome, const QString &titulo, const QStringList &itens, int colunas)
{
    auto *g = new GrupoOpcoes(titulo, itens, colunas, pai);
    g->setObjectName(nome);
    // Starts on the first option, so a filter read before any click gets index 0.
    g->setCurrentIndex(0);
    return g;
}

QLabel *rotulo(QWidget *pai, const QString &texto)
{
    return new QLabel(texto, pai);
}

// A code field with its lookup and its name, added to the screen's filters (`botao`: with the
// lookup button right after the code; a screen that places its own passes false).
CampoCodigo codigo(Relatorios::TelaRelatorio *tela, QHBoxLayout *h, const QString &legenda, const QString &nomeCampo, const QString &nomeDescricao,
                   std::function<int()> loja, bool botao = true)
{
    // The descriptor is still incomplete when this function returns: it knows its fields and its
    // store but no table, column or condition. tipo(), or one of the short functions built on it,
    // must fill these in before the code can be checked or looked up.
    CampoCodigo c;
    h->addWidget(rotulo(tela, legenda));
    c.codigo = campoNumerico(tela, nomeCampo, 6);
    c.codigo->setToolTip(QStringLiteral("Digite o código"));
    h->addWidget(c.codigo);
    if (botao) {
        // The "[F2]" button beside the code (`btnCodigo` beside `edtCodigo`) does what F2 does there.
        auto *b = new QPushButton(QStringLiteral("[F2]"), tela);
        // Cuts the three letters of the prefix: edtPDV gives btnPDV and cedCodigoPDV gives
        // btnCodigoPDV. The cancelled items screen finds its button by the name made here.
        b->setObjectName(QStringLiteral("btn") + nomeCampo.mid(3));
        b->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
        // A click or Tab does not move the focus to the button itself, and with autoDefault off an
        // Enter typed in a field does not press it, as it otherwise could in a QDialog.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        h->addWidget(b);
        QLineEdit *campo = c.codigo;
        // The F2 is sent to the window, whose keyPressEvent() picks the lookup by focusWidget();
        // that is why the field must have the focus first. sendEvent() returns after the key has
        // been handled, so the event can live on the stack.
        QObject::connect(b, &QPushButton::clicked, tela, [tela, campo] {
            campo->setFocus();
            QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
            QCoreApplication::sendEvent(tela, &f2);
        });
    }
    // An empty name for the box means that the field has none. The pointer is then null, and
    // CampoCodigo tests for that before writing a name.
    c.nome = nomeDescricao.isEmpty() ? nullptr : campoNome(tela, nomeDescricao);
    if (c.nome)
        h->addWidget(c.nome);
    c.loja = std::move(loja);
    return c;
}

// What each kind of code field looks up.
CampoCodigo tipo(CampoCodigo c, const char *titulo, const char *tabela, const char *colunaCodigo, const char *colunaNome, const char *condicao,
                 const char *inexistente)
{
    // Takes the descriptor by value and returns it filled in, so that the calls nest, as in
    // grupo(codigo(...)). Titles and messages carry accents and are read as UTF-8; the table,
    // column and condition texts are plain ASCII.
    c.titulo = QString::fromUtf8(titulo);
    c.tabela = QString::fromLatin1(tabela);
    c.colunaCodigo = QString::fromLatin1(colunaCodigo);
    c.colunaNome = QString::fromLatin1(colunaNome);
    c.condicao = QString::fromLatin1(condicao);
    c.inexistente = QString::fromUtf8(inexistente);
    return c;
}

// Shares its name with the function that builds a radio group; the argument, a CampoCodigo, picks
// this one. :L in the condition is the store, bound when the code is checked or looked up.
CampoCodigo grupo(CampoCodigo c)
{
    return tipo(std::move(c), "Consulta de Grupo de Produtos", "CADGRUPOPRODUTO", "GRP_CODIGO", "GRP_DESCRICAO", "LOJ_CODIGO = :L",
                "Código de Grupo de Produto inexistente.");
}

CampoCodigo produto(CampoCodigo c)
{
    return tipo(std::move(c), "Consulta de Produtos", "CADPRODUTO", "PRO_CODIGO", "PRO_DESCRICAO", "LOJ_CODIGO = :L", "Código do Produto inexistente.");
}

CampoCodigo pdv(CampoCodigo c)
{
    return tipo(std::move(c), "Consulta de PDV", "CADPDV", "PDV_CODIGO", "PDV_DESCRICAO", "LOJ_CODIGO = :L", "PDV não cadastrado.");
}

// UPPER() lets a mark stored as a small "s" count too. An employee without the mark is refused
// with the same message as a code that does not exist.
CampoCodigo operador(CampoCodigo c)
{
    c = tipo(std::move(c), "Consulta de Operadores", "CADFUNCIONARIO", "FUN_CODIGO", "FUN_NOME", "LOJ_CODIGO = :L AND UPPER(FUN_OPERADORCX) = 'S'",
             "Operador não cadastrado.");
    c.rotuloNome = QStringLiteral("Nome"); // an operator is found by name
    return c;
}

CampoCodigo cliente(CampoCodigo c)
{
    c = tipo(std::move(c), "Consulta de Clientes", "CADCLIENTE", "CLI_CODIGO", "CLI_NOME", "LOJ_CODIGO = :L", "Código do Cliente inexistente.");
    c.rotuloNome = QStringLiteral("Nome"); // a customer is found by name
    return c;
}

Controle::Cabecalho cabecalho(const QComboBox *loja)
{
    return {loja->currentText()};
}

} // namespace

// ---- Customers -------------------------------------------------------------------------------

TfrmConsClienteRetaguarda::TfrmConsClienteRetaguarda(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmConsClienteRetaguarda"), QStringLiteral("Consulta Cadastro de Clientes"), parent)
{
    semPeriodo();
    QHBoxLayout *h = filtros();
    m_cliente = cliente(codigo(this, h, QStringLiteral("Cliente"), QStringLiteral("edtCodigo"), QStringLiteral("edtNomeCliente"), [this] { return lojaEscolhida(); }));
    edtCodigo = m_cliente.codigo;
    edtNomeCliente = m_cliente.nome;
    // Two typed digits at most; a code chosen in the lookup is written whole (the limit is the
    // typing's, not the field's).
    edtCodigo->setMaxLength(32767);
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtCodigo));
    h->addWidget(rotulo(this, QStringLiteral("Período Último Delivery")));
    // semPeriodo() took the frame's two dates off the screen. They are placed in this row and
    // shown again, here for the customer's last order, and they may stay empty.
    h->addWidget(dedInicial);
    h->addWidget(dedFinal);
    dedInicial->show();
    dedFinal->show();
    h = novaLinhaFiltros();
    h->addWidget(rotulo(this, QStringLiteral("Data de aniversário")));
    edtDiaInicial = campoNumerico(this, QStringLiteral("edtDiaInicial"), 2);
    edtMesInicial = campoNumerico(this, QStringLiteral("edtMesInicial"), 2);
    edtDiaFinal = campoNumerico(this, QStringLiteral("edtDiaFinal"), 2);
    edtMesFinal = campoNumerico(this, QStringLiteral("edtMesFinal"), 2);
    for (QLineEdit *e : {edtDiaInicial, edtMesInicial, edtDiaFinal, edtMesFinal}) {
        h->addWidget(e);
        // Days are held to 31 and months to 12. The correction runs when editing ends, so it does
        // not interfere while a number is being typed; both values are captured by copy, because
        // the loop variables are gone by then.
        const int maximo = e == edtDiaInicial || e == edtDiaFinal ? 31 : 12;
        connect(e, &QLineEdit::editingFinished, this, [e, maximo] { e->setText(Controle::AjustarDiaMes(e->text(), maximo)); });
    }
    // filtro() turns the positions into the stored marks: index 1 into 'S' and index 2 into 'N'.
    // The order must therefore stay as it is.
    const QStringList simNao = {QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")};
    h = novaLinhaFiltros();
    h->addWidget(rotulo(this, QStringLiteral("Bloqueado")));
    cbxBloqueado = lista(this, QStringLiteral("cbxBloqueado"), simNao);
    h->addWidget(cbxBloqueado);
    h->addWidget(rotulo(this, QStringLiteral("Brinde")));
    cbxbrinde = lista(this, QStringLiteral("cbxbrinde"), simNao);
    h->addWidget(cbxbrinde);
    cbxTipoConsulta = lista(this, QStringLiteral("cbxTipoConsulta"), {QStringLiteral("Analítico"), QStringLiteral("Sintético")});
    h->addWidget(cbxTipoConsulta);
    cbxOrdenacao = lista(this, QStringLiteral("cbxOrdenacao"),
                         {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Fone"), QStringLiteral("Endereço"),
                          QStringLiteral("Data Cadastro"), QStringLiteral("Data Nascimento")});
    h->addWidget(cbxOrdenacao);
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodigo, edtDiaInicial, edtMesInicial, edtDiaFinal, edtMesFinal, cbxBloqueado, cbxbrinde,
                                                        cbxTipoConsulta, cbxOrdenacao})
        registrarFiltro(w);
    conferirAoSair(edtCodigo, [this] { return m_cliente.conferir(); });
    // The customer, the last-order period, the birthday window, the flags and the ordering, where
    // Enter consults.
    ordemTab({cbxLoja, edtCodigo, dedInicial, dedFinal, edtDiaInicial, edtMesInicial, edtDiaFinal, edtMesFinal, cbxBloqueado, cbxbrinde,
              cbxTipoConsulta, cbxOrdenacao});
    consultaNoEnter(cbxOrdenacao);
    definirColunas({{QStringLiteral("CLI_CODIGO"), QStringLiteral("Código"), 'i'},
                    {QStringLiteral("CLI_NOME"), QStringLiteral("Nome")},
                    {QStringLiteral("CLI_FONE"), QStringLiteral("Telefone")},
                    {QStringLiteral("CLI_DTNASC"), QStringLiteral("Data Nasc."), 'd'}});
    lblDados = new QLabel(this);
    lblDados->setObjectName(QStringLiteral("lblDados"));
    lblDados->setWordWrap(true);
    // The detail text goes directly under the grid. The cast relies on the frame's layout being a
    // vertical box.
    static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->indexOf(gridFatData) + 1, lblDados);
    connect(gridFatData, &QTableWidget::currentCellChanged, this, [this] { mostrarDados(); });
    // The details belong to "Analítico", index 0; with "Sintético" the label is hidden but still
    // kept up to date by mostrarDados().
    connect(cbxTipoConsulta, &QComboBox::currentIndexChanged, this, [this](int i) { lblDados->setVisible(i == 0); });
    btnExportar = adicionarBotaoRodape(QStringLiteral("btnExportar"), QStringLiteral("Exportar [F5]"));
    // Stays off until aposResultado() turns it on; an empty or cleared result turns it off again.
    btnExportar->setEnabled(false);
    btnImprimir->setText(QStringLiteral("Imprimir[F6]"));
    connect(btnExportar, &QPushButton::clicked, this, &TfrmConsClienteRetaguarda::btnExportarClick);
}

void TfrmConsClienteRetaguarda::ExibirForm()
{
    Exibir<TfrmConsClienteRetaguarda>();
}

Controle::FiltroCliente TfrmConsClienteRetaguarda::filtro() const
{
    Controle::FiltroCliente f;
    f.loja = lojaEscolhida();
    // An empty customer gives -1 and max() turns it into 0, so this filter carries 0 when no
    // customer is asked for.
    f.codigo = std::max(0, m_cliente.valor());
    f.ultimoInicial = LerData(dedInicial->text());
    f.ultimoFinal = LerData(dedFinal->text());
    f.diaInicial = edtDiaInicial->text().toInt();
    f.mesInicial = edtMesInicial->text().toInt();
    f.diaFinal = edtDiaFinal->text().toInt();
    f.mesFinal = edtMesFinal->text().toInt();
    auto sn = [](const QComboBox *c) { return c->currentIndex() == 1 ? QChar(QLatin1Char('S')) : c->currentIndex() == 2 ? QChar(QLatin1Char('N')) : QChar(); };
    f.bloqueado = sn(cbxBloqueado);
    f.brinde = sn(cbxbrinde);
    f.ordem = cbxOrdenacao->currentIndex();
    // Read on each consult, so a changed setting takes effect without reopening the window. Blanks
    // and letter case are evened out first: " s " counts as "S", and any other text means no.
    f.enderecoComposto = MDSettings(md()).LerConfiguracao(QStringLiteral("CFG_DELTRABAREAATUACAO")).trimmed().toUpper() == QLatin1String("S");
    return f;
}

bool TfrmConsClienteRetaguarda::validarFiltros()
{
    // A date typed only in part is refused; the final date may be given alone, the initial one
    // only with a final date (an empty final date counts as the earliest day).
    const bool iniVazia = dedInicial->text().remove(QLatin1Char('/')).trimmed().isEmpty();
    // A date field keeps its slashes when nothing is typed, so they are removed before the test;
    // otherwise an empty field would pass for a date typed in part.
    const bool fimVazia = dedFinal->text().remove(QLatin1Char('/')).trimmed().isEmpty();
    if (!iniVazia && !LerData(dedInicial->text()).isValid()) {
        Aviso(QStringLiteral("Data Inicial invalida."));
        dedInicial->setFocus();
        dedInicial->selectAll();
        return false;
    }
    if (!fimVazia && !LerData(dedFinal->text()).isValid()) {
        Aviso(QStringLiteral("Data Final invalida."));
        dedFinal->setFocus();
        dedFinal->selectAll();
        return false;
    }
    // fimVazia is tested before the dates are compared. An initial date with no final one is thus
    // refused with the same message as a final date that lies before the initial one; two equal
    // dates pass.
    if (!iniVazia && (fimVazia || LerData(dedInicial->text()) > LerData(dedFinal->text()))) {
        Aviso(QStringLiteral("Data final deve ser maior ou igual a data inicial"));
        dedFinal->setFocus();
        return false;
    }
    // The birthday window is all or nothing: once one of the four fields is filled, the others are
    // required. With day 1 and month 3 typed as the start and nothing else, the loop stops at the
    // final day, tells its message and puts the focus there.
    const std::pair<QLineEdit *, const char *> aniversario[] = {{edtDiaInicial, "Informe o dia inicial da data de nascimento."},
                                                                {edtMesInicial, "Informe o mês inicial da data de nascimento."},
                                                                {edtDiaFinal, "Informe o dia final da data de nascimento."},
                                                                {edtMesFinal, "Informe o mês final da data de nascimento."}};
    bool algum = false;
    for (const auto &[e, texto] : aniversario)
        algum = algum || !e->text().trimmed().isEmpty();
    if (algum)
        for (const auto &[e, texto] : aniversario)
            if (e->text().trimmed().isEmpty()) {
                Aviso(QString::fromUtf8(texto));
                e->setFocus();
                return false;
            }
    // The customer comes last because its check reads the database, while the checks above need
    // just the fields.
    return m_cliente.conferir();
}

std::optional<Tabela> TfrmConsClienteRetaguarda::consultar()
{
    // The statement is kept because btnImprimirClick() hands it to a template later; a text print
    // writes the rows already in m_tabela.
    m_consulta = Controle::Clientes(filtro());
    return Relatorios::Ler(m_consulta);
}

void TfrmConsClienteRetaguarda::mostrarTotais()
{
    mostrarDados();
}

// Runs when the current cell changes and again from mostrarTotais(). The grid can report row -1,
// or a change while no result is held; the text is then emptied instead of being read from a row
// that is not there.
void TfrmConsClienteRetaguarda::mostrarDados()
{
    // The grid row is used as the row of m_tabela, so the grid must keep the table's order;
    // sorting it by itself would show another customer's details.
    const int i = gridFatData->currentRow();
    if (!m_temResultado || i < 0 || i >= m_tabela.registros()) {
        lblDados->clear();
        return;
    }
    auto tx = [&](const char *c) { return m_tabela.texto(i, QString::fromLatin1(c)); };
    auto dt = [&](const char *c) { return Controle::DataCurta(m_tabela.valor(i, QString::fromLatin1(c)).asDate()); };
    // This form of arg() takes at most nine strings at once, hence two calls: the first fills %1
    // to %9, and the second starts at the lowest number left, %10, and goes on to %14. A new field
    // in the middle shifts the values behind it.
    lblDados->setText(QStringLiteral("Endereço: %1  Complemento: %2  Bairro: %3  CEP: %4  Cidade: %5  UF: %6\nReferência: %7  email: %8\n"
                                     "Data cadastro: %9  Ultimo Pedido: %10  Vlr TX Entrega: %11  Brinde: %12  Bloqueado: %13\nObservação: %14")
                          .arg(tx("CLI_ENDERECO"), tx("CLI_COMPL"), tx("CLI_BAIRRO"), tx("CLI_CEP"), tx("CLI_CIDADE"), tx("CLI_UF"),
                               tx("CLI_REFERENCIA"), tx("CLI_EMAIL"), dt("CLI_DTCAD"))
                          .arg(dt("CLI_DTULTPED"), m_tabela.dinheiro(i, QStringLiteral("TXE_VALOR")).format(QStringLiteral("###,##0.00")),
                               tx("CLI_BRINDE"), tx("CLI_BLOQUEADO"), tx("CLI_OBSERVACAO")));
}

void TfrmConsClienteRetaguarda::aposSemResultado()
{
    btnExportar->setEnabled(false);
    auditar(46); // a consult that finds nothing is audited too
}

void TfrmConsClienteRetaguarda::aposResultado()
{
    btnExportar->setEnabled(true);
}

void TfrmConsClienteRetaguarda::limparResultado()
{
    TelaRelatorio::limparResultado();
    btnExportar->setEnabled(false);
    lblDados->clear();
}

// Asks for confirmation, the file name and the title line in turn, and writes the rows of the last
// consult, not a new reading. Giving up at the confirmation or the name ends it with no file
// written.
void TfrmConsClienteRetaguarda::btnExportarClick()
{
    if (!btnExportar->isEnabled())
        return;
    if (m_tabela.vazia()) {
        Aviso(QStringLiteral("Não há dados para serem exportados."));
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exportação?")))
        return;
    const auto nome = Untfuncoes::PedirTexto({.nome = QStringLiteral("dlgNomeArquivo"), .titulo = QStringLiteral("Exportação"),
                                              .rotulo = QStringLiteral("Nome do arquivo:"), .inicial = QStringLiteral("Clientes.txt")});
    // No value means that the question was cancelled and nothing is said; an empty name that was
    // accepted gets a message below instead.
    if (!nome)
        return;
    QString arquivo = nome->trimmed();
    if (arquivo.isEmpty()) {
        Aviso(QStringLiteral("Nome de arquivo inválido."));
        return;
    }
    // A bare name goes to the store's reports folder: the process's current folder may be the
    // program's own, which an installation keeps read-only.
    if (QFileInfo(arquivo).isRelative())
        arquivo = QDir(Pastas::relatorios(MDIdentity(ModuloAtual()))).filePath(arquivo);
    const bool titulo = Untfuncoes::Confirmar(QStringLiteral("Deseja exibir o título das colunas na primeira linha?"));
    QString erro;
    bool gravado;
    {
        // The wait box lives as long as `aguarde`. The inner block ends its life before either
        // message about the outcome is shown.
        const Relatorios::Espera aguarde; // the wait box while the lines are written
        gravado = Controle::ExportarClientes(arquivo, m_tabela, titulo, erro);
    }
    if (!gravado) {
        Aviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + erro);
        return;
    }
    // The file may have gone elsewhere than the name typed (a bare name goes to the reports
    // folder): the operator is told where.
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Arquivo exportado com sucesso.\n") + QDir::toNativeSeparators(arquivo));
}

void TfrmConsClienteRetaguarda::btnImprimirClick()
{
    if (!btnImprimir->isEnabled())
        return;
    // The kind reaches just the template, as pTIPO (0 for "Analítico", 1 for "Sintético") and
    // through the title. The text function is given the rows and the store's heading without it.
    const int tipo = cbxTipoConsulta->currentIndex();
    (void)Relatorios::ImprimirPerfil(
        numeroRelatorio(), m_consulta,
        {{QStringLiteral("pTIPO"), tipo}, {QStringLiteral("pLOJA"), cbxLoja->currentText()},
         {QStringLiteral("pTITULO"), tipo == 1 ? QStringLiteral("Relatório Sintético de Cadastro de Clientes") : QStringLiteral("Relatório Analítico de Cadastro de Clientes")}},
        [this](ArquivoImpressao &F, const tImpressora &imp) { Controle::TextoClientes(F, imp, cabecalho(cbxLoja), m_tabela); }, true, false);
}

void TfrmConsClienteRetaguarda::keyPressEvent(QKeyEvent *e)
{
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (e->key() == Qt::Key_F5) {
            btnExportarClick();
            return;
        }
        if (e->key() == Qt::Key_F2 && focusWidget() == edtCodigo) {
            (void)m_cliente.pesquisar();
            return;
        }
        if (e->key() == Qt::Key_F12)
            return; // this screen has no fiscal-menu key (its status bar still opens the menu)
    }
    TelaRelatorio::keyPressEvent(e);
}

// ---- Sale products ---------------------------------------------------------------------------

TfrmConsProdutoRetaguarda::TfrmConsProdutoRetaguarda(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmConsProdutoRetaguarda"), QStringLiteral("Consulta Cadastro de Produtos"), parent)
{
    semPeriodo();
    QHBoxLayout *h = filtros();
    // The field is named edtCodigo but holds a product group here: grupo() ties it to
    // CADGRUPOPRODUTO, and the consult uses it as the group filter.
    m_grupo = grupo(codigo(this, h, QStringLiteral("Grupo"), QStringLiteral("edtCodigo"), QStringLiteral("edtdescricao"), [this] { return lojaEscolhida(); }));
    edtCodigo = m_grupo.codigo;
    edtdescricao = m_grupo.nome;
    h->addWidget(rotulo(this, QStringLiteral("Situação")));
    cbxSituacao = lista(this, QStringLiteral("cbxSituacao"), {QStringLiteral("TODOS"), QStringLiteral("ATIVO"), QStringLiteral("INATIVO")});
    h->addWidget(cbxSituacao);
    rdordenacao = grupo(this, QStringLiteral("rdordenacao"), QStringLiteral("Ordenação"),
                        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Depto Impressão")}, 3);
    // Replaces the first option that grupo() had set: the list starts in order of description.
    rdordenacao->setCurrentIndex(1);
    h->addWidget(rdordenacao);
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodigo, cbxSituacao, rdordenacao})
        registrarFiltro(w);
    // The group typed (or left blank) is consulted as soon as the field is left or Enter is pressed
    // (the consult checks the group first and says where the focus goes: the Enter ends there).
    conferirAoSair(edtCodigo, [this] {
        // The field can lose the focus while the window is not on screen; it then passes without a
        // consult.
        if (!isVisible())
            return true;
        btConsultarClick();
        return focusWidget() != edtCodigo; // an unknown group keeps the focus on it
    });
    definirColunas({{QStringLiteral("CODIGOPRODUTO"), QStringLiteral("Código")},
                    {QStringLiteral("PRODUTONIVEL"), QStringLiteral("Descrição")},
                    {QStringLiteral("PRO_UNIDADE"), QStringLiteral("UN")},
                    {QStringLiteral("SITTRIBUTARIA"), QStringLiteral("S.Trib.")},
                    {QStringLiteral("PNI_VALOR"), QStringLiteral("Valor Unit."), 'm'},
                    {QStringLiteral("PRO_IAT"), QStringLiteral("IAT")},
                    {QStringLiteral("PRO_IPPT"), QStringLiteral("IPPT")}});
}

void TfrmConsProdutoRetaguarda::ExibirForm()
{
    Exibir<TfrmConsProdutoRetaguarda>();
}

QWidget *TfrmConsProdutoRetaguarda::focoInicial() const
{
    return edtCodigo;
}

void TfrmConsProdutoRetaguarda::aposSemResultado()
{
    cbxLoja->setFocus();
}

std::optional<Tabela> TfrmConsProdutoRetaguarda::consultar()
{
    // The store chosen on the screen is the store listed (and the one printed in the header).
    Controle::FiltroProduto f{lojaEscolhida(), std::max(0, m_grupo.valor()), cbxSituacao->currentIndex(), rdordenacao->currentIndex()};
    // The values follow the order of the filter's members: store, group (0 when left empty),
    // situation and ordering. The pointer lets the function give back its statement, which
    // printing hands to a template.
    return Controle::ListarProdutos(f, &m_consulta);
}

void TfrmConsProdutoRetaguarda::btnImprimirClick()
{
    if (!btnImprimir->isEnabled())
        return;
    // Read once for both outputs, the template's parameter and the text. With no group typed
    // PGRUPO is "N"; group 3 named BEBIDAS gives "3 - BEBIDAS".
    const int situacao = cbxSituacao->currentIndex();
    (void)Relatorios::ImprimirPerfil(
        numeroRelatorio(), m_consulta,
        {{QStringLiteral("pLoja"), cbxLoja->currentText()},
         {QStringLiteral("PGRUPO"), m_grupo.valor() < 0 ? QStringLiteral("N") : edtCodigo->text() + QStringLiteral(" - ") + edtdescricao->text()},
         {QStringLiteral("PSITUACAO"), Controle::TextoSituacaoProduto(situacao)}},
        [this, situacao](ArquivoImpressao &F, const tImpressora &imp) { Controle::TextoProdutos(F, imp, cabecalho(cbxLoja), situacao, m_tabela); },
        false, false);
}

void TfrmConsProdutoRetaguarda::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && focusWidget() == edtCodigo) {
        (void)m_grupo.pesquisar(); // the group chosen acts as Enter in the field, which consults
        return;
    }
    // The product list has no F12 key; its status bar still opens the fiscal menu.
    if (e->key() == Qt::Key_F12 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    TelaRelatorio::keyPressEvent(e);
}

// ---- Item observations -----------------------------------------------------------------------

TfrmConsCadObservacao::TfrmConsCadObservacao(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmConsCadObservacao"), QStringLiteral("Consulta Cadastro de Observação"), parent)
{
    semPeriodo();
    // There is no consult to press: the list is read when the window opens and again whenever a
    // store or an ordering is chosen.
    m_semConsulta = true;
    m_semCorNoFoco = true; // its filters keep their colours
    btConsultar->hide();
    rdordenacao = grupo(this, QStringLiteral("rdordenacao"), QStringLiteral("Ordenação"), {QStringLiteral("Código"), QStringLiteral("Descrição")}, 2);
    filtros()->addWidget(rdordenacao);
    definirColunas({{QStringLiteral("OBS_CODIGO"), QStringLiteral("Código"), 'i'}, {QStringLiteral("OBS_DESCRICAO"), QStringLiteral("Descrição")}});
    // activated is sent for a choice made by the user and not when the combo is filled by code, so
    // loading the stores does not read the list.
    connect(cbxLoja, &QComboBox::activated, this, [this] { (void)Consultar(); });
    connect(rdordenacao, &GrupoOpcoes::activated, this, [this] { (void)Consultar(); });
}

// Reads and shows the list; ExibirForm() uses the answer to decide whether to open the window.
// Printing and ordering are switched off first and come back just when there are rows. False
// covers both an empty registry, which is told, and a failed read, about which nothing is said
// here.
bool TfrmConsCadObservacao::Consultar()
{
    btnImprimir->setEnabled(false);
    rdordenacao->setEnabled(false);
    m_consulta = Controle::Observacoes(lojaEscolhida(), rdordenacao->currentIndex() == 1);
    std::optional<Tabela> t = Relatorios::Ler(m_consulta);
    // A failed read becomes an empty table, so the grid does not go on showing the rows of the
    // store chosen before.
    m_tabela = t ? *t : Tabela();
    m_temResultado = true;
    mostrarTabela(m_tabela);
    if (m_tabela.vazia()) {
        if (t)
            Aviso(QStringLiteral("Não há Observações cadastradas."));
        return false;
    }
    btnImprimir->setEnabled(true);
    rdordenacao->setEnabled(true);
    return true;
}

void TfrmConsCadObservacao::ExibirForm()
{
    // The list is read before the window is shown. When the stores cannot be filled or there is no
    // observation, the window does not open, and the user sees at most the notice.
    TfrmConsCadObservacao t;
    if (t.PopularLojas() && t.Consultar())
        t.executarModal();
}

void TfrmConsCadObservacao::btnImprimirClick()
{
    // No question: the list goes to the report's printer; each print is audited.
    if (Relatorios::ImprimirPerfil(70, m_consulta, {{QStringLiteral("pLoja"), cbxLoja->currentText()}, {QStringLiteral("pTITULO"), QStringLiteral("Relatório de Cadastro de Observações")}},
                                   [this](ArquivoImpressao &F, const tImpressora &imp) { Controle::TextoObservacoes(F, imp, cabecalho(cbxLoja), m_tabela); },
                                   false, true, nullptr, true))
        auditar(62);
}

// ---- Cheques ---------------------------------------------------------------------------------

TfrmConsCheque::TfrmConsCheque(QWidget *parent) : TelaRelatorio(QStringLiteral("FRMCONSCHEQUE"), QStringLiteral("Consulta de Cheques"), parent)
{
    m_textos.loja = QStringLiteral("Selecione um loja.");
    m_textos.inicial = QStringLiteral("Data inicial inválida.");
    m_textos.final = QStringLiteral("Data final inválida.");
    m_consultaSemEspera = true; // the cheque consult is quick and shows no wait box
    semCorNoFoco(cbxLoja); // the filters stand out with the focus, the store does not
    QHBoxLayout *h = filtros();
    rbCheque = new QRadioButton(QStringLiteral("Por Cheque"), this);
    rbCheque->setObjectName(QStringLiteral("rbCheque"));
    rbPeriodo = new QRadioButton(QStringLiteral("Por Período"), this);
    rbPeriodo->setObjectName(QStringLiteral("rbPeriodo"));
    rbCheque->setChecked(true);
    h->addWidget(rbCheque);
    h->addWidget(rbPeriodo);
    // `h` is captured by reference: after novaLinhaFiltros() gives it a new value, the next fields
    // land in the new row without a change here. Fields that are not numeric get a plain box
    // limited just in length, as the account holder's name needs letters and the tax number may
    // carry punctuation.
    auto campo = [&](const QString &nome, const QString &legenda, int max, bool numerico) {
        h->addWidget(rotulo(this, legenda));
        QLineEdit *e = numerico ? campoNumerico(this, nome, max) : new QLineEdit(this);
        e->setObjectName(nome);
        e->setMaxLength(max);
        h->addWidget(e);
        registrarFiltro(e);
        return e;
    };
    edtCHQ_BANCO = campo(QStringLiteral("edtCHQ_BANCO"), QStringLiteral("Código do Banco"), 4, true);
    edtCHQ_AGENCIA = campo(QStringLiteral("edtCHQ_AGENCIA"), QStringLiteral("Agencia"), 4, true);
    edtCHQ_AGENCIADV = campo(QStringLiteral("edtCHQ_AGENCIADV"), QStringLiteral("DV."), 2, true);
    h = novaLinhaFiltros();
    edtCHQ_CONTA = campo(QStringLiteral("edtCHQ_CONTA"), QStringLiteral("Conta"), 10, true);
    edtCHQ_CONTADV = campo(QStringLiteral("edtCHQ_CONTADV"), QStringLiteral("DV."), 2, true);
    edtCHQ_NUMERO = campo(QStringLiteral("edtCHQ_NUMERO"), QStringLiteral("Número do Cheque"), 6, true);
    edtCHQ_CORRENTISTA = campo(QStringLiteral("edtCHQ_CORRENTISTA"), QStringLiteral("Correntista"), 40, false);
    edtCHQ_CPFCNPJ = campo(QStringLiteral("edtCHQ_CPFCNPJ"), QStringLiteral("CPF/CNPJ"), 18, false);
    // The search kind, the cheque's fields and the period; Enter consults from the last cheque
    // field and from the final date.
    legendasDataInicialFinal();
    ordemTab({cbxLoja, rbCheque, rbPeriodo, edtCHQ_BANCO, edtCHQ_AGENCIA, edtCHQ_AGENCIADV, edtCHQ_CONTA, edtCHQ_CONTADV, edtCHQ_NUMERO,
              edtCHQ_CORRENTISTA, edtCHQ_CPFCNPJ, dedInicial, dedFinal});
    consultaNoEnter(edtCHQ_CPFCNPJ);
    consultaNoEnter(dedFinal);
    // Listening to one of the two buttons is enough: they exclude each other, so choosing either
    // one toggles rbCheque. A second connection would run the switch twice.
    connect(rbCheque, &QRadioButton::toggled, this, [this] { rgTipoClick(); });
    definirColunas({{QStringLiteral("BCO_CODIGO"), QStringLiteral("Banco")},
                    {QStringLiteral("CHQ_AGENCIA"), QStringLiteral("Agencia")},
                    {QStringLiteral("CHQ_AGENCIADV"), QStringLiteral("DV")},
                    {QStringLiteral("CHQ_CONTA"), QStringLiteral("Conta")},
                    {QStringLiteral("CHQ_CONTADV"), QStringLiteral("DV")},
                    {QStringLiteral("CHQ_NUMERO"), QStringLiteral("Número")},
                    {QStringLiteral("VFI_VALOR"), QStringLiteral("Valor"), 'm'},
                    {QStringLiteral("CHQ_CORRENTISTA"), QStringLiteral("Correntista")},
                    {QStringLiteral("CHQ_CPFCNPJ"), QStringLiteral("CPF / CNPJ")}});
    lbTotal = adicionarTotal(QStringLiteral("lbTotal"), QStringLiteral("TOTAL:"));
    lbTotal->setText(QStringLiteral("0,00"));

    // The paying sale, under the grid.
    auto *pnlVenda = new QWidget(this);
    pnlVenda->setObjectName(QStringLiteral("pnlVenda"));
    auto *hv = new QHBoxLayout(pnlVenda);
    const auto valor = [this](QWidget *pai, QHBoxLayout *l, const QString &nome) {
        auto *v = new QLabel(pai);
        v->setObjectName(nome);
        v->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
        l->addWidget(v);
        return v;
    };
    // Adds a caption that does not change and its value, and returns the value's label, which
    // mostrarVenda() fills.
    const auto par = [&](const QString &legenda, const QString &nome) {
        hv->addWidget(rotulo(pnlVenda, legenda));
        return valor(pnlVenda, hv, nome);
    };
    lblData = par(QStringLiteral("Data"), QStringLiteral("lblDataVenda"));
    lblPDV = par(QStringLiteral("PDV"), QStringLiteral("lblPDVVenda"));
    lblAbertura = par(QStringLiteral("Abertura"), QStringLiteral("lblAberturaVenda"));
    lblOperador = par(QStringLiteral("Operador"), QStringLiteral("lblOperadorVenda"));
    lblVenda = par(QStringLiteral("Venda"), QStringLiteral("lblDescVenda"));
    // This caption and those of the number and the delivery person are kept as members, because
    // mostrarVenda() rewrites or hides them by the kind of sale. Two of the values sit in small
    // panels that are hidden together with their captions.
    lblControle = rotulo(pnlVenda, QStringLiteral("Controle"));
    lblControle->setObjectName(QStringLiteral("lblControle"));
    hv->addWidget(lblControle);
    lblValorControle = valor(pnlVenda, hv, QStringLiteral("lblValorControle"));
    lblNumero1 = rotulo(pnlVenda, QString());
    lblNumero1->setObjectName(QStringLiteral("lblNumero1"));
    hv->addWidget(lblNumero1);
    pnlNumero = new QWidget(pnlVenda);
    pnlNumero->setObjectName(QStringLiteral("pnlNumero"));
    auto *hn = new QHBoxLayout(pnlNumero);
    hn->setContentsMargins(0, 0, 0, 0);
    lblValorNumero = valor(pnlNumero, hn, QStringLiteral("lblValorNumero"));
    hv->addWidget(pnlNumero);
    lblEntregador = rotulo(pnlVenda, QStringLiteral("Entregador"));
    lblEntregador->setObjectName(QStringLiteral("lblEntregador"));
    hv->addWidget(lblEntregador);
    pnlEntregador = new QWidget(pnlVenda);
    pnlEntregador->setObjectName(QStringLiteral("pnlEntregador"));
    auto *he = new QHBoxLayout(pnlEntregador);
    he->setContentsMargins(0, 0, 0, 0);
    lblValorEntregador = valor(pnlEntregador, he, QStringLiteral("lblValorEntregador"));
    hv->addWidget(pnlEntregador);
    hv->addStretch();
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(v->indexOf(gridFatData) + 1, pnlVenda);
    connect(gridFatData, &QTableWidget::currentCellChanged, this, [this](int linha) { mostrarVenda(linha); });
    // Called once by hand, since rbCheque was checked before the signal was connected. It leaves
    // the cheque fields open, the dates closed and the optional parts of the sale panel hidden.
    rgTipoClick();
}

void TfrmConsCheque::esvaziarVenda()
{
    for (QLabel *l : {lblData, lblPDV, lblAbertura, lblOperador, lblVenda, lblValorControle, lblValorNumero, lblValorEntregador})
        l->clear();
}

// Shows the sale paid with the cheque in this row. The grid passes -1 when it loses its current
// row; that, or the lack of a result, empties the panel.
void TfrmConsCheque::mostrarVenda(int linha)
{
    if (!m_temResultado || linha < 0 || linha >= m_tabela.registros()) {
        esvaziarVenda();
        return;
    }
    lblData->setText(m_tabela.valor(linha, QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    lblPDV->setText(m_tabela.texto(linha, QStringLiteral("PDV_CODIGO")));
    lblAbertura->setText(m_tabela.texto(linha, QStringLiteral("CAI_ABERTURA")));
    lblOperador->setText(m_tabela.texto(linha, QStringLiteral("FUN_NOME")));
    lblVenda->setText(m_tabela.texto(linha, QStringLiteral("DESCVENDA")));
    lblValorControle->setText(m_tabela.texto(linha, QStringLiteral("CONTROLE")));
    lblValorNumero->setText(m_tabela.texto(linha, QStringLiteral("SCONTROLE2")));
    lblValorEntregador->setText(m_tabela.texto(linha, QStringLiteral("ENTREGADOR")));
    // The captions and pairs by the sale's mode; another mode leaves them as they were.
    const struct
    {
        // A null `numero` means that this kind of sale has no second number, and its caption and
        // panel are then hidden.
        const char *controle, *numero;
        bool entregador;
    } modos[] = {{"Controle", nullptr, false}, {"Pedido", nullptr, true}, {"Controle", "Mesa", false}, {"Controle", "Cartão", false}, {"Nota", nullptr, false}};
    const qint64 tipo = m_tabela.inteiro(linha, QStringLiteral("VEN_TIPOVENDA"));
    if (tipo < 1 || tipo > 5)
        return;
    // Types count from 1 and the array from 0. Type 4 takes modos[3], "Controle" with "Cartão";
    // type 2 takes modos[1], "Pedido" with no second number but with the delivery person shown.
    const auto &m = modos[tipo - 1];
    lblControle->setText(QString::fromUtf8(m.controle));
    lblNumero1->setText(m.numero ? QString::fromUtf8(m.numero) : QString());
    lblNumero1->setVisible(m.numero != nullptr);
    pnlNumero->setVisible(m.numero != nullptr);
    lblEntregador->setVisible(m.entregador);
    pnlEntregador->setVisible(m.entregador);
}

void TfrmConsCheque::limparResultado()
{
    TelaRelatorio::limparResultado();
    esvaziarVenda();
    // These four depend on the kind of sale, so they stay hidden until mostrarVenda() meets a row
    // with a type from 1 to 5.
    for (QWidget *w : {static_cast<QWidget *>(lblNumero1), static_cast<QWidget *>(pnlNumero), static_cast<QWidget *>(lblEntregador),
                       static_cast<QWidget *>(pnlEntregador)})
        w->hide();
}

void TfrmConsCheque::ExibirForm()
{
    Exibir<TfrmConsCheque>();
}

// Switches between the search by cheque and the search by period: the fields of the chosen kind
// are opened, the others closed and emptied, with the cheque number as the exception. The result
// shown belongs to the other kind, so it is dropped too.
void TfrmConsCheque::rgTipoClick()
{
    const bool periodo = rbPeriodo->isChecked();
    for (QLineEdit *e : {edtCHQ_BANCO, edtCHQ_AGENCIA, edtCHQ_AGENCIADV, edtCHQ_CONTA, edtCHQ_CONTADV, edtCHQ_NUMERO, edtCHQ_CORRENTISTA, edtCHQ_CPFCNPJ}) {
        e->setEnabled(!periodo);
        // The cheque number stays for the next search by cheque.
        if (periodo && e != edtCHQ_NUMERO)
            e->clear();
    }
    dedInicial->setEnabled(periodo);
    dedFinal->setEnabled(periodo);
    // Tells the frame whether the dates are required; a search by cheque runs with both of them
    // empty.
    periodoExigido(periodo);
    if (!periodo) {
        dedInicial->clear();
        dedFinal->clear();
    }
    limparResultado();
    lbTotal->setText(QStringLiteral("0,00"));
    // The first field of the kind chosen takes the focus.
    if (isVisible())
        (periodo ? dedInicial : edtCHQ_BANCO)->setFocus();
}

QWidget *TfrmConsCheque::focoInicial() const
{
    // A closed field cannot take the focus, so the first field follows the kind chosen. The cast
    // gives both branches of the conditional one common type.
    return rbPeriodo->isChecked() ? static_cast<QWidget *>(dedInicial) : edtCHQ_BANCO;
}

Controle::FiltroCheque TfrmConsCheque::filtro() const
{
    Controle::FiltroCheque f;
    f.loja = lojaEscolhida();
    f.porPeriodo = rbPeriodo->isChecked();
    f.banco = edtCHQ_BANCO->text();
    f.agencia = edtCHQ_AGENCIA->text();
    f.agenciaDv = edtCHQ_AGENCIADV->text();
    f.conta = edtCHQ_CONTA->text();
    f.contaDv = edtCHQ_CONTADV->text();
    f.numero = edtCHQ_NUMERO->text();
    f.correntista = edtCHQ_CORRENTISTA->text();
    f.cpfCnpj = edtCHQ_CPFCNPJ->text();
    f.inicial = LerData(dedInicial->text());
    f.final = LerData(dedFinal->text());
    return f;
}

bool TfrmConsCheque::validarFiltros()
{
    // By period the dates are the frame's to check, as periodoExigido() arranged. Here just the
    // search by cheque needs a look, and TemDadosCheque() decides whether enough was typed.
    if (!rbPeriodo->isChecked()) {
        if (!Controle::TemDadosCheque(filtro())) {
            Aviso(QStringLiteral("Informe dados do cheque para a consulta."));
            edtCHQ_BANCO->setFocus();
            return false;
        }
    }
    return true;
}

std::optional<Tabela> TfrmConsCheque::consultar()
{
    return Controle::ListarCheques(filtro());
}

void TfrmConsCheque::mostrarTotais()
{
    lbTotal->setText(m_tabela.soma(QStringLiteral("VFI_VALOR")).format(QStringLiteral("###,##0.00")));
}

// Entering a cheque or date field after a consult drops the rows, so they do not stand beside
// filters that no longer match them. Entering the store leaves them. The print button is not
// touched, which is why btnImprimirClick() looks at the table again.
void TfrmConsCheque::aoEntrarFiltro(QWidget *filtro, Qt::FocusReason)
{
    if (filtro == cbxLoja || !m_temResultado)
        return;
    // The result is withdrawn before the rows are removed: emptying the grid can change its
    // current cell, and mostrarVenda() must then already find no result.
    m_tabela = {};
    m_temResultado = false;
    gridFatData->setRowCount(0);
    esvaziarVenda();
}

void TfrmConsCheque::aposSemResultado()
{
    lbTotal->setText(QStringLiteral("0,00"));
    auditar(63);
    gridFatData->setFocus();
}

void TfrmConsCheque::btnImprimirClick()
{
    if (!btnImprimir->isEnabled() || !Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")))
        return;
    tImpressora imp;
    Untfuncoes::DadosImpressora(numeroRelatorio(), imp);
    // There is no template for this report, so a profile set for Windows gets a message and
    // nothing is printed.
    if (imp.ImpWindows) {
        Untfuncoes::MsgSemRelWindows();
        return;
    }
    // A cheque or date field entered since the consult closed the result while the button kept
    // its state: there is nothing to write then.
    if (m_tabela.vazia())
        return;
    const Controle::FiltroCheque f = filtro();
    (void)Relatorios::ImprimirPerfil(numeroRelatorio(), {}, {}, [&](ArquivoImpressao &F, const tImpressora &p) { Controle::TextoCheques(F, p, cabecalho(cbxLoja), f, m_tabela); },
                                     false, true);
}

// ---- Discounts -------------------------------------------------------------------------------

TfrmConsDesconto::TfrmConsDesconto(QWidget *parent) : TelaRelatorio(QStringLiteral("frmConsDesconto"), QStringLiteral("Consulta de Desconto"), parent)
{
    // The screen collects a store, a period and a kind, and has no consult or grid. The print
    // button, renamed btnConfirmar, does the whole work and is therefore enabled from the start.
    m_semConsulta = true;
    btConsultar->hide();
    gridFatData->hide();
    rbDetalhado = new QRadioButton(QStringLiteral("Detalhado"), this);
    rbDetalhado->setObjectName(QStringLiteral("rbDetalhado"));
    rbResumido = new QRadioButton(QStringLiteral("Resumido"), this);
    rbResumido->setObjectName(QStringLiteral("rbResumido"));
    rbDetalhado->setChecked(true);
    filtros()->addWidget(rotulo(this, QStringLiteral("Tipo")));
    filtros()->addWidget(rbDetalhado);
    filtros()->addWidget(rbResumido);
    btnImprimir->setText(QStringLiteral("Confirmar [F6]"));
    btnImprimir->setObjectName(QStringLiteral("btnConfirmar"));
    btnImprimir->setEnabled(true);
    escParaLoja(dedInicial, false);
    consultaNoEnter(dedFinal); // Enter in the final date confirms
    resize(600, 220);
}

void TfrmConsDesconto::cbxLojaClick()
{
    // The store chosen here is the store the program works on from now on.
    if (lojaEscolhida() > 0) {
        // Also serves btnImprimirClick() as the store to fall back on when the combo has none
        // chosen.
        MDIdentity(md()).iLOJ_CODIGO = lojaEscolhida();
        dedInicial->setFocus();
    } else {
        Aviso(QStringLiteral("Selecione uma loja."));
    }
}

// On the first showing, a store the program already works on counts as chosen, which takes the
// focus to the initial date. m_mostrada keeps this from happening again when the window is shown
// another time, for example after being minimised.
void TfrmConsDesconto::showEvent(QShowEvent *e)
{
    TelaRelatorio::showEvent(e);
    if (!m_mostrada && MDIdentity(md()).iLOJ_CODIGO > 0)
        cbxLojaClick();
    m_mostrada = true;
}

void TfrmConsDesconto::keyPressEvent(QKeyEvent *e)
{
    // Tested ahead of any look at the modifiers, so F6 confirms whatever else is held down.
    if (e->key() == Qt::Key_F6) {
        btnImprimirClick();
        return;
    }
    // Esc, F7 and F12 act the same whatever Shift, Ctrl or Alt is held.
    if ((e->key() == Qt::Key_Escape || e->key() == Qt::Key_F7 || e->key() == Qt::Key_F12) && e->modifiers() != Qt::NoModifier) {
        // The frame is given a copy of the key without modifiers, so it treats Shift+Esc as a
        // plain Esc. The call returns before the copy goes out of scope.
        QKeyEvent simples(QEvent::KeyPress, e->key(), Qt::NoModifier);
        TelaRelatorio::keyPressEvent(&simples);
        return;
    }
    TelaRelatorio::keyPressEvent(e);
}

void TfrmConsDesconto::ExibirForm()
{
    Exibir<TfrmConsDesconto>();
}

// Goes from the period to the closed cash, the reading and the output. A refused period or a
// period without closed cash returns early and leaves no entry in the log; after the reading,
// auditar() is reached in any case, also when nothing was found or the read failed.
void TfrmConsDesconto::btnImprimirClick()
{
    auto msg = [](const QString &t) { Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), t); };
    QDate ini, fim;
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, msg, ini, fim))
        return;
    const int loja = lojaEscolhida() > 0 ? lojaEscolhida() : MDIdentity(md()).iLOJ_CODIGO;
    if (!Controle::HaCaixaFechado(loja, ini, fim)) {
        msg(QStringLiteral("Não há caixa fechado nesta data."));
        dedInicial->setFocus();
        return;
    }
    const bool resumido = rbResumido->isChecked();
    // The wait box while the sales (and their items) are read.
    mostrarEspera(true);
    const std::optional<Tabela> vendas = Relatorios::Ler(Controle::VendasComDesconto(loja, ini, fim, resumido));
    // Starts as an empty table and not as "no value": the summary reads no items, yet it has to
    // pass the test of both results below. It loses its value just when the reading of the items
    // fails.
    std::optional<Tabela> itens = Tabela();
    if (vendas && !resumido)
        itens = Relatorios::Ler(Controle::ItensComDesconto(loja, ini, fim));
    mostrarEspera(false);
    if (vendas && itens) {
        if (vendas->vazia()) {
            Aviso(QStringLiteral("Não há vendas com desconto neste período"));
        } else {
            tImpressora imp;
            Untfuncoes::DadosImpressora(46, imp);
            const Controle::Cabecalho cab = cabecalho(cbxLoja);
            // One writer serves the view and the printer, so both show the same sales. The last
            // flag tells the layout whether it is writing for the printer.
            auto escrever = [&](ArquivoImpressao &F, const tImpressora &p, bool impressora) {
                if (resumido)
                    Controle::TextoDescontoResumido(F, p, cab, *vendas, impressora);
                else
                    Controle::TextoDescontoDetalhado(F, p, cab, *vendas, *itens, impressora);
            };
            if (imp.ImpWindows) {
                Currency bruto, liquido, desconto, acrescimo;
                // The summary's statement names the gross value differently from the detailed one;
                // the discount and total columns have the same names in both.
                const QString campoBruto = resumido ? QStringLiteral("TOTBRUTO") : QStringLiteral("VEN_VLRBRUTO");
                for (int i = 0; i < vendas->registros(); ++i) {
                    // Each sale is split by Controle::Desconto() and the parts are added up,
                    // because the template is given its totals ready as parameters.
                    const Controle::ValoresDesconto v = Controle::Desconto(vendas->dinheiro(i, campoBruto), vendas->dinheiro(i, QStringLiteral("VEN_VLRDESCTO")),
                                                                           vendas->dinheiro(i, QStringLiteral("VEN_VLRTOTAL")));
                    bruto += v.produtos;
                    liquido += v.liquido;
                    desconto += v.desconto;
                    acrescimo += v.acrescimo;
                }
                // The members are in the order gross, addition, discount, net, which is not the
                // order the sums were declared in. Calling percentual() on the sums gives the
                // percentage of the whole period and not an average of the percentages of single
                // sales.
                const Controle::ValoresDesconto total{bruto, acrescimo, desconto, liquido};
                // The detailed template reads the sales from data item 0 and their items from 1;
                // the summary reads its sales from data item 2.
                Relatorios::ItensModelo itensModelo;
                if (resumido) {
                    itensModelo[2] = Controle::VendasComDesconto(loja, ini, fim, true);
                } else {
                    itensModelo[0] = Controle::VendasComDesconto(loja, ini, fim, false);
                    itensModelo[1] = Controle::ItensComDesconto(loja, ini, fim);
                }
                (void)Relatorios::ImprimirPerfilItens(46, itensModelo,
                                                 {{QStringLiteral("pTIPO"), resumido ? 2 : 1}, {QStringLiteral("pLOJA"), cbxLoja->currentText()},
                                                  {QStringLiteral("pTITULO"), QStringLiteral("Relatório de Desconto")}, {QStringLiteral("TOTALBRUTO"), bruto},
                                                  {QStringLiteral("TOTALLIQUIDO"), liquido}, {QStringLiteral("DESCONTOVALOR"), desconto},
                                                  {QStringLiteral("ACMOVALOR"), acrescimo}, {QStringLiteral("DESCONTO"), total.percentual()}},
                                                 {}, false);
            } else {
                ArquivoImpressao F;
                {
                    // The wait box covers just the writing in memory; the block ends before the
                    // viewer opens.
                    const Relatorios::Espera aguarde;
                    F.abrirMemoria();
                    escrever(F, imp, false);
                }
                const QString arquivo = arquivoTemporario(QStringLiteral("RELTEMP.TXT"));
                // Printing is offered once the view was shown. The report is then written again
                // for the profile in use, with the printer flag on, instead of sending the file
                // that was viewed.
                if (mostrarArquivo(arquivo, F.conteudo(), QStringLiteral("Relatório de Desconto"), QStringLiteral("RelDesconto.TXT")) &&
                    Untfuncoes::Confirmar(QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\n"
                                                         "Confirma impressão do Relatório de Desconto?"))) {
                    (void)Relatorios::ImprimirPerfil(46, {}, {}, [&](ArquivoImpressao &P, const tImpressora &p) { escrever(P, p, true); }, false, true);
                }
                QFile::remove(arquivo);
            }
        }
    }
    auditar(79);
}

// ---- Cancelled items -------------------------------------------------------------------------

TFrmConsCuponsCancelados::TFrmConsCuponsCancelados(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmConsCuponsCancelados"), QStringLiteral("Consulta Cupons Cancelados"), parent)
{
    m_textos.inicial = QStringLiteral("Data Inicial inválida");
    m_textos.final = QStringLiteral("Data Final inválida");
    m_exigeLoja = false; // no store chosen: store 0, empty sections
    btConsultar->setText(QStringLiteral("Consulta [F2]"));
    gridFatData->hide();
    btnImprimir->hide();
    QHBoxLayout *h = filtros();
    m_pdv = pdv(codigo(this, h, QStringLiteral("PDV"), QStringLiteral("edtPDV"), QStringLiteral("edtPDV_DESCRICAO"), [this] { return lojaEscolhida(); }));
    edtPDV = m_pdv.codigo;
    edtPDV_DESCRICAO = m_pdv.nome;
    if (auto *b = findChild<QPushButton *>(QStringLiteral("btnPDV")))
        b->setText(QStringLiteral("(F2)"));
    // An unknown terminal is told and emptied, and the Enter goes on from it.
    conferirAoSair(edtPDV, [this] {
        if (!m_pdv.conferir())
            edtPDV->clear();
        return true;
    });
    h->addWidget(rotulo(this, QStringLiteral("Abertura")));
    edtAbertura = campoNumerico(this, QStringLiteral("edtAbertura"), 2);
    h->addWidget(edtAbertura);
    h = novaLinhaFiltros();
    CbxTipoVenda = lista(this, QStringLiteral("CbxTipoVenda"),
                         {QStringLiteral("Todas"), QStringLiteral("Balcão"), QStringLiteral("Delivery"), QStringLiteral("Mesa"), QStringLiteral("Cartão"),
                          QStringLiteral("NF.Manual"), QStringLiteral("NF-e")});
    h->addWidget(CbxTipoVenda);
    cbxCancelamento = lista(this, QStringLiteral("cbxCancelamento"),
                            {QStringLiteral("Todos"), QStringLiteral("Antes de enviar para produção"), QStringLiteral("Depois de enviar para produção"),
                             QStringLiteral("Queda de sistema")});
    h->addWidget(cbxCancelamento);
    for (QWidget *w : {static_cast<QWidget *>(edtPDV), static_cast<QWidget *>(edtAbertura), static_cast<QWidget *>(CbxTipoVenda),
                       static_cast<QWidget *>(cbxCancelamento)})
        registrarFiltro(w); // every filter takes the focus colour
    // The terminal, the opening, the sale type and the moment, then the period: Enter in the final
    // date consults.
    ordemTab({cbxLoja, edtPDV, edtAbertura, CbxTipoVenda, cbxCancelamento, dedInicial, dedFinal});
    consultaNoEnter(dedFinal);
    // Read once, when the window is created. The text in capitals goes to the template as it is,
    // while the comparison with "G" ignores blanks around it; that result travels to the query as
    // f.gerente.
    m_identCanc = MDSettings(md()).LerConfiguracao(QStringLiteral("CFG_IDENTCANC")).toUpper();
    m_gerente = m_identCanc.trimmed() == QLatin1String("G");
    resize(900, 220);
}

void TFrmConsCuponsCancelados::ExibirForm()
{
    Exibir<TFrmConsCuponsCancelados>();
}

bool TFrmConsCuponsCancelados::validarFiltros()
{
    // Adds no check of its own: the terminal was dealt with on leaving its field, where an unknown
    // code is emptied, and the other filters are lists or plain numbers.
    return true;
}

// Carries out the whole report inside the consult. There is no grid to fill, so each path returns
// "no value": the template's, a refused question, a text that could not be written and the
// finished view. The wait box is up on entry, hence the calls that close it before a question or a
// window and open it again.
std::optional<Tabela> TFrmConsCuponsCancelados::consultar()
{
    Controle::FiltroCancelados f;
    f.loja = lojaEscolhida();
    // -1 stands for an empty field, so a typed 0 remains a filter of its own; the same holds for
    // the opening.
    f.pdv = edtPDV->text().trimmed().isEmpty() ? -1 : edtPDV->text().toInt();
    f.abertura = edtAbertura->text().trimmed().isEmpty() ? -1 : edtAbertura->text().toInt();
    f.inicial = LerData(dedInicial->text());
    f.final = LerData(dedFinal->text());
    f.tipoVenda = CbxTipoVenda->currentIndex();
    f.momento = cbxCancelamento->currentIndex();
    f.gerente = m_gerente;
    tImpressora imp;
    Untfuncoes::DadosImpressora(33, imp);
    if (imp.ImpWindows) {
        mostrarEspera(false); // a missing template is told without the wait box
        // The template's data items by sale type and moment: the sections of the types chosen
        // ("Todas": counter to manual invoice) for each moment chosen. A system crash has no
        // section of its own: every item keeps the template's own data.
        const bool a = f.momento == 0 || f.momento == 1, d = f.momento == 0 || f.momento == 2;
        // Decides which data items are filled. "Todas" covers types 1 to 5; otherwise just the
        // type chosen matches, which is how type 6 gets its section.
        auto tipo = [&](int t) { return f.tipoVenda == 0 ? t <= 5 : f.tipoVenda == t; };
        // The sale type flags name what was chosen: "Todas" sets all six, NF-e included; only its
        // data items leave NF-e out.
        auto escolhido = [&](int t) { return f.tipoVenda == 0 || f.tipoVenda == t; };
        // Indexed by type minus 1: type 3 uses data item 2 for what was cancelled before
        // production and item 6 for after. Types 5 and 6 share items 8 and 9, and they do not
        // meet: "Todas" stops at 5, and any other choice covers a single type.
        static constexpr int kItemAntes[] = {0, 1, 2, 3, 8, 8}, kItemDepois[] = {4, 5, 6, 7, 9, 9};
        Relatorios::ItensModelo itens;
        for (int t = 1; t <= 6; ++t) {
            if (!tipo(t))
                continue;
            if (a)
                itens[kItemAntes[t - 1]] = Controle::SecaoCancelados(t, QLatin1Char('A'), f);
            if (d)
                itens[kItemDepois[t - 1]] = Controle::SecaoCancelados(t, QLatin1Char('D'), f);
        }
        const auto logico = [](bool v) { return SqlValue(qint64(v ? 1 : 0)); };
        SqlParams parametros{{QStringLiteral("pAutCanc"), m_identCanc},
                             {QStringLiteral("pLoja"), cbxLoja->currentText()},
                             {QStringLiteral("pDATAINI"), f.inicial},
                             {QStringLiteral("pDATAFIN"), f.final},
                             {QStringLiteral("VBALCAO"), logico(escolhido(1))},
                             {QStringLiteral("VDELIVERY"), logico(escolhido(2))},
                             {QStringLiteral("VMESA"), logico(escolhido(3))},
                             {QStringLiteral("VCARTAO"), logico(escolhido(4))},
                             {QStringLiteral("VMANUAL"), logico(escolhido(5))},
                             {QStringLiteral("VNFE"), logico(escolhido(6))}};
        // For a system crash the two flags of the moment are left out altogether instead of being
        // sent as 0.
        if (f.momento != 3) {
            parametros.push_back({QStringLiteral("pMOMENTOA"), logico(a)});
            parametros.push_back({QStringLiteral("pMOMENTOD"), logico(d)});
        }
        // The log gets an entry just when the print reports success; the text route below records
        // the view itself, printed or not.
        if (Relatorios::ImprimirPerfilItens(33, itens, parametros, {}, false))
            auditar(61);
        return std::nullopt;
    }
    if (imp.TipoColuna != 3) {
        // The question is asked with the wait box closed; it comes back for the writing.
        mostrarEspera(false);
        // A no ends the report before anything is written or logged.
        if (!Untfuncoes::Confirmar(QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\n"
                                                  "Deseja imprimir mesmo assim?")))
            return std::nullopt;
        mostrarEspera(true);
    }
    ArquivoImpressao F;
    F.abrirMemoria();
    const bool escrito = Controle::TextoCancelados(F, cabecalho(cbxLoja), f);
    mostrarEspera(false); // the viewer and the questions after it go without the wait box
    if (!escrito)
        return std::nullopt;
    const QString arquivo = arquivoTemporario(QStringLiteral("CuponsCancelados.txt"));
    if (mostrarArquivo(arquivo, F.conteudo(), QStringLiteral("Cupons Cancelados"), QStringLiteral("CuponsCancelados.txt")) &&
        Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?"))) {
        // The bytes that were viewed go to the printer as they are. The profile passed to the
        // function is not used, so the paper carries the same layout as the view.
        const QByteArray texto = F.conteudo();
        (void)Relatorios::ImprimirPerfil(33, {}, {}, [&](ArquivoImpressao &P, const tImpressora &) { P.escreverBytes(texto); }, false, true,
                                         nullptr, true);
    }
    auditar(61);
    return std::nullopt;
}

void TFrmConsCuponsCancelados::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && focusWidget() == edtPDV) {
        // A terminal chosen is as if typed and confirmed with Enter: the focus moves on.
        (void)m_pdv.pesquisar(); // a terminal chosen moves on as a typed one does
        return;
    }
    TelaRelatorio::keyPressEvent(e);
}

// ---- Credit vouchers -------------------------------------------------------------------------

TfrmConsMovContraVale::TfrmConsMovContraVale(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmConsMovContraVale"), QStringLiteral("Consulta de Movimentação de Contra-Vale"), parent)
{
    m_textos.loja = QStringLiteral("Selecione um loja.");
    m_textos.inicial = QStringLiteral("Data inicial inválida.");
    m_textos.final = QStringLiteral("Data final inválida.");
    legendasDataInicialFinal();
    // Enter in the final date runs the consult, so the situation beside it is set beforehand or
    // changed afterwards, when a click consults again.
    consultaNoEnter(dedFinal); // store, initial date, final date: Enter there consults
    rdordenacao = grupo(this, QStringLiteral("rdordenacao"), QStringLiteral("Situação"),
                        {QStringLiteral("Em Aberto"), QStringLiteral("Cancelados"), QStringLiteral("Recebidos"), QStringLiteral("Todos")}, 4);
    filtros()->addWidget(rdordenacao);
    // Once a consult has run (whether it found anything or not) a situation chosen runs it again.
    connect(rdordenacao, &GrupoOpcoes::activated, this, [this] {
        if (m_consultou)
            btConsultarClick();
    });
    registrarFiltro(rdordenacao);
    definirColunas({{QStringLiteral("CVA_CODIGO"), QStringLiteral("Número"), 'i'},
                    {QStringLiteral("CVA_DATA"), QStringLiteral("Emissão"), 'd'},
                    {QStringLiteral("CVA_HORA"), QStringLiteral("H.E."), 'h'},
                    {QStringLiteral("CVA_PDV"), QStringLiteral("PDV"), 'i'},
                    {QStringLiteral("CVA_ABERTURA"), QStringLiteral("Abertura"), 'i'},
                    {QStringLiteral("OPERADOR"), QStringLiteral("Operador")},
                    {QStringLiteral("CVA_VALOR"), QStringLiteral("Valor"), 'm'},
                    {QStringLiteral("SITUACAO"), QStringLiteral("Situação")}});
    // Under the grid, what became of the current voucher.
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlContraVale"));
    auto *g = new QGridLayout(painel);
    g->setContentsMargins(0, 0, 0, 0);
    int n = 0;
    const auto par = [&](const char *legenda, const char *nome) {
        // Four pairs to a row, each taking two cells of the layout. The sixth pair (n = 5) goes to
        // row 1 (5 / 4), with its caption in column 2 (5 % 4 * 2) and its value in column 3.
        g->addWidget(rotulo(painel, QString::fromUtf8(legenda)), n / 4, (n % 4) * 2);
        auto *l = new QLabel(painel);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(90);
        l->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
        g->addWidget(l, n / 4, (n % 4) * 2 + 1);
        ++n;
        return l;
    };
    lblNumero = par("NUMERO:", "lblNumero");
    lblSituacao = par("SITUACAO:", "lblSituacao");
    lblCodNovo = par("N.CODIGO:", "lblCodNovo");
    lblDataRC = par("DATA R/C:", "lblDataRC");
    lblHoraRC = par("H. R/C:", "lblHoraRC");
    lblPDVRC = par("PDV R/C:", "lblPDVRC");
    lblAberturaRC = par("ABER.R/C:", "lblAberturaRC");
    lblOperadorRC = par("OPERADOR R/C:", "lblOperadorRC");
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(v->indexOf(gridFatData) + 1, painel);
    connect(gridFatData, &QTableWidget::currentCellChanged, this, [this](int linha) { mostrarVale(linha); });
    legendaTotais(QStringLiteral("TOTALIZAÇÃO:"));
    lbAberto = adicionarTotal(QStringLiteral("lbAberto"), QStringLiteral("EM ABERTO:"));
    lbCancelado = adicionarTotal(QStringLiteral("lbCancelado"), QStringLiteral("CANCELADOS:"));
    lbRecebidos = adicionarTotal(QStringLiteral("lbRecebidos"), QStringLiteral("RECEBIDOS:"));
    // The resting text of the three totals; aposSemResultado() goes back to it when a consult
    // finds nothing.
    for (QLabel *l : {lbAberto, lbCancelado, lbRecebidos})
        l->setText(QStringLiteral("0,00"));
}

void TfrmConsMovContraVale::ExibirForm()
{
    Exibir<TfrmConsMovContraVale>();
}

std::optional<Tabela> TfrmConsMovContraVale::consultar()
{
    return Controle::ListarContraVales(lojaEscolhida(), rdordenacao->currentIndex(), LerData(dedInicial->text()), LerData(dedFinal->text()), &m_consulta);
}

void TfrmConsMovContraVale::mostrarTotais()
{
    // Set here for a consult with rows and in aposSemResultado() for one without. From then on,
    // choosing another situation consults again by itself.
    m_consultou = true;
    const Controle::TotaisContraVale s = Controle::SomarContraVales(m_tabela);
    lbAberto->setText(s.aberto.format(QStringLiteral("###,##0.00")));
    lbCancelado->setText(s.cancelado.format(QStringLiteral("###,##0.00")));
    lbRecebidos->setText(s.recebido.format(QStringLiteral("###,##0.00")));
}

// Fills the panel from one row; with a row outside the table or no result held, the same calls
// empty each label. limparResultado() uses that by passing -1.
void TfrmConsMovContraVale::mostrarVale(int linha)
{
    const bool ha = m_temResultado && linha >= 0 && linha < m_tabela.registros();
    const auto campo = [&](QLabel *l, const char *coluna, char formato) {
        // TextoGrade() is given the letter of the kind of value, as the grid's columns are, so a
        // date or an hour reads the same in the panel and in the grid.
        l->setText(ha ? Relatorios::TextoGrade(m_tabela.valor(linha, QString::fromLatin1(coluna)), formato) : QString());
    };
    campo(lblNumero, "CVA_CODIGO", 'i');
    campo(lblSituacao, "SITUACAO", 't');
    campo(lblCodNovo, "CVA_CODNOVO", 'i');
    campo(lblDataRC, "CVA_RDATA", 'd');
    campo(lblHoraRC, "CVA_RHORA", 'h');
    campo(lblPDVRC, "CVA_RPDV", 'i');
    campo(lblAberturaRC, "CVA_RABERTURA", 'i');
    campo(lblOperadorRC, "OPERADORCANCELA", 't');
}

void TfrmConsMovContraVale::limparResultado()
{
    TelaRelatorio::limparResultado();
    mostrarVale(-1);
}

void TfrmConsMovContraVale::aoEntrarFiltro(QWidget *, Qt::FocusReason)
{
    // The rows and totals remain, but printing is closed until the next consult: the print takes
    // its period from the date fields, which may be about to change.
    btnImprimir->setEnabled(false);
}

void TfrmConsMovContraVale::aposSemResultado()
{
    for (QLabel *l : {lbAberto, lbCancelado, lbRecebidos})
        l->setText(QStringLiteral("0,00"));
    auditar(64); // a consult that finds nothing is audited too
    m_consultou = true;
    gridFatData->setFocus();
}

void TfrmConsMovContraVale::btnImprimirClick()
{
    if (!btnImprimir->isEnabled())
        return;
    const QDate ini = LerData(dedInicial->text()), fim = LerData(dedFinal->text());
    (void)Relatorios::ImprimirPerfil(numeroRelatorio(), m_consulta,
                                     {{QStringLiteral("pLoja"), cbxLoja->currentText()}, {QStringLiteral("pDataIni"), ini}, {QStringLiteral("pDataFin"), fim}},
                                     [&](ArquivoImpressao &F, const tImpressora &imp) { Controle::TextoContraVales(F, imp, cabecalho(cbxLoja), ini, fim, m_tabela); });
}

// ---- Product movement with cost --------------------------------------------------------------

TfrmConsMovProduto::TfrmConsMovProduto(QWidget *parent)
    : TfrmConsMovProduto(QStringLiteral("frmConsMovProduto"), QStringLiteral("Movimentação de Produtos de Venda"), false, parent)
{
    // The shared constructor has built the filters by now. The columns and the three totals are
    // added here because the hourly window, which uses the same constructor, has others.
    definirColunas({{QStringLiteral("PRO_CODIGO"), QStringLiteral("Código"), 'i'},
                    {QStringLiteral("PRODUTONIVEL"), QStringLiteral("Produto")},
                    {QStringLiteral("PRO_UNIDADE"), QStringLiteral("UN")},
                    {QStringLiteral("QTDE"), QStringLiteral("Qtd"), 'q'},
                    {QStringLiteral("NUM_LAN"), QStringLiteral("N. Lan"), 'i'},
                    {QStringLiteral("MEDIALAN"), QStringLiteral("Méd. Lan"), 'q'},
                    {QStringLiteral("CUSTO"), QStringLiteral("Custo Unit."), '4'},
                    {QStringLiteral("VIT_VLRUNIT"), QStringLiteral("Vlr Unit."), 'm'},
                    {QStringLiteral("VALORCUSTO"), QStringLiteral("Subtot Custo"), '4'},
                    {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtot Venda"), 'm'},
                    {QStringLiteral("PERCUSTO"), QStringLiteral("% Custo"), 'm'},
                    {QStringLiteral("PERVENDA"), QStringLiteral("% Lucro"), 'm'},
                    {QStringLiteral("LUCROBRUTO"), QStringLiteral("Lucro Bruto"), 'm'}});
    lbtotgeral = adicionarTotal(QStringLiteral("lbtotgeral"), QStringLiteral("Total Venda"));
    lbtotcusto = adicionarTotal(QStringLiteral("lbtotcusto"), QStringLiteral("Total Custo"));
    lbtotlucrobruto = adicionarTotal(QStringLiteral("lbtotlucrobruto"), QStringLiteral("Total Lucro Bruto"));
    m_dataRecusadaSemSelecao = true; // a refused date takes the focus with its text as typed
}

// Builds the filters for this window and for the hourly one. With porHora the type NF-E and the
// four orderings by quantity and subtotal are left out, and the ordering is laid out in two
// columns instead of three.
TfrmConsMovProduto::TfrmConsMovProduto(const QString &nomeForm, const QString &titulo, bool porHora, QWidget *parent)
    : TelaRelatorio(nomeForm, titulo, parent)
{
    m_textos.loja = QStringLiteral("Selecione um loja.");
    m_textos.inicial = QStringLiteral("Data inicial inválida.");
    m_textos.final = QStringLiteral("Data final inválida.");
    QHBoxLayout *h = filtros();
    h->addWidget(rotulo(this, QStringLiteral("Tipo de Venda")));
    QStringList tipos{QStringLiteral("(TODAS)"), QStringLiteral("BALCÃO"), QStringLiteral("DELIVERY"), QStringLiteral("MESA"), QStringLiteral("CARTAO"),
                      QStringLiteral("NF.MANUAL")};
    // Added at the end, so the types before it keep the same positions in both windows; the
    // position is what filtro() passes on.
    if (!porHora)
        tipos << QStringLiteral("NF-E");
    cbxTipoVenda = lista(this, QStringLiteral("cbxTipoVenda"), tipos);
    h->addWidget(cbxTipoVenda);
    // One function for the four code fields. It reads the combo each time a code is checked or
    // looked up, so a store changed later is followed.
    auto loja = [this] { return lojaEscolhida(); };
    m_pdvFechamento = pdv(codigo(this, h, QStringLiteral("PDV de Fechamento"), QStringLiteral("edtPDVFechato"), QStringLiteral("edtNomePDVFechato"), loja));
    edtPDVFechato = m_pdvFechamento.codigo;
    edtNomePDVFechato = m_pdvFechamento.nome;
    h->addWidget(rotulo(this, QStringLiteral("Abertura Cx. Fechamento")));
    edtAberturaFechato = campoNumerico(this, QStringLiteral("edtAberturaFechato"), 2);
    h->addWidget(edtAberturaFechato);
    h = novaLinhaFiltros();
    m_pdvLancamento = pdv(codigo(this, h, QStringLiteral("PDV de Lançamento"), QStringLiteral("edtPDVLancto"), QStringLiteral("edtNomePDVLancto"), loja));
    edtPDVLancto = m_pdvLancamento.codigo;
    edtNomePDVLancto = m_pdvLancamento.nome;
    m_pdvFechamento.titulo = m_pdvLancamento.titulo = QStringLiteral("Consulta de PDVs");
    h->addWidget(rotulo(this, QStringLiteral("Abertura Cx. Lançamento")));
    edtAberturaLancto = campoNumerico(this, QStringLiteral("edtAberturaLancto"), 2);
    h->addWidget(edtAberturaLancto);
    h = novaLinhaFiltros();
    m_grupo = grupo(codigo(this, h, QStringLiteral("Grupo"), QStringLiteral("edtGrupo"), QStringLiteral("edtdescricao"), loja));
    edtGrupo = m_grupo.codigo;
    edtdescricao = m_grupo.nome;
    m_produto = produto(codigo(this, h, QStringLiteral("Produto"), QStringLiteral("edtProduto"), QStringLiteral("edtdescricaoproduto"), loja));
    edtProduto = m_produto.codigo;
    consultaNoEnter(edtProduto); // Enter in the product runs the consult
    edtdescricaoproduto = m_produto.nome;
    QStringList ordens{QStringLiteral("Código"), QStringLiteral("Descrição")};
    // These four also go at the end, which leaves 0 for the code and 1 for the description in both
    // windows.
    if (!porHora)
        ordens << QStringLiteral("Quantidade (crescente)") << QStringLiteral("Quantidade (decrescente)") << QStringLiteral("Subtotal (crescente)")
               << QStringLiteral("Subtotal (decrescente)");
    rdordenacao = grupo(this, QStringLiteral("rdordenacao"), QStringLiteral("Ordenação"), ordens, porHora ? 2 : 3);
    rdordenacao->setCurrentIndex(1);
    // The ordering's options in their columns on a row of their own, so the filters fit a
    // 1024-pixel display.
    novaLinhaFiltros()->addWidget(rdordenacao);
    connect(rdordenacao, &GrupoOpcoes::activated, this, [this] { rdordenacaoClick(); });
    for (QWidget *w : std::initializer_list<QWidget *>{cbxTipoVenda, edtPDVFechato, edtAberturaFechato, edtPDVLancto, edtAberturaLancto, edtGrupo, edtProduto})
        registrarFiltro(w);
    // Leaving a code (or Enter in it) checks it; an unknown one keeps the focus and its Enter.
    for (CampoCodigo *c : {&m_pdvFechamento, &m_pdvLancamento, &m_grupo, &m_produto})
        conferirAoSair(c->codigo, [c] { return c->conferir(); });
    resize(1000, 570);
}

QWidget *TfrmConsMovProduto::focoInicial() const
{
    // With a single store there is nothing to choose, so work starts at the initial date.
    return cbxLoja->count() == 1 ? static_cast<QWidget *>(dedInicial) : cbxLoja;
}

void TfrmConsMovProduto::ExibirForm()
{
    Exibir<TfrmConsMovProduto>();
}

Controle::FiltroMovimento TfrmConsMovProduto::filtro() const
{
    // -1 marks an empty opening, as CampoCodigo::valor() does for an empty code.
    // btnImprimirClick() relies on this sign when it writes "N" for a group or product that was
    // not asked for.
    auto num = [](const QLineEdit *e) { return e->text().trimmed().isEmpty() ? -1 : e->text().toInt(); };
    Controle::FiltroMovimento f;
    f.loja = lojaEscolhida();
    f.inicial = LerData(dedInicial->text());
    f.final = LerData(dedFinal->text());
    f.tipoVenda = cbxTipoVenda->currentIndex();
    f.pdvFechamento = m_pdvFechamento.valor();
    f.aberturaFechamento = num(edtAberturaFechato);
    f.pdvLancamento = m_pdvLancamento.valor();
    f.aberturaLancamento = num(edtAberturaLancto);
    f.grupo = m_grupo.valor();
    f.produto = m_produto.valor();
    return f;
}

bool TfrmConsMovProduto::validarFiltros()
{
    return true;
}

std::optional<Tabela> TfrmConsMovProduto::consultar()
{
    // The function returns the rows and also fills the sums and the statement. The rows are put in
    // order here in memory, and m_consulta stays without the chosen order, which is added when
    // printing.
    std::optional<Tabela> t = Controle::MovimentoComCusto(filtro(), m_totais, &m_consulta);
    if (t)
        Controle::OrdenarMovimento(*t, rdordenacao->currentIndex());
    return t;
}

void TfrmConsMovProduto::mostrarTotais()
{
    lbtotgeral->setText(m_totais.venda.format(QStringLiteral("###,##0.00")));
    lbtotcusto->setText(m_totais.custo.format(QStringLiteral("###,##0.00")));
    lbtotlucrobruto->setText(m_totais.lucro.format(QStringLiteral("###,##0.00")));
}

void TfrmConsMovProduto::aposSemResultado()
{
    for (QLabel *l : {lbtotgeral, lbtotcusto, lbtotlucrobruto})
        l->setText(QStringLiteral("0,00"));
    auditar(48);
}

void TfrmConsMovProduto::rdordenacaoClick()
{
    // Before a result there is nothing to sort; the option chosen is simply read by the next
    // consult.
    if (!m_temResultado)
        return;
    // Sorts the rows already held and shows them again, with no new reading. The totals do not
    // depend on the order and stay as they are.
    Controle::OrdenarMovimento(m_tabela, rdordenacao->currentIndex());
    mostrarTabela(m_tabela);
}

void TfrmConsMovProduto::btnImprimirClick()
{
    if (!btnImprimir->isEnabled())
        return;
    // One text for each entry of cbxTipoVenda, in the same order, picked by its index.
    static const char *const tipos[] = {" TODAS ", " BALCÃO ", " DELIVERY ", " MESA ", " CARTÃO ", " NF.MANUAL ", " NF-E "};
    // Works on a copy: the order is added to the text of the statement, and adding it to
    // m_consulta itself would pile up one more clause with each print.
    Relatorios::Consulta modelo = m_consulta;
    modelo.sql += Controle::OrdemMovimentoSql(rdordenacao->currentIndex());
    const Controle::FiltroMovimento f = filtro();
    (void)Relatorios::ImprimirPerfil(
        numeroRelatorio(), modelo,
        {{QStringLiteral("pLoja"), cbxLoja->currentText()}, {QStringLiteral("TOTALVENDA"), lbtotgeral->text()},
         {QStringLiteral("TOTALCUSTO"), lbtotcusto->text()}, {QStringLiteral("LUCROBRUTO"), lbtotlucrobruto->text()},
         {QStringLiteral("PDATAINI"), dedInicial->text()}, {QStringLiteral("PDATAFIN"), dedFinal->text()},
         {QStringLiteral("TIPOVENDA"), QString::fromUtf8(tipos[cbxTipoVenda->currentIndex()])},
         {QStringLiteral("GRUPO"), f.grupo < 0 ? QStringLiteral("N") : edtGrupo->text() + QStringLiteral(" - ") + edtdescricao->text()},
         {QStringLiteral("PRODUTO"), f.produto < 0 ? QStringLiteral("N") : edtProduto->text() + QStringLiteral(" - ") + edtdescricaoproduto->text()}},
        [&](ArquivoImpressao &F, const tImpressora &imp) {
            // Asked while the report is being written, because the profile in use is known there.
            // Just column type 1 brings the question; the other types print without separating
            // lines.
            const bool separador =
                imp.TipoColuna == 1 && Untfuncoes::Confirmar(QStringLiteral("Deseja imprimir uma linha separadora entre os produtos?"));
            Controle::TextoMovimento(F, imp, cabecalho(cbxLoja), f, m_tabela, separador);
        },
        true, false);
}

void TfrmConsMovProduto::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        // When none of the four codes has the focus the loop ends without a match, and F2 goes on
        // to the frame like any other key.
        for (CampoCodigo *c : {&m_pdvFechamento, &m_pdvLancamento, &m_grupo, &m_produto})
            if (focusWidget() == c->codigo) {
                (void)c->pesquisar(); // a product chosen consults as Enter in it does
                return;
            }
    }
    TelaRelatorio::keyPressEvent(e);
}

// ---- Product movement by operator ------------------------------------------------------------

TfrmConsMovProdOperador::TfrmConsMovProdOperador(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmConsMovProduto"), QStringLiteral("Movimentação de Produtos de Venda por Operador - Resumido"), parent)
{
    // The frame was given the name frmConsMovProduto, and the window then takes its own; the
    // variant by date sets another in its constructor.
    setObjectName(QStringLiteral("frmConsMovProdOperador"));
    m_semConsulta = true;
    btConsultar->hide();
    gridFatData->hide();
    btnImprimir->setText(QStringLiteral("Confirmar [F6]"));
    // Nothing has to be consulted first: confirming reads the data itself, so the button is open
    // from the start.
    btnImprimir->setEnabled(true);
    QHBoxLayout *h = filtros();
    auto loja = [this] { return lojaEscolhida(); };
    m_operador = operador(codigo(this, h, QStringLiteral("Operador"), QStringLiteral("edtOperador"), QStringLiteral("edtDescOperador"), loja));
    edtOperador = m_operador.codigo;
    edtDescOperador = m_operador.nome;
    h = novaLinhaFiltros();
    m_grupo = grupo(codigo(this, h, QStringLiteral("Grupo"), QStringLiteral("edtGrupo"), QStringLiteral("edtdescricao"), loja));
    edtGrupo = m_grupo.codigo;
    edtdescricao = m_grupo.nome;
    m_produto = produto(codigo(this, h, QStringLiteral("Produto"), QStringLiteral("edtProduto"), QStringLiteral("edtdescricaoproduto"), loja));
    edtProduto = m_produto.codigo;
    edtdescricaoproduto = m_produto.nome;
    // The product lookup lists the products of the group typed (the check of a typed product
    // does not ask for it).
    m_produto.restricaoPesquisa = [this](SqlParams &p) {
        // Evaluated anew for each lookup. Group 7 adds the condition and binds G to 7; an empty
        // group adds neither. The two belong together, since a condition that names :G needs its
        // value.
        if (m_grupo.valor() < 0)
            return QString();
        p.push_back({QStringLiteral("G"), m_grupo.valor()});
        return QStringLiteral(" AND GRP_CODIGO = :G");
    };
    // Leaving a code (or Enter in it) checks it: an unknown one keeps the focus (an unknown operator
    // is emptied); Enter in the product, once it passes, runs the report.
    for (CampoCodigo *c : {&m_operador, &m_grupo, &m_produto}) {
        conferirAoSair(c->codigo, [c] {
            const bool ok = c->conferir();
            // The same function serves the three fields, so the operator is recognised by its
            // column. An unknown group or product keeps its text, selected by conferir(), while an
            // unknown operator is emptied.
            if (!ok && c->colunaCodigo == QLatin1String("FUN_CODIGO"))
                c->codigo->clear();
            return ok;
        });
    }
    consultaNoEnter(edtProduto);
    resize(900, 230);
}

void TfrmConsMovProdOperador::ExibirForm()
{
    TfrmConsMovProdOperador t;
    abrir(t);
}

// Takes the window by reference, so the variant by date opens in the same way with its own object.
// If the stores cannot be filled it does not open. The focus is set before exec(), which returns
// when the window is closed.
void TfrmConsMovProdOperador::abrir(TfrmConsMovProdOperador &t)
{
    if (!t.PopularLojas())
        return;
    t.focoInicial()->setFocus();
    t.exec();
}

QWidget *TfrmConsMovProdOperador::focoInicial() const
{
    return cbxLoja->count() == 1 ? static_cast<QWidget *>(dedInicial) : cbxLoja;
}

// Checks, reads, shows the report and then offers to print it. The statement, the text, the
// viewer's title and the module number come from methods that the variant by date overrides, so
// this one path serves both windows. A failed check returns before the entry in the log.
void TfrmConsMovProdOperador::btnImprimirClick()
{
    QDate ini, fim;
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, [](const QString &t) { Aviso(t); }, ini, fim))
        return;
    // Checked again although each code is checked on leaving its field: F6 can be pressed while
    // the focus is still in a code just typed. The first one refused ends the confirmation, with
    // the focus on it.
    for (CampoCodigo *c : {&m_operador, &m_grupo, &m_produto})
        if (!c->conferir()) {
            if (c == &m_operador)
                edtOperador->clear();
            return;
        }
    Controle::FiltroMovimento f;
    f.loja = lojaEscolhida();
    f.inicial = ini;
    f.final = fim;
    f.operador = m_operador.valor();
    f.grupo = m_grupo.valor();
    f.produto = m_produto.valor();
    const std::optional<Tabela> t = Relatorios::Ler(consultaMovimento(f));
    // Three outcomes: no rows is told and takes the focus to the initial date, rows go on to the
    // report, and a failed read skips both branches. Each of them reaches the entry in the log at
    // the end.
    if (t && t->vazia()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há movimentação de produtos nesta data."));
        dedInicial->setFocus();
    } else if (t) {
        // The period is taken as typed, and the list of filters starts empty. Just the codes that
        // were filled in add a line below, such as "Grupo: 7 - BEBIDAS".
        Controle::CabecalhoOperador cab{cabecalho(cbxLoja), dedInicial->text(), dedFinal->text(), {}};
        if (f.operador >= 0)
            cab.filtros << QStringLiteral("Operador: ") + edtOperador->text() + QStringLiteral(" - ") + edtDescOperador->text();
        if (f.grupo >= 0)
            cab.filtros << QStringLiteral("Grupo: ") + edtGrupo->text() + QStringLiteral(" - ") + edtdescricao->text();
        if (f.produto >= 0)
            cab.filtros << QStringLiteral("Produto: ") + edtProduto->text() + QStringLiteral(" - ") + edtdescricaoproduto->text();
        const bool porProduto = f.produto >= 0;
        tImpressora imp;
        Untfuncoes::DadosImpressora(79, imp);
        ArquivoImpressao F;
        const QString arquivo = arquivoTemporario(QStringLiteral("RELTEMP.TXT"));
        bool gravado = false;
        {
            // The wait box stays up until the viewer's file is written, and goes before it shows
            // (or before a file that cannot be written is told).
            auto aguarde = std::make_optional<Relatorios::Espera>();
            F.abrirMemoria();
            // The view is written 80 columns wide whatever the printer; the width of the profile
            // counts when the report is printed.
            escreverTexto(F, imp, cab, 80, false, porProduto, *t);
            QString erro;
            // Written here and not through mostrarArquivo(), which writes and shows in one step:
            // the wait box has to close between the two.
            gravado = gravarArquivoAtomico(arquivo, F.conteudo(), erro, ArquivoAtomico::Sincronia::Atomica);
            aguarde.reset();
            if (!gravado)
                Aviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + erro);
        }
        if (gravado) {
            TfrmVisualRelatorio::VisualizarRelatorio(arquivo, QStringLiteral("D"), tituloVisualizacao(), QStringLiteral("RelMovProdOperador.TXT"));
            // The report can be viewed with any profile. One set for Windows has no template to
            // print with, so a message takes the place of the question.
            if (imp.ImpWindows) {
                Untfuncoes::MsgSemRelWindows();
            } else if (Untfuncoes::Confirmar(QStringLiteral("Confirma impressão do Relatório?"))) {
                (void)Relatorios::ImprimirPerfil(79, {}, {},
                                                 [&](ArquivoImpressao &P, const tImpressora &p) {
                                                     // The report is written a second time for the
                                                     // printer, in the width its profile has: 40 columns
                                                     // for type 1, 48 for type 2 and 80 for any other.
                                                     const int largura = p.TipoColuna == 1 ? 40 : p.TipoColuna == 2 ? 48 : 80;
                                                     escreverTexto(P, p, cab, largura, true, porProduto, *t);
                                                 },
                                                 false, true);
            }
        }
        QFile::remove(arquivo);
    }
    auditar(moduloAuditoria());
}

void TfrmConsMovProdOperador::keyPressEvent(QKeyEvent *e)
{
    const bool semModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (e->key() == Qt::Key_F2 && semModificador) {
        // Just the field that has the focus opens its lookup; with the focus on another control
        // the loop finds no match and the frame gets the key.
        for (CampoCodigo *c : {&m_operador, &m_grupo, &m_produto})
            if (focusWidget() == c->codigo) {
                // The product lookup lists the group's products: an unknown group is told and
                // nothing opens.
                if (c == &m_produto && !m_grupo.conferir())
                    return;
                // A choice acts as the Enter typed in the field (the look-up gives it): the product
                // runs the report, the operator and the group move on.
                (void)c->pesquisar(); // a product chosen runs the report as Enter in it does
                return;
            }
    }
    TelaRelatorio::keyPressEvent(e);
}

// ---- Product movement by hour ----------------------------------------------------------------

TfrmConsMovProdutoHora::TfrmConsMovProdutoHora(QWidget *parent)
    : TfrmConsMovProduto(QStringLiteral("frmConsMovProdutoHora"), QStringLiteral("Movimentação de Produtos de Venda Por Hora"), true, parent)
{
    // The store panel is never disabled and choosing a store changes nothing.
    lojaSempreLivre();
    semCliqueLoja();
    // the option and the type on a row of their own, so the filters fit a 1024-pixel display
    QHBoxLayout *h = novaLinhaFiltros();
    // Option 1, "Por Valor", selects values and option 0 quantities. ajustarColunas(),
    // filtroHora(), mostrarTotais() and the saved file read this index, and in the same way index
    // 0 of rgTipo as "Detalhado".
    rdOpcao = grupo(this, QStringLiteral("rdOpcao"), QStringLiteral("Opção"), {QStringLiteral("Por Quantidade"), QStringLiteral("Por Valor")}, 2);
    h->addWidget(rdOpcao);
    rgTipo = grupo(this, QStringLiteral("rgTipo"), QStringLiteral("Tipo"), {QStringLiteral("Detalhado"), QStringLiteral("Resumido")}, 2);
    h->addWidget(rgTipo);
    // Changing the option or the type consults again; the order only re-sorts.
    for (GrupoOpcoes *c : {rdOpcao, rgTipo})
        connect(c, &GrupoOpcoes::activated, this, [this] { btConsultarClick(); });
    btnImprimir->hide();
    btnSalvar = adicionarBotaoRodape(QStringLiteral("btnSalvar"), QStringLiteral("Salvar [F5]"));
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    lbTotalVenda = adicionarTotal(QStringLiteral("lbtotgeral"), QStringLiteral("Total Quantidade"));
    // The shared constructor does not create totals, so the inherited pointer is set here to the
    // same label. The object name lbtotgeral is also what mostrarTotais() uses to find the
    // caption.
    lbtotgeral = lbTotalVenda;
    // Has to wait until rdOpcao and rgTipo exist, because the columns are made from both.
    ajustarColunas();
    // The window is cut to the free area of its display: with 1024 x 740 free, 1200 x 600 becomes
    // 1024 x 600. Without any screen to ask, the full size is used.
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    resize(tela ? QSize(1200, 600).boundedTo(tela->availableGeometry().size()) : QSize(1200, 600));
}

void TfrmConsMovProdutoHora::ExibirForm()
{
    Exibir<TfrmConsMovProdutoHora>();
}

// Builds the columns to suit the two radio groups: the date leads just in the detailed type, and
// the hours and the subtotal are shown as money or as quantities.
void TfrmConsMovProdutoHora::ajustarColunas()
{
    const char formato = rdOpcao->currentIndex() == 1 ? 'm' : 'q';
    std::vector<Relatorios::ColunaGrade> c;
    if (rgTipo->currentIndex() == 0)
        c.push_back({QStringLiteral("CAI_DATA"), QStringLiteral("Data"), 'd'});
    c.push_back({QStringLiteral("PRO_CODIGO"), QStringLiteral("Código"), 'i'});
    c.push_back({QStringLiteral("PRO_DESCRICAO"), QStringLiteral("Descrição")});
    c.push_back({QStringLiteral("PRO_UNIDADE"), QStringLiteral("UN")});
    // Fields and titles run from 1 to 24. The number is padded to two digits, so HORA1 is headed
    // "01:00" and HORA24 "24:00".
    for (int n = 1; n <= 24; ++n)
        c.push_back({QStringLiteral("HORA%1").arg(n), QStringLiteral("%1:00").arg(n, 2, 10, QLatin1Char('0')), formato});
    c.push_back({QStringLiteral("SUBTOTALHORAS"), QStringLiteral("Sub-Total"), formato});
    definirColunas(c);
}

Controle::FiltroHora TfrmConsMovProdutoHora::filtroHora() const
{
    Controle::FiltroHora f;
    f.movimento = filtro();
    f.porValor = rdOpcao->currentIndex() == 1;
    f.detalhado = rgTipo->currentIndex() == 0;
    f.ordem = rdordenacao->currentIndex();
    return f;
}

bool TfrmConsMovProdutoHora::validarFiltros()
{
    // The dates first, as the consult checks them, then the detailed type's limit.
    const QDate ini = LerData(dedInicial->text()), fim = LerData(dedFinal->text());
    // An invalid or reversed period passes here, so that the frame's own check is the one to tell
    // it. LimiteHora() is then asked just about a period that makes sense.
    if (!ini.isValid() || !fim.isValid() || fim < ini)
        return true;
    // The answer is the message to show, or an empty text when the period is within the limit.
    // When it is exceeded, the old result goes too and the focus moves to the final date.
    const QString limite = Controle::LimiteHora(filtroHora());
    if (limite.isEmpty())
        return true;
    limparResultado();
    Aviso(limite);
    dedFinal->setFocus();
    return false;
}

std::optional<Tabela> TfrmConsMovProdutoHora::consultar()
{
    // The option or the type may have changed since the last consult, so the columns are rebuilt
    // before the rows arrive.
    ajustarColunas();
    std::optional<Tabela> t = Controle::MovimentoPorHora(filtroHora(), &m_consulta);
    // True as soon as the reading worked, even with no rows. btnSalvarClick() uses it to tell an
    // empty period from a consult that did not run.
    m_consultou = t.has_value();
    return t;
}

void TfrmConsMovProdutoHora::mostrarTotais()
{
    const bool valor = rdOpcao->currentIndex() == 1;
    lbTotalVenda->setText(Controle::TotalHoras(m_tabela).format(valor ? QStringLiteral("###,##0.00") : QStringLiteral("#####0.###")));
    // The caption is a label apart, found by the prefix "lbl_" before the total's name. It changes
    // with the option because the one total shows either a quantity or a value.
    if (auto *rotuloTotal = findChild<QLabel *>(QStringLiteral("lbl_lbtotgeral")))
        rotuloTotal->setText(valor ? QStringLiteral("Total Valor") : QStringLiteral("Total Quantidade"));
}

void TfrmConsMovProdutoHora::aposSemResultado()
{
    mostrarTabela({});
    mostrarTotais(); // the total at zero, captioned and masked as the option says
    auditar(48);
}

void TfrmConsMovProdutoHora::rdordenacaoClick()
{
    if (!m_temResultado)
        return;
    // The detailed rows carry a date and the summary's do not, so the sort is told which of the
    // two it has. No new reading is made.
    Controle::OrdenarHoras(m_tabela, rgTipo->currentIndex() == 0, rdordenacao->currentIndex());
    mostrarTabela(m_tabela);
}

// Consults first, so the file holds what the filters ask for now and not what an earlier consult
// left in the grid.
void TfrmConsMovProdutoHora::btnSalvarClick()
{
    // Lowered before the consult, and raised again in consultar() after a reading that worked. If
    // it is still false afterwards, a check stopped the consult or the reading failed.
    m_consultou = false;
    btConsultarClick();
    // A consult that stopped on a check (or failed) has nothing to save; an empty period saves the titles.
    if (!m_consultou) {
        Untfuncoes::MensagemSistema(QStringLiteral("ERRO"), QStringLiteral("Erro ao gerar arquivo."));
        return;
    }
    // The save dialog proposes the name in the store's reports folder, never beside the program
    // (whose folder an installation keeps read-only). The filter is written "description|pattern";
    // the dialog takes the description, which holds the pattern.
    const QString filtro = QStringLiteral("Arquivo Texto (*.csv)|*.csv").section(QLatin1Char('|'), 0, 0);
    QString arquivo = Untfuncoes::SalvarArquivo(QStringLiteral("Salvar"),
                                                Pastas::relatorios(MDIdentity(ModuloAtual())) + QStringLiteral("MovProdutoHora.csv"), filtro);
    // An empty name means that no file was chosen, so it ends quietly.
    if (arquivo.trimmed().isEmpty())
        return;
    arquivo = arquivo.trimmed();
    // A name such as "vendas" becomes "vendas.CSV"; one that already has an extension, like
    // "vendas.txt", is kept.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".CSV"); // the default extension
    QString erro;
    // Without a result an empty table is passed, not m_tabela, so just the titles go into the
    // file. The two flags say whether it is the detailed type and whether the hours hold values.
    if (!Controle::SalvarCsvHoras(arquivo, m_temResultado ? m_tabela : Tabela(), rgTipo->currentIndex() == 0, rdOpcao->currentIndex() == 1, erro)) {
        Untfuncoes::MensagemSistema(QStringLiteral("ERRO"), QStringLiteral("Erro ao gerar arquivo."));
        return;
    }
    Untfuncoes::MensagemSistema(QStringLiteral("INFORMAÇÃO"), QStringLiteral("Arquivo exportado com sucesso em: \n") + QDir::current().absoluteFilePath(arquivo));
}

void TfrmConsMovProdutoHora::keyPressEvent(QKeyEvent *e)
{
    // F5 is handled here; F2 and the rest go to the product movement window, whose four code
    // fields this one shares.
    if (e->key() == Qt::Key_F5 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        btnSalvarClick();
        return;
    }
    TfrmConsMovProduto::keyPressEvent(e);
}

// ---- Cash withdrawals -------------------------------------------------------------------------

TfrmConsSangria::TfrmConsSangria(QWidget *parent) : TelaRelatorio(QStringLiteral("FRMCONSSANGRIA"), QStringLiteral("Consulta de Sangria"), parent)
{
    QHBoxLayout *h = filtros();
    m_pdv = tipo(codigo(this, h, QStringLiteral("PDV"), QStringLiteral("cedCodigoPDV"), QStringLiteral("edtnomePDV"), [this] { return lojaEscolhida(); }),
                 "Consulta de PDVS", "CADPDV", "PDV_CODIGO", "PDV_DESCRICAO", "LOJ_CODIGO = :L", "PDV Inexistente.");
    cedCodigoPDV = m_pdv.codigo;
    // Narrows the six digits that codigo() allows to two.
    cedCodigoPDV->setMaxLength(2);
    edtnomePDV = m_pdv.nome;
    // An unknown terminal is told, emptied and keeps the focus (its Enter goes no further).
    conferirAoSair(cedCodigoPDV, [this] {
        const bool ok = m_pdv.conferir();
        if (!ok)
            cedCodigoPDV->clear();
        return ok;
    });
    h->addWidget(rotulo(this, QStringLiteral("Nº Aber. Caixa")));
    edtAbertura = campoNumerico(this, QStringLiteral("edtAbertura"), 2);
    h->addWidget(edtAbertura);
    h->addWidget(rotulo(this, QStringLiteral("Cancelada?")));
    cbxCancelado = lista(this, QStringLiteral("cbxCancelado"), {QStringLiteral("TODAS"), QStringLiteral("SIM"), QStringLiteral("NÃO")});
    // Starts with nothing chosen. consultar() sets a mark just for index 1 or 2, so an empty
    // choice consults the same as "TODAS".
    cbxCancelado->setCurrentIndex(-1);
    h->addWidget(cbxCancelado);
    // Sends the events of the store and the initial date through this window's eventFilter(),
    // which has to see them gain the focus.
    cbxLoja->installEventFilter(this);
    dedInicial->installEventFilter(this);
    // The store combo can always be chosen, and choosing changes nothing: the consult reads the
    // combo itself and the focus stays on it.
    lojaSempreLivre();
    semCliqueLoja();
    legendasDataInicialFinal();
    // The window stays where it opens and its status bar is only a caption.
    semArrastar();
    semCliqueStatus();
    definirColunas({{QStringLiteral("PDV_CODIGO"), QStringLiteral("PDV"), 'i'},
                    {QStringLiteral("CAI_DATA"), QStringLiteral("Data"), 'd'},
                    {QStringLiteral("CAI_ABERTURA"), QStringLiteral("Nº Aber. Cx."), 'i'},
                    {QStringLiteral("SAN_HORA"), QStringLiteral("Hora"), 'h'},
                    {QStringLiteral("SAN_CONTROLE"), QStringLiteral("Controle"), 'i'},
                    {QStringLiteral("SAN_VLRTOTAL"), QStringLiteral("Vlr. Total"), 'm'},
                    {QStringLiteral("SAN_COO"), QStringLiteral("COO")},
                    {QStringLiteral("SAN_HISTORICO"), QStringLiteral("Histórico")}});
    btnImprimir->hide();
    resize(900, 520);
}

void TfrmConsSangria::ExibirForm()
{
    Exibir<TfrmConsSangria>();
}

std::optional<Tabela> TfrmConsSangria::consultar()
{
    Controle::FiltroSangria f;
    f.loja = lojaEscolhida();
    f.inicial = LerData(dedInicial->text());
    f.final = LerData(dedFinal->text());
    f.pdv = m_pdv.valor();
    // An empty opening gives -1, as an empty terminal does through valor(), so a typed 0 stays
    // apart from no filter.
    f.abertura = edtAbertura->text().trimmed().isEmpty() ? -1 : edtAbertura->text().toInt();
    if (cbxCancelado->currentIndex() == 1)
        f.cancelada = QLatin1Char('S');
    else if (cbxCancelado->currentIndex() == 2)
        f.cancelada = QLatin1Char('N');
    m_consulta = Controle::Sangrias(f);
    return Relatorios::Ler(m_consulta);
}

void TfrmConsSangria::aposSemResultado()
{
    dedInicial->setFocus();
}

QString TfrmConsSangria::textoAuditoria() const
{
    // The entry in the log carries the period as it stands in the fields, the two dates joined by
    // " a ".
    return dedInicial->text() + QStringLiteral(" a ") + dedFinal->text();
}

void TfrmConsSangria::aoEntrarFiltro(QWidget *, Qt::FocusReason)
{
    // Only the store and the initial date drop the result (and the filters, see eventFilter):
    // entering the final date keeps what is shown.
}

bool TfrmConsSangria::eventFilter(QObject *o, QEvent *e)
{
    // Back to the store or the initial date after a consult: the filters are entered again.
    if (e->type() == QEvent::FocusIn && (o == cbxLoja || o == dedInicial) && m_temResultado) {
        // Happens just while a result is held. Without that condition, going back to the initial
        // date while still filling in the filters would wipe what had been typed. The store keeps
        // its choice; the terminal, the opening and both dates are emptied.
        limparResultado();
        for (QLineEdit *l : {cedCodigoPDV, edtnomePDV, edtAbertura, dedInicial, dedFinal})
            l->clear();
    }
    // The event is passed on in each case, so the frame's own handling of the focus still runs.
    return TelaRelatorio::eventFilter(o, e);
}

void TfrmConsSangria::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2 && focusWidget() == cedCodigoPDV && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        (void)m_pdv.pesquisar();
        return;
    }
    TelaRelatorio::keyPressEvent(e);
}

// ---- Promotional coupons ----------------------------------------------------------------------

TfrmConsTicket::TfrmConsTicket(QWidget *parent) : TelaRelatorio(QStringLiteral("FRMCONSTICKET"), QStringLiteral("Consulta de Cupom Promocional"), parent)
{
    QHBoxLayout *h = filtros();
    h->addWidget(rotulo(this, QStringLiteral("Tipo Validação")));
    cbxValidacaoTicket = lista(this, QStringLiteral("cbxValidacaoTicket"), {QStringLiteral("TODOS")});
    // Each type keeps its code, so the filter is by the type chosen.
    if (const std::optional<Tabela> tipos = Relatorios::Ler(Controle::TiposValidacaoCupom()))
        for (int i = 0; i < tipos->registros(); ++i)
            cbxValidacaoTicket->addItem(tipos->texto(i, QStringLiteral("VAL_DESCRICAO")), tipos->inteiro(i, QStringLiteral("VAL_CODIGO")));
    cbxValidacaoTicket->setCurrentIndex(0);
    h->addWidget(cbxValidacaoTicket);
    h->addWidget(rotulo(this, QStringLiteral("Status")));
    cbxStatus = lista(this, QStringLiteral("cbxStatus"),
                      {QStringLiteral("TODOS"), QStringLiteral("1- Venda não sincronizada"), QStringLiteral("2- Venda sincronizada"),
                       QStringLiteral("3- Cancelamento não sincronizado"), QStringLiteral("4- Cancelamento sincronizado"),
                       QStringLiteral("5- Cancelamento sem sincronismo")});
    h->addWidget(cbxStatus);
    for (QWidget *w : std::initializer_list<QWidget *>{cbxValidacaoTicket, cbxStatus})
        registrarFiltro(w);
    definirColunas({{QStringLiteral("CAI_DATA"), QStringLiteral("Data"), 'd'},
                    {QStringLiteral("VAL_DESCRICAO"), QStringLiteral("Tipo Cupom")},
                    {QStringLiteral("VAL_TICKET"), QStringLiteral("Cupom")},
                    {QStringLiteral("VFI_VALOR"), QStringLiteral("Valor"), 'm'},
                    {QStringLiteral("VAL_STATUS"), QStringLiteral("Status")}});
    lbltotal = adicionarTotal(QStringLiteral("lbltotal"), QStringLiteral("Total"));
    // The list has no printed layout: the screen shows it only.
    btnImprimir->hide();
    resize(820, 520);
}

void TfrmConsTicket::ExibirForm()
{
    Exibir<TfrmConsTicket>();
}

std::optional<Tabela> TfrmConsTicket::consultar()
{
    Controle::FiltroCupom f;
    f.loja = lojaEscolhida();
    f.inicial = LerData(dedInicial->text());
    f.final = LerData(dedFinal->text());
    // Filters by the code stored with the entry, not by its position: a type in third place whose
    // code is 7 gives 7. Position 0, or nothing chosen, gives -1.
    f.tipo = cbxValidacaoTicket->currentIndex() > 0 ? cbxValidacaoTicket->currentData().toInt() : -1;
    f.status = std::max(0, cbxStatus->currentIndex());
    m_consulta = Controle::CuponsPromocionais(f);
    return Relatorios::Ler(m_consulta);
}

void TfrmConsTicket::mostrarTotais()
{
    // Added up from the rows on the screen, so the total agrees with the list without a second
    // query.
    lbltotal->setText(m_tabela.soma(QStringLiteral("VFI_VALOR")).format(QStringLiteral("###,##0.00")));
}

void TfrmConsTicket::aposSemResultado()
{
    dedInicial->setFocus();
}

// ---- Menu ------------------------------------------------------------------------------------

void RegistrarRelatoriosControle()
{
    // An entry has a number, the button's object name, its caption and the function that opens the
    // window; the window is built when the entry is chosen, not here. The product movement and the
    // discounts lead to menus of their own, so no entry opens those report windows directly.
    MenuRelatorio::registrar({1, QStringLiteral("btn1"), QStringLiteral("Relação de Clientes"), [] { TfrmConsClienteRetaguarda::ExibirForm(); }});
    MenuRelatorio::registrar({2, QStringLiteral("btn2"), QStringLiteral("Relação de produtos de venda"), [] { TfrmConsProdutoRetaguarda::ExibirForm(); }});
    MenuRelatorio::registrar({3, QStringLiteral("btn3"), QStringLiteral("Movimentação de produtos de venda"), [] { TfrmMenuRelatorioProduto::ExibirForm(); }});
    MenuRelatorio::registrar({11, QStringLiteral("btn11"), QStringLiteral("Cupons Cancelados"), [] { TFrmConsCuponsCancelados::ExibirForm(); }});
    MenuRelatorio::registrar({12, QStringLiteral("btn12"), QStringLiteral("Observação"), [] { TfrmConsCadObservacao::ExibirForm(); }});
    MenuRelatorio::registrar({13, QStringLiteral("btnCheque"), QStringLiteral("Cheques"), [] { TfrmConsCheque::ExibirForm(); }});
    MenuRelatorio::registrar({14, QStringLiteral("btnContraVale"), QStringLiteral("Movimentação de Contra-Vale"), [] { TfrmConsMovContraVale::ExibirForm(); }});
    MenuRelatorio::registrar({20, QStringLiteral("btnConsCupoProm"), QStringLiteral("Consulta de Cupom Promocional"), [] { TfrmConsTicket::ExibirForm(); }});
    MenuRelatorio::registrar({21, QStringLiteral("btnConsSang"), QStringLiteral("Consulta de Sangrias"), [] { TfrmConsSangria::ExibirForm(); }});
    MenuRelatorio::registrar({18, QStringLiteral("btnConsDesconto"), QStringLiteral("Desconto"), [] { TfrmMenuRelaDesc::ExibirForm(); }});
}

// ---- Pre-registered discounts ----------------------------------------------------------------

TfrmConsDescPreCad::TfrmConsDescPreCad(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmConsDescPreCad"), QStringLiteral("Consulta de Desconto"), parent)
{
    // Like the other discount screen, it has no consult or grid: confirming reads, shows and
    // prints.
    m_semConsulta = true;
    m_textos.loja = QStringLiteral("Selecione uma loja.");
    abrirAposLoja(); // shown on a chosen store, it starts on the period
    btConsultar->hide();
    gridFatData->hide();
    // Falls back on the store the program works on when the combo has none. filtro() uses the same
    // rule, so a code is checked in the store that is then reported.
    const auto loja = [this] { return lojaEscolhida() > 0 ? lojaEscolhida() : MDIdentity(md()).iLOJ_CODIGO; };
    // The buttons are made here because codigo() is called with false for its own. They call
    // pesquisar() directly when clicked, without sending an F2 to the window, and take no focus.
    const auto lupa = [this](QHBoxLayout *h, const QString &nome) {
        auto *b = new QPushButton(QStringLiteral("[F2]"), this);
        b->setObjectName(nome);
        b->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(b);
        return b;
    };
    QHBoxLayout *h = filtros();
    m_pdv = pdv(codigo(this, h, QStringLiteral("PDV"), QStringLiteral("edtPDV"), QStringLiteral("edtNomePDV"), loja, false));
    edtPDV = m_pdv.codigo;
    edtNomePDV = m_pdv.nome;
    btnPDV = lupa(h, QStringLiteral("btnPDV"));
    h->addWidget(rotulo(this, QStringLiteral("Abertura")));
    edtAbertura = campoNumerico(this, QStringLiteral("edtAbertura"), 2);
    h->addWidget(edtAbertura);
    h = novaLinhaFiltros();
    m_desconto = tipo(codigo(this, h, QStringLiteral("Desconto"), QStringLiteral("edtDesconto"), QStringLiteral("edtNomeDesc"), loja, false),
                      "Consulta de Desconto", "CADDESCONTO", "DSC_CODIGO", "DSC_DESCRICAO", "LOJ_CODIGO = :L", "Desconto não cadastrado.");
    edtDesconto = m_desconto.codigo;
    edtNomeDesc = m_desconto.nome;
    btnDesconto = lupa(h, QStringLiteral("btnDesconto"));
    h = novaLinhaFiltros();
    h->addWidget(rotulo(this, QStringLiteral("Usuário")));
    cbxUsuario = lista(this, QStringLiteral("cbxUsuario"), {});
    // A name can be typed as well as picked, since filtro() takes the text and not the position.
    // If the users cannot be read the list stays empty and typing still works.
    cbxUsuario->setEditable(true);
    cbxUsuario->setMinimumWidth(160);
    if (const std::optional<Tabela> u = Relatorios::Ler({QStringLiteral("SELECT USU_NOME FROM CADUSUARIO ORDER BY USU_NOME"), {}})) {
        // The blank first entry is the choice of no particular user, and the one the screen starts
        // on.
        cbxUsuario->addItem(QString());
        for (int i = 0; i < u->registros(); ++i)
            cbxUsuario->addItem(u->texto(i, QStringLiteral("USU_NOME")).trimmed());
    }
    cbxUsuario->setCurrentIndex(0);
    h->addWidget(cbxUsuario);
    h->addWidget(rotulo(this, QStringLiteral("Ordenar por: ")));
    rbUsuario = new QRadioButton(QStringLiteral("Usuário"), this);
    rbUsuario->setObjectName(QStringLiteral("rbUsuario"));
    rbData = new QRadioButton(QStringLiteral("Data"), this);
    rbData->setObjectName(QStringLiteral("rbData"));
    rbUsuario->setChecked(true);
    h->addWidget(rbUsuario);
    h->addWidget(rbData);
    btnImprimir->setText(QStringLiteral("Confirmar [F6]"));
    btnImprimir->setObjectName(QStringLiteral("btnConfirmar"));
    btnImprimir->setEnabled(true);
    btnSair->setText(QStringLiteral("Sair [F7]"));
    escParaLoja(dedInicial, false);
    consultaNoEnter(dedFinal); // Enter in the final date confirms
    // Leaving a code (or Enter in it) checks it once; a known terminal sends the focus to the
    // discount.
    conferirAoSair(edtPDV, [this] {
        if (!conferirCodigo(m_pdv, QStringLiteral("PDV inválido.")))
            return false;
        // An empty terminal passes the check too, but valor() is then -1 and the focus is not sent
        // to the discount from here.
        if (m_pdv.valor() > 0)
            edtDesconto->setFocus();
        return true;
    });
    conferirAoSair(edtDesconto, [this] { return conferirCodigo(m_desconto, QStringLiteral("Desconto inválido.")); });
    connect(btnPDV, &QPushButton::clicked, this, [this] {
        // A lookup given up, or a choice that was not accepted, leaves the focus on the code,
        // ready for typing.
        if (!m_pdv.pesquisar())
            edtPDV->setFocus();
    });
    connect(btnDesconto, &QPushButton::clicked, this, [this] {
        if (!m_desconto.pesquisar())
            edtDesconto->setFocus();
    });
    resize(760, 260);
}

void TfrmConsDescPreCad::ExibirForm()
{
    Exibir<TfrmConsDescPreCad>();
}

void TfrmConsDescPreCad::keyPressEvent(QKeyEvent *e)
{
    // F6 and F7 are taken before the frame sees them and whatever modifier is held: the first
    // confirms, the second closes the window.
    if (e->key() == Qt::Key_F6) {
        btnImprimirClick();
        return;
    }
    if (e->key() == Qt::Key_F7) {
        reject();
        return;
    }
    TelaRelatorio::keyPressEvent(e);
}

// Stricter than CampoCodigo::conferir(): zero is refused before the database is asked, with the
// text in `invalido`, and a refused code is emptied instead of selected. An empty field passes and
// clears the name. It writes to c.nome without a test, so the field must have a name box, as both
// fields here do.
bool TfrmConsDescPreCad::conferirCodigo(CampoCodigo &c, const QString &invalido)
{
    const QString texto = c.codigo->text().trimmed();
    if (texto.isEmpty()) {
        c.nome->clear();
        return true;
    }
    bool ok = false;
    // The left side runs first and sets `ok`, so `!ok` reads the outcome of this conversion. A
    // number too large for an int gives 0 and is refused by either half.
    if (texto.toInt(&ok) <= 0 || !ok) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), invalido);
        c.codigo->clear();
        c.nome->clear();
        c.codigo->setFocus();
        return false;
    }
    // conferir() has already told the unknown code and put the focus back on it, so just the text
    // remains to be emptied.
    if (!c.conferir()) {
        c.codigo->clear();
        return false;
    }
    return true;
}

Controle::FiltroDescPreCad TfrmConsDescPreCad::filtro() const
{
    Controle::FiltroDescPreCad f;
    f.loja = lojaEscolhida() > 0 ? lojaEscolhida() : MDIdentity(md()).iLOJ_CODIGO;
    f.inicial = LerData(dedInicial->text());
    f.final = LerData(dedFinal->text());
    // The terminal and the discount are -1 when left empty; the user is an empty text when none
    // was picked or typed.
    f.pdv = m_pdv.valor();
    f.desconto = m_desconto.valor();
    f.usuario = cbxUsuario->currentText().trimmed();
    f.porData = rbData->isChecked();
    return f;
}

// Reads the discounts once and writes them twice at most, in memory for the viewer and then for
// the printer. A refused period, a failed read and an empty result each end it before any file is
// written.
void TfrmConsDescPreCad::btnImprimirClick()
{
    auto msg = [](const QString &t) { Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), t); };
    QDate ini, fim;
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, msg, ini, fim))
        return;
    const Controle::FiltroDescPreCad f = filtro();
    tImpressora imp;
    Untfuncoes::DadosImpressora(101, imp);
    const std::optional<Tabela> t = Relatorios::Ler(Controle::DescontosPreCadastrados(f));
    if (!t)
        return;
    // Nothing found has its own message, while a failed read has already returned above without
    // one from this method.
    if (t->vazia()) {
        msg(QStringLiteral("Não há vendas com desconto pré-cadastrado para os dados informados. "));
        return;
    }
    const Controle::Cabecalho cab = cabecalho(cbxLoja);
    ArquivoImpressao F;
    {
        // Keeps the wait box up while the text is written and closes it before the viewer opens.
        const Relatorios::Espera aguarde;
        F.abrirMemoria();
        Controle::TextoDescontoPreCad(F, imp, cab, *t, f.porData);
    }
    const QString arquivo = arquivoTemporario(QStringLiteral("RELDESCONTOPRECAD.TXT"));
    // The conditions are taken from left to right and stop at the first no: the file was shown,
    // the profile has a printer selected, the user confirms, and, unless the column type is 3,
    // also accepts the 80-column layout.
    if (mostrarArquivo(arquivo, F.conteudo(), QStringLiteral("Relatório de Desconto Pré-Cadastrado"), QStringLiteral("RELDESCONTOPRECAD.TXT")) &&
        imp.ImpressoraSelecionada && Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão do Relatório de Descontos Pré-Cadastrados?")) &&
        (imp.TipoColuna == 3 || Untfuncoes::Confirmar(QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\n"
                                                                     "Deseja imprimir mesmo assim?"))))
        (void)Relatorios::ImprimirPerfil(101, {}, {}, [&](ArquivoImpressao &P, const tImpressora &p) {
            // Written again with the profile handed in for the print, from the same rows and in
            // the same order as the view.
            Controle::TextoDescontoPreCad(P, p, cab, *t, f.porData);
        }, false, true, nullptr, true);
    // The file served the viewer alone and goes whether or not the report was printed.
    QFile::remove(arquivo);
}
