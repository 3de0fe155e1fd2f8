#pragma once
// The products withdrawn per sale type (CADPRODUTOINATIVOTPV): the list of one product, the rules
// of adding to it, and saving it as a whole, with the online-ordering platform and the call centre
// told what changed for them. Widget-free.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace TMDProdutoInativoTPV {

struct TipoVendaProd
{
    int TPV_CODIGO = 0;   // 0: every sale type ("TODOS")
    QString TPV_NOME;
    int TPV_CODIGOFC = 0; // the sale mode of the type
};
using Lista = std::vector<TipoVendaProd>;

// The product's online-ordering state: element 0 is 9 when it is withdrawn from online-ordering
// take-out, element 1 is 8 when withdrawn from online-ordering delivery; 0 otherwise.
using EstadoOnline = std::array<int, 2>;
EstadoOnline Estado(const Lista &lista);

// The product's rows in the store.
Lista Carregar(int loja, int produto);
// The sale mode of a sale type (of any store, as the list reads it); 0 when there is none.
int ModoTipoVenda(int codigo);
// Why the sale type cannot join the list (the message shown), or empty when it can.
QString RecusaInclusao(const Lista &lista, int codigo);

// The request lines of what changed for the online-ordering platform, take-out first:
// "1|product|kind" withdrawn, "0|product|kind" available again (kind 1 take-out, 2 delivery).
QStringList LinhasOnline(int produto, const EstadoOnline &inicial, const EstadoOnline &final);

// Whether the product was withdrawn from some delivery sale type (mode 2) or from every type.
bool RetiradoDelivery(int loja, int produto);
// Whether the list withdraws the product from delivery (the code-0 row or a mode-2 sale type).
bool ListaRetiraDelivery(int loja, const Lista &lista);

struct Gravacao
{
    bool gravado = false;        // the list was stored
    QStringList linhasOnline;    // sent to the online-ordering platform
    int acaoCallCenter = -1;     // the call centre's control file: 1, 0, or -1 not written
};
// Replaces the product's rows by the list in one transaction, then tells the platform and, when
// the store works with the call centre's file layout 2, the call centre; writes the audit row
// (naming the list's last sale type) and raises the data version.
Gravacao Gravar(int loja, int produto, const QString &descricao, const Lista &lista, const EstadoOnline &inicial);

} // namespace TMDProdutoInativoTPV
