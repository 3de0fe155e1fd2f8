// The scale library of the scales registered as "Outras". Its readings file is PcScale.txt: each
// line a weight in grams ("1234", or gross and net as "1250;1234"), or one of the states
// "aguarde" (weight not ready yet), "falha" (the scale failed) and "naoregistrada" (the library
// is not registered). Without the file there is no scale and the reading does not start.
#include "Leituras.h"

namespace {

SimBalanca::Leituras &leituras()
{
    static SimBalanca::Leituras l;
    return l;
}

bool g_aberta = false;
QString g_erro;

const QString Biblioteca = QStringLiteral("PcScale");

} // namespace

EXPORTAR int InicializaLeitura(int canal)
{
    g_aberta = leituras().abrir(QStringLiteral("PcScale.txt"));
    g_erro = g_aberta ? QString() : QStringLiteral("Balança não encontrada.");
    SimBalanca::registrar(Biblioteca, QStringLiteral("InicializaLeitura(%1) -> %2").arg(canal).arg(g_aberta ? 1 : 0));
    return g_aberta ? 1 : 0;
}

// Information 0: the state (0 failure, 2 weight ready, 4 not registered, 1 not ready yet), which
// takes the next reading; 1 the gross and 3 the net weight of that reading, in grams.
EXPORTAR double ObtemInformacao(int canal, int informacao)
{
    (void)canal;
    if (!g_aberta)
        return 0;
    if (informacao == 0) {
        const QString l = leituras().proxima().toLower();
        if (l == QLatin1String("falha"))
            return 0;
        if (l == QLatin1String("naoregistrada"))
            return 4;
        if (l == QLatin1String("aguarde"))
            return 1;
        return 2;
    }
    const QStringList pesos = leituras().atual().split(QLatin1Char(';'));
    const QString peso = informacao == 3 && pesos.size() > 1 ? pesos.at(1) : pesos.at(0);
    return informacao == 1 || informacao == 3 ? peso.trimmed().toDouble() : 0;
}

EXPORTAR void FinalizaLeitura(int canal)
{
    g_aberta = false;
    leituras().fechar();
    SimBalanca::registrar(Biblioteca, QStringLiteral("FinalizaLeitura(%1)").arg(canal));
}

// The library shows its last error over the application's window; this one has no window of its
// own and keeps the message in its log.
EXPORTAR void ExibeMsgErro(void *janela)
{
    (void)janela;
    SimBalanca::registrar(Biblioteca, QStringLiteral("ExibeMsgErro: ") + (g_erro.isEmpty() ? QStringLiteral("sem erro") : g_erro));
}

// The library's own set-up dialog. This one has no window: the set-up succeeds when the scale
// answers (its readings file is there), and otherwise keeps the error for ExibeMsgErro.
EXPORTAR int ConfiguraBalanca(int canal, void *janela)
{
    (void)janela;
    const bool ok = SimBalanca::pasta().exists(QStringLiteral("PcScale.txt"));
    g_erro = ok ? QString() : QStringLiteral("Balança não encontrada.");
    SimBalanca::registrar(Biblioteca, QStringLiteral("ConfiguraBalanca(%1) -> %2").arg(canal).arg(ok ? 1 : 0));
    return ok ? 1 : 0;
}
