#pragma once
// The Dotz card read at the sale: the data a swipe gave (the card management program's "DOT"
// operation) turned into the card number by the partner's library, SEDevolveDadoAberto, bound at
// run time. The library's fixed 48-digit string belongs to the installation: the terminal's
// PDVMendro.Ini, [Dotz] ChaveDadoAberto; the program keeps no key of its own.
#include <QString>

#include <functional>


namespace Untdotz {

enum class ResultadoDadoAberto {
    Lido,          // the card number was returned
    Invalido,      // the library did not take the data (any code but "00"), or the data was blank
    SemBiblioteca, // the library is not installed (told)
};

// The card number from the swiped data: the first 16 characters of the library's answer, trimmed.
// `Biblioteca` is the library's base name.
[[nodiscard]] ResultadoDadoAberto ObterDadoAberto(const QString &DadoCartao, const QString &StringFixa, QString &NumeroCartao,
                                                  const QString &Biblioteca = QStringLiteral("SEDevolveDadoAberto"));

// The terminal's fixed string, from PDVMendro.Ini of its data folder (empty when not set).
QString StringFixaDotz(const QString &pastaDados);

// The reading: `Leitura` runs one swipe and gives its data (false: cancelled or failed). A swipe
// the library does not take shows "Cartão inválido." and asks for another. True with the number;
// false with an empty number when the swipe was cancelled, the library is missing or the fixed
// string is not set (both told).
[[nodiscard]] bool LerCartaoDotz(const std::function<bool(QString &Dados)> &Leitura, const QString &StringFixa,
                                 QString &NumeroCartao);

} // namespace Untdotz
