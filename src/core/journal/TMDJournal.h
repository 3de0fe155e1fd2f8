#pragma once
// The operation journal ControleOperacao.TXT: the step in progress of a sale, cancellation or
// dispatch, so that the crash recovery can finish or undo it at the next start.
//
// Name=value lines in the terminal's data folder. The first line is the enciphered digest of the
// rest, so an edited or damaged file is refused. Each writer replaces the whole file through a
// temporary file (written, flushed to disk, renamed), so a crash never leaves half a journal.
#include "core/ParteAtual.h"
#include "core/Gancho.h"
#include "core/Currency.h"
#include "core/journal/Untmd_journal.h"

#include <QDate>
#include <QTime>
#include <functional>

class TMDIdentity;
class TMDLogs;

// The item record of the journal: the sale's stage and the item as it is being registered. A
// caller names only what differs from the defaults written here.
struct DadosControleOperacaoItem
{
    int Etapa = 0;
    QString VEN_CF{};
    int LOJ_CODIGO = 0;
    QDate CAI_DATA{};
    int VEN_CONTROLE = 0;
    int VEN_TIPOVENDA = 0;
    int VIT_NUMLANCTO = 0;
    int VIT_NUMLANCTOF = 0;
    QTime VIT_HORA{};
    int PRO_CODIGO = 0;
    int PNI_NIVEL = 0;
    Currency VIT_VLRUNIT{};
    Currency VIT_VLRPO{};
    Currency VIT_QTDE{};
    QString VIT_IMPR = QStringLiteral("N");
    int GAR_CODIGO = 0;
    QString VIT_CANCELADO = QStringLiteral("N");
    QString VIT_OBSERVACAO{};
    int DPI_CODIGO = 0;
    int VIT_COMBINADO = 0;
    int VIT_TRP = 0;
    Currency VIT_QTDCOMBINACAO{};
    int VIT_COMPOSTO = 0;
    QString VIT_COMPOSTOPRINCIPAL{};
    QString VIT_COMPOSTOTIPO{};
    int COP_CODIGO = -1;                    // none
    int TipoVendaSite = 0;
    int iPosicaoCli = 0;
    QString VIT_ALIQUOTA{};
    QString VIT_CF{};
    int VIT_NUMLANCTOPRINCIPAL = 0;
    QString VIT_VOOBRIGATORIA{};
    int CVA_TENTATIVA = 0;
    bool ForcarArredondamento = false;
};

class TMDJournal
{
public:
    // The registry name of this module's hooks (one set per module instance).
    static constexpr const char *Registro = "TMDJournal";

    TMDJournal(TMDIdentity &identidade, TMDLogs &logs);

    // The item being registered on the fiscal printer, under its stage.
    [[nodiscard]] bool GravarControlepOperacaoItem(const DadosControleOperacaoItem &Dados);
    // The item's fields as the journal record holds them.
    static Untmd::tVendaItemControleOperacao ItemControleOperacao(const DadosControleOperacaoItem &Dados);
    // The sale's stage record.
    [[nodiscard]] bool GravarControlepOperacao(int Etapa, const QString &VEN_CF, int LOJ_CODIGO, const QDate &CAI_DATA,
                                 int VEN_CONTROLE, int VEN_TIPOVENDA);
    // A closing stage with the sale's card transactions and, for the coupon's closing, the named
    // values of what the printer is about to be given (its payments).
    [[nodiscard]] bool GravarControlepOperacaoFinalizarVenda(int Etapa, const QString &VEN_CF, int LOJ_CODIGO,
                                               const QDate &CAI_DATA, int VEN_CONTROLE, int VEN_TIPOVENDA,
                                               const std::vector<Untmd::TDados> &TransacoesTef,
                                               const QMap<QString, QString> &Operacao = {});
    // The cancellation stage with the authorising user and the last coupon's COO.
    [[nodiscard]] bool GravarControlepOperacaoCancelamento(int Etapa, const QString &VEN_CF, int LOJ_CODIGO,
                                             const QDate &CAI_DATA, int VEN_CONTROLE, int VEN_TIPOVENDA,
                                             const QString &USU_NOMEAut, const QString &COOUltimoCupom);
    // Any record, as the writers above build it.
    [[nodiscard]] bool GravarControleOperacao(const Untmd::tDadosControleOperacao &dados, const QString &funcao);

    // Deletes the journal, retrying while it cannot (each failure logged); true when it is gone.
    bool ExcluirControleOperacao();
    // Reads the journal back; false (after a message) when it is missing, unreadable or altered.
    // An unreadable or altered journal is kept for whoever looks into it: moved into the log
    // folder under a name with the time (ArquivarControleOperacao) and logged.
    bool CarregarDadosControleOperacao(Untmd::tDadosControleOperacao &Dados);
    // Moves the journal into the log folder as "ControleOperacao_yyyyMMdd_HHmmsszzz.TXT"; the
    // new path, empty when it could not be moved (then it stays where it is; logged).
    QString ArquivarControleOperacao();
    bool ExisteControleOperacao() const;
    QString ArquivoControleOperacao() const;

    // The completions of an interrupted step, registered by the sale model and the recovery.
    Gancho<bool(const Untmd::tDadosControleOperacao &, int Transacao, int Componente)>
        aoIncluirVendaItemControleOperacao{Registro, "aoIncluirVendaItemControleOperacao"};
    Gancho<bool(const Untmd::tDadosControleOperacao &, const QString &Texto, int Componente)>
        aoTratarControleOperacaoCancelamento{Registro, "aoTratarControleOperacaoCancelamento"};
    Gancho<bool(const Untmd::tDadosControleOperacao &, int Transacao, int Componente)>
        aoTratarControleOperacaoFinalizarVenda{Registro, "aoTratarControleOperacaoFinalizarVenda"};
    bool IncluirVendaItemControleOperacao(const Untmd::tDadosControleOperacao &Dados, int Transacao, int Componente);
    bool TratarControleOperacaoCancelamento(const Untmd::tDadosControleOperacao &Dados, const QString &Texto,
                                            int Componente);
    bool TratarControleOperacaoFinalizarVenda(const Untmd::tDadosControleOperacao &Dados, int Transacao,
                                              int Componente);

    int iTentativasExclusao = 30;
    int iIntervaloExclusaoMs = 100;

private:
    TMDIdentity &m_idJournal;
    TMDLogs &m_logsJournal;
};

// The Journal part of the current module (`MDJournal->...`), or of a given one (`MDJournal(md)`).
extern const AcessoParte<TMDJournal> MDJournal;
