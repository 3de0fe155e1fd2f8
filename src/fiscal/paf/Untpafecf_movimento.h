#pragma once
// The fiscal movement of the printers as legal text registers: the printer's identification (R01),
// its Z reductions (R02) and their partial totalisers (R03), the fiscal coupons (R04) and their
// items (R05), the other fiscal documents (R06) and the payment means of the coupons (R07). Two
// files carry them: the movement-by-ECF file of one printer (below rules version 5.4) and the
// PAF-ECF registers file (Untpafecf_registros.h), each in its own widths.
//
// Also the period checks every legal file runs first: no fiscal sale of the period may carry a Z
// counter whose reduction was never stored, and whether a printer moved at all in the period.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace Untpafecf {

// Which file the registers go to: the movement-by-ECF file selects by serial or printer number
// for the installation's store, with 6-digit counters; the registers file selects by printer
// number for the store worked on, with 9-digit counters and its own marking rules.
enum class LayoutMovimento { MovimentoECF, RegistrosPAF };

// One registered printer row (CADECF with its model's description).
struct ImpressoraPAF
{
    QString serie;        // ECF_NUMSERIE, trimmed
    QString mfAdicional;  // ECF_MFADICIONAL
    QString modelo;       // ECF_DESCRICAOMODELO
    int codigo = 0;       // ECF_CODIGO, the maker's model code
    QString modeloECF;    // ECF_MODELO
    QString versaoSB;
    QDate dataInstSB;
    QTime horaInstSB;
    int ecf = 0;          // ECF_ECF
    QString cnpj, ie;
    int numUsuario = 0;
    QString descIssqn;
    int pdv = 0;
    QString operacao;     // the first change recorded for the row ("A", "I" or empty)
};

// A failure while building a register: which one and why.
struct FalhaRegistro
{
    QString registro;
    QString mensagem;
};

// Maker name of a model code ("" when unknown).
QString NomeFabricante(int Codigo);

// The registered printers of the store: every row with a terminal (Serie and Pdv empty), the row of
// a serial, or the rows of a terminal; with Ecf > 0, the rows of that printer number. Ordered by
// serial. Each carries the first change of CADECF recorded for its serial with the operations given.
[[nodiscard]] bool ImpressorasPAF(int Loja, int Ecf, int Pdv, const QString &Serie, const QStringList &Operacoes,
                                  QList<ImpressoraPAF> &Impressoras);

// The 7-character partial totaliser of a tax code on the printer (F1, N1, I1, Can-T, DT, or the
// rate's index, "T" and its digits: 01T1800; two blanks before "T" when the printer has no such rate).
QString RetornarAliquotaTabelaAC0608(const QString &Serie, const QString &Aliquota);

// The drivers' memory files: the text without "." and ",", zero-padded on the left; the text
// trimmed and without ".", ",", "-" and "/".
QString FormatoN(const QString &Texto, int Tamanho);
QString TratarString(const QString &Texto);

// The registers of one printer over the period (both ends included), appended to Linhas. False with
// Falha set when a query failed or an amount does not fit its field; Linhas then holds what came before.
[[nodiscard]] bool RegistrosR01aR07(LayoutMovimento Layout, int Loja, const ImpressoraPAF &Ecf, const QDate &Inicio,
                                    const QDate &Fim, int Registro, QStringList &Linhas, FalhaRegistro &Falha);

// Pending Z reductions: true when the period may be written (the check is off unless
// CFG_MOVECFVALIDARREDZPENDENTE is "S"). When a fiscal sale carries a Z counter whose reduction was
// never stored, writes RELMOVECFREDZ.TXT, tells the operator, shows the report, offers to print
// it, and answers false.
[[nodiscard]] bool VerificarExistenciaReducaoZVendas(const QDate &Inicio, const QDate &Fim);
// The report's lines (heading included) for a report of 40 or 80 columns; empty when nothing is pending.
[[nodiscard]] bool LinhasReducaoZPendente(const QDate &Inicio, const QDate &Fim, int Colunas, QStringList &Linhas);
// Whether the printer of the serial has sales, Z reductions, other documents or payment records
// in the period.
[[nodiscard]] bool VerificarExistenciaMovimentoECF(const QString &Serie, const QDate &Inicio, const QDate &Fim);

// The movement-by-ECF file: one signed file per registered row of the printer number, in the
// legal files' folder, named by the national code, the serial's last 14 characters and the start
// date (NomePorInicio) or today. Arquivos: the names written, joined by ", ". False when the period
// check refused, the operator stopped at the Z-counter question, nothing is registered under the
// number, or a file could not be written.
[[nodiscard]] bool MovimentoPorECF(int Ecf, const QDate &Inicio, const QDate &Fim, bool NomePorInicio, QString &Arquivos);

// The dialog's save: dates as typed (dd/mm/yyyy) and the printer number. The field to focus after a
// refusal: 0 none, 1 start, 2 end, 3 printer number.
int SalvarMovimentoPorECF(const QString &Inicio, const QString &Fim, const QString &Ecf);

// The name of a legal file of one printer: national code, the serial's last 14 characters, the date, ".txt".
QString NomeArquivoECF(const ImpressoraPAF &Ecf, const QDate &Data);

// The Z counters of the period's sales corrected from the stored reductions, outside the
// homologation mode: false when the operator, told the failure, chose not to go on.
[[nodiscard]] bool CorrigirCRZAntesDoArquivo(const QDate &Inicio, const QDate &Fim);

} // namespace Untpafecf
