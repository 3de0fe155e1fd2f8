#pragma once
// The text reports of the service staff screens, in 40, 48 or 80 columns: the viewer always gets
// 80 columns, the printer the width of its profile. `imp` is the printer's profile when the text
// goes to it (its paper tail follows the report), null for the viewer.
#include "reports/Tabela.h"
#include "reports/staff/Equipe.h"

#include <QDateTime>

class ArquivoImpressao;
struct tImpressora;

namespace Equipe {

struct Cabecalho
{
    QString loja; // the store as the screen shows it
    QDate inicial, final;
    int abertura = -1; // the cash opening asked for, -1: none
    QDateTime momento = QDateTime::currentDateTime();
};

// 40 for a profile of type 1, 48 for type 2, 80 otherwise.
int Largura(const tImpressora &imp);

// Delivery fees per courier or per date, each line a count x value = subtotal.
void TextoTaxaDetalhado(ArquivoImpressao &F, const Cabecalho &c, const Relatorios::Tabela &t, int W, bool porData, const tImpressora *imp);
// Delivery fees per courier by value, a total per courier.
void TextoTaxaPorValor(ArquivoImpressao &F, const Cabecalho &c, const Relatorios::Tabela &t, int W, const tImpressora *imp);
// One line per courier: count and total of the fees.
void TextoTaxaResumido(ArquivoImpressao &F, const Cabecalho &c, const Relatorios::Tabela &t, int W, const tImpressora *imp);
// Cancelled delivery orders, each with its justification on the line below.
// `imp`: the printer's profile on paper (pages break), none for the viewer; `perfil`: the profile
// whose cutter ends the text, on paper and in the viewer alike (none: `imp`).
void TextoCancelados(ArquivoImpressao &F, const Cabecalho &c, const Relatorios::Tabela &t, int W, const tImpressora *imp,
                     const tImpressora *perfil = nullptr);

// The service charge per waiter and day, per waiter, per waiter and product.
void TextoServicoDia(ArquivoImpressao &F, const Cabecalho &c, const std::vector<LinhaServico> &l, TipoVenda tipo, const tImpressora *imp);
void TextoServicoResumo(ArquivoImpressao &F, const Cabecalho &c, const std::vector<LinhaServico> &l, TipoVenda tipo, const tImpressora *imp);
void TextoServicoProduto(ArquivoImpressao &F, const Cabecalho &c, const std::vector<LinhaServico> &l, int W, TipoVenda tipo,
                         const QStringList &filtros, const tImpressora *imp);

// The tips by sale type per date (or totalled, `totalizado`).
void TextoGorjeta(ArquivoImpressao &F, const Cabecalho &c, const Relatorios::Tabela &t, bool totalizado, const tImpressora *imp);
// Courier tips: 0 per courier, 1 per order, 2 per courier and date. `imp` and `perfil` as for the
// cancelled orders.
void TextoGorjetaEntregador(ArquivoImpressao &F, const Cabecalho &c, const Relatorios::Tabela &t, int tipo, int W, const tImpressora *imp,
                            const tImpressora *perfil = nullptr);
// Courier revenue and fees, grouped by courier or by date.
void TextoFatEntregador(ArquivoImpressao &F, const Cabecalho &c, const Relatorios::Tabela &t, int W, bool porData, const tImpressora *imp);

// Waiters' revenue per day (`filtro`: the waiter line under the period when one was asked for), per
// waiter, per product (`filtros`: the centred lines of the filters asked for).
void TextoGarcomDia(ArquivoImpressao &F, const Cabecalho &c, const Relatorios::Tabela &t, int W, const QString &filtro, const tImpressora *imp);
void TextoGarcomResumo(ArquivoImpressao &F, const Cabecalho &c, const Relatorios::Tabela &t, int W, const tImpressora *imp);
void TextoGarcomProduto(ArquivoImpressao &F, const Cabecalho &c, const Relatorios::Tabela &t, int W, TipoVenda tipo, const QStringList &filtros,
                        const tImpressora *imp);

// "Tipo de Venda: Mesa", "... Cartao", "... Mesa e Cartao".
QString LinhaTipoVenda(TipoVenda t);

} // namespace Equipe
