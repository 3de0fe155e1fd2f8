#include "EpsonComum.h"
#include "SimTexto.h"


namespace ecfsim {
const char *const MarcaDaBiblioteca = "epson";
} // namespace ecfsim

namespace epson {

using ecfsim::impressora;

namespace {
bool s_porta = false;
}

int codigo(Falha f)
{
    switch (f) {
    case Falha::Nenhuma: return 0;
    case Falha::Desligada: return 1;
    default: return 2;
    }
}

int consulta(const std::function<void()> &corpo)
{
    return codigo(impressora().executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        corpo();
        return Falha::Nenhuma;
    }));
}

QString valor(const char *digitos, int casas)
{
    const QString d = textoC(digitos).trimmed();
    if (d.isEmpty() || casas < 0 || casas > 3)
        return d;
    for (const QChar c : d)
        if (!c.isDigit())
            return d; // left for the printer to refuse
    const QString inteiro = d.size() > casas ? d.left(d.size() - casas) : QStringLiteral("0");
    const QString decimais = d.right(casas).rightJustified(casas, QLatin1Char('0'));
    return casas ? inteiro + QLatin1Char(',') + decimais : inteiro;
}

bool portaAberta()
{
    return s_porta;
}

void abrirPorta(bool aberta)
{
    s_porta = aberta;
}

} // namespace epson
