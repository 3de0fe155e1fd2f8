// The waiter goals page: its address from the settings of the default and the current store, the
// store's code at the service and the logged-in operator's CPF; the window showing it, and its
// error page when the service cannot be reached.
#include "../MesaTeste.h"
#include "support/Modal.h"
#include "support/ServidorHttpTeste.h"

#include "core/TMDIdentity.h"
#include "sale/table/ResultadosGarcom.h"
#include "sale/table/ui/TfrmResultadosGarcom.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

namespace {

TEST(EnderecoResultadosGarcom, StoreAndOperatorAreZeroFilledNumbers)
{
    // The store is padded to at least two digits and longer codes stay whole ("5" gives 05, "123"
    // stays 123). The CPF loses its punctuation and is padded to eleven digits, so the ten digits
    // of "1234567890" gain a leading zero. Empty or non-numeric input gives all zeros: "X1"
    // becomes 00, not 01.
    struct Caso
    {
        const char *loja, *cpf, *consulta;
    } casos[] = {
        {"12", "12345678901", "?rede=7&loja=12&operador=12345678901"},
        {"5", "123.456.789-01", "?rede=7&loja=05&operador=12345678901"},
        {"123", "1234567890", "?rede=7&loja=123&operador=01234567890"},
        {"", "", "?rede=7&loja=00&operador=00000000000"},
        {"X1", "sem cpf", "?rede=7&loja=00&operador=00000000000"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ResultadosGarcom::MontarEndereco(QStringLiteral("http://metas.local/pagina"), QStringLiteral("7"),
                                                   QString::fromLatin1(c.loja), QString::fromUtf8(c.cpf)),
                  QStringLiteral("http://metas.local/pagina") + QString::fromLatin1(c.consulta))
            << c.loja << " " << c.cpf;
}

class ResultadosGarcomTeste : public MesaTeste
{
protected:
    // Writes one setting of one store. MATCHING replaces an existing row, so a test can set the
    // same key again, as the loops below do.
    void config(int loja, const char *chave, const QString &valor)
    {
        executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (:L, :C, :V) "
                 "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)",
                 {{"L", loja}, {"C", QString::fromLatin1(chave)}, {"V", valor}});
    }
    // An employee of the store linked to a user login.
    void operador(int loja, int codigo, const char *usuario, const char *cpf)
    {
        // The login may already exist, so it is matched by name; the employee and the link are
        // plain inserts, so each call needs an employee code not yet used in that store.
        executar("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES (:U, 0) MATCHING (USU_NOME)",
                 {{"U", QString::fromLatin1(usuario)}});
        executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_CPF) VALUES (:L, :F, :U, :CPF)",
                 {{"L", loja}, {"F", codigo}, {"U", QString::fromLatin1(usuario)}, {"CPF", QString::fromLatin1(cpf)}});
        executar("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES (:U, :L, :F)",
                 {{"U", QString::fromLatin1(usuario)}, {"L", loja}, {"F", codigo}});
    }
};

TEST_F(ResultadosGarcomTeste, TheTitleComesFromTheDefaultStoreAndTheAddressFromTheCurrentOneForTheLoggedInOperator)
{
    // The code at the service (3) differs from the store's own code (2), so loja=03 in the address
    // can only come from LOJ_CODLJSITE.
    executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_CODLJSITE) VALUES (2, '3') MATCHING (LOJ_CODIGO)");
    config(1, "CFG_MOBMETALEGENDALINK", QStringLiteral("Minhas metas"));
    // Both stores have an address but only store 1 has a title: reading either setting from the
    // wrong store changes the result.
    config(1, "CFG_MOBMETAENDERECO", QStringLiteral("http://errado.local/"));
    config(2, "CFG_MOBMETAENDERECO", QStringLiteral("http://metas.local/garcom"));
    config(2, "CFG_MOBMETACODREDE", QStringLiteral("7"));
    // Another employee linked to a login comes first: the page is still the logged-in user's.
    operador(2, 1, "OUTRO", "999.999.999-99");
    operador(2, 2, "CAIXA", "123.456.789-01");
    MDIdentity->iLOJ_CODIGO = 2;
    const ResultadosGarcom::Pagina p = ResultadosGarcom::MontarURL();
    // The current store is shared state, so it goes back to 1 before the checks.
    MDIdentity->iLOJ_CODIGO = 1;
    EXPECT_EQ(p.Titulo, QStringLiteral("Minhas metas"));
    EXPECT_EQ(p.Endereco, QStringLiteral("http://metas.local/garcom?rede=7&loja=03&operador=12345678901"));
}

TEST_F(ResultadosGarcomTeste, TheMapOffersTheLinkOnlyOnAWaiterTerminalOfAStoreThatAsksIt)
{
    // Both conditions are needed: the setting alone fails first, then the two together pass, then
    // the terminal flag alone fails.
    config(1, "CFG_MOBMETAEXIBIRLINK", QStringLiteral("S"));
    MDIdentity->bPDV_TERMINALGARCOM = false;
    EXPECT_FALSE(ResultadosGarcom::ExibirLink());
    MDIdentity->bPDV_TERMINALGARCOM = true;
    EXPECT_TRUE(ResultadosGarcom::ExibirLink());
    config(1, "CFG_MOBMETAEXIBIRLINK", QStringLiteral("N"));
    EXPECT_FALSE(ResultadosGarcom::ExibirLink());
    MDIdentity->bPDV_TERMINALGARCOM = false;
}

TEST_F(ResultadosGarcomTeste, AnUnreachableOrMissingAddressShowsTheErrorPageAndEscClosesTheWindow)
{
    config(1, "CFG_MOBMETALEGENDALINK", QStringLiteral("Minhas metas"));
    // An empty address, then a loopback port where no server is expected to answer; both must end
    // on the same error page.
    for (const QString &base : {QString(), QStringLiteral("http://127.0.0.1:1/metas")}) {
        config(1, "CFG_MOBMETAENDERECO", base);
        // The checks run inside the callback, so without this flag a window that never opened
        // would let the test pass.
        bool visto = false;
        // Registered before ExibirForm, which shows the window this callback inspects and closes.
        aoAbrirModal(QStringLiteral("frmResultadosGarcom"), [&](QWidget *w) {
            visto = true;
            EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("Minhas metas"));
            EXPECT_TRUE(w->findChild<QTextBrowser *>(QStringLiteral("webResulGarc"))->toPlainText().contains(
                QStringLiteral("Não foi possível abrir a página.")))
                << base.toStdString();
            tecla(w, Qt::Key_Escape);
        });
        TfrmResultadosGarcom::ExibirForm();
        EXPECT_TRUE(visto);
    }
}

TEST_F(ResultadosGarcomTeste, ThePageOfTheServiceIsShownAndARedirectIsNotFollowed)
{
    ServidorHttpTeste servidor;
    // Paths under /metas get the page and any other path is redirected there, so a client that
    // followed the redirect would show the goal text instead of the refusal.
    servidor.aoPedido = [&servidor](const ServidorHttpTeste::Pedido &p) {
        if (p.caminho().startsWith("/metas"))
            return ServidorHttpTeste::responder(200, "<html><body><h1>Meta do dia: 80%</h1></body></html>",
                                                "Content-Type: text/html\r\n");
        return ServidorHttpTeste::responder(302, {}, "Location: " + servidor.url("/metas").toUtf8() + "\r\n");
    };
    config(1, "CFG_MOBMETACODREDE", QStringLiteral("7"));
    struct Caso
    {
        const char *caminho, *texto;
    } casos[] = {{"/metas", "Meta do dia: 80%"}, {"/antiga", "O serviço de metas indicou outro endereço."}};
    // The first case shows a normal page, the second a redirect whose target would have worked.
    for (const Caso &c : casos) {
        config(1, "CFG_MOBMETAENDERECO", servidor.url(c.caminho));
        aoAbrirModal(QStringLiteral("frmResultadosGarcom"), [&c](QWidget *w) {
            EXPECT_TRUE(w->findChild<QTextBrowser *>(QStringLiteral("webResulGarc"))->toPlainText().contains(QString::fromUtf8(c.texto)))
                << c.caminho;
            w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
        });
        TfrmResultadosGarcom::ExibirForm();
    }
    // One request per case: a followed redirect would make three. It is an ASSERT because the
    // lines below index both requests.
    ASSERT_EQ(servidor.pedidos().size(), 2);
    // The query built from the settings really reaches the service, with the network code 7 set
    // above.
    EXPECT_TRUE(servidor.pedidos().at(0).linha.contains("rede=7&loja="));
    EXPECT_TRUE(servidor.pedidos().at(1).caminho().startsWith("/antiga")); // the redirect was not followed
}

} // namespace
