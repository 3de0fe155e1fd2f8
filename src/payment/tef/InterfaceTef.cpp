#include "payment/tef/InterfaceTef.h"

namespace InterfaceTefServico {

namespace {
Fabrica &fabrica()
{
    static Fabrica f;
    return f;
}
} // namespace

void instalar(Fabrica f) { fabrica() = std::move(f); }

std::unique_ptr<InterfaceTef> criar(const QString &TipoTelaVenda, bool AutoAtendimento, int Idioma)
{
    return fabrica() ? fabrica()(TipoTelaVenda, AutoAtendimento, Idioma) : nullptr;
}

} // namespace InterfaceTefServico

namespace RegrasLancaInf {

int TamanhoMaximo(const PedidoLancaInf &p)
{
    if (p.TamMaximo > 0)
        return p.TamMaximo;
    if (p.ValorMaximo > Currency())
        return p.ValorMaximo.toString().size();
    return 16;
}

QString Tecla(const PedidoLancaInf &p, const QString &texto, QChar tecla)
{
    if (p.Mascara.isEmpty()) {
        if (texto.size() >= TamanhoMaximo(p))
            return texto;
    } else {
        int digitos = 0;
        for (QChar c : texto)
            digitos += c.isDigit() ? 1 : 0;
        const int limite = p.TamMaximo > 0 ? p.TamMaximo : (p.ValorMaximo > Currency() ? p.ValorMaximo.toString().size() : 0);
        if (limite > 0 && digitos >= limite)
            return texto;
    }
    if (tecla == QLatin1Char(',')) {
        if (!p.UsaVirgula || texto.contains(QLatin1Char(',')))
            return texto;
        return texto + tecla;
    }
    if (!tecla.isDigit())
        return texto;
    const int virgula = texto.indexOf(QLatin1Char(','));
    if (virgula >= 0 && texto.size() - virgula - 1 >= 3)
        return texto;
    return texto + tecla;
}

QString ValorInicial(const QString &valor)
{
    const QString v = valor.trimmed();
    return (v.isEmpty() || v == QLatin1String("0") || v == QLatin1String("0,00")) ? QString() : valor;
}

QString SemMascara(const QString &mascara, const QString &texto)
{
    if (mascara.isEmpty())
        return texto;
    QString r;
    for (int i = 0; i < texto.size(); ++i) {
        const bool literal = i < mascara.size() && mascara.at(i) != QLatin1Char('A');
        if (!literal && texto.at(i) != QLatin1Char('_'))
            r += texto.at(i);
    }
    return r;
}

} // namespace RegrasLancaInf
