#include "Medidas.h"

#include <QTextStream>
#include <algorithm>
#include <cmath>

double Amostras::percentil(double fracao) const
{
    return percentil(ms, fracao);
}

double Amostras::percentil(std::vector<double> s, double fracao)
{
    if (s.empty())
        return 0;
    std::sort(s.begin(), s.end());
    const size_t i = size_t(std::ceil(fracao * double(s.size()))) - 1;
    return s[std::min(i, s.size() - 1)];
}

double Amostras::maximo() const
{
    return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

void imprimirTabela(const std::vector<Linha> &linhas)
{
    QTextStream out(stdout);
    auto f = [](double v) { return QString::number(v, 'f', 2); };
    out << "| operation | n | p50 ms | p95 ms | max ms | raw p50 ms | raw p95 ms | cpu p50 ms | cpu p95 ms | raw cpu p95 ms | note |\n";
    out << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Linha &l : linhas) {
        out << "| " << l.operacao << " | " << l.medida.ms.size() << " | " << f(l.medida.percentil(0.5)) << " | "
            << f(l.medida.percentil(0.95)) << " | " << f(l.medida.maximo()) << " | "
            << (l.bruto.vazio() ? QStringLiteral("-") : f(l.bruto.percentil(0.5))) << " | "
            << (l.bruto.vazio() ? QStringLiteral("-") : f(l.bruto.percentil(0.95))) << " | "
            << f(Amostras::percentil(l.medida.cpu, 0.5)) << " | " << f(Amostras::percentil(l.medida.cpu, 0.95)) << " | "
            << (l.bruto.cpu.empty() ? QStringLiteral("-") : f(Amostras::percentil(l.bruto.cpu, 0.95))) << " | " << l.nota
            << " |\n";
    }
    out.flush();
}
