// Sweda readings of the fiscal and detail memories and the legal files made of them: readings
// printed or written to a file, the detail-memory mirror, the binary downloads, the signed legal
// file, the CAT-52 records and the type-60 reports.
#include "fiscal/ecf/drivers/Untsweda.h"
#include "fiscal/ecf/drivers/Untsweda_comum.h"

#include "core/IniFile.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Untsweda {

using namespace comum;

namespace {

// A null arquivo asks for the printed reading, a path for the one written to that file. The two
// entry lists, the second with names ending in MFD, hold the same four readings in the same order:
// printed by date, printed by reduction, to file by date, to file by reduction. LerMemoriaFiscal
// picks from them, so a reordered list would run another reading. The lambda sends the picked
// entry through comando, which logs it and judges its code; its captures by reference hold because
// l lives no longer than this call.
bool leitura(const QString &rotulo, bool porData, const QString &inicio, const QString &fim, const QString *arquivo,
             bool completa)
{
    const LeituraMF l{
        kTag,
        {"ECF_LeituraMemoriaFiscalData", "ECF_LeituraMemoriaFiscalReducao", "ECF_LeituraMemoriaFiscalSerialData",
         "ECF_LeituraMemoriaFiscalSerialReducao"},
        {"ECF_LeituraMemoriaFiscalDataMFD", "ECF_LeituraMemoriaFiscalReducaoMFD", "ECF_LeituraMemoriaFiscalSerialDataMFD",
         "ECF_LeituraMemoriaFiscalSerialReducaoMFD"},
        QStringLiteral("S"),
        false,
        Swe1_PathRetorno(),
        [&](const char *funcao, const QStringList &args) { return comando(rotulo, funcao, args); }};
    return LerMemoriaFiscal(l, rotulo, porData, inicio, fim, arquivo, completa);
}

// An empty folder stays empty: a lone slash would turn it into the root, and copiaMFD could no
// longer tell that no folder was named. A closing slash of either kind is kept as it is.
QString comBarra(QString s)
{
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('/')) && !s.endsWith(QLatin1Char('\\')))
        s += QLatin1Char('/');
    return s;
}

// The library's copy of the detail memory, as "SWMFD.ini" names it: folder of section [SWEDA]
// (line with DIRETORIO), subfolder and file name of section [ECF] (lines with FAB and MFD). Empty
// when the settings file is missing, past the INI files' caps or names no file.
QString copiaMFD()
{
    const QString ini = ArquivoConfiguracao(ArquivoSWMFD());
    QFile f(ini);
    if (ini.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    // The maker's settings file is an INI file like ours, under the same caps.
    const QByteArray bytes = f.read(IniFile::kMaxBytes + 1);
    // The read asked for one byte more than the cap, so a size above the cap shows a file that is
    // too long without loading it whole.
    if (bytes.size() > IniFile::kMaxBytes || bytes.count('\n') >= IniFile::kMaxLines)
        return {};
    // The section carries over from line to line, so a key counts by the last header above it.
    QString secao, pasta, sub, nome;
    for (const QByteArray &bruta : bytes.split('\n')) {
        const QString linha = QString::fromLatin1(bruta).trimmed();
        if (linha.startsWith(QLatin1Char('['))) {
            secao = linha.toUpper();
            continue;
        }
        // Without an equals sign indexOf gives -1 and mid(0) takes the whole line as the value.
        // Quotes are dropped, so DIRETORIO="C:\SW" gives C:\SW.
        const QString valor = linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed().remove(QLatin1Char('"'));
        const QString chave = linha.toUpper();
        // The words are looked for in the whole line, value included. The FAB test stands before
        // the MFD one, so an [ECF] line with both words sets the subfolder. Of several matching
        // lines the last one counts.
        if (secao == QLatin1String("[SWEDA]") && chave.contains(QLatin1String("DIRETORIO")))
            pasta = comBarra(valor);
        else if (secao == QLatin1String("[ECF]") && chave.contains(QLatin1String("FAB")))
            sub = comBarra(valor);
        else if (secao == QLatin1String("[ECF]") && chave.contains(QLatin1String("MFD")))
            nome = valor + QStringLiteral(".MFD");
    }
    // The subfolder may be missing, the folder and the file name may not. Folder C:\SW, a FAB line
    // with 0001 and an MFD line with ABC give C:\SW/0001/ABC.MFD.
    return pasta.isEmpty() || nome.isEmpty() ? QString() : pasta + sub + nome;
}

} // namespace

bool Swe1_LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta)
{
    return leitura(QStringLiteral("Swe1_LeituraMFData"), true, sDataInicial, sDataFinal, nullptr, bCompleta);
}

bool Swe1_LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta)
{
    return leitura(QStringLiteral("Swe1_LeituraMFReducao"), false, sInicial, sFinal, nullptr, bCompleta);
}

// Passing the address of sArquivo, where the printed readings pass null, is what selects the
// entries that write to a file.
bool Swe1_LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo,
                              bool bCompleta)
{
    return leitura(QStringLiteral("Swe1_LeituraMFDataSerial"), true, sDataInicial, sDataFinal, &sArquivo, bCompleta);
}

bool Swe1_LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                                 bool bCompleta)
{
    return leitura(QStringLiteral("Swe1_LeituraMFReducaoSerial"), false, sInicial, sFinal, &sArquivo, bCompleta);
}

bool Swe1_DownloadMFD(const QString &sArquivo, const QString &sTipo, const QString &sInicial, const QString &sFinal)
{
    const QString rotulo = QStringLiteral("Swe1_DownloadMFD");
    QString inicio = sInicial, fim = sFinal;
    // Kind "2" is a COO range, whose ends go through StrZero with width 3; the ends of other kinds
    // reach the library as given.
    if (sTipo == QLatin1String("2")) {
        inicio = Untfuncoes::StrZero(inicio, 3);
        fim = Untfuncoes::StrZero(fim, 3);
    }
    // The library writes to retorno.txt in its own return folder, and the file is moved to the
    // caller's path once the command has succeeded. After a refusal sArquivo is not touched.
    const QString retorno = QDir(Swe1_PathRetorno()).filePath(QStringLiteral("retorno.txt"));
    Log(rotulo, QStringLiteral("NomeArquivo = ") + sArquivo);
    if (!comando(rotulo, "ECF_DownloadMFD", {retorno, sTipo, inicio, fim, QString()}))
        return false;
    Mover(retorno, sArquivo);
    return true;
}

// No library command runs here. sArquivo gives the base name for two files, the .MFD copy and an
// empty .TXT beside it.
bool Swe1_DownloadMFDbinario(const QString &sArquivo)
{
    const QString mfd = TrocarExtensao(sArquivo, QStringLiteral(".MFD"));
    const QString txt = TrocarExtensao(sArquivo, QStringLiteral(".TXT"));
    // QFile::copy does not overwrite, so an earlier .MFD must go first. Both old files are already
    // deleted when the copy fails, so no earlier download can pass for the new one.
    Apagar(mfd);
    Apagar(txt);
    const QString copia = copiaMFD();
    if (copia.isEmpty() || !QFile::copy(copia, mfd))
        return false;
    (void)CriarVazio(txt); // the answer is the copy's; the empty companion follows it
    return true;
}

bool Swe1_DownloadMFbinario(const QString &sArquivo)
{
    const QString rotulo = QStringLiteral("Swe1_DownloadMFbinario");
    // DownloadBinario hands the lambda the path with the .MF extension, and the lambda's answer is
    // the judged result of the library command.
    return DownloadBinario(kTag, rotulo, sArquivo, QStringLiteral(".MF"),
                           [&](const QString &mf) { return comando(rotulo, "ECF_DownloadMF", {mf}); });
}

bool Swe1_ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                     bool bLeituraMF)
{
    const QString rotulo = QStringLiteral("Swe1_ArquivoMFD");
    QString inicio = sInicial, fim = sFinal;
    // The COO ends are brought to 7 places by SIAcertaNum when the file comes from the detail
    // memory; with bLeituraMF they stay as given.
    if (sTipo == QLatin1String("2") && !bLeituraMF) {
        inicio = Untfuncoes::SIAcertaNum(inicio, 7);
        fim = Untfuncoes::SIAcertaNum(fim, 7);
    }
    const QString mf = QDir(MDIdentity->sPathTMPRelatorio).filePath(QStringLiteral("MFISCAL.MF"));
    Log(rotulo, QStringLiteral("NomeArquivo = ") + sArquivo + QStringLiteral(" LeituraMF = ") + B(bLeituraMF));
    // The old file is deleted before the first command, so a refusal cannot leave an earlier legal
    // file under this name.
    Apagar(sArquivo);
    // The fiscal memory is downloaded in both modes, but its path goes to the next command only
    // with bLeituraMF. The order matters: that command is given MFISCAL.MF as its last argument
    // and needs it written by then.
    if (!comando(rotulo, "ECF_DownloadMF", {mf}))
        return false;
    if (!comando(rotulo, "ECF_ReproduzirMemoriaFiscalMFD",
                 {QStringLiteral("2"), inicio, fim, sArquivo, bLeituraMF ? mf : QString()}))
        return false;
    // a legal file without its signature line is no legal file
    return Resultado(rotulo, AssinarArquivo(kTag, rotulo, sArquivo));
}

// The library takes the day as eight digits: 5 March 2024 goes out as 05032024. An invalid QDate
// formats as an empty text.
bool Swe1_GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData)
{
    return comando(QStringLiteral("Swe1_GerarRegistrosCAT52"), "ECF_GeraRegistrosCAT52MFD",
                   {sArquivo, dData.toString(QStringLiteral("ddMMyyyy"))});
}

bool Swe1_RelTipo60Mestre()
{
    return comando(QStringLiteral("Swe1_RelTipo60Mestre"), "ECF_RelatorioTipo60Mestre");
}

bool Swe1_RelTipo60Analitico()
{
    return comando(QStringLiteral("Swe1_RelTipo60Analitico"), "ECF_RelatorioTipo60Analitico");
}

} // namespace Untsweda
