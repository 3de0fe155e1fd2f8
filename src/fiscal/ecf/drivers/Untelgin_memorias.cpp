// Sweda readings of the fiscal and detail memories and the legal files made of them: readings
// printed or written to a file, the detail-memory mirror, the binary downloads, the signed legal
// file, the CAT-52 records and the type-60 reports.
#include "fiscal/ecf/drivers/Untelgin.h"
#include "fiscal/ecf/drivers/Untelgin_comum.h"

#include "core/TMDCore.h"
#include "core/Untfuncoes_number.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Untelgin {

using namespace comum;

namespace {

bool leitura(const QString &rotulo, bool porData, const QString &inicio, const QString &fim, const QString *arquivo,
             bool completa)
{
    const LeituraMF l{
        kTag,
        {"Elgin_LeituraMemoriaFiscalData", "Elgin_LeituraMemoriaFiscalReducao", "Elgin_LeituraMemoriaFiscalSerialData",
         "Elgin_LeituraMemoriaFiscalSerialReducao"},
        {"Elgin_LeituraMemoriaFiscalDataMFD", "Elgin_LeituraMemoriaFiscalReducaoMFD", "Elgin_LeituraMemoriaFiscalSerialDataMFD",
         "Elgin_LeituraMemoriaFiscalSerialReducaoMFD"},
        QStringLiteral("S"),
        false,
        Elg_PathRetorno(),
        [&](const char *funcao, const QStringList &args) { return comando(rotulo, funcao, args); }};
    return LerMemoriaFiscal(l, rotulo, porData, inicio, fim, arquivo, completa);
}

QString comBarra(QString s)
{
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('/')) && !s.endsWith(QLatin1Char('\\')))
        s += QLatin1Char('/');
    return s;
}

// The library's copy of the detail memory, as "SWMFD.ini" names it: folder of section [SWEDA]
// (line with DIRETORIO), subfolder and file name of section [ECF] (lines with FAB and MFD). Empty
// when the settings file is missing or names no file.
QString copiaMFD()
{
    const QString ini = ArquivoConfiguracao(QStringLiteral("SWMFD.ini"));
    QFile f(ini);
    if (ini.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    QString secao, pasta, sub, nome;
    for (const QByteArray &bruta : f.readAll().split('\n')) {
        const QString linha = QString::fromLatin1(bruta).trimmed();
        if (linha.startsWith(QLatin1Char('['))) {
            secao = linha.toUpper();
            continue;
        }
        const QString valor = linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed().remove(QLatin1Char('"'));
        const QString chave = linha.toUpper();
        if (secao == QLatin1String("[SWEDA]") && chave.contains(QLatin1String("DIRETORIO")))
            pasta = comBarra(valor);
        else if (secao == QLatin1String("[ECF]") && chave.contains(QLatin1String("FAB")))
            sub = comBarra(valor);
        else if (secao == QLatin1String("[ECF]") && chave.contains(QLatin1String("MFD")))
            nome = valor + QStringLiteral(".MFD");
    }
    return pasta.isEmpty() || nome.isEmpty() ? QString() : pasta + sub + nome;
}

} // namespace

bool Elg_LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta)
{
    return leitura(QStringLiteral("Elg_LeituraMFData"), true, sDataInicial, sDataFinal, nullptr, bCompleta);
}

bool Elg_LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta)
{
    return leitura(QStringLiteral("Elg_LeituraMFReducao"), false, sInicial, sFinal, nullptr, bCompleta);
}

bool Elg_LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo,
                              bool bCompleta)
{
    return leitura(QStringLiteral("Elg_LeituraMFDataSerial"), true, sDataInicial, sDataFinal, &sArquivo, bCompleta);
}

bool Elg_LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                                 bool bCompleta)
{
    return leitura(QStringLiteral("Elg_LeituraMFReducaoSerial"), false, sInicial, sFinal, &sArquivo, bCompleta);
}

bool Elg_DownloadMFD(const QString &sArquivo, const QString &sTipo, const QString &sInicial, const QString &sFinal)
{
    const QString rotulo = QStringLiteral("Elg_DownloadMFD");
    QString inicio = sInicial, fim = sFinal;
    if (sTipo == QLatin1String("2")) {
        inicio = Untfuncoes::StrZero(inicio, 3);
        fim = Untfuncoes::StrZero(fim, 3);
    }
    const QString retorno = QDir(Elg_PathRetorno()).filePath(QStringLiteral("retorno.txt"));
    Log(rotulo, QStringLiteral("NomeArquivo = ") + sArquivo);
    if (!comando(rotulo, "Elgin_DownloadMFD", {retorno, sTipo, inicio, fim, QString()}))
        return false;
    Mover(retorno, sArquivo);
    return true;
}

bool Elg_DownloadMFDbinario(const QString &sArquivo)
{
    const QString mfd = TrocarExtensao(sArquivo, QStringLiteral(".MFD"));
    const QString txt = TrocarExtensao(sArquivo, QStringLiteral(".TXT"));
    Apagar(mfd);
    Apagar(txt);
    const QString copia = copiaMFD();
    if (copia.isEmpty() || !QFile::copy(copia, mfd))
        return false;
    (void)CriarVazio(txt); // the answer is the copy's; the empty companion follows it
    return true;
}

bool Elg_DownloadMFbinario(const QString &sArquivo)
{
    const QString rotulo = QStringLiteral("Elg_DownloadMFbinario");
    return DownloadBinario(kTag, rotulo, sArquivo, QStringLiteral(".MF"),
                           [&](const QString &mf) { return comando(rotulo, "Elgin_DownloadMF", {mf}); });
}

bool Elg_ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                     bool bLeituraMF)
{
    const QString rotulo = QStringLiteral("Elg_ArquivoMFD");
    QString inicio = sInicial, fim = sFinal;
    if (sTipo == QLatin1String("2") && !bLeituraMF) {
        inicio = Untfuncoes::SIAcertaNum(inicio, 7);
        fim = Untfuncoes::SIAcertaNum(fim, 7);
    }
    const QString mf = QDir(TMDCore::atual().sPathTMPRelatorio).filePath(QStringLiteral("MFISCAL.MF"));
    Log(rotulo, QStringLiteral("NomeArquivo = ") + sArquivo + QStringLiteral(" LeituraMF = ") + B(bLeituraMF));
    Apagar(sArquivo);
    if (!comando(rotulo, "Elgin_DownloadMF", {mf}))
        return false;
    if (!comando(rotulo, "Elgin_ReproduzirMemoriaFiscalMFD",
                 {QStringLiteral("2"), inicio, fim, sArquivo, bLeituraMF ? mf : QString()}))
        return false;
    // a legal file without its signature line is no legal file
    return Resultado(rotulo, AssinarArquivo(kTag, rotulo, sArquivo));
}

bool Elg_GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData)
{
    return comando(QStringLiteral("Elg_GerarRegistrosCAT52"), "Elgin_GeraRegistrosCAT52MFD",
                   {sArquivo, dData.toString(QStringLiteral("ddMMyyyy"))});
}

bool Elg_RelTipo60Mestre()
{
    return comando(QStringLiteral("Elg_RelTipo60Mestre"), "Elgin_RelatorioTipo60Mestre");
}

bool Elg_RelTipo60Analitico()
{
    return comando(QStringLiteral("Elg_RelTipo60Analitico"), "Elgin_RelatorioTipo60Analitico");
}

} // namespace Untelgin
