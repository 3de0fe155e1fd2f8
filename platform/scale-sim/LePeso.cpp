// The library of Urano scales. The scale on port COMn reads its file LePeso-COMn.txt: each line
// the weight in kilograms as the scale prints it ("1,234"), "*" while the weight is moving, or
// anything else the scale may send. Without the file nothing answers on that port.
#include "Leituras.h"

#include <QByteArray>

namespace {

SimBalanca::Leituras &leituras()
{
    static SimBalanca::Leituras l;
    return l;
}

bool g_aberta = false;
int g_modelo = 0;
int g_modo = 0;
QByteArray g_resposta;

const QString Biblioteca = QStringLiteral("LePeso");

} // namespace

EXPORTAR void _AlteraModeloBalanca(int modelo) { g_modelo = modelo; }

EXPORTAR void _AlteraModoOperacao(int modo) { g_modo = modo; }

EXPORTAR int _AbrePortaSerial(const char *porta)
{
    const QString nome = QString::fromLatin1(porta ? porta : "");
    g_aberta = !nome.isEmpty() && leituras().abrir(QStringLiteral("LePeso-%1.txt").arg(nome));
    SimBalanca::registrar(Biblioteca, QStringLiteral("_AbrePortaSerial(%1) modelo %2 modo %3 -> %4")
                                          .arg(nome).arg(g_modelo).arg(g_modo).arg(g_aberta ? 1 : 0));
    return g_aberta ? 1 : 0;
}

// The scale's answer: a header of eight characters, then the weight field of sixteen.
EXPORTAR const char *_LePeso()
{
    const QString peso = g_aberta ? leituras().proxima() : QString();
    g_resposta = "PESO:   " + peso.toLatin1().leftJustified(16, ' ', true);
    return g_resposta.constData();
}

EXPORTAR void _FechaPortaSerial()
{
    g_aberta = false;
    leituras().fechar();
    SimBalanca::registrar(Biblioteca, QStringLiteral("_FechaPortaSerial"));
}
