#pragma once
// The pre-sale record set: the open pre-sale of a pre-sale terminal with its items and
// observations, its numbering, situation and cancellation, its import into a counter sale and
// the cancellation of pre-sales left open from earlier days.
#include "core/Currency.h"
#include "core/db/ClientDataSet.h"

#include <QDate>
#include <QString>

class TMDPreVenda
{
public:
    ClientDataSet cdsPreVenda;
    ClientDataSet cdsPreVendaItem;    // items of the open pre-sale, cancelled ones filtered out
    ClientDataSet cdsPreVendaItemObs;

    static TMDPreVenda &instancia();

    bool AbrirPreVenda(const QDate &CAI_DATA, int PRV_CONTROLE);
    void FecharPreVenda();
    int InserirPreVenda(int PRV_AREA, int PRV_TERMINAL, int OIM_CONTROLE, int FUN_CODIGO, int PRV_POCKETID);
    bool InserirPreVendaItem(bool UsarClientDataSet, const QDate &CAI_DATA, int PRV_CONTROLE, int &PVI_NUMLANCTO,
                             int PRO_CODIGO, const QString &PRO_CODBARRA, int PNI_NIVEL, const QString &PRO_DESCRICAO,
                             const QString &PNI_DESCRICAO, const QString &PRO_UNIDADE, const QString &PRO_IMAGEM,
                             Currency PVI_VALOR, Currency PVI_VALORPO, Currency PVI_QTDE, const QString &PVI_IMPR,
                             const QString &PVI_CANCELADO, const QString &PVI_OBSERVACAO, int DPI_CODIGO,
                             int PVI_COMBINADO, int PVI_TRP, int PVI_COMPOSTO, const QString &PVI_COMPOSTOPRINCIPAL,
                             const QString &PVI_COMPOSTOTIPO, int PVI_NUMLANCTOPRINCIPAL,
                             const QString &PVI_VOOBRIGATORIA, int PRP_CODIGO, int PPI_SEQ, bool ForcarArredondamento);
    Currency TotalItemPreVenda(int PRV_CONTROLE);
    void AlterarSituacaoPreVenda(const QDate &CAI_DATA, int PRV_CONTROLE, const QString &PRV_SITUACAO);
    void CancPreVendaItem(const QString &USU_NOMEAut, const QDateTime &Hora, const QString &Momento);
    void CancelarPreVenda(int iPRV_CONTROLE, const QString &USU_NOMEAut, const QString &Momento);
    // Writes the open pre-sale's pending rows and commits; false (changes kept pending) on failure.
    bool GravarPreVenda();

    bool ImportarPreVenda(int iPRV_CONTROLE, int iTipoVenda, bool Expirada);
    [[nodiscard]] bool InseItemImp(const QDate &CAI_DATA, int VEN_CONTROLE, int VIT_NUMLANCTO, int PRV_CONTROLE, int PVI_NUMLANCTO);
    QString AgruItemPreVenda(const QDate &CAI_DATA, int VEN_CONTROLE, int PRV_CONTROLE, const QString &NumeLancto);

    // Pre-sales taken two days or more before the printer's day are cancelled.
    void VerificarCancelarPreVendaDatasAnteriores();
    bool CancelarPreVendaDatasAnteriores(const QDate &dDATA, bool CancelamentoD2);

private:
    int novoNumero();
};
