#pragma once
// Small helpers the tab-card module's files share.
#include <QDate>
#include <QString>
#include <optional>

namespace RegrasCartao {

// The setting upper-cased equals "S".
bool ativa(const char *chave);
// The setting equals the value as stored.
bool exata(const char *chave, const char *valor);
// The interval of open cash dates, refreshed; a day with no open cash date reads the terminal's.
void intervaloAberto(QDate &ini, QDate &fim);
// A typed card number: digits only (no separator, sign or exponent), at most 15 of them.
std::optional<qint64> numeroCartao(const QString &texto);

} // namespace RegrasCartao
