// Daruma readings of the fiscal and detail memories and the files made of them: readings printed
// or written to a file, the detail-memory mirror, the binary downloads, the signed legal file,
// the CAT-52 report, the last Z reduction's data (kept per day for the type-60 records) and the
// type-60 data themselves. The library writes its answer files into the answer folder; the driver
// renames or copies them to the names its callers ask for.
#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "fiscal/ecf/drivers/Untdarumaframework_comum.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Untdarumaframework {

using namespace comum;

namespace {

using TBuffer = int (*)(char *);

QString retorno(const QString &nome)
{
    return DarF_PathRetorno() + nome;
}

QString ddmmyy(const QString &data)
{
    const QDate d = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : data.trimmed();
}

QString ddmmyyyy(const QString &data)
{
    const QDate d = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(data).remove(QLatin1Char('/')).trimmed();
}

QString semBarras(QString s)
{
    return s.remove(QLatin1Char('/')).trimmed();
}

bool leitura(const QString &rotulo, bool porData, const QString &inicio, const QString &fim, const QString *arquivo,
             bool completa)
{
    Log(rotulo, QStringLiteral("Completa = ") + B(completa)
                    + (arquivo ? QStringLiteral(" NomeArquivo = ") + *arquivo : QString()));
    if (!DarF_regAlterarValorFrameWork(QStringLiteral("ECF\\LMFCompleta"), completa ? QStringLiteral("1") : QStringLiteral("0")))
        return Resultado(rotulo, false);
    const QString i = porData ? ddmmyy(inicio) : Untfuncoes::StrZero(inicio, 4);
    const QString f = porData ? ddmmyy(fim) : Untfuncoes::StrZero(fim, 4);
    const bool ok = comando(rotulo, arquivo ? "iMFLerSerial_ECF_Daruma" : "iMFLer_ECF_Daruma", {i, f});
    if (ok && arquivo && QFileInfo::exists(retorno(QStringLiteral("retorno.txt"))))
        Mover(retorno(QStringLiteral("retorno.txt")), *arquivo);
    return ok;
}

// A binary download into the answer folder, then copied beside the caller's file with an empty
// ".TXT" twin.
bool download(const QString &rotulo, const char *funcao, QStringList args, const QString &arquivo,
              const QString &extensao)
{
    const QString destino = TrocarExtensao(arquivo, extensao);
    const QString txt = TrocarExtensao(arquivo, QStringLiteral(".TXT"));
    Apagar(destino);
    Apagar(txt);
    Log(rotulo, QStringLiteral("NomeArquivo = ") + arquivo);
    const QString nome = QFileInfo(destino).fileName();
    args << nome;
    if (!comando(rotulo, funcao, args))
        return false;
    const QString origem = retorno(nome);
    const bool copiado = QFile::copy(origem, destino);
    Apagar(origem);
    if (copiado)
        (void)CriarVazio(txt); // the companion the legal-file menu expects; its failure is the folder's
    return copiado;
}

// Lines of a text file without their line ends; empty when it cannot be read.
QStringList linhas(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l;
    for (QByteArray b : f.readAll().split('\n')) {
        if (b.endsWith('\r'))
            b.chop(1);
        l << QString::fromLatin1(b);
    }
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

bool gravarLinhas(const QString &arquivo, const QStringList &l)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString &s : l)
        f.write(s.toLatin1() + "\r\n");
    return f.flush();
}

// 14 digits in cents as an amount "0,00"; 0 when not a number.
qint64 centavos14(const QString &s)
{
    bool ok = false;
    const qint64 v = s.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

QString valor(qint64 centavos)
{
    const QString sinal = centavos < 0 ? QStringLiteral("-") : QString();
    const qint64 a = centavos < 0 ? -centavos : centavos;
    return sinal + QString::number(a / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// The reduction's data as delimited text: one value per ';' (blanks separate too).
QStringList valoresReducao(const QString &texto)
{
    QStringList l;
    for (const QString &campo : texto.split(QLatin1Char(';')))
        l << campo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::KeepEmptyParts);
    return l;
}

// The gross-sale line of the map summary: the text after its first ':'.
bool vendaBrutaDoMapa(const QString &arquivo, QString &valorLido)
{
    for (const QString &l : linhas(arquivo))
        if (l.left(11).toUpper() == QLatin1String("VENDA BRUTA")) {
            valorLido = l.mid(l.indexOf(QLatin1Char(':')) + 1).trimmed();
            return true;
        }
    return false;
}

} // namespace

bool DarF_LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta)
{
    return leitura(QStringLiteral("DarF_LeituraMFData"), true, sDataInicial, sDataFinal, nullptr, bCompleta);
}

bool DarF_LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta)
{
    return leitura(QStringLiteral("DarF_LeituraMFReducao"), false, sInicial, sFinal, nullptr, bCompleta);
}

bool DarF_LeituraMFDataSerial(const QString &sDataInicial, const QString &sDataFinal, const QString &sArquivo,
                              bool bCompleta)
{
    return leitura(QStringLiteral("DarF_LeituraMFDataSerial"), true, sDataInicial, sDataFinal, &sArquivo, bCompleta);
}

bool DarF_LeituraMFReducaoSerial(const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                                 bool bCompleta)
{
    return leitura(QStringLiteral("DarF_LeituraMFReducaoSerial"), false, sInicial, sFinal, &sArquivo, bCompleta);
}

bool DarF_DownloadMFD(const QString &sArquivo, const QString &sTipo, const QString &sInicial, const QString &sFinal)
{
    const QString rotulo = QStringLiteral("DarF_DownloadMFD");
    const bool coo = sTipo == QLatin1String("2");
    const QString i = coo ? Untfuncoes::StrZero(sInicial, 6) : ddmmyy(sInicial);
    const QString f = coo ? Untfuncoes::StrZero(sFinal, 6) : ddmmyy(sFinal);
    Log(rotulo, ChamadaQ("rGerarEspelhoMFD_ECF_Daruma", {sTipo, i, f}));
    bool chamou = false;
    const int r = chamarTextos(rotulo, "rGerarEspelhoMFD_ECF_Daruma", {sTipo, i, f}, chamou);
    if (!chamou)
        return Resultado(rotulo, false);
    if (r == -106) {
        Liberar();
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não possui movimento no periodo solicitado."));
        return Resultado(rotulo, false);
    }
    if (!DarF_AnalisarRetorno(r, true))
        return Resultado(rotulo, false);
    Mover(retorno(QStringLiteral("Espelho_MFD.txt")), sArquivo);
    return Resultado(rotulo, true);
}

bool DarF_DownloadMFDbinario(const QString &sTipo, const QString &sInicial, const QString &sFinal,
                             const QString &sArquivo)
{
    const QString tipo = sTipo == QLatin1String("1") ? QStringLiteral("DATAM") : QStringLiteral("COO");
    return download(QStringLiteral("DarF_DownloadMFDbinario"), "rEfetuarDownloadMFD_ECF_Daruma",
                    {tipo, semBarras(sInicial), semBarras(sFinal)}, sArquivo, QStringLiteral(".MFD"));
}

bool DarF_DownloadMFbinario(const QString &sArquivo)
{
    return download(QStringLiteral("DarF_DownloadMFbinario"), "rEfetuarDownloadMF_ECF_Daruma", {}, sArquivo,
                    QStringLiteral(".MF"));
}

bool DarF_ArquivoMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo,
                     bool bLeituraMF)
{
    const QString rotulo = QStringLiteral("DarF_ArquivoMFD");
    Log(rotulo, QStringLiteral("NomeArquivo = ") + sArquivo + QStringLiteral(" LeituraMF = ") + B(bLeituraMF));
    const bool porData = sTipo == QLatin1String("1");
    const QString tipo = porData ? QStringLiteral("DATAM") : QStringLiteral("COO");
    const QString i = porData ? ddmmyyyy(sInicial) : Untfuncoes::StrZero(sInicial, 6);
    const QString f = porData ? ddmmyyyy(sFinal) : Untfuncoes::StrZero(sFinal, 6);
    if (!comando(rotulo, "rGerarRelatorio_ECF_Daruma", {bLeituraMF ? QStringLiteral("MF") : QStringLiteral("MFD"), tipo, i, f}))
        return false;
    const QString resposta = retorno(bLeituraMF ? QStringLiteral("DARUMA.MF")
                                                : porData ? QStringLiteral("ATO_MFD_DATA.TXT") : QStringLiteral("ATO_MFD_COO.TXT"));
    if (!QFileInfo::exists(resposta)) {
        Log(rotulo, QStringLiteral("Arquivo inexistente: ") + resposta);
        return Resultado(rotulo, false);
    }
    if (!Mover(resposta, sArquivo))
        return Resultado(rotulo, false);
    return Resultado(rotulo, AssinarArquivo(kTag, rotulo, sArquivo));
}

bool DarF_GerarRegistrosCAT52(int iTipo, const QVariant &vInicial, const QVariant &vFinal)
{
    const QString rotulo = QStringLiteral("DarF_GerarRegistrosCAT52");
    QString tipo, i, f;
    bool ok1 = true, ok2 = true;
    if (iTipo == 0) {
        const QDate d1 = vInicial.toDate(), d2 = vFinal.toDate();
        ok1 = d1.isValid();
        ok2 = d2.isValid();
        tipo = QStringLiteral("DATAM");
        i = d1.toString(QStringLiteral("ddMMyyyy"));
        f = d2.toString(QStringLiteral("ddMMyyyy"));
    } else if (iTipo == 1 || iTipo == 2) {
        tipo = iTipo == 1 ? QStringLiteral("COO") : QStringLiteral("CRZ");
        i = QString::number(vInicial.toString().trimmed().toLongLong(&ok1));
        f = QString::number(vFinal.toString().trimmed().toLongLong(&ok2));
    } else {
        ok1 = false;
    }
    if (!ok1 || !ok2) {
        Log(rotulo, QStringLiteral("Erro na conversão dos campos"));
        return Resultado(rotulo, false);
    }
    // this model writes the report only at 38400: the port is reopened at that speed meanwhile
    QString modelo, velocidade, porta;
    const bool lento = DarF_RetornaValor(rotulo, QStringLiteral("Modelo"), QStringLiteral("82"), modelo, true)
                       && modelo == QLatin1String("010053");
    if (lento) {
        (void)DarF_RetornaValorChave(QStringLiteral("ECF"), QStringLiteral("Velocidade"), velocidade);
        (void)DarF_RetornaValorChave(QStringLiteral("ECF"), QStringLiteral("PortaSerial"), porta);
        (void)DarF_AbrirSerial(porta, QStringLiteral("38400"));
        (void)DarF_regAlterarValorFrameWork(QStringLiteral("ECF\\Velocidade"), QStringLiteral("38400"));
    }
    const bool ok = comando(rotulo, "rGerarRelatorio_ECF_Daruma", {QStringLiteral("NFPTDM"), tipo, i, f});
    if (lento) {
        // back to the speed the terminal had; its own failure is shown by the analysis
        (void)DarF_AbrirSerial(porta, velocidade);
        (void)DarF_regAlterarValorFrameWork(QStringLiteral("ECF\\Velocidade"), velocidade);
    }
    return ok;
}

bool DarF_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                              QString &sDataMovimento)
{
    const QString rotulo = QStringLiteral("DarF_DadosUltimaReducaoZ");
    bool ok = true;
    if (!MFD()) {
        Log(rotulo, QStringLiteral("<Função inexistente em ECF matricial>"));
        sCOO = sCRO = sCRZ = QStringLiteral("0");
        sAT = sOPNF = QStringLiteral("0,00");
        sDataMovimento = QStringLiteral("00/00/0000");
    } else {
        QString r;
        ok = DarF_RetornaValor(rotulo, QString(), QStringLiteral("140"), r, true);
        if (ok) {
            const QString d = r.mid(0, 8);
            sDataMovimento = d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 4);
            sAT = valor(centavos14(r.mid(100, 14)));
            // the non-fiscal total adds all twenty totalisers of the reduction
            qint64 opnf = 0;
            for (int k = 0; k < 20; ++k)
                opnf += centavos14(r.mid(520 + 14 * k, 14));
            sOPNF = valor(opnf);
            sCRO = r.mid(922, 4);
            sCRZ = r.mid(926, 4);
            sCOO = r.mid(934, 6);
        }
    }
    if (ok)
        Log(rotulo, QStringLiteral("COO = %1 CRO = %2 CRZ = %3 AT = %4 OPNF = %5 DataMovimento = %6")
                        .arg(sCOO, sCRO, sCRZ, sAT, sOPNF, sDataMovimento));
    return Resultado(rotulo, ok);
}

bool DarF_ObterVendaBrutaDiariaUltimaRZ(QString &sValor)
{
    const QString rotulo = QStringLiteral("DarF_ObterVendaBrutaDiariaUltimaRZ");
    if (!comando(rotulo, "rGerarMapaResumo_ECF_Daruma"))
        return false;
    const QString mapa = retorno(QStringLiteral("MAPA_RESUMO.txt"));
    const bool achado = vendaBrutaDoMapa(mapa, sValor);
    if (achado)
        Apagar(mapa);
    Log(rotulo, QStringLiteral("VendaBruta = ") + sValor);
    return Resultado(rotulo, achado);
}

bool DarF_DadosCompletosUltimaReducao(QString &sDados)
{
    const QString rotulo = QStringLiteral("DarF_ObterDadosUltimaReducao");
    Log(rotulo, Chamada("rRetornarDadosReducaoZ_ECF_Daruma", {Q(QString())}));
    auto f = entrada<TBuffer>("rRetornarDadosReducaoZ_ECF_Daruma", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    QByteArray buf = Nulos(1209);
    if (!DarF_AnalisarRetorno(f(buf.data()), true))
        return Resultado(rotulo, false);
    sDados = Buffer(buf).trimmed();
    Log(rotulo, QStringLiteral("sReducao = ") + sDados);
    return Resultado(rotulo, true);
}

bool DarF_SalvarDadosUlimaReducao()
{
    const QString rotulo = QStringLiteral("DarF_SalvarDadosUlimaReducao");
    QString dados;
    if (!DarF_DadosCompletosUltimaReducao(dados))
        return Resultado(rotulo, false);
    const QString pasta = DarF_PathRetorno() + QStringLiteral("RZ_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    const QString arquivo = pasta + QStringLiteral("/RedZ_") + dados.left(8);
    Log(rotulo, QStringLiteral("Arquivo = ") + arquivo);
    // reductions saved before in the day's folder stay
    QDir().mkpath(pasta);
    return Resultado(rotulo, gravarLinhas(arquivo, valoresReducao(dados)));
}

bool DarF_RelTipo60Mestre()
{
    const QString rotulo = QStringLiteral("DarF_RelTipo60Mestre");
    const QDir pasta(DarF_PathRetorno() + QStringLiteral("RZ_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    Log(rotulo, QStringLiteral("Localizando Arquivos da Redução Z (") + pasta.filePath(QStringLiteral("RedZ_*"))
                    + QLatin1Char(')'));
    const auto achados = [&] { return pasta.entryList({QStringLiteral("RedZ_*")}, QDir::Files, QDir::Name); };
    // the day's reduction is saved here when only the previous one is
    if (achados().size() == 1)
        (void)DarF_SalvarDadosUlimaReducao();
    const QStringList arquivos = achados();
    if (arquivos.size() < 2)
        return Resultado(rotulo, false);
    QStringList a = linhas(pasta.filePath(arquivos.at(0)));
    // a third or later file is read over the second
    QStringList b = linhas(pasta.filePath(arquivos.last()));
    const auto data = [](const QString &s) {
        return QDate::fromString(s.left(2) + QLatin1Char('/') + s.mid(2, 2) + QLatin1Char('/') + s.mid(4),
                                 QStringLiteral("dd/MM/yyyy"));
    };
    const QDate da = data(a.value(0)), db = data(b.value(0));
    bool lidoA = false, lidoB = false;
    const qint64 cooA = a.value(30).trimmed().toLongLong(&lidoA), cooB = b.value(30).trimmed().toLongLong(&lidoB);
    if (!da.isValid() || !db.isValid() || !lidoA || !lidoB) {
        Liberar();
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Data inválida retornada na rotina para obter os dados da Redução Z(60M)."));
        return Resultado(rotulo, false);
    }
    qint64 primeiroCOO;
    if (db >= da) {
        primeiroCOO = cooA + 1;
        a = b;
    } else {
        primeiroCOO = cooB + 1;
    }
    QString ecf;
    (void)DarF_RetornaValor(rotulo, QStringLiteral("ECF"), QStringLiteral("107"), ecf, true);
    const qint64 gtFinal = a.value(1).trimmed().toLongLong(), gtInicial = a.value(2).trimmed().toLongLong();
    const QStringList saida{a.value(0), ecf, QString::number(primeiroCOO), a.value(30), a.value(28), a.value(27),
                            valor(gtFinal - gtInicial), valor(gtFinal)};
    return Resultado(rotulo, gravarLinhas(retorno(QStringLiteral("retorno.txt")), saida));
}

bool DarF_RelTipo60Analitico()
{
    const QString rotulo = QStringLiteral("DarF_RelTipo60Analitico");
    if (!comando(rotulo, "rGerarMapaResumo_ECF_Daruma"))
        return false;
    const QString arquivo = retorno(QStringLiteral("retorno.txt"));
    Apagar(arquivo);
    if (!QFile::rename(retorno(QStringLiteral("MAPA_RESUMO.txt")), arquivo))
        return Resultado(rotulo, false);
    QStringList l = linhas(arquivo);
    for (QString &s : l)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return Resultado(rotulo, gravarLinhas(arquivo, l));
}

} // namespace Untdarumaframework
