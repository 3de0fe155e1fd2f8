#pragma once
// The text of the Dotz points report: 40, 48 or 80 columns (the profile's column type 1, 2 or
// other; the file always 80), written into a print job.
#include "loyalty/RelatorioDotz.h"

#include <QDateTime>
#include <QString>

class ArquivoImpressao;
struct tImpressora;

namespace TextoRelDotz {

struct Cabecalho
{
    QString loja; // the store as the screen lists it
    QDate inicio, fim;
    QDateTime momento = QDateTime::currentDateTime();
};

// The report's width for a profile: 40, 48 or 80.
int Largura(const tImpressora &Perfil);

// The report in `Largura` columns. `Perfil` is the printer's (feed lines on a thermal printer, the
// cutter), or null for the 80-column file, which ends with a form feed.
void Escrever(ArquivoImpressao &F, int Largura, const Cabecalho &Cab, const QList<RelatorioDotz::PontosDia> &Dias,
              const tImpressora *Perfil);

} // namespace TextoRelDotz
