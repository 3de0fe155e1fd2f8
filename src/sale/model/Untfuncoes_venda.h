#pragma once
// The shared sale helpers: receipt preview lines (keyboard memo and touch list), the rounding
// donation, sale-type names and product look-ups used by every sale screen.
#include "core/Currency.h"
#include "sale/model/TiposVenda.h"

#include <QString>
#include <QStringList>

class ClientDataSet;

namespace Untfuncoes {

// ---- Receipt preview (the memo is its list of lines).
void TXTAbrirCupom(QStringList &memo);
struct DadosTXTRegItem
{
    QString sNumItem{};
    QString sCodigo{};
    QString sTexto{};
    QString sObservacao{};
    Currency VlrUnit{};
    Currency Qtde{};
    QString sUnidade{};
    QString sNivelDescricao{};
    QString sDescricao{};
    int iQtdeFracao = 0;
    bool bExibirFracao = false;
    bool bForcarArredondamento = false;
};
void TXTRegItem(QStringList &memo, const DadosTXTRegItem &Item);
// The item's two display lines in the touch list (fields VIT_NUMLANCTO, Linha1, Linha2,
// SeparadorInicio, SeparadorFim; the guided-sale fields when the list has them).
struct DadosTXTCdsRegItem
{
    int VIT_NUMLANCTO = 0;
    QString sCodBarra{};
    QString sDescricao{};
    QString sNivelDescricao{};
    QString sUnidade{};
    Currency Qtde{};
    Currency VlrUnit{};
    QString sTexto{};
    QString sObservacao{};
    int iQtdeCombinacao = 0;
    bool bTruncar = false;
    bool bExibirCodBarra = true;
    int iNumLanctoPrincipal = 0;
    int iSequenciaVO = 0;
    int iProdutoVO = 0;
    bool bGrupoObrigatorio = false;
    bool bComposicao = false;
};
// The receipt's name of an item: its description and "/" and its level's. A fiscal item's description is
// the printer's, which already ends with " / " and the level: the level is not added again.
QString DescricaoNivel(const QString &descricao, const QString &nivel);
void TXTCdsRegItem(ClientDataSet &cdsCupom, const DadosTXTCdsRegItem &Item);
// An empty touch item list with its fields.
void CriarListaCupom(ClientDataSet &cdsCupom);
// Totals and payments of the open sale, then the caption line when given.
void TXTFinalizarCupom(QStringList &memo, int VEN_CONTROLE, int TipoVenda, const QString &sLegenda);
void TXTCancelaCupom(QStringList &memo, const QString &sNumCupom, Currency Total);
void TXTCancelaMesa(QStringList &memo, int Mesa, int VEN_CONTROLE);
void TXTCancelaCartao(QStringList &memo, int VEN_CONTROLE, int Cartao);
struct DadosTXTConferenciaMesa
{
    Currency Bruto{};
    Currency Servico{};
    Currency TotCouvert{};
    Currency TotEstaciona{};
    Currency Credito{};
    int QtdCouvert = 0;
    int QtdVeic = 0;
    QString CFG_PAGTOIND{};
    int Pessoas = 0;
};
void TXTConferenciaMesa(QStringList &memo, const DadosTXTConferenciaMesa &Conferencia);
struct DadosTXTTotalizaCartao
{
    Currency Bruto{};
    Currency ComplConsumacao{};
    int QtdMesa = 0;
    Currency VlrMesa{};
    Currency Portaria{};
    Currency Total{};
    Currency Servico{};
    Currency VlrCouvert{};
    Currency VlrEstaciona{};
    int QtdCouvert = 0;
    int QtdVeic = 0;
};
void TXTTotalizaCartao(QStringList &memo, const DadosTXTTotalizaCartao &Cartao);

// ---- Rounding donation of the open sale.
[[nodiscard]] bool CalcularProjetoArredondar(bool Cancelar, bool Perguntar, Currency &Doacao, Currency &Total);

// ---- Sale types, cheques, products.
QString ObterNomeTipoVendaSite(int TipoVendaSite, int TipoVenda, int TipoVendaManual);
// The type of the sale in hand (VEN_TIPOVENDA) that a sale dialog's title bar names: 1 up to
// `Ultimo`; 0 (the bar without a sale type) when no sale is open or its type is another.
int TipoVendaAberta(int Ultimo = tvManual);
void LimparDadosAdicionaisCheque(TDadosCheque &DadosCheque);
int BuscaQuantidadeNivelProduto(int PRO_CODIGO);
[[nodiscard]] bool VerificarChamadaComposicao(int PRO_CODIGO);
QString RetoDescProdVendItem();
[[nodiscard]] bool QtdeObservacoesItemTouch(const QString &sNumLancto);
// The terminal of a head-office sale type (this terminal when none is assigned).
int ObterPDVporTipoVenda(int TPV_CODIGO);
// Leaves in the comma-separated list only the codes CADTIPOVENDA lacks; true when none is missing.
[[nodiscard]] bool ObterCodigosTipoVendaSite(QString &Codigos);
// A typed weight of a scale product wants a supervisor once per sale when CFG_AUTPESOMANUAL is "S".
[[nodiscard]] bool VerificaAutorizacaoPesoManualBalanca(const QString &sTela, bool Touch, int PRO_CODIGO);

} // namespace Untfuncoes
