/*
 * Builds and runs the product search of the sale: a query over products, their levels, store data
 * and promotion prices, shown in a TfrmPesquisar adapted with highlighting, code lookup and a tax
 * check. ExibirForm is the modal path: it calls Criar, runs the dialog and takes the chosen row
 * through Escolhida. Criar and Escolhida can also be used apart by a caller that shows the dialog
 * itself. The query's column names tie the parts together, because the handlers and Escolhida read
 * the rows by those names.
 */
#include "sale/counter/ui/TfrmConsProduto.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "sale/model/EscolhaProduto.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "kit/Barras.h"
#include "kit/ModeloPesquisa.h"
#include "kit/TfrmPesquisar.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The columns the grid shows, then those the search works with (hidden).
const char *const kCampos = "P.PRO_DESCRICAO || CASE WHEN TRIM(COALESCE(N.PNI_DESCRICAO, '')) <> '' "
                            "THEN '/' || TRIM(N.PNI_DESCRICAO) ELSE '' END AS PRODUTONIVEL, "
                            "P.PRO_UNIDADE, %1 AS PNI_VALOR, %2 AS PNI_VALORTX, "
                            "COALESCE(NULLIF(TRIM(R.PRO_CODBARRA), ''), CAST(P.PRO_CODIGO AS VARCHAR(15))) AS CODIGOBARRAS, "
                            "P.PRO_CODIGO, N.PNI_NIVEL, P.PRO_DESCRICAO, R.PRO_CODBARRA, %3 ";

// The level's price, or the promotion's where the store's procedure gives one for the cash date.
const char *const kValor = "COALESCE(PI.PPI_VALOR, N.PNI_VALOR)";

// The first match of the typed text in each cell drawn in another colour between the rest.
class DestaqueBusca : public QStyledItemDelegate
{
public:
    // The search field is borrowed, not owned, and is read at each paint, so it must live as long
    // as the grid that uses this delegate.
    DestaqueBusca(QLineEdit *busca, QObject *parent) : QStyledItemDelegate(parent), m_busca(busca) {}

    // Draws a cell with a match in two passes: the style paints the cell without text, then the
    // three pieces of text are painted over it. Without a match the style does all the work.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString procura = m_busca->text().trimmed().toUpper();
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString texto = opt.text.trimmed();
        // An empty search gives -1 and takes the plain path; indexOf would otherwise find the
        // empty text at position 0 in every cell.
        const qsizetype pos = procura.isEmpty() ? -1 : texto.toUpper().indexOf(procura);
        const QWidget *w = opt.widget;
        QStyle *estilo = w ? w->style() : QApplication::style();
        if (pos < 0) {
            // The cell as the plain delegate draws it, from the options already read (reading the
            // model's roles again for each cell is what the plain paint would do).
            estilo->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
            return;
        }
        const bool escolhida = opt.state & QStyle::State_Selected;
        const QColor normal = opt.palette.color(escolhida ? QPalette::HighlightedText : QPalette::Text);
        const QColor destaque = escolhida ? QColor(Qt::yellow) : QColor(0x80, 0, 0);
        // The text is cleared so that the style draws the background and selection alone;
        // otherwise the plain text would show under the coloured pieces.
        opt.text.clear();
        estilo->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        const QRect area = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(2, 0, -2, 0);
        // With "COLA" typed, "COCA COLA 2L" matches at position 5 and splits into "COCA ", "COLA"
        // and " 2L". The pieces come from the original text, so its letter case is kept.
        const QString partes[3] = {texto.left(pos), texto.mid(pos, procura.size()), texto.mid(pos + procura.size())};
        const QFontMetrics fm(opt.font);
        int x = area.left();
        // A right-aligned cell starts far enough left for the whole text to end at the right edge;
        // the pieces are then drawn left to right in either alignment.
        if (opt.displayAlignment & Qt::AlignRight)
            x = area.right() - fm.horizontalAdvance(texto);
        painter->save();
        painter->setFont(opt.font);
        for (int i = 0; i < 3; ++i) {
            painter->setPen(i == 1 ? destaque : normal);
            const QRect r(x, area.top(), area.right() - x + 1, area.height());
            painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, partes[i]);
            // Each piece starts where the one before it ended, measured with the same font the
            // painter uses.
            x += fm.horizontalAdvance(partes[i]);
        }
        painter->restore();
    }

private:
    QLineEdit *m_busca;
};

// The text for an empty list, by product type. Types other than these three give an empty string.
QString MensagemSemProduto(QChar tipo)
{
    if (tipo == u'G')
        return QStringLiteral("Não há produto cadastrado.");
    if (tipo == u'P')
        return QStringLiteral("Não há produto cadastrado ou não há produto configurado para Composição de Produto.");
    if (tipo == u'B')
        return QStringLiteral("Não há produto cadastrado ou não há produto configurado para Combinação de Produto.");
    return {};
}

// Enter with nothing listed: a whole number other than 0 is a product code or a bar code (a long
// one only a bar code), looked up among every row.
void ProcurarCodigo(TfrmPesquisar &dlg, const QString &texto)
{
    // Letters, or a number too large for 64 bits, leave numero false and the list as it is.
    bool numero = false;
    const qint64 n = texto.toLongLong(&numero);
    if (!numero || n == 0)
        return;
    // The list may still be reading in the background; without the remaining rows a product not
    // yet read would be reported as not registered.
    dlg.lerTudo();
    ModeloPesquisa &m = *dlg.modelo();
    std::vector<int> colunas{m.coluna(QStringLiteral("PRO_CODBARRA"))};
    // A 13-digit entry is compared with bar codes alone, while "125" is compared with both
    // columns. The text is passed as typed, not the converted number, so leading zeros reach the
    // filter.
    if (texto.size() <= 10)
        colunas.push_back(m.coluna(QStringLiteral("PRO_CODIGO")));
    m.filtrarIgual(colunas, texto);
    if (m.rowCount() == 0)
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Produto não cadastrado."));
}

// On a terminal issuing NFC-e, a product without sub-product levels must have its tax data.
bool ValidarEscolha(const TfrmPesquisar &dlg, int linha)
{
    TMDCore &md = ModuloAtual();
    if (!MDIdentity(md).gb_PDVTrabNotaFiscCons || !MDIdentity(md).gb_NFCSAT)
        return true;
    const int produto = dlg.valor(linha, QStringLiteral("PRO_CODIGO")).toInt();
    // A product with levels is accepted at this point without the tax check.
    if (Untfuncoes::BuscaQuantidadeNivelProduto(produto) != 0)
        return true;
    return RegrasNFCe::ValidarProdutoNFCe(md, produto, false, true);
}

} // namespace

// The caller owns the dialog, which is returned ready but not shown; nullptr means lerConsulta
// gave none. When restrita is passed, it tells whether the composition restriction was really
// applied, which may be false even though a restriction was asked for.
std::unique_ptr<TfrmPesquisar> TfrmConsProduto::Criar(const FiltroConsProduto &Filtro, Restricao restricao,
                                                      bool *restrita)
{
    TMDCore &md = ModuloAtual();
    // Restricted to the composition of the operation when the product holding the restriction
    // (through its main products) has one configured for it.
    bool restringir = false;
    // Stays 0 unless an operation product was given. The restriction needs both a product found
    // here and a configuration of it for the operation; failing either, the full list is shown.
    int produtoRestricao = 0;
    if (restricao.ProdutoOperacao > 0) {
        produtoRestricao = MDVenda(md).BuscarProdutoRestricao(restricao.ProdutoOperacao);
        restringir = produtoRestricao > 0
            && MDVenda(md).VerificaRestricaoProduto({produtoRestricao}, {restricao.iOperacao});
    }
    if (restrita)
        *restrita = restringir;
    // The rate counts for sale type 2 alone, and a zero rate is treated as none. This flag also
    // decides the price column shown and whether :TAXA is bound, so the three must stay in step.
    const bool taxa = Filtro.TipoVenda == 2 && Filtro.TaxaAdicional != Currency();
    const QString valor = QString::fromLatin1(kValor);
    // The surcharge is rounded to cents before it is added: 12.99 at 10 percent gives 1.299,
    // rounded to 1.30, and the list shows 14.29. Without the rate both price columns carry the
    // same value.
    const QString valorTaxa =
        taxa ? QStringLiteral("CAST(%1 + ROUND(%1 * CAST(:TAXA AS NUMERIC(9,4)) / 100, 2) AS NUMERIC(15,2))").arg(valor)
             : valor;

    ConsultaPesquisa consulta;
    // The products come first, walking the descriptions' index in the list's order, so that the
    // first rows show at once and what is typed is looked up through it (taken from the levels
    // first, every look-up would read the whole catalogue): the levels, the store's settings and
    // the promotion are joined to each product, the conditions on them making the joins inner.
    consulta.selecao =
        QStringLiteral("SELECT ")
        + QString::fromLatin1(kCampos).arg(valor, valorTaxa,
                                           restringir ? QStringLiteral("CPC.CPC_QTDELANCTO, CPC.CPC_REPETIR")
                                                      : QStringLiteral("CAST(0 AS INTEGER) AS CPC_QTDELANCTO, "
                                                                       "CAST('' AS VARCHAR(1)) AS CPC_REPETIR"))
        + QStringLiteral("FROM CADPRODUTO P "
                         "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                         "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO ")
        + PrecoPromocao::Juncao();
    // CPC_CODPRODUTO is the listed product, the part; the PRO_CODIGO of the same table is the
    // product being composed. The condition on the latter and on the operation is added below, and
    // without it a part configured for several products would be listed several times.
    if (restringir)
        consulta.selecao += QStringLiteral("INNER JOIN CONFIGPRODUTOCOMPOSICAO CPC ON CPC.LOJ_CODIGO = P.LOJ_CODIGO "
                                           "AND CPC.CPC_CODPRODUTO = P.PRO_CODIGO ");
    // The result has one row per active level, so a product with three active levels appears three
    // times, told apart by PNI_NIVEL. Products with no level or no store row are dropped.
    consulta.condicao = QStringLiteral("N.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
                                       "AND R.PRO_CODIGO IS NOT NULL");
    // This assignment sets the promotion join's parameters and must come before the others, which
    // are appended to the same list.
    consulta.valores = PrecoPromocao::Parametros(md);
    consulta.valores.push_back({QStringLiteral("LOJ"), MDIdentity(md).iLojaPadrao});
    // Bound only when the price expression above contains :TAXA.
    if (taxa)
        consulta.valores.push_back({QStringLiteral("TAXA"), Filtro.TaxaAdicional});
    // Type 'P' keeps products configured as a part of some composition or flagged for composition,
    // and 'B' those flagged for combination. Any other type adds no condition. A null flag counts
    // as 'N'.
    if (Filtro.TipoProduto == u'P')
        consulta.condicao += QStringLiteral(
            " AND (EXISTS (SELECT 1 FROM CONFIGPRODUTOCOMPOSICAO C2 WHERE C2.LOJ_CODIGO = P.LOJ_CODIGO "
            "AND C2.CPC_CODPRODUTO = R.PRO_CODIGO) OR COALESCE(R.PRO_COMPOSICAO, 'N') = 'S')");
    else if (Filtro.TipoProduto == u'B')
        consulta.condicao += QStringLiteral(" AND COALESCE(R.PRO_COMBINACAO, 'N') = 'S'");
    if (restringir) {
        consulta.condicao += QStringLiteral(" AND CPC.PRO_CODIGO = :PRODUTO_RESTRICAO AND CPC.COP_CODIGO = :OPERACAO");
        consulta.valores.push_back({QStringLiteral("PRODUTO_RESTRICAO"), produtoRestricao});
        consulta.valores.push_back({QStringLiteral("OPERACAO"), restricao.iOperacao});
    }
    // An empty filter lists products with and without the mark. As a null mark is read as 'N',
    // asking for 'N' also brings the products where it was never filled in.
    if (!Filtro.Acompanhamento.isEmpty()) {
        consulta.condicao += QStringLiteral(" AND COALESCE(P.PRO_ACOMPANHAMENTO, 'N') = :ACOMPANHAMENTO");
        consulta.valores.push_back({QStringLiteral("ACOMPANHAMENTO"), Filtro.Acompanhamento});
    }
    // The code settles the order between products that share a description.
    consulta.ordem = QStringLiteral("P.PRO_DESCRICAO, P.PRO_CODIGO");
    // What is typed while the list is still reading is looked up on these.
    consulta.expressoes = {{QStringLiteral("PRO_CODIGO"), QStringLiteral("P.PRO_CODIGO")},
                           {QStringLiteral("PRO_DESCRICAO"), QStringLiteral("P.PRO_DESCRICAO")},
                           {QStringLiteral("PRO_CODBARRA"), QStringLiteral("R.PRO_CODBARRA")}};
    consulta.semLinhas = MensagemSemProduto(Filtro.TipoProduto);

    // The order of these modes matters: the CFG_PADRAOPESQPRODUTO setting below selects the second
    // one by its index.
    const QVector<tOpcao> modos{{QStringLiteral("INÍCIO DO TEXTO"), QStringLiteral("PRO_DESCRICAO"), false},
                                {QStringLiteral("PARTE DO TEXTO"), QStringLiteral("PRO_DESCRICAO"), true}};
    // One price column is shown, the one with the surcharge when a rate applies, so that the
    // operator sees the value for this sale type.
    const QVector<tCampo> campos{{QStringLiteral("PRODUTONIVEL"), QStringLiteral("Descrição "), {}, false},
                                 {QStringLiteral("PRO_UNIDADE"), QStringLiteral("Unid."), {}, false},
                                 {taxa ? QStringLiteral("PNI_VALORTX") : QStringLiteral("PNI_VALOR"),
                                  QStringLiteral("Vlr. Unitário"), {}, true},
                                 {QStringLiteral("CODIGOBARRAS"), QStringLiteral("Código"), {}, false}};
    // Hidden columns that are looked up by name later: by Escolhida, by the tax check, by the code
    // lookup and by the heading of the code column. The query must supply them all, which is why
    // the unrestricted one selects constants for the two CPC fields.
    const QStringList chaves{QStringLiteral("PRO_CODIGO"),     QStringLiteral("PNI_NIVEL"),
                             QStringLiteral("CPC_QTDELANCTO"), QStringLiteral("CPC_REPETIR"),
                             QStringLiteral("PRO_DESCRICAO"),  QStringLiteral("PRO_CODBARRA")};
    std::unique_ptr<TfrmPesquisar> dlg =
        TfrmPesquisar::lerConsulta(QStringLiteral("Consulta de produtos"), modos, campos, chaves, consulta);
    if (!dlg)
        return nullptr;
    // The handlers below keep this plain pointer: the unique_ptr moves to the caller on return,
    // while the dialog stays at the same address.
    TfrmPesquisar *d = dlg.get();
    d->setObjectName(QStringLiteral("frmConsProduto"));
    d->lblOpcao()->setText(QStringLiteral("Modo de Pesquisa"));
    d->edtPesquisa()->setMaxLength(40);
    // textEdited is emitted for the user's typing and not for setText, so the correction does not
    // call itself. setText sends the cursor to the end, hence the saved position: without it, a
    // letter typed in the middle would throw the cursor out of place.
    QObject::connect(d->edtPesquisa(), &QLineEdit::textEdited, d->edtPesquisa(), [e = d->edtPesquisa()](const QString &t) {
        if (t != t.toUpper()) {
            const int cursor = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(cursor);
        }
    });
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_PADRAOPESQPRODUTO")) == QLatin1String("P"))
        d->cbxOpcao()->setCurrentIndex(1);
    QTableView *grade = d->grdDados();
    // The view does not take ownership of a delegate; the grid passed as parent is what deletes
    // it.
    grade->setItemDelegate(new DestaqueBusca(d->edtPesquisa(), grade));
    // The highlight follows the typed text even where the rows listed stay the same.
    QObject::connect(d->edtPesquisa(), &QLineEdit::textChanged, grade->viewport(), qOverload<>(&QWidget::update));
    // The delegate takes its normal text colour from this palette, so on the selected row the
    // match is yellow against white text on dark blue.
    QPalette cores = grade->palette();
    cores.setColor(QPalette::Highlight, QColor(0, 0, 0x80));
    cores.setColor(QPalette::HighlightedText, Qt::white);
    grade->setPalette(cores);
    if (auto *fechar = d->findChild<QPushButton *>(QStringLiteral("btnCancelar")))
        fechar->setText(QStringLiteral("&Fechar [ESC]"));
    // The code column is headed after the last product read: its bar code, or its own code.
    const auto cabecalhoCodigo = [d] {
        ModeloPesquisa *m = d->modelo();
        const bool barras = !m->valorUltimoLido(m->coluna(QStringLiteral("PRO_CODBARRA"))).trimmed().isEmpty();
        m->definirCabecalho(m->coluna(QStringLiteral("CODIGOBARRAS")),
                            barras ? QStringLiteral("Código de barras") : QStringLiteral("Código"));
    };
    // While rows are still arriving the last one is not known, so the heading waits for the end of
    // the reading; a list already complete gets it at once.
    if (d->lendo())
        QObject::connect(d, &TfrmPesquisar::leituraConcluida, d, cabecalhoCodigo);
    else
        cabecalhoCodigo();
    // Both handlers are stored in the dialog they point to, so the pointer stays valid for as long
    // as they can be called.
    d->validarEscolha = [d](int linha) { return ValidarEscolha(*d, linha); };
    d->enterSemLinhas = [d](const QString &texto) { ProcurarCodigo(*d, texto); };

    // The title bar of the sale type and the footer with the fiscal menu.
    auto *titulo = new QFrame(d->corpo());
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(titulo, Filtro.TipoVenda, true, false, false);
    d->layoutCorpo()->insertWidget(0, titulo);
    auto *rodape = new QFrame(d->corpo());
    rodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    d->layoutCorpo()->addWidget(rodape);
    d->edtPesquisa()->setFocus();
    return dlg;
}

// Reads the current row of a dialog made by Criar. With no current row, the Escolha is returned as
// constructed, and ExibirForm takes a product code of 0 or less as nothing chosen.
TfrmConsProduto::Escolha TfrmConsProduto::Escolhida(const TfrmPesquisar &dlg)
{
    Escolha e;
    const int linha = dlg.grdDados()->currentIndex().row();
    // No selection gives row -1, and the upper bound rejects an index beyond the rows now listed.
    if (linha < 0 || linha >= dlg.grdDados()->model()->rowCount())
        return e;
    e.PRO_CODIGO = dlg.valor(linha, QStringLiteral("PRO_CODIGO")).toInt();
    e.PNI_NIVEL = dlg.valor(linha, QStringLiteral("PNI_NIVEL")).toInt();
    e.CPC_QTDELANCTO = dlg.valor(linha, QStringLiteral("CPC_QTDELANCTO")).toInt();
    e.CPC_REPETIR = dlg.valor(linha, QStringLiteral("CPC_REPETIR"));
    return e;
}

bool TfrmConsProduto::ExibirForm(int &PRO_CODIGO, int &PNI_NIVEL, const FiltroConsProduto &Filtro,
                                 int *CPC_QTDELANCTO, QString *CPC_REPETIR, Restricao restricao)
{
    // Cleared first, so each way out with false leaves the product at 0. PNI_NIVEL and the
    // optional outputs keep the caller's values until a product is chosen.
    PRO_CODIGO = 0;
    bool restrita = false;
    const std::unique_ptr<TfrmPesquisar> dlg = Criar(Filtro, restricao, &restrita);
    if (!dlg)
        return false;
    // Fills the primary screen except for the areas the system reserves, such as a task bar.
    if (const QScreen *tela = QApplication::primaryScreen())
        dlg->setGeometry(tela->availableGeometry());
    if (dlg->execSobreFundo() != QDialog::Accepted)
        return false;
    const Escolha e = Escolhida(*dlg);
    if (e.PRO_CODIGO <= 0)
        return false;
    PRO_CODIGO = e.PRO_CODIGO;
    PNI_NIVEL = e.PNI_NIVEL;
    // Without the restriction these columns hold the constants 0 and '' rather than a
    // configuration, so the caller's variables are left alone. Each pointer may also be null on
    // its own.
    if (restrita) {
        if (CPC_QTDELANCTO)
            *CPC_QTDELANCTO = e.CPC_QTDELANCTO;
        if (CPC_REPETIR)
            *CPC_REPETIR = e.CPC_REPETIR;
    }
    return true;
}
