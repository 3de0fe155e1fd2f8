#pragma once
// The tab-card reports that print as text: the entrance charges of the closed card sales of a
// period ("RELATORIO DE PORTARIA", detailed by day or summed for the period) and the log of cards
// opened in advance ("RELATORIO DE LOG DE ABERTURA ANTECIPADA DE VENDA CARTAO").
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
    QString cartao, controle, usuario; // blank: not a filter (the first two digits only)
    int pdv = -1, abertura = -1, portaria = -1;
};

Relatorios::Consulta LogAbertura(const FiltroLog &f);

struct CabecalhoLog
{
    QString loja;
    QDate inicial, final;
    QString cartao;   // the card filter line's text, blank for none
    QString pdv;      // "code name"
    QString abertura, usuario;
    QString portaria; // "code reference"
    QDateTime momento = QDateTime::currentDateTime();
};

// Always 80 columns; a new page (header repeated) once more than 56 lines are written.
void TextoLog(ArquivoImpressao &F, const tImpressora &Imp, const CabecalhoLog &c, const Relatorios::Tabela &t);

} // namespace RelatoriosCartao
