/*
 * Runs the report screens for couriers, waiters, service charge and tips: it gathers filters,
 * queries, shows the text in a viewer and prints it. Apart from the tips screen, each screen goes
 * through one confirm routine, which calls its hooks in a fixed order: settings, filter checks,
 * period check, query, empty check, then template or text. The hooks share the screen's state: the
 * checked period in m_ini and m_fim, and the rows kept by the query, which the text writers and
 * template parameters read later, so they must not run before it. The tips screen instead fills a
 * grid with totals and prints the rows it has already consulted.
 */
#include "reports/staff/ui/TelasEquipe.h"
#include "kit/CampoValor.h"

#include "cash/reports/ImpressoraRelatorio.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_files.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QButtonGroup>
#include <optional>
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
#include <algorithm>

namespace Equipe {

using Relatorios::CampoCodigo;
using Relatorios::Tabela;

namespace {

// Kept as a plain function of one string so that it can be handed to ConferirPeriodo as the way to
// tell the user of a bad date, besides being called directly.
void Atencao(const QString &t) { Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), t); }

// Builds the box beside a code that shows the name found for it. It takes no focus, so Tab and
// Enter go from the code straight to the next field; `pai` owns it.
QLineEdit *Nome(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(180);
    return e;
}

} // namespace

// ---- The common flow -------------------------------------------------------------------------

TelaEquipe::TelaEquipe(const QString &nomeForm, const QString &titulo, QWidget *parent) : TelaRelatorio(nomeForm, titulo, parent)
{
    // The base screen consults into a grid and prints from it. Here the result is a text or a
    // template, so the consult button, the grid and the print button are hidden and a single
    // confirm button does the whole job.
    m_semConsulta = true;
    m_textos.inicial = QStringLiteral("Data inicial inválida.");
    m_textos.final = QStringLiteral("Data final inválida.");
    m_textos.loja = QStringLiteral("Selecione uma loja.");
    btConsultar->hide();
    gridFatData->hide();
    btnImprimir->hide();
    btnConfirmar = adicionarBotaoRodape(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar [F6]"));
    // F6 reaches the same slot through keyPressEvent, so a check added to btnConfirmarClick covers
    // both ways of confirming.
    connect(btnConfirmar, &QPushButton::clicked, this, &TelaEquipe::btnConfirmarClick);
    // Esc in the store combo closes the screen (each screen names its first filter, from which
    // Esc goes back to the store).
    escParaLoja(nullptr);
    // Shown on a chosen store, the screen starts on the field that store leads to.
    abrirAposLoja();
    resize(860, 260);
}

// With no store chosen (a code of 0 or less) the queries run on the store the program is
// identified with. With store 3 chosen the result is 3; with none chosen and iLOJ_CODIGO 1 it is
// 1.
int TelaEquipe::loja()
{
    return lojaEscolhida() > 0 ? lojaEscolhida() : MDIdentity(ModuloAtual()).iLOJ_CODIGO;
}

// Gives -1 when no opening is asked for, which is also what a screen without the field gets. Text
// that is no number reads as 0 and ends the same way: "12" gives 12, while "0", "00" and a blank
// give -1.
int TelaEquipe::abertura() const
{
    if (!edtAbertura)
        return -1;
    const int a = edtAbertura->text().trimmed().toInt();
    return a > 0 ? a : -1; // 0 is no opening
}

// Needs m_ini and m_fim, so it is to be called only after the period was checked. `momento` takes
// the clock at each call, so the viewer's copy and the printed one carry the time each was
// written.
Cabecalho TelaEquipe::cabecalhoEquipe() const
{
    Cabecalho c;
    c.loja = cbxLoja->currentText();
    c.inicial = m_ini;
    c.final = m_fim;
    c.abertura = abertura();
    return c;
}

// The steps depend on each other: the period check fills m_ini and m_fim, the query uses them, and
// the empty check, the template and the text read the query's rows. Each refusal tells its reason
// and returns, leaving the screen open for a correction.
void TelaEquipe::btnConfirmarClick()
{
    // Taken once at the start, so the whole run uses one set of settings, even those that depend
    // on an option of the screen such as the grouping.
    const Saida s = saida();
    // The filters are asked twice, with true before the period and with false after it, because
    // the screens differ in which error the user is told first. A screen that checks at one moment
    // only must return true at the other.
    if (!validarEquipe(true))
        return;
    // Fills m_ini and m_fim from the two date fields. The callback lets a screen put a check of
    // its own in the middle of the date checks.
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, Atencao, m_ini, m_fim, [this] { return validarEntreDatas(); }))
        return;
    // The limit counts both end days, hence >= on the difference. With 31, from 1 to 31 January
    // daysTo gives 30 and passes; from 1 January to 1 February it gives 31 and is refused. A limit
    // of 0 means none.
    if (s.diasMaximos > 0 && m_ini.daysTo(m_fim) >= s.diasMaximos) {
        Atencao(s.mensagemDias);
        dedFinal->setFocus();
        return;
    }
    if (!validarEquipe(false))
        return;
    bool consultou = false;
    {
        // The block ends the wait before any message of the steps below is shown. The optional
        // stays empty for the screens that do not ask for a wait during the query.
        std::optional<Relatorios::Espera> aguarde;
        if (s.esperaNaConsulta)
            aguarde.emplace();
        consultou = consultarEquipe();
    }
    if (!consultou)
        return; // the database's refusal was shown
    // Separate from a failed query: here the database answered and had no rows. From this point on
    // the writers can count on at least one row, and some read the first one without checking.
    if (vazio()) {
        // This kind of screen records the consultation even though nothing was found; the others
        // warn, go back to the first date and record nothing.
        if (s.vazioAuditado) {
            Relatorios::Aviso(s.vazio);
            Relatorios::auditar(s.modulo);
            return;
        }
        Atencao(s.vazio);
        dedInicial->setFocus();
        return;
    }
    // The profile is looked up by the report's number only after the query, so an empty result
    // ends before the printer matters.
    tImpressora imp;
    Untfuncoes::DadosImpressora(s.relatorio, imp);
    // A Windows printer gets the template and skips the viewer and its questions. With `windows`
    // false, the same printer goes on to the text below.
    if (imp.ImpWindows && s.windows) {
        // The template takes the query and the screen's values; a missing template is told and
        // nothing is audited.
        if (!Relatorios::ImprimirPerfil(s.relatorio, consultaModelo(), parametrosModelo(), {}, false, false, linhasModelo()))
            return;
        Relatorios::auditar(s.modulo);
        return;
    }
    // Column type 3 is the profile that needs no warning. Types 1 and 2 print 40 and 48 columns,
    // so the user is asked before a text laid out for 80 goes on.
    if (s.pergunta80 && imp.TipoColuna != 3 &&
        !Untfuncoes::Confirmar(QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\nDeseja imprimir mesmo assim?")))
        return;
    // The viewer's text is written in memory at a fixed 80 columns and with no profile, whatever
    // the printer is. The paper copy is a second run of escrever, not a copy of this one.
    ArquivoImpressao V;
    {
        const Relatorios::Espera aguarde;
        V.abrirMemoria();
        escrever(V, 80, nullptr);
    }
    // Some reports lie under a fixed name in the local folder standing for the root of C:, the
    // rest in the temporary place. The name given for saving falls back to the file's own name
    // when the screen sets none.
    const QString arquivo = s.naRaiz ? QDir(Untfuncoes::PastaLocal(QStringLiteral("C:\\"))).filePath(s.arquivo) : Relatorios::arquivoTemporario(s.arquivo);
    if (!Relatorios::mostrarArquivo(arquivo, V.conteudo(), s.tituloVisualizador, s.nomeSalvar.isEmpty() ? s.arquivo : s.nomeSalvar))
        return;
    // The user has seen the text by now. A Windows profile gets only a message here; any other is
    // asked first, then the text is written again at the width of the profile, 40 columns for type
    // 1 for example.
    if (imp.ImpWindows)
        Untfuncoes::MsgSemRelWindows();
    else if (Untfuncoes::Confirmar(s.pergunta))
        (void)Relatorios::ImprimirPerfil(s.relatorio, {}, {}, [&](ArquivoImpressao &P, const tImpressora &i) { escrever(P, Largura(i), &i); }, false,
                                         true, nullptr, s.gerenciador);
    // Both steps follow the question whatever the answer was: the viewer's file goes and the
    // consultation is recorded, since the report was seen on the screen even if it was not
    // printed.
    QFile::remove(arquivo);
    Relatorios::auditar(s.modulo);
}

// Fills the settings the delivery screens have in common; what is not passed keeps the defaults of
// Saida, and the caller changes the few it needs. `relatorio` selects the printer's profile and
// the template, `modulo` is the number recorded in the audit.
TelaEquipe::Saida TelaEquipe::saidaDe(int relatorio, int modulo, const QString &arquivo, const QString &titulo, const QString &pergunta,
                                      const QString &vazio, bool windows)
{
    Saida s;
    s.relatorio = relatorio;
    s.modulo = modulo;
    s.arquivo = arquivo;
    s.tituloVisualizador = titulo;
    s.pergunta = pergunta;
    s.vazio = vazio;
    s.windows = windows;
    return s;
}

// False means the query failed, not that it found nothing, and the confirm then stops without the
// "nothing found" message.
bool TelaTabelaEquipe::consultarEquipe()
{
    // The query is kept in a member beside its rows, so both belong to the same run.
    m_consulta = consultaEquipe();
    const std::optional<Tabela> t = Relatorios::Ler(m_consulta);
    // A failed read leaves an empty table rather than the rows of an earlier run, which would
    // otherwise be shown under the new filters.
    m_t = t.value_or(Tabela());
    return t.has_value();
}

// Values the delivery templates share. The dates go as the text of the fields, and no opening goes
// as 0, while the queries take -1 for it: do not pass the result of abertura() straight on.
SqlParams TelaTabelaEquipe::parametrosEntrega(const QString &titulo) const
{
    return {{QStringLiteral("pLOJA"), cbxLoja->currentText()}, {QStringLiteral("pTITULO"), titulo}, {QStringLiteral("DATAINICIAL"), dedInicial->text()},
            {QStringLiteral("DATAFINAL"), dedFinal->text()}, {QStringLiteral("ABERTURA"), abertura() > 0 ? abertura() : 0}};
}

void TelaEquipe::keyPressEvent(QKeyEvent *e)
{
    // Only the plain keys are taken; with Shift, Ctrl or Alt held, they go to the base screen. The
    // keypad modifier is not tested, so it does not matter.
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        switch (e->key()) {
        case Qt::Key_F6:
            btnConfirmarClick();
            return;
        case Qt::Key_F2:
            // F2 belongs first to the code field that has the focus. Only when none has it do the
            // fallbacks below apply: one fixed lookup for the screen, then the confirm, and last
            // the base screen.
            for (CampoCodigo *c : m_pesquisas)
                if (focusWidget() == c->codigo) {
                    (void)c->pesquisar();
                    return;
                }
            // Set by a screen with one main lookup, which then opens from any field that has no
            // lookup of its own.
            if (m_pesquisaF2) {
                (void)m_pesquisaF2->pesquisar();
                return;
            }
            // For screens that use F2 as a second confirm key. It comes last, so it has no effect
            // where m_pesquisaF2 is set.
            if (m_f2Confirma) {
                btnConfirmarClick();
                return;
            }
            break;
        default:
            break;
        }
    }
    TelaRelatorio::keyPressEvent(e);
}

// Builds the code, its [F2] button and the name box, and returns them with no table or condition
// yet. The caller stores the result in a member, fills in what to look up, and then calls
// ligarPesquisa on that member.
CampoCodigo TelaEquipe::campoCodigo(const QString &rotulo, const QString &nomeCampo, const QString &nomeDescricao)
{
    QHBoxLayout *h = filtros();
    h->addWidget(new QLabel(rotulo, this));
    CampoCodigo c;
    c.codigo = Relatorios::campoNumerico(this, nomeCampo, 6);
    c.codigo->setToolTip(QStringLiteral("Digite o código"));
    Relatorios::MarcarCampoCodigo(c.codigo);
    semCorNoFoco(c.codigo); // a numeric code keeps its colour with the focus
    h->addWidget(c.codigo);
    auto *b = new QPushButton(QStringLiteral("[F2]"), this);
    // The button is named after the field with its first three letters replaced: "edtCodigoGarcom"
    // gives "btnCodigoGarcom". ligarPesquisa finds the button by the same rule, so a field name
    // needs a prefix of three letters.
    b->setObjectName(QStringLiteral("btn") + nomeCampo.mid(3));
    b->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    // A click must not take the focus from the field: that would count as leaving it and set off
    // the check of a half-typed code before the lookup opens.
    b->setFocusPolicy(Qt::NoFocus);
    h->addWidget(b);
    c.nome = Nome(this, nomeDescricao);
    h->addWidget(c.nome);
    // A function rather than a number, so that the check and the lookup use the store chosen at
    // that moment, not the one chosen when the screen was built.
    c.loja = [this] { return lojaEscolhida() > 0 ? lojaEscolhida() : MDIdentity(ModuloAtual()).iLOJ_CODIGO; };
    return c;
}

// Keeps the address of `c` for F2 and a reference to it for the button's click. It must therefore
// be given the screen's own member, after campoCodigo's result was assigned to it; a local
// variable would be gone when the key is pressed.
void TelaEquipe::ligarPesquisa(CampoCodigo &c)
{
    m_pesquisas.push_back(&c);
    if (auto *b = findChild<QPushButton *>(QStringLiteral("btn") + c.codigo->objectName().mid(3)))
        connect(b, &QPushButton::clicked, this, [&c] { (void)c.pesquisar(); });
}

// Makes the shared opening field that abertura() reads, with Enter confirming. A screen where
// Enter should only move on calls seguirNoEnter on it afterwards.
QLineEdit *TelaEquipe::campoAbertura()
{
    filtros()->addWidget(new QLabel(QStringLiteral("Nº Abertura Caixa"), this));
    edtAbertura = Relatorios::campoNumerico(this, QStringLiteral("edtAbertura"), 2);
    consultaNoEnter(edtAbertura);
    // 0 is no opening.
    connect(edtAbertura, &QLineEdit::editingFinished, this, [this] {
        // Empties the box so that the screen shows what the report will do. This is for the eye
        // only: abertura() gives -1 for a 0 that is still there, as when F6 is pressed before the
        // field is left.
        if (edtAbertura->text().trimmed() == QLatin1String("0"))
            edtAbertura->clear();
    });
    filtros()->addWidget(edtAbertura);
    return edtAbertura;
}

// Returns the buttons in the order of `itens`, and that position is the choice the screens test,
// so a change in the order of the texts changes which report is asked for. The list must not be
// empty, as the first option is checked.
std::vector<QRadioButton *> TelaEquipe::opcoes(const QString &titulo, const QStringList &itens)
{
    auto *g = new QGroupBox(titulo, this);
    auto *h = new QHBoxLayout(g);
    auto *grupo = new QButtonGroup(g);
    std::vector<QRadioButton *> r;
    for (const QString &i : itens) {
        auto *b = new QRadioButton(i, g);
        grupo->addButton(b);
        h->addWidget(b);
        r.push_back(b);
    }
    r.front()->setChecked(true);
    novaLinhaFiltros()->addWidget(g);
    return r;
}

// The position of the checked button, 0 when none is checked or the list is empty. For
// "Entregador" and "Data", a result of 1 therefore means grouped by date.
int TelaEquipe::escolha(const std::vector<QRadioButton *> &r)
{
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i]->isChecked())
            return int(i);
    return 0;
}

namespace {

// A person is found by name; the grid shows the name, the phone and the code.
void PorNome(CampoCodigo &c)
{
    // Sets only how people are searched for and listed. Table, condition and messages come from
    // the function that calls it, and a screen may replace these lists afterwards.
    c.opcoesPesquisa = {{QStringLiteral("Nome"), QStringLiteral("FUN_NOME")}};
    c.colunasPesquisa = {{QStringLiteral("Nome"), QStringLiteral("FUN_NOME")},
                         {QStringLiteral("Telefone"), QStringLiteral("FUN_FONE")},
                         {QStringLiteral("Codigo"), QStringLiteral("FUN_CODIGO")}};
}

void Entregador(CampoCodigo &c)
{
    // The condition set below holds the store alone, so a typed code passes for an employee who is
    // no courier, while the lookup lists couriers only. A screen that wants couriers alone
    // replaces `condicao` after this call.
    PorNome(c);
    c.titulo = QStringLiteral("Consulta de Entregador");
    c.tabela = QStringLiteral("CADFUNCIONARIO");
    c.colunaCodigo = QStringLiteral("FUN_CODIGO");
    c.colunaNome = QStringLiteral("FUN_NOME");
    c.condicao = QStringLiteral("LOJ_CODIGO = :L");
    c.inexistente = QStringLiteral("Código de entregador inexistente.");
    c.restricaoPesquisa = [](SqlParams &) { return QStringLiteral(" AND FUN_ENTREGADOR = 'S'"); };
}

// Any employee passes the check; the lookup offers the waiters.
void Garcom(CampoCodigo &c)
{
    c.titulo = QStringLiteral("Consulta de Garçom");
    c.tabela = QStringLiteral("CADFUNCIONARIO");
    c.colunaCodigo = QStringLiteral("FUN_CODIGO");
    c.colunaNome = QStringLiteral("FUN_NOME");
    c.condicao = QStringLiteral("LOJ_CODIGO = :L");
    c.inexistente = QStringLiteral("Código de garçom inexistente.");
    PorNome(c);
    c.restricaoPesquisa = [](SqlParams &) { return QStringLiteral(" AND FUN_GARCOM = 'S'"); };
}

void Grupo(CampoCodigo &c)
{
    // Sets no search options or columns and no extra restriction: those stay as CampoCodigo has
    // them, unlike in the lookups of people.
    c.titulo = QStringLiteral("Consulta de Grupos de Produtos");
    c.tabela = QStringLiteral("CADGRUPOPRODUTO");
    c.colunaCodigo = QStringLiteral("GRP_CODIGO");
    c.colunaNome = QStringLiteral("GRP_DESCRICAO");
    c.condicao = QStringLiteral("LOJ_CODIGO = :L");
    c.inexistente = QStringLiteral("Código do Grupo de Produto inexistente.");
}

// A product of the group typed, when one is.
void Produto(CampoCodigo &c, QLineEdit *grupo)
{
    // No condition or "not found" message is set here, because both depend on the group typed:
    // ConferirProduto fills them before each check. Check a product through that function and not
    // by calling conferir() on the field directly.
    c.titulo = QStringLiteral("Consulta de Produtos");
    c.tabela = QStringLiteral("CADPRODUTO");
    c.colunaCodigo = QStringLiteral("PRO_CODIGO");
    c.colunaNome = QStringLiteral("PRO_DESCRICAO");
    // Reads the group each time the lookup runs, so it follows what is typed at that moment. The
    // parameter G is added only together with the text that uses it; with a blank group neither is
    // there. The field must live as long as the lookup.
    c.restricaoPesquisa = [grupo](SqlParams &p) {
        if (grupo->text().trimmed().isEmpty())
            return QString();
        p.push_back({QStringLiteral("G"), grupo->text().trimmed().toInt()});
        return QStringLiteral(" AND GRP_CODIGO = :G");
    };
}

// Checks the product against the group typed (refreshed before each check).
bool ConferirProduto(CampoCodigo &produto, CampoCodigo &grupo)
{
    // An unknown group is told first and ends the check, so the product is not blamed for a
    // mistake in the group.
    if (!grupo.conferir())
        return false;
    // A blank code reads as a negative value, so 0 or more means that a group was typed.
    const bool comGrupo = grupo.valor() >= 0;
    // Condition, parameters and message must change together, as :G needs its value and a leftover
    // G would have no place in the SQL. With group 5 and product 12, product 12 must belong to
    // group 5; with the group blank it only has to exist in the store.
    produto.condicao = comGrupo ? QStringLiteral("LOJ_CODIGO = :L AND GRP_CODIGO = :G") : QStringLiteral("LOJ_CODIGO = :L");
    produto.parametrosCondicao = comGrupo ? SqlParams{{QStringLiteral("G"), grupo.valor()}} : SqlParams{};
    produto.inexistente = comGrupo ? QStringLiteral("Código do Produto não pertencente ao grupo selecionado.") : QStringLiteral("Código do Produto inexistente.");
    return produto.conferir();
}

TipoVenda TipoDe(const std::vector<QRadioButton *> &r)
{
    // The sizes are tested before the buttons are read, so a screen that never made the options
    // gets an empty list here and the result is Mesa.
    const int i = r.size() > 2 && r[2]->isChecked() ? 2 : r.size() > 1 && r[1]->isChecked() ? 1 : 0;
    return i == 0 ? TipoVenda::Mesa : i == 1 ? TipoVenda::Cartao : TipoVenda::Ambos;
}

// The order is tied to TipoDe, which reads position 0 as Mesa, 1 as Cartao and 2 as Ambos.
const QStringList TiposVenda = {QStringLiteral("Venda Mesa"), QStringLiteral("Venda Cartão"), QStringLiteral("Ambos")};

// Whether the rows hold more than one value of the column.
bool Varios(const Tabela &t, const QString &campo)
{
    // Comparing with the first row is enough: if no row differs from it, they are all equal. An
    // empty table or a single row gives false.
    for (int i = 1; i < t.registros(); ++i)
        if (t.texto(i, campo) != t.texto(0, campo))
            return true;
    return false;
}

} // namespace

// ---- Delivery fees, detailed --------------------------------------------------------------------

TfrmConsTxEntregaDetalhado::TfrmConsTxEntregaDetalhado(QWidget *parent)
    : TelaTabelaEquipe(QStringLiteral("frmConsTxEntregaDetalhado"), QStringLiteral("Consulta Taxa de Entrega - por Período Detalhado"), parent)
{
    m_entregador = campoCodigo(QStringLiteral("Entregador"), QStringLiteral("edtCodigo"), QStringLiteral("edtdescricao"));
    // Sets the courier lookup first, so that the stricter condition on the next line is the one
    // that stays: on this screen the typed code too must be a courier's.
    Entregador(m_entregador);
    m_entregador.condicao = QStringLiteral("LOJ_CODIGO = :L AND FUN_ENTREGADOR = 'S'");
    ligarPesquisa(m_entregador);
    edtCodigo = m_entregador.codigo;
    edtdescricao = m_entregador.nome;
    conferirAoSair(edtCodigo, [this] { return m_entregador.conferir(); });
    campoAbertura();
    rgAgrupamento = opcoes(QStringLiteral("Agrupar"), {QStringLiteral("Entregador"), QStringLiteral("Data")});
    escParaLoja(edtCodigo);
    focoAposLoja(edtCodigo); // the store chosen, the courier comes next
    // The courier, then the period and the opening (where Enter confirms), then the grouping.
    ordemTab({cbxLoja, edtCodigo, dedInicial, dedFinal, edtAbertura, rgAgrupamento[0], rgAgrupamento[1]});
}

void TfrmConsTxEntregaDetalhado::ExibirForm() { Exibir<TfrmConsTxEntregaDetalhado>(); }

TelaEquipe::Saida TfrmConsTxEntregaDetalhado::saida() const
{
    // 62 selects the printer's profile and the template, 67 goes to the audit. The last argument
    // is left at its default, and the print route is then chosen from the grouping.
    Saida s = saidaDe(62, 67, QStringLiteral("RELTXDETALHADO.TXT"), QStringLiteral("RELATORIO DE TAXA DE ENTREGA - DETALHADO"),
                      QStringLiteral("Confirma impressão do Relatorio de Taxa de Entrega?"), QStringLiteral("Não há taxa de entrega neste período."));
    s.gerenciador = escolha(rgAgrupamento) == 1; // by date: as the store's print jobs go; by courier: straight to the port
    return s;
}

// The courier was checked when its field was left; the report does not check it again, so a code
// typed and confirmed at once finds no fee and says so.
bool TfrmConsTxEntregaDetalhado::validarEquipe(bool) { return true; }

Relatorios::Consulta TfrmConsTxEntregaDetalhado::consultaEquipe()
{
    // A blank courier gives a negative value and a blank opening -1, which leave those filters
    // out. The last argument below is true for grouping by date, as in escrever; the two must
    // agree, because the text expects its rows in that order.
    FiltroEntrega f{loja(), m_ini, m_fim, m_entregador.valor(), abertura()};
    return TaxasEntrega(f, ModosTaxa::Atuais(), escolha(rgAgrupamento) == 1);
}

SqlParams TfrmConsTxEntregaDetalhado::parametrosModelo() const
{
    // Reads m_t for the last value, so it can run only after the query.
    SqlParams p = parametrosEntrega(QStringLiteral("RELATORIO TAXA DE ENTREGA - DETALHADO"));
    const bool porData = escolha(rgAgrupamento) == 1;
    // The template is told the grouping by a letter, D for date and E for courier.
    p.push_back({QStringLiteral("AGRUPAMENTO"), porData ? QStringLiteral("D") : QStringLiteral("E")});
    p.push_back({QStringLiteral("COUNT"), 1});
    // 1 when the rows hold more than one date or courier, whichever they are grouped by. With rows
    // of couriers 4, 4 and 7 it is 1; with courier 4 alone it is 0.
    p.push_back({QStringLiteral("IMPRIMIRGRUPO"), Varios(m_t, porData ? QStringLiteral("CAI_DATA") : QStringLiteral("ENT_CODIGO")) ? 1 : 0});
    return p;
}

void TfrmConsTxEntregaDetalhado::escrever(ArquivoImpressao &F, int W, const tImpressora *imp)
{
    TextoTaxaDetalhado(F, cabecalhoEquipe(), m_t, W, escolha(rgAgrupamento) == 1, imp);
}

// ---- Delivery fees by value -----------------------------------------------------------------

TfrmConsTxEntregaTxResumido::TfrmConsTxEntregaTxResumido(QWidget *parent)
    : TelaTabelaEquipe(QStringLiteral("frmConsTxEntregaTxResumido"), QStringLiteral("Consulta Taxa de Entrega - por Tx de Entrega Resumido"), parent)
{
    seguirNoEnter(campoAbertura()); // Enter in the opening only moves on, as in the dates
}

void TfrmConsTxEntregaTxResumido::ExibirForm() { Exibir<TfrmConsTxEntregaTxResumido>(); }

TelaEquipe::Saida TfrmConsTxEntregaTxResumido::saida() const
{
    Saida s = saidaDe(63, 68, QStringLiteral("RELTXTXRESUMIDO.TXT"), QStringLiteral("RELATORIO TX. ENTREGA - TX ENT. RESUMIDO"),
                   QStringLiteral("Confirma impressão do Relatorio de Taxa de Entrega?"), QStringLiteral("Não há taxa de entrega neste período."));
    // The file goes to the fixed local folder and not to the temporary one, and the print takes
    // the `gerenciador` route whatever the options are, as this report has no grouping.
    s.naRaiz = true;
    s.gerenciador = true;
    return s;
}

Relatorios::Consulta TfrmConsTxEntregaTxResumido::consultaEquipe()
{
    // The -1 stands in the courier's place: this screen has no courier field, so it asks for all
    // of them.
    return TaxasEntrega({loja(), m_ini, m_fim, -1, abertura()}, ModosTaxa::Atuais());
}

SqlParams TfrmConsTxEntregaTxResumido::parametrosModelo() const
{
    return parametrosEntrega(QStringLiteral("RELATORIO TAXA DE ENTREGA - POR TAXA DE ENTREGA RESUMIDO"));
}

void TfrmConsTxEntregaTxResumido::escrever(ArquivoImpressao &F, int W, const tImpressora *imp) { TextoTaxaPorValor(F, cabecalhoEquipe(), m_t, W, imp); }

// ---- Delivery fees per courier --------------------------------------------------------------

TfrmConsTxEntregaResumido::TfrmConsTxEntregaResumido(QWidget *parent)
    : TelaTabelaEquipe(QStringLiteral("frmConsTxEntregaResumido"), QStringLiteral("Cosulta Taxa de Entrega - Resumido"), parent)
{
    campoAbertura();
    // There is no code field here to look up, so F2 is free to confirm as F6 does.
    m_f2Confirma = true;
}

void TfrmConsTxEntregaResumido::ExibirForm() { Exibir<TfrmConsTxEntregaResumido>(); }

TelaEquipe::Saida TfrmConsTxEntregaResumido::saida() const
{
    Saida s = saidaDe(64, 69, QStringLiteral("RELTXRESUMIDO.TXT"), QStringLiteral("RELATORIO DE TAXA DE ENTREGA - RESUMIDO"),
                   QStringLiteral("Confirma impressão do Relatorio de Taxa de Entrega?"), QStringLiteral("Não há taxa de entrega neste período."));
    s.naRaiz = true;
    s.gerenciador = true;
    return s;
}

Relatorios::Consulta TfrmConsTxEntregaResumido::consultaEquipe()
{
    // Uses its own query, which already gives one row per courier; the writer prints the count and
    // total it receives for each.
    return TaxasPorEntregador({loja(), m_ini, m_fim, -1, abertura()}, ModosTaxa::Atuais());
}

SqlParams TfrmConsTxEntregaResumido::parametrosModelo() const
{
    return parametrosEntrega(QStringLiteral("RELATORIO TAXA DE ENTREGA - RESUMIDO"));
}

void TfrmConsTxEntregaResumido::escrever(ArquivoImpressao &F, int W, const tImpressora *imp) { TextoTaxaResumido(F, cabecalhoEquipe(), m_t, W, imp); }

// ---- Cancelled delivery orders ---------------------------------------------------------------

TfrmConsCancelamentoDelivery::TfrmConsCancelamentoDelivery(QWidget *parent)
    : TelaTabelaEquipe(QStringLiteral("frmConsCancelamentoDelivery"), QStringLiteral("Consulta de Cancelamento de Delivery"), parent)
{
    QHBoxLayout *h = filtros();
    h->addWidget(new QLabel(QStringLiteral("PDV"), this));
    edtPDV = Relatorios::campoNumerico(this, QStringLiteral("edtPDV"), 3);
    h->addWidget(edtPDV);
    h->addWidget(new QLabel(QStringLiteral("Abertura"), this));
    // Made here and not through campoAbertura(), so it has neither the confirm on Enter nor the
    // emptying of a 0, and it may hold three digits instead of two.
    edtAbertura = Relatorios::campoNumerico(this, QStringLiteral("edtAbertura"), 3);
    h->addWidget(edtAbertura);
    h->addWidget(new QLabel(QStringLiteral("Número Pedido"), this));
    edtNumPedido = Relatorios::campoNumerico(this, QStringLiteral("edtNumPedido"), 5);
    h->addWidget(edtNumPedido);
    // Enter in the order number confirms, and is taken there: the focus stays where the confirm
    // puts it. In the dates, the terminal and the opening it moves on.
    consultaNoEnter(edtNumPedido);
    escSoVolta(); // this screen never closes on Esc
}

void TfrmConsCancelamentoDelivery::ExibirForm() { Exibir<TfrmConsCancelamentoDelivery>(); }

TelaEquipe::Saida TfrmConsCancelamentoDelivery::saida() const
{
    // The final false turns the template off: a Windows printer also goes through the viewer for
    // this report.
    Saida s = saidaDe(71, 66, QStringLiteral("RELTEMP.TXT"), QStringLiteral("Relatório de Cancelamento de Delivery"),
                      QStringLiteral("Confirma impressão do Relatório?"), QStringLiteral("Não há cancelamento de delivery nesta data."), false);
    // The file shown has a general name that another report uses too, so a name of its own is
    // given for saving.
    s.nomeSalvar = QStringLiteral("RelCancDelivery.TXT");
    return s;
}

Relatorios::Consulta TfrmConsCancelamentoDelivery::consultaEquipe()
{
    // Only a blank field becomes -1, no filter. A typed 0 goes to the query as 0, unlike in
    // abertura().
    const auto numero = [](QLineEdit *e) { return e->text().trimmed().isEmpty() ? -1 : e->text().trimmed().toInt(); };
    FiltroEntrega f{loja(), m_ini, m_fim, -1, numero(edtAbertura)};
    return PedidosCancelados(f, numero(edtPDV), numero(edtNumPedido));
}

void TfrmConsCancelamentoDelivery::escrever(ArquivoImpressao &F, int W, const tImpressora *imp)
{
    // The viewer's copy ends as the printed one does, with the report's profile.
    tImpressora perfil;
    // Loaded only for the viewer, where `imp` is null. Passing this profile as `imp` would make
    // the viewer's text break into pages, so it goes as the separate last argument; `perfil` has
    // to live until the text is written.
    if (!imp)
        Untfuncoes::DadosImpressora(saida().relatorio, perfil);
    TextoCancelados(F, cabecalhoEquipe(), m_t, W, imp, imp ? imp : &perfil);
}

// ---- Service charge -----------------------------------------------------------------------

namespace {

// What differs between the three service charge screens, kept as constant text so that the
// constructor can read it before the object exists.
struct DadosServico
{
    const char *nomeForm, *titulo, *arquivo, *visualizador, *pergunta, *dias;
    int relatorio, modulo;
};

// Indexed by the value of Tipo, so the entries must stand in the order of that enum: detailed,
// summary, by product. Form and file names are read as Latin-1 and the other texts as UTF-8, so an
// accent belongs only in the latter.
const DadosServico &Dados(TelaServico::Tipo t)
{
    static const DadosServico d[] = {
        {"frmConsTxServicoMesaDetalhado", "Consulta Taxa de Serviço - Detalhado", "RELTXSERVICODETALHADO.TXT", "RELATORIO DE TAXA DE SERVIÇO - DETALHADO",
         "Confirma impressão do Relatorio de Taxa de Serviço?", "Para o relatório detalhado, o intervalo máximo entre datas é de 31 dias.", 65, 71},
        {"frmConsTxServicoMesaResumido", "Consulta Taxa de Serviço - Resumido", "RELTXSERVICORESUMIDO.TXT", "RELATORIO DE TAXA DE SERVIÇO - RESUMIDO",
         "Confirma impressão do Relatorio de Taxa de Servico?", "Para o relatório resumido, o intervalo máximo entre datas é de 31 dias.", 66, 72},
        {"frmConsTxServicoMesaProduto", "Consulta Taxa de Serviço - por Período e por Produto", "RELTXSERVICOPRODUTO.TXT",
         "RELATORIO DE TAXA DE SERVIÇO - POR PRODUTO", "Confirma impressão do Relatorio de Taxa de Serviço?",
         "Para o relatório Consulta Taxa de Serviço - por Período e por Produto, o intervalo máximo entre datas é de 31 dias.", 67, 73}};
    return d[int(t)];
}

} // namespace

TelaServico::TelaServico(Tipo tipo, QWidget *parent)
    : TelaEquipe(QString::fromLatin1(Dados(tipo).nomeForm), QString::fromUtf8(Dados(tipo).titulo), parent), m_tipo(tipo)
{
    // The summary has no waiter field, and edtCodigo stays unset on it. The code below and the
    // query test either the type or that pointer before using m_garcom.
    if (tipo != Tipo::Resumido) {
        // The by-product screen has several codes, so its waiter field has a longer name; the name
        // of the [F2] button follows from it.
        m_garcom = campoCodigo(QStringLiteral("Garçom"), tipo == Tipo::Produto ? QStringLiteral("edtCodigoGarcom") : QStringLiteral("edtCodigo"),
                               tipo == Tipo::Produto ? QStringLiteral("edtNomeGarcom") : QStringLiteral("edtdescricao"));
        Garcom(m_garcom);
        ligarPesquisa(m_garcom);
        edtCodigo = m_garcom.codigo;
        conferirAoSair(edtCodigo, [this] { return m_garcom.conferir(); });
        if (tipo == Tipo::Detalhado)
            m_pesquisaF2 = &m_garcom; // F2 looks the waiter up from any field
    }
    if (tipo == Tipo::Produto) {
        novaLinhaFiltros();
        m_grupo = campoCodigo(QStringLiteral("Grupo"), QStringLiteral("edtGrupo"), QStringLiteral("edtDescricaoGrupo"));
        Grupo(m_grupo);
        ligarPesquisa(m_grupo);
        edtGrupo = m_grupo.codigo;
        m_produto = campoCodigo(QStringLiteral("Produto"), QStringLiteral("edtCodigoProduto"), QStringLiteral("edtDescricaoProduto"));
        // Takes the group's field, so the group must be built before the product.
        Produto(m_produto, edtGrupo);
        // The products of a group that does not exist are not offered: the group is told first.
        m_produto.antesPesquisa = [this] { return m_grupo.conferir(); };
        ligarPesquisa(m_produto);
        edtCodigoProduto = m_produto.codigo;
        conferirAoSair(edtGrupo, [this] { return m_grupo.conferir(); });
        // Checks through the function that takes the group into account, so leaving the product
        // also checks the group typed above it.
        conferirAoSair(edtCodigoProduto, [this] { return ConferirProduto(m_produto, m_grupo); });
    }
    rgTipoVenda = opcoes(QStringLiteral(" Tipo de Venda "), TiposVenda);
    // Esc goes back to the store from the waiter code (from the first date on the summary).
    escParaLoja(tipo == Tipo::Resumido ? static_cast<QWidget *>(dedInicial) : edtCodigo);
    if (tipo != Tipo::Resumido)
        focoAposLoja(edtCodigo); // the store chosen, the waiter (the first filter) comes next
    auto *g = new QGroupBox(QStringLiteral("% Taxa de Serviço"), this);
    g->setObjectName(QStringLiteral("grpPorcTxServ"));
    auto *h = new QHBoxLayout(g);
    h->addWidget(new QLabel(QStringLiteral("De:"), g));
    // The summary takes whole percentages of two digits; the other two take six characters with a
    // decimal comma.
    const auto porcentagem = [this, tipo](const QString &nome) {
        // The last argument limits the length: the summary has room for "10", the other two for a
        // value such as "10,5".
        QLineEdit *e = Relatorios::campoNumerico(this, nome, tipo == Tipo::Resumido ? 2 : 6);
        if (tipo != Tipo::Resumido)
            Untfuncoes::CampoValor(e, Untfuncoes::FormatoValor{2, 3, false, false});
        return e;
    };
    edtPorcTxServIni = porcentagem(QStringLiteral("edtPorcTxServIni"));
    h->addWidget(edtPorcTxServIni);
    h->addWidget(new QLabel(QStringLiteral("até:"), g));
    edtPorcTxServFim = porcentagem(QStringLiteral("edtPorcTxServFim"));
    h->addWidget(edtPorcTxServFim);
    filtros()->addWidget(g);
    // The percentages of the detailed and summary screens stand out while they have the focus.
    if (tipo != Tipo::Produto)
        for (QLineEdit *e : {edtPorcTxServIni, edtPorcTxServFim})
            e->installEventFilter(this);
    if (tipo == Tipo::Produto) // the waiter, the group and the product come before the period
        ordemTab({cbxLoja, edtCodigo, edtGrupo, edtCodigoProduto, dedInicial, dedFinal, rgTipoVenda[0], rgTipoVenda[1], rgTipoVenda[2],
                  edtPorcTxServIni, edtPorcTxServFim});
    else if (tipo == Tipo::Detalhado) // the waiter, the first field after the store, comes before the period
        ordemTab({cbxLoja, edtCodigo, dedInicial, dedFinal});
    // Set for all three types, since this screen has no opening field that could confirm on Enter.
    consultaNoEnter(dedFinal); // Enter in the final date confirms
}

void TfrmConsTxServicoMesaDetalhado::ExibirForm() { Exibir<TfrmConsTxServicoMesaDetalhado>(); }
void TfrmConsTxServicoMesaResumido::ExibirForm() { Exibir<TfrmConsTxServicoMesaResumido>(); }
void TfrmConsTxServicoMesaProduto::ExibirForm() { Exibir<TfrmConsTxServicoMesaProduto>(); }

TipoVenda TelaServico::tipoVenda() const { return TipoDe(rgTipoVenda); }

TelaEquipe::Saida TelaServico::saida() const
{
    // The three screens differ only in this table's entry and in where the file lies; the limit of
    // 31 days and the question about 80 columns hold for each of them.
    const DadosServico &d = Dados(m_tipo);
    Saida s;
    s.relatorio = d.relatorio;
    s.modulo = d.modulo;
    s.arquivo = QString::fromLatin1(d.arquivo);
    s.tituloVisualizador = QString::fromUtf8(d.visualizador);
    s.pergunta = QString::fromUtf8(d.pergunta);
    s.vazio = QStringLiteral("Não há taxa de serviço neste período.");
    s.pergunta80 = true;
    s.diasMaximos = 31;
    s.mensagemDias = QString::fromUtf8(d.dias);
    s.naRaiz = m_tipo != Tipo::Detalhado; // the summary and by product files lie in the root of C:
    return s;
}

bool TelaServico::validarEquipe(bool antes)
{
    // The by-product screen checks its filters before the period; the detailed one checked its
    // waiter on leaving the field and does not again (an unknown code finds no charge).
    if (!antes || m_tipo != Tipo::Produto)
        return true;
    // A blank code is negative and skips its check. The order is that of the fields, waiter,
    // group, product, and the first refusal stops the rest, so only one message is shown.
    if (edtCodigo && m_garcom.valor() >= 0 && !m_garcom.conferir())
        return false;
    if (m_tipo == Tipo::Produto) {
        if (m_grupo.valor() >= 0 && !m_grupo.conferir())
            return false;
        if (m_produto.valor() >= 0 && !ConferirProduto(m_produto, m_grupo))
            return false;
    }
    return true;
}

bool TelaServico::consultarEquipe()
{
    // The filters left unset here keep the defaults of FiltroServico: the waiter on the summary,
    // the group and product everywhere but by product.
    FiltroServico f;
    f.loja = loja();
    f.inicial = m_ini;
    f.final = m_fim;
    f.tipo = tipoVenda();
    if (edtCodigo)
        f.garcom = m_garcom.valor();
    if (m_tipo == Tipo::Produto) {
        f.grupo = m_grupo.valor();
        f.produto = m_produto.valor();
    }
    // A bound that reads as no number (a lone ",") is left out as an empty one.
    const auto porcentagem = [](QLineEdit *e) -> std::optional<Currency> {
        const QString t = e->text().trimmed();
        bool ok = false;
        const Currency v = Untfuncoes::LerTextoValor(t, &ok);
        return ok && !t.isEmpty() ? std::optional<Currency>(v) : std::nullopt;
    };
    // The upper bound is read only when there is a lower one. From 10 to 12 limits both ends, 10
    // alone sets only the lower one, and a blank first field leaves the percentage out altogether.
    f.porcentagemDe = porcentagem(edtPorcTxServIni);
    if (f.porcentagemDe)
        f.porcentagemAte = porcentagem(edtPorcTxServFim);
    // The summary also takes the items without a charge and leaves out the fixed products; the
    // other two do neither.
    f.incluirSemTaxa = m_tipo == Tipo::Resumido;
    f.foraProdutosFixos = m_tipo == Tipo::Resumido;
    // No value means that the query failed and ends the confirm; an empty list is a good answer
    // with no rows.
    const std::optional<std::vector<ItemServico>> itens = ItensServico(f, ModosTaxa::Atuais());
    if (!itens)
        return false;
    // One query serves the three reports: the items are the same kind of rows, and only the way
    // they are added up into lines differs.
    m_linhas = m_tipo == Tipo::Detalhado ? ServicoPorDia(*itens) : m_tipo == Tipo::Resumido ? ServicoPorGarcom(*itens) : ServicoPorProduto(*itens);
    return true;
}

// The charge is split over the waiters' items here, not in SQL: the template gets this run's lines.
const Relatorios::Tabela *TelaServico::linhasModelo()
{
    // Held in a member because a pointer to it is returned and used while the template prints; a
    // local table would be gone by then. It is built anew on each call from the lines of the last
    // query.
    m_modelo = TabelaServico(m_linhas, m_tipo == Tipo::Detalhado ? FormaServico::PorDia : m_tipo == Tipo::Resumido ? FormaServico::PorGarcom : FormaServico::PorProduto,
                             loja());
    return &m_modelo;
}

SqlParams TelaServico::parametrosModelo() const
{
    SqlParams p = {{QStringLiteral("pLOJA"), cbxLoja->currentText()}, {QStringLiteral("pTITULO"), QString::fromUtf8(Dados(m_tipo).visualizador)},
                   {QStringLiteral("DATAINICIAL"), dedInicial->text()}, {QStringLiteral("DATAFINAL"), dedFinal->text()}};
    if (m_tipo != Tipo::Produto) {
        // The sale type goes as two flags: table gives 1 and 0, card 0 and 1, both 1 and 1. The
        // by-product template is not given them.
        p.push_back({QStringLiteral("pMESA"), tipoVenda() != TipoVenda::Cartao ? 1 : 0});
        p.push_back({QStringLiteral("pCARTAO"), tipoVenda() != TipoVenda::Mesa ? 1 : 0});
    }
    return p;
}

void TelaServico::escrever(ArquivoImpressao &F, int W, const tImpressora *imp)
{
    const Cabecalho c = cabecalhoEquipe();
    if (m_tipo == Tipo::Detalhado) {
        TextoServicoDia(F, c, m_linhas, tipoVenda(), imp);
    } else if (m_tipo == Tipo::Resumido) {
        TextoServicoResumo(F, c, m_linhas, tipoVenda(), imp);
    } else {
        QStringList filtros;
        // Needs at least one line, which the empty check of the confirm sees to. With a filter on
        // one waiter, group or product, the rows share that value, so the first line is enough to
        // name it in the heading.
        const LinhaServico &r = m_linhas.front();
        if (m_garcom.valor() >= 0)
            filtros << QStringLiteral("Garcom: ") + QString::number(r.garcom) + QStringLiteral(" - ") + r.nomeGarcom;
        if (m_grupo.valor() >= 0)
            filtros << QStringLiteral("Grupo:") + QString::number(r.grupo) + QStringLiteral(" - ") + r.descricaoGrupo;
        if (m_produto.valor() >= 0)
            filtros << QStringLiteral("Produto: ") + QString::number(r.produto) + QStringLiteral(" - ") + r.descricao;
        TextoServicoProduto(F, c, m_linhas, W, tipoVenda(), filtros, imp);
    }
}

// ---- Tips ---------------------------------------------------------------------------------

TfrmConsGorjeta::TfrmConsGorjeta(QWidget *parent) : TelaRelatorio(QStringLiteral("frmConsGorjeta"), QStringLiteral("Consulta de Gorjeta"), parent)
{
    // This screen derives from the base screen directly and keeps its grid, consult button and
    // print button; it does not use the confirm routine of the others.
    lojaSempreLivre(); // any of the user's stores, one or several
    semCliqueLoja();   // the store chosen here is not the program's store from then on
    m_textos.loja = QStringLiteral("Selecione um loja.");
    m_textos.inicial = QStringLiteral("Data inicial inválida.");
    m_textos.final = QStringLiteral("Data final inválida.");
    legendasDataInicialFinal();
    consultaNoEnter(dedFinal); // Enter in the final date consults
    auto *g = new QGroupBox(QStringLiteral("Opção"), this);
    auto *h = new QHBoxLayout(g);
    for (const QString &o : {QStringLiteral("Por data"), QStringLiteral("Totalizado")}) {
        auto *b = new QRadioButton(o, g);
        h->addWidget(b);
        rgFiltro.push_back(b);
        registrarFiltro(b);
        // A change of option signals twice, once from the button that goes off and once from the
        // one that goes on; only the latter is acted on.
        connect(b, &QRadioButton::toggled, this, [this](bool marcado) {
            if (!marcado)
                return;
            // "Totalizado" has no "Data": the column stays hidden after every consult too.
            ocultarColuna(0, totalizado());
            dedInicial->setFocus();
        });
    }
    // Done after the loop on purpose: checking the button runs the handler above at once, and that
    // reads rgFiltro[1] through totalizado(), so both buttons must already be in the list.
    rgFiltro[0]->setChecked(true);
    filtros()->addWidget(g);
    // TOTAL is not a column of the query: consultar() adds it under this same name, which the
    // total label uses as well.
    definirColunas({{QStringLiteral("CAI_DATA"), QStringLiteral("Data"), 'd'},
                    {QStringLiteral("BALCAO"), QStringLiteral("Venda Balcão"), 'm'},
                    {QStringLiteral("DELIVERY"), QStringLiteral("Venda Delivery"), 'm'},
                    {QStringLiteral("MESA"), QStringLiteral("Venda Mesa"), 'm'},
                    {QStringLiteral("CARTAO"), QStringLiteral("Venda Cartão"), 'm'},
                    {QStringLiteral("VDMANUAL"), QStringLiteral("NF. Manual"), 'm'},
                    {QStringLiteral("TOTAL"), QStringLiteral("Total"), 'm'}});
    lbVdBalcao = adicionarTotal(QStringLiteral("lbVdBalcao"), QStringLiteral("Venda Balcão"));
    lbvdDelivery = adicionarTotal(QStringLiteral("lbvdDelivery"), QStringLiteral("Venda Delivery"));
    lbVdMesa = adicionarTotal(QStringLiteral("lbVdMesa"), QStringLiteral("Venda Mesa"));
    lbvdCartao = adicionarTotal(QStringLiteral("lbvdCartao"), QStringLiteral("Venda Cartão"));
    lblVdManual = adicionarTotal(QStringLiteral("lblVdManual"), QStringLiteral("NF. Manual"));
    lbTotalGeral = adicionarTotal(QStringLiteral("lbTotalGeral"), QStringLiteral("Total Geral"));
    // Sets the labels to "0,00" before the first consult; the labels must exist by then, as the
    // method goes through all six.
    limparResultado();
}

void TfrmConsGorjeta::ExibirForm() { Exibir<TfrmConsGorjeta>(); }

bool TfrmConsGorjeta::totalizado() const { return rgFiltro[1]->isChecked(); }

std::optional<Tabela> TfrmConsGorjeta::consultar()
{
    // The query stays in m_consulta because printing hands it to the template later.
    m_consulta = Gorjetas(lojaEscolhida(), Relatorios::LerData(dedInicial->text()), Relatorios::LerData(dedFinal->text()), totalizado());
    std::optional<Tabela> t = Relatorios::Ler(m_consulta);
    if (t) {
        const QStringList campos = {QStringLiteral("BALCAO"), QStringLiteral("DELIVERY"), QStringLiteral("MESA"), QStringLiteral("CARTAO"),
                                    QStringLiteral("VDMANUAL")};
        const Tabela &r = *t;
        // Adds the sum of the five sale types to each row. With 10,00 at the counter, 5,00 in
        // delivery, 2,50 at the tables and nothing else, TOTAL is 17,50. A failed read skips this
        // and is returned as it is.
        t->acrescentar(QStringLiteral("TOTAL"), [&](int i) {
            Currency s;
            for (const QString &c : campos)
                s += r.dinheiro(i, c);
            return SqlValue(s);
        });
    }
    return t;
}

void TfrmConsGorjeta::mostrarTotais()
{
    // Ties each label to the column it sums. The general total is the sum of the TOTAL column, so
    // it agrees with the other five boxes.
    const std::pair<QLabel *, const char *> caixas[] = {{lbVdBalcao, "BALCAO"}, {lbvdDelivery, "DELIVERY"}, {lbVdMesa, "MESA"},
                                                        {lbvdCartao, "CARTAO"}, {lblVdManual, "VDMANUAL"}, {lbTotalGeral, "TOTAL"}};
    for (const auto &[l, c] : caixas)
        l->setText(m_tabela.soma(QString::fromLatin1(c)).format(QStringLiteral("###,##0.00")));
}

void TfrmConsGorjeta::aposSemResultado()
{
    // Clears first, so the totals of an earlier period do not stay beside an empty result.
    limparResultado();
    // Back to the choice of report, to ask for another.
    (rgFiltro[0]->isChecked() ? rgFiltro[0] : rgFiltro[1])->setFocus();
}

void TfrmConsGorjeta::limparResultado()
{
    // The base clears its own part of the result; the labels belong to this class and are reset
    // here. The constructor calls it too.
    TelaRelatorio::limparResultado();
    for (QLabel *l : {lbVdBalcao, lbvdDelivery, lbVdMesa, lbvdCartao, lblVdManual, lbTotalGeral})
        l->setText(QStringLiteral("0,00"));
}

void TfrmConsGorjeta::btnImprimirClick()
{
    // Qt sends no click from a disabled button, so this guards the calls that come by another way
    // while there is nothing to print.
    if (!btnImprimir->isEnabled())
        return;
    const QDate ini = Relatorios::LerData(dedInicial->text()), fim = Relatorios::LerData(dedFinal->text());
    // Read once, before the dialogs, so that the title, the template's flag and the text agree on
    // the option.
    const bool tot = totalizado();
    Cabecalho c;
    c.loja = cbxLoja->currentText();
    c.inicial = ini;
    c.final = fim;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")))
        return;
    tImpressora imp;
    // The same report number goes to ImprimirPerfil below; the profile checked here must be the
    // one that prints.
    Untfuncoes::DadosImpressora(69, imp);
    // These two checks concern the text only. A Windows printer skips them and gets the template
    // with the query, while the text is written from the rows already in the grid.
    if (!imp.ImpWindows) {
        if (const QString motivo = Untfuncoes::MotivoSemImpressao(imp); !motivo.isEmpty()) {
            Relatorios::Aviso(motivo); // asked for on paper: told why nothing comes out
            return;
        }
        // The text is 80 columns wide: a narrower printer asks first.
        if (imp.TipoColuna != 3 && !Untfuncoes::Confirmar(QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou "
                                                                         "superior.\nDeseja imprimir mesmo assim?")))
            return;
    }
    (void)Relatorios::ImprimirPerfil(
        69, m_consulta,
        {{QStringLiteral("pLoja"), c.loja}, {QStringLiteral("pTIPO"), tot ? 1 : 0},
         {QStringLiteral("pTITULO"), tot ? QStringLiteral("Relatório de Gorjeta Totalizado") : QStringLiteral("Relatório de Gorjeta por Período")},
         {QStringLiteral("pDATAINI"), ini}, {QStringLiteral("pDATAFIN"), fim}},
        [&](ArquivoImpressao &F, const tImpressora &i) { TextoGorjeta(F, c, m_tabela, tot, &i); }, false);
}

// ---- Courier tips -------------------------------------------------------------------------

TfrmConsGorjetaEntregador::TfrmConsGorjetaEntregador(QWidget *parent)
    : TelaTabelaEquipe(QStringLiteral("FRMCONSGORJETAENTREGADOR"), QStringLiteral("Consulta de Gorjeta de Entregador"), parent)
{
    campoAbertura();
    m_entregador = campoCodigo(QStringLiteral("Entregador"), QStringLiteral("edtEntregador"), QStringLiteral("edtNome"));
    // Fills in the usual courier lookup; the lines after it replace the condition, the message and
    // the lists, so they must stay below this call.
    Entregador(m_entregador);
    // The lookup lists active couriers only; a code typed is checked by Enter in it, while
    // "Confirmar [F6]" reports on whatever code is typed (an inactive courier's past tips included).
    m_entregador.condicao = QStringLiteral("LOJ_CODIGO = :L AND FUN_ATIVO = 'S' AND FUN_ENTREGADOR = 'S'");
    m_entregador.inexistente = QStringLiteral("Entregador não cadastrado.");
    // Here the couriers are listed by code or by name, the code first.
    m_entregador.opcoesPesquisa = {{QStringLiteral("Código"), QStringLiteral("FUN_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("FUN_NOME")}};
    m_entregador.colunasPesquisa = {{QStringLiteral("Codigo"), QStringLiteral("FUN_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("FUN_NOME")}};
    m_entregador.enterNaEscolha = false; // a courier picked fills the name; the confirm is Enter's or F6's
    ligarPesquisa(m_entregador);
    edtEntregador = m_entregador.codigo;
    // Entering the courier checks nothing here, not even the store: the confirm tells.
    semConferirLoja(edtEntregador);
    edtNome = m_entregador.nome;
    // With the code still blank the report covers every courier, and the name box says so.
    edtNome->setText(QStringLiteral("TODOS"));
    // textEdited comes only from typing and not from setText, so a code put in by the lookup does
    // not wipe the name, while typing over it removes a name that no longer fits.
    connect(edtEntregador, &QLineEdit::textEdited, edtNome, [this] { edtNome->clear(); });
    edtEntregador->installEventFilter(this); // leaving it empty empties the name: see eventFilter
    rgTipo = opcoes(QStringLiteral("Tipo"), {QStringLiteral("Resumido"), QStringLiteral("Detalhado"), QStringLiteral("Detalhado por Data")});
    for (QRadioButton *r : rgTipo)
        escPara(r, edtEntregador); // from the option group Esc goes back to the courier
    // Enter in the dates and the opening moves on; the option group and the courier confirm.
    seguirNoEnter(edtAbertura);
}

bool TfrmConsGorjetaEntregador::ConsultaEntregador()
{
    // Uses its own query, with the same condition as the field, because Enter needs the name and a
    // yes or no without the field's own message. Store and code are read at the time of the call.
    const std::optional<Relatorios::Tabela> t =
        Relatorios::Ler({QStringLiteral("SELECT FUN_CODIGO, FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :L AND FUN_ATIVO = 'S' "
                                        "AND FUN_ENTREGADOR = 'S' AND FUN_CODIGO = :C"),
                         {{QStringLiteral("L"), m_entregador.loja()}, {QStringLiteral("C"), m_entregador.valor()}}});
    if (!t || t->vazia()) {
        edtNome->setText(QStringLiteral("TODOS"));
        return false;
    }
    edtNome->setText(t->texto(0, QStringLiteral("FUN_NOME")));
    return true;
}

void TfrmConsGorjetaEntregador::keyPressEvent(QKeyEvent *e)
{
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // Enter in the option group confirms at once. The focused widget is compared with each button,
    // so it works whichever option has the focus.
    if (enter && std::find(rgTipo.begin(), rgTipo.end(), focusWidget()) != rgTipo.end()) {
        btnConfirmarClick();
        return;
    }
    // Handled before the base screen sees the key, so the usual handling of Enter does not move
    // the focus off the courier. F6 does not pass here, and so confirms without this check.
    if (enter && focusWidget() == edtEntregador) {
        // A blank code is every courier; a code is confirmed only when it is an active courier.
        if (m_entregador.valor() < 0 || ConsultaEntregador()) {
            btnConfirmarClick();
            return;
        }
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Entregador não cadastrado."));
        edtEntregador->setFocus();
        edtEntregador->selectAll();
        return;
    }
    TelaTabelaEquipe::keyPressEvent(e);
}

bool TfrmConsGorjetaEntregador::eventFilter(QObject *o, QEvent *e)
{
    // Leaving the courier code empty empties the name box, "TODOS" of the opening included.
    if (o == edtEntregador && e->type() == QEvent::FocusOut && edtEntregador->text().trimmed().isEmpty())
        edtNome->clear();
    // The event is only watched, not used up: the base filter gets it too, so its own work on
    // leaving a field still happens.
    return TelaTabelaEquipe::eventFilter(o, e);
}

void TfrmConsGorjetaEntregador::ExibirForm() { Exibir<TfrmConsGorjetaEntregador>(); }

TelaEquipe::Saida TfrmConsGorjetaEntregador::saida() const
{
    // The final false turns the template off, so this report is a text on any printer.
    Saida s = saidaDe(72, 70, QStringLiteral("RELTEMP.TXT"), QStringLiteral("Consulta de gorjeta de entregador"),
                      QStringLiteral("Confirma impressão do Relatório de Gorjeta de entregador?"), QStringLiteral("Não há vendas com gorjeta neste período"), false);
    s.nomeSalvar = QStringLiteral("RelDesconto.TXT");
    // An empty period is announced by a different message box and is still recorded in the audit,
    // and the focus is not sent back to the dates.
    s.vazioAuditado = true;
    s.esperaNaConsulta = true;
    return s;
}

Relatorios::Consulta TfrmConsGorjetaEntregador::consultaEquipe()
{
    const QString codigo = edtEntregador->text().trimmed();
    // A blank code goes as -1, all couriers. The option's position is the kind of report, 0 per
    // courier, 1 per order, 2 per courier and date, and escrever passes the same number, so rows
    // and layout match.
    return GorjetasEntregador({loja(), m_ini, m_fim, codigo.isEmpty() ? -1 : codigo.toInt(), abertura()}, escolha(rgTipo));
}

void TfrmConsGorjetaEntregador::escrever(ArquivoImpressao &F, int W, const tImpressora *imp)
{
    // The viewer's copy ends as the printed one does, with the report's profile.
    tImpressora perfil;
    // Same rule as for the cancelled orders: `imp` stays null for the viewer, so the text does not
    // break into pages, and the profile loaded here only settles how it ends.
    if (!imp)
        Untfuncoes::DadosImpressora(saida().relatorio, perfil);
    TextoGorjetaEntregador(F, cabecalhoEquipe(), m_t, escolha(rgTipo), W, imp, imp ? imp : &perfil);
}

// ---- Courier revenue ----------------------------------------------------------------------

TfrmConsFatEntregador::TfrmConsFatEntregador(QWidget *parent)
    : TelaTabelaEquipe(QStringLiteral("frmConsFatEntregador"), QStringLiteral("Consulta de Faturamento por Entregador"), parent)
{
    m_entregador = campoCodigo(QStringLiteral("Entregador"), QStringLiteral("edtCodigo"), QStringLiteral("edtdescricao"));
    // The condition is left as set there, so the code of any employee of the store passes the
    // check on this screen, though the lookup lists couriers.
    Entregador(m_entregador);
    ligarPesquisa(m_entregador);
    edtCodigo = m_entregador.codigo;
    edtdescricao = m_entregador.nome;
    conferirAoSair(edtCodigo, [this] { return m_entregador.conferir(); });
    campoAbertura();
    rgAgrupamento = opcoes(QStringLiteral("Agrupar"), {QStringLiteral("Entregador"), QStringLiteral("Data")});
    escParaLoja(edtCodigo);
    focoAposLoja(edtCodigo); // the store chosen, the courier comes next
    // The courier, the period, the opening (where Enter confirms) and the grouping; the store last.
    ordemTab({edtCodigo, dedInicial, dedFinal, edtAbertura, rgAgrupamento[0], rgAgrupamento[1], cbxLoja});
}

void TfrmConsFatEntregador::ExibirForm() { Exibir<TfrmConsFatEntregador>(); }

TelaEquipe::Saida TfrmConsFatEntregador::saida() const
{
    return saidaDe(85, 67, QStringLiteral("RELFATENTREGADOR.TXT"), QStringLiteral("RELATORIO DE FATURAMENTO POR ENTREGADOR"),
                   QStringLiteral("Confirma impressão do Relatorio de Faturamento por Entregador?"), QStringLiteral("Não há taxa de entrega neste período."));
}

Relatorios::Consulta TfrmConsFatEntregador::consultaEquipe()
{
    // True asks for rows grouped by date, false by courier. The text and the template parameters
    // read the same option, so all three stay in step.
    return FaturamentoEntregador({loja(), m_ini, m_fim, m_entregador.valor(), abertura()}, escolha(rgAgrupamento) == 1);
}

SqlParams TfrmConsFatEntregador::parametrosModelo() const
{
    // Must run after the query, because the group flag is worked out from its rows.
    SqlParams p = parametrosEntrega(QStringLiteral("RELATORIO DE FATURAMENTO POR ENTREGADOR"));
    const bool porData = escolha(rgAgrupamento) == 1;
    p.push_back({QStringLiteral("AGRUPAMENTO"), porData ? QStringLiteral("D") : QStringLiteral("E")});
    p.push_back({QStringLiteral("COUNT"), 1});
    // The column tested follows the grouping, CAI_DATA by date and ENT_CODIGO by courier: a period
    // of one day grouped by date gives 0, two days with rows give 1.
    p.push_back({QStringLiteral("IMPRIMIRGRUPO"), Varios(m_t, porData ? QStringLiteral("CAI_DATA") : QStringLiteral("ENT_CODIGO")) ? 1 : 0});
    return p;
}

void TfrmConsFatEntregador::escrever(ArquivoImpressao &F, int W, const tImpressora *imp)
{
    TextoFatEntregador(F, cabecalhoEquipe(), m_t, W, escolha(rgAgrupamento) == 1, imp);
}

// ---- Waiters' revenue ---------------------------------------------------------------------

TelaGarcom::TelaGarcom(Tipo tipo, QWidget *parent)
    : TelaTabelaEquipe(tipo == Tipo::Detalhado  ? QStringLiteral("frmConsFatGarcomDetalhado")
                 : tipo == Tipo::Resumido ? QStringLiteral("FRMFATGARCOMRESUMIDO")
                                          : QStringLiteral("frmConsFatGarcomProduto"),
                 tipo == Tipo::Detalhado  ? QStringLiteral("Consulta de movimentação de garcom detalhado")
                 : tipo == Tipo::Resumido ? QStringLiteral("Consulta de movimentação de garçom resumido")
                                          : QStringLiteral("Consulta de movimentação de garçom - por garçom e produto"),
                 parent),
      m_tipo(tipo)
{
    if (tipo != Tipo::Detalhado)
        consultaNoEnter(dedFinal); // Enter in the final date confirms (on the detailed report it moves on)
    // Only these two types have the waiter field; on the summary edtCodigo stays unset, which
    // consultaEquipe and linhasFiltro test before they read the waiter.
    if (tipo != Tipo::Resumido) {
        m_garcom = campoCodigo(QStringLiteral("Garçom"), tipo == Tipo::Produto ? QStringLiteral("edtCodigoGarcom") : QStringLiteral("edtCodigo"),
                               tipo == Tipo::Produto ? QStringLiteral("edtNomeGarcom") : QStringLiteral("edtdescricao"));
        Garcom(m_garcom);
        ligarPesquisa(m_garcom);
        edtCodigo = m_garcom.codigo;
        conferirAoSair(edtCodigo, [this] { return m_garcom.conferir(); });
        // F2 opens the waiter lookup only from the waiter field (the service charge screen opens
        // it from any field; this one does not).
    }
    if (tipo == Tipo::Produto) {
        novaLinhaFiltros();
        m_grupo = campoCodigo(QStringLiteral("Grupo"), QStringLiteral("edtGrupo"), QStringLiteral("edtDescricaoGrupo"));
        Grupo(m_grupo);
        ligarPesquisa(m_grupo);
        edtGrupo = m_grupo.codigo;
        m_produto = campoCodigo(QStringLiteral("Produto"), QStringLiteral("edtCodigoProduto"), QStringLiteral("edtDescricaoProduto"));
        // The lookup keeps a pointer to the group's field, so the group has to be built first.
        Produto(m_produto, edtGrupo);
        m_produto.antesPesquisa = [this] { return m_grupo.conferir(); }; // a known group first
        ligarPesquisa(m_produto);
        edtCodigoProduto = m_produto.codigo;
        conferirAoSair(edtGrupo, [this] { return m_grupo.conferir(); });
        conferirAoSair(edtCodigoProduto, [this] { return ConferirProduto(m_produto, m_grupo); });
        rgTipoVenda = opcoes(QStringLiteral(" Tipo de Venda "), TiposVenda);
    }
    if (tipo != Tipo::Resumido) {
        escParaLoja(edtCodigo); // Esc goes back to the store from the waiter code
        focoAposLoja(edtCodigo); // the store chosen, the waiter comes next
    } else {
        // The summary has no code to look up, so F2 confirms.
        m_f2Confirma = true;
    }
    if (tipo == Tipo::Detalhado)
        m_semCorNoFoco = true; // its fields keep their colours
    if (tipo == Tipo::Produto) {
        // The store and the period take the focus colour, the code fields keep theirs.
        for (QWidget *w : {static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(edtGrupo), static_cast<QWidget *>(edtCodigoProduto)})
            semCorNoFoco(w);
        // The waiter, the group and the product come before the period.
        ordemTab({cbxLoja, edtCodigo, edtGrupo, edtCodigoProduto, dedInicial, dedFinal, rgTipoVenda[0], rgTipoVenda[1], rgTipoVenda[2]});
    } else if (tipo == Tipo::Detalhado) {
        ordemTab({cbxLoja, edtCodigo, dedInicial, dedFinal}); // the waiter, the first field after the store
    }
}

void TfrmConsFatGarcomDetalhado::ExibirForm() { Exibir<TfrmConsFatGarcomDetalhado>(); }
void TfrmConsFatGarcomResumido::ExibirForm() { Exibir<TfrmConsFatGarcomResumido>(); }
void TfrmConsFatGarcomProduto::ExibirForm() { Exibir<TfrmConsFatGarcomProduto>(); }

TelaEquipe::Saida TelaGarcom::saida() const
{
    Saida s;
    // The three numbers must belong to the same report: the profile, the audit module below and
    // the file name each choose by m_tipo in the same way.
    s.relatorio = m_tipo == Tipo::Detalhado ? 80 : m_tipo == Tipo::Resumido ? 81 : 82;
    s.modulo = m_tipo == Tipo::Detalhado ? 74 : m_tipo == Tipo::Resumido ? 75 : 76;
    s.arquivo = m_tipo == Tipo::Detalhado  ? QStringLiteral("RELFATGARCOMDETALHADO.TXT")
                : m_tipo == Tipo::Resumido ? QStringLiteral("RELFATGARCOMRESUMIDO.TXT")
                                           : QStringLiteral("RELFATGARCOMPRODUTO.TXT");
    s.tituloVisualizador = m_tipo == Tipo::Detalhado  ? QStringLiteral("RELATORIO DE MOVIMENTACAO DE GARCOM - DETALHADO")
                           : m_tipo == Tipo::Resumido ? QStringLiteral("RELATORIO DE MOVIMENTACAO DE GARCOM - RESUMIDO")
                                                      : QStringLiteral("RELATORIO DE MOVIMENTAÇAO DE GARCOM - POR GARCOM E POR PRODUTO");
    s.pergunta = QStringLiteral("Confirma impressão do Relatorio?");
    s.vazio = m_tipo == Tipo::Detalhado  ? QStringLiteral("Não há movimentação por garçom neste período.")
              : m_tipo == Tipo::Resumido ? QStringLiteral("Não movimento por garçom neste neste período.")
                                         : QStringLiteral("Não há movimentação de garçom neste período.");
    // These reports have no Windows layout of their own: a Windows printer gets the text.
    s.windows = false;
    // The summary is written straight to the port; the other two go as the store's print jobs.
    s.gerenciador = m_tipo != Tipo::Resumido;
    return s;
}

bool TelaGarcom::validarEquipe(bool antes)
{
    // Checked before the dates, in the order waiter, group, product. A blank code counts as good,
    // and the first bad one stops the rest, so a single message appears.
    if (antes && m_tipo == Tipo::Produto)
        return (m_garcom.valor() < 0 || m_garcom.conferir()) && (m_grupo.valor() < 0 || m_grupo.conferir()) &&
               (m_produto.valor() < 0 || ConferirProduto(m_produto, m_grupo));
    return true;
}

// The detailed report checks its waiter between the dates' validity and their order.
bool TelaGarcom::validarEntreDatas()
{
    // Called from inside the period check. The other types and a blank waiter pass at once; an
    // unknown waiter stops the confirm before the order of the dates is looked at.
    return m_tipo != Tipo::Detalhado || m_garcom.valor() < 0 || m_garcom.conferir();
}

Relatorios::Consulta TelaGarcom::consultaEquipe()
{
    // Filters that a type does not have stay at the defaults of FiltroGarcom; the sale type in
    // particular is set only by product, the one type that builds those options.
    FiltroGarcom f;
    f.loja = loja();
    f.inicial = m_ini;
    f.final = m_fim;
    if (edtCodigo)
        f.garcom = m_garcom.valor();
    if (m_tipo == Tipo::Produto) {
        f.grupo = m_grupo.valor();
        f.produto = m_produto.valor();
        f.tipo = TipoDe(rgTipoVenda);
    }
    return m_tipo == Tipo::Detalhado ? FaturamentoGarcomDia(f) : m_tipo == Tipo::Resumido ? FaturamentoGarcomResumo(f) : FaturamentoGarcomProduto(f);
}

// Names the filters from the first row, since rows filtered by one code share it. Without rows the
// list is empty; otherwise the order is waiter, group, product, with blank filters left out.
QStringList TelaGarcom::linhasFiltro() const
{
    QStringList l;
    if (m_t.vazia())
        return l;
    if (edtCodigo && m_garcom.valor() >= 0)
        l << QStringLiteral("Garcom: ") + m_t.texto(0, QStringLiteral("GAR_CODIGO")) + QStringLiteral(" - ") + m_t.texto(0, QStringLiteral("GARCOM"));
    if (m_tipo == Tipo::Produto) {
        if (m_grupo.valor() >= 0)
            l << QStringLiteral("Grupo:") + m_t.texto(0, QStringLiteral("GRP_CODIGO")) + QStringLiteral(" - ") + m_t.texto(0, QStringLiteral("GRUPO"));
        if (m_produto.valor() >= 0)
            l << QStringLiteral("Produto: ") + m_t.texto(0, QStringLiteral("PRO_CODIGO")) + QStringLiteral(" - ") + m_t.texto(0, QStringLiteral("PRODUTO"));
    }
    return l;
}

void TelaGarcom::escrever(ArquivoImpressao &F, int W, const tImpressora *imp)
{
    // The detailed text takes one filter line: value(0) gives the waiter's, or an empty string
    // when no waiter was asked for. The by-product text takes the whole list.
    const Cabecalho c = cabecalhoEquipe();
    if (m_tipo == Tipo::Detalhado)
        TextoGarcomDia(F, c, m_t, W, linhasFiltro().value(0), imp);
    else if (m_tipo == Tipo::Resumido)
        TextoGarcomResumo(F, c, m_t, W, imp);
    else
        TextoGarcomProduto(F, c, m_t, W, TipoDe(rgTipoVenda), linhasFiltro(), imp);
}

} // namespace Equipe
