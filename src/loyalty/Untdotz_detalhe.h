#pragma once
// What the day files' writers of both file-based programmes share inside the loyalty layer.
#include <QString>

class TMDCore;

namespace Untdotz::detalhe {

// The store as the Vantagens file names it: its codes at the head office and its CNPJ as stored
// (without its mask, an alphanumeric one with its letters).
struct LojaVantagens
{
    QString franquia; // LOJ_CODFRSITE
    QString loja;     // LOJ_CODLJSITE
    QString cnpj;     // LOJ_CNPJ, as every file writes it
};
// False when the store could not be read (told).
[[nodiscard]] bool lerLojaVantagens(TMDCore &m, int Loja, LojaVantagens &l);

QString digitos(const QString &t);

} // namespace Untdotz::detalhe
