// A terminal for the several-terminal tests: one process that sells on the store database given by
// its connection string (a Firebird server's "host/port:path"), as the counter does without the
// screen: a counter sale opened, made effective, closed. It waits for a line on its standard input
// so that the terminals of a test start together, prints each sale's control number, and ends
// with 0 when every sale was stored.
//
//   mendro-terminal-teste BANCO USUARIO SENHA PDV VENDAS DATA(yyyy-MM-dd)
//
// A counter row held by the other terminal is waited for one second at most (the program's wait
// is longer): a terminal kept out longer than that loses the sale, and the test fails.
#include "core/Prompt.h"
#include "core/startup/Permissoes.h"
#include "sale/model/TMD.h"
#include "sale/model/TiposVenda.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Nobody is at this terminal: a message goes to standard error, a question is answered no.
class SemOperador : public Prompter
{
public:
    void mensagem(const PromptMessage &m) override
    {
        QTextStream(stderr) << "mensagem: " << m.titulo << " / " << m.texto << '\n';
    }
    bool confirmar(const PromptQuestion &q) override
    {
        QTextStream(stderr) << "pergunta: " << q.texto << '\n';
        return false;
    }
    bool credenciais(const QString &, const QString &, bool, PromptCredentials &) override { return false; }
};

} // namespace

int main(int argc, char **argv)
{
    Permissoes::restringirPermissoes();
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const char *const uso = "uso: mendro-terminal-teste BANCO USUARIO SENHA PDV VENDAS DATA\n";
    if (a.size() == 2 && (a[1] == QLatin1String("--help") || a[1] == QLatin1String("-h"))) {
        std::fputs(uso, stdout);
        return 0;
    }
    // No option is taken: one is refused, never read as a database or a count.
    const auto opcao = std::find_if(a.cbegin() + 1, a.cend(), [](const QString &x) { return x.startsWith(QLatin1Char('-')); });
    if (opcao != a.cend())
        std::fprintf(stderr, "mendro-terminal-teste: opção desconhecida: %s\n", qPrintable(*opcao));
    if (a.size() != 7 || opcao != a.cend()) {
        std::fputs(uso, stderr);
        return 2;
    }
    SemOperador operador;
    PromptService::instalar(&operador);
    TMD md;
    TMDCore::makeCurrent(&md);
    FbConnectionParams p;
    p.database = a[1];
    p.user = a[2];
    p.password = a[3];
    try {
        md.abrirConexao(p);
    } catch (const FbError &e) {
        std::fprintf(stderr, "conexão: %s\n", qPrintable(e.message()));
        return 3;
    }
    md.iLOJ_CODIGO = md.iLojaPadrao = 1;
    md.iPDV_CODIGO = a[4].toInt();
    md.dCAI_DATA = QDate::fromString(a[6], Qt::ISODate);
    md.iCAI_ABERTURA = 1;
    md.sUSU_NOME = QStringLiteral("OPERADOR");
    md.iEsperaControleMs = 1000;
    const int vendas = a[5].toInt();

    std::string linha;
    std::getline(std::cin, linha); // the start, given to every terminal at once
    int falhas = 0;
    for (int i = 0; i < vendas; ++i) {
        const int ven = md.InserirVenda({.TipoVenda = tvBalcao, .TipoVendaSite = 1, .VEN_CF = QStringLiteral("N")});
        if (ven <= 0 || !md.EfetivarVenda(QStringLiteral("D"))) {
            std::fprintf(stderr, "venda %d perdida (controle %d)\n", i + 1, ven);
            ++falhas;
        } else {
            std::printf("%d\n", ven);
            std::fflush(stdout);
        }
        md.FecharVenda();
    }
    md.DesconectarBD();
    TMDCore::forget(&md);
    PromptService::instalar(nullptr);
    return falhas == 0 ? 0 : 1;
}
