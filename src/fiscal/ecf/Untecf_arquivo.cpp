// ECF.INI: where it lives, how its lines are kept, and the grand total kept current.
#include "fiscal/ecf/Untecf_arquivo.h"

#include "core/TMDCore.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_interno.h"
#include "sale/model/TMD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Untecf {

namespace {

QString &raiz()
{
    static QString r = QDir::rootPath();
    return r;
}

QString chave()
{
    return U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
}

const QString Relativo = QStringLiteral("RADEZUZIR/PDVMendro/ECF.INI");

} // namespace

void DefinirRaizArquivoECF(const QString &Raiz)
{
    raiz() = Raiz.isEmpty() ? QDir::rootPath() : Raiz;
}

QString ArquivoECFIniServidor()
{
    return QDir(raiz()).filePath(Relativo);
}

QString ArquivoECFIni()
{
    // The fixed folder of the terminal and, in homologation mode, the same folder on the
    // program's drive: on this platform both hang from the same root.
    return QDir(raiz()).filePath(Relativo);
}

QString FormatarGT(const QString &GTImpressora)
{
    return interno::centavosTexto(GTImpressora);
}

namespace arquivo {

bool ler(const QString &caminho, QStringList &linhas)
{
    linhas.clear();
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString texto = QString::fromLatin1(f.readAll());
    for (QString l : texto.split(QLatin1Char('\n'))) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        linhas << Untfuncoes::Descriptografar(l, chave());
    }
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return true;
}

bool gravar(const QString &caminho, const QStringList &linhas)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray dados;
    for (const QString &l : linhas)
        dados += Untfuncoes::Criptografar(l, chave()).toLatin1() + "\r\n";
    f.write(dados);
    return f.commit();
}

QString linha(const QString &serie, const QString &gt)
{
    return Untfuncoes::AcertaTexto(serie, QLatin1Char('E'), 20) + gt;
}

QString serieDe(const QString &l)
{
    return l.left(20);
}

QString gtDe(const QString &l)
{
    return l.mid(20).trimmed();
}

void avisarAusente()
{
    TMD &m = *MD;
    const QString texto = QStringLiteral("OPERAÇÃO NÃO REALIZADA. Arquivo ECF.INI não encontrado. Solicite ao "
                                         "suporte para registrar o ECF neste PDV");
    if (m.bPDV_AUTOATENDIMENTOFECHATO) {
        m.iERROECF = 11;
        m.sMsgErroECF = texto;
    } else {
        interno::aviso(QStringLiteral("AVISO"), texto + QLatin1Char('.'));
    }
}

void somarGT(Currency valor)
{
    TMD &m = *MD;
    const QString caminho = ArquivoECFIni();
    if (!QFile::exists(caminho)) {
        avisarAusente();
        return;
    }
    if (m.gb_SISTHMLG) {
        AtualizarGTServidor(m.iECF, false, m.sNumeroSerieECF, false);
        return;
    }
    QStringList linhas;
    if (!ler(caminho, linhas))
        return;
    const QString primeira = linhas.isEmpty() ? QString() : linhas.first();
    QString gt = gtDe(primeira);
    if (gt.isEmpty())
        gt = QStringLiteral("0");
    const qint64 soma = interno::centavos(FormatarGT(gt)) + Untfuncoes::Arredondar(valor, 2).raw() / 100;
    const QString nova = serieDe(primeira) + interno::centavosTexto(QString::number(soma));
    if (linhas.isEmpty())
        linhas << nova;
    else
        linhas[0] = nova;
    gravar(caminho, linhas);
}

} // namespace arquivo
} // namespace Untecf
