#pragma once
// The opening of a card in advance, at the entrance, before anything is consumed on it: the card
// number checked, a customer bound by telephone, the entrance fee chosen, and the card's sale
// stored open and empty. Its second mode changes the entrance fee of a card already open. Each
// opening and each change writes one line of the opening log VENDACARTAOLOGABERTURA.
//
// The rules of the keyboard opening screen, without widgets: messages, the customer lookup and
// registration and the supervisor go through the prompt interface and the customer dialogs'
// registry, so a test answers them from a script.
#include "core/Currency.h"

#include <QChar>
#include <QString>

class TmdCartao;

class AberturaCartao
{
public:
    // Tipo 'A' opens a card, 'P' changes the entrance fee of an open one.
    AberturaCartao(TmdCartao &cartao, QChar Tipo);

    QChar Tipo() const { return m_tipo; }
    bool Abertura() const { return m_tipo == QLatin1Char('A'); }
    bool bTrabPortaria = false; // entrances are charged (CFG_CARPORTARIA "S")
    bool bTrabCliRelac = false; // a customer is bound at opening (CFG_CARCLIRELACANTECIPADA "S")
    // The permission key the screen needs.
    QString ChavePermissao() const;

    // ---- What the screen shows.
    QString sCAR_CODIGO; // the card's number as accepted (a customer's own card replaced)
    int iCLI_CODIGO = 0;
    QString sCLI_NOME, sCLI_FONE;
    int iPOR_CODIGO = 0;
    QString sPOR_DESCRICAO;
    Currency vVCA_VLRPORTARIA;
    // Customer and entrance forgotten (the card kept).
    void LimparCliente();
    void LimparPortaria();

    // ---- The card typed: the store's restrictions, a customer's own card, then the card rules
    // of an opening ('A': the card must not be open; 'P': it must be open with a customer, whose
    // customer and entrance are then loaded). False after the refusal's message.
    [[nodiscard]] bool AnalisarCartao(const QString &texto);
    // The last refusal was the store's interval or length restriction (the typed text stands).
    bool RecusadoPelasRestricoes() const { return m_recusaRestricoes; }

    // ---- The customer by telephone.
    enum class Cliente {
        Aceito,     // bound (name and code kept)
        Bloqueado,  // found but blocked: the telephone is typed again
        Recusado,   // has another open card, or the lookup was cancelled: customer, entrance and telephone cleared
        SemCliente, // the registration was cancelled: the name is emptied
    };
    [[nodiscard]] Cliente ClientePorFone(const QString &fone);
    // "Novo": the quick registration straight away; Aceito when a customer was saved.
    [[nodiscard]] Cliente NovoCliente(const QString &fone);

    // ---- The entrance fee by its code.
    enum class Portaria { Aceita, NaoCadastrada, NaoAutorizada };
    [[nodiscard]] Portaria LerPortaria(int POR_CODIGO);

    // ---- Confirm: the card opened ('A') or its entrance changed ('P'), with its log line, in one
    // piece; every lock ends with the commit or the rollback. False after the message.
    enum class Falha { Nenhuma, Cartao, Cliente, Portaria };
    [[nodiscard]] bool Confirmar();
    Falha falha() const { return m_falha; } // the field to focus after a refused Confirm

private:
    [[nodiscard]] bool carregarCartaoAberto(qint64 numero);
    [[nodiscard]] Cliente aceitarCliente(int CLI_CODIGO);
    // Another open card of the customer within the open cash days (told); false when none.
    [[nodiscard]] bool clienteComOutroCartao(int CLI_CODIGO);
    [[nodiscard]] bool abrir();
    [[nodiscard]] bool alterarPortaria();
    // The log line; NumLancto 0 takes the card's next number, raised while the key is taken.
    [[nodiscard]] bool gravarLog(int VCA_CONTROLE, int NumLancto);

    TmdCartao &m_cartao;
    QChar m_tipo;
    qint64 m_numero = 0;
    bool m_recusaRestricoes = false;
    Falha m_falha = Falha::Nenhuma;
};
