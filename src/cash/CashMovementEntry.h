#pragma once
// What the withdrawal (TmdSangria) and the supply (TmdSuprimento) do alike: the entry's modes,
// the number typed and the look-up of an existing one (same PDV, same opening, row locked while
// shown), the reversal's question and authorisation, and the journal written before the fiscal
// printer prints the document. Each keeps its own amounts, checks and stores.
#include "core/Currency.h"

#include <QList>
#include <QString>
#include <QTime>
#include <memory>
#include <optional>
#include <utility>

class ECFCaixa;
class OperacaoJournal;
class TMDCore;
class TransacaoEscopo;

class CashMovementEntry
{
public:
    // The table and texts of one kind of movement.
    struct Descricao
    {
        QString TABELA;          // SANGRIA
        QString CONTROLE;        // SAN_CONTROLE
        QString VALOR;           // SAN_VLRTOTAL
        QString HISTORICO;       // SAN_HISTORICO
        QString CANCELADO;       // SAN_CANCELADA
        QString jaExiste;        // "Já existe sangria com código de controle "
        QString visualizar;      // ". Deseja visualizá-la?"
        QString estornoTouch;    // the touch screen's reversal question
        QString cfgAutorizacao;  // CFG_AUTCANCSANGRIA: the reversal asks a supervisor
        QString documento;       // "Sangria": the fiscal document journalled and printed
        QString falhaImpressora; // logged when the printer fails and the journal stays
    };

    struct Consulta
    {
        int CAI_ABERTURA = 0;
        int PDV_CODIGO = 0;
        Currency VALOR;
        QString HISTORICO;
        QString CANCELADO;
    };

    enum Modo : char { B = 'B', I = 'I', A = 'A' };
    enum class Analise { Invalido, Novo, Existente, Recusado };

    Modo modo = B;
    int controle = 0;
    QString historico;
    bool fiscal = false;
    QString rodape;

    // The number typed; Perguntar: asked through "Incluir" (a found one is shown only on "Sim").
    Analise AnalisarControle(const QString &Texto, bool Perguntar);
    virtual void IniciarLancamento() = 0;
    // "Cancelar": drops the entry.
    virtual void Cancelar() = 0;

protected:
    CashMovementEntry(TMDCore *md, Descricao descricao);
    virtual ~CashMovementEntry();

    // False (and an empty answer) when there is no such movement on the current date.
    [[nodiscard]] bool consultar(int Numero, Consulta &c);
    // The number is free: starts a new entry (Novo) or refuses it.
    virtual Analise novo(int Numero) = 0;
    // An existing one, locked: takes its values; false refuses it.
    virtual bool carregar(int Numero, const Consulta &c) = 0;
    // The lock on an existing one was refused.
    virtual void travaRecusada() {}

    // The reversal's question and, where configured, the supervisor's authorisation.
    [[nodiscard]] bool confirmarEstorno(bool Touch);

    // What the recovery needs to store the movement: the terminal, opening and number are the
    // entry's own; Outros holds what only one kind stores.
    struct Intencao
    {
        int Etapa = 0;
        QTime HORA;
        QString HISTORICO;
        Currency VALOR;
        QList<std::pair<QString, QString>> Outros = {};
    };
    // Reads the printer's counters and writes the intent to print the document; false: nothing
    // may be printed (the printer did not answer or the journal could not be written).
    [[nodiscard]] bool registrarIntencao(ECFCaixa &ecf, const Intencao &i, QString &cooAntes, std::optional<OperacaoJournal> &j);
    // The printer refused the document: the journal goes when nothing was printed, else it stays
    // for the recovery (logged).
    void impressaoFalhou(ECFCaixa &ecf, OperacaoJournal &j);

    static void mensagem(const QString &texto);

    TMDCore &m_md;
    std::unique_ptr<TransacaoEscopo> m_trava; // an existing one locked while shown
    const Descricao m_descricao;
};
