/*
 * Runs the store registration dialog. m_modo drives it: 'B' browsing, 'I' inserting, 'E' editing.
 * From 'B', AnalisarModo reads the typed code and goes to 'E' or 'I'; mostrar fills the widgets,
 * coletar gathers them again, and CadastroLoja validates, saves and deletes. After a save,
 * deletion or cancel the form is cleared, set back to 'B' and the code field focused. Most fields
 * live in m_campos under their column name, which is how loading, saving, clearing and focusing
 * reach them; the memo, the combo boxes and the two dates are handled one by one.
 */
#include "backoffice/config/ui/TfrmCadLoja.h"
#include "kit/CampoValor.h"

#include "fiscal/paf/Untpafecf_dados.h"

#include "core/Untfuncoes_validation.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTabWidget>

namespace {

// Fields that hold masked numbers: the digits are what matters (and the letters of an
// alphanumeric CNPJ, in its first twelve places).
const QMap<QString, QString> Mascaras{{QStringLiteral("LOJ_CNPJ"), Untfuncoes::MascaraCnpj(QLatin1Char('_'))},
                                      {QStringLiteral("LOJ_CEP"), QStringLiteral("99999-999;_")},
                                      {QStringLiteral("LOJ_CONTCEP"), QStringLiteral("99999-999;_")},
                                      {QStringLiteral("LOJ_CONTCPF"), QStringLiteral("999.999.999-99;_")},
                                      {QStringLiteral("LOJ_CONTCNPJ"), Untfuncoes::MascaraCnpj(QLatin1Char('_'))},
                                      {QStringLiteral("TEC_CNPJ"), Untfuncoes::MascaraCnpj(QLatin1Char('_'))}};

// Gives an invalid date both for an empty mask and for an impossible date such as 31/02/2024;
// coletar looks at the digits again to tell them apart.
QDate lerData(const QString &s)
{
    return Untfuncoes::ApenasNumerosStr(s).isEmpty() ? QDate() : QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
}

// Focus-in of a data field while browsing, and of the code field.
class FiltroFoco : public QObject
{
public:
    // The parent owns the filter, so it lives as long as the dialog whose widgets it watches.
    FiltroFoco(QObject *pai, std::function<void(QObject *)> f) : QObject(pai), m_f(std::move(f)) {}
    // Returns false so that the widget still handles its own focus event; true would swallow it.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_f(o);
        return false;
    }

private:
    // Called with the widget that has just received the focus.
    std::function<void(QObject *)> m_f;
};

} // namespace

// The dialog lives on the stack and runs until it is closed, so a caller can read the saved data
// as soon as this returns.
void TfrmCadLoja::ExibirForm(int iLOJ_CODIGO)
{
    TfrmCadLoja frm(iLOJ_CODIGO);
    frm.execSobreFundo();
}

// Creates a field and enters it in m_campos, which is what makes it take part in clearing,
// loading, saving and focusing. The object name is "edt" plus the column, and the focus filter
// compares against such names. A column with a mask ignores `max`: TEC_CNPJ is created with 14,
// but the mask sets its length. Each column may be created once only, as a second call would
// replace the first field in the map.
QLineEdit *TfrmCadLoja::texto(const QString &coluna, int max, bool digitos)
{
    auto *e = new QLineEdit;
    e->setObjectName(QStringLiteral("edt") + coluna);
    if (Mascaras.contains(coluna))
        e->setInputMask(Mascaras.value(coluna));
    else if (max > 0)
        e->setMaxLength(max);
    // The pattern also accepts an empty text, so the field can be cleared.
    if (digitos)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    m_campos.insert(coluna, e);
    return e;
}

// Builds all widgets first, then connects them, then installs the focus filter, and only at the
// end clears the form and enters browsing. limpar and definirModo reach nearly every widget, so
// they cannot run earlier. A negative store code is treated like 0, no preselection.
TfrmCadLoja::TfrmCadLoja(int iLOJ_CODIGO)
    : DialogoMendro(QStringLiteral("Cadastro de Loja")), m_preSelecionado(iLOJ_CODIGO > 0 ? iLOJ_CODIGO : 0)
{
    setObjectName(QStringLiteral("frmCadLoja"));
    TMDCore &md = ModuloAtual();
    // The user's access level for this screen. Below 2 an existing store can still be opened, but
    // including, saving and deleting are refused.
    m_nivel = Untfuncoes::FiltrarUsuario(MDIdentity(md).iLOJ_CODIGO, MDIdentity(md).sUSU_NOME, QStringLiteral("frmCadLoja"), true);

    auto *topo = new QGridLayout;
    edtCodigo = new QLineEdit;
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(4);
    // Four digits at most, so the later toInt cannot overflow.
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodigo));
    // Lets through digits, comma, point and hyphen, in any order; it restricts the characters and
    // does not check the format.
    const auto numeros = QRegularExpression(QStringLiteral("[0-9,.\\-]*"));
    // One logical column takes two grid columns, label and field: c = 1 uses grid columns 2 and 3.
    auto linha = [topo](int l, int c, const QString &rotulo, QWidget *w) {
        topo->addWidget(new QLabel(rotulo), l, c * 2);
        topo->addWidget(w, l, c * 2 + 1);
    };
    linha(0, 0, QStringLiteral("Código:"), edtCodigo);
    linha(1, 0, QStringLiteral("Razão Social:"), texto(QStringLiteral("LOJ_RAZAOSOCIAL"), 40));
    linha(1, 1, QStringLiteral("Fantasia:"), texto(QStringLiteral("LOJ_FANTASIA"), 40));
    linha(2, 0, QStringLiteral("CNPJ:"), texto(QStringLiteral("LOJ_CNPJ"), 0));
    linha(2, 1, QStringLiteral("I.E.:"), texto(QStringLiteral("LOJ_IE"), 18));
    linha(3, 0, QStringLiteral("I.M.:"), texto(QStringLiteral("LOJ_IM"), 18));
    linha(3, 1, QStringLiteral("CNAE:"), texto(QStringLiteral("LOJ_CNAE"), 7));
    linha(4, 0, QStringLiteral("SUFRAMA:"), texto(QStringLiteral("LOJ_CODSUFRAMA"), 9));
    linha(4, 1, QStringLiteral("Identificação:"), texto(QStringLiteral("LOJ_NIT"), 11));
    linha(5, 0, QStringLiteral("Código Loja Call Center:"), texto(QStringLiteral("LOJ_CALLCODIGO"), 10, true));
    linha(5, 1, QStringLiteral("Código Empresa Call Center:"), texto(QStringLiteral("LOJ_EMPCALLCODIGO"), 10));
    for (const char *c : {"LOJ_CNAE", "LOJ_CODSUFRAMA", "LOJ_NIT"})
        m_campos.value(QLatin1String(c))->setValidator(new QRegularExpressionValidator(numeros, this));
    auto *site = new QGroupBox(QStringLiteral("Dados do Site Mendro"));
    site->setObjectName(QStringLiteral("grpSite"));
    auto *fs = new QFormLayout(site);
    fs->addRow(QStringLiteral("Loja:"), texto(QStringLiteral("LOJ_CODLJSITE"), 9));
    fs->addRow(QStringLiteral("Franqueador:"), texto(QStringLiteral("LOJ_CODFRSITE"), 9));
    // Row 0, grid columns 2 and 3: the place of the second logical column, to the right of the
    // code field.
    topo->addWidget(site, 0, 2, 1, 2);
    layoutCorpo()->addLayout(topo);

    pgcPaginas = new QTabWidget;
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    // Each page scrolls, so the screen fits a small display.
    auto pagina = [this](const QString &titulo) {
        auto *rolagem = new QScrollArea;
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        auto *w = new QWidget;
        auto *f = new QFormLayout(w);
        f->setVerticalSpacing(4);
        rolagem->setWidget(w);
        pgcPaginas->addTab(rolagem, titulo);
        return f;
    };
    // Puts a code field and the label with its looked-up name in one row, with a stretch of 1 to
    // 3.
    auto comNome = [](QLineEdit *codigo, QLabel *nome) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(codigo, 1);
        h->addWidget(nome, 3);
        return w;
    };
    // `f` always points to the page being filled; rows added after each new assignment land on
    // that page.
    QFormLayout *f = pagina(QStringLiteral("Endereço"));
    f->addRow(QStringLiteral("Endereço:"), texto(QStringLiteral("LOJ_ENDERECO"), 40));
    f->addRow(QStringLiteral("Número:"), texto(QStringLiteral("LOJ_ENDNUM"), 10));
    m_campos.value(QStringLiteral("LOJ_ENDNUM"))->setValidator(new QRegularExpressionValidator(numeros, this));
    f->addRow(QStringLiteral("Complemento:"), texto(QStringLiteral("LOJ_COMPL"), 20));
    f->addRow(QStringLiteral("Bairro:"), texto(QStringLiteral("LOJ_BAIRRO"), 20));
    f->addRow(QStringLiteral("CEP:"), texto(QStringLiteral("LOJ_CEP"), 0));
    lblCidade = new QLabel;
    lblCidade->setObjectName(QStringLiteral("lblCidade"));
    f->addRow(QStringLiteral("Cidade [F2]:"), comNome(texto(QStringLiteral("CID_CODIGO"), 7, true), lblCidade));

    f = pagina(QStringLiteral("Contato"));
    f->addRow(QStringLiteral("Telefone:"), texto(QStringLiteral("LOJ_FONE"), 20, true));
    f->addRow(QStringLiteral("Fax:"), texto(QStringLiteral("LOJ_FAX"), 20, true));
    f->addRow(QStringLiteral("Home Page:"), texto(QStringLiteral("LOJ_HOMEPAGE"), 50));
    f->addRow(QStringLiteral("E-mail:"), texto(QStringLiteral("LOJ_EMAIL"), 50));
    // Not part of m_campos, so limpar, mostrar, coletar and focar each name it explicitly.
    memProprietario = new QPlainTextEdit;
    memProprietario->setObjectName(QStringLiteral("memProprietario"));
    memProprietario->setMaximumHeight(60);
    f->addRow(QStringLiteral("Proprietário(s):"), memProprietario);

    f = pagina(QStringLiteral("Contabilidade"));
    f->addRow(QStringLiteral("Nome:"), texto(QStringLiteral("LOJ_CONTNOME"), 40));
    f->addRow(QStringLiteral("CRC:"), texto(QStringLiteral("LOJ_CONTCRC"), 15));
    m_campos.value(QStringLiteral("LOJ_CONTCRC"))->setValidator(new QRegularExpressionValidator(numeros, this));
    f->addRow(QStringLiteral("CPF:"), texto(QStringLiteral("LOJ_CONTCPF"), 0));
    f->addRow(QStringLiteral("CNPJ:"), texto(QStringLiteral("LOJ_CONTCNPJ"), 0));
    f->addRow(QStringLiteral("Endereço:"), texto(QStringLiteral("LOJ_CONTENDERECO"), 40));
    f->addRow(QStringLiteral("Número:"), texto(QStringLiteral("LOJ_CONTENDNUM"), 10));
    m_campos.value(QStringLiteral("LOJ_CONTENDNUM"))->setValidator(new QRegularExpressionValidator(numeros, this));
    f->addRow(QStringLiteral("Complemento:"), texto(QStringLiteral("LOJ_CONTCOMPL"), 20));
    f->addRow(QStringLiteral("Bairro:"), texto(QStringLiteral("LOJ_CONTBAIRRO"), 20));
    f->addRow(QStringLiteral("CEP:"), texto(QStringLiteral("LOJ_CONTCEP"), 0));
    lblCidadeCont = new QLabel;
    lblCidadeCont->setObjectName(QStringLiteral("lblCidadeCont"));
    f->addRow(QStringLiteral("Cidade [F2]:"), comNome(texto(QStringLiteral("CID_CODIGOCONT"), 7, true), lblCidadeCont));
    f->addRow(QStringLiteral("Telefone:"), texto(QStringLiteral("LOJ_CONTFONE"), 20, true));
    f->addRow(QStringLiteral("Fax:"), texto(QStringLiteral("LOJ_CONTFAX"), 20, true));
    f->addRow(QStringLiteral("E-mail:"), texto(QStringLiteral("LOJ_CONTEMAIL"), 50));

    f = pagina(QStringLiteral("Tributação"));
    cbxLOJ_CRT = new QComboBox;
    cbxLOJ_CRT->setObjectName(QStringLiteral("cbxLOJ_CRT"));
    // The position matters: the stored value is the index plus 1, so the first entry is "1".
    // Reordering the items would change what is saved.
    cbxLOJ_CRT->addItems({QStringLiteral("1 - Simples Nacional"), QStringLiteral("2 - Simples Nacional - Excesso de sublimite de receita bruta"),
                          QStringLiteral("3 - Regime Normal")});
    f->addRow(QStringLiteral("CRT:"), cbxLOJ_CRT);
    f->addRow(QStringLiteral("Aliq. PIS:"), texto(QStringLiteral("LOJ_ALIQPIS"), 8));
    f->addRow(QStringLiteral("Aliq. COFINS:"), texto(QStringLiteral("LOJ_ALIQCOFINS"), 8));
    f->addRow(QStringLiteral("Aliq. Simples Nacional:"), texto(QStringLiteral("LOJ_ALIQSIMPLES"), 8));
    for (const char *c : {"LOJ_ALIQPIS", "LOJ_ALIQCOFINS", "LOJ_ALIQSIMPLES"})
        Untfuncoes::CampoValor(m_campos.value(QLatin1String(c)), Untfuncoes::FormatoValor{2, 3, false, false});
    auto *cotepe = new QGroupBox(QStringLiteral("Ato Cotepe 35/2005"));
    auto *fc = new QFormLayout(cotepe);
    cbxLOJ_LFETIPOESCFISCAL = new QComboBox;
    cbxLOJ_LFETIPOESCFISCAL->setObjectName(QStringLiteral("cbxLOJ_LFETIPOESCFISCAL"));
    // Here the stored value is the index itself, with no shift, unlike the CRT above.
    cbxLOJ_LFETIPOESCFISCAL->addItems({QStringLiteral("0 - Simplificada"), QStringLiteral("1 - Intermediária"), QStringLiteral("2 - Integral")});
    fc->addRow(QStringLiteral("Escrituração Fiscal:"), cbxLOJ_LFETIPOESCFISCAL);
    fc->addRow(QStringLiteral("Código Versão:"), texto(QStringLiteral("LOJ_LFECODVERSAOSRP"), 4));
    f->addRow(cotepe);

    f = pagina(QStringLiteral("Dados Exterior"));
    f->addRow(QStringLiteral("Identificação PJ:"), texto(QStringLiteral("LOJ_IDENTPJEX"), 15));
    f->addRow(QStringLiteral("Legenda:"), texto(QStringLiteral("LOJ_IDENTPJEXLEGENDA"), 30));
    f->addRow(QStringLiteral("Nº Estabelecimento:"), texto(QStringLiteral("LOJ_NRESTABELECIMENTO"), 3, true));
    f->addRow(QStringLiteral("Legenda:"), texto(QStringLiteral("LOJ_NRESTABLEGENDA"), 30));
    lblMoeda = new QLabel;
    lblMoeda->setObjectName(QStringLiteral("lblMoeda"));
    f->addRow(QStringLiteral("Moeda para Impressão no Cupom [F2]:"), comNome(texto(QStringLiteral("LOJ_MOEDACUPOM"), 4, true), lblMoeda));
    f->addRow(QStringLiteral("Nº Timbrado:"), texto(QStringLiteral("LOJ_PARTIMBNUMERO"), 9, true));
    dedLOJ_PARTIMBDATAINI = new QLineEdit;
    dedLOJ_PARTIMBDATAINI->setObjectName(QStringLiteral("dedLOJ_PARTIMBDATAINI"));
    dedLOJ_PARTIMBDATAFIM = new QLineEdit;
    dedLOJ_PARTIMBDATAFIM->setObjectName(QStringLiteral("dedLOJ_PARTIMBDATAFIM"));
    // The mask has the same layout as the dd/MM/yyyy used by lerData and mostrar; the three have
    // to change together.
    for (QLineEdit *d : {dedLOJ_PARTIMBDATAINI, dedLOJ_PARTIMBDATAFIM})
        d->setInputMask(QStringLiteral("99/99/9999;_"));
    f->addRow(QStringLiteral("Validade inicial:"), dedLOJ_PARTIMBDATAINI);
    f->addRow(QStringLiteral("Validade final:"), dedLOJ_PARTIMBDATAFIM);
    btnEditarTimbrado = new QPushButton(QStringLiteral("Editar"));
    btnEditarTimbrado->setObjectName(QStringLiteral("btnEditarTimbrado"));
    f->addRow(btnEditarTimbrado);

    f = pagina(QStringLiteral("Dados Exterior (cont.)"));
    f->addRow(QStringLiteral("Nº Atual da Fatura:"), texto(QStringLiteral("LOJ_ANGFATNUMATUAL"), 9, true));
    btnEditarFatura = new QPushButton(QStringLiteral("Editar"));
    btnEditarFatura->setObjectName(QStringLiteral("btnEditarFatura"));
    f->addRow(btnEditarFatura);
    auto *rep = new QGroupBox(QStringLiteral("Representante Legal"));
    auto *fr = new QFormLayout(rep);
    fr->addRow(QStringLiteral("Identificação:"), texto(QStringLiteral("LOJ_REPLEGIDENTPJEX"), 15));
    fr->addRow(QStringLiteral("Razão Social:"), texto(QStringLiteral("LOJ_REPLEGRAZAOSOCIAL"), 40));
    f->addRow(rep);

    f = pagina(QStringLiteral("Técnico"));
    auto *tec = new QGroupBox(QStringLiteral("Técnico Responsável Pela Geração do Arquivo Ato Cotepe 35/2005"));
    auto *ft = new QFormLayout(tec);
    ft->addRow(QStringLiteral("Nome:"), texto(QStringLiteral("TEC_NOME"), 40));
    ft->addRow(QStringLiteral("CPF:"), texto(QStringLiteral("TEC_CPF"), 11, true));
    ft->addRow(QStringLiteral("CNPJ:"), texto(QStringLiteral("TEC_CNPJ"), 14));
    ft->addRow(QStringLiteral("Telefone:"), texto(QStringLiteral("TEC_FONE"), 20, true));
    ft->addRow(QStringLiteral("Fax:"), texto(QStringLiteral("TEC_FAX"), 20, true));
    ft->addRow(QStringLiteral("E-mail:"), texto(QStringLiteral("TEC_EMAIL"), 50));
    f->addRow(tec);
    pgcPaginas->setMinimumSize(880, 300);
    layoutCorpo()->addWidget(pgcPaginas);

    auto *botoes = new QHBoxLayout;
    auto botao = [botoes](const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto);
        b->setObjectName(nome);
        // A click on a button leaves the focus where it was, and Tab passes the buttons by.
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
        return b;
    };
    btnIncluir = botao(QStringLiteral("btnIncluir"), QStringLiteral("Incluir [F3]"));
    btnExcluir = botao(QStringLiteral("btnExcluir"), QStringLiteral("Excluir [F4]"));
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar [F5]"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar [F6]"));
    btnFechar = botao(QStringLiteral("btnFechar"), QStringLiteral("Fechar [F7]"));
    botoes->addStretch();
    lblModo = new QLabel;
    lblModo->setObjectName(QStringLiteral("lblModo"));
    botoes->addWidget(lblModo);
    // The hint depends on the same flag that keyPressEvent tests before it opens the fiscal menu.
    if (MDConfigFiscal(md).gb_ExibMenuFisc)
        botoes->addWidget(new QLabel(QStringLiteral("F12 - Menu Fiscal")));
    layoutCorpo()->addLayout(botoes);

    connect(btnIncluir, &QPushButton::clicked, this, [this] { AnalisarModo(true); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // Closing is accepted only while browsing; an insertion or edit has to be saved or cancelled
    // first.
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        if (m_modo == QLatin1Char('B'))
            QDialog::reject();
    });
    connect(btnEditarTimbrado, &QPushButton::clicked, this, [this] { btnEditarTimbradoClick(); });
    connect(btnEditarFatura, &QPushButton::clicked, this, [this] { btnEditarFaturaClick(); });
    // textEdited reports typing only and not setText, so mostrar and pesquisar refresh the names
    // themselves.
    for (const char *c : {"CID_CODIGO", "CID_CODIGOCONT", "LOJ_MOEDACUPOM"})
        connect(m_campos.value(QLatin1String(c)), &QLineEdit::textEdited, this, [this] { atualizarNomes(); });

    // The head office's codes are hidden in homologation mode; the call-centre codes belong to the
    // head office while synchronised.
    if (MDConfigFiscal(md).gb_SISTHMLG) {
        site->setVisible(false);
        site->setEnabled(false);
    }
    if (MDConfigFiscal(md).gb_Sincronismo)
        for (const char *c : {"LOJ_CALLCODIGO", "LOJ_EMPCALLCODIGO"})
            m_campos.value(QLatin1String(c))->setEnabled(false);

    // While browsing, entering a data field opens the store whose code is typed, as if Enter had
    // been pressed on the code. In the other modes the filter does nothing, so moving between
    // fields does not load the store again.
    auto *filtro = new FiltroFoco(this, [this](QObject *o) {
        if (m_modo != QLatin1Char('B'))
            return;
        if (o == edtCodigo) {
            edtCodigoEnter();
            return;
        }
        const QString nome = o->objectName();
        // The two city codes and the two site codes can be entered without opening a store.
        if (nome == QLatin1String("edtCID_CODIGO") || nome == QLatin1String("edtCID_CODIGOCONT") || nome == QLatin1String("edtLOJ_CODLJSITE")
            || nome == QLatin1String("edtLOJ_CODFRSITE"))
            return;
        AnalisarModo(false);
    });
    edtCodigo->installEventFilter(filtro);
    // Covers the fields that are in m_campos by now, so every call of texto has to come before
    // this.
    for (QLineEdit *e : m_campos)
        e->installEventFilter(filtro);
    for (QWidget *w : {static_cast<QWidget *>(memProprietario), static_cast<QWidget *>(cbxLOJ_CRT), static_cast<QWidget *>(cbxLOJ_LFETIPOESCFISCAL),
                       static_cast<QWidget *>(dedLOJ_PARTIMBDATAINI), static_cast<QWidget *>(dedLOJ_PARTIMBDATAFIM)})
        w->installEventFilter(filtro);
    // Pages count from 0, so the dialog opens on "Contato".
    pgcPaginas->setCurrentIndex(1);
    limpar();
    definirModo(QLatin1Char('B'));
    // The focus-in reaches the filter installed above and so runs edtCodigoEnter, which fills in
    // the code.
    edtCodigo->setFocus();
}

// Runs whenever the code field gains the focus while browsing, and clears what is on the form. A
// preselected store is opened at once; otherwise the next code is proposed and selected, so that
// typing replaces it.
void TfrmCadLoja::edtCodigoEnter()
{
    if (m_modo != QLatin1Char('B'))
        return;
    limpar();
    if (m_preSelecionado > 0) {
        edtCodigo->setText(QString::number(m_preSelecionado));
        AnalisarModo(false);
    } else {
        edtCodigo->setText(QString::number(CadastroLoja::ProximoCodigo(ModuloAtual())));
        edtCodigo->selectAll();
    }
}

// Changes the mode and brings the buttons and the code field in line with it. Deleting needs 'E',
// where a stored store is loaded. The code is locked outside 'B', so saving and deleting act on
// the code that was opened.
void TfrmCadLoja::definirModo(QChar m)
{
    // Set before the widgets change: disabling the focused code field makes Qt move the focus to
    // another field, and the filter must already see the new mode or it would call AnalisarModo
    // again.
    m_modo = m;
    const bool navegando = m == QLatin1Char('B');
    btnIncluir->setEnabled(navegando);
    btnExcluir->setEnabled(m == QLatin1Char('E'));
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    btnFechar->setEnabled(navegando);
    edtCodigo->setEnabled(navegando);
    lblModo->setText(m == QLatin1Char('I') ? QStringLiteral("INCLUSÃO") : m == QLatin1Char('E') ? QStringLiteral("ALTERAÇÃO") : QString());
}

// Empties the form but leaves the code field and the mode alone. The callers that leave an edit
// run it before definirModo('B'): it disables fields, and if one of them has the focus, Qt moves
// the focus on, which the filter would take for the start of an edit in mode 'B'.
void TfrmCadLoja::limpar()
{
    // The two city codes and the currency code keep their text. A new store thus starts with the
    // ones last shown, while for an existing store mostrar overwrites them.
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        if (it.key() != QLatin1String("CID_CODIGO") && it.key() != QLatin1String("CID_CODIGOCONT") && it.key() != QLatin1String("LOJ_MOEDACUPOM"))
            it.value()->clear();
    memProprietario->clear();
    // Index -1 shows no choice; coletar turns it into "0" for the CRT and an empty text for the
    // bookkeeping type.
    cbxLOJ_CRT->setCurrentIndex(-1);
    cbxLOJ_LFETIPOESCFISCAL->setCurrentIndex(-1);
    dedLOJ_PARTIMBDATAINI->clear();
    dedLOJ_PARTIMBDATAFIM->clear();
    lblCidade->clear();
    lblCidadeCont->clear();
    lblMoeda->clear();
    // The stamped paper and the invoice number are changed only through their "Editar".
    for (QWidget *w : {static_cast<QWidget *>(m_campos.value(QStringLiteral("LOJ_PARTIMBNUMERO"))), static_cast<QWidget *>(dedLOJ_PARTIMBDATAINI),
                       static_cast<QWidget *>(dedLOJ_PARTIMBDATAFIM), static_cast<QWidget *>(m_campos.value(QStringLiteral("LOJ_ANGFATNUMATUAL")))})
        w->setEnabled(false);
    // Enabled again together with the locking above, so a field and its "Editar" button are never
    // both available after a clearing.
    btnEditarTimbrado->setEnabled(true);
    btnEditarFatura->setEnabled(true);
}

// Looks up all three names on every call, also when only one code changed; it runs at each
// keystroke in any of the three fields.
void TfrmCadLoja::atualizarNomes()
{
    TMDCore &md = ModuloAtual();
    lblCidade->setText(CadastroLoja::NomeCidade(md, m_campos.value(QStringLiteral("CID_CODIGO"))->text()));
    lblCidadeCont->setText(CadastroLoja::NomeCidade(md, m_campos.value(QStringLiteral("CID_CODIGOCONT"))->text()));
    lblMoeda->setText(CadastroLoja::NomeMoeda(md, m_campos.value(QStringLiteral("LOJ_MOEDACUPOM"))->text()));
}

// Fills the widgets from a store that was read. A column with no entry in `campos` leaves its
// field empty, so nothing of an earlier store remains in the m_campos fields.
void TfrmCadLoja::mostrar(const CadastroLoja::Loja &l)
{
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        it.value()->setText(l.campos.value(it.key()));
    // the rates as their value fields show them ("1,65"), never the stored point
    for (const char *c : {"LOJ_ALIQPIS", "LOJ_ALIQCOFINS", "LOJ_ALIQSIMPLES"})
        if (QLineEdit *e = m_campos.value(QLatin1String(c)); e && !e->text().trimmed().isEmpty())
            e->setText(Untfuncoes::TextoCampoValor(Currency::fromString(e->text())));
    memProprietario->setPlainText(l[QStringLiteral("LOJ_PROP")]);
    // "3" selects index 2. An empty value becomes 0 through toInt and so index -1, no choice.
    cbxLOJ_CRT->setCurrentIndex(l[QStringLiteral("LOJ_CRT")].toInt() - 1);
    const QString lfe = l[QStringLiteral("LOJ_LFETIPOESCFISCAL")];
    // The empty text is tested separately because toInt would make it 0, which is a real entry
    // here ("0 - Simplificada").
    cbxLOJ_LFETIPOESCFISCAL->setCurrentIndex(lfe.isEmpty() ? -1 : lfe.toInt());
    dedLOJ_PARTIMBDATAINI->setText(l.timbradoInicio.isValid() ? l.timbradoInicio.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    dedLOJ_PARTIMBDATAFIM->setText(l.timbradoFim.isValid() ? l.timbradoFim.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // No widget shows the state, so it is kept aside until coletar puts it back in the record.
    m_ufCidade = l.ufCidade;
    // Needed because the setText calls above do not emit textEdited.
    atualizarNomes();
}

// The reverse of mostrar: builds the record from the widgets as they stand. It validates nothing
// itself, but marks what the later checks cannot see in the values, such as a date that was typed
// wrongly.
CadastroLoja::Loja TfrmCadLoja::coletar() const
{
    CadastroLoja::Loja l;
    l.codigo = edtCodigo->text().toInt();
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it) {
        // An untouched CEP reads as "-", the mask's literal alone, and is stored as an empty text.
        const QString t = it.value()->text();
        // A masked field left blank holds only its literals.
        l.campos[it.key()] = Mascaras.contains(it.key()) && Untfuncoes::ApenasNumerosStr(t).isEmpty() ? QString() : t;
    }
    l.campos[QStringLiteral("LOJ_PROP")] = memProprietario->toPlainText().toUpper();
    // No choice is index -1 and gives "0", which mostrar turns back into no choice.
    l.campos[QStringLiteral("LOJ_CRT")] = QString::number(cbxLOJ_CRT->currentIndex() + 1);
    const int lfe = cbxLOJ_LFETIPOESCFISCAL->currentIndex();
    l.campos[QStringLiteral("LOJ_LFETIPOESCFISCAL")] = lfe < 0 ? QString() : QString::number(lfe);
    if (!m_campos.value(QStringLiteral("LOJ_ANGFATNUMATUAL"))->isEnabled())
        l.campos[QStringLiteral("LOJ_ANGFATNUMATUAL")].clear(); // the counter is set only when edited
    // Whether the field is enabled is the sign that "Editar" was pressed. The flag lets an emptied
    // field during editing be told from a field that was not touched.
    l.editandoFatura = m_campos.value(QStringLiteral("LOJ_ANGFATNUMATUAL"))->isEnabled();
    l.timbradoInicio = lerData(dedLOJ_PARTIMBDATAINI->text());
    l.timbradoFim = lerData(dedLOJ_PARTIMBDATAFIM->text());
    // Separates "not given" from "wrong": 31/02/2024 has digits but no valid date and sets the
    // flag, while an empty mask leaves it false.
    l.timbradoInicioInvalido = !l.timbradoInicio.isValid() && !Untfuncoes::ApenasNumerosStr(dedLOJ_PARTIMBDATAINI->text()).isEmpty();
    l.timbradoFimInvalido = !l.timbradoFim.isValid() && !Untfuncoes::ApenasNumerosStr(dedLOJ_PARTIMBDATAFIM->text()).isEmpty();
    l.ufCidade = m_ufCidade;
    return l;
}

// Takes the user to the widget of a column, usually the one a validation refused. Columns outside
// m_campos are matched by name here; a column without a widget changes nothing.
void TfrmCadLoja::focar(const QString &coluna)
{
    QWidget *w = m_campos.value(coluna);
    if (coluna == QLatin1String("LOJ_CRT"))
        w = cbxLOJ_CRT;
    else if (coluna == QLatin1String("LOJ_PROP"))
        w = memProprietario;
    else if (coluna == QLatin1String("LOJ_PARTIMBDATAINI"))
        w = dedLOJ_PARTIMBDATAINI;
    else if (coluna == QLatin1String("LOJ_PARTIMBDATAFIM"))
        w = dedLOJ_PARTIMBDATAFIM;
    if (!w)
        return;
    // Climbs from the widget through its parents until one of them is a page of the tab widget,
    // and brings that page to the front. A field above the tabs finds no page and the current one
    // stays. This comes before setFocus because a widget on a hidden page cannot receive the
    // focus.
    for (QWidget *p = w; p; p = p->parentWidget())
        if (const int i = pgcPaginas->indexOf(p); i >= 0)
            pgcPaginas->setCurrentIndex(i);
    w->setFocus();
}

// Shows the page with that title and focuses its first usable field. A title that matches no page
// does nothing, so a renamed page has to be renamed in keyPressEvent as well.
void TfrmCadLoja::irParaPagina(const QString &titulo)
{
    int indice = -1;
    for (int i = 0; i < pgcPaginas->count() && indice < 0; ++i)
        if (pgcPaginas->tabText(i) == titulo)
            indice = i;
    if (indice < 0)
        return;
    // Must come before the search below, which accepts visible widgets only; on a page still
    // hidden it would find none.
    pgcPaginas->setCurrentIndex(indice);
    QWidget *pagina = pgcPaginas->widget(indice);
    // Follows the tab order from the page until it comes round to it again. Disabled fields are
    // passed over, such as the stamped paper number before "Editar" is pressed; if nothing fits,
    // the focus stays where it was.
    for (QWidget *w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain())
        if (pagina->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()
            && !qobject_cast<QScrollBar *>(w)) {
            w->setFocus();
            return;
        }
}

// The way out of browsing. An existing code leads to 'E', an unknown one to 'I', whatever
// `incluir` says; that flag only adds a question when the code is already taken. With store 5
// registered, F3 on 5 asks first, Enter on 5 opens it directly. On an empty or refused code the
// mode stays 'B', which callers test afterwards.
void TfrmCadLoja::AnalisarModo(bool incluir)
{
    if (m_modo != QLatin1Char('B'))
        return;
    const QString t = edtCodigo->text().trimmed();
    if (t.isEmpty())
        return;
    const int codigo = t.toInt();
    // The field takes digits only, so in practice this stops a code made of zeros.
    if (codigo <= 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Código inválido."));
        edtCodigo->setFocus();
        return;
    }
    CadastroLoja::Loja l;
    // A false from Ler is treated as a code that is free for a new store.
    if (CadastroLoja::Ler(ModuloAtual(), codigo, l)) {
        if (incluir && !Untfuncoes::Confirmar(QStringLiteral("Já existe loja com o código %1. Deseja alterá-la?").arg(codigo))) {
            edtCodigo->setFocus();
            return;
        }
        // The mode comes first, so that the focus changes that follow are not taken for another
        // start by the filter.
        definirModo(QLatin1Char('E'));
        mostrar(l);
    } else {
        // Opening a store to look at it needs no level 2, starting a new one does. Nothing has
        // been changed yet, so the mode is still 'B'.
        if (m_nivel < 2) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return;
        }
        definirModo(QLatin1Char('I'));
    }
    m_campos.value(QStringLiteral("LOJ_RAZAOSOCIAL"))->setFocus();
}

// Pressed while browsing, it opens the typed store first. The second test is not a repeat:
// AnalisarModo leaves the mode at 'B' when the code is empty, the user declines or the access
// level is too low, and then nothing may be unlocked.
void TfrmCadLoja::btnEditarTimbradoClick()
{
    if (m_modo == QLatin1Char('B'))
        AnalisarModo(false);
    if (m_modo == QLatin1Char('B'))
        return;
    for (QWidget *w : {static_cast<QWidget *>(m_campos.value(QStringLiteral("LOJ_PARTIMBNUMERO"))), static_cast<QWidget *>(dedLOJ_PARTIMBDATAINI),
                       static_cast<QWidget *>(dedLOJ_PARTIMBDATAFIM)})
        w->setEnabled(true);
    // Stays disabled until limpar runs, so the unlocking lasts for this edit only.
    btnEditarTimbrado->setEnabled(false);
    focar(QStringLiteral("LOJ_PARTIMBNUMERO"));
}

// Works like the stamped paper button, with one more effect: enabling the field is what makes
// coletar send the invoice number and set editandoFatura.
void TfrmCadLoja::btnEditarFaturaClick()
{
    if (m_modo == QLatin1Char('B'))
        AnalisarModo(false);
    if (m_modo == QLatin1Char('B'))
        return;
    m_campos.value(QStringLiteral("LOJ_ANGFATNUMATUAL"))->setEnabled(true);
    btnEditarFatura->setEnabled(false);
    focar(QStringLiteral("LOJ_ANGFATNUMATUAL"));
}

// Saves in steps that each may stop it: access level, first checks, the question about number
// zero, remaining checks, confirmation, and the write. A refused check or a failed write leaves
// the typed data and the mode as they are.
void TfrmCadLoja::btnSalvarClick()
{
    // Without permission the typed changes are dropped and the form goes back to browsing.
    if (m_nivel < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        limpar();
        definirModo(QLatin1Char('B'));
        return;
    }
    // The mode is tested here too, because Enter in the technician's e-mail field calls this
    // without looking at the button.
    if (edtCodigo->text().trimmed().isEmpty() || m_modo == QLatin1Char('B'))
        return;
    TMDCore &md = ModuloAtual();
    CadastroLoja::Loja l = coletar();
    // Shows the refusal, moves to the column it names and returns true, telling the caller to
    // stop. A Recusa that tests false means the check passed.
    auto recusou = [this](const CadastroLoja::Recusa &r) {
        if (!r)
            return false;
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), r.mensagem);
        if (r.coluna.startsWith(QLatin1String("CID_CODIGO")) && r.mensagem.contains(QLatin1String("não cadastrado")))
            m_campos.value(r.coluna)->clear();
        focar(r.coluna);
        return true;
    };
    if (recusou(CadastroLoja::ValidarAteNumero(md, l)))
        return;
    // The zero address number is asked about before the invoice, tax regime and technician checks.
    if (CadastroLoja::NumeroZero(l)
        && !Untfuncoes::Confirmar(QStringLiteral("NÚMERO do endereço está igual a zero. Deseja continuar? (selecione SIM apenas se o endereço da "
                                                 "loja realmente não possui número)"),
                                  false, 2)) {
        // Answering no goes back to the number field with the edit still open.
        focar(QStringLiteral("LOJ_ENDNUM"));
        return;
    }
    if (recusou(CadastroLoja::ValidarDepoisDoNumero(md, l)))
        return;
    // Read before anything resets the mode; it decides both the wording of the question and how
    // Gravar writes.
    const bool inclusao = m_modo == QLatin1Char('I');
    // Answering no here does not return to the edit: the form is cleared and the typed data is
    // lost.
    if (!Untfuncoes::Confirmar(inclusao ? QStringLiteral("Confirma a inclusão?") : QStringLiteral("Confirma a alteração?"))) {
        limpar();
        definirModo(QLatin1Char('B'));
        edtCodigo->setFocus();
        return;
    }
    bool estadoMudou = false;
    if (!CadastroLoja::Gravar(md, l, inclusao, &estadoMudou))
        return; // the database told why; the mode stays
    // A store whose city moved to another state: the legal profile is applied again at once (a
    // failed query was told). The profile is always the one of the store this program runs for, by
    // its own city's state: when another store moved, it is re-applied as it stands.
    if (estadoMudou)
        (void)Untpafecf::ConfigurarPerfilPAFECF(false);
    edtCodigo->setText(QString::number(l.codigo));
    m_ufCidade = l.ufCidade;
    // Forgotten now, since the focus set below runs edtCodigoEnter, which would otherwise open the
    // same store again.
    m_preSelecionado = 0;
    // Cleared while the mode is still 'I' or 'E', then switched to 'B', then focused. The last
    // step needs definirModo to have enabled the code field.
    limpar();
    definirModo(QLatin1Char('B'));
    edtCodigo->setFocus();
}

// Deletes the store that is loaded. If the user declines or Excluir returns false, the edit stays
// open with its data.
void TfrmCadLoja::btnExcluirClick()
{
    if (m_modo != QLatin1Char('E'))
        return;
    if (m_nivel < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        limpar();
        definirModo(QLatin1Char('B'));
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2))
        return;
    // Code and trade name are taken from the screen, so this has to run before limpar empties
    // them. The code field is locked during the edit and still holds the code that was opened.
    if (!CadastroLoja::Excluir(ModuloAtual(), edtCodigo->text().toInt(), m_campos.value(QStringLiteral("LOJ_FANTASIA"))->text()))
        return;
    limpar();
    definirModo(QLatin1Char('B'));
    edtCodigo->setFocus();
}

// Answering no to the question keeps the edit as it is. Answering yes discards it and drops the
// preselected store, so that the focus on the code field proposes a new code and does not reopen
// that store.
void TfrmCadLoja::btnCancelarClick()
{
    if (m_modo == QLatin1Char('B'))
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a %1?").arg(m_modo == QLatin1Char('I') ? QStringLiteral("inclusão") : QStringLiteral("alteração")), false, 2))
        return;
    m_preSelecionado = 0;
    limpar();
    definirModo(QLatin1Char('B'));
    edtCodigo->setFocus();
}

// The F2 search for the four fields that have one: the store code, the two city codes and the
// currency. `chave` goes in naming the key column and comes back with the chosen value; any other
// field returns without a search.
void TfrmCadLoja::pesquisar(QLineEdit *campo)
{
    QVector<TChave> chave;
    bool ok = false;
    if (campo == edtCodigo) {
        // During an insertion or edit the code must not change, so there is no store search then.
        if (m_modo != QLatin1Char('B'))
            return;
        chave = {{QStringLiteral("LOJ_CODIGO"), {}}};
        ok = TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Loja "),
                                      {{QStringLiteral("Razão Social"), QStringLiteral("LOJ_RAZAOSOCIAL")}, {QStringLiteral("Fantasia"), QStringLiteral("LOJ_FANTASIA")}},
                                      {{QStringLiteral("LOJ_RAZAOSOCIAL"), QStringLiteral("Razao Social")},
                                       {QStringLiteral("LOJ_FANTASIA"), QStringLiteral("Fantasia")},
                                       {QStringLiteral("LOJ_CODFRSITE"), QStringLiteral("Franqueador")},
                                       {QStringLiteral("LOJ_CODLJSITE"), QStringLiteral("Loja")},
                                       {QStringLiteral("LOJ_CODIGO"), QStringLiteral("Codigo")}},
                                      chave, QStringLiteral("CADLOJA"), QString());
    } else if (campo == m_campos.value(QStringLiteral("CID_CODIGO")) || campo == m_campos.value(QStringLiteral("CID_CODIGOCONT"))) {
        // Both city fields share this search; the result goes to the one that asked for it.
        chave = {{QStringLiteral("CID_CODIGO"), {}}};
        ok = TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Cidade"), {{QStringLiteral("Descrição"), QStringLiteral("CID_NOME")}},
                                      {{QStringLiteral("CID_NOME"), QStringLiteral("Descrição")}, {QStringLiteral("CID_CODIGO"), QStringLiteral("Código")}},
                                      chave, QStringLiteral("CADCIDADE"), QString());
    } else if (campo == m_campos.value(QStringLiteral("LOJ_MOEDACUPOM"))) {
        // The list is limited to the currencies of the store this program runs for, as given by
        // MDIdentity.
        chave = {{QStringLiteral("MOE_CODIGO"), {}}};
        ok = TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Moeda Estrangeira"),
                                      {{QStringLiteral("Código"), QStringLiteral("MOE_CODIGO")}, {QStringLiteral("Nome"), QStringLiteral("MOE_NOME")}},
                                      {{QStringLiteral("MOE_CODIGO"), QStringLiteral("Codigo")}, {QStringLiteral("MOE_NOME"), QStringLiteral("Nome")}},
                                      chave, QStringLiteral("CADMOEDA"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", MDIdentity->iLOJ_CODIGO}});
    } else {
        return;
    }
    // Also reached when the user leaves the search without choosing; the field then keeps its
    // text.
    if (!ok || chave.isEmpty())
        return;
    // setText does not set off the typing signal, so what should follow is called by hand: opening
    // the store for the code field, refreshing the names for the others.
    campo->setText(chave[0].Valor);
    if (campo == edtCodigo)
        AnalisarModo(false);
    else
        atualizarNomes();
}

// Gets the keys the focused widget did not use itself. Combinations with Shift, Ctrl or Alt are
// dropped. Each function key from F3 to F7 asks whether its button is enabled, so the rules set by
// definirModo hold for the keyboard as well.
void TfrmCadLoja::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    switch (e->key()) {
    case Qt::Key_F2:
        // Only line edits are searched from; with the focus on a combo box or the memo F2 does
        // nothing.
        if (auto *l = qobject_cast<QLineEdit *>(focusWidget()))
            pesquisar(l);
        return;
    case Qt::Key_F3:
        if (btnIncluir->isEnabled())
            AnalisarModo(true);
        return;
    case Qt::Key_F4:
        if (btnExcluir->isEnabled())
            btnExcluirClick();
        return;
    case Qt::Key_F5:
        if (btnSalvar->isEnabled())
            btnSalvarClick();
        return;
    case Qt::Key_F6:
        if (btnCancelar->isEnabled())
            btnCancelarClick();
        return;
    case Qt::Key_F7:
        if (btnFechar->isEnabled())
            QDialog::reject();
        return;
    case Qt::Key_F12:
        if (MDConfigFiscal->gb_ExibMenuFisc)
            Untecf::MenuFiscal();
        return;
    // Ignored on purpose: the dialog's standard handling would close the form, even in the middle
    // of an edit.
    case Qt::Key_Escape:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the code opens or starts the store and must not simply go to the next field.
        if (focusWidget() == edtCodigo) {
            AnalisarModo(false);
            return;
        }
        // The technician's e-mail is the last field of the last page, so Enter there saves.
        if (focusWidget() == m_campos.value(QStringLiteral("TEC_EMAIL"))) {
            btnSalvarClick();
            return;
        }
        {
            // The last field of a page leads to the next group of fields.
            const std::pair<QWidget *, const char *> saltos[] = {
                {m_campos.value(QStringLiteral("CID_CODIGO")), "Contato"},
                {m_campos.value(QStringLiteral("LOJ_CONTEMAIL")), "Tributação"},
                {m_campos.value(QStringLiteral("LOJ_LFECODVERSAOSRP")), "Dados Exterior"},
                {dedLOJ_PARTIMBDATAFIM, "Dados Exterior (cont.)"},
                {m_campos.value(QStringLiteral("LOJ_REPLEGRAZAOSOCIAL")), "Técnico"},
            };
            // The first match returns at once, so the general step to the next field is not taken
            // on top of the page change.
            for (const auto &[campo, pagina] : saltos)
                if (campo && focusWidget() == campo) {
                    // The titles are plain char literals with accents; fromUtf8 decodes them so
                    // that "Tributação" equals the tab's text.
                    irParaPagina(QString::fromUtf8(pagina));
                    return;
                }
        }
        // Elsewhere Enter acts like Tab; the owners' memo is left out because it holds several
        // lines.
        if (focusWidget() != memProprietario)
            focusNextChild();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}
