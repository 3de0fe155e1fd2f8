/*
 * Reduces the timings of each operation to nearest-rank percentiles and prints them as rows of a
 * Markdown table on stdout. The head and each row can be printed on their own during a run, or all
 * together from the kept list. The row's cells must stay in the order of the head's columns.
 */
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
    // Taken by value, so sorting leaves the caller's samples in measured order.
    if (s.empty())
        return 0;
    std::sort(s.begin(), s.end());
    // Nearest rank, no interpolation: 30 samples at 0.95 give ceil(28.5) - 1 = 28, the 29th
    // smallest; with 10 samples it is already the maximum.
    const size_t i = size_t(std::ceil(fracao * double(s.size()))) - 1;
    return s[std::min(i, s.size() - 1)];
}

double Amostras::maximo() const
{
    return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

void imprimirCabecalho()
{
    QTextStream out(stdout);
    out << "| operation | n | p50 ms | p95 ms | max ms | raw p50 ms | raw p95 ms | ratio p95 | cpu p50 ms | cpu p95 ms "
           "| raw cpu p95 ms | cpu ratio p95 | note |\n";
    out << "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    out.flush();
}

void imprimirLinha(const Linha &l)
{
    QTextStream out(stdout);
    auto f = [](double v) { return QString::number(v, 'f', 2); };
    // A zero baseline gives "-" instead of a division by zero.
    const auto razao = [&](double a, double b) { return b > 0 ? QString::number(a / b, 'f', 1) + QLatin1Char('x') : QStringLiteral("-"); };
    const bool bruto = !l.bruto.vazio();
    const double p95 = l.medida.percentil(0.95), b95 = l.bruto.percentil(0.95);
    const double c95 = Amostras::percentil(l.medida.cpu, 0.95), bc95 = Amostras::percentil(l.bruto.cpu, 0.95);
    // Samples added as plain numbers carry no processor time: the program's cpu cells then show
    // 0.00, the raw ones and the ratio "-".
    out << "| " << l.operacao << " | " << l.medida.ms.size() << " | " << f(l.medida.percentil(0.5)) << " | " << f(p95)
        << " | " << f(l.medida.maximo()) << " | " << (bruto ? f(l.bruto.percentil(0.5)) : QStringLiteral("-")) << " | "
        << (bruto ? f(b95) : QStringLiteral("-")) << " | " << (bruto ? razao(p95, b95) : QStringLiteral("-")) << " | "
        << f(Amostras::percentil(l.medida.cpu, 0.5)) << " | " << f(c95) << " | "
        << (l.bruto.cpu.empty() ? QStringLiteral("-") : f(bc95)) << " | "
        << (l.bruto.cpu.empty() || l.medida.cpu.empty() ? QStringLiteral("-") : razao(c95, bc95)) << " | " << l.nota
        << " |\n";
    out.flush();
}

void imprimirTabela(const std::vector<Linha> &linhas)
{
    imprimirCabecalho();
    for (const Linha &l : linhas)
        imprimirLinha(l);
}
