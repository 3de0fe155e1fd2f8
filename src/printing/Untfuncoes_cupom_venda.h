#pragma once
// The receipts of the sale open in the central data module, printed on the printer of their
// report code on this terminal.
#include "core/Gancho.h"
#include <QString>
#include <functional>
#include <vector>

struct DadosCupomVenda;
struct ItemCupom;
struct ClienteEntregaCupom;
struct tImpressora;

namespace Untfuncoes {

void ImprimirCupom(int QtdePessoas, bool ImprimirPagamentos, bool Conferencia, bool PreVenda);
void ImprimirCupomSenha(bool PreVenda);
void ImprimirCupomResumido(bool PreVenda);

// The receipt lines of the open sale's (or pre-sale's) items, grouped by TMD.AgruparVendaItem.
std::vector<ItemCupom> ItensAgrupados(bool PreVenda);

// Report code of the sale receipt by sale type (0 for a pre-sale).
int CodigoRelatorioCupom(int TipoVenda, bool PreVenda);
// Reads the open sale (cdsVenda and its details, cdsFina) into the receipt data.
// False when the sale has no item to print.
bool LerCupomVenda(DadosCupomVenda &d);
// The open sale, or the open pre-sale when PreVenda; false when there is nothing to print.
bool LerDadosCupom(DadosCupomVenda &d, bool PreVenda);

// The sale's identification after the time (counter number, delivery order right in
// `larguraPedido`, table and control, card and control); a line to print below it in linhaExtra.
QString IdentificacaoCupom(const tImpressora &imp, const DadosCupomVenda &d, QString &linhaExtra, int larguraPedido);

// What the sale modes above this layer hand to the receipt; each is asked only when set.
struct FontesCupom
{
    static constexpr const char *Registro = "Untfuncoes::FontesCupom";
    Gancho<QString()> areaMesa{Registro, "areaMesa"};                                   // the table's area
    Gancho<bool(QString &legenda, QString &area)> areaCartao{Registro, "areaCartao"};     // cards work with areas
    Gancho<bool(int CLI_CODIGO, ClienteEntregaCupom &cliente)> dadosCliente{Registro, "dadosCliente"};
    // The open pre-sale, for the pre-sale receipts; false when none is open.
    Gancho<bool(DadosCupomVenda &d)> preVenda{Registro, "preVenda"};
    static FontesCupom &instancia();
};
FontesCupom &fontesCupom();

} // namespace Untfuncoes
