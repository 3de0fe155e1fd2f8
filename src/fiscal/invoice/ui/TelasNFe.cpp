/*
 * Builds and runs the operator's screens for the manual NF-e and for correcting an NFC-e. A
 * console searches invoices and opens, sends, prints or cancels the ticked ones; the invoice
 * screen edits one NFeManual in memory and hands that same object by reference to its dialogs for
 * lines, referenced documents, complementary texts and payments. The dialogs change the shared
 * object at once, so the caller only redraws when they close. The invoice goes to the database at
 * the save, after its checks and the operator's yes. The letter in m_modo ('B' browse, 'I' new,
 * 'E' existing) decides which buttons are open.
 */
#include "fiscal/invoice/ui/TelasNFe.h"

#include "cash/MenuOperacional.h"
#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/TMDNFe.h"
#include "fiscal/invoice/nota/InfComplementares.h"
#include "fiscal/invoice/ui/TfrmCadInfComplementar.h"
#include "fiscal/invoice/ui/TfrmConsNotaFiscal.h"
#include "core/GanchoRecurso.h"
#include "kit/Atalho.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "core/store/TMDLojas.h"
#include "kit/ComboLojas.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TfrmPesquisar.h"
#include "kit/TMenuPadrao.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"
#include "kit/CampoValor.h"
#include "kit/EntradaTexto.h"

#include <QComboBox>
#include "kit/CampoData.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <functional>

using namespace Nfce;
using Campo = ImpostoItemNFe::Campo;

namespace {

// The parent owns the button, so callers keep plain pointers and delete nothing. An ampersand in
// the caption makes an Alt shortcut; a key named in it, such as "[F3]", is only text, and the key
// itself works through each screen's keyPressEvent.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// A code field with its look-up button beside it ("[F2]", as F2 in the field). The button takes no
// focus: the search opens over the field and gives the focus back to it.
QWidget *comPesquisa(QWidget *pai, QLineEdit *campo, QPushButton *&botaoPesquisa, const char *nome)
{
    auto *w = new QWidget(pai);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    botaoPesquisa = botao(w, nome, QStringLiteral("[F2]"));
    botaoPesquisa->setFocusPolicy(Qt::NoFocus);
    // Adding the field to this layout makes `w` its parent, although the caller created it under
    // `pai`. The stretch of 1 gives the field all the spare width and leaves the button at its own
    // size.
    l->addWidget(campo, 1);
    l->addWidget(botaoPesquisa);
    return w;
}

// With `leitura` the field is read-only and also leaves the focus chain, so Tab, Enter and Esc
// pass over it when they step between fields. A field closed later by setReadOnly alone can still
// be entered and its text selected.
QLineEdit *edicao(QWidget *pai, const char *nome, bool leitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    if (leitura) {
        e->setFocusPolicy(Qt::NoFocus);
        // A description longer than its field is read from its start, not from its end.
        QObject::connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); });
    }
    return e;
}

// Only a `casas` of exactly 4 gives four decimals; any other count, 3 included, falls back to two.
// Quantities, unit prices and the tax columns of the line screen ask for 4.
QString dinheiro(Currency v, int casas = 2)
{
    return v.format(casas == 4 ? QStringLiteral("#,##0.0000") : QStringLiteral("#,##0.00"));
}

Currency lerDinheiro(const QLineEdit *e) { return Untfuncoes::LerCampoValor(e); }

// toInt gives 0 for an empty text, for one that is not a number and for one too large for an int.
// The callers rely on that: 0 or less is read as "no code" and never reaches a registry as a real
// one.
int lerInteiro(const QLineEdit *e) { return e->text().trimmed().toInt(); }

void aviso(const QString &t) { Untfuncoes::Mensagem(kAtencao, t); }

// Turns the stored status letter into the words of the grid. A letter outside the three is shown
// as it is rather than left blank. The screens decide what may be done by comparing the letter
// itself, never this text.
QString situacaoTexto(const QString &s)
{
    return s == QLatin1String("A") ? QStringLiteral("Transmissão Pendente")
           : s == QLatin1String("F") ? QStringLiteral("Transmitida")
           : s == QLatin1String("C") ? QStringLiteral("Cancelada")
                                     : s;
}

// A combo of one registry table, "code - description", its position the code.
void preencherCombo(QComboBox *c, const QString &tabela, const QString &codigo, const QString &descricao)
{
    // Cleared before the query, so a failed read leaves the combo empty instead of keeping old
    // rows; the line screen then reads "nothing chosen" from it. Table and column names are put
    // into the statement as text because a bound parameter cannot stand for a name, so callers
    // must pass fixed names, never typed ones.
    c->clear();
    DataSetPtr ds;
    if (MDDatabase(ModuloAtual()).Consultar(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(codigo, descricao, tabela), ds,
                                            TMDDatabase::ibtAuxiliar)
        != TMDDatabase::rsOk)
        return;
    // The integer code is stored as the item's data, and the line screen selects and reads by that
    // data (findData, currentData). The position in the list is not used, so gaps in the
    // registry's codes make no difference.
    for (ds->First(); !ds->Eof(); ds->Next())
        c->addItem(ds->Field(0).asString().trimmed() + QStringLiteral(" - ") + ds->Field(1).asString().trimmed(),
                   int(ds->Field(0).asInteger()));
}

// F2 on a CFOP field: the CFOP registry restricted by `f`; the chosen code put in the field.
bool pesquisarCFOP(QLineEdit *campo, const FiltroPesquisa &f)
{
    // The key goes in with an empty value and holds the chosen row's code when the search returns
    // true; on false it is not looked at. There is one key here, hence chave[0]; the searches that
    // also carry the store find their code in chave[1].
    QVector<TChave> chave{{QStringLiteral("CFO_CODIGO"), {}}};
    const bool ok = TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de CFOP "),
                                             {{QStringLiteral("Descrição"), QStringLiteral("CFO_DESCRICAO")},
                                              {QStringLiteral("Codigo"), QStringLiteral("CFO_CODIGO")}},
                                             {{QStringLiteral("CFO_CODIGO"), QStringLiteral("Código")},
                                              {QStringLiteral("CFO_DESCRICAO"), QStringLiteral("Descrição")}},
                                             chave, QStringLiteral("CADCFOP"), f.condicao, f.valores);
    if (ok)
        campo->setText(chave[0].Valor.trimmed());
    return ok;
}

// F2 on a nature-of-operation field: the store's natures; the chosen code put in the field.
bool pesquisarNatureza(QLineEdit *campo)
{
    // The natures belong to a store, and both this search and descreverNatureza use the module's
    // current one. A code picked here is therefore one that the description's query can find
    // afterwards.
    QVector<TChave> chave{{QStringLiteral("NOP_CODIGO"), {}}};
    const bool ok = TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Natureza da Operação "),
                                             {{QStringLiteral("Descrição"), QStringLiteral("NOP_DESCRICAO")},
                                              {QStringLiteral("Codigo"), QStringLiteral("NOP_CODIGO")}},
                                             {{QStringLiteral("NOP_CODIGO"), QStringLiteral("Código")},
                                              {QStringLiteral("NOP_DESCRICAO"), QStringLiteral("Descrição")}},
                                             chave, QStringLiteral("CADNATUREZAOP"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                             {{"LOJ", MDIdentity(ModuloAtual()).iLOJ_CODIGO}});
    if (ok)
        campo->setText(chave[0].Valor.trimmed());
    return ok;
}

// The nature typed left: its description, or the warning, the field cleared and the focus back.
void descreverNatureza(QLineEdit *codigo, QLineEdit *descricao)
{
    // Cleared before anything is read, so a blank or refused code never stands beside the
    // description of the code before it. A blank code is accepted in silence; whether the nature
    // is required is for the save to say.
    descricao->clear();
    if (codigo->text().trimmed().isEmpty())
        return;
    DataSetPtr ds;
    if (MDDatabase(ModuloAtual()).Consultar(QStringLiteral("SELECT NOP_DESCRICAO FROM CADNATUREZAOP WHERE LOJ_CODIGO = :L AND NOP_CODIGO = :N"),
                                            ds, TMDDatabase::ibtAuxiliar,
                                            {{"L", MDIdentity(ModuloAtual()).iLOJ_CODIGO}, {"N", lerInteiro(codigo)}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        // Reached when no row matches and also when the query itself fails. The code is emptied
        // before the message opens: should the field end its edit again meanwhile, the blank test
        // above stops it and the operator is not warned twice.
        codigo->clear();
        aviso(QStringLiteral("Código da Natureza da Operação não cadastrado."));
        codigo->setFocus();
        return;
    }
    descricao->setText(ds->Field(0).asString().trimmed());
}

// The description of a registered CFOP (empty when there is none).
QString descricaoCFOP(int cfop)
{
    DataSetPtr ds;
    // The test for 0 or less comes first, so an empty CFOP field, read as 0 by lerInteiro, costs
    // no query. A failed query and an unregistered code both give an empty text, with no message:
    // callers use this to describe, not to check.
    if (cfop <= 0
        || MDDatabase(ModuloAtual()).Consultar(QStringLiteral("SELECT CFO_DESCRICAO FROM CADCFOP WHERE CFO_CODIGO = :C"), ds,
                                               TMDDatabase::ibtAuxiliar, {{"C", cfop}})
               != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->Field(0).asString().trimmed();
}

// The grid of an invoice's lines: read-only, whole rows, the description column stretched.
QTableWidget *gradeLinhas(QWidget *pai, const QStringList &colunas, int largura, int altura)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(QStringLiteral("grdItens"));
    g->setColumnCount(int(colunas.size()));
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    // Column 2 must be the description in the captions passed by the caller, and the column count
    // has to be set before this line, since a section that does not exist cannot be given a resize
    // mode.
    g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    g->setMinimumSize(largura, altura);
    return g;
}

// The caller sets the row count first; an item placed outside the table is not taken by it.
// Writing over a filled cell is fine, because the table owns its items and deletes the one
// replaced.
void preencherLinha(QTableWidget *g, int linha, const QStringList &textos)
{
    for (int k = 0; k < textos.size(); ++k)
        g->setItem(linha, k, new QTableWidgetItem(textos.at(k)));
}

// Captions and fields side by side, `porLinha` pairs a row.
void camposRotulados(QGridLayout *g, QWidget *pai, std::initializer_list<std::pair<const char *, QWidget *>> campos, int porLinha)
{
    // Pairs fill the grid from its first row, so the grid must be empty there. With three pairs a
    // row, the fifth pair (n = 4) goes to row 4 / 3 = 1, its caption in column (4 % 3) * 2 = 2 and
    // its field in column 3.
    int n = 0;
    for (const auto &[rotulo, w] : campos) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), n / porLinha, (n % porLinha) * 2);
        g->addWidget(w, n / porLinha, (n % porLinha) * 2 + 1);
        ++n;
    }
}

// "Loja": the panel of the store list (the stores the user may open the screen on).
QWidget *painelLoja(QWidget *pai, QComboBox *&cbxLoja)
{
    // The combo comes back through `cbxLoja` still without stores: the opener fills it with
    // ComboLojas::Preencher under the screen's access name. Enabling or disabling this panel is
    // how the screens allow or forbid a change of store, so they test the panel before giving the
    // combo the focus.
    auto *pnl = new QWidget(pai);
    pnl->setObjectName(QStringLiteral("pnlLoja"));
    auto *loja = new QHBoxLayout(pnl);
    loja->setContentsMargins(0, 0, 0, 0);
    cbxLoja = ComboLojas::Criar(pnl);
    cbxLoja->setMinimumWidth(320);
    loja->addWidget(new QLabel(QStringLiteral("Loja"), pnl));
    loja->addWidget(cbxLoja);
    loja->addStretch(1);
    return pnl;
}

// "Finalidade": the invoice's purpose, its position the code less one.
QComboBox *comboFinalidade(QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("cbxFinalidade"));
    // The order of these texts carries the code: the invoice screens read the purpose as
    // currentIndex() + 1 and show it as the code less 1. "2 - Complementar" sits at position 1 and
    // is read back as 2, so an item may not be inserted or sorted.
    c->addItems({QStringLiteral("1 - Normal"), QStringLiteral("2 - Complementar"), QStringLiteral("3 - Ajuste")});
    return c;
}

// "Dados Nota Fiscal": the header screen's invoice, shown disabled on its dialogs; an NFC-e's
// (consumidor) names its consumer's document instead of the customer.
QWidget *painelDadosNota(QWidget *pai, const DadosNota &dados, bool consumidor = false)
{
    auto *pnl = new QWidget(pai);
    pnl->setObjectName(QStringLiteral("pnlDadosNota"));
    auto *cab = new QGridLayout(pnl);
    cab->setContentsMargins(0, 0, 0, 0);
    using CampoPainel = std::tuple<const char *, const char *, QString>;
    const QString data = dados.data.isEmpty() ? QStringLiteral("00/00/0000") : dados.data;
    // Each entry is object name, caption and value, laid on one row at columns 2k and 2k + 1: six
    // pairs in twelve columns for an NF-e, five pairs for an NFC-e. The values are copies of the
    // texts taken when the dialog is built and do not follow later changes.
    const QList<CampoPainel> campos = consumidor ? QList<CampoPainel>{{"edtNotaFiscal", "Nota Fiscal", dados.notaFiscal},
                                                          {"edtSerie", "Série", dados.serie},
                                                          {"dedDataNF", "Data", data},
                                                          {"edtControle", "Controle", dados.controle},
                                                          {"edtCPFCNPJ", "CPF/CNPJ", dados.cpfCnpj}}
                                           : QList<CampoPainel>{{"edtCodCliente", "Código", dados.codCliente},
                                                          {"edtCliente", "Cliente", dados.cliente},
                                                          {"edtNotaFiscal", "Nota Fiscal", dados.notaFiscal},
                                                          {"edtSerie", "Série", dados.serie},
                                                          {"dedDataNF", "Data", data},
                                                          {"edtControle", "Controle", dados.controle}};
    int k = 0;
    for (const auto &[nome, rotulo, valor] : campos) {
        QLineEdit *e = edicao(pnl, nome, true);
        e->setText(valor);
        cab->addWidget(new QLabel(QString::fromUtf8(rotulo), pnl), 0, k * 2);
        cab->addWidget(e, 0, k * 2 + 1);
        ++k;
    }
    pnl->setEnabled(false);
    return pnl;
}

// The five buttons of a dialog that keeps rows under a number, on its footer.
struct BotoesLancamento
{
    // Borrowed pointers: the buttons belong to the dialog's widgets, and each screen copies them
    // into members of its own.
    QPushButton *incluir, *excluir, *salvar, *cancelar, *fechar;
};
// Creates the buttons and places them in the footer in the order of the keys F3 to F7, but
// connects only the closing one. Each dialog connects the other four itself and opens or closes
// all five in its own EstadoBotao.
BotoesLancamento botoesLancamento(DialogoCadastro *d, bool consumidor = false)
{
    QWidget *c = d->corpo();
    // The NFC-e's screens name theirs as the rest of its screens do.
    const BotoesLancamento b =
        consumidor ? BotoesLancamento{botao(c, "btnIncluir", QStringLiteral("Incluir [F3]")), botao(c, "btnExcluir", QStringLiteral("Excluir [F4]")),
                                      botao(c, "btnSalvar", QStringLiteral("Salvar [F5]")), botao(c, "btnCancelar", QStringLiteral("Cancelar [F6]")),
                                      botao(c, "btnSair", QStringLiteral("Fechar [F7]"))}
                   : BotoesLancamento{botao(c, "btIncluir", QStringLiteral("&Incluir (F3)")), botao(c, "btExcluir", QStringLiteral("&Excluir (F4)")),
                                      botao(c, "btSalvar", QStringLiteral("&Salvar (F5)")), botao(c, "btCancelar", QStringLiteral("&Cancelar (F6)")),
                                      botao(c, "btFechar", QStringLiteral("&Fechar (F7)"))};
    d->adicionarBotoesRodape({b.incluir, b.excluir, b.salvar, b.cancelar, b.fechar});
    // Closing accepts the dialog, because rows saved in it are already in the invoice and there is
    // nothing left to refuse. An accepted result therefore does not prove a change: the NFC-e's
    // caller also looks at linhaCorrigida before it counts a line as corrected.
    QObject::connect(b.fechar, &QPushButton::clicked, d, &QDialog::accept);
    return b;
}

// A dialog of the manual NF-e opened: an error while it opens or runs is told with the dialog's own
// text and logged; the invoice's rows live in memory until the save, so nothing is left half
// written.
void abrirDialogo(const QString &erro, const std::function<void()> &abrir)
{
    // `abrir` runs here and now, on the caller's stack, so its lambda may capture locals by
    // reference. Only exceptions derived from std::exception are caught; anything else goes on to
    // the caller.
    try {
        abrir();
    } catch (const std::exception &e) {
        // The exception's own text goes to the log only. The operator reads the fixed sentence of
        // the dialog that failed.
        MDLogs->GravarLogTXT(erro + QStringLiteral(" ") + QString::fromUtf8(e.what()));
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), erro);
    }
}

// The save's last word: full access on the store, then the operator confirms the control number.
bool confirmarGravacao(int permissao, const QString &controle)
{
    // The level is tested before the question, so nobody is asked to confirm a save that would
    // then be refused. The invoice screens do not close their Save button by level, which makes
    // this the place where a level below 2 stops.
    if (permissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    return Untfuncoes::Confirmar(QStringLiteral("Confirma Controle de N.º %1 ?").arg(controle));
}

} // namespace

// The screens below open the product, customer and store registrations only through the hooks of
// this registry, called by chamarOuAvisar. The number passed is the record to open on, and 0 opens
// the registration with none chosen.
MENDRO_REGISTRO_GANCHOS(GanchosTelasNFe)

// ================= console =================

void TfrmConsNFe::ExibirForm(const QString &sTipoVendaNFe)
{
    TMDCore &md = ModuloAtual();
    // Calls TMDNFe::Liberar on every way out, the early return and an exception included. It is
    // declared before `frm`, so it is destroyed after it: the screen is gone before the object its
    // buttons call is released.
    struct Liberar
    {
        ~Liberar() { TMDNFe::Liberar(); }
    } liberar;
    TMDNFe::Obter(md).SetTipoNFe(sTipoVendaNFe);
    TfrmConsNFe frm(sTipoVendaNFe);
    if (!frm.preencherLojas())
        return;
    frm.setWindowState(Qt::WindowMaximized);
    frm.exec();
}

// Builds the console without running a search. The store list is filled afterwards by
// preencherLojas, which ExibirForm calls before the window is shown, and the last line closes the
// buttons that need rows, since there are none yet.
TfrmConsNFe::TfrmConsNFe(const QString &tipo) : DialogoCadastro(QStringLiteral("Consulta de Dados da NF-e"), nullptr, true), m_tipo(tipo)
{
    setObjectName(QStringLiteral("frmConsNFe"));
    QWidget *pai = corpo();
    pnlLoja = painelLoja(pai, cbxLoja);
    layoutCorpo()->addWidget(pnlLoja);
    // A store chosen becomes the current one (the combo's own doing) and the period follows.
    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this] {
        // The focus going to the start date also empties the grid through eventFilter, so rows
        // found for the store before do not stay under the new one.
        if (TMDLojas::ExibirCodigoLoja(cbxLoja->currentText()) > 0)
            edtDataInicial->setFocus();
    });
    auto *g = new QGridLayout;
    // Both dates start blank (their lowest date, shown as nothing) and no search runs.
    edtDataInicial = new CampoData(pai);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new CampoData(pai);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (CampoData *e : {edtDataInicial, edtDataFinal}) {
        e->PermitirVazio();
        e->Limpar();
    }
    cbxStatus = new QComboBox(pai);
    cbxStatus->setObjectName(QStringLiteral("cbxStatus"));
    // The search receives the chosen text itself, not its position, so rewording an item here
    // changes what PesquisarNFe is asked for.
    cbxStatus->addItems({QStringLiteral("TODOS"), QStringLiteral("Transmissão Pendente"), QStringLiteral("Transmitida"),
                         QStringLiteral("Cancelada")});
    edtControle = edicao(pai, "edtControle");
    edtControle->setMaxLength(3);
    edtControle->setValidator(new QIntValidator(0, 999, edtControle));
    edtCliente = edicao(pai, "edtCliente");
    edtCliente->setValidator(new QIntValidator(0, 99999, edtCliente));
    edtNomeCliente = edicao(pai, "edtNomeCliente", true);
    // Only a sale has a customer to search by; on entry and exit invoices the store itself is the
    // recipient. The look-up button is closed by the same test, and pesquisarCliente refuses while
    // the field is disabled.
    edtCliente->setEnabled(tipo == QLatin1String("V"));
    g->addWidget(new QLabel(QStringLiteral("Período:"), pai), 0, 0);
    g->addWidget(edtDataInicial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), pai), 0, 2);
    g->addWidget(edtDataFinal, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Status:"), pai), 0, 4);
    g->addWidget(cbxStatus, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Controle:"), pai), 1, 0);
    g->addWidget(edtControle, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), pai), 1, 2);
    g->addWidget(edtCliente, 1, 3);
    btPesquisarCliente = botao(pai, "btPesquisarCliente", QStringLiteral("[F2]"));
    btPesquisarCliente->setFocusPolicy(Qt::NoFocus);
    btPesquisarCliente->setEnabled(tipo == QLatin1String("V"));
    connect(btPesquisarCliente, &QPushButton::clicked, this, [this] { (void)pesquisarCliente(); });
    g->addWidget(btPesquisarCliente, 1, 4);
    g->addWidget(edtNomeCliente, 1, 5, 1, 2);
    g->setColumnStretch(6, 1);
    layoutCorpo()->addLayout(g);
    connect(edtCliente, &QLineEdit::editingFinished, this, [this] {
        // The name goes first, so it never stands beside a code it does not belong to. A blank
        // code is accepted and reaches the search as 0; a zero or unregistered one is wiped, told
        // and gets the focus back. pesquisarCliente emits this same signal, so a picked code
        // passes through the same steps.
        edtNomeCliente->clear();
        const int c = lerInteiro(edtCliente);
        if (edtCliente->text().trimmed().isEmpty())
            return;
        if (c <= 0) {
            edtCliente->clear();
            aviso(QStringLiteral("Código inválido."));
            edtCliente->setFocus();
            return;
        }
        DataSetPtr ds;
        if (MDDatabase(ModuloAtual()).Consultar(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :L AND CLI_CODIGO = :C"), ds,
                                                TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(ModuloAtual()).iLOJ_CODIGO}, {"C", c}})
                != TMDDatabase::rsOk
            || ds->IsEmpty()) {
            edtCliente->clear();
            aviso(QStringLiteral("Cliente não encontrado."));
            edtCliente->setFocus();
            return;
        }
        edtNomeCliente->setText(ds->Field(0).asString().trimmed());
    });

    grdNFe = new QTableWidget(pai);
    grdNFe->setObjectName(QStringLiteral("grdNFe"));
    const QStringList colunas{QStringLiteral("Sel."),   QStringLiteral("Controle"), QStringLiteral("Nº NF-e"), QStringLiteral("Emissão"),
                              QStringLiteral("Destinatário"), QStringLiteral("Valor"), QStringLiteral("Status")};
    grdNFe->setColumnCount(int(colunas.size()));
    grdNFe->setHorizontalHeaderLabels(colunas);
    grdNFe->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNFe->setSelectionMode(QAbstractItemView::SingleSelection);
    grdNFe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNFe->verticalHeader()->setVisible(false);
    // Section 4 is the recipient's name. The captions are seven: the tick in column 0 and the six
    // texts that preencherGrade writes in columns 1 to 6, in this order. A column added here has
    // to be added there at the same place.
    grdNFe->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    grdNFe->setMinimumSize(900, 320);
    layoutCorpo()->addWidget(grdNFe, 1);
    // The tick lives in m_linhas, not in the check box. marcar sets the box from the list's value,
    // so the two agree even when the click has already changed the box by itself. The range test
    // covers a click on a row whose list was emptied meanwhile.
    connect(grdNFe, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c == 0 && r >= 0 && r < m_linhas.size())
            marcar(r, !m_linhas.at(r).SELECIONADO);
    });

    btConsultar = botao(pai, "btConsultar", QStringLiteral("Consultar [F2]"));
    btIncluir = botao(pai, "btIncluir", QStringLiteral("Incluir [F3]"));
    btAlterar = botao(pai, "btAlterar", QStringLiteral("Alterar [F4]"));
    btDetalhes = botao(pai, "btDetalhes", QStringLiteral("Detalhes [F5]"));
    btImprimir = botao(pai, "btImprimir", QStringLiteral("Imprimir [F6]"));
    btFechar = botao(pai, "btFechar", QStringLiteral("Fechar [F7]"));
    btCancelar = botao(pai, "btCancelar", QStringLiteral("Cancelar [F8]"));
    btTransmitir = botao(pai, "btTransmitir", QStringLiteral("Transmitir [F9]"));
    btSefaz = botao(pai, "btSefaz", QStringLiteral("Sefaz [10]"));
    adicionarBotoesRodape({btConsultar, btIncluir, btAlterar, btDetalhes, btImprimir, btFechar, btCancelar, btTransmitir, btSefaz});
    connect(btConsultar, &QPushButton::clicked, this, &TfrmConsNFe::btConsultarClick);
    connect(btIncluir, &QPushButton::clicked, this, &TfrmConsNFe::btIncluirClick);
    connect(btAlterar, &QPushButton::clicked, this, [this] { btAlterarClick(false); });
    connect(btDetalhes, &QPushButton::clicked, this, [this] { btAlterarClick(true); });
    connect(btImprimir, &QPushButton::clicked, this, &TfrmConsNFe::btImprimirClick);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmConsNFe::btCancelarClick);
    connect(btTransmitir, &QPushButton::clicked, this, &TfrmConsNFe::btTransmitirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btSefaz, &QPushButton::clicked, this, [] { TMDNFe::Obter(ModuloAtual()).VerificaStatusSEFAZ(); });
    for (QWidget *w : std::initializer_list<QWidget *>{cbxLoja, edtDataInicial, edtDataFinal, cbxStatus, edtControle})
        w->installEventFilter(this);
    estadoBotoes();
}

// Entering one of the watched filter fields drops the rows found and closes the row buttons, so
// nothing is done to a list whose filters are being changed. The colour is set on entering and
// taken off on leaving, and the event always goes on to the base class.
bool TfrmConsNFe::eventFilter(QObject *o, QEvent *e)
{
    // The window getting the focus back (a dialog over it closed) is no entering of the field.
    const auto entrou = [e] {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    };
    if (e->type() == QEvent::FocusIn && o->isWidgetType() && entrou()) {
        m_linhas.clear();
        preencherGrade();
        estadoBotoes();
        Untfuncoes::MudaCor(static_cast<QWidget *>(o), QLatin1Char('E'));
    } else if (e->type() == QEvent::FocusOut && o->isWidgetType()) {
        Untfuncoes::MudaCor(static_cast<QWidget *>(o), QLatin1Char('S'));
    }
    return DialogoCadastro::eventFilter(o, e);
}

bool TfrmConsNFe::pesquisarCliente()
{
    if (!edtCliente->isEnabled())
        return false;
    // The keys come back in the order given, store first and customer second, which is why the
    // code is read from chave[1].
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("CLI_CODIGO"), {}}};
    const bool ok = TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Cliente"), {{QStringLiteral("Nome"), QStringLiteral("CLI_NOME")}},
                                             {{QStringLiteral("CLI_NOME"), QStringLiteral("Nome")}, {QStringLiteral("CLI_CODIGO"), QStringLiteral("Código")}},
                                             chave, QStringLiteral("CADCLIENTE"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                             {{"LOJ", MDIdentity->iLOJ_CODIGO}});
    // The focus returns to the field whether or not a customer was picked. It must be there before
    // editingFinished is emitted below, as it would be if the operator had typed the code and
    // pressed Enter.
    edtCliente->setFocus();
    if (!ok)
        return false;
    edtCliente->setText(chave[1].Valor.trimmed());
    Q_EMIT edtCliente->editingFinished(); // confirmed as with Enter
    return true;
}

// Each kind of invoice has its own access name, so a user may be let into the sales console and
// kept out of the stock ones. preencherLojas asks for the stores under this name. Whatever is not
// "E" or "S", the sale's "V" included, takes the sales name.
QString TfrmConsNFe::ChaveAcesso(const QString &tipo)
{
    return tipo == QLatin1String("E")   ? QStringLiteral("FRMCONSNFEENTRADA")
           : tipo == QLatin1String("S") ? QStringLiteral("FRMCONSNFESAIDA")
                                        : QStringLiteral("frmConsNFe");
}

bool TfrmConsNFe::preencherLojas()
{
    return ComboLojas::Preencher(pnlLoja, cbxLoja, ChaveAcesso(m_tipo));
}

// `linha` is an index of m_linhas and of the grid alike, and the caller has checked its range. The
// grid's cell is tested because the list may change before its row is drawn.
void TfrmConsNFe::marcar(int linha, bool marcado)
{
    m_linhas[linha].SELECIONADO = marcado;
    if (QTableWidgetItem *it = grdNFe->item(linha, 0))
        it->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// The buttons depend on there being rows, not on there being ticks. A handler called with nothing
// ticked tells the operator so itself.
void TfrmConsNFe::estadoBotoes()
{
    const bool tem = !m_linhas.isEmpty();
    for (QPushButton *b : {btAlterar, btDetalhes, btImprimir, btCancelar, btTransmitir})
        b->setEnabled(tem);
}

void TfrmConsNFe::preencherGrade()
{
    // Rows are written in the order of m_linhas, so a row number of the grid is also an index of
    // the list; sorting the grid alone would break the ticks and the cancellation. An invoice
    // without a number yet (VNE_NUMERO 0) shows a blank cell, not a zero.
    grdNFe->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaNFe &l = m_linhas.at(r);
        auto *sel = new QTableWidgetItem;
        sel->setCheckState(l.SELECIONADO ? Qt::Checked : Qt::Unchecked);
        grdNFe->setItem(r, 0, sel);
        const QStringList textos{QString::number(l.VNE_CONTROLE), l.VNE_NUMERO > 0 ? QString::number(l.VNE_NUMERO) : QString(),
                                 l.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")), l.CLI_NOME, dinheiro(l.VEN_VLRTOTAL),
                                 situacaoTexto(l.VEN_SITUACAO)};
        for (int c = 0; c < textos.size(); ++c)
            grdNFe->setItem(r, c + 1, new QTableWidgetItem(textos.at(c)));
    }
    grdNFe->resizeColumnsToContents();
}

// Runs both for the operator's own search and as the refresh after an operation. The rows come
// back unticked from the search's point of view: whatever was ticked before belongs to the list
// that PesquisarNFe now replaces.
void TfrmConsNFe::btConsultarClick()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
    if (loja <= 0) {
        aviso(QStringLiteral("Selecione uma Loja."));
        if (pnlLoja->isEnabled())
            cbxLoja->setFocus();
        return;
    }
    // The filter below is given no store, so the module's current one must be set before
    // PesquisarNFe runs. The customer look-ups of this screen read the same value.
    MDIdentity->iLOJ_CODIGO = loja;
    FiltroNFe f;
    // A blank date field holds its lowest date; after an operation the refresh takes today there.
    for (CampoData *e : {edtDataInicial, edtDataFinal}) {
        if (m_atualizacao && e->Vazio())
            e->setDate(QDate::currentDate());
        (e == edtDataInicial ? f.inicio : f.fim) = e->Data();
    }
    f.tipo = m_tipo;
    f.venda = lerInteiro(edtControle);
    f.status = cbxStatus->currentText();
    f.cliente = lerInteiro(edtCliente);
    QString texto;
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    const bool achou = PesquisarNFe(ModuloAtual(), f, m_linhas, texto);
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
    // The flag serves a single search. The operation handlers raise it just before calling this
    // method; it is lowered here so that a search the operator starts with blank dates is not
    // filled with today's date.
    m_atualizacao = false;
    if (!achou)
        m_linhas.clear();
    preencherGrade();
    estadoBotoes();
    if (achou) {
        grdNFe->setFocus();
        return;
    }
    aviso(texto);
    // A bad end date, or one before the start, is the end date's to mend; a bad start date and a
    // search that found nothing go back to the start date.
    QDateEdit *campo = f.inicio.isValid() && (!f.fim.isValid() || f.fim < f.inicio) ? edtDataFinal : edtDataInicial;
    // The field focused here is one of those watched by eventFilter, so this focus empties the
    // grid once more. That changes nothing, as the list was cleared above when the search gave no
    // rows.
    campo->setFocus();
    campo->selectAll();
}

void TfrmConsNFe::btIncluirClick()
{
    // Only a new invoice needs the cash register open at this point; the test comes before the
    // screen is built, so nothing typed is lost to it.
    if (!TMDCaixa(ModuloAtual()).CaixaAberto()) {
        aviso(QStringLiteral("O caixa não está aberto."));
        return;
    }
    // A control of 0 and an empty date mean a new invoice: TfrmVdNFe::ExibirForm loads a stored
    // one only for a control above 0. The list is searched again on return, whether or not the
    // operator saved.
    TfrmVdNFe::ExibirForm(m_tipo, 0, QDate(), false, false);
    m_atualizacao = true;
    btConsultarClick();
}

void TfrmConsNFe::btAlterarClick(bool detalhe)
{
    // `marcada` says that something was ticked, `alguma` that at least one ticked invoice could be
    // opened. With one pending and one transmitted invoice ticked, a change opens only the pending
    // one and gives no warning; with only the transmitted one ticked, the second warning is shown.
    bool marcada = false, alguma = false;
    // Walks a copy of the list. Each screen opened runs its own event loop, and a focus event in
    // the console during it could clear m_linhas while the loop still holds a row of it.
    for (const LinhaNFe &l : QList<LinhaNFe>(m_linhas)) {
        if (!l.SELECIONADO)
            continue;
        marcada = true;
        if (!detalhe && l.VEN_SITUACAO != QLatin1String("A"))
            continue;
        alguma = true;
        TfrmVdNFe::ExibirForm(m_tipo, l.VEN_CONTROLE, l.CAI_DATA, detalhe, !detalhe);
    }
    if (!marcada)
        aviso(QStringLiteral("É necessário selecionar uma NF-e."));
    else if (!alguma)
        aviso(QStringLiteral("É necessário selecionar uma NF-e TRANSMISSÃO PENDENTE."));
    // Only a change calls for a new search. Looking at details alters nothing, so the grid and its
    // ticks stay as they are.
    if (alguma && !detalhe) {
        m_atualizacao = true;
        btConsultarClick();
    }
}

// Sends each ticked pending invoice in turn; the result of one does not stop the next. The search
// then runs in any case, so the new status and number are read from the database, and the warnings
// open over the refreshed grid.
void TfrmConsNFe::btTransmitirClick()
{
    bool marcada = false, alguma = false;
    for (const LinhaNFe &l : QList<LinhaNFe>(m_linhas)) {
        if (!l.SELECIONADO)
            continue;
        marcada = true;
        if (l.VEN_SITUACAO != QLatin1String("A"))
            continue;
        alguma = true;
        (void)TMDNFe::Obter(ModuloAtual()).EnviarNFe(l.VEN_CONTROLE, l.CAI_DATA); // told to the operator
    }
    m_atualizacao = true;
    btConsultarClick();
    if (!marcada)
        aviso(QStringLiteral("É necessário selecionar uma NF-e."));
    else if (!alguma)
        aviso(QStringLiteral("É necessário selecionar uma NF-e TRANSMISSÃO PENDENTE."));
}

// Works as the sending does, with "F" as the condition: a ticked invoice in another status is
// passed over without a message of its own, and the warning comes only when none of the ticked
// ones could be printed.
void TfrmConsNFe::btImprimirClick()
{
    bool marcada = false, alguma = false;
    for (const LinhaNFe &l : QList<LinhaNFe>(m_linhas)) {
        if (!l.SELECIONADO)
            continue;
        marcada = true;
        if (l.VEN_SITUACAO != QLatin1String("F"))
            continue;
        alguma = true;
        (void)TMDNFe::Obter(ModuloAtual()).ImprimirNFe(l.VEN_CONTROLE, l.CAI_DATA); // told to the operator
    }
    m_atualizacao = true;
    btConsultarClick();
    if (!marcada)
        aviso(QStringLiteral("É necessário selecionar uma NF-e."));
    else if (!alguma)
        aviso(QStringLiteral("É necessário selecionar uma NF-e TRANSMITIDA."));
}

void TfrmConsNFe::btCancelarClick()
{
    bool marcada = false, alguma = false;
    const QList<LinhaNFe> lista = m_linhas;
    // The walk goes from the current row down to the end. With no current row, currentRow() is -1
    // and qMax makes it start at row 0. The list is a copy, since the questions and the
    // cancellations run event loops of their own.
    for (int r = qMax(0, grdNFe->currentRow()); r < lista.size(); ++r) {
        const LinhaNFe &l = lista.at(r);
        if (!l.SELECIONADO)
            continue;
        marcada = true;
        // A transmitted invoice is cancelled with its access key and protocol, without the
        // question below. The `continue` keeps it away from the branch that deals with invoices
        // never sent.
        if (l.VEN_SITUACAO == QLatin1String("F")) {
            alguma = true;
            (void)TMDNFe::Obter(ModuloAtual()).CancelarNFe(l.VNE_CHAVENFE, l.VNE_PROTOCOLO, l.VEN_CONTROLE, l.CAI_DATA, false);
            continue;
        }
        // Asked for each ticked invoice that is not transmitted. A "No" leaves the loop for good:
        // invoices already cancelled in this pass stay cancelled, and those further down are not
        // reached.
        if (!Untfuncoes::Confirmar(QStringLiteral("A nota que você selecionou não está Transmitida.\rApós o cancelamento não será "
                                                  "possível sua transmissão!\rDeseja continuar?"), false, 2))
            return; // the whole operation ends here
        // Only a pending document is cancelled here: one cancelled already ("C") is left as it is,
        // since cancelling it a second time would write a second cancellation of its sale.
        if (l.VEN_SITUACAO == QLatin1String("A") && l.VNE_NUMERO == 0) {
            // Without a number drawn the invoice has no access key or protocol, so both go empty,
            // and the last argument is true where the transmitted case passes false.
            alguma = true;
            (void)TMDNFe::Obter(ModuloAtual()).CancelarNFe(QString(), QString(), l.VEN_CONTROLE, l.CAI_DATA, true);
        }
    }
    m_atualizacao = true;
    btConsultarClick();
    if (!marcada)
        aviso(QStringLiteral("É necessário selecionar uma NF-e."));
    else if (!alguma)
        aviso(QStringLiteral("É necessário selecionar uma NF-e TRANSMITIDA/TRANSMISSÃO PENDENTE."));
}

bool TfrmConsNFe::escFecha(const QWidget *campo) const
{
    return campo == cbxLoja;
}

void TfrmConsNFe::keyPressEvent(QKeyEvent *e)
{
    // Keys held with Shift, Ctrl or Alt go to the base class, so Alt+F4, for one, is not taken for
    // the F4 of this screen. The other screens open their key handling with the same test.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoCadastro::keyPressEvent(e);
    // Esc moves back one control: from the start date to the store list (when it can be chosen),
    // and from the store list out of the console.
    if (e->key() == Qt::Key_Escape && focusWidget() == edtDataInicial && pnlLoja->isEnabled()) {
        cbxLoja->setFocus(Qt::BacktabFocusReason);
        return;
    }
    const QMap<int, QPushButton *> teclas{{Qt::Key_F2, btConsultar}, {Qt::Key_F3, btIncluir}, {Qt::Key_F4, btAlterar},
                                         {Qt::Key_F5, btDetalhes},   {Qt::Key_F6, btImprimir}, {Qt::Key_F7, btFechar},
                                         {Qt::Key_F8, btCancelar},   {Qt::Key_F9, btTransmitir}};
    // A mapped key ends here even when its button is closed, so it does not fall through to the
    // base class and do something else. Going through click() keeps keyboard and mouse on one
    // path, with the same enabled test.
    if (QPushButton *b = teclas.value(e->key()); b) {
        if (b->isEnabled())
            b->click();
        return;
    }
    DialogoCadastro::keyPressEvent(e);
}

// ================= item entry =================

TfrmVdItemNFe::TfrmVdItemNFe(NFeManual &nf, const QString &tipo, int permissao, const DadosNota &dados, int cfopPadrao, bool detalhe,
                             QWidget *pai)
    : TfrmVdItemNFe(nf, tipo, permissao, dados, cfopPadrao, detalhe, pai, Gemea{QStringLiteral("Itens da Nota Fiscal Eletrônica"), false})
{
}

// Builds the screen for both documents: `gemea` brings the title and the flag that changes the
// names, the header panel and the extra column and turns off the panel's own Enter and focus
// rules. While this constructor runs, calls such as EstadoBotao use this class's version, since
// C++ does not reach a derived class still being built; TfrmVdItemNFCe calls its own afterwards.
TfrmVdItemNFe::TfrmVdItemNFe(NFeManual &nf, const QString &tipo, int permissao, const DadosNota &dados, int cfopPadrao, bool detalhe,
                             QWidget *pai, const Gemea &gemea)
    : DialogoCadastro(gemea.titulo, pai, true), m_nf(nf), m_tipo(tipo), m_permissao(permissao), m_cfopPadrao(cfopPadrao), m_detalhe(detalhe),
      m_consumidor(gemea.consumidor)
{
    setObjectName(m_consumidor ? QStringLiteral("frmVdItemNFCe") : QStringLiteral("frmVdItemNFe"));
    QWidget *c = corpo();
    // "Dados Nota Fiscal": the header's invoice, shown.
    pnlDadosNota = painelDadosNota(c, dados, m_consumidor);
    auto *titulo = new QLabel(QStringLiteral("Dados Nota Fiscal"), c);
    titulo->setObjectName(QStringLiteral("Panel1"));
    layoutCorpo()->addWidget(titulo);
    layoutCorpo()->addWidget(pnlDadosNota);

    auto *linha = new QHBoxLayout;
    edtNumLancto = edicao(c, "edtNumLancto");
    edtNumLancto->setMaxLength(5);
    // The pattern lets the field be empty, which is not an error here: entrarLancto and
    // confirmarLancto put the next number in a blank field. Whether the digits make a usable
    // number is for SequenciaNFe to say, with 0 for one that does not.
    edtNumLancto->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edtNumLancto));
    edtNumLancto->installEventFilter(this);
    linha->addWidget(new QLabel(QStringLiteral("Lancto"), c));
    linha->addWidget(edtNumLancto);
    pnlCadastro = new QWidget(c);
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    auto *cad = new QHBoxLayout(pnlCadastro);
    cad->setContentsMargins(0, 0, 0, 0);
    cedItem = edicao(pnlCadastro, "cedItem");
    cedItem->setMaxLength(15); // a product code or its bar code
    cedItem->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), cedItem));
    edtItem = edicao(pnlCadastro, "edtItem", true);
    edtItem->setMaxLength(40);
    edtUnNF = edicao(pnlCadastro, "edtUnNF", true);
    edtUnNF->setMaxLength(3);
    edtUnNF->setFocusPolicy(Qt::NoFocus);
    cad->addWidget(new QLabel(QStringLiteral("Código"), pnlCadastro));
    cad->addWidget(cedItem);
    cad->addWidget(new QLabel(QStringLiteral("Produto"), pnlCadastro));
    cad->addWidget(edtItem, 1);
    cad->addWidget(new QLabel(QStringLiteral("Un. (NF)"), pnlCadastro));
    cad->addWidget(edtUnNF);
    linha->addWidget(pnlCadastro, 1);
    layoutCorpo()->addLayout(linha);

    pnlItensNota = new QWidget(c);
    pnlItensNota->setObjectName(QStringLiteral("pnlItensNota"));
    auto *f = new QGridLayout(pnlItensNota);
    f->setContentsMargins(0, 0, 0, 0);
    ccyQtdeNF = edicao(pnlItensNota, "ccyQtdeNF");
    // The unit price cannot be typed: it comes with the product. lerCampos still reads it back
    // from this field, so whatever puts a price in `item` must show it with mostrarCampos before
    // the next lerCampos, or the old text would overwrite it.
    ccyVlrNF = edicao(pnlItensNota, "ccyVlrNF", true);
    ccyVlrNF->setFocusPolicy(Qt::NoFocus);
    ccyVlrTotal = edicao(pnlItensNota, "ccyVlrTotal");
    Untfuncoes::CampoValor(ccyQtdeNF, 4);
    Untfuncoes::CampoValor(ccyVlrNF, 4);
    Untfuncoes::CampoValor(ccyVlrTotal, 4);
    ccyQtdeNF->setMaxLength(11);
    cedCFOP = edicao(pnlItensNota, "cedCFOP");
    cedCFOP->setMaxLength(4);
    cedCFOP->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), cedCFOP));
    edtCFO_DESCRICAO = edicao(pnlItensNota, "edtCFO_DESCRICAO", true);
    edtCFO_DESCRICAO->setFocusPolicy(Qt::NoFocus);
    lblQtde = new QLabel(QStringLiteral("Qtde.(___)"), pnlItensNota);
    lblVlrUn = new QLabel(QStringLiteral("Valor. Un.(___)"), pnlItensNota);
    f->addWidget(lblQtde, 0, 0);
    f->addWidget(ccyQtdeNF, 0, 1);
    f->addWidget(lblVlrUn, 0, 2);
    f->addWidget(ccyVlrNF, 0, 3);
    f->addWidget(new QLabel(QStringLiteral("Valor Total"), pnlItensNota), 0, 4);
    f->addWidget(ccyVlrTotal, 0, 5);
    f->addWidget(new QLabel(QStringLiteral("CFOP"), pnlItensNota), 1, 0);
    f->addWidget(cedCFOP, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Descrição"), pnlItensNota), 1, 2);
    f->addWidget(edtCFO_DESCRICAO, 1, 3, 1, 3);

    pgcImposto = new QTabWidget(pnlItensNota);
    pgcImposto->setObjectName(QStringLiteral("pgcImposto"));
    auto pagina = [&](const QString &titulo) {
        auto *w = new QWidget(pgcImposto);
        auto *g = new QGridLayout(w);
        for (int col : {1, 3, 5})
            g->setColumnStretch(col, 1);
        pgcImposto->addTab(w, titulo);
        return g;
    };
    // Creates an amount field and files it in `campos` under its Campo key, through which the rest
    // of the screen finds it. Positions run three pairs a row: position 7 goes to row 2, caption
    // in column 2, field in column 3. The third argument of CampoValor is false for the COFINS
    // value alone, as its Enter does not go on to another field.
    auto campo = [&](QGridLayout *g, int pos, Campo k, const char *nome, const QString &rotulo) {
        QLineEdit *e = edicao(g->parentWidget(), nome);
        Untfuncoes::CampoValor(e, 4, k != Campo::VlrCOFINS); // the last field's Enter saves
        e->setMinimumWidth(130);
        campos.insert(k, e);
        g->addWidget(new QLabel(rotulo, g->parentWidget()), pos / 3, (pos % 3) * 2);
        g->addWidget(e, pos / 3, (pos % 3) * 2 + 1);
    };
    auto combo = [&](QGridLayout *g, int pos, const char *nome, const QString &rotulo) {
        auto *cb = new QComboBox(g->parentWidget());
        cb->setObjectName(QString::fromLatin1(nome));
        g->addWidget(new QLabel(rotulo, g->parentWidget()), pos / 3, (pos % 3) * 2);
        g->addWidget(cb, pos / 3, (pos % 3) * 2 + 1);
        return cb;
    };
    // The CST always takes the first pair of its page. The positions given to the other fields
    // must leave that place free, which is why the ICMS page goes on at 1 and the PIS and COFINS
    // pages at 3.
    auto cst = [&](QGridLayout *g, const char *nome) {
        QLineEdit *e = edicao(g->parentWidget(), nome);
        e->setMaxLength(2);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), e)); // digits only
        e->setToolTip(QStringLiteral("Código de Situação Tributária"));
        g->addWidget(new QLabel(QStringLiteral("CST"), g->parentWidget()), 0, 0);
        g->addWidget(e, 0, 1);
        return e;
    };
    QGridLayout *icms = pagina(QStringLiteral("ICMS"));
    edtICM_CST = cst(icms, "edtICM_CST");
    cbxOCS_CODIGO = combo(icms, 1, "cbxOCS_CODIGO", QStringLiteral("Origem"));
    cbxCMI_CODIGO = combo(icms, 2, "cbxCMI_CODIGO", QStringLiteral("Modalidade BC ICMS"));
    campo(icms, 3, Campo::BCICMS, "ccyVIN_BCICMS", QStringLiteral("BC ICMS"));
    campo(icms, 4, Campo::AliqICMS, "ccyVIN_ALIQICMS", QStringLiteral("ICMS"));
    campo(icms, 5, Campo::RedBC, "ccyVIN_ALIQICMSREDBC", QStringLiteral("Redução BC (%)"));
    campo(icms, 6, Campo::VlrICMS, "ccyVIN_VLRICMS", QStringLiteral("Valor ICMS"));
    cbxCMS_CODIGO = combo(icms, 7, "cbxCMS_CODIGO", QStringLiteral("Modalidade BC ICMS ST"));
    campo(icms, 8, Campo::BCSTRet, "ccyVIN_BCICMSSTRET", QStringLiteral("BC ST Retido"));
    campo(icms, 9, Campo::VlrSTRet, "ccyVIN_VLRICMSSTRET", QStringLiteral("Valor ST Retido"));
    campo(icms, 10, Campo::BCST, "ccyVIN_BCICMSST", QStringLiteral("BC ICMS ST "));
    campo(icms, 11, Campo::AliqST, "ccyVIN_ALIQICMSST", QStringLiteral("ICMS ST"));
    campo(icms, 12, Campo::RedBCST, "ccyVIN_ALIQICMSREDBCST", QStringLiteral("Redução BC ST (%)"));
    campo(icms, 13, Campo::VlrST, "ccyVIN_VLRICMSST", QStringLiteral("Valor ICMS ST"));
    // IPI is never entered here: its page stays hidden.
    pagina(QStringLiteral("IPI"));
    // Hidden, the page still counts as tab 1, so PIS, COFINS and CSOSN are tabs 2, 3 and 4.
    // mostrarCampos shows or hides tab 4 by that number; taking the IPI page out would move the
    // others down by one.
    pgcImposto->setTabVisible(1, false);
    QGridLayout *pis = pagina(QStringLiteral("PIS"));
    edtPIS_CST = cst(pis, "edtPIS_CST");
    campo(pis, 3, Campo::BCPIS, "ccyVIN_BCPIS", QStringLiteral("BC PIS"));
    campo(pis, 4, Campo::QtdeBCPIS, "ccyVIN_QTDEBCPIS", QStringLiteral("Qtde BC PIS"));
    campo(pis, 5, Campo::AliqPISPerc, "ccyVIN_ALIQPISPERC", QStringLiteral("Aliq. PIS (%)"));
    campo(pis, 6, Campo::AliqPISValor, "ccyVIN_ALIQPISVALOR", QStringLiteral("Aliq. PIS ($)"));
    campo(pis, 7, Campo::VlrPIS, "ccyVIN_VLRPIS", QStringLiteral("Valor PIS Total"));
    QGridLayout *cof = pagina(QStringLiteral("COFINS"));
    edtCOF_CST = cst(cof, "edtCOF_CST");
    campo(cof, 3, Campo::BCCOFINS, "ccyVIN_BCCOFINS", QStringLiteral("BC COFINS"));
    campo(cof, 4, Campo::QtdeBCCOFINS, "ccyVIN_QTDEBCCOFINS", QStringLiteral("Qtde BC COFINS"));
    campo(cof, 5, Campo::AliqCOFINSPerc, "ccyVIN_ALIQCOFINSPERC", QStringLiteral("Aliq. COFINS (%)"));
    campo(cof, 6, Campo::AliqCOFINSValor, "ccyVIN_ALIQCOFINSVALOR", QStringLiteral("Aliq. COFINS ($)"));
    campo(cof, 7, Campo::VlrCOFINS, "ccyVIN_VLRCOFINS", QStringLiteral("Valor COFINS Total"));
    QGridLayout *csosn = pagina(QStringLiteral("CSOSN"));
    cbxCSO_CODIGO = combo(csosn, 0, "cbxCSO_CODIGO", QStringLiteral("CSOSN"));
    campo(csosn, 3, Campo::AliqSimples, "ccyVIN_ALIQSIMPLES", QStringLiteral("ICMS Simples Nacional (%)"));
    campo(csosn, 4, Campo::VlrSimples, "ccyVIN_VLRICMSSIMPLES", QStringLiteral("Valor ICMS Simples Nacional"));
    f->addWidget(pgcImposto, 2, 0, 1, 6);
    layoutCorpo()->addWidget(pnlItensNota);
    preencherCombo(cbxOCS_CODIGO, QStringLiteral("CADORIGEMCST"), QStringLiteral("OCS_CODIGO"), QStringLiteral("OCS_DESCRICAO"));
    preencherCombo(cbxCMI_CODIGO, QStringLiteral("CADMODBCICMS"), QStringLiteral("CMI_CODIGO"), QStringLiteral("CMI_DESCRICAO"));
    preencherCombo(cbxCMS_CODIGO, QStringLiteral("CADMODBCICMSST"), QStringLiteral("CMS_CODIGO"), QStringLiteral("CMS_DESCRICAO"));
    preencherCombo(cbxCSO_CODIGO, QStringLiteral("CADCSOSN"), QStringLiteral("CSO_CODIGO"), QStringLiteral("CSO_DESCRICAO"));

    dbgItensNota = new QTableWidget(c);
    dbgItensNota->setObjectName(QStringLiteral("dbgItensNota"));
    QStringList colunas{
        QStringLiteral("Lancto"), QStringLiteral("Código"), QStringLiteral("GTIN"), QStringLiteral("Descrição"), QStringLiteral("Un NF"),
        QStringLiteral("Qtde"), QStringLiteral("Valor Un"), QStringLiteral("Desconto"), QStringLiteral("Valor Total"), QStringLiteral("CF"),
        QStringLiteral("CFOP"), QStringLiteral("ICM CST"),
        QStringLiteral("BC ICMS"), QStringLiteral("Alíq. ICMS"), QStringLiteral("VLR ICMS"), QStringLiteral("BC ICMS ST"),
        QStringLiteral("Alíq. ICMS ST"), QStringLiteral("VLR ICMS ST"), QStringLiteral("IPI CST"), QStringLiteral("BC IPI"),
        QStringLiteral("Alíq. IPI"), QStringLiteral("Valor IPI"), QStringLiteral("PIS CST"), QStringLiteral("BC PIS"),
        QStringLiteral("Qtde BC PIS"), QStringLiteral("Alíq. PIS PERC"), QStringLiteral("Alíq. PIS VALOR"), QStringLiteral("Valor PIS"),
        QStringLiteral("COF CST"), QStringLiteral("BC COFINS"), QStringLiteral("Qtde BC COFINS"), QStringLiteral("Alíq. COFINS Perc."),
        QStringLiteral("Alíq. COFINS Valor"), QStringLiteral("Valor COFINS")};
    // The extra column goes at the end, so the positions of the others are the same on both
    // screens. mostrarGrade fills it by columnCount() - 1 for the same reason.
    if (m_consumidor)
        colunas << QStringLiteral("NCM");
    dbgItensNota->setColumnCount(int(colunas.size()));
    dbgItensNota->setHorizontalHeaderLabels(colunas);
    dbgItensNota->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgItensNota->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgItensNota->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgItensNota->verticalHeader()->setVisible(false);
    dbgItensNota->setMinimumSize(900, 140);
    dbgItensNota->installEventFilter(this);
    layoutCorpo()->addWidget(dbgItensNota, 1);

    // The invoice's totals, following each line saved or removed.
    pnlValores = new QWidget(c);
    pnlValores->setObjectName(QStringLiteral("pnlValores"));
    auto *v = new QGridLayout(pnlValores);
    v->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char *, const char *> nomesTotais[] = {
        {"ccyVNE_TOTBCICMS", "Base ICMS"},     {"ccyVNE_TOTICMS", "Valor do ICMS"},  {"ccyVNE_TOTBCICMSST", "Base ICMS Subst."},
        {"ccyVNE_TOTICMSST", "Valor ICMS Subst."}, {"ccyVIT_SUBTOTAL", "Valor Total Itens"}, {"ccyVNE_VLRDESCTO", "Desconto"},
        {"ccyVNE_TOTIPI", "Valor Total do IPI"}, {"ccyVNE_VLRFRETE", "Frete"},     {"ccyVNE_VLRSEGURO", "Seguro"},
        {"ccyVNE_TOTPIS", "Pis"},              {"ccyVNE_TOTCOFINS", "COFINS"},      {"ccyVNE_OUTRASDESPESAS", "Out. Desp. Acess."},
        {"ccyVEN_VLRTOTAL", "Valor Total Nota"}};
    int n = 0;
    for (const auto &[nome, rotulo] : nomesTotais) {
        QLineEdit *e = edicao(pnlValores, nome, true);
        totais.insert(QString::fromLatin1(nome), e);
        // Seven totals a row, the caption above its value. The tenth one, PIS (n = 9), has its
        // caption in row (9 / 7) * 2 = 2, column 9 % 7 = 2, and its value in row 3 of the same
        // column.
        v->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlValores), (n / 7) * 2, n % 7);
        v->addWidget(e, (n / 7) * 2 + 1, n % 7);
        ++n;
    }
    pnlValores->setEnabled(false);
    layoutCorpo()->addWidget(pnlValores);

    const BotoesLancamento botoes = botoesLancamento(this, m_consumidor);
    btIncluir = botoes.incluir;
    btExcluir = botoes.excluir;
    btSalvar = botoes.salvar;
    btCancelar = botoes.cancelar;
    btFechar = botoes.fechar;
    connect(btIncluir, &QPushButton::clicked, this, &TfrmVdItemNFe::confirmarLancto);
    connect(btExcluir, &QPushButton::clicked, this, &TfrmVdItemNFe::btExcluirClick);
    connect(btSalvar, &QPushButton::clicked, this, [this] { (void)btSalvarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &TfrmVdItemNFe::btCancelarClick);

    connect(edtNumLancto, &QLineEdit::returnPressed, this, &TfrmVdItemNFe::confirmarLancto);
    connect(cedItem, &QLineEdit::returnPressed, this, [this] {
        if (!cedItem->text().trimmed().isEmpty())
            focusNextChild();
    });
    connect(cedItem, &QLineEdit::editingFinished, this, [this] {
        // Enter moves the focus, which can end the edit a first time, and then ends it again. The
        // product is loaded only when the field names another one than `item` has: after a bar
        // code is found, mostrarCampos puts the product's code in the field, so the second pass
        // sees them equal and stops.
        if (m_modo == 'I' && !cedItem->text().trimmed().isEmpty() && (item.PRO_CODIGO <= 0 || cedItem->text().trimmed() != QString::number(item.PRO_CODIGO)))
            (void)carregarProduto();
    });
    connect(cedItem, &QLineEdit::textEdited, this, [this](const QString &t) {
        // textEdited comes from typing only, not from setText or clear, so the screen emptying
        // this field itself does not pass here. When the operator erases the code, the product's
        // taxes and price go with it, as `item` starts again from nothing.
        if (t.isEmpty()) { // the line's product forgotten
            item = ItemNFeManual();
            edtItem->clear();
            edtUnNF->clear();
            for (QLineEdit *e : {ccyQtdeNF, ccyVlrNF, ccyVlrTotal})
                e->clear();
        }
    });
    // While a line is being entered, Enter in this last field saves it. With Save closed, the same
    // key confirms the line number instead.
    connect(campos.value(Campo::VlrCOFINS), &QLineEdit::returnPressed, this, [this] {
        btSalvar->isEnabled() ? (void)btSalvarClick() : confirmarLancto();
    });
    connect(cedCFOP, &QLineEdit::returnPressed, this, [this] {
        // The way on from the CFOP always starts at the ICMS page, whichever page was last open.
        // Where the CST is closed, as on the NFC-e's screen, the focus goes to the grid.
        pgcImposto->setCurrentIndex(0);
        if (edtICM_CST->isEnabled())
            edtICM_CST->setFocus();
        else
            dbgItensNota->setFocus();
    });
    connect(cedCFOP, &QLineEdit::textEdited, edtCFO_DESCRICAO, &QLineEdit::clear);
    connect(cedCFOP, &QLineEdit::editingFinished, this, [this] { (void)conferirCFOP(); });
    // A CST left must be registered and active (else told, the focus back on it); the rules still
    // run for what is typed.
    for (QLineEdit *e : {edtICM_CST, edtPIS_CST, edtCOF_CST})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { sairCST(e); });
    // Leaving the quantity or the total: the line and its taxes follow what is typed (the total is
    // always quantity × unit price). The open bases follow the new total too: a base proposed for
    // the quantity before would otherwise be saved under a line that no longer has that total, and
    // its tax with it, when the operator saves without passing through the bases.
    for (QLineEdit *e : {ccyQtdeNF, ccyVlrTotal})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (m_modo != 'I')
                return;
            // The order matters. lerCampos works the total out again from quantity and unit price,
            // whatever was typed in the total; ProporBases then needs that result. For 3 units at
            // 2.50 the open bases receive 7.50, and mostrarCampos puts it all back on the screen.
            lerCampos();
            item.imposto.ProporBases(item.VIT_SUBTOTAL);
            mostrarCampos();
        });
    // Entering an open base proposes the line's total in it; leaving the CSOSN opens or closes
    // the Simples fields; Enter in the panel follows its tabs.
    for (QWidget *w : std::initializer_list<QWidget *>{edtICM_CST, edtPIS_CST, edtCOF_CST, cbxOCS_CODIGO, cbxCMI_CODIGO, cbxCMS_CODIGO,
                                                       cbxCSO_CODIGO})
        w->installEventFilter(this);
    for (QLineEdit *e : campos)
        e->installEventFilter(this);
    connect(pgcImposto, &QTabWidget::currentChanged, this, [this](int pagina) {
        // However the COFINS page is reached, by Enter, by the mouse or from code, its CST gets
        // the focus with its text selected. On the NFC-e the taxes are only shown, so the focus is
        // left alone.
        if (pagina == kPaginaCOFINS && edtCOF_CST->isEnabled() && !m_consumidor) {
            edtCOF_CST->setFocus();
            edtCOF_CST->selectAll();
        }
    });
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        connect(it.value(), &QLineEdit::editingFinished, this, [this, c = it.key()] {
            if (m_modo != 'I')
                return;
            // The cycle of this screen: the fields into `item`, the rule of the field just left,
            // `item` back into the fields. Without the first step the rule would work on old
            // amounts; without the last, the next lerCampos would read the old text and undo the
            // result.
            lerCampos();
            calcularAoSair(c);
            mostrarCampos();
        });
    connect(dbgItensNota, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { escolherLinhaGrade(r); });

    edtNumLancto->setText(QString::number(m_nf.ProximoLancamento()));
    mostrarGrade();
    mostrarTotais();
    limparDados();
    if (m_detalhe) {
        // Only the grid can be looked at; the screen closes.
        for (QWidget *w : {static_cast<QWidget *>(edtNumLancto), pnlCadastro, pnlItensNota})
            w->setEnabled(false);
    }
    EstadoBotao();
}

void TfrmVdItemNFe::showEvent(QShowEvent *e)
{
    DialogoCadastro::showEvent(e);
    // The focus given below can run entrarLancto through eventFilter, which empties the line area
    // and returns to browse. TfrmVdItemNFCe puts its line on show again after calling this method
    // for that reason.
    pgcImposto->setCurrentIndex(0);
    if (!m_detalhe) {
        edtNumLancto->setFocus();
        edtNumLancto->selectAll();
    }
}

// In browse ('B') a line can be started or the screen closed; a new line ('I') can be saved or
// cancelled; a stored line on show ('E') can be deleted or left. The product panel opens only for
// a new line and the grid only in browse, so no other line can be picked while one is in hand. In
// detail the panels keep what the constructor set.
void TfrmVdItemNFe::EstadoBotao()
{
    const bool escrita = m_permissao == 2 && !m_detalhe;
    btIncluir->setEnabled(m_modo == 'B' && escrita);
    btExcluir->setEnabled(m_modo == 'E' && escrita);
    btSalvar->setEnabled(m_modo == 'I');
    btCancelar->setEnabled(m_modo == 'I' || m_modo == 'E');
    btFechar->setEnabled(m_modo == 'B');
    if (m_detalhe)
        return;
    pnlCadastro->setEnabled(m_modo == 'I');
    pnlItensNota->setEnabled(m_modo != 'E');
    dbgItensNota->setEnabled(m_modo == 'B');
}

void TfrmVdItemNFe::limparDados()
{
    // The CFOP on screen is read before `item` is replaced and put back into the new one, so it
    // outlives the clearing while product, amounts and taxes do not. m_mostrada at 0 means that no
    // stored line is on show.
    const int cfop = lerInteiro(cedCFOP);
    item = ItemNFeManual();
    item.CFO_CODIGO = cfop;
    m_mostrada = 0;
    cedItem->clear();
    edtItem->clear();
    edtUnNF->clear();
    edtCFO_DESCRICAO->clear();
    mostrarCampos();
    ccyQtdeNF->setText(Untfuncoes::TextoCampoValor(Currency(), 4));
    lblQtde->setText(QStringLiteral("Qtde.(___)"));
    lblVlrUn->setText(QStringLiteral("Valor. Un.(___)"));
}

void TfrmVdItemNFe::mostrarGrade()
{
    // Sorts pointers, not the invoice's own list, which keeps its order. The pointers are good
    // only until the list changes, so they stay inside this method. As rows follow the line
    // number, a row of this grid is not an index of m_nf.itens.
    QList<const ItemNFeManual *> linhas;
    for (const ItemNFeManual &it : m_nf.itens)
        linhas << &it;
    std::sort(linhas.begin(), linhas.end(), [](auto *a, auto *b) { return a->VIT_NUMLANCTO < b->VIT_NUMLANCTO; });
    dbgItensNota->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const ItemNFeManual &it = *linhas.at(r);
        const ImpostoItemNFe &i = it.imposto;
        const auto q = [](Currency v) { return dinheiro(v, 4); };
        // A line written by hand carries no discount of its own (the invoice's discount is spread
        // over the lines when it is transmitted), is on no fiscal coupon ("CF" "N") and has no IPI,
        // which these screens never enter.
        preencherLinha(dbgItensNota, r,
                       {QString::number(it.VIT_NUMLANCTO), QString::number(it.PRO_CODIGO), it.PRO_CODBARRA, it.PRO_DESCRICAO, it.PRO_UNIDADE,
                        q(it.VIT_QTDE), q(it.VIT_VLRUNIT), q(Currency()), q(it.VIT_SUBTOTAL), QStringLiteral("N"), QString::number(it.CFO_CODIGO),
                        i.ICM_CST, q(i.VIN_BCICMS), q(i.VIN_ALIQICMS), q(i.VIN_VLRICMS), q(i.VIN_BCICMSST), q(i.VIN_ALIQICMSST),
                        q(i.VIN_VLRICMSST), QString(), q(Currency()), q(Currency()), q(Currency()), i.PIS_CST,
                        q(i.VIN_BCPIS), q(i.VIN_QTDEBCPIS), q(i.VIN_ALIQPISPERC), q(i.VIN_ALIQPISVALOR), q(i.VIN_VLRPIS), i.COF_CST,
                        q(i.VIN_BCCOFINS), q(i.VIN_QTDEBCCOFINS), q(i.VIN_ALIQCOFINSPERC), q(i.VIN_ALIQCOFINSVALOR), q(i.VIN_VLRCOFINS)});
        if (m_consumidor)
            dbgItensNota->setItem(r, dbgItensNota->columnCount() - 1, new QTableWidgetItem(it.PRO_NCM));
        dbgItensNota->item(r, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmVdItemNFe::mostrarTotais()
{
    const TotaisNFe &t = m_nf.totais;
    const std::pair<const char *, Currency> valores[] = {
        {"ccyVNE_TOTBCICMS", t.VNE_TOTBCICMS}, {"ccyVNE_TOTICMS", t.VNE_TOTICMS},   {"ccyVNE_TOTBCICMSST", t.VNE_TOTBCICMSST},
        {"ccyVNE_TOTICMSST", t.VNE_TOTICMSST}, {"ccyVIT_SUBTOTAL", t.VIT_SUBTOTAL}, {"ccyVNE_VLRDESCTO", t.VEN_VLRDESCTO},
        {"ccyVNE_TOTIPI", t.VNE_TOTIPI},       {"ccyVNE_VLRFRETE", t.VNE_VLRFRETE}, {"ccyVNE_VLRSEGURO", t.VNE_VLRSEGURO},
        {"ccyVNE_TOTPIS", t.VNE_TOTPIS},       {"ccyVNE_TOTCOFINS", t.VNE_TOTCOFINS}, {"ccyVNE_OUTRASDESPESAS", t.VNE_OUTRASDESPESAS},
        {"ccyVEN_VLRTOTAL", t.VEN_VLRTOTAL}};
    // Each name must be one that the constructor put in `totais`: value() gives a null pointer for
    // any other, and it is used at once. The thirteen names of the two tables have to change
    // together.
    for (const auto &[nome, valor] : valores)
        totais.value(QString::fromLatin1(nome))->setText(dinheiro(valor));
}

// `item` is a working copy, so what happens on the screen does not touch the stored line. The
// number kept in m_mostrada is the one btExcluirClick removes and sairLancto accepts as the line's
// own. The unit's field is filled before aplicarUnidade, which reads the unit from it.
void TfrmVdItemNFe::mostrarLinha(const ItemNFeManual &linha)
{
    item = linha;
    m_mostrada = linha.VIT_NUMLANCTO;
    mostrarCampos();
    edtUnNF->setText(item.PRO_UNIDADE);
    edtCFO_DESCRICAO->setText(descricaoCFOP(item.CFO_CODIGO));
    aplicarUnidade();
}

void TfrmVdItemNFe::aplicarUnidade()
{
    const QString un = edtUnNF->text().trimmed();
    lblQtde->setText(un.isEmpty() ? QStringLiteral("Qtde.(___)") : QStringLiteral("Qtde.(%1)").arg(un));
    lblVlrUn->setText(un.isEmpty() ? QStringLiteral("Valor. Un.(___)") : QStringLiteral("Vlr. Un.(%1)").arg(un));
}

// Runs when the line number gets the focus. Going back to it drops a line being typed: the area is
// emptied and the mode returns to browse. A blank number becomes the next one; a number that
// SequenciaNFe refuses is told, and everything stays as it was.
void TfrmVdItemNFe::entrarLancto()
{
    if (edtNumLancto->text().trimmed().isEmpty())
        edtNumLancto->setText(QString::number(m_nf.ProximoLancamento()));
    if (SequenciaNFe(edtNumLancto->text()) == 0) {
        aviso(kSequenciaInvalida);
        return;
    }
    edtNumLancto->selectAll();
    limparDados();
    m_modo = 'B';
    EstadoBotao();
}

// Enter, F3 and a row picked in the grid all arrive here. An existing number shows its line and,
// for level 2, goes straight to the question of deleting it; a free number starts a new line, for
// which the level must be above 1.
void TfrmVdItemNFe::confirmarLancto()
{
    if (m_detalhe || !edtNumLancto->isEnabled())
        return;
    if (edtNumLancto->text().trimmed().isEmpty())
        edtNumLancto->setText(QString::number(m_nf.ProximoLancamento()));
    const int numero = SequenciaNFe(edtNumLancto->text());
    if (numero == 0) {
        aviso(kSequenciaInvalida);
        edtNumLancto->setFocus();
        edtNumLancto->selectAll();
        return;
    }
    if (const ItemNFeManual *linha = m_nf.Item(numero)) {
        // A stored line is never edited: it is shown, and removed when the user may write.
        m_modo = 'E';
        mostrarLinha(*linha);
        EstadoBotao();
        if (m_permissao == 2) {
            // Whatever the answer, btExcluirClick empties the line number. entrarLancto then fills
            // in the next one and leaves the screen in browse, ready for another line.
            btExcluirClick();
            entrarLancto();
            edtNumLancto->setFocus();
        }
        return;
    }
    if (m_permissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    m_modo = 'I';
    // limparDados carries over the CFOP left on screen by the line before, so the header's must be
    // put in after it.
    limparDados();
    // A new line proposes the header's CFOP.
    cedCFOP->setText(m_cfopPadrao > 0 ? QString::number(m_cfopPadrao) : QString());
    item.CFO_CODIGO = m_cfopPadrao;
    edtCFO_DESCRICAO->setText(descricaoCFOP(m_cfopPadrao));
    EstadoBotao();
    cedItem->setFocus();
}

// Asked when the focus leaves the line number and again by the save. True means there is nothing
// to object to, which includes browse mode and a blank number. A new line may not take the number
// of an existing one; a stored line on show has its own number in m_mostrada and passes.
bool TfrmVdItemNFe::sairLancto()
{
    if ((m_modo != 'I' && m_modo != 'E') || edtNumLancto->text().trimmed().isEmpty())
        return true;
    const int numero = SequenciaNFe(edtNumLancto->text());
    QString texto;
    if (numero == 0)
        texto = kSequenciaInvalida;
    else if (m_nf.Item(numero) && numero != m_mostrada) // the line shown keeps its own number
        texto = kSequenciaItemExistente;
    if (texto.isEmpty())
        return true;
    aviso(texto);
    edtNumLancto->setFocus();
    edtNumLancto->selectAll();
    return false;
}

// Takes the line's number from column 0 and not the row's index, because the grid is sorted and
// the invoice's list is not. From there on it is as if the number had been typed and confirmed.
void TfrmVdItemNFe::escolherLinhaGrade(int linha)
{
    if (!dbgItensNota->isEnabled() || linha < 0 || linha >= dbgItensNota->rowCount() || !edtNumLancto->isEnabled())
        return;
    edtNumLancto->setText(dbgItensNota->item(linha, 0)->text());
    confirmarLancto();
}

bool TfrmVdItemNFe::carregarProduto()
{
    QString texto;
    // The CFOP on screen and the quantity are read before the product is loaded, since the load
    // fills `item` and mostrarCampos then rewrites the fields from it. A quantity typed before the
    // code thus survives.
    const int cfop = lerInteiro(cedCFOP);
    item.VIT_QTDE = lerDinheiro(ccyQtdeNF);
    if (!CarregarProdutoNFe(ModuloAtual(), cedItem->text(), m_tipo, item, texto)) {
        aviso(texto);
        edtItem->clear();
        // The cause of the refusal is told apart by the message's own text. For an invalid code
        // the unit and the CFOP stay; for any other refusal they are emptied. The sentence must be
        // the same, letter for letter, as the one CarregarProdutoNFe gives.
        if (texto != QLatin1String("Código inválido.")) {
            edtUnNF->clear();
            cedCFOP->clear();
            edtCFO_DESCRICAO->clear();
        }
        cedItem->setFocus();
        cedItem->selectAll();
        return false;
    }
    // A sale line takes the product's own CFOP when it has one; otherwise (and on entry and exit
    // invoices) the one proposed stays.
    const bool cfopProduto = m_tipo == QLatin1String("V") && item.PRO_CFOP > 0;
    // On a sale, a product registered with CFOP 5405 replaces a proposed 5102; with 0 in its
    // registration, 5102 stays. On an entry or an exit the proposed one stays in both cases.
    item.CFO_CODIGO = cfopProduto ? item.PRO_CFOP : cfop;
    pnlCadastro->setEnabled(true);
    pnlItensNota->setEnabled(true);
    mostrarCampos();
    if (cfopProduto)
        edtCFO_DESCRICAO->setText(descricaoCFOP(item.CFO_CODIGO));
    edtUnNF->setText(item.PRO_UNIDADE);
    aplicarUnidade();
    // The line stays as filled; the registration opens with no product chosen.
    if (const QString ncm = AvisoSemNCM(item); !ncm.isEmpty()) {
        aviso(ncm);
        (void)chamarOuAvisar(GanchosTelasNFe::instancia().cadastroProduto, {true, QStringLiteral("O cadastro de produtos")}, 0);
    }
    ccyQtdeNF->setFocus();
    return true;
}

bool TfrmVdItemNFe::pesquisarItem()
{
    // A stock exit names stock items; a sale or an entry, products (an entry only those kept in stock).
    const bool saida = m_tipo == QLatin1String("S");
    const QString codigo = saida ? QStringLiteral("ITE_CODIGO") : QStringLiteral("PRO_CODIGO");
    const QString descricao = saida ? QStringLiteral("ITE_DESCRICAO") : QStringLiteral("PRO_DESCRICAO");
    // A stock item without a value in ITE_ATIVO counts as active, while a product must have 'S' in
    // PRO_ATIVO. The search only brings a code: carregarProduto checks it like a typed one, and
    // its answer is the one returned.
    QString condicao = saida ? QStringLiteral("LOJ_CODIGO = :LOJ AND COALESCE(ITE_ATIVO, 'S') = 'S'")
                             : QStringLiteral("LOJ_CODIGO = :LOJ AND PRO_ATIVO = 'S'");
    if (m_tipo == QLatin1String("E"))
        condicao += QStringLiteral(" AND PRO_ESTOQUE = 'S'");
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {codigo, {}}};
    const bool ok = TfrmPesquisar::Pesquisar(saida ? QStringLiteral("Consulta de Item de Estoque") : QStringLiteral("Consulta de Produto"),
                                             {{QStringLiteral("Descrição"), descricao}},
                                             {{descricao, QStringLiteral("Descrição")},
                                              {saida ? QStringLiteral("ITE_UNIDADE") : QStringLiteral("PRO_UNIDADE"), QStringLiteral("Unidade")},
                                              {codigo, QStringLiteral("Código")}},
                                             chave, saida ? QStringLiteral("CADITEMESTOQUE") : QStringLiteral("CADPRODUTO"), condicao,
                                             {{"LOJ", MDIdentity(ModuloAtual()).iLOJ_CODIGO}});
    cedItem->setFocus();
    if (!ok)
        return false;
    // The code chosen, confirmed as with Enter.
    cedItem->setText(chave[1].Valor.trimmed());
    return carregarProduto();
}

bool TfrmVdItemNFe::conferirCFOP()
{
    // The NFC-e's line is corrected in place; the NF-e's CFOP is checked while a line is entered.
    if (m_modo != 'I' && !m_consumidor)
        return true;
    // A blank CFOP passes, since leaving an empty field is no error; the save lists it among the
    // missing ones. The recipient's state takes part in the check only when the invoice already
    // has it.
    if (cedCFOP->text().trimmed().isEmpty()) {
        edtCFO_DESCRICAO->clear();
        return true;
    }
    QString texto;
    if (!CFOPValido(ModuloAtual(), lerInteiro(cedCFOP), m_tipo, m_nf.UF, !m_nf.UF.trimmed().isEmpty(), texto)) {
        aviso(texto);
        edtCFO_DESCRICAO->clear();
        cedCFOP->setFocus();
        cedCFOP->selectAll();
        return false;
    }
    edtCFO_DESCRICAO->setText(descricaoCFOP(lerInteiro(cedCFOP)));
    return true;
}

// Brings the whole screen into `item`, not just the field that changed. The CST rules run before
// the amounts are read. It must be called before anything is worked out from `item`, and
// mostrarCampos after, so that screen and line do not drift apart.
void TfrmVdItemNFe::lerCampos()
{
    item.VIT_QTDE = lerDinheiro(ccyQtdeNF);
    item.VIT_VLRUNIT = lerDinheiro(ccyVlrNF);
    // Works the total out from the quantity and price just read. The text of the total field is
    // not read at all, so a total typed by hand lasts only until the next pass.
    item.CalcularTotal();
    item.CFO_CODIGO = lerInteiro(cedCFOP);
    ImpostoItemNFe &i = item.imposto;
    i.ICM_CST = edtICM_CST->text().trimmed();
    i.PIS_CST = edtPIS_CST->text().trimmed();
    i.COF_CST = edtCOF_CST->text().trimmed();
    (void)i.ControleCSTICMS(i.ICM_CST); // a code outside the tables leaves the fields as they are
    (void)i.ControleCSTPIS(i.PIS_CST);
    (void)i.ControleCSTCOFINS(i.COF_CST);
    // A combo with nothing selected gives -1, and showing -1 again finds no item and leaves it
    // unselected. For the CSOSN the value for nothing chosen is 0.
    i.OCS_CODIGO = cbxOCS_CODIGO->currentData().isValid() ? cbxOCS_CODIGO->currentData().toInt() : -1;
    i.CMI_CODIGO = cbxCMI_CODIGO->currentData().isValid() ? cbxCMI_CODIGO->currentData().toInt() : -1;
    i.CMS_CODIGO = cbxCMS_CODIGO->currentData().isValid() ? cbxCMS_CODIGO->currentData().toInt() : -1;
    i.CSO_CODIGO = cbxCSO_CODIGO->currentData().isValid() ? cbxCSO_CODIGO->currentData().toInt() : 0;
    // A store whose LOJ_CRT is 3 has its CSOSN page hidden by mostrarCampos, so the rules of that
    // combo are not applied to its lines.
    if (i.LOJ_CRT != 3)
        i.ControleCSOSN(i.CSO_CODIGO);
    // Indexed by the value of the Campo key, so the order here must be that of the enumeration.
    // The null entries are the keys that have no amount field, being combos on the screen, and are
    // skipped below. mostrarCampos has a table in the same order; a key added must enter both at
    // the same position.
    Currency *valores[] = {nullptr, &i.VIN_BCICMS, &i.VIN_ALIQICMS, &i.VIN_ALIQICMSREDBC, &i.VIN_VLRICMS, nullptr,
                           &i.VIN_BCICMSSTRET, &i.VIN_VLRICMSSTRET, &i.VIN_BCICMSST, &i.VIN_ALIQICMSST, &i.VIN_ALIQICMSREDBCST,
                           &i.VIN_VLRICMSST, &i.VIN_BCPIS, &i.VIN_QTDEBCPIS, &i.VIN_ALIQPISPERC, &i.VIN_ALIQPISVALOR, &i.VIN_VLRPIS,
                           &i.VIN_BCCOFINS, &i.VIN_QTDEBCCOFINS, &i.VIN_ALIQCOFINSPERC, &i.VIN_ALIQCOFINSVALOR, &i.VIN_VLRCOFINS,
                           nullptr, &i.VIN_ALIQSIMPLES, &i.VIN_VLRICMSSIMPLES};
    for (auto it = campos.begin(); it != campos.end(); ++it)
        if (Currency *v = valores[it.key()])
            *v = lerDinheiro(it.value());
}

void TfrmVdItemNFe::calcularAoSair(Campo c)
{
    ImpostoItemNFe &i = item.imposto;
    // Called between lerCampos and mostrarCampos, so `item` already holds what is on the screen.
    // Stepping back with Esc past the ICMS base, the ICMS rate or the Simples rate leaves the
    // values as they are, and with no quantity those values are not worked out either.
    switch (c) {
    case Campo::BCICMS:
    case Campo::AliqICMS:
        if (!m_porEsc && !item.VIT_QTDE.isZero())
            i.CalcularICMS();
        break;
    case Campo::VlrICMS:
    case Campo::VlrSimples:
        i.CalcularICMS(); // an ICMS value typed by hand gives way to its base and rate
        break;
    case Campo::BCST:
    case Campo::AliqST:
    case Campo::VlrST:
        i.CalcularICMSST();
        break;
    case Campo::BCPIS:
    case Campo::AliqPISPerc:
        i.CalcularPIS();
        break;
    case Campo::BCCOFINS:
    case Campo::AliqCOFINSPerc:
        i.CalcularCOFINS();
        break;
    case Campo::AliqSimples:
        if (!m_porEsc && !item.VIT_QTDE.isZero())
            i.CalcularSimples();
        break;
    default:
        // The retained ST and the reductions only bring the line's total up to date (read
        // above); the quantity bases, the rates in money and the PIS, COFINS and Simples values
        // are the operator's own.
        break;
    }
}

// Writes all of `item` to the screen and opens or closes each tax field as the CST rules say.
// setText and clear do not raise textEdited or editingFinished, so this does not start the
// handlers that call it.
void TfrmVdItemNFe::mostrarCampos()
{
    const ImpostoItemNFe &i = item.imposto;
    cedItem->setText(item.PRO_CODIGO > 0 ? QString::number(item.PRO_CODIGO) : QString());
    edtItem->setText(item.PRO_DESCRICAO);
    ccyQtdeNF->setText(Untfuncoes::TextoCampoValor(item.VIT_QTDE, 4));
    ccyVlrNF->setText(Untfuncoes::TextoCampoValor(item.VIT_VLRUNIT, 4));
    ccyVlrTotal->setText(Untfuncoes::TextoCampoValor(item.VIT_SUBTOTAL, 4));
    cedCFOP->setText(item.CFO_CODIGO > 0 ? QString::number(item.CFO_CODIGO) : QString());
    edtICM_CST->setText(i.ICM_CST);
    edtPIS_CST->setText(i.PIS_CST);
    edtCOF_CST->setText(i.COF_CST);
    // A code that is not in the list gives -1 from findData, and the combo is then left with
    // nothing selected rather than with a wrong item.
    auto selecionar = [](QComboBox *c, int codigo) { c->setCurrentIndex(c->findData(codigo)); };
    selecionar(cbxOCS_CODIGO, i.OCS_CODIGO);
    selecionar(cbxCMI_CODIGO, i.CMI_CODIGO);
    selecionar(cbxCMS_CODIGO, i.CMS_CODIGO);
    selecionar(cbxCSO_CODIGO, i.CSO_CODIGO);
    const Currency valores[] = {Currency(), i.VIN_BCICMS, i.VIN_ALIQICMS, i.VIN_ALIQICMSREDBC, i.VIN_VLRICMS, Currency(),
                                i.VIN_BCICMSSTRET, i.VIN_VLRICMSSTRET, i.VIN_BCICMSST, i.VIN_ALIQICMSST, i.VIN_ALIQICMSREDBCST,
                                i.VIN_VLRICMSST, i.VIN_BCPIS, i.VIN_QTDEBCPIS, i.VIN_ALIQPISPERC, i.VIN_ALIQPISVALOR, i.VIN_VLRPIS,
                                i.VIN_BCCOFINS, i.VIN_QTDEBCCOFINS, i.VIN_ALIQCOFINSPERC, i.VIN_ALIQCOFINSVALOR, i.VIN_VLRCOFINS,
                                Currency(), i.VIN_ALIQSIMPLES, i.VIN_VLRICMSSIMPLES};
    for (auto it = campos.begin(); it != campos.end(); ++it) {
        it.value()->setText(Untfuncoes::TextoCampoValor(valores[it.key()], 4));
        // What is open follows from the codes held in the line, not from the mode. The NFC-e's
        // screen has to close these fields again each time this method has run.
        it.value()->setEnabled(i.aberto(it.key()));
    }
    cbxCMI_CODIGO->setEnabled(i.aberto(Campo::ModBC));
    cbxCMS_CODIGO->setEnabled(i.aberto(Campo::ModBCST));
    cbxCSO_CODIGO->setEnabled(i.aberto(Campo::CSOSN));
    pgcImposto->setTabVisible(4, i.LOJ_CRT != 3);
}

// The part of the save common to both line screens. The button's state is tested first because
// Enter in the last field and code of the screen can get here without a click; then comes the
// level, and the CFOP last, as its check may query and put the focus back.
bool TfrmVdItemNFe::conferirSalvar()
{
    if (!btSalvar->isEnabled())
        return false;
    if (m_permissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    return conferirCFOP();
}

bool TfrmVdItemNFe::btSalvarClick()
{
    if (!conferirSalvar())
        return false;
    // The save works from the fields as they stand, since F5 does not move the focus and the field
    // being typed in may not have ended its edit yet.
    lerCampos();
    // The gaps are gathered and told in one message instead of one at a time. The entry for the
    // quantity names the unit, for example "QTDE (KG)" for a product sold by "kg".
    QStringList faltando;
    if (edtNumLancto->text().trimmed().isEmpty())
        faltando << QStringLiteral("LANÇAMENTO");
    if (item.PRO_CODIGO <= 0)
        faltando << QStringLiteral("CÓDIGO DO ITEM");
    if (item.PRO_UNIDADE.trimmed().isEmpty())
        faltando << QStringLiteral("UN (NF)");
    if (item.VIT_QTDE.isZero())
        faltando << QStringLiteral("QTDE (%1)").arg(item.PRO_UNIDADE.toUpper());
    if (item.VIT_VLRUNIT.isZero())
        faltando << QStringLiteral("VALOR UNITÁRIO");
    if (item.VIT_SUBTOTAL.isZero())
        faltando << QStringLiteral("VALOR TOTAL");
    if (item.CFO_CODIGO <= 0)
        faltando << QStringLiteral("CFOP");
    if (item.imposto.ICM_CST.isEmpty())
        faltando << QStringLiteral("ICMS CST");
    if (item.imposto.PIS_CST.isEmpty())
        faltando << QStringLiteral("PIS CST");
    if (item.imposto.COF_CST.isEmpty())
        faltando << QStringLiteral("COFINS CST");
    if (!faltando.isEmpty()) {
        aviso(QStringLiteral("Preencha o(s) campo(s)\r-") + faltando.join(QStringLiteral("\r-")) + QLatin1Char('\r'));
        return false;
    }
    // The number checked again: the line saved may not take one already used.
    if (!sairLancto())
        return false;
    QString texto;
    if (!ValidarCST(ModuloAtual(), item.imposto, texto)) {
        aviso(texto);
        return false;
    }
    // Done only after the checks have passed: amounts left in fields that the chosen codes have
    // since closed are emptied before the line is stored, so they do not go into the invoice or
    // its totals.
    item.imposto.LimparCamposDesabilitados();
    item.VIT_NUMLANCTO = SequenciaNFe(edtNumLancto->text());
    m_nf.AdicionarItem(item);
    // The next number is asked for after the line went in, otherwise the same number would be
    // proposed again. limparDados also comes after the storing, because it empties the `item` that
    // was handed over.
    edtNumLancto->setText(QString::number(m_nf.ProximoLancamento()));
    mostrarGrade();
    mostrarTotais();
    limparDados();
    m_modo = 'B';
    EstadoBotao();
    pgcImposto->setCurrentIndex(0);
    edtNumLancto->setFocus();
    edtNumLancto->selectAll();
    return true;
}

void TfrmVdItemNFe::btExcluirClick()
{
    // Kept aside because limparDados sets m_mostrada to 0. With 0, no stored line is on show and
    // no question is asked; the screen is only emptied. A "No" ends the same way, with the line
    // still in the invoice.
    const int linha = m_mostrada;
    m_modo = 'B';
    if (m_nf.itens.isEmpty())
        return;
    if (m_permissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (linha > 0 && Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão do item?"), false, 2)) {
        // The totals lose exactly what the line added when it was saved.
        (void)m_nf.RemoverItem(linha);
        mostrarGrade();
        mostrarTotais();
    }
    limparDados();
    edtNumLancto->clear();
    m_modo = 'B';
    EstadoBotao();
}

void TfrmVdItemNFe::btCancelarClick()
{
    // Browse is set before the fields are emptied and the focus moves. The handlers of the fields
    // being left ask for mode 'I', so they do not work on what has just been cleared.
    m_modo = 'B';
    limparDados();
    EstadoBotao();
    if (edtNumLancto->isEnabled()) {
        edtNumLancto->setFocus();
        edtNumLancto->selectAll();
    }
}

void TfrmVdItemNFe::sairCST(QLineEdit *e)
{
    const QString tipoCst = e == edtICM_CST ? QStringLiteral("ICMS") : e == edtPIS_CST ? QStringLiteral("PIS") : QStringLiteral("COFINS");
    QString texto;
    // An unregistered code is told, but the method goes on: in a new line the rules still run for
    // what is on the screen. `cadastrado` then only stops the jump to another field further down.
    const bool cadastrado = CSTCadastrado(ModuloAtual(), tipoCst, e->text(), texto);
    if (!cadastrado) {
        aviso(texto);
        // Back once the move under way has ended, the text selected for the correction.
        QTimer::singleShot(0, this, [e] {
            e->setFocus();
            e->selectAll();
        });
    }
    if (m_modo != 'I')
        return;
    lerCampos();
    mostrarCampos();
    // A PIS or COFINS code left by a move of the operator's own leads on to what it opened; Enter
    // follows the panel's tabs instead.
    if (!cadastrado || m_porEnter || m_consumidor || e == edtICM_CST)
        return;
    const bool pis = e == edtPIS_CST;
    // Chooses where the operator goes next. Codes 01, 02, 05 and 99 lead to the base in money, 03
    // to the base in quantity, and 04 and 06 to 09 to the next page, as they have no base to type.
    // With PIS "03" the focus goes to the quantity base of PIS. Any other code leaves the move as
    // the operator made it.
    const QString cst = e->text().trimmed();
    QLineEdit *destino = nullptr;
    if (cst == QLatin1String("01") || cst == QLatin1String("02") || cst == QLatin1String("05") || cst == QLatin1String("99"))
        destino = campos.value(pis ? Campo::BCPIS : Campo::BCCOFINS);
    else if (cst == QLatin1String("03"))
        destino = campos.value(pis ? Campo::QtdeBCPIS : Campo::QtdeBCCOFINS);
    else if (QStringList{QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09")}.contains(cst)) {
        // Deferred because this runs while the focus is still moving; a page changed right now
        // would be overtaken by the end of that move. From PIS the next page is COFINS; from
        // COFINS it is CSOSN, and only where that page is shown.
        QTimer::singleShot(0, this, [this, pis] {
            if (pis)
                pgcImposto->setCurrentIndex(kPaginaCOFINS);
            else if (item.imposto.LOJ_CRT != 3)
                pgcImposto->setCurrentIndex(kPaginaCSOSN);
        });
        return;
    }
    if (destino)
        QTimer::singleShot(0, this, [destino] {
            destino->setFocus();
            destino->selectAll();
        });
}

// Moves on from `w` as Enter does in the tax panel and returns true when it took the key. False
// lets the key go on as usual. It relies on the codes already on the screen, so a CST changed
// earlier counts at once.
bool TfrmVdItemNFe::enterNoPainel(QWidget *w)
{
    const QString icms = edtICM_CST->text().trimmed();
    const auto paginaPIS = [this] {
        pgcImposto->setCurrentIndex(kPaginaPIS);
        edtPIS_CST->setFocus();
        edtPIS_CST->selectAll();
    };
    const auto para = [&](bool pis) {
        if (pis)
            paginaPIS();
        else
            focusNextChild();
    };
    // The ICMS code decides how much of its page is walked. With 40, 41 or 50, Enter in one of
    // these combos goes straight to PIS; with 00 or 20 the page ends at the ICMS value; with 60,
    // at the retained ST value. In the other cases the next field in the tab order follows.
    if (w == cbxOCS_CODIGO || w == cbxCMI_CODIGO || w == cbxCMS_CODIGO)
        para(icms == QLatin1String("40") || icms == QLatin1String("41") || icms == QLatin1String("50"));
    else if (w == campos.value(Campo::VlrICMS) || w == campos.value(Campo::VlrSimples))
        para(icms == QLatin1String("00") || icms == QLatin1String("20"));
    else if (w == campos.value(Campo::VlrSTRet))
        para(icms == QLatin1String("60"));
    else if (w == campos.value(Campo::VlrST))
        paginaPIS();
    else if (w == edtPIS_CST) {
        // The COFINS page is shown first, since its CST can only take the focus on a visible page.
        // If that CST is closed and the PIS rate is open, the page goes back to PIS and the rate
        // gets the focus instead.
        pgcImposto->setCurrentIndex(kPaginaCOFINS);
        QLineEdit *aliq = campos.value(Campo::AliqPISPerc);
        if (edtCOF_CST->isEnabled()) {
            edtCOF_CST->setFocus();
            edtCOF_CST->selectAll();
        } else if (aliq && aliq->isEnabled()) {
            pgcImposto->setCurrentIndex(kPaginaPIS);
            aliq->setFocus();
        }
    } else if (w == campos.value(Campo::VlrPIS))
        pgcImposto->setCurrentIndex(kPaginaCOFINS);
    else if (w == edtICM_CST || w == edtCOF_CST || w == cbxCSO_CODIGO || campos.values().contains(static_cast<QLineEdit *>(w)))
        focusNextChild();
    else
        return false;
    return true;
}

bool TfrmVdItemNFe::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    // True only for widgets inside the tax pages of the NF-e's screen. The two other watched
    // widgets, the line number and the grid, have their own branches below, and the NFC-e's taxes
    // are not walked at all.
    const bool doPainel = w && !m_consumidor && w != edtNumLancto && w != dbgItensNota && pgcImposto->isAncestorOf(w);
    if (doPainel && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        if (enter && w != campos.value(Campo::VlrCOFINS)) {
            // The panel's way on; the field left runs its checks and rules as the focus moves.
            m_porEnter = true;
            // The focus moves inside this call, so the field left runs sairCST before it returns.
            // m_porEnter tells sairCST that Enter has already chosen the way; without it, both
            // would pick a destination.
            const bool tratado = enterNoPainel(w);
            m_porEnter = false;
            if (tratado)
                return true;
        }
    }
    if (doPainel && e->type() == QEvent::FocusIn && m_modo == 'I') {
        // An open base entered takes the line's total before the operator types.
        const auto base = [&]() -> Currency * {
            ImpostoItemNFe &i = item.imposto;
            if (w == campos.value(Campo::BCICMS)) return &i.VIN_BCICMS;
            if (w == campos.value(Campo::BCST)) return &i.VIN_BCICMSST;
            if (w == campos.value(Campo::BCPIS)) return &i.VIN_BCPIS;
            if (w == campos.value(Campo::BCCOFINS)) return &i.VIN_BCCOFINS;
            return nullptr;
        }();
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (base && w->isEnabled() && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            // The fields are read first and the base set afterwards, as the reading would put the
            // old text back over it. The base takes the line's total each time it is entered: with
            // a total of 7.50, a base of 5.00 typed earlier becomes 7.50 on coming back.
            lerCampos();
            *base = item.VIT_SUBTOTAL;
            mostrarCampos();
            static_cast<QLineEdit *>(w)->selectAll();
        }
    }
    if (w == cbxCSO_CODIGO && !m_consumidor && e->type() == QEvent::FocusOut && m_modo == 'I') {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            // lerCampos applies the rules of the CSOSN just chosen and mostrarCampos opens or
            // closes its fields. Only after both can the question below, whether the Simples rate
            // is open, be answered for the new code.
            lerCampos();
            mostrarCampos();
            if (item.imposto.aberto(Campo::AliqSimples))
                QTimer::singleShot(0, this, [this] {
                    QLineEdit *aliq = campos.value(Campo::AliqSimples);
                    aliq->setFocus();
                    aliq->selectAll();
                });
        }
    }
    // Entering and leaving the line number: only moves between this screen's fields count, not a
    // message or another window taking the focus for a while.
    if (o == edtNumLancto && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (!m_conferindo && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            // Both checks can show a message and give the focus back to this field, which raises
            // the same events again. The flag keeps those inner ones from starting the check anew.
            m_conferindo = true;
            if (e->type() == QEvent::FocusIn) {
                entrarLancto();
            } else if (!sairLancto()) {
                // Refused: the focus comes back once the move under way has ended.
                QTimer::singleShot(0, this, [this] {
                    edtNumLancto->setFocus();
                    edtNumLancto->selectAll();
                });
            }
            m_conferindo = false;
        }
    } else if (o == dbgItensNota && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true; // lines are removed by Excluir only
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // currentRow() is -1 when no row is current; escolherLinhaGrade tests the range and
            // then does nothing. Enter stops here so that the dialog does not also take it as a
            // step to the next field.
            escolherLinhaGrade(dbgItensNota->currentRow());
            return true;
        }
    }
    return DialogoCadastro::eventFilter(o, e);
}

void TfrmVdItemNFe::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoCadastro::keyPressEvent(e);
    QPushButton *b = nullptr;
    switch (e->key()) {
    case Qt::Key_Escape:
        // In the line number Esc cancels the line; elsewhere it steps back a field.
        if (focusWidget() == edtNumLancto) {
            btCancelarClick();
        } else {
            // Raised only for the length of the move: the field left ends its edit inside
            // focusPreviousChild, and calcularAoSair reads the flag there. Left raised, it would
            // also keep later moves from working the ICMS out.
            m_porEsc = true;
            focusPreviousChild();
            m_porEsc = false;
        }
        return;
    case Qt::Key_F2:
        if (focusWidget() == cedItem && m_modo == 'I')
            (void)pesquisarItem();
        else if (focusWidget() == cedCFOP && m_modo == 'I') {
            if (pesquisarCFOP(cedCFOP, {}))
                Q_EMIT cedCFOP->returnPressed(); // as Enter there
            else
                cedCFOP->setFocus();
        }
        return;
    case Qt::Key_F3: b = btIncluir; break;
    case Qt::Key_F4: b = btExcluir; break;
    case Qt::Key_F5: b = btSalvar; break;
    case Qt::Key_F6: b = m_modo == 'I' ? btCancelar : nullptr; break;
    case Qt::Key_F7: b = m_modo == 'B' ? btFechar : nullptr; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // These fields have already emitted returnPressed when the key reaches the dialog.
        // Stepping on here as well would jump over a field or start an action and then move away
        // from it.
        if (focusWidget() == edtNumLancto || focusWidget() == cedItem || focusWidget() == cedCFOP
            || focusWidget() == campos.value(Campo::VlrCOFINS))
            return; // they act on their own Enter
        focusNextChild();
        return;
    default: return DialogoCadastro::keyPressEvent(e);
    }
    if (b && b->isEnabled())
        b->click();
}

// ================= the manual NF-e =================

void TfrmVdNFe::ExibirForm(const QString &tipo, int iCONTROLE, const QDate &dDATA, bool bDetalhe, bool bAltera)
{
    // The invoice lives in `frm` and goes away with it, so leaving without a save drops it whole.
    // The stores are filled before anything is loaded, because a user with none gets no screen at
    // all.
    TfrmVdNFe frm(tipo, bDetalhe);
    if (!frm.preencherLojas())
        return;
    // A control of 0 skips the load and keeps the new invoice that the constructor prepared. When
    // the load fails, the screen is not shown half filled.
    if (iCONTROLE > 0 && !frm.carregar(dDATA, iCONTROLE)) {
        aviso(QStringLiteral("Erro ao abrir tela de notas fiscais eletrônicas."));
        return;
    }
    (void)bAltera;
    frm.exec();
}

bool TfrmVdNFe::preencherLojas()
{
    // The stores the user may issue on; none: the screen is not shown (a refusal of the access
    // check was told there).
    if (!ComboLojas::Preencher(pnlLoja, cbxLoja, QStringLiteral("FRMVDNFE")))
        return false;
    if (cbxLoja->count() == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    // Called by hand because `activated` is raised only by the operator's own choice, not by
    // filling the combo. Without it, the access level would not be known until another store was
    // picked.
    lojaEscolhida();
    return true;
}

TfrmVdNFe::TfrmVdNFe(const QString &tipo, bool detalhe)
    : DialogoCadastro(QStringLiteral("Nota Fiscal Eletrônica"), nullptr, true), m_tipo(tipo), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("frmVdNFe"));
    TMDCore &md = ModuloAtual();
    const TMDIdentity &id = MDIdentity(md);
    const TMDSettings &cfg = MDSettings(md);
    // A new invoice takes its store and its date from the module's identity, the date being that
    // of the cash register and not of the computer's clock. carregar replaces all of this when a
    // stored invoice is opened.
    nf.tipo = tipo;
    nf.LOJ_CODIGO = id.iLOJ_CODIGO;
    nf.CAI_DATA = id.dCAI_DATA;
    nf.VNE_TIPOEMISSAO = int(cfg.LerConfiguracaoInt(QStringLiteral("CFG_NFETIPOEMISSAO"), 1));
    QWidget *c = corpo();
    pnlLoja = painelLoja(c, cbxLoja);
    layoutCorpo()->addWidget(pnlLoja);
    pnlLoja->setEnabled(false);
    // The combo makes the chosen store current; the invoice and the access level follow it.
    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this] { lojaEscolhida(); });
    auto *h = new QGridLayout;
    cedCliente = edicao(c, "cedCliente");
    cedCliente->setValidator(new QIntValidator(0, 99999, cedCliente));
    edtCliente = edicao(c, "edtCliente", true);
    edtNotaFiscal = edicao(c, "edtNotaFiscal", true);
    edtSerie = edicao(c, "edtSerie");
    edtSerie->setValidator(new QIntValidator(0, 99999, edtSerie));
    edtData = edicao(c, "dedData", true);
    cedCFOP = edicao(c, "cedCFOP");
    cedCFOP->setValidator(new QIntValidator(0, 9999, cedCFOP));
    edtCFO_DESCRICAO = edicao(c, "edtCFO_DESCRICAO", true);
    edtControle = edicao(c, "edtControle", true);
    cedNOP_CODIGO = edicao(c, "cedNOP_CODIGO");
    cedNOP_CODIGO->setValidator(new QIntValidator(0, 9999, cedNOP_CODIGO));
    edtNOP_DESCRICAO = edicao(c, "edtNOP_DESCRICAO", true);
    h->addWidget(new QLabel(QStringLiteral("Cliente"), c), 0, 0);
    h->addWidget(comPesquisa(c, cedCliente, btPesquisarCliente, "btPesquisarCliente"), 0, 1);
    h->addWidget(edtCliente, 0, 2, 1, 2);
    SpeedButton1 = botao(c, "SpeedButton1", QStringLiteral("Novo Cliente"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    h->addWidget(SpeedButton1, 0, 4);
    h->addWidget(new QLabel(QStringLiteral("Nota Fiscal"), c), 0, 5);
    h->addWidget(edtNotaFiscal, 0, 6);
    h->addWidget(new QLabel(QStringLiteral("Série"), c), 1, 0);
    h->addWidget(edtSerie, 1, 1);
    h->addWidget(new QLabel(tipo == QLatin1String("E") ? QStringLiteral("Data de Entrada") : QStringLiteral("Data de Saída"), c), 1, 2);
    h->addWidget(edtData, 1, 3);
    h->addWidget(new QLabel(QStringLiteral("CFOP"), c), 1, 4);
    h->addWidget(comPesquisa(c, cedCFOP, btPesquisarCFOP, "btPesquisarCFOP"), 1, 5);
    h->addWidget(edtCFO_DESCRICAO, 1, 6);
    h->addWidget(new QLabel(QStringLiteral("Controle"), c), 2, 0);
    h->addWidget(edtControle, 2, 1);
    h->addWidget(new QLabel(QStringLiteral("Natureza da Operação"), c), 2, 2);
    h->addWidget(comPesquisa(c, cedNOP_CODIGO, btPesquisarNatureza, "btPesquisarNatureza"), 2, 3);
    h->addWidget(edtNOP_DESCRICAO, 2, 4, 1, 3);
    layoutCorpo()->addLayout(h);

    grdItens = new QTableWidget(c);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    const QStringList colunas{QStringLiteral("Lancto"), QStringLiteral("Código"),  QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                              QStringLiteral("Valor Un"), QStringLiteral("Valor Total"), QStringLiteral("CFOP"), QStringLiteral("ICM CST"),
                              QStringLiteral("BC ICMS"), QStringLiteral("VLR ICMS"), QStringLiteral("VLR ICMS ST"),
                              QStringLiteral("Valor PIS"), QStringLiteral("Valor COFINS")};
    grdItens->setColumnCount(int(colunas.size()));
    grdItens->setHorizontalHeaderLabels(colunas);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->verticalHeader()->setVisible(false);
    grdItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdItens->setMinimumSize(900, 180);
    layoutCorpo()->addWidget(grdItens, 1);

    auto *v = new QGridLayout;
    ccyVNE_VLRFRETE = edicao(c, "ccyVNE_VLRFRETE");
    ccyVNE_VLRSEGURO = edicao(c, "ccyVNE_VLRSEGURO");
    ccyVNE_OUTRASDESPESAS = edicao(c, "ccyVNE_OUTRASDESPESAS");
    ccyVEN_VLRDESCTO = edicao(c, "ccyVEN_VLRDESCTO");
    for (QLineEdit *e : {ccyVNE_VLRFRETE, ccyVNE_VLRSEGURO, ccyVNE_OUTRASDESPESAS, ccyVEN_VLRDESCTO})
        Untfuncoes::CampoValor(e);
    cbxFinalidade = comboFinalidade(c);
    Untfuncoes::EnterAvanca(cbxFinalidade);
    v->addWidget(new QLabel(QStringLiteral("Frete"), c), 0, 0);
    v->addWidget(ccyVNE_VLRFRETE, 0, 1);
    v->addWidget(new QLabel(QStringLiteral("Seguro"), c), 0, 2);
    v->addWidget(ccyVNE_VLRSEGURO, 0, 3);
    v->addWidget(new QLabel(QStringLiteral("Out. Desp. Acess."), c), 0, 4);
    v->addWidget(ccyVNE_OUTRASDESPESAS, 0, 5);
    v->addWidget(new QLabel(QStringLiteral("Desconto"), c), 0, 6);
    v->addWidget(ccyVEN_VLRDESCTO, 0, 7);
    v->addWidget(new QLabel(QStringLiteral("Finalidade"), c), 1, 0);
    v->addWidget(cbxFinalidade, 1, 1);
    lblTotais = new QLabel(c);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lblTotais->setTextFormat(Qt::RichText); // its own bold mark around amounts
    lblTotais->setWordWrap(true);
    v->addWidget(lblTotais, 2, 0, 1, 8);
    mmVEN_INFADICIONAL = new QPlainTextEdit(c);
    mmVEN_INFADICIONAL->setObjectName(QStringLiteral("mmVEN_INFADICIONAL"));
    mmVEN_INFADICIONAL->setReadOnly(true);
    mmVEN_INFADICIONAL->setMaximumHeight(60);
    btInfCompl = botao(c, "BitBtn1", QStringLiteral("Adicionar"));
    v->addWidget(new QLabel(QStringLiteral("Informação Complementar"), c), 3, 0);
    v->addWidget(mmVEN_INFADICIONAL, 3, 1, 1, 6);
    v->addWidget(btInfCompl, 3, 7);
    layoutCorpo()->addLayout(v);
    for (QLineEdit *e : {ccyVNE_VLRFRETE, ccyVNE_VLRSEGURO, ccyVNE_OUTRASDESPESAS, ccyVEN_VLRDESCTO})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            (void)lerCabecalho();
            // The amounts are read into `nf` first, as mostrar rewrites the four fields from it;
            // the other way round, the amount just typed would be lost.
            mostrar();
        });

    btItensNF = botao(c, "btItensNF", QStringLiteral("&Item (F3)"));
    btExcluirItem = botao(c, "btExcluirItem", QStringLiteral("Excluir Item"));
    btCupomRef = botao(c, "btCupomRef", QStringLiteral("Cupom Ref. (F8)"));
    btNFeRef = botao(c, "btNFeRef", QStringLiteral("NF-e Ref. (F9)"));
    btFinalizar = botao(c, "btFinalizar", QStringLiteral("Finalizar (F4)"));
    btConfirmarNF = botao(c, "btConfirmarNF", QStringLiteral("&Salvar (F5)"));
    btCancelarNF = botao(c, "btCancelarNF", QStringLiteral("&Cancelar (F6)"));
    btFechar = botao(c, "btFechar", QStringLiteral("&Fechar (F7)"));
    adicionarBotoesRodape({btItensNF, btExcluirItem, btCupomRef, btNFeRef, btFinalizar, btConfirmarNF, btCancelarNF, btFechar});
    connect(btItensNF, &QPushButton::clicked, this, &TfrmVdNFe::btItensNFClick);
    connect(btExcluirItem, &QPushButton::clicked, this, [this] {
        // Here the grid is filled in the order of nf.itens, so the row is an index of the list.
        // The removal goes by the line's number, as in the line screen, and mostrar then redraws
        // grid, totals and buttons.
        const int r = grdItens->currentRow();
        if (r < 0 || r >= nf.itens.size() || !Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão do item?"), false, 2))
            return;
        (void)nf.RemoverItem(nf.itens.at(r).VIT_NUMLANCTO);
        mostrar();
    });
    connect(btCupomRef, &QPushButton::clicked, this, [this] { btReferenciaClick(2); });
    connect(btNFeRef, &QPushButton::clicked, this, [this] { btReferenciaClick(1); });
    connect(btInfCompl, &QPushButton::clicked, this, &TfrmVdNFe::btInfComplementarClick);
    connect(btFinalizar, &QPushButton::clicked, this, &TfrmVdNFe::btFinalizarClick);
    connect(btConfirmarNF, &QPushButton::clicked, this, [this] { (void)btConfirmarNFClick(); });
    connect(btCancelarNF, &QPushButton::clicked, this, [this] {
        if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a %1?").arg(nf.nova() ? QStringLiteral("inclusão") : QStringLiteral("alteração")), false, 2))
            return;
        // Nothing was written: an entry or exit invoice closes; a sale invoice starts again empty.
        if (m_tipo != QLatin1String("V") || m_detalhe) {
            reject();
            return;
        }
        recomecar();
    });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cedCliente, &QLineEdit::editingFinished, this, &TfrmVdNFe::validarCliente);
    // A code typed anew names no customer yet; its leaving checks it (even after Esc passed by it).
    connect(cedCliente, &QLineEdit::textEdited, this, [this] {
        edtCliente->clear();
        m_clienteAConferir = false;
    });
    cedCliente->installEventFilter(this);
    cbxLoja->installEventFilter(this);
    mmVEN_INFADICIONAL->installEventFilter(this);
    connect(SpeedButton1, &QPushButton::clicked, this, [] {
        (void)chamarOuAvisar(GanchosTelasNFe::instancia().cadastroCliente, {true, QStringLiteral("O cadastro de clientes")}, 0);
    });
    connect(cedNOP_CODIGO, &QLineEdit::editingFinished, this, [this] { descreverNatureza(cedNOP_CODIGO, edtNOP_DESCRICAO); });
    // A CFOP left that does not fit the invoice's way or the recipient's state is cleared.
    connect(cedCFOP, &QLineEdit::editingFinished, this, [this] { (void)conferirCFOP(true); });
    connect(cedCFOP, &QLineEdit::textEdited, edtCFO_DESCRICAO, &QLineEdit::clear);
    // The look-up buttons search as F2 does in their field.
    for (QPushButton *b : {btPesquisarCliente, btPesquisarCFOP, btPesquisarNatureza})
        connect(b, &QPushButton::clicked, this, [this, b] {
            QLineEdit *campo = b == btPesquisarCliente ? cedCliente : b == btPesquisarCFOP ? cedCFOP : cedNOP_CODIGO;
            if (campo->isEnabled() && !campo->isReadOnly()) {
                // The buttons take no focus, so it is still in whatever field the operator was in.
                // Moving it first ends that field's edit, with its checks, before the search opens
                // over the screen.
                campo->setFocus(Qt::OtherFocusReason);
                (void)pesquisar(campo);
            }
        });

    // A new invoice: the series and CFOP of the settings, the control numbers proposed.
    proporPadroes();
    if (tipo != QLatin1String("V")) {
        // Entry and exit: the store itself is the recipient (filled again from the store when the
        // screen shows).
        nf.CLI_CODIGO = id.iLojaPadrao;
        cedCliente->setText(QString::number(nf.CLI_CODIGO));
    }
    mostrar();
}

void TfrmVdNFe::showEvent(QShowEvent *e)
{
    DialogoCadastro::showEvent(e);
    // A window can get more than one show event. The flag keeps the recipient's fill, and the
    // messages it may open, to the first one.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Once the screen is up (after the invoice was loaded): what the checks tell opens over it.
    if (m_tipo != QLatin1String("V"))
        QTimer::singleShot(0, this, &TfrmVdNFe::destinatarioLoja);
}

void TfrmVdNFe::destinatarioLoja()
{
    TMDCore &md = ModuloAtual();
    const TMDIdentity &id = MDIdentity(md);
    nf.CLI_CODIGO = id.iLojaPadrao;
    QString texto;
    if (!ValidaNFeLoja(md, nf, texto)) {
        aviso(texto);
        // The store's registration lacks what the invoice needs: it opens on the store.
        if (CadastroIncompleto(texto))
            (void)chamarOuAvisar(GanchosTelasNFe::instancia().cadastroLoja, {true, QStringLiteral("O cadastro da loja")}, id.iLojaPadrao);
    }
    cedCliente->setText(QString::number(nf.CLI_CODIGO));
    edtCliente->setText(nf.VEN_NOMECLI);
    // ValidaNFeLoja has put the store's name in VEN_NOMECLI. The recipient of an entry or exit
    // invoice is always the store, so both fields are closed for good, whether or not its
    // registration passed the check.
    cedCliente->setEnabled(false);
    edtCliente->setEnabled(false);
    // Entry and exit each have a setting of their own. With 0, or with the setting absent, no CFOP
    // is imposed and the field stays open with the default proposed earlier.
    const int cfopFixo = int(MDSettings(md).LerConfiguracaoInt(
        m_tipo == QLatin1String("E") ? QStringLiteral("CFG_NFECFOPENTRADA") : QStringLiteral("CFG_NFECFOPSAIDA"), 0));
    if (cfopFixo > 0) {
        // The store's CFOP of this way goes through the check of leaving the field, with the store's
        // state as the recipient's: one the way or the state refuses is told and cleared (and the
        // invoice then cannot go on to its lines). A shown invoice's CFOP is only described.
        cedCFOP->setText(QString::number(cfopFixo));
        if (cedCFOP->isReadOnly())
            mostrarDescricaoCFOP();
        else
            (void)conferirCFOP(true);
        cedCFOP->setEnabled(false);
        edtCFO_DESCRICAO->setEnabled(false);
    }
    // Has to come last: the look-up buttons take their state from the customer and CFOP fields,
    // which were closed just above.
    EstadoBotao();
}

void TfrmVdNFe::lojaEscolhida()
{
    TMDCore &md = ModuloAtual();
    const TMDIdentity &id = MDIdentity(md);
    const int codigo = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
    if (codigo <= 0)
        return; // the combo told "Selecione uma loja."
    // A new invoice without lines may still move to another store; once it has lines or is stored,
    // its store is fixed.
    if (nf.nova() && nf.itens.isEmpty()) {
        nf.LOJ_CODIGO = codigo;
        // The control numbers are counted per store, so the number shown changes with it.
        proporControle();
    }
    // The user's level on that store: 2 or more may write, below it the invoice is only looked at.
    m_permissao = Untfuncoes::FiltrarUsuario(MDDatabase(md), nf.LOJ_CODIGO, id.sUSU_NOME, QStringLiteral("frmVdNFe"));
    EstadoBotao();
}

void TfrmVdNFe::validarCliente()
{
    if (m_porEsc) {
        // Stepping back past the field: the operator is going elsewhere, not confirming the code.
        m_clienteAConferir = true;
        return;
    }
    m_clienteAConferir = false;
    // The code goes into the invoice before it is checked, a blank one as 0. Opening the lines
    // then finds the customer missing and says so, instead of going on with the one typed before.
    nf.CLI_CODIGO = lerInteiro(cedCliente);
    edtCliente->clear();
    if (cedCliente->text().trimmed().isEmpty())
        return;
    if (nf.CLI_CODIGO <= 0) {
        aviso(QStringLiteral("Código inválido."));
        cedCliente->setFocus();
        return;
    }
    QString texto;
    if (!ValidaNFeCliente(ModuloAtual(), nf, texto)) {
        aviso(texto);
        if (CadastroIncompleto(texto)) {
            // The customer's registration opens on him to be completed; the code is typed again.
            (void)chamarOuAvisar(GanchosTelasNFe::instancia().cadastroCliente, {true, QStringLiteral("O cadastro de clientes")},
                                 nf.CLI_CODIGO);
            nf.CLI_CODIGO = 0;
            cedCliente->clear();
            cedCliente->setFocus();
            return;
        }
        // Nobody has that code: it stays in the field, with no name, and the cursor goes back
        // to it, wherever the key that left it was taking it.
        edtCliente->clear();
        cedCliente->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The name is one of the things ValidaNFeCliente fills in the invoice, together with the state
    // that the CFOP check compares. Showing it here is the operator's sign that the code was
    // accepted.
    edtCliente->setText(nf.VEN_NOMECLI);
}

bool TfrmVdNFe::pesquisar(QLineEdit *campo)
{
    TMDCore &md = ModuloAtual();
    QVector<TChave> chave;
    bool ok = false;
    if (campo == cedCliente && cedCliente->isEnabled()) {
        chave = {{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("CLI_CODIGO"), {}}};
        ok = TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Cliente"), {{QStringLiteral("Nome"), QStringLiteral("CLI_NOME")}},
                                      {{QStringLiteral("CLI_NOME"), QStringLiteral("Nome")}, {QStringLiteral("CLI_CODIGO"), QStringLiteral("Código")}},
                                      chave, QStringLiteral("CADCLIENTE"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", nf.LOJ_CODIGO}});
        if (ok)
            cedCliente->setText(chave[1].Valor.trimmed());
    } else if (campo == cedCFOP && cedCFOP->isEnabled()) {
        // On a sale no CFOP is fixed and 0 goes into the filter. On an entry or exit, the store's
        // setting for that way goes in, so the search agrees with the CFOP that destinatarioLoja
        // would impose.
        const int fixo = m_tipo == QLatin1String("V")
                             ? 0
                             : int(MDSettings(md).LerConfiguracaoInt(m_tipo == QLatin1String("E") ? QStringLiteral("CFG_NFECFOPENTRADA")
                                                                                                 : QStringLiteral("CFG_NFECFOPSAIDA"),
                                                                     0));
        ok = pesquisarCFOP(cedCFOP, FiltroPesquisaCFOP(m_tipo, fixo));
    } else if (campo == cedNOP_CODIGO && cedNOP_CODIGO->isEnabled()) {
        ok = pesquisarNatureza(cedNOP_CODIGO);
    } else {
        // A field without a search of its own, or one that is closed, is refused without a
        // message, so F2 may be pressed anywhere on the screen.
        return false;
    }
    campo->setFocus();
    if (ok) {
        // setText does not raise this signal, so it is emitted by hand: the picked code then goes
        // through the same check and description as a typed one. The focus was put on the field
        // first, as the step to the next field counts from it.
        Q_EMIT campo->editingFinished(); // confirmed as with Enter
        focusNextChild();
    }
    return ok;
}

bool TfrmVdNFe::carregar(const QDate &data, int venda)
{
    // Fills `nf` itself, replacing the empty invoice made by the constructor. From here on the
    // stored invoice's own type, series and store are what count.
    if (!CarregarNFeManual(ModuloAtual(), data, venda, nf))
        return false;
    QString texto;
    if (nf.tipo == QLatin1String("V")) {
        // The customer check fills the name and state; what his registration lacks is told, and
        // the registration opens on him, while the screen opens. The code stays: the save refuses
        // the invoice until the registration is complete.
        if (!ValidaNFeCliente(ModuloAtual(), nf, texto)) {
            aviso(texto);
            if (CadastroIncompleto(texto))
                (void)chamarOuAvisar(GanchosTelasNFe::instancia().cadastroCliente, {true, QStringLiteral("O cadastro de clientes")},
                                     nf.CLI_CODIGO);
        }
    } else {
        (void)ValidaNFeLoja(ModuloAtual(), nf, texto);
    }
    cedCliente->setText(QString::number(nf.CLI_CODIGO));
    edtCliente->setText(nf.VEN_NOMECLI);
    // The series is the invoice's own, not today's default: a stored invoice keeps its number, and
    // that number was drawn in its series; saved under another series it would name a document
    // number that series never gave (or one it gives again to another invoice).
    edtSerie->setText(nf.VNE_SERIE);
    cedCFOP->setText(nf.CFO_CODIGO > 0 ? QString::number(nf.CFO_CODIGO) : QString());
    mostrarDescricaoCFOP();
    cedNOP_CODIGO->setText(nf.NOP_CODIGO > 0 ? QString::number(nf.NOP_CODIGO) : QString());
    // Run through the field's own handler, so the stored nature gets its description by the same
    // path as a typed one.
    Q_EMIT cedNOP_CODIGO->editingFinished();
    edtControle->setText(QString::number(nf.VNE_CONTROLE));
    // Purposes 1 to 3 are positions 0 to 2. The bounds keep the index inside the list: a purpose
    // of 2 selects position 1, and a stored 0, which would give -1, selects position 0.
    cbxFinalidade->setCurrentIndex(qBound(0, nf.VNE_FINALIDADE - 1, 2));
    // The mode matters only to the closing button on this screen. For an invoice opened for
    // change, 'E' keeps that button shut while the invoice is pending.
    m_modo = m_detalhe ? 'B' : 'E';
    mostrar();
    return true;
}

// Takes the whole header from the screen into `nf`. Opening the lines, opening the payments and
// saving each start with it, because the field being typed in may not have ended its edit when a
// function key is pressed. The answer is always true.
bool TfrmVdNFe::lerCabecalho()
{
    nf.CLI_CODIGO = lerInteiro(cedCliente);
    nf.VNE_SERIE = edtSerie->text().trimmed();
    nf.CFO_CODIGO = lerInteiro(cedCFOP);
    nf.NOP_CODIGO = lerInteiro(cedNOP_CODIGO);
    nf.VNE_FINALIDADE = cbxFinalidade->currentIndex() + 1;
    nf.totais.VNE_VLRFRETE = lerDinheiro(ccyVNE_VLRFRETE);
    nf.totais.VNE_VLRSEGURO = lerDinheiro(ccyVNE_VLRSEGURO);
    nf.totais.VNE_OUTRASDESPESAS = lerDinheiro(ccyVNE_OUTRASDESPESAS);
    nf.totais.VEN_VLRDESCTO = lerDinheiro(ccyVEN_VLRDESCTO);
    // Comes after the four amounts, which take part in the invoice's total. Any later use of
    // VEN_VLRTOTAL relies on this call.
    nf.totais.CalcularTotalNota();
    return true;
}

// Redraws what follows from the invoice: date, number, amounts, totals, lines and memo. The
// customer, the series, the CFOP and the nature are not rewritten, so calling it in the middle of
// an entry does not wipe what the operator has typed there.
void TfrmVdNFe::mostrar()
{
    edtData->setText(nf.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")));
    edtNotaFiscal->setText(nf.VNE_NUMERO > 0 ? QString::number(nf.VNE_NUMERO) : QString());
    const TotaisNFe &t = nf.totais;
    ccyVNE_VLRFRETE->setText(Untfuncoes::TextoCampoValor(t.VNE_VLRFRETE));
    ccyVNE_VLRSEGURO->setText(Untfuncoes::TextoCampoValor(t.VNE_VLRSEGURO));
    ccyVNE_OUTRASDESPESAS->setText(Untfuncoes::TextoCampoValor(t.VNE_OUTRASDESPESAS));
    ccyVEN_VLRDESCTO->setText(Untfuncoes::TextoCampoValor(t.VEN_VLRDESCTO));
    lblTotais->setText(QStringLiteral("Base ICMS: %1   Valor do ICMS: %2   Base ICMS Subst.: %3   Valor ICMS Subst.: %4   "
                                      "Valor Total Itens: %5   Valor Total do IPI: %6   Pis: %7   Cofins: %8   <b>Valor Total Nota: %9</b>")
                           .arg(dinheiro(t.VNE_TOTBCICMS), dinheiro(t.VNE_TOTICMS), dinheiro(t.VNE_TOTBCICMSST), dinheiro(t.VNE_TOTICMSST),
                                dinheiro(t.VIT_SUBTOTAL), dinheiro(t.VNE_TOTIPI), dinheiro(t.VNE_TOTPIS), dinheiro(t.VNE_TOTCOFINS),
                                dinheiro(t.VEN_VLRTOTAL)));
    grdItens->setRowCount(int(nf.itens.size()));
    for (int r = 0; r < nf.itens.size(); ++r) {
        const ItemNFeManual &it = nf.itens.at(r);
        const QStringList textos{QString::number(it.VIT_NUMLANCTO), QString::number(it.PRO_CODIGO), it.PRO_DESCRICAO,
                                 dinheiro(it.VIT_QTDE, 4), dinheiro(it.VIT_VLRUNIT, 4), dinheiro(it.VIT_SUBTOTAL),
                                 QString::number(it.CFO_CODIGO), it.imposto.ICM_CST, dinheiro(it.imposto.VIN_BCICMS),
                                 dinheiro(it.imposto.VIN_VLRICMS), dinheiro(it.imposto.VIN_VLRICMSST), dinheiro(it.imposto.VIN_VLRPIS),
                                 dinheiro(it.imposto.VIN_VLRCOFINS)};
        for (int c = 0; c < textos.size(); ++c)
            grdItens->setItem(r, c, new QTableWidgetItem(textos.at(c)));
    }
    // One line per text of the invoice, in its order, each text read by its code whatever store
    // registered it and whether or not it is still offered.
    QStringList linhas;
    for (int codigo : nf.infComplementares)
        linhas << TMDNFe::Obter(ModuloAtual()).BuscarDescInfComplementar(codigo).trimmed();
    for (const DocReferenciado &r : nf.referencias)
        linhas << (r.VDR_TIPODOC == 1 ? QStringLiteral("NF-e referenciada: %1").arg(r.VDR_CHAVENFEREF)
                                      : QStringLiteral("Cupom referenciado: modelo %1, ECF %2, COO %3").arg(r.VDR_MODELOCF).arg(r.VDR_NUMECF).arg(r.VDR_COO));
    mmVEN_INFADICIONAL->setPlainText(linhas.join(QLatin1Char('\n')));
    EstadoBotao();
}

void TfrmVdNFe::EstadoBotao()
{
    const bool pendente = nf.VEN_SITUACAO == QLatin1String("A") && !m_detalhe;
    const bool venda = m_tipo == QLatin1String("V");
    // A new invoice can be saved once it has a line; a stored one can be saved at once. Both need
    // the invoice to be pending and not opened for detail.
    btConfirmarNF->setEnabled(pendente && (!nf.nova() || !nf.itens.isEmpty()));
    btCancelarNF->setEnabled(pendente);
    btCupomRef->setEnabled(pendente && venda);
    btNFeRef->setEnabled(pendente && venda);
    // A sale's payments open in every mode: read-only when the invoice is only shown.
    btFinalizar->setEnabled(venda);
    SpeedButton1->setEnabled(pendente && venda);
    // The lines open in every mode: read-only when the invoice is only shown or no longer pending.
    btItensNF->setEnabled(true);
    btExcluirItem->setEnabled(pendente && !nf.itens.isEmpty());
    btInfCompl->setEnabled(pendente);
    // The same condition under which lojaEscolhida moves the invoice to another store, new and
    // without lines, plus a setup with more than one store. The first line added therefore closes
    // the list, and removing the last one opens it again.
    pnlLoja->setEnabled(MDIdentity(ModuloAtual()).bMultiLoja && pendente && nf.nova() && nf.itens.isEmpty());
    // Read-only rather than disabled: on an invoice that is only shown, the texts can still be
    // entered, selected and copied.
    for (QLineEdit *e : {cedCliente, edtSerie, cedCFOP, cedNOP_CODIGO, ccyVNE_VLRFRETE, ccyVNE_VLRSEGURO, ccyVNE_OUTRASDESPESAS, ccyVEN_VLRDESCTO})
        e->setReadOnly(!pendente);
    if (!venda)
        cedCliente->setReadOnly(true);
    // A look-up button is open exactly when its field accepts typing. These three lines must
    // follow the changes to the fields above.
    btPesquisarCliente->setEnabled(cedCliente->isEnabled() && !cedCliente->isReadOnly());
    btPesquisarCFOP->setEnabled(cedCFOP->isEnabled() && !cedCFOP->isReadOnly());
    btPesquisarNatureza->setEnabled(cedNOP_CODIGO->isEnabled() && !cedNOP_CODIGO->isReadOnly());
    // The way out by the button is for a screen that holds no invoice in progress; a pending one
    // is cancelled (F6) or dropped by F7 or the close box.
    btFechar->setEnabled(m_modo == 'B' || nf.VEN_SITUACAO != QLatin1String("A"));
}

void TfrmVdNFe::proporPadroes()
{
    TMDCore &md = ModuloAtual();
    const TMDSettings &cfg = MDSettings(md);
    // The emission types 1 and 3 each have a default series in the settings. For another type the
    // field stays as it is, which is blank on a new or restarted invoice, and the operator has to
    // type the series.
    if (nf.VNE_TIPOEMISSAO == 1)
        edtSerie->setText(cfg.LerConfiguracao(QStringLiteral("CFG_NFESERIEPADRAO")));
    else if (nf.VNE_TIPOEMISSAO == 3)
        edtSerie->setText(cfg.LerConfiguracao(QStringLiteral("CFG_NFESERIESCAN")));
    // The default CFOP is only put in and described, without a check or a message. It is checked
    // on leaving the field and again before the lines open.
    cedCFOP->setText(cfg.LerConfiguracao(QStringLiteral("CFG_NFECFOPPADRAO")));
    mostrarDescricaoCFOP();
    proporControle();
}

void TfrmVdNFe::proporControle()
{
    TMDCore &md = ModuloAtual();
    // Shows the store's counter plus one: with 41 as the last number used, 42 is proposed. The
    // value is for display and for the question at the save; this line does not advance the
    // counter.
    edtControle->setText(QString::number(MDCounters(md).ExibirControle(nf.LOJ_CODIGO, QStringLiteral("NFE_CONTROLE")) + 1));
}

void TfrmVdNFe::recomecar()
{
    TMDCore &md = ModuloAtual();
    const TMDSettings &cfg = MDSettings(md);
    Nfce::NFeManual nova;
    nova.tipo = nf.tipo;
    nova.LOJ_CODIGO = nf.LOJ_CODIGO;
    nova.CAI_DATA = MDIdentity(md).dCAI_DATA;
    nova.VNE_TIPOEMISSAO = int(cfg.LerConfiguracaoInt(QStringLiteral("CFG_NFETIPOEMISSAO"), 1));
    // Replaced as a whole, so that lines, references, texts and payments of the abandoned invoice
    // go together. Type and store are carried over and the cash date is read again. It must happen
    // before proporPadroes and mostrar, which both read `nf`.
    nf = nova;
    for (QLineEdit *e : {cedCliente, edtCliente, edtNotaFiscal, edtSerie, cedCFOP, edtCFO_DESCRICAO, cedNOP_CODIGO, edtNOP_DESCRICAO, ccyVNE_VLRFRETE,
                         ccyVNE_VLRSEGURO, ccyVNE_OUTRASDESPESAS, ccyVEN_VLRDESCTO})
        e->clear();
    cbxFinalidade->setCurrentIndex(0);
    m_modo = 'B';
    // The series and the CFOP were just cleared with the other fields, so the defaults are put in
    // after that.
    proporPadroes();
    mostrar();
    cedCliente->setFocus();
}

void TfrmVdNFe::mostrarDescricaoCFOP()
{
    const QString codigo = cedCFOP->text().trimmed();
    edtCFO_DESCRICAO->setText(codigo.isEmpty() ? QString() : descricaoCFOP(codigo.toInt()));
}

// `limpar` tells the two uses apart. On leaving the field a refused CFOP is wiped; before opening
// the lines it stays, selected, to be corrected. A blank field and a read-only one both pass
// without a check.
bool TfrmVdNFe::conferirCFOP(bool limpar)
{
    if (cedCFOP->text().trimmed().isEmpty()) {
        edtCFO_DESCRICAO->clear();
        return true;
    }
    if (cedCFOP->isReadOnly())
        return true;
    QString texto;
    // The recipient's state is compared once it is known (a customer or, for entry and exit, the store).
    if (CFOPValido(ModuloAtual(), lerInteiro(cedCFOP), m_tipo, nf.UF, !nf.UF.trimmed().isEmpty(), texto)) {
        mostrarDescricaoCFOP();
        // Leaving the field on a new invoice shows the control number as it stands now: another
        // terminal may have saved one since the screen opened (nothing is reserved before the save).
        if (limpar && nf.nova() && !m_detalhe)
            proporControle();
        return true;
    }
    aviso(texto);
    edtCFO_DESCRICAO->clear();
    if (limpar)
        cedCFOP->clear();
    cedCFOP->setFocus();
    cedCFOP->selectAll();
    return false;
}

void TfrmVdNFe::btItensNFClick()
{
    (void)lerCabecalho();
    // A refused CFOP has been told already, so nothing more is said. A blank one passes this test
    // and is caught in the list below, where it is named with whatever else is missing.
    if (!conferirCFOP(false))
        return;
    // The header must be complete before the first line: the lines take their proposed CFOP from
    // it. All gaps are told in one message, so the operator fills them in a single pass.
    QStringList faltando;
    if (edtData->text().trimmed().isEmpty() || edtData->text() == QLatin1String("  /  /    "))
        faltando << QStringLiteral("DATA DE SAÍDA");
    if (nf.CLI_CODIGO <= 0)
        faltando << QStringLiteral("CÓDIGO DO CLIENTE");
    if (nf.VNE_SERIE.isEmpty())
        faltando << QStringLiteral("SÉRIE");
    if (nf.CFO_CODIGO <= 0)
        faltando << QStringLiteral("CFOP");
    if (edtControle->text().trimmed().isEmpty())
        faltando << QStringLiteral("CONTROLE");
    if (!faltando.isEmpty()) {
        aviso(QStringLiteral("Preencha o(s) campo(s)\r-") + faltando.join(QStringLiteral("\r-")) + QLatin1Char('\r'));
        return;
    }
    // A shown invoice, or one no longer pending, opens its lines read-only.
    abrirDialogo(QStringLiteral("Erro ao abrir tela de itens de notas fiscais eletrônicas."), [&] {
        TfrmVdItemNFe item(nf, m_tipo, m_permissao, dadosNota(), nf.CFO_CODIGO, m_detalhe || nf.VEN_SITUACAO != QLatin1String("A"), this);
        (void)item.exec();
    });
    // The lines saved and removed there are the invoice's already.
    mostrar();
    // Saving is the usual next step once the lines are in. If no line was entered on a new
    // invoice, the button is closed and cannot take the focus.
    btConfirmarNF->setFocus();
}

DadosNota TfrmVdNFe::dadosNota() const
{
    // The texts exactly as on the screen, in the order of the struct's members. The last one, the
    // consumer's document, is left empty, since only the NFC-e's panel shows it.
    return {cedCliente->text(), edtCliente->text(), edtNotaFiscal->text(), edtSerie->text(), edtData->text(), edtControle->text(), {}};
}

// 1 opens the list of referenced NF-e and 2 that of coupons. Both are kinds of one list in the
// invoice and share its numbers.
void TfrmVdNFe::btReferenciaClick(int tipoDoc)
{
    abrirDialogo(QStringLiteral("Erro ao abrir tela de documentos referenciados."), [&] {
        TfrmNFeDocReferenciado d(nf, tipoDoc == 1, dadosNota(), m_detalhe, this);
        (void)d.exec();
    });
    // The documents saved and removed there are the invoice's already.
    mostrar();
}

// ================= referenced documents =================

TfrmNFeDocReferenciado::TfrmNFeDocReferenciado(NFeManual &nf, bool bNFeRef, const DadosNota &dados, bool detalhe, QWidget *pai)
    : DialogoCadastro(QStringLiteral("Lançamento de Documentos Referenciado"), pai, true), m_nf(nf), m_nfe(bNFeRef), m_detalhe(detalhe)
{
    // One screen for two kinds of document: m_nfe chooses between the access key and the coupon's
    // fields, and which rows of the invoice's list the grid shows. The fields of both kinds are
    // created, so the handlers can name any of them without a test for null.
    setObjectName(QStringLiteral("frmNFeDocReferenciado"));
    QWidget *c = corpo();
    QWidget *pnlDados = painelDadosNota(c, dados);
    layoutCorpo()->addWidget(pnlDados);

    auto *f = new QGridLayout;
    edtLancto = edicao(c, "edtLancto");
    edtLancto->setMaxLength(5);
    edtLancto->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edtLancto));
    dbeVDR_NUMECF = edicao(c, "dbeVDR_NUMECF");
    dbeVDR_NUMECF->setValidator(new QIntValidator(0, 9999, dbeVDR_NUMECF));
    dbeVDR_COO = edicao(c, "dbeVDR_COO");
    dbeVDR_COO->setMaxLength(6);
    cbxECF_SERIE = new QComboBox(c);
    cbxECF_SERIE->setObjectName(QStringLiteral("cbxECF_SERIE"));
    lblECF_SERIE = new QLabel(QStringLiteral("Nº Série do ECF"), c);
    dbeVDR_CHAVENFEREF = edicao(c, "dbeVDR_CHAVENFEREF");
    dbeVDR_CHAVENFEREF->setMaxLength(44);
    dbeVDR_CHAVENFEREF->setMinimumWidth(420);
    f->addWidget(new QLabel(QStringLiteral("Lancto"), c), 0, 0);
    f->addWidget(edtLancto, 0, 1);
    if (m_nfe) {
        f->addWidget(new QLabel(QStringLiteral("Chave da NF-e"), c), 0, 2);
        f->addWidget(dbeVDR_CHAVENFEREF, 0, 3);
    } else {
        f->addWidget(new QLabel(QStringLiteral("Nº ECF"), c), 0, 2);
        f->addWidget(dbeVDR_NUMECF, 0, 3);
        f->addWidget(new QLabel(QStringLiteral("COO"), c), 0, 4);
        f->addWidget(dbeVDR_COO, 0, 5);
        f->addWidget(lblECF_SERIE, 0, 6);
        f->addWidget(cbxECF_SERIE, 0, 7);
    }
    // The fields of the other kind were put in no layout. They must be hidden, or they would be
    // drawn at the top left corner of the body, over the panel.
    dbeVDR_CHAVENFEREF->setVisible(m_nfe);
    dbeVDR_NUMECF->setVisible(!m_nfe);
    dbeVDR_COO->setVisible(!m_nfe);
    mostrarSeries({});
    layoutCorpo()->addLayout(f);

    grade = new QTableWidget(c);
    grade->setObjectName(m_nfe ? QStringLiteral("dbgNFe") : QStringLiteral("dbgCupom"));
    const QStringList colunas = m_nfe ? QStringList{QStringLiteral("Lancto"), QStringLiteral("Chave de Acesso da NF-e")}
                                      : QStringList{QStringLiteral("Lancto"), QStringLiteral("Nº ECF"), QStringLiteral("COO")};
    grade->setColumnCount(int(colunas.size()));
    grade->setHorizontalHeaderLabels(colunas);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->setVisible(false);
    grade->horizontalHeader()->setSectionResizeMode(int(colunas.size()) - 1, QHeaderView::Stretch);
    grade->setMinimumSize(760, 160); // room for the invoice panel's six fields
    layoutCorpo()->addWidget(grade, 1);

    const BotoesLancamento botoes = botoesLancamento(this);
    btIncluir = botoes.incluir;
    btExcluir = botoes.excluir;
    btSalvar = botoes.salvar;
    btCancelar = botoes.cancelar;
    btFechar = botoes.fechar;
    connect(btIncluir, &QPushButton::clicked, this, &TfrmNFeDocReferenciado::confirmarLancto);
    connect(btExcluir, &QPushButton::clicked, this, &TfrmNFeDocReferenciado::btExcluirClick);
    connect(btSalvar, &QPushButton::clicked, this, [this] { (void)btSalvarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &TfrmNFeDocReferenciado::btCancelarClick);
    connect(edtLancto, &QLineEdit::returnPressed, this, &TfrmNFeDocReferenciado::confirmarLancto);
    connect(dbeVDR_NUMECF, &QLineEdit::returnPressed, dbeVDR_COO, [this] { dbeVDR_COO->setFocus(); });
    // The printer number left: its serial, or the choice among its serials; an unknown number is told.
    connect(dbeVDR_NUMECF, &QLineEdit::editingFinished, this, [this] {
        // The signal also comes when the field is merely passed through; the modified mark says
        // that the operator typed something. It is taken off before the look-up, whose message
        // moves the focus and could raise the signal again.
        if (!dbeVDR_NUMECF->text().trimmed().isEmpty() && dbeVDR_NUMECF->isModified()) {
            dbeVDR_NUMECF->setModified(false);
            (void)lerSeries();
        }
    });
    connect(dbeVDR_COO, &QLineEdit::returnPressed, this, [this] {
        if (cbxECF_SERIE->isVisible())
            cbxECF_SERIE->setFocus();
        else
            btSalvar->setFocus();
    });
    connect(dbeVDR_COO, &QLineEdit::editingFinished, this, [this] {
        // With more than one serial under the printer's number, the coupon cannot be looked up
        // until one is chosen, so the check waits for the combo. With one serial, or none read
        // yet, it runs at once.
        if (!dbeVDR_COO->text().trimmed().isEmpty() && dbeVDR_COO->isModified() && m_series.size() <= 1) {
            dbeVDR_COO->setModified(false);
            (void)conferirCupom();
        }
    });
    connect(cbxECF_SERIE, qOverload<int>(&QComboBox::activated), this, [this] {
        if (dbeVDR_COO->text().trimmed().isEmpty())
            dbeVDR_COO->setFocus();
        else
            (void)conferirCupom();
    });
    connect(dbeVDR_CHAVENFEREF, &QLineEdit::returnPressed, btSalvar, [this] { btSalvar->setFocus(); });
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (m_modo == 'B' && r >= 0 && edtLancto->isEnabled()) {
            edtLancto->setText(grade->item(r, 0)->text());
            confirmarLancto();
        }
    });
    mostrarGrade();
    proporLancto();
    if (m_detalhe)
        for (QWidget *w : std::initializer_list<QWidget *>{edtLancto, dbeVDR_NUMECF, dbeVDR_COO, cbxECF_SERIE, dbeVDR_CHAVENFEREF})
            w->setEnabled(false);
    EstadoBotao();
}

// The pointers lead into the invoice's own list and are good only until it changes, so callers
// take them anew each time. Type 1 is an NF-e; every other type counts as a coupon.
QList<const DocReferenciado *> TfrmNFeDocReferenciado::linhas() const
{
    QList<const DocReferenciado *> l;
    for (const DocReferenciado &r : m_nf.referencias)
        if ((r.VDR_TIPODOC == 1) == m_nfe)
            l << &r;
    return l;
}

void TfrmNFeDocReferenciado::mostrarGrade()
{
    const QList<const DocReferenciado *> l = linhas();
    grade->setRowCount(int(l.size()));
    for (int r = 0; r < l.size(); ++r)
        preencherLinha(grade, r,
                       m_nfe ? QStringList{QString::number(l.at(r)->VDR_SEQUENCIA), l.at(r)->VDR_CHAVENFEREF}
                             : QStringList{QString::number(l.at(r)->VDR_SEQUENCIA), QString::number(l.at(r)->VDR_NUMECF), l.at(r)->VDR_COO});
    // With rows present, one should be current: the number proposed next and the deletion both
    // start from the current row.
    if (!l.isEmpty() && grade->currentRow() < 0)
        grade->selectRow(0);
}

void TfrmNFeDocReferenciado::proporLancto()
{
    // One past the document under the cursor (1 with none); when a document of the other kind has
    // that number, one past the highest.
    const int r = grade->currentRow();
    // With coupons 1 and 2 and an NF-e under 3, a cursor on coupon 2 proposes 3; as that is taken,
    // the number after the highest, 4, is proposed instead. The grid shows one kind only, so the
    // test has to go to the invoice's full list.
    int proposto = r >= 0 && r < grade->rowCount() ? grade->item(r, 0)->text().toInt() + 1 : 1;
    if (m_nf.Referencia(proposto))
        proposto = m_nf.ProximaReferencia();
    edtLancto->setText(QString::number(proposto));
    edtLancto->selectAll();
}

// In detail the mode never leaves 'B', as confirmarLancto returns at once, so Save and Cancel stay
// closed without a test of their own. Deleting also needs a row in the grid.
void TfrmNFeDocReferenciado::EstadoBotao()
{
    const bool escrita = !m_detalhe;
    btIncluir->setEnabled(escrita && m_modo == 'B');
    btExcluir->setEnabled(escrita && m_modo == 'B' && grade->rowCount() > 0);
    btSalvar->setEnabled(m_modo == 'I' || m_modo == 'E');
    btCancelar->setEnabled(m_modo == 'I' || m_modo == 'E');
    btFechar->setEnabled(m_modo == 'B');
}

void TfrmNFeDocReferenciado::showEvent(QShowEvent *e)
{
    DialogoCadastro::showEvent(e);
    if (edtLancto->text().trimmed().isEmpty())
        proporLancto();
    if (edtLancto->isEnabled()) {
        edtLancto->setFocus();
        edtLancto->selectAll();
    }
}

// m_series keeps whatever was found, while the combo appears only when there is a choice to make.
// A single serial is used without being shown.
void TfrmNFeDocReferenciado::mostrarSeries(const QStringList &series)
{
    m_series = series;
    cbxECF_SERIE->clear();
    cbxECF_SERIE->addItems(series.size() > 1 ? series : QStringList());
    cbxECF_SERIE->setVisible(!m_nfe && series.size() > 1);
    lblECF_SERIE->setVisible(!m_nfe && series.size() > 1);
}

bool TfrmNFeDocReferenciado::lerSeries()
{
    QStringList series;
    // A printer number read anew makes the coupon found before worthless, so the mark falls even
    // if the look-up then fails. A failed query and a printer without serials are told with the
    // same message.
    m_achado = false;
    if (!SeriesECF(ModuloAtual(), lerInteiro(dbeVDR_NUMECF), series) || series.isEmpty()) {
        mostrarSeries({});
        aviso(QStringLiteral("Número do ECF não cadastrado."));
        dbeVDR_NUMECF->setFocus();
        dbeVDR_NUMECF->selectAll();
        return false;
    }
    mostrarSeries(series);
    return true;
}

// Looks the coupon up and, when it exists, keeps it whole in m_cupom with m_achado raised; the
// save stores that copy and not the typed fields. The mark falls at the start, so a failed check
// leaves no earlier coupon to be saved.
bool TfrmNFeDocReferenciado::conferirCupom()
{
    m_achado = false;
    if (m_series.isEmpty() && !lerSeries())
        return false;
    // After the test above the list holds at least one serial, which is what constFirst needs.
    const QString numSerie = m_series.size() > 1 ? cbxECF_SERIE->currentText() : m_series.constFirst();
    // The coupon is looked up against the invoice's own cash date, which matters when an older
    // invoice is opened for change. The module's current date stands in when the invoice has none.
    const QDate caixa = m_nf.CAI_DATA.isValid() ? m_nf.CAI_DATA : MDIdentity(ModuloAtual()).dCAI_DATA;
    DocReferenciado achado;
    if (!ValidarCOO(ModuloAtual(), dbeVDR_COO->text(), numSerie, caixa, achado)) {
        aviso(kCupomReferenciadoNaoEncontrado);
        dbeVDR_COO->setFocus();
        dbeVDR_COO->selectAll();
        return false;
    }
    m_cupom = achado;
    m_achado = true;
    return true;
}

void TfrmNFeDocReferenciado::limparCampos()
{
    for (QLineEdit *e : {dbeVDR_NUMECF, dbeVDR_COO, dbeVDR_CHAVENFEREF}) {
        e->clear();
        // The handlers of leaving a field take the modified mark as "typed by the operator". It is
        // removed so that leaving a field emptied from code does not start a look-up.
        e->setModified(false);
    }
    m_achado = false;
    m_cupom = DocReferenciado();
    mostrarSeries({});
}

void TfrmNFeDocReferenciado::confirmarLancto()
{
    if (m_detalhe)
        return;
    const int seq = SequenciaNFe(edtLancto->text());
    if (seq == 0) {
        aviso(kSequenciaInvalida);
        edtLancto->setFocus();
        edtLancto->selectAll();
        return;
    }
    const DocReferenciado *r = m_nf.Referencia(seq);
    if (r && (r->VDR_TIPODOC == 1) != m_nfe) {
        // The number belongs to a document of the other kind, kept in the other list.
        aviso(kSequenciaDocumentoExistente);
        edtLancto->setFocus();
        edtLancto->selectAll();
        return;
    }
    // Emptied before the chosen document is shown, because this also resets m_cupom and m_achado,
    // which the branch below sets for a stored coupon. `r` stays good, as the invoice's list is
    // not touched.
    limparCampos();
    m_sequencia = seq;
    if (r) {
        m_modo = 'E';
        if (m_nfe) {
            dbeVDR_CHAVENFEREF->setText(r->VDR_CHAVENFEREF);
        } else {
            dbeVDR_NUMECF->setText(QString::number(r->VDR_NUMECF));
            dbeVDR_COO->setText(r->VDR_COO);
            m_cupom = *r;
            // The coupon can be saved again without a new search. Typing another printer number or
            // another COO runs the checks, and each lowers this mark before it looks.
            m_achado = true; // checked when it was saved
        }
    } else {
        m_modo = 'I';
    }
    EstadoBotao();
    (m_nfe ? dbeVDR_CHAVENFEREF : dbeVDR_NUMECF)->setFocus();
}

bool TfrmNFeDocReferenciado::btSalvarClick()
{
    if (m_modo != 'I' && m_modo != 'E')
        return false;
    // The document goes under the number shown; another document's number is not taken over.
    const int seq = SequenciaNFe(edtLancto->text());
    // The operator may have changed the number after confirming it. A free number is accepted, as
    // is the one confirmed (m_sequencia); one held by any other document, of either kind, is
    // refused.
    if (seq == 0 || (seq != m_sequencia && m_nf.Referencia(seq))) {
        aviso(seq == 0 ? kSequenciaInvalida : kSequenciaDocumentoExistente);
        edtLancto->setFocus();
        edtLancto->selectAll();
        return false;
    }
    DocReferenciado ref;
    if (m_nfe) {
        const QString chave = dbeVDR_CHAVENFEREF->text().trimmed();
        if (chave.size() != 44) {
            aviso(QStringLiteral("A chave de acesso deve ter 44 dígitos."));
            dbeVDR_CHAVENFEREF->setFocus();
            return false;
        }
        ref.VDR_TIPODOC = 1;
        ref.VDR_CHAVENFEREF = chave;
    } else {
        // A coupon is kept only as the check found it.
        if (dbeVDR_NUMECF->text().trimmed().isEmpty() || dbeVDR_COO->text().trimmed().isEmpty()) {
            aviso(QStringLiteral("Preencha o(s) campo(s)\r-Nº ECF\r-COO\r"));
            return false;
        }
        if (!m_achado && !conferirCupom())
            return false;
        // Takes the document that the search returned, with the details the operator never typed,
        // such as the model shown in the invoice's memo. Only the type and the number are set
        // here.
        ref = m_cupom;
        ref.VDR_TIPODOC = 2;
    }
    ref.VDR_SEQUENCIA = seq;
    m_nf.GravarReferencia(ref);
    limparCampos();
    mostrarGrade();
    // The next number after the last document; the mode stays as it was until Cancelar.
    grade->selectRow(grade->rowCount() - 1);
    proporLancto();
    edtLancto->setFocus();
    // As the mode still allows saving, the next document can be typed straight away. m_sequencia
    // has to follow the number now proposed, or the next save would compare it with the one just
    // stored.
    m_sequencia = SequenciaNFe(edtLancto->text());
    EstadoBotao();
    return true;
}

void TfrmNFeDocReferenciado::btExcluirClick()
{
    const int r = grade->currentRow();
    // Deletes the row under the cursor, by the number in its first cell: the grid shows only one
    // kind, so its row is not an index of the invoice's list.
    if (m_modo != 'B' || r < 0 || r >= grade->rowCount())
        return;
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão do documento?"), false, 2)) {
        (void)m_nf.RemoverReferencia(grade->item(r, 0)->text().toInt());
        mostrarGrade();
    }
    m_modo = 'B';
    EstadoBotao();
    QLineEdit *campo = m_nfe ? dbeVDR_CHAVENFEREF : dbeVDR_NUMECF;
    campo->setFocus();
    campo->selectAll();
}

void TfrmNFeDocReferenciado::btCancelarClick()
{
    limparCampos();
    m_modo = 'B';
    EstadoBotao();
    proporLancto();
    edtLancto->setFocus();
}

void TfrmNFeDocReferenciado::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoCadastro::keyPressEvent(e);
    QPushButton *b = nullptr;
    switch (e->key()) {
    case Qt::Key_F3: b = btIncluir; break;
    case Qt::Key_F4: b = btExcluir; break;
    case Qt::Key_F5: b = btSalvar; break;
    case Qt::Key_F6: b = btCancelar; break;
    case Qt::Key_F7: b = btFechar; break;
    case Qt::Key_Escape:
        // While a document is being written, Esc gives it up and stays on the screen; in browse it
        // closes the screen.
        if (m_modo != 'B')
            b = btCancelar;
        else
            reject();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return; // the fields act on their own Enter
    default: return DialogoCadastro::keyPressEvent(e);
    }
    if (b && b->isEnabled())
        b->click();
}

void TfrmVdNFe::btInfComplementarClick()
{
    {
        // The register's texts must be readable before the invoice's rows can be shown.
        QList<QPair<int, QString>> infs;
        if (!ListarInfComplementares(ModuloAtual(), infs)) {
            Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Erro ao abrir tela de informação complementar."));
            return;
        }
    }
    TfrmInfComplementarNFe d(nf, m_detalhe || nf.VEN_SITUACAO != QLatin1String("A"), this);
    (void)d.exec();
    mostrar(); // the memo lists the invoice's texts again
    mmVEN_INFADICIONAL->setFocus();
}

// ================= complementary information of one invoice =================

TfrmInfComplementarNFe::TfrmInfComplementarNFe(NFeManual &nf, bool bDetalhe, QWidget *pai)
    : DialogoCadastro(QStringLiteral("Informação Complementar"), pai, true), m_nf(nf), m_detalhe(bDetalhe)
{
    // Works on nothing but the list of text codes in the invoice. The descriptions are read from
    // the register each time they are shown and are not kept with the codes.
    setObjectName(QStringLiteral("frmInfComplementarNFe"));
    QWidget *c = corpo();
    dbgNFe = new QTableWidget(c);
    dbgNFe->setObjectName(QStringLiteral("dbgNFe"));
    dbgNFe->setColumnCount(1);
    dbgNFe->setHorizontalHeaderLabels({QStringLiteral("Informação Complementar")});
    dbgNFe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgNFe->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgNFe->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgNFe->verticalHeader()->setVisible(false);
    dbgNFe->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    dbgNFe->setMinimumSize(560, 160);
    layoutCorpo()->addWidget(dbgNFe, 1);

    auto *f = new QGridLayout;
    edCodigo = edicao(c, "edCodigo");
    edCodigo->setMaxLength(5);
    edCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edCodigo));
    btnPesquisar = botao(c, "btnPesquisarInfComplementar", QStringLiteral("..."));
    btnPesquisar->setFocusPolicy(Qt::NoFocus);
    edtInfDescricao = edicao(c, "edtInfDescricao", true);
    edtInfDescricao->setMinimumWidth(360);
    btnIncluirInfComplementar = botao(c, "btnIncluirInfComplementar", QStringLiteral("(F8)"));
    btnIncluirInfComplementar->setToolTip(QStringLiteral("Cadastro de Informação complementar"));
    f->addWidget(new QLabel(QStringLiteral("Cód."), c), 0, 0);
    f->addWidget(edCodigo, 0, 1);
    f->addWidget(btnPesquisar, 0, 2);
    f->addWidget(new QLabel(QStringLiteral("Descrição"), c), 0, 3);
    f->addWidget(edtInfDescricao, 0, 4);
    f->addWidget(btnIncluirInfComplementar, 0, 5);
    layoutCorpo()->addLayout(f);

    const BotoesLancamento botoes = botoesLancamento(this);
    btIncluir = botoes.incluir;
    btExcluir = botoes.excluir;
    btSalvar = botoes.salvar;
    btCancelar = botoes.cancelar;
    btFechar = botoes.fechar;
    connect(btIncluir, &QPushButton::clicked, this, &TfrmInfComplementarNFe::btIncluirClick);
    connect(btExcluir, &QPushButton::clicked, this, &TfrmInfComplementarNFe::btExcluirClick);
    connect(btSalvar, &QPushButton::clicked, this, [this] { (void)btSalvarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &TfrmInfComplementarNFe::btCancelarClick);
    connect(btnIncluirInfComplementar, &QPushButton::clicked, this, &TfrmInfComplementarNFe::btnIncluirInfComplementarClick);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { (void)pesquisar(); });
    // Typing a code while a row may be added starts the new row; any change clears the text.
    connect(edCodigo, &QLineEdit::textEdited, this, [this] {
        if (m_modo == 'B' && btIncluir->isEnabled()) {
            // Kept aside because btIncluirClick empties the field. Putting it back with setText
            // does not raise textEdited, so this handler is not entered a second time.
            const QString digitado = edCodigo->text();
            btIncluirClick();
            edCodigo->setText(digitado);
        }
        edtInfDescricao->clear();
    });
    connect(edCodigo, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(edCodigo, &QLineEdit::editingFinished, this, [this] {
        // Passing through the field without typing does not query again, and the mark is removed
        // before the check because its message moves the focus.
        if (m_modo == 'I' && edCodigo->isModified()) {
            edCodigo->setModified(false);
            (void)conferirCodigo();
        }
    });
    mostrarGrade();
    if (dbgNFe->rowCount() > 0)
        dbgNFe->selectRow(dbgNFe->rowCount() - 1);
    if (m_detalhe)
        for (QWidget *w : std::initializer_list<QWidget *>{edCodigo, edtInfDescricao, btnPesquisar, btnIncluirInfComplementar})
            w->setEnabled(false);
    EstadoBotao();
}

void TfrmInfComplementarNFe::mostrarGrade()
{
    // The texts as the register has them now, by code (a code no longer registered shows empty).
    dbgNFe->setRowCount(int(m_nf.infComplementares.size()));
    // One row per code, in the order of the invoice's list, so that the row number can be used as
    // the list's index when a text is removed.
    for (int r = 0; r < m_nf.infComplementares.size(); ++r)
        preencherLinha(dbgNFe, r, {TMDNFe::Obter(ModuloAtual()).BuscarDescInfComplementar(m_nf.infComplementares.at(r)).trimmed()});
}

void TfrmInfComplementarNFe::EstadoBotao()
{
    const bool escrita = !m_detalhe;
    btIncluir->setEnabled(escrita && m_modo == 'B');
    btExcluir->setEnabled(escrita && m_modo == 'B' && dbgNFe->rowCount() > 0);
    btSalvar->setEnabled(escrita && m_modo == 'I');
    btCancelar->setEnabled(escrita && m_modo == 'I');
    btFechar->setEnabled(m_modo == 'B');
    btnIncluirInfComplementar->setEnabled(escrita);
}

void TfrmInfComplementarNFe::btIncluirClick()
{
    if (m_detalhe || m_modo != 'B')
        return;
    m_modo = QLatin1Char('I');
    edCodigo->clear();
    edtInfDescricao->clear();
    EstadoBotao();
    edCodigo->setFocus();
    edCodigo->selectAll();
}

// True means that there is nothing to object to, not that a text was found: a blank code also
// gives true, with the description empty. The save therefore looks at the description again after
// calling this.
bool TfrmInfComplementarNFe::conferirCodigo()
{
    const QString texto = edCodigo->text().trimmed();
    edtInfDescricao->clear();
    if (texto.isEmpty())
        return true;
    const int codigo = texto.toInt();
    if (codigo <= 0) {
        aviso(QStringLiteral("Código inválido."));
        edCodigo->setFocus();
        return false;
    }
    QString descricao;
    bool encontrada = false;
    TMDCore &md = ModuloAtual();
    if (!InfComplementares::Carregar(md, m_nf.LOJ_CODIGO, codigo, descricao, encontrada))
        return false;
    if (!encontrada) {
        aviso(QStringLiteral("Informação Complementar não cadastrada."));
        edCodigo->setFocus();
        return false;
    }
    edtInfDescricao->setText(descricao);
    return true;
}

bool TfrmInfComplementarNFe::btSalvarClick()
{
    if (m_modo != 'I')
        return false;
    if (edCodigo->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Favor selecionar um código."));
        edCodigo->setFocus();
        return false;
    }
    // Reached with F5 while the cursor is still in the code: the field has not ended its edit, so
    // the description is not there yet and is fetched now.
    if (edtInfDescricao->text().trimmed().isEmpty() && !conferirCodigo())
        return false;
    if (edtInfDescricao->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Favor informar a descrição."));
        edtInfDescricao->setFocus();
        return false;
    }
    const int codigo = edCodigo->text().trimmed().toInt();
    // One row per code: the invoice's list names each text once.
    if (!m_nf.infComplementares.contains(codigo))
        m_nf.infComplementares << codigo;
    edCodigo->clear();
    edtInfDescricao->clear();
    m_modo = QLatin1Char('B');
    mostrarGrade();
    dbgNFe->selectRow(dbgNFe->rowCount() - 1);
    EstadoBotao();
    edCodigo->setFocus();
    return true;
}

void TfrmInfComplementarNFe::btExcluirClick()
{
    const int r = dbgNFe->currentRow();
    if (m_detalhe || m_modo != 'B' || r < 0 || r >= m_nf.infComplementares.size())
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão da Informação Complementar?"), false, 2))
        return;
    m_nf.infComplementares.removeAt(r);
    mostrarGrade();
    // The row that moves up into the gap becomes current. With four rows and the last one (3)
    // removed, min(3, 2) selects row 2.
    if (dbgNFe->rowCount() > 0)
        dbgNFe->selectRow(std::min(r, dbgNFe->rowCount() - 1));
    EstadoBotao();
}

void TfrmInfComplementarNFe::btCancelarClick()
{
    if (m_modo != 'I')
        return;
    edCodigo->clear();
    edtInfDescricao->clear();
    m_modo = QLatin1Char('B');
    EstadoBotao();
}

void TfrmInfComplementarNFe::btnIncluirInfComplementarClick()
{
    if (m_detalhe)
        return;
    (void)TfrmCadInfComplementar::ExibirForm(0, QStringLiteral("frmCadInfComplementar"), QStringLiteral("INF_CODIGO"));
    mostrarGrade(); // a text changed there shows as it is now
}

bool TfrmInfComplementarNFe::pesquisar()
{
    if (!edCodigo->isEnabled())
        return false;
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("INF_CODIGO"), {}}};
    const bool ok = TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Informação Complementar"),
                                             {{QStringLiteral("Descrição"), QStringLiteral("INF_DESCRICAO")}},
                                             {{QStringLiteral("INF_DESCRICAO"), QStringLiteral("Descrição")},
                                              {QStringLiteral("INF_CODIGO"), QStringLiteral("Código")}},
                                             chave, QStringLiteral("CADINFCOMPLEMENTAR"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                             {{"LOJ", m_nf.LOJ_CODIGO}});
    edCodigo->setFocus();
    if (!ok)
        return false;
    // A new row is started before the code goes in, because btIncluirClick empties the field. In
    // 'I' the row is already open, and the picked code simply replaces the typed one.
    if (m_modo == 'B')
        btIncluirClick();
    edCodigo->setText(chave[1].Valor.trimmed());
    (void)conferirCodigo(); // a chosen code acts as Enter
    focusNextChild();
    return true;
}

void TfrmInfComplementarNFe::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoCadastro::keyPressEvent(e);
    QPushButton *b = nullptr;
    switch (e->key()) {
    case Qt::Key_F2:
        if (focusWidget() == edCodigo)
            (void)pesquisar();
        return;
    case Qt::Key_F3: b = btIncluir; break;
    case Qt::Key_F4: b = btExcluir; break;
    case Qt::Key_F5: b = btSalvar; break;
    case Qt::Key_F6: b = btCancelar; break;
    case Qt::Key_F7: b = btFechar; break;
    case Qt::Key_F8:
        if (m_modo == 'I')
            b = btnIncluirInfComplementar;
        break;
    case Qt::Key_Escape:
        if (m_modo != 'B')
            b = btCancelar;
        else
            reject();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return; // the fields act on their own Enter
    default: return DialogoCadastro::keyPressEvent(e);
    }
    if (b && b->isEnabled())
        b->click();
}

void TfrmVdNFe::btFinalizarClick()
{
    (void)lerCabecalho();
    // The header was read just before, so the total passed on includes a freight or discount typed
    // a moment ago. The payments are written into the same invoice object.
    TfrmFinalizaVdNFe::ExibirForm(nf, nf.totais.VEN_VLRTOTAL, m_detalhe);
}

// ================= payments =================

void TfrmFinalizaVdNFe::ExibirForm(NFeManual &nf, Currency total, bool bDetalhe)
{
    TfrmFinalizaVdNFe d(nf, total, bDetalhe);
    // The forms of payment have to be read before the screen opens: the codes typed and the names
    // in the grid both come from them. If that fails, the screen is not shown.
    if (!d.fin.CarregarFinalizadores(ModuloAtual())) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao abrir tela de finalizadores de venda."));
        return;
    }
    d.execSobreFundo();
}

TfrmFinalizaVdNFe::TfrmFinalizaVdNFe(NFeManual &nf, Currency total, bool detalhe, QWidget *pai)
    : DialogoCadastro(QStringLiteral("Finalização da Venda"), pai, true), fin(nf, total, detalhe)
{
    // The rules of paying are in `fin`, which holds the invoice: modes, totals, and what may be
    // added or removed. The screen passes it the operator's actions and shows its answers through
    // mostrar, so a rule is changed there and not here.
    setObjectName(QStringLiteral("frmFinalizaVdNFe"));
    QWidget *c = corpo();
    auto *g = new QGridLayout;
    edCodigo = edicao(c, "edCodigo");
    edCodigo->setValidator(new QIntValidator(0, 99999, edCodigo));
    edtFinalizador = edicao(c, "edtFinalizador", true);
    ccyValor = edicao(c, "ccyValor");
    Untfuncoes::CampoValor(ccyValor, 4, false); // its Enter saves the payment
    ccyTotalNota = edicao(c, "ccyTotalNota", true);
    ccyTotalPago = edicao(c, "ccyTotalPago", true);
    ccyTroco = edicao(c, "ccyTroco", true);
    lblTroco = new QLabel(c);
    lblTroco->setObjectName(QStringLiteral("lblTroco"));
    g->addWidget(new QLabel(QStringLiteral("Código"), c), 0, 0);
    g->addWidget(edCodigo, 0, 1);
    g->addWidget(edtFinalizador, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Valor"), c), 1, 0);
    g->addWidget(ccyValor, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Total NF"), c), 2, 0);
    g->addWidget(ccyTotalNota, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Total Pago"), c), 3, 0);
    g->addWidget(ccyTotalPago, 3, 1);
    g->addWidget(lblTroco, 4, 0);
    g->addWidget(ccyTroco, 4, 1);
    layoutCorpo()->addLayout(g);
    dbgNFe = new QTableWidget(c);
    dbgNFe->setObjectName(QStringLiteral("dbgNFe"));
    dbgNFe->setColumnCount(3);
    dbgNFe->setHorizontalHeaderLabels({QStringLiteral("Cód."), QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor")});
    dbgNFe->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgNFe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgNFe->verticalHeader()->setVisible(false);
    dbgNFe->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    dbgNFe->setMinimumSize(420, 140);
    layoutCorpo()->addWidget(dbgNFe, 1);
    btnIncluir = botao(c, "btnIncluir", QStringLiteral("Incluir [F3]"));
    btnExcluir = botao(c, "btnExcluir", QStringLiteral("Excluir [F4]"));
    btnSalvar = botao(c, "btnSalvar", QStringLiteral("Salvar [F5]"));
    btnCancelar = botao(c, "btnCancelar", QStringLiteral("Cancelar [F6]"));
    btnSair = botao(c, "btnSair", QStringLiteral("Fechar [F7]"));
    adicionarBotoesRodape({btnIncluir, btnExcluir, btnSalvar, btnCancelar, btnSair});
    connect(edCodigo, &QLineEdit::returnPressed, this, &TfrmFinalizaVdNFe::edCodigoEnter);
    for (QLineEdit *e : {ccyValor, ccyTotalNota, ccyTotalPago, ccyTroco})
        connect(e, &QLineEdit::returnPressed, this, [this] {
            // Enter saves only an amount above zero. The button and F5 do not have this test; they
            // go to btnSalvarClick, where `fin` accepts or refuses the amount.
            if (lerDinheiro(ccyValor) > Currency() && btnSalvar->isEnabled())
                btnSalvar->click();
        });
    connect(btnIncluir, &QPushButton::clicked, this, [this] {
        fin.Incluir();
        mostrar();
        edCodigo->setFocus();
    });
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        const int r = dbgNFe->currentRow();
        // The row is the index `fin` expects, since mostrar fills the grid in the order of
        // fin.linhas().
        if (r < 0 || !Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão do pagamento?"), false, 2))
            return;
        (void)fin.Excluir(r);
        mostrar();
    });
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmFinalizaVdNFe::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        // `fin` leaves its entry mode first; mostrar at the end then reads the new button states
        // from it. The payments already saved stay.
        fin.Cancelar();
        edCodigo->clear();
        edtFinalizador->clear();
        ccyValor->clear();
        mostrar();
    });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    for (QLineEdit *e : {edCodigo, ccyValor})
        e->setEnabled(!detalhe);
    mostrar();
}

void TfrmFinalizaVdNFe::mostrar()
{
    // Everything is read again from `fin`, the label beside the difference included. It must be
    // called after each action, as nothing else updates the totals and the buttons.
    const QList<PagamentoNFe> &linhas = fin.linhas();
    dbgNFe->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const PagamentoNFe &p = linhas.at(r);
        const QStringList valores{QString::number(p.FIN_CODIGO), fin.nomeFinalizador(p.FIN_CODIGO), dinheiro(p.VFI_VALOR, 4)};
        for (int col = 0; col < valores.size(); ++col)
            dbgNFe->setItem(r, col, new QTableWidgetItem(valores.at(col)));
    }
    if (!linhas.isEmpty())
        dbgNFe->selectRow(int(linhas.size()) - 1);
    ccyTotalNota->setText(dinheiro(fin.totalNota(), 4));
    ccyTotalPago->setText(dinheiro(fin.totalPago(), 4));
    lblTroco->setText(fin.rotulo());
    ccyTroco->setText(dinheiro(fin.diferenca(), 4));
    btnIncluir->setEnabled(fin.podeIncluir());
    btnExcluir->setEnabled(fin.podeExcluir());
    btnSalvar->setEnabled(fin.podeSalvar());
    // Cancelling is open exactly when saving is, that is, while a payment is being entered.
    btnCancelar->setEnabled(fin.podeSalvar());
    btnSair->setEnabled(fin.podeFechar());
}

void TfrmFinalizaVdNFe::edCodigoEnter()
{
    if (edCodigo->text().trimmed().isEmpty())
        return;
    // `fin` decides on the code typed and returns a warning or the name and amount to propose. The
    // second argument is true only when the setting is "S", in upper or lower case and with spaces
    // around it ignored.
    const FinalizaNFe::Entrada e = fin.EntrarCodigo(
        edCodigo->text(), MDSettings(ModuloAtual()).LerConfiguracao(QStringLiteral("CFG_APENASUMFINDEBITO")).trimmed().toUpper()
                              == QLatin1String("S"));
    // Shown before the answer is looked at, because entering a code can change the mode of `fin`.
    // The save button must be up to date by the time the operator confirms the amount.
    mostrar();
    if (!e.aviso.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, e.aviso);
        edCodigo->clear();
        edCodigo->setFocus();
        return;
    }
    edtFinalizador->setText(e.FIN_NOME);
    ccyValor->setText(Untfuncoes::TextoCampoValor(e.proposto, 4));
    ccyValor->setFocus();
    ccyValor->selectAll();
    // Some codes need no amount confirmed: the proposed one, already in its field, is saved at
    // once. btnSalvarClick reads it from there, so the field must be filled before this call.
    if (e.confirmarJa)
        btnSalvarClick();
}

void TfrmFinalizaVdNFe::btnSalvarClick()
{
    // A refused amount leaves code, name and value on the screen for another try. They are cleared
    // only once the payment is in the list.
    if (!fin.Salvar(lerDinheiro(ccyValor)))
        return;
    edCodigo->clear();
    edtFinalizador->clear();
    ccyValor->clear();
    mostrar();
    edCodigo->setFocus();
}

void TfrmFinalizaVdNFe::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoCadastro::keyPressEvent(e);
    QPushButton *b = nullptr;
    switch (e->key()) {
    case Qt::Key_F3: b = btnIncluir; break;
    case Qt::Key_F4: b = btnExcluir; break;
    case Qt::Key_F5: b = btnSalvar; break;
    case Qt::Key_F6: b = fin.modo() == FinalizaNFe::Modo::Incluir ? btnCancelar : nullptr; break;
    case Qt::Key_F7: b = btnSair; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return; // the fields act on their own Enter
    default: return DialogoCadastro::keyPressEvent(e);
    }
    if (b && b->isEnabled())
        b->click();
}

void TfrmFinalizaVdNFe::reject()
{
    // The title bar closes in every mode: a row being written is dropped (F7 waits for browse).
    fin.Cancelar();
    DialogoMendro::reject();
}

bool TfrmVdNFe::btConfirmarNFClick()
{
    // Code and keyboard may call this directly, so the button's state serves as the rule: pending,
    // not in detail, and with a line if the invoice is new.
    if (!btConfirmarNF->isEnabled())
        return false;
    (void)lerCabecalho();
    TMDCore &md = ModuloAtual();
    QString texto;
    // The console lists a sale invoice through its customer's registration: one saved for a
    // customer who is not (or no longer) registered would vanish from it.
    if (nf.tipo == QLatin1String("V") && !ValidaNFeCliente(md, nf, texto)) {
        aviso(texto);
        return false;
    }
    QString campo;
    // `campo` returns the name of the field at fault, by which the focus is given below. For a
    // name other than those two, the message is shown and the focus stays where it is.
    if (!ValidarGravacao(md, nf, texto, &campo)) {
        aviso(texto);
        // An empty nature is cleared and focused; a refused CFOP gets the focus, its text selected.
        if (campo == QLatin1String("cedNOP_CODIGO")) {
            cedNOP_CODIGO->clear();
            edtNOP_DESCRICAO->clear();
            cedNOP_CODIGO->setFocus();
        } else if (campo == QLatin1String("cedCFOP")) {
            cedCFOP->setFocus();
            cedCFOP->selectAll();
        }
        return false;
    }
    // Asked after the header and lines have passed their checks. The number in the question is the
    // one proposed on the screen. A "No" keeps the screen open with everything typed.
    if (!confirmarGravacao(m_permissao, edtControle->text()))
        return false;
    if (!ValidarTotalNFe(nf, texto)) {
        aviso(texto);
        return false;
    }
    const ResultadoGravacaoNFe r = GravarNFeManual(md, nf);
    if (!r.gravou)
        aviso(r.erro);
    // The screen closes in both cases, after the error has been told if the write failed. The
    // returned value, not the dialog's result, says whether the invoice was stored.
    accept();
    return r.gravou;
}

// Esc closes the screen from the store list, and from the customer code while the store list can
// be chosen (it moves there and closes as there); elsewhere it moves back a field.
bool TfrmVdNFe::escFecha(const QWidget *campo) const
{
    return campo == cbxLoja || (campo == cedCliente && pnlLoja->isEnabled());
}

// A pending invoice that holds what the operator typed (a customer, lines, or one opened for
// change) is not dropped by Esc without the question its cancelling asks.
QString TfrmVdNFe::perguntaAoFechar() const
{
    if (m_detalhe || nf.VEN_SITUACAO != QLatin1String("A"))
        return {};
    const bool nova = nf.nova();
    // An empty answer means closing without a question. A new sale with neither customer nor lines
    // qualifies, and so does a new entry or exit without lines, whose customer code was filled by
    // the screen and not by the operator.
    if (nova && nf.itens.isEmpty() && (m_tipo != QLatin1String("V") || cedCliente->text().trimmed().isEmpty()))
        return {};
    return QStringLiteral("Deseja cancelar a %1?").arg(nova ? QStringLiteral("inclusão") : QStringLiteral("alteração"));
}

bool TfrmVdNFe::eventFilter(QObject *o, QEvent *e)
{
    if (o == cedCliente && e->type() == QEvent::FocusOut && m_clienteAConferir && !m_porEsc && isVisible()) {
        // A code Esc passed by unchecked, left now unchanged (no editingFinished comes): checked
        // here. The window losing the activation (a message box) is no leaving.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            validarCliente();
    } else if (o == cbxLoja && e->type() == QEvent::FocusIn) {
        // Standing on the store list counts as browsing, which opens the closing button.
        // EstadoBotao is where this mode takes effect on this screen.
        m_modo = 'B';
        EstadoBotao();
    } else if (o == mmVEN_INFADICIONAL && e->type() == QEvent::KeyPress) {
        // Enter in the memo goes on to the lines, or to the save when the lines cannot open.
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && Untfuncoes::ModificadoresAtalho(k) == Qt::NoModifier) {
            if (btItensNF->isEnabled())
                btItensNF->click();
            else if (btConfirmarNF->isEnabled())
                btConfirmarNF->click();
            return true;
        }
    }
    return DialogoCadastro::eventFilter(o, e);
}

void TfrmVdNFe::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoCadastro::keyPressEvent(e);
    if (e->key() == Qt::Key_Escape) {
        // The flag is up only while the base class moves the focus. If the customer's code is the
        // field left, validarCliente sees it and puts the check off to the next time the field is
        // left.
        m_porEsc = true;
        DialogoCadastro::keyPressEvent(e); // back a field, or closed where Esc closes
        m_porEsc = false;
        return;
    }
    if (e->key() == Qt::Key_F7) {
        reject(); // in every mode: what is in progress is dropped
        return;
    }
    if (e->key() == Qt::Key_F2) {
        // A read-only field is not searched, because the picked code would overwrite an invoice
        // that is only shown. Widgets other than text fields give a null pointer here and are
        // ignored.
        if (auto *campo = qobject_cast<QLineEdit *>(focusWidget()); campo && !campo->isReadOnly())
            (void)pesquisar(campo);
        return;
    }
    const QMap<int, QPushButton *> teclas{{Qt::Key_F3, btItensNF},    {Qt::Key_F4, btFinalizar}, {Qt::Key_F5, btConfirmarNF},
                                         {Qt::Key_F6, btCancelarNF}, {Qt::Key_F8, btCupomRef},  {Qt::Key_F9, btNFeRef}};
    if (QPushButton *b = teclas.value(e->key()); b) {
        if (b->isEnabled())
            b->click();
        return;
    }
    DialogoCadastro::keyPressEvent(e);
}

// ================= the NFC-e correction =================

bool TfrmVdNFCe::ExibirForm(int iCONTROLE, const QDate &dDATA, bool bDetalhe, bool bAltera)
{
    // The document can be corrected only when a change is asked for and detail is not; any other
    // combination opens it read-only. The result says whether the screen was shown, not whether a
    // correction was saved.
    TfrmVdNFCe frm(bDetalhe || !bAltera);
    // The stores the user may open the screen on; none: it is not shown (a refusal of the access
    // check was told there).
    if (!ComboLojas::Preencher(frm.pnlLoja, frm.cbxLoja, QStringLiteral("frmVdNFCe")))
        return false;
    // Sets the access level for the store selected by the fill, so it has to run before
    // permissao() is tested. Filling the combo does not raise `activated`.
    frm.lojaEscolhida();
    if (frm.cbxLoja->count() == 0 || frm.permissao() < 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    if (iCONTROLE < 1 || !frm.carregar(dDATA, iCONTROLE)) {
        aviso(QStringLiteral("Não foi possível exibir a nota."));
        return false;
    }
    frm.execSobreFundo();
    return true;
}

TfrmVdNFCe::TfrmVdNFCe(bool detalhe)
    : DialogoCadastro(QStringLiteral("Nota Fiscal Eletrônica ao Consumidor"), nullptr, true), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("frmVdNFCe"));
    QWidget *c = corpo();
    pnlLoja = painelLoja(c, cbxLoja);
    layoutCorpo()->addWidget(pnlLoja);
    // The combo makes the chosen store current; the access level and the store check follow it.
    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this] {
        lojaEscolhida();
        (void)ValidarNFCeLoja();
    });
    auto *h = new QGridLayout;
    edtCPFCNPJ = edicao(c, "edtCPFCNPJ", true);
    edtCodCliente = edicao(c, "edtCodCliente", true);
    edtNomeCliente = edicao(c, "edtNomeCliente", true);
    edtNotaFiscal = edicao(c, "edtNotaFiscal", true);
    edtSerie = edicao(c, "edtSerie", true);
    edtSerie->setMaxLength(3);
    dedData = edicao(c, "dedData", true);
    edtControle = edicao(c, "edtControle", true);
    cedCFOP = edicao(c, "cedCFOP");
    cedCFOP->setValidator(new QIntValidator(0, 9999, cedCFOP));
    edtCFO_DESCRICAO = edicao(c, "edtCFO_DESCRICAO", true);
    cedNOP_CODIGO = edicao(c, "cedNOP_CODIGO");
    cedNOP_CODIGO->setValidator(new QIntValidator(0, 9999, cedNOP_CODIGO));
    edtNOP_DESCRICAO = edicao(c, "edtNOP_DESCRICAO", true);
    edtChave = edicao(c, "edtVNE_CHAVENFEPRINC", true);
    edtSerieSAT = edicao(c, "edtSerieSAT", true);
    edtSessaoSAT = edicao(c, "edtSessaoSAT", true);
    // The calls to comPesquisa inside this list create the look-up buttons while the list is
    // evaluated, so the connections further down find both pointers set.
    camposRotulados(h, c,
                    {{"CPF/CNPJ", edtCPFCNPJ}, {"Cliente Delivery", edtCodCliente}, {"Nome", edtNomeCliente},
                     {"Nota Fiscal", edtNotaFiscal}, {"Série", edtSerie}, {"Data de Emissão", dedData},
                     {"Controle", edtControle}, {"CFOP", comPesquisa(c, cedCFOP, btPesquisarCFOP, "btPesquisarCFOP")},
                     {"Descrição CFOP", edtCFO_DESCRICAO},
                     {"Natureza da Operação", comPesquisa(c, cedNOP_CODIGO, btPesquisarNatureza, "btPesquisarNatureza")},
                     {"Descrição", edtNOP_DESCRICAO}, {"Chave de Acesso", edtChave},
                     {"Série SAT", edtSerieSAT}, {"Sessão SAT", edtSessaoSAT}},
                    3);
    layoutCorpo()->addLayout(h);

    grdItens = gradeLinhas(c,
                           {QStringLiteral("Lancto"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                            QStringLiteral("Valor Un"), QStringLiteral("Valor Total"), QStringLiteral("CFOP"), QStringLiteral("ICM CST")},
                           800, 140);
    layoutCorpo()->addWidget(grdItens, 1);

    auto *v = new QGridLayout;
    ccyVNE_VLRFRETE = edicao(c, "ccyVNE_VLRFRETE");
    ccyVNE_VLRSEGURO = edicao(c, "ccyVNE_VLRSEGURO");
    ccyVNE_OUTRASDESPESAS = edicao(c, "ccyVNE_OUTRASDESPESAS");
    ccyVEN_VLRDESCTO = edicao(c, "ccyVEN_VLRDESCTO");
    for (QLineEdit *e : {ccyVNE_VLRFRETE, ccyVNE_VLRSEGURO, ccyVNE_OUTRASDESPESAS, ccyVEN_VLRDESCTO})
        Untfuncoes::CampoValor(e);
    cbxFinalidade = comboFinalidade(c);
    Untfuncoes::EnterAvanca(cbxFinalidade);
    camposRotulados(v, c,
                    {{"Frete", ccyVNE_VLRFRETE}, {"Seguro", ccyVNE_VLRSEGURO}, {"Out. Desp. Acess.", ccyVNE_OUTRASDESPESAS},
                     {"Desconto", ccyVEN_VLRDESCTO}, {"Finalidade", cbxFinalidade}},
                    5);
    lblTotais = new QLabel(c);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lblTotais->setTextFormat(Qt::RichText); // its own bold mark around amounts
    lblTotais->setWordWrap(true);
    v->addWidget(lblTotais, 1, 0, 1, 10);
    lblMotiCanc = new QLabel(QStringLiteral("Motivo Cancelamento"), c);
    mmMotiCanc = new QPlainTextEdit(c);
    mmMotiCanc->setObjectName(QStringLiteral("mmMotiCanc"));
    mmMotiCanc->setReadOnly(true);
    mmMotiCanc->setMaximumHeight(50);
    v->addWidget(lblMotiCanc, 2, 0);
    v->addWidget(mmMotiCanc, 2, 1, 1, 9);
    layoutCorpo()->addLayout(v);

    btItensNF = botao(c, "btItensNF", QStringLiteral("Itens [F3]"));
    btFinalizar = botao(c, "btFinalizar", QStringLiteral("Finalizadores [F4]"));
    btnSalvar = botao(c, "btnSalvar", QStringLiteral("Salvar [F5]"));
    btnCancelar = botao(c, "btnCancelar", QStringLiteral("Cancelar [F6]"));
    btnSair = botao(c, "btnSair", QStringLiteral("Fechar [F7]"));
    adicionarBotoesRodape({btItensNF, btFinalizar, btnSalvar, btnCancelar, btnSair});
    connect(btItensNF, &QPushButton::clicked, this, &TfrmVdNFCe::btItensNFClick);
    // The payments are the sale's: always shown, never changed here.
    connect(btFinalizar, &QPushButton::clicked, this, [this] { TfrmFinalizaVdNFe::ExibirForm(nf, nf.totais.VEN_VLRTOTAL, true); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { (void)btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        if (Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a alteração?"), false, 2))
            reject();
    });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(cedCFOP, &QLineEdit::editingFinished, this, [this] {
        edtCFO_DESCRICAO->clear();
        if (cedCFOP->text().trimmed().isEmpty())
            return;
        QString texto;
        if (!CFOPValido(ModuloAtual(), lerInteiro(cedCFOP), QStringLiteral("S"), nf.UF, !nf.UF.isEmpty(), texto)) {
            // A refused CFOP stays in the field, selected and without a description. The save
            // validates it once more, so leaving it there does not get it stored.
            aviso(texto);
            cedCFOP->selectAll();
            return;
        }
        edtCFO_DESCRICAO->setText(descricaoCFOP(lerInteiro(cedCFOP)));
    });
    connect(cedNOP_CODIGO, &QLineEdit::editingFinished, this, [this] { descreverNatureza(cedNOP_CODIGO, edtNOP_DESCRICAO); });
    // The look-up buttons search as F2 does in their field.
    connect(btPesquisarCFOP, &QPushButton::clicked, this, [this] {
        cedCFOP->setFocus(Qt::OtherFocusReason);
        pesquisar(cedCFOP);
    });
    connect(btPesquisarNatureza, &QPushButton::clicked, this, [this] {
        cedNOP_CODIGO->setFocus(Qt::OtherFocusReason);
        pesquisar(cedNOP_CODIGO);
    });
}

void TfrmVdNFCe::pesquisar(QLineEdit *campo)
{
    if (campo == cedCFOP && cedCFOP->isEnabled()) {
        // The search puts the code in with setText, which does not end an edit. The signal is
        // emitted by hand so that the code is checked and described like a typed one.
        if (pesquisarCFOP(cedCFOP, FiltroPesquisaCFOP(QStringLiteral("V"), 0)))
            Q_EMIT cedCFOP->editingFinished();
    } else if (campo == cedNOP_CODIGO && cedNOP_CODIGO->isEnabled()) {
        if (pesquisarNatureza(cedNOP_CODIGO))
            Q_EMIT cedNOP_CODIGO->editingFinished();
    }
}

bool TfrmVdNFCe::carregar(const QDate &data, int venda)
{
    // Two reads: the invoice itself, then what only an NFC-e carries, such as the consumer, the
    // SAT data and the reason of a cancellation. The second needs the first, and if either fails
    // ExibirForm tells the operator and shows no screen.
    if (!CarregarNFeManual(ModuloAtual(), data, venda, nf) || !CarregarDadosNFCe(ModuloAtual(), nf, dados))
        return false;
    edtCPFCNPJ->setText(dados.DOC_DOCUMENTO);
    edtCodCliente->setText(dados.CLI_CODIGO > 0 ? QString::number(dados.CLI_CODIGO) : QString());
    edtNomeCliente->setText(dados.CLI_NOME);
    edtNotaFiscal->setText(QString::number(nf.VNE_NUMERO));
    edtSerie->setText(nf.VNE_SERIE);
    dedData->setText(nf.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")));
    // An NFC-e is known by its sale: its invoice row's control is the NF-e counter, the same for every
    // NFC-e of a store that issues no NF-e.
    edtControle->setText(QString::number(nf.VEN_CONTROLE));
    cedCFOP->setText(nf.CFO_CODIGO > 0 ? QString::number(nf.CFO_CODIGO) : QString());
    edtCFO_DESCRICAO->setText(descricaoCFOP(nf.CFO_CODIGO)); // shown as stored, without the check
    cedNOP_CODIGO->setText(nf.NOP_CODIGO > 0 ? QString::number(nf.NOP_CODIGO) : QString());
    descreverNatureza(cedNOP_CODIGO, edtNOP_DESCRICAO);
    edtChave->setText(nf.VNE_CHAVENFE);
    edtSerieSAT->setText(dados.VNE_SATNUMSERIE);
    edtSessaoSAT->setText(dados.VNE_SATSESSAO);
    mmMotiCanc->setPlainText(dados.JUS_DESCRICAO);
    mmMotiCanc->setVisible(!dados.JUS_DESCRICAO.isEmpty());
    lblMotiCanc->setVisible(!dados.JUS_DESCRICAO.isEmpty());
    const TotaisNFe &t = nf.totais;
    ccyVNE_VLRFRETE->setText(Untfuncoes::TextoCampoValor(t.VNE_VLRFRETE));
    ccyVNE_VLRSEGURO->setText(Untfuncoes::TextoCampoValor(t.VNE_VLRSEGURO));
    ccyVNE_OUTRASDESPESAS->setText(Untfuncoes::TextoCampoValor(t.VNE_OUTRASDESPESAS));
    ccyVEN_VLRDESCTO->setText(Untfuncoes::TextoCampoValor(t.VEN_VLRDESCTO));
    cbxFinalidade->setCurrentIndex(qBound(0, nf.VNE_FINALIDADE - 1, 2));
    lblTotais->setText(QStringLiteral("Base ICMS: %1   Valor do ICMS: %2   Base ICMS Subst.: %3   Valor ICMS Subst.: %4   "
                                      "Valor Total Itens: %5   Pis: %6   Cofins: %7   <b>Valor Total Nota: %8</b>")
                           .arg(dinheiro(t.VNE_TOTBCICMS), dinheiro(t.VNE_TOTICMS), dinheiro(t.VNE_TOTBCICMSST), dinheiro(t.VNE_TOTICMSST),
                                dinheiro(t.VIT_SUBTOTAL), dinheiro(t.VNE_TOTPIS), dinheiro(t.VNE_TOTCOFINS), dinheiro(t.VEN_VLRTOTAL)));
    mostrarItens();
    HabilitarDesabilitarCampos();
    // Change: Save and Cancel; detail: only Close.
    btnSalvar->setEnabled(!m_detalhe);
    btnCancelar->setEnabled(!m_detalhe);
    btnSair->setEnabled(m_detalhe);
    // Entry and exit invoices carry no payments.
    btFinalizar->setEnabled(nf.tipo == QLatin1String("V"));
    return true;
}

void TfrmVdNFCe::lojaEscolhida()
{
    TMDCore &md = ModuloAtual();
    const TMDIdentity &id = MDIdentity(md);
    const int codigo = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
    if (codigo > 0)
        m_permissao = Untfuncoes::FiltrarUsuario(MDDatabase(md), codigo, id.sUSU_NOME, QStringLiteral("frmVdNFCe"));
    // The list changes store only while the document is shown, never while it is corrected.
    pnlLoja->setEnabled(pnlLoja->isEnabled() && m_detalhe);
}

bool TfrmVdNFCe::ValidarNFCeLoja()
{
    TMDCore &md = ModuloAtual();
    // Checked on a copy, because ValidaNFeLoja writes the recipient's data into the invoice it is
    // given. The document being corrected must keep the data it was issued with.
    NFeManual loja = nf;
    loja.LOJ_CODIGO = MDIdentity(md).iLOJ_CODIGO;
    QString texto;
    if (ValidaNFeLoja(md, loja, texto)) {
        if (loja.tipo != QLatin1String("V"))
            edtCPFCNPJ->setText(loja.VEN_CPFCNPJ); // an entry or exit invoice: the store is the recipient
        return true;
    }
    aviso(texto);
    const bool incompleto = CadastroIncompleto(texto);
    if (incompleto)
        (void)chamarOuAvisar(GanchosTelasNFe::instancia().cadastroLoja, {true, QStringLiteral("O cadastro da loja")},
                             MDIdentity(md).iLojaPadrao);
    if (pnlLoja->isEnabled())
        cbxLoja->setFocus();
    // False only for an incomplete registration. Any other refusal has been told and does not
    // count against the screen.
    return !incompleto;
}

void TfrmVdNFCe::showEvent(QShowEvent *e)
{
    DialogoCadastro::showEvent(e);
    // The store is checked once the screen is up, so its registration opens over it.
    if (!m_lojaVerificada) {
        m_lojaVerificada = true;
        QTimer::singleShot(0, this, [this] { (void)ValidarNFCeLoja(); });
    }
}

void TfrmVdNFCe::mostrarItens()
{
    grdItens->setRowCount(int(nf.itens.size()));
    for (int r = 0; r < nf.itens.size(); ++r) {
        const ItemNFeManual &it = nf.itens.at(r);
        preencherLinha(grdItens, r,
                       {QString::number(it.VIT_NUMLANCTO), QString::number(it.PRO_CODIGO), it.PRO_DESCRICAO, dinheiro(it.VIT_QTDE, 4),
                        dinheiro(it.VIT_VLRUNIT, 4), dinheiro(it.VIT_SUBTOTAL), QString::number(it.CFO_CODIGO), it.imposto.ICM_CST});
    }
}

void TfrmVdNFCe::HabilitarDesabilitarCampos()
{
    // A correction stores the CFOP and the nature only: the values and the purpose are shown as
    // the document carries them, never edited here.
    for (QLineEdit *e : {ccyVNE_VLRFRETE, ccyVNE_VLRSEGURO, ccyVNE_OUTRASDESPESAS, ccyVEN_VLRDESCTO})
        e->setEnabled(false);
    cbxFinalidade->setEnabled(false);
    // Opened for change, the CFOP and the nature are always the fields that can be corrected.
    cedCFOP->setEnabled(!m_detalhe);
    cedNOP_CODIGO->setEnabled(!m_detalhe);
    btPesquisarCFOP->setEnabled(!m_detalhe);
    btPesquisarNatureza->setEnabled(!m_detalhe);
}

void TfrmVdNFCe::btItensNFClick()
{
    // The header's CFOP goes into the invoice before the lines open: the line screen takes it as
    // the one to show for a product that has none of its own.
    nf.CFO_CODIGO = lerInteiro(cedCFOP);
    if (nf.CFO_CODIGO <= 0)
        edtCFO_DESCRICAO->clear();
    RecusaNFCe r;
    // The checks are for a correction; a document opened for detail shows its lines without them.
    if (!m_detalhe && !ValidarItensNFCe(ModuloAtual(), nf, dados, r)) {
        aviso(r.aviso);
        if (r.campo == QLatin1String("cedCFOP")) {
            edtCFO_DESCRICAO->clear();
            cedCFOP->setFocus();
            cedCFOP->selectAll();
        }
        return;
    }
    // The line screen opens on the last line of the document. A document without lines gives 0,
    // which names none.
    const int lancto = nf.itens.isEmpty() ? 0 : nf.itens.last().VIT_NUMLANCTO;
    DadosNota painel;
    painel.notaFiscal = edtNotaFiscal->text();
    painel.serie = edtSerie->text();
    painel.data = dedData->text();
    painel.controle = edtControle->text();
    painel.cpfCnpj = edtCPFCNPJ->text();
    TfrmVdItemNFCe item(nf, dados, lancto, m_permissao, painel, m_detalhe, this);
    // Both conditions are needed: closing the line screen accepts it too, and only a saved line
    // sets linhaCorrigida. The numbers gathered here tell the final save which lines to write; a
    // set keeps a line corrected twice only once.
    if (item.execSobreFundo() == QDialog::Accepted && item.linhaCorrigida > 0)
        m_linhasCorrigidas.insert(item.linhaCorrigida);
    mostrarItens();
}

bool TfrmVdNFCe::btnSalvarClick()
{
    if (m_detalhe || !btnSalvar->isEnabled())
        return false;
    // Read before the checks because F5 does not end the edit of the field being typed in. Only
    // the fields that this screen may store are taken; the amounts in `nf` stay as they were
    // loaded.
    nf.CFO_CODIGO = lerInteiro(cedCFOP);
    nf.NOP_CODIGO = lerInteiro(cedNOP_CODIGO);
    nf.VNE_FINALIDADE = cbxFinalidade->currentIndex() + 1;
    RecusaNFCe r;
    if (!ValidarGravacaoNFCe(ModuloAtual(), nf, dados, r)) {
        aviso(r.aviso);
        if (r.campo == QLatin1String("cedCFOP")) {
            edtCFO_DESCRICAO->clear();
            cedCFOP->setFocus();
            cedCFOP->selectAll();
        }
        return false;
    }
    if (!confirmarGravacao(m_permissao, edtControle->text()))
        return false;
    if (!ValidarTotalNFCe(nf, r)) {
        aviso(r.aviso);
        cedCFOP->setFocus();
        return false;
    }
    QString texto;
    if (!GravarCorrecaoNFCe(ModuloAtual(), nf, texto, m_linhasCorrigidas)) {
        // A database failure was rolled back: nothing of the correction stays, and the screen closes.
        const bool falhaBanco = texto == QLatin1String("Falha ao gravar nota fiscal, os dados serão perdidos.");
        // The failure that closes the screen is recognised by its exact sentence, which must match
        // the one GravarCorrecaoNFCe gives. Any other refusal is shown as a warning and leaves the
        // screen open to be corrected.
        Untfuncoes::Mensagem(falhaBanco ? QStringLiteral("ERRO") : kAtencao, texto);
        if (falhaBanco)
            reject();
        return false;
    }
    accept();
    return true;
}

// The store list closes the screen; elsewhere Esc moves the focus back.
bool TfrmVdNFCe::escFecha(const QWidget *campo) const
{
    return campo == cbxLoja;
}

void TfrmVdNFCe::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoCadastro::keyPressEvent(e);
    if (e->key() == Qt::Key_F2) {
        if (QWidget *f = focusWidget(); f == cedCFOP || f == cedNOP_CODIGO)
            pesquisar(static_cast<QLineEdit *>(f));
        return;
    }
    if (e->key() == Qt::Key_F7) { // closes in every mode; a correction not saved is dropped
        reject();
        return;
    }
    const QMap<int, QPushButton *> teclas{{Qt::Key_F3, btItensNF}, {Qt::Key_F4, btFinalizar}, {Qt::Key_F5, btnSalvar}, {Qt::Key_F6, btnCancelar}};
    if (QPushButton *b = teclas.value(e->key()); b) {
        if (b->isEnabled())
            b->click();
        return;
    }
    DialogoCadastro::keyPressEvent(e);
}

// ================= the NFC-e's lines =================

TfrmVdItemNFCe::TfrmVdItemNFCe(NFeManual &nf, const DadosNFCe &estado, int lancto, int permissao, const DadosNota &dados, bool detalhe,
                               QWidget *pai)
    : TfrmVdItemNFe(nf, QStringLiteral("V"), permissao, dados, nf.CFO_CODIGO, detalhe, pai,
                    Gemea{QStringLiteral("Itens da Nota Fiscal Eletrônica ao Consumidor"), true}),
      m_lancto(lancto), m_corrigivel(!detalhe && estado.corrigivel(nf))
{
    // The base constructor has proposed a new line's number and run its own button states; both
    // are replaced here. On this screen the mode is 'B' or 'E' and not 'I', so the base handlers
    // that belong to typing a new line do nothing.
    edtNumLancto->setText(QString::number(lancto));
    // Shown for detail, the line's own fields are closed too; otherwise the document's state says
    // whether its CFOP can change.
    m_modo = detalhe ? QLatin1Char('B') : QLatin1Char('E');
    if (detalhe)
        for (QWidget *w : std::initializer_list<QWidget *>{cedItem, edtItem, cedCFOP, edtCFO_DESCRICAO, ccyQtdeNF, ccyVlrNF, ccyVlrTotal})
            w->setEnabled(false);
    else
        HabilitarDesabilitarCampos(m_corrigivel);
    EstadoBotao();
    // On show from the start; what the product fill tells waits for the screen to be up.
    (void)exibirDadosItem(false);
}

void TfrmVdItemNFCe::HabilitarDesabilitarCampos(bool liberar)
{
    if (!liberar) {
        // Nothing of a document that cannot be corrected is typed: not even another line number.
        for (QLineEdit *e : findChildren<QLineEdit *>())
            e->setEnabled(false);
        for (QComboBox *c : findChildren<QComboBox *>())
            c->setEnabled(false);
        for (QWidget *w : {pnlCadastro, pnlItensNota})
            w->setEnabled(false);
    }
    pnlDadosNota->setEnabled(false);
    pnlCadastro->setEnabled(false);
    // The line's product, amounts and taxes are the sale's: shown, never typed here. Only its CFOP
    // is stored.
    for (QLineEdit *e : {ccyQtdeNF, ccyVlrNF, ccyVlrTotal, edtCFO_DESCRICAO, edtICM_CST, edtPIS_CST, edtCOF_CST})
        e->setEnabled(false);
    for (QLineEdit *e : campos)
        e->setEnabled(false);
    for (QComboBox *c : {cbxOCS_CODIGO, cbxCMI_CODIGO, cbxCMS_CODIGO, cbxCSO_CODIGO})
        c->setEnabled(false);
    // This opens the CFOP only when the document can be corrected. Otherwise its panel was closed
    // above, and in Qt a child of a disabled widget stays disabled whatever is set on the child
    // itself.
    cedCFOP->setEnabled(true);
}

void TfrmVdItemNFCe::EstadoBotao()
{
    btIncluir->setEnabled(false);
    btExcluir->setEnabled(false);
    // A document that cannot be corrected has nothing to save: Cancelar (F6) closes it.
    btSalvar->setEnabled(m_modo == QLatin1Char('E') && m_corrigivel);
    btCancelar->setEnabled(m_modo == QLatin1Char('E'));
    btFechar->setEnabled(m_modo == QLatin1Char('B'));
    // Unlike on the NF-e's screen, the grid stays open with a line on show, because picking a row
    // is one of the ways to go to another line.
    dbgItensNota->setEnabled(true);
}

void TfrmVdItemNFCe::focarCFOP()
{
    if (cedCFOP->isEnabled()) {
        cedCFOP->setFocus();
        cedCFOP->selectAll();
    }
}

bool TfrmVdItemNFCe::exibirDadosItem(bool avisar)
{
    // Looked up before the area is cleared; limparDados does not touch the line number or the
    // invoice, so the pointer stays good. The method returns whether the number names a line, and
    // `avisar` only decides whether its findings are told.
    const ItemNFeManual *linha = LinhaNFCe(m_nf, lerInteiro(edtNumLancto));
    limparDados();
    bool achada = false;
    if (linha) {
        achada = true;
        // The product's registry gives the description, the unit and the CFOP (the header's when the
        // product has none); the quantity, price, total and taxes stay the ones the sale stored.
        ItemNFeManual mostrada = *linha;
        // A second, empty line receives the product's registry, so the load cannot overwrite the
        // stored amounts; only the chosen members are copied across. If the product is no longer
        // registered, description and unit are blank and the CFOP is 0, which the screen shows as
        // an empty field.
        ItemNFeManual registro;
        registro.VIT_QTDE = linha->VIT_QTDE;
        QString texto;
        const bool cadastrado = CarregarProdutoNFe(ModuloAtual(), QString::number(linha->PRO_CODIGO), QStringLiteral("V"), registro, texto);
        if (cadastrado) {
            mostrada.PRO_DESCRICAO = registro.PRO_DESCRICAO;
            mostrada.PRO_UNIDADE = registro.PRO_UNIDADE;
            mostrada.PRO_NCM = registro.PRO_NCM;
            mostrada.PRO_CFOP = registro.PRO_CFOP;
            mostrada.CFO_CODIGO = registro.PRO_CFOP > 0 ? registro.PRO_CFOP : m_cfopPadrao;
        } else {
            mostrada.PRO_DESCRICAO.clear();
            mostrada.PRO_UNIDADE.clear();
            mostrada.CFO_CODIGO = 0;
        }
        mostrarLinha(mostrada);
        if (avisar && !cadastrado)
            aviso(texto == QLatin1String("Código inválido.") ? QStringLiteral("Código de item inválido.") : texto);
        else if (const QString ncm = AvisoSemNCM(mostrada); avisar && !ncm.isEmpty()) {
            // The line stays as shown; the registration opens on its product.
            aviso(ncm);
            (void)chamarOuAvisar(GanchosTelasNFe::instancia().cadastroProduto, {true, QStringLiteral("O cadastro de produtos")},
                                 mostrada.PRO_CODIGO);
        }
    }
    if (!m_detalhe)
        HabilitarDesabilitarCampos(m_corrigivel); // the fill opens the tax fields of the codes shown
    focarCFOP();
    return achada;
}

void TfrmVdItemNFCe::abrir()
{
    if (exibirDadosItem() && m_permissao < 2)
        Untfuncoes::MensagemPermissaoNaoConcedida();
}

void TfrmVdItemNFCe::showEvent(QShowEvent *e)
{
    TfrmVdItemNFe::showEvent(e); // the focus on the line number, which clears the line area
    if (!m_aberta) {
        m_aberta = true;
        // The line is back on show at once; what its product fill tells and opens comes once the
        // screen is up, over it.
        (void)exibirDadosItem(false);
        // Deferred to the event loop, so the messages and the registration it may open come over a
        // screen already drawn. m_aberta keeps this to the first showing.
        QTimer::singleShot(0, this, &TfrmVdItemNFCe::abrir);
    }
}

void TfrmVdItemNFCe::entrarLancto()
{
    // A blank number goes back to the line the screen was opened on. No next number is proposed,
    // because lines are not added to an NFC-e.
    if (edtNumLancto->text().trimmed().isEmpty())
        edtNumLancto->setText(QString::number(m_lancto));
    edtNumLancto->selectAll();
    limparDados();
    // limparDados ends in mostrarCampos, which opens tax fields by the rules of the codes; they
    // have to be closed again each time.
    if (!m_detalhe)
        HabilitarDesabilitarCampos(m_corrigivel);
}

void TfrmVdItemNFCe::confirmarLancto()
{
    if (!edtNumLancto->isEnabled())
        return;
    if (!exibirDadosItem() && m_permissao < 2)
        Untfuncoes::MensagemPermissaoNaoConcedida();
}

bool TfrmVdItemNFCe::sairLancto()
{
    // The lines keep the sale's numbers: the number must name one of them.
    if (LancamentoNFCeValido(m_nf, edtNumLancto->text()))
        return true;
    aviso(QStringLiteral("Número de lançamento inválido."));
    edtNumLancto->setFocus();
    edtNumLancto->selectAll();
    return false;
}

bool TfrmVdItemNFCe::btSalvarClick()
{
    if (!conferirSalvar())
        return false;
    // A copy, so a refusal leaves the line on show as it was. Its number is that of the line
    // displayed, and a blank number field turns it into 0, which matches no line of the document.
    ItemNFeManual linha = item; // the line on show, with the CFOP typed
    if (edtNumLancto->text().trimmed().isEmpty())
        linha.VIT_NUMLANCTO = 0;
    linha.CFO_CODIGO = lerInteiro(cedCFOP);
    QString texto;
    if (!ValidarItemNFCe(ModuloAtual(), linha, m_permissao, texto, m_nf.UF)) {
        aviso(texto);
        return false;
    }
    // Only the CFOP goes back to the document's line; its amounts and the totals stay.
    for (ItemNFeManual &it : m_nf.itens)
        if (it.VIT_NUMLANCTO == linha.VIT_NUMLANCTO) {
            // The document in memory changes now, but the database only when the invoice screen is
            // saved. linhaCorrigida tells that screen which line to write.
            it.CFO_CODIGO = linha.CFO_CODIGO;
            linhaCorrigida = linha.VIT_NUMLANCTO;
        }
    EstadoBotao();
    pgcImposto->setCurrentIndex(0);
    accept();
    return true;
}

void TfrmVdItemNFCe::btCancelarClick()
{
    // The rejected result is what keeps the caller from counting the line as corrected, even
    // though it was shown.
    limparDados();
    EstadoBotao();
    reject();
}

void TfrmVdItemNFCe::keyPressEvent(QKeyEvent *e)
{
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        // The base class searches only while a new line is typed, a mode this screen does not use,
        // so F2 is handled here. In any other field the key is swallowed.
        if (e->key() == Qt::Key_F2) { // only the CFOP is looked up here
            if (focusWidget() == cedCFOP && cedCFOP->isEnabled()) {
                if (pesquisarCFOP(cedCFOP, {}))
                    Q_EMIT cedCFOP->returnPressed(); // as Enter there
                else
                    cedCFOP->setFocus();
            }
            return;
        }
        if (e->key() == Qt::Key_F6) { // not only while a line is entered: it closes the screen
            if (btCancelar->isEnabled())
                btCancelar->click();
            return;
        }
    }
    TfrmVdItemNFe::keyPressEvent(e);
}

void TfrmMenuNFeEstoque::ExibirForm()
{
    TMenuPadrao menu(QStringLiteral("EMISSÃO NF-E PARA CONTROLE DE ESTOQUE"));
    menu.setObjectName(QStringLiteral("frmMenuNFeEstoque"));
    // Makes the action of a button for one kind of invoice. `tipo` is captured by value because
    // the action runs long after this call has ended. The cash register is tested at each click,
    // not when the menu is built, as it may be opened or closed in between.
    const auto console = [](const QString &tipo) {
        return [tipo] {
            if (!TMDCaixa(ModuloAtual()).CaixaAberto()) {
                aviso(QStringLiteral("O caixa não está aberto."));
                return;
            }
            (void)Untfuncoes::ExecutarTela([tipo] { TfrmConsNFe::ExibirForm(tipo); });
        };
    };
    menu.adicionarBotao(1, QStringLiteral("NF-e de Entrada"), console(QStringLiteral("E")))->setObjectName(QStringLiteral("btnNFeEntrada"));
    menu.adicionarBotao(2, QStringLiteral("NF-e de Saída"), console(QStringLiteral("S")))->setObjectName(QStringLiteral("btnNFeSaida"));
    // The supplier invoices received into stock, found by department, supplier and period.
    menu.adicionarBotao(3, QStringLiteral("Consulta de Nota Fiscal"), [] { (void)Untfuncoes::ExecutarTela(ConsultarNotaFiscalRecebida); })
        ->setObjectName(QStringLiteral("btnConsultaNotaFiscal"));
    menu.setColunas(1);
    menu.setWindowState(Qt::WindowMaximized);
    // Lives until the menu returns and goes away with the block, on an exception too.
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}

void RegistrarTelasNFe()
{
    // Until this function has run, the operational menu and TMDNFe have no screens of this module
    // to call, so it belongs in the start of the program, before either is used.
    MenuOperacionalServicos::instancia().menuNFeEstoque = [] { TfrmMenuNFeEstoque::ExibirForm(); };
    // Asks the operator for the reason of a cancellation. A closed prompt gives false and leaves
    // `texto` as it was; an empty but confirmed text still gives true, so checking its content is
    // left to the caller.
    TMDNFe::Ganchos::instancia().pedirJustificativa = [](QString &texto) {
        const auto t = Untfuncoes::PedirTexto({.nome = QStringLiteral("dlgJustificativaCancelamento"),
                                                .titulo = QStringLiteral("WebServices Cancelamento"),
                                                .rotulo = QStringLiteral("Justificativa")});
        if (t)
            texto = *t;
        return t.has_value();
    };
}
