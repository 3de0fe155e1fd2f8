/*
 * Runs the product registration screen, where a code or barcode typed by the user becomes a
 * product open for insertion or editing. m_produto holds the open records, and the controls and
 * grids are filled from them. AnalisarModoTabela() is the centre: it opens the product, loads the
 * controls, sets cEstadoTabela to 'I' or 'E', and then applies the rules that enable or clear
 * dependent fields. voltar() returns to 'B', the state with no product open. m_carregando silences
 * the focus checks while fields are filled by code. The store's settings must be applied by
 * aposEscolherLoja() before a product is opened, since they decide which fields are shown.
 */
#include "backoffice/catalogue/ui/TfrmCadProduto.h"
#include "core/EscolhaArquivo.h"

#include "backoffice/catalogue/ImagemCatalogo.h"
#include "backoffice/catalogue/CatalogoRetaguarda.h"
#include "backoffice/catalogue/ui/TfrmCadProdutoNivel.h"
#include "backoffice/catalogue/ui/TfrmPesqProduto.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDLojas.h"
#include "core/TMDRetaguarda.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

// Returns a reference to a static function object, so assigning to it replaces the image picker
// for the whole program.
std::function<QString(QWidget *)> &TfrmCadProduto::escolherImagem()
{
    static std::function<QString(QWidget *)> f = [](QWidget *pai) {
        Q_UNUSED(pai); // the dialog belongs to the window at work
        return Untfuncoes::AbrirArquivo(QStringLiteral("Selecione um arquivo de imagem para o Grupo de Produto"), QString(),
                                        QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif)"));
    };
    return f;
}

TfrmCadProduto::TfrmCadProduto(QWidget *parent)
    : TCadPadrao(QStringLiteral("Cadastro de Produto"), parent), m_produto(std::make_unique<TMDRetaguardaProduto>(ModuloAtual()))
{
    setObjectName(QStringLiteral("frmCadProduto"));
    definirTabela(QStringLiteral("CADPRODUTO"), QStringLiteral("PRO_CODIGO"));
    // A barcode is typed in the code field too.
    edtCodigo()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), edtCodigo()));
    edtCodigo()->setMaximumWidth(160);
    edtCodigo()->setToolTip(QStringLiteral("Digite o código ou o código de barras do produto."));
    montarTela();
    // Drops the connections that already lead from these three controls to this object, so that
    // one click does not run two handlers. It comes after montarTela(), so a connection made there
    // for the same controls would be lost too.
    disconnect(btnSalvar(), nullptr, this, nullptr);
    disconnect(btnExcluir(), nullptr, this, nullptr);
    disconnect(cbxLoja(), nullptr, this, nullptr);
    connect(btnSalvar(), &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnExcluir(), &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(cbxLoja(), &QComboBox::activated, this, [this] { cbxLojaClickProduto(); });
    resize(980, 700);
}

TfrmCadProduto::~TfrmCadProduto() = default;

// Opens the screen modally for the stores this user may work with, and returns without showing
// anything when the list of stores cannot be filled. Visibility that depends on general settings
// is decided here, before exec(); what depends on the store waits for showEvent().
void TfrmCadProduto::ExibirForm(int iPRO_CODIGO, const QString &sFrmName, const QString &CampoControle)
{
    TMDCore &md = ModuloAtual();
    (void)TMDRetaguarda::Criar(MDDatabase(md)); // left in place for the other back-office screens
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, sFrmName))
        return;
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadProduto f;
    f.cbxLoja()->addItems(lojas);
    // Setting the index from code does not emit activated(), so the store handler does not run
    // here. showEvent() applies the store's settings instead.
    f.cbxLoja()->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    f.ckbBalanca->setEnabled(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_BALANCA")) == QLatin1String("S"));
    if (MDConfigFiscal(md).gb_SISTHMLG) {
        // The casts give the list a single element type; a braced list of different widget classes
        // would not compile in this loop.
        for (QWidget *w : {static_cast<QWidget *>(f.dbeDescReduzida), static_cast<QWidget *>(f.ckbMicroTerminal),
                           static_cast<QWidget *>(f.dbeValorCombo), static_cast<QWidget *>(f.lblValorCombo),
                           static_cast<QWidget *>(f.ckbPRO_MIXPRODUTO), static_cast<QWidget *>(f.ckbPRO_CONSIDVLRPRODPRINCIPAL),
                           static_cast<QWidget *>(f.ckbPRO_COMPAUTOMATICAMENTE), static_cast<QWidget *>(f.dbedtCodiProdRefe),
                           static_cast<QWidget *>(f.btnCodiProdRefe), static_cast<QWidget *>(f.edtPRODREFERENCIA_DESCRICAO),
                           static_cast<QWidget *>(f.lblProdReferencia)})
            w->setVisible(false);
        // removeTab() takes the page out of the tab widget without deleting it, so tsImagem and
        // the controls on it remain valid pointers.
        f.pgcProduto->removeTab(f.pgcProduto->indexOf(f.tsImagem));
    }
    // Any answer other than "S", including an empty one, hides the main product fields.
    // AnalisarModoTabela() checks their visibility before placing the focus.
    if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_TRABPRODUTOPRINCIPAL")) != QLatin1String("S"))
        for (QWidget *w : {static_cast<QWidget *>(f.dbedtCodProdPrinc), static_cast<QWidget *>(f.btnCodProdPrinc),
                           static_cast<QWidget *>(f.edtPRODPRINCIPAL_DESCRICAO), static_cast<QWidget *>(f.ckbPRO_CONSIDVLRPRODPRINCIPAL),
                           static_cast<QWidget *>(f.lblProdPrincipal)})
            w->setVisible(false);
    f.pgcProduto->setCurrentWidget(f.tsNiveis);
    // Zero or a negative code means no product was asked for, and the code field stays empty.
    if (iPRO_CODIGO > 0)
        f.edtCodigo()->setText(QString::number(iPRO_CODIGO));
    Untfuncoes::CriarTelaAlphaBlend();
    f.exec();
    Untfuncoes::FecharTelaAlphaBlend();
}

// The base class goes first. The store set by ExibirForm() then gets its settings and lists
// applied, as if the user had chosen it.
void TfrmCadProduto::showEvent(QShowEvent *e)
{
    TCadPadrao::showEvent(e);
    if (loja() > 0)
        aposEscolherLoja();
}

// The base class handles the choice first; aposEscolherLoja() then works from the store number in
// the identity module, not from the combo.
void TfrmCadProduto::cbxLojaClickProduto()
{
    cbxLojaClick();
    aposEscolherLoja();
}

// Adapts the screen to the current store and refills the lists. It must run again on a change of
// store, because part of the lists is filtered by store. Without a valid store it leaves the
// screen as it is.
void TfrmCadProduto::aposEscolherLoja()
{
    TMDCore &md = ModuloAtual();
    if (MDIdentity(md).iLOJ_CODIGO <= 0)
        return;
    bUmNivel = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_UMNIVEL")) == QLatin1String("S");
    bPrioridade = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_COMBPRIORIDADE")) == QLatin1String("S");
    aplicarSincronismo();
    // Prices are edited in one of two places. With bUmNivel on, the price field is shown and the
    // levels tab hidden; with it off, the reverse. The combo price also stays hidden while
    // gb_SISTHMLG is on, in line with ExibirForm().
    dbeValor->setVisible(bUmNivel);
    lblValor->setVisible(bUmNivel);
    dbeValorCombo->setVisible(bUmNivel && !MDConfigFiscal(md).gb_SISTHMLG);
    lblValorCombo->setVisible(bUmNivel && !MDConfigFiscal(md).gb_SISTHMLG);
    pgcProduto->setTabVisible(pgcProduto->indexOf(tsNiveis), !bUmNivel);
    tsNiveis->setEnabled(!bUmNivel);
    dbePrioridade->setVisible(bPrioridade);
    dbePrioridade->setEnabled(bPrioridade);
    preencherListas();
    if (MDIdentity(md).gb_PDVTrabNotaFiscCons && MDIdentity(md).gb_NFCSAT)
        dbeCST->setMaxLength(2);
    edtCodigo()->setFocus();
}

// Locks the registration fields while gb_Sincronismo is on. LimparDados() repeats the rule for the
// group and the prices, so a change here has to be made there as well.
void TfrmCadProduto::aplicarSincronismo()
{
    const TMDCore &md = ModuloAtual();
    const bool livre = !MDConfigFiscal(md).gb_Sincronismo;
    for (QWidget *w : {static_cast<QWidget *>(dbedtCodGrupo), static_cast<QWidget *>(ckbProdAtivo),
                       static_cast<QWidget *>(dbeDescricao), static_cast<QWidget *>(dbeUnidade),
                       static_cast<QWidget *>(ckbAcompanhamento), static_cast<QWidget *>(ckbPRO_PARTICIPATC),
                       static_cast<QWidget *>(dbedtCodiProdRefe), static_cast<QWidget *>(btnCodGrupo),
                       static_cast<QWidget *>(btnCodProdPrinc), static_cast<QWidget *>(btnCodiProdRefe),
                       static_cast<QWidget *>(ckbPRO_MIXPRODUTO), static_cast<QWidget *>(ckbPRO_COMPAUTOMATICAMENTE),
                       static_cast<QWidget *>(ckbPRO_CONSIDVLRPRODPRINCIPAL), static_cast<QWidget *>(edtGRP_DESCRICAO),
                       static_cast<QWidget *>(edtPRODPRINCIPAL_DESCRICAO), static_cast<QWidget *>(edtPRODREFERENCIA_DESCRICAO),
                       static_cast<QWidget *>(dbedtCodProdPrinc), static_cast<QWidget *>(ckbTrabRestHora)})
        w->setEnabled(livre);
    // Prices have an exception of their own: with gb_Sincronismo and bCFG_SINCALTPRECO both on,
    // the description is locked but the price can still be changed.
    const bool preco = livre || MDSettings(md).bCFG_SINCALTPRECO;
    dbeValor->setEnabled(preco);
    dbeValorCombo->setEnabled(preco);
}

void TfrmCadProduto::preencherListas()
{
    TMDCore &md = ModuloAtual();
    // Fills a combo from a query whose first column is the code, kept as item data, and whose
    // second is the text shown. A new query must keep that column order. If the query fails, the
    // combo is left empty.
    auto encher = [&](QComboBox *c, const QString &sql, const SqlParams &p = {}) {
        c->clear();
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
            return;
        for (ds->First(); !ds->Eof(); ds->Next())
            c->addItem(ds->Field(1).asString().trimmed(), ds->Field(0).asString().trimmed());
        // Adding the first item to an empty combo selects it, so the selection is removed to keep
        // an unfilled field from looking like a choice.
        c->setCurrentIndex(-1);
    };
    const SqlParams loja{{"L", MDIdentity(md).iLOJ_CODIGO}};
    encher(dbcbxDeptoImpr, QStringLiteral("SELECT DPI_CODIGO, DPI_DESCRICAO FROM CADDEPTOIMPRESSAO WHERE LOJ_CODIGO = :L ORDER BY DPI_CODIGO"), loja);
    encher(dbcbxTRP, QStringLiteral("SELECT TRP_CODIGO, TRP_DESCRICAO || ' - ' || TRP_CODIGO FROM CADTRP WHERE LOJ_CODIGO = :L ORDER BY TRP_CODIGO"), loja);
    // From here on the tables are not filtered by store. They list active rows, except the last
    // one, which has no such filter.
    encher(dbcbxOCS_CODIGO, QStringLiteral("SELECT OCS_CODIGO, OCS_DESCRICAO FROM CADORIGEMCST WHERE OCS_ATIVO = 'S' ORDER BY OCS_CODIGO"));
    encher(dbcbxCSO_CODIGO, QStringLiteral("SELECT CSO_CODIGO, CSO_DESCRICAO FROM CADCSOSN WHERE CSO_ATIVO = 'S' ORDER BY CSO_CODIGO"));
    encher(dbcbxPIS_CST, QStringLiteral("SELECT PIS_CST, PIS_CSTDESCRICAO FROM CADCSTPIS WHERE PIS_ATIVO = 'S' ORDER BY PIS_CST"));
    encher(bdcbxCOF_CST, QStringLiteral("SELECT COF_CST, COF_CSTDESCRICAO FROM CADCSTCOFINS WHERE COF_ATIVO = 'S' ORDER BY COF_CST"));
    encher(bdcbxCMI_CODIGO, QStringLiteral("SELECT CMI_CODIGO, CMI_DESCRICAO FROM CADMODBCICMS WHERE CMI_ATIVO = 'S' ORDER BY CMI_CODIGO"));
    encher(dbcbxCMS_CODIGO, QStringLiteral("SELECT CMS_CODIGO, CMS_DESCRICAO FROM CADMODBCICMSST WHERE CMS_ATIVO = 'S' ORDER BY CMS_CODIGO"));
    encher(dbcbxMDI_CODIGO, QStringLiteral("SELECT MDI_CODIGO, MDI_DESCRICAO FROM CADMOTIVODESONICMS ORDER BY MDI_CODIGO"));
}

// Tells whether the group exists at the current store. A code of zero or less is refused before
// any query, and a failed query counts as not found. `descricao` is optional and is left untouched
// when the answer is false.
bool TfrmCadProduto::grupoCadastrado(int grupo, QString *descricao)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (grupo <= 0
        || MDDatabase(md).Consultar(QStringLiteral("SELECT GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :L AND GRP_CODIGO = :G"), ds,
                        TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}, {"G", grupo}}) != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    if (descricao)
        *descricao = ds->Field(0).asString().trimmed();
    return true;
}

void TfrmCadProduto::mostrarGrupo()
{
    QString d;
    // An empty or non-numeric code converts to 0, which is refused, so the description is cleared
    // together with the code.
    edtGRP_DESCRICAO->setText(grupoCadastrado(dbedtCodGrupo->text().toInt(), &d) ? d : QString());
}

// Abandons the product and goes back to asking for a code. The state becomes 'B' before the focus
// moves, so the field losing it is not validated by eventFilter().
void TfrmCadProduto::voltar()
{
    m_produto->Fechar();
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
    edtCodigo()->setFocus();
    edtCodigoEnter();
}

// Empties the screen for the next code and undoes what the previous product locked. m_carregando
// stays on throughout so that the focus checks do not react to half-cleared fields.
void TfrmCadProduto::LimparDados()
{
    m_carregando = true;
    m_produto->Fechar(); // entering the code drops an unsaved edit
    TCadPadrao::LimparDados();
    iEstadoProd = 0;
    for (QWidget *w : findChildren<QLineEdit *>())
        if (w != edtCodigo())
            static_cast<QLineEdit *>(w)->clear();
    DBMemo1->clear();
    for (QCheckBox *c : findChildren<QCheckBox *>())
        c->setChecked(false);
    for (QComboBox *c : findChildren<QComboBox *>())
        if (c != cbxLoja())
            c->setCurrentIndex(-1);
    // These fields may have been disabled for the last product, so they return to the rule of
    // aplicarSincronismo(). The combo price copies the price field here and is narrowed again when
    // a product is loaded.
    dbedtCodGrupo->setEnabled(!MDConfigFiscal->gb_Sincronismo);
    dbeValor->setEnabled(!MDConfigFiscal->gb_Sincronismo || MDSettings->bCFG_SINCALTPRECO);
    dbeValorCombo->setEnabled(dbeValor->isEnabled());
    valorPrincipal = valorProprio = Currency();
    desativarFilhos = false;
    sImagem.clear();
    iLegenda = 0;
    mdlNiveis->removeRows(0, mdlNiveis->rowCount());
    mdlHorario->removeRows(0, mdlHorario->rowCount());
    bloquearReferencia(false);
    LimparDadosIMG();
    m_carregando = false;
}

// Rebuilds the levels grid from the records in m_produto. The grid is a copy, so this has to be
// called after a change to the levels; with no open records it simply ends up empty.
void TfrmCadProduto::atualizarNiveis()
{
    mdlNiveis->removeRows(0, mdlNiveis->rowCount());
    ClientDataSet &n = m_produto->cdsCadProdutoNivel;
    if (!n.Active())
        return;
    // The loop moves the current record to the end. The bookmark brings it back afterwards, since
    // other code works on whichever level is current.
    const qint64 marca_ = n.Bookmark();
    n.setIndexFieldNames(QStringLiteral("PNI_NIVEL"));
    for (n.First(); !n.Eof(); n.Next()) {
        QList<QStandardItem *> l;
        l << new QStandardItem(n.FieldByName(QStringLiteral("PNI_NIVEL")).asString())
          << new QStandardItem(n.FieldByName(QStringLiteral("PNI_DESCRICAO")).asString())
          << new QStandardItem(n.FieldByName(QStringLiteral("PNI_VALOR")).asCurrency().format(QStringLiteral("###,##0.00")))
          << new QStandardItem(n.FieldByName(QStringLiteral("PNI_ATIVO")).asString())
          << new QStandardItem(n.FieldByName(QStringLiteral("PNI_DTDESATIVACAO")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        mdlNiveis->appendRow(l);
    }
    if (marca_ >= 0)
        n.GotoBookmark(marca_);
}

// Leaves the level records positioned for single-price mode. Level 1 is preferred; if it is
// missing but others exist, the first one is used, and level 1 is created just for a product with
// no levels.
void TfrmCadProduto::posicionarNivelUm()
{
    ClientDataSet &n = m_produto->cdsCadProdutoNivel;
    if (!n.Locate(QStringLiteral("PNI_NIVEL"), {SqlValue(1)})) {
        if (!n.IsEmpty()) {
            n.First();
            return;
        }
        n.Append();
        // The new row carries the store and product code of the open product, so that must already
        // be loaded.
        n.setValue(QStringLiteral("LOJ_CODIGO"), loja());
        n.setValue(QStringLiteral("PRO_CODIGO"), m_produto->cdsCadProduto.FieldByName(QStringLiteral("PRO_CODIGO")));
        n.setValue(QStringLiteral("PNI_NIVEL"), 1);
        n.setValue(QStringLiteral("PNI_ATIVO"), QStringLiteral("S"));
        n.Post();
    }
}

// Reads the hours straight from the database, not from m_produto. It relies on codigo(), so after
// a barcode search it must run once the code field shows the real product code. A failed query
// leaves the grid empty.
void TfrmCadProduto::lerHorarios()
{
    mdlHorario->removeRows(0, mdlHorario->rowCount());
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRH_RESTRICAOHORAINICIAL, PRH_RESTRICAOHORAFINAL FROM CADPRODUTOHORARIO "
                                                  "WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P ORDER BY PRH_RESTRICAOHORAINICIAL"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"P", codigo()}}) != TMDDatabase::rsOk)
        return;
    for (ds->First(); !ds->Eof(); ds->Next())
        mdlHorario->appendRow({new QStandardItem(ds->Field(0).asTime().toString(QStringLiteral("HH:mm"))),
                               new QStandardItem(ds->Field(1).asTime().toString(QStringLiteral("HH:mm")))});
}

// Turns the typed code into an open product. bOk starts false and becomes true just before the
// end, so an early return tells that nothing was opened. An unknown code starts a new product and
// a known one is edited; both paths then share the closing steps that apply the field rules.
void TfrmCadProduto::AnalisarModoTabela(bool Incluir)
{
    TMDCore &md = ModuloAtual();
    bOk = false;
    const QString digitado = edtCodigo()->text().trimmed();
    if (digitado.isEmpty())
        return;
    // A 64-bit conversion is needed because barcodes do not fit an int: 7891234567895 would make
    // toInt() return 0 and be refused as invalid.
    if (digitado.toLongLong() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
        edtCodigo()->setFocus();
        return;
    }
    const auto r = m_produto->AbrirProduto(loja(), digitado);
    if (r.situacao == TMDRetaguardaProduto::Abertura::Erro)
        return;
    // A blocked product sends the user back to the code field through voltar(), while an error
    // leaves the screen as it stands.
    if (r.situacao == TMDRetaguardaProduto::Abertura::Bloqueado) {
        voltar();
        return;
    }
    sImagem.clear();
    m_carregando = true;
    if (r.situacao == TMDRetaguardaProduto::Abertura::NaoEncontrado) {
        QString barra;
        int novo = 0;
        // Length decides what an unknown number is. "1234567" has 7 digits and becomes the new
        // product's code. "12345678" has 8, so it is kept as the barcode and the code is the
        // store's highest plus one, for example 351 after 350.
        if (digitado.size() > 7) {
            barra = digitado;
            novo = MDDatabase(md).MaxCodigo(loja(), QStringLiteral("PRO_CODIGO"), QStringLiteral("CADPRODUTO")) + 1;
        } else
            novo = digitado.toInt();
        // Insertion needs iPermissao of at least 2 and is refused while gb_Sincronismo is on.
        // m_carregando is switched off by hand because this return skips the common ending.
        if (MDConfigFiscal(md).gb_Sincronismo || iPermissao < 2) {
            m_carregando = false;
            if (MDConfigFiscal(md).gb_Sincronismo)
                CatalogoRetaguarda::Avisar(QStringLiteral("a inclusão de produtos"));
            else
                Untfuncoes::MensagemPermissaoNaoConcedida();
            voltar();
            return;
        }
        // The field now shows the product code even if a barcode was typed, because later steps
        // take the code from it.
        edtCodigo()->setText(QString::number(novo));
        // The new records must exist before carregarCampos() copies them to the controls.
        m_produto->NovoProduto(loja(), novo, barra, bUmNivel);
        carregarCampos();
        cEstadoTabela = QLatin1Char('I');
        for (QCheckBox *c : {ckbPRO_COMPAUTOMATICAMENTE, ckbPRO_CONSIDVLRPRODPRINCIPAL, ckbPRO_MIXPRODUTO, ckbAcompanhamento,
                             ckbPRO_QTDEFRACIONADA})
            c->setChecked(false);
        // A new product starts without the mix option and without a main product, so the fields
        // that depend on those stay disabled.
        dbeValorCombo->setEnabled(false);
        ckbPRO_CONSIDVLRPRODPRINCIPAL->setEnabled(false);
        valorLido = valorComboLido = Currency();
    } else {
        // The question appears just when the user asked to insert and the product turned out to
        // exist. A "No" gives the product up through voltar().
        if (Incluir
            && !Untfuncoes::Confirmar((r.porCodigoBarra ? QStringLiteral("Já existe produto com o código de barras ")
                                                        : QStringLiteral("Já existe produto com o código "))
                                      + digitado + QStringLiteral(". Deseja alterá-lo?"))) {
            m_carregando = false;
            voltar();
            return;
        }
        // A product found by its barcode: the code field shows its code, which the save uses.
        edtCodigo()->setText(QString::number(r.PRO_CODIGO));
        carregarCampos();
        const QString img = m_produto->cdsCadProduto.FieldByName(QStringLiteral("PRO_IMAGEMVENDA")).asString().trimmed();
        // The image name is kept only if the file is in the catalogue folder. Otherwise sImagem
        // stays empty, as it was cleared above.
        if (!img.isEmpty() && QFileInfo::exists(ImagemCatalogo::Pasta() + img))
            sImagem = img;
        iEstadoProd = 0;
        if (!dbedtCodProdPrinc->text().trimmed().isEmpty())
            ApresentarProdPrincipal(iEstadoProd);
        ClientDataSet &n = m_produto->cdsCadProdutoNivel;
        // Keeps the prices as read, taken from the first level, or zero when the product has no
        // levels.
        if (!n.IsEmpty()) {
            n.First();
            valorLido = n.FieldByName(QStringLiteral("PNI_VALOR")).asCurrency();
            valorComboLido = n.FieldByName(QStringLiteral("PNI_VALORCOMBO")).asCurrency();
        } else
            valorLido = valorComboLido = Currency();
        mostrarGrupo();
        ApresentarLegenda();
        dbedtCodiProdRefeExit();
        // In single-price mode there is no levels grid to choose from, so the current record has
        // to be set here.
        if (bUmNivel)
            posicionarNivelUm();
        // Three dependent fields are enabled from the loaded values: the first needs a main
        // product, fractional quantity is closed to a product marked for the scale, and the combo
        // price needs the mix option as well as an editable price.
        ckbPRO_CONSIDVLRPRODPRINCIPAL->setEnabled(!MDConfigFiscal(md).gb_Sincronismo && !dbedtCodProdPrinc->text().trimmed().isEmpty());
        ckbPRO_QTDEFRACIONADA->setEnabled(!ckbBalanca->isChecked());
        dbeValorCombo->setEnabled(ckbPRO_MIXPRODUTO->isChecked() && dbeValor->isEnabled());
        regraCSOSN();
        cEstadoTabela = QLatin1Char('E');
        lerHorarios();
    }
    m_carregando = false;
    bOk = true;
    // The scale data is loaded by the final code and description, so this has to follow the
    // filling of the fields in both paths.
    dadosBalanca = CadProdInfoNutr::Carregar(loja(), codigo(), dbeDescricao->text().trimmed());
    atualizarNiveis();
    EstadoBotao();
    // Comes after EstadoBotao() so that this decision is the one that stands: deletion is for an
    // existing product, and not while gb_Sincronismo is on.
    btnExcluir()->setEnabled(cEstadoTabela == QLatin1Char('E') && !MDConfigFiscal(md).gb_Sincronismo);
    // The deactivation date can be edited just while the product is not marked active.
    dedDtDesat->setEnabled(!ckbProdAtivo->isChecked());
    regraCST();
    regraBalanca();
    PreVisualizar();
    // The focus goes to the first field the user can really use; the main product may be hidden by
    // settings, and the group locked by gb_Sincronismo.
    if (dbedtCodProdPrinc->isVisible() && dbedtCodProdPrinc->isEnabled())
        dbedtCodProdPrinc->setFocus();
    else if (dbedtCodGrupo->isEnabled())
        dbedtCodGrupo->setFocus();
    else
        dbeDescricao->setFocus();
}

// Links the CST to its dependent lists. The exemption reason is open for 40, 41 and 50; with
// another code, such as "00", it is disabled and its selection removed, so no stale reason
// remains.
void TfrmCadProduto::regraCST()
{
    const QString cst = dbeCST->text().trimmed();
    const bool desonera = cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("50");
    dbcbxMDI_CODIGO->setEnabled(desonera);
    if (!desonera)
        dbcbxMDI_CODIGO->setCurrentIndex(-1);
    // Stores of regime 1 are left to regraCSOSN(). The two rules colour the same combo, and this
    // condition keeps one from erasing the other's mark.
    if (MDIdentity->iLOJ_CRT != 1)
        dbcbxCMS_CODIGO->setStyleSheet(cst == QLatin1String("60") ? QStringLiteral("color: #800000;") : QString());
}

void TfrmCadProduto::regraCSOSN()
{
    // At a store of the simplified regime the ICMS-ST modality is asked for CSOSN 500.
    if (MDIdentity->iLOJ_CRT == 1)
        dbcbxCMS_CODIGO->setStyleSheet(dbcbxCSO_CODIGO->currentData().toString() == QLatin1String("500")
                                           ? QStringLiteral("color: #800000;")
                                           : QString());
}

// The scale fields follow the export box. The validity needs a second box too: with export on and
// validity printing off, the other fields open but the number of days stays disabled.
void TfrmCadProduto::regraBalanca()
{
    const bool exp = ckbPRO_BALEXPORTAR->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(cbxPRO_BALTIPOIMPRESSAO), static_cast<QWidget *>(dbePRO_BALCODDEPTO),
                       static_cast<QWidget *>(ckbPRO_BALIMPVALIDADE), static_cast<QWidget *>(ckbPRO_BALIMPDATAEMBALAGEM)})
        w->setEnabled(exp);
    dbePRO_BALVALIDADE->setEnabled(exp && ckbPRO_BALIMPVALIDADE->isChecked());
}

// Validates fields as they lose the focus and handles the special keys. The focus checks are
// skipped while fields are being filled by code or no product is open, when there is nothing typed
// by the user to judge.
bool TfrmCadProduto::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && !m_carregando && cEstadoTabela != QLatin1Char('B')) {
        if (o == dbedtCodGrupo) {
            const QString t = dbedtCodGrupo->text().trimmed();
            // An empty group is accepted at this point and just clears the description. A code
            // that is invalid or unknown is erased and the user is sent back to the field.
            if (t.isEmpty())
                edtGRP_DESCRICAO->clear();
            else if (t.toInt() <= 0) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
                dbedtCodGrupo->clear();
                dbedtCodGrupo->setFocus();
            } else if (!grupoCadastrado(t.toInt())) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Grupo de produto não cadastrado."));
                dbedtCodGrupo->clear();
                edtGRP_DESCRICAO->clear();
                dbedtCodGrupo->setFocus();
            } else
                mostrarGrupo();
        } else if (o == dbedtCodProdPrinc) {
            dbedtCodProdPrincExit();
        } else if (o == dbedtCodiProdRefe) {
            dbedtCodiProdRefeExit();
        } else if (o == dbeCST) {
            regraCST();
        } else if (o == dbcbxCSO_CODIGO) {
            regraCSOSN();
        } else if (o == dbeCFOP) {
            const QString c = dbeCFOP->text().trimmed();
            // Empty or non-numeric text converts to 0 and passes. "5102" is accepted, while "6102"
            // brings the message and returns to the field with the text kept.
            if (c.toInt() > 0 && !c.startsWith(QLatin1Char('5'))) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Número de CFOP informado para NFC-e é inválido, Por favor informar "
                                                             "CFOP de inicio 5"));
                dbeCFOP->setFocus();
            }
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (k->key() == Qt::Key_F2 && (o == dbedtCodGrupo || o == dbedtCodProdPrinc)) {
            // F2 opens the same search as the button beside the field: 0 for the group, 1 for the
            // main product.
            btnCodGrupoClick(o == dbedtCodGrupo ? 0 : 1);
            return true;
        }
        // Enter in this field saves the product, and the key is consumed so that the base class
        // does not act on it as well.
        if (enter && o == dbePRO_REDBCST) {
            btnSalvarClick();
            return true;
        }
    }
    return TCadPadrao::eventFilter(o, e);
}

// Plain F8 opens the levels when a product is open and levels are in use. It is swallowed even
// when they are not, so the base class sees F8 just in combination with a modifier.
void TfrmCadProduto::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F8 && e->modifiers() == Qt::NoModifier) {
        if (cEstadoTabela != QLatin1Char('B') && !bUmNivel && tsNiveis->isEnabled())
            btNiveisClick();
        return;
    }
    TCadPadrao::keyPressEvent(e);
}

// Puts the chosen product in the code field without opening it. The search also returns a level,
// which is not used here. False means nothing was chosen and the field is unchanged.
bool TfrmCadProduto::Localizar()
{
    int produto = 0, nivel = 0;
    if (!TfrmPesqProduto::Pesquisar(produto, nivel))
        return false;
    edtCodigo()->setText(QString::number(produto));
    return true;
}

void TfrmCadProduto::btNiveisClick()
{
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    // The level dialog works on the records of m_produto, so a product has to be open.
    if (!m_produto->Aberto())
        return;
    TMDCore &md = ModuloAtual();
    TfrmCadProdutoNivel::ExibirForm(*m_produto, MDConfigFiscal(md).gb_Sincronismo, false, MDSettings(md).bCFG_SINCALTPRECO);
    // The grid holds a copy of the rows, so it is rebuilt when the dialog closes, whatever the
    // user did there.
    atualizarNiveis();
    grdNiveis->setFocus();
}

// One search serves three fields: `qual` is 0 for the group, 1 for the main product, and any other
// value for the reference product. The button, field, table and filter are all chosen from it, so
// a new case must be added to each choice.
void TfrmCadProduto::btnCodGrupoClick(int qual)
{
    QPushButton *b = qual == 0 ? btnCodGrupo : (qual == 1 ? btnCodProdPrinc : btnCodiProdRefe);
    QLineEdit *campo = qual == 0 ? dbedtCodGrupo : (qual == 1 ? dbedtCodProdPrinc : dbedtCodiProdRefe);
    // F2 arrives here without a click, so the button's disabled state has to be checked explicitly
    // or the key would get past the lock.
    if (!b->isEnabled())
        return;
    const QString tabela = qual == 0 ? QStringLiteral("CADGRUPOPRODUTO") : QStringLiteral("CADPRODUTO");
    const QString chaveCol = qual == 0 ? QStringLiteral("GRP_CODIGO") : QStringLiteral("PRO_CODIGO");
    const QString descCol = qual == 0 ? QStringLiteral("GRP_DESCRICAO") : QStringLiteral("PRO_DESCRICAO");
    // Only active rows are offered. A product that already has a main product cannot be chosen as
    // one, which keeps the relation one level deep; the same holds for references.
    const QString where = qual == 0   ? QStringLiteral("LOJ_CODIGO = :LOJA AND GRP_ATIVO = 'S'")
                          : qual == 1 ? QStringLiteral("LOJ_CODIGO = :LOJA AND PRO_CODIGOPRINCIPAL IS NULL AND PRO_ATIVO = 'S'")
                                      : QStringLiteral("LOJ_CODIGO = :LOJA AND PRO_CODIGOREFERENCIA IS NULL AND PRO_ATIVO = 'S'");
    const QString titulo = qual == 0   ? QStringLiteral("Consulta de Grupo de Produto")
                           : qual == 1 ? QStringLiteral("Consulta de Produto Principal")
                                       : QStringLiteral("Consulta de Produto de Referência");
    // The order matters: the search returns the chosen key values in this vector, and position 1
    // is read below as the code.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {chaveCol, {}}};
    if (!TfrmPesquisar::Pesquisar(titulo, {{QStringLiteral("Descrição"), descCol}, {QStringLiteral("Código"), chaveCol}},
                                  {{descCol, QStringLiteral("Descrição"), {}, false}, {chaveCol, QStringLiteral("Código"), {}, false}},
                                  chave, tabela, where, {{QStringLiteral("LOJA"), loja()}})) {
        campo->setFocus();
        return;
    }
    campo->setText(chave.at(1).Valor);
    campo->setFocus();
    // Setting the text from code does not trigger the focus check, so the routine that handles the
    // new code is called directly.
    if (qual == 0)
        mostrarGrupo();
    else if (qual == 1)
        dbedtCodProdPrincExit();
    else
        dbedtCodiProdRefeExit();
}

// Always returns false, so a validation can show its message, lead the user to the field and fail
// in a single return statement.
bool TfrmCadProduto::recusar(const QString &textoMsg, QWidget *pagina, QWidget *foco)
{
    Untfuncoes::Mensagem(kAtencao, textoMsg);
    irPara(pagina, foco);
    return false;
}

// Takes the user to a field, on another tab if necessary. Either pointer may be null, and that
// step is then skipped.
void TfrmCadProduto::irPara(QWidget *pagina, QWidget *foco)
{
    // The page is shown first, because a control on a hidden tab cannot take the keyboard focus
    // until the tab is visible.
    if (pagina)
        pgcProduto->setCurrentWidget(pagina);
    if (foco) {
        foco->setFocus();
        // Selecting the text lets the user type over the refused value; controls that are not line
        // edits just receive the focus.
        if (auto *e = qobject_cast<QLineEdit *>(foco))
            e->selectAll();
    }
}
