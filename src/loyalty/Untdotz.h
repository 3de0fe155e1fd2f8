#pragma once
// The file-based loyalty programmes (Dotz, Vantagens): the points a purchase earns, the day files
// of the participating sales in the partner's layout, their enciphered archive copy, and the
// sending of the plain files by FTP that marks each day sent.
//
// Each day's files are written whole through the atomic writer: the plain copy in the waiting
// folder (sPathFidelidadeTemp) and the enciphered copy, closed by the MD5 of its lines, in the
// archive (sPathFidelidade). A day is marked sent (CAI_DOTZEXPORTADO = 'S') only after its files
// went up; a failed sending leaves the remaining days pending for the next run.
#include "core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TMDCore;

namespace Untdotz {

struct PontosDotz
{
    QString regra;   // the rule code of the points
    qint64 pontos = 0;
};

// The points a purchase of that value earns on that cash date (whole part of the result).
PontosDotz CalcularDotz(Currency Valor, const QDate &Data);
// "DOTZ" for CFG_FIDELIDADETIPO 1, "VANTAGENS" for 2, empty otherwise.
QString NomeProgramaFidelidade(TMDCore &m);
// The coupon line of the points earned.
QString MensagemDotzCupomFiscal(TMDCore &m, Currency Valor, const QDate &Data);
// yyyymmdd_<partner, 9 digits>_<store at Dotz, 9 digits>_<record>_1.TXT
QString GerarNomeArquivoDotz(const QDate &Data, int Parceiro, int LojaDotz, const QString &Registro);
// Bonificacao_<partner>_<yyyymmdd>_<franchise, 4>_<store, 4>_<CNPJ as stored, 14>.XML (codes of the
// store at the head office).
QString GerarNomeArquivoVantagens(const QDate &Data, int Parceiro, const QString &Franquia, const QString &LojaSite,
                                  const QString &Cnpj);
// The day files of the programme in use for that date and store (Dotz: the "500" and then the "510"
// file); false when the store could not be read (told) or no programme is set.
[[nodiscard]] bool GerarNomeArquivoFidelidade(TMDCore &m, int Loja, const QDate &Data, QStringList &Nomes);
// A 16-character card number in four groups of four joined by "-"; any other length unchanged.
QString FormatarCartao(const QString &Cartao);

enum class Geracao {
    Gravado,          // at least one day file was written
    SemParticipacao,  // no sale with a card on the days asked
    Erro,             // settings missing or a file/query failed (told)
};

// Writes the "500" and "510" files of each of the closed days given (store `Loja`).
[[nodiscard]] Geracao GerarArquivoDotz(TMDCore &m, int Loja, const QList<QDate> &Datas, bool ExibirMensagens);
// Writes the Vantagens file of each of the days given that has participating sales (store `Loja`).
[[nodiscard]] Geracao GerarArquivoVantagens(TMDCore &m, int Loja, const QList<QDate> &Datas, bool ExibirMensagens);
// The plain file in the waiting folder and its enciphered copy in the archive, CR LF: Latin-1 for
// Dotz, UTF-8 for the Vantagens XML (which declares it). Both written whole or not at all.
[[nodiscard]] bool SalvarArquivosDotz(TMDCore &m, const QString &Nome, const QStringList &Linhas);
[[nodiscard]] bool SalvarArquivosVantagens(TMDCore &m, const QString &Nome, const QStringList &Linhas);

// Sends the waiting files of those days to the partner by FTP and marks each day sent; false at
// the first failure (told and logged; the days already handled stay marked).
[[nodiscard]] bool EnviarArquivo(TMDCore &m, int Loja, const QList<QDate> &Datas);
// A day without a participating finished sale (Dotz: one carrying a card; Vantagens: a gross value
// and a consumer document) has nothing to send: it is marked sent.
// `Participou` tells whether the day has such a sale.
[[nodiscard]] bool VerificarMovimentoFidelidade(TMDCore &m, int Loja, const QDate &Data, bool &Participou);
// The closed days of the store not yet sent: generated, then sent (after a question unless
// `SemPerguntar`). False when nothing was written or the sending failed.
[[nodiscard]] bool GerarArqFidelidadeDataNaoExportada(TMDCore &m, int Loja, bool SemPerguntar);
// The days chosen on the generation screen: generated, then sent after the question. True when a
// file was written.
[[nodiscard]] bool GerarArqFidelidadeDataExportada(TMDCore &m, int Loja, const QList<QDate> &Datas);

// The closed days of a period for the generation screen: the date and whether it was sent.
struct DiaDotz
{
    QDate data;
    bool exportado = false;
};
[[nodiscard]] bool DiasFechados(TMDCore &m, int Loja, const QDate &Inicio, const QDate &Fim, QList<DiaDotz> &Dias);

} // namespace Untdotz
