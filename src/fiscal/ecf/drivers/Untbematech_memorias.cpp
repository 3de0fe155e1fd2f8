// Bematech readings of the fiscal memory and the detail memory, and the legal files made of them:
// readings printed or written to a file, detail-memory downloads, the signed detail-memory file
// with its type-E records, the CAT-52 file and the type-60 reports.
#include "fiscal/ecf/drivers/DriverComum.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untbematech_comum.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Untbematech {

using namespace comum;

namespace {

using TCat52 = int (*)(const char *, const char *, char *);
using TTipoE = int (*)(const char *, const char *, const char *, const char *, const char *, const char *,
                       const char *, const char *, const char *, const char *, const char *, const char *,
                       const char *, const char *, const char *, const char *, const char *, const char *,
                       const char *, const char *, const char *);

QString semBarras(QString s)
{
    return s.remove(QLatin1Char('/'));
}

// Logs the call with every argument quoted, calls the entry with the texts and answers its code;
// `ok` false when the entry is missing.
int chamar(const QString &rotulo, const char *funcao, const QStringList &args, bool &ok)
{
    QStringList q;
    for (const QString &a : args)
        q << Q(a);
    Log(rotulo, Chamada(funcao, q));
    return DriverComum::ChamarTextos(Entrada(funcao, rotulo, true), args, ok);
}

// The analysed command: false without a call when the entry is missing.
bool comando(const QString &rotulo, const char *funcao, const QStringList &args)
{
    bool ok = false;
    const int r = chamar(rotulo, funcao, args, ok);
    if (!ok)
        return Resultado(rotulo, false);
    return Concluir(rotulo, r);
}

bool leitura(const QString &rotulo, bool porData, const QString &inicio, const QString &fim, const QString *arquivo,
             bool completa)
{
    const DriverComum::LeituraMF l{
        QStringLiteral("BEMATECH"),
        {"Bematech_FI_LeituraMemoriaFiscalData", "Bematech_FI_LeituraMemoriaFiscalReducao",
         "Bematech_FI_LeituraMemoriaFiscalSerialData", "Bematech_FI_LeituraMemoriaFiscalSerialReducao"},
        {"Bematech_FI_LeituraMemoriaFiscalDataMFD", "Bematech_FI_LeituraMemoriaFiscalReducaoMFD",
         "Bematech_FI_LeituraMemoriaFiscalSerialDataMFD", "Bematech_FI_LeituraMemoriaFiscalSerialReducaoMFD"},
        QStringLiteral("s"),
        true, // the printed simplified reading takes its dates without slashes
        Bem1_PathRetorno(),
        [&](const char *funcao, const QStringList &args) { return comando(rotulo, funcao, args); }};
    return DriverComum::LerMemoriaFiscal(l, rotulo, porData, inicio, fim, arquivo, completa);
}

QStringList linhasNaoVazias(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l;
    for (QByteArray linha : f.readAll().split('\n')) {
        if (linha.endsWith('\r'))
            linha.chop(1);
        if (!linha.isEmpty())
            l << QString::fromLatin1(linha);
    }
    return l;
}

} // namespace

bool Bem1_LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta)
{
    return leitura(QStringLiteral("Bem1_LeituraMFData"), true, sDataInicial, sDataFinal, nullptr, bCompleta);
}

bool Bem1_LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta)
{
    return leitura(QStringLiteral("Bem1_LeituraMFReducao"), false, sInicial, sFinal, nullptr, bCompleta);
}

bool Bem1_LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo,
                              bool bCompleta)
{
    return leitura(QStringLiteral("Bem1_LeituraMFDataSerial"), true, sDataInicial, sDataFinal, &sArquivo, bCompleta);
}

bool Bem1_LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                                 bool bCompleta)
{
    return leitura(QStringLiteral("Bem1_LeituraMFReducaoSerial"), false, sInicial, sFinal, &sArquivo, bCompleta);
}

bool Bem1_DownloadMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo)
{
    const QString rotulo = QStringLiteral("Bem1_DownloadMFD");
    const QString base = sArquivo.left(sArquivo.size() - 4);
    const QString mfd = base + QStringLiteral(".MFD"), txt = base + QStringLiteral(".TXT");
    DriverComum::Apagar(mfd);
    DriverComum::Apagar(txt);
    Log(rotulo, QStringLiteral("NomeArquivo = ") + sArquivo);
    if (!comando(rotulo, "Bematech_FI_DownloadMFD", {mfd, sTipo, sInicial, sFinal, QStringLiteral("1")}))
        return false;
    // the text mirror is the product; its formatting code is only logged
    bool ok = false;
    const int r = chamar(rotulo, "Bematech_FI_FormatoDadosMFD",
                         {mfd, txt, QStringLiteral("0"), sTipo, sInicial, sFinal, QStringLiteral("1")}, ok);
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    DriverComum::Apagar(mfd);
    return true;
}

bool Bem1_DownloadMFDbinario(const QString &sTipo, const QString &sInicial, const QString &sFinal,
                             const QString &sArquivo)
{
    const QString rotulo = QStringLiteral("Bem1_DownloadMFDbinario");
    return DriverComum::DownloadBinario(QStringLiteral("BEMATECH"), rotulo, sArquivo, QStringLiteral(".MFD"),
                                        [&](const QString &mfd) {
                                            return comando(rotulo, "Bematech_FI_DownloadMFD",
                                                           {mfd, sTipo, sInicial, sFinal, QStringLiteral("1")});
                                        });
}

bool Bem1_DownloadMFbinario(const QString &sArquivo)
{
    const QString rotulo = QStringLiteral("Bem1_DownloadMFbinario");
    return DriverComum::DownloadBinario(QStringLiteral("BEMATECH"), rotulo, sArquivo, QStringLiteral(".MF"),
                                        [&](const QString &mf) { return comando(rotulo, "Bematech_FI_DownloadMF", {mf}); });
}

bool Bem1_ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                     bool bLeituraMF)
{
    const QString rotulo = QStringLiteral("Bem1_ArquivoMFD");
    const QDir pasta(MDIdentity->sPathTMPRelatorio);
    const QString download = pasta.filePath(QStringLiteral("Download.mfd"));
    const QString espelho = pasta.filePath(QStringLiteral("Espelho.txt"));
    const QString espelhoTmp = pasta.filePath(QStringLiteral("EspelhoTMP.TXT"));
    DriverComum::Apagar(sArquivo);

    QString razao, usuario;
    if (!Bem1_ObterRazaoSocial(razao) || !Bem1_NumeroUsuario(usuario))
        return false;
    QString inicio = sInicial, fim = sFinal;
    if (sTipo == QLatin1String("1")) {
        inicio = semBarras(inicio);
        fim = semBarras(fim);
    }
    Log(rotulo, QStringLiteral("NomeArquivo = ") + sArquivo + QStringLiteral(" LeituraMF = ") + B(bLeituraMF));
    if (!comando(rotulo, "Bematech_FI_DownloadMFD", {download, sTipo, inicio, fim, usuario}))
        return false;

    if (!bLeituraMF && sTipo == QLatin1String("2")) {
        // the type-E records go by dates: those of the first and last document of the COO range
        if (!comando(rotulo, "Bematech_FI_FormatoDadosMFD",
                     {download, espelho, QStringLiteral("0"), QStringLiteral("2"), inicio, fim, usuario}))
            return false;
        const QStringList linhas = linhasNaoVazias(espelho);
        {
            QFile f(espelhoTmp);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                for (const QString &l : linhas)
                    f.write(l.toLatin1() + "\r\n");
        }
        const QStringList copia = linhasNaoVazias(espelhoTmp);
        inicio = semBarras(copia.value(6).left(10));
        fim = semBarras(copia.size() >= 2 ? copia.at(copia.size() - 2).mid(19, 10) : QString());
    }

    const QString comandoTipoE = bLeituraMF ? QStringLiteral("0") : QStringLiteral("1");
    QStringList args{download, sArquivo, inicio, fim, razao.trimmed(), QString(), QString(), comandoTipoE};
    while (args.size() < 21)
        args << QString();
    QStringList q;
    for (const QString &a : args)
        q << Q(a);
    Log(rotulo, Chamada("BemaGeraRegistrosTipoE", q));
    bool ok = false;
    if (auto f = entrada<TTipoE>("BemaGeraRegistrosTipoE", rotulo)) {
        QList<QByteArray> b;
        for (const QString &a : args)
            b << A(a);
        auto c = [&](int i) { return b[i].constData(); };
        const int r = f(c(0), c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9), c(10), c(11), c(12), c(13), c(14),
                        c(15), c(16), c(17), c(18), c(19), c(20));
        Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
        ok = r == 0;
    }
    DriverComum::Apagar(download);
    DriverComum::Apagar(espelho);
    DriverComum::Apagar(espelhoTmp);
    // A legal file without its signature line is no legal file: it answers false.
    const bool assinado = DriverComum::AssinarArquivo(QStringLiteral("BEMATECH"), rotulo, sArquivo);
    return Resultado(rotulo, ok && assinado);
}

bool Bem1_GerarRegistrosCAT52(const QString &sArquivo, const QDate &dData)
{
    const QString rotulo = QStringLiteral("Bem1_GerarRegistrosCAT52");
    const QString data = dData.toString(QStringLiteral("dd/MM/yyyy"));
    Log(rotulo, Chamada("Bematech_FI_GeraRegistrosCat52MFDEx", {Q(sArquivo), Q(data)}));
    auto f = entrada<TCat52>("Bematech_FI_GeraRegistrosCAT52MFDEx", rotulo);
    if (!f)
        return Resultado(QStringLiteral("Bematech_FI_GeraRegistrosCat52MFDEx"), false);
    QByteArray buffer = Brancos(512); // the library writes here; nothing is read back
    iRetornoBematech = f(A(sArquivo).constData(), A(data).constData(), buffer.data());
    return Resultado(QStringLiteral("Bematech_FI_GeraRegistrosCat52MFDEx"), Bem1_AnalisarRetorno(iRetornoBematech, true));
}

bool Bem1_RelTipo60Mestre()
{
    return semArgumento(QStringLiteral("Bem1_RelTipo60Mestre"), "Bematech_FI_RelatorioTipo60Mestre");
}

bool Bem1_RelTipo60Analitico()
{
    return semArgumento(QStringLiteral("Bem1_RelTipo60Analitico"), "Bematech_FI_RelatorioTipo60Analitico");
}

} // namespace Untbematech
