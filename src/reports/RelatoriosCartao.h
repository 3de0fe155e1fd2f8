#pragma once
// The tab-card reports that print as text: the entrance charges of the closed card sales of a
// period ("RELATORIO DE PORTARIA", detailed by day or summed for the period) and the log of cards
// opened in advance ("RELATORIO DE LOG DE ABERTURA ANTECIPADA DE VENDA CARTAO"), and the cards of a
// cash day's valid intervals that were not used and those that were ("RELATORIO DE CARTOES").
#include "reports/Tabela.h"

#include <QDate>
#include <QDateTime>

class ArquivoImpressao;
struct tImpressora;

namespace RelatoriosCartao {

// ---- Entrance charges.

struct FiltroPortaria
{
    int loja = 1;
    QDate inicial, final;
    int portaria = -1; // -1: every entrance type
    bool detalhado = true;
};

// LOJ_CODIGO, (CAI_DATA when detailed), POR_CODIGO, POR_REFERENCIA, VCA_VLRPORTARIA, QTDE, TOTAL of
// the closed card sales that carry an entrance, grouped by the charged value.
Relatorios::Consulta Portaria(const FiltroPortaria &f);

struct CabecalhoPortaria
{
    QString loja; // the store combo's text
    QDate inicial, final;
    bool detalhado = true;
    QString portaria; // "code reference" when an entrance type was chosen
    QDateTime momento = QDateTime::currentDateTime();
};

// The report at width 80 (the viewer's file, `arquivo`) or at the profile's 40 or 48 columns (the
// printer), with the profile's end sequences.
void TextoPortaria(ArquivoImpressao &F, const tImpressora &Imp, bool arquivo, const CabecalhoPortaria &c, const Relatorios::Tabela &t);

// ---- Cards opened in advance.

struct FiltroLog
{
    int loja = 1;
    QDate inicial, final;
    QString cartao{}, controle{}, usuario{}; // blank: not a filter (the first two digits only)
    int pdv = -1, abertura = -1, portaria = -1;
};

Relatorios::Consulta LogAbertura(const FiltroLog &f);

struct CabecalhoLog
{
    QString loja;
    QDate inicial, final;
    QString cartao{};   // the card filter line's text, blank for none
    QString pdv{};      // "code name"
    QString abertura{}, usuario{};
    QString portaria{}; // "code reference"
    QDateTime momento = QDateTime::currentDateTime();
};

// Always 80 columns; a new page (header repeated) once more than 56 lines are written.
void TextoLog(ArquivoImpressao &F, const tImpressora &Imp, const CabecalhoLog &c, const Relatorios::Tabela &t);

// ---- Cards of a day: used and not used.

struct CartoesDia
{
    // The numbers of the day's intervals (each interval from its lower to its upper bound, one
    // whose bounds are reversed adding none) without one occurrence of each used card, in order.
    std::vector<qint64> naoUtilizados;
    // The cards with a finished sale that day, each once, in order; a card outside every interval
    // is listed here only.
    std::vector<qint64> comVenda;
};

// The lists of the store's cash day; nullopt when the database refused a query (already shown).
[[nodiscard]] std::optional<CartoesDia> Cartoes(int loja, const QDate &dia);

struct CabecalhoCartoes
{
    int loja = 0;                        // the store code, as the first title
    bool naoUtilizados = true, comVenda = true; // the sections printed
    QDateTime momento = QDateTime::currentDateTime();
};

// 48 columns when the profile's TipoColuna is 2, otherwise 80 (a 40-column profile too); six or
// twelve cards a line, each right-aligned in 6; each section with its title and count; then the
// cutter lines.
void TextoCartoes(ArquivoImpressao &F, const tImpressora &Imp, const CabecalhoCartoes &c, const CartoesDia &d);

} // namespace RelatoriosCartao
