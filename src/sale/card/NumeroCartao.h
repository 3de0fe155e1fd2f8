#pragma once
// The number of a tab card as the operator gives it: typed on the keypad, or read by a bar-code or
// magnetic reader that types like a keyboard. Both reach the same check, Validar, before a card is
// opened; the screens only show the text and the message it gives.
#include <QString>
#include <optional>

class TmdCartao;

class NumeroCartao
{
public:
    static constexpr int kMaxDigitos = 15;

    // ---- The text being entered.
    const QString &Texto() const { return m_texto; }
    void Limpar();
    // One key typed or sent by a reader: digits go in (at most 15); back-space erases one; a
    // magnetic track's start sentinel (';' or '%') starts the number over, its field separator
    // ('=' or '^') ends the number, so that the rest of the track up to its end sentinel ('?') is
    // left out; anything else is dropped.
    void Tecla(QChar c);
    void Apagar();
    // A whole text at once (a reader that pastes, or the keypad's caption): each character as a key.
    void Digitar(const QString &texto);

    // ---- The check of the number typed, in the order the card entry runs it.
    struct Resultado
    {
        bool aceito = false;
        qint64 numero = 0;    // the card's number (with its check digit, when the store uses one)
        QString mensagem{};   // the refusal, shown under "ATENÇÃO"
        bool limpar = true;   // the entry is emptied after the refusal
    };
    // NumeroApenas: the picker's mode, where any number typed is given back unchecked. The
    // sequential number (an empty entry) is written into the text. Teclado: the keyboard card
    // screen's check, in its own words, which leaves an inactive card to the card's hold.
    [[nodiscard]] Resultado Validar(TmdCartao &cartao, bool NumeroApenas, bool Teclado = false);

    // The store's own limits on the numbers it hands out (a fixed interval, a count of digits),
    // on the text as typed and its number; the refusal's text.
    static bool AtendeRestricoes(const QString &texto, qint64 numero);
    static inline const QString kRestricoes = QStringLiteral("Cartão inválido, não atende as restrições configuradas. ");
    // A customer's own card or registration number typed instead of the card's (when the store
    // binds cards to customers): the card's number, else the text unchanged.
    static QString CartaoDoCliente(TmdCartao &cartao, const QString &texto);

private:
    QString m_texto;
    bool m_trilha = false;   // inside a magnetic track
    bool m_fimCampo = false; // the track's number field has ended
};
