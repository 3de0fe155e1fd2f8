/*
 * Builds the customers menu from one table of numbered options and implements two of the dialogs
 * it opens: the history of settled accounts and the export of closed days. Payment options must
 * pass PodePagar before their screen is run. In the history, focus drives the state: entering a
 * field drops the old result, leaving the code looks up the name, and Enter on the end date runs
 * the query that enables the reports. The export goes from store to list of days to check marks,
 * and its listing and export both read the chosen store from MDIdentity.
 */
#include "customers/retaguarda/TfrmMenuCliente.h"

#include "customers/retaguarda/CamposData.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/store/TMDLojas.h"
#include "customers/ClienteRetaguarda.h"
#include "customers/ConvenioCorporativo.h"
#include "customers/retaguarda/TfrmConsCTAClienteConvenioDetalhado.h"
#include "customers/retaguarda/TfrmConsCTAClientePorConvenioPeriodo.h"
#include "customers/ui/TfrmConsCTAClienteConsolidada.h"
#include "customers/ui/TfrmConsCTAClienteConvenio.h"
#include "customers/ui/TfrmConsCTAClienteDoDia.h"
#include "customers/ui/TfrmConsCTAClientePorPeriodo.h"
#include "customers/ui/TfrmConsCliente.h"
#include "customers/ui/TfrmPagtoCliente.h"
#include "payment/tef/Unttef.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/MendroBtnMenu.h"
#include "kit/ShellHooks.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

// Buttons made here do not take the focus, so a click leaves the cursor in its field and
// Enter-driven moves skip them. In the history a focus change would clear the result or start a
// customer lookup.
QPushButton *botaoMenu(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// f wraps the whole call that opens a screen, so the screen is built only when ExecutarTela runs
// f.
void abrirTela(const std::function<void()> &f) { (void)Untfuncoes::ExecutarTela(f); }

} // namespace

// ---- Menu ------------------------------------------------------------------------------------------

TfrmMenuCliente::TfrmMenuCliente(QWidget *parent) : TMenuPadrao(QStringLiteral("CLIENTES"), parent)
{
    setObjectName(QStringLiteral("frmMenuCliente"));
    setColunas(3);
    struct Opcao
    {
        int numero;
        const char *nome;
        QString legenda;
        std::function<void()> acao;
    };
    // The lambdas capture nothing, so an action holds no reference to this constructor's locals
    // and can run after the table is gone. Options 1 and 2 ask PodePagar first and open nothing
    // when it refuses.
    const Opcao opcoes[] = {
        {1, "btnPagtoCliente", QStringLiteral("Pagamento Cliente"), [] { if (PodePagar(true)) abrirTela([] { TfrmPagtoCliente::ExibirForm(); }); }},
        {2, "btnPagtoConvenio", QStringLiteral("Pagamento Convênio"), [] { if (PodePagar(false)) abrirTela([] { TfrmPagtoConvenio::ExibirForm(); }); }},
        {3, "btnConsumoDia", QStringLiteral("Consumo do dia"), [] { abrirTela([] { TfrmConsCTAClienteDoDia::Exibirform(); }); }},
        {4, "btnPorPeriodo", QStringLiteral("Por Período"), [] { abrirTela([] { TfrmConsCTAClientePorPeriodo::Exibirform(0, 0); }); }},
        {5, "btnConsolidada", QStringLiteral("Consolidada"), [] { abrirTela([] { TfrmConsCTAClienteConsolidada::Exibirform(0, 0); }); }},
        {6, "btnHistoricoCliente", QStringLiteral("Histórico de Cliente"), [] { abrirTela([] { TfrmHistoricoCliente::Exibirform(); }); }},
        {7, "btnResumo", QStringLiteral("Resumo"), [] { abrirTela([] { TfrmConsCTAClienteConvenioResumido::Exibirform(); }); }},
        {8, "btnPorPeriodoCliente", QStringLiteral("Por Período e Cliente"), [] { abrirTela([] { TfrmConsCTAClientePorConvenio::Exibirform(); }); }},
        {9, "btnPorPeriodoDataCliente", QStringLiteral("Por Período Por Data e Cliente"),
         [] { abrirTela([] { TfrmConsCTAClientePorConvenioPeriodo::Exibirform(); }); }},
        // Options 10 to 12 are the only way a person reaches these three screens (no other menu or
        // screen opens them), as the guide walks them. The corporate agreement's movement files,
        // where the agreement's other screens are.
        {10, "btnArqMovCtaCliente", QStringLiteral("Arquivo de Movimento Conta Cliente"),
         [] { abrirTela([] { (void)TfrmGerarArqCtaCliente::ExibirForm(); }); }},
        // The agreements' statements per open account and per agreement.
        {11, "btnConvenioDetalhado", QStringLiteral("Convênio Detalhado"),
         [] { abrirTela([] { TfrmConsCTAClienteConvenioDetalhado::Exibirform(); }); }},
        {12, "btnClientePorConvenio", QStringLiteral("Cliente por Convênio"),
         [] { abrirTela([] { TfrmConsCTAClienteConvenioPorCliente::Exibirform(); }); }},
    };
    // Three columns, each under its heading: the payments, the statements per customer and those
    // per agreement.
    for (const Opcao &o : opcoes) {
        // A heading is added just before the button that starts it: 1 and 2 follow the first, 3 to
        // 6 the second, 7 to 12 the third. This relies on the table staying in number order, and
        // renumbering an option means changing these tests too.
        if (o.numero == 1)
            adicionarGrupo(QStringLiteral("Clientes"));
        else if (o.numero == 3)
            adicionarGrupo(QStringLiteral("Consultas/Relatórios - Por Cliente"));
        else if (o.numero == 7)
            adicionarGrupo(QStringLiteral("Consultas/Relatórios - Por Convênio"));
        adicionarBotao(o.numero, o.legenda, o.acao)->setObjectName(QString::fromLatin1(o.nome));
    }
}

// Modal: it returns when the menu closes. The two colours are applied only when btnColor is valid,
// so a hot colour passed alone is ignored.
void TfrmMenuCliente::ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    TfrmMenuCliente menu;
    if (btnColor.isValid())
        menu.setCoresBotoes(btnColor, btnColorHot);
    // A named local, because it has to live through exec; a temporary would be destroyed at the
    // end of its own statement.
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}

// The register is checked first, for both kinds of payment. With bPDV_TEF off, or with
// verificarTEF false, an open register is enough.
bool TfrmMenuCliente::PodePagar(bool verificarTEF)
{
    if (!TMDCaixa::instancia().CaixaAberto()) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
        return false;
    }
    if (!verificarTEF || !MDIdentity->bPDV_TEF)
        return true;
    // Each network is asked only when its own flag is on, and the first inactive one refuses the
    // payment. With the first and third flags on and the second off, "P" is asked, "T" is skipped
    // by the short circuit and "H" decides.
    if (MDIdentity->bPDV_TEFPADRAO && !Unttef::FuTEFAtivo(QStringLiteral("P")))
        return false;
    if (MDIdentity->bPDV_TEFTECBAN && !Unttef::FuTEFAtivo(QStringLiteral("T")))
        return false;
    if (MDIdentity->bPDV_TEFHIPERCARD && !Unttef::FuTEFAtivo(QStringLiteral("H")))
        return false;
    return true;
}

// ---- Customer history ------------------------------------------------------------------------------

TfrmHistoricoCliente::TfrmHistoricoCliente() : DialogoMendro(QStringLiteral("Histórico de Cliente"), nullptr, true)
{
    setObjectName(QStringLiteral("frmHistoricoCliente"));
    auto *cab = new QLabel(QStringLiteral("Histórico do cliente"), corpo());
    cab->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    layoutCorpo()->addWidget(cab);
    auto *grade = new QGridLayout;
    layoutCorpo()->addLayout(grade);
    grade->addWidget(new QLabel(QStringLiteral("Cliente"), corpo()), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Nome"), corpo()), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Período de Quitação"), corpo()), 0, 3);
    edtCodigo = new QLineEdit(corpo());
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(8);
    // At most eight digits, so the largest code, 99999999, fits an int and the toInt calls on this
    // field cannot overflow. The pattern also accepts an empty field, which sairCodigo treats as a
    // case of its own.
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtCodigo));
    edtCodigo->setMaximumWidth(100);
    grade->addWidget(edtCodigo, 1, 0);
    edtNome = new QLineEdit(corpo());
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setReadOnly(true);
    edtNome->setFocusPolicy(Qt::NoFocus);
    edtNome->setMinimumWidth(260);
    grade->addWidget(edtNome, 1, 1);
    btnConsultarCliente = botaoMenu(corpo(), "btnConsultarCliente", QStringLiteral("Consultar Cliente [F2]"));
    grade->addWidget(btnConsultarCliente, 1, 2);
    auto *periodo = new QHBoxLayout;
    mkeDataInicial = CamposData::novo(corpo(), "mkeDataInicial");
    mkeDataFinal = CamposData::novo(corpo(), "mkeDataFinal");
    periodo->addWidget(mkeDataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("Até"), corpo()));
    periodo->addWidget(mkeDataFinal);
    grade->addLayout(periodo, 1, 3);
    // The column order is fixed by Consultar, which fills the cells by index, and by contaAtual,
    // which reads column 1 back.
    dbghistoricoCliente = new QTableWidget(0, 3, corpo());
    dbghistoricoCliente->setObjectName(QStringLiteral("dbghistoricoCliente"));
    dbghistoricoCliente->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Controle"), QStringLiteral("Valor")});
    dbghistoricoCliente->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbghistoricoCliente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbghistoricoCliente->horizontalHeader()->setStretchLastSection(true);
    dbghistoricoCliente->verticalHeader()->hide();
    dbghistoricoCliente->setMinimumSize(520, 320);
    layoutCorpo()->addWidget(dbghistoricoCliente);
    auto *botoes = new QHBoxLayout;
    layoutCorpo()->addLayout(botoes);
    btnConsolidado = botaoMenu(corpo(), "btnConsolidado", QStringLiteral("Relatório Consolidado [F3]"));
    btnPeriodo = botaoMenu(corpo(), "btnPeriodo", QStringLiteral("Relatório por período [F4]"));
    btnFechar = botaoMenu(corpo(), "btnFechar", QStringLiteral("Fechar [F7]"));
    botoes->addWidget(btnConsolidado);
    botoes->addWidget(btnPeriodo);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    connect(btnConsultarCliente, &QPushButton::clicked, this, [this] { pesquisarCliente(); });
    // Both reports receive the typed code and the account of the selected row; the menu opens the
    // same screens with 0 and 0.
    connect(btnConsolidado, &QPushButton::clicked, this, [this] {
        if (btnConsolidado->isEnabled())
            TfrmConsCTAClienteConsolidada::Exibirform(edtCodigo->text().toInt(), contaAtual());
    });
    connect(btnPeriodo, &QPushButton::clicked, this, [this] {
        if (btnPeriodo->isEnabled())
            TfrmConsCTAClientePorPeriodo::Exibirform(edtCodigo->text().toInt(), contaAtual());
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited is emitted for typing but not for setText or clear, so a name disappears as soon
    // as the user alters its code, while a code filled in by pesquisarCliente does not pass
    // through here.
    connect(edtCodigo, &QLineEdit::textEdited, edtNome, &QLineEdit::clear);
    // These three fields get their focus, Enter and Escape rules from eventFilter. The table is
    // left out, so moving to it keeps the result.
    for (QWidget *w : {edtCodigo, mkeDataInicial, mkeDataFinal})
        w->installEventFilter(this);
    fecharResultado();
    btnConsultarCliente->setEnabled(true);
}

// The permission is checked before the dialog is built; a result of 0 denies it and nothing is
// opened.
void TfrmHistoricoCliente::Exibirform()
{
    if (Untfuncoes::FiltrarUsuario(MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME, QStringLiteral("frmHistoricoCliente"), true) == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    TfrmHistoricoCliente tela;
    // the whole screen: the title bar with its close button and clock, the footer with the fiscal
    // menu's button
    tela.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = true, .corpoInteiro = true, .relogioSegundos = 30});
    tela.exec();
}

// The rows and the two report buttons go together, so no report can be started for an account that
// is no longer listed.
void TfrmHistoricoCliente::fecharResultado()
{
    dbghistoricoCliente->setRowCount(0);
    btnConsolidado->setEnabled(false);
    btnPeriodo->setEnabled(false);
}

// Converts the text of column 1 in the selected row, so a row showing 1523 gives 1523. Without a
// current row, as in an empty table, it gives 0.
int TfrmHistoricoCliente::contaAtual() const
{
    const int r = dbghistoricoCliente->currentRow();
    return r < 0 ? 0 : dbghistoricoCliente->item(r, 1)->text().toInt();
}

void TfrmHistoricoCliente::sairCodigo()
{
    if (edtCodigo->text().isEmpty()) {
        edtNome->setText(QStringLiteral("TODOS"));
        return;
    }
    DataSetPtr ds;
    // A failed query returns with the fields untouched, so it is not reported as an unregistered
    // customer.
    if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :C"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"C", edtCodigo->text().toInt()}})
        != TMDDatabase::rsOk)
        return;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cliente não Cadastrado."));
        edtCodigo->clear();
        edtNome->clear();
        return;
    }
    edtNome->setText(ds->FieldByName(QStringLiteral("CLI_NOME")).asString().trimmed());
    // Once a customer is identified the search stays off, for the button and for F2; entering the
    // code field again turns it back on in eventFilter.
    btnConsultarCliente->setEnabled(false);
}

void TfrmHistoricoCliente::pesquisarCliente()
{
    if (!btnConsultarCliente->isEnabled())
        return;
    int codigo = 0;
    QString fone, documento;
    TelasCliente::Consulta c;
    c.TipoVenda = 0;
    c.Padrao = u'C';
    c.Tipo = u'N';
    // The search must be accepted and also give a code of at least 1, so the initial 0 is not
    // copied into the field.
    if (TfrmConsCliente::ExibirForm(c, codigo, fone, documento) && codigo >= 1) {
        edtCodigo->setText(QString::number(codigo));
        edtCodigo->setFocus();
        // Looks the name up at once instead of waiting for the focus to leave. Moving on to the
        // start date can run the same lookup again through eventFilter, with the same outcome.
        sairCodigo();
        mkeDataInicial->setFocus();
    }
}

// The dates are checked in the order they are typed, and each refusal puts the cursor on the field
// to correct. Only a start after the end is refused, so a period of a single day is valid.
bool TfrmHistoricoCliente::Consultar()
{
    auto recusar = [](QLineEdit *e, const QString &texto) {
        Untfuncoes::Mensagem(kAtencao, texto);
        e->setFocus();
        return false;
    };
    // Emptiness is tested before validity, so that a blank date is asked for instead of being
    // called invalid.
    if (CamposData::vazio(mkeDataInicial))
        return recusar(mkeDataInicial, QStringLiteral("Informe a Data Inicial."));
    if (!CamposData::ler(mkeDataInicial).isValid())
        return recusar(mkeDataInicial, QStringLiteral("Data Inicial inválida."));
    if (CamposData::vazio(mkeDataFinal))
        return recusar(mkeDataFinal, QStringLiteral("Informe a Data Final."));
    if (!CamposData::ler(mkeDataFinal).isValid())
        return recusar(mkeDataFinal, QStringLiteral("Data Final inválida."));
    if (CamposData::ler(mkeDataInicial) > CamposData::ler(mkeDataFinal))
        return recusar(mkeDataFinal, QStringLiteral("Data Final deve ser maior ou igual a Data Inicial."));
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    const auto linhas = ClienteRetaguarda::Historico(MDIdentity->iLojaPadrao, edtCodigo->text().toInt(), CamposData::ler(mkeDataInicial), CamposData::ler(mkeDataFinal));
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
    // The old rows go before the outcome is examined, so a failed query or an empty period leaves
    // the table empty and the reports disabled.
    fecharResultado();
    // No value and an empty list are different outcomes: the first returns without a message of
    // its own, the second tells the user that nothing was settled in the period.
    if (!linhas)
        return false;
    if (linhas->empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe quitação neste período. "));
        mkeDataFinal->setFocus();
        // With the whole date selected, the next digits typed replace it.
        mkeDataFinal->selectAll();
        return false;
    }
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    dbghistoricoCliente->setRowCount(int(linhas->size()));
    for (int i = 0; i < int(linhas->size()); ++i) {
        const ClienteRetaguarda::Quitacao &q = (*linhas)[size_t(i)];
        dbghistoricoCliente->setItem(i, 0, new QTableWidgetItem(q.DATA.toString(QStringLiteral("dd/MM/yyyy"))));
        // Plain digits without a thousands separator, because contaAtual turns this text back into
        // a number; "1.523" would fail in toInt and give 0.
        dbghistoricoCliente->setItem(i, 1, new QTableWidgetItem(QString::number(q.CONTROLE)));
        // Brazilian format with two decimals: 1234.5 is shown as 1.234,50.
        auto *v = new QTableWidgetItem(br.toString(q.VALOR.toDouble(), 'f', 2));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbghistoricoCliente->setItem(i, 2, v);
    }
    // A row is made current before the reports are enabled, so contaAtual has an account to give
    // from the start.
    dbghistoricoCliente->setCurrentCell(0, 0);
    btnConsolidado->setEnabled(true);
    btnPeriodo->setEnabled(true);
    return true;
}

// Watches the code and the two dates. The focus events are acted on and still passed to the base
// class, while Enter and Escape are consumed here.
bool TfrmHistoricoCliente::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && !m_entrando) {
        // Entering the code field starts a new search: code, name, dates and rows are all emptied
        // and the customer search is allowed again.
        if (o == edtCodigo) {
            edtCodigo->clear();
            edtNome->clear();
            mkeDataInicial->clear();
            mkeDataFinal->clear();
            btnConsultarCliente->setEnabled(true);
            fecharResultado();
        } else if (o == mkeDataInicial || o == mkeDataFinal) {
            // The rows belong to the period that was queried, so they go as soon as a date may
            // change, even if it ends up the same. The customer is kept.
            fecharResultado();
        }
    }
    if (e->type() == QEvent::FocusOut && o == edtCodigo)
        sairCodigo();
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == edtCodigo) {
                if (edtCodigo->text().isEmpty())
                    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do cliente."));
                else
                    mkeDataInicial->setFocus();
            } else if (o == mkeDataInicial) {
                mkeDataFinal->setFocus();
            } else if (o == mkeDataFinal && Consultar()) {
                // Reached only when accounts were found; otherwise the cursor stays where
                // Consultar left it.
                dbghistoricoCliente->setFocus();
            }
            // Consumed also after a refusal, since an Enter that reached the dialog could press
            // its default button.
            return true;
        }
        // Escape goes back one field and closes the screen only from the code. The field it
        // returns to receives FocusIn, so the clearing above applies to it as well.
        if (k == Qt::Key_Escape) {
            if (o == edtCodigo)
                reject();
            else
                focusPreviousChild();
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

// Receives the keys that the focused field or table did not use. Combinations with a modifier go
// straight to the base class.
void TfrmHistoricoCliente::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() != Qt::NoModifier)
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F2:
        // F2 is consumed wherever the cursor is, but it searches only from the code field.
        if (edtCodigo->hasFocus())
            pesquisarCliente();
        return;
    // click does nothing on a disabled button, so F3 and F4 respond only while a result is listed.
    case Qt::Key_F3: btnConsolidado->click(); return;
    case Qt::Key_F4: btnPeriodo->click(); return;
    case Qt::Key_F7: reject(); return;
    case Qt::Key_F12: (void)Untfuncoes::MenuFiscal(); return;
    // From the table, Escape returns to the end date, whose FocusIn empties the rows; from
    // elsewhere it closes the screen.
    case Qt::Key_Escape: dbghistoricoCliente->hasFocus() ? mkeDataFinal->setFocus() : reject(); return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

// ---- Movement files --------------------------------------------------------------------------------

TfrmGerarArqCtaCliente::TfrmGerarArqCtaCliente() : DialogoMendro(QStringLiteral("Gerar Arquivo de Movimento Conta Cliente"), nullptr, true)
{
    setObjectName(QStringLiteral("frmGerarArqCtaCliente"));
    setWindowTitle(QStringLiteral("Gerar Arquivo de Movimento Fidelidade"));
    auto *cliente = new QLabel(QStringLiteral("Corvimar"), corpo());
    cliente->setObjectName(QStringLiteral("pnlPrograma"));
    cliente->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    layoutCorpo()->addWidget(cliente);
    auto *grade = new QGridLayout;
    layoutCorpo()->addLayout(grade);
    grade->addWidget(new QLabel(QStringLiteral("Loja"), corpo()), 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(260);
    grade->addWidget(cbxLoja, 0, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Período"), corpo()), 1, 0);
    mkeDataInicial = CamposData::novo(corpo(), "mkeDataInicial");
    mkeDataFinal = CamposData::novo(corpo(), "mkeDataFinal");
    grade->addWidget(mkeDataInicial, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Até"), corpo()), 1, 2);
    grade->addWidget(mkeDataFinal, 1, 3);
    btnListar = botaoMenu(corpo(), "btnListar", QStringLiteral("[F2]"));
    grade->addWidget(btnListar, 1, 4);
    lstDatas = new QListWidget(corpo());
    lstDatas->setObjectName(QStringLiteral("lstDatas"));
    lstDatas->setMinimumSize(320, 280);
    layoutCorpo()->addWidget(lstDatas);
    auto *botoes = new QHBoxLayout;
    layoutCorpo()->addLayout(botoes);
    btnSelecionarTudo = botaoMenu(corpo(), "btnSelecionarTudo", QStringLiteral("Selecionar Tudo [F6]"));
    btnExportar = botaoMenu(corpo(), "btnExportar", QStringLiteral("Exportar [F5]"));
    btnFechar = botaoMenu(corpo(), "btnFechar", QStringLiteral("Fechar [F7]"));
    botoes->addWidget(btnSelecionarTudo);
    botoes->addWidget(btnExportar);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    connect(btnListar, &QPushButton::clicked, this, [this] { (void)Listar(); });
    connect(btnSelecionarTudo, &QPushButton::clicked, this, &TfrmGerarArqCtaCliente::SelecionarTudo);
    // The dialog closes only after a successful export, and exportou carries that outcome to
    // ExibirForm. After a refusal it stays open with the list and check marks in place.
    connect(btnExportar, &QPushButton::clicked, this, [this] {
        if (Exportar()) {
            exportou = true;
            accept();
        }
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // activated is emitted for a choice made by the user, even of the same store, but not for
    // setCurrentIndex. Selecting the store in Preparar therefore does not run EscolherLoja;
    // showEvent does that.
    connect(cbxLoja, &QComboBox::activated, this, &TfrmGerarArqCtaCliente::EscolherLoja);
    cbxLoja->installEventFilter(this);
}

void TfrmGerarArqCtaCliente::EscolherLoja()
{
    // The code is taken from the first three characters of the item's text, so the items have to
    // begin with it. A result of 0 or less leaves the current store and the list unchanged.
    const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (l <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        return;
    }
    // Listar and Exportar take the store from here. The list is emptied along with the change, so
    // days listed for one store cannot be exported for another.
    MDIdentity->iLOJ_CODIGO = l;
    lstDatas->clear();
    mkeDataInicial->setFocus();
}

bool TfrmGerarArqCtaCliente::eventFilter(QObject *o, QEvent *e)
{
    if (o == cbxLoja && e->type() == QEvent::FocusIn) {
        // Entering the store combo empties the date list; its own list closing, or the window
        // getting the keyboard back, is no entering.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            lstDatas->clear();
    }
    if (o == cbxLoja && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            EscolherLoja();
            // Consumed, so that keyPressEvent does not also move the cursor on from the start
            // date, which EscolherLoja has just focused.
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

// With a store already set, opening the screen applies it as if it had been chosen, which puts the
// cursor on the start date. Preparar has to run before, because EscolherLoja reads the combo's
// text.
void TfrmGerarArqCtaCliente::showEvent(QShowEvent *e)
{
    DialogoMendro::showEvent(e);
    if (MDIdentity->iLOJ_CODIGO > 0)
        EscolherLoja();
}

bool TfrmGerarArqCtaCliente::Preparar()
{
    QStringList lojas;
    if (!MDLojas->PopulaLoja(lojas, MDIdentity->sUSU_NOME, QStringLiteral("frmGerarArqCtaCliente")))
        return false;
    cbxLoja->addItems(lojas);
    // The index refers to lojas, so the combo must hold the same entries in the same order.
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity->iLOJ_CODIGO, lojas));
    // Without bMultiLoja the combo only shows the store; showEvent still applies it, as that does
    // not depend on the combo being enabled.
    cbxLoja->setEnabled(MDIdentity->bMultiLoja);
    return true;
}

// False covers both a failed preparation, where no screen appears, and a screen closed without an
// export.
bool TfrmGerarArqCtaCliente::ExibirForm()
{
    TfrmGerarArqCtaCliente tela;
    if (!tela.Preparar())
        return false;
    tela.exec();
    return tela.exportou;
}

// Lists the days of the period whose register is closed, both ends included, for the store in
// MDIdentity. Each day gets a check box that Exportar reads later.
bool TfrmGerarArqCtaCliente::Listar()
{
    auto recusar = [](QLineEdit *e, const QString &texto) {
        Untfuncoes::Mensagem(kAtencao, texto);
        e->setFocus();
        return false;
    };
    if (!CamposData::ler(mkeDataInicial).isValid())
        return recusar(mkeDataInicial, QStringLiteral("Data inicial inválida."));
    if (!CamposData::ler(mkeDataFinal).isValid())
        return recusar(mkeDataFinal, QStringLiteral("Data final inválida."));
    if (CamposData::ler(mkeDataInicial) > CamposData::ler(mkeDataFinal))
        return recusar(mkeDataFinal, QStringLiteral("A data final deve ser maior ou igual à data inicial."));
    // Emptied after the dates pass but before the query: a wrong date keeps the previous list,
    // while a failed or empty query leaves none.
    lstDatas->clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CAI_DATA, CAI_CTACLIENTEEXPORTADA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ "
                                             "AND CAI_ABERTO = 'N' AND CAI_DATA BETWEEN :DE AND :ATE ORDER BY CAI_DATA"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DE", CamposData::ler(mkeDataInicial)}, {"ATE", CamposData::ler(mkeDataFinal)}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty())
        return recusar(mkeDataInicial, QStringLiteral("Período sem movimentação Corvimar."));
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Spaces and letter case are ignored, so "s " counts as exported; other contents count as
        // not exported.
        const bool enviado = ds->FieldByName(QStringLiteral("CAI_CTACLIENTEEXPORTADA")).asString().trimmed().toUpper() == QLatin1String("S");
        // Exportar reads the date back from this text up to the first space, so the date has to
        // stay in front. "05/03/2024   SIM" has 16 characters, within the cut at 20.
        auto *item = new QListWidgetItem((ds->FieldByName(QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"))
                                          + QStringLiteral("   ") + (enviado ? QStringLiteral("SIM") : QStringLiteral("NÃO")))
                                             .left(20),
                                         lstDatas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Days already exported start unchecked like the others. SIM and NÃO only inform: Exportar
        // looks at the check mark alone.
        item->setCheckState(Qt::Unchecked);
    }
    lstDatas->setFocus();
    return true;
}

// Marks the whole list without regard to the limit in Exportar: with 40 days listed, all 40 are
// marked and Exportar then refuses.
void TfrmGerarArqCtaCliente::SelecionarTudo()
{
    for (int i = 0; i < lstDatas->count(); ++i)
        lstDatas->item(i)->setCheckState(Qt::Checked);
}

// The export is reached only after the list, the number of marked days and the user's confirmation
// have all passed.
bool TfrmGerarArqCtaCliente::Exportar()
{
    if (lstDatas->count() == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Lista de data vazia. Selecione um período que possua movimentação."));
        mkeDataInicial->setFocus();
        return false;
    }
    std::vector<QDate> dias;
    for (int i = 0; i < lstDatas->count(); ++i) {
        if (lstDatas->item(i)->checkState() != Qt::Checked)
            continue;
        // Tested before the day is added, so 31 marked days pass and the 32nd ends the export
        // before anything is generated.
        if (dias.size() == 31) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("É possível exportar no máximo 31 datas por vez."));
            return false;
        }
        // Takes the part before the first space, so "05/03/2024   SIM" gives 5 March 2024; the
        // format must match the one used in Listar.
        dias.push_back(QDate::fromString(lstDatas->item(i)->text().section(QLatin1Char(' '), 0, 0), QStringLiteral("dd/MM/yyyy")));
    }
    if (dias.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione pelo menos uma data."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a Exportação de Movimento para o programa Corvimar?")))
        return false;
    if (ConvenioCorporativo::GerarArqCtaClienteDataExportada(MDIdentity->iLOJ_CODIGO, dias))
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não houve movimentação Corvimar."));
    return false;
}

void TfrmGerarArqCtaCliente::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() != Qt::NoModifier)
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F2: btnListar->click(); return;
    case Qt::Key_F5: btnExportar->click(); return;
    case Qt::Key_F6: SelecionarTudo(); return;
    case Qt::Key_F7: reject(); return;
    case Qt::Key_F12: (void)Untfuncoes::MenuFiscal(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the end date lists the days; elsewhere it moves to the next field. On the store
        // combo, eventFilter has already handled it.
        if (mkeDataFinal->hasFocus())
            (void)Listar();
        else
            focusNextChild();
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}
