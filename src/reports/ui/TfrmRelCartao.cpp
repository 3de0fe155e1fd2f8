/*
 * Builds two filter screens for card sales, one on the entrances and one on the log of early
 * openings, plus the menus that lead to them. Each constructor adds its fields and fills the
 * lookup descriptors, and those descriptors are what the leave checks, the F2 search and the
 * confirm handler all work on. Confirming checks the store, the period and the typed codes in that
 * order, copies them into a filter, reads the table and hands a text-writing callback to
 * mostrarEImprimir, which shows the report and may then print it. The back-office menu reaches all
 * this through the entry that RegistrarRelatoriosCartao adds.
 */
#include "reports/ui/TfrmRelCartao.h"

#include "core/Untfuncoes_text.h"
#include "sale/model/Untfuncoes_venda.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "reports/MenuRelatorio.h"
#include "reports/RelatoriosCartao.h"
#include "reports/VendasModo.h"
#include "reports/ui/TfrmConsCartoes.h"
#include "reports/ui/TfrmFatVenda.h"
#include "reports/ui/TfrmMenusControle.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Shift, Ctrl and Alt alone count as modifiers, so a key that arrives with the keypad flag still
// works as a shortcut, while Shift+F6 goes on to the base class.
bool semModificador(const QKeyEvent *e) { return !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)); }

// A report screen without a grid: the period, the screen's filters and "Confirmar [F6]".
QPushButton *montarSemGrade(QPushButton *btConsultar, QTableWidget *grade, QPushButton *imprimir, QPushButton *botao)
{
    // The widgets are hidden, not deleted, so pointers to them stay valid. The confirm button is
    // returned untouched, which lets a constructor create it and hide the others in one statement.
    btConsultar->hide();
    grade->hide();
    imprimir->hide();
    return botao;
}

QLineEdit *campoTexto(QWidget *pai, const QString &nome, int max)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(max);
    return e;
}

// A code with its lookup button and read-only name, as the screens' lookups are laid out.
void campoComPesquisa(QHBoxLayout *h, QWidget *pai, const QString &rotulo, QLineEdit *codigo, QPushButton *&botao, QLineEdit *&nome,
                      const QString &nomeBotao, const QString &nomeDescricao)
{
    // The code field must already exist, while the button and the name are created here and handed
    // back through the reference parameters. Whatever uses those two pointers has to come after
    // this call.
    h->addWidget(new QLabel(rotulo, pai));
    h->addWidget(codigo);
    botao = new QPushButton(QStringLiteral("[F2]"), pai);
    botao->setObjectName(nomeBotao);
    botao->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    // Without focus the button can be clicked while the cursor stays in the code field, so the
    // check made on leaving that field does not run on a half-typed code before the search opens.
    botao->setFocusPolicy(Qt::NoFocus);
    h->addWidget(botao);
    nome = new QLineEdit(pai);
    nome->setObjectName(nomeDescricao);
    nome->setReadOnly(true);
    nome->setFocusPolicy(Qt::NoFocus);
    nome->setMinimumWidth(150);
    h->addWidget(nome);
}

// Both screens share this set-up, so an entrance is looked up in the same way in each. The widget
// pointers are copied into the descriptor, so the two fields must have been created before the
// call.
void configurarPortaria(Relatorios::CampoCodigo &c, QLineEdit *codigo, QLineEdit *nome, std::function<int()> loja)
{
    c.codigo = codigo;
    c.nome = nome;
    c.titulo = QStringLiteral("Consulta de Portaria");
    c.tabela = QStringLiteral("CADPORTARIA");
    c.colunaCodigo = QStringLiteral("POR_CODIGO");
    c.colunaNome = QStringLiteral("POR_REFERENCIA");
    c.condicao = QStringLiteral("LOJ_CODIGO = :L");
    c.inexistente = QStringLiteral("Portaria não cadastrada.");
    c.opcoesPesquisa = {{QStringLiteral("Referência"), QStringLiteral("POR_REFERENCIA")}};
    c.colunasPesquisa = {{QStringLiteral("Referencia"), QStringLiteral("POR_REFERENCIA")},
                         {QStringLiteral("Valor"), QStringLiteral("POR_VALOR"), true},
                         {QStringLiteral("Codigo"), QStringLiteral("POR_CODIGO")}};
    // A callback is kept instead of a store number because the operator may change the combo after
    // the screen is built; each call reads the store chosen at that moment.
    c.loja = std::move(loja);
}

// The file shown in the viewer, then, unless the profile prints through Windows, the same report
// on the profile's printer after the question. The file goes afterwards.
void mostrarEImprimir(int relatorio, const QString &nomeArquivo, const QString &titulo, const QString &nomeSalvar,
                      const std::function<void(ArquivoImpressao &, const tImpressora &, bool arquivo)> &escrever)
{
    // The callback runs once for the viewer, with arquivo true and these printer settings, and
    // again if the operator prints, with arquivo false and the settings that ImprimirPerfil passes
    // in. It must therefore give the same report on a second run and not use up its data.
    tImpressora imp;
    Untfuncoes::DadosImpressora(relatorio, imp);
    ArquivoImpressao F;
    {
        // The inner braces end the wait object as soon as the text is in memory, before the viewer
        // opens and waits for the operator.
        const Relatorios::Espera aguarde;
        F.abrirMemoria();
        escrever(F, imp, true);
    }
    const QString arquivo = Relatorios::arquivoTemporario(nomeArquivo);
    // A false result ends the report here, so neither the Windows message nor the print question
    // appears.
    if (!Relatorios::mostrarArquivo(arquivo, F.conteudo(), titulo, nomeSalvar))
        return;
    // The result of the printing is dropped on purpose: nothing after this point depends on
    // whether the paper came out.
    if (imp.ImpWindows)
        Untfuncoes::MsgSemRelWindows();
    else if (Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")))
        (void)Relatorios::ImprimirPerfil(relatorio, {}, {}, [&](ArquivoImpressao &P, const tImpressora &i) { escrever(P, i, false); }, false,
                                         true);
    // Reached after printing, after a "no" and after the Windows message alike. The printed copy
    // is written afresh by the callback and does not read this file.
    QFile::remove(arquivo);
}

// The store the report reads: the combo's; none chosen is told and the combo takes the focus.
bool lojaEscolhidaOuAviso(Relatorios::TelaRelatorio &t)
{
    // Zero and negative values both count as no store chosen.
    if (t.lojaEscolhida() > 0)
        return true;
    Relatorios::Aviso(QStringLiteral("Selecione uma loja."));
    t.cbxLoja->setFocus();
    return false;
}

} // namespace

// ---- "Consulta de Portaria"

TfrmConsPortaria::TfrmConsPortaria(QChar TipoRelatorio, QWidget *parent)
    : TelaRelatorio(TipoRelatorio.toUpper() == QLatin1Char('D') ? QStringLiteral("frmConsPortariaDetalhada") : QStringLiteral("frmConsPortariaResumida"),
                    TipoRelatorio.toUpper() == QLatin1Char('D') ? QStringLiteral("Consulta de Portaria - Detalhada")
                                                                : QStringLiteral("Consulta de Portaria - Resumida"),
                    parent),
      m_detalhado(TipoRelatorio.toUpper() == QLatin1Char('D'))
{
    m_semConsulta = true;
    btnConfirmar = montarSemGrade(btConsultar, gridFatData, btnImprimir,
                                  adicionarBotaoRodape(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar [F6]")));
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmConsPortaria::btnConfirmarClick);
    edtCodigo = Relatorios::campoNumerico(this, QStringLiteral("edtCodigo"), 4);
    // This call sets btnCodigo and edtdescricao, so it has to come before configurarPortaria
    // copies the name field and before the button's click is connected.
    campoComPesquisa(filtros(), this, QStringLiteral("Portaria"), edtCodigo, btnCodigo, edtdescricao, QStringLiteral("btnCodigo"),
                     QStringLiteral("edtdescricao"));
    configurarPortaria(m_portaria, edtCodigo, edtdescricao, [this] { return lojaEscolhida(); });
    // Entering the entrance without a store sends the operator back to the combo.
    Relatorios::MarcarCampoCodigo(edtCodigo);
    // An unknown entrance keeps the focus (its Enter goes no further); an empty one clears the
    // reference.
    conferirAoSair(edtCodigo, [this] { return m_portaria.conferir(); });
    connect(btnCodigo, &QPushButton::clicked, this, [this] { pesquisarPortaria(); });
    setTabOrder(dedFinal, edtCodigo);
    escParaLoja(edtCodigo);
    resize(820, 200);
}

// 'D' or 'd' opens the detailed report and any other letter the summary. The choice is fixed for
// the life of the screen and later picks the printer profile and the audit number.
void TfrmConsPortaria::ExibirForm(QChar TipoRelatorio)
{
    TfrmConsPortaria t(TipoRelatorio);
    // The stores are loaded first, and if that fails the screen is destroyed without being shown.
    // As it lives on the stack, the filters typed are gone once it closes.
    if (t.PopularLojas())
        t.executarModal();
}

// Runs from the button and from F6. Each check that fails returns before anything is read.
void TfrmConsPortaria::btnConfirmarClick()
{
    if (!lojaEscolhidaOuAviso(*this))
        return;
    QDate ini, fim;
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, Relatorios::Aviso, ini, fim))
        return;
    // The code is checked again because F6 can arrive while the cursor is still in the field,
    // before the check on leaving has run. A blank code skips the check and leaves the report
    // without an entrance filter.
    if (!edtCodigo->text().trimmed().isEmpty() && !m_portaria.conferir()) {
        edtCodigo->setFocus();
        return;
    }
    RelatoriosCartao::FiltroPortaria f;
    f.loja = lojaEscolhida();
    f.inicial = ini;
    f.final = fim;
    // A negative value means no entrance was given. Zero is a code like any other: the heading
    // test further down accepts everything from 0 up.
    f.portaria = m_portaria.valor();
    f.detalhado = m_detalhado;
    // An empty optional means the read failed, whereas a table without rows is a valid answer.
    // Only the second gets the "no entrance in this period" warning.
    const std::optional<Relatorios::Tabela> t = Relatorios::Ler(RelatoriosCartao::Portaria(f));
    if (!t)
        return; // the database's refusal was shown
    if (t->vazia()) {
        Relatorios::Aviso(QStringLiteral("Não há portaria neste período."));
        dedInicial->setFocus();
        return;
    }
    RelatoriosCartao::CabecalhoPortaria c;
    c.loja = cbxLoja->currentText();
    c.inicial = ini;
    c.final = fim;
    c.detalhado = m_detalhado;
    // Code "12" with the reference "Norte" gives the heading "12 Norte"; without a chosen entrance
    // the heading field keeps its default.
    if (f.portaria >= 0)
        c.portaria = edtCodigo->text().trimmed() + QLatin1Char(' ') + edtdescricao->text().trimmed();
    // Profile 76 serves the detailed report and 77 the summary. The lambda captures by reference,
    // which holds because c and t live in this method until the viewer and the printing have
    // finished.
    mostrarEImprimir(m_detalhado ? 76 : 77, QStringLiteral("RelPortaria.TXT"), QStringLiteral("RELATORIO DE PORTARIA"),
                     QStringLiteral("RelPortaria.TXT"), [&](ArquivoImpressao &F, const tImpressora &imp, bool arquivo) {
                         RelatoriosCartao::TextoPortaria(F, imp, arquivo, c, *t);
                     });
    // Recorded after the viewer and the print question, whatever the operator answered. These
    // numbers are separate from the printer profiles above.
    Relatorios::auditar(m_detalhado ? 81 : 82);
}

// F2 and F6 end here and do not reach the base class; every other key, or one with a modifier, is
// passed on to it.
void TfrmConsPortaria::keyPressEvent(QKeyEvent *e)
{
    if (semModificador(e)) {
        switch (e->key()) {
        case Qt::Key_F2:
            // The entrance search, wherever the focus is.
            pesquisarPortaria();
            return;
        case Qt::Key_F6:
            btnConfirmarClick();
            return;
        default:
            break;
        }
    }
    TelaRelatorio::keyPressEvent(e);
}

void TfrmConsPortaria::pesquisarPortaria()
{
    // The entrance chosen goes into the code field, and the focus moves on from it (the lookup
    // confirms it with an Enter).
    (void)m_portaria.pesquisar();
}

// ---- "Consulta de Log de Abertura Antecipada de Venda Cartão"

TfrmConsVendaCartaoLogAbertura::TfrmConsVendaCartaoLogAbertura(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmConsVendaCartaoLogAbertura"), QStringLiteral("Consulta de Log de Abertura Antecipada de Venda Cartão"),
                    parent)
{
    m_semConsulta = true;
    btnConfirmar = montarSemGrade(btConsultar, gridFatData, btnImprimir,
                                  adicionarBotaoRodape(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar [F6]")));
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmConsVendaCartaoLogAbertura::btnConfirmarClick);
    QHBoxLayout *h = filtros();
    h->addWidget(new QLabel(QStringLiteral("Cartão"), this));
    edtCartao = Relatorios::campoNumerico(this, QStringLiteral("edtCartao"), 15);
    h->addWidget(edtCartao);
    h->addWidget(new QLabel(QStringLiteral("Controle"), this));
    edtControle = Relatorios::campoNumerico(this, QStringLiteral("edtControle"), 15);
    h->addWidget(edtControle);
    edtCodigoPDV = Relatorios::campoNumerico(this, QStringLiteral("edtCodigoPDV"), 4);
    campoComPesquisa(h, this, QStringLiteral("PDV"), edtCodigoPDV, btnCodigoPDV, edtNomePDV, QStringLiteral("btnCodigoPDV"),
                     QStringLiteral("edtNomePDV"));
    // From here h is a second row, so the widgets added below go under the card, control and
    // terminal fields.
    h = novaLinhaFiltros();
    h->addWidget(new QLabel(QStringLiteral("Abertura Cx."), this));
    edtAbertura = Relatorios::campoNumerico(this, QStringLiteral("edtAbertura"), 2);
    h->addWidget(edtAbertura);
    h->addWidget(new QLabel(QStringLiteral("Usuário"), this));
    edtUsuario = campoTexto(this, QStringLiteral("edtUsuario"), 20);
    h->addWidget(edtUsuario);
    edtCodigo = Relatorios::campoNumerico(this, QStringLiteral("edtCodigo"), 4);
    campoComPesquisa(h, this, QStringLiteral("Portaria"), edtCodigo, btnCodigo, edtdescricao, QStringLiteral("btnCodigo"),
                     QStringLiteral("edtdescricao"));

    // Filled by hand because only this screen looks up terminals. No search options or columns are
    // given, so those two stay as CampoCodigo defines them.
    m_pdv.codigo = edtCodigoPDV;
    m_pdv.nome = edtNomePDV;
    m_pdv.titulo = QStringLiteral("Consulta de PDVs");
    m_pdv.tabela = QStringLiteral("CADPDV");
    m_pdv.colunaCodigo = QStringLiteral("PDV_CODIGO");
    m_pdv.colunaNome = QStringLiteral("PDV_DESCRICAO");
    m_pdv.condicao = QStringLiteral("LOJ_CODIGO = :L");
    m_pdv.inexistente = QStringLiteral("PDV não cadastrado.");
    m_pdv.loja = [this] { return lojaEscolhida(); };
    configurarPortaria(m_portaria, edtCodigo, edtdescricao, [this] { return lojaEscolhida(); });
    // Leaving (or Enter in) the terminal or the entrance checks it once: an unknown code keeps the
    // focus there and its Enter goes no further (in the entrance, no confirm).
    for (auto [campo, c] : {std::pair{edtCodigoPDV, &m_pdv}, std::pair{edtCodigo, &m_portaria}}) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain
        // pointer. It points at a member of the screen, so it stays valid after the loop ends.
        Relatorios::CampoCodigo *cc = c;
        conferirAoSair(campo, [cc] { return cc->conferir(); });
    }
    // Entering the entrance without a store sends the operator back to the combo (not the terminal).
    Relatorios::MarcarCampoCodigo(edtCodigo);
    consultaNoEnter(edtCodigo); // Enter in the entrance confirms
    // A choice acts as the Enter typed in its field (the look-up gives the field its Enter): the
    // terminal moves on, the entrance confirms.
    connect(btnCodigoPDV, &QPushButton::clicked, this, [this] { (void)m_pdv.pesquisar(); });
    connect(btnCodigo, &QPushButton::clicked, this, [this] { (void)m_portaria.pesquisar(); });
    // The period and the filters, the store after them.
    ordemTab({dedInicial, dedFinal, edtCartao, edtControle, edtCodigoPDV, edtAbertura, edtUsuario, edtCodigo, cbxLoja});
    escParaLoja(edtCodigo);
    resize(900, 240);
}

void TfrmConsVendaCartaoLogAbertura::ExibirForm()
{
    TfrmConsVendaCartaoLogAbertura t;
    if (t.PopularLojas())
        t.executarModal();
}

// Follows the same path as the entrance report, with two codes to check. The terminal comes first,
// so when both codes are wrong the operator is sent to the terminal.
void TfrmConsVendaCartaoLogAbertura::btnConfirmarClick()
{
    if (!lojaEscolhidaOuAviso(*this))
        return;
    QDate ini, fim;
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, Relatorios::Aviso, ini, fim))
        return;
    if (!edtCodigoPDV->text().trimmed().isEmpty() && !m_pdv.conferir()) {
        edtCodigoPDV->setFocus();
        return;
    }
    if (!edtCodigo->text().trimmed().isEmpty() && !m_portaria.conferir()) {
        edtCodigo->setFocus();
        return;
    }
    RelatoriosCartao::FiltroLog f;
    f.loja = lojaEscolhida();
    f.inicial = ini;
    f.final = fim;
    // Card and control stay as text, so leading zeros survive and a long number cannot overflow an
    // integer.
    f.cartao = edtCartao->text();
    f.controle = edtControle->text();
    f.pdv = m_pdv.valor();
    // Blank has to become -1 because toInt would turn it into 0 and confuse it with a typed 0: ""
    // gives -1, "0" gives 0 and "2" gives 2.
    f.abertura = edtAbertura->text().trimmed().isEmpty() ? -1 : edtAbertura->text().toInt();
    f.usuario = edtUsuario->text().trimmed();
    f.portaria = m_portaria.valor();
    const std::optional<Relatorios::Tabela> t = Relatorios::Ler(RelatoriosCartao::LogAbertura(f));
    if (!t)
        return;
    if (t->vazia()) {
        Relatorios::Aviso(QStringLiteral("Não registro para os dados informados."));
        dedInicial->setFocus();
        return;
    }
    // Recorded as soon as rows are found, before the viewer opens, so a query that fails or finds
    // nothing leaves no record from this call.
    Relatorios::auditar(83);
    RelatoriosCartao::CabecalhoLog c;
    c.loja = cbxLoja->currentText();
    c.inicial = ini;
    c.final = fim;
    // The card line names the card sale type as the store calls it, without accents.
    if (!edtCartao->text().trimmed().isEmpty())
        c.cartao = Untfuncoes::TiraAcento(Untfuncoes::ObterNomeTipoVendaSite(-1, 4, 0)) + edtCartao->text().trimmed();
    // As with the entrance, a negative value means blank, so terminal 0 still gets its heading.
    if (f.pdv >= 0)
        c.pdv = edtCodigoPDV->text().trimmed() + QLatin1Char(' ') + edtNomePDV->text().trimmed();
    c.abertura = edtAbertura->text();
    c.usuario = edtUsuario->text();
    if (f.portaria >= 0)
        c.portaria = edtCodigo->text().trimmed() + QLatin1Char(' ') + edtdescricao->text().trimmed();
    // The first file name is for the temporary file and the second is the name passed for saving.
    // The unnamed flag is ignored because this text is written the same way for the viewer and for
    // the printer.
    mostrarEImprimir(78, QStringLiteral("RelLogAberturaAntecipada.TXT"), QStringLiteral("RELATÓRIO DE LOG DE ABERTURA ANTECIPADA DE VENDA CARTÃO"),
                     QStringLiteral("RelLogAberturaAntecipadaVdCartao.TXT"),
                     [&](ArquivoImpressao &F, const tImpressora &imp, bool) { RelatoriosCartao::TextoLog(F, imp, c, *t); });
}

void TfrmConsVendaCartaoLogAbertura::keyPressEvent(QKeyEvent *e)
{
    if (semModificador(e)) {
        switch (e->key()) {
        case Qt::Key_F2:
            // F2 depends on the focus here because there are two lookups. In any other field it
            // does nothing, and the key still goes no further.
            if (focusWidget() == edtCodigoPDV)
                btnCodigoPDV->click();
            else if (focusWidget() == edtCodigo)
                btnCodigo->click();
            return;
        case Qt::Key_F6:
            btnConfirmarClick();
            return;
        default:
            break;
        }
    }
    TelaRelatorio::keyPressEvent(e);
}

// ---- Menus

namespace {

// The hints of the tab-card menus carry the two-digit number and the caption ("02 - Portaria").
void dicasComLegenda(TfrmMenuControle &menu)
{
    // Buttons numbered zero or less keep the hint they have. This must run before exec, which does
    // not return until the menu closes.
    for (MendroBtnMenu *b : menu.findChildren<MendroBtnMenu *>())
        if (b->numero() > 0)
            b->setHint(QStringLiteral("%1 - %2").arg(b->numero(), 2, 10, QLatin1Char('0')).arg(b->text()));
}

} // namespace

// The backdrop is declared before the menu, so it is destroyed after it and stays up for as long
// as the menu is open.
void TfrmMenuRelatorioPortaria::ExibirForm()
{
    Untfuncoes::TelaAlphaBlend fundo;
    // "Resumida" comes first on the menu and in the tab order; the detailed report is number 01.
    TfrmMenuControle menu(QStringLiteral("frmMenuRelatorioPortaria"), QStringLiteral("PORTARIA"),
                          {{2, QStringLiteral("btnCadLoja"), QStringLiteral("Resumida"), [] { TfrmConsPortaria::ExibirForm(QLatin1Char('R')); }},
                           {1, QStringLiteral("btnConfigGeral"), QStringLiteral("Detalhada por Data"),
                            [] { TfrmConsPortaria::ExibirForm(QLatin1Char('D')); }}});
    dicasComLegenda(menu);
    menu.exec();
}

void TfrmMenuConsCartao::ExibirForm()
{
    Untfuncoes::TelaAlphaBlend fundo;
    TfrmMenuControle menu(QStringLiteral("frmMenuConsCartao"), QStringLiteral("VENDA CARTÃO"),
                          {{1, QStringLiteral("btnFaturamento"), QStringLiteral("Faturamento Geral"),
                            [] { TfrmFatVenda::ExibirForm(VendasModo::Modo::Cartao); }},
                           {2, QStringLiteral("btnPortaria"), QStringLiteral("Portaria"), [] { TfrmMenuRelatorioPortaria::ExibirForm(); }},
                           {3, QStringLiteral("btnLogAbertura"), QStringLiteral("Abertura Antecipada de Cartão"),
                            [] { TfrmConsVendaCartaoLogAbertura::ExibirForm(); }},
                           // The consult of the cards of a cash day has no other way in: it stays here.
                           {4, QStringLiteral("btnConsCartoes"), QStringLiteral("Consulta de Cartões"), [] { TfrmConsCartoes::ExibirForm(); }}});
    dicasComLegenda(menu);
    // The setting is read each time the menu opens, so a change shows the next time. Spaces and
    // case are ignored: " s" enables the button, while an empty value or anything other than S
    // disables it.
    if (QPushButton *log = menu.findChild<QPushButton *>(QStringLiteral("btnLogAbertura")))
        log->setEnabled(MDSettings(ModuloAtual()).LerConfiguracao(QStringLiteral("CFG_CARABERANTECIPADA")).trimmed().toUpper() == QLatin1String("S"));
    menu.exec();
}

// Only adds the entry. The lambda runs when the operator picks it, so the configuration is read on
// each use and not at registration.
void RegistrarRelatoriosCartao()
{
    MenuRelatorio::registrar({9, QStringLiteral("btn9"), QStringLiteral("Venda Cartão"), [] {
                                  // When this flag is set the card menu is skipped and the billing
                                  // screen opens directly, so the entrance, log and card consult
                                  // options are not offered on this path.
                                  if (MDConfigFiscal(ModuloAtual()).gb_SISTHMLG)
                                      TfrmFatVenda::ExibirForm(VendasModo::Modo::Cartao);
                                  else
                                      TfrmMenuConsCartao::ExibirForm();
                              }});
}

// With a store already chosen the operator starts at the initial date, otherwise at the store
// combo. The cast gives both branches of the conditional a common pointer type, without which two
// different widget classes would not compile.
QWidget *TfrmConsPortaria::focoInicial() const
{
    return lojaEscolhida() > 0 ? static_cast<QWidget *>(dedInicial) : cbxLoja;
}

// Same rule as the entrance screen, but here the combo is last in the tab order, so starting
// without a store means starting at the end of the chain.
QWidget *TfrmConsVendaCartaoLogAbertura::focoInicial() const
{
    return lojaEscolhida() > 0 ? static_cast<QWidget *>(dedInicial) : cbxLoja;
}
