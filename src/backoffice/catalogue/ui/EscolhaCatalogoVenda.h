#pragma once
// Small pieces the screens of sale types, observations and touch-screen groups share: the
// product and group pickers and the field rules.
#include "backoffice/catalogue/CatalogoVenda.h"

#include <QColor>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace EscolhaCatalogoVenda {

// Picks a product of the store; true with its code in `codigo`. `soPrincipais` leaves out the
// sub-products. One place to switch to the product search dialog.
bool escolherProduto(int loja, QString &codigo, bool soPrincipais = false,
                     const QString &titulo = QStringLiteral("Consulta de Produtos"));
// Picks a product of the store to launch from a touch screen ("Consulta de Produto Touch"),
// ordered by description or by code.
bool escolherProdutoTouch(int loja, QString &codigo);
// Picks a product group of the store.
bool escolherGrupoProduto(int loja, QString &codigo);
// Picks a touch-screen group of the store ("Consulta de Grupo de Produto Touch").
bool escolherGrupoTouch(int loja, QString &codigo);

// The field turns what is typed into upper case.
void Maiusculas(QLineEdit *e);
// The field takes digits only, at most `digitos` of them.
void SoDigitos(QLineEdit *e, int digitos = 9);

// The refusal to change a product whose settings follow its "Produto de Referência", and the
// colour of such a product's rows.
inline const QString AvisoReferencia =
    QStringLiteral("As configurações deste produto não podem ser alteradas pois utilizam como base seu \"Produto de Referência\".");
inline const QColor CorReferencia(0xFF, 0xFF, 0xB0);

// A button that never takes the focus from the fields (F-keys and clicks drive it).
QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto);

// Fills the store list with the stores the user may open `formName` on and selects the current
// one; false when there is none.
bool PreencherLojas(QComboBox *cbxLoja, const QString &formName);
// The store chosen on the list, made the current one; 0 after "Selecione uma loja." when none is.
int EscolherLoja(QComboBox *cbxLoja);

// Opens screen `Tela` over the backdrop with the back-office query module, once its store list
// is filled (not shown when the user may open it on no store).
template <class Tela>
void ExibirNaRetaguarda()
{
    CatalogoVenda::RetaguardaEscopo retaguarda;
    Tela frm;
    if (frm.PrepararLojas())
        frm.execSobreFundo();
}

} // namespace EscolhaCatalogoVenda
