#pragma once
// The movement file: the store's closed cash days as the head office takes them in.
//
// The registries and each opening's small sets are read whole first; the items sold, the fiscal
// coupons with their details and the sales' complete copy are read a slice of rows at a time as
// their lines are made, so a year's file never holds its rows or lines whole. Each line is built
// in plain text, enciphered on its own under the module's second key and written, a slice at a
// time, to a work file in the movement folder; once the last line is written the file is copied
// through the atomic writer under its final name (which takes the last day sold) in that folder
// (FECHATO), so the exchange never sends half a file. The opening totals ("5"), the end record
// ("9") and the fiscal closing ("S9") add up the fields of
// the lines already written, read back by position, as the head office checks them. The fiscal
// records (MovimentoFiscal.h) and the complete-data block (MovimentoCompleto.h) close the file.
#include "core/db/SqlValue.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TMDCore;

namespace Movimento {

// Which cash days go: an SQL condition on C.CAI_DATA with its bound values; and which Z
// reductions of the fiscal printers go: a condition on M.ARM_DATA with its own values.
struct Selecao
{
    QString condicao;
    SqlParams params;
    QString condicaoFiscal = QStringLiteral("1 = 0");
    SqlParams paramsFiscais;
    // The days are the pending ones, read when the file is written.
    bool pendentes = false;
};
// The store's closed days not yet exported, and the days of the reductions not yet exported
// from ten years back to a year ahead of `hoje`.
Selecao DiasPendentes(int loja, const QDate &hoje = QDate::currentDate());
// The days picked by the user: their cash days and the reductions of those dates.
Selecao DiasEscolhidos(const QList<QDate> &dias);

struct Geracao
{
    enum Situacao { Gerado, SemMovimento, Erro };
    Situacao situacao = Erro;
    QString arquivo;        // full path of the file written
    QString erro;           // what went wrong (Erro)
    QList<QDate> dias;      // the cash days in the file, in order
    qint64 linhas = 0;      // the lines written (LerArquivoMovimento reads them back)
};

// Writes the movement file of the selected days of the store. Without a sold item nothing is
// written and the result is SemMovimento; on a failure the lines written so far are left in
// FECHATO/ArqTempComErro.txt and the result is Erro with the reason. Shows nothing: the caller
// tells the operator.
[[nodiscard]] Geracao GerarArquivoMovimento(TMDCore &md, int loja, const Selecao &selecao);

// The dates as ranges of consecutive days on `coluna` ("coluna BETWEEN :D0 AND :D1", "coluna = :D2"
// for a day alone, joined by OR; "1 = 0" for none), their values appended to `params` under the
// prefix and their position in it.
QString FaixasDeDatas(const QString &coluna, const QList<QDate> &dias, SqlParams &params, const QString &prefixo = QStringLiteral("D"));

// The same file's lines deciphered (for the exchange's checks and the tests); empty when unreadable.
QStringList LerArquivoMovimento(const QString &arquivo);

} // namespace Movimento
