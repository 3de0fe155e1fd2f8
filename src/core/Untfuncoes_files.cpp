/*
 * Creates folders, copies and packs files, lists or deletes files by mask, and turns a folder name
 * from a store PC into a local one. The copy and zlib routines load the whole source into memory
 * through readFile and pass the result to writeWhole, so memory use grows with file size. They
 * report failure as false, while VerificarCriarDir throws. PastaLocal is the one routine here that
 * looks at the current module, to find the data folder.
 */
#include "core/Untfuncoes_files.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <stdexcept>

namespace Untfuncoes {

namespace {

// Drops a single separator and leaves a path of one character alone, so the root "/" does not
// become an empty path: "/dados/" gives "/dados".
QString withoutTrailingSeparator(const QString &path)
{
    QString p = path;
    if (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    return p;
}

bool readFile(const QString &path, QByteArray &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    // readAll has no failure result of its own, so the error state tells a broken read from a
    // complete one; out may hold partial data when this is false.
    return f.error() == QFileDevice::NoError;
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QString erro;
    return gravarArquivoAtomico(path, bytes, erro);
}

// The zlib stream of no data at the best level.
QByteArray emptyStream()
{
    return QByteArray::fromHex("78da030000000001");
}

void splitMask(const QString &mask, QString &folder, QString &pattern)
{
    // A mask without a folder gives "." as the folder, so "*.txt" works on the current directory.
    const QFileInfo fi(mask);
    folder = fi.path();
    pattern = fi.fileName();
}

} // namespace

bool VerificarCriarDir(const QString &Diretorio)
{
    const QString dir = withoutTrailingSeparator(Diretorio);
    if (QFileInfo(dir).isDir())
        return true;
    if (!dir.isEmpty() && QDir().mkdir(dir))
        return true;
    throw std::runtime_error(
        (QStringLiteral("Não foi possível criar o seguinte diretório: \n") + Diretorio).toStdString());
}

bool VerificarCriarDirCaminhoCompleto(const QString &Caminho)
{
    const QString dir = withoutTrailingSeparator(Caminho);
    return !dir.isEmpty() && (QFileInfo(dir).isDir() || QDir().mkpath(dir));
}

bool CopiarArquivo(const QString &Origem, const QString &Destino, bool ApagarDestino, bool FalharSeExistir)
{
    if (!QFileInfo(Origem).isFile())
        return false;
    if (ApagarDestino && QFileInfo::exists(Destino) && !QFile::remove(Destino))
        return false;
    // After ApagarDestino the target is already gone or the function has returned, so this test
    // matters when ApagarDestino is false.
    if (FalharSeExistir && QFileInfo::exists(Destino))
        return false;
    QByteArray bytes;
    return readFile(Origem, bytes) && writeWhole(Destino, bytes);
}

bool CompactarArquivo(const QString &Origem, const QString &Destino)
{
    QByteArray bytes;
    if (!readFile(Origem, bytes))
        return false;
    // qCompress puts a 4-byte length before the zlib stream (and gives no stream for no data).
    const QByteArray packed = bytes.isEmpty() ? emptyStream() : qCompress(bytes, 9).mid(4);
    return !packed.isEmpty() && writeWhole(Destino, packed);
}

bool DescompactarArquivo(const QString &Origem, const QString &Destino)
{
    QByteArray packed;
    if (!readFile(Origem, packed) || packed.size() < 2)
        return false;
    // qUncompress wants a length hint in front; it grows its buffer when the hint is short.
    const quint32 hint = quint32(qMin<qint64>(qint64(packed.size()) * 4, 0x7fff0000));
    // The hint goes in high byte first, as qUncompress expects: 100 packed bytes give a hint of
    // 400, hex 190, stored as 00 00 01 90.
    QByteArray framed(4, '\0');
    framed[0] = char(hint >> 24);
    framed[1] = char(hint >> 16);
    framed[2] = char(hint >> 8);
    framed[3] = char(hint);
    framed += packed;
    const QByteArray plain = qUncompress(framed);
    // An empty result can mean damaged data or a source that was empty; only the exact stream
    // CompactarArquivo writes for no data is taken as the second case.
    if (plain.isEmpty() && packed != emptyStream()) {
        QFile::remove(Destino);
        return false;
    }
    if (!writeWhole(Destino, plain)) {
        QFile::remove(Destino);
        return false;
    }
    return true;
}

void DirList(const QString &Mascara, QStringList &Lista)
{
    QString folder, pattern;
    splitMask(Mascara, folder, pattern);
    Lista = QDir(folder).entryList(QStringList{pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

int DeletaArquivos(const QString &Mascara)
{
    QString folder, pattern;
    splitMask(Mascara, folder, pattern);
    QDir dir(folder);
    int n = 0;
    // Hidden files match too, and a file that cannot be removed is left out of the count without
    // stopping the loop.
    for (const QString &name : dir.entryList(QStringList{pattern}, QDir::Files | QDir::Hidden))
        if (dir.remove(name))
            ++n;
    return n;
}

QString PastaLocal(const QString &Pasta)
{
    QString p = Pasta.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty())
        p = QStringLiteral("C:");
    // With a data folder of "/srv/loja", "C:\exportacao\" becomes "/srv/loja//exportacao/" here;
    // the loop below drops the last "/" and cleanPath joins the double one, giving
    // "/srv/loja/exportacao".
    if (p.size() >= 2 && p.at(0).isLetter() && p.at(1) == QLatin1Char(':')) {
        QString dados = ModuloExiste() ? MDIdentity(ModuloAtual()).sPathDados : QString();
        if (dados.isEmpty())
            dados = QDir::currentPath();
        p = QDir(dados).absolutePath() + QLatin1Char('/') + p.mid(2);
    }
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return QDir::cleanPath(p);
}

} // namespace Untfuncoes
