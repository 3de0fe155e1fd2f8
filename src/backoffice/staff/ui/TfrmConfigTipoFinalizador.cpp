/*
 * Lists active payment methods in a grid, where they are changed cell by cell or all at once
 * through the bulk panel. ExibirForm checks the permission and opens the window; Listar reads the
 * rows that match the filter. Grid edits and bulk values both reach aoMudar through itemChanged,
 * which notes row and column in m_pendentes. GravarPendentes writes the noted cells in one
 * transaction, before a new listing and on closing. m_carregando marks changes the code makes
 * itself, which must not be noted. Column numbers index the grid, its titles and the database
 * columns alike, so their order must agree.
 */
#include "backoffice/staff/ui/TfrmConfigTipoFinalizador.h"

#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Each list of texts is paired by position with the list of letters after it, so HIPERCARD, at
// position 1, is stored as H. An entry added to one needs its partner at the same place in the
// other. Texts must also be unique within a list, because aoMudar finds the letter by searching
// for the text.
const QStringList RedesNome{QStringLiteral("Padrão (Redecard, Visanet, Amex)"), QStringLiteral("HIPERCARD"), QStringLiteral("TECBAN")};
const QStringList CodRedes{QStringLiteral("P"), QStringLiteral("H"), QStringLiteral("T")};
const QStringList TiposTEF{QStringLiteral("Não é forma de Pagto Eletrônica"), QStringLiteral("Forma de Pagto Eletrônica - Principal"),
                           QStringLiteral("Forma de Pagto Eletrônica - Secundária")};
const QStringList CodTiposTEF{QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("S")};
// The filter combo adds one more entry after these four, and Listar takes positions 0 to 3 as
// letters; a new kind here moves both numbers.
const QStringList TiposEletr{QStringLiteral("Nenhum"), QStringLiteral("Crédito"), QStringLiteral("Débito"), QStringLiteral("Voucher")};
const QStringList CodTiposEletr{QStringLiteral("N"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("V")};

// The database column each grid column stands for; the description columns write their code column.
const char *const Colunas[] = {"FIN_CODIGO", "FIN_NOME", "FIN_CALLCODIGO", "FIN_ATIVO", "FIN_CVALE", "FIN_EMITCVALE",
                               "FIN_DEBITO", "FIN_DADOSADICIONAIS", "FIN_AUTGERENTE", "FIN_TEF", "FIN_REDETEF",
                               "FIN_TIPOTEF", "FIN_TIPOELETRONICO", "ADM_CODIGO", "ADM_CODIGO", "BND_CODIGO", "BND_CODIGO",
                               "FNF_CODIGO", "FNF_CODIGO", "FIN_CODIGOINTEGRACAO", "FIN_CODIGOINTEGRACAO2",
                               "FIN_CODIGOINTEGRACAO3"};
// Same order and length as the column table above, since both are indexed by grid column. Three
// titles read just "Código": they head the code columns that sit directly to the left of their
// descriptions.
const char *const Titulos[] = {"Código", "Descrição", "Código Call Center", "Ativo", "Contra_Vale", "Emitir Contra-Vale", "Despesa",
                               "Rece. Dados Adicionais", "Solic. Autorização Gerente", "Operação TEF", "Rede TEF", "TEF",
                               "Tipo Eletrônico", "Código", "Administradora", "Código", "Bandeira TEF", "Código", "Finalizador",
                               "Código da Integração", "Código da Instituição (Integração)", "Código do Pagto TEF (Integração)"};

// Depends on the yes/no columns being neighbours in the enum. A column of another sort placed
// between colAtivo and colAutGerente would be upper-cased by aoMudar and given the S/N editor by
// the constructor.
bool colunaFlag(int c)
{
    return c >= TfrmConfigTipoFinalizador::colAtivo && c <= TfrmConfigTipoFinalizador::colAutGerente;
}

// Typed cells: what a column accepts, taken in upper case.
class DelegadoTexto : public QStyledItemDelegate
{
public:
    DelegadoTexto(const QString &padrao, QObject *pai) : QStyledItemDelegate(pai), m_padrao(padrao) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QLineEdit(parent);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(m_padrao), e));
        // textEdited fires for typing but not for setText, so putting the upper-case text back
        // does not call this again.
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
        return e;
    }
    // Writes only a real difference. Opening a cell that holds S and leaving it with "s" typed
    // changes nothing, so itemChanged does not fire and the cell is not noted for writing.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString t = static_cast<QLineEdit *>(editor)->text().toUpper();
        if (t != index.data().toString())
            model->setData(index, t);
    }

private:
    QString m_padrao;
};

// "Sim" has to stay first of exactly two entries: sn reads position 0 as S, and the bulk panel
// recognises these combos by that count and that text.
QComboBox *simNao(QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    return c;
}

QString sn(const QComboBox *c)
{
    return c->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

// Builds the filter line, the bulk panel and the grid's delegates, then connects the signals. The
// order matters at the end: the Esc handling is attached to the delegates found on the columns, so
// the delegates must be installed before it.
TfrmConfigTipoFinalizador::TfrmConfigTipoFinalizador(QWidget *parent)
    : GradeFinalizadores(QStringLiteral("Configuração de Finalizadores"), parent)
{
    setObjectName(QStringLiteral("frmConfigTipoFinalizador"));
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Descrição:"), corpo()));
    edtFiltro = new QLineEdit(corpo());
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setMaxLength(40);
    connect(edtFiltro, &QLineEdit::textEdited, edtFiltro, [this](const QString &t) {
        if (t != t.toUpper())
            edtFiltro->setText(t.toUpper());
    });
    filtro->addWidget(edtFiltro, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Tipo de Cartão:"), corpo()));
    cbxFiltroTipoCart = new QComboBox(corpo());
    cbxFiltroTipoCart->setObjectName(QStringLiteral("cbxFiltroTipoCart"));
    cbxFiltroTipoCart->addItems(TiposEletr + QStringList{QStringLiteral("Todos")});
    cbxFiltroTipoCart->setCurrentIndex(4);
    filtro->addWidget(cbxFiltroTipoCart);
    btnConsultar = new QPushButton(QStringLiteral("[F2]"), corpo());
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setFocusPolicy(Qt::NoFocus);
    filtro->addWidget(btnConsultar);
    layoutCorpo()->insertLayout(1, filtro);

    // The bulk panel.
    pnlAvancado = new QGroupBox(QStringLiteral("Avançado"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *g = new QGridLayout(pnlAvancado);
    int linha = 0;
    // The options go into the panel, the TEF ones and the NFC-e ones into their own groups.
    QGridLayout *alvo = g;
    int linhaAlvo = 0;
    // Opens a titled box across both columns of the panel and makes it the target of the options
    // that follow. The panel's own row counter moves on by one for the box, and the counter inside
    // the box starts again at 0.
    const auto grupo = [&](const QString &titulo, const char *nome) {
        auto *caixa = new QGroupBox(titulo, pnlAvancado);
        caixa->setObjectName(QString::fromLatin1(nome));
        g->addWidget(caixa, linha++, 0, 1, 2);
        alvo = new QGridLayout(caixa);
        linhaAlvo = 0;
    };
    // Adds one line, a check box and the field it governs, to the current target, counting rows
    // for the panel or for the open group. The seven options before the first group take panel
    // rows 0 to 6, the TEF group row 7, the NFC-e group row 8 and the buttons row 9. The field
    // stays disabled until its box is ticked.
    const auto opcao = [&](QCheckBox *&ckb, const char *nome, const QString &legenda, QWidget *valor) {
        ckb = new QCheckBox(legenda, pnlAvancado);
        ckb->setObjectName(QString::fromLatin1(nome));
        valor->setEnabled(false);
        alvo->addWidget(ckb, alvo == g ? linha : linhaAlvo, 0);
        alvo->addWidget(valor, alvo == g ? linha : linhaAlvo, 1);
        ++(alvo == g ? linha : linhaAlvo);
        connect(ckb, &QCheckBox::toggled, valor, [valor, ckb](bool on) {
            valor->setEnabled(on);
            // Ticking a yes/no option starts it at "Sim", so such an option is never without a
            // value and SalvarAvancado has no rule for it. Other combos keep position -1 until the
            // operator chooses, which is how a missing choice is noticed.
            if (auto *c = qobject_cast<QComboBox *>(valor); c && on && c->count() == 2 && c->itemText(0) == QLatin1String("Sim"))
                c->setCurrentIndex(0);
            (void)ckb;
        });
    };
    edtCallCodigo = new QLineEdit(pnlAvancado);
    edtCallCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edtCallCodigo));
    opcao(ckbCallCodigo, "ckbCallCodigo", QStringLiteral("Código Call Center"), edtCallCodigo);
    opcao(ckbAtivo, "ckbAtivo", QStringLiteral("Ativo"), cbxAtivo = simNao(pnlAvancado));
    opcao(ckbCVale, "ckbCVale", QStringLiteral("Contra-Vale"), cbxCVale = simNao(pnlAvancado));
    opcao(ckbEmitCVale, "ckbEmitCVale", QStringLiteral("Emitir Contra-Vale"), cbxEmitCVale = simNao(pnlAvancado));
    opcao(ckbDebito, "ckbDebito", QStringLiteral("Despesa"), cbxDebito = simNao(pnlAvancado));
    opcao(ckbDadosAdicionais, "ckbDadosAdicionais", QStringLiteral("Receber dados adicionais (CHEQUE)"),
          cbxDadosAdicionais = simNao(pnlAvancado));
    opcao(ckbAutGerente, "ckbAutGerente", QStringLiteral("Solicitar autorização de gerente"), cbxAutGerente = simNao(pnlAvancado));
    edtTEFAvancado = new QLineEdit(pnlAvancado);
    edtTEFAvancado->setMaxLength(3);
    connect(edtTEFAvancado, &QLineEdit::textEdited, edtTEFAvancado, [this](const QString &t) {
        if (t != t.toUpper())
            edtTEFAvancado->setText(t.toUpper());
    });
    grupo(QStringLiteral("  TEF  "), "gbTEF");
    opcao(ckbTEF, "ckbTEF", QStringLiteral("Operação TEF"), edtTEFAvancado);
    cbxTipoCartao = new QComboBox(pnlAvancado);
    cbxTipoCartao->addItems(TiposEletr);
    cbxTipoCartao->setCurrentIndex(-1);
    opcao(ckbTipoCartao, "ckbTipoCartao", QStringLiteral("Tipo Cartão"), cbxTipoCartao);
    cbxTipoTEF = new QComboBox(pnlAvancado);
    cbxTipoTEF->addItems(TiposTEF);
    cbxTipoTEF->setCurrentIndex(-1);
    opcao(ckbTipoTEF, "ckbTipoTEF", QStringLiteral("TEF"), cbxTipoTEF);
    cbxRedeTEF = new QComboBox(pnlAvancado);
    // Only the position chosen here is used: SalvarAvancado takes the text from RedesNome, so the
    // order must match that list while the wording may differ.
    cbxRedeTEF->addItems({QStringLiteral("Padrão (Redecard, Visanet, Amex)."), QStringLiteral("HIPERCARD"), QStringLiteral("TECBAN")});
    cbxRedeTEF->setCurrentIndex(-1);
    opcao(ckbRedeTEF, "ckbRedeTEF", QStringLiteral("Rede TEF"), cbxRedeTEF);
    auto *adm = new QWidget(pnlAvancado);
    auto *ha = new QHBoxLayout(adm);
    ha->setContentsMargins(0, 0, 0, 0);
    edtAdmiCart = new QLineEdit(adm);
    edtAdmiCart->setObjectName(QStringLiteral("edtAdmiCart"));
    // At most five digits, so the code always fits the int it is converted to.
    edtAdmiCart->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edtAdmiCart));
    edtAdmiCart->setMaximumWidth(80);
    btnAdmiAvancado = new QPushButton(QStringLiteral("[F2]"), adm);
    // Without focus of its own, the button leaves the cursor in the code field when clicked.
    // Otherwise the click would count as leaving the field and start the lookup of a half-typed
    // code before the search opens.
    btnAdmiAvancado->setFocusPolicy(Qt::NoFocus);
    edtAdmiCartDesc = new QLineEdit(adm);
    edtAdmiCartDesc->setReadOnly(true);
    edtAdmiCartDesc->setFocusPolicy(Qt::NoFocus);
    ha->addWidget(edtAdmiCart);
    ha->addWidget(btnAdmiAvancado);
    ha->addWidget(edtAdmiCartDesc, 1);
    grupo(QStringLiteral("  NFC-e / S@T  "), "gbNFCe");
    opcao(ckbAdministradora, "ckbAdministradora", QStringLiteral("Administradora"), adm);
    opcao(ckbBandeira, "ckbBandeira", QStringLiteral("Bandeira TEF"), cbxBandeira = new QComboBox(pnlAvancado));
    opcao(ckbFinalizador, "ckbFinalizador", QStringLiteral("Finalizador"), cbxFinalizador = new QComboBox(pnlAvancado));
    auto *hb = new QHBoxLayout;
    hb->addStretch();
    btnSalvarAvancado = new QPushButton(QStringLiteral("Salvar [F5]"), pnlAvancado);
    btnSalvarAvancado->setObjectName(QStringLiteral("btnSalvarAvancado"));
    btnCancelarAvancado = new QPushButton(QStringLiteral("Cancelar [F6]"), pnlAvancado);
    btnCancelarAvancado->setObjectName(QStringLiteral("btnCancelarAvancado"));
    for (QPushButton *b : {btnSalvarAvancado, btnCancelarAvancado}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        hb->addWidget(b);
    }
    g->addLayout(hb, linha, 0, 1, 2);
    pnlAvancado->hide();
    layoutCorpo()->insertWidget(3, pnlAvancado);

    btnAvancado = new QPushButton(QStringLiteral("Avançado [F6]"), corpo());
    btnAvancado->setObjectName(QStringLiteral("btnAvancado"));
    btnAvancado->setFocusPolicy(Qt::NoFocus);
    faixaBotoes()->insertWidget(0, btnAvancado);

    QStringList titulos;
    for (const char *t : Titulos)
        titulos << QString::fromUtf8(t);
    modelo->setHorizontalHeaderLabels(titulos);
    // Gives a column a pick list and registers it in colunasLista. The three letter columns pass
    // no codes, since aoMudar works out their letter from the text. The administrator, brand and
    // payment kind lists start empty and are filled by carregarDescricoes at each listing.
    const auto lista = [this](int coluna, const QStringList &textos, const QList<int> &codigos = {}) {
        auto *d = new DelegadoLista(this);
        d->definirItens(textos, codigos);
        dbgConfig->setItemDelegateForColumn(coluna, d);
        colunasLista << coluna;
        return d;
    };
    m_redes = lista(colRedeTEF, RedesNome);
    m_tiposTef = lista(colTipoTEF, TiposTEF);
    m_tiposEletr = lista(colTipoEletronico, TiposEletr);
    m_admins = lista(colAdministradora, {});
    m_bandeiras = lista(colBandeira, {});
    m_finalizadores = lista(colFinalizador, {});
    // The question mark in the pattern lets the cell be emptied as well as hold one letter.
    for (int c = colAtivo; c <= colAutGerente; ++c)
        dbgConfig->setItemDelegateForColumn(c, new DelegadoTexto(QStringLiteral("[SsNn]?"), this));
    // As the grid has always taken them: the digits 1 to 9 only; a TEF operation such as CRT is
    // typed in the registration screen or the bulk panel.
    dbgConfig->setItemDelegateForColumn(colCallCodigo, new DelegadoTexto(QStringLiteral("[1-9]{0,10}"), this));
    dbgConfig->setItemDelegateForColumn(colTEF, new DelegadoTexto(QStringLiteral("[1-9]{0,3}"), this));

    connect(modelo, &QStandardItemModel::itemChanged, this, [this](QStandardItem *i) { aoMudar(i); });
    connect(btnConsultar, &QPushButton::clicked, this, [this] { Listar(); });
    connect(btnAvancado, &QPushButton::clicked, this, [this] { Avancado(); });
    connect(btnSalvarAvancado, &QPushButton::clicked, this, [this] { SalvarAvancado(); });
    connect(btnCancelarAvancado, &QPushButton::clicked, this, [this] { CancelarAvancado(); });
    connect(btnAdmiAvancado, &QPushButton::clicked, this, [this] {
        QVector<TChave> chave{{QStringLiteral("ADM_CODIGO"), {}}};
        if (TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Administradora"),
                                     {{QStringLiteral("Razão Social"), QStringLiteral("ADM_RAZAOSOCIAL")}},
                                     {{QStringLiteral("ADM_RAZAOSOCIAL"), QStringLiteral("Razão Social"), {}, false},
                                      {QStringLiteral("ADM_CPFCNPJ"), QStringLiteral("CNPJ"), {}, false},
                                      {QStringLiteral("ADM_CODIGO"), QStringLiteral("Código"), {}, false}},
                                     chave, QStringLiteral("CADADMINISTRADORA"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                     {{"LOJ", MDIdentity->iLOJ_CODIGO}})) {
            // setText does not move the focus, so the lookup that normally runs on leaving the
            // field is called here to fill in the name.
            edtAdmiCart->setText(chave.front().Valor);
            BuscarAdministradora();
        } else
            edtAdmiCart->setFocus();
    });
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    edtFiltro->installEventFilter(this);
    edtAdmiCart->installEventFilter(this);
    // Esc inside an open cell: the cell's editor drops what it holds (its delegate takes that
    // key), and every change of the list not yet written goes with it, the other rows' too.
    QSet<QAbstractItemDelegate *> delegados{dbgConfig->itemDelegate()};
    // Columns without a delegate of their own share the grid's default one, already in the set.
    // The set keeps each delegate once, so one Esc is answered by one call.
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (QAbstractItemDelegate *d = dbgConfig->itemDelegateForColumn(c))
            delegados.insert(d);
    for (QAbstractItemDelegate *d : std::as_const(delegados))
        connect(d, &QAbstractItemDelegate::closeEditor, this, [this](QWidget *, QAbstractItemDelegate::EndEditHint dica) {
            // RevertModelCache is the hint a delegate sends when editing is given up with Esc; an
            // editor closed by Enter or Tab carries another hint and keeps its change.
            if (dica == QAbstractItemDelegate::RevertModelCache && temPendentes())
                DescartarPendentes();
        });
}

// Runs the form as a modal dialog. Stores are loaded first, then the permission is read for the
// current store; zero or less stops before the access is logged or any list is read. The grid
// opens empty, as rows are read only when the operator asks for a listing.
void TfrmConfigTipoFinalizador::ExibirForm()
{
    TfrmConfigTipoFinalizador frm;
    const QString chave = QStringLiteral("frmConfigTipoFinalizador");
    if (!frm.preencherLojas(chave))
        return;
    frm.configurarMenuFiscal();
    TMDCore &md = ModuloAtual();
    frm.iPermissao = Untfuncoes::FiltrarUsuario(MDIdentity(md).iLOJ_CODIGO, MDIdentity(md).sUSU_NOME, chave);
    if (frm.iPermissao <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    frm.aplicarPermissoes();
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, 16, 4, QString());
    // The bulk panel's lists: the store's brands and every NFC-e kind of the store, by description.
    QStringList textos;
    MDDatabase(md).PreencherCombo(textos, frm.sCodBandeira, QStringLiteral("BND_DESCRICAO"), QStringLiteral("CADBANDEIRATEFNFC"),
                      QStringLiteral("LOJ_CODIGO = :LOJ"), QStringLiteral("BND_DESCRICAO"), QStringLiteral("BND_CODIGO"), false,
                      {{"LOJ", MDIdentity(md).iLOJ_CODIGO}});
    // The combo shows the descriptions, while sCodBandeira holds the codes in the same order.
    // SalvarAvancado goes from the chosen position to the code, so neither may be sorted or
    // filtered alone. The same holds for cbxFinalizador and sCodFinalizador.
    frm.cbxBandeira->addItems(textos);
    textos.clear();
    MDDatabase(md).PreencherCombo(textos, frm.sCodFinalizador, QStringLiteral("FNF_DESCRICAO"), QStringLiteral("CADFINALIZADORNFCE"),
                      QStringLiteral("LOJ_CODIGO = :LOJ"), QStringLiteral("FNF_DESCRICAO"), QStringLiteral("FNF_CODIGO"), false,
                      {{"LOJ", MDIdentity(md).iLOJ_CODIGO}});
    frm.cbxFinalizador->addItems(textos);
    // Filling an empty combo selects its first entry. Going back to -1 makes "nothing chosen"
    // visible to the checks in SalvarAvancado.
    frm.cbxBandeira->setCurrentIndex(-1);
    frm.cbxFinalizador->setCurrentIndex(-1);
    frm.exec();
}

// With gb_Sincronismo on, these five options cannot be ticked, so the bulk panel cannot change
// them. Listar locks the same five columns in the grid; the two lists must be kept equal, or a
// value locked in one place could be changed in the other.
void TfrmConfigTipoFinalizador::aplicarPermissoes()
{
    if (MDConfigFiscal->gb_Sincronismo)
        for (QCheckBox *c : {ckbAtivo, ckbCVale, ckbEmitCVale, ckbDebito, ckbTipoTEF})
            c->setEnabled(false);
}

void TfrmConfigTipoFinalizador::cbxLojaClick()
{
    const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    // A refused choice returns before iLOJ_CODIGO is touched, so the former store stays current.
    if (l <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    MDIdentity->iLOJ_CODIGO = l;
}

// Refreshes the pick lists of administrators, brands and payment kinds for the chosen store. Only
// active administrators and kinds are offered; brands have no such condition.
void TfrmConfigTipoFinalizador::carregarDescricoes()
{
    TMDCore &md = ModuloAtual();
    // Each query names its columns CODIGO and TEXTO, which lets one reader serve three tables. If
    // a query fails, the list is set empty rather than left with the entries of an earlier
    // listing.
    const auto ler = [&](DelegadoLista *d, const QString &sql) {
        QStringList textos;
        QList<int> codigos;
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLOJ_CODIGO}}) == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next()) {
                codigos << int(ds->FieldByName(QStringLiteral("CODIGO")).asInteger());
                textos << ds->FieldByName(QStringLiteral("TEXTO")).asString().trimmed();
            }
        d->definirItens(textos, codigos);
    };
    ler(m_admins, QStringLiteral("SELECT ADM_CODIGO AS CODIGO, ADM_RAZAOSOCIAL AS TEXTO FROM CADADMINISTRADORA "
                                 "WHERE LOJ_CODIGO = :LOJ AND ADM_ATIVO = 'S' ORDER BY ADM_RAZAOSOCIAL"));
    ler(m_bandeiras, QStringLiteral("SELECT BND_CODIGO AS CODIGO, BND_DESCRICAO AS TEXTO FROM CADBANDEIRATEFNFC "
                                    "WHERE LOJ_CODIGO = :LOJ ORDER BY BND_DESCRICAO"));
    ler(m_finalizadores, QStringLiteral("SELECT FNF_CODIGO AS CODIGO, FNF_DESCRICAO AS TEXTO FROM CADFINALIZADORNFCE "
                                        "WHERE LOJ_CODIGO = :LOJ AND FNF_ATIVO = 'S' ORDER BY FNF_DESCRICAO"));
}

// Writes what is pending, then rebuilds the grid from the database with the present filter.
// Writing has to come first because m_pendentes identifies changes by row number, and after the
// reload those numbers belong to other records. If the write fails, the reading is not done.
void TfrmConfigTipoFinalizador::Listar()
{
    if (!GravarPendentes())
        return;
    TMDCore &md = ModuloAtual();
    // The name is matched from its start: "CAR" becomes "CAR%" and finds CARTAO but not VALE CAR.
    // An empty field leaves "%", which matches every name.
    m_nome = edtFiltro->text().trimmed() + QLatin1Char('%');
    const int t = cbxFiltroTipoCart->currentIndex();
    m_tipo = t >= 0 && t < 4 ? CodTiposEletr.value(t) : QStringLiteral("%");
    carregarDescricoes();
    m_carregando = true;
    modelo->removeRows(0, modelo->rowCount());
    DataSetPtr ds;
    QStringList cols;
    // A column shared by a code and its description is asked for once, so the 22 entries of the
    // table become 19 columns in the SELECT.
    for (const char *c : Colunas)
        if (!cols.contains(QLatin1String(c)))
            cols << QLatin1String(c);
    // The payment methods belong to iLojaPadrao, and GravarPendentes updates them under that same
    // store. The descriptions come from iLOJ_CODIGO, the store chosen in the list. Both statements
    // on CADFINALIZADOR must keep using the same store, or an edit would land on another store's
    // record.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT %1 FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ AND FIN_NOME LIKE :NOME AND "
                                    "FIN_TIPOELETRONICO LIKE :TIPO AND FIN_ATIVO = 'S' ORDER BY FIN_CODIGO")
                         .arg(cols.join(QStringLiteral(", "))),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"NOME", m_nome}, {"TIPO", m_tipo}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QList<QStandardItem *> linha;
            const auto valor = [&](int c) { return ds->FieldByName(QLatin1String(Colunas[c])).asString().trimmed(); };
            // Turns a stored letter into its text: D in the electronic type is found at position 2
            // and shows "Débito". An unknown letter shows a blank cell but stays in UserRole, and
            // since only changed cells are written, the stored value is not lost by listing it.
            const auto descricao = [&](int c, const QStringList &textos, const QStringList &codigos) {
                const int i = int(codigos.indexOf(valor(c).toUpper()));
                auto *item = new QStandardItem(i >= 0 ? textos.value(i) : QString());
                item->setData(valor(c), Qt::UserRole);
                return item;
            };
            for (int c = 0; c < colTotal; ++c) {
                QStandardItem *item;
                if (c == colRedeTEF)
                    item = descricao(c, RedesNome, CodRedes);
                else if (c == colTipoTEF)
                    item = descricao(c, TiposTEF, CodTiposTEF);
                else if (c == colTipoEletronico)
                    item = descricao(c, TiposEletr, CodTiposEletr);
                else if (c == colAdministradora || c == colBandeira || c == colFinalizador)
                    item = new QStandardItem; // filled below from the code column
                else
                    item = new QStandardItem(valor(c));
                linha << item;
            }
            modelo->appendRow(linha);
        }
    // The descriptions of the codes, from the chosen store's tables.
    const auto descrever = [this](int codCol, int descCol, const QString &sql) {
        TMDCore &m = ModuloAtual();
        QMap<int, QString> textos;
        DataSetPtr d;
        if (MDDatabase(m).Consultar(sql, d, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}}) == TMDDatabase::rsOk)
            for (d->First(); !d->Eof(); d->Next())
                textos.insert(int(d->FieldByName(QStringLiteral("CODIGO")).asInteger()),
                              d->FieldByName(QStringLiteral("TEXTO")).asString().trimmed());
        for (int r = 0; r < modelo->rowCount(); ++r) {
            const int cod = modelo->item(r, codCol)->text().toInt();
            modelo->item(r, descCol)->setText(textos.value(cod));
            // An empty or NULL code reads as 0 and leaves UserRole without a value, which is the
            // form GravarPendentes stores as NULL.
            modelo->item(r, descCol)->setData(cod > 0 ? QVariant(cod) : QVariant(), Qt::UserRole);
        }
    };
    descrever(colAdmCodigo, colAdministradora,
              QStringLiteral("SELECT ADM_CODIGO AS CODIGO, ADM_RAZAOSOCIAL AS TEXTO FROM CADADMINISTRADORA WHERE LOJ_CODIGO = :LOJ AND ADM_ATIVO = 'S'"));
    descrever(colBndCodigo, colBandeira,
              QStringLiteral("SELECT BND_CODIGO AS CODIGO, BND_DESCRICAO AS TEXTO FROM CADBANDEIRATEFNFC WHERE LOJ_CODIGO = :LOJ"));
    descrever(colFnfCodigo, colFinalizador,
              QStringLiteral("SELECT FNF_CODIGO AS CODIGO, FNF_DESCRICAO AS TEXTO FROM CADFINALIZADORNFCE WHERE LOJ_CODIGO = :LOJ AND FNF_ATIVO = 'S'"));
    // Who may change what.
    const bool sinc = MDConfigFiscal(md).gb_Sincronismo;
    for (int r = 0; r < modelo->rowCount(); ++r)
        for (int c = 0; c < colTotal; ++c) {
            // Level 2 is needed to edit. Code and name are fixed, and the three code columns
            // change only through the description to their right.
            bool editavel = iPermissao >= 2 && c != colCodigo && c != colNome && c != colAdmCodigo && c != colBndCodigo
                            && c != colFnfCodigo;
            if (sinc && (c == colAtivo || c == colCVale || c == colEmitCVale || c == colDebito || c == colTipoTEF))
                editavel = false;
            // Changing an item's flags also fires itemChanged, so this loop must run while
            // m_carregando is still set; otherwise every cell of the list would be noted as a
            // pending change.
            modelo->item(r, c)->setEditable(editavel);
        }
    dbgConfig->resizeColumnsToContents();
    m_carregando = false;
    m_pendentes.clear();
}

// Receives every change of the grid, typed, picked or set in bulk, completes the related code and
// notes the cell for GravarPendentes. Nothing is written here.
void TfrmConfigTipoFinalizador::aoMudar(QStandardItem *item)
{
    if (m_carregando)
        return;
    const int c = item->column(), r = item->row();
    // The corrections below change items themselves and would call this method again. The flag
    // stops that, and it also keeps the code column out of the pending set, so the shared database
    // column is assigned only once in the UPDATE.
    m_carregando = true;
    if (colunaFlag(c))
        item->setText(item->text().toUpper());
    // A chosen text sets its code at once.
    if (c == colRedeTEF || c == colTipoTEF || c == colTipoEletronico) {
        const QStringList &textos = c == colRedeTEF ? RedesNome : (c == colTipoTEF ? TiposTEF : TiposEletr);
        const QStringList &codigos = c == colRedeTEF ? CodRedes : (c == colTipoTEF ? CodTiposTEF : CodTiposEletr);
        // "Voucher" is found at position 3 and becomes V. A text that is not in the list leaves an
        // empty code, which is written as NULL.
        const int i = int(textos.indexOf(item->text()));
        item->setData(i >= 0 ? codigos.value(i) : QString(), Qt::UserRole);
    } else if (c == colAdministradora || c == colBandeira || c == colFinalizador) {
        const QVariant cod = item->data(Qt::UserRole);
        // The code column is the one immediately before its description, so c - 1 reaches it. A
        // description without a code empties that cell too.
        modelo->item(r, c - 1)->setText(cod.isValid() ? QString::number(cod.toInt()) : QString());
    }
    m_carregando = false;
    // Cells are gathered by row, and a cell changed twice is noted once. Only its position is
    // kept; the value is read from the grid at the moment of writing.
    m_pendentes[r].insert(c);
}

// Writes the noted cells with one UPDATE per changed row, all inside one transaction, so either
// every row is stored or none is. True also means there was nothing to write. After a failure the
// notes are cleared as well, so a second call finds nothing pending and returns true.
bool TfrmConfigTipoFinalizador::GravarPendentes()
{
    if (m_pendentes.isEmpty())
        return true;
    TMDCore &md = ModuloAtual();
    MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    for (auto it = m_pendentes.cbegin(); it != m_pendentes.cend(); ++it) {
        const int r = it.key();
        QStringList sets;
        SqlParams p{{"LOJ", MDIdentity(md).iLojaPadrao}, {"FIN", modelo->item(r, colCodigo)->text().toInt()}};
        for (int c : it.value()) {
            const QString coluna = QLatin1String(Colunas[c]);
            // The parameter is named after the grid column, which keeps names distinct within a
            // row. A change in column 3 gives "FIN_ATIVO = :P3", and one in the administrator
            // column, 14, gives "ADM_CODIGO = :P14".
            const QString nome = QStringLiteral("P%1").arg(c);
            QStandardItem *item = modelo->item(r, c);
            SqlValue v;
            // The letter columns store the code from UserRole, never the text on screen.
            if (c == colRedeTEF || c == colTipoTEF || c == colTipoEletronico)
                v = item->data(Qt::UserRole).toString().isEmpty() ? SqlValue() : SqlValue(item->data(Qt::UserRole).toString());
            else if (c == colAdministradora || c == colBandeira || c == colFinalizador)
                v = item->data(Qt::UserRole).isValid() ? SqlValue(item->data(Qt::UserRole).toInt()) : SqlValue();
            else if (c == colIntegracao)
                v = item->text().trimmed().isEmpty() ? SqlValue() : SqlValue(item->text().trimmed().toInt());
            else
                v = SqlValue(item->text());
            const QString atribuicao = QStringLiteral("%1 = :%2").arg(coluna, nome);
            if (!sets.contains(atribuicao))
                sets << atribuicao;
            p.emplace_back(nome, v);
        }
        if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADFINALIZADOR SET %1 WHERE LOJ_CODIGO = :LOJ AND FIN_CODIGO = :FIN")
                               .arg(sets.join(QStringLiteral(", "))),
                           0, TMDDatabase::ibtPrincipal, p)
            != TMDDatabase::rsOk) {
            // Undoes the rows already updated in this round, not just the one that failed.
            MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            m_pendentes.clear();
            return false;
        }
    }
    MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    m_pendentes.clear();
    return true;
}

void TfrmConfigTipoFinalizador::DescartarPendentes()
{
    // Has to come before Listar, which begins by writing whatever is still noted; the changes
    // being dropped would be stored instead.
    m_pendentes.clear();
    if (modelo->rowCount() > 0) {
        const QString nome = edtFiltro->text();
        Listar();
        edtFiltro->setText(nome);
    }
}

// Locks the rest of the window while the bulk panel is open and frees it afterwards. With the grid
// and filter disabled, the rows the panel will change stay the ones the operator saw when opening
// it.
void TfrmConfigTipoFinalizador::habilitarPartes(bool sim)
{
    faixaLoja()->setEnabled(sim);
    dbgConfig->setEnabled(sim);
    btnAvancado->setEnabled(sim);
    btnFechar->setEnabled(sim);
    edtFiltro->setEnabled(sim);
    cbxFiltroTipoCart->setEnabled(sim);
    btnConsultar->setEnabled(sim);
}

// Opens the bulk panel with every option cleared, so nothing from an earlier use is applied by
// accident. It needs at least one listed row, because the panel acts on the rows in the grid.
void TfrmConfigTipoFinalizador::Avancado()
{
    if (modelo->rowCount() == 0)
        return;
    // The grid is read-only below full access, and so are its rows in bulk.
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    // findChildren searches at all depths, so the boxes inside the TEF and NFC-e groups are
    // included. Unticking a box also disables its field.
    for (QCheckBox *c : pnlAvancado->findChildren<QCheckBox *>())
        c->setChecked(false);
    for (QLineEdit *e : {edtCallCodigo, edtTEFAvancado, edtAdmiCart, edtAdmiCartDesc})
        e->clear();
    for (QComboBox *c : {cbxTipoCartao, cbxTipoTEF, cbxRedeTEF, cbxBandeira, cbxFinalizador})
        c->setCurrentIndex(-1);
    pnlAvancado->show();
    habilitarPartes(false);
}

void TfrmConfigTipoFinalizador::CancelarAvancado()
{
    pnlAvancado->hide();
    habilitarPartes(true);
    dbgConfig->setFocus();
}

// Checks the typed administrator code against the chosen store and shows its name. An empty field
// counts as valid and clears the name; SalvarAvancado is the one that insists on a value when the
// option is ticked.
bool TfrmConfigTipoFinalizador::BuscarAdministradora()
{
    const QString t = edtAdmiCart->text().trimmed();
    if (t.isEmpty()) {
        edtAdmiCartDesc->clear();
        return true;
    }
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    // Zero is refused without asking the database, as is text that does not convert.
    if (t.toInt() > 0
        && MDDatabase(md).Consultar(QStringLiteral("SELECT ADM_RAZAOSOCIAL FROM CADADMINISTRADORA WHERE LOJ_CODIGO = :LOJ AND ADM_CODIGO = :ADM"), ds,
                        TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"ADM", t.toInt()}})
               == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        edtAdmiCartDesc->setText(ds->FieldByName(QStringLiteral("ADM_RAZAOSOCIAL")).asString().trimmed());
        return true;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Administradora não cadastrada."));
    // The field is emptied before the focus returns to it, so the operator can leave it again
    // without getting the same message.
    edtAdmiCart->clear();
    edtAdmiCartDesc->clear();
    edtAdmiCart->setFocus();
    return false;
}

// Applies the ticked options to every row now in the grid, that is, to the result of the last
// filter. All checks come before the first change, so a refusal leaves the grid untouched and the
// panel open. The values pass through the same itemChanged and GravarPendentes path as single
// edits.
void TfrmConfigTipoFinalizador::SalvarAvancado()
{
    struct Regra { QCheckBox *opcao; bool vazio; QWidget *campo; const char *texto; };
    const Regra regras[] = {
        {ckbCallCodigo, edtCallCodigo->text().trimmed().isEmpty(), edtCallCodigo, "Informe um valor para Código Call Center."},
        {ckbTEF, edtTEFAvancado->text().trimmed().isEmpty(), edtTEFAvancado, "Informe um valor para Operação Tef."},
        {ckbTipoCartao, cbxTipoCartao->currentIndex() < 0, cbxTipoCartao, "Informe um valor para Tipo de Cartão."},
        {ckbTipoTEF, cbxTipoTEF->currentIndex() < 0, cbxTipoTEF, "Informe um valor para TEF."},
        {ckbRedeTEF, cbxRedeTEF->currentIndex() < 0, cbxRedeTEF, "Informe um valor para Rede TEF."},
        {ckbAdministradora, edtAdmiCart->text().trimmed().isEmpty(), edtAdmiCart, "Informe um valor para Administradora."},
        {ckbBandeira, cbxBandeira->currentIndex() < 0, cbxBandeira, "Informe um valor para Bandeira TEF."},
        {ckbFinalizador, cbxFinalizador->currentIndex() < 0, cbxFinalizador, "Informe um valor para Finalizador."},
    };
    bool algum = false;
    for (QCheckBox *c : pnlAvancado->findChildren<QCheckBox *>())
        algum = algum || c->isChecked();
    if (!algum) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione pelo menos uma das opções antes de prosseguir."));
        return;
    }
    // Rules are tried in the order of the table, and the first one broken shows its message and
    // gets the focus. An option left unticked is never checked.
    for (const Regra &r : regras)
        if (r.opcao->isChecked() && r.vazio) {
            Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(r.texto));
            r.campo->setFocus();
            return;
        }
    // F5 and the save button do not take the focus from the code field, so a code just typed may
    // not have been looked up yet. This call checks it and also fills edtAdmiCartDesc, whose text
    // is put in the grid below.
    if (ckbAdministradora->isChecked() && !BuscarAdministradora())
        return;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    // Puts text and code into a cell in a single call. aoMudar reads the code from UserRole as
    // soon as a description changes, so setting the text first and the code after would let it
    // copy the old code. The letter columns pass no code here: aoMudar derives it from the text.
    const auto definir = [this](int r, int c, const QString &texto, const QVariant &codigo = {}) {
        QStandardItem *item = modelo->item(r, c);
        QMap<int, QVariant> dados = modelo->itemData(item->index());
        dados[Qt::DisplayRole] = texto;
        dados[Qt::EditRole] = texto;
        if (codigo.isValid() || c == colAdministradora || c == colBandeira || c == colFinalizador)
            dados[Qt::UserRole] = codigo;
        modelo->setItemData(item->index(), dados);
    };
    const auto sim = [](QComboBox *c) { return sn(c); };
    for (int r = 0; r < modelo->rowCount(); ++r) {
        // Up to ten digits can be typed, and 9999999999 does not fit a 32-bit int, hence the
        // 64-bit conversion. Passing through a number also removes leading zeros: "0012" is stored
        // as "12".
        if (ckbCallCodigo->isChecked())
            definir(r, colCallCodigo, QString::number(edtCallCodigo->text().trimmed().toLongLong()));
        const std::pair<QCheckBox *, std::pair<QComboBox *, int>> flags[] = {
            {ckbAtivo, {cbxAtivo, colAtivo}}, {ckbCVale, {cbxCVale, colCVale}}, {ckbEmitCVale, {cbxEmitCVale, colEmitCVale}},
            {ckbDebito, {cbxDebito, colDebito}}, {ckbDadosAdicionais, {cbxDadosAdicionais, colDadosAdicionais}},
            {ckbAutGerente, {cbxAutGerente, colAutGerente}}};
        for (const auto &[opcao, par] : flags)
            if (opcao->isChecked())
                definir(r, par.second, sim(par.first));
        if (ckbTEF->isChecked())
            definir(r, colTEF, edtTEFAvancado->text().trimmed());
        if (ckbTipoCartao->isChecked())
            definir(r, colTipoEletronico, TiposEletr.value(cbxTipoCartao->currentIndex()));
        if (ckbTipoTEF->isChecked())
            definir(r, colTipoTEF, TiposTEF.value(cbxTipoTEF->currentIndex()));
        if (ckbRedeTEF->isChecked())
            definir(r, colRedeTEF, RedesNome.value(cbxRedeTEF->currentIndex()));
        // The name comes from the lookup and the number from the typed field; aoMudar then copies
        // the number into the code column.
        if (ckbAdministradora->isChecked())
            definir(r, colAdministradora, edtAdmiCartDesc->text(), edtAdmiCart->text().trimmed().toInt());
        if (ckbBandeira->isChecked())
            definir(r, colBandeira, cbxBandeira->currentText(), sCodBandeira.value(cbxBandeira->currentIndex()).toInt());
        if (ckbFinalizador->isChecked())
            definir(r, colFinalizador, cbxFinalizador->currentText(), sCodFinalizador.value(cbxFinalizador->currentIndex()).toInt());
    }
    // Written (a failure has been shown and its changes dropped), then read again with the same filter.
    (void)GravarPendentes();
    // If the write above failed, its notes are already cleared, so this call goes straight to
    // reading and the grid returns to the stored values.
    Listar();
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
    CancelarAvancado();
}

void TfrmConfigTipoFinalizador::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        const int k = e->key();
        // Tested before the plain F6 below, because the key has two meanings: it closes the panel
        // when open and opens it when closed.
        if (pnlAvancado->isVisible() && (k == Qt::Key_F5 || k == Qt::Key_F6)) {
            k == Qt::Key_F5 ? SalvarAvancado() : CancelarAvancado();
            return;
        }
        if (k == Qt::Key_F6) {
            Avancado();
            return;
        }
        // F2 looks up an administrator only with the cursor in its code field; the filter field
        // answers its own F2 in eventFilter.
        if (k == Qt::Key_F2 && focusWidget() == edtAdmiCart) {
            btnAdmiAvancado->click();
            return;
        }
        // Esc inside an open cell drops the unwritten changes (the cell's editor, above); a change
        // already posted by leaving its cell is never dropped from here: Esc steps back (the base).
        if (k == Qt::Key_Escape && focusWidget() == dbgConfig && edtFiltro->isEnabled()) {
            edtFiltro->setFocus();
            return;
        }
    }
    GradeFinalizadores::keyPressEvent(e);
}

// Catches two events of single fields that keyPressEvent cannot tell apart or does not receive:
// the keys that start a listing and the loss of focus of the administrator code.
bool TfrmConfigTipoFinalizador::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtFiltro && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_F2 || k == Qt::Key_Return || k == Qt::Key_Enter) {
            Listar();
            // Returning true ends the key here, so Enter does not travel on to the dialog and set
            // off something else there.
            return true;
        }
    }
    // The code is checked on leaving the field only while the panel and the window are on screen,
    // so the message is not raised once either has been hidden.
    if (o == edtAdmiCart && e->type() == QEvent::FocusOut && pnlAvancado->isVisible() && isVisible())
        BuscarAdministradora();
    return GradeFinalizadores::eventFilter(o, e);
}

// Accepting and rejecting a QDialog both end in done, so changes still pending are written however
// the form is closed. This must come before the base call, while the grid that holds the values is
// still in use.
void TfrmConfigTipoFinalizador::done(int r)
{
    (void)GravarPendentes(); // a failed write has been shown and its changes dropped
    GradeFinalizadores::done(r);
}
