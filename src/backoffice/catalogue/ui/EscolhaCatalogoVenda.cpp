/*
 * Gives the catalogue screens their search pickers, their field rules and their store list. The
 * pickers hand TfrmPesquisar a two-part key, store then code, and copy the second part out only
 * when a row was chosen. PreencherLojas fills the store combo and selects the current store, and
 * EscolherLoja later reads the combo back and makes that store the current one. The field helpers
 * attach their behaviour to the widget they are given and keep no state of their own.
 */
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "kit/TfrmPesquisar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace EscolhaCatalogoVenda {

namespace {

// Common path of both product pickers; they differ in filter, title and the orders offered. The
// filter text must use the name :LOJ, since that is the one parameter bound here. On false, codigo
// keeps the value the caller had.
bool pesquisarProduto(int loja, QString &codigo, const QString &where, const QString &titulo, const QVector<tOpcao> &ordens)
{
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("PRO_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(titulo, ordens,
                                  {{QStringLiteral("PRO_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("PRO_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADPRODUTO"), where, {{"LOJ", loja}}))
        return false;
    // The slots follow the order in which chave was declared: 0 is LOJ_CODIGO, 1 is PRO_CODIGO.
    // Reordering the key would return the store instead of the product.
    codigo = chave[1].Valor;
    return true;
}

} // namespace

bool escolherProduto(int loja, QString &codigo, bool soPrincipais, const QString &titulo)
{
    // A row with PRO_CODIGOPRINCIPAL filled hangs from another product, so the null test keeps
    // only the main ones.
    return pesquisarProduto(loja, codigo,
                            soPrincipais ? QStringLiteral("LOJ_CODIGO = :LOJ AND PRO_CODIGOPRINCIPAL IS NULL")
                                         : QStringLiteral("LOJ_CODIGO = :LOJ"),
                            titulo, {{QStringLiteral("Descrição"), QStringLiteral("PRO_DESCRICAO")}});
}

bool escolherProdutoTouch(int loja, QString &codigo)
{
    return pesquisarProduto(loja, codigo, QStringLiteral("LOJ_CODIGO = :LOJ"), QStringLiteral("Consulta de Produto Touch"),
                            {{QStringLiteral("Descrição"), QStringLiteral("PRO_DESCRICAO")},
                             {QStringLiteral("Código"), QStringLiteral("PRO_CODIGO")}});
}

bool escolherGrupoProduto(int loja, QString &codigo)
{
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("GRP_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Grupo de Produto"),
                                  {{QStringLiteral("Descrição"), QStringLiteral("GRP_DESCRICAO")},
                                   {QStringLiteral("Código"), QStringLiteral("GRP_CODIGO")}},
                                  {{QStringLiteral("GRP_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("GRP_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADGRUPOPRODUTO"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  {{"LOJ", loja}}))
        return false;
    codigo = chave[1].Valor;
    return true;
}

bool escolherGrupoTouch(int loja, QString &codigo)
{
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("GRT_CODIGO"), {}}};
    // The priority is shown as a column but is not among the orders offered, which are description
    // and code.
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Grupo de Produto Touch"),
                                  {{QStringLiteral("Descrição"), QStringLiteral("GRT_MDESCRICAO")},
                                   {QStringLiteral("Código"), QStringLiteral("GRT_CODIGO")}},
                                  {{QStringLiteral("GRT_MDESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("GRT_MPRIORIDADE"), QStringLiteral("Prioridade"), {}, false},
                                   {QStringLiteral("GRT_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADGRUPOTOUCH"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  {{"LOJ", loja}}))
        return false;
    codigo = chave[1].Valor;
    return true;
}

void Maiusculas(QLineEdit *e)
{
    // textEdited is emitted for the user's edits and not for setText, so the setText below does
    // not call this lambda again. Text set by the program is therefore not converted.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString u = t.toUpper();
        // Leaving early avoids a needless setText, which would clear the field's undo history.
        if (u == t)
            return;
        // setText sends the cursor to the end, so its place is saved first. Typing b between A and
        // C gives AbC with the cursor at 2; setText moves it to 3 and the last line brings it back
        // to 2.
        const int p = e->cursorPosition();
        e->setText(u);
        e->setCursorPosition(p);
    });
}

void SoDigitos(QLineEdit *e, int digitos)
{
    // With digitos = 4 the pattern becomes \d{0,4}: 1234 is taken, a fifth digit is refused and an
    // empty field stays valid. The field is the validator's parent and deletes it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digitos)), e));
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Without this, a push button inside a dialog could become the default one and be pressed by
    // Enter typed in a field.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

bool PreencherLojas(QComboBox *cbxLoja, const QString &formName)
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    // On false the combo is left untouched, so callers can decide not to show the screen.
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, formName))
        return false;
    cbxLoja->addItems(lojas);
    // The index is looked up in lojas, so it matches the combo only if the combo was empty before
    // addItems, which appends.
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    return true;
}

int EscolherLoja(QComboBox *cbxLoja)
{
    // Only the first three characters of the entry are read as the store code, so the entries must
    // begin with it. With nothing selected the text is empty.
    const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (l <= 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma loja."));
        return 0;
    }
    // Besides returning the code, this changes the current store kept in MDIdentity; a refused
    // choice returns above and leaves it as it was.
    MDIdentity->iLOJ_CODIGO = l;
    return l;
}

} // namespace EscolhaCatalogoVenda
