/*
 * Checks the typed period and folder one after the other and stops at the first refusal, which
 * shows its message and returns the field to correct. Only input that passed reaches the question
 * and then Untecf::GerarRegistrosCAT52, which gets a folder ending in a separator and parsed
 * dates.
 */
#include "fiscal/ecf/DialogoCAT52.h"
#include "core/startup/Pastas.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf_arquivosfiscais.h"

#include <QDir>

namespace DialogoCAT52 {

QString PastaPadrao()
{
    return Pastas::gravacao(*MDIdentity, QStringLiteral("CAT-52")) + QLatin1Char('/');
}

QDate DataPadrao()
{
    return QDate::currentDate().addDays(-1);
}

Foco Confirmar(const QString &Inicio, const QString &Termino, const QString &Destino)
{
    const auto recusa = [](const QString &t, Foco f) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), t);
        return f;
    };
    if (!Untfuncoes::ValidarData(Inicio.trimmed(), false))
        return recusa(QStringLiteral("Data inicial inválida."), Foco::Inicio);
    if (!Untfuncoes::ValidarData(Termino.trimmed(), false))
        return recusa(QStringLiteral("Data de término inválida."), Foco::Termino);
    // The same trimmed text that was validated is parsed, so blanks around a date do no harm.
    // Equal dates pass the order check below and give a period of one day.
    const QDate ini = QDate::fromString(Inicio.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(Termino.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (ini > fim)
        return recusa(QStringLiteral("Data inicial menor que a Data de término."), Foco::Inicio);
    if (Destino.trimmed().isEmpty())
        return recusa(QStringLiteral("Informe um Caminho para geração dos arquivos."), Foco::Destino);
    // A "no" here returns the same Foco::Nenhum as a finished run, so the caller cannot tell them
    // apart.
    if (!Untfuncoes::Confirmar(QStringLiteral("Gerar arquivo Portaria CAT-52?")))
        return Foco::Nenhum;
    QString pasta = Destino.trimmed();
    // A relative folder is one of the data folder, never of the working folder (which may be the
    // program's own).
    if (QDir::isRelativePath(pasta))
        pasta = Pastas::gravacao(*MDIdentity, pasta);
    // Either separator counts as an ending: "C:\x\" stays as it is, "C:/x" becomes "C:/x/".
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    // the facade tells its progress, success and failure
    (void)Untecf::GerarRegistrosCAT52(pasta, MDIdentity->iECF, MDIdentity->sNumeroSerieECF, ini, fim);
    return Foco::Nenhum;
}

} // namespace DialogoCAT52
