#pragma once
// The demo store's general settings on a counter terminal, with the screen's right for its user:
// an edition loaded, a manager's save context and the stored value of a key.
#include "support/TerminalBalcaoTeste.h"

#include "backoffice/config/geral/ConfigGeral.h"
#include "backoffice/config/geral/Paginas.h"
#include "core/TMDIdentity.h"
#include "sale/model/TMD.h"

namespace cg = ConfigGeral;

class ConfigGeralTeste : public TerminalBalcaoTeste
{
protected:
    ConfigGeralTeste() : TerminalBalcaoTeste("2600_configuracao_geral.sql") {}

    // What the store needs besides the demo catalogue for a save to pass its checks, and the
    // screen's right for the terminal's user.
    void dadosExtras() override
    {
        executar(QStringLiteral("UPDATE OR INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) "
                                "VALUES (1, 1, 'Real', 'R$', 'S') MATCHING (LOJ_CODIGO, MOE_CODIGO)"));
        for (const auto &[chave, valor] : std::vector<std::pair<const char *, const char *>>{
                 {"CFG_FINAPADRAO", "1"}, {"CFG_MOEDAPADRAO", "1"}, {"CFG_M1RODCUP", "Obrigado pela preferência!"}})
            executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                    "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                     {{"K", QString::fromLatin1(chave)}, {"V", QString::fromUtf8(valor)}});
    }

    // What the integration pages look up: an NFC-e justification of each group, an operation
    // nature, one active sale type per kind (90 + kind) and an inactive delivery type (89).
    void cadastrosDasIntegracoes()
    {
        executar(QStringLiteral("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO) VALUES (1, 7, 'SEM RETORNO', 'J')"));
        executar(QStringLiteral("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO) VALUES (1, 8, 'CANCELAMENTO', 'C')"));
        executar(QStringLiteral("INSERT INTO CADNATUREZAOP (LOJ_CODIGO, NOP_CODIGO, NOP_DESCRICAO) VALUES (1, 5102, 'VENDA')"));
        executar(QStringLiteral("DELETE FROM CADTIPOVENDA WHERE LOJ_CODIGO = 1 AND TPV_CODIGO >= 89"));
        for (int tipo : {1, 2, 3, 4, 5, 8, 9})
            executar(QStringLiteral("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_CODIGOFC, TPV_DESCRICAOPRODUCAO, TPV_ATIVO) "
                                    "VALUES (1, :C, :T, :D, 'S')"),
                     {{"C", 90 + tipo}, {"T", tipo}, {"D", QStringLiteral("TIPO %1").arg(tipo)}});
        executar(QStringLiteral("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_CODIGOFC, TPV_DESCRICAOPRODUCAO, TPV_ATIVO) "
                                "VALUES (1, 89, 2, 'DELIVERY ANTIGO', 'N')"));
    }

    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        cg::RegistrarPaginas();
        md->iLOJ_CODIGO = 1;
    }

    cg::Edicao carregada()
    {
        cg::Edicao e;
        EXPECT_TRUE(e.carregar(1));
        return e;
    }

    static cg::Contexto gerente()
    {
        cg::Contexto c;
        c.nivelAcesso = 2;
        c.pastaExiste = [](const QString &p) { return p == QLatin1String("/existe"); };
        return c;
    }

    // The stored value of a key, null when the store has no row for it.
    QString armazenado(const QString &chave)
    {
        const SqlValue v = ler(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = :K"), {{"K", chave}});
        return v.isNull() ? QString() : v.asString();
    }

    // The demo store's name and a manager with the screen's right, logged in on the terminal.
    void gerenteNaTela()
    {
        executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Demo') MATCHING (LOJ_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0) MATCHING (USU_NOME)"));
        executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', 'frmConfigGeral', '2')"));
        md->sUSU_NOME = QStringLiteral("GERENTE");
    }

    cg::ResultadoGravacao gravarConfirmando(cg::Edicao &e)
    {
        prompter->responder(true, QStringLiteral("Confirma a alteração?"));
        return cg::Gravar(e, gerente());
    }
};

