// The product screen's controls: the main fields above and the pages of levels, taxes,
// settings, scale export, picture and time slots.
#include "backoffice/catalogue/ui/TfrmCadProduto.h"
#include "kit/CampoValor.h"

#include "backoffice/catalogue/ui/TfrmCadProdInfoNutr.h"
#include "backoffice/catalogue/ui/TfrmCadProdRece.h"
#include "backoffice/catalogue/ui/TfrmCadProdutoNivel.h"
#include "backoffice/catalogue/ui/TfrmPesqProduto.h"
#include "core/Titulos.h"
#include "core/TMDRetaguarda.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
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

namespace {

// Builds a named line edit that belongs to pai. A tamanho of zero or less leaves Qt's own length
// limit in place. Upper case and digits-only are both off unless asked for, so a plain call such
// as the one for dbeCodBarra takes letters too.
QLineEdit *texto(QWidget *pai, const char *nome, int tamanho, bool maiusculas = false, bool digitos = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // The limit binds text set by code as well as typed text: Qt cuts what setText receives at
    // this length, so a description longer than 40 characters shows shortened in a field built
    // with 40.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (maiusculas)
        Untfuncoes::Maiusculas(e);
    // The star lets the pattern match an empty text, so the user can still clear the field. The
    // validator filters typing and pasting only; a setText from code goes past it.
    if (digitos)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// One format serves prices, the tax rate and the base reductions alike, so a change to the values
// in the braces reaches all of those fields. The field holds text: btnSalvarClick turns the price
// texts into Currency itself and takes an empty one as 0.
QLineEdit *decimal(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    Untfuncoes::CampoValor(e, Untfuncoes::FormatoValor{4, 12, true, false});
    e->setMaximumWidth(120);
    return e;
}

QCheckBox *marca(QWidget *pai, const char *nome, const QString &rotulo)
{
    auto *c = new QCheckBox(rotulo, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QComboBox *lista(QWidget *pai, const char *nome, const QStringList &itens = {})
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    // Adding items to an empty combo makes Qt select the first one. Going back to -1 keeps
    // "nothing chosen" apart from "first item chosen", which btnSalvarClick depends on when it
    // refuses a currentIndex() below 0. The same selection happens when a list left empty here is
    // filled later, so the code that fills it has to set the index again.
    c->setCurrentIndex(-1);
    return c;
}

QPushButton *botaoBusca(QWidget *pai, const char *nome)
{
    auto *b = new QPushButton(QStringLiteral("[F2]"), pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Without focus of its own, the button leaves the cursor in the code field when clicked, so
    // the click alone sends that field no focus-out event, and Tab goes past the button.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(60); // "[F2]" whole, as on the registration base
    return b;
}

} // namespace

// Creates the controls, stores the pointers the other methods use, and only then makes most of the
// connections, since their handlers touch controls from several pages. It must run before anything
// reads those pointers, and once only: a second run would add a second set of rows and tabs and
// leave the members pointing at the new ones.
void TfrmCadProduto::montarTela()
{
    QWidget *p = pnlCadastro();
    // The cast is unchecked, so the registration panel must already have a layout and it must be a
    // QFormLayout. Rows are appended to it, which makes the order of the calls below the order on
    // the screen.
    auto *form = static_cast<QFormLayout *>(p->layout());
    // Adds one form row holding several widgets side by side and returns its label, so the caller
    // can style it in the same statement. Passing lbl also keeps the label in a member, as done
    // for the main product, reference product and price rows. The stretch takes the spare width,
    // so the fields stay together on the left.
    auto linha = [&](const QString &rotulo, std::initializer_list<QWidget *> ws, QLabel **lbl = nullptr) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : ws)
            h->addWidget(w);
        h->addStretch();
        auto *l = new QLabel(rotulo, p);
        if (lbl)
            *lbl = l;
        form->addRow(l, h);
        return l;
    };
    dbedtCodGrupo = texto(p, "dbedtCodGrupo", 5, false, true);
    dbedtCodGrupo->setMaximumWidth(80);
    btnCodGrupo = botaoBusca(p, "btnCodGrupo");
    edtGRP_DESCRICAO = texto(p, "edtGRP_DESCRICAO", 40);
    edtGRP_DESCRICAO->setReadOnly(true);
    edtGRP_DESCRICAO->setFocusPolicy(Qt::NoFocus);
    // This label style marks the rows with a mandatory field. Group, description and unit have it,
    // the same three that btnSalvarClick checks first and lists in its "Preencha o(s) campo(s)"
    // message; a change to one set should be matched in the other.
    linha(QStringLiteral("Grupo Produto:"), {dbedtCodGrupo, btnCodGrupo, edtGRP_DESCRICAO})
        ->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    dbeDescricao = texto(p, "dbeDescricao", 40, true);
    dbeDescricao->setMinimumWidth(360);
    ckbProdAtivo = marca(p, "ckbProdAtivo", QStringLiteral("Ativo"));
    dedDtDesat = texto(p, "dedDtDesat", 10);
    dedDtDesat->setReadOnly(true);
    dedDtDesat->setMaximumWidth(100);
    linha(QStringLiteral("Descrição:"), {dbeDescricao, ckbProdAtivo, new QLabel(QStringLiteral("Data da desativação"), p), dedDtDesat})
        ->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    dbeUnidade = texto(p, "dbeUnidade", 3, true);
    dbeUnidade->setMaximumWidth(60);
    dbeDescReduzida = texto(p, "dbeDescReduzida", 30, true);
    dbeDescReduzida->setMinimumWidth(260);
    linha(QStringLiteral("Unidade:"), {dbeUnidade, new QLabel(QStringLiteral("Descrição Resumida "), p), dbeDescReduzida})
        ->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    DBMemo1 = new QPlainTextEdit(p);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setMaximumHeight(44);
    form->addRow(QStringLiteral("Descrição Detalhada:"), DBMemo1);
    // Nine digits keep the code within a 32-bit int: the largest entry, 999999999, is below
    // 2147483647, while a tenth digit could go over it.
    dbedtCodProdPrinc = texto(p, "dbedtCodProdPrinc", 9, false, true);
    dbedtCodProdPrinc->setMaximumWidth(80);
    btnCodProdPrinc = botaoBusca(p, "btnCodProdPrinc");
    edtPRODPRINCIPAL_DESCRICAO = texto(p, "edtPRODPRINCIPAL_DESCRICAO", 40);
    edtPRODPRINCIPAL_DESCRICAO->setReadOnly(true);
    edtPRODPRINCIPAL_DESCRICAO->setFocusPolicy(Qt::NoFocus);
    ckbPRO_CONSIDVLRPRODPRINCIPAL = marca(p, "ckbPRO_CONSIDVLRPRODPRINCIPAL", QStringLiteral("Considerar o valor do produto principal"));
    linha(QStringLiteral("Produto Principal:"), {dbedtCodProdPrinc, btnCodProdPrinc, edtPRODPRINCIPAL_DESCRICAO, ckbPRO_CONSIDVLRPRODPRINCIPAL},
          &lblProdPrincipal);
    dbedtCodiProdRefe = texto(p, "dbedtCodiProdRefe", 9, false, true);
    dbedtCodiProdRefe->setMaximumWidth(80);
    btnCodiProdRefe = botaoBusca(p, "btnCodiProdRefe");
    edtPRODREFERENCIA_DESCRICAO = texto(p, "edtPRODREFERENCIA_DESCRICAO", 40);
    edtPRODREFERENCIA_DESCRICAO->setReadOnly(true);
    edtPRODREFERENCIA_DESCRICAO->setFocusPolicy(Qt::NoFocus);
    linha(QStringLiteral("Produto Referência:"), {dbedtCodiProdRefe, btnCodiProdRefe, edtPRODREFERENCIA_DESCRICAO}, &lblProdReferencia);
    // Both prices belong to products with a single price level. When bUmNivel is set,
    // btnSalvarClick copies them into the level row, each only if its field is enabled; the mix
    // price must be visible as well. Disabling a field therefore also keeps its stored price from
    // being overwritten.
    dbeValor = decimal(p, "dbeValor");
    dbeValorCombo = decimal(p, "dbeValorCombo");
    lblValorCombo = new QLabel(QStringLiteral("Valor do Mix"), p);
    linha(QStringLiteral("Valor:"), {dbeValor, lblValorCombo, dbeValorCombo}, &lblValor);
    ckbAcompanhamento = marca(p, "ckbAcompanhamento", QStringLiteral("Acompanhamento"));
    ckbPRO_PARTICIPATC = marca(p, "ckbPRO_PARTICIPATC", QStringLiteral("Participa do TC por produto (exibição nas telas de venda)"));
    ckbPRO_MIXPRODUTO = marca(p, "ckbPRO_MIXPRODUTO", QStringLiteral("Mix de produto"));
    ckbPRO_COMPAUTOMATICAMENTE = marca(p, "ckbPRO_COMPAUTOMATICAMENTE", QStringLiteral("Compor Automaticamente"));
    // the flags on two lines and the time restriction under the integration codes: each line
    // inside a 1024-pixel display, read without a sideways scroll
    linha(QString(), {ckbAcompanhamento, ckbPRO_PARTICIPATC});
    linha(QString(), {ckbPRO_MIXPRODUTO, ckbPRO_COMPAUTOMATICAMENTE});
    dbeCodiInte = texto(p, "dbeCodiInte", 15, true);
    edtPRO_CODIGOINTEGRACAO3 = texto(p, "edtPRO_CODIGOINTEGRACAO3", 9, false, true);
    cbxRegistrar = lista(p, "cbxRegistrar", {QStringLiteral("SIM"), QStringLiteral("NÃO")});
    ckbTrabRestHora = marca(p, "ckbTrabRestHora", QStringLiteral("Trabalhar com restrição de produto por horário"));
    linha(QStringLiteral("Código integração:"), {dbeCodiInte, new QLabel(QStringLiteral("Código integração (Combos)"), p),
                                                edtPRO_CODIGOINTEGRACAO3, new QLabel(QStringLiteral("Registrar"), p), cbxRegistrar});
    linha(QString(), {ckbTrabRestHora});

    pgcProduto = new QTabWidget(p);
    pgcProduto->setObjectName(QStringLiteral("pgcProduto"));
    form->addRow(pgcProduto);
    // Tabs appear in the order of these calls. The returned page is kept in a member because
    // btnSalvarClick passes it to recusar and irPara together with the field that needs attention.
    auto pagina = [&](const char *nome, const QString &titulo) {
        auto *w = new QWidget(pgcProduto);
        w->setObjectName(QString::fromLatin1(nome));
        pgcProduto->addTab(w, titulo);
        return w;
    };
    // Adds the notice that the data comes from the reference product, hidden at first, and
    // collects it in lblMensProdRefe so that the notices can be handled together. The picture and
    // time slot pages do not get one.
    auto aviso = [&](QWidget *pg, QLayout *l) {
        auto *lbl = new QLabel(QStringLiteral("Dados não podem ser alterados, pois usam como base o Produto de Referência."), pg);
        // The number comes from the list's size before the append: the levels page gets
        // lblMensProdRefe1, the two tax pages 2 and 3, the settings 4 and the scale page 5. Moving
        // or inserting an aviso call renames the labels after it.
        lbl->setObjectName(QStringLiteral("lblMensProdRefe%1").arg(lblMensProdRefe.size() + 1));
        lbl->setStyleSheet(QStringLiteral("color: #800000;"));
        // An explicit hide survives the page being shown, so the notice stays out of sight when
        // its tab opens until code shows it.
        lbl->hide();
        lblMensProdRefe << lbl;
        l->addWidget(lbl);
    };

    tsNiveis = pagina("tsNiveis", QStringLiteral("Níveis de Preço"));
    {
        auto *v = new QVBoxLayout(tsNiveis);
        // The page is the model's parent because setModel does not take ownership of a model; the
        // page deletes it along with the view.
        mdlNiveis = new QStandardItemModel(0, 5, tsNiveis);
        mdlNiveis->setHorizontalHeaderLabels({QStringLiteral("Nível"), QStringLiteral("Descrição"), QStringLiteral("Valor"),
                                              QStringLiteral("Ativo"), QStringLiteral("Desativação")});
        grdNiveis = new QTableView(tsNiveis);
        grdNiveis->setObjectName(QStringLiteral("grdNiveis"));
        grdNiveis->setModel(mdlNiveis);
        // The grid is for reading only. The save takes the levels from cdsCadProdutoNivel and not
        // from this model, so a value typed into a cell would change the display and nothing else.
        // Changes go through btNiveis.
        grdNiveis->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdNiveis->setSelectionBehavior(QAbstractItemView::SelectRows);
        grdNiveis->verticalHeader()->hide();
        v->addWidget(grdNiveis);
        btNiveis = new QPushButton(QStringLiteral("Manutenção (Inclusão, Alteração e Exclusão) de Níveis de Preço (F8)"), tsNiveis);
        btNiveis->setObjectName(QStringLiteral("btNiveis"));
        btNiveis->setFocusPolicy(Qt::NoFocus);
        // at its own width: as wide as the page, it would not show whole on a 1024-pixel display
        v->addWidget(btNiveis, 0, Qt::AlignLeft);
        aviso(tsNiveis, v);
    }
    tsImpostos1 = pagina("tsImpostos1", QStringLiteral("Impostos I"));
    {
        auto *f = new QFormLayout(tsImpostos1);
        dbeCST = texto(tsImpostos1, "dbeCST", 3, true);
        dbeCST->setMaximumWidth(60);
        f->addRow(QStringLiteral("Código de situação tributária (C.S.T.):"), dbeCST);
        dbePRO_ST = texto(tsImpostos1, "dbePRO_ST", 1, true);
        dbePRO_ST->setMaximumWidth(40);
        f->addRow(QStringLiteral("SituaçãoTributária:"), dbePRO_ST);
        dbeAliquota = decimal(tsImpostos1, "dbeAliquota");
        f->addRow(QStringLiteral("Alíquota (%):"), dbeAliquota);
        // When filled, the save wants a CFOP beginning with 5: 5102 goes on to ValidarCFOP, 6102
        // is refused before it. A text worth zero, such as 0000, skips the first-digit test and is
        // left to ValidarCFOP. Empty is refused only where the NFC-e rules apply.
        dbeCFOP = texto(tsImpostos1, "dbeCFOP", 4, false, true);
        dbeCFOP->setMaximumWidth(60);
        f->addRow(QStringLiteral("C.F.O.P.:"), dbeCFOP);
        dbeCGP = texto(tsImpostos1, "dbeCGP", 2, true);
        dbeCGP->setMaximumWidth(40);
        f->addRow(QStringLiteral("C.G.P:"), dbeCGP);
        // Where the NFC-e rules apply, CST 20 needs a value above zero here; an entry of 0 is
        // refused just as a missing one is.
        dbePRO_REDBC = decimal(tsImpostos1, "dbePRO_REDBC");
        f->addRow(QStringLiteral("Redução BC (%):"), dbePRO_REDBC);
        dbePRO_REDBCST = decimal(tsImpostos1, "dbePRO_REDBCST");
        f->addRow(QStringLiteral("Redução BC ST (%):"), dbePRO_REDBCST);
        // Left without items here. Under the NFC-e rules the save demands a choice for CST 40, 41
        // and 50, and ignores the list for the other codes.
        dbcbxMDI_CODIGO = lista(tsImpostos1, "dbcbxMDI_CODIGO");
        f->addRow(QStringLiteral("Motivo da Desoneração do ICMS:"), dbcbxMDI_CODIGO);
        // The notice goes into a nested box because a layout added alone as a form row spans both
        // columns. Added straight to the form, the label would be squeezed into the field column.
        auto *v = new QVBoxLayout;
        f->addRow(v);
        aviso(tsImpostos1, v);
    }
    tsImpostos2 = pagina("tsImpostos2", QStringLiteral("Impostos II"));
    {
        auto *f = new QFormLayout(tsImpostos2);
        dbePRO_NCM = texto(tsImpostos2, "dbePRO_NCM", 8, true);
        dbePRO_NCM->setMaximumWidth(100);
        f->addRow(QStringLiteral("NCM:"), dbePRO_NCM);
        edtCest = texto(tsImpostos2, "edtCest", 7, false, true);
        edtCest->setMaximumWidth(100);
        f->addRow(QStringLiteral("CEST:"), edtCest);
        dbcbxOCS_CODIGO = lista(tsImpostos2, "dbcbxOCS_CODIGO");
        f->addRow(QStringLiteral("Origem:"), dbcbxOCS_CODIGO);
        // The save reads the CSOSN from the item's data and not from its text, so whatever fills
        // this list must attach the code to each item. The choice is mandatory only when iLOJ_CRT
        // is 1.
        dbcbxCSO_CODIGO = lista(tsImpostos2, "dbcbxCSO_CODIGO");
        f->addRow(QStringLiteral("CSOSN:"), dbcbxCSO_CODIGO);
        dbcbxPIS_CST = lista(tsImpostos2, "dbcbxPIS_CST");
        f->addRow(QStringLiteral("CST PIS:"), dbcbxPIS_CST);
        bdcbxCOF_CST = lista(tsImpostos2, "bdcbxCOF_CST");
        f->addRow(QStringLiteral("CST COFINS:"), bdcbxCOF_CST);
        bdcbxCMI_CODIGO = lista(tsImpostos2, "bdcbxCMI_CODIGO");
        f->addRow(QStringLiteral("Modalidade BC ICMS:"), bdcbxCMI_CODIGO);
        // Mandatory under the NFC-e rules in two cases: CST 60 when iLOJ_CRT is not 1, and CSOSN
        // 500 when it is 1. Otherwise it may stay unchosen.
        dbcbxCMS_CODIGO = lista(tsImpostos2, "dbcbxCMS_CODIGO");
        f->addRow(QStringLiteral("Modalidade BC ICMS ST:"), dbcbxCMS_CODIGO);
        auto *v = new QVBoxLayout;
        f->addRow(v);
        aviso(tsImpostos2, v);
    }
    tsConfiguracoes = pagina("tsConfiguracoes", QStringLiteral("Configurações"));
    {
        auto *f = new QFormLayout(tsConfiguracoes);
        // These items carry no data, only a position: "Embalagem" is index 2, for instance.
        // Inserting or reordering entries shifts the index of those that follow, so code that
        // works by index would then mean another type.
        cbxPRO_TIPOITEM = lista(tsConfiguracoes, "cbxPRO_TIPOITEM",
                                {QStringLiteral("Mercadoria para Revenda"), QStringLiteral("Matéria-Prima"), QStringLiteral("Embalagem"),
                                 QStringLiteral("Produto em Processo"), QStringLiteral("Produto Acabado"), QStringLiteral("Subproduto"),
                                 QStringLiteral("Produto Intermediário"), QStringLiteral("Material de Uso e Consumo"),
                                 QStringLiteral("Ativo Imobilizado"), QStringLiteral("Serviços"), QStringLiteral("Outros insumos"),
                                 QStringLiteral("Outras")});
        f->addRow(QStringLiteral("Tipo de Produto:"), cbxPRO_TIPOITEM);
        cbxPRO_IAT = lista(tsConfiguracoes, "cbxPRO_IAT", {QStringLiteral("Arredondamento"), QStringLiteral("Truncamento")});
        f->addRow(QStringLiteral("Ind. Arredondamento/Truncamento (IAT):"), cbxPRO_IAT);
        cbxPRO_IPPT = lista(tsConfiguracoes, "cbxPRO_IPPT", {QStringLiteral("Própria"), QStringLiteral("Terceiro")});
        f->addRow(QStringLiteral("Ind. Produção (IPPT):"), cbxPRO_IPPT);
        dbcbxDeptoImpr = lista(tsConfiguracoes, "dbcbxDeptoImpr");
        f->addRow(QStringLiteral("Depto impressão:"), dbcbxDeptoImpr);
        dbcbxTRP = lista(tsConfiguracoes, "dbcbxTRP");
        f->addRow(QStringLiteral("T.R.P.:"), dbcbxTRP);
        dbePrioridade = texto(tsConfiguracoes, "dbePrioridade", 4, false, true);
        dbePrioridade->setMaximumWidth(60);
        f->addRow(QStringLiteral("Prioridade:"), dbePrioridade);
        dbeCodBarra = texto(tsConfiguracoes, "dbeCodBarra", 14);
        dbeCodBarra->setMaximumWidth(160);
        f->addRow(QStringLiteral("Código de Barras/GTIN:"), dbeCodBarra);
        ckbGerarBarra = marca(tsConfiguracoes, "ckbGerarBarra", QStringLiteral("Gerar código de barra"));
        ckbObsObrigatoria = marca(tsConfiguracoes, "ckbObsObrigatoria", QStringLiteral("Observação Obrigatória"));
        ckbPRO_QTDEFRACIONADA = marca(tsConfiguracoes, "ckbPRO_QTDEFRACIONADA", QStringLiteral("Qtde. Fracionada"));
        ckbBalanca = marca(tsConfiguracoes, "ckbBalanca", QStringLiteral("Balança"));
        ckbMicroTerminal = marca(tsConfiguracoes, "ckbMicroTerminal", QStringLiteral("Utilizar no Microterminal"));
        auto *h = new QHBoxLayout;
        for (QWidget *w : {ckbGerarBarra, ckbObsObrigatoria, ckbPRO_QTDEFRACIONADA, ckbBalanca, ckbMicroTerminal})
            h->addWidget(w);
        f->addRow(h);
        auto *v = new QVBoxLayout;
        f->addRow(v);
        aviso(tsConfiguracoes, v);
    }
    tsBalanca = pagina("tsBalanca", QStringLiteral("Exportação Balança"));
    {
        auto *f = new QFormLayout(tsBalanca);
        ckbPRO_BALEXPORTAR = marca(tsBalanca, "ckbPRO_BALEXPORTAR", QStringLiteral("Exportar para balança"));
        f->addRow(ckbPRO_BALEXPORTAR);
        cbxPRO_BALTIPOIMPRESSAO = lista(tsBalanca, "cbxPRO_BALTIPOIMPRESSAO", {QStringLiteral("Peso"), QStringLiteral("Unidade")});
        f->addRow(QStringLiteral("Tipo:"), cbxPRO_BALTIPOIMPRESSAO);
        dbePRO_BALCODDEPTO = texto(tsBalanca, "dbePRO_BALCODDEPTO", 2, false, true);
        dbePRO_BALCODDEPTO->setMaximumWidth(50);
        f->addRow(QStringLiteral("Departamento:"), dbePRO_BALCODDEPTO);
        ckbPRO_BALIMPVALIDADE = marca(tsBalanca, "ckbPRO_BALIMPVALIDADE", QStringLiteral("Imprimir validade"));
        f->addRow(ckbPRO_BALIMPVALIDADE);
        // The save asks for this only when both the export box and the validity box are ticked.
        // Three digits allow up to 999 days, and a typed 0 counts as filled in.
        dbePRO_BALVALIDADE = texto(tsBalanca, "dbePRO_BALVALIDADE", 3, false, true);
        dbePRO_BALVALIDADE->setMaximumWidth(50);
        f->addRow(QStringLiteral("Validade (dias):"), dbePRO_BALVALIDADE);
        ckbPRO_BALIMPDATAEMBALAGEM = marca(tsBalanca, "ckbPRO_BALIMPDATAEMBALAGEM", QStringLiteral("Imprimir data de embalagem"));
        f->addRow(ckbPRO_BALIMPDATAEMBALAGEM);
        auto *etiqueta = new QHBoxLayout;
        // The two label buttons have no member pointers. The page owns them, they are connected
        // below while the local variables are still in scope, and later code can reach them only
        // by object name.
        auto *btnProdRece = new QPushButton(QStringLiteral("Receita"), tsBalanca);
        btnProdRece->setObjectName(QStringLiteral("btnProdRece"));
        auto *btnProdInfoNutr = new QPushButton(QStringLiteral("Inf. nutricionais"), tsBalanca);
        btnProdInfoNutr->setObjectName(QStringLiteral("btnProdInfoNutr"));
        etiqueta->addWidget(btnProdRece);
        etiqueta->addWidget(btnProdInfoNutr);
        etiqueta->addStretch();
        f->addRow(etiqueta);
        connect(btnProdRece, &QPushButton::clicked, this, [this] { btnProdReceClick(); });
        connect(btnProdInfoNutr, &QPushButton::clicked, this, [this] { btnProdInfoNutrClick(); });
        auto *v = new QVBoxLayout;
        f->addRow(v);
        aviso(tsBalanca, v);
    }
    tsImagem = pagina("tsImagem", QStringLiteral("Imagem"));
    {
        auto *g = new QGridLayout(tsImagem);
        g->addWidget(new QLabel(QStringLiteral("Pré visualização"), tsImagem), 0, 0);
        imgPanel = new QLabel(tsImagem);
        imgPanel->setObjectName(QStringLiteral("imgPanel"));
        imgPanel->setFixedSize(150, 102);
        imgPanel->setScaledContents(true); // shown scaled to the panel
        imgPanel->setStyleSheet(QStringLiteral("border: 1px solid #888;"));
        // The preview spans rows 1 to 3 beside the two buttons, which is why the caption's label
        // and field start at row 4.
        g->addWidget(imgPanel, 1, 0, 3, 1);
        // The code and description labels are children of the preview, so they are painted over
        // the picture. The panel has no layout and they are placed by hand: the description covers
        // x 4 to 146 and y 80 to 100, inside the 150 by 102 panel. Resizing the panel means moving
        // them too.
        lblCodigoPreVisualizar = new QLabel(imgPanel);
        lblCodigoPreVisualizar->setObjectName(QStringLiteral("lblCodigoPreVisualizar"));
        lblCodigoPreVisualizar->move(4, 2);
        lblDescricaoPreVisualizar = new QLabel(imgPanel);
        lblDescricaoPreVisualizar->setObjectName(QStringLiteral("lblDescricaoPreVisualizar"));
        lblDescricaoPreVisualizar->setGeometry(4, 80, 142, 20);
        btAbrirImagem = new QPushButton(QStringLiteral("Abrir imagem"), tsImagem);
        btAbrirImagem->setObjectName(QStringLiteral("btAbrirImagem"));
        SpeedButton2 = new QPushButton(QStringLiteral("Remover imagem"), tsImagem);
        SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
        g->addWidget(btAbrirImagem, 1, 1);
        g->addWidget(SpeedButton2, 2, 1);
        edtLegenda = texto(tsImagem, "edtLegenda", 40);
        btnTraduzir = new QPushButton(QStringLiteral("Traduzir"), tsImagem);
        btnTraduzir->setObjectName(QStringLiteral("btnTraduzir"));
        g->addWidget(new QLabel(QStringLiteral("Legenda"), tsImagem), 4, 0);
        g->addWidget(edtLegenda, 5, 0, 1, 2);
        g->addWidget(btnTraduzir, 5, 2);
    }
    tsHorario = pagina("tsHorario", QStringLiteral("Faixa de Horário"));
    {
        auto *v = new QVBoxLayout(tsHorario);
        mdlHorario = new QStandardItemModel(0, 2, tsHorario);
        mdlHorario->setHorizontalHeaderLabels({QStringLiteral("Horário inicial"), QStringLiteral("Horário final")});
        grdHorario = new QTableView(tsHorario);
        grdHorario->setObjectName(QStringLiteral("grdHorario"));
        grdHorario->setModel(mdlHorario);
        // Display only: a disabled grid takes neither clicks nor keys, so slots cannot be edited
        // here.
        grdHorario->setEnabled(false);
        v->addWidget(grdHorario);
    }

    // The three search buttons share one handler and the number tells them apart: 0 is the group,
    // 1 the main product, 2 the reference product. The numbers must stay in step with the handler.
    connect(btnCodGrupo, &QPushButton::clicked, this, [this] { btnCodGrupoClick(0); });
    connect(btnCodProdPrinc, &QPushButton::clicked, this, [this] { btnCodGrupoClick(1); });
    connect(btnCodiProdRefe, &QPushButton::clicked, this, [this] { btnCodGrupoClick(2); });
    connect(btNiveis, &QPushButton::clicked, this, [this] { btNiveisClick(); });
    // Uses clicked and not toggled, so only the user's own click runs this. Setting the box from
    // code, as when a product is loaded, does not replace the stored deactivation date with
    // today's, and the setChecked(false) below does not call the handler again.
    connect(ckbProdAtivo, &QCheckBox::clicked, this, [this](bool marcado) {
        // Qt has already ticked the box when this runs, so refusing means unticking it. Returning
        // before the date lines leaves the deactivation date as it was.
        if (marcado && iEstadoProd == 2) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto Principal está inativo. Favor ativá-lo antes."));
            ckbProdAtivo->setChecked(false);
            return;
        }
        dedDtDesat->setEnabled(!marcado);
        // Activating clears the date and deactivating stamps today's. The dd/MM/yyyy form takes
        // exactly the ten characters the field allows; a longer format would be cut.
        dedDtDesat->setText(marcado ? QString() : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    });
    // Unticking the mix box does more than grey the field: btnSalvarClick neither validates nor
    // writes a disabled mix price, so the level keeps the PNI_VALORCOMBO it had. Since toggled is
    // used, ticking by code has the same effect.
    connect(ckbPRO_MIXPRODUTO, &QCheckBox::toggled, this, [this](bool on) { dbeValorCombo->setEnabled(on); });
    connect(ckbPRO_BALEXPORTAR, &QCheckBox::toggled, this, [this] { regraBalanca(); });
    connect(ckbPRO_BALIMPVALIDADE, &QCheckBox::toggled, this, [this] { regraBalanca(); });
    // A scale product is sold by fractional quantity, so the user cannot change that box while
    // this one is ticked. Disabling does not tick it; the save does, when CFG_BALANCA is "S".
    connect(ckbBalanca, &QCheckBox::toggled, this, [this](bool on) { ckbPRO_QTDEFRACIONADA->setEnabled(!on); });
    connect(ckbPRO_CONSIDVLRPRODPRINCIPAL, &QCheckBox::clicked, this, [this] { ckbConsidValorClick(); });
    connect(btAbrirImagem, &QPushButton::clicked, this, [this] { btAbrirImagemClick(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(btnTraduzir, &QPushButton::clicked, this, [this] { btnTraduzirClick(); });
    // textEdited fires for typing and not for setText, so loading a product does not refresh the
    // preview through here. The state test also keeps the preview alone while browsing.
    connect(dbeDescricao, &QLineEdit::textEdited, this, [this] {
        if (cEstadoTabela != QLatin1Char('B'))
            PreVisualizar();
    });
    // Lets this screen's eventFilter see these fields' events before the fields do. The casts are
    // needed because the list mixes line edits with a combo box, and a braced list in a range-for
    // must have a single element type.
    for (QWidget *w : {static_cast<QWidget *>(dbedtCodGrupo), static_cast<QWidget *>(dbedtCodProdPrinc),
                       static_cast<QWidget *>(dbedtCodiProdRefe), static_cast<QWidget *>(dbeCFOP), static_cast<QWidget *>(dbeCST),
                       static_cast<QWidget *>(dbcbxCSO_CODIGO), static_cast<QWidget *>(dbePRO_REDBCST)})
        w->installEventFilter(this);
}


// Opens the recipe dialog on dadosBalanca, the record the nutrition dialog also uses.
// btnSalvarClick later sets its store and product codes and passes it to CadProdInfoNutr::Gravar
// inside the product's transaction, so a failed save takes those rows back too.
void TfrmCadProduto::btnProdReceClick()
{
    // The dialogs work on a product being edited or included.
    if (cEstadoTabela == QLatin1Char('B') || !m_produto->Aberto())
        return;
    // Taken from the screen at each opening, because the description may have been typed or
    // changed since the product was loaded and not yet saved.
    dadosBalanca.PRO_DESCRICAO = dbeDescricao->text().trimmed();
    (void)TfrmCadProdRece::ExibirForm(dadosBalanca);
}

// Works as btnProdReceClick does and on the same record, so what both dialogs leave in
// dadosBalanca is written together by one save.
void TfrmCadProduto::btnProdInfoNutrClick()
{
    if (cEstadoTabela == QLatin1Char('B') || !m_produto->Aberto())
        return;
    dadosBalanca.PRO_DESCRICAO = dbeDescricao->text().trimmed();
    (void)TfrmCadProdInfoNutr::ExibirForm(dadosBalanca);
}
