// Steps shared by the facade's files.
#include "fiscal/ecf/Untecf_interno.h"

#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untpafecf_registros.h"

#include <QThread>
#include <stdexcept>

namespace Untecf {

MENDRO_REGISTRO_GANCHOS(GanchosECF)

void GanchosECF::SemObservador(Operacao, const Rota &) {}

void GanchosECF::EsperarThread(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

namespace interno {

TMDCore &md()
{
    return TMDCore::atual();
}

bool autoatendimento()
{
    return md().bPDV_AUTOATENDIMENTOFECHATO;
}

void liberarEntrada()
{
    md().DesbloquearTecladoMouse();
}

void bloquearEntrada()
{
    md().BloquearTecladoMouse();
}

void aviso(const QString &titulo, const QString &texto)
{
    liberarEntrada();
    Untfuncoes::Mensagem(titulo, texto);
}

void logPDV(const QString &categoria, const QString &texto)
{
    md().GravarLogPDVTXT(categoria, texto);
}

void logECF(int Modelo, const QString &funcao, const QString &texto)
{
    md().GravarLogECFTXT(EcfMarca(Modelo), funcao, texto);
}

Rota despachar(Operacao op, int Modelo)
{
    const Rota r = RotaDe(op, Modelo);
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
    md().GravarLogPDVTXT(QStringLiteral("ECF"), QStringLiteral("%1: o driver deste modelo de ECF não está disponível nesta versão.")
                                                    .arg(NomeOperacao(op)));
    return false;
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
        if (ValidarECF(md().iECF, serie, data, ValidarDataMovimento, SemEfeito, ValidarArquivosZ, MenuFiscal))
            return true;
        // the unattended terminal asks nobody: its error code is already set
        if (md().bPDV_AUTOATENDIMENTOFECHATO || !Untfuncoes::Confirmar(QStringLiteral("Deseja tentar novamente?")))
            return false;
    }
}

void finalizarDocumento(int Modelo)
{
    QString coo, data, hora;
    if (!NumeroCupom(Modelo, coo))
        return;
    if (DataHoraImpressora(Modelo, data, hora, false))
        Untpafecf::FinalizarECFR06(Modelo, coo, data, hora);
}

void registrarDocumento(int Modelo, const QString &Tipo, const QString &GNF)
{
    QString coo;
    NumeroCupom(Modelo, coo);
    Untpafecf::RegistrarECFR06(Modelo, Tipo, coo, GNF);
    QString data, hora;
    if (DataHoraImpressora(Modelo, data, hora, false))
        Untpafecf::FinalizarECFR06(Modelo, coo, data, hora);
}

qint64 centavos(const QString &texto)
{
    QString d = texto.trimmed();
    d.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    bool ok = false;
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
    const QString sinal = v < 0 ? QStringLiteral("-") : QString();
    const qint64 a = v < 0 ? -v : v;
    return sinal + QString::number(a / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace interno
} // namespace Untecf
