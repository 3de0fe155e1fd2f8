#pragma once
// What the tests of the registry reports share: the filter of store 1 over a period, the rows of a
// report's query and its text, line by line.
#include "printing/ArquivoImpressao.h"
#include "printing/tImpressora.h"
#include "reports/RelatoriosCadastro.h"

#include "support/ScriptedPrompter.h"

#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace RelatorioCadastro {

template <class F> F filtro(const QDate &inicial, const QDate &final)
{
    F f;
    f.loja = 1;
    f.inicial = inicial;
    f.final = final;
    return f;
}

template <class F> Relatorios::Tabela ler(Relatorios::Consulta (*consulta)(const F &), const F &f)
{
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(consulta(f));
    EXPECT_TRUE(t.has_value());
    return t ? *t : Relatorios::Tabela();
}

template <class F>
QStringList texto(Relatorios::Consulta (*consulta)(const F &),
                  void (*escrever)(ArquivoImpressao &, const tImpressora &, const Controle::Cabecalho &, const F &, const Relatorios::Tabela &), const F &f)
{
    ArquivoImpressao A;
    A.abrirMemoria();
    escrever(A, tImpressora(), {QStringLiteral("001 - LOJA")}, f, ler(consulta, f));
    return A.texto().split(QStringLiteral("\r\n"));
}

// A filter case: what it changes in the base filter and the rows it must give, as `linhas` writes them.
template <class F> struct Caso
{
    const char *caso;
    std::function<void(F &)> ajuste;
    const char *esperado;
};
template <class F>
void conferirCasos(const F &base, const std::vector<Caso<F>> &casos, Relatorios::Consulta (*consulta)(const F &),
                   const std::function<QString(const Relatorios::Tabela &)> &linhas)
{
    for (const Caso<F> &c : casos) {
        F f = base;
        c.ajuste(f);
        EXPECT_EQ(linhas(ler(consulta, f)), QString::fromLatin1(c.esperado)) << c.caso;
    }
}

// A code typed and left that the screen refuses: warned, and the field emptied.
struct CodigoRecusado
{
    QLineEdit *campo;
    const char *texto, *aviso;
};
inline void conferirRecusas(ScriptedPrompter &prompter, const std::vector<CodigoRecusado> &codigos)
{
    for (const CodigoRecusado &c : codigos) {
        prompter.esperarMensagem(QString::fromUtf8(c.aviso));
        c.campo->setText(QString::fromLatin1(c.texto));
        emit c.campo->editingFinished();
        prompter.verificarPendentes();
        EXPECT_TRUE(c.campo->text().isEmpty()) << c.aviso;
    }
}

} // namespace RelatorioCadastro
