// Fiscal-memory and detail-memory files for the operator, and the CAT-52 files.
#include "fiscal/ecf/Untecf_arquivosfiscais.h"
#include "core/startup/Pastas.h"

#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_interno.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "fiscal/ecf/drivers/Untsweda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace Untecf {

// Produces the fiscal files an operator asks for, along two routes. The readings and downloads in
// ArquivosFiscais run in a fixed order: inicio settles the printer check and the target path, the
// function of the same name directly in Untecf has the file written, and assinar or assinarBinario
// signs what is on disk. The CAT-52 route has no signing step: files are made per day or for the
// whole period, and for the models that need it each one is found by the pattern from
// NomeArquivoCAT52 and moved into the chosen folder. Both routes keep a CaixaAguarde open while
// they work.
MENDRO_REGISTRO_GANCHOS(GanchosArquivosFiscais)

using namespace interno;

namespace {

const QString Aviso = QStringLiteral("AVISO");
const QString Processando = QStringLiteral("Aguarde, processando...");
const QString GerandoCAT52 = QStringLiteral("Aguarde, gerando arquivo portaria CAT-52...");

// Keeps the wait box on screen for the object's lifetime: the destructor closes it on every return
// and also when an exception unwinds the scope, so callers need no closing call.
struct CaixaAguarde
{
    explicit CaixaAguarde(const QString &texto, const QString &titulo = Aviso) : m_titulo(titulo)
    {
        Untfuncoes::Mensagem(titulo, texto, false, false);
    }
    ~CaixaAguarde() { Untfuncoes::Mensagem(m_titulo, QString(), false, false, false); }
    QString m_titulo;
};

// The common start: the printer checked for the fiscal menu, the name confirmed and placed in
// the legal-files folder.
bool inicio(const QString &Legenda, const QString &Padrao, QString &Arquivo)
{
    // Arquivo is assigned in the last step, so a false answer from here leaves the caller's value
    // untouched.
    if (!chamadaValidada(false, true, false, true))
        return false;
    const GanchosArquivosFiscais &g = GanchosArquivosFiscais::instancia();
    if (!g.pegarNomeArquivo) {
        aviso(kAtencao, QStringLiteral("A escolha do nome do arquivo não está disponível."));
        return false;
    }
    QString nome = Padrao;
    // A cancelled dialog and a name without a file part both end here: "C:/temp/" has an empty
    // fileName and is refused, while "C:/temp/x.txt" passes and is reduced to "x.txt" below.
    if (!g.pegarNomeArquivo(Legenda, nome) || QFileInfo(nome.trimmed()).fileName().isEmpty())
        return false;
    // only a name: the folder is always the legal-files folder
    const QString pasta = MDIdentity->sPathArqsPAF.isEmpty() ? Pastas::gravacao(*MDIdentity, QStringLiteral("Arquivos PAF-ECF/")) : MDIdentity->sPathArqsPAF;
    QDir().mkpath(pasta);
    Arquivo = QDir(pasta).filePath(QFileInfo(nome.trimmed()).fileName());
    return true;
}

// Appends the signature (EAD) line to a text file; false, with the operator told, when it
// cannot be signed.
bool assinar(const QString &Arquivo)
{
    const DriverAmbiente &amb = DriverAmbiente::instancia();
    if (!QFileInfo::exists(Arquivo))
        return false;
    // The hook is tested before the call, so an uninstalled signature ends in the same log and
    // warning as a failed one. The unsigned file stays on disk in both cases.
    if (amb.assinaturaDigital && amb.assinaturaDigital(Arquivo))
        return true;
    logPDV(QStringLiteral("ECF"), QStringLiteral("Arquivo não assinado: ") + Arquivo);
    aviso(kAtencao, QStringLiteral("O arquivo foi gerado, mas não foi assinado digitalmente:\r") + Arquivo);
    return false;
}

QString lerLatin1(const QString &arquivo)
{
    // A file that cannot be opened gives the same empty text as an empty file; assinarBinario then
    // finds no "EAD" in it.
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

bool gravarLatin1(const QString &arquivo, const QByteArray &dados)
{
    // QSaveFile replaces the target at commit, so a short write or a failed commit leaves an
    // earlier file of that name as it was. The bytes arrive already encoded.
    QSaveFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && f.commit();
}

// A binary file keeps its bytes: a copy is signed, its EAD record taken (from the first "EAD"
// for the detail memory, the last line for the fiscal memory) and written alone into the
// companion ".TXT" file of the same name.
bool assinarBinario(const QString &Arquivo, bool UltimaLinha)
{
    const QFileInfo fi(Arquivo);
    // For "ArqMF.MF" the copy is "ArqMF.MF_tmp" and the companion "ArqMF.TXT", both in the folder
    // of the original.
    const QString copia = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('.') + fi.suffix()
                        + QStringLiteral("_tmp");
    // QFile::copy refuses to overwrite, so a copy left from an interrupted run would block this
    // one.
    QFile::remove(copia);
    if (!QFile::copy(Arquivo, copia))
        return false;
    const bool assinado = assinar(copia);
    // The copy has to be read before it is removed, and it is removed before the result is tested,
    // so a failed signature leaves no temporary file behind.
    const QString texto = lerLatin1(copia);
    QFile::remove(copia);
    if (!assinado)
        return false;
    QString ead;
    if (UltimaLinha) {
        const QStringList linhas = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Walks back from the end and stops at the first line holding "EAD", so an earlier
        // occurrence inside the binary data is not taken. Whatever precedes "EAD" on that line is
        // cut off.
        for (int i = linhas.size() - 1; i >= 0 && ead.isEmpty(); --i)
            if (linhas[i].contains(QStringLiteral("EAD")))
                ead = linhas[i].mid(linhas[i].indexOf(QStringLiteral("EAD"))).trimmed();
    } else {
        // Here the record runs from the first "EAD" to the end of the text, not just to the end of
        // a line.
        const int p = texto.indexOf(QStringLiteral("EAD"));
        if (p >= 0)
            ead = texto.mid(p).trimmed();
    }
    const QString companheiro = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".TXT");
    return gravarLatin1(companheiro, ead.toLatin1() + "\r\n");
}

} // namespace

QString NomeArquivoCAT52(int Modelo, const QString &NumSerie, const QDate &Dia)
{
    // one base-36 digit per number; a number above 99 keeps its last two digits first
    const auto digito = [](int n) -> QString {
        // Traced for 31/10/2024: 31 gives "V", 10 gives "A", and 2024 becomes 24 and gives "O".
        // With model 9 and a serial ending in 12345 the name is "EP012345.VAO".
        n %= 100;
        if (n < 0 || n > 35)
            return {};
        return QString(QLatin1Char(n < 10 ? char('0' + n) : char('A' + n - 10)));
    };
    QString pasta, prefixo;
    switch (Modelo) {
    case 1: case 3: pasta = Untdarumaframework::DarF_PathRetorno(); prefixo = QStringLiteral("DR"); break;
    case 2: case 4: pasta = Untbematech::Bem1_PathRetorno(); prefixo = QStringLiteral("BE"); break;
    case 7:
        pasta = Untsweda::PastaSweda() + QStringLiteral("RFD/S E F A Z - ArqDigital = [CD] & [Transmitir]/");
        prefixo = QStringLiteral("SW");
        break;
    // No folder is set for this model, so the result is a bare file name that the caller places in
    // its own folder.
    case 9: prefixo = QStringLiteral("EP"); break;
    default: break;
    }
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    const QString serie = NumSerie.right(5);
    // The "*" makes the result a search pattern rather than a usable path; GerarNomeArquivoCAT52
    // resolves it against the folder.
    return pasta + prefixo + (Modelo == 9 ? QStringLiteral("0") : QStringLiteral("*")) + serie + QLatin1Char('.')
         + digito(Dia.day()) + digito(Dia.month()) + digito(Dia.year());
}

QString GerarNomeArquivoCAT52(int Modelo, const QString &NumSerie, const QDate &Dia)
{
    const QString nome = NomeArquivoCAT52(Modelo, NumSerie, Dia);
    if (Modelo == 9)
        return nome;
    if (MDIdentity->iECF == 1 || MDIdentity->iECF == 3)
        MDLogs->GravarLogECFTXT(QStringLiteral("DARUMA"), QStringLiteral("DarF_GerarRegistrosCAT52"), QStringLiteral("ArquivoDest = ") + nome);
    const QFileInfo padrao(nome);
    // QFileInfo::path answers "." for a bare name, so the separator is tested first to keep a "./"
    // out of the returned name.
    const QString pasta = nome.contains(QLatin1Char('/')) ? padrao.path() : QString();
    // Just the file name serves as the wildcard filter. The folder goes to QDir as a plain path,
    // which matters for the Sweda folder, whose brackets would otherwise be read as part of a
    // pattern. Sorting by name decides which match is last.
    const QStringList achados = QDir(pasta.isEmpty() ? QStringLiteral(".") : pasta)
                                    .entryList({padrao.fileName()}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (achados.isEmpty())
        return {};
    return (pasta.isEmpty() ? QString() : pasta + QLatin1Char('/')) + achados.last();
}

bool GerarRegistrosCAT52(const QString &Pasta, int Modelo, const QString &NumSerie, const QDate &Inicio,
                         const QDate &Fim)
{
    TMDCore &m = ModuloAtual();
    // With this setting on, the answer is true before any box, message or file.
    if (MDConfigFiscal(m).gb_SISTHMLG)
        return true;
    CaixaAguarde caixa(GerandoCAT52, kAtencao);
    liberarEntrada();
    bool resultado = true;
    QStringList semMovimento;
    try {
        if (!QDir().mkpath(Pasta))
            throw std::runtime_error(("pasta não criada: " + Pasta).toStdString());
        const bool daruma = Modelo == 1 || Modelo == 3;
        const auto aguardeDia = [](const QDate &dia) {
            Untfuncoes::Mensagem(kAtencao, GerandoCAT52 + QStringLiteral("\r( %1 ) ").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))),
                                 false, false);
        };
        // The file a library wrote under its own (the tax rule's) name is moved into the folder
        // under that name: copied beside it and renamed into place, so no half file stands there.
        const auto moverParaPasta = [&](const QString &escrito, const QString &nome) {
            // Failures in this lambda throw to the catch below, which ends the whole run; days
            // already moved stay in the folder.
            const QString destino = QDir(Pasta).filePath(nome);
            // the folder chosen may be the library's own: the file is then already in place
            const QString origem = QFileInfo(escrito).canonicalFilePath();
            // canonicalFilePath is empty for a file that does not exist, so without the first test
            // two missing files would compare as the same one.
            if (!origem.isEmpty() && origem == QFileInfo(destino).canonicalFilePath())
                return;
            const QString temporario = destino + QStringLiteral(".tmp");
            QFile::remove(temporario);
            if (!QFile::copy(escrito, temporario))
                throw std::runtime_error(("arquivo não copiado: " + escrito).toStdString());
            // QFile::rename does not overwrite either, so the old file goes first, and not before
            // the new copy is complete beside it. The library's own file is deleted last, so it
            // survives a failure in any earlier step.
            QFile::remove(destino);
            if (!QFile::rename(temporario, destino))
                throw std::runtime_error(("arquivo não renomeado: " + destino).toStdString());
            QFile::remove(escrito);
        };
        switch (Modelo) {
        case 1: case 3: case 2: case 4: case 7:
            if (daruma) {
                // one call for the whole period: the library writes a file per day with movement
                resultado = Untecf::GerarRegistrosCAT52Periodo(Modelo, QString(), Inicio, Fim);
            } else {
                // The isValid test keeps the loop finite: an invalid QDate sorts before every
                // valid one and addDays leaves it invalid, so the date comparison alone would
                // never end it.
                for (QDate dia = Inicio; resultado && dia.isValid() && dia <= Fim; dia = dia.addDays(1)) {
                    // The three-argument overload called below makes a single day; it is not a
                    // recursive call.
                    aguardeDia(dia);
                    // the library names the day's file itself, in its answer folder
                    resultado = Untecf::GerarRegistrosCAT52(Modelo, QString(), dia);
                }
            }
            // A second pass, run when the library reported success, collects the files. For the
            // other makers a day without a file fails the run, and the loop condition then stops
            // it before the next day.
            for (QDate dia = Inicio; resultado && dia.isValid() && dia <= Fim; dia = dia.addDays(1)) {
                const QString escrito = GerarNomeArquivoCAT52(Modelo, NumSerie, dia);
                if (escrito.isEmpty()) {
                    // a Daruma day the printer answered for without a file had no movement
                    if (daruma)
                        semMovimento << dia.toString(QStringLiteral("dd/MM/yyyy"));
                    else
                        resultado = false;
                    continue;
                }
                moverParaPasta(escrito, QFileInfo(escrito).fileName());
            }
            break;
        case 8:
            // one call for the period: the library writes each day's file beside the name given
            resultado = Untecf::GerarRegistrosCAT52Periodo(Modelo, Pasta + QStringLiteral("Memorias"), Inicio, Fim);
            break;
        case 9:
            // Generating and moving alternate because "_CTP.txt" is the same name for each day: it
            // has to be moved away before the next day's call.
            for (QDate dia = Inicio; resultado && dia.isValid() && dia <= Fim; dia = dia.addDays(1)) {
                aguardeDia(dia);
                if (!Untecf::GerarRegistrosCAT52(Modelo, Pasta, dia)) {
                    resultado = false;
                    break;
                }
                const QString nome = GerarNomeArquivoCAT52(Modelo, NumSerie, dia);
                const QString escrito = Pasta + QStringLiteral("_CTP.txt");
                if (nome.isEmpty() || !QFileInfo::exists(escrito)) {
                    resultado = false;
                    break;
                }
                moverParaPasta(escrito, QFileInfo(nome).fileName());
            }
            break;
        default:
            // the Dataregis (and any other model) writes no CAT-52 file
            break;
        }
    } catch (const std::exception &e) {
        liberarEntrada();
        MDLogs(m).GravarLogTXT(QStringLiteral("Falha na geração do Arquivo CAT-52: ") + QString::fromStdString(e.what()));
        aviso(kAtencao, QStringLiteral("Falha na geração do Arquivo CAT-52."));
        return false;
    }
    if (resultado) {
        QString nota;
        if (!semMovimento.isEmpty())
            nota = QStringLiteral("\rData(s) sem movimento: ") + semMovimento.join(QStringLiteral(", "));
        aviso(kAtencao, QStringLiteral("Arquivo CAT-52 gerado com sucesso.") + nota);
    } else {
        aviso(kAtencao, QStringLiteral("Problemas na geração do Arquivo CAT-52."));
    }
    liberarEntrada();
    return resultado;
}

namespace ArquivosFiscais {

bool LeituraMFDataSerial(int Modelo, const QString &DataInicial, const QString &DataFinal, QString &Arquivo,
                         bool Completa)
{
    if (!inicio(QStringLiteral("Leitura da Memória Fiscal"),
                Completa ? QStringLiteral("LMFC_Data.TXT") : QStringLiteral("LMFS_Data.TXT"), Arquivo))
        return false;
    CaixaAguarde caixa(Processando);
    // The Untecf:: qualifier is essential: the bare name would find this very function, which has
    // the same parameters, and recurse. The box stays open until the return value, signing
    // included, has been worked out.
    return Untecf::LeituraMFDataSerial(Modelo, DataInicial, DataFinal, Arquivo, Completa) && assinar(Arquivo);
}

bool LeituraMFReducaoSerial(int Modelo, const QString &CRZInicial, const QString &CRZFinal, QString &Arquivo,
                            bool Completa)
{
    if (!inicio(QStringLiteral("Leitura da Memória Fiscal"),
                Completa ? QStringLiteral("LMFC_Reducao.TXT") : QStringLiteral("LMFS_Reducao.TXT"), Arquivo))
        return false;
    CaixaAguarde caixa(Processando);
    return Untecf::LeituraMFReducaoSerial(Modelo, CRZInicial, CRZFinal, Arquivo, Completa) && assinar(Arquivo);
}

bool DownloadMFD(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final, QString &Arquivo)
{
    // Any kind other than "1" is treated as a COO range; only then are the limits passed through
    // StrZero with width 6, while dates go on as given.
    const bool porCOO = Tipo != QLatin1String("1");
    const QString ini = porCOO ? Untfuncoes::StrZero(Inicial.trimmed(), 6) : Inicial;
    const QString fim = porCOO ? Untfuncoes::StrZero(Final.trimmed(), 6) : Final;
    if (!inicio(QStringLiteral("Leitura MFD"), porCOO ? QStringLiteral("EspelhoMFD_COO.TXT") : QStringLiteral("EspelhoMFD_Data.TXT"),
                Arquivo))
        return false;
    CaixaAguarde caixa(Processando);
    // The answer is held back instead of returned at once, so that a file written by a call that
    // reported failure still gets signed; the result is then false all the same.
    const bool ok = Untecf::DownloadMFD(Modelo, Tipo, ini, fim, Arquivo);
    // the mirror is signed whenever the library wrote it
    const bool assinado = QFileInfo::exists(Arquivo) && assinar(Arquivo);
    return ok && assinado;
}

bool DownloadMFDBinario(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final,
                        QString &Arquivo)
{
    const bool porCOO = Tipo != QLatin1String("1");
    const QString ini = porCOO ? Untfuncoes::StrZero(Inicial.trimmed(), 6) : Inicial;
    const QString fim = porCOO ? Untfuncoes::StrZero(Final.trimmed(), 6) : Final;
    if (!inicio(QStringLiteral("Arq. MFD"), porCOO ? QStringLiteral("ArqMFD_COO.MFD") : QStringLiteral("ArqMFD_Data.MFD"), Arquivo))
        return false;
    // Asked after the name is settled, so a refusal returns false with Arquivo already filled in.
    if (Modelo == 9
        && !Untfuncoes::Confirmar(QStringLiteral("A geração do Arquivo MFD para esta Marca de ECF pode demorar entre alguns "
                                                 "minutos ou horas.\rDeseja continuar?")))
        return false;
    CaixaAguarde caixa(Processando);
    // The binary file itself gets no signature line; false selects the search from the first
    // "EAD".
    return Untecf::DownloadMFDBinario(Modelo, Tipo, ini, fim, Arquivo) && assinarBinario(Arquivo, false);
}

bool DownloadMFBinario(int Modelo, QString &Arquivo)
{
    if (!inicio(QStringLiteral("Arq. MF"), QStringLiteral("ArqMF.MF"), Arquivo))
        return false;
    CaixaAguarde caixa(Processando);
    // signed only when the library wrote it: a failed download leaves nothing to sign
    return Untecf::DownloadMFBinario(Modelo, Arquivo) && QFileInfo::exists(Arquivo) && assinarBinario(Arquivo, true);
}

} // namespace ArquivosFiscais
} // namespace Untecf
