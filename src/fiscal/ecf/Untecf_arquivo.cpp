// ECF.INI: where it lives (with the operation journal), how its lines are kept, and the grand total
// kept current.
#include "fiscal/ecf/Untecf_arquivo.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/startup/Pastas.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_interno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Untecf {

namespace {

QString &raiz()
{
    static QString r;
    return r;
}

QString chave()
{
    return U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
}

const QString Nome = QStringLiteral("ECF.INI");

} // namespace

void DefinirRaizArquivoECF(const QString &Raiz)
{
    raiz() = Raiz;
}

QString ArquivoECFIniServidor()
{
    return ArquivoECFIni();
}

QString ArquivoECFIni()
{
    if (!raiz().isEmpty())
        return QDir(raiz()).filePath(Nome);
    TMDCore &m = ModuloAtual();
    return Pastas::ouPadrao(MDIdentity(m).sPathECF, MDIdentity(m)) + Nome;
}

QString FormatarGT(const QString &GTImpressora)
{
    return interno::centavosTexto(GTImpressora);
}

namespace arquivo {

Leitura ler(const QString &caminho, QStringList &linhas, QString *erro)
{
    linhas.clear();
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = f.errorString();
        return Leitura::Ilegivel;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (erro)
            *erro = f.errorString();
        return Leitura::Ilegivel;
    }
    // Every line is written with its line break: a file without one at its end was cut.
    if (bytes.trimmed().isEmpty() || !bytes.endsWith('\n'))
        return Leitura::Incompleto;
    const QString texto = QString::fromLatin1(bytes);
    for (QString l : texto.split(QLatin1Char('\n'))) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        linhas << Untfuncoes::Descriptografar(l, chave());
    }
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return Leitura::Ok;
}

bool lerOuAvisar(const QString &caminho, QStringList &linhas)
{
    QString erro;
    const Leitura r = ler(caminho, linhas, &erro);
    if (r == Leitura::Ok)
        return true;
    const QString texto =
        r == Leitura::Incompleto
            ? QStringLiteral("OPERAÇÃO NÃO REALIZADA. O arquivo ECF.INI está incompleto (gravação interrompida). "
                             "Solicite ao suporte para registrar o ECF neste PDV.")
            : QStringLiteral("OPERAÇÃO NÃO REALIZADA. Não foi possível ler o arquivo ECF.INI (%1). "
                             "Solicite ao suporte para verificar o arquivo.").arg(erro);
    TMDCore &m = ModuloAtual();
    interno::logPDV(QStringLiteral("ValidacaoECF"), texto + QStringLiteral(" Arquivo: ") + caminho);
    if (MDIdentity(m).bPDV_AUTOATENDIMENTOFECHATO) {
        MDIdentity(m).iERROECF = 1;
        MDIdentity(m).sMsgErroECF = texto;
    } else {
        interno::aviso(QStringLiteral("ATENÇÃO"), texto);
    }
    return false;
}

bool gravar(const QString &caminho, const QStringList &linhas, ArquivoAtomico::Sincronia sincronia)
{
    QByteArray dados;
    for (const QString &l : linhas)
        dados += Untfuncoes::Criptografar(l, chave()).toLatin1() + "\r\n";
    QString erro = QStringLiteral("não foi possível criar a pasta");
    if (QDir().mkpath(QFileInfo(caminho).absolutePath()) && gravarArquivoAtomico(caminho, dados, erro, sincronia))
        return true;
    MDLogs->GravarLogTXT(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(caminho, erro));
    return false;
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
    TMDCore &m = ModuloAtual();
    const QString texto = QStringLiteral("OPERAÇÃO NÃO REALIZADA. Arquivo ECF.INI não encontrado. Solicite ao "
                                         "suporte para registrar o ECF neste PDV");
    if (MDIdentity(m).bPDV_AUTOATENDIMENTOFECHATO) {
        MDIdentity(m).iERROECF = 11;
        MDIdentity(m).sMsgErroECF = texto;
    } else {
        interno::aviso(QStringLiteral("AVISO"), texto + QLatin1Char('.'));
    }
}

void somarGT(Currency valor)
{
    TMDCore &m = ModuloAtual();
    const QString caminho = ArquivoECFIni();
    if (!QFile::exists(caminho)) {
        avisarAusente();
        return;
    }
    if (MDConfigFiscal(m).gb_SISTHMLG) {
        AtualizarGTServidor(MDIdentity(m).iECF, false, MDIdentity(m).sNumeroSerieECF, false);
        return;
    }
    QStringList linhas;
    if (!lerOuAvisar(caminho, linhas))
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
    // the item is printed either way; a failed write is logged by the writer, and the closing of
    // the coupon writes the printer's total again. Not forced to the disk: a total lost in a power
    // cut is below the printer's, which the next check writes again, and only a file above the
    // printer's is taken for tampering; the journal is what the recovery reads.
    (void)gravar(caminho, linhas, ArquivoAtomico::Sincronia::Atomica);
}

} // namespace arquivo
} // namespace Untecf
