/*
 * Runs the console that lists the electronic fiscal documents of sales and acts on them. Every
 * search passes through btConsultarClick, which turns the filter widgets into
 * ConsultaNFCe::Filtros, fills m_linhas and has preencherGrade draw it. m_linhas is the list of
 * record: the grid, the totals, the marks and the button states are redrawn from it, and grid row
 * r stands for m_linhas[r]. Transmitting, cancelling, voiding, printing and correcting hand over
 * to ConsultaNFCe, TMDNFe or TfrmVdNFCe, then set m_atualizacao and search again, so the screen
 * shows the result.
 */
#include "fiscal/invoice/ui/TfrmConsNFCE.h"
#include "core/EscolhaArquivo.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "fiscal/invoice/nota/TMDNFe.h"
#include "fiscal/invoice/ui/TelasNFe.h"
#include "fiscal/invoice/ui/TfrmMensRetoOper.h"
#include "sale/model/TMDVenda.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include "kit/CampoData.h"
#include "kit/CampoValor.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

// "Sel." takes grid column 0, so each data column sits one place to the right of its index in
// ConsultaNFCe::Colunas(). Code that turns a clicked column into a field must subtract 1: grid
// column 5 is field 4.
const QStringList kColunasConsole = QStringList{QStringLiteral("Sel.")} + ConsultaNFCe::Colunas();

// The object name is the one the window's other code and style rules can find the button by. With
// Qt::TabFocus a mouse click does not move the focus to the button, so the field or grid in use
// keeps it.
QPushButton *botaoConsole(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Only the decimal mark changes: the text 1234.50 becomes 1234,50, with no thousands separator
// added.
QString valorConsole(const Currency &v) { return v.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A null date gives an empty cell, so a document that lacks one of its dates can still be listed.
QString textoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

// Blocks until the console is closed. The document type "V" is set on the invoice data module
// before the window exists, because the first search already runs when the window is shown.
void TfrmConsNFCE::ExibirForm(bool pb_ConsClicMenu)
{
    TMDCore &md = ModuloAtual();
    // The console frees the invoice data module when it closes, whoever created it, also after an error.
    struct Liberar
    {
        ~Liberar() { Nfce::TMDNFe::Liberar(); }
    } liberar;
    // The guard above is declared before frm, and locals are destroyed in reverse order: the
    // window goes first and the data module after it, so nothing in the window outlives the module
    // it works with.
    Nfce::TMDNFe::Obter(md).SetTipoNFe(QStringLiteral("V"));
    TfrmConsNFCE frm(pb_ConsClicMenu);
    frm.setWindowState(Qt::WindowMaximized);
    frm.exec();
}

// Builds the window and connects it, but does not search; showEvent does that once the window is
// on screen. pb_ConsClicMenu is kept in m_somentePendentes and used up by the first search.
TfrmConsNFCE::TfrmConsNFCE(bool pb_ConsClicMenu)
    : DialogoMendro(QStringLiteral("Consulta de Documentos Fiscais (NFC-e/SAT)"), nullptr, true),
      m_somentePendentes(pb_ConsClicMenu)
{
    setObjectName(QStringLiteral("frmConsNFCE"));
    QWidget *pai = corpo();
    auto *filtros = new QWidget(pai);
    auto *g = new QGridLayout(filtros);
    g->setContentsMargins(0, 0, 0, 0);
    edtDataInicial = new CampoData(filtros);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new CampoData(filtros);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    // A date may be blank (the pending documents' console opens so); it is typed or picked again.
    for (CampoData *e : {edtDataInicial, edtDataFinal})
        e->PermitirVazio();
    rbDataCaixa = new QRadioButton(QStringLiteral("Data Caixa"), filtros);
    rbDataAutorizacao = new QRadioButton(QStringLiteral("Data Autorização"), filtros);
    rbDataEmissao = new QRadioButton(QStringLiteral("Data Emissão"), filtros);
    rbDataCaixa->setChecked(true);
    ckTransmitido = new QCheckBox(QStringLiteral("Transmitido"), filtros);
    ckPendente = new QCheckBox(QStringLiteral("Pendente"), filtros);
    ckTodos = new QCheckBox(QStringLiteral("Todos"), filtros);
    ckTransmitido->setObjectName(QStringLiteral("ckTransmitido"));
    ckPendente->setObjectName(QStringLiteral("ckPendente"));
    ckTodos->setObjectName(QStringLiteral("ckTodos"));
    // Set before the handlers below are connected. The console therefore opens with only Pendente
    // checked, and the first ordinary search covers the pending documents of the period.
    ckPendente->setChecked(true);
    connect(ckTodos, &QCheckBox::toggled, this, [this](bool v) {
        if (v) {
            ckTransmitido->setChecked(true);
            ckPendente->setChecked(true);
        }
    });
    for (QCheckBox *c : {ckTransmitido, ckPendente})
        connect(c, &QCheckBox::toggled, this, [this](bool v) {
            if (!v)
                ckTodos->setChecked(false);
        });
    g->addWidget(new QLabel(QStringLiteral("Período:"), filtros), 0, 0);
    g->addWidget(edtDataInicial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), filtros), 0, 2);
    g->addWidget(edtDataFinal, 0, 3);
    g->addWidget(rbDataCaixa, 0, 4);
    g->addWidget(rbDataAutorizacao, 0, 5);
    g->addWidget(rbDataEmissao, 0, 6);
    g->addWidget(new QLabel(QStringLiteral("Status Transmissão:"), filtros), 1, 0);
    g->addWidget(ckTransmitido, 1, 1);
    g->addWidget(ckPendente, 1, 3);
    g->addWidget(ckTodos, 1, 4);
    g->setColumnStretch(7, 1);
    layoutCorpo()->addWidget(filtros);

    pnlAvancado = new QWidget(pai);
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *a = new QGridLayout(pnlAvancado);
    a->setContentsMargins(0, 0, 0, 0);
    edtPDV = new QLineEdit(pnlAvancado);
    edtPDV->setObjectName(QStringLiteral("edtPDV"));
    edtPDV->setMaximumWidth(80);
    edtNumeros = new QLineEdit(pnlAvancado);
    edtNumeros->setObjectName(QStringLiteral("edtNumeros"));
    edtNumeros->setPlaceholderText(QStringLiteral("exemplo: 129,301,302"));
    edtControles = new QLineEdit(pnlAvancado);
    edtControles->setObjectName(QStringLiteral("edtControles"));
    edtControles->setPlaceholderText(QStringLiteral("exemplo: 8,458,965"));
    cbxTipoDocumento = new QComboBox(pnlAvancado);
    cbxTipoDocumento->addItems({QStringLiteral("TODOS"), QStringLiteral("NFC-e"), QStringLiteral("S@T")});
    cbxTipoVenda = new QComboBox(pnlAvancado);
    cbxTipoVenda->addItems({QStringLiteral("TODOS"), QStringLiteral("Balcão"), QStringLiteral("Delivery"), QStringLiteral("Mesa"),
                            QStringLiteral("Cartão")});
    // At most four digits, so the later toInt() cannot overflow. The empty text also matches,
    // which matters because QLineEdit emits editingFinished only for acceptable input: clearing
    // the code must still reach validarPDV, which then clears the description.
    edtPDV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtPDV));
    edtDescricaoPDV = new QLineEdit(pnlAvancado);
    edtDescricaoPDV->setObjectName(QStringLiteral("edtDescricaoPDV"));
    edtDescricaoPDV->setReadOnly(true);
    edtDescricaoPDV->setFocusPolicy(Qt::NoFocus);
    btPesquisarPDV = botaoConsole(pnlAvancado, "btPesquisarPDV", QStringLiteral("..."));
    // Overrides the Tab focus given by botaoConsole. If the button took the focus from edtPDV, the
    // field would emit editingFinished and a half-typed code would be checked before the search
    // window opened.
    btPesquisarPDV->setFocusPolicy(Qt::NoFocus);
    connect(btPesquisarPDV, &QPushButton::clicked, this, [this] { (void)pesquisarPDV(); });
    connect(edtPDV, &QLineEdit::editingFinished, this, [this] { (void)validarPDV(); });
    // A group of boxes with its "Todos": "Todos" checks them all, any box unchecked unchecks it.
    const auto grupo = [this](const QString &titulo, const QList<QPair<QString, QChar>> &caixas,
                                           QList<QPair<QCheckBox *, QChar>> &lista, QCheckBox *&todos) {
        auto *caixa = new QGroupBox(titulo, pnlAvancado);
        auto *l = new QHBoxLayout(caixa);
        for (const auto &[texto, codigo] : caixas) {
            auto *c = new QCheckBox(texto, caixa);
            c->setChecked(true);
            l->addWidget(c);
            lista.append({c, codigo});
        }
        todos = new QCheckBox(QStringLiteral("Todos"), caixa);
        todos->setChecked(true);
        l->addWidget(todos);
        l->addStretch(1);
        QCheckBox *t = todos;
        // Copied after the loop above, so the handlers hold the complete group. The pointers stay
        // valid because the boxes belong to the same window as the connections.
        const QList<QPair<QCheckBox *, QChar>> membros = lista;
        connect(t, &QCheckBox::toggled, this, [membros](bool v) {
            if (v)
                for (const auto &m : membros)
                    m.first->setChecked(true);
        });
        for (const auto &m : membros)
            connect(m.first, &QCheckBox::toggled, this, [t](bool v) {
                if (!v)
                    t->setChecked(false);
            });
        return caixa;
    };
    // The letters are what btConsultarClick sends to the search, and they have a meaning only
    // inside their own group: E is Extemporâneo here and Expedida in the sale group below, and C
    // is a cancelled document here and a cancelled sale there. The two lists must not be merged.
    QGroupBox *classes = grupo(QStringLiteral("Status Documento Fiscal"),
                               {{QStringLiteral("Transmitido"), QLatin1Char('T')},
                                {QStringLiteral("Cancelado"), QLatin1Char('C')},
                                {QStringLiteral("Denegado"), QLatin1Char('D')},
                                {QStringLiteral("Inutilizado"), QLatin1Char('I')},
                                {QStringLiteral("Rejeitado"), QLatin1Char('R')},
                                {QStringLiteral("Extemporâneo"), QLatin1Char('E')},
                                {QStringLiteral("Contingência Off-Line"), QLatin1Char('O')},
                                {QStringLiteral("Pendente"), QLatin1Char('P')}},
                               ckClasses, ckTodasClasses);
    classes->setObjectName(QStringLiteral("grpStatusDocumento"));
    QGroupBox *situacoes = grupo(QStringLiteral("Status Venda"),
                                 {{QStringLiteral("Aberta"), QLatin1Char('A')},
                                  {QStringLiteral("Cancelada"), QLatin1Char('C')},
                                  {QStringLiteral("Finalizada"), QLatin1Char('F')},
                                  {QStringLiteral("Expedida"), QLatin1Char('E')}},
                                 ckSituacoes, ckTodasSituacoes);
    situacoes->setObjectName(QStringLiteral("grpStatusVenda"));
    auto *pdv = new QHBoxLayout;
    pdv->addWidget(edtPDV);
    pdv->addWidget(btPesquisarPDV);
    pdv->addWidget(edtDescricaoPDV, 1);
    a->addWidget(new QLabel(QStringLiteral("PDV:"), pnlAvancado), 0, 0);
    a->addLayout(pdv, 0, 1);
    a->addWidget(classes, 2, 0, 1, 6);
    a->addWidget(situacoes, 3, 0, 1, 6);
    a->addWidget(new QLabel(QStringLiteral("Nº Documento:"), pnlAvancado), 0, 2);
    a->addWidget(edtNumeros, 0, 3);
    a->addWidget(new QLabel(QStringLiteral("Tipo Documento:"), pnlAvancado), 0, 4);
    a->addWidget(cbxTipoDocumento, 0, 5);
    a->addWidget(new QLabel(QStringLiteral("Tipo de Venda:"), pnlAvancado), 1, 0);
    a->addWidget(cbxTipoVenda, 1, 1);
    a->addWidget(new QLabel(QStringLiteral("Nº Mesa/Cartão/Controle/Pedido:"), pnlAvancado), 1, 2);
    a->addWidget(edtControles, 1, 3);
    layoutCorpo()->addWidget(pnlAvancado);
    // Hidden is more than a matter of looks: btConsultarClick passes the panel's visibility as
    // f.avancados, so the search knows whether these filters were on screen.
    pnlAvancado->setVisible(false);

    grdNFCe = new QTableWidget(pai);
    grdNFCe->setObjectName(QStringLiteral("grdNFCe"));
    grdNFCe->setColumnCount(int(kColunasConsole.size()));
    grdNFCe->setHorizontalHeaderLabels(kColunasConsole);
    grdNFCe->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNFCe->setSelectionMode(QAbstractItemView::SingleSelection);
    grdNFCe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNFCe->verticalHeader()->setVisible(false);
    grdNFCe->setMinimumSize(1000, 360);
    layoutCorpo()->addWidget(grdNFCe, 1);
    connect(grdNFCe, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c != 0 || r < 0 || r >= m_linhas.size())
            return;
        // The mark is flipped in m_linhas first and the box is then written from it. Flipping the
        // box itself would be wrong, since a click right on the check mark may already have
        // changed the item before cellClicked arrives.
        m_linhas[r].SELECIONADO = !m_linhas[r].SELECIONADO;
        grdNFCe->item(r, 0)->setCheckState(m_linhas[r].SELECIONADO ? Qt::Checked : Qt::Unchecked);
    });
    // A column's title sorts by it: again on the same column, the other way round.
    connect(grdNFCe->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordenarPor(c); });
    auto *rodapeLista = new QHBoxLayout;
    rodapeLista->addWidget(new QLabel(QStringLiteral("Clique no título da coluna para ordenar a busca"), pai));
    rodapeLista->addStretch(1);
    lblQuantidade = new QLabel(QStringLiteral("0"), pai);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    lblTotal = new QLabel(QStringLiteral("0,00"), pai);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    rodapeLista->addWidget(new QLabel(QStringLiteral("Quantidade:"), pai));
    rodapeLista->addWidget(lblQuantidade);
    rodapeLista->addWidget(new QLabel(QStringLiteral("Total (R$):"), pai));
    rodapeLista->addWidget(lblTotal);
    layoutCorpo()->addLayout(rodapeLista);

    auto *botoes = new QGridLayout;
    btConsultar = botaoConsole(pai, "btConsultar", QStringLiteral("Consultar [F2]"));
    btInutilizar = botaoConsole(pai, "btInutilizar", QStringLiteral("Inutilizar [F3]"));
    btAlterar = botaoConsole(pai, "btAlterar", QStringLiteral("Alterar [F4]"));
    btDetalhes = botaoConsole(pai, "btDetalhes", QStringLiteral("Detalhes [F5]"));
    btImprimir = botaoConsole(pai, "btImprimir", QStringLiteral("Imprimir [F6]"));
    btFechar = botaoConsole(pai, "btFechar", QStringLiteral("Fechar [F7]"));
    btCancelar = botaoConsole(pai, "btCancelar", QStringLiteral("Cancelar [F8]"));
    btTransmitir = botaoConsole(pai, "btTransmitir", QStringLiteral("Transmitir [F9]"));
    btnConsultarNota = botaoConsole(pai, "btnConsultarNota", QStringLiteral("Consultar [10]"));
    // This button is put in no layout and stays hidden; F10 calls the same handler directly from
    // keyPressEvent.
    btnConsultarNota->setVisible(false);
    btFiltros = botaoConsole(pai, "btFiltros", QStringLiteral("Filtros avançados [F11]"));
    btSelecionarTodos = botaoConsole(pai, "btSelecionarTodos", QStringLiteral("Selecionar todos"));
    btDesmarcarTodos = botaoConsole(pai, "btDesmarcarTodos", QStringLiteral("Desmarcar todos"));
    btExportar = botaoConsole(pai, "btExportar", QStringLiteral("Exportar arquivo .XLS"));
    int col = 0;
    for (QPushButton *b : {btConsultar, btInutilizar, btAlterar, btDetalhes, btImprimir, btCancelar, btTransmitir, btFechar})
        botoes->addWidget(b, 0, col++);
    botoes->addWidget(btFiltros, 1, 0, 1, 2);
    botoes->addWidget(btSelecionarTodos, 1, 2, 1, 2);
    botoes->addWidget(btDesmarcarTodos, 1, 4, 1, 2);
    botoes->addWidget(btExportar, 1, 6, 1, 2);
    layoutCorpo()->addLayout(botoes);

    connect(btConsultar, &QPushButton::clicked, this, &TfrmConsNFCE::btConsultarClick);
    connect(btTransmitir, &QPushButton::clicked, this, &TfrmConsNFCE::btTransmitirClick);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmConsNFCE::btCancelarClick);
    connect(btInutilizar, &QPushButton::clicked, this, &TfrmConsNFCE::btInutilizarClick);
    connect(btnConsultarNota, &QPushButton::clicked, this, &TfrmConsNFCE::btnConsultarNotaClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btFiltros, &QPushButton::clicked, this, &TfrmConsNFCE::alternarFiltros);
    connect(btSelecionarTodos, &QPushButton::clicked, this, [this] { marcarTodos(true); });
    connect(btDesmarcarTodos, &QPushButton::clicked, this, [this] { marcarTodos(false); });
    connect(btExportar, &QPushButton::clicked, this, &TfrmConsNFCE::btExportarClick);
    // Like the other actions, printing ends in a new search. m_atualizacao must be set before
    // btConsultarClick, which reads it for blank dates and resets it.
    connect(btImprimir, &QPushButton::clicked, this, [this] {
        (void)ConsultaNFCe::Imprimir(ModuloAtual(), m_linhas); // told when nothing was printed
        m_atualizacao = true;
        btConsultarClick();
    });
    // The NFC-e screen of each marked document (the current one when none is marked): a refused
    // document's CFOP and nature corrected (Alterar), any document shown (Detalhes).
    for (QPushButton *b : {btAlterar, btDetalhes})
        connect(b, &QPushButton::clicked, this, [this, b] {
            const bool detalhe = b == btDetalhes;
            // Works on a copy because each form opened below runs its own event loop. If a filter
            // field gets the focus meanwhile, eventFilter empties m_linhas, and the reference l
            // and the remaining indexes would point to nothing.
            const QList<ConsultaNFCe::Linha> linhas = m_linhas;
            bool aberta = false;
            for (int i : ConsultaNFCe::Alvos(linhas, linhaAtual())) {
                const ConsultaNFCe::Linha &l = linhas.at(i);
                const bool viva = l.VEN_SITUACAO == QLatin1String("F") || l.VEN_SITUACAO == QLatin1String("A")
                                  || l.VEN_SITUACAO == QLatin1String("E");
                // Alterar skips each target that is not a rejected document (R) of a finalized,
                // open or dispatched sale (F, A or E). With three rows marked and one of them
                // rejected, only that one opens. Detalhes takes every target.
                if (!detalhe && !(viva && l.VNE_STATUS == QLatin1String("R")))
                    continue;
                aberta = true;
                (void)TfrmVdNFCe::ExibirForm(l.VEN_CONTROLE, l.CAI_DATA, detalhe, !detalhe); // told when it cannot be shown
            }
            // Told only when not a single target qualified; rows skipped among others that opened
            // are passed over silently. The list is read again in either case.
            if (!aberta)
                Untfuncoes::Mensagem(kAtencao, detalhe ? QStringLiteral("É necessário selecionar uma nota.")
                                                       : QStringLiteral("É necessário selecionar um Documento com o campo "
                                                                        "\"Status Documento Fiscal\" = PENDENTE"));
            m_atualizacao = true;
            btConsultarClick();
        });
    // The default period runs from one month ago to today. addMonths stops at the end of a shorter
    // month, so on 31 March it starts on the last day of February. A console opened on pending
    // documents blanks both dates in its first search.
    edtDataInicial->setDate(QDate::currentDate().addMonths(-1));
    edtDataFinal->setDate(QDate::currentDate());
    // Enter in a date, terminal, number or list field goes on to the next control (it never runs
    // the search: F2 does).
    for (QWidget *w : std::initializer_list<QWidget *>{edtDataInicial, edtDataFinal, edtPDV, edtNumeros, edtControles, cbxTipoDocumento,
                                                       cbxTipoVenda}) {
        // The filter sees each of these fields gain and lose the focus. That is how entering one
        // empties the list and how the field's colour changes.
        w->installEventFilter(this);
        Untfuncoes::EnterAvanca(w);
    }
    // m_linhas is still empty here, so the buttons that need a document start disabled.
    estadoBotoes();
}

bool TfrmConsNFCE::eventFilter(QObject *o, QEvent *e)
{
    // Entering a filter field drops the list, since the rows would soon no longer match the
    // filters on screen. The marks go with it: the next search finds no rows to remember them
    // from.
    if (e->type() == QEvent::FocusIn) {
        // The window getting the focus back (a dialog over it closed) is no entering of the field.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        // A combo box closing its drop-down also gets the focus back, with the popup reason, and
        // must not count as an entry. The test for an empty list spares a redraw when there is
        // nothing to drop, as when a failed search sends the focus to a date.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !m_linhas.isEmpty()) {
            m_linhas.clear();
            preencherGrade();
        }
        Untfuncoes::MudaCor(static_cast<QWidget *>(o), QLatin1Char('E'));
    } else if (e->type() == QEvent::FocusOut) {
        Untfuncoes::MudaCor(static_cast<QWidget *>(o), QLatin1Char('S'));
    }
    // The event is only observed. Passing it on lets the field handle its focus as usual.
    return DialogoMendro::eventFilter(o, e);
}

void TfrmConsNFCE::showEvent(QShowEvent *e)
{
    DialogoMendro::showEvent(e);
    if (m_mostrado)
        return;
    // A window can be shown more than once, for instance when it is restored after being
    // minimized, and only the first time may search. The flag is set before the search, so a show
    // event arriving while its messages are open cannot start a second one.
    m_mostrado = true;
    btConsultarClick();
}

// Gives -1 when the grid has no current row; code here that indexes m_linhas with it must check
// the range first.
int TfrmConsNFCE::linhaAtual() const { return grdNFCe->currentRow(); }

// Runs whenever edtPDV is left and after a choice in the terminal search. An empty code is valid
// and means no terminal; any other must exist in CADPDV for store 1. The code is compared as a
// number, so 0012 finds terminal 12.
bool TfrmConsNFCE::validarPDV()
{
    const QString codigo = edtPDV->text().trimmed();
    if (codigo.isEmpty()) {
        edtDescricaoPDV->clear();
        return true;
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = :P"), ds,
                              TMDDatabase::ibtAuxiliar, {{"P", codigo.toInt()}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        edtDescricaoPDV->setText(ds->Field(0).asString().trimmed());
        return true;
    }
    edtDescricaoPDV->clear();
    // Cleared before the message opens. The message takes the focus from the field, which can emit
    // editingFinished again; that second call then finds an empty code and ends quietly instead of
    // repeating the message.
    edtPDV->clear();
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("PDV Inexistente."));
    edtPDV->setFocus();
    return false;
}

bool TfrmConsNFCE::pesquisarPDV()
{
    // Goes in as the names of the key fields, and the chosen row's values come back in the same
    // order, so chave[1] below is PDV_CODIGO.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("PDV_CODIGO"), {}}};
    const bool ok = TfrmPesquisar::Pesquisar(
        QStringLiteral("Consulta de PDVS"), {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}},
        {{QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição")}, {QStringLiteral("PDV_CODIGO"), QStringLiteral("Código")}}, chave,
        QStringLiteral("CADPDV"), QStringLiteral("LOJ_CODIGO = 1"));
    // The focus returns to the code field whether or not a terminal was chosen. After a valid
    // choice focusNextChild moves on from there, so this must come first.
    edtPDV->setFocus();
    if (!ok)
        return false;
    edtPDV->setText(chave[1].Valor.trimmed());
    if (validarPDV()) // confirmed as with Enter
        focusNextChild();
    // True means that a terminal was chosen, whatever validarPDV answered about it.
    return true;
}

// Opening the panel also checks all three transmission boxes, so that the advanced filters start
// from documents of either transmission status. Closing it leaves the boxes as they are.
void TfrmConsNFCE::alternarFiltros()
{
    const bool mostrar = !pnlAvancado->isVisible();
    pnlAvancado->setVisible(mostrar);
    if (mostrar) {
        ckTransmitido->setChecked(true);
        ckPendente->setChecked(true);
        ckTodos->setChecked(true);
    }
}

// The one way into the list, used by the button, by showEvent and after each action. It remembers
// the choice, builds the filter, searches, sorts, restores the choice and draws. The choice has to
// be read first, because Pesquisar replaces m_linhas.
void TfrmConsNFCE::btConsultarClick()
{
    // What the operator marked and the row he was on stay chosen when the list is read again.
    const ConsultaNFCe::Escolha escolha = ConsultaNFCe::LerEscolha(m_linhas, linhaAtual());
    ConsultaNFCe::Filtros f;
    f.somentePendentes = m_somentePendentes;
    // The first search of a console opened on the pending documents lists them whatever their
    // date: both dates are left blank, since no period chose the list; a later search asks for them.
    if (m_somentePendentes) {
        m_somentePendentes = false;
        edtDataInicial->Limpar();
        edtDataFinal->Limpar();
    }
    // A blank field gives an invalid date, which goes to the search as it is, except in the
    // re-read after an action below.
    f.inicio = edtDataInicial->Data();
    f.fim = edtDataFinal->Data();
    // After an action the re-read must not stop to ask for a date, so a blank one counts as today.
    // Only the filter gets the value; the field stays blank. This happens after the first search
    // of a pending-only console, which blanks both dates.
    if (m_atualizacao) {
        if (!f.inicio.isValid())
            f.inicio = QDate::currentDate();
        if (!f.fim.isValid())
            f.fim = QDate::currentDate();
    }
    f.periodo = rbDataAutorizacao->isChecked() ? ConsultaNFCe::Periodo::DataAutorizacao
                : rbDataEmissao->isChecked()   ? ConsultaNFCe::Periodo::DataEmissao
                                               : ConsultaNFCe::Periodo::DataCaixa;
    if (!ckTransmitido->isChecked() && !ckPendente->isChecked() && !ckTodos->isChecked())
        ckTodos->setChecked(true);
    f.transmitido = ckTransmitido->isChecked();
    f.pendente = ckPendente->isChecked();
    f.todosTransmissao = ckTodos->isChecked();
    f.avancados = pnlAvancado->isVisible();
    // An empty code becomes 0.
    f.pdv = edtPDV->text().trimmed().toInt();
    f.numeros = edtNumeros->text();
    f.controles = edtControles->text();
    f.tipoDocumento = cbxTipoDocumento->currentIndex();
    f.tipoVenda = cbxTipoVenda->currentIndex();
    // Joins the letters of the checked boxes in the order they were created: Cancelado and
    // Pendente alone give "CP".
    const auto marcadas = [](const QList<QPair<QCheckBox *, QChar>> &lista) {
        QString letras;
        for (const auto &m : lista)
            if (m.first->isChecked())
                letras += m.second;
        return letras;
    };
    f.todosClasses = ckTodasClasses->isChecked();
    f.classes = f.todosClasses ? QString() : marcadas(ckClasses);
    f.todasSituacoes = ckTodasSituacoes->isChecked();
    f.situacoes = f.todasSituacoes ? QString() : marcadas(ckSituacoes);
    ConsultaNFCe::Erro erro;
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    const bool ok = ConsultaNFCe::Pesquisar(ModuloAtual(), f, m_linhas, erro);
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
    // Valid for one search and reset whether or not it succeeded, so the next search started by
    // the operator treats a blank date as blank again.
    m_atualizacao = false;
    if (!ok) {
        // A failed search leaves no old rows behind, and redrawing also disables the buttons that
        // act on a row. The focus then goes to the final date if erro.campo is "fim", and to the
        // initial date for any other value.
        m_linhas.clear();
        preencherGrade();
        if (!erro.aviso.isEmpty())
            Untfuncoes::Mensagem(kAtencao, erro.aviso);
        (erro.campo == QLatin1String("fim") ? edtDataFinal : edtDataInicial)->setFocus();
        return;
    }
    // Repeats the operator's last sort on the new rows. It must precede AplicarEscolha, whose
    // result is a position in m_linhas: sorting afterwards would leave the cursor on another
    // document.
    if (m_ordenada)
        (void)ConsultaNFCe::Ordenar(m_linhas, m_colunaOrdem - 1, m_descendente); // a column that sorted before sorts again
    preencherGrade(ConsultaNFCe::AplicarEscolha(m_linhas, escolha));
    if (m_linhas.isEmpty()) {
        // The first empty result in this window passes without a message, so a console that opens
        // on nothing does not greet the operator with a warning. Later empty results are told.
        if (m_vazioVisto)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existem documentos com os filtros selecionados!"));
        m_vazioVisto = true;
        edtDataInicial->setFocus();
        return;
    }
    // The focus must leave the filter fields for the grid. Entering one of them again would empty
    // the list just found.
    grdNFCe->setFocus();
}

// Redraws the whole grid from m_linhas, with the totals and button states. Whatever changes the
// rows or their order must call it, or row r of the grid no longer stands for m_linhas[r].
void TfrmConsNFCE::preencherGrade(int atual)
{
    grdNFCe->setRowCount(0);
    grdNFCe->setRowCount(int(m_linhas.size()));
    Currency total;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const ConsultaNFCe::Linha &l = m_linhas.at(r);
        // Each listed row counts, whatever its status and whether or not it is marked.
        total += l.VEN_VLRTOTAL;
        auto *sel = new QTableWidgetItem;
        sel->setCheckState(l.SELECIONADO ? Qt::Checked : Qt::Unchecked);
        grdNFCe->setItem(r, 0, sel);
        // The order must match ConsultaNFCe::Colunas(), since the headers come from there. The 16
        // texts fill grid columns 1 to 16; the value, at index 13, lands in column 14. A zero
        // control or original note number shows as blank.
        const QStringList textos = {textoData(l.CAI_DATA), textoData(l.VNE_DATAENVIO), textoData(l.VNE_DATAEMISSAO),
                                    l.VNE_HORAEMISSAO.isValid() ? l.VNE_HORAEMISSAO.toString(QStringLiteral("HH:mm:ss")) : QString(),
                                    QString::number(l.VNE_NUMERO), l.NUMERO_SERIE, l.VNE_MODELODOC2, l.TipoDeVenda(),
                                    l.CONTROLE_TIPOVENDA ? QString::number(l.CONTROLE_TIPOVENDA) : QString(), l.PDV_DESCRICAO,
                                    l.StatusTransmissao(), l.StatusVenda(), l.StatusDocumento(),
                                    valorConsole(l.VEN_VLRTOTAL),
                                    l.VNE_NOTAORIGINAL ? QString::number(l.VNE_NOTAORIGINAL) : QString(), l.TipoCancelamento()};
        for (int c = 0; c < textos.size(); ++c)
            grdNFCe->setItem(r, c + 1, new QTableWidgetItem(textos.at(c)));
    }
    grdNFCe->resizeColumnsToContents();
    // A position outside the list, such as -1, falls back to the first row, so a list with rows
    // has a current one for the actions to use.
    if (!m_linhas.isEmpty())
        grdNFCe->setCurrentCell(atual >= 0 && atual < m_linhas.size() ? atual : 0, 1);
    lblTotal->setText(valorConsole(total));
    lblQuantidade->setText(QString::number(m_linhas.size()));
    estadoBotoes();
}

// Disables only the buttons that need a document. Inutilizar stays enabled because it can work
// without a row, and keyPressEvent relies on these states for the function keys.
void TfrmConsNFCE::estadoBotoes()
{
    const bool tem = !m_linhas.isEmpty();
    for (QPushButton *b : {btAlterar, btDetalhes, btImprimir, btCancelar, btTransmitir, btnConsultarNota})
        b->setEnabled(tem);
}

void TfrmConsNFCE::marcarTodos(bool marcar)
{
    // The mark and its box change together, without a redraw, so the current row and the scroll
    // position are kept.
    for (int r = 0; r < m_linhas.size(); ++r) {
        m_linhas[r].SELECIONADO = marcar;
        grdNFCe->item(r, 0)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmConsNFCE::btTransmitirClick()
{
    // The messages are kept in a member, so those of an earlier run must go first; the report then
    // shows this run only. With no messages no report opens.
    sl_MsgNfceSat.clear();
    const int atual = linhaAtual();
    (void)ConsultaNFCe::Transmitir(ModuloAtual(), m_linhas, atual, sl_MsgNfceSat); // warned when nothing was done
    if (!sl_MsgNfceSat.isEmpty())
        TfrmMensRetoOper::ExibirForm(QStringLiteral("Retorno das notas selecionadas"), sl_MsgNfceSat.join(QLatin1Char('\n')));
    m_atualizacao = true;
    // The new search replaces m_linhas, so the report above has to be shown from the messages and
    // not from the rows.
    btConsultarClick();
}

void TfrmConsNFCE::btnConsultarNotaClick()
{
    ConsultaNFCe::ConsultarNotas(ModuloAtual(), m_linhas, linhaAtual(), sl_MsgNfceSat);
    m_atualizacao = true;
    btConsultarClick();
}

void TfrmConsNFCE::btCancelarClick()
{
    (void)ConsultaNFCe::Cancelar(ModuloAtual(), m_linhas, linhaAtual()); // each row's outcome was told
    m_atualizacao = true;
    btConsultarClick();
}

void TfrmConsNFCE::btInutilizarClick()
{
    const int atual = linhaAtual();
    // The voiding uses the cash date of the current row. With an empty list or no current row it
    // uses today, so it can be run without any document found.
    const QDate data = atual >= 0 && atual < m_linhas.size() ? m_linhas.at(atual).CAI_DATA : QDate::currentDate();
    (void)Nfce::TMDNFe::Obter(ModuloAtual()).InutilizarNFCe(data, true, {}, {}, {}, {}, true); // told
    m_atualizacao = true;
    btConsultarClick();
}

void TfrmConsNFCE::keyPressEvent(QKeyEvent *e)
{
    // A function key pressed with Shift, Ctrl or Alt is not a shortcut of this console and goes to
    // the base dialog.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        DialogoMendro::keyPressEvent(e);
        return;
    }
    QPushButton *b = nullptr;
    switch (e->key()) {
    case Qt::Key_F2: b = btConsultar; break;
    case Qt::Key_F3: b = btInutilizar; break;
    case Qt::Key_F4: b = btAlterar; break;
    case Qt::Key_F5: b = btDetalhes; break;
    case Qt::Key_F6: b = btImprimir; break;
    case Qt::Key_F7:
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_F8: b = btCancelar; break;
    case Qt::Key_F9: b = btTransmitir; break;
    case Qt::Key_F10: btnConsultarNotaClick(); return;
    case Qt::Key_F11: alternarFiltros(); return;
    default: DialogoMendro::keyPressEvent(e); return;
    }
    // Each case that reaches this point has set b; the others returned. Testing the button keeps
    // the key under the same rule as the mouse: F8 does nothing while the list is empty.
    if (b->isEnabled())
        b->click();
}

// A new column sorts ascending and the same column again reverses. Clicking column 5 calls Ordenar
// with field 4 ascending, a second click descending, a third ascending. m_colunaOrdem starts at 1,
// so the very first click on column 1 already sorts descending.
void TfrmConsNFCE::ordenarPor(int coluna)
{
    auto titulo = [this](int c, bool destaque) {
        if (QTableWidgetItem *it = grdNFCe->horizontalHeaderItem(c)) {
            it->setBackground(destaque ? QBrush(Qt::white) : QBrush());
            it->setForeground(destaque ? QBrush(Qt::red) : QBrush(QColor(0, 0, 128)));
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
    };
    titulo(coluna, true);
    // Read before sorting, while the current row number still points to the operator's document;
    // AplicarEscolha finds its new position afterwards.
    const ConsultaNFCe::Escolha escolha = ConsultaNFCe::LerEscolha(m_linhas, linhaAtual());
    // Column 0 holds the marks and has no field behind it, so it is refused before Ordenar could
    // get -1. A refusal leaves the remembered column and direction untouched, and the next search
    // sorts as before.
    if (coluna == 0 || !ConsultaNFCe::Ordenar(m_linhas, coluna - 1, coluna == m_colunaOrdem && !m_descendente)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível ordenar por essa coluna!"));
        titulo(coluna, false);
        return;
    }
    // Compares with the previous column, so it must run before m_colunaOrdem is replaced below.
    m_descendente = coluna == m_colunaOrdem && !m_descendente;
    if (coluna != m_colunaOrdem && m_colunaOrdem > 1)
        titulo(m_colunaOrdem, false);
    m_colunaOrdem = coluna;
    // From now on each new search repeats this sort.
    m_ordenada = true;
    preencherGrade(ConsultaNFCe::AplicarEscolha(m_linhas, escolha));
}

void TfrmConsNFCE::btExportarClick()
{
    // The export button stays enabled with an empty list, so the case is caught here, before a
    // file name is asked for.
    if (m_linhas.isEmpty())
        return;
    const auto &escolher = escolherArquivoExportacao();
    // An empty function counts as a cancelled dialog: no name, no file.
    const QString arquivo = escolher ? escolher(this) : QString();
    if (arquivo.isEmpty())
        return;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    QString erro;
    // Gets the whole list in its present order, so a sort chosen on the screen carries over to the
    // rows handed to the export.
    const bool ok = ConsultaNFCe::Exportar(m_linhas, arquivo, erro);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
    if (!ok)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + erro);
    else
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo gerado: ") + arquivo);
}

// Returns a reference to a single function kept for the life of the program. Assigning to it
// changes the dialog for each console opened afterwards, until it is assigned again.
std::function<QString(QWidget *)> &TfrmConsNFCE::escolherArquivoExportacao()
{
    static std::function<QString(QWidget *)> f = [](QWidget *pai) {
        Q_UNUSED(pai); // the dialog belongs to the window at work
        return Untfuncoes::SalvarArquivo(QStringLiteral("Exportar arquivo .XLS"),
                                         QDir::home().filePath(QStringLiteral("DocumentosFiscais.xls")),
                                         QStringLiteral("Planilha (*.xls)"));
    };
    return f;
}
