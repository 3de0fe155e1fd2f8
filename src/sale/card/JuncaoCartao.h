#pragma once
// Card joining: the whole consumption of other tab cards (the joined cards) moved onto the card on
// the sale screen (the main card), so that one customer pays for a group. Every item of a joined
// card becomes an item of the main card's sale, numbered after its items; the joined card's sale
// stays open at zero, marked with the main card's control number, and carries its own entrance
// fee, minimum consumption and service charge to the main card's bill.
//
// The rules of the keyboard and touch join screens: the list of cards to join, each checked and
// valued when it is added, and the join itself, which runs in the main transaction (component 1)
// and becomes durable at one commit; a statement that fails rolls the whole join back. The listed
// cards are held (their CADCARTAO rows on component 5) when the join is confirmed, until the main
// card's visit ends. Nothing goes to the fiscal printer: the moved items are not fiscal.
#include "core/Currency.h"
#include "core/db/SqlValue.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QDateTime>
#include <vector>

class TmdCartao;

class JuncaoCartao
{
public:
    // One card of the list, with what it adds to the main card's bill.
    struct Linha
    {
        qint64 CAR_CODIGO = 0;
        QDate CAI_DATA{};     // the date of its open sale; the main card's date when it has none
        int VEN_CONTROLE = 0; // its open sale; 0 when it has none
        int VCA_CONTROLE = 0;
        int POR_CODIGO = 0;
        Currency VCA_VLRPORTARIA{}, VCA_VLRCONSUMACAO{}, TotBruto{}, VlrDesctoSempre{}, VCA_VLRTXSERV{}, ConsumacaoReal{};
        Currency Subtotal() const { return ConsumacaoReal + VCA_VLRPORTARIA + TotBruto + VCA_VLRTXSERV - VlrDesctoSempre; }
    };

    // Cartao: the main card's number as the sale screen shows it. ModoVenda: "D" the keyboard
    // screen, "TS" the touch one (their dialogs, logs and receipt lines differ).
    JuncaoCartao(TmdCartao &principal, const QString &Cartao, const QString &ModoVenda);

    const std::vector<Linha> &Cartoes() const { return m_cartoes; }

    // Checks the typed card and adds it with its values; false when it was refused (told) or,
    // being listed already, taken out on the operator's word.
    [[nodiscard]] bool Adicionar(const QString &texto);
    void Remover(size_t indice);

    // Confirms the join: true when it was stored, the main card's sale loaded again with the moved
    // items (their receipt lines appended to Cupom). False: the list is empty, the operator said
    // no, a card could not be held (the module let every card go, CartaoLiberado()) or a statement
    // failed (everything rolled back and told; the main card stays held and loaded as before).
    [[nodiscard]] bool Juntar(QStringList &Cupom);
    // After a refused hold the main card is no longer held: the screen goes back to the card choice.
    bool CartaoLiberado() const { return m_liberado; }

    // What of the minimum consumption C the card's own gross B, service charge T and discount D
    // leave to pay, in cents.
    static Currency ConsumacaoReal(Currency C, Currency B, Currency T, Currency D);

private:
    [[nodiscard]] bool valorizar(Linha &l);
    [[nodiscard]] bool atualizarValores(Linha &l);
    [[nodiscard]] bool criarVendaVazia(Linha &l);
    [[nodiscard]] bool moverCartao(Linha &l, QStringList &cupom, QDateTime &abertura);
    [[nodiscard]] bool executar(const QString &sql, const SqlParams &p);
    void desfazer();

    TmdCartao &m_principal;
    QString m_cartao;
    QString m_modo;
    std::vector<Linha> m_cartoes;
    bool m_liberado = false;
};
