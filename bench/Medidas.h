#pragma once
// Samples of one operation, in milliseconds, and the table the benchmark prints.
#include <QElapsedTimer>
#include <QString>
#include <ctime>
#include <vector>

// Times one call in milliseconds: wall clock, and the processor time of this thread (what the
// work itself costs, without waits for the disk or for a busy machine).
class Cronometro
{
public:
    Cronometro() : m_cpu(cpuNs()) { m_t.start(); }
    double ms() const { return double(m_t.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return double(cpuNs() - m_cpu) / 1e6; }

private:
    static qint64 cpuNs()
    {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    QElapsedTimer m_t;
    qint64 m_cpu;
};

struct Amostras
{
    std::vector<double> ms;
    std::vector<double> cpu;
    void add(double v) { ms.push_back(v); }
    void add(const Cronometro &c)
    {
        ms.push_back(c.ms());
        cpu.push_back(c.cpuMs());
    }
    // The sample at this fraction of the sorted samples (0.5 = median); 0 when there is none.
    double percentil(double fracao) const;
    static double percentil(std::vector<double> v, double fracao);
    double maximo() const;
    bool vazio() const { return ms.empty(); }
};

struct Linha
{
    QString operacao;
    Amostras medida;
    Amostras bruto; // the raw baseline of the same work; empty when it has none
    QString nota;
};

void imprimirTabela(const std::vector<Linha> &linhas);
// The table's head, and one row as soon as its operation is measured (a run cut short keeps the
// rows it printed).
void imprimirCabecalho();
void imprimirLinha(const Linha &l);
