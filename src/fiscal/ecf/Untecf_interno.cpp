// Steps shared by the facade's files.
#include "fiscal/ecf/Untecf_interno.h"

#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untpafecf_registros.h"

#include <QThread>
#include <stdexcept>

namespace Untecf {

// Looks up the route of a printer operation, tells the observer about those that go to a driver,
// and logs the ones no driver can serve. It also holds the validation loop used before commands
// and the steps that write a printed document into the legal register. Those steps read the COO
// and the clock back from the printer, so they must run after the document is out and before
// another one changes the current COO.
MENDRO_REGISTRO_GANCHOS(GanchosECF)

void GanchosECF::SemObservador(Operacao, const Rota &) {}

void GanchosECF::EsperarThread(int ms)
{
    // A negative wait cast to ulong would become a huge one, so zero and below return at once.
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

namespace interno {


bool autoatendimento()
{
    return MDIdentity->bPDV_AUTOATENDIMENTOFECHATO;
}

void liberarEntrada()
{
    MDInput->DesbloquearTecladoMouse();
}

void bloquearEntrada()
{
    MDInput->BloquearTecladoMouse();
}

void aviso(const QString &titulo, const QString &texto)
{
    // The box is modal: with keyboard and mouse still blocked nobody could answer it. Nothing here
    // blocks them again afterwards.
    liberarEntrada();
    Untfuncoes::Mensagem(titulo, texto);
}

void logPDV(const QString &categoria, const QString &texto)
{
    MDLogs->GravarLogPDVTXT(categoria, texto);
}

void logECF(int Modelo, const QString &funcao, const QString &texto)
{
    MDLogs->GravarLogECFTXT(EcfMarca(Modelo), funcao, texto);
}

Rota despachar(Operacao op, int Modelo)
{
    const Rota r = RotaDe(op, Modelo);
    // Fixed answers go unreported. A driver route is reported even when semDriver() then logs that
    // the driver is missing.
    if (r.chamar()) {
        const GanchosECF &g = GanchosECF::instancia();
        if (g.aoDespachar)
            g.aoDespachar(op, r);
    }
    return r;
}

bool semDriver(Operacao op, const Rota &r)
{
    Q_UNUSED(r);
    MDLogs->GravarLogPDVTXT(QStringLiteral("ECF"), QStringLiteral("%1: o driver deste modelo de ECF não está disponível nesta versão.")
                                                    .arg(NomeOperacao(op)));
    return false;
}

bool restaurante(Operacao op, int Modelo)
{
    return RotaDe(op, Modelo).restaurante;
}

bool semChamada(Operacao op, int Modelo)
{
    const Rota r = despachar(op, Modelo);
    return r.chamar() ? semDriver(op, r) : r.resposta();
}

void esperar(int ms)
{
    const GanchosECF &g = GanchosECF::instancia();
    if (g.esperar)
        g.esperar(ms);
    else
        QThread::msleep(ms);
}

bool chamadaValidada(bool ValidarDataMovimento, bool SemEfeito, bool ValidarArquivosZ, bool MenuFiscal)
{
    for (;;) {
        QString serie, data;
        // The check covers the terminal's own iECF, whatever model the caller commands next; the
        // serial number and date it hands back are dropped.
        if (ValidarECF(MDIdentity->iECF, serie, data, ValidarDataMovimento, SemEfeito, ValidarArquivosZ, MenuFiscal))
            return true;
        // the unattended terminal asks nobody: its error code is already set
        if (MDIdentity->bPDV_AUTOATENDIMENTOFECHATO || !Untfuncoes::Confirmar(QStringLiteral("Deseja tentar novamente?")))
            return false;
    }
}

void registroNaoGravado(int Modelo, const QString &registro, const QString &Tipo)
{
    // The document itself was printed; the legal register's row is missing and the log says so
    // (a database error was already shown by the database layer).
    logECF(Modelo, QStringLiteral("ECFR06"),
           QStringLiteral("Registro %1 do documento %2 não foi gravado.").arg(registro, Tipo));
}

void finalizarDocumento(int Modelo)
{
    QString coo, data, hora;
    // The chain stops at the first failure, so a record is not finished with an unread COO or
    // clock. Validar is false to keep the retry question from coming up after printing.
    if (!NumeroCupom(Modelo, coo) || !DataHoraImpressora(Modelo, data, hora, false)
        || !Untpafecf::FinalizarECFR06(Modelo, coo, data, hora))
        registroNaoGravado(Modelo, QStringLiteral("ECFR06 (finalização)"), coo);
}

void registrarDocumento(int Modelo, const QString &Tipo, const QString &GNF)
{
    QString coo;
    // Without an opened record there is nothing to finish, hence one log line and the return; a
    // failure further down is logged as a finalização instead.
    if (!NumeroCupom(Modelo, coo) || !Untpafecf::RegistrarECFR06(Modelo, Tipo, coo, GNF)) {
        registroNaoGravado(Modelo, QStringLiteral("ECFR06"), Tipo);
        return;
    }
    QString data, hora;
    if (!DataHoraImpressora(Modelo, data, hora, false) || !Untpafecf::FinalizarECFR06(Modelo, coo, data, hora))
        registroNaoGravado(Modelo, QStringLiteral("ECFR06 (finalização)"), Tipo);
}

qint64 centavos(const QString &texto)
{
    QString d = texto.trimmed();
    d.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    bool ok = false;
    // Separators are dropped, not interpreted: "1.234,56" gives 123456, and "5" gives 5 cents, not
    // 5 whole units. Empty text, letters or a number beyond 64 bits give 0.
    const qint64 v = d.toLongLong(&ok);
    return ok ? v : 0;
}

QString centavosTexto(const QString &texto, bool *ok)
{
    QString d = texto.trimmed();
    d.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    bool lido = false;
    qint64 v = d.toLongLong(&lido);
    if (!lido)
        v = 0;
    if (ok)
        *ok = lido;
    // The sign is kept apart because -5 / 100 is 0 and would lose it: "-5" becomes "-0,05".
    const QString sinal = v < 0 ? QStringLiteral("-") : QString();
    const qint64 a = v < 0 ? -v : v;
    return sinal + QString::number(a / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace interno
} // namespace Untecf
