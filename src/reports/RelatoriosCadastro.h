#pragma once
// The 80-column reports on what the store has registered for a period: the promotion items by
// product (price and mix price of a product inside a promotion of a group), the banners of the
// applications' screens and the specific loyalty programmes with their coupons by state. Each has
// its query (bound values only) and its text writer; the screens are in ui/TfrmRelCadastro.
#include "reports/Controle.h"

#include <array>

namespace Controle {

// The "Todos" / "Sim" / "Não" choices of the screens' lists.
enum class Escolha
{
    Todos,
    Sim,
    Nao
};
QString TextoEscolha(Escolha e);

// A code typed in a filter with the name it stands for; codigo <= 0: no filter.
struct CodigoFiltro
{
    int codigo = 0;
    QString nome;
    bool usado() const { return codigo > 0; }
};

// ---- Promotion by product --------------------------------------------------------------------

struct FiltroPromocaoItem
{
    int loja = 0;
    QDate inicial, final;
    Escolha alteraValor = Escolha::Todos;
    Escolha ativo = Escolha::Sim; // item, promotion and group all active (Sim) or one of them not (Não)
    CodigoFiltro grupo, promocao, produto;
    std::array<bool, 7> dias{}; // Sunday to Saturday: every ticked day must run
};
Relatorios::Consulta PromocaoItem(const FiltroPromocaoItem &f);
// The report grouped by promotion group and promotion, two lines an item; pages of 62 lines repeat
// the header, the filters and the current group and promotion.
void TextoPromocaoItem(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const FiltroPromocaoItem &f, const Relatorios::Tabela &t);

// ---- Banners ---------------------------------------------------------------------------------

struct FiltroBanner
{
    int loja = 0;
    QDate inicial, final;
    CodigoFiltro aplicacao, tela;
    Escolha ativos = Escolha::Todos; // active: the banner and the product or group it opens
};
Relatorios::Consulta Banners(const FiltroBanner &f);
// One block per banner and screen, with the banner's hour ranges when it is shown only at them.
void TextoBanner(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const FiltroBanner &f, const Relatorios::Tabela &t);

// ---- Specific loyalty programmes -------------------------------------------------------------

enum class Pendencia
{
    Todas,
    NaoCadastrado,
    Inativo
};

struct FiltroProgEspe
{
    int loja = 0;
    QDate inicial, final;
    bool pendencias = false;     // only the options whose product is missing or inactive
    Pendencia tipo = Pendencia::Todas;
    CodigoFiltro produto;        // "Todos" only
    CodigoFiltro programa;
};
Relatorios::Consulta ProgramasEspecificos(const FiltroProgEspe &f);
// Where an option's valid coupons stand: available when its product is in the catalogue and active
// (or it gives no product), not imported otherwise.
struct CuponsOpcao
{
    qint64 naoImportado = 0, disponivel = 0, cancelado = 0, consumido = 0, total = 0;
};
CuponsOpcao Cupons(const Relatorios::Tabela &t, int linha);
void TextoProgEspe(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const FiltroProgEspe &f, const Relatorios::Tabela &t);

} // namespace Controle
