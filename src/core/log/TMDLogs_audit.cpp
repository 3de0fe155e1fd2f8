// The day's running audit total of the store, kept in an enciphered file per day.
//
// File: sPathAuditoria + "mq" + LOJ_CODLJSITE + LOJ_CODFRSITE + "ddmmyyyy" + ".sys". Its one line is
// the total in cents, enciphered: zero-padded to 8 characters ("00012345", "-0000150"); a total
// that needs more digits is written whole, never cut. The file is replaced atomically and a lock
// file beside it keeps two terminals from adding at the same time.
#include "core/log/TMDLogs.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/startup/Pastas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

namespace {

using U_cipher::chaveBasica;

qint64 centavos(Currency valor)
{
    return valor.roundTo(2, Currency::Rounding::HalfUp).raw() / (Currency::Scale / 100);
}

QString textoCentavos(qint64 c)
{
    if (c < 0)
        return QLatin1Char('-') + QString::number(-c).rightJustified(7, QLatin1Char('0'));
    return QString::number(c).rightJustified(8, QLatin1Char('0'));
}

// Reads the total of an existing file; false when it cannot be read or is not a total.
bool lerTotal(const QString &arquivo, qint64 &total, QString &erro, bool *ocupado = nullptr)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        if (ocupado)
            *ocupado = true;
        return false;
    }
    const QString linha = QString::fromUtf8(f.readLine()).trimmed();
    bool ok = false;
    total = Untfuncoes::Descriptografar(linha, chaveBasica()).toLongLong(&ok);
    if (!ok)
        erro = QStringLiteral("conteúdo inválido no arquivo de auditoria ") + arquivo;
    return ok;
}

} // namespace

QString TMDLogs::ArquivoAuditoria(const QDate &Data) const
{
    return Pastas::ouPadrao(m_idLogs.sPathAuditoria, m_idLogs, QStringLiteral("Auditoria/")) + QStringLiteral("mq")
         + m_idLogs.sLOJ_CODLJSITE + m_idLogs.sLOJ_CODFRSITE + Data.toString(QStringLiteral("ddMMyyyy"))
         + QStringLiteral(".sys");
}

bool TMDLogs::GravarAuditoria(const QDate &Data, Currency Valor)
{
    const QString arquivo = ArquivoAuditoria(Data);
    QString erro;
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath())) {
        GravarLogTXT(QStringLiteral("Erro na função GravarAuditoria: não foi possível criar a pasta de ") + arquivo);
        return false;
    }
    QLockFile trava(arquivo + QStringLiteral(".lck"));
    if (!trava.tryLock(iEsperaAuditoriaMs)) {
        GravarLogTXT(QStringLiteral("Erro na função GravarAuditoria: arquivo ocupado ") + arquivo);
        return false;
    }
    qint64 total = 0;
    if (QFile::exists(arquivo) && !lerTotal(arquivo, total, erro)) {
        // A damaged total is left as it is for whoever must look at it.
        GravarLogTXT(QStringLiteral("Erro na função GravarAuditoria: ") + erro);
        return false;
    }
    total += centavos(Valor);
    if (!gravarArquivoAtomico(arquivo, (Untfuncoes::Criptografar(textoCentavos(total), chaveBasica()) + QLatin1Char('\n')).toUtf8(), erro)) {
        GravarLogTXT(QStringLiteral("Erro na função GravarAuditoria: ") + erro);
        return false;
    }
    return true;
}

void TMDLogs::LerValorAuditoria(const QDate &Data, Currency &Valor)
{
    Valor = Currency();
    const QString arquivo = ArquivoAuditoria(Data);
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    while (QFile::exists(arquivo)) {
        qint64 total = 0;
        bool ocupado = false;
        if (lerTotal(arquivo, total, erro, &ocupado)) {
            Valor = Currency::fromRaw(total * 100);
            return;
        }
        if (!ocupado || relogio.elapsed() >= iEsperaAuditoriaMs) {
            GravarLogTXT(QStringLiteral("Erro na função LerValorAuditoria: ") + erro);
            return;
        }
        QThread::msleep(50);
    }
}
