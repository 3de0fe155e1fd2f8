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
void TXTRegItem(QStringList &memo, const QString &sNumItem, const QString &sCodigo, const QString &sTexto,
                const QString &sObservacao, Currency VlrUnit, Currency Qtde, const QString &sUnidade,
                const QString &sNivelDescricao, const QString &sDescricao, int iQtdeFracao = 0,
                bool bExibirFracao = false, bool bForcarArredondamento = false);
// The item's two display lines in the touch list (fields VIT_NUMLANCTO, Linha1, Linha2,
// SeparadorInicio, SeparadorFim; the guided-sale fields when the list has them).
void TXTCdsRegItem(ClientDataSet &cdsCupom, int VIT_NUMLANCTO, const QString &sCodBarra, const QString &sDescricao,
                   const QString &sNivelDescricao, const QString &sUnidade, Currency Qtde, Currency VlrUnit,
                   const QString &sTexto, const QString &sObservacao, int iQtdeCombinacao = 0,
                   bool bTruncar = false, bool bExibirCodBarra = true, int iNumLanctoPrincipal = 0,
                   int iSequenciaVO = 0, int iProdutoVO = 0, bool bGrupoObrigatorio = false,
                   bool bComposicao = false);
// An empty touch item list with its fields.
void CriarListaCupom(ClientDataSet &cdsCupom);
// Totals and payments of the open sale, then the caption line when given.
void TXTFinalizarCupom(QStringList &memo, int VEN_CONTROLE, int TipoVenda, const QString &sLegenda);
void TXTCancelaCupom(QStringList &memo, const QString &sNumCupom, Currency Total);
void TXTCancelaMesa(QStringList &memo, int Mesa, int VEN_CONTROLE);
void TXTCancelaCartao(QStringList &memo, int VEN_CONTROLE, int Cartao);

// ---- Rounding donation of the open sale.
bool CalcularProjetoArredondar(bool Cancelar, bool Perguntar, Currency &Doacao, Currency &Total);

// ---- Sale types, cheques, products.
QString ObterNomeTipoVendaSite(int TipoVendaSite, int TipoVenda, int TipoVendaManual);
void LimparDadosAdicionaisCheque(TDadosCheque &DadosCheque);
int BuscaQuantidadeNivelProduto(int PRO_CODIGO);
bool VerificarChamadaComposicao(int PRO_CODIGO);
QString RetoDescProdVendItem();
bool QtdeObservacoesItemTouch(const QString &sNumLancto);

} // namespace Untfuncoes
