/*
 * Builds the signed list of program files with their MD5 sums, and loads that list, the registered
 * printer serials and the list's own MD5 back into memory. GerarRelacaoArquivosPAF turns the names
 * in ArqMendroPAF.INI into fixed-width N1, N2, N3 and N9 lines, and CarregarArquivosRelacao later
 * cuts the N3 lines at the same columns. GravarMD5RelacaoArquivo stores an MD5 in the encrypted
 * registration file, where CarregarECFautorizados_MD5RELACAOTXT finds it again. The loaders share
 * the one object returned by Listas and the PAF data in MDIdentity.
 */
#include "fiscal/paf/Untpafecf_relacao.h"
#include "core/startup/Pastas.h"
#include "core/Untfuncoes_validation.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/paf/Untpafecf.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cmath>

namespace Untpafecf {

namespace {

const QString kLista = QStringLiteral("ArqMendroPAF.INI");
const QString kRelacao = QStringLiteral("RelacaoArquivosPAF.TXT");
// Seven characters long; left(7) when writing the registration file and mid(7) when reading it
// depend on that length.
const QString kMarca = QStringLiteral("MD5REL=");

QString &pastaDefinida()
{
    static QString p;
    return p;
}



QString esquerda(const QString &t, int n)
{
    return Untfuncoes::AcertaTexto(t, QLatin1Char('E'), n);
}

QString chaveRegistro()
{
    return U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
}

// Sets lido to false only when the file cannot be opened, so a caller can tell that from an empty
// file, which also gives an empty list.
QStringList linhasRegistro(bool &lido)
{
    QFile f(Untecf::ArquivoECFIni());
    lido = f.open(QIODevice::ReadOnly);
    if (!lido)
        return {};
    QStringList l;
    for (const QByteArray &b : f.readAll().split('\n'))
        l << QString::fromLatin1(b).remove(QLatin1Char('\r'));
    // A file ending in a line break splits into one empty piece too many: "a\r\nb\r\n" gives a, b
    // and an empty text. Only that last piece goes; blank lines inside stay, so an index in the
    // list is still the line's position in the file.
    if (!l.isEmpty() && l.constLast().isEmpty())
        l.removeLast();
    return l;
}

// The folder the Windows system files sit in, for the "<SYSTEM>" marker.
QString pastaSistema()
{
    const QString w = qEnvironmentVariable("SystemRoot");
    return w.isEmpty() ? QStringLiteral("/usr/lib") : QDir(w).filePath(QStringLiteral("System32"));
}

// The file as named, or the one of its folder whose name differs only in case (the list is
// written for a system that does not tell case apart); empty when there is none.
QString existente(const QString &Caminho)
{
    const QFileInfo f(Caminho);
    if (f.isFile())
        return f.filePath();
    // Only the file name is matched without regard to case; the folder must already be spelled as
    // on disk.
    const QDir pasta = f.dir();
    for (const QString &n : pasta.entryList(QDir::Files))
        if (n.compare(f.fileName(), Qt::CaseInsensitive) == 0)
            return pasta.filePath(n);
    return {};
}

} // namespace

int VersaoRegras()
{
    // Rounds instead of truncating, because a version such as 5.1 may be held as slightly less:
    // 50.99999 must give 51, not 50, or the comparisons with 51 and 52 would go wrong.
    return int(std::lround(MDConfigFiscal->gr_VersSistPAF * 10));
}

ListasPAF &Listas()
{
    static ListasPAF l;
    return l;
}

QString PastaPrograma()
{
    // A folder set through DefinirPastaPrograma wins; setting an empty one brings back the
    // executable's folder.
    if (!pastaDefinida().isEmpty())
        return pastaDefinida();
    return QCoreApplication::applicationDirPath();
}

void DefinirPastaPrograma(const QString &Pasta)
{
    pastaDefinida() = Pasta;
}

QString ArquivoRelacao()
{
    // Writer and reader both take the path from here, so they agree on it as long as the module
    // and its data path do not change in between.
    if (ModuloExiste() && !MDIdentity->sPathDados.isEmpty())
        return Pastas::gravacao(*MDIdentity, kRelacao);
    return QDir(PastaPrograma()).filePath(kRelacao);
}

// Returns 32 upper-case hex digits, or an empty text when the file cannot be opened or read. An
// empty file still has a proper MD5.
QString GerarMD5Arquivo(const QString &Arquivo)
{
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Md5);
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex()).toUpper();
}

QString RegistroN1_RA_PAF()
{
    const tDadosPAF_ECF &d = MDIdentity->dDadosPAF_ECF;
    return QStringLiteral("N1") + Untfuncoes::DocumentoArquivo(d.PAF_CNPJ, 14) + esquerda(Untfuncoes::ApenasNumerosStr(d.PAF_IE), 14)
        + esquerda(Untfuncoes::ApenasNumerosStr(d.PAF_IM), 14) + esquerda(d.PAF_RAZAOSOCIAL, 50);
}

QString RegistroN2_RA_PAF()
{
    const tDadosPAF_ECF &d = MDIdentity->dDadosPAF_ECF;
    return QStringLiteral("N2") + esquerda(d.PAF_LAUDO, 10) + esquerda(d.PAF_NOMEPAF, 50) + esquerda(d.PAF_VERSAOPAF, 10);
}

// Type in columns 0 to 1, name from 2, MD5 from 52. Changing a width here means changing the cuts
// in CarregarArquivosRelacao too.
QString RegistroN3_RA_PAF(const QString &Arquivo, const QString &MD5)
{
    return QStringLiteral("N3") + esquerda(Arquivo, 50) + esquerda(MD5, 32);
}

QString RegistroN9_RA_PAF(int QtdeN3)
{
    const tDadosPAF_ECF &d = MDIdentity->dDadosPAF_ECF;
    return QStringLiteral("N9") + Untfuncoes::DocumentoArquivo(d.PAF_CNPJ, 14) + esquerda(Untfuncoes::ApenasNumerosStr(d.PAF_IE), 14)
        + Untfuncoes::SIAcertaNum(QString::number(QtdeN3), 6);
}

bool GerarRelacaoArquivosPAF()
{
    const QDir pasta(PastaPrograma());
    QFile lista(pasta.filePath(kLista));
    if (!lista.open(QIODevice::ReadOnly)) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Arquivo ArqMendroPAF.INI não encontrado."));
        return false;
    }
    QStringList linhas{RegistroN1_RA_PAF(), RegistroN2_RA_PAF()};
    int n3 = 0;
    for (const QByteArray &b : lista.readAll().split('\n')) {
        // markers in any case; the folder names keep their case (this file system tells case
        // apart), the name written is upper case
        QString nome = QString::fromLatin1(b).remove(QLatin1Char('\r')).trimmed();
        if (nome.isEmpty())
            continue;
        // With SystemRoot unset, "<SYSTEM>\x.so" becomes "/usr/lib\x.so" here and "/usr/lib/x.so"
        // once the backslashes are turned.
        nome.replace(QStringLiteral("<SYSTEM>"), pastaSistema(), Qt::CaseInsensitive);
        nome.replace(QStringLiteral("<APPLICATION>"), PastaPrograma(), Qt::CaseInsensitive);
        nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString achado = existente(nome);
        // A listed file that is not on disk gets no N3 line and is not counted, so the N9 total
        // equals the N3 lines written.
        if (achado.isEmpty())
            continue;
        ++n3;
        // The name comes from the list and the MD5 from the file actually found, whose case may
        // differ.
        linhas << RegistroN3_RA_PAF(nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1).toUpper(), GerarMD5Arquivo(achado));
    }
    linhas << RegistroN9_RA_PAF(n3);
    QString erro;
    const QString arquivo = ArquivoRelacao();
    // The list must be on disk before signing, since AssinaturaDigital is given its path.
    if (!gravarArquivoAtomico(arquivo, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), erro))
        return false;
    return AssinaturaDigital(arquivo);
}

void GravarMD5RelacaoArquivo(const QString &Arquivo)
{
    if (!QFileInfo(Untecf::ArquivoECFIni()).isFile())
        return;
    const QString md5 = GerarMD5Arquivo(Arquivo);
    const QString chave = chaveRegistro();
    QElapsedTimer tempo;
    tempo.start();
    // Tries again every 200 ms, reading the file afresh each time, until it is written or 60
    // seconds have passed. The calling thread is held meanwhile, and giving up is silent.
    for (;;) {
        bool lido = false;
        QStringList linhas = linhasRegistro(lido);
        if (lido) {
            linhas.removeAll(QString());
            // Drops the MD5 line of an earlier call, so repeated calls replace it instead of
            // adding another.
            if (!linhas.isEmpty() && Untfuncoes::Descriptografar(linhas.constLast(), chave).left(7) == kMarca)
                linhas.removeLast();
            // Marker and MD5 are encrypted separately and then joined, because the loader skips
            // the first seven characters and decrypts the rest on its own.
            linhas << Untfuncoes::Criptografar(kMarca, chave) + Untfuncoes::Criptografar(md5, chave);
            QString erro;
            if (gravarArquivoAtomico(Untecf::ArquivoECFIni(), (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(),
                                     erro))
                return;
        }
        if (tempo.elapsed() > 60000)
            return;
        QThread::msleep(200);
    }
}

bool CarregarECFautorizados_MD5RELACAOTXT()
{
    ListasPAF &l = Listas();
    l.aECF.clear();
    const int v = VersaoRegras();
    if (v < 51)
        return false;
    tDadosPAF_ECF &d = MDIdentity->dDadosPAF_ECF;
    // With gb_SISTHMLG the serials come from the registration file, otherwise from the active PDVs
    // in the database.
    if (MDConfigFiscal->gb_SISTHMLG) {
        bool lido = false;
        const QStringList linhas = linhasRegistro(lido);
        if (!lido)
            return false;
        const QString chave = chaveRegistro();
        for (int i = 0; i < linhas.size(); ++i) {
            const QString bruta = linhas.at(i).trimmed();
            const QString claro = Untfuncoes::Descriptografar(bruta, chave).trimmed();
            if (claro.isEmpty())
                continue;
            if (claro.startsWith(kMarca)) {
                if (v >= 52)
                    d.PAF_MD5RELACAOTXT = Untfuncoes::Descriptografar(bruta.mid(7), chave);
                continue;
            }
            if (claro.startsWith(QStringLiteral("MD5=")))
                continue;
            while (l.aECF.size() <= i)
                l.aECF << QString();
            l.aECF[i] = claro.left(20).trimmed();
        }
        return true;
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT E.ECF_NUMSERIE FROM CADECF E JOIN CADPDV P ON P.LOJ_CODIGO = E.LOJ_CODIGO "
                                             "AND P.PDV_CODIGO = E.PDV_CODIGO WHERE P.PDV_ATIVO = 'S'"),
                              ds, TMDDatabase::ibtAuxiliar)
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next())
            l.aECF << ds->Field(0).asString().trimmed();
    if (v >= 52
        && MDDatabase->Consultar(QStringLiteral("SELECT PAF_MD5EXEPRINCIPAL FROM DADOSPAF WHERE PAF_CODIGO = 1"), ds,
                                 TMDDatabase::ibtAuxiliar)
            == TMDDatabase::rsOk
        && !ds->Eof())
        d.PAF_MD5RELACAOTXT = ds->Field(0).asString().trimmed();
    return true;
}

bool ObterNumeroSerieRegistro(QString &Serie)
{
    bool lido = false;
    const QStringList linhas = linhasRegistro(lido);
    if (!lido)
        return false;
    // An empty file counts as success with an empty serial. The text is not trimmed here, unlike
    // the entries of aECF.
    Serie = linhas.isEmpty() ? QString() : Untfuncoes::Descriptografar(linhas.constFirst(), chaveRegistro()).left(20);
    return true;
}

bool CarregarArquivosRelacao()
{
    ListasPAF &l = Listas();
    l.lstArquivos.clear();
    l.lstMD5.clear();
    QFile f(ArquivoRelacao());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    for (int i = 0; i < linhas.size(); ++i) {
        const QString t = QString::fromLatin1(linhas.at(i)).remove(QLatin1Char('\r'));
        if (!t.contains(QStringLiteral("N3")))
            continue;
        // Both lists grow together, so the same index gives a file's MD5 and its name.
        l.lstMD5 << t.mid(52, 32).trimmed();
        l.lstArquivos << t.mid(2, 50).trimmed();
        // Index 2 follows N1 and N2, so it is the first file found when the list was generated;
        // the order of ArqMendroPAF.INI therefore decides whose MD5 is kept here.
        if (i == 2 && !MDConfigFiscal->gb_SISTHMLG)
            MDIdentity->dDadosPAF_ECF.PAF_MD5EXEPRINCIPAL = t.mid(52, 32).trimmed();
    }
    return true;
}

} // namespace Untpafecf
