#pragma once
// Taking a card number out of use and back, and the open sale left on an inactive card:
// cancelled, or moved to another card number. The rules of the activation screens, without
// widgets: each confirmation tells the operator through the shell's messages and says what the
// screen shows next.
#include <QChar>
#include <QString>

class TmdCartao;

class AtivacaoCartao
{
public:
    // cOper "A" activate, "I" inactivate, "C" cancel the sale of an inactive card, "T" transfer it.
    // ModoVenda "D" keyboard, "TS" touch.
    AtivacaoCartao(TmdCartao &cartao, QChar cOper, const QString &ModoVenda);

    // What the screen shows after a confirmation.
    enum class Proximo {
        Manter,  // the field as it is (a refusal that keeps the text)
        Limpar,  // an empty card field for the next card (a transfer's next entry is an origin again)
        Motivo,  // the reason panel for the card typed
        Destino, // a transfer's destination, in the emptied card field
    };

    QChar Operacao() const { return m_oper; }
    QString Titulo() const;
    QString BotaoConsulta() const;
    // The lookup's kind for the card field: inactive cards, or active ones to inactivate.
    QChar TipoConsulta() const { return m_oper == QLatin1Char('I') ? QLatin1Char('A') : QLatin1Char('I'); }
    // The caption of the card field: "CARTÃO ORIGEM" / "CARTÃO DESTINO" while transferring.
    QString LegendaCartao() const;
    bool EsperandoDestino() const { return m_destino; }

    // The card field confirmed (the origin or the destination while transferring).
    Proximo ConfirmarCartao(const QString &texto);
    // The keyboard screen's transfer: origin and destination confirmed together, every check in turn.
    Proximo ConfirmarTransferencia(const QString &origem, const QString &destino);
    // The reason panel confirmed for the card of the last ConfirmarCartao.
    Proximo ConfirmarMotivo(const QString &motivo);
    // Back from the reason panel, or the screen left: the transfer starts over.
    void Reiniciar() { m_destino = false; m_origem.clear(); }

private:
    Proximo ativar(const QString &numero);
    Proximo inativar(const QString &numero);
    Proximo cancelar(const QString &numero);
    Proximo origem(const QString &numero);
    Proximo destino(const QString &numero);
    bool destinoLivre(const QString &numero);
    Proximo transferir(const QString &numero);

    TmdCartao &m_cartao;
    QChar m_oper;
    QString m_modo;
    QString m_numero; // the card of the reason panel
    QString m_origem; // the transfer's origin, once checked
    bool m_destino = false;
};
