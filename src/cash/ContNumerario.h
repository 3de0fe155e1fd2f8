#pragma once
// The cash count of a reduced opening, free of widgets: per payment method the amount the system
// expects and the amount counted, the totals and the difference, and the store of the count
// (with the stock write-off that closes the opening). The keyboard count and its touch twin
// show these rows and call these steps.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

struct LinhaContagem
{
    int FIN_CODIGO = 0;
    QString FIN_NOME;
    QString TIPO_FORMAPGTO;    // "(Eletrônico)" or empty
    Currency CTG_VLRSISTEMA;
    Currency CTG_VLRMANUAL;
};

class ContNumerario
{
public:
    explicit ContNumerario(bool Touch = false);

    int LOJ_CODIGO = 0, PDV_CODIGO = 0, CAI_ABERTURA = 0;
    QDate CAI_DATA;
    bool CancelarProcesso = true;
    bool exibirSistema = false;    // CFG_FECCXEXIBCONT: not a blind count
    Currency fundoInicial{};       // the opening's initial change fund (CAI_VLRINICIAL)
    // What the operator counts, above the grid: the money without the initial change fund, which
    // the expected cash does not hold (a drawer counted with it shows the fund as a surplus).
    [[nodiscard]] QString InstrucaoContagem() const;
    std::vector<LinhaContagem> linhas;
    QString Explicacao;            // at most 40 characters

    Currency totalSistema, totalManual, diferenca;   // diferenca: counted less expected
    double percManual = 0, percDiferenca = 0;
    double PercSistema(int linha) const;
    double PercManual(int linha) const;

    // Reads what the opening holds; false when a look-up failed (shown).
    [[nodiscard]] bool Construir(int Loja, int PDV, const QDate &Data, int Abertura, Currency Troco, bool Cancelar);
    void Recalcular();

    // What the counted-amount field keeps of a typed text: the last seven digits of the integer
    // part and at most two decimals ("12345678,9" -> "2345678,9", "1,259" -> "1,25").
    static QString Normalizar(const QString &Texto);
    // A text typed as a counted amount: digits and one decimal comma (or point), at most ten
    // characters. Anything else (a sign, letters, too long) is refused with "Valor inválido."
    // and the row keeps its amount; the caller keeps the text for the operator to mend.
    [[nodiscard]] bool DefinirValor(int linha, const QString &Texto);
    // Digits with one decimal comma, or with dots only (thousands separators); at most ten
    // characters. Letters, a sign or a mix of comma and dots are refused ("Valor inválido.": a
    // text set into the amount, since the editor takes only an amount as it is typed).
    static bool TextoValido(const QString &Texto);
    static QString MensagemValorInvalido();
    // The stock write-off failed for a reason other than the missing department: nothing stored.
    static QString MensagemBaixaEstoqueFalhou();
    static constexpr int TamanhoCampo = 10;
    // The touch keypad on the amount field: a digit, ",", "Limpar" or "<" (back) applied to the
    // text (the whole text selected is replaced by the first key).
    static QString TeclaValor(const QString &Atual, bool TudoSelecionado, const QString &Tecla);

    // The confirmation: the question, the explanation of a shortfall, the electronic check
    // (keyboard), the store. True when the count is stored.
    [[nodiscard]] bool Confirmar();
    // Esc: true when the count may be left (the question answered "Sim").
    [[nodiscard]] bool Cancelar();
    bool gravado = false;

    // CFG_FECCXVALIDARTOTFINATEF: the electronic methods' counted sum must be the system's (told).
    [[nodiscard]] bool ConferirEletronicos();

private:
    bool m_touch;
    [[nodiscard]] bool gravar();
};
