#pragma once
// The text reports of the report screens on a 40-, 48- or 80-column printer: the header (the
// store, the title, the period and the screen's filter line), one line per row of the result, and
// the footer with the totals and the paper feed. A layout is a list of fields, each fitted to its
// width; a page of 80 columns holds 63 lines and the header repeats on the next.
#include "reports/Tabela.h"

#include <QDate>
#include <map>

class ArquivoImpressao;
struct tImpressora;

namespace Relatorios {

struct CampoTexto
{
    QString campo;      // column of the result (a row) or name of a total (the totals line)
    QChar alinhamento;  // 'E' left, 'D' right
    int largura = 0;
    int brancos = 0;    // blanks written before the field
    char formato = 't'; // 'm' money, 'q' quantity, 'd' date, 'i' integer, 't' text
};

struct LayoutTexto
{
    QString titulo;
    QString colunas;  // the column title line
    std::vector<CampoTexto> linha;
    std::vector<CampoTexto> totais; // after "TOTAIS...:" (left, rotuloTotais wide)
    int rotuloTotais = 10;
    bool alimentacaoB = false; // feed B: the four-line feed always, then the thermal roll's lines
};

struct DefinicaoTexto
{
    LayoutTexto col40, col48, col80;
};

struct CabecalhoTexto
{
    QString loja;          // the store combo's text
    QDate inicial, final;
    QString filtro;        // the screen's filter line, when it has one
    QDateTime momento = QDateTime::currentDateTime();
};

// Writes the report to the open job at the profile's width (nothing for an unknown width).
void EscreverTexto(ArquivoImpressao &F, const tImpressora &Imp, const DefinicaoTexto &Def, const Tabela &T,
                   const std::map<QString, QString> &Totais, const CabecalhoTexto &Cab);

// A value of the result as the text reports write it.
QString TextoCampo(const SqlValue &v, char formato);

} // namespace Relatorios
