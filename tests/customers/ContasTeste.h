#pragma once
// A store database with a central data module on it, as terminal 1 of store 1 on one cash date,
// and helpers that set up customers, accounts, payments and sales on account.
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class ContasTeste : public ::testing::Test
{
protected:
    static const QDate Dia;

    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {}) { db.executar(sql, params); }
    SqlValue ler(const QString &sql, const SqlParams &params = {}) { return db.ler(sql, params); }
    void definirConfig(const QString &chave, const QString &valor);

    void cliente(int codigo, const QString &nome = {});
    void conta(int vcl, int cli, const char *situacao = "A");
    void pagamento(int vcl, int numero, Currency valor, const char *cancelado = "N", const QDate &data = Dia);
    // A sale of the cash date (or another) carried on the account.
    void vendaConta(int venda, int vcl, Currency total, const char *situacao = "F", const QDate &data = Dia);
    void finalizador(int codigo, const QString &nome, const char *emiteCVale = "N", const char *autGerente = "N",
                     const char *contraVale = "N");
    Currency dinheiro(double v) { return Currency::fromDouble(v); }

    TestDatabase db;
    ScriptedPrompter prompter;
    TMD md;
};

// The account statements' fixture: two products (one with a level), two payment methods and
// customer 7 with open account 1; finalised sales of account 1 with their items and sale type,
// and payments on it split over methods.
class ExtratoTeste : public ContasTeste
{
protected:
    void SetUp() override
    {
        ContasTeste::SetUp();
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 1, 'CAFE', 'UN')"));
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 2, 'PAO DE QUEIJO', 'UN')"));
        executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 2, 2, 'GDE')"));
        finalizador(1, QStringLiteral("DINHEIRO"));
        finalizador(3, QStringLiteral("CARTAO"));
        cliente(7, QStringLiteral("ANA SOUZA"));
        conta(1, 7);
    }
    void item(int venda, int numero, int produto, int nivel, double qtde, double unitario, const QDate &data = Dia,
              const char *cancelado = "N")
    {
        executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, "
                                "VIT_VLRUNIT, VIT_CANCELADO) VALUES (1, :D, :V, :N, :P, :L, :Q, :U, :C)"),
                 {{"D", data}, {"V", venda}, {"N", numero}, {"P", produto}, {"L", nivel}, {"Q", dinheiro(qtde)}, {"U", dinheiro(unitario)},
                  {"C", cancelado}});
    }
    void venda(int numero, int tipo, double bruto, double desconto, const QDate &data = Dia)
    {
        vendaConta(numero, 1, dinheiro(bruto - desconto), "F", data);
        executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDA = :T, VEN_VLRBRUTO = :B, VEN_VLRDESCTO = :D WHERE VEN_CONTROLE = :V AND CAI_DATA = :DATA"),
                 {{"T", tipo}, {"B", dinheiro(bruto)}, {"D", dinheiro(desconto)}, {"V", numero}, {"DATA", data}});
        if (tipo == 1)
            executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, :V)"), {{"D", data}, {"V", numero}});
    }
    void pagamentoFormas(int numero, double valor, double troco, std::initializer_list<std::pair<int, double>> formas, const QDate &data)
    {
        pagamento(1, numero, dinheiro(valor), "N", data);
        executar(QStringLiteral("UPDATE VENDACLIENTEPAGTO SET VCP_TROCO = :T WHERE VCL_CONTROLE = 1 AND VCP_NUMPAGTO = :N"),
                 {{"T", dinheiro(troco)}, {"N", numero}});
        int i = 0;
        for (const auto &[fin, v] : formas)
            executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTOFINAL (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, VCF_NUMFINA, FIN_CODIGO, VCF_VALOR) "
                                    "VALUES (1, 1, :N, :I, :F, :V)"),
                     {{"N", numero}, {"I", ++i}, {"F", fin}, {"V", dinheiro(v)}});
    }
    static int indice(const QStringList &l, const QString &texto, int de = 0)
    {
        for (int i = de; i < l.size(); ++i)
            if (l[i] == texto || l[i].trimmed() == texto)
                return i;
        return -1;
    }
};
