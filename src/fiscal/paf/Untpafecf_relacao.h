#pragma once
// The program's legal file list (RelacaoArquivosPAF.TXT): the program files named in
// ArqMendroPAF.INI with their MD5 digests, signed; the printers the installation may use and the
// digest printed on receipts and legal files.
#include <QString>
#include <QStringList>

namespace Untpafecf {

// The legal rules version in force rounded to one decimal, times ten (5.6 -> 56).
int VersaoRegras();

// What the identification report prints besides the identification record: the authorised
// printers and the listed program files with their digests (same order). Refilled at start and
// before the report.
struct ListasPAF
{
    QStringList aECF;
    QStringList lstArquivos;
    QStringList lstMD5;
};
ListasPAF &Listas();

// The file's MD5 as 32 upper-case hexadecimal digits; empty when it cannot be read.
QString GerarMD5Arquivo(const QString &Arquivo);

// The folder of the running program (ends without a separator).
QString PastaPrograma();
// Another folder for it (tests); empty: the running program's.
void DefinirPastaPrograma(const QString &Pasta);
// The signed list of the program's files, "RelacaoArquivosPAF.TXT": written and read in the data
// folder (the program's folder is read-only in an installation); without one, beside the program.
QString ArquivoRelacao();

// Writes RelacaoArquivosPAF.TXT (ArquivoRelacao) and signs it. False, writing nothing, when
// ArqMendroPAF.INI is missing (the operator is told) or the file cannot be written or signed.
[[nodiscard]] bool GerarRelacaoArquivosPAF();
// The registers of the list, as written (without line ends).
QString RegistroN1_RA_PAF();
QString RegistroN2_RA_PAF();
QString RegistroN3_RA_PAF(const QString &Arquivo, const QString &MD5);
QString RegistroN9_RA_PAF(int QtdeN3);

// Fills Listas().aECF with the serials of the printers of the active terminals and, from rules
// version 5.2 on, the identification's list digest from DADOSPAF. False below 5.1.
bool CarregarECFautorizados_MD5RELACAOTXT();
// The serial number the registration file (ECF.INI) names first: the first 20 characters of its
// deciphered first line. False, leaving Serie as it was, when the file cannot be read.
[[nodiscard]] bool ObterNumeroSerieRegistro(QString &Serie);
// Reads the N3 registers of the list into Listas().lstArquivos / lstMD5.
bool CarregarArquivosRelacao();
// Homologation mode: stores the file's digest as the last line ("MD5REL=") of the registration
// file, replacing the one there; nothing when the registration file is missing. Retried every
// 200 ms for up to 60 s while the file cannot be rewritten.
void GravarMD5RelacaoArquivo(const QString &Arquivo);

} // namespace Untpafecf
